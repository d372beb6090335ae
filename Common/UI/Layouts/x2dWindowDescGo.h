// The game object that holds one layout tree in a level: placed in a scene
// it builds its windows on the first desktop when it starts (auto build) and
// offers scripted methods to show, hide and retitle elements; description
// windows load it from a level file of their own.
#pragma once

#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/UI/Layouts/x2dElementDesc.h"
#include "Common/UI/Layouts/x2dElementEditionParam.h"

class xCGameLevel;
class xCUIWindow;

class xC2dWindowDescGo : public xIImmaterialGo
{
    xMETA_CLASS(xC2dWindowDescGo, xIImmaterialGo, 126437803);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xC2dWindowDescGo();
    ~xC2dWindowDescGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    // While the scene runs: builds when visible with auto build, else drops
    // the windows.
    void SetVisible(bool visible) override;

    void Sc_Show();
    void Sc_HideRightNow();
    void Sc_Hide();
    void Sc_ShowElement(char const* elementName);
    void Sc_HideElement(char const* elementName);
    void Sc_SetElementText(char const* elementName, char const* title);

    // The root window, built on desktop 0 when not built yet; null without a desktop.
    xCUIWindow* _Build();
    void _Kill(bool delayed);
    bool IsBuilt() const { return m_oRootElement.GetWindow() != nullptr; }

    // With a name the first object of that name when it is of this class or
    // derived; with an empty name the first of exactly this class.
    static xC2dWindowDescGo* FindGoFromLevel(xCGameLevel const& level, xCTStr<char> const& name);
    static xC2dWindowDescGo* BuildWindowFromLevel(xCGameLevel const& level, xCUIWindow& parent, xCTStr<char> const& name);
    xCUIWindow* BuildWindow(xCUIWindow& parent);
    void SetCall(xC2dElementDesc::xCElementCall const& call, xCTStr<char> const& id, bool recursive);
    void ReplaceWindows();

    bool m_bAutoBuild = false;
    xC2dElementEditionParam m_oEditionParam;
    xC2dElementDesc m_oRootElement;
    float m_fShowHideTime = 1.0f;

private:
    xCUIWindow* _FindElementWindow(char const* elementName) const;
};
