// What a panel does around its pages: the show, page and hide signals with
// the hero, the sound mix applied while it is up, the layout's elements set
// up by identifier (tags, colours, touch sizes and texts, iOS), and the
// warnings of its level check.
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/UI/xUILabel.h"
#include "Game/App/xKmInputs.h"
#include "Game/Audio/xKmFModEventCategoryGo.h"
#include "Game/Settings/xKmSku.h"
#include "Tests/KmGame/Panels/xKmPanelTestSupport.h"
#include "Tests/Support/xLogCapture.h"

#include <string>
#include <vector>

namespace
{
class xCKmPanelCountingCall : public xIGameCall
{
public:
    explicit xCKmPanelCountingCall(int& count) : m_pCount(&count) {}
    void Call() override { ++*m_pCount; }

private:
    int* m_pCount;
};

class xCKmPanelSetupTest : public xCKmPanelTest
{
protected:
    void TearDown() override
    {
        for (xCGameCallSignal* pSignal : m_vpCounted)
            while (!pSignal->GetCalls().IsEmpty())
                delete pSignal->_RemoveCall(0);
        m_vpCounted.clear();
        xKmSetTabletInputsActive(m_bOldTablet);
        xCKmPanelTest::TearDown();
    }
    void WriteFiles() override
    {
        xCKmPanelTest::WriteFiles();
        WriteLayout("Hud/TestTagged.level.xt",
                    {"PANEL_TEXT", "HELP_KEYS", "NAME_TAG_COLOR", "PLAIN_TAG_COLOR", "CLOSE_TABLET", "PANEL_CLOSE",
                     "PANEL_TITLE", "PANEL_TITLE_EXTRA", "SL_LESS_1"},
                    {"PREV", "NEXT"});
    }
    void Count(xCGameCallSignal& signal, int& count)
    {
        signal.AddCall(*new xCKmPanelCountingCall(count), false);
        m_vpCounted.push_back(&signal);
    }
    xCUIWindow* Element(char const* id) const
    {
        return m_pPanel->GetWindow()->FindChildByIdentifierRec(xCTStr<char>(id));
    }

    std::vector<xCGameCallSignal*> m_vpCounted;
    bool m_bOldTablet = xKmGetTabletInputsActive();
};
} // namespace

TEST_F(xCKmPanelSetupTest, SignalsFireAsThePanelShowsAsEachPageShowsAndAsItHides)
{
    MakePanel("Hud/TestPaged.level.xt", {{"PAGE1", 1.0f}, {"PAGE2", 1.0f}});
    int iShow = 0, iHide = 0, iFirst = 0, iSecond = 0;
    Count(m_pPanel->m_oShowSignal, iShow);
    Count(m_pPanel->m_oHideSignal, iHide);
    Count(m_pPanel->m_vpEntries[0]->m_oDisplaySignal, iFirst);
    Count(m_pPanel->m_vpEntries[1]->m_oDisplaySignal, iSecond);
    auto* const pMix = new xCKmFModEventMixGo();
    pMix->SetGoName("ReadingMix"_xs);
    m_pPanel->m_pSoundMix.SetTargetName("ReadingMix"_xs);
    Start({m_pPanel, pMix});
    m_pPanel->ShowPanel();
    Frames(2);
    EXPECT_EQ(iShow, 1);
    EXPECT_EQ(pMix->GetApplyCount(), 1u);
    StepFor(1.0f);
    EXPECT_EQ(iFirst, 1);
    EXPECT_EQ(iSecond, 0);
    StepFor(2.0f);
    EXPECT_EQ(iSecond, 1);
    EXPECT_EQ(iHide, 0);
    StepFor(2.0f);
    EXPECT_EQ(iHide, 1);
    EXPECT_EQ(m_pPanel->GetState(), xCKmPanelGo::eClosed);
    // The mix goes with the panel, once.
    EXPECT_EQ(pMix->GetApplyCount(), 0u);
    EXPECT_FALSE(m_pPanel->IsMixApplied());
}

TEST_F(xCKmPanelSetupTest, AClosingRequestOnTheFrameThePanelStartsHidingHidesItOnce)
{
    MakePanel("Hud/TestPaged.level.xt", {{"PAGE1", 0.5f}});
    int iHide = 0;
    Count(m_pPanel->m_oHideSignal, iHide);
    StartPanel();
    m_pPanel->ShowPanel();
    for (int i = 0; i < 400 && m_pPanel->GetState() != xCKmPanelGo::ePauseBetweenPages; ++i)
        Frames(1);
    ASSERT_EQ(m_pPanel->GetState(), xCKmPanelGo::ePauseBetweenPages);
    // The pause ends on this frame, the hero's death asks for the close too.
    m_pScene->KillHero();
    Frames(1);
    EXPECT_EQ(m_pPanel->GetState(), xCKmPanelGo::ePanelFadingOut);
    EXPECT_EQ(iHide, 1);
}

TEST_F(xCKmPanelSetupTest, LayoutElementsAreSetUpByTheirIdentifiers)
{
    struct xSCase
    {
        char const* m_szSku;
        bool m_bTouch;
    };
    for (xSCase const& rCase : {xSCase{"Steam", false}, xSCase{"Android", true}, xSCase{"Ios", true}})
    {
        SCOPED_TRACE(rCase.m_szSku);
        if (m_pScene->IsStarted())
            TearDown(), SetUp();
        g_sKmSku = xCTStr<char>(rCase.m_szSku);
        xKmSetTabletInputsActive(rCase.m_bTouch);
        MakePanel("Hud/TestTagged.level.xt", {{"PAGE1", 5.0f}, {"PAGE2", 5.0f}});
        m_pPanel->m_oTitle.Set(Texts(), "TITLE"_xs);
        StartPanel();
        // The identifiers' texts before the panel reads them.
        m_pPanel->ShowPanel();
        ASSERT_NE(m_pPanel->GetWindow(), nullptr);
        // Touch doubles the previous and next buttons (each half of the root's width share).
        xC2dElementDesc const* const pPrev = m_pPanel->GetWindow()->GetRootDesc()->FindChildRec("PREV"_xs);
        EXPECT_NEAR(pPrev->m_fSizeY, rCase.m_bTouch ? 2.0f : 1.0f, 1e-5f);
        EXPECT_EQ(Element("CLOSE_TABLET")->IsVisible(), rCase.m_bTouch);
        // iOS has no close help.
        bool const bIos = std::string(rCase.m_szSku) == "Ios";
        EXPECT_EQ(m_pPanel->GetCloseHelp() != nullptr, !bIos);
        EXPECT_EQ(Element("PANEL_CLOSE")->IsVisible(), !bIos);
        EXPECT_FALSE(Element("SL_LESS_1")->HasFlags(xCUIWindow::eFlagPadNavigable));
        // The title shows its text; the extra title shows with it.
        ASSERT_NE(m_pPanel->GetTitleWindow(), nullptr);
        EXPECT_STREQ(m_pPanel->GetTitleWindow()->GetTitle().Sz(), "A letter");
        EXPECT_TRUE(Element("PANEL_TITLE_EXTRA")->IsVisible());
        EXPECT_STREQ(m_pPanel->GetTextWindow()->GetTitle().Sz(), "first page");
    }
}

TEST_F(xCKmPanelSetupTest, TaggedTextsTurnOrangeAndHelpTagsAreReplaced)
{
    MakePanel(nullptr, {{"PAGE1", 5.0f}});
    StartPanel();
    // A window of the layout's kind, set up as ShowPanel sets up each.
    xCUILabel oTagged, oPlain, oHelp;
    oTagged.SetIdentifier("NAME_TAG_COLOR"_xs);
    oTagged.SetTitle("Press <action>"_xs);
    oPlain.SetIdentifier("PLAIN_TAG_COLOR"_xs);
    oPlain.SetTitle("No tag here"_xs);
    oHelp.SetIdentifier("HELP_KEYS"_xs);
    oHelp.SetTitle("<menu_cancel> Close"_xs);
    for (xCUILabel* pLabel : {&oTagged, &oPlain, &oHelp})
        m_pPanel->_ChildWindowSetup(*pLabel);
    EXPECT_NEAR(oTagged.GetTextColor().m_fR, 251.0f / 255.0f, 1e-3f);
    EXPECT_NEAR(oTagged.GetTextColor().m_fG, 141.0f / 255.0f, 1e-3f);
    EXPECT_FLOAT_EQ(oPlain.GetTextColor().m_fG, 1.0f);
    EXPECT_EQ(std::string(oHelp.GetTitle().Sz()).find("<menu_cancel>"), std::string::npos);
}

TEST_F(xCKmPanelSetupTest, TheLevelCheckWarnsOfBadPagesSoundsAndAMissingMix)
{
    MakePanel("Hud/TestPaged.level.xt", {{"PAGE1", 1.0f}, {"NO_SUCH_PAGE", 1.0f}});
    m_pPanel->m_vpEntries[0]->m_oSound.SetProjectRefAndEventName(xCResourceRef("Sound"_xs, "None.fev"_xs, nullptr),
                                                                  "Km/Voice"_xs);
    m_pPanel->m_pSoundMix.SetTargetName("NoSuchMix"_xs);
    StartPanel();
    xCGameReport oReport;
    // Object references reach a report through the function its builder installs, the log until then.
    xCLogCapture oLog;
    m_pPanel->GameCheck(xSGameCheck::ePreStart, oReport);
    std::vector<std::string> vTexts;
    for (xCGameReportEntry const* pEntry : oReport.GetEntries())
        vTexts.push_back(pEntry->GetText().Sz() ? pEntry->GetText().Sz() : "");
    auto const has = [&vTexts](std::string const& start) {
        for (std::string const& rText : vTexts)
            if (rText.rfind(start, 0) == 0)
                return true;
        return false;
    };
    EXPECT_TRUE(has("Entry 1: Text error: ")) << ::testing::PrintToString(vTexts);
    EXPECT_TRUE(has("Entry 0: Sound error")) << ::testing::PrintToString(vTexts);
    xSLogLine oLine;
    EXPECT_TRUE(has("Sound Mix") || oLog.Find("Sound Mix: Pointer", oLine));
    EXPECT_FALSE(has("Entry 0: Text error"));
    // After the start the pages are not checked again.
    xCGameReport oLater;
    m_pPanel->GameCheck(xSGameCheck::ePostStart, oLater);
    for (xCGameReportEntry const* pEntry : oLater.GetEntries())
        EXPECT_EQ(std::string(pEntry->GetText().Sz()).rfind("Entry", 0), std::string::npos);
}
