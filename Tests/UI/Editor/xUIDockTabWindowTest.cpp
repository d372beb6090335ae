// Dock tab windows: the strip's hit rule, the three buttons on a tab, closed
// tabs going home, the update that shows one tab and collapses an empty
// dock's container, drags between docks, floating docks on a test
// render-window manager, and saving and restoring the arrangement.
#include "Common/Basis/Editing/xAccess.h"
#include "Common/Basis/Editing/xMetaAdapterImpl.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Values/xUniqueId.h"
#include "Common/Render/Windows/xRenderWindowMgr.h"
#include "Common/UI/Editor/xUIDockLayout.h"
#include "Common/UI/Editor/xUIDockTabWindow.h"
#include "Common/UI/Editor/xUISizeableWindow.h"
#include "Common/UI/Editor/xUISplitterWindow.h"
#include "Common/UI/xUILabel.h"
#include "Tests/UI/xUITestDesktop.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Render windows of their own with a desktop each, as floating docks need.
class xCTestRenderWindowMgr : public xIRenderWindowMgr
{
public:
    // Makes a window of the requested size with its own desktop of the same size. The window
    // belongs to this manager, and the returned pointer stays valid when more are added, because
    // the list holds pointers and not the windows themselves.
    xIRenderWindow* AddRenderWindow(xCUIWindowMgr& windowMgr, xCUInt2 const& size, bool, xCTStr<char> const&, bool,
                                    bool) override
    {
        m_vpWindows.push_back(std::make_unique<xCTestRenderWindow>());
        xCTestRenderWindow& rWindow = *m_vpWindows.back();
        rWindow.SetPixelSize(size);
        rWindow.m_pDesktop = windowMgr._AddDesktop(&rWindow);
        rWindow.m_pDesktop->SetSize(xInt32(size.m_uX), xInt32(size.m_uY), true);
        return &rWindow;
    }
    // Does nothing, so the window lives on until the manager is deleted and a test can still call
    // it.
    void RemoveRenderWindow(xIRenderWindow&) override {}
    // Notes the request without destroying anything; a test reads the list to see that an empty
    // dock gave up its window.
    void AsyncRemoveRenderWindow(xIRenderWindow& window) override { m_vpRemoved.push_back(&window); }
    unsigned GetRenderWindowCount() const override { return unsigned(m_vpWindows.size()); }
    xIRenderWindow* GetFirstRenderWindow() const override { return m_vpWindows.empty() ? nullptr : m_vpWindows[0].get(); }

    std::vector<std::unique_ptr<xCTestRenderWindow>> m_vpWindows;
    // Points into the windows above without owning them.
    std::vector<xIRenderWindow*> m_vpRemoved;
};

// A tab whose class asks before it is destroyed.
class xCGuardedTabWindow : public xCUIWindow
{
    xMETA_CLASS(xCGuardedTabWindow, xCUIWindow, 0x0D0C7A01);

public:
    xIMetaClass* GetMetaClass() const override { return xCTRegisterClass<xCGuardedTabWindow>::ms_pMetaClass; }
    xUInt32 GetClassId() const override { return c_u32MetaClassId; }
    // Answers for the class when one of its objects is about to be destroyed. The tests steer the
    // answer and count the questions through the two statics.
    class xCConfirm : public xIConfirmDestroyAccess
    {
    public:
        // Counts every question, refused or not, and agrees to exactly one subject at a time.
        bool ConfirmDestroy(xCTBuffer<xCSubject const> const& subjects) const override
        {
            ++ms_iAsked;
            return ms_bAllow && subjects.GetCount() == 1;
        }
    };
    // Attaches the confirmation to the meta class, so it is found through the tab's class. Plain
    // windows do not have it and are closed without a question.
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder(meta).Adapter(new xCTMetaAdapterImpl<xIConfirmDestroyAccess, xCConfirm>(), nullptr, 0,
                                         xCTStr<char>());
    }
    // Shared by all tests in the process, so a test sets both statics before it relies on them.
    inline static bool ms_bAllow = false;
    inline static int ms_iAsked = 0;
};
xREGISTER_CLASS(xCGuardedTabWindow);

// Adds a render-window manager and helpers to the test desktop. The helpers build docks and tabs,
// send a button press straight to a dock, and write the tabs as text for comparison.
class xUIDockTabWindowTest : public xCUITestDesktop
{
protected:
    void SetUp() override
    {
        xCUITestDesktop::SetUp();
        m_pDesktop->SetSize(600, 400, true);
        m_pRenderMgr = new xCTestRenderWindowMgr();
    }
    // The dock manager is one object for the whole process, so registered types would otherwise
    // reach the next test. The desktops go before the render manager, which owns the windows that
    // floating docks use.
    void TearDown() override
    {
        xCUIDockTabWindowMgr::Grab().ClearRegistrations();
        xCUITestDesktop::TearDown();
        delete m_pRenderMgr;
    }
    // The parent gets the dock, which is then named and sized to 400 x 200; layouts and home docks
    // are looked up by that name.
    xCUIDockTabWindow& AddDock(xCUIWindow& parent, char const* id)
    {
        xCUIDockTabWindow& rDock = *new xCUIDockTabWindow();
        parent.AddChild(rDock);
        rDock.SetIdentifier(xCTStr<char>(id));
        rDock.SetSize(400, 200, true);
        return rDock;
    }
    // The identifier serves as the title too, so it also appears as drag text and as a floating
    // window's title. The tab is selected unless the caller says otherwise.
    static xCUIWindow& AddTab(xCUIDockTabWindow& dock, char const* id, bool select = true)
    {
        xCUIWindow& rTab = *new xCUIWindow();
        rTab.SetIdentifier(xCTStr<char>(id));
        rTab.SetTitle(xCTStr<char>(id));
        dock.AddTab(rTab, select);
        return rTab;
    }
    // Positions are relative to the area below the strip: a negative y such as -5 is on the strip,
    // a positive one in the content. Tab n starts at x = 120 * n, so 5 hits the first tab and 125
    // the second.
    static void Press(xCUIDockTabWindow& dock, xCInt2 const& at, xCUIMouseBtnStatus::EButton button)
    {
        xCUIEvent oEvent(&dock);
        oEvent.m_i2Position = at;
        oEvent.m_oButtons.m_aButtons[button].m_bPressed = true;
        oEvent.m_oButtons.m_aButtons[button].m_bDown = true;
        dock.OnMouseEvent(oEvent);
    }
    // Lists the tabs in order with a star behind each visible one: {"a*", "b"} means that a is
    // shown and b hidden.
    static std::vector<std::string> Tabs(xCUIDockTabWindow const& dock)
    {
        std::vector<std::string> v;
        for (xCUIWindow const& r : dock.GetChildren())
            v.push_back(std::string(r.GetIdentifier().Sz()) + (r.IsVisible() ? "*" : ""));
        return v;
    }
    using xTTabs = std::vector<std::string>;

    xCTestRenderWindowMgr* m_pRenderMgr = nullptr;
};

TEST_F(xUIDockTabWindowTest, StripHitsTabsEvery120Pixels)
{
    xCUIDockTabWindow& rDock = AddDock(*m_pDesktop, "Main");
    xCUIWindow& rA = AddTab(rDock, "a");
    xCUIWindow& rB = AddTab(rDock, "b", false);
    // A tab added unselected is hidden by the next update.
    rDock._Update();
    struct xSCase
    {
        xInt32 m_iX;
        xCUIWindow* m_pTab;
    };
    // Both sides of each border: 119 is the last pixel of the first tab, 120 the first of the
    // second, and 240 is already past two tabs.
    xSCase const aCases[] = {{0, &rA}, {119, &rA}, {120, &rB}, {239, &rB}, {240, nullptr}, {-1, nullptr}};
    for (xSCase const& c : aCases)
        EXPECT_EQ(c.m_pTab, rDock.GetTabAt(c.m_iX)) << c.m_iX;
    // A left press selects; below the strip, or right of the last tab, nothing.
    EXPECT_EQ(xTTabs({"a*", "b"}), Tabs(rDock));
    // x = 120 is the first pixel of tab b.
    Press(rDock, xCInt2(120, -5), xCUIMouseBtnStatus::Left);
    EXPECT_EQ(xTTabs({"a", "b*"}), Tabs(rDock));
    Press(rDock, xCInt2(10, 5), xCUIMouseBtnStatus::Left);
    Press(rDock, xCInt2(300, -5), xCUIMouseBtnStatus::Left);
    EXPECT_EQ(xTTabs({"a", "b*"}), Tabs(rDock));
    // The strip takes 20 pixels above the content, which is why presses on it have a negative y.
    EXPECT_EQ(xCUIMargin(0, 20, 0, 0), rDock.GetInnerMargin());
}

TEST_F(xUIDockTabWindowTest, MiddleClickClosesTabsHomeOrForGood)
{
    xCUIDockTabWindowMgr& rMgr = xCUIDockTabWindowMgr::Grab();
    // Arguments are the window's identifier, its home dock and its class. "Left" is opened below,
    // while no dock named "Missing" exists, so the second type has nowhere to go.
    rMgr.RegisterWindowType("outliner"_xs, "Left"_xs, xCTRegisterClass<xCUIWindow>::ms_pMetaClass, xCTStr<char>());
    rMgr.RegisterWindowType("nowhere"_xs, "Missing"_xs, xCTRegisterClass<xCUIWindow>::ms_pMetaClass, xCTStr<char>());
    xCUIDockTabWindow& rLeft = AddDock(*m_pDesktop, "Left");
    xCUIDockTabWindow& rRight = AddDock(*m_pDesktop, "Right");
    AddTab(rLeft, "other");
    xCUIWindow& rHomeTab = AddTab(rLeft, "outliner");
    // In its own home dock a tab cannot be closed.
    Press(rLeft, xCInt2(130, -5), xCUIMouseBtnStatus::Middle);
    EXPECT_EQ(xTTabs({"other", "outliner*"}), Tabs(rLeft));
    // Elsewhere it goes home as the only shown tab.
    rLeft.RemoveChild(rHomeTab);
    // The same window object changes docks. It is the first tab here, so the press at x = 5 below
    // hits it.
    rRight.AddTab(rHomeTab, true);
    AddTab(rRight, "plain", false);
    Press(rRight, xCInt2(5, -5), xCUIMouseBtnStatus::Middle);
    EXPECT_EQ(xTTabs({"other", "outliner*"}), Tabs(rLeft));
    // Although added unselected, this tab is still visible, because no update has run since.
    EXPECT_EQ(xTTabs({"plain*"}), Tabs(rRight));
    // Without a type the tab is destroyed; closing the last tab hides all until the update.
    AddTab(rRight, "first", false);
    // The update settles which tab is shown: "plain" stays and "first" is hidden.
    rRight._Update();
    EXPECT_EQ(xTTabs({"plain*", "first"}), Tabs(rRight));
    Press(rRight, xCInt2(125, -5), xCUIMouseBtnStatus::Middle);
    EXPECT_EQ(xTTabs({"plain"}), Tabs(rRight));
    rRight._Update();
    EXPECT_EQ(xTTabs({"plain*"}), Tabs(rRight));
    // A home dock that is not open keeps the tab where it is, shown by the update.
    AddTab(rRight, "nowhere");
    // The tab "nowhere" is second, so x = 125 hits it. Its home is not open, and it must be
    // neither destroyed nor lost.
    Press(rRight, xCInt2(125, -5), xCUIMouseBtnStatus::Middle);
    rRight._Update();
    EXPECT_EQ(xTTabs({"plain*", "nowhere"}), Tabs(rRight));
    // A pinned tab stays.
    rRight.Pin(*rRight.GetChildren().GetFirst());
    // x = 5 is the pinned first tab.
    Press(rRight, xCInt2(5, -5), xCUIMouseBtnStatus::Middle);
    EXPECT_EQ(2u, rRight.GetChildCount());
}

TEST_F(xUIDockTabWindowTest, ATabWhoseClassRefusesToBeDestroyedStays)
{
    xCUIDockTabWindow& rDock = AddDock(*m_pDesktop, "Right");
    AddTab(rDock, "plain");
    xCUIWindow& rGuarded = *new xCGuardedTabWindow();
    rGuarded.SetIdentifier("guarded"_xs);
    rDock.AddTab(rGuarded, true);
    // The counter is static and may hold questions from an earlier test.
    xCGuardedTabWindow::ms_iAsked = 0;
    xCGuardedTabWindow::ms_bAllow = false;
    // Asks without closing anything. This is the first of the two questions counted below; the
    // middle click is the second.
    EXPECT_FALSE(rDock.ConfirmTabClose(rGuarded));
    Press(rDock, xCInt2(125, -5), xCUIMouseBtnStatus::Middle);
    EXPECT_EQ(xTTabs({"plain", "guarded*"}), Tabs(rDock));
    EXPECT_EQ(xCGuardedTabWindow::ms_iAsked, 2);
    // A tab of another class is not asked about.
    EXPECT_TRUE(rDock.ConfirmTabClose(*rDock.GetChildren().GetFirst()));
    EXPECT_EQ(xCGuardedTabWindow::ms_iAsked, 2);
    xCGuardedTabWindow::ms_bAllow = true;
    // The same click as before, now allowed: the class is asked once more and the tab goes.
    Press(rDock, xCInt2(125, -5), xCUIMouseBtnStatus::Middle);
    EXPECT_EQ(xCGuardedTabWindow::ms_iAsked, 3);
    // The remaining tab is listed as hidden because no update has run after the close.
    EXPECT_EQ(xTTabs({"plain"}), Tabs(rDock));
}

// The user's close of a floating dock's render window asks every tab; the
// first refusal keeps the window open with all its tabs.
TEST_F(xUIDockTabWindowTest, ATabRefusingVetoesClosingItsFloatingDock)
{
    xCUIDockTabWindow* const pFloating = xCUIDockTabWindow::CreateFloatingDock(*m_pMgr);
    ASSERT_NE(nullptr, pFloating);
    AddTab(*pFloating, "plain");
    xCUIWindow& rGuarded = *new xCGuardedTabWindow();
    rGuarded.SetIdentifier("guarded"_xs);
    // The refusing tab stands between two plain ones, so a close that destroyed tabs while still
    // asking would show in the count of 3 below.
    pFloating->AddTab(rGuarded, false);
    AddTab(*pFloating, "last", false);
    // The test's render manager owns the window, so this reference can still be used after the
    // dock is destroyed.
    xIRenderWindow& rWindow = *pFloating->GetRenderWindow();
    xCGuardedTabWindow::ms_iAsked = 0;
    xCGuardedTabWindow::ms_bAllow = false;
    // Asking is separate from closing: the call gives the answer and leaves dock and tabs alone,
    // even when it is yes.
    EXPECT_FALSE(rWindow._AskClose());
    EXPECT_EQ(1, xCGuardedTabWindow::ms_iAsked);
    EXPECT_EQ(3u, pFloating->GetChildCount());
    EXPECT_EQ(&rWindow, pFloating->GetRenderWindow());
    xCGuardedTabWindow::ms_bAllow = true;
    EXPECT_TRUE(rWindow._AskClose());
    EXPECT_EQ(2, xCGuardedTabWindow::ms_iAsked);
    // Once the dock is gone its window asks no one.
    pFloating->DestroyAndDelete();
    xCGuardedTabWindow::ms_bAllow = false;
    EXPECT_TRUE(rWindow._AskClose());
    // Still 2 although the class would refuse now: the window no longer reaches the dock or its
    // tabs.
    EXPECT_EQ(2, xCGuardedTabWindow::ms_iAsked);
}

TEST_F(xUIDockTabWindowTest, EmptyDockCollapsesItsContainerAndATabExpandsIt)
{
    xCUISizeableWindow& rPanel = *new xCUISizeableWindow();
    m_pDesktop->AddChild(rPanel);
    // 150 is the width that the panel has to get back once its dock has a tab again.
    rPanel.SetSize(150, 300, true);
    xCUIDockTabWindow& rDock = AddDock(rPanel, "Panel");
    rDock._Update();
    EXPECT_TRUE(rPanel.IsCollapsed());
    EXPECT_TRUE(rDock.HasCollapsedContainer());
    // A second update of a dock that is still empty must not take the collapsed width of 8 as the
    // one to restore; the 150 below shows that it does not.
    rDock._Update();
    EXPECT_EQ(8, rPanel.GetWidth());
    AddTab(rDock, "t");
    rDock._Update();
    EXPECT_EQ(150, rPanel.GetWidth());
    EXPECT_FALSE(rDock.HasCollapsedContainer());

    xCUISplitterWindow& rSplitter = *new xCUISplitterWindow();
    m_pDesktop->AddChild(rSplitter);
    rSplitter.SetSize(500, 300, true);
    xCUIDockTabWindow& rKept = AddDock(*rSplitter.GetPane1(), "Kept");
    xCUIDockTabWindow& rOther = AddDock(*rSplitter.GetPane2(), "Other");
    rOther._Update();
    // Updating the empty dock in the second pane leaves the first pane's width alone.
    EXPECT_EQ(200, rSplitter.GetPane1()->GetWidth());
    rKept._Update();
    // An empty dock in a splitter takes its pane down to 0, where the sizeable panel above keeps 8
    // pixels. A tab brings the pane back to 200.
    EXPECT_EQ(0, rSplitter.GetPane1()->GetWidth());
    AddTab(rKept, "k");
    rKept._Update();
    EXPECT_EQ(200, rSplitter.GetPane1()->GetWidth());
}

TEST_F(xUIDockTabWindowTest, DragsTakeTheCurrentTabAndDropsRefuseTheirOwnDock)
{
    xCUIDockTabWindow& rFrom = AddDock(*m_pDesktop, "From");
    xCUIDockTabWindow& rTo = AddDock(*m_pDesktop, "To");
    AddTab(rFrom, "a", false);
    xCUIWindow& rB = AddTab(rFrom, "b");
    // The data travels with the drag: the source dock fills it at the start, and the same object
    // is passed to both drops.
    xCUiDragData oData;
    xCUIDragEvent oBegin(&rFrom);
    oBegin.m_pDragData = &oData;
    oBegin.m_bBegin = true;
    // Over tab a's header: the current tab b is dragged.
    oBegin.m_i2Position = xCInt2(10, -5);
    rFrom.OnDragEvent(oBegin);
    EXPECT_TRUE(oBegin.m_bAccept);
    ASSERT_EQ(1u, oData.m_voObjects.GetCount());
    EXPECT_EQ(&rB, oData.m_voObjects[0].m_pObject);
    EXPECT_EQ("b", std::string(oData.m_sText.Sz()));

    xCUIDragEvent oOwn(&rFrom);
    oOwn.m_pDragData = &oData;
    oOwn.m_bDropped = true;
    // A drop on the dock the tab came from is refused and must leave tab and data as they are,
    // because the next drop uses them.
    rFrom.OnDragEvent(oOwn);
    EXPECT_FALSE(oOwn.m_bAccept);
    xCUIDragEvent oDrop(&rTo);
    oDrop.m_pDragData = &oData;
    oDrop.m_bDropped = true;
    rTo.OnDragEvent(oDrop);
    EXPECT_TRUE(oDrop.m_bAccept);
    EXPECT_EQ(xTTabs({"b*"}), Tabs(rTo));
    // Tab a was hidden while b was current and stays so until an update runs.
    EXPECT_EQ(xTTabs({"a"}), Tabs(rFrom));
    // Emptied, so the last drag does not start with the tab that has already moved.
    oData.Reset();
    // Below the strip no drag starts.
    xCUIDragEvent oBody(&rFrom);
    oBody.m_pDragData = &oData;
    oBody.m_bBegin = true;
    oBody.m_i2Position = xCInt2(10, 5);
    rFrom.OnDragEvent(oBody);
    EXPECT_FALSE(oBody.m_bAccept);
}

TEST_F(xUIDockTabWindowTest, RightClickTearsOffIntoDistinctFloatingDocks)
{
    xCUIDockTabWindow& rDock = AddDock(*m_pDesktop, "Main");
    AddTab(rDock, "a");
    AddTab(rDock, "b", false);
    // The first click takes a out, which moves b to the front; the same position then hits b.
    Press(rDock, xCInt2(5, -5), xCUIMouseBtnStatus::Right);
    Press(rDock, xCInt2(5, -5), xCUIMouseBtnStatus::Right);
    ASSERT_EQ(2u, m_pRenderMgr->m_vpWindows.size());
    EXPECT_EQ(0u, rDock.GetChildCount());
    xCUIDockTabWindow* apFloating[2];
    for (int i = 0; i < 2; ++i)
    {
        // The only child a new floating window's desktop is expected to have is its dock, so the
        // first child is taken as one.
        apFloating[i] = static_cast<xCUIDockTabWindow*>(m_pRenderMgr->m_vpWindows[i]->GetDesktop()->GetChildren().GetFirst());
        ASSERT_NE(nullptr, apFloating[i]);
        EXPECT_TRUE(apFloating[i]->IsFloating());
        EXPECT_EQ(1u, apFloating[i]->GetChildCount());
    }
    // Each floating dock has an identifier of its own: the prefix and a
    // generated unique identifier, so that no later session makes it again.
    EXPECT_FALSE(apFloating[0]->GetIdentifier() == apFloating[1]->GetIdentifier());
    for (xCUIDockTabWindow const* pFloating : apFloating)
    {
        std::string const sId(pFloating->GetIdentifier().Sz());
        // rfind with position 0 matches at the very start of the string only.
        ASSERT_EQ(sId.rfind("FLT~{", 0), 0u) << sId;
        xCUniqueId oId;
        // Skips the four characters of "FLT~" and reads the rest, braces included, as a unique
        // identifier.
        EXPECT_TRUE(oId.Scan(sId.c_str() + 4)) << sId;
        EXPECT_FALSE(oId.IsNull()) << sId;
    }
    // Floating docks are registered under their generated name, so they can be found like any
    // other dock.
    EXPECT_EQ(apFloating[1], xCUIDockTabWindowMgr::Grab().FindDockById(apFloating[1]->GetIdentifier()));
    // A right click in a floating dock does nothing.
    Press(*apFloating[0], xCInt2(5, -5), xCUIMouseBtnStatus::Right);
    EXPECT_EQ(2u, m_pRenderMgr->m_vpWindows.size());
    EXPECT_EQ(1u, apFloating[0]->GetChildCount());
    // The update names the render window after its tab, and removes it once empty.
    apFloating[0]->_Update();
    EXPECT_EQ("a", std::string(m_pRenderMgr->m_vpWindows[0]->GetTitle().Sz()));
    // With its last tab destroyed the dock is empty, and the next update asks for its window to be
    // removed.
    apFloating[0]->GetChildren().GetFirst()->DestroyAndDelete();
    apFloating[0]->_Update();
    ASSERT_EQ(1u, m_pRenderMgr->m_vpRemoved.size());
    // The manager just records the request, so the window still exists and can be compared.
    EXPECT_EQ(m_pRenderMgr->m_vpWindows[0].get(), m_pRenderMgr->m_vpRemoved[0]);
}

TEST_F(xUIDockTabWindowTest, ClosingAFloatingDockSendsTabsHomeAndNeverLoops)
{
    xCUIDockTabWindowMgr& rMgr = xCUIDockTabWindowMgr::Grab();
    xCUIDockTabWindow& rHome = AddDock(*m_pDesktop, "Home");
    xCUIDockTabWindow* const pFloating = xCUIDockTabWindow::CreateFloatingDock(*m_pMgr);
    ASSERT_NE(nullptr, pFloating);
    rMgr.RegisterWindowType("homed"_xs, "Home"_xs, xCTRegisterClass<xCUIWindow>::ms_pMetaClass, xCTStr<char>());
    rMgr.RegisterWindowType("unopened"_xs, "Closed"_xs, xCTRegisterClass<xCUIWindow>::ms_pMetaClass, xCTStr<char>());
    // The awkward case: this tab's home is the very dock being closed, so sending it home would
    // put it back where it is.
    rMgr.RegisterWindowType("self"_xs, pFloating->GetIdentifier(), xCTRegisterClass<xCUIWindow>::ms_pMetaClass,
                            xCTStr<char>());
    // Four ways out: a home that is open, a home that is not, the closing dock as home, and no
    // registered type.
    for (char const* szId : {"homed", "unopened", "self", "untyped"})
        AddTab(*pFloating, szId);
    xIRenderWindow& rWindow = *pFloating->GetRenderWindow();
    EXPECT_TRUE(rWindow._AskClose());
    // The closed notification is called directly here. It must leave the dock empty, yet just
    // "homed" turns up elsewhere.
    pFloating->OutRenderWnd_Closed(rWindow);
    EXPECT_EQ(0u, pFloating->GetChildCount());
    EXPECT_EQ(xTTabs({"homed*"}), Tabs(rHome));
}

TEST_F(xUIDockTabWindowTest, ARenderWindowOutlivingItsDockCallsNothingBack)
{
    xCUIDockTabWindow* const pFloating = xCUIDockTabWindow::CreateFloatingDock(*m_pMgr);
    ASSERT_NE(nullptr, pFloating);
    xIRenderWindow& rWindow = *pFloating->GetRenderWindow();
    // The dock goes first; its window lives on in the test's render manager.
    pFloating->DestroyAndDelete();
    // A call left behind would reach freed memory (the sanitizer build stops on it).
    rWindow._GainFocus();
    // The window still handles the focus change itself; what has ended is the link to the dock.
    EXPECT_TRUE(rWindow.HasFocusFlag());
}

TEST_F(xUIDockTabWindowTest, SaveAndRestoreTheArrangement)
{
    xCUIDockTabWindowMgr& rMgr = xCUIDockTabWindowMgr::Grab();
    rMgr.RegisterWindowType("label"_xs, "Left"_xs, xCTRegisterClass<xCUILabel>::ms_pMetaClass, xCTStr<char>());
    xCUIDockTabWindow& rLeft = AddDock(*m_pDesktop, "Left");
    xCUIDockTabWindow& rRight = AddDock(*m_pDesktop, "Right");
    AddTab(rLeft, "label");
    AddTab(rLeft, "plain", false);
    xCUiDockLayout oLayout;
    rMgr.SaveLayout(oLayout);
    // At least two and not exactly two, since the manager covers all its docks; the record is
    // looked up by identifier for the same reason.
    ASSERT_GE(oLayout.m_voDocks.GetCount(), 2u);
    xCUiDockLayoutDock const* pLeftRecord = nullptr;
    for (xCUiDockLayoutDock const& r : oLayout.m_voDocks)
        if (r.m_sIdentifier == "Left"_xs)
            pLeftRecord = &r;
    ASSERT_NE(nullptr, pLeftRecord);
    ASSERT_EQ(2u, pLeftRecord->m_voTabs.GetCount());
    // A tab of a registered type is saved with its class, so it can be made again. One without a
    // type is saved by identifier alone and can just be found and moved.
    EXPECT_EQ("xCUILabel", std::string(pLeftRecord->m_voTabs[0].m_sClassName.Sz()));
    EXPECT_EQ("", std::string(pLeftRecord->m_voTabs[1].m_sClassName.Sz()));
    EXPECT_EQ("plain", std::string(pLeftRecord->m_voTabs[1].m_sWindowId.Sz()));

    xCUiDockLayout oRestore;
    xCUiDockLayoutDock& rToRight = oRestore.m_voDocks.Add();
    rToRight.m_sIdentifier = "Right";
    // A window moved by identifier, a new object of a registered type, and a class without a type.
    rToRight.m_voTabs.Add().m_sWindowId = "plain";
    xCUiDockLayoutTab& rNew = rToRight.m_voTabs.Add();
    rNew.m_sClassName = "xCUILabel";
    rNew.m_sWindowId = "label2";
    xCUiDockLayoutTab& rUntyped = rToRight.m_voTabs.Add();
    rUntyped.m_sClassName = "xCUIButton";
    rUntyped.m_sWindowId = "button";
    rToRight.m_voTabs.Add().m_sWindowId = "missing";
    xCUiDockLayoutDock& rUnknown = oRestore.m_voDocks.Add();
    rUnknown.m_sIdentifier = "Somewhere";
    rMgr.RestoreLayout(oRestore, *m_pMgr);
    // Of the four tab records two take effect: "plain" comes over from the left dock and "label2"
    // is created. The button has no registered type and "missing" names no window, so both are
    // passed over.
    EXPECT_EQ(xTTabs({"plain", "label2*"}), Tabs(rRight));
    EXPECT_EQ(xCUILabel::c_u32MetaClassId, rRight.GetChildren().GetLast()->GetClassId());
    // The left dock is not named in the restored layout and keeps the tab that no record moved.
    EXPECT_EQ(xTTabs({"label*"}), Tabs(rLeft));
    // The unknown identifier names a new floating dock.
    xCUIDockTabWindow* const pSomewhere = rMgr.FindDockById("Somewhere"_xs);
    ASSERT_NE(nullptr, pSomewhere);
    EXPECT_NE(nullptr, pSomewhere->GetRenderWindow());
    // Just the unknown dock needed a window; the docks already on the desktop are used as they
    // are.
    EXPECT_EQ(1u, m_pRenderMgr->m_vpWindows.size());
}
} // namespace

// Every dock registers with the one manager, reached as the singleton too.
TEST_F(xUIDockTabWindowTest, DocksJoinTheSingleManager)
{
    // The singleton access, Grab() and the global must all give the same object, or docks would
    // register in one place and be searched for in another.
    EXPECT_EQ(xCTSingleton<xCUIDockTabWindowMgr>::GetInstance(), &g_oDockMgr);
    EXPECT_EQ(&xCUIDockTabWindowMgr::Grab(), &g_oDockMgr);
    // Counted relative to what is there, so the test does not depend on other docks being absent.
    unsigned const uBefore = g_oDockMgr.GetDocks().GetCount();
    {
        // Construction alone registers the dock, without a parent or an identifier, and the end of
        // this block takes it out again.
        xCUIDockTabWindow oDock;
        // Stops on a wrong count, because the next line reads the entry at index uBefore, where
        // the new dock is appended.
        ASSERT_EQ(g_oDockMgr.GetDocks().GetCount(), uBefore + 1);
        EXPECT_EQ(g_oDockMgr.GetDocks()[uBefore], &oDock);
    }
    EXPECT_EQ(g_oDockMgr.GetDocks().GetCount(), uBefore);
}
