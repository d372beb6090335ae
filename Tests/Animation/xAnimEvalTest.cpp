// The evaluation tree: the blend node's timelines (end and notify
// callbacks, cuts, turning back, the frozen pose), root motion, world poses
// and the lerp nodes.
#include "Common/Animation/Skeletal/xAnimBlendNode.h"
#include "Common/Animation/Skeletal/xAnimEvalNode.h"
#include "Common/Animation/Skeletal/xAnimLerpNode.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// What the callbacks saw, one text each: "end <animation> <reason>" or "notify <animation>".
class xCCallbackLog
{
public:
    // The time passed to either callback is ignored, so the logged texts depend on the clip and
    // the reason alone.
    void OnNotify(xCTResourcePtr<xCAnimation> const& animation, float) { m_vEvents.push_back("notify " + _Name(animation)); }
    void OnEnd(xCTResourcePtr<xCAnimation> const& animation, float, xSAnimEndReason::EType reason)
    {
        // The reason is logged as its number. In the tests below 0 comes from a play that reached
        // its end, 1 from one replaced by another request and 2 from Clear.
        m_vEvents.push_back("end " + _Name(animation) + " " + std::to_string(int(reason)));
    }
    // Returns the events since the last call, joined by ", ", and empties the log, so each check
    // sees just its own step. An empty text means that nothing was called.
    std::string Take()
    {
        std::string sAll;
        for (std::string const& s : m_vEvents)
            sAll += (sAll.empty() ? "" : ", ") + s;
        m_vEvents.clear();
        return sAll;
    }

    // The position gives the letter: index 0 is logged as A, 1 as B, 2 as C. These are counted
    // handles, so they have to go before the library is flushed.
    std::vector<xCTResourcePtr<xCAnimation>> m_vNames;

private:
    // Finds the clip by comparing handles; one that is not in the list becomes "?".
    std::string _Name(xCTResourcePtr<xCAnimation> const& animation) const
    {
        for (unsigned i = 0; i < m_vNames.size(); ++i)
            if (m_vNames[i] == animation)
                return std::string(1, char('A' + i));
        return "?";
    }
    std::vector<std::string> m_vEvents;
};

// Wires one blend node to a log and gives it a two-bone skeleton with three clips. The arm stands
// at x = 1, 5 or 9 depending on the clip, so a single number shows which clip is playing, and a
// value in between shows a mix.
class xCAnimEvalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        m_pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        m_pSkeleton->BeginModification();
        // The bones carry a "Rig:" prefix that the tracks lack, yet the tracks still find their
        // bones, so the matching passes over the prefix.
        m_pSkeleton->_AddBone("Rig:Root"_xs)._SetParentIndex(-1);
        m_pSkeleton->_AddBone("Rig:Arm"_xs)._SetParentIndex(0);
        m_pSkeleton->EndModification();
        // A: the root walks +1 along z per second, 1 s; B: the arm at x = 5, 2 s; C: x = 9, 1 s.
        m_apAnimations[0] = _Make({{"Root", 0.0f, xCVec3(0, 0, 0)}, {"Root", 1.0f, xCVec3(0, 0, 1)},
                                   {"Arm", 0.0f, xCVec3(1, 0, 0)}, {"Arm", 1.0f, xCVec3(1, 0, 0)}});
        // B and C have no root track, which leaves the root bone without a track in them.
        m_apAnimations[1] = _Make({{"Arm", 0.0f, xCVec3(5, 0, 0)}, {"Arm", 2.0f, xCVec3(5, 0, 0)}});
        m_apAnimations[2] = _Make({{"Arm", 0.0f, xCVec3(9, 0, 0)}, {"Arm", 1.0f, xCVec3(9, 0, 0)}});
        for (auto const& p : m_apAnimations)
            m_oLog.m_vNames.push_back(p);
        m_oNode.SetSkeleton(m_pSkeleton);
        m_oNode.m_oEndCallback = xCAnimBlendNode::xTEndCallback(&m_oLog, &xCCallbackLog::OnEnd);
        m_oNode.m_oNotifyCallback = xCAnimBlendNode::xTNotifyCallback(&m_oLog, &xCCallbackLog::OnNotify);
    }
    void TearDown() override
    {
        // The names go first because they hold handles to the clips. Clear can still report an end
        // after that, which is then logged as "?".
        m_oLog.m_vNames.clear();
        m_oNode.Clear();
        m_oNode.SetSkeleton(xCTResourcePtr<xCSkeleton>());
        for (auto& p : m_apAnimations)
            p.Release();
        m_pSkeleton.Release();
        xGetAnimationLibrary().FlushPendingResources();
        xGetSkeletonLibrary().FlushPendingResources();
    }

    struct xSKey
    {
        char const* m_szTrack;
        float m_fTime;
        xCVec3 m_v3Position;
    };
    // Builds a clip from a flat list of keys. The first key of a name creates its track and later
    // ones extend it, so keys of different tracks may be mixed, with the times of each track
    // rising.
    static xCTResourcePtr<xCAnimation> _Make(std::vector<xSKey> const& keys)
    {
        xCTResourcePtr<xCAnimation> p = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        for (xSKey const& k : keys)
        {
            int iTrack = p->FindTrackIndex(xCTStr<char>(k.m_szTrack));
            // A negative index means that there is no track of that name yet.
            xCAnimationTrack& rTrack = iTrack < 0 ? p->_AddTrack(xCTStr<char>(k.m_szTrack)) : p->GrabTrack(unsigned(iTrack));
            rTrack.AddEndKey(k.m_fTime, xCAnimKeyTr(xCQuaternion::Identity, k.m_v3Position), false);
        }
        p->RecomputeDuration();
        return p;
    }
    xCAnimationPlay _Play(unsigned i, bool loop, float notify = xCAnimPlayParam::c_fNoNotify,
                          xSRootMotion::EType root = xSRootMotion::eNone, float speed = 1.0f) const
    {
        return xCAnimationPlay(m_apAnimations[i], loop, root, 0.0f, speed, notify);
    }
    // Reads the local key of bone 1, relative to the root, from the last evaluated pose; it
    // therefore needs an Update first.
    float _ArmX() const { return m_oNode.GetOutputPose().m_voKeys[1].m_v3Position.m_fX; }

    xCTResourcePtr<xCSkeleton> m_pSkeleton;
    xCTResourcePtr<xCAnimation> m_apAnimations[3];
    xCCallbackLog m_oLog;
    // Declared after the log, so it is destroyed first, while the log its callbacks point to still
    // exists.
    xCAnimBlendNode m_oNode;
};
} // namespace

TEST_F(xCAnimEvalTest, EndAndNotifyTimelines)
{
    struct xSStep
    {
        float m_fDelta;
        char const* m_szEvents;
        // What Update writes to its loop argument: 0 without a wrap, -1 when a forward play wraps
        // and 1 when a backward one does. With the 2 s clip, 1.5 + 1.0 = 2.5 wraps to 0.5 and
        // gives -1.
        int m_iLoops;
    };
    struct
    {
        char const* m_szName;
        bool m_bLoop;
        // A negative time counts from the end: -0.5 on the 2 s clip means 1.5, which is crossed by
        // the step from 1.4 to 1.6.
        float m_fNotify;
        float m_fSpeed;
        std::vector<xSStep> m_vSteps;
    } const aCases[] = {
        // A 2 s play: the end fires once, then the time stays at the end.
        {"once", false, xCAnimPlayParam::c_fNoNotify, 1.0f, {{1.5f, "", 0}, {1.0f, "end B 0", 0}, {1.0f, "", 0}}},
        {"loop", true, xCAnimPlayParam::c_fNoNotify, 1.0f, {{1.5f, "", 0}, {1.0f, "end B 0", -1}, {2.0f, "end B 0", -1}}},
        {"notify forwards", false, 0.5f, 1.0f, {{0.4f, "", 0}, {0.2f, "notify B", 0}, {0.2f, "", 0}}},
        {"notify from the end", false, -0.5f, 1.0f, {{1.4f, "", 0}, {0.2f, "notify B", 0}, {0.5f, "end B 0", 0}}},
        {"never", false, xCAnimPlayParam::c_fNoNotify, 1.0f, {{0.5f, "", 0}, {0.5f, "", 0}}},
        {"backwards end", true, xCAnimPlayParam::c_fNoNotify, -1.0f, {{0.5f, "end B 0", 1}}},
    };
    for (auto const& rCase : aCases)
    {
        m_oNode.Clear();
        // Clear can report the end of the play left by the case before, and this drops that event.
        m_oLog.Take();
        m_oNode.BlendAnimation(_Play(1, rCase.m_bLoop, rCase.m_fNotify, xSRootMotion::eNone, rCase.m_fSpeed), 0.0f);
        EXPECT_EQ(m_oLog.Take(), "") << rCase.m_szName;
        for (xSStep const& rStep : rCase.m_vSteps)
        {
            // 7 is a value no step expects, so the check also shows that Update writes the count
            // when it is 0.
            int iLoops = 7;
            EXPECT_TRUE(m_oNode.Update(rStep.m_fDelta, iLoops)) << rCase.m_szName;
            EXPECT_EQ(m_oLog.Take(), rStep.m_szEvents) << rCase.m_szName;
            EXPECT_EQ(iLoops, rStep.m_iLoops) << rCase.m_szName;
        }
    }
    // The looping play of the last case is still current, so clearing it is reported as an end
    // with reason 2.
    m_oNode.Clear();
    EXPECT_EQ(m_oLog.Take(), "end B 2");
}

TEST_F(xCAnimEvalTest, CutsTurnsBackAndFreezes)
{
    int iLoops = 0;
    m_oNode.BlendAnimation(_Play(1, true), 0.0f);
    ASSERT_TRUE(m_oNode.Update(0.1f, iLoops));
    EXPECT_EQ(_ArmX(), 5.0f);
    // A blend time of 0: reason 1 and the new pose at once.
    m_oNode.BlendAnimation(_Play(2, true), 0.0f);
    EXPECT_EQ(m_oLog.Take(), "end B 1");
    ASSERT_TRUE(m_oNode.Update(0.0f, iLoops)) << "the forced update runs with a zero step";
    EXPECT_EQ(_ArmX(), 9.0f);

    // C to B over 1 s; at 30 % back to C over 0.5 s: 70 % elapsed, C at its own time.
    m_oNode.SetAnimationTime(0.25f);
    m_oNode.BlendAnimation(_Play(1, true), 1.0f);
    EXPECT_EQ(m_oLog.Take(), "end C 1");
    ASSERT_TRUE(m_oNode.Update(0.3f, iLoops));
    // C keeps running as the source of the blend, from 0.25 to about 0.55. The time is read here
    // so that it can be compared exactly after the turn.
    float const fTimeOfC = m_oNode.GetAnimationTime(m_apAnimations[2]);
    m_oNode.BlendAnimation(_Play(2, true), 0.5f);
    EXPECT_EQ(m_oLog.Take(), "end B 1");
    // B had reached a weight of 0.3, so C resumes at 0.7 of the new 0.5 s: 0.35.
    EXPECT_NEAR(m_oNode.GetBlendElapsed(), 0.35f, 1e-6f);
    EXPECT_EQ(m_oNode.GetBlendDuration(), 0.5f);
    EXPECT_EQ(m_oNode.GetAnimationTime(m_apAnimations[2]), fTimeOfC);
    EXPECT_EQ(m_oNode.GetCurrentPlay().m_pAnimation, m_apAnimations[2]);

    // A third animation during the blend blends from the frozen pose.
    ASSERT_TRUE(m_oNode.Update(0.05f, iLoops));
    // The blend is now 0.40 s into its 0.50 s, which puts the arm near 5 + 0.8 * 4 = 8.2. The
    // checks ask just for a value strictly between the two clips, which proves that the blend is
    // still running.
    float const fFrozenX = _ArmX();
    EXPECT_GT(fFrozenX, 5.0f);
    EXPECT_LT(fFrozenX, 9.0f);
    m_oNode.BlendAnimation(_Play(0, true), 1.0f);
    EXPECT_EQ(m_oLog.Take(), "end C 1");
    EXPECT_TRUE(m_oNode.IsBlendingFromFrozenPose());
    ASSERT_TRUE(m_oNode.Update(0.0f, iLoops));
    EXPECT_NEAR(_ArmX(), fFrozenX, 1e-4f) << "the start of the blend shows the frozen pose";
    ASSERT_TRUE(m_oNode.Update(0.5f, iLoops));
    // Halfway through the 1 s blend, the arm is the mean of the frozen x and A's 1; from 8.2 that
    // is 4.6.
    EXPECT_NEAR(_ArmX(), 0.5f * fFrozenX + 0.5f * 1.0f, 1e-3f);
    // 0.5 + 0.6 goes past the blend's 1 s, so the frozen pose is dropped and the arm is exactly
    // A's.
    ASSERT_TRUE(m_oNode.Update(0.6f, iLoops));
    EXPECT_FALSE(m_oNode.IsBlendingFromFrozenPose());
    EXPECT_EQ(_ArmX(), 1.0f);
}

TEST_F(xCAnimEvalTest, RootMotionMovesTheOwnerNotTheRoot)
{
    m_oNode.BlendAnimation(_Play(0, false, xCAnimPlayParam::c_fNoNotify, xSRootMotion::eXY), 0.0f);
    int iLoops = 0;
    ASSERT_TRUE(m_oNode.Update(0.0f, iLoops));
    // A reference to the node's own output, so it shows the result of each later Update without
    // being fetched again.
    xCLocalAnimPose const& rPose = m_oNode.GetOutputPose();
    EXPECT_EQ(rPose.m_v3RootMotionTranslation, xCVec3(0.0f, 0.0f, 0.0f)) << "the first frame does not move";
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_TRUE(m_oNode.Update(0.1f, iLoops));
        // The translation is the movement of one step, not the total: A's root moves 1 per second,
        // so 0.1 s gives 0.1 each time.
        EXPECT_NEAR(rPose.m_v3RootMotionTranslation.m_fZ, 0.1f, 1e-5f) << "step " << i;
        EXPECT_NEAR(rPose.m_v3RootMotionTranslation.m_fX, 0.0f, 1e-6f);
        EXPECT_EQ(rPose.m_voKeys[0].m_v3Position.m_fX, 0.0f);
        // The movement given to the owner is taken out of the root key; left in, it would be
        // applied twice.
        EXPECT_EQ(rPose.m_voKeys[0].m_v3Position.m_fZ, 0.0f);
    }
    // Another animation, with its own root: the first frame after the change does not move.
    xCTResourcePtr<xCAnimation> pOther =
        _Make({{"Root", 0.0f, xCVec3(0, 0, 5)}, {"Root", 1.0f, xCVec3(0, 0, 6)}});
    // A's root stood at z = 0.5 and this clip starts at 5, so a difference taken across the change
    // would throw the owner forward by 4.5 or more.
    m_oNode.BlendAnimation(xCAnimationPlay(pOther, false, xSRootMotion::eXY, 0.0f, 1.0f, xCAnimPlayParam::c_fNoNotify),
                           0.0f);
    ASSERT_TRUE(m_oNode.Update(0.1f, iLoops));
    EXPECT_EQ(m_oNode.GetOutputPose().m_v3RootMotionTranslation, xCVec3(0.0f, 0.0f, 0.0f));
    m_oNode.Clear();
    pOther.Release();
}

TEST_F(xCAnimEvalTest, WorldPosesAndLerpNodes)
{
    xCLocalAnimPose oPose;
    // Evaluates a clip at a given time without setting up a node; at 0.5 s A's root is at z = 0.5.
    xCAnimEvalNode::ComuteLocalPoseOnce(m_pSkeleton, m_apAnimations[0], 0.5f, oPose);
    ASSERT_EQ(oPose.m_voKeys.GetCount(), 2u);
    xCWorldAnimPose oWorld;
    oPose.ComputeWorldPose(oWorld, m_pSkeleton);
    ASSERT_EQ(oWorld.m_vm4Matrices.GetCount(), 2u);
    EXPECT_EQ(oWorld.m_vm4Matrices[1].GetTranslation(), xCVec3(1.0f, 0.0f, 0.5f)) << "the arm follows the root";
    EXPECT_EQ(oWorld.m_oBox.m_v3Max.m_fX, 1.0f);

    // Three keys now face two bones. The world pose is emptied, so the matrices of the call before
    // do not remain.
    oPose.m_voKeys.Add();
    oPose.ComputeWorldPose(oWorld, m_pSkeleton);
    EXPECT_TRUE(oWorld.IsEmpty()) << "a key count that is not the bone count";

    xCAnimEvalNode oA;
    xCAnimEvalNode oB;
    for (xCAnimEvalNode* p : {&oA, &oB})
        p->SetSkeleton(m_pSkeleton);
    oA.SetAnimation(m_apAnimations[1]);
    oB.SetAnimation(m_apAnimations[2]);
    // Track and bone indices differ: B's single track is the arm, so bone 1 maps to track 0 and
    // the root, with no track, to -1.
    EXPECT_EQ(oA.GetTrackIdFromBoneId(1), 0);
    EXPECT_EQ(oA.GetTrackIdFromBoneId(0), -1);
    xCAnimAutoLerpNode oLerp;
    oLerp.SetInputs(&oA, &oB);
    oLerp.SetAutoLerpTime(2.0f);
    oLerp.SetTarget(1.0f);
    // The weight moves from 0 to 1 over 2 s, so 1 s brings it to 0.5 and the arm to 0.5 * 5 + 0.5
    // * 9 = 7.
    oLerp.Update(1.0f);
    EXPECT_EQ(oLerp.GetWeight(), 0.5f);
    xCLocalAnimPose oMixed;
    oLerp.Compute(oMixed);
    ASSERT_EQ(oMixed.m_voKeys.GetCount(), 2u);
    EXPECT_EQ(oMixed.m_voKeys[1].m_v3Position.m_fX, 7.0f);
    // 5 s is far more than the remaining 1 s, yet the weight stops at the target.
    oLerp.Update(5.0f);
    EXPECT_EQ(oLerp.GetWeight(), 1.0f) << "reaches the target exactly";
    oLerp.SetPerBoneWeights(true);
    // One weight for each bone, in bone order. The arm's 0.25 with the overall weight at 1 gives 5
    // + 0.25 * (9 - 5) = 6.
    oLerp.GrabBoneWeights().AddCopy(1.0f);
    oLerp.GrabBoneWeights().AddCopy(0.25f);
    oLerp.Compute(oMixed);
    EXPECT_EQ(oMixed.m_voKeys[1].m_v3Position.m_fX, 6.0f);

    // An input without a pose empties the output.
    xCAnimEvalNode oNothing;
    oLerp.SetInputs(&oA, &oNothing);
    oLerp.Compute(oMixed);
    EXPECT_TRUE(oMixed.IsEmpty());
}

TEST_F(xCAnimEvalTest, IsCurAnimationFinished)
{
    // With nothing playing there is nothing to finish.
    EXPECT_FALSE(m_oNode.IsCurAnimationFinished(1.0f));
    m_oNode.BlendAnimation(_Play(1, false), 0.0f);
    EXPECT_FALSE(m_oNode.IsCurAnimationFinished(1.0f));
    EXPECT_TRUE(m_oNode.IsCurAnimationFinished(2.0f));
    m_oNode.SetAnimationSpeed(-1.0f);
    m_oNode.SetAnimationTime(0.5f);
    // At speed -1 the end is time 0, and 0.5 s takes the play there from 0.5. Forwards, the same
    // test needed the full 2 s.
    EXPECT_TRUE(m_oNode.IsCurAnimationFinished(0.5f));
}

TEST_F(xCAnimEvalTest, DebugDrawShowsThePosesOfTheState)
{
    xRenderTest::xCRecordingImRenderer oRenderer;
    xCDebugDrawInfo const oInfo;
    // Reduces the recorded arrows to their colours, each as three digits for red, green and blue,
    // and clears the recorder for the next draw. The cast to int cuts off fractions, so it suits
    // components of 0 or 1.
    auto const fColours = [&]() {
        std::vector<std::string> vColours;
        for (auto const& rCall : oRenderer.m_aCalls)
            if (rCall.m_sName == "DrawArrow")
            {
                std::string const s = std::to_string(int(rCall.m_oOpt.m_oColor.m_fR)) +
                                      std::to_string(int(rCall.m_oOpt.m_oColor.m_fG)) +
                                      std::to_string(int(rCall.m_oOpt.m_oColor.m_fB));
                // Only neighbours of the same colour are merged, so the list keeps the order in
                // which the poses were drawn.
                if (vColours.empty() || vColours.back() != s)
                    vColours.push_back(s);
            }
        oRenderer.Clear();
        return vColours;
    };
    m_oNode.DebugDraw(oRenderer, oInfo, xCMatrix4::Identity);
    EXPECT_EQ(fColours(), (std::vector<std::string>{"111"})) << "idle: the bind pose in white";
    int iLoops = 0;
    m_oNode.BlendAnimation(_Play(1, true), 0.0f);
    m_oNode.Update(0.1f, iLoops);
    m_oNode.DebugDraw(oRenderer, oInfo, xCMatrix4::Identity);
    EXPECT_EQ(fColours(), (std::vector<std::string>{"100", "111"})) << "playing: red, then the bind pose";
    m_oNode.BlendAnimation(_Play(2, true), 1.0f);
    // 0.1 s into a blend of 1 s both plays are still active, so the source, the current play and
    // their mix are each drawn.
    m_oNode.Update(0.1f, iLoops);
    m_oNode.DebugDraw(oRenderer, oInfo, xCMatrix4::Identity);
    EXPECT_EQ(fColours(), (std::vector<std::string>{"001", "010", "110"})) << "blending: source, current, blend";
}
