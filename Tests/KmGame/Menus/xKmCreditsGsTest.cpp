// The credits and the bonus screen on a test desktop: the scroll without
// input and the fade-out past the content, the sections each edition shows,
// the colour of a line by its leading spaces, the music's pause, and the
// bonus picture a chapter achievement unlocks.
#include "Common/Render/Module/x2dRenderModule.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIPictureButton.h"
#include "Game/App/xKmGlobals.h"
#include "Game/Menus/xKmBonusGs.h"
#include "Game/Menus/xKmCreditsGs.h"
#include "Game/Menus/xKmUiBgWindow.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Settings/xKmSku.h"
#include "Tests/KmGame/Menus/xKmMenuTestSupport.h"

namespace
{
// An empty state to push over the credits: it takes the focus from them while they stay on the
// stack, which is all the music test needs.
class xCCoverState : public xIGameState
{
};

class xCKmCreditsTest : public xCKmMenuTest
{
protected:
    // The credits and bonus layouts go to disk before the resources start, and the edition is set
    // last, after its old value is saved, so that TearDown can put it back. Tests that need
    // another edition overwrite g_sKmSku and leave the restoring to TearDown.
    void SetUp() override
    {
        xCKmMenuTest::SetUp();
        WriteCredits();
        WriteLayout("Hud/ScBonusTablet.level.xt", {{"BONUS_PIC_Art1", true}, {"BONUS_PIC_Art3", true},
                                                   {"BONUS_PIC_Art3_Lock", false}, {"BACK", true}});
        WriteLayout("Hud/ScBonusPicArt3.level.xt", {{"BACK", true}});
        StartResources();
        m_oGame.PostModuleInitialization();
        m_sOldSku = g_sKmSku;
        g_sKmSku = xKmSku::Android;
    }
    void TearDown() override
    {
        while (!m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Pop(m_oTime);
        g_sKmSku = m_sOldSku;
        xCKmMenuTest::TearDown();
    }
    // "SCROLLABLE" over the screen, "SCROLLED" in it with two sections and a
    // label of names 60 pixels high (of the 100 of the desktop).
    void WriteCredits()
    {
        auto* pObject = new xC2dWindowDescGo();
        xC2dElementDesc& rRoot = pObject->m_oRootElement;
        rRoot.m_fPosX = rRoot.m_fPosY = 0.0f;
        rRoot.m_fSizeX = rRoot.m_fSizeY = 1.0f;
        auto* pScrollable = new xC2dLabelDesc();
        pScrollable->m_sIdentifier = "SCROLLABLE"_xs;
        pScrollable->m_fSizeX = pScrollable->m_fSizeY = 1.0f;
        rRoot.AddChild(*pScrollable);
        auto* pScrolled = new xC2dLabelDesc();
        pScrolled->m_sIdentifier = "SCROLLED"_xs;
        pScrolled->m_fSizeX = pScrolled->m_fSizeY = 1.0f;
        pScrollable->AddChild(*pScrolled);
        float fY = 0.0f;
        // The tops fall at 0, 0.2 and 0.4 of the parent's height, so the labels stack without
        // overlap and the last one ends at 0.6. "SECTION_HOLLIN_PC" is the one the Android edition
        // hides.
        for (char const* szId : {"NAMES", "SECTION_QUILLMARK", "SECTION_HOLLIN_PC"})
        {
            auto* pLabel = new xC2dLabelDesc();
            pLabel->m_sIdentifier = xCTStr<char>(szId);
            pLabel->m_fPosY = fY;
            pLabel->m_fSizeX = 1.0f;
            pLabel->m_fSizeY = 0.2f;
            pScrolled->AddChild(*pLabel);
            fY += 0.2f;
        }
        xCGameLevel oLevel;
        oLevel.AddGameObject(*pObject);
        xCGameLevelIdentifier oIdentifier;
        oIdentifier.m_oIdentifier.SetupNew(xCResourceRef("Levels"_xs, "Hud/ScCredits.level.xt"_xs, nullptr));
        xCGameLevelLinks oLinks;
        MakeRootFile("Levels/Hud/ScCredits.level.xt", "");
        ASSERT_TRUE(oLevel.SaveToTextFile(xCTStr<char>((m_sRoot + "Levels/Hud/ScCredits.level.xt").c_str()), false,
                                          &oIdentifier, &oLinks));
    }
    // Runs whole frames: Frame comes first, then the states update with m_oTime as it stands after
    // it. With the default delta ten frames make one second, and the expected numbers in the tests
    // rest on that.
    void Run(int frames, float delta = 0.1f)
    {
        for (int i = 0; i < frames; ++i)
        {
            Frame(delta);
            m_oGame.GetStateStack().Update(m_oTime);
        }
    }

    xCTString<char> m_sOldSku;
};

TEST_F(xCKmCreditsTest, WithoutInputTheCreditsScrollFiftyPixelsASecondAndFadeOutPastTheirEnd)
{
    auto* const pCredits = new xCKmCreditsGs();
    m_oGame.GetStateStack().Push(m_oTime, *pCredits);
    ASSERT_NE(pCredits->GetScrolled(), nullptr);
    EXPECT_EQ(pCredits->GetScrolled()->GetHeight(), xCKmCreditsGs::c_iScrolledHeight);
    float const fEnd = pCredits->GetContentEnd();
    EXPECT_GT(fEnd, 0.0f);
    EXPECT_FALSE(pCredits->GetScrolled()->FindChildByIdentifierRec("SECTION_HOLLIN_PC"_xs)->IsVisible())
        << "not on Android";
    EXPECT_TRUE(pCredits->GetScrolled()->FindChildByIdentifierRec("SECTION_QUILLMARK"_xs)->IsVisible());
    // One second at 50 pixels a second puts the target at 50. The shown offset trails it, so only
    // a range can be checked: above 20 and below the target.
    Run(10);
    EXPECT_NEAR(pCredits->GetTargetOffset(), 50.0f, 0.5f);
    EXPECT_GT(pCredits->GetShownOffset(), 20.0f);
    EXPECT_LT(pCredits->GetShownOffset(), pCredits->GetTargetOffset()) << "the shown offset eases after it";
    // The window moves up by the shown offset cut to whole pixels: an offset of 30.7 gives a top
    // of -30.
    EXPECT_EQ(pCredits->GetScrolled()->GetRect().m_i2TopLeft.m_iY, -int(pCredits->GetShownOffset()));
    // The fade-out starts in the frame the shown offset passes the content's end.
    float fBefore = pCredits->GetShownOffset();
    // The limit of 200 frames, 20 seconds, ends the loop if the fade never starts. fBefore holds
    // the offset of the frame before, so the two checks after the loop pin the crossing to one
    // frame.
    for (int i = 0; i < 200 && !pCredits->IsLeaving(); ++i)
    {
        fBefore = pCredits->GetShownOffset();
        Run(1);
    }
    ASSERT_TRUE(pCredits->IsLeaving());
    EXPECT_LE(fBefore, fEnd);
    EXPECT_GT(pCredits->GetShownOffset(), fEnd);
    // The background's fade of a second, then the state leaves.
    Run(15);
    // Fifteen frames are 1.5 seconds, longer than the fade. The credits were the one state pushed,
    // so the stack is now empty and pCredits must not be used any more.
    EXPECT_TRUE(m_oGame.GetStateStack().IsEmpty());
}

TEST_F(xCKmCreditsTest, EachEditionShowsItsOwnSections)
{
    struct xSCase
    {
        char const* m_szSku;
        char const* m_szId;
        int m_iShown;
    };
    // The last number is the result of IsSectionShown: 1 for shown, 0 for hidden and -1 for an
    // identifier such as "NAMES" that is no section. The function gets only the identifier, so the
    // edition has to be set in g_sKmSku before each call.
    for (xSCase const& c : {xSCase{"Android", "S_QUILLMARK", 1}, xSCase{"Android", "S_CHINA", 0},
                            xSCase{"Android", "S_FERNWICK", 0}, xSCase{"Android", "S_HOLLIN", 0},
                            xSCase{"AndroidChina", "S_QUILLMARK", 0}, xSCase{"AndroidTaiwan", "S_CHINA", 1},
                            xSCase{"Switch", "S_FERNWICK", 1}, xSCase{"Steam", "S_HOLLIN", 1},
                            xSCase{"Steam", "S_HOLLIN_PC", 1}, xSCase{"Steam", "S_HOLLIN_XB1", 0},
                            xSCase{"XOne", "S_HOLLIN_XB1", 1}, xSCase{"Ps4", "S_HOLLIN_PS4", 1},
                            xSCase{"Ps4", "S_HOLLIN_PC", 0}, xSCase{"Steam", "NAMES", -1}})
    {
        g_sKmSku = xCTStr<char>(c.m_szSku);
        EXPECT_EQ(xCKmCreditsGs::IsSectionShown(xCTStr<char>(c.m_szId)), c.m_iShown) << c.m_szSku << " " << c.m_szId;
    }
}

TEST_F(xCKmCreditsTest, ALinesColourFollowsItsLeadingSpaces)
{
    struct xSCase
    {
        char const* m_szLine;
        xCColor m_oColour;
    };
    xCKmCreditsGs oCredits;
    unsigned uLine = 0;
    // The cases sit on both sides of the limits: 0 and 3 spaces give white, 4 and 7 orange, 8
    // light grey. Spaces inside the line, as in "Name  after", do not count.
    for (xSCase const& c : {xSCase{"Name", xColors::White}, xSCase{"   Name", xColors::White},
                            xSCase{"    Name", c_cKmOrange}, xSCase{"       Name", c_cKmOrange},
                            xSCase{"        Name", xColors::LightGray}, xSCase{"Name  after", xColors::White}})
    {
        xS2dUvRectModifierInfo oInfo;
        // One oCredits gets all the lines, so each case takes a line index of its own; the spaces
        // of one line must not count for the next.
        oInfo.m_uLineIndex = uLine++;
        xC2dUvRect oRect;
        for (char const* p = c.m_szLine; *p; ++p)
        {
            oInfo.m_uChar = unsigned(*p);
            // The rect is reset to black at half alpha before each glyph, so the checks below see
            // what ModifyRect did to the last letter alone.
            oRect.m_oColor = xCColor(0.0f, 0.0f, 0.0f, 0.5f);
            oCredits.ModifyRect(oInfo, oRect);
            ++oInfo.m_uGlyphIndex;
        }
        // The last glyph, a letter, takes the line's colour; its alpha stays.
        EXPECT_FLOAT_EQ(oRect.m_oColor.m_fR, c.m_oColour.m_fR) << "'" << c.m_szLine << "'";
        EXPECT_FLOAT_EQ(oRect.m_oColor.m_fG, c.m_oColour.m_fG) << "'" << c.m_szLine << "'";
        EXPECT_FLOAT_EQ(oRect.m_oColor.m_fB, c.m_oColour.m_fB) << "'" << c.m_szLine << "'";
        EXPECT_FLOAT_EQ(oRect.m_oColor.m_fA, 0.5f);
    }
}

TEST_F(xCKmCreditsTest, TheMusicWaitsFiveSecondsOfFocusAndAgainAfterItEnds)
{
    auto* const pCredits = new xCKmCreditsGs();
    m_oGame.GetStateStack().Push(m_oTime, *pCredits);
    EXPECT_FLOAT_EQ(pCredits->GetMusicCountdown(), 5.0f);
    Run(10);
    EXPECT_NEAR(pCredits->GetMusicCountdown(), 4.0f, 0.01f);
    // Under another state the countdown holds.
    auto* const pCover = new xCCoverState();
    pCredits->PushChildState(*pCover);
    Run(10);
    EXPECT_NEAR(pCredits->GetMusicCountdown(), 4.0f, 0.01f);
    pCover->AskPopThisStateRec();
    Run(1);
    // The end of the music is reported by hand, so no sound has to play. No frame runs before the
    // check, so the countdown reads exactly 5.
    pCredits->_MusicFinished(pCredits->GrabMusic(), false);
    EXPECT_FLOAT_EQ(pCredits->GetMusicCountdown(), 5.0f) << "the music ended: five seconds again";
}

TEST_F(xCKmCreditsTest, ChapterThreeUnlocksTheThirdPictureWhichOpensItsLayout)
{
    bool const bOwnProfile = GrabKmProfile() == nullptr;
    if (bOwnProfile)
        _xInitTermKmProfile(true);
    for (bool bDone : {false, true})
    {
        // Chapter 3's achievement has the index 8 + 3 = 11. It is cleared on each pass, so a
        // profile that already had it starts both passes alike, and it is set before the push
        // because the checks follow with no frame between.
        GrabKmProfile()->GrabAchievement(8 + 3).Clear();
        if (bDone)
            GrabKmProfile()->GrabAchievement(8 + 3).Complete();
        ASSERT_EQ(GrabKmProfile()->IsChapterAchievementDoneLocally(3), bDone);
        auto* const pBonus = new xCKmBonusGs();
        m_oGame.GetStateStack().Push(m_oTime, *pBonus);
        xCUIWindow* const pArt = pBonus->GetWindowDesc()->FindChildByIdentifierRec("BONUS_PIC_Art3"_xs);
        EXPECT_EQ(pArt->IsEnabled(), bDone);
        EXPECT_EQ(pArt->HasFlags(xCUIWindow::eFlagPadNavigable), bDone);
        EXPECT_EQ(pBonus->GetWindowDesc()->FindChildByIdentifierRec("BONUS_PIC_Art3_Lock"_xs)->IsVisible(), !bDone);
        if (bDone)
        {
            Run(10);
            static_cast<xCUIPictureButton*>(pArt)->ForcePress();
            auto const* const pPicture = dynamic_cast<xCKmPictureGs const*>(pBonus->GetChild());
            ASSERT_NE(pPicture, nullptr);
            EXPECT_EQ(std::string(pPicture->m_oLayout.GetPath().Sz()), "Hud/ScBonusPicArt3.level.xt");
        }
        while (!m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Pop(m_oTime);
    }
    GrabKmProfile()->GrabAchievement(8 + 3).Clear();
    if (bOwnProfile)
        _xInitTermKmProfile(false);
}
} // namespace
