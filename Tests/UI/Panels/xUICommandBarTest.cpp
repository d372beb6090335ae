// The command bar: which buttons each category state shows, the double-click
// rule, the "More..." menu, activity by focus, disabled commands, flashing,
// shortcuts and their registration, the help page and script texts.
#include "Common/Basis/Documentation/xWikiDocWriter.h"
#include "Common/Basis/Reflection/xMetaArgument.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Input/xInputModule.h"
#include "Common/UI/Editor/xUIEdit.h"
#include "Common/UI/Panels/xUICommandBar.h"
#include "Common/UI/Widgets/xUIMenu.h"
#include "Common/UI/xUIPictureButton.h"
#include "Tests/UI/xUITestDesktop.h"

#include <cmath>
#include <string>

namespace
{
// Exercises a command bar by registering commands that only count their calls, building the tool
// bar in a window and then sending events straight to categories and commands. The buttons come
// with the tool bar, so tests that look at a button register the commands first and build second.
// Commands made through Add share one set of counters, so the tests tell them apart by how far a
// counter moves after each call. Later tests cover the shortcuts' place in the input module, modal
// windows, the help page and commands that call a method through its meta description.
struct xSCommandCalls
{
    void OnExecute(xIUiCommand&) { ++m_iExecuted; }
    void OnUpdate(xIUiCommand&) { ++m_iUpdated; }
    // The callback keeps the address of this object, so the counters must stay alive and in place
    // for as long as a command can run.
    xCTCall1<xIUiCommand&> Execute() { return xCTCall1<xIUiCommand&>(this, &xSCommandCalls::OnExecute); }
    int m_iExecuted = 0;
    int m_iUpdated = 0;
};

class xUICommandBarTest : public xCUITestDesktop
{
protected:
    void SetUp() override
    {
        xCUITestDesktop::SetUp();
        m_pDesktop->SetSize(600, 300, true);
        // The window covers only the left 500 of the desktop's 600, which leaves a strip on the
        // right for a window outside it.
        m_pWindow = &AddWindow(*m_pDesktop, xCIntRect(0, 0, 500, 200));
    }
    void TearDown() override
    {
        // The commands go while the desktop with their buttons and the counters they call are
        // still there. Waiting for the destructors would be too late: m_oCalls is declared after
        // m_oBar and so is destroyed before it.
        m_oBar.Clear();
        xCUITestDesktop::TearDown();
    }
    // Registers a command whose callbacks go to the shared counters. A category that does not
    // exist yet is created on the way. Key 0 means no shortcut.
    xCUiSlotCommand& Add(char const* name, char const* category, bool showInBar,
                         xSInputKey::EType key = xSInputKey::EType(0))
    {
        xCUiSlotCommand& rCommand =
            *m_oBar.RegisterSlotCommand(xCTStr<char>(name), xCTStr<char>(category), ""_xs, key, 0, showInBar);
        rCommand.m_oExecute = m_oCalls.Execute();
        rCommand.m_oUpdate = xCTCall1<xIUiCommand&>(&m_oCalls, &xSCommandCalls::OnUpdate);
        return rCommand;
    }
    // A missing window counts as not shown, so a category without a "More" button passes the same
    // checks as one whose button is hidden.
    static bool Shown(xCUIWindow const* window) { return window && window->IsVisible(); }
    static std::vector<std::string> MenuLabels(xCUICommandBarCategory& category)
    {
        // The menu is built for each call and belongs to the caller, which is why it is deleted
        // here once the labels are copied out.
        xCUIMenu* const pMenu = category.BuildMoreMenu();
        std::vector<std::string> v;
        for (unsigned i = 0; i < pMenu->GetItemCount(); ++i)
            v.push_back(pMenu->GetItem(i)->m_sLabel.Sz());
        delete pMenu;
        return v;
    }
    // Hands the press directly to the category, past the window manager's own click detection.
    // With twice set to false the event is a plain press, which must leave the state alone.
    void DoubleClick(xCUICommandBarCategory& category, bool twice = true)
    {
        xCUIEvent oEvent(category.GetPanel());
        oEvent.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Left].m_bPressed = true;
        oEvent.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Left].m_bDoubleClick = twice;
        category.OnStateButtonPressed(oEvent);
    }

    xCUICommandBar m_oBar;
    xSCommandCalls m_oCalls;
    xCUIWindow* m_pWindow = nullptr;
};
} // namespace

TEST_F(xUICommandBarTest, CategoryStatesShowButtonsAndTheMoreButton)
{
    // Registered by hand because no command will create it. It shows that a category without
    // commands still gets a panel and takes part in the state changes.
    xCUICommandBarCategory& rEmpty = m_oBar.RegisterCategory("Empty"_xs);
    xCUiSlotCommand& rShownA = Add("Shown A", "All", true);
    xCUiSlotCommand& rShownB = Add("Shown B", "All", true);
    xCUiSlotCommand& rMixedShown = Add("Mixed shown", "Mixed", true);
    xCUiSlotCommand& rMixedHidden = Add("Mixed hidden", "Mixed", false, xSInputKey::KEY_F5);
    xCUICommandBarWnd* const pToolBar = m_oBar.BuildToolBar(*m_pWindow);
    ASSERT_NE(nullptr, pToolBar);
    EXPECT_EQ(44, pToolBar->GetHeight());
    EXPECT_EQ(13u, pToolBar->GetAttach());
    xCUICommandBarCategory& rAll = *m_oBar.FindCategory("All"_xs);
    xCUICommandBarCategory& rMixed = *m_oBar.FindCategory("Mixed"_xs);
    ASSERT_EQ(3u, m_oBar.GetCategories().size());
    EXPECT_EQ(xCInt2(32, 32), rShownA.m_pButton->GetSize());
    EXPECT_EQ(rShownA.m_pButton, m_oBar.FindCommandWindow(rShownA));
    // A command kept out of the bar still has a button with a tool tip; the button is merely
    // hidden in the normal state.
    EXPECT_EQ("Mixed hidden\n(" + std::string(rMixedHidden.GetShortcutText().Sz()) + ")",
              std::string(rMixedHidden.m_pButton->GetToolTip().Sz()));

    // Normal: show-in-bar buttons only; "More" only for hidden commands.
    EXPECT_FALSE(Shown(rEmpty.GetMoreButton()));
    EXPECT_NE(nullptr, rEmpty.GetPanel()->FindChildByIdentifier("CmdBarCatBtn"_xs));
    EXPECT_FALSE(Shown(rAll.GetMoreButton()));
    EXPECT_TRUE(Shown(rShownA.m_pButton) && Shown(rShownB.m_pButton));
    EXPECT_TRUE(Shown(rMixed.GetMoreButton()));
    EXPECT_TRUE(Shown(rMixedShown.m_pButton));
    EXPECT_FALSE(Shown(rMixedHidden.m_pButton));
    // In the normal state the menu lists only what the bar leaves out, so "Mixed shown" is absent.
    // The shortcut is added in brackets after the name.
    EXPECT_EQ(std::vector<std::string>{"Mixed hidden (" + std::string(rMixedHidden.GetShortcutText().Sz()) + ")"},
              MenuLabels(rMixed));

    // Double-click on Mixed: it expands, the others collapse.
    DoubleClick(rMixed, false);
    EXPECT_EQ(xCUICommandBarCategory::Normal, rMixed.GetState()) << "a single click changes nothing";
    DoubleClick(rMixed);
    EXPECT_EQ(xCUICommandBarCategory::Expanded, rMixed.GetState());
    EXPECT_EQ(xCUICommandBarCategory::Collapsed, rAll.GetState());
    EXPECT_EQ(xCUICommandBarCategory::Collapsed, rEmpty.GetState());
    EXPECT_TRUE(Shown(rMixedHidden.m_pButton));
    EXPECT_FALSE(Shown(rMixed.GetMoreButton()));
    EXPECT_FALSE(Shown(rShownA.m_pButton));
    EXPECT_TRUE(Shown(rAll.GetMoreButton()));
    // A collapsed category hides its buttons, so the menu takes over all its commands, including
    // those that normally stand in the bar.
    EXPECT_EQ((std::vector<std::string>{"Shown A", "Shown B"}), MenuLabels(rAll));
    // Collapsed without commands: the "More" button with an empty menu.
    EXPECT_TRUE(Shown(rEmpty.GetMoreButton()));
    EXPECT_TRUE(MenuLabels(rEmpty).empty());
    // Double-click on a collapsed one expands it instead.
    DoubleClick(rAll);
    EXPECT_EQ(xCUICommandBarCategory::Expanded, rAll.GetState());
    EXPECT_EQ(xCUICommandBarCategory::Collapsed, rMixed.GetState());
    // On the expanded one: all back to Normal.
    DoubleClick(rAll);
    for (xCUICommandBarCategory const* pCategory : m_oBar.GetCategories())
        EXPECT_EQ(xCUICommandBarCategory::Normal, pCategory->GetState()) << pCategory->m_sName.Sz();
}

TEST_F(xUICommandBarTest, CategoryNamesAreCaseSensitive)
{
    xCUICommandBarCategory& rTimers = m_oBar.RegisterCategory("Timers"_xs);
    // Registering a known name again returns the existing category, so two calls with "Timers" and
    // one with "timers" leave two categories.
    EXPECT_EQ(&rTimers, &m_oBar.RegisterCategory("Timers"_xs));
    EXPECT_NE(&rTimers, &m_oBar.RegisterCategory("timers"_xs));
    EXPECT_EQ(2u, m_oBar.GetCategories().size());
    xCUiSlotCommand& rCommand = Add("Dump", "timers", false);
    // The shortcut's category is built from the command's own category with "Editor|" in front,
    // and it keeps the case of the name.
    EXPECT_EQ("Editor|timers", std::string(rCommand.GetShortcut().GetCategory().Sz()));
}

TEST_F(xUICommandBarTest, ShortcutsActOnlyWithTheFocusInTheWindowAndNotInAnEdit)
{
    xCUiSlotCommand& rCommand = Add("Run", "Tools", true, xSInputKey::KEY_F5);
    xCUiSlotCommand& rAlways = Add("Always", "Tools", true, xSInputKey::KEY_F6);
    // This command ignores focus and the enabled switch of the bar: in the loop below its key
    // works in all six cases.
    rAlways.SetAlwaysActive(true);
    m_oBar.BuildToolBar(*m_pWindow);
    xCUIWindow& rInside = AddWindow(*m_pWindow, xCIntRect(0, 50, 50, 20));
    xCUIEdit& rEdit = *m_pWindow->AddEdit(""_xs);
    xCUIWindow& rOutside = AddWindow(*m_pDesktop, xCIntRect(510, 0, 50, 50));
    struct xSCase
    {
        xCUIWindow* m_pFocus;
        bool m_bEnabled;
        bool m_bActive;
    };
    // A shortcut is active when the focus is in the bar's window or in a child of it and the bar's
    // commands are enabled. An edit field is the exception, since it needs the keys for typing,
    // and having no focus at all counts as being outside.
    xSCase const aCases[] = {
        {&rInside, true, true},
        {m_pWindow, true, true},
        {&rEdit, true, false},
        {&rOutside, true, false},
        {nullptr, true, false},
        {&rInside, false, false},
    };
    for (xSCase const& rCase : aCases)
    {
        m_pMgr->SetFocus(rCase.m_pFocus);
        m_oBar.SetCommandsEnabled(rCase.m_bEnabled);
        int const iUpdated = m_oCalls.m_iUpdated;
        Step(0.016f);
        // Both commands are updated once in each frame, whether active or not, hence 2 more calls.
        EXPECT_EQ(iUpdated + 2, m_oCalls.m_iUpdated) << "the tool bar updates every frame";
        EXPECT_EQ(rCase.m_bActive, rCommand.IsActive());
        int const iBefore = m_oCalls.m_iExecuted;
        rCommand._ExecuteFromKey(rCommand.GetShortcut());
        // The three calls add up on one counter. In an active case it goes from iBefore to +1 by
        // the key, +2 by the always-active key and +3 by the button; in an inactive case the first
        // call adds nothing and the total ends at +2.
        EXPECT_EQ(iBefore + (rCase.m_bActive ? 1 : 0), m_oCalls.m_iExecuted);
        rAlways._ExecuteFromKey(rAlways.GetShortcut());
        EXPECT_EQ(iBefore + (rCase.m_bActive ? 2 : 1), m_oCalls.m_iExecuted) << "always-active";
        // Buttons do not look at the activity.
        xCUIEvent oClick(rCommand.m_pButton);
        rCommand._ExecuteFromButton(oClick);
        EXPECT_EQ(iBefore + (rCase.m_bActive ? 3 : 2), m_oCalls.m_iExecuted);
    }
    // An extra focus window lends its focus to the bar's window.
    m_oBar.SetCommandsEnabled(true);
    m_pMgr->SetFocus(&rOutside);
    m_oBar.m_vpExtraFocusWindows.push_back(&rOutside);
    EXPECT_TRUE(m_oBar.ComputeActive());
    // The same window is now in both lists, and the exclusion wins.
    m_oBar.m_vpExcludedWindows.push_back(&rOutside);
    EXPECT_FALSE(m_oBar.ComputeActive());
    m_oBar.m_vpExtraFocusWindows.clear();
    m_oBar.m_vpExcludedWindows.clear();
}

TEST_F(xUICommandBarTest, ShortcutsJoinTheInputModuleOnlyWithAValidKey)
{
    xCUiSlotCommand& rNone = Add("None", "Keys", false);
    EXPECT_FALSE(rNone.GetShortcut().IsInModule());
    EXPECT_TRUE(rNone.GetShortcutText().IsEmpty());
    xCUiSlotCommand& rKeyed = Add("Keyed", "Keys", false, xSInputKey::KEY_F7);
    EXPECT_TRUE(rKeyed.GetShortcut().IsInModule());
    EXPECT_EQ("Keyed", std::string(rKeyed.GetShortcut().GetName().Sz()));
    // Setting key 0 takes a registered shortcut out of the module again, and a later valid key
    // puts it back.
    rKeyed.SetKey(xSInputKey::EType(0), 0, 0);
    EXPECT_FALSE(rKeyed.GetShortcut().IsInModule());
    rKeyed.SetKey(xSInputKey::EType(200), 0, 0);
    EXPECT_FALSE(rKeyed.GetShortcut().IsInModule()) << "keys past the table are not valid";
    rKeyed.SetKey(xSInputKey::KEY_F8, xIUiCommand::eModCtrl, 0);
    EXPECT_TRUE(rKeyed.GetShortcut().IsInModule());
    // Clearing the bar takes the shortcut out of the module.
    xCInputKeyAction const* const pShortcut = &rKeyed.GetShortcut();
    m_oBar.Clear();
    for (xCInputKeyAction const* p = xCInputModule::GetKeyActions().GetFirst(); p; p = p->GetNext())
        EXPECT_NE(pShortcut, p);
}

TEST_F(xUICommandBarTest, DisabledCommandsDrawGreyAndDoNothing)
{
    xCUiSlotCommand& rCommand = Add("Off", "Tools", true);
    m_oBar.BuildToolBar(*m_pWindow);
    rCommand.SetEnabled(false);
    // Disabling the command reaches its button at once, without waiting for a frame.
    EXPECT_FALSE(rCommand.m_pButton->HasFlags(xCUIWindow::eFlagEnabled));
    xCUIEvent oClick(rCommand.m_pButton);
    rCommand._ExecuteFromButton(oClick);
    // Even the forced call respects the disabled state, so the counter stays at 0.
    rCommand.ForceExecute();
    EXPECT_EQ(0, m_oCalls.m_iExecuted);

    xCTexture oIcon;
    oIcon.Lock();
    oIcon.SetDimensions(xCUInt2(32, 32));
    // The cast relies on the bar making picture buttons for its commands. The icon is needed
    // because the test measures the picture's quad.
    static_cast<xCUIPictureButton*>(rCommand.m_pButton)->m_hPicture = xCTResourcePtr<xCTexture>(&oIcon);
    m_oRecorder.m_vQuads.clear();
    xCUiDrawer oDrawer(&m_oRecorder);
    // The button is 32 wide, so an origin of 40 puts the picture between 40 and 72.
    oDrawer.m_i2Origin = xCInt2(40, 4);
    xCUIPaintEvent oPaint(rCommand.m_pButton, &oDrawer);
    rCommand.GetCategory()->OnButtonPaint(oPaint);
    ASSERT_EQ(1u, m_oRecorder.m_vQuads.size());
    xC2dUvRect const& q = m_oRecorder.m_vQuads[0];
    // Grey comes from halving the colour channels while the alpha stays at 1, so a disabled button
    // does not look like a faded one.
    EXPECT_NEAR(0.5f, q.m_oColor.m_fR, 0.01f);
    EXPECT_NEAR(1.0f, q.m_oColor.m_fA, 0.01f) << "the alpha is the button's own";
    EXPECT_NEAR(40.0f, q.m_v2Min.m_fX, 0.5f);
    EXPECT_NEAR(72.0f, q.m_v2Max.m_fX, 0.5f);
    // Half-transparent through an ancestor.
    m_pWindow->SetOpacity(0.5f);
    m_oRecorder.m_vQuads.clear();
    rCommand.GetCategory()->OnButtonPaint(oPaint);
    ASSERT_EQ(1u, m_oRecorder.m_vQuads.size());
    EXPECT_NEAR(0.5f, m_oRecorder.m_vQuads[0].m_oColor.m_fA, 0.01f);
    // The texture is a local variable, so the button must drop it before the test returns.
    static_cast<xCUIPictureButton*>(rCommand.m_pButton)->m_hPicture = xCTResourcePtr<xCTexture>();
}

TEST_F(xUICommandBarTest, ExecutionFlashesTheButtonUnlessItIsInvisible)
{
    xCUiSlotCommand& rCommand = Add("Flash", "Tools", true);
    m_oBar.BuildToolBar(*m_pWindow);
    // A flash shows up as one more child of the desktop, so the count tells whether one was
    // started.
    unsigned const uChildren = m_pDesktop->GetChildCount();
    rCommand.Execute();
    EXPECT_EQ(uChildren + 1, m_pDesktop->GetChildCount());
    EXPECT_EQ(1, m_oCalls.m_iExecuted);
    rCommand.m_pButton->SetOpacity(0.0f);
    rCommand.Execute();
    // No frame has run in between, so the first flash is still there. The count stays at one more
    // than before because the invisible button adds none.
    EXPECT_EQ(uChildren + 1, m_pDesktop->GetChildCount());
    EXPECT_EQ(2, m_oCalls.m_iExecuted);
    // Without a tool bar the action still runs.
    m_oBar.Clear();
    xCUiSlotCommand& rLoose = Add("Loose", "Tools", true);
    rLoose.Execute();
    EXPECT_EQ(3, m_oCalls.m_iExecuted);
}

TEST_F(xUICommandBarTest, ModalWindowsStopSlotCommandsButNotTheMoreMenu)
{
    // Left out of the bar so that it appears in the "More..." menu, the second way to run it.
    xCUiSlotCommand& rCommand = Add("Modal", "Tools", false);
    m_oBar.BuildToolBar(*m_pWindow);
    xCUIWindow& rModal = *new xCUIWindow();
    m_pMgr->_ShowModalWindow(rModal, true, false, *m_pDesktop);
    ASSERT_TRUE(m_pMgr->HasTopModal());
    rCommand.Execute();
    EXPECT_EQ(0, m_oCalls.m_iExecuted);
    xCUIMenu* const pMenu = rCommand.GetCategory()->BuildMoreMenu();
    ASSERT_EQ(1u, pMenu->GetItemCount());
    xCUIMenuEvent oChosen(pMenu, pMenu->GetItem(0));
    // The choice is delivered as the menu would send it. The command runs although the modal
    // window is still open and has just blocked Execute.
    rCommand.GetCategory()->OnTopMenuItemClicked(oChosen);
    EXPECT_EQ(1, m_oCalls.m_iExecuted);
    delete pMenu;
    // Hidden through the manager first, so the manager is no longer showing the window when it is
    // destroyed.
    m_pMgr->HideModalWindow(rModal);
    rModal.DestroyAndDelete();
}

TEST_F(xUICommandBarTest, HelpListsEveryCommandWithItsShortcut)
{
    xCUiSlotCommand& rKeyed = Add("Keyed", "Tools", true, xSInputKey::KEY_F9);
    Add("Plain", "Tools", true);
    Add("Other", "More tools", false);
    xCTString<char> sPage;
    xCWikiDocWriter oWriter(sPage);
    m_oBar.BuildHelp(oWriter);
    std::string const s = sPage.Sz();
    std::string const sKey = rKeyed.GetShortcutText().Sz();
    ASSERT_FALSE(sKey.empty());
    // The search is case-sensitive, so "Tools" cannot be found inside "More tools"; each category
    // has to be on the page itself. The last entry is a word of the page's own, not a command
    // name.
    for (std::string const& rPart : {std::string("Tools"), std::string("More tools"), std::string("Keyed"),
                                     std::string("Plain"), std::string("Other"), sKey, std::string("Shortcut")})
        EXPECT_NE(std::string::npos, s.find(rPart)) << rPart << " in\n" << s;
    // The shortcut has to follow the name of its command in the text.
    EXPECT_LT(s.find("Keyed"), s.find(sKey));
}

namespace
{
// Counts the calls made through the meta methods; the two methods differ in having arguments or
// none.
struct xCTestCamera
{
    void Reset(float, float) { ++m_iResets; }
    void Stop() { ++m_iStops; }
    int m_iResets = 0;
    int m_iStops = 0;
};
} // namespace

TEST_F(xUICommandBarTest, ReflexiveCommandsInvokeAndWriteTheirScript)
{
    xCTMetaMethod<xCTestCamera, void, float, float> oReset(&xCTestCamera::Reset);
    oReset.SetName("Reset"_xs);
    // The argument names matter because the script writer prints them in place of values.
    for (char const* szName : {"speed", "time"})
        oReset.AddArgument().SetName(xCTStr<char>(szName));
    xCTMetaMethod<xCTestCamera, void> oStop(&xCTestCamera::Stop);
    oStop.SetName("Stop"_xs);
    xCTestCamera oCamera;
    xCUiReflexiveCommand& rCommand =
        *m_oBar.RegisterReflexiveCommand("Reset"_xs, "Camera"_xs, ""_xs, xSInputKey::EType(0), 0);
    // At this point the command has neither object nor method, and both writing and executing must
    // be harmless.
    xCTString<char> sScript;
    rCommand.DoWriteScript(sScript);
    rCommand.Execute();
    EXPECT_TRUE(sScript.IsEmpty()) << "no object, no method: nothing";
    // "cam" is the name the object gets in the written script. The call is formed from that name,
    // the method's name and its argument names.
    rCommand.SetMethod(&oCamera, "cam", oReset);
    rCommand.DoWriteScript(sScript);
    EXPECT_EQ("cam.Reset(speed, time);", std::string(sScript.Sz()));
    // Setting another method replaces the first, so the same command now writes and calls Stop.
    rCommand.SetMethod(&oCamera, "cam", oStop);
    sScript = "";
    rCommand.DoWriteScript(sScript);
    EXPECT_EQ("cam.Stop();", std::string(sScript.Sz()));
    // Stop takes no arguments, so the command can call it without being given values.
    rCommand.Execute();
    EXPECT_EQ(1, oCamera.m_iStops);
    xCUiSlotCommand& rSlot = Add("Slot", "Camera", false);
    sScript = "";
    rSlot.DoWriteScript(sScript);
    // A slot command has no method to name, so it writes the start of a script comment instead of
    // a call, with a space at the end.
    EXPECT_EQ("// Unscripted command ", std::string(sScript.Sz()));
}
