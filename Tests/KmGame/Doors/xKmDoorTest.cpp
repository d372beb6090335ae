// Doors in play: detection by distance, angle, side and interactivity; the
// press table of open, closed and blocked doors; the interaction slot of
// overlapping doors; smart blending; the flap's end; instant script changes;
// colliders and navigation marks by state; the saved state.
#include "Common/Physics/World/xStaticShapes.h"
#include "Game/World/xKmInventoryItemGo.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/KmGame/Doors/xKmDoorTestSupport.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <cmath>


TEST_F(xCKmDoorTest, DetectionByDistanceAngleSideAndInteractivity)
{
    LoadFlaps();
    StartDoor();
    // A detection area that holds every point here, so only the distance rule decides.
    m_pSettings->m_oFrontDetect.SetBox(xCVec3(10.0f, 10.0f, 10.0f));
    xCVec3 const v3Aim(0.55f, 1.2f, 0.0f);
    struct xSCase
    {
        xCVec3 m_v3Pos;
        bool m_bFront;
    };
    // (4.9, 4.9, 0): no axis beyond 5 m but 48 square metres away.
    for (xSCase const& rCase : {xSCase{xCVec3(4.9f, 4.9f, 0.0f), false}, xSCase{xCVec3(4.9f, 0.0f, 0.5f), true},
                                xSCase{xCVec3(5.1f, 0.0f, 0.0f), false}, xSCase{xCVec3(0.55f, 0.0f, 1.5f), true}})
    {
        SCOPED_TRACE(rCase.m_v3Pos.m_fX + rCase.m_v3Pos.m_fY);
        m_pHero->Teleport(rCase.m_v3Pos);
        m_pHero->InstantLookAt(v3Aim);
        bool bFront = false, bBack = false;
        m_pDoor->_DetectPlacement(*m_pHero, bFront, bBack);
        EXPECT_EQ(bFront, rCase.m_bFront);
    }
    // Exactly at the target angle is detected, slightly beyond is not.
    PlaceHero(xCVec3(0.55f, 0.0f, 1.5f), c_fKmPi + 0.6f);
    float const fAngle = m_pHero->ComputeTargetAbsAngle(v3Aim);
    EXPECT_NEAR(fAngle, 0.6f, 1e-4f);
    bool bFront = false, bBack = false;
    m_pSettings->m_fTargetAngle = fAngle;
    m_pDoor->_DetectPlacement(*m_pHero, bFront, bBack);
    EXPECT_TRUE(bFront);
    m_pSettings->m_fTargetAngle = fAngle - 1e-3f;
    m_pDoor->_DetectPlacement(*m_pHero, bFront, bBack);
    EXPECT_FALSE(bFront);
    // A side that is not interactive is never detected.
    m_pSettings->m_fTargetAngle = 0.7853982f;
    m_pDoor->Sc_SetNonInteractiveFront();
    m_pDoor->_DetectPlacement(*m_pHero, bFront, bBack);
    EXPECT_FALSE(bFront);
}

TEST_F(xCKmDoorTest, TheSidesAreasAndWhichSideAnOpenDoorOffers)
{
    LoadFlaps();
    StartDoor();
    struct xSCase
    {
        xCVec3 m_v3Local;
        bool m_bFront;
        bool m_bBack;
    };
    // The default extents: a metre each way around (0.55, 0, +-1).
    for (xSCase const& rCase : {xSCase{xCVec3(0.55f, 0.0f, 1.9f), true, false},
                                xSCase{xCVec3(0.55f, 0.0f, 2.1f), false, false},
                                xSCase{xCVec3(0.55f, 0.0f, -1.5f), false, true}})
    {
        bool bFront = false, bBack = false;
        m_pSettings->DetectPos(*m_pDoor, rCase.m_v3Local, bFront, bBack);
        EXPECT_EQ(bFront, rCase.m_bFront) << rCase.m_v3Local.m_fZ;
        EXPECT_EQ(bBack, rCase.m_bBack) << rCase.m_v3Local.m_fZ;
    }
    // Open towards the back: the front is not offered; closed again, it is.
    m_pDoor->m_bTurnsToFront = false;
    m_pDoor->Sc_SetOpen();
    bool bFront = false, bBack = false;
    m_pSettings->DetectPos(*m_pDoor, xCVec3(0.55f, 0.0f, 1.5f), bFront, bBack);
    EXPECT_FALSE(bFront);
    m_pDoor->Sc_SetClosed();
    m_pSettings->DetectPos(*m_pDoor, xCVec3(0.55f, 0.0f, 1.5f), bFront, bBack);
    EXPECT_TRUE(bFront);
}

TEST_F(xCKmDoorTest, AnOpeningFromTheFrontWalksTheHeroPlaysTheFlapAndFiresTheSignal)
{
    LoadFlaps();
    StartDoor();
    int iOpened = 0;
    Count(m_pDoor->m_oHeroOpensFromFrontSignal, iOpened);
    LightHand();
    Step();
    // Offered: the settings' pictogram, the slot claimed.
    ASSERT_FALSE(m_oInventory.m_vCalls.empty());
    EXPECT_EQ(m_oInventory.m_vCalls.back().m_pOwner, m_pDoor);
    EXPECT_EQ(m_oInventory.m_vCalls.back().m_pPicture, &m_pSettings->m_rrActionPicture);
    Stroke(xSInputKey::KEY_E);
    EXPECT_EQ(m_pDoor->GetState(), xSKmDoorState::HeroOpening);
    EXPECT_EQ(m_oInventory.m_iBounces, 1);
    EXPECT_EQ(m_oInventory.m_vCalls.back().m_pPicture, nullptr);
    EXPECT_TRUE(m_pHero->m_bAutoMoving);
    // The door turns to the front: a pull, with the hand light lit.
    WalkDone();
    Step();
    EXPECT_EQ(iOpened, 1);
    EXPECT_EQ(Flap().GetCurrentPlay().m_pAnimation.Get(), m_pSettings->GetPullFlapAnimation(true, true).Get());
    // The settings lend no hero animation here: the hero, once in place, is left as he is.
    EXPECT_EQ(m_pHero->m_eAction, xSKmHeroAction::None);
    EXPECT_TRUE(m_pHero->CanUseInputs());
    // The leaf's collider while opening is the open one.
    EXPECT_TRUE(m_pDoor->GetOpenCollider()->IsActive());
    EXPECT_FALSE(m_pDoor->GetClosedCollider()->IsActive());
    m_pDoor->_AnimationEndNotif(m_pSettings->GetPullFlapAnimation(true, true), 1.0f, xSAnimEndReason::eEnd);
    EXPECT_EQ(m_pDoor->GetState(), xSKmDoorState::Open);
}

TEST_F(xCKmDoorTest, AnOpenDoorClosesOnlyFromTheSideItSwungTo)
{
    LoadFlaps();
    m_pDoor->m_bInitClosed = false;
    StartDoor();
    LightHand();
    // From the back: nothing happens, the press is eaten.
    PlaceHero(xCVec3(0.55f, 0.0f, -1.5f), 0.0f);
    m_pSettings->m_oBackDetect.SetBox(xCVec3(1.0f, 1.0f, 1.0f));
    m_pDoor->m_bTurnsToFront = true;
    Step();
    Stroke(xSInputKey::KEY_E);
    EXPECT_EQ(m_pDoor->GetState(), xSKmDoorState::Open);
    EXPECT_FALSE(m_pHero->m_bAutoMoving);
    // From the front it closes.
    PlaceHero(xCVec3(0.55f, 0.0f, 1.5f), c_fKmPi);
    Step();
    Stroke(xSInputKey::KEY_E);
    EXPECT_EQ(m_pDoor->GetState(), xSKmDoorState::HeroClosing);
}

TEST_F(xCKmDoorTest, ABlockedDoorFailsWithLightAndShowsTheSentenceWithout)
{
    LoadFlaps();
    m_pDoor->m_bInitBlocked = true;
    StartDoor();
    int iFailed = 0;
    Count(m_pDoor->m_oHeroFailsFromFrontSignal, iFailed);
    // Without light: the sentence, and the door stays shut with no sequence.
    Step();
    Stroke(xSInputKey::KEY_E);
    EXPECT_EQ(m_pDoor->GetState(), xSKmDoorState::Closed);
    EXPECT_FALSE(m_pDoor->HasPendingHeroSequence());
    EXPECT_FALSE(m_pHero->m_bAutoMoving);
    // With light: the failure, its flap animation and its signal.
    LightHand();
    Step();
    Stroke(xSInputKey::KEY_E);
    EXPECT_EQ(m_pDoor->GetState(), xSKmDoorState::HeroFailing);
    EXPECT_TRUE(m_pDoor->GetClosedCollider()->IsActive());
    WalkDone();
    Step();
    EXPECT_EQ(iFailed, 1);
    EXPECT_EQ(Flap().GetCurrentPlay().m_pAnimation.Get(), m_pSettings->GetFailFlapAnimation(true, true).Get());
    m_pDoor->_AnimationEndNotif(m_pSettings->GetFailFlapAnimation(true, true), 1.0f, xSAnimEndReason::eEnd);
    EXPECT_EQ(m_pDoor->GetState(), xSKmDoorState::Closed);
}

TEST_F(xCKmDoorTest, OfTwoOverlappingDoorsTheFirstUpdatedOffersItsPictogram)
{
    LoadFlaps();
    xCKmDoorGo* const pSecond = MakeDoor("Door2"_xs);
    StartDoor({pSecond});
    LightHand();
    m_oInventory.m_vCalls.clear();
    Step();
    ASSERT_EQ(m_oInventory.m_vCalls.size(), 2u);
    EXPECT_EQ(m_oInventory.m_vCalls[0].m_pOwner, m_pDoor);
    EXPECT_NE(m_oInventory.m_vCalls[0].m_pPicture, nullptr);
    EXPECT_EQ(m_oInventory.m_vCalls[1].m_pOwner, pSecond);
    EXPECT_EQ(m_oInventory.m_vCalls[1].m_pPicture, nullptr);
    // The hero cleared the slot at the end of his update: the next frame is the same.
    m_oInventory.m_vCalls.clear();
    Step();
    ASSERT_EQ(m_oInventory.m_vCalls.size(), 2u);
    EXPECT_EQ(m_oInventory.m_vCalls[0].m_pOwner, m_pDoor);
}

TEST_F(xCKmDoorTest, SetClosedDuringSelfOpeningShowsTheClosedPoseAndTheOldEndChangesNothing)
{
    LoadFlaps();
    StartDoor();
    m_pDoor->Sc_SelfOpen();
    ASSERT_EQ(m_pDoor->GetState(), xSKmDoorState::SelfOpening);
    unsigned const uSelfOpen = m_pSettings->GetSelfOpenFlap(true);
    EXPECT_EQ(uSelfOpen, unsigned(xCKmDoorSettingsGo::eFlapPushR));
    EXPECT_TRUE(m_pDoor->GetOpenCollider()->IsActive());
    m_pDoor->Sc_SetClosed();
    EXPECT_EQ(m_pDoor->GetState(), xSKmDoorState::Closed);
    // The still closed pose: the self-open animation at its start, not moving.
    EXPECT_EQ(Flap().GetCurrentPlay().m_pAnimation.Get(), m_pSettings->GetFlapAnimation(uSelfOpen).Get());
    EXPECT_EQ(Flap().GetCurrentPlay().m_oParams.m_fSpeed, 0.0f);
    EXPECT_EQ(Flap().GetCurrentPlay().m_oParams.m_fStartTime, 0.0f);
    EXPECT_TRUE(m_pDoor->GetClosedCollider()->IsActive());
    EXPECT_TRUE(m_pDoor->m_oCloseArea.m_bApplyPending);
    EXPECT_FALSE(m_pDoor->m_oCloseArea.m_bApplyInverted);
    EXPECT_TRUE(m_pDoor->m_oOpenArea.m_bApplyInverted);
    m_pDoor->_AnimationEndNotif(m_pSettings->GetFlapAnimation(uSelfOpen), 1.0f, xSAnimEndReason::eEnd);
    EXPECT_EQ(m_pDoor->GetState(), xSKmDoorState::Closed);
    EXPECT_TRUE(m_pDoor->GetClosedCollider()->IsActive());
    // Self closing is refused from closed; self opening again runs to its end.
    m_pDoor->Sc_SelfClose();
    EXPECT_EQ(m_pDoor->GetState(), xSKmDoorState::Closed);
    m_pDoor->Sc_SelfOpen();
    m_pDoor->_AnimationEndNotif(m_pSettings->GetFlapAnimation(uSelfOpen), 0.5f, xSAnimEndReason::eEnd);
    EXPECT_EQ(m_pDoor->GetState(), xSKmDoorState::SelfOpening);
    m_pDoor->_AnimationEndNotif(m_pSettings->GetFlapAnimation(uSelfOpen), 1.0f, xSAnimEndReason::eCleared);
    EXPECT_EQ(m_pDoor->GetState(), xSKmDoorState::SelfOpening);
    m_pDoor->_AnimationEndNotif(m_pSettings->GetFlapAnimation(uSelfOpen), 1.0f, xSAnimEndReason::eEnd);
    EXPECT_EQ(m_pDoor->GetState(), xSKmDoorState::Open);
}

TEST_F(xCKmDoorTest, ALoadedOpenDoorReappliesItsMarksAtTheNextUpdate)
{
    LoadFlaps();
    StartDoor();
    m_pDoor->Sc_SetOpen();
    Step();
    xCKmDoorGoState oState;
    m_pDoor->SaveGoState(oState);
    EXPECT_FALSE(oState.m_bClosed);
    m_pDoor->Sc_SetClosed();
    Step();
    EXPECT_FALSE(m_pDoor->AreMarksDirty());
    m_pDoor->LoadGoState(oState);
    EXPECT_EQ(m_pDoor->GetState(), xSKmDoorState::Open);
    EXPECT_TRUE(m_pDoor->AreMarksDirty());
    Step();
    EXPECT_FALSE(m_pDoor->AreMarksDirty());
    EXPECT_TRUE(m_pDoor->m_oCloseArea.m_bApplyInverted);
    EXPECT_FALSE(m_pDoor->m_oOpenArea.m_bApplyInverted);
}

TEST_F(xCKmDoorTest, TheCollidersFilterFollowsTheEditionAndTheirPlaceTheSettings)
{
    LoadFlaps();
    StartDoor();
    EXPECT_EQ(m_pDoor->GetOpenCollider()->GetFilter().m_uGroup, xCPhysicFilter::DefaultStatic.m_uGroup);
    EXPECT_EQ(m_pDoor->GetOpenCollider()->GetFilter().m_uMask, xCPhysicFilter::DefaultStatic.m_uMask);
    xCMatrix4 mClosed;
    m_pDoor->GetClosedCollider()->GetTransform(mClosed);
    xExpectNearVec(mClosed.GetTranslation(), xCVec3(0.55f, 1.2f, 0.0f));
    EXPECT_TRUE(m_pDoor->GetClosedCollider()->IsActive());
    EXPECT_FALSE(m_pDoor->GetOpenCollider()->IsActive());
}

TEST_F(xCKmDoorTest, SmartBlendingStartsAtTheNearestKeyBeforeTheLatestStart)
{
    // Ten keys along the front approach, 0.5 s apart: D = 4.5, T = max(3.3, 2.7) = 3.3,
    // so keys 0 to 5 (before the one at 3.0 s) are examined.
    std::vector<xCVec3> vKeys;
    for (int i = 0; i < 10; ++i)
        vKeys.push_back(xCVec3(0.55f, 0.0f, 2.0f - 0.2f * float(i)));
    struct xSCase
    {
        char const* m_szWhy;
        float m_fHeroZ;
        float m_fFlapDuration;
        float m_fOffset;
        float m_fSnapZ;
    };
    for (xSCase const& rCase : {xSCase{"near key 3", 1.41f, 4.0f, 1.5f, 1.4f},
                                xSCase{"near key 8: the last examined, key 5", 0.42f, 4.0f, 2.5f, 1.0f},
                                xSCase{"limited by the flap duration less 1.2", 0.42f, 3.0f, 1.8f, 1.0f}})
    {
        SCOPED_TRACE(rCase.m_szWhy);
        TearDown();
        SetUp();
        LoadFlaps(rCase.m_fFlapDuration);
        m_pSettings->m_oFrontDetect.SetBox(xCVec3(1.0f, 1.0f, 2.0f));
        StartDoor();
        AddAlternate(m_pSettings->GrabPullHeroAnimaticsGroup(true, false), Clip(4.5f, vKeys));
        PlaceHero(xCVec3(0.55f, 0.0f, rCase.m_fHeroZ), c_fKmPi);
        m_pDoor->_StartHeroOpening(true);
        EXPECT_NEAR(m_pDoor->GetStartOffset(), rCase.m_fOffset, 1e-4f);
        xExpectNearVec(m_pHero->m_v3AutoMoveTargetPos, xCVec3(0.55f, 0.0f, rCase.m_fSnapZ));
        // The key's facing (identity: +Z) in the door's frame.
        EXPECT_NEAR(xKmYawOf(m_pHero->m_qTargetRot), 0.0f, 1e-4f);
    }
}

TEST_F(xCKmDoorTest, SmartBlendingWithNoKeyExaminedStartsAtTheBeginningAtTheSnap)
{
    LoadFlaps();
    StartDoor();
    // Two keys over 1 s: T = 0.6 lies before the second key.
    AddAlternate(m_pSettings->GrabPullHeroAnimaticsGroup(true, false),
                 Clip(1.0f, {xCVec3(0.55f, 0.0f, 3.0f), xCVec3(0.55f, 0.0f, 1.0f)}));
    m_pDoor->_StartHeroOpening(true);
    EXPECT_EQ(m_pDoor->GetStartOffset(), 0.0f);
    xExpectNearVec(m_pHero->m_v3AutoMoveTargetPos, m_pSettings->m_v3HeroFrontSnapPos);
    EXPECT_NEAR(std::abs(xKmYawOf(m_pHero->m_qTargetRot)), c_fKmPi, 1e-4f);
}

TEST_F(xCKmDoorTest, WithoutAFlapAnimationTheHeroSequenceStillEnds)
{
    // Nothing loaded: the door must not stay in its opening state for ever.
    StartDoor();
    LightHand();
    Step();
    Stroke(xSInputKey::KEY_E);
    ASSERT_EQ(m_pDoor->GetState(), xSKmDoorState::HeroOpening);
    WalkDone();
    Step();
    EXPECT_EQ(m_pDoor->GetState(), xSKmDoorState::Open);
    EXPECT_TRUE(m_pDoor->GetOpenCollider()->IsActive());
}

TEST_F(xCKmDoorTest, TheBestHeroPositionIsTheLastKeyOfTheSidesGroupOrTheSnap)
{
    LoadFlaps();
    StartDoor();
    xCVec3 v3Pos, v3Dir;
    m_pDoor->ComputeBestHeroPosition(false, v3Pos, v3Dir);
    xExpectNearVec(v3Pos, m_pSettings->m_v3HeroBackSnapPos);
    xExpectNearVec(v3Dir, xCVec3(0.0f, 0.0f, 1.0f));
    // Closed, from the front of a door turning to the front: the pull group.
    AddAlternate(m_pSettings->GrabPullHeroAnimaticsGroup(true, false),
                 Clip(2.0f, {xCVec3(0.55f, 0.0f, 2.0f), xCVec3(0.3f, 0.5f, 0.8f)}));
    m_pDoor->ComputeBestHeroPosition(true, v3Pos, v3Dir);
    xExpectNearVec(v3Pos, xCVec3(0.3f, 0.0f, 0.8f));
    xExpectNearVec(v3Dir, xCVec3(0.0f, 0.0f, 1.0f));
}

TEST_F(xCKmDoorTest, SettingsBeforeTheHeroLendTheirGroupsAfterRegistrationAndTakeThemBack)
{
    AddAlternate(m_pSettings->m_oHeroPushL, Clip(1.0f));
    // Registered before the hero: nothing to lend to until the post-registration.
    m_pLevel->AddGameObject(*m_pSettings);
    Start({Floor(), m_pDoor});
    EXPECT_TRUE(m_pSettings->AreGroupsLent());
    EXPECT_NE(m_pSettings->m_oHeroPushL.m_iId, -1);
    // Empty groups are not lent.
    EXPECT_EQ(m_pSettings->m_oHeroPullL.m_iId, -1);
    m_pScene->GameStop();
    m_pScene->RemoveLevel(*m_pLevel);
    EXPECT_FALSE(m_pSettings->AreGroupsLent());
    EXPECT_EQ(m_pSettings->m_oHeroPushL.m_iId, -1);
}

TEST_F(xCKmDoorTest, WhenTheHeroMovesByTappingTheLeafCollidesInAGroupOfItsOwn)
{
    // A touch edition without the on-screen pad moves by tapping.
    g_sKmSku = "Android"_xs;
    m_oGame.GrabOptions().m_bOnScreenMovePad = false;
    LoadFlaps();
    StartDoor();
    for (xIStaticBox const* pBox : {m_pDoor->GetOpenCollider(), m_pDoor->GetClosedCollider()})
    {
        ASSERT_NE(pBox, nullptr);
        EXPECT_EQ(pBox->GetFilter().m_uGroup, xCKmDoorGo::c_uTouchColliderGroup);
        EXPECT_EQ(pBox->GetFilter().m_uMask, xCKmDoorGo::c_uTouchColliderMask);
    }
    // The marks' flags: the closed leaf obstructs twice over, the swing area once.
    EXPECT_EQ(m_pDoor->m_oCloseArea.GetAreaMark().m_u8Flags, 0x06);
    EXPECT_EQ(m_pDoor->m_oCloseArea.GetAreaMark().m_u8FlagsMask, 0x07);
    EXPECT_EQ(m_pDoor->m_oOpenArea.GetAreaMark().m_u8Flags, 0x02);
    EXPECT_EQ(m_pDoor->m_oOpenArea.GetAreaMark().m_u8FlagsMask, 0x03);
    m_pScene->GameStop();
    EXPECT_EQ(m_pDoor->GetOpenCollider(), nullptr);
}

TEST_F(xCKmDoorTest, ALeafWithoutAnimatedObjectStillOpensAndClosesByItself)
{
    LoadFlaps();
    // The default mesh is not in the test's archives: no animated object plays the flap.
    m_pDoor->m_oGeometry.SetGeometryRef(xCResourceRef("Graphs"_xs, "Enviro/Props/Door/Door_Standard.FBX"_xs, nullptr));
    StartDoor();
    ASSERT_EQ(m_pDoor->m_oGeometry.GetAnimObject(), nullptr);
    m_pDoor->Sc_SelfOpen();
    EXPECT_EQ(m_pDoor->GetState(), xSKmDoorState::Open);
    EXPECT_TRUE(m_pDoor->GetOpenCollider()->IsActive());
    m_pDoor->Sc_SelfClose();
    EXPECT_EQ(m_pDoor->GetState(), xSKmDoorState::Closed);
    EXPECT_TRUE(m_pDoor->GetClosedCollider()->IsActive());
}

TEST_F(xCKmDoorTest, AKeyUsedOnceIsTakenAtTheFirstOpeningAndThePictogramGoesBackToTheDoors)
{
    LoadFlaps();
    auto* const pKey = new xCKmInventoryItemGo;
    pKey->SetGoName("Key"_xs);
    pKey->m_uMaxCount = 1;
    pKey->m_uInitialCount = 1;
    pKey->m_rrIcon = xCResourceRef("Ui"_xs, "key.png"_xs, nullptr);
    m_pDoor->m_oConditionFront.m_pInventoryItemCondition.SetTargetName("Key"_xs);
    StartDoor({pKey});
    pKey->SetCount(1);
    LightHand();
    Step();
    ASSERT_FALSE(m_oInventory.m_vCalls.empty());
    EXPECT_EQ(m_oInventory.m_vCalls.back().m_pPicture, &pKey->m_rrIcon);
    Stroke(xSInputKey::KEY_E);
    EXPECT_EQ(m_pDoor->GetState(), xSKmDoorState::HeroOpening);
    EXPECT_EQ(pKey->GetCurrentCount(), 0u);
    WalkDone();
    Step();
    m_pDoor->_AnimationEndNotif(m_pSettings->GetPullFlapAnimation(true, true), 1.0f, xSAnimEndReason::eEnd);
    ASSERT_EQ(m_pDoor->GetState(), xSKmDoorState::Open);
    // Closed again, the door opens without the key and offers its own pictogram.
    m_pDoor->Sc_SetClosed();
    PlaceHero(xCVec3(0.55f, 0.0f, 1.5f), c_fKmPi);
    LightHand();
    Step();
    EXPECT_EQ(m_oInventory.m_vCalls.back().m_pPicture, &m_pSettings->m_rrActionPicture);
    Stroke(xSInputKey::KEY_E);
    EXPECT_EQ(m_pDoor->GetState(), xSKmDoorState::HeroOpening);
    // The saved state keeps the key used up.
    xCKmDoorGoState oState;
    m_pDoor->SaveGoState(oState);
    EXPECT_TRUE(oState.m_oConditionFront.m_bItemLost);
    EXPECT_FALSE(oState.m_oConditionBack.m_bItemLost);
}

TEST_F(xCKmDoorTest, TheEditorDrawingColoursEachSideByWhatTheHeroWouldMeet)
{
    LoadFlaps();
    StartDoor();
    // The snap spheres, front then back, carry the sides' colours.
    auto const colours = [&] {
        xRenderTest::xCRecordingImRenderer oRenderer;
        xCDebugDrawInfo oInfo;
        oInfo.m_bSelected = true;
        m_pDoor->DebugDraw(oRenderer, oInfo);
        std::vector<xCColor> vColours;
        for (xRenderTest::xSDrawCall const& rCall : oRenderer.m_aCalls)
            if (rCall.m_sName == "DrawSphere")
                vColours.push_back(rCall.m_oColor);
        EXPECT_GE(oRenderer.GetPrimitives("DrawOBox").size(), 2u);
        return vColours;
    };
    // No light: both conditions fail.
    std::vector<xCColor> v = colours();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_TRUE(v[0] == xColors::Red);
    LightHand();
    v = colours();
    EXPECT_TRUE(v[0] == xColors::Green);
    EXPECT_TRUE(v[1] == xColors::White);
    m_pDoor->Sc_Block();
    m_pDoor->Sc_SetNonInteractiveBack();
    v = colours();
    EXPECT_TRUE(v[0] == xColors::Purple);
    EXPECT_TRUE(v[1] == xColors::Gray);
}

TEST_F(xCKmDoorTest, APlaceholderForAMissingFlapFileDoesNotCountAsLoaded)
{
    StartDoor();
    m_pSettings->m_apFlapAnimations[xCKmDoorSettingsGo::eFlapPushR] =
        xCAnimation::Request(xCResourceRef("Anims"_xs, "missing.anim"_xs, nullptr), xCRscRequest::Default);
    ASSERT_FALSE(m_pSettings->m_apFlapAnimations[xCKmDoorSettingsGo::eFlapPushR].IsNull());
    m_pSettings->m_apFlapAnimations[xCKmDoorSettingsGo::eFlapPullL] = Clip(1.0f);
    EXPECT_FALSE(m_pSettings->IsFlapLoaded(xCKmDoorSettingsGo::eFlapPushR));
    // Turning to the front, self opening takes the first loaded of push R, push R lit, pull L.
    EXPECT_EQ(m_pSettings->GetSelfOpenFlap(true), unsigned(xCKmDoorSettingsGo::eFlapPullL));
    EXPECT_EQ(m_pSettings->GetSelfCloseFlap(true), unsigned(xCKmDoorSettingsGo::eFlapNone));
    EXPECT_EQ(&m_pSettings->GetSelfOpenAnimation(true),
              &m_pSettings->m_apFlapAnimations[xCKmDoorSettingsGo::eFlapPullL]);
    EXPECT_TRUE(m_pSettings->GetSelfCloseAnimation(true).IsNull());
    // Without a self-close animation the door does not close by itself.
    m_pDoor->Sc_SetOpen();
    m_pDoor->Sc_SelfClose();
    EXPECT_EQ(m_pDoor->GetState(), xSKmDoorState::Open);
    m_pSettings->m_apFlapAnimations[xCKmDoorSettingsGo::eFlapPushR].Release();
}
