// The command bar: registration, the tool bar and its category panels, the
// state changes, the "More..." menu, button painting, activity and help.
#include "Common/UI/Panels/xUICommandBar.h"

#include "Common/Basis/Documentation/xDocWriter.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xGlobalResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/Editor/xUIEdit.h"
#include "Common/UI/Widgets/xUIMenu.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUILayouter.h"
#include "Common/UI/xUIPictureButton.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"

#include <string>

// Registration sorts commands into named categories, and BuildToolBar turns what is registered by
// then into one panel per category, holding a label, a button per command and a "More..." button.
// The tool bar window subscribes to its desktop's update signal; each update computes one activity
// flag and hands it to every command's Update. Clicks and menu picks go to the command directly
// instead. The bar owns the categories and they own the commands, so Clear has to run before the
// bar is deleted.
xREGISTER_CLASS(xCUICommandBar);

namespace
{
// Shown on the button of a command whose m_hIcon is null; BuildMoreMenu passes m_hIcon on as it
// is, without this fallback.
xCTGlobalResourceRef<xCTexture> g_rrCommandUnknownIcon(0, "Editor"_xs, "Icon/unknonw32.png"_xs);
xCTGlobalResourceRef<xCTexture> g_rrCommandMoreIcon(0, "Editor"_xs, "Icon/MoreOption32.png"_xs);

// BuildWindow stamps these identifiers on the windows and the Find methods search by them. Many
// buttons share one identifier, so the tag tells them apart.
constexpr char const* c_szPanelId = "CmdToolBar";
constexpr char const* c_szLabelId = "CmdBarCatBtn";
constexpr char const* c_szButtonId = "CmdBtn";
constexpr char const* c_szMoreId = "CmdBarMoreBtn";

std::string ToStd(xCTStr<char> const& text)
{
    return text.IsEmpty() ? std::string() : std::string(text.Sz(), text.GetLength());
}

// The focus is in the window or inside it.
bool HoldsFocus(xCUIWindow const& window)
{
    return window.GetHasFocus() || window.GetChildHasFocus();
}
} // namespace

// ---------------------------------------------------------------------------
// Categories.

xCUICommandBarCategory::xCUICommandBarCategory(xCUICommandBar& bar, xCTStr<char> const& name) :
    m_sName(name), m_pBar(&bar)
{
    // Requested once per category; OnButtonPaint draws it under the picture of a toggled command.
    m_hToggledBackground = xCTexture::RequestFromFilePath("Editor/Icon/toolbar-toggled.png"_xs, xCRscRequest::Default);
}

xCUICommandBarCategory::~xCUICommandBarCategory()
{
    // The pointers returned by the Register methods die here, as do the targets of the buttons'
    // tags and click calls. Clear therefore removes the tool bar before it deletes a category.
    for (xIUiCommand* pCommand : m_vpCommands)
        delete pCommand;
}

void xCUICommandBarCategory::BuildWindow(xCUIWindow& toolBar)
{
    xCUIWindow& rPanel = *toolBar.AddWindow();
    m_pPanel = &rPanel;
    rPanel.SetIdentifier(xCTStr<char>(c_szPanelId));
    rPanel.SetTag(xCSafePtr(this));
    rPanel.SetOuterMargin(xCUIMargin(2, 0, 2, 0));
    rPanel.SetInnerMargin(xCUIMargin(1, 1, 1, 1));
    rPanel.SetLayouter(xIUILayouter::HorzMini);

    xCUILabel& rLabel = *rPanel.AddLabel(m_sName, false);
    rLabel.SetOuterMargin(xCUIMargin(2, 0, 2, 0));
    // The label doubles as the expand switch: the handler gets its mouse events and reacts to a
    // left double click.
    rLabel.m_oOnMouse = xCTCall1<xCUIEvent&>(this, &xCUICommandBarCategory::OnStateButtonPressed);
    rLabel.SetIdentifier(xCTStr<char>(c_szLabelId));

    for (xIUiCommand* pCommand : m_vpCommands)
    {
        xCUIPictureButton& rButton = pCommand->m_hIcon.IsNull()
                                         ? *rPanel.AddPictureButton(g_rrCommandUnknownIcon.GetReference())
                                         : *rPanel.AddPictureButton(pCommand->m_hIcon);
        std::string sTip = ToStd(pCommand->m_sName);
        // The shortcut goes on a second line: a command "Run" whose shortcut text is "F5" gets the
        // tip "Run", then "(F5)".
        if (pCommand->m_oShortcut.HasAnyValidKey())
            sTip += "\n(" + ToStd(pCommand->GetShortcutText()) + ")";
        rButton.SetToolTip(xCTStr<char>(sTip));
        rButton.SetMinClientSize(xCInt2(32, 32));
        rButton.OnMinSizeChanged();
        rButton.SetSize(32, 32, true);
        rButton.SetOuterMargin(xCUIMargin(1, 0, 1, 0));
        rButton.m_oOnClick = xCTCall1<xCUIEvent&>(pCommand, &xIUiCommand::_ExecuteFromButton);
        rButton.m_oOnPaint = xCTCall1<xCUIPaintEvent&>(this, &xCUICommandBarCategory::OnButtonPaint);
        rButton.SetIdentifier(xCTStr<char>(c_szButtonId));
        // The tag is the command itself, which is what lets FindCommandWindow pick this button
        // among its equals.
        rButton.SetTag(xCSafePtr(pCommand));
        // Copied once, at build time; OnButtonPaint reads the command's own flag at each paint.
        rButton.SetEnabled(pCommand->m_bEnabled);
        // The link back from window to command that OnButtonPaint searches for.
        pCommand->m_pButton = &rButton;
    }

    // Built even when no command is hidden; ChangeState decides whether it shows.
    xCUIPictureButton& rMore = *rPanel.AddPictureButton(g_rrCommandMoreIcon.GetReference());
    rMore.SetOuterMargin(xCUIMargin(1, 0, 1, 0));
    rMore.SetToolTip("More..."_xs);
    rMore.SetIdentifier(xCTStr<char>(c_szMoreId));
    rMore.SetTag(xCSafePtr(this));
    rMore.m_oOnClick = xCTCall1<xCUIEvent&>(this, &xCUICommandBarCategory::OnTopMenuButtonPressed);

    // Applies the stored state to the new windows. It has to come last, because ChangeState looks
    // the buttons up in the panel and skips those it can't find.
    ChangeState(m_eState);
}

// Null until BuildWindow has made the panel. The const_cast only serves the tag's pointer type;
// the command isn't changed.
xCUIWindow* xCUICommandBarCategory::FindCommandWindow(xIUiCommand const& command) const
{
    if (!m_pPanel)
        return nullptr;
    return m_pPanel->FindChildByIdentifierAndTag(xCTStr<char>(c_szButtonId),
                                                 xCSafePtr(const_cast<xIUiCommand*>(&command)));
}

xCUIWindow* xCUICommandBarCategory::GetMoreButton() const
{
    if (!m_pPanel)
        return nullptr;
    return m_pPanel->FindChildByIdentifierAndTag(xCTStr<char>(c_szMoreId),
                                                 xCSafePtr(const_cast<xCUICommandBarCategory*>(this)));
}

// Stores the state, then shows or hides the buttons to match. Before BuildWindow the lookups
// return null, so just the state is kept and BuildWindow applies it later.
void xCUICommandBarCategory::ChangeState(EState state)
{
    m_eState = state;
    bool bAnyHidden = false;
    for (xIUiCommand* pCommand : m_vpCommands)
    {
        // With three commands, one of them registered with showInBar false: Normal shows two
        // buttons and "More...", Expanded shows three and no "More...", Collapsed shows "More..."
        // alone.
        bool const bVisible = state == Collapsed ? false : (state == Normal ? pCommand->m_bShowInBar : true);
        bAnyHidden |= !bVisible;
        if (xCUIWindow* const pButton = FindCommandWindow(*pCommand))
            pButton->_SetVisible(bVisible, false);
    }
    bool const bMore = state == Collapsed ? true : (state == Normal ? bAnyHidden : false);
    if (xCUIWindow* const pMore = GetMoreButton())
        pMore->_SetVisible(bMore, false);
}

std::vector<xIUiCommand*> xCUICommandBarCategory::GetHiddenCommands() const
{
    std::vector<xIUiCommand*> vHidden;
    // The same rule as the visibility test in ChangeState, turned round. Change both together, or
    // a command could end up in neither the bar nor the menu.
    for (xIUiCommand* pCommand : m_vpCommands)
        if (m_eState == Collapsed || (m_eState == Normal && !pCommand->m_bShowInBar))
            vHidden.push_back(pCommand);
    return vHidden;
}

// A left double click on a label either expands that category and collapses the others, or returns
// all of them to Normal. With A, B and C in Normal, B's label gives B Expanded, A and C Collapsed;
// B again restores Normal; A instead moves the expansion to A.
void xCUICommandBarCategory::OnStateButtonPressed(xCUIEvent& event)
{
    if (!event.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Left].m_bDoubleClick)
        return;
    // Read before the loop, since the loop changes this category's own state on the way and the
    // later categories still need the old answer.
    bool const bWasExpanded = m_eState == Expanded;
    for (xCUICommandBarCategory* pCategory : m_pBar->m_vpCategories)
    {
        if (pCategory == this)
            pCategory->ChangeState(bWasExpanded ? Normal : Expanded);
        else
            pCategory->ChangeState(bWasExpanded ? Normal : Collapsed);
    }
}

// A new menu for each opening, so it reflects the current state and shortcuts. Items follow
// registration order, and the shortcut stays on the label's line, as in "Run (F5)".
xCUIMenu* xCUICommandBarCategory::BuildMoreMenu()
{
    xCUIMenu* const pMenu = new xCUIMenu();
    for (xIUiCommand* pCommand : GetHiddenCommands())
    {
        std::string sLabel = ToStd(pCommand->m_sName);
        if (pCommand->m_oShortcut.HasAnyValidKey())
            sLabel += " (" + ToStd(pCommand->GetShortcutText()) + ")";
        xCUIMenuItem* const pItem = pMenu->AddItem(xCTStr<char>(sLabel));
        // Stored as an xIUiCommand pointer, and OnTopMenuItemClicked casts it back to exactly that
        // type. The menu doesn't own the command.
        pItem->m_pOwnerData = pCommand;
        pItem->m_hIcon = pCommand->m_hIcon;
        pItem->m_oCall = xCTCall1<xCUIMenuEvent&>(this, &xCUICommandBarCategory::OnTopMenuItemClicked);
    }
    return pMenu;
}

void xCUICommandBarCategory::OnTopMenuButtonPressed(xCUIEvent& event)
{
    xCUIWindow* const pButton = event.m_pWindow;
    xCUIDesktop* const pDesktop = pButton ? pButton->GetDesktop() : nullptr;
    if (!pDesktop)
        return;
    // Reached only with a desktop to show on: the menu is allocated by BuildMoreMenu, and
    // returning after that call without showing it would leak it.
    BuildMoreMenu()->ShowAtMousePosition(*pDesktop, *pButton);
}

void xCUICommandBarCategory::OnTopMenuItemClicked(xCUIMenuEvent& event)
{
    // Items without owner data are ignored.
    if (event.m_pItem && event.m_pItem->m_pOwnerData)
        static_cast<xIUiCommand*>(event.m_pItem->m_pOwnerData)->ForceExecute();
}

void xCUICommandBarCategory::OnButtonPaint(xCUIPaintEvent& event)
{
    xCUIWindow* const pWindow = event.m_pWindow;
    if (!pWindow || !event.m_pDrawer)
        return;
    xIUiCommand const* pCommand = nullptr;
    // Finds the command through m_pButton; a window that belongs to no command of this category is
    // left unpainted by this handler.
    for (xIUiCommand const* pCandidate : m_vpCommands)
        if (pCandidate->m_pButton == pWindow)
            pCommand = pCandidate;
    if (!pCommand)
        return;
    xCUiDrawer& rDrawer = *event.m_pDrawer;
    xCColor oColour = pCommand->m_bEnabled ? xColors::White : xCColor(0.5f, 0.5f, 0.5f, 0.5f);
    // The window's inherited alpha applies to enabled and disabled buttons alike, so the picture
    // fades with its parents. The grey RGB values mark a disabled command.
    oColour.m_fA = pWindow->GetAlphaRecursive();
    xCInt2 const a = rDrawer.m_i2Origin;
    xCInt2 const b(a.m_iX + pWindow->GetWidth(), a.m_iY + pWindow->GetHeight());
    // Drawn first, so that the command's picture lies on top of it.
    if (pCommand->m_bToggled)
        rDrawer.Draw2DTexure(m_hToggledBackground, a, b, oColour, true);
    // The cast holds because BuildWindow sets m_pButton from a picture button and attaches this
    // handler to the same window.
    rDrawer.Draw2DTexure(static_cast<xCUIPictureButton*>(pWindow)->m_hPicture, a, b, oColour, true);
}

// ---------------------------------------------------------------------------
// The bar.

void xCUICommandBar::StaticConstructor(xCMetaClass&)
{
}

xCUiSlotCommand* xCUICommandBar::RegisterSlotCommand(xCTStr<char> const& name, xCTStr<char> const& category,
                                                     xCTStr<char> const& iconPath, bool showInBar)
{
    // Key type 0 with no modifiers registers the command without a shortcut of its own.
    return RegisterSlotCommand(name, category, iconPath, xSInputKey::EType(0), 0, showInBar);
}

xCUiSlotCommand* xCUICommandBar::RegisterSlotCommand(xCTStr<char> const& name, xCTStr<char> const& category,
                                                     xCTStr<char> const& iconPath, xSInputKey::EType key,
                                                     unsigned modifiers, bool showInBar)
{
    // The category owns the command from RegisterCommand on. The returned pointer is for attaching
    // callbacks and is valid until Clear.
    xCUiSlotCommand* const pCommand = new xCUiSlotCommand();
    RegisterCommand(*pCommand, name, category, iconPath, key, modifiers, showInBar);
    return pCommand;
}

xCUiReflexiveCommand* xCUICommandBar::RegisterReflexiveCommand(xCTStr<char> const& name, xCTStr<char> const& category,
                                                               xCTStr<char> const& iconPath, xSInputKey::EType key,
                                                               unsigned modifiers)
{
    xCUiReflexiveCommand* const pCommand = new xCUiReflexiveCommand();
    // Registered with showInBar false, so in the Normal state the command is found in the
    // "More..." menu and not as a button.
    RegisterCommand(*pCommand, name, category, iconPath, key, modifiers, false);
    return pCommand;
}

void xCUICommandBar::RegisterCommand(xIUiCommand& command, xCTStr<char> const& name, xCTStr<char> const& categoryName,
                                     xCTStr<char> const& iconPath, xSInputKey::EType key, unsigned modifiers,
                                     bool showInBar)
{
    xCUICommandBarCategory& rCategory = RegisterCategory(categoryName);
    // Ownership passes here, so the command must come from new and must not be registered twice.
    // Names aren't compared: two commands of one name both stay.
    rCategory.m_vpCommands.push_back(&command);
    command.m_pBar = this;
    command.SetName(name);
    command.m_bShowInBar = showInBar;
    command.SetCategory(rCategory);
    command.SetKey(key, modifiers, 0);
    // An empty path leaves the command's icon untouched, and BuildWindow uses the unknown icon if
    // it is null.
    if (!iconPath.IsEmpty())
        command.SetIcon(iconPath);
}

xCUICommandBarCategory& xCUICommandBar::RegisterCategory(xCTStr<char> const& name)
{
    if (xCUICommandBarCategory* const pFound = FindCategory(name))
        return *pFound;
    // The list holds pointers, so the returned reference stays valid when later registrations make
    // the vector grow.
    m_vpCategories.push_back(new xCUICommandBarCategory(*this, name));
    return *m_vpCategories.back();
}

xCUICommandBarCategory* xCUICommandBar::FindCategory(xCTStr<char> const& name) const
{
    std::string const sName = ToStd(name);
    for (xCUICommandBarCategory* pCategory : m_vpCategories)
        if (ToStd(pCategory->m_sName) == sName)
            return pCategory;
    return nullptr;
}

xCUICommandBarWnd* xCUICommandBar::BuildToolBar(xCUIWindow& parent)
{
    xCUICommandBarWnd* const pWnd = new xCUICommandBarWnd();
    // Both links are set before AddChild, so the window and the bar already know each other in
    // whatever callbacks the attachment runs.
    pWnd->m_pBar = this;
    m_pToolBar = pWnd;
    parent.AddChild(*pWnd);
    pWnd->SetLayouter(xIUILayouter::HorzMini);
    pWnd->SetPosition(xCInt2(0, 0));
    pWnd->FitToParentWidth();
    pWnd->SetTag(xCSafePtr(this));
    pWnd->SetAttach(13);
    pWnd->SetHeight(44);
    // Commands registered after this loop get no button, though their Update still runs and the
    // help lists them.
    for (xCUICommandBarCategory* pCategory : m_vpCategories)
        pCategory->BuildWindow(*pWnd);
    return pWnd;
}

xCUIWindow* xCUICommandBar::FindCommandWindow(xIUiCommand const& command) const
{
    if (!m_pToolBar)
        return nullptr;
    for (xCUIWindow* pChild = m_pToolBar->GetChildren().GetFirst(); pChild; pChild = pChild->GetNext())
    {
        // Children other than category panels are skipped.
        if (!(pChild->GetIdentifier() == xCTStr<char>(c_szPanelId)))
            continue;
        if (xCUIWindow* const pButton = pChild->FindChildByIdentifierAndTag(
                xCTStr<char>(c_szButtonId), xCSafePtr(const_cast<xIUiCommand*>(&command))))
            return pButton;
    }
    return nullptr;
}

void xCUICommandBar::BuildHelp(xIDocWriter& writer) const
{
    for (xCUICommandBarCategory const* pCategory : m_vpCategories)
    {
        writer.H1(pCategory->m_sName);
        writer.ArrayBegin("Command"_xs, "Shortcut"_xs, ""_xs, ""_xs, ""_xs);
        // Lists every command, hidden or not; the three empty cells fill up the five columns of
        // the writer's table.
        for (xIUiCommand const* pCommand : pCategory->m_vpCommands)
            writer.ArrayLine(pCommand->m_sName, pCommand->GetShortcutText(), ""_xs, ""_xs, ""_xs);
        writer.ArrayEnd();
    }
}

void xCUICommandBar::Clear()
{
    if (m_pToolBar)
    {
        xCUICommandBarWnd* const pToolBar = m_pToolBar;
        // Both links are cut before the window is destroyed, so its destructor doesn't call
        // _ForgetToolBar on a bar that may be gone by then.
        m_pToolBar = nullptr;
        pToolBar->m_pBar = nullptr;
        pToolBar->DestroyAndDelete();
    }
    // After the tool bar, because its buttons point at these commands. The emptied bar can be
    // registered and built again, and a second Clear does nothing.
    for (xCUICommandBarCategory* pCategory : m_vpCategories)
        delete pCategory;
    m_vpCategories.clear();
}

// True when the tool bar can take input and the focus lies in its parent window or an extra focus
// window, but not in an edit field or an excluded window.
bool xCUICommandBar::ComputeActive() const
{
    if (!m_bCommandsEnabled || !m_pToolBar || !m_pToolBar->IsEnabledRecursive() || m_pToolBar->IsModalBlocked())
        return false;
    xCUIWindowMgr const* const pMgr = m_pToolBar->GetMgr();
    xCUIWindow const* const pFocus = pMgr ? pMgr->GetFocus() : nullptr;
    // Typing in an edit field never fires shortcuts.
    if (pFocus)
        if (xIMetaClass const* const pClass = pFocus->GetMetaClass())
            if (xIMetaClass const* const pEdit = xCTRegisterClass<xCUIEdit>::ms_pMetaClass;
                pEdit && pClass->IsKindOf(*pEdit))
                return false;
    xCUIWindow const* const pParent = m_pToolBar->GetParent();
    bool bFocus = pParent && HoldsFocus(*pParent);
    // Entries are dereferenced on each call, so a window must leave this list and the excluded one
    // before it is deleted.
    for (xCUIWindow const* pExtra : m_vpExtraFocusWindows)
        bFocus = bFocus || HoldsFocus(*pExtra);
    if (!bFocus)
        return false;
    // Tested last, so exclusion wins: focus in an excluded window nested inside the parent still
    // switches the shortcuts off.
    for (xCUIWindow const* pExcluded : m_vpExcludedWindows)
        if (HoldsFocus(*pExcluded))
            return false;
    return true;
}

void xCUICommandBar::UpdateAndExecute(xSTime const& time)
{
    // Computed once per update, so every command sees the same answer even if one of them moves
    // the focus. A command must not register others or clear the bar from its Update, as both
    // loops are walking those lists.
    bool const bActive = ComputeActive();
    for (xCUICommandBarCategory* pCategory : m_vpCategories)
        for (xIUiCommand* pCommand : pCategory->m_vpCommands)
            pCommand->Update(time, bActive);
}

// ---------------------------------------------------------------------------
// The tool bar window.

xCUICommandBarWnd::~xCUICommandBarWnd()
{
    // Dropped first, so no update can reach a half-destroyed window. m_pBar is null here when
    // Clear started the deletion.
    m_pUpdateRegistration.reset();
    if (m_pBar)
        m_pBar->_ForgetToolBar();
}

void xCUICommandBarWnd::OnDesktopChanged(xCUIDesktop* previous)
{
    xCUIWindow::OnDesktopChanged(previous);
    // The old registration goes before a new one is made, so the window is never updated by two
    // desktops. Without a desktop it stays unregistered.
    m_pUpdateRegistration.reset();
    if (xCUIDesktop* const pDesktop = GetDesktop())
        m_pUpdateRegistration = std::make_unique<xCTCallSafeSignal1Proxy<xSTime const&>>(
            pDesktop->GrabUpdateCalls(), xCTCall1<xSTime const&, void>(this, &xCUICommandBarWnd::UpdateWnd));
}

void xCUICommandBarWnd::OnDestroying()
{
    xCUIWindow::OnDestroying();
    // Updates end here already, as the object may live on for a while between being destroyed and
    // being deleted.
    m_pUpdateRegistration.reset();
}

void xCUICommandBarWnd::UpdateWnd(xSTime const& time)
{
    // Null once Clear has cut the link.
    if (m_pBar)
        m_pBar->UpdateAndExecute(time);
}
