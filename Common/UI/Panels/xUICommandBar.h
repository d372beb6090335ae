// The command bar of one editor window: its commands grouped in categories,
// the tool bar of 32 x 32 buttons it builds in the window, the per-frame
// activity of the shortcuts, the "More..." menu of hidden commands and the
// help page.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Application/xCallSignal.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/UI/Panels/xUiCommand.h"
#include "Common/UI/xUIWindow.h"
#include "Common/UI/xUIWindowUpdater.h"

#include <memory>
#include <vector>

class xCUICommandBarWnd;
class xCUIMenuEvent;
class xCUIPaintEvent;
class xCUIMenu;
class xIDocWriter;

class xCUICommandBarCategory
{
public:
    enum EState
    {
        Collapsed = 0,
        Normal = 1,
        Expanded = 2
    };

    xCUICommandBarCategory(xCUICommandBar& bar, xCTStr<char> const& name);
    // Deletes the commands.
    ~xCUICommandBarCategory();
    xCUICommandBarCategory(xCUICommandBarCategory const&) = delete;
    xCUICommandBarCategory& operator=(xCUICommandBarCategory const&) = delete;

    void BuildWindow(xCUIWindow& toolBar);
    void ChangeState(EState state);
    EState GetState() const { return m_eState; }
    xCUIWindow* FindCommandWindow(xIUiCommand const& command) const;
    xCUIWindow* GetPanel() const { return m_pPanel; }
    xCUIWindow* GetMoreButton() const;
    // The commands without a visible button in the current state.
    std::vector<xIUiCommand*> GetHiddenCommands() const;
    // The "More..." menu of the hidden commands; the caller shows or deletes it.
    xCUIMenu* BuildMoreMenu();

    void OnStateButtonPressed(xCUIEvent& event);
    void OnButtonPaint(xCUIPaintEvent& event);
    void OnTopMenuButtonPressed(xCUIEvent& event);
    void OnTopMenuItemClicked(xCUIMenuEvent& event);

    xCTString<char> m_sName;
    std::vector<xIUiCommand*> m_vpCommands;
    xCUICommandBar* m_pBar;
    xCUIWindow* m_pPanel = nullptr;
    EState m_eState = Normal;
    xCTResourcePtr<xCTexture> m_hToggledBackground;
    xCSizeWindowUpdater m_oSizeUpdater{false};
};

class xCUICommandBar
{
    xMETA_CLASS(xCUICommandBar, xCNullClass, 0x01A6B009);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUICommandBar() = default;
    // Frees the lists only: the owner calls Clear first.
    ~xCUICommandBar() = default;
    xCUICommandBar(xCUICommandBar const&) = delete;
    xCUICommandBar& operator=(xCUICommandBar const&) = delete;

    xCUiSlotCommand* RegisterSlotCommand(xCTStr<char> const& name, xCTStr<char> const& category,
                                         xCTStr<char> const& iconPath, bool showInBar);
    xCUiSlotCommand* RegisterSlotCommand(xCTStr<char> const& name, xCTStr<char> const& category,
                                         xCTStr<char> const& iconPath, xSInputKey::EType key, unsigned modifiers,
                                         bool showInBar);
    xCUiReflexiveCommand* RegisterReflexiveCommand(xCTStr<char> const& name, xCTStr<char> const& category,
                                                   xCTStr<char> const& iconPath, xSInputKey::EType key,
                                                   unsigned modifiers);
    void RegisterCommand(xIUiCommand& command, xCTStr<char> const& name, xCTStr<char> const& categoryName,
                         xCTStr<char> const& iconPath, xSInputKey::EType key, unsigned modifiers, bool showInBar);
    // Exact, case-sensitive names.
    xCUICommandBarCategory& RegisterCategory(xCTStr<char> const& name);
    xCUICommandBarCategory* FindCategory(xCTStr<char> const& name) const;

    // Built once from what is registered now.
    xCUICommandBarWnd* BuildToolBar(xCUIWindow& parent);
    xCUIWindow* FindCommandWindow(xIUiCommand const& command) const;
    void BuildHelp(xIDocWriter& writer) const;
    void Clear();
    void SetCommandsEnabled(bool enabled) { m_bCommandsEnabled = enabled; }
    // The commands' activity of this frame, given to each command's Update.
    bool ComputeActive() const;
    void UpdateAndExecute(xSTime const& time);

    std::vector<xCUICommandBarCategory*> const& GetCategories() const { return m_vpCategories; }
    xCUICommandBarWnd* GetToolBar() const { return m_pToolBar; }
    void _ForgetToolBar() { m_pToolBar = nullptr; }

    std::vector<xCUICommandBarCategory*> m_vpCategories;
    xCUICommandBarWnd* m_pToolBar = nullptr;
    std::vector<xCUIWindow*> m_vpExcludedWindows;
    std::vector<xCUIWindow*> m_vpExtraFocusWindows;
    bool m_bCommandsEnabled = true;
};

// The tool bar: runs its bar's per-frame update on its desktop.
class xCUICommandBarWnd : public xCUIWindow
{
public:
    xCUICommandBarWnd() = default;
    ~xCUICommandBarWnd() override;

    void OnDesktopChanged(xCUIDesktop* previous) override;
    void OnDestroying() override;
    void UpdateWnd(xSTime const& time);

    std::unique_ptr<xCTCallSafeSignal1Proxy<xSTime const&>> m_pUpdateRegistration;
    xCUICommandBar* m_pBar = nullptr;
};
