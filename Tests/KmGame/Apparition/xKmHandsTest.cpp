// The grabbing hands in the hero's scene: when a lit hero makes them rise,
// search, strike and kill, how long showing and hiding last, the presence
// fade, visible-on-start, the saved state, the stored forms and the checks.
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Game/Apparition/xKmHandsGo.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

namespace
{
using xHS = xSKmHandsState;

// Puts the hands at the origin and the hero 20 m away, beyond all their radii, so nothing happens
// until a test moves him, forces the hands or lights a lamp. Most tests keep the default settings:
// appear within 3 m, search within 5 m, strike within 1.5 m, 3 s to show or hide and 1 s to kill.
class xCKmHandsTest : public xCKmHeroTest
{
protected:
    void SetUp() override
    {
        xCKmHeroTest::SetUp();
        m_pSettings = new xCKmHandsSettingsGo;
        m_pSettings->SetGoName("HandsSettings"_xs);
        m_pSettings->m_rrGeometry = Body();
        m_pHands = new xCKmHandsGo;
        m_pHands->SetGoName("Hands"_xs);
        m_pHands->m_pSettings.SetTargetName("HandsSettings"_xs);
        m_pHero->SetInitialPos(xCVec3(20.0f, 0.0f, 0.0f));
    }
    // Deletes just what Start never took into a level. The rest goes with the scene in the base
    // TearDown, which therefore has to run last.
    void TearDown() override
    {
        if (!m_pSettings->GetLevel())
            delete m_pSettings;
        if (!m_pHands->GetLevel())
            delete m_pHands;
        xCKmHeroTest::TearDown();
    }
    // Checks that the settings were found and that the hands take part in updates. Without either,
    // later steps would leave the state unchanged and a test expecting Hidden would pass for the
    // wrong reason.
    void StartHands(bool visible = false)
    {
        m_pHands->SetVisibleOnStart(visible);
        Start({Floor(), m_pSettings, m_pHands});
        ASSERT_EQ(m_pHands->GetSettings(), m_pSettings);
        ASSERT_TRUE(m_pHands->IsUpdateRegistered());
    }
    // Lights or puts out the hero's match through its burn timer. The 1000 s are far longer than
    // any test runs, so the match goes out only when a test says so. The timer starts at the
    // scene's current time, so call this after the start.
    void Light(bool lit)
    {
        if (lit)
        {
            m_pHero->m_oBurnTimer.SetCurrentValue(1000.0f);
            m_pHero->m_oBurnTimer.ForceStart(m_pScene->GetGameTime().m_fTotal);
        }
        else
            m_pHero->m_oBurnTimer.Stop();
    }
    void Place(xCVec3 const& pos) { m_pHero->Teleport(pos, xKmYawRotation(0.0f)); }
    // Frames until the given seconds have passed.
    void Run(float seconds) { Step(int(std::lround(seconds / c_fHeroTestFrame))); }

    xCKmHandsSettingsGo* m_pSettings = nullptr;
    xCKmHandsGo* m_pHands = nullptr;
};
} // namespace

// The distance is measured on the ground as a circle of 3 m. The point (2, 2) is 2.83 m away and
// inside. The point (2.5, 2.5) is 3.54 m away and outside, though each coordinate alone is below
// 3. The hero 10 m up still counts as 1 m away.
TEST_F(xCKmHandsTest, ALitHeroWithinTheAppearRadiusMakesHiddenHandsShow)
{
    struct xSCase
    {
        char const* m_szWhy;
        xCVec3 m_vHero;
        bool m_bLit;
        unsigned m_uState;
    };
    xSCase const aCases[] = {
        {"lit at 2.9 m", xCVec3(2.9f, 0.0f, 0.0f), true, xHS::Showing},
        {"lit at 3.1 m", xCVec3(3.1f, 0.0f, 0.0f), true, xHS::Hidden},
        {"lit on the diagonal inside", xCVec3(2.0f, 0.0f, 2.0f), true, xHS::Showing},
        {"lit in the square's corner, outside the circle", xCVec3(2.5f, 0.0f, 2.5f), true, xHS::Hidden},
        {"height does not count", xCVec3(1.0f, 10.0f, 0.0f), true, xHS::Showing},
        {"no match, close", xCVec3(0.5f, 0.0f, 0.0f), false, xHS::Hidden},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szWhy);
        TearDown();
        SetUp();
        StartHands();
        // One frame with the hero far off shows that the hands start hidden, so the state after
        // the next frame is due to the case alone.
        Step();
        ASSERT_EQ(m_pHands->GetState(), unsigned(xHS::Hidden));
        Place(rCase.m_vHero);
        Light(rCase.m_bLit);
        Step();
        EXPECT_EQ(m_pHands->GetState(), rCase.m_uState);
    }
}

TEST_F(xCKmHandsTest, ShowingLastsItsTimeUnlessTheMatchGoesOutAndHidingAlwaysRunsItsTime)
{
    StartHands();
    Place(xCVec3(2.0f, 0.0f, 0.0f));
    Light(true);
    Step();
    ASSERT_EQ(m_pHands->GetState(), unsigned(xHS::Showing));
    // At 1/30 s a frame this is 87 frames, just short of the 3 s of showing. The 0.2 s that follow
    // add 6 more and pass it.
    Run(2.9f);
    EXPECT_EQ(m_pHands->GetState(), unsigned(xHS::Showing));
    Run(0.2f);
    EXPECT_EQ(m_pHands->GetState(), unsigned(xHS::Searching));

    // The match out: searching hands hide, and hiding runs its 3 s even with a lit hero beside them.
    Light(false);
    Step();
    ASSERT_EQ(m_pHands->GetState(), unsigned(xHS::Hiding));
    // The hero is 2 m away and lit again, which would raise hidden hands. Hiding must not be cut
    // short by that.
    Light(true);
    int iFrames = 0;
    // The bound of 200 frames, more than twice the time expected, ends the loop if the hands never
    // finish hiding.
    while (m_pHands->GetState() == xHS::Hiding && iFrames < 200)
    {
        Step();
        ++iFrames;
    }
    // The tolerance of two and a half frames leaves room for the frame in which the state changes.
    EXPECT_NEAR(float(iFrames) * c_fHeroTestFrame, 3.0f, 2.5f * c_fHeroTestFrame);
    EXPECT_EQ(m_pHands->GetState(), unsigned(xHS::Hidden));
    Step();
    EXPECT_EQ(m_pHands->GetState(), unsigned(xHS::Showing)) << "from hidden they rise again";
    // Showing hands whose match goes out hide at once.
    Light(false);
    Step();
    EXPECT_EQ(m_pHands->GetState(), unsigned(xHS::Hiding));
}

TEST_F(xCKmHandsTest, AStrikeLongerThanTheStrikeTimeKillsAndTheyThenSearch)
{
    StartHands(true);
    ASSERT_EQ(m_pHands->GetState(), unsigned(xHS::Searching));
    EXPECT_FLOAT_EQ(m_pHands->GetPresence().m_fCurrent, 1.0f) << "visible on start: fully present";
    // At 4 m he is outside the appear radius of 3 m but inside the search radius of 5 m. Hands
    // that are already up keep searching there, while hidden ones would stay down.
    Place(xCVec3(4.0f, 0.0f, 0.0f));
    Light(true);
    Step();
    EXPECT_EQ(m_pHands->GetState(), unsigned(xHS::Searching)) << "between strike and search radii";
    Place(xCVec3(1.0f, 0.0f, 0.0f));
    Step();
    ASSERT_EQ(m_pHands->GetState(), unsigned(xHS::Striking));
    // Leaving the strike circle before the strike time: back to searching.
    Run(0.5f);
    Place(xCVec3(2.0f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(m_pHands->GetState(), unsigned(xHS::Searching));
    EXPECT_GT(m_pScene->GetSanity(), 0.0f);
    Place(xCVec3(1.0f, 0.0f, 0.0f));
    Step();
    ASSERT_EQ(m_pHands->GetState(), unsigned(xHS::Striking));
    // Together with the first strike this makes 1.4 s within reach. A timer that carried on from
    // before would have killed by now, but the new strike has lasted only 0.9 s. Another 0.2 s
    // takes it past 1 s.
    Run(0.9f);
    EXPECT_GT(m_pScene->GetSanity(), 0.0f) << "the kill timer restarted with the strike";
    Run(0.2f);
    EXPECT_FLOAT_EQ(m_pScene->GetSanity(), 0.0f);
    EXPECT_NE(m_pHands->GetState(), unsigned(xHS::Hiding));
}

TEST_F(xCKmHandsTest, ThePresenceFadesOverTheAppearTimeAndAZeroTimeJumps)
{
    for (float fAppear : {0.5f, 0.0f})
    {
        SCOPED_TRACE(fAppear);
        TearDown();
        SetUp();
        m_pHands->m_fMeshAppearTime = fAppear;
        StartHands();
        Step();
        EXPECT_FALSE(m_pHands->GetGeometry().IsVisible());
        // The script call raises them with the hero far away and unlit, so the fade can be
        // measured without him.
        m_pHands->Sc_ForceVisibleOn();
        Step();
        ASSERT_EQ(m_pHands->GetState(), unsigned(xHS::Showing));
        EXPECT_TRUE(m_pHands->GetGeometry().IsVisible()) << "drawn from the first frame of presence";
        if (fAppear > 0.0f)
        {
            // One frame of 1/30 s over 0.5 s gives about 0.067. After 0.4 s more, 13 of the 15
            // frames needed have passed, and the last 3 reach 1 and must not go beyond it. With a
            // time of 0 the first frame already gives 1.
            EXPECT_NEAR(m_pHands->GetPresence().m_fCurrent, c_fHeroTestFrame / fAppear, 1e-4f);
            Run(0.4f);
            EXPECT_LT(m_pHands->GetPresence().m_fCurrent, 1.0f);
            Run(0.1f);
        }
        EXPECT_FLOAT_EQ(m_pHands->GetPresence().m_fCurrent, 1.0f);
    }
}

TEST_F(xCKmHandsTest, SavedStatesRestoreTheirPresenceAndBadStatesLoadHidden)
{
    StartHands();
    Step();
    xCKmHandsGoState oState;
    oState.m_eState = xHS::Searching;
    oState.m_bScriptForceVisible = true;
    // The hands were hidden, with no presence. A loaded searching state must show them in full at
    // once, because no fade is played for them.
    m_pHands->LoadGoState(oState);
    EXPECT_EQ(m_pHands->GetState(), unsigned(xHS::Searching));
    EXPECT_FLOAT_EQ(m_pHands->GetPresence().m_fCurrent, 1.0f);
    EXPECT_TRUE(m_pHands->IsScriptForcedVisible());
    xCKmHandsGoState oSaved;
    m_pHands->SaveGoState(oSaved);
    EXPECT_EQ(oSaved.m_eState, unsigned(xHS::Searching));

    xCTestRecordSerializer oRecord(true);
    bool bForce = false;
    unsigned uBad = 9;
    // Writes the base part alone through a qualified call, then the flag and the state by hand, in
    // the order the loader reads them. The state 9 is out of range and has to load as Hidden.
    ASSERT_TRUE(oState.xISerializable::Serialize(oRecord));
    ASSERT_TRUE(oRecord.Serialize(bForce, ""));
    ASSERT_TRUE(oRecord.Serialize(uBad, ""));
    oRecord.StartLoading();
    xCKmHandsGoState oLoaded;
    ASSERT_TRUE(oLoaded.Serialize(oRecord));
    EXPECT_EQ(oLoaded.m_eState, unsigned(xHS::Hidden));
}

TEST_F(xCKmHandsTest, StoredFormsKeepTheFileOrderAndOldHandsHaveNoLight)
{
    xCKmHandsSettingsGo oSettings;
    oSettings.m_fTransitionTime = 2.0f;
    oSettings.m_fAppearRadius = 3.5f;
    oSettings.m_fStrikeTime = 0.75f;
    oSettings.m_fMeshScale = 1.25f;
    oSettings.m_arrMaterials[3] = xCResourceRef("Mat"_xs, "hands.mat"_xs, nullptr);
    xSTestRoundTrip const oTrip = xTestRoundTrip(oSettings);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* const pLoaded = dynamic_cast<xCKmHandsSettingsGo*>(pCopy);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_FLOAT_EQ(pLoaded->m_fTransitionTime, 2.0f);
        EXPECT_FLOAT_EQ(pLoaded->m_fAppearRadius, 3.5f);
        EXPECT_FLOAT_EQ(pLoaded->m_fStrikeTime, 0.75f);
        EXPECT_FLOAT_EQ(pLoaded->m_fMeshScale, 1.25f);
        EXPECT_STREQ(pLoaded->m_arrMaterials[3].GetPath().Sz(), "hands.mat");
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});

    // The floats stand in the file as transition, appear, search, strike radius, strike time, scale.
    xCTestRecordSerializer oFloats(true);
    ASSERT_TRUE(oSettings.Serialize(oFloats));
    std::vector<double> vFloats;
    for (xCTestRecordSerializer::xSToken const& rToken : oFloats.GetTokens())
        if (rToken.m_eKind == xCTestRecordSerializer::eFloat)
            vFloats.push_back(rToken.m_dValue);
    // The next line counts back six values from the end, which needs at least that many to be
    // there.
    ASSERT_GE(vFloats.size(), 6u);
    std::vector<double> const vTail(vFloats.end() - 6, vFloats.end());
    // The comparison can be exact because these values have exact binary forms. The 5.0 and 1.5
    // were not set above; they are the default search and strike radii.
    EXPECT_EQ(vTail, (std::vector<double>{2.0, 3.5, 5.0, 1.5, 0.75, 1.25}));

    xCKmHandsGo oHands;
    oHands.m_pSettings.SetTargetName("HandsSettings"_xs);
    oHands.m_fMeshAppearTime = 0.5f;
    // The old form ends after the appear time, with no light link. Loading must stop there and
    // leave the link without a name, or it would read past the record.
    xCTestRecordSerializer oOld(true);
    ASSERT_TRUE(oHands.xCPosRotGo::Serialize(oOld));
    ASSERT_TRUE(oHands.m_pSettings.Serialize(oOld, ""));
    ASSERT_TRUE(oOld.Serialize(oHands.m_fMeshAppearTime, ""));
    oOld.StartLoading();
    xTestLoadEveryClassWithOneAtMinor(oOld, xCKmHandsGo::c_u32MetaClassId, 0);
    xCKmHandsGo oLoaded;
    ASSERT_TRUE(oLoaded.Serialize(oOld));
    EXPECT_TRUE(oOld.IsAtEnd());
    EXPECT_FLOAT_EQ(oLoaded.m_fMeshAppearTime, 0.5f);
    EXPECT_TRUE(oLoaded.m_pActivatingLight.GetTargetName().IsEmpty());
}

TEST_F(xCKmHandsTest, AVisibleActivatingLightRaisesThemAndKeepsThemSearchingWithoutTheHero)
{
    auto* const pLamp = new xCOmniLightGo;
    pLamp->SetGoName("Lamp"_xs);
    pLamp->SetVisibleOnStart(false);
    m_pHands->m_pActivatingLight.SetTargetName("Lamp"_xs);
    m_pHands->SetVisibleOnStart(false);
    // Start is called directly because StartHands passes no lamp, and the lamp must be in the
    // level to be found by name. It starts dark so that the hands can first be seen hidden.
    Start({Floor(), m_pSettings, m_pHands, pLamp});
    Step();
    ASSERT_FALSE(pLamp->IsVisible());
    EXPECT_EQ(m_pHands->GetState(), unsigned(xHS::Hidden)) << "the hero is 20 m away, unlit";
    pLamp->SetVisible(true);
    Step();
    ASSERT_EQ(m_pHands->GetState(), unsigned(xHS::Showing));
    Run(3.2f);
    EXPECT_EQ(m_pHands->GetState(), unsigned(xHS::Searching));
    Run(1.0f);
    EXPECT_EQ(m_pHands->GetState(), unsigned(xHS::Searching)) << "activated: no hero needed";
    // With the lamp off and the hero unlit and far away, nothing keeps them up, and they hide on
    // the next frame.
    pLamp->SetVisible(false);
    Step();
    EXPECT_EQ(m_pHands->GetState(), unsigned(xHS::Hiding));
}

TEST_F(xCKmHandsTest, TheirChecksAreTheGameObjectsOwn)
{
    // Neither class checks references of its own: unresolved settings and
    // light report nothing, for every kind of check.
    m_pHands->m_pSettings.SetTargetName("NoSuchSettings"_xs);
    m_pHands->m_pActivatingLight.SetTargetName("NoSuchLight"_xs);
    // StartHands cannot be used here, as it asserts that the settings resolve, and this test needs
    // them not to.
    Start({Floor(), m_pSettings, m_pHands});
    ASSERT_EQ(m_pHands->GetSettings(), nullptr);
    for (xSGameCheck::EType eKind : {xSGameCheck::ePreStart, xSGameCheck::ePostStart, xSGameCheck::eSaveGame})
    {
        // A new report for each kind keeps the entries of one check from counting against the
        // next.
        xCGameReport oReport;
        m_pHands->GameCheck(eKind, oReport);
        m_pSettings->GameCheck(eKind, oReport);
        EXPECT_EQ(oReport.GetEntries().GetCount(), 0u) << int(eKind);
    }
}
