// The game state that shows a description window built from a level file,
// with the cursor shown, and destroys it when the state exits.
#pragma once

#include "Common/Game/Levels/xGameState.h"

class xC2dWindowDescWindow;
class xCResourceRef;
class xCUIWindow;

class xIWindowDescGs : public xIGameState
{
    xMETA_ABSTRACT_CLASS(xIWindowDescGs, xIGameState, 0x209);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Cursor mode true.
    xIWindowDescGs();

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    // The window destroyed when there is one, then the key actions removed.
    void OnExit(xSTime const& time) override;

    // A description window under parent (the game's desktop when null), built
    // from the level's layout object of the empty name; kept and returned. A
    // window made earlier by the state is destroyed first.
    xC2dWindowDescWindow* CreateWindowDesc(xCResourceRef const& level, xCUIWindow* parent);
    void DestroyWindowDesc();
    xC2dWindowDescWindow* GetWindowDesc() const { return m_pWindow; }

protected:
    xC2dWindowDescWindow* m_pWindow = nullptr;
};
