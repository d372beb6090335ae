// The driving sequence on a road built in code, stepped at 1/30 s: the road's
// time scale, speed under the throttle, a step off the road, the camera's far
// distance, the touch editions' one light, the road's end, obstacles, the
// pre-warm, and the road data that would divide by zero.
#include "Common/Input/xInputModule.h"
#include "Common/Input/xInputPad.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Game/Calls/xKmCarGo.h"
#include "Tests/KmGame/Calls/xKmCallsTestSupport.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace
{
constexpr float c_fDt = 1.0f / 30.0f;

class xCKmCarTest : public xCKmCallsTest
{
protected:
    void TearDown() override
    {
        // Later fixtures find the move key as the game's options bound it.
        if (m_bMovesSaved)
            for (unsigned i = 0; i < 2; ++i)
            {
                xCInputKeyAction& rMove = xKmGetKeyAction(c_aeMoves[i]);
                std::copy(std::begin(m_aaSavedMoves[i]), std::end(m_aaSavedMoves[i]), std::begin(rMove.m_aValues));
            }
        Drive(2, false);
        Uncount(m_pCar ? m_pCar->m_oEndOfRoad : m_oSpare);
        Uncount(m_pCar ? m_pCar->m_oCrashOnBorder : m_oSpare);
        xCInputModule::GrabFirstPadState().SetVibration(0.0f);
        m_pRoad.Release();
        xCKmCallsTest::TearDown();
        g_oLibraryManager.FlushPendingResources(true);
    }
    // A road along +Z: keys at the given positions, one per second.
    xCResourceRef Road(std::vector<xCVec3> const& positions, char const* name = "road.anm")
    {
        xCResourceRef const oRef("Anim"_xs, xCTStr<char>(name), xTGetMetaClassOf<xCAnimation>());
        m_pRoad = xCAnimation::Request(oRef, xCRscRequest::Default);
        m_pRoad->Unload();
        xCAnimationTrack& rTrack = m_pRoad->_AddTrack("Road"_xs);
        for (unsigned i = 0; i < positions.size(); ++i)
            rTrack.AddEndKey(float(i), xCAnimKeyTr(xCQuaternion::Identity, positions[i]), false);
        m_pRoad->RecomputeDuration();
        return oRef;
    }
    // The car on the road, started without pre-warm unless asked.
    xCKmCarGo& StartCar(xCResourceRef const& road, float preWarm = 0.0f)
    {
        m_pCar = new xCKmCarGo;
        m_pCar->SetGoName("Car"_xs);
        m_pCar->UiSetAnimationRef(road);
        m_pCar->m_fPreWarmTime = preWarm;
        Count(m_pCar->m_oEndOfRoad, m_iEnds);
        Count(m_pCar->m_oCrashOnBorder, m_iCrashes);
        StartWithSignal({m_pCar});
        for (unsigned i = 0; i < 2; ++i)
        {
            xCInputKeyAction& rMove = xKmGetKeyAction(c_aeMoves[i]);
            std::copy(std::begin(rMove.m_aValues), std::end(rMove.m_aValues), std::begin(m_aaSavedMoves[i]));
        }
        m_bMovesSaved = true;
        xKmGetKeyAction(xSKmKeyActions::eMoveUp).SetKeys(xSInputKey::KEY_W);
        return *m_pCar;
    }
    // The car's steps alone, with the key held or not.
    void Drive(int steps, bool up)
    {
        for (int i = 0; i < steps; ++i)
        {
            m_oTime.Increment(c_fDt);
            xCInputModule::GetKeyState(xSInputKey::KEY_W).Update(m_oTime, up);
            xCInputModule::_UpdateKeyActions(m_oTime);
            if (m_pCar)
                m_pCar->_UpdateCar(c_fDt);
        }
    }

    xCTResourcePtr<xCAnimation> m_pRoad;
    xCKmCarGo* m_pCar = nullptr;
    xCGameCallSignal m_oSpare;
    int m_iEnds = 0, m_iCrashes = 0;
    // The moves the tests bind keys to, and their bindings before.
    static constexpr xSKmKeyActions::EType c_aeMoves[2] = {xSKmKeyActions::eMoveUp, xSKmKeyActions::eMoveLeft};
    xSInputKeyActionValue m_aaSavedMoves[2][xCInputKeyAction::c_uValueCount];
    bool m_bMovesSaved = false;
};

std::vector<xCVec3> Straight(float length, unsigned keys)
{
    std::vector<xCVec3> v;
    for (unsigned i = 0; i < keys; ++i)
        v.emplace_back(0.0f, 0.0f, length * float(i) / float(keys - 1));
    return v;
}
} // namespace

TEST_F(xCKmCarTest, TheRoadScaleIsSecondsPerMetreWhenTheRoadHasALength)
{
    struct
    {
        std::vector<xCVec3> m_vKeys;
        float m_fScale;
    } const aCases[] = {
        // 10 m over 2 s.
        {Straight(10.0f, 3), 0.2f},
        // Every key at one place, or a single key: no length to divide by.
        {{xCVec3(1.0f, 0.0f, 1.0f), xCVec3(1.0f, 0.0f, 1.0f), xCVec3(1.0f, 0.0f, 1.0f)}, 0.25f},
        {{xCVec3(1.0f, 0.0f, 1.0f)}, 0.25f},
    };
    unsigned uRoad = 0;
    for (auto const& rCase : aCases)
    {
        std::string const sName = "road" + std::to_string(uRoad++) + ".anm";
        xCKmCarGo oCar;
        oCar.UiSetAnimationRef(Road(rCase.m_vKeys, sName.c_str()));
        oCar.ComputeTimeScale();
        EXPECT_FLOAT_EQ(oCar.GetTimeScale(), rCase.m_fScale) << rCase.m_vKeys.size();
        xCVec3 v3Pos(0.0f, 0.0f, 0.0f);
        xCQuaternion qRot = xCQuaternion::Identity;
        oCar.EvaluateTransform(0.25f, v3Pos, qRot);
        if (rCase.m_fScale == 0.25f)
        {
            // No direction: the pose is left at the origin.
            xExpectNearVec(v3Pos, xCVec3(0.0f, 0.0f, 0.0f));
            EXPECT_TRUE(qRot == xCQuaternion::Identity);
        }
        else
        {
            xExpectNearVec(v3Pos, xCVec3(0.0f, 0.0f, 1.25f));
            xExpectNearVec(qRot.ComputeAt(), xCVec3(0.0f, 0.0f, 1.0f));
        }
    }
}

TEST_F(xCKmCarTest, TheThrottleTakesTheSpeedToTheMaximumAndBackToTheMinimum)
{
    xCKmCarGo& rCar = StartCar(Road(Straight(100.0f, 11)));
    ASSERT_TRUE(rCar.IsActive());
    EXPECT_FLOAT_EQ(rCar.GetSpeed(), rCar.m_fMinSpeed);
    // 1 m/s2 from 0.5 m/s: 0.5 m/s more after 15 steps.
    Drive(15, true);
    EXPECT_NEAR(rCar.GetSpeed(), 1.0f, 1e-4f);
    Drive(30, true);
    EXPECT_FLOAT_EQ(rCar.GetSpeed(), rCar.m_fMaxSpeed);
    // 0.3 m/s2 down once released, never below the minimum.
    Drive(30, false);
    EXPECT_NEAR(rCar.GetSpeed(), 1.2f, 1e-4f);
    Drive(150, false);
    EXPECT_FLOAT_EQ(rCar.GetSpeed(), rCar.m_fMinSpeed);
    // An obstacle at the minimum leaves it there.
    rCar.Sc_HitObstacle();
    EXPECT_FLOAT_EQ(rCar.GetSpeed(), rCar.m_fMinSpeed);
    rCar._SetState(1.4f, 0.0f, 0.0f);
    rCar.Sc_HitObstacle();
    EXPECT_FLOAT_EQ(rCar.GetSpeed(), 0.9f);
}

TEST_F(xCKmCarTest, EachStepOffTheRoadPutsTheCarBackOnItsBorderAndShakesThePad)
{
    xCKmCarGo& rCar = StartCar(Road(Straight(100.0f, 11)));
    for (float fSide : {4.0f, -5.0f})
    {
        m_iCrashes = 0;
        rCar._SetState(1.0f, 0.0f, fSide);
        Drive(1, false);
        EXPECT_FLOAT_EQ(rCar.GetLateralOffset(), fSide > 0.0f ? 3.0f : -3.0f);
        // 1 m/s2 off the road and the 0.3 m/s2 of no throttle.
        EXPECT_NEAR(rCar.GetSpeed(), 1.0f - 1.3f * c_fDt, 1e-5f);
        float const fImpact = rCar.GetVibration().m_fCurrent;
        // Set to the impact value, then one step of its 1/s decay.
        EXPECT_NEAR(fImpact, 1.0f - c_fDt, 1e-5f);
        EXPECT_NEAR(xCInputModule::GetFirstPadState().m_aVibrations[0].GetValue(), fImpact, 1e-5f);
        // The crash's signal runs its calls in the scene's next frame.
        Step(1);
        EXPECT_GE(m_iCrashes, 1) << fSide;
        if (fSide < 0.0f)
            continue;
        // Pushed back in by the impact: on the road the vibration decays at 1/s.
        rCar._SetState(1.0f, 0.0f, 2.0f);
        float const fBefore = rCar.GetVibration().m_fCurrent;
        Drive(3, false);
        EXPECT_NEAR(rCar.GetVibration().m_fCurrent, fBefore - 3.0f * c_fDt, 1e-4f);
    }
}

TEST_F(xCKmCarTest, TheCameraKeepsItsFarDistanceUnlessOneIsGiven)
{
    xCKmCarGo& rCar = StartCar(Road(Straight(100.0f, 11)));
    xCCamera& rCamera = m_oGame.GrabCamera();
    rCamera.SetFar(123.0f);
    rCar.ApplyToGraph(c_fDt, false);
    EXPECT_EQ(rCamera.GetFar(), 123.0f);
    EXPECT_EQ(rCamera.GetHeightFovInDegree(), 70.0f);
    // Behind and above the car, which looks down the road.
    xExpectNearVec(rCamera.GetPos(), rCar.GetPos() + rCar.GetRot().TransformVector(rCar.m_v3CameraPosOffset));
    rCar.m_fCameraFar = 50.0f;
    rCar.ApplyToGraph(c_fDt, false);
    EXPECT_EQ(rCamera.GetFar(), 50.0f);
}

TEST_F(xCKmCarTest, TouchEditionsLightTheRoadWithOneCentredLight)
{
    for (bool bTouch : {false, true})
    {
        g_sKmSku = bTouch ? "Android"_xs : "Steam"_xs;
        xCKmCarGo oCar;
        oCar.m_v3LightOffset = xCVec3(0.8f, 0.5f, 2.0f);
        oCar.StartGameplay();
        EXPECT_TRUE(oCar.m_oLeftLight.IsVisibleOnStart());
        EXPECT_EQ(oCar.m_oRightLight.IsVisibleOnStart(), !bTouch);
        xExpectNearVec(oCar.m_oLeftLight.GetTranslation(), xCVec3(bTouch ? 0.0f : 0.8f, 0.5f, 2.0f));
        xExpectNearVec(oCar.m_oRightLight.GetTranslation(), xCVec3(bTouch ? 0.0f : -0.8f, 0.5f, 2.0f));
        oCar.StopGameplay();
    }
}

TEST_F(xCKmCarTest, TheRoadEndsHalfASecondBeforeItsAnimation)
{
    // 20 m in 2 s: 0.1 s of road per metre.
    xCKmCarGo& rCar = StartCar(Road(Straight(20.0f, 3)));
    ASSERT_FLOAT_EQ(rCar.GetTimeScale(), 0.1f);
    rCar._SetState(1.5f, 0.0f, 0.0f);
    // 0.005 s of road per step at 1.5 m/s: 1.5 s after 300 steps.
    Drive(299, true);
    EXPECT_TRUE(rCar.IsActive());
    EXPECT_LT(rCar.GetRoadTime(), 1.5f);
    Drive(2, true);
    EXPECT_FALSE(rCar.IsActive());
    EXPECT_FALSE(rCar.m_oGeometry.IsVisible());
    EXPECT_EQ(xCInputModule::GetFirstPadState().m_aVibrations[0].GetValue(), 0.0f);
    Step(2);
    EXPECT_EQ(m_iEnds, 1);
}

TEST_F(xCKmCarTest, ThePreWarmRunsItsStepsBeforeTheFirstFrame)
{
    xCKmCarGo& rCar = StartCar(Road(Straight(100.0f, 11)), 1.0f);
    EXPECT_EQ(rCar.GetUpdateCount(), 30u);
    EXPECT_GT(rCar.GetRoadTime(), 0.0f);
}

TEST_F(xCKmCarTest, EqualSpeedBoundsGiveTheMinimumsVibration)
{
    xCKmCarGo& rCar = StartCar(Road(Straight(100.0f, 11)));
    rCar.m_fMinSpeed = rCar.m_fMaxSpeed = 1.0f;
    rCar.m_fVibrationValueForMinSpeed = 0.3f;
    Drive(60, true);
    EXPECT_FLOAT_EQ(rCar.GetSpeed(), 1.0f);
    EXPECT_NEAR(rCar.GetVibration().m_fCurrent, 0.3f, 1e-5f);
    EXPECT_TRUE(std::isfinite(rCar.GetVibration().m_fTarget));
    // Fields that are not numbers are used as stored: the speed's bounds still hold it.
    rCar.m_fAcceleration = std::nanf("");
    Drive(3, true);
    EXPECT_FLOAT_EQ(rCar.GetSpeed(), 1.0f);
}

TEST_F(xCKmCarTest, AMoveKeyOverridesTheStickOnItsAxis)
{
    StartCar(Road(Straight(100.0f, 11)));
    xKmGetKeyAction(xSKmKeyActions::eMoveLeft).SetKeys(xSInputKey::KEY_A);
    xCInputPadState& rPad = xCInputModule::GrabFirstPadState();
    struct
    {
        float m_fUp, m_fDown, m_fLeft, m_fRight;
        bool m_bLeftKey;
        float m_fX, m_fY;
    } const aCases[] = {
        {0.5f, 0.0f, 0.0f, 0.7f, false, -0.7f, 0.5f},
        // Below the threshold of 0.2 an axis counts for nothing.
        {0.1f, 0.0f, 0.15f, 0.0f, false, 0.0f, 0.0f},
        // Both ways: the first less the second.
        {0.6f, 0.3f, 0.0f, 0.0f, false, 0.0f, 0.3f},
        // "Move left" wins its axis whatever the stick says, and only its axis.
        {0.5f, 0.0f, 0.0f, 0.9f, true, 1.0f, 0.5f},
    };
    for (auto const& rCase : aCases)
    {
        rPad.m_aAxes[xSInputPadAxis::LeftStickUp].SetValue(rCase.m_fUp);
        rPad.m_aAxes[xSInputPadAxis::LeftStickDown].SetValue(rCase.m_fDown);
        rPad.m_aAxes[xSInputPadAxis::LeftStickLeft].SetValue(rCase.m_fLeft);
        rPad.m_aAxes[xSInputPadAxis::LeftStickRight].SetValue(rCase.m_fRight);
        m_oTime.Increment(c_fDt);
        xCInputModule::GetKeyState(xSInputKey::KEY_A).Update(m_oTime, rCase.m_bLeftKey);
        xCInputModule::_UpdateKeyActions(m_oTime);
        xCVec2 const v2Direction = xKmGetPadDirection(0.2f);
        EXPECT_NEAR(v2Direction.m_fX, rCase.m_fX, 1e-6f) << rCase.m_fRight << rCase.m_bLeftKey;
        EXPECT_NEAR(v2Direction.m_fY, rCase.m_fY, 1e-6f) << rCase.m_fUp << rCase.m_fDown;
    }
    for (unsigned uAxis : {xSInputPadAxis::LeftStickUp, xSInputPadAxis::LeftStickDown, xSInputPadAxis::LeftStickLeft,
                           xSInputPadAxis::LeftStickRight})
        rPad.m_aAxes[uAxis].SetValue(0.0f);
    m_oTime.Increment(c_fDt);
    xCInputModule::GetKeyState(xSInputKey::KEY_A).Update(m_oTime, false);
    m_oTime.Increment(c_fDt);
    xCInputModule::GetKeyState(xSInputKey::KEY_A).Update(m_oTime, false);
    xCInputModule::_UpdateKeyActions(m_oTime);
}
