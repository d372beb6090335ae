// The sanity-driven camera noise and the game camera: a calm view at full
// sanity, a trembling one as sanity drops, the field-of-view change, an up
// vector along the view, the older stored forms and the staging signals.
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Game/Camera/xKmCameraGo.h"
#include "Game/Camera/xKmCameraSettingsGo.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"
#include "Tests/KmGame/xKmSceneFakes.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Compares cameras before and after the noise is applied, first with a settings object alone and
// then through a camera object in a running scene. The first fixture hands the sanity ratio, the
// time step and the intensity straight to ApplyToCamera, with runtime data that carries the phases
// from call to call. In the second, the ratio comes from the scene, where a dark zone drains the
// sanity. Two tests in between write records field by field in the layout of earlier minors and
// load them. Several expected numbers rest on default amplitudes and frequencies.
xCCamera LookingAlongMinusZ()
{
    xCCamera oCamera;
    oCamera.SetPos(xCVec3(0.1f, 1.6f, 5.3f));
    oCamera.SetLookAt(xCVec3(0.7f, 1.2f, -4.9f), true);
    oCamera.SetRequiredUp(xCVec3(0.0f, 1.0f, 0.0f));
    oCamera.SetHeightFovInDegree(70.0f);
    return oCamera;
}

// Compares exactly, without a tolerance: a view that should be untouched must not differ even by
// rounding.
void ExpectSamePlacement(xCCamera const& a, xCCamera const& b)
{
    EXPECT_EQ(a.GetPos(), b.GetPos());
    EXPECT_EQ(a.GetLookAt(), b.GetLookAt());
    EXPECT_EQ(a.GetRequiredUp(), b.GetRequiredUp());
    EXPECT_EQ(a.GetHeightFovInDegree(), b.GetHeightFovInDegree());
}

class xCKmCameraSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        // The edition is a global string, so it is kept here and put back in TearDown for the
        // tests that follow.
        m_sSku = g_sKmSku;
        g_sKmSku = "Steam"_xs;
        // Gives the phases their starting values, such as 50 for the first move phase, before
        // anything is applied.
        m_oData.Init();
    }
    void TearDown() override { g_sKmSku = m_sSku; }

    xCTString<char> m_sSku;
    xCKmCameraSettingsGo m_oSettings;
    xCKmCameraSettingsGo::xRuntimeData m_oData;
};
} // namespace

TEST_F(xCKmCameraSettingsTest, FullSanityKeepsTheViewExactlyAndThePhasesStill)
{
    m_oSettings.m_fFocalSanityModifier = 12.0f;
    xCCamera oCamera = LookingAlongMinusZ();
    xCCamera const oBefore = oCamera;
    // One second in 30 steps on the same camera, so that even a tiny change per step would add up
    // and show.
    for (int i = 0; i < 30; ++i)
        m_oSettings.ApplyToCamera(m_oData, oCamera, 1.0f, 1.0f / 30.0f, 1.0f);
    ExpectSamePlacement(oCamera, oBefore);
    // Freshly initialised data is the reference: at full sanity time passes without moving a
    // phase.
    xCKmCameraSettingsGo::xRuntimeData oStart;
    oStart.Init();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(m_oData.m_afMovePhases[i], oStart.m_afMovePhases[i]);
        EXPECT_EQ(m_oData.m_afRollPhases[i], oStart.m_afRollPhases[i]);
    }
}

TEST_F(xCKmCameraSettingsTest, LowSanityAdvancesThePhasesAndShakesWithinTheAmplitudes)
{
    xCCamera oCamera = LookingAlongMinusZ();
    xCVec3 const vEye = oCamera.GetPos();
    // The arguments after the camera are the sanity ratio, the time step in seconds and the
    // intensity. A step of 0.5 s takes the first move phase from 50 to 50.275.
    m_oSettings.ApplyToCamera(m_oData, oCamera, 0.0f, 0.5f, 1.0f);
    // At sanity 0 the ramp weighs the base fully: the phases grow by base x dt.
    EXPECT_FLOAT_EQ(m_oData.m_afMovePhases[0], 50.0f + 0.55f * 0.5f);
    EXPECT_FLOAT_EQ(m_oData.m_afMovePhases[1], 0.0f + 0.2f * 0.5f);
    EXPECT_FLOAT_EQ(m_oData.m_afMovePhases[2], 10.0f + 1.0f * 0.5f);
    EXPECT_FLOAT_EQ(m_oData.m_afRollPhases[2], 131.0f + 2.65f * 0.5f);
    // The bound below is the length of the three largest offsets together: the root of the summed
    // squares is about 0.0225, times 2.5 about 0.0562.
    float const fMoved = (oCamera.GetPos() - vEye).GetNorm();
    EXPECT_GT(fMoved, 0.0f);
    // Three axes, each at most 2.5 x its amplitude.
    EXPECT_LT(fMoved, 2.5f * std::sqrt(0.0185f * 0.0185f + 0.0115f * 0.0115f + 0.0055f * 0.0055f) + 1e-5f);
    // The roll turns the up vector but must leave it at unit length.
    EXPECT_NEAR(oCamera.GetRequiredUp().GetNorm(), 1.0f, 1e-5f);
    // Intensity 0 moves nothing, whatever the sanity.
    xCCamera oStill = LookingAlongMinusZ();
    // The phases have already moved on from their start here, so it is the intensity of 0 that
    // keeps the view still.
    m_oSettings.ApplyToCamera(m_oData, oStill, 0.0f, 0.5f, 0.0f);
    ExpectSamePlacement(oStill, LookingAlongMinusZ());
}

TEST_F(xCKmCameraSettingsTest, TheFieldOfViewChangesByTheRampTheModifierAndTheIntensity)
{
    struct xSCase
    {
        float m_fModifier, m_fRatio, m_fIntensity, m_fFov;
    };
    // The rows follow 70 + modifier x (1 - ratio) x intensity: a modifier of 10 at ratio 0.5 and
    // intensity 1 gives 75, and so does ratio 0 at intensity 0.5. At full sanity the modifier has
    // no effect.
    for (xSCase const& rCase :
         {xSCase{0.0f, 0.0f, 1.0f, 70.0f}, xSCase{10.0f, 0.0f, 1.0f, 80.0f}, xSCase{-10.0f, 0.0f, 1.0f, 60.0f},
          xSCase{10.0f, 0.5f, 1.0f, 75.0f}, xSCase{10.0f, 0.0f, 0.5f, 75.0f}, xSCase{10.0f, 1.0f, 1.0f, 70.0f}})
    {
        SCOPED_TRACE(testing::Message() << rCase.m_fModifier << " at " << rCase.m_fRatio);
        m_oSettings.m_fFocalSanityModifier = rCase.m_fModifier;
        xCCamera oCamera = LookingAlongMinusZ();
        // A time step of 0 keeps the phases where they are, so the rows do not depend on their
        // order.
        m_oSettings.ApplyToCamera(m_oData, oCamera, rCase.m_fRatio, 0.0f, rCase.m_fIntensity);
        EXPECT_FLOAT_EQ(oCamera.GetHeightFovInDegree(), rCase.m_fFov);
    }
}

TEST_F(xCKmCameraSettingsTest, AnUpVectorAlongTheViewKeepsItsDirectionForTheFrame)
{
    xCCamera oCamera;
    // The view goes straight up and so does the up vector. Their cross product is zero, and
    // normalising it would put non-finite numbers into the camera.
    oCamera.SetPos(xCVec3(0.0f, 0.0f, 0.0f));
    oCamera.SetLookAt(xCVec3(0.0f, 5.0f, 0.0f), true);
    oCamera.SetRequiredUp(xCVec3(0.0f, 1.0f, 0.0f));
    m_oSettings.ApplyToCamera(m_oData, oCamera, 0.0f, 0.1f, 1.0f);
    xCVec3 const vUp = oCamera.GetRequiredUp();
    EXPECT_TRUE(std::isfinite(vUp.m_fX) && std::isfinite(vUp.m_fY) && std::isfinite(vUp.m_fZ));
    EXPECT_NEAR(vUp.GetNorm(), 1.0f, 1e-4f);
    EXPECT_TRUE(std::isfinite(oCamera.GetLookAt().m_fY));
}

TEST_F(xCKmCameraSettingsTest, OlderSettingsKeepTheFocalDefaults)
{
    // The modifier of 7 differs from the default of 0, which tells a value that was read from one
    // that was left alone.
    xCKmCameraSettingsGo oSource;
    oSource.m_fFocalSanityModifier = 7.0f;
    for (unsigned uMinor : {0u, 1u})
    {
        SCOPED_TRACE(uMinor);
        xCTestRecordSerializer oRecord(true);
        // The base part is written by its qualified name, since the settings' own Serialize would
        // write the current layout. The fields after it must follow in the order the loader reads
        // them.
        ASSERT_TRUE(oSource.xIImmaterialGo::Serialize(oRecord));
        for (xCKmSanityVec3* pVec : {&oSource.m_oMoveIntensity, &oSource.m_oMoveFrequency, &oSource.m_oRollIntensity,
                                     &oSource.m_oRollFrequency})
            ASSERT_TRUE(pVec->Serialize(oRecord, ""));
        // Minor 0 ends after the four vectors; the focal modifier and its ramp follow from minor 1
        // on.
        if (uMinor >= 1)
        {
            ASSERT_TRUE(oRecord.Serialize(oSource.m_fFocalSanityModifier, ""));
            ASSERT_TRUE(oSource.m_oFocalModifierRamp.Serialize(oRecord, ""));
        }
        // Turns the record from writing to reading; everything must be written by now.
        oRecord.StartLoading();
        xTestLoadEveryClassWithOneAtMinor(oRecord, xCKmCameraSettingsGo::c_u32MetaClassId, uMinor);
        xCKmCameraSettingsGo oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oRecord));
        // Catches a loader that reads too few fields, which the values alone might not show.
        EXPECT_TRUE(oRecord.IsAtEnd());
        EXPECT_FLOAT_EQ(oLoaded.m_fFocalSanityModifier, uMinor >= 1 ? 7.0f : 0.0f);
    }
}

TEST_F(xCKmCameraSettingsTest, OlderCamerasLoadWithoutTheFieldsTheyLack)
{
    struct xSCase
    {
        unsigned m_uMinor;
        bool m_bSettings, m_bSignals;
    };
    // The pointer to the settings is stored from minor 1, the two signals from minor 2 and the
    // touch flag from minor 3.
    for (xSCase const& rCase :
         {xSCase{0, false, false}, xSCase{1, true, false}, xSCase{2, true, true}, xSCase{3, true, true}})
    {
        SCOPED_TRACE(rCase.m_uMinor);
        xCKmCameraGo oSource;
        xCTestRecordSerializer oRecord(true);
        ASSERT_TRUE(oSource.xCCameraGameObject::Serialize(oRecord));
        // Minor 0 has four vectors in this place that the later layouts lack. The loader has to
        // read past them to reach the end of the record.
        if (rCase.m_uMinor == 0)
            for (int i = 0; i < 4; ++i)
            {
                xCVec3 v(1.0f, 2.0f, 3.0f);
                ASSERT_TRUE(v.Serialize(oRecord, ""));
            }
        if (rCase.m_bSettings)
        {
            xIGoPtr oPtr;
            oPtr.SetTargetName("CamSettings"_xs);
            ASSERT_TRUE(oPtr.Serialize(oRecord, ""));
        }
        if (rCase.m_bSignals)
        {
            ASSERT_TRUE(oSource.m_oStagingActiveSignal.Serialize(oRecord, ""));
            ASSERT_TRUE(oSource.m_oStagingInactiveSignal.Serialize(oRecord, ""));
        }
        // Stored as off because a camera without stored data has it on; storing true would not
        // show whether the flag was read.
        bool bStored = false;
        if (rCase.m_uMinor >= 3)
        {
            ASSERT_TRUE(oRecord.Serialize(bStored, ""));
        }
        oRecord.StartLoading();
        xTestLoadEveryClassWithOneAtMinor(oRecord, xCKmCameraGo::c_u32MetaClassId, rCase.m_uMinor);
        xCKmCameraGo oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oRecord));
        EXPECT_TRUE(oRecord.IsAtEnd());
        // For minor 0 the name stays empty, as there was no pointer to read.
        EXPECT_STREQ(oLoaded.m_pSettings.GetTargetName().Sz(), rCase.m_bSettings ? "CamSettings" : "");
        // Older data keeps the flag on; minor 3 stored it off.
        EXPECT_EQ(oLoaded.m_bScreenBottomTouch, rCase.m_uMinor < 3);
    }
}

namespace
{
// Counts its firings in an integer owned by someone else, which must outlive the call. Here that
// is the fixture, which deletes the calls in its TearDown.
class xCKmCountingCall : public xIGameCall
{
public:
    explicit xCKmCountingCall(int& count) : m_pCount(&count) {}
    void Call() override { ++*m_pCount; }

private:
    int* m_pCount;
};

class xCKmCameraGoTest : public xCKmHeroTest
{
protected:
    void SetUp() override
    {
        xCKmHeroTest::SetUp();
        m_pSettings = new xCKmCameraSettingsGo;
        m_pSettings->SetGoName("CamSettings"_xs);
        m_pCamera = new xCKmCameraGo;
        m_pCamera->SetGoName("Camera"_xs);
        m_pCamera->m_pSettings.SetTargetName("CamSettings"_xs);
        m_pCamera->SetPos(xCVec3(0.0f, 1.6f, 5.0f));
        m_pCamera->m_vTargetPoint = xCVec3(0.0f, 1.6f, -5.0f);
        // The fixture keeps the ownership of both calls and deletes them itself in TearDown.
        m_pCamera->m_oStagingActiveSignal.AddCall(*new xCKmCountingCall(m_iActive), false);
        m_pCamera->m_oStagingInactiveSignal.AddCall(*new xCKmCountingCall(m_iInactive), false);
    }
    void TearDown() override
    {
        // The calls go first, while the camera that holds the signals is sure to exist. Removing
        // index 0 until the list is empty avoids skipping entries as it shrinks.
        for (xCGameCallSignal* pSignal : {&m_pCamera->m_oStagingActiveSignal, &m_pCamera->m_oStagingInactiveSignal})
            while (!pSignal->GetCalls().IsEmpty())
                delete pSignal->_RemoveCall(0);
        // A test may start the scene without one of the objects. What has no level is deleted
        // here; what has one is left to it.
        if (!m_pSettings->GetLevel())
            delete m_pSettings;
        if (!m_pCamera->GetLevel())
            delete m_pCamera;
        xCKmHeroTest::TearDown();
    }
    // A dark zone that empties sanity in one frame, for the rest of the test.
    void Drain()
    {
        m_pScene->RegisterDarkZone(m_oDark);
        Step();
        m_pScene->UnregisterDarkZone(m_oDark);
    }

    xCKmCameraSettingsGo* m_pSettings = nullptr;
    xCKmCameraGo* m_pCamera = nullptr;
    xCFakeDarkZone m_oDark{0, -1000.0f, 1.0f, -100.0f, 100.0f};
    int m_iActive = 0, m_iInactive = 0;
};
} // namespace

TEST_F(xCKmCameraGoTest, TheNoiseFollowsTheCameraFeedbackOnceTheSceneRuns)
{
    // Outside a running scene the view is calm.
    EXPECT_FLOAT_EQ(m_pCamera->GetNoiseSanityRatio(), 1.0f);
    Start({m_pSettings, m_pCamera});
    ASSERT_EQ(m_pCamera->m_pSettings.GetResolved(), m_pSettings);
    EXPECT_FLOAT_EQ(m_pCamera->GetNoiseSanityRatio(), 1.0f);
    xCCamera oEngine, oGame;
    // The base class version, called by its qualified name, gives the view without noise to
    // compare with.
    m_pCamera->xCCameraGameObject::ApplyToCamera(oEngine);
    m_pCamera->ApplyToCamera(oGame);
    ExpectSamePlacement(oGame, oEngine);

    Drain();
    EXPECT_FLOAT_EQ(m_pCamera->GetNoiseSanityRatio(), m_pScene->GetCameraFeedbackSanityRatio());
    ASSERT_LT(m_pCamera->GetNoiseSanityRatio(), 0.01f);
    // Read after the drain and before the next ApplyToCamera, so that the growth checked below
    // comes from that call.
    float const fPhase = m_pCamera->GetNoiseData().m_afMovePhases[0];
    m_pCamera->xCCameraGameObject::ApplyToCamera(oEngine);
    m_pCamera->ApplyToCamera(oGame);
    EXPECT_GT(m_pCamera->GetNoiseData().m_afMovePhases[0], fPhase);
    EXPECT_NE(oGame.GetPos(), oEngine.GetPos());

    // A new start begins the noise at the same phases again.
    m_pScene->GameStop();
    // Stop and start again bring the phase back to 50, its initial value, although the noise had
    // moved it on.
    m_pScene->GameStart();
    EXPECT_FLOAT_EQ(m_pCamera->GetNoiseData().m_afMovePhases[0], 50.0f);
}

TEST_F(xCKmCameraGoTest, WithoutSettingsTheCameraIsTheEngineCamera)
{
    // The name finds nothing, and the settings object is not given to the scene either. Sanity is
    // drained so that any noise would show against the engine's view.
    m_pCamera->m_pSettings.SetTargetName("Missing"_xs);
    Start({m_pCamera});
    Drain();
    xCCamera oEngine, oGame;
    m_pCamera->xCCameraGameObject::ApplyToCamera(oEngine);
    m_pCamera->ApplyToCamera(oGame);
    ExpectSamePlacement(oGame, oEngine);
}

TEST_F(xCKmCameraGoTest, StagingSignalsFireOnRealChangesOnly)
{
    Start({m_pSettings, m_pCamera});
    // The second call with the same value is not a change and must not fire again. The counts are
    // read after a step, so it does not matter whether the signal fires at once or during the
    // frame.
    m_pCamera->SetCameraStageActive(true);
    m_pCamera->SetCameraStageActive(true);
    Step();
    EXPECT_EQ(m_iActive, 1);
    EXPECT_EQ(m_iInactive, 0);
    m_pCamera->SetCameraStageActive(false);
    m_pCamera->SetCameraStageActive(false);
    Step();
    EXPECT_EQ(m_iActive, 1);
    EXPECT_EQ(m_iInactive, 1);
}

TEST_F(xCKmCameraGoTest, TapToMoveReadsTheBottomTouchFlagOfTheCameraTheContextShows)
{
    Start({m_pSettings, m_pCamera});
    xCCameraSceneContext* const pContext = m_pScene->GetCameraContext();
    ASSERT_NE(pContext, nullptr);
    struct xSCase
    {
        char const* m_szWhat;
        bool m_bShown, m_bFlag, m_bAsks;
    };
    // Both conditions are needed: the last row has the flag set on a camera that the context does
    // not show, and the answer is no.
    for (xSCase const& rCase : {xSCase{"shown and set", true, true, true}, xSCase{"shown, clear", true, false, false},
                                xSCase{"not shown", false, true, false}})
    {
        SCOPED_TRACE(rCase.m_szWhat);
        m_pCamera->m_bScreenBottomTouch = rCase.m_bFlag;
        // The context takes the requested camera as the frame's current one.
        pContext->SetActiveCamera(rCase.m_bShown ? m_pCamera : nullptr);
        // Setting the active camera is a request; this update makes it the current one, which the
        // query reads.
        pContext->PreGameUpdate(m_oTime);
        EXPECT_EQ(xCKmCameraGo::AsksScreenBottomTouch(m_pScene.get()), rCase.m_bAsks);
    }
    // No scene is a valid question and gets no as its answer.
    EXPECT_FALSE(xCKmCameraGo::AsksScreenBottomTouch(nullptr));
}

TEST_F(xCKmCameraGoTest, TheSceneViewIsStillAtFullSanityAndTremblesInTheDark)
{
    // The camera writes the game camera itself every frame.
    m_pCamera->m_bActiveAtStart = true;
    m_pCamera->m_bApplyDirectly = true;
    Start({m_pSettings, m_pCamera});
    xCCamera const& rView = m_oGame.GrabCamera();
    // Takes two positions of the game camera six steps apart. Equal positions mean a still view,
    // different ones a trembling view.
    auto const apart = [&](xCVec3& first, xCVec3& later) {
        Step();
        first = rView.GetPos();
        Step(6); // 0.2 s
        later = rView.GetPos();
    };
    xCVec3 vFirst, vLater;
    Step(10);
    apart(vFirst, vLater);
    EXPECT_EQ(vFirst, vLater);
    EXPECT_EQ(vFirst, xCVec3(0.0f, 1.6f, 5.0f));
    m_pScene->RegisterDarkZone(m_oDark);
    // The zone stays registered while the positions are taken, unlike in Drain, so the sanity
    // cannot recover between the two.
    Step(3);
    apart(vFirst, vLater);
    m_pScene->UnregisterDarkZone(m_oDark);
    EXPECT_NE(vFirst, vLater);
    // The limit sits just above the largest offset of the default amplitudes, about 0.0562: the
    // view trembles around its place and does not drift away.
    EXPECT_LT((vFirst - xCVec3(0.0f, 1.6f, 5.0f)).GetNorm(), 0.06f);
}
