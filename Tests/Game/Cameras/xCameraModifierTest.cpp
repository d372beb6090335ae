// Camera modifiers: the transition timelines, removal from the parent, weights
// down the tree, and what each kind does to the camera.
#include "Common/Game/Cameras/xCameraModifier.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Curves/xPerlinNoise.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestMath.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Records the weight of every Apply.
class xCRecordingModifier : public xCCameraModifier
{
public:
    // Stores the weight that reaches the modifier after the whole chain above it has been
    // multiplied in. The number of entries tells how often it was applied, and the camera is left
    // untouched.
    void Apply(xSTime const&, xCCamera&, float weight) override { m_vfApplied.push_back(weight); }
    std::vector<float> m_vfApplied;
};

// A clock for driving a modifier tree by hand. The time has to move on before the update, because
// the modifiers advance their transitions by its step. The weight is the one handed to the root
// from outside.
struct xSFrame
{
    xSTime m_oTime;
    void Step(xCCameraModifier& root, xCCamera& camera, float delta, float weight = 1.0f)
    {
        m_oTime.Increment(delta);
        root.Update(m_oTime, camera, weight);
    }
};

} // namespace

TEST(xCameraModifierTest, TransitionModeLabels)
{
    char const* const aszLabels[] = {"None", "Linear", "EaseIn", "EaseOut", "EaseInOut"};
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_EQ(xECameraTransitionMode::GetLabel(xECameraTransitionMode::EType(i)), xCTStr<char>(aszLabels[i]));
    // 5 is the first value past the last mode, and it must give an empty label rather than read
    // beyond the table.
    EXPECT_TRUE(xECameraTransitionMode::GetLabel(xECameraTransitionMode::EType(5)).IsEmpty());
}

// Steps through a whole fade with a duration of 2 s in steps of 0.5 s, so each step changes the
// weight by 0.25. These values are exact in binary, which lets the recorded weights be compared
// without a tolerance.
TEST(xCameraModifierTest, ALinearFadeOutAppliesUntilItsTimeReachesZeroAndLeavesThen)
{
    xCCameraModifier oRoot;
    xCRecordingModifier oChild;
    oChild.m_eTransitionMode = xECameraTransitionMode::Linear;
    oChild.m_fTransitionDuration = 2.0f;
    // Started at once: the transition time begins at the full 2 s, so there is no fade in.
    oChild.Start(oRoot, true);
    xCCamera oCamera;
    xSFrame oFrame;

    struct xSStep
    {
        bool m_bStop;
        float m_fWeight;
        bool m_bInParent;
    } const aSteps[] = {
        {false, 1.0f, true}, {false, 1.0f, true},  // held at full weight
        {true, 0.75f, true}, {false, 0.5f, true},  // fading out: 0.5 after 1 s
        {false, 0.25f, true}, {false, 0.0f, false}, // time 0: removed in that update
    };
    std::vector<float> vfExpectedApplied;
    for (xSStep const& rStep : aSteps)
    {
        // The stop is asked for once, before the third step. From there the time runs down by
        // itself: 1.5 s gives 0.75, 1 s gives 0.5, 0.5 s gives 0.25 and 0 s gives 0.
        if (rStep.m_bStop)
            oChild.StopAndRemove(false);
        oFrame.Step(oRoot, oCamera, 0.5f);
        EXPECT_FLOAT_EQ(oChild.GetWeight(), rStep.m_fWeight);
        EXPECT_EQ(oRoot.HasModifier(oChild), rStep.m_bInParent) << rStep.m_fWeight;
        // The step that reaches 0 removes the child without applying it, so six steps leave five
        // recorded weights.
        if (rStep.m_fWeight > 0.0f)
            vfExpectedApplied.push_back(rStep.m_fWeight);
    }
    EXPECT_EQ(oChild.m_vfApplied, vfExpectedApplied);
}

TEST(xCameraModifierTest, AStopAtOnceLeavesInTheNextUpdateWithoutApplying)
{
    xCCameraModifier oRoot;
    // The second child has to be started after the first, so that it sits behind it in the list.
    // Only then does the removal of the first shift it while the list is being walked.
    xCRecordingModifier oChild, oOther;
    oChild.m_eTransitionMode = xECameraTransitionMode::Linear;
    oChild.Start(oRoot, true);
    oOther.Start(oRoot, true);
    xCCamera oCamera;
    xSFrame oFrame;
    oFrame.Step(oRoot, oCamera, 0.1f);
    // Stopping at once skips the fade, but the child stays in the list until the next update. The
    // one recorded weight comes from the step before this call.
    oChild.StopAndRemove(true);
    oFrame.Step(oRoot, oCamera, 0.1f);
    EXPECT_EQ(oChild.m_vfApplied.size(), 1u);
    EXPECT_FALSE(oRoot.HasModifier(oChild));
    // The child after it moved into its slot and was still updated.
    EXPECT_EQ(oOther.m_vfApplied.size(), 2u);
    EXPECT_EQ(oRoot.GetModifiers().GetCount(), 1u);
}

TEST(xCameraModifierTest, NoneModeKeepsItsWeightAndItsTime)
{
    xCCameraModifier oRoot;
    xCCamera oCamera;
    xSFrame oFrame;
    // Not started at once: time 0, so a plain stop removes it in the next
    // update, after one more application at the unchanged weight.
    xCRecordingModifier oLate;
    oLate.Start(oRoot, false);
    oLate.StopAndRemove(false);
    oFrame.Step(oRoot, oCamera, 0.5f);
    // The weight is 1 although the transition time is 0: without a transition mode the time does
    // not enter into the weight, it only decides when the modifier leaves.
    EXPECT_EQ(oLate.m_vfApplied, (std::vector<float>{1.0f}));
    EXPECT_FALSE(oRoot.HasModifier(oLate));

    // Started at once: its time stays at the duration and a plain stop never removes it.
    xCRecordingModifier oHeld;
    oHeld.Start(oRoot, true);
    oHeld.StopAndRemove(false);
    // Three steps make 1.5 s, longer than the default duration of 1 s, so a fade would have ended
    // by now.
    for (int i = 0; i < 3; ++i)
        oFrame.Step(oRoot, oCamera, 0.5f);
    EXPECT_TRUE(oRoot.HasModifier(oHeld));
    EXPECT_EQ(oHeld.m_vfApplied.size(), 3u);
}

// With t as the share of the duration, EaseIn is 1 - cos(t × π/2), EaseOut is sin(t × π/2) and
// EaseInOut is (1 - cos(t × π)) / 2. At t = 0.25 they give 0.0761, 0.3827 and 0.1464.
TEST(xCameraModifierTest, EasingCurvesOverOneSecond)
{
    struct xSCase
    {
        xECameraTransitionMode::EType m_eMode;
        float m_fAtQuarter;
        float m_fAtHalf;
    } const aCases[] = {{xECameraTransitionMode::Linear, 0.25f, 0.5f},
                        {xECameraTransitionMode::EaseIn, 0.07612047f, 0.29289322f},
                        {xECameraTransitionMode::EaseOut, 0.38268343f, 0.70710678f},
                        {xECameraTransitionMode::EaseInOut, 0.146447f, 0.5f}};
    for (xSCase const& rCase : aCases)
    {
        // The duration is left at its default of 1 s, so the elapsed time is also the share of the
        // transition.
        xCCameraModifier oRoot, oChild;
        oChild.m_eTransitionMode = rCase.m_eMode;
        oChild.Start(oRoot, false);
        xCCamera oCamera;
        xSFrame oFrame;
        oFrame.Step(oRoot, oCamera, 0.25f);
        EXPECT_NEAR(oChild.GetWeight(), rCase.m_fAtQuarter, 1e-6f) << rCase.m_eMode;
        oFrame.Step(oRoot, oCamera, 0.25f);
        EXPECT_NEAR(oChild.GetWeight(), rCase.m_fAtHalf, 1e-6f) << rCase.m_eMode;
        // Capped at the duration.
        oFrame.Step(oRoot, oCamera, 5.0f);
        EXPECT_EQ(oChild.GetWeight(), 1.0f) << rCase.m_eMode;
        // The stored time is capped, not just the weight. Had it grown to 5.5 s, a later stop
        // would hold full weight for 4.5 s before it began to fade.
        EXPECT_EQ(oChild.GetTransitionTime(), 1.0f);
    }
}

TEST(xCameraModifierTest, AZeroDurationCutsInAndOutWithoutDividingByZero)
{
    xCCameraModifier oRoot;
    xCRecordingModifier oChild;
    oChild.m_eTransitionMode = xECameraTransitionMode::EaseInOut;
    // A weight worked out as time over duration would be 0 / 0 here, which is not a number. The
    // first update has to give full weight instead, and the first one after the stop has to give 0
    // and remove the child.
    oChild.m_fTransitionDuration = 0.0f;
    oChild.Start(oRoot, false);
    xCCamera oCamera;
    xSFrame oFrame;
    oFrame.Step(oRoot, oCamera, 0.1f);
    EXPECT_EQ(oChild.GetWeight(), 1.0f);
    oChild.StopAndRemove(false);
    oFrame.Step(oRoot, oCamera, 0.1f);
    EXPECT_EQ(oChild.GetWeight(), 0.0f);
    EXPECT_FALSE(oRoot.HasModifier(oChild));
    EXPECT_EQ(oChild.m_vfApplied, (std::vector<float>{1.0f}));
}

TEST(xCameraModifierTest, WeightsMultiplyDownAndAZeroParentStillUpdatesItsChildren)
{
    xCCameraModifier oRoot, oMiddle;
    xCRecordingModifier oLeaf;
    oMiddle.m_eTransitionMode = xECameraTransitionMode::Linear;
    oMiddle.m_fTransitionDuration = 2.0f;
    oLeaf.m_eTransitionMode = xECameraTransitionMode::Linear;
    oMiddle.Start(oRoot, false);
    // The leaf hangs under the middle modifier, not under the root, so it is updated only through
    // its parent.
    oLeaf.Start(oMiddle, false);
    xCCamera oCamera;
    xSFrame oFrame;
    oFrame.Step(oRoot, oCamera, 0.5f, 0.5f);
    // 0.5 (root) × 0.25 (middle) × 0.5 (leaf).
    EXPECT_EQ(oLeaf.m_vfApplied, (std::vector<float>{0.0625f}));

    // The middle one leaves in the next update but still passes that update on to its child. The
    // leaf's time goes from 0.5 s to 0.75 s, which is the weight checked below.
    oMiddle.StopAndRemove(true);
    oFrame.Step(oRoot, oCamera, 0.25f);
    // The middle's weight is 0: the leaf's time went on, it applied nothing.
    EXPECT_EQ(oLeaf.m_vfApplied.size(), 1u);
    EXPECT_FLOAT_EQ(oLeaf.GetWeight(), 0.75f);
    EXPECT_FALSE(oRoot.HasModifier(oMiddle));
}

TEST(xCameraModifierTest, ASilentNoiseLeavesTheViewAlone)
{
    xCCamera oCamera;
    oCamera.SetPos(xCVec3(1.0f, 2.0f, 3.0f));
    oCamera.SetLookAt(xCVec3(0.1f, -0.7f, 9.3f), false);
    // Neither of unit length nor at right angles to the view, so that any normalising or
    // straightening of up would show.
    oCamera.SetRequiredUp(xCVec3(0.0f, 2.0f, 0.5f));
    // A forced matrix is set so that the test can see Apply drop it, which happens even when the
    // noise moves nothing.
    oCamera.SetForcedMatrix(xCMatrix4::Identity);
    xCNoiseCameraModifier oNoise;
    // Only the frequencies are set. The amounts keep their defaults, so whatever noise is taken
    // moves and turns the camera by nothing.
    oNoise.m_v3MoveFrequency = xCVec3(3.0f, 5.0f, 7.0f);
    oNoise.m_v3RollFrequency = xCVec3(2.0f, 4.0f, 6.0f);
    xSTime oTime;
    oTime.Increment(1.3f);
    oNoise.Apply(oTime, oCamera, 1.0f);
    EXPECT_EQ(oCamera.GetPos(), xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(oCamera.GetLookAt(), xCVec3(0.1f, -0.7f, 9.3f));
    EXPECT_EQ(oCamera.GetRequiredUp(), xCVec3(0.0f, 2.0f, 0.5f));
    EXPECT_FALSE(oCamera.IsForced());
    // The distance from the eye to the look-at point: (1, 2, 3) - (0.1, -0.7, 9.3) = (0.9, 2.7,
    // -6.3), about 6.91 long.
    EXPECT_NEAR(oCamera.GetTargetDistance(), (xCVec3(0.9f, 2.7f, -6.3f)).GetNorm(), 1e-5f);
}

TEST(xCameraModifierTest, TheNoiseRollTurnsUpByTheWeightedAngleOnce)
{
    // At time zero the roll about the view axis takes its noise at 131, so the expected angle can
    // be worked out here. The assertion matters because a noise of 0 would give no roll, and the
    // test would then prove nothing.
    float const fNoise = xCPerlinNoise1d::InterpolatedNoise25(131.0f);
    ASSERT_NE(fNoise, 0.0f);
    xCCamera oCamera;
    oCamera.SetPos(xCVec3::Null);
    oCamera.SetLookAt(xCVec3(0.0f, 0.0f, -4.0f), true);
    xCNoiseCameraModifier oNoise;
    oNoise.m_v3RollAmount = xCVec3(0.0f, 0.0f, 0.8f);
    // With the amount 0.8 and the weight 0.5 the angle is 0.4 times the noise. Weighting it a
    // second time would give 0.2 times, which the check on up tells apart.
    oNoise.Apply(xSTime(), oCamera, 0.5f);
    // Rolling about the view axis leaves the target; up turns by noise × amount × weight.
    float const fAngle = fNoise * 0.8f * 0.5f;
    ExpectVecNear(oCamera.GetLookAt(), xCVec3(0.0f, 0.0f, -4.0f));
    ExpectVecNear(oCamera.GetRequiredUp(), xCVec3(std::sin(fAngle), std::cos(fAngle), 0.0f));
}

TEST(xCameraModifierTest, EachKindChangesItsPartOfTheCamera)
{
    xSTime const oTime;
    xCCamera oCamera;
    oCamera.SetPos(xCVec3(0.0f, 0.0f, 10.0f));
    oCamera.SetLookAt(xCVec3::Null, true);

    xCPositionCameraModifier oPosition;
    oPosition.m_vPos = xCVec3(0.0f, 4.0f, 10.0f);
    oPosition.m_vLookAt = xCVec3(0.0f, 0.0f, 2.0f);
    oPosition.m_vRequiredUp = xCVec3(1.0f, 0.0f, 0.0f);
    oPosition.m_fHeightFov = 50.0f;
    // Each kind works on its own copy, so that the starting camera stays the common base for all
    // the expected numbers.
    xCCamera oBlended(oCamera);
    // Half weight gives the midpoint of each value: the eye's y goes from 0 to 2, and the field of
    // view from 70 to 60 degrees. Up is blended but not normalised. The distance follows the new
    // points: (0, 2, 9) is √85 long.
    oPosition.Apply(oTime, oBlended, 0.5f);
    EXPECT_EQ(oBlended.GetPos(), xCVec3(0.0f, 2.0f, 10.0f));
    EXPECT_EQ(oBlended.GetLookAt(), xCVec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(oBlended.GetRequiredUp(), xCVec3(0.5f, 0.5f, 0.0f));
    EXPECT_EQ(oBlended.GetHeightFovInDegree(), 60.0f);
    EXPECT_FLOAT_EQ(oBlended.GetTargetDistance(), std::sqrt(85.0f));
    // Full weight replaces the values, so nothing of the earlier half blend may remain.
    oPosition.Apply(oTime, oBlended, 1.0f);
    EXPECT_EQ(oBlended.GetPos(), oPosition.m_vPos);
    EXPECT_EQ(oBlended.GetHeightFovInDegree(), 50.0f);
    xCPositionCameraModifier oCopy;
    oCopy.CopyCamPosition(oCamera);
    EXPECT_EQ(oCopy.m_vPos, oCamera.GetPos());
    EXPECT_EQ(oCopy.m_fHeightFov, 70.0f);

    xCNearFarCameraModifier oNearFar;
    oNearFar.m_oNearFar = xCFloatInterval(1.1f, 1000.0f);
    xCCamera oClipped(oCamera);
    // Halfway from the camera's own near 0.1 to 1.1 is 0.6, and halfway from its far 5000 to 1000
    // is 3000.
    oNearFar.Apply(oTime, oClipped, 0.5f);
    EXPECT_FLOAT_EQ(oClipped.GetNear(), 0.6f);
    EXPECT_FLOAT_EQ(oClipped.GetFar(), 3000.0f);

    xCDecalCameraModifier oDecal;
    oDecal.m_vOffset = xCVec3(2.0f, 0.0f, 0.0f);
    xCCamera oMoved(oCamera);
    // The eye and the look-at point both move by offset × weight, (1, 0, 0), so the view direction
    // stays the same.
    oDecal.Apply(oTime, oMoved, 0.5f);
    EXPECT_EQ(oMoved.GetPos(), xCVec3(1.0f, 0.0f, 10.0f));
    EXPECT_EQ(oMoved.GetLookAt(), xCVec3(1.0f, 0.0f, 0.0f));
}

TEST(xCameraModifierTest, FogSwitchesAtAnyWeightAndBlendsOnlyWhenOn)
{
    xSTime const oTime;
    xCCamera oCamera;
    oCamera.GrabFogSettings().m_bEnabled = true;
    xCFogCameraModifier oFog;
    oFog.m_bFogEnabled = false;
    oFog.m_oFogInterval = xCFloatInterval(0.0f, 0.0f);
    // The switch is not blended: a weight of 0.01 already turns the fog off. Its interval and
    // colour are then ignored, since blending towards near 0 would have made the 200 into 198.
    oFog.Apply(oTime, oCamera, 0.01f);
    EXPECT_FALSE(oCamera.GetFogSettings().m_bEnabled);
    EXPECT_EQ(oCamera.GetFogSettings().m_fNear, 200.0f);
    EXPECT_EQ(oCamera.GetFogSettings().m_cColor, xColors::White);

    oFog.m_bFogEnabled = true;
    oFog.m_oFogInterval = xCFloatInterval(100.0f, 300.0f);
    oFog.m_cFogColor = xCColor(0.0f, 0.0f, 0.0f, 1.0f);
    // Blends from the values the first call left alone: near from 200 towards 100 gives 150, far
    // from 400 towards 300 gives 350, and white towards black gives mid grey.
    oFog.Apply(oTime, oCamera, 0.5f);
    EXPECT_TRUE(oCamera.GetFogSettings().m_bEnabled);
    EXPECT_EQ(oCamera.GetFogSettings().m_fNear, 150.0f);
    EXPECT_EQ(oCamera.GetFogSettings().m_fFar, 350.0f);
    EXPECT_EQ(oCamera.GetFogSettings().m_cColor, xCColor(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST(xCameraModifierTest, ChildrenListAndReflectedKinds)
{
    xCCameraModifier oParent, oA, oB;
    oParent.AddModifier(oA);
    oParent.AddModifier(oB);
    // The same modifier may be in the list twice. Removing it takes out the first entry only, so
    // A, B, A becomes B, A and the order of the rest is kept.
    oParent.AddModifier(oA);
    oParent.RemoveModifier(oA);
    ASSERT_EQ(oParent.GetModifiers().GetCount(), 2u);
    EXPECT_EQ(oParent.GetModifiers()[0], &oB);
    EXPECT_EQ(oParent.GetModifiers()[1], &oA);

    xStartReflectionForTests();
    xCNoiseCameraModifier oNoise;
    xCPositionCameraModifier oPosition;
    xCNearFarCameraModifier oNearFar;
    xCFogCameraModifier oFog;
    xCDecalCameraModifier oDecal;
    struct
    {
        xCCameraModifier const* m_pModifier;
        // The ids are written out as numbers, so a kind whose id changes fails here.
        xUInt32 m_u32Id;
    } const aKinds[] = {{&oA, 110886456},       {&oNoise, 110886478}, {&oPosition, 115762287},
                        {&oNearFar, 173020085}, {&oFog, 201973452},   {&oDecal, 115886478}};
    for (auto const& rKind : aKinds)
    {
        EXPECT_EQ(rKind.m_pModifier->GetClassId(), rKind.m_u32Id);
        ASSERT_NE(rKind.m_pModifier->GetMetaClass(), nullptr);
        // The first entry is the base class itself, so the check on the parent class applies only
        // to the five derived kinds.
        if (rKind.m_pModifier != &oA)
        {
            EXPECT_EQ(rKind.m_pModifier->GetMetaClass()->GetSuperClass(), xCTRegisterClass<xCCameraModifier>::MetaClass());
        }
    }
}

TEST(xCameraModifierTest, NoiseStoredFormIsItsFourVectorsInOrder)
{
    xCNoiseCameraModifier oNoise;
    oNoise.m_v3MoveAmount = xCVec3(1.0f, 2.0f, 3.0f);
    oNoise.m_v3RollFrequency = xCVec3(7.0f, 8.0f, 9.0f);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oNoise.Serialize(oSaver, "noise"));
    std::vector<xCTestRecordSerializer::xSToken> const vValues = oSaver.GetValues();
    // Four vectors of three numbers each. The first token is the x of the move amount and the last
    // is the z of the roll frequency, which fixes both ends of the order.
    ASSERT_EQ(vValues.size(), 12u);
    EXPECT_EQ(vValues[0].m_dValue, 1.0);
    EXPECT_EQ(vValues[11].m_dValue, 9.0);

    // The same record is now read back, so loading has to take the tokens in the order in which
    // saving wrote them.
    oSaver.StartLoading();
    xCNoiseCameraModifier oLoaded;
    ASSERT_TRUE(oLoaded.Serialize(oSaver, "noise"));
    EXPECT_EQ(oLoaded.m_v3MoveAmount, oNoise.m_v3MoveAmount);
    EXPECT_EQ(oLoaded.m_v3RollFrequency, oNoise.m_v3RollFrequency);
    // Lets each of the twelve writes fail in turn. Serialize has to report every one of them, so
    // no result, not even that of the last number, may be dropped.
    for (unsigned uFail = 0; uFail < 12; ++uFail)
    {
        xCTestRecordSerializer oFailing(true);
        oFailing.FailAt(uFail);
        EXPECT_FALSE(oNoise.Serialize(oFailing, "noise")) << uFail;
    }
}
