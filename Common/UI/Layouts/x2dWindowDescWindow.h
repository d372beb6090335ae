// The window that loads a level file of its own, takes the layout object it
// holds and builds that layout inside itself. Menus, message boxes and the
// play screen's overlays are such windows. The pointer passes through it to
// the built windows.
#pragma once

#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Kernel/Locale/xLanguage.h"
#include "Common/UI/Layouts/x2dElementDesc.h"
#include "Common/UI/xUILayoutWindow.h"

class xC2dWindowDescGo;
class xCGameStream;
class xCGoGraph;
class xCResourceRef;

class xC2dWindowDescWindow : public xCUILayoutWindow
{
    xMETA_CLASS(xC2dWindowDescWindow, xCUILayoutWindow, 126709208);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Clears its own clip-children, hittable and focus-on-click flags.
    xC2dWindowDescWindow();
    // Windows of a held root destroyed, root unregistered, then the level
    // and every object loaded with it.
    ~xC2dWindowDescWindow() override;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void OnDestroying() override;
    void OnSizeChanged(xCIntRect const& previous) override;

    // The level loaded into the embedded level; the root object is the one of
    // that name (of the layout object's class or derived), or with an empty
    // name the first of exactly that class. False when none qualifies.
    bool Load(xCGameStream& stream, xCTStr<char> const& name);
    bool Load(xCResourceRef const& level, xCTStr<char> const& name);
    // Registers, builds and places the root's tree; false without a root.
    bool Build();
    // Load, then Build; true either way.
    bool LoadAndBuildFromLevel(xCGameStream& stream, xCTStr<char> const& name);
    bool LoadAndBuildFromLevel(xCResourceRef const& level, xCTStr<char> const& name);
    void SetCall(xC2dElementDesc::xCElementCall const& call, xCTStr<char> const& id, bool recursive);
    void FindAndFocus(xCTStr<char> const& id);
    xC2dElementDesc const* GetRootDesc() const;
    xC2dWindowDescGo* GetRootObject() const { return m_pRoot; }
    xCGameLevel& GrabLevel() { return m_oLevel; }
    // The editor's graph of the layout's objects: empty in the game.
    xCGoGraph* GetGoGraph() const { return m_pGoGraph; }

    // Lays the built tree out again (spelled as the system spells it).
    void _LanguangeChanged(xCTStr<char> const& kind, xSLanguage::EType previous, xSLanguage::EType next);

private:
    // The notifier removed, the root's windows destroyed and its tree unregistered.
    void _ReleaseRoot();
    void _Relayout();

    xC2dWindowDescGo* m_pRoot = nullptr;
    xCGameLevel m_oLevel;
    bool m_bLanguageNotifier = false;
    // The root's tree is registered once however often it is built.
    bool m_bRootRegistered = false;
    xCGoGraph* m_pGoGraph = nullptr;
};
