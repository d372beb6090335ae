// The apparition in the hero's scene: her light zone lights the hero but
// never repels, her life and its signal, healing, following the hero in step
// with his walk, her stored form and her editor previews.
#include "Common/Animation/Skeletal/xAnimationTrack.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Game/Apparition/xKmGirlCineBlocs.h"
#include "Game/Apparition/xKmGirlGo.h"
#include "Game/Ghosts/xKmGhostWaypointGo.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Game/Hero/xKmHeroAnimLogic.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <vector>

namespace
{
// Counts how often a signal fires. It keeps a bare pointer to the caller's counter, so the counter
// must still exist whenever the signal can fire.
class xCKmGirlCountingCall : public xIGameCall
{
public:
    explicit xCKmGirlCountingCall(int& count) : m_pCount(&count) {}
    void Call() override { ++*m_pCount; }

private:
    int* m_pCount;
};

// Adds her settings and the apparition to the hero's scene. SetUp only builds and names them, so a
// test can still change fields and links before Start puts them in a level. That split also
// decides who deletes them in TearDown.
class xCKmGirlTest : public xCKmHeroTest
{
protected:
    // The apparition finds her settings by name, so the name given to the settings object and the
    // target name in her link must be the same text. She stands at x = 4, and the positions tested
    // against her light zone are chosen around that point.
    void SetUp() override
    {
        xCKmHeroTest::SetUp();
        m_pSettings = new xCKmGirlSettingsGo;
        m_pSettings->SetGoName("GirlSettings"_xs);
        m_pSettings->m_rrGeometry = Body();
        m_pSettings->m_oLightZone.m_oExtent.m_oExtent = xCExtentUnion(xCVec3(1.5f, 2.0f, 1.5f));
        m_pGirl = new xCKmGirlGo;
        m_pGirl->SetGoName("Girl"_xs);
        m_pGirl->m_pSettings.SetTargetName("GirlSettings"_xs);
        m_pGirl->SetInitialPos(xCVec3(4.0f, 0.0f, 0.0f));
    }
    // Runs from the narrowest owner outwards: the calls hanging on her signal, then objects that
    // never reached a level, then the clips, then the base scene. Some tests also call it by hand,
    // followed by SetUp, to get a fresh scene for each case.
    void TearDown() override
    {
        // The signal's calls were made with new by the test, and _RemoveCall hands each one back
        // to be deleted. This has to come before she is deleted, since the list lives inside her.
        // Index 0 is taken each time because the list shrinks.
        while (!m_pGirl->m_oLifeOverSignal.GetCalls().IsEmpty())
            delete m_pGirl->m_oLifeOverSignal._RemoveCall(0);
        // No level means Start never took the object, as in the tests that only use local objects,
        // so the fixture still has to delete it. An object with a level is left to the base
        // TearDown; deleting it here as well would free it twice.
        if (!m_pSettings->GetLevel())
            delete m_pSettings;
        if (!m_pGirl->GetLevel())
            delete m_pGirl;
        m_vClips.clear();
        xCKmHeroTest::TearDown();
    }
    // Visibility on start has to be set before Start, which is when it is read. The ASSERT leaves
    // this helper only, not the test that called it.
    void StartGirl(bool visible)
    {
        m_pGirl->SetVisibleOnStart(visible);
        Start({Floor(), m_pSettings, m_pGirl});
        ASSERT_EQ(m_pGirl->GetSettings(), m_pSettings);
    }
    // Makes a clip with a single root track that moves from the origin to one metre along z,
    // whatever its length. The duration is recomputed once both keys are in, because the blocs
    // derive their own durations from it. The path test relies on the one-metre walk.
    xCTResourcePtr<xCAnimation> Clip(float duration)
    {
        xCTResourcePtr<xCAnimation> p = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        xCAnimationTrack& rTrack = p->_AddTrack("Bip01"_xs);
        rTrack.AddEndKey(0.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3::Null), false);
        rTrack.AddEndKey(duration, xCAnimKeyTr(xCQuaternion::Identity, xCVec3(0.0f, 0.0f, 1.0f)), false);
        p->RecomputeDuration();
        m_vClips.push_back(p);
        return p;
    }

    xCKmGirlSettingsGo* m_pSettings = nullptr;
    xCKmGirlGo* m_pGirl = nullptr;
    // Holds a reference to each clip made by Clip, so a clip passed on as a temporary lives until
    // TearDown.
    std::vector<xCTResourcePtr<xCAnimation>> m_vClips;
};
} // namespace

TEST_F(xCKmGirlTest, HerZoneLightsWhileSheIsVisibleAndNeverPushes)
{
    StartGirl(true);
    EXPECT_TRUE(m_pGirl->IsUpdateRegistered()) << "mesh loaded and settings resolved";
    // Starting the game puts her zone in the scene's list, and the end of the test checks that
    // stopping takes it out again.
    ASSERT_EQ(m_pScene->GetLightZones().GetFirst(), &m_pGirl->GetLightZone());
    xCVec3 const vBeside(4.5f, 0.5f, 0.5f);
    Step();
    EXPECT_TRUE(m_pScene->IsPositionInAnyLightZone(vBeside));
    EXPECT_FALSE(m_pScene->IsPositionInAnyLightZone(xCVec3(0.0f, 0.5f, 0.0f)));
    // The position lies inside the lit zone, so getting it back unchanged shows that the zone does
    // not repel, rather than that it was out of reach.
    EXPECT_FALSE(m_pGirl->GetLightZone().GetRepelActive(m_pScene->GetGameTime().m_fTotal));
    xExpectNearVec(m_pScene->RepelPositionFromLightZones(vBeside, 0.3f), vBeside, 1e-6f);

    // She moves: her zone goes with her.
    m_pGirl->SetPos(xCVec3(-4.0f, 0.0f, 0.0f));
    // There is no Step between the move and this query, so the zone has to follow her position at
    // once and not at her next update.
    EXPECT_TRUE(m_pScene->IsPositionInAnyLightZone(xCVec3(-4.5f, 0.5f, 0.0f)));
    EXPECT_FALSE(m_pScene->IsPositionInAnyLightZone(vBeside));

    // Hidden, the zone is off at once while the mesh still fades.
    m_pGirl->Sc_HideGirl();
    EXPECT_FALSE(m_pScene->IsPositionInAnyLightZone(xCVec3(-4.5f, 0.5f, 0.0f)));
    Step();
    // One frame after hiding, the fade is still above zero and the mesh is still drawn. Light and
    // mesh therefore end at different times.
    EXPECT_GT(m_pGirl->GetBodyFade().m_fCurrent, 0.0f);
    EXPECT_TRUE(m_pGirl->GetGeometry().IsVisible());

    m_pScene->GameStop();
    EXPECT_EQ(m_pScene->GetLightZones().GetFirst(), nullptr);
    EXPECT_FALSE(m_pGirl->IsUpdateRegistered());
}

// Runs three life speeds for 60 frames, about 2 s, from a full life of 1. At -10 per second a
// frame of 1/30 s takes a third of the life, so it runs out within the first few frames. The many
// frames left over would show a second firing or a life below zero. A speed of +0.5 ends near 2.
TEST_F(xCKmGirlTest, OnlyADrainingLifeFiresItsSignalOnceAndStaysAtZero)
{
    struct xSCase
    {
        float m_fSpeed;
        int m_iFired;
        float m_fLife;
    };
    for (xSCase const& rCase : {xSCase{0.0f, 0, 1.0f}, xSCase{0.5f, 0, 1.0f}, xSCase{-10.0f, 1, 0.0f}})
    {
        SCOPED_TRACE(rCase.m_fSpeed);
        // The framework has already called SetUp once, so each case first discards the scene it
        // finds and builds a new one. The last scene is left for the framework's own TearDown.
        TearDown();
        SetUp();
        int iFired = 0;
        m_pGirl->m_oLifeOverSignal.AddCall(*new xCKmGirlCountingCall(iFired), false);
        // Maximum and speed are set before the start because her life begins at the maximum: the
        // case with speed 0 expects exactly 1 afterwards.
        m_pGirl->m_fMaxLife = 1.0f;
        m_pGirl->m_fLifeSpeed = rCase.m_fSpeed;
        StartGirl(true);
        Step(60);
        EXPECT_EQ(iFired, rCase.m_iFired);
        // A growing life is not capped by the update, only by healing.
        if (rCase.m_fSpeed > 0.0f)
            EXPECT_GT(m_pGirl->GetLife(), 1.0f);
        else
            EXPECT_FLOAT_EQ(m_pGirl->GetLife(), rCase.m_fLife);
    }
}

// Thirty frames make one second, so a life of 1 drained at 0.3 per second stands at 0.7. One heal
// at speed 3 adds 3 * 1/30 = 0.1 and gives 0.8. Ten more would reach 1.8, but the life stops at
// the maximum of 1.
TEST_F(xCKmGirlTest, OneHealAddsOneFramesWorthUpToTheMaximum)
{
    m_pGirl->m_fMaxLife = 1.0f;
    m_pGirl->m_fLifeSpeed = -0.3f;
    m_pGirl->m_fHealSpeed = 3.0f;
    StartGirl(true);
    Step(30);
    float const fDrained = m_pGirl->GetLife();
    ASSERT_NEAR(fDrained, 0.7f, 1e-3f);
    m_pGirl->Sc_Heal();
    // Healing acts inside the call, with no Step in between, so a script has to call it once per
    // frame to heal at the stated speed.
    EXPECT_NEAR(m_pGirl->GetLife(), fDrained + 3.0f * c_fHeroTestFrame, 1e-5f);
    for (int i = 0; i < 10; ++i)
        m_pGirl->Sc_Heal();
    EXPECT_FLOAT_EQ(m_pGirl->GetLife(), 1.0f);
    // A maximum of zero gives a ratio of zero, not a division by it.
    m_pGirl->m_fMaxLife = 0.0f;
    EXPECT_FLOAT_EQ(m_pGirl->GetLifeRatio(), 0.0f);
}

TEST_F(xCKmGirlTest, FollowingTheHeroHerWalkStaysInStepAndTheIdleStartsOnce)
{
    xCKmHeroAnimLogic& rLogic = *m_pHero->GrabHeroAnimLogic();
    // The clips go into the settings before the start, because she works on her own copy of the
    // settings' animation groups.
    m_pSettings->m_aoAnims[xSKmGirlAnim::Idle].AddAlternate()->m_pAnimation = Clip(3.0f);
    m_pSettings->m_aoAnims[xSKmGirlAnim::Walk].AddAlternate()->m_pAnimation = Clip(2.0f);
    m_pGirl->m_v3HeroOffsetPos = xCVec3(1.0f, 0.0f, 0.0f);
    m_pGirl->m_pHero.SetTargetName("Hero"_xs);
    StartGirl(true);
    rLogic.GrabAnimaticGroup(xSKmHeroAnimatic::eWalk)->AddAlternate()->m_pAnimation = Clip(2.0f);
    // Attaching comes after the start, when her link to the hero has been resolved by name.
    m_pGirl->Sc_AttachToHero();

    // The hero's walk is driven here, outside his own update, at its own times.
    xCAnimaticsPlayer& rHeroPlayer = rLogic.GrabAnimaticsPlayer();
    // The blend time of 0 makes the walk current at once, so his animation time is that of the
    // walk from the first update on.
    rHeroPlayer.BlendAnimatic(xSKmHeroAnimatic::eWalk, xCAnimPlayParam::Loop, 0.0f);
    xSTime oTime = m_oTime;
    // The steps are uneven and add up to 0.1, 0.35 and 0.75 s. They stay within the 2 s clips, so
    // neither walk wraps round and the two times can be compared directly.
    for (float fStep : {0.1f, 0.25f, 0.4f})
    {
        SCOPED_TRACE(fStep);
        oTime.Increment(fStep);
        // He is updated before her because she takes her walk time from his. The other way round
        // she would trail by a whole step, up to 0.4 s, against a tolerance of 1e-4.
        rHeroPlayer.Update(oTime);
        ASSERT_TRUE(rLogic.GetIsPlayingWalkAnim());
        m_pGirl->_InternalUpdate(oTime);
        EXPECT_EQ(m_pGirl->m_eState, unsigned(xSKmGirlState::Walk));
        EXPECT_NEAR(m_pGirl->GrabAnimaticsPlayer().GetBlendNode().GetCurrentAnimaticTime(),
                    rLogic.GetCurrentAnimationTime(), 1e-4f);
    }
    // She stands beside his root bone.
    xCMatrix4 oRoot;
    ASSERT_TRUE(m_pHero->GetCurrentRootBoneTransform(oRoot));
    xCQuaternion qRoot;
    // Her offset is given in the root bone's space, so it is turned by the bone's rotation before
    // it is added. This keeps her on the same side of him whichever way he faces.
    qRoot.SetFromMatrix(oRoot);
    xExpectNearVec(m_pGirl->GetPos(), oRoot.GetTranslation() + qRoot.TransformVector(xCVec3(1.0f, 0.0f, 0.0f)));

    // He stops: the idle group starts once and then plays on.
    rHeroPlayer.ClearCurrentAnimaticsGroup();
    oTime.Increment(0.1f);
    m_pGirl->_InternalUpdate(oTime);
    EXPECT_EQ(m_pGirl->m_eState, unsigned(xSKmGirlState::Idle));
    EXPECT_EQ(m_pGirl->GrabAnimaticsPlayer().GetCurrentAnimaticsGroup(), &m_pGirl->GrabAnim(xSKmGirlAnim::Idle));
    xCAnimatic const* const pIdle = m_pGirl->GrabAnimaticsPlayer().GetCurrentAnimatic();
    ASSERT_NE(pIdle, nullptr);
    // The idle clip lasts 3 s, so half a second later it has not run out, and the same animatic
    // must still be current.
    oTime.Increment(0.5f);
    m_pGirl->_InternalUpdate(oTime);
    EXPECT_EQ(m_pGirl->GrabAnimaticsPlayer().GetCurrentAnimatic(), pIdle);
    EXPECT_EQ(m_pGirl->m_eState, unsigned(xSKmGirlState::Idle));
    EXPECT_STREQ(m_pGirl->GetCurrentStateLabel(), "Idle");
}

TEST_F(xCKmGirlTest, StoredFormKeepsItsFieldsAndAnUnknownStateLoadsAsNone)
{
    xStartReflectionForTests();
    xCKmGirlGo oGirl;
    oGirl.m_pSettings.SetTargetName("GirlSettings"_xs);
    oGirl.m_pOmniLight.SetTargetName("Omni"_xs);
    oGirl.m_fOmniIntensity = 0.3f;
    oGirl.m_sLightBone = "HER:Neck"_xs;
    oGirl.m_bHideSpotOutline = false;
    oGirl.m_eState = xSKmGirlState::Walk;
    oGirl.m_oSpotLifeFactor = xCFloatInterval(0.2f, 0.9f);
    xSTestRoundTrip const oTrip = xTestRoundTrip(oGirl);
    // The text and the binary form have to carry the same values, so both copies go through the
    // same checks. They come back as base pointers, and the cast also proves that the right class
    // was created.
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* const pLoaded = dynamic_cast<xCKmGirlGo*>(pCopy);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_STREQ(pLoaded->m_pOmniLight.GetTargetName().Sz(), "Omni");
        EXPECT_FLOAT_EQ(pLoaded->m_fOmniIntensity, 0.3f);
        EXPECT_STREQ(pLoaded->m_sLightBone.Sz(), "HER:Neck");
        EXPECT_FALSE(pLoaded->m_bHideSpotOutline);
        EXPECT_EQ(pLoaded->m_eState, unsigned(xSKmGirlState::Walk));
        EXPECT_FLOAT_EQ(pLoaded->m_oSpotLifeFactor.m_tMin, 0.2f);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});

    // Minor 0: settings, a state out of range, and a flag that is dropped.
    xCTestRecordSerializer oRecord(true);
    ASSERT_TRUE(oGirl.xCPosRotGo::Serialize(oRecord));
    ASSERT_TRUE(oGirl.m_pSettings.Serialize(oRecord, ""));
    unsigned uState = 7;
    bool bDropped = true;
    ASSERT_TRUE(oRecord.Serialize(uState, ""));
    ASSERT_TRUE(oRecord.Serialize(bDropped, ""));
    oRecord.StartLoading();
    xTestLoadEveryClassWithOneAtMinor(oRecord, xCKmGirlGo::c_u32MetaClassId, 0);
    xCKmGirlGo oOld;
    ASSERT_TRUE(oOld.Serialize(oRecord));
    // Reaching the end proves that the dropped flag is still read past. If it were skipped, one
    // token would remain and whatever followed in a real file would be read from the wrong place.
    EXPECT_TRUE(oRecord.IsAtEnd());
    EXPECT_EQ(oOld.m_eState, unsigned(xSKmGirlState::None));
    EXPECT_STREQ(oOld.GetCurrentStateLabel(), "None");
    // Fields the old form lacks keep their constructed values. The object that helped write the
    // record had its bone set to HER:Neck, so HER:Spine2 cannot have come from there.
    EXPECT_FLOAT_EQ(oOld.m_fMaxLife, 5.0f);
    EXPECT_STREQ(oOld.m_sLightBone.Sz(), "HER:Spine2");
}

// A set duration wins: 3 stays 3 for both blocs. With 0 it comes from the 5 s clip. At start 1 and
// speed 2 the animation bloc gives (5 - 1) / 2 = 2, the facial bloc 5 * 2 - 1 = 9. A speed near
// zero gives 0 instead of a huge quotient, and a start of 7, past the clip's end, gives 0 instead
// of a negative time.
TEST_F(xCKmGirlTest, BlocDurationsDivideOrMultiplyByTheSpeed)
{
    xCTResourcePtr<xCAnimation> const pFive = Clip(5.0f);
    struct xSCase
    {
        float m_fDuration;
        float m_fSpeed;
        float m_fStart;
        float m_fAnim;
        float m_fFacial;
    };
    for (xSCase const& rCase : {xSCase{0.0f, 2.0f, 1.0f, 2.0f, 9.0f}, xSCase{0.0f, 1e-8f, 1.0f, 0.0f, 0.0f},
                                xSCase{3.0f, 2.0f, 1.0f, 3.0f, 3.0f}, xSCase{0.0f, 1.0f, 7.0f, 0.0f, 0.0f}})
    {
        SCOPED_TRACE(rCase.m_fSpeed);
        SCOPED_TRACE(rCase.m_fStart);
        xCKmGirlAnimCineBloc oAnim;
        xCKmGirlFacialCineBloc oFacial;
        oAnim.m_pAnim = oFacial.m_pAnim = pFive;
        oAnim.m_fDuration = oFacial.m_fDuration = rCase.m_fDuration;
        oAnim.m_fPlaySpeed = oFacial.m_fPlaySpeed = rCase.m_fSpeed;
        oAnim.m_fAnimStart = oFacial.m_fAnimStart = rCase.m_fStart;
        EXPECT_NEAR(oAnim.GetDuration(), rCase.m_fAnim, 1e-5f);
        EXPECT_NEAR(oFacial.GetDuration(), rCase.m_fFacial, 1e-5f);
    }
    // Without an animation the facial bloc lasts its own duration, 0 by default.
    xCKmGirlFacialCineBloc oEmpty;
    EXPECT_FLOAT_EQ(oEmpty.GetDuration(), 0.0f);
}

TEST_F(xCKmGirlTest, OnlyTheBlocThatStillDrivesHerBlendsHerBackToIdle)
{
    m_pSettings->m_aoAnims[xSKmGirlAnim::Idle].AddAlternate()->m_pAnimation = Clip(3.0f);
    StartGirl(true);
    xCKmGirlAnimCineBloc oFirst;
    xCKmGirlAnimCineBloc oSecond;
    for (xCKmGirlAnimCineBloc* pBloc : {&oFirst, &oSecond})
    {
        pBloc->m_pAnim = Clip(4.0f);
        // Sets the link directly, since these blocs are in no cinematic that would resolve it by
        // name. It has to be set before LoadData, which lends the bloc's animation group to her.
        pBloc->m_pGirl._SetResolved(xSGoPtrResolvingChangeReason::eOther, *m_pGirl);
        pBloc->LoadData();
        ASSERT_TRUE(pBloc->IsGroupLent());
    }
    oFirst.m_fPlaySpeed = 2.0f;
    oFirst.m_fAnimStart = 1.0f;
    xSTime oEnter;
    oEnter.m_fTotal = 0.5f;
    xCAnimaticsPlayer& rPlayer = m_pGirl->GrabAnimaticsPlayer();
    oFirst.Entering(oEnter);
    EXPECT_TRUE(m_pGirl->m_oGoControl.IsCurrent(oFirst));
    EXPECT_EQ(rPlayer.GetCurrentAnimaticsGroup(), &oFirst.GrabGroup());
    EXPECT_NEAR(rPlayer.GetBlendNode().GetCurrentAnimaticTime(), 2.0f, 1e-5f) << "start plus the entering time at speed";

    // The second bloc enters before the first one leaves, as with overlapping blocs. Control has
    // then passed on, so the first exit must change nothing; the second exit blends to idle and
    // releases control.
    oSecond.Entering(xSTime());
    oFirst.Exiting(xSTime());
    EXPECT_EQ(rPlayer.GetCurrentAnimaticsGroup(), &oSecond.GrabGroup()) << "taken over: no blend to idle";
    EXPECT_TRUE(m_pGirl->m_oGoControl.IsCurrent(oSecond));
    oSecond.Exiting(xSTime());
    EXPECT_EQ(rPlayer.GetCurrentAnimaticsGroup(), &m_pGirl->GrabAnim(xSKmGirlAnim::Idle));
    EXPECT_FALSE(m_pGirl->m_oGoControl.IsAnyCurrent());

    // A teleport marker places her facing its ground direction.
    xCGameObject* const pMarker = m_pHero;
    oFirst.m_pTeleport._SetResolved(xSGoPtrResolvingChangeReason::eOther, *pMarker);
    oFirst.Entering(xSTime());
    xExpectNearVec(m_pGirl->GetPos(), pMarker->GetPos());
    // The first bloc was entered again and never exited, yet unloading it must still take its
    // group back from her.
    for (xCKmGirlAnimCineBloc* pBloc : {&oFirst, &oSecond})
    {
        pBloc->UnloadData();
        EXPECT_FALSE(pBloc->IsGroupLent());
    }
}

// The weight is read straight after Entering and Exiting, with no frame between call and check, so
// the bloc switches her face fully on and off by itself.
TEST_F(xCKmGirlTest, TheFacialBlocDrivesHerFacialWeight)
{
    StartGirl(true);
    xCKmGirlFacialCineBloc oBloc;
    oBloc.m_pAnim = Clip(2.0f);
    oBloc.m_pGirl._SetResolved(xSGoPtrResolvingChangeReason::eOther, *m_pGirl);
    oBloc.LoadData();
    oBloc.Entering(xSTime());
    EXPECT_FLOAT_EQ(m_pGirl->GetFacialWeight(), 1.0f);
    Step();
    oBloc.Exiting(xSTime());
    EXPECT_FLOAT_EQ(m_pGirl->GetFacialWeight(), 0.0f);
    oBloc.UnloadData();
}

TEST_F(xCKmGirlTest, HerSpotGetsAZeroOutlineEntryWhileSheIsRegisteredAndFollowsHerAtItsPlacement)
{
    auto* const pSpot = new xCSpotLightGo;
    pSpot->SetGoName("Spot"_xs);
    pSpot->SetInitialPos(xCVec3(4.0f, 2.0f, 1.0f));
    m_pGirl->m_pSpotLight.SetTargetName("Spot"_xs);
    m_pGirl->m_bAttachToLightOnStart = true;
    m_pGirl->SetVisibleOnStart(true);
    // Start is called directly because StartGirl passes no spot, and the spot has to be in the
    // level for her link to find it by name.
    Start({Floor(), m_pSettings, m_pGirl, pSpot});
    xCKmOutlineBlitSettings const* const pEntry = m_pScene->GrabOutlineBlit().FindSettings(*pSpot);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_FALSE(pEntry->m_bEnabled);
    EXPECT_FLOAT_EQ(pEntry->m_fRadius, 0.0f);
    EXPECT_FALSE(pEntry->m_bUseRadius || pEntry->m_bUsePosition);
    // The spot keeps its placement relative to her as she moves.
    EXPECT_TRUE(m_pGirl->IsAttachedToLight());
    // Spot (4, 2, 1) minus apparition (4, 0, 0) gives the offset (0, 2, 1). When she moves to (-2,
    // 0, 0) the spot belongs at (-2, 2, 1).
    xExpectNearVec(m_pGirl->GetSpotBaseOffset(), xCVec3(0.0f, 2.0f, 1.0f));
    m_pGirl->SetPos(xCVec3(-2.0f, 0.0f, 0.0f));
    Step();
    xExpectNearVec(pSpot->GetPos(), xCVec3(-2.0f, 2.0f, 1.0f), 1e-3f);
    EXPECT_TRUE(pSpot->IsVisible());

    m_pScene->GameStop();
    // Removing a level shortens the list, so the first one is fetched anew until none is left.
    while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
        m_pScene->RemoveLevel(*pLevel);
    EXPECT_EQ(m_pScene->GrabOutlineBlit().FindSettings(*pSpot), nullptr) << "removed with her: outlined again";
}

TEST_F(xCKmGirlTest, EditorPreviewsFreezeHerPoseAndFaceAtTheGivenTime)
{
    m_pSettings->m_aoAnims[xSKmGirlAnim::Idle].AddAlternate()->m_pAnimation = Clip(2.0f);
    StartGirl(true);
    xCAnimaticsPlayer& rPlayer = m_pGirl->GrabAnimaticsPlayer();
    ASSERT_EQ(m_pGirl->GrabAnim(xSKmGirlAnim::Idle).GetAlternateCount(), 1u);
    // Her copy of the settings' alternate holds the clip a cinematic names.
    xCTResourcePtr<xCAnimation> const pIdle = Clip(2.0f);
    // The preview looks for the alternate that holds this very animation. Another clip of equal
    // length would not match, so the test puts one it can name into her group.
    m_pGirl->GrabAnim(xSKmGirlAnim::Idle).GetAlternate(0)->m_pAnimation = pIdle;

    // Placed by the matrix, facing its at-axis, posed at 1.25 s and held there.
    xCMatrix4 oPlace;
    oPlace.SetOrientation(xCQuaternion::FromAtAndUp(xCVec3(1.0f, 0.0f, 0.0f), xCVec3(0.0f, 1.0f, 0.0f)));
    oPlace.SetTranslation(xCVec3(2.0f, 0.0f, 3.0f));
    m_pGirl->UiSetCinematicAnimPose(oPlace, pIdle, false, 1.25f);
    xExpectNearVec(m_pGirl->GetPos(), xCVec3(2.0f, 0.0f, 3.0f));
    xExpectNearVec(m_pGirl->GetRot().TransformVector(xCVec3(0.0f, 0.0f, 1.0f)), xCVec3(1.0f, 0.0f, 0.0f));
    xCAnimatic const* const pPosed = rPlayer.GetCurrentAnimatic();
    ASSERT_NE(pPosed, nullptr);
    EXPECT_NEAR(rPlayer.GetBlendNode().GetCurrentAnimaticTime(), 1.25f, 1e-4f);
    // This form takes no matrix and moves only the time within the pose she already holds.
    m_pGirl->UiSetCinematicAnimPose(pIdle, false, 0.5f);
    EXPECT_NEAR(rPlayer.GetBlendNode().GetCurrentAnimaticTime(), 0.5f, 1e-4f);

    // An animation none of her alternates plays leaves the pose as it was.
    m_pGirl->UiSetCinematicAnimPose(Clip(3.0f), false, 2.0f);
    EXPECT_EQ(rPlayer.GetCurrentAnimatic(), pPosed);
    EXPECT_NEAR(rPlayer.GetBlendNode().GetCurrentAnimaticTime(), 0.5f, 1e-4f);
    m_pGirl->UiSetCinematicAnimPose(xCTResourcePtr<xCAnimation>(), false, 2.0f);
    EXPECT_NEAR(rPlayer.GetBlendNode().GetCurrentAnimaticTime(), 0.5f, 1e-4f);

    // Her face: on with an animation, off without one.
    m_pGirl->UiSetCinematicFacial(Clip(1.0f), 0.5f);
    EXPECT_FLOAT_EQ(m_pGirl->GetFacialWeight(), 1.0f);
    m_pGirl->UiSetCinematicFacial(xCTResourcePtr<xCAnimation>(), 0.5f);
    EXPECT_FLOAT_EQ(m_pGirl->GetFacialWeight(), 0.0f);
}

TEST_F(xCKmGirlTest, TheAnimationBlocDrawsHerRootPathFromWhereEnteringPutsHer)
{
    StartGirl(true);
    xCKmGirlAnimCineBloc oBloc;
    oBloc.m_pAnim = Clip(2.0f);
    xRenderTest::xCRecordingImRenderer oRenderer;
    // Returns the first line drawn, or a call with an empty name if there was none. The result is
    // a copy, because the next use clears the recorder.
    auto const path = [&]() {
        oRenderer.Clear();
        oBloc.DebugDraw(oRenderer, xCDebugDrawInfo(), 0.0f);
        for (auto const& rCall : oRenderer.m_aCalls)
            if (rCall.m_sName == "DrawLine3d")
                return rCall;
        return xRenderTest::xSDrawCall();
    };
    EXPECT_TRUE(path().m_sName.empty()) << "no apparition held";
    oBloc.m_pGirl._SetResolved(xSGoPtrResolvingChangeReason::eOther, *m_pGirl);
    oBloc.LoadData();
    // The clip's root walks one metre along z from where she stands.
    xRenderTest::xSDrawCall oPath = path();
    ASSERT_EQ(oPath.m_sName, "DrawLine3d");
    // The values are a flat list of x, y, z, so a third of their number is the point count and one
    // less is the last index.
    std::size_t const uLast = oPath.m_afValues.size() / 3 - 1;
    xExpectNearVec(oPath.GetPoint(0), m_pGirl->GetPos());
    xExpectNearVec(oPath.GetPoint(uLast), m_pGirl->GetPos() + m_pGirl->GetRot().TransformVector(xCVec3(0.0f, 0.0f, 1.0f)));
    // With a teleport target the path starts there, turned to its heading about the vertical.
    xCKmGhostWaypointGo oMark;
    oMark.SetInitialPos(xCVec3(0.0f, 0.0f, 5.0f));
    // Facing x turns the clip's metre along z into a metre along x, so the path runs from (0, 0,
    // 5) to (1, 0, 5). The bloc is never entered: the path is worked out from the target alone.
    oMark.SetInitialRot(xCQuaternion::FromAtAndUp(xCVec3(1.0f, 0.0f, 0.0f), xCVec3(0.0f, 1.0f, 0.0f)));
    oBloc.m_pTeleport._SetResolved(xSGoPtrResolvingChangeReason::eOther, oMark);
    oPath = path();
    xExpectNearVec(oPath.GetPoint(0), xCVec3(0.0f, 0.0f, 5.0f));
    xExpectNearVec(oPath.GetPoint(uLast), xCVec3(1.0f, 0.0f, 5.0f));
    oBloc.UnloadData();
}
