// The visibility blocs (hidden lights, show and hide, a light kept lit), the
// float method blocs (noise with fades, ramps, old data, the editor curve),
// the pad vibration bloc in its direct and scheduled modes and the particle bloc.
#include "Common/Animation/Blocs/xCineBlocParticle.h"
#include "Common/Animation/Blocs/xFloatMethodCineBloc.h"
#include "Common/Animation/Blocs/xInputPadVibrationCineBloc.h"
#include "Common/Animation/Blocs/xLightOverrideCineBloc.h"
#include "Common/Animation/Blocs/xShowHideCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Input/xInputModule.h"
#include "Common/Input/xInputPad.h"
#include "Common/Kernel/Scheduling/xScheduleStep.h"
#include "Common/Math/Curves/xPerlinNoise.h"
#include "Common/Render/Scene/x3dRootNode.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Tests/Animation/Blocs/xCineBlocSceneTest.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <limits>
#include <string>
#include <vector>

namespace
{
// Keeps every value its float setter receives.
class xCFloatSinkGo : public xCGameObject
{
    xMETA_CLASS(xCFloatSinkGo, xCGameObject, 0x7E5C1E40u);

public:
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        // The method is found by this number. SetMethodId in the tests must use the same one, or
        // the delegate calls nothing.
        xMETA_METHOD(oClass, 0x7E5C1E41u, Sc_SetLevel, "level"_xs);
    }
    // Appending, not overwriting, lets a test check how many times and in which order the setter
    // was called.
    void Sc_SetLevel(float level) { m_vfValues.push_back(level); }

    std::vector<float> m_vfValues;
};
} // namespace

xREGISTER_CLASS(xCFloatSinkGo);

namespace
{
// Reads the first vibration value of the first pad. That state belongs to the input module and is
// shared by the whole program, not by one bloc.
float PadLevel()
{
    return xCInputModule::GetFirstPadState().m_aVibrations[0].GetValue();
}

class xSenseCineBlocsTest : public xCCineBlocSceneTest
{
protected:
    void TearDown() override
    {
        xCCineBlocSceneTest::TearDown();
        // The pad state outlives the fixture, so a level left by one test would be the starting
        // level of the next.
        xCInputModule::GrabFirstPadState().SetVibration(0.0f);
    }
    // The visibility given here takes effect when the scene starts, so lights are placed before
    // Start.
    xCOmniLightGo& PlaceLight(char const* name, bool visible)
    {
        xCOmniLightGo& rLight = Place(new xCOmniLightGo(), name);
        rLight.SetVisibleOnStart(visible);
        return rLight;
    }
    static xSTime At(float total)
    {
        xSTime oTime;
        oTime.m_fTotal = total;
        return oTime;
    }
};
} // namespace

TEST_F(xSenseCineBlocsTest, DisableAllLightsShowsExactlyTheLightsItHid)
{
    xCOmniLightGo& rOn = PlaceLight("On", true);
    xCOmniLightGo& rOff = PlaceLight("Off", false);
    xCOmniLightGo& rHiddenMeanwhile = PlaceLight("Hidden", true);
    Start();
    ASSERT_TRUE(rOn.IsVisible());
    ASSERT_FALSE(rOff.IsVisible());
    auto& rBloc = AddBloc(new xCLightOverrideCineBloc(), 0.0f);
    Play();
    // Two and not three: the light that was already off is not listed, and so the bloc does not
    // switch it on at the exit.
    EXPECT_EQ(rBloc.GetHiddenLights().GetCount(), 2u);
    EXPECT_FALSE(rOn.IsVisible());
    // Other logic during the span: an unlisted light shown, a listed one hidden.
    rOff.SetVisible(true);
    rHiddenMeanwhile.SetVisible(false);
    Step(2.0f);
    // The exit goes through the list alone and shows what is on it. It does not look at what
    // happened to those lights during the span.
    EXPECT_TRUE(rOn.IsVisible());
    EXPECT_TRUE(rOff.IsVisible()) << "not listed: keeps what other logic gave it";
    EXPECT_TRUE(rHiddenMeanwhile.IsVisible()) << "listed: shown at the exit";
    EXPECT_TRUE(rBloc.GetHiddenLights().IsEmpty());
}

// A light whose level goes away during the span is not touched at the exit.
TEST_F(xSenseCineBlocsTest, DisableAllLightsForgetsLightsThatLeftTheScene)
{
    PlaceLight("Kept", true);
    Start();
    // A second level holds the light that will leave, so that it can be taken out of the scene
    // while the fixture's own level stays.
    xCGameLevel oOther;
    xCOmniLightGo* const pGone = new xCOmniLightGo();
    pGone->SetVisibleOnStart(true);
    oOther.AddGameObject(*pGone);
    m_pScene->AddLevel(oOther, true);
    auto& rBloc = AddBloc(new xCLightOverrideCineBloc(), 0.0f);
    Play();
    EXPECT_EQ(rBloc.GetHiddenLights().GetCount(), 2u);
    // The level goes while its light is still on the bloc's list; the Step after this runs the
    // exit in that state. It also takes the local level out of the scene before the level goes out
    // of scope.
    m_pScene->RemoveLevel(oOther);
    Step(2.0f);
    EXPECT_TRUE(rBloc.GetHiddenLights().IsEmpty());
    // Without a scene the bloc does nothing.
    m_oCinematic.m_oContext.m_pScene = nullptr;
    // The bloc enters again, now with no scene to collect lights from, and its list must stay
    // empty.
    Play();
    EXPECT_TRUE(rBloc.GetHiddenLights().IsEmpty());
}

TEST_F(xSenseCineBlocsTest, ShowHideGivesItsVisibilityAndTheOppositeAndCanForceALight)
{
    xCOmniLightGo& rLight = PlaceLight("Lamp", true);
    auto& rBox = Place(new xCBlocTestMoverGo(), "Box");
    Start();
    // Switched off before Play so that the saved state is False and can be told from the forced
    // True.
    rLight.SetCameraEnabled(false);
    auto& rHide = AddBloc(new xCShowHideCineBloc(), 0.0f);
    rHide.m_pGo.SetTargetName("Box"_xs);
    rHide.m_bShow = false;
    rHide.m_bForceLightVisibility = true; // not a light: ignored
    auto& rForce = AddBloc(new xCShowHideCineBloc(), 0.0f);
    rForce.m_pGo.SetTargetName("Lamp"_xs);
    rForce.m_bForceLightVisibility = true;
    // The box is hidden before the bloc enters, so showing it at the exit cannot be a return to a
    // saved state; it is the opposite of m_bShow.
    rBox.SetVisible(false);
    Play();
    EXPECT_FALSE(rBox.IsVisible());
    EXPECT_TRUE(rLight.IsCameraEnabled());
    // The entry saves the light's camera flag before forcing it. This saved value, and not the
    // opposite of the forced one, is what the exit puts back.
    EXPECT_EQ(rForce.GetSavedCameraEnabled().GetValue(), xCTriBool::False);
    rLight.SetCameraEnabled(false); // a camera switches it off meanwhile
    Step(0.5f);
    EXPECT_TRUE(rLight.IsCameraEnabled()) << "forced again at every update";
    // The time is now 1.5, past the end of the span, so this step runs the exits of the two blocs.
    Step(1.0f);
    EXPECT_TRUE(rBox.IsVisible()) << "shown at the exit whatever it was before";
    EXPECT_FALSE(rLight.IsVisible()) << "the opposite of show";
    EXPECT_FALSE(rLight.IsCameraEnabled()) << "the saved state back";
}

TEST_F(xSenseCineBlocsTest, ShowHideWithoutTargetDoesNothingAndIsReported)
{
    Start();
    auto& rBloc = AddBloc(new xCShowHideCineBloc(), 0.0f);
    rBloc.m_pGo.SetTargetName("Nobody"_xs);
    // The capture has to exist before GameCheck runs, or the reported line would not be in it.
    xCLogCapture oLog;
    Play();
    Step(2.0f);
    xCGameReport oReport;
    rBloc.GameCheck(xSGameCheck::ePreStart, oReport, nullptr);
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find("Unknown Go in show/hide: Pointer (Game object): Nobody not found", oLine));

    // Before minor 4 the show flag was not stored: true.
    xCTestRecordSerializer oLoader(false);
    xCMetaClassSaveInfo oBase(*xTGetMetaClassOf<xICineBloc>());
    xCMetaClassSaveInfo oShow(*xTGetMetaClassOf<xCShowHideCineBloc>());
    // Minor 2 is below 4, so the reader must not expect the flag in the record.
    oShow.m_uVersionMin = 2;
    oLoader.GrabClassSaveInfos().AddCopy(oBase);
    oLoader.GrabClassSaveInfos().AddCopy(oShow);
    xCShowHideCineBloc oSource;
    // The source has the opposite of the expected value, so a true in the result can only come
    // from the reader's side and not from the source.
    oSource.m_bShow = false;
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSource.Serialize(oSaver));
    // The source is written in today's form and the flag is then dropped by its name, which leaves
    // the record as the older version had it. Were the flag still expected, the reader would run
    // out of step with the tokens.
    for (auto const& rToken : oSaver.GetValues())
        if (rToken.m_sName != "m_bShow")
            oLoader.Add(rToken);
    xCShowHideCineBloc oRead;
    ASSERT_TRUE(oRead.Serialize(oLoader));
    EXPECT_TRUE(oLoader.IsAtEnd());
    EXPECT_TRUE(oRead.m_bShow);
}

TEST_F(xSenseCineBlocsTest, NoiseMethodFadesAroundItsMean)
{
    xCFloatNoiseMethodCineBloc oBloc;
    oBloc.m_fMean = 2.0f;
    oBloc.m_fMagnitude = 3.0f;
    // The noise is sampled at ten times the local time, so 0.15 reads it at 1.5. Only the noise
    // part is faded: 0.15 / 0.3 = 0.5 halves it, while the mean of 2 stays whole.
    float const fNoise = [](float t) { return 3.0f * xCPerlinNoise1d::InterpolatedNoise25(t * 10.0f); }(0.15f);
    EXPECT_NEAR(oBloc.ComputeValueAt(0.15f), 2.0f + fNoise * 0.5f, 1e-5f) << "fade in: halved";
    // At 0.85 of a duration of 1 the noise is read at 8.5, and (1 - 0.85) / 0.3 = 0.5 halves it
    // again.
    float const fLate = 3.0f * xCPerlinNoise1d::InterpolatedNoise25(8.5f);
    EXPECT_NEAR(oBloc.ComputeValueAt(0.85f), 2.0f + fLate * 0.5f, 1e-5f) << "fade out: halved";
    EXPECT_NEAR(oBloc.ComputeValueAt(0.5f), 2.0f + 3.0f * xCPerlinNoise1d::InterpolatedNoise25(5.0f), 1e-5f);
    // Without magnitude nothing is added to the mean, so the comparison can be exact.
    oBloc.m_fMagnitude = 0.0f;
    for (float t : {0.0f, 0.4f, 1.0f})
        EXPECT_EQ(oBloc.ComputeValueAt(t), 2.0f);

    xCFloatNoiseMethodCineBloc oShort;
    // A duration this short gives a single point, placed at its end. The longer one gives 11
    // points, which fits one point per 0.1 with both ends included.
    oShort.SetDuration(0.05f);
    xCTVector<xCVec2> vPoints;
    oShort.GetUiPoints(vPoints);
    ASSERT_EQ(vPoints.GetCount(), 1u);
    EXPECT_EQ(vPoints[0].m_fX, 0.05f);
    oShort.SetDuration(1.0f);
    // The same vector is passed again with a point still in it. The count of 11 and not 12 shows
    // that GetUiPoints clears it first.
    oShort.GetUiPoints(vPoints);
    EXPECT_EQ(vPoints.GetCount(), 11u);

    // Version 1.0 stored no fades: they stay 0.3 s.
    xCTestRecordSerializer oLoader(false);
    xCMetaClassSaveInfo oBase(*xTGetMetaClassOf<xICineBloc>());
    xCMetaClassSaveInfo oNoise(*xTGetMetaClassOf<xCFloatNoiseMethodCineBloc>());
    oNoise.m_uVersionMin = 0;
    oLoader.GrabClassSaveInfos().AddCopy(oBase);
    oLoader.GrabClassSaveInfos().AddCopy(oNoise);
    xCFloatNoiseMethodCineBloc oSource;
    // A fade different from the default, so that a value leaking through from the source would be
    // noticed.
    oSource.m_fFadeInDuration = 0.7f;
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSource.Serialize(oSaver));
    for (auto const& rToken : oSaver.GetValues())
        if (rToken.m_sName != "m_fFadeInDuration" && rToken.m_sName != "m_fFadeOutDuration")
            oLoader.Add(rToken);
    xCFloatNoiseMethodCineBloc oRead;
    ASSERT_TRUE(oRead.Serialize(oLoader));
    EXPECT_TRUE(oLoader.IsAtEnd());
    EXPECT_EQ(oRead.m_fFadeInDuration, 0.3f);
    EXPECT_EQ(oRead.m_fFadeOutDuration, 0.3f);
}

TEST_F(xSenseCineBlocsTest, MethodBlocsCallAFloatSetterOfAnObject)
{
    xCFloatSinkGo& rSink = Place(new xCFloatSinkGo(), "Sink");
    Start();
    auto& rRamp = AddBloc(new xCFloatRampMethodCineBloc(), 0.0f);
    rRamp.SetDuration(2.0f);
    rRamp.m_fMagnitude = 3.0f;
    rRamp.m_oDelegate.GrabTarget().SetTargetName("Sink"_xs);
    rRamp.m_oDelegate.SetMethodId(0x7E5C1E41u);
    // Placed at 10, well after the ramp has ended, so the calls of the two blocs do not mix in the
    // sink.
    auto& rNoise = AddBloc(new xCFloatNoiseMethodCineBloc(), 10.0f);
    rNoise.m_fMagnitude = 0.0f;
    rNoise.m_fMean = 7.0f;
    rNoise.m_oDelegate.GrabTarget().SetTargetName("Sink"_xs);
    rNoise.m_oDelegate.SetMethodId(0x7E5C1E41u);
    Play();
    Step(1.0f);
    // The time goes from 1 to 2.5, past the ramp's end at 2. The last call is made at the local
    // time 2 and gives the full 3; unclamped it would give 3.75.
    Step(1.5f);
    ASSERT_EQ(rSink.m_vfValues.size(), 3u);
    EXPECT_FLOAT_EQ(rSink.m_vfValues[0], 0.0f);
    EXPECT_FLOAT_EQ(rSink.m_vfValues[1], 1.5f);
    EXPECT_FLOAT_EQ(rSink.m_vfValues[2], 3.0f) << "the last update, at the clamped local time";
    // The time reaches 10.5, inside the noise bloc's span. With a magnitude of 0 it sends its
    // mean, exactly 7.
    Step(8.0f);
    Step(0.5f);
    EXPECT_EQ(rSink.m_vfValues.back(), 7.0f);
    // A method that does not exist is not called.
    rRamp.m_oDelegate.SetMethodId(0x7E5C1E4Fu);
    // Unloaded after the id was changed, so the next Play loads the blocs again with the new id.
    // The count is taken after this, and only calls from the second run can change it.
    m_oCinematic.UnloadBlocsData();
    std::size_t const uCount = rSink.m_vfValues.size();
    Play();
    Step(0.5f);
    EXPECT_EQ(rSink.m_vfValues.size(), uCount);
}

TEST_F(xSenseCineBlocsTest, PadVibratesDirectlyAlongTheCurve)
{
    Start();
    auto& rBloc = AddBloc(new xCInputPadVibrationCineBloc(), 1.0f);
    rBloc.SetDuration(2.0f);
    rBloc.m_fMagnitude = 0.5f;
    // A level set by someone else beforehand shows that the bloc replaces the pad's vibration and
    // does not add to it.
    xCInputModule::GrabFirstPadState().SetVibration(0.9f);
    Play();
    Step(1.5f);
    // The bloc starts at 1, so the local time is 0.5 and the ramp gives 0.5 x 0.5 / 2 = 0.125.
    EXPECT_NEAR(PadLevel(), 0.125f, 1e-6f);
    rBloc.Entering(At(0.7f));
    EXPECT_EQ(PadLevel(), 0.0f) << "the curve at the start, whatever the entry's time";
    rBloc.Update(At(1.0f));
    EXPECT_NEAR(PadLevel(), 0.25f, 1e-6f);
    rBloc.Update(At(2.0f));
    EXPECT_NEAR(PadLevel(), 0.5f, 1e-6f);
    rBloc.Exiting(At(2.0f));
    EXPECT_EQ(PadLevel(), 0.0f);

    // The level is magnitude x time / 2, held between 0 and 1: 3 x 0.5 / 2 = 0.75, while 3 x 1.8 /
    // 2 = 2.7 is cut to 1. Infinity is expected to give 0 and not 1, so a clamp alone is not
    // enough; values that are not finite need their own case, and NaN would also fail ordinary
    // comparisons.
    struct
    {
        float m_fMagnitude, m_fTime, m_fLevel;
    } const aCases[] = {{3.0f, 0.5f, 0.75f}, {3.0f, 2.0f / 3.0f, 1.0f}, {3.0f, 1.8f, 1.0f}, {-1.0f, 1.0f, 0.0f},
                        // damaged magnitudes: no vibration
                        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.0f},
                        {std::numeric_limits<float>::infinity(), 1.0f, 0.0f}};
    for (auto const& rCase : aCases)
    {
        rBloc.m_fMagnitude = rCase.m_fMagnitude;
        rBloc._SetRampVibration(rCase.m_fTime);
        EXPECT_NEAR(PadLevel(), rCase.m_fLevel, 1e-5f) << rCase.m_fMagnitude << " at " << rCase.m_fTime;
    }
}

namespace
{
// Reads the pad at its priority in the scene's scheduler.
class xCPadReaderStep : public xIScheduleStep
{
public:
    explicit xCPadReaderStep(int priority) : xIScheduleStep(priority, "Reader"_xs) {}
    // Notes the level the pad has at the moment this step runs, which shows whether the bloc's
    // step came before or after it.
    void StepRun(xSTime const&) override { m_vfLevels.push_back(PadLevel()); }
    std::vector<float> m_vfLevels;
};
} // namespace

TEST_F(xSenseCineBlocsTest, PadScheduledModeSetsAtItsPriorityAndStopsAtTheExit)
{
    Start();
    auto& rBloc = AddBloc(new xCInputPadVibrationCineBloc(), 0.0f);
    rBloc.SetDuration(2.0f);
    // Set before Play, because the bloc refuses a new priority while it is active.
    rBloc.SetSceneSchedulePriority(50);
    // Higher priorities run first: 60, then the bloc's 50, then 40. The two readers therefore see
    // the pad before and after the bloc sets it in the same frame.
    xCPadReaderStep oBefore(60);
    xCPadReaderStep oAfter(40);
    m_pScene->GrabScheduler().AddStep(oBefore);
    m_pScene->GrabScheduler().AddStep(oAfter);
    Play();
    ASSERT_NE(rBloc.GetScheduleStep(), nullptr);
    EXPECT_EQ(rBloc.GetScheduleStep()->GetPriority(), 50);
    rBloc.SetSceneSchedulePriority(10);
    EXPECT_EQ(rBloc.GetSceneSchedulePriority(), 50) << "not while active";
    Step(1.0f);
    EXPECT_EQ(PadLevel(), 0.0f) << "the update only stores the time";
    // Step moves the cinematic without running the scheduler; Frame runs the scheduler once. The
    // later reader sees 1.0 / 2 = 0.5 and not 0.55, so the frame did not advance the stored time.
    Frame(0.1f);
    ASSERT_EQ(oAfter.m_vfLevels.size(), 1u);
    EXPECT_EQ(oBefore.m_vfLevels.back(), 0.0f) << "runs before the bloc's step";
    EXPECT_NEAR(oAfter.m_vfLevels.back(), 0.5f, 1e-6f) << "runs after it";
    // The time passes the end at 2. The exit takes the bloc's step away and also sets the pad to
    // 0, since no later step would do so.
    Step(1.5f);
    EXPECT_EQ(rBloc.GetScheduleStep(), nullptr);
    EXPECT_EQ(PadLevel(), 0.0f) << "stopped at the exit";
    rBloc.SetSceneSchedulePriority(10);
    EXPECT_EQ(rBloc.GetSceneSchedulePriority(), 10);
    // The readers are local objects known to the scheduler, so they are taken out before they go
    // out of scope.
    m_pScene->GrabScheduler().RemoveStep(oBefore);
    m_pScene->GrabScheduler().RemoveStep(oAfter);

    // Version 1.0 stored no priority: it plays directly.
    xCTestRecordSerializer oLoader(false);
    xCMetaClassSaveInfo oBase(*xTGetMetaClassOf<xICineBloc>());
    xCMetaClassSaveInfo oPad(*xTGetMetaClassOf<xCInputPadVibrationCineBloc>());
    oPad.m_uVersionMin = 0;
    oLoader.GrabClassSaveInfos().AddCopy(oBase);
    oLoader.GrabClassSaveInfos().AddCopy(oPad);
    xCTestRecordSerializer oSaver(true);
    // The bloc being saved has a priority of 10, which the loop below leaves out. Direct mode in
    // the result is therefore the value for old data, not one that was read.
    ASSERT_TRUE(rBloc.Serialize(oSaver));
    for (auto const& rToken : oSaver.GetValues())
        if (rToken.m_sName != "m_iSceneSchedulePriority")
            oLoader.Add(rToken);
    xCInputPadVibrationCineBloc oRead;
    ASSERT_TRUE(oRead.Serialize(oLoader));
    EXPECT_TRUE(oLoader.IsAtEnd());
    EXPECT_EQ(oRead.GetSceneSchedulePriority(), xCInputPadVibrationCineBloc::c_iDirectMode);
}

TEST_F(xSenseCineBlocsTest, ParticleEmitterLivesUnderTheRootForTheSpan)
{
    Start();
    xI3dGraphNode& rRoot = m_pScene->GrabSceneGraph().GrabRootNode();
    // The spans are 1 to 3 for this bloc and the single moment 4 for the flash. The steps below
    // bring the time to 1.5, 3.5 and 4.5.
    auto& rBloc = AddBloc(new xCCineBlocParticle(), 1.0f);
    rBloc.m_fDuration = 2.0f;
    rBloc.m_oParticleSetting.CreateDefaultSphereBillboardSetup();
    auto& rFlash = AddBloc(new xCCineBlocParticle(), 4.0f);
    rFlash.m_fDuration = 0.0f;
    Play();
    EXPECT_EQ(rBloc.GetEmitter(), nullptr);
    Step(1.5f);
    ASSERT_NE(rBloc.GetEmitter(), nullptr);
    EXPECT_EQ(rBloc.GetEmitter()->GetNode(), &rRoot);
    // The addresses are compared: the effect works on the bloc's own setting and not on a copy, so
    // the setting must live as long as the emitter does.
    EXPECT_EQ(rBloc.GetEmitter()->GetEffect().GetEffectSetting(), &rBloc.m_oParticleSetting) << "built from the setting";
    {
        // A copy takes the setting and no emitter.
        xCCineBlocParticle oCopy(rBloc);
        // The copy is inactive even though it is taken from an active bloc. Sharing the emitter's
        // pointer would let the copy's end destroy an emitter it does not own.
        EXPECT_EQ(oCopy.GetEmitter(), nullptr);
        EXPECT_FALSE(oCopy.IsActive());
        EXPECT_EQ(oCopy.m_fDuration, 2.0f);
        EXPECT_EQ(oCopy.m_oParticleSetting.m_oEmitSettings.GetSettings().GetCount(),
                  rBloc.m_oParticleSetting.m_oEmitSettings.GetSettings().GetCount());
        // Makes the comparison above mean something: two empty lists would also have equal counts.
        EXPECT_NE(oCopy.m_oParticleSetting.m_oEmitSettings.GetSettings().GetCount(), 0u);
    }
    ASSERT_NE(rBloc.GetEmitter(), nullptr) << "the copy's end leaves the original's emitter";
    Step(2.0f);
    EXPECT_EQ(rBloc.GetEmitter(), nullptr);
    // A bloc of length 0 makes and destroys its emitter in the step that crosses it.
    Step(1.0f);
    // The step goes from 3.5 to 4.5, across 4, so entry and exit both fall within it and nothing
    // may remain.
    EXPECT_FALSE(rFlash.IsActive());
    EXPECT_EQ(rFlash.GetEmitter(), nullptr);

    // Without a scene nothing is made.
    m_oCinematic.m_oPlayer.Stop();
    // The player was stopped first, so the running state is closed before the scene is taken away.
    m_oCinematic.m_oContext.m_pScene = nullptr;
    // Restarting at 1.5 lands inside the first bloc's span. It becomes active as usual and must
    // stand having no emitter.
    m_oCinematic.m_oPlayer.Restart(false, 1.5f, true);
    EXPECT_TRUE(rBloc.IsActive());
    EXPECT_EQ(rBloc.GetEmitter(), nullptr);
}
