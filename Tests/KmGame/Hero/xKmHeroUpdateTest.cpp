// The hero's frame on a small scene: the stick in camera-relative and tank
// modes, the stick frame, running, the light key's mash ratio, the smoothed
// pose, and the physics character standing on the floor after the start.
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Game/Saves/xKmProfile.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr float c_fPi = 3.14159265f;

class xCKmHeroUpdateTest : public xCKmHeroTest
{
};
} // namespace

TEST_F(xCKmHeroUpdateTest, TheBodyWithItsBonesLetsTheUpdateRun)
{
    Start();
    EXPECT_GE(m_pHero->m_iHandBoneId, 0);
    EXPECT_GE(m_pHero->m_iLeftFootBoneId, 0);
    EXPECT_GE(m_pHero->m_iRightFootBoneId, 0);
    EXPECT_EQ(m_pScene->GetHero(), m_pHero);
    EXPECT_FLOAT_EQ(m_pScene->GetSanity(), 10.0f);
    EXPECT_NEAR(m_pHero->GetRotAngleXZ(), -c_fPi, 1e-5f);
}

TEST_F(xCKmHeroUpdateTest, OneFrameOfTheStickInCameraRelativeMode)
{
    // The hero faces -Z, as the camera looks; the stick's up is y = -1.
    struct xSCase
    {
        char const* m_szWhat;
        float m_fX, m_fY;
        bool m_bBackward;
        // Expected walk (m/s along the facing) and turn (rad/s).
        float m_fSpeed;
        float m_fTurnSpeed;
    } const aCases[] = {
        {"up walks along the camera", 0.0f, -1.0f, false, 1.0f, 0.0f},
        // Within pi/16 of the facing: straight on.
        {"slightly right walks straight", std::sin(0.15f), -std::cos(0.15f), false, 1.0f, 0.0f},
        // 120 degrees away: turns in place at the standing speed.
        {"120 degrees turns in place", std::sin(2.0944f), -std::cos(2.0944f), false, 0.0f, -0.5f * c_fPi},
        {"below the dead zone does nothing", 0.29f, -0.29f, false, 0.0f, 0.0f},
        // Down without backward walk: the stick points behind, he turns.
        {"down turns", 0.0f, 1.0f, false, 0.0f, 0.5f * c_fPi},
        {"down with backward walk walks back", 0.0f, 1.0f, true, -0.5f, 0.0f},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        if (&c != aCases)
        {
            TearDown();
            SetUp();
        }
        m_pHero->m_bAllowBackwardWalk = c.m_bBackward;
        Start();
        float const fYaw0 = m_pHero->GetRotAngleXZ();
        xCVec3 const v3Start = m_pHero->m_v3CurPos;
        bool const bOwnProfile = GrabKmProfile() == nullptr;
        if (bOwnProfile)
            _xInitTermKmProfile(true);
        xCKmProfile* const pProfile = GrabKmProfile();
        ASSERT_NE(pProfile, nullptr);
        float const fWalked = pProfile->m_oLifetimeStats.m_fHeroWalkDistance;
        Stick(c.m_fX, c.m_fY);
        Step();
        xCVec3 const v3Moved = m_pHero->m_v3CurPos - v3Start;
        // The profile counts the walk.
        EXPECT_NEAR(pProfile->m_oLifetimeStats.m_fHeroWalkDistance - fWalked, v3Moved.GetNorm(), 1e-4f);
        if (bOwnProfile)
            _xInitTermKmProfile(false);
        // Facing -Z: forward is -z.
        EXPECT_NEAR(-v3Moved.m_fZ / c_fHeroTestFrame, c.m_fSpeed, 1e-3f);
        EXPECT_NEAR(v3Moved.m_fX, 0.0f, 1e-4f);
        float const fTurned = xKmWrapAngle(m_pHero->GetRotAngleXZ() - fYaw0);
        EXPECT_NEAR(std::abs(fTurned) / c_fHeroTestFrame, std::abs(c.m_fTurnSpeed), 1e-3f);
        if (c.m_fTurnSpeed != 0.0f)
        {
            EXPECT_EQ(fTurned > 0.0f, c.m_fTurnSpeed > 0.0f);
        }
    }
}

TEST_F(xCKmHeroUpdateTest, TankModeTurnsWithTheStickAndWalksBackOnlyWhenAllowed)
{
    struct xSCase
    {
        float m_fX, m_fY;
        bool m_bBackward;
        float m_fTurn;
        float m_fSpeed;
    } const aCases[] = {
        {0.5f, 0.0f, false, -0.5f, 0.0f},
        {0.0f, 1.0f, false, 0.0f, 0.0f},
        {0.0f, 1.0f, true, 0.0f, -0.5f},
        {0.0f, -1.0f, false, 0.0f, 1.0f},
        {0.2f, 0.2f, true, 0.0f, 0.0f},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(std::to_string(c.m_fX) + " " + std::to_string(c.m_fY) + " " + std::to_string(c.m_bBackward));
        if (&c != aCases)
        {
            TearDown();
            SetUp();
        }
        m_oGame.GrabOptions().m_bOnScreenMovePad = true;
        m_oGame.GrabOptions().m_bOnScreenTankControls = true;
        m_pHero->m_bAllowBackwardWalk = c.m_bBackward;
        Start();
        float const fYaw0 = m_pHero->GetRotAngleXZ();
        xCVec3 const v3Start = m_pHero->m_v3CurPos;
        Stick(c.m_fX, c.m_fY);
        Step();
        float const fTurned = xKmWrapAngle(m_pHero->GetRotAngleXZ() - fYaw0);
        // The turn value times the standing (or walking) speed, both pi/2.
        EXPECT_NEAR(fTurned / c_fHeroTestFrame, c.m_fTurn * 0.5f * c_fPi, 1e-3f);
        EXPECT_NEAR(-(m_pHero->m_v3CurPos - v3Start).m_fZ / c_fHeroTestFrame, c.m_fSpeed, 1e-3f);
    }
}

TEST_F(xCKmHeroUpdateTest, TheStickFrameIsClearedInTheDeadZoneAndCapturedAgainByTheNextPush)
{
    Start();
    Stick(0.0f, -1.0f);
    Step();
    ASSERT_TRUE(m_pHero->m_aStickFrame.m_bSet);
    xExpectNearVec(m_pHero->m_aStickFrame.m_v3At, xCVec3(0.0f, 0.0f, -1.0f));
    Stick(0.1f, 0.1f);
    Step();
    EXPECT_FALSE(m_pHero->m_aStickFrame.m_bSet);
    // The camera turned to look along -X: the next push walks that way.
    LookFrom(xCVec3(5.0f, 1.6f, 3.5f), xCVec3(-5.0f, 1.6f, 3.5f));
    Stick(0.0f, -1.0f);
    Step();
    ASSERT_TRUE(m_pHero->m_aStickFrame.m_bSet);
    xExpectNearVec(m_pHero->m_aStickFrame.m_v3At, xCVec3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_pHero->m_aStickFrame.m_v2Stick.m_fY, -1.0f);
}

TEST_F(xCKmHeroUpdateTest, TheSmoothedPoseFollowsAtTenPerSecondWhileItsTimerRuns)
{
    Start();
    Stick(0.0f, -1.0f);
    Step();
    float const k = std::min(10.0f * c_fHeroTestFrame, 1.0f);
    // From the placed position toward the new one by k.
    EXPECT_NEAR(m_pHero->GetPos().m_fZ, 3.5f + k * (m_pHero->m_v3CurPos.m_fZ - 3.5f), 1e-5f);
    EXPECT_NEAR(m_pHero->m_fSmoothPosTimer, 0.5f - c_fHeroTestFrame, 1e-6f);
    ReleaseInputs();
    // Standing: the timer runs out after 0.5 s and the copy then stays.
    Step(14);
    EXPECT_GT(m_pHero->m_fSmoothPosTimer, 0.0f);
    Step(2);
    EXPECT_LE(m_pHero->m_fSmoothPosTimer, 0.0f);
    xCVec3 const v3Frozen = m_pHero->GetPos();
    m_pHero->m_v3CurPos = xCVec3(9.0f, 0.0f, 9.0f);
    Step();
    EXPECT_EQ(m_pHero->GetPos(), v3Frozen);
}

TEST_F(xCKmHeroUpdateTest, AShortRunStrokeKeepsRunningUntilHalfASecondAfterIt)
{
    Start();
    m_pHero->m_bAllowRunAnims = true;
    Stick(0.0f, -1.0f);
    Hold(xSInputKey::KEY_Space, true);
    Step(3);
    Hold(xSInputKey::KEY_Space, false);
    ReleaseInputs();
    // 0.1 s of run; without stick he keeps the run's move until the timer reaches 0.5 s.
    float const fZ = m_pHero->m_v3CurPos.m_fZ;
    Step(11);
    EXPECT_LT(m_pHero->m_v3CurPos.m_fZ, fZ - 11.0f * c_fHeroTestFrame + 1e-3f);
    EXPECT_GT(m_pHero->m_fRunTimer, 0.0f);
    float const fStop = m_pHero->m_v3CurPos.m_fZ;
    Step(3);
    EXPECT_EQ(m_pHero->m_fRunTimer, 0.0f);
    EXPECT_NEAR(m_pHero->m_v3CurPos.m_fZ, fStop - c_fHeroTestFrame, 1e-4f);
}

TEST_F(xCKmHeroUpdateTest, LightPressesRaiseTheMashRatioToOne)
{
    struct xSCase
    {
        char const* m_szSku;
        float m_fApart;
        int m_iPressToOne;
    } const aCases[] = {{"Steam", c_fHeroTestFrame, 4}, {"Steam", 0.1f, 5}, {"Android", c_fHeroTestFrame, 1}};
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(std::string(c.m_szSku) + " " + std::to_string(c.m_fApart));
        if (&c != aCases)
        {
            TearDown();
            SetUp();
        }
        // On the touch edition the on-screen pad is on: he moves with the stick, not by taps.
        m_oGame.GrabOptions().m_bOnScreenMovePad = true;
        Start();
        g_sKmSku = xCTStr<char>(c.m_szSku);
        // A burning match: strokes ask to blow once the ratio reaches 1.
        m_pHero->m_fHandLightCurIntensity = 1.0f;
        // Each press is released before the next frame (a step of the time
        // left to the next press, none for consecutive frames).
        int iPress = 0;
        for (; iPress < 8; ++iPress)
        {
            Stroke(xSInputKey::KEY_F);
            if (m_pHero->GetActionLightMashRatio() == 1.0f)
                break;
            Step(1, c.m_fApart - c_fHeroTestFrame);
        }
        EXPECT_EQ(iPress + 1, c.m_iPressToOne);
    }
}

TEST_F(xCKmHeroUpdateTest, ThePhysicsCharacterStandsOnTheFloorAfterTheStart)
{
    m_pHero->m_bUsePhysicCharacter = true;
    Start({Floor()});
    ASSERT_NE(m_pHero->GetPhysicCharacter(), nullptr);
    xCVec3 const v3Pos = m_pHero->GetPhysicCharacter()->GetPosition();
    // The character's position is its feet.
    EXPECT_NEAR(v3Pos.m_fY, 0.0f, 0.05f);
    EXPECT_NEAR(v3Pos.m_fX, 0.0f, 1e-3f);
    EXPECT_NEAR(v3Pos.m_fZ, 3.5f, 1e-3f);
    // He walks on it through the character.
    Stick(0.0f, -1.0f);
    Step(30);
    EXPECT_NEAR(m_pHero->m_v3CurPos.m_fZ, 2.5f, 0.05f);
    EXPECT_NEAR(m_pHero->GetPhysicCharacter()->GetPosition().m_fY, 0.0f, 0.05f);
    // At rest the feet are on the floor, not the sweep's 4 cm into it: the
    // eye on his root bone stays at its height.
    EXPECT_NEAR(m_pHero->GetPhysicCharacter()->GetPosition().m_fY, 0.0f, 0.005f);
    EXPECT_NEAR(m_pHero->m_v3CurPos.m_fY, 0.0f, 0.005f);
}

TEST_F(xCKmHeroUpdateTest, ABodyWithoutItsBonesIsReportedAndTheHeroStandsStill)
{
    struct xSCase
    {
        char const* m_szWhat;
        bool m_bBody;
        char const* m_szHandBone;
        std::vector<std::string> m_vReported;
    } const aCases[] = {
        {"a whole body", true, "HIM:LeftHand", {}},
        {"no hand bone", true, "Missing", {"Could not find hand bone named Missing"}},
        {"no body", false, "HIM:LeftHand", {"No body graphic object found"}},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        if (&c != aCases)
        {
            TearDown();
            SetUp();
        }
        if (!c.m_bBody)
            m_pHero->m_oBody.SetGeometryRef(xCResourceRef());
        m_pHero->m_sHandBoneName = xCTStr<char>(c.m_szHandBone);
        Start();
        xCGameReport oReport;
        m_pHero->GameCheck(xSGameCheck::ePostStart, oReport);
        // The hero's own entries (the components report their own, as the lens layer).
        std::vector<std::string> vReported;
        for (unsigned i = 0; i < oReport.GetEntries().GetCount(); ++i)
        {
            std::string const sText = oReport.GetEntries()[i]->GetText().Sz();
            if (sText.starts_with("No body") || sText.starts_with("Could not find") || sText.starts_with("Body mesh"))
            {
                vReported.push_back(sText);
                EXPECT_EQ(oReport.GetEntries()[i]->GetLevel(), xSGameReportLevel::EType(2));
            }
        }
        EXPECT_EQ(vReported, c.m_vReported);
        Stick(0.0f, -1.0f);
        Step();
        bool const bMoves = c.m_vReported.empty();
        EXPECT_EQ(m_pHero->m_v3CurPos.m_fZ < 3.5f, bMoves);
    }
}

TEST_F(xCKmHeroUpdateTest, AMatchBurnsOutOnceOrIsBlownByTheScriptOnlyWhileItBurns)
{
    Start();
    m_pHero->m_oBurnTimer.SetCurrentValue(0.1f);
    m_pHero->m_oBurnTimer.ForceStart(m_oTime.m_fTotal);
    Step();
    EXPECT_TRUE(m_pHero->m_bMatchWasLit);
    EXPECT_FALSE(m_pHero->m_oAnimInputs.m_bBurnedOut);
    // The frame after its end it is noted as burned out, once.
    int iBurnedOut = 0;
    for (int i = 0; i < 8; ++i)
    {
        Step();
        iBurnedOut += m_pHero->m_oAnimInputs.m_bBurnedOut ? 1 : 0;
    }
    EXPECT_EQ(iBurnedOut, 1);
    EXPECT_GT(m_pHero->m_fMatchEndTime, 0.0f);
    EXPECT_FALSE(m_pHero->HasHandLightActive());

    // A blow asked while nothing burns is dropped; while a match burns it puts it out.
    m_pHero->Sc_BlowMatch();
    Step();
    EXPECT_FALSE(m_pHero->m_oAnimInputs.m_bBlown);
    m_pHero->m_oBurnTimer.SetCurrentValue(10.0f);
    m_pHero->m_oBurnTimer.ForceStart(m_oTime.m_fTotal);
    Step();
    m_pHero->Sc_BlowMatch();
    Step();
    EXPECT_TRUE(m_pHero->m_oAnimInputs.m_bBlown);
    EXPECT_TRUE(m_pHero->m_bBlewMatchThisFrame);
    EXPECT_FALSE(m_pHero->HasHandLightActive());
    Step();
    EXPECT_FALSE(m_pHero->m_oAnimInputs.m_bBurnedOut);
    EXPECT_FALSE(m_pHero->m_bBlewMatchThisFrame);
}

TEST_F(xCKmHeroUpdateTest, TheSpotsAreAimedFromTheirPlacesAtTheHandsPointAndDisabledOnesStay)
{
    Start();
    // Registration aims both at (0, 1.4, 0.4) in the hero's space.
    struct xSSpot
    {
        xCGoCptSpotLight const* m_pSpot;
        xCVec3 m_v3From;
    } const aSpots[] = {{&m_pHero->m_oSpotFront, xCVec3(0.0f, 2.5f, 2.0f)},
                        {&m_pHero->m_oSpotBack, xCVec3(0.0f, 2.5f, -1.0f)}};
    for (xSSpot const& s : aSpots)
    {
        xExpectNearVec(s.m_pSpot->GetTranslation(), s.m_v3From, 1e-6f);
        xCVec3 const v3Wanted = (xCVec3(0.0f, 1.4f, 0.4f) - s.m_v3From).GetNormalized();
        xExpectNearVec(s.m_pSpot->GetOrientation().ComputeAt(), v3Wanted, 1e-4f);
    }
    // With the back spot off it keeps its aim; an extra rotation turns the front one.
    xCQuaternion const qBack = m_pHero->m_oSpotBack.GetOrientation();
    m_pHero->m_bSpotBackEnabled = false;
    m_pHero->m_qSpotFrontRot = xKmYawRotation(0.5f * c_fKmPi);
    m_pHero->SetHandLightSpotsPosition(xCVec3(0.0f, 2.5f, 5.0f));
    EXPECT_EQ(m_pHero->m_oSpotBack.GetOrientation().m_fW, qBack.m_fW);
    xCVec3 const v3At = m_pHero->m_oSpotFront.GetOrientation().ComputeAt();
    // Straight ahead, turned a quarter about up: along x.
    EXPECT_NEAR(std::abs(v3At.m_fX), 1.0f, 1e-4f);
    EXPECT_NEAR(v3At.m_fY, 0.0f, 1e-4f);
}

// The spots hang under the hero's node, so their places in his frame follow
// him through the world; the registration also gives the game its text font,
// which the unregistration takes back.
TEST_F(xCKmHeroUpdateTest, TheSpotsFollowTheHeroAndTheGameTakesHisTextFont)
{
    Start();
    EXPECT_FALSE(m_oGame.GetTextFont().IsNull());
    m_pHero->Teleport(xCVec3(4.0f, 0.0f, -2.0f), xKmYawRotation(0.5f * c_fKmPi));
    Step();
    xC3dLightBase* const pFront = m_pHero->m_oSpotFront.GetLight();
    ASSERT_NE(pFront, nullptr);
    pFront->ForceUpdateWorldTransformRec();
    // Facing +x, the front spot's (0, 2.5, 2) lies 2 m ahead of him.
    xExpectNearVec(pFront->GetWorldMatrix().GetTranslation(), m_pHero->m_v3CurPos + xCVec3(2.0f, 2.5f, 0.0f), 1e-3f);
    m_pScene->GameStop();
    m_pScene->RemoveLevel(*m_pLevel);
    EXPECT_EQ(m_pHero->m_oSpotFront.GetLight() ? m_pHero->m_oSpotFront.GetLight()->GetParent() : nullptr, nullptr);
    EXPECT_TRUE(m_oGame.GetTextFont().IsNull()) << "the font goes with the hero that gave it";
}

// The first omni light's top shadow follows the front spot when asked: the
// front spot's own cone without a placed spot light, else the placed one's
// (which the hero carries above him) with a small jitter.
TEST_F(xCKmHeroUpdateTest, TheOmniBorrowsItsTopShadowFromTheFrontSpotOnlyWhenAsked)
{
    xCSpotLightGo* const pPlaced = new xCSpotLightGo;
    pPlaced->SetGoName("ShadowSpot"_xs);
    Start({pPlaced});
    xC3dLightBaseShadow oShadow;
    m_pHero->SetHandLightSpotsPosition(xCVec3(0.0f, 1.4f, 0.4f));
    EXPECT_FALSE(m_pHero->m_oOmni.GetTopShadowOverride(oShadow));

    m_pHero->m_bOmniShadowFromSpot = true;
    m_pHero->SetHandLightSpotsPosition(xCVec3(0.0f, 1.4f, 0.4f));
    ASSERT_TRUE(m_pHero->m_oOmni.GetTopShadowOverride(oShadow));
    // Facing -z from (0, 0, 3.5): the front spot's (0, 2.5, 2) is at z 1.5.
    xExpectNearVec(oShadow.m_vOrigin, m_pHero->m_v3CurPos + xCVec3(0.0f, 2.5f, -2.0f));
    xCVec3 const v3Aim = (xCVec3(0.0f, 1.4f, 0.4f) - xCVec3(0.0f, 2.5f, 2.0f)).GetNormalized();
    xExpectNearVec(oShadow.m_vDirection, xCVec3(-v3Aim.m_fX, v3Aim.m_fY, -v3Aim.m_fZ), 1e-4f);
    // Asked again, it replaces its entry rather than piling up.
    m_pHero->SetHandLightSpotsPosition(xCVec3(0.0f, 1.4f, 0.4f));
    EXPECT_EQ(m_pHero->m_oOmni.GetShadowOverrides().GetCount(), 1u);

    m_pHero->m_oShadowSpotLight.SetTargetName("ShadowSpot"_xs);
    xC3dLightBaseShadow oPlacedShadow;
    oPlacedShadow.m_vDirection = xCVec3(0.0f, -1.0f, 0.0f);
    oPlacedShadow.m_vOrigin = xCVec3(1.0f, 2.0f, 3.0f);
    oPlacedShadow.m_fHalfAngle = 0.4f;
    pPlaced->SetShadowOverride(oPlacedShadow, pPlaced);
    m_pHero->SetHandLightSpotsPosition(xCVec3(0.0f, 1.4f, 0.4f));
    // Carried 2.5 m above his smoothed place and 0.75 m to his right (-x in
    // his frame, +x in the world while he faces -z).
    xExpectNearVec(pPlaced->GetPos(), m_pHero->m_v3SmoothPos + xCVec3(0.75f, 2.5f, 0.0f));
    ASSERT_TRUE(m_pHero->m_oOmni.GetTopShadowOverride(oShadow));
    EXPECT_EQ(m_pHero->m_oOmni.GetShadowOverrides().GetCount(), 1u);
    xExpectNearVec(oShadow.m_vOrigin, oPlacedShadow.m_vOrigin, 1e-6f);
    EXPECT_FLOAT_EQ(oShadow.m_fHalfAngle, 0.4f);
    xCVec3 const v3Jitter = oShadow.m_vDirection - oPlacedShadow.m_vDirection;
    for (float const f : {v3Jitter.m_fX, v3Jitter.m_fY, v3Jitter.m_fZ})
        EXPECT_LE(std::abs(f), 0.05f + 1e-6f);

    m_pHero->m_bOmniShadowFromSpot = false;
    m_pHero->SetHandLightSpotsPosition(xCVec3(0.0f, 1.4f, 0.4f));
    EXPECT_FALSE(m_pHero->m_oOmni.GetTopShadowOverride(oShadow));
}

// The debug drawing shows the hero's shapes only for a highlighted or selected
// hero, and nothing at all of an unmarked one on touch editions.
TEST_F(xCKmHeroUpdateTest, TheDebugDrawingShowsTheShapesOfAMarkedHeroOnly)
{
    Start();
    Step();
    xRenderTest::xCRecordingImRenderer oRenderer;
    xCDebugDrawInfo oInfo;
    auto const count = [&](char const* name) {
        unsigned n = 0;
        for (xRenderTest::xSDrawCall const& c : oRenderer.m_aCalls)
            n += c.m_sName == name;
        return n;
    };
    // Unmarked, only the components draw (the spots' arrows).
    m_pHero->DebugDraw(oRenderer, oInfo);
    unsigned const uComponentArrows = count("DrawArrow");
    EXPECT_EQ(count("DrawCircleXZ"), 0u);
    EXPECT_EQ(count("DrawOBox"), 0u);
    oRenderer.Clear();
    oInfo.m_bSelected = true;
    m_pHero->DebugDraw(oRenderer, oInfo);
    bool bPlace = false;
    for (xRenderTest::xSDrawCall const& c : oRenderer.m_aCalls)
        if (c.m_sName == "DrawCircleXZ" && c.m_afValues.back() == 0.2f)
        {
            xExpectNearVec(c.GetPoint(0), m_pHero->GetPos() + xCVec3(0.0f, 0.05f, 0.0f));
            bPlace = true;
        }
    EXPECT_TRUE(bPlace) << "the reported place";
    EXPECT_GT(count("DrawArrow"), uComponentArrows) << "the facing";
    EXPECT_EQ(count("DrawOBox"), 1u);
    EXPECT_EQ(count("DrawSphere"), 0u) << "no match burns";

    xCTString<char> const sSku = g_sKmSku;
    g_sKmSku = "Android"_xs;
    oRenderer.Clear();
    oInfo.m_bSelected = false;
    m_pHero->DebugDraw(oRenderer, oInfo);
    EXPECT_TRUE(oRenderer.m_aCalls.empty());
    g_sKmSku = sSku;
}
