// The text and picture calls: the reading time old levels meant, texts an
// action zone fired that close when the hero turns away and leave the call
// when they end, and pictures whose hero locks are each given back once,
// when the picture ends or when its call goes first.
#include "Common/Kernel/Locale/xLocal.h"
#include "Game/Calls/xKmDisplayCalls.h"
#include "Game/Zones/xKmActionZoneGo.h"
#include "Tests/KmGame/Calls/xKmCallsTestSupport.h"
#include "Tests/Support/xTestLocalText.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <cfloat>
#include <filesystem>

namespace
{
// Each test adds its calls to the signal, fills their public fields, registers the signal and
// fires the calls with Run. The results are then read from the scene's slide lists, the hero's
// input state and the call's own counts.
class xCKmDisplayCallsTest : public xCKmCallsTest
{
protected:
    // The language kind outlives a single test, so it is added once, while its current language is
    // set again each time. The cooked files are written by hand: the identifier in the first, its
    // sentence in the .EN and .RAW ones.
    void WriteFiles() override
    {
        if (!xLocal::IsKindExisting("KMCL"_xs))
            xLocal::AddKind("KMCL"_xs, xSLanguage::eEnglish);
        xLocal::ChangeKindCurrentLanguage("KMCL"_xs, xSLanguage::eEnglish);
        MakeRootFile("KmLoc/Calls~KMCL.xls", "sheet");
        std::filesystem::create_directories(m_sRoot + "_Cooking/KmLoc");
        std::string const sCooked = m_sRoot + "_Cooking/KmLoc/Calls~KMCL.xls.LocalText.gen";
        xTestWriteSentences(sCooked, {"TWENTY"});
        xTestWriteSentences(sCooked + ".EN", {"twenty bytes of text"});
        xTestWriteSentences(sCooked + ".RAW", {"twenty bytes of text"});
    }
    void TearDown() override
    {
        // The sentences let go of their texts before the library empties.
        if (m_pSignal && m_pSignal->IsGameRegistered())
            m_pSignal->OnGameUnregister();
        // Some tests unregister or drop the signal themselves, hence the two conditions above.
        m_pSignal.reset();
        m_pScene->RemoveAllDisplays();
        g_oLocalTextLibrary.Clear();
        xCKmCallsTest::TearDown();
    }
    xCKmDisplayTextCall& AddText()
    {
        xCKmDisplayTextCall& rCall = Add<xCKmDisplayTextCall>();
        rCall.m_oSentence.Set("KmLoc"_xs, "Calls~KMCL.xls"_xs, "TWENTY"_xs);
        return rCall;
    }
    // The flush finishes the pending loads at once, so a call fired right after this already has
    // its sentence.
    void RegisterAndLoad()
    {
        Register();
        g_oLibraryManager.FlushPendingResources(true);
    }
    // New slides go to the front of the list, so the first is the latest one fired; null when no
    // text is left.
    xCKmUiInfoSlide* NewestText() { return m_pScene->GrabBottomTextSlides().GetFirst(); }
};
} // namespace

// Saves a call with the current code, then replays the same tokens under a class version chosen by
// the case. Below minor 8, "no duration" with exactly 3 s loads as "use duration" with 0, which
// means the reading time. A stored 2 s without duration, or 3 s with it, loads unchanged.
TEST_F(xCKmDisplayCallsTest, OldLevelsNoEndOfThreeSecondsIsTheReadingTime)
{
    struct
    {
        xUInt32 m_uMinor;
        bool m_bUse;
        float m_fDuration;
        bool m_bUseAfter;
        float m_fDurationAfter;
    } const aCases[] = {
        {7, false, 3.0f, true, 0.0f},
        {7, false, 2.0f, false, 2.0f},
        {7, true, 3.0f, true, 3.0f},
        {7, true, 0.0f, true, 0.0f},
        // What the current version saves keeps its meaning.
        {8, false, 3.0f, false, 3.0f},
    };
    for (auto const& rCase : aCases)
    {
        xCKmDisplayTextCall oStored;
        oStored.m_bUseDuration = rCase.m_bUse;
        oStored.m_fDuration = rCase.m_fDuration;
        xCTestRecordSerializer oSaver(true);
        ASSERT_TRUE(oStored.Serialize(oSaver));
        xCTestRecordSerializer oLoader(false);
        for (auto const& rToken : oSaver.GetTokens())
            oLoader.Add(rToken);
        ASSERT_TRUE(oLoader.PushLoadInfo());
        // The loader needs a version for each class in the chain; the two bases stay at 1.1 and
        // just the text call's minor varies.
        oLoader.AddLoadedClassInfo(xISerializableCall0::c_u32MetaClassId, "xISerializableCall0"_xs, xSClassInfo(1, 1));
        oLoader.AddLoadedClassInfo(xIGameCall::c_u32MetaClassId, "xIGameCall"_xs, xSClassInfo(1, 1));
        oLoader.AddLoadedClassInfo(xCKmDisplayTextCall::c_u32MetaClassId, "xCKmDisplayTextCall"_xs,
                                   xSClassInfo(1, rCase.m_uMinor));
        xCKmDisplayTextCall oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oLoader)) << rCase.m_uMinor << " at " << oLoader.GetReadCount();
        // Both minors must consume every saved token: the upgrade changes values, not the layout.
        EXPECT_TRUE(oLoader.IsAtEnd());
        EXPECT_EQ(oLoaded.m_bUseDuration, rCase.m_bUseAfter) << rCase.m_uMinor << rCase.m_bUse << rCase.m_fDuration;
        EXPECT_EQ(oLoaded.m_fDuration, rCase.m_fDurationAfter) << rCase.m_uMinor << rCase.m_bUse << rCase.m_fDuration;
    }
}

TEST_F(xCKmDisplayCallsTest, TheUpgradedTextStaysItsReadingTimeAndNoEndStaysForever)
{
    StartWithSignal();
    xCKmDisplayTextCall& rCall = AddText();
    RegisterAndLoad();
    // The fields are set after registration, since the call reads them each time it runs.
    rCall.m_bUseDuration = true;
    rCall.m_fDuration = 0.0f;
    Run(rCall);
    ASSERT_NE(NewestText(), nullptr);
    EXPECT_STREQ(NewestText()->GetTitle().Sz(), "twenty bytes of text");
    EXPECT_NEAR(NewestText()->GetStayTime(), xKmGetTextReadDuration("twenty bytes of text"_xs, 0.5f), 1e-5f);
    rCall.m_bUseDuration = false;
    Run(rCall);
    // FLT_MAX is the stay time of a text without an end.
    EXPECT_EQ(NewestText()->GetStayTime(), FLT_MAX);
    // Not fired by an action zone: the slides are the scene's alone.
    EXPECT_EQ(rCall.GetLiveSlideCount(), 0u);
}

// A level script's removal through the hero: every text of the scene goes,
// from its list and from the desktop, and the next frame shows none again.
TEST_F(xCKmDisplayCallsTest, TheHerosScriptRemovalTakesEveryTextOffTheScreen)
{
    StartWithSignal();
    xCKmDisplayTextCall& rCall = AddText();
    RegisterAndLoad();
    // Without an end, neither text can leave by itself before the removal is tested.
    rCall.m_bUseDuration = false;
    Run(rCall);
    Run(rCall);
    Step();
    ASSERT_NE(NewestText(), nullptr);
    // The parent window is kept now because the slide cannot be asked for it once removed.
    xCUIWindow* const pShownIn = NewestText()->GetParent();
    ASSERT_NE(pShownIn, nullptr) << "shown";
    unsigned const uChildren = pShownIn->GetChildCount();
    m_pHero->Sc_RemoveAllTextDisplays();
    Step();
    // The window updates are run as well, since a slide still listed could be put back on the
    // desktop there. Both slides were children of the same window, so it must have lost exactly
    // two.
    m_oMgr.CallWindowUpdates(m_oTime);
    EXPECT_EQ(NewestText(), nullptr);
    EXPECT_EQ(pShownIn->GetChildCount(), uChildren - 2u);
}

TEST_F(xCKmDisplayCallsTest, AZonesTextClosesWhenTheHeroTurnsAwayAndLeavesTheCallAtItsEnd)
{
    // The zone is ahead of the hero, who faces -Z from (0, 0, 3.5).
    xCKmActionZoneGo* const pZone = new xCKmActionZoneGo;
    pZone->SetGoName("Zone"_xs);
    pZone->SetInitialPos(xCVec3(0.0f, 0.0f, 0.0f));
    StartWithSignal({pZone});
    // Replaces the signal before the call is added, so that the call belongs to a signal owned by
    // the zone and can find that zone through it.
    m_pSignal = std::make_unique<xCGameCallSignal>(*pZone);
    xCKmDisplayTextCall& rCall = AddText();
    // With no duration, turning away is what closes the text here.
    rCall.m_bUseDuration = false;
    RegisterAndLoad();
    Run(rCall);
    xCKmUiInfoSlide* const pSlide = NewestText();
    ASSERT_NE(pSlide, nullptr);
    EXPECT_EQ(rCall.GetActionZone(), pZone);
    EXPECT_EQ(rCall.GetLiveSlideCount(), 1u);
    EXPECT_EQ(pSlide->GetWatchedLevel(), pZone->GetLevel());
    Step(10);
    EXPECT_FALSE(pSlide->IsHiding()) << "facing the zone";
    // Turned round: the zone is behind him, beyond the 60 degrees.
    m_pHero->Teleport(m_pHero->GetPos(), xKmYawRotation(0.0f));
    Step(1);
    EXPECT_TRUE(pSlide->IsHiding());
    // Hiding takes some frames. The slide leaves the list at the end of them and the call's live
    // count drops with it, so pSlide is not used past this point.
    Step(30);
    EXPECT_EQ(m_pScene->GrabBottomTextSlides().GetFirst(), nullptr);
    EXPECT_EQ(rCall.GetLiveSlideCount(), 0u);
}

TEST_F(xCKmDisplayCallsTest, AZonesLiveTextsForgetTheCallThatUnregisters)
{
    xCKmActionZoneGo* const pZone = new xCKmActionZoneGo;
    pZone->SetGoName("Zone"_xs);
    StartWithSignal({pZone});
    m_pSignal = std::make_unique<xCGameCallSignal>(*pZone);
    xCKmDisplayTextCall& rCall = AddText();
    rCall.m_bUseDuration = false;
    RegisterAndLoad();
    Run(rCall);
    Run(rCall);
    EXPECT_EQ(rCall.GetLiveSlideCount(), 2u);
    // Unregistering cuts the link from both sides: the call drops its two records, and each slide
    // loses its interrupt test and its finished call while staying on screen.
    m_pSignal->OnGameUnregister();
    EXPECT_EQ(rCall.GetLiveSlideCount(), 0u);
    for (xCKmUiInfoSlide& rSlide : m_pScene->GrabBottomTextSlides())
    {
        EXPECT_TRUE(rSlide.GetInterruptTest().IsEmpty());
        EXPECT_TRUE(rSlide.GetFinishedCall().IsEmpty());
    }
    // The call gone, its slides still end without reaching it.
    m_pSignal.reset();
    m_pHero->Teleport(m_pHero->GetPos(), xKmYawRotation(0.0f));
    // Ends both slides after the call is destroyed; a finished call left on one would point at
    // freed memory.
    m_pScene->RemoveAllDisplays();
}

TEST_F(xCKmDisplayCallsTest, EachPictureGivesBackTheLockItTook)
{
    StartWithSignal();
    xCKmDisplayPictureCall& rCall = Add<xCKmDisplayPictureCall>();
    rCall.m_rrPicture = xCResourceRef("Pictures"_xs, "note.png"_xs, nullptr);
    rCall.m_bDisableHeroInputs = true;
    rCall.m_fDisplayTime = 0.5f;
    Register();
    // Fired twice before the first ends: two locks, two records.
    Run(rCall);
    Step(3);
    Run(rCall);
    // The locks add up on the hero, so his inputs come back when the last one is returned, not the
    // first.
    EXPECT_EQ(rCall.GetHeldLockCount(), 2u);
    EXPECT_FALSE(m_pHero->CanUseInputs());
    // 0.5 s of fade in, 0.5 s shown, 0.5 s of fade out.
    Step(44);
    // The first picture has had 47 steps and the second 44, so just the first is past its 1.5 s.
    // Six more steps take the second past it too.
    EXPECT_EQ(rCall.GetHeldLockCount(), 1u);
    EXPECT_FALSE(m_pHero->CanUseInputs());
    Step(6);
    EXPECT_EQ(rCall.GetHeldLockCount(), 0u);
    EXPECT_TRUE(m_pHero->CanUseInputs());
    EXPECT_EQ(m_pScene->GrabPictureSlides().GetFirst(), nullptr);
    xCTString<char> sName;
    rCall.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "note.png");
}

TEST_F(xCKmDisplayCallsTest, APicturesCallThatGoesFirstGivesBackItsLocks)
{
    StartWithSignal();
    xCKmDisplayPictureCall& rCall = Add<xCKmDisplayPictureCall>();
    rCall.m_rrPicture = xCResourceRef("Pictures"_xs, "note.png"_xs, nullptr);
    rCall.m_bDisableHeroInputs = true;
    // The pictures have no end of their own, so the locks can come back here through the
    // unregistering alone.
    rCall.m_bUseDisplayTime = false;
    Register();
    Run(rCall);
    Run(rCall);
    EXPECT_FALSE(m_pHero->CanUseInputs());
    m_pSignal->OnGameUnregister();
    m_pSignal.reset();
    EXPECT_TRUE(m_pHero->CanUseInputs());
    // The pictures end later without their call, and give nothing back twice.
    m_pHero->SetInputsEnabledByCall(false);
    // The test has just taken a lock of its own. If an ending picture gave its lock back a second
    // time, it would release this one and the hero could use his inputs below.
    for (xCKmUiInfoSlide& rSlide : m_pScene->GrabPictureSlides())
        rSlide.Interrupt();
    Step(30);
    EXPECT_EQ(m_pScene->GrabPictureSlides().GetFirst(), nullptr);
    EXPECT_FALSE(m_pHero->CanUseInputs());
    // Returns the test's own lock, leaving the hero balanced.
    m_pHero->SetInputsEnabledByCall(true);
}

TEST_F(xCKmDisplayCallsTest, APictureWithoutLockOrWithoutPictureTouchesNoHero)
{
    StartWithSignal();
    xCKmDisplayPictureCall& rCall = Add<xCKmDisplayPictureCall>();
    Register();
    // A lock is asked for without a picture. The call must stop before taking it, or the input
    // check at the end of the test would fail.
    rCall.m_bDisableHeroInputs = true;
    Run(rCall);
    EXPECT_EQ(m_pScene->GrabPictureSlides().GetFirst(), nullptr) << "no picture, no slide";
    rCall.m_rrPicture = xCResourceRef("Pictures"_xs, "note.png"_xs, nullptr);
    rCall.m_bDisableHeroInputs = false;
    rCall.m_bInputInterrupts = true;
    Run(rCall);
    ASSERT_NE(m_pScene->GrabPictureSlides().GetFirst(), nullptr);
    EXPECT_TRUE(m_pScene->GrabPictureSlides().GetFirst()->IsSkippable());
    EXPECT_TRUE(m_pHero->CanUseInputs());
    EXPECT_EQ(rCall.GetHeldLockCount(), 0u);
}

TEST_F(xCKmDisplayCallsTest, AnOldLevelsTextIdentifierNamesTheOldTextList)
{
    StartWithSignal();
    xCKmDisplayTextCall& rCall = Add<xCKmDisplayTextCall>();
    rCall.m_sLegacyTextId = "OLD_TEXT_1"_xs;
    // Registering turns the old identifier into a full sentence reference: the fixed path of the
    // old list plus the identifier. The call is added without AddText so that its sentence starts
    // unset.
    Register();
    EXPECT_STREQ(rCall.m_oSentence.GetReference().GetPath().Sz(), xCKmDisplayTextCall::c_szLegacyTextPath);
    EXPECT_STREQ(rCall.m_oSentence.GetId().Sz(), "OLD_TEXT_1");
    // The list is not in this archive: the call shows nothing.
    Run(rCall);
    EXPECT_EQ(NewestText(), nullptr);
}
