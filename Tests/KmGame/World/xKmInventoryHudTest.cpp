// The inventory's display on a 400 x 300 desktop: the icons' places and
// sizes by edition, the hidden first second, the change animation, and the
// pictograms that only their owner takes down.
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Settings/xKmSku.h"
#include "Game/World/xKmHudInventoryWnd.h"
#include "Game/World/xKmInventoryGo.h"
#include "Game/World/xKmInventoryItemGo.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"
#include "Tests/Support/xCookedTextureFile.h"
#include "Tests/Support/xRecording2dModule.h"
#include "Tests/Support/xTestFont.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
// Thirty steps make a second: Step(40) gets past the hidden first second, and Step(150) gives five
// seconds for movements to settle.
constexpr float c_fFrame = 1.0f / 30.0f;

// Empties both sound hooks, so that counts can change in these tests without anything being
// played.
class xCSilentItemGo : public xCKmInventoryItemGo
{
protected:
    void _PlayGainSound() override {}
    void _PlayLossSound() override {}
};

// Runs a real game, scene and window manager against a test window. A test queues its items with
// Item, puts everything into the scene with Start, and then moves game and windows on together
// with Step.
class xCKmInventoryHudTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        xCKmRouteTest::SetUp();
        // The edition is a global, so the old one is kept for TearDown. The tests run as Android
        // unless they choose otherwise.
        m_sOldSku = g_sKmSku;
        g_sKmSku = "Android"_xs;
        m_pDesktop = m_oMgr._AddDesktop(&m_oWindow);
        // The window has to know its desktop before the game initialises; the assertion below
        // checks that the game picked up this very one.
        m_oWindow.m_pDesktop = m_pDesktop;
        // Places and sizes in the layout are fractions of this width: 0.05 is 20 pixels and 0.1 is
        // 40.
        m_pDesktop->SetSize(400, 300, true);
        m_oGame.PostModuleInitialization();
        ASSERT_EQ(m_oGame.GetDesktop(), m_pDesktop);
        m_pScene = std::make_unique<xCKmGameScene>();
        m_pScene->_SetGame(m_oGame);
        m_pLevel = std::make_unique<xCGameLevel>();
        m_pInventory = new xCKmInventoryGo;
        m_pInventory->SetGoName("Inventory"_xs);
        // Marks both textures as loaded and installed by hand, with a size but without reading a
        // file.
        for (xCTexture* pTexture : {&m_oTexture, &m_oOtherTexture})
        {
            pTexture->Lock();
            pTexture->SetDimensions(xCUInt2(8, 8));
            pTexture->SetResourceState(xIResource::ELoadState::eLoaded);
            pTexture->SetInstalled(true);
        }
    }
    void TearDown() override
    {
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        // Asks for the first level again on every pass, because removing one changes the list.
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        // The level is freed only after the scene has let go of it, and the scene only after it
        // has let go of the game.
        m_pLevel.reset();
        m_pScene->_ClearGame();
        m_pScene.reset();
        m_oMgr.CallWindowUpdates(xSTime::Null);
        g_sKmSku = m_sOldSku;
        xCKmRouteTest::TearDown();
    }
    // A fresh scene, level and inventory on the same desktop.
    void Reset()
    {
        // Takes the old scene apart in the same careful order as TearDown, then builds the new one
        // on the desktop that stays.
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        m_pLevel = std::make_unique<xCGameLevel>();
        m_pScene->_ClearGame();
        m_pScene = std::make_unique<xCKmGameScene>();
        m_pScene->_SetGame(m_oGame);
        m_oMgr.CallWindowUpdates(xSTime::Null);
        // The old inventory and items were handed to the old level, so only the pointers to them
        // are replaced or dropped here. Items left in the list would be added to the new level
        // again by the next Start.
        m_pInventory = new xCKmInventoryGo;
        m_vpItems.clear();
    }
    xCKmInventoryItemGo* Item(char const* name, unsigned count, unsigned maximum)
    {
        // Only queues the item with its counts. It reaches the level in Start, so a test has to
        // call this first.
        xCKmInventoryItemGo* const pItem = new xCSilentItemGo;
        pItem->SetGoName(xCTStr<char>(name));
        pItem->m_uInitialCount = count;
        pItem->m_uMaxCount = maximum;
        m_vpItems.push_back(pItem);
        return pItem;
    }
    void Start()
    {
        // The objects go into the level before the level goes into the scene and the game starts.
        // Items are added in the order in which they were made, and the icons stand in that order
        // from the left.
        m_pLevel->AddGameObject(*m_pInventory);
        for (xCKmInventoryItemGo* pItem : m_vpItems)
            m_pLevel->AddGameObject(*pItem);
        m_pScene->AddLevel(*m_pLevel, true);
        m_pScene->GameStart();
    }
    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            // The game update comes before the window update, both with the same time, so the
            // windows work with what the game has just set.
            m_oTime.Increment(c_fFrame);
            m_pScene->GameUpdate(m_oTime);
            m_oMgr.CallWindowUpdates(m_oTime);
        }
    }
    // The rectangles of the quads drawn with the test texture when the desktop is drawn.
    std::vector<xC2dUvRect> DrawnIcons()
    {
        // Draws into a recorder instead of a device and keeps only the quads that use the first
        // test texture, so that backgrounds and other pictures do not count.
        xCRecording2dModule oRecorder;
        oRecorder.m_u2View = xCUInt2(400, 300);
        // The desktop's own drawing, without the skin the full render wants.
        xCUiDrawer oDrawer(&oRecorder);
        // The origin and the clip rectangle are set by hand to the whole desktop, so that window
        // positions come out as desktop pixels.
        oDrawer.m_i2Origin = oDrawer.m_i2ClientOrigin = xCInt2(0, 0);
        oDrawer.m_oClipRect = xCIntRect(xCInt2(0, 0), m_pDesktop->GetSize());
        m_pDesktop->DrawWithChildren(oDrawer);
        std::vector<xC2dUvRect> vRects;
        for (auto const& rList : oRecorder.m_vQuadLists)
            if (rList.m_pTexture == &m_oTexture)
                vRects.insert(vRects.end(), rList.m_vQuads.begin(), rList.m_vQuads.end());
        return vRects;
    }
    // Dereferences the inventory's answer, so it may be used only after Start and for an item that
    // has an icon.
    xCKmHudInventoryWnd& Icon(xCKmInventoryItemGo const& item) { return *m_pInventory->GetItemIconWnd(item); }
    xCTResourcePtr<xCTexture> Texture() { return xCTResourcePtr<xCTexture>(&m_oTexture); }
    xCTResourcePtr<xCTexture> OtherTexture() { return xCTResourcePtr<xCTexture>(&m_oOtherTexture); }

    xCTestRenderWindow m_oWindow{xCUInt2(400, 300)};
    xCUIWindowMgr m_oMgr;
    xCUIDesktop* m_pDesktop = nullptr;
    xCKmGame m_oGame;
    std::unique_ptr<xCKmGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    xCKmInventoryGo* m_pInventory = nullptr;
    std::vector<xCKmInventoryItemGo*> m_vpItems;
    // Members of the fixture, so they outlive the scene, which TearDown destroys first.
    xCTexture m_oTexture;
    xCTexture m_oOtherTexture;
    xSTime m_oTime;
    xCTString<char> m_sOldSku;
};
} // namespace

TEST_F(xCKmInventoryHudTest, OnATouchEditionIconsStandInARowAndSmallStocksAreSmallerAndGrey)
{
    // Margin 0.05 and size 0.1 of the 400 pixels' width.
    xCKmInventoryItemGo* const pA = Item("A", 5, 20);
    xCKmInventoryItemGo* const pB = Item("B", 3, 20);
    // The maximum decides, not the count: B holds only 3 as well but keeps the full size, because
    // its maximum is 20.
    xCKmInventoryItemGo* const pC = Item("C", 2, 3);
    Start();
    ASSERT_NE(m_pInventory->GetItemIconWnd(*pA), nullptr);
    // Long enough to pass the hidden second and let the icons reach their places.
    Step(150);
    struct xSCase
    {
        xCKmInventoryItemGo* m_pItem;
        int m_iX, m_iY, m_iSize;
        float m_fGrey;
        char const* m_szLabel;
    } const aCases[] = {
        {pA, 20, 20, 40, 1.0f, "5"},
        {pB, 80, 20, 40, 1.0f, "3"},
        // 0.05 + 2 x 0.15 across, 0.025 down, 0.065 wide.
        {pC, 140, 10, 26, 0.75f, "2"},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szLabel);
        xCKmHudInventoryWnd& rIcon = Icon(*c.m_pItem);
        EXPECT_TRUE(rIcon.IsVisible());
        // One pixel of slack, because the horizontal place is approached smoothly; the height and
        // the sizes are exact.
        EXPECT_NEAR(rIcon.GetPosition().m_iX, c.m_iX, 1);
        EXPECT_EQ(rIcon.GetPosition().m_iY, c.m_iY);
        EXPECT_EQ(rIcon.GetWidth(), c.m_iSize);
        EXPECT_EQ(rIcon.GetHeight(), c.m_iSize);
        EXPECT_FLOAT_EQ(rIcon.GetPicture()->GetTint().m_fR, c.m_fGrey);
        EXPECT_EQ(rIcon.GetPicture()->GetWidth(), c.m_iSize);
        EXPECT_STREQ(rIcon.GetLabel()->GetTitle().Sz(), c.m_szLabel);
    }
    // A hidden icon leaves no gap: the third glides left at the smoothing rate.
    pB->SetHidden(true);
    Step();
    // After one frame the icon has to have left 140 but must not have jumped to its goal of 80.
    float const fFirst = float(Icon(*pC).GetPosition().m_iX);
    EXPECT_LT(fFirst, 140.0f);
    EXPECT_GT(fFirst, 100.0f);
    Step(150);
    // The third icon now stands where the second one was.
    EXPECT_NEAR(Icon(*pC).GetPosition().m_iX, 80, 1);
    EXPECT_FALSE(Icon(*pB).IsVisible());
}

TEST_F(xCKmInventoryHudTest, NothingShowsInTheFirstSecondThenAnEarlyActionPictogramComesBack)
{
    xCKmInventoryItemGo* const pA = Item("A", 5, 20);
    Start();
    Step(5);
    // Set while the display is still hidden: it must not show early, and must not be forgotten
    // either.
    m_pInventory->SetActionPicture(this, Texture(), 0, 1.0f);
    Step();
    // Runs up to the frame in which the timer reaches a second; the margin absorbs rounding in the
    // summed time. Both windows have to be hidden in every frame before it.
    while (m_pInventory->GetShowTimer() < 1.0f - 1e-4f)
    {
        EXPECT_FALSE(Icon(*pA).IsVisible());
        EXPECT_FALSE(m_pInventory->GetActionWnd()->IsVisible());
        Step();
    }
    EXPECT_TRUE(Icon(*pA).IsVisible());
    EXPECT_TRUE(m_pInventory->GetActionWnd()->IsVisible());
    // At the top right: 1 - 0.05 - 0.1 of the width.
    Step(150);
    // 0.85 of 400 pixels is 340.
    EXPECT_NEAR(m_pInventory->GetActionWnd()->GetPosition().m_iX, 340, 1);
    EXPECT_NEAR(m_pInventory->GetActionWnd()->GetAlpha(), 1.0f, 1e-4f);
}

TEST_F(xCKmInventoryHudTest, AGainRestartsTheBounceAndPlaysAHalfSecondRisingCopy)
{
    xCKmInventoryItemGo* const pA = Item("A", 3, 20);
    Start();
    // Two seconds, enough for the bounce of the start to end; a negative bounce time means that
    // none is running.
    Step(60);
    xCKmHudInventoryWnd& rIcon = Icon(*pA);
    xCKmHudInventoryWnd& rCopy = *m_pInventory->GetItemChangeWnd(*pA);
    ASSERT_LT(rIcon.GetBounceTime(), 0.0f);
    EXPECT_FALSE(rCopy.IsVisible());
    // The icon's height at rest, against which the copy's start is measured. Heights grow
    // downward, so a larger value is lower on the screen.
    int const iRest = rIcon.GetPosition().m_iY;
    pA->GainCount(1);
    // The gain is picked up in the next frame, which restarts the bounce, updates the label and
    // shows the copy.
    Step();
    EXPECT_GE(rIcon.GetBounceTime(), 0.0f);
    EXPECT_STREQ(rIcon.GetLabel()->GetTitle().Sz(), "4");
    EXPECT_TRUE(rCopy.IsVisible());
    // The copy starts about an icon size below and rises into place.
    EXPECT_GT(rCopy.GetPosition().m_iY, iRest + 30);
    int iLast = rCopy.GetPosition().m_iY;
    // Starts at 1 because the step above has already played the copy's first frame.
    int iFrames = 1;
    while (rCopy.IsVisible() && iFrames < 60)
    {
        Step();
        ++iFrames;
        // The height may stay the same or shrink but never grow, so the copy only rises.
        EXPECT_LE(rCopy.GetPosition().m_iY, iLast);
        iLast = rCopy.GetPosition().m_iY;
    }
    // Half a second is 15 frames, give or take two.
    EXPECT_NEAR(iFrames * c_fFrame, 0.5f, 2.0f * c_fFrame);
    EXPECT_FALSE(rCopy.IsVisible());
}

TEST_F(xCKmInventoryHudTest, TheActionPictogramShowsItsNumberAndOnlyItsOwnerTakesItDown)
{
    Start();
    Step(40);
    // The owners are told apart by address alone; the values of these two integers mean nothing.
    int iOwner = 0;
    int iOther = 0;
    xCKmHudInventoryWnd& rAction = *m_pInventory->GetActionWnd();
    struct xSCase
    {
        unsigned m_uNumber;
        bool m_bLabel;
        // A number of 0 hides the label, and this row also changes the picture under the same
        // owner.
        char const* m_szLabel;
    } const aCases[] = {{2, true, "2"}, {0, false, ""}};
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_uNumber);
        m_pInventory->SetActionPicture(&iOwner, c.m_uNumber ? Texture() : OtherTexture(), c.m_uNumber, 1.0f);
        Step(20);
        EXPECT_TRUE(rAction.IsVisible());
        EXPECT_EQ(rAction.GetLabel()->IsVisible(), c.m_bLabel);
        if (c.m_bLabel)
        {
            EXPECT_STREQ(rAction.GetLabel()->GetTitle().Sz(), c.m_szLabel);
        }
    }
    // An empty texture asks for the pictogram to be taken down, but this comes from another owner
    // and so is ignored.
    m_pInventory->SetActionPicture(&iOther, xCTResourcePtr<xCTexture>(), 0, 1.0f);
    Step(20);
    EXPECT_TRUE(rAction.IsVisible());
    m_pInventory->SetActionPicture(&iOwner, xCTResourcePtr<xCTexture>(), 0, 1.0f);
    // The pictogram fades out over some frames, so its visibility is checked only after these.
    Step(20);
    EXPECT_FALSE(rAction.IsVisible());
    EXPECT_NEAR(rAction.GetAlpha(), 0.0f, 1e-4f);
    // The back pictogram follows the same rule.
    m_pInventory->SetBackPicture(&iOwner, Texture());
    m_pInventory->SetBackPicture(&iOther, xCTResourcePtr<xCTexture>());
    // No step is needed here: the back pictogram is shown and hidden by the call itself.
    EXPECT_TRUE(m_pInventory->GetBackWnd()->IsVisible());
    m_pInventory->SetBackPicture(&iOwner, xCTResourcePtr<xCTexture>());
    EXPECT_FALSE(m_pInventory->GetBackWnd()->IsVisible());
}

TEST_F(xCKmInventoryHudTest, TheInventoryStepsAtPriorityZeroAndLeavesTheDesktopWithTheScene)
{
    Item("A", 1, 20);
    // Counted before the start, so the final check shows that every window the inventory added has
    // gone again.
    unsigned const uBefore = m_pDesktop->GetChildCount();
    Start();
    EXPECT_EQ(m_pInventory->GetScheduleStep().GetPriority(), 0);
    EXPECT_NE(m_pInventory->GetScheduleStep().GetScheduler(), nullptr);
    // Three pictograms and the item's two windows.
    for (xCUIWindow const* pWnd : {static_cast<xCUIWindow const*>(m_pInventory->GetActionWnd()),
                                   static_cast<xCUIWindow const*>(m_pInventory->GetBackWnd()),
                                   static_cast<xCUIWindow const*>(m_pInventory->GetAction3dWnd()),
                                   static_cast<xCUIWindow const*>(m_pInventory->GetItemIconWnd(*m_vpItems[0])),
                                   static_cast<xCUIWindow const*>(m_pInventory->GetItemChangeWnd(*m_vpItems[0]))})
    {
        ASSERT_NE(pWnd, nullptr);
        EXPECT_EQ(pWnd->GetParent(), m_pDesktop);
    }
    m_pScene->GameStop();
    while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
        m_pScene->RemoveLevel(*pLevel);
    // The count is taken only after a window update, which TearDown and Reset also run once the
    // levels are gone.
    m_oMgr.CallWindowUpdates(xSTime::Null);
    EXPECT_EQ(m_pDesktop->GetChildCount(), uBefore);
}

TEST_F(xCKmInventoryHudTest, TheWorldPictogramStandsWhereItsPointProjectsAndANullPointKeepsIt)
{
    // The camera looks down the z axis from z = 5, so the point (0, 0, -1) lies straight ahead and
    // projects to the centre, (200, 150).
    m_oGame.GrabCamera().SetPos(xCVec3(0.0f, 0.0f, 5.0f));
    m_oGame.GrabCamera().SetLookAt(xCVec3(0.0f, 0.0f, 0.0f), true);
    Start();
    Step(40);
    int iOwner = 0;
    xCKmHudInventoryWnd& rWnd = *m_pInventory->GetAction3dWnd();
    // The expected places below depend on this size. An anchor of 1.0 gives 200 + (1.0 - 0.5) x 40
    // = 220, and one of 0.0 gives 180.
    ASSERT_EQ(rWnd.GetWidth(), 40);
    // A point on the camera's axis (not the origin: the null vector places
    // nothing) is the desktop's centre; the anchor moves the window by its
    // own size from there.
    struct xSCase
    {
        float m_fAnchorX, m_fAnchorY;
        int m_iX, m_iY;
    } const aCases[] = {{0.5f, 0.5f, 200, 150}, {1.0f, 1.0f, 220, 170}, {0.0f, 0.5f, 180, 150}};
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_fAnchorX);
        xCVec2 const v2Anchor(c.m_fAnchorX, c.m_fAnchorY);
        m_pInventory->SetActionPicture3d(&iOwner, Texture(), xCVec3(0.0f, 0.0f, -1.0f), v2Anchor);
        // Checked before any step: the call itself places the window.
        EXPECT_NEAR(rWnd.GetPosition().m_iX, c.m_iX, 1);
        EXPECT_NEAR(rWnd.GetPosition().m_iY, c.m_iY, 1);
        // The frame's update keeps the place.
        Step(5);
        EXPECT_NEAR(rWnd.GetPosition().m_iX, c.m_iX, 1);
        EXPECT_TRUE(rWnd.IsVisible());
    }
    xCInt2 const i2Last = rWnd.GetPosition();
    // The null point arrives with a new picture, so only the place is kept from before.
    m_pInventory->SetActionPicture3d(&iOwner, OtherTexture(), xCVec3::Null, xCVec2(0.5f, 0.5f));
    EXPECT_EQ(rWnd.GetPosition(), i2Last);
    m_pInventory->SetActionPicture3d(&iOwner, xCTResourcePtr<xCTexture>(), xCVec3::Null, xCVec2(0.5f, 0.5f));
    Step(20);
    EXPECT_FALSE(rWnd.IsVisible());
}

// A load, and a start again, hide the display for a second as a start does;
// an action pictogram that stood before comes back after it.
TEST_F(xCKmInventoryHudTest, AnActionPictogramShownBeforeALoadOrARestartShowsAfterIt)
{
    Item("A", 5, 20);
    Start();
    // Set before the first step, so it first appears when the hidden second of this start is over.
    m_pInventory->SetActionPicture(this, Texture(), 0, 1.0f);
    Step(40);
    xCKmHudInventoryWnd& rAction = *m_pInventory->GetActionWnd();
    ASSERT_TRUE(rAction.IsVisible());
    for (bool bLoad : {true, false})
    {
        SCOPED_TRACE(bLoad ? "load" : "restart");
        if (bLoad)
        {
            xCGoStateKmInventory oState;
            // Saves the state and loads it back into the same inventory, so the load is the only
            // change.
            m_pInventory->SaveGoState(oState);
            m_pInventory->LoadGoState(oState);
        }
        else
        {
            m_pScene->GameStop();
            m_pScene->GameStart();
        }
        // Five frames are well within the hidden second; the 40 that follow bring the total to 1.5
        // seconds.
        Step(5);
        EXPECT_FALSE(rAction.IsVisible());
        Step(40);
        EXPECT_TRUE(rAction.IsVisible());
    }
}

// The count's background is the scene's nine-slice text background, drawn
// under the label of the action pictogram.
TEST_F(xCKmInventoryHudTest, TheCountStandsOnTheScenesNineSliceBackground)
{
    // The file has to be in place before Scan, which finds it for the library manager.
    ASSERT_TRUE(xWriteCookedTexture(m_sRoot, "Graphs/Interface/Text/TextBg.png", 96, 96, 255));
    ASSERT_TRUE(Scan());
    g_oLibraryManager.Init(*m_pManager);
    // The background and its entry go before the archives do.
    struct xSUnload
    {
        ~xSUnload()
        {
            g_oKmTextBgTexture.Unload();
            g_oTextureLibrary.FlushFileResources();
            g_oLibraryManager.FlushPendingResources(true);
        }
    } const oUnload;
    // Loaded only after the guard exists, so that a failed assertion below still unloads the
    // texture.
    g_oKmTextBgTexture.Load();
    ASSERT_NE(g_oKmTextBgTexture.Get(), nullptr);
    m_pInventory->m_bUseBlackBgUnderFont = true;
    Start();
    // A font of 10-pixel lines, so that the count's label has a size.
    xCFont oFont;
    ASSERT_TRUE(xLoadTestFont(oFont, xTestFontDescriptor(10, 8, xMonospaceGlyphs(xCodeRange(32, 126), 8, 8, 10, 0, 0)),
                              xCUInt2(256, 256)));
    // Declared after the font and so destroyed before it: the window gives the font up while it
    // still exists, even when an assertion ends the test early.
    struct xSFontBack
    {
        xCKmHudInventoryWnd* m_pWnd;
        ~xSFontBack() { m_pWnd->SetFont(xCTResourcePtr<xCFont>(), 0.25f); }
    } const oFontBack{m_pInventory->GetActionWnd()};
    m_pInventory->GetActionWnd()->SetFont(xCTResourcePtr<xCFont>(&oFont), 0.25f);
    // A number other than 0 is needed, since without a label there would be nothing to stand on
    // the background.
    m_pInventory->SetActionPicture(this, Texture(), 2, 1.0f);
    Step(60);
    ASSERT_TRUE(m_pInventory->GetActionWnd()->GetLabel()->IsVisible());
    xCRecording2dModule oRecorder;
    oRecorder.m_u2View = xCUInt2(400, 300);
    xCUiDrawer oDrawer(&oRecorder);
    oDrawer.m_i2Origin = oDrawer.m_i2ClientOrigin = xCInt2(0, 0);
    oDrawer.m_oClipRect = xCIntRect(xCInt2(0, 0), m_pDesktop->GetSize());
    m_pDesktop->DrawWithChildren(oDrawer);
    std::size_t uBgQuads = 0;
    for (auto const& rList : oRecorder.m_vQuadLists)
        if (rList.m_pTexture == g_oKmTextBgTexture.Get())
            uBgQuads += rList.m_vQuads.size();
    // Three by three slices make nine quads, so the background is drawn exactly once; a second one
    // would make 18.
    EXPECT_EQ(uBgQuads, 9u);
}

TEST_F(xCKmInventoryHudTest, TheDrawnDesktopShowsTheIconOnlyAfterTheFirstSecond)
{
    xCKmInventoryItemGo* const pA = Item("A", 5, 20);
    Start();
    // Gives the icon the texture that DrawnIcons looks for; otherwise its quads would not be
    // counted.
    Icon(*pA).SetPicture(Texture());
    Step(10);
    EXPECT_TRUE(DrawnIcons().empty());
    Step(150);
    std::vector<xC2dUvRect> const vRects = DrawnIcons();
    // Exactly one quad: the item's change window, which holds the rising copy, adds none while
    // nothing is gained.
    ASSERT_EQ(vRects.size(), 1u);
    // The quad runs from 20 to 60 both ways, the same 40-pixel square that the window reports.
    EXPECT_NEAR(vRects[0].m_v2Min.m_fX, 20.0f, 1.5f);
    EXPECT_NEAR(vRects[0].m_v2Min.m_fY, 20.0f, 1.5f);
    EXPECT_NEAR(vRects[0].m_v2Max.m_fX, 60.0f, 1.5f);
    EXPECT_NEAR(vRects[0].m_v2Max.m_fY, 60.0f, 1.5f);
    EXPECT_NEAR(vRects[0].m_oColor.m_fA, 1.0f, 1e-3f);
}

TEST_F(xCKmInventoryHudTest, TheFirstIconsPlaceAndSizeFollowTheEdition)
{
    // One item of maximum 3: small and grey on touch editions, and iOS keeps
    // 0.03 + 0.02 + 0.05 more from the left for a first item of at most 10.
    struct xSCase
    {
        xCTStr<char> m_sSku;
        int m_iX, m_iY, m_iSize;
        // Steam keeps the full size and colour for the same small stock that the two touch
        // editions shrink and grey.
        float m_fGrey;
    } const aCases[] = {
        {xKmSku::Steam, 20, 20, 40, 1.0f},
        {xKmSku::Android, 20, 10, 26, 0.75f},
        {xKmSku::Ios, 60, 10, 26, 0.75f},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_sSku.Sz());
        // The first row uses the scene made by SetUp; the later ones need a fresh one, because the
        // edition has to be set before the inventory starts.
        if (&c != aCases)
            Reset();
        g_sKmSku = c.m_sSku;
        xCKmInventoryItemGo* const pItem = Item("A", 2, 3);
        Start();
        Step(150);
        xCKmHudInventoryWnd& rIcon = Icon(*pItem);
        // On iOS the place is 0.05 + 0.03 + 0.02 + 0.05 = 0.15 of the width, which is 60 pixels
        // instead of 20.
        EXPECT_NEAR(rIcon.GetPosition().m_iX, c.m_iX, 1);
        EXPECT_EQ(rIcon.GetPosition().m_iY, c.m_iY);
        EXPECT_EQ(rIcon.GetWidth(), c.m_iSize);
        EXPECT_FLOAT_EQ(rIcon.GetPicture()->GetTint().m_fG, c.m_fGrey);
    }
}
