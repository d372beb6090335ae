// The hero's animation logic on a small skeleton with generated clips: the
// rule table, the strike and burn-out flows, re-picks on run and attack,
// leaving a lent animatic, the facial mask, the root correction, the
// probability holders and script coefficients with their length rule, and
// the stored form of every minor.
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xRandom48.h"
#include "Common/Math/Meshes/xSkinningVertexLayer.h"
#include "Game/Hero/xKmHeroAnimLogic.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Scene/xKmSceneMembers.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The number each random pick receives while the fixture is up. It lives at file level because the
// hook installed in SetUp is a plain function and cannot carry state. A test sets it before the
// frame or call that makes the pick, and SetUp puts it back to 0.
long s_lDraw = 0;
long _xFixedDraw() { return s_lDraw; }

using xSHA = xSKmHeroAnimatic;

// The scene's face of a hero: only the stash count and the logic matter here.
class xCAnimTestHero : public xIKmSceneHero
{
public:
    float GetMaxSanity() const override { return 10.0f; }
    bool CanUseInputs() const override { return true; }
    int GetJournalInputLockCount() const override { return 0; }
    int GetTextPanelLockCount() const override { return 0; }
    int GetMashLockCount() const override { return 0; }
    int GetDetailsCameraLockCount() const override { return 0; }
    bool IsDead() const override { return false; }
    bool IsDeathCinematicEnded() const override { return false; }
    void InstantGameOver() override {}
    xCVec3 GetScenePosition() const override { return xCVec3(0.0f, 0.0f, 0.0f); }
    // The rule table reads this: with the hero controlled and the match lit, a stash of 1 leads to
    // the lit idle, while the controlled row with a stash of 0 and no light keeps the group it
    // had.
    int GetStashCount() const override { return m_iStash; }
    bool IsMatchBurning(float) const override { return false; }
    float GetCurrentMatchSanityFlow() const override { return 0.0f; }
    void BlowMatch() override {}
    xCKmHeroAnimLogic* GrabHeroAnimLogic() override { return m_pLogic; }

    int m_iStash = 0;
    // Not owned. The fixture that holds the hero also holds the logic, and points this at it in
    // SetUp.
    xCKmHeroAnimLogic* m_pLogic = nullptr;
};

// One frame's inputs, named as the hero hands them over.
struct xSIn
{
    // Frame passes these fields to Update one by one, by position. Bools and floats convert into
    // each other silently, so a field added or moved on one side and not on the other still
    // compiles and feeds the wrong rule.
    bool m_bStruck = false;
    bool m_bSuccess = false;
    bool m_bBlown = false;
    bool m_bBurnedOut = false;
    bool m_bLit = false;
    // The sign chooses between walk and back walk, and a small value such as 0.2 already counts as
    // walking.
    float m_fForward = 0.0f;
    float m_fTurn = 0.0f;
    // The sign of this amount picks the side, not the sign of m_fTurn: a turn of 1 with an amount
    // of -0.3 gives the right turn, and a turn of -1 with 0.3 gives the left one.
    float m_fTurnAmount = 0.0f;
    bool m_bGameOver = false;
    bool m_bControlled = false;
    bool m_bLaunch = false;
    bool m_bRun = false;
    bool m_bAttack = false;
};

// A view of the values for the call it is passed to.
xCTBuffer<float const> Buf(std::vector<float> const& values)
{
    // A vector built from a braced list at the call is destroyed at the end of that full
    // expression, so the returned buffer must be passed on directly and never kept in a local.
    return xCTBuffer<float const>(values.data(), unsigned(values.size()));
}

// Fills the holder's own vector, so unlike the result of Buf the values outlive the braced list
// they came from. The repick fixture depends on that: it sets its factors before Start and they
// are used frames later.
void SetValues(xCAnimaticsGroupProbabilities& set, std::vector<float> const& values)
{
    set.m_vfValues.CopyFrom(values.data(), unsigned(values.size()));
}

xSIn Lit()
{
    xSIn o;
    o.m_bLit = true;
    return o;
}

// SetUp installs the fixed draw and ties the hero to the logic, but builds no body. A test that
// animates calls Start first, then drives the logic with Frame and reads the outcome through
// Current, CurrentAnimatic and Node. A test of the bare constructed logic can skip Start.
class xCKmHeroAnimLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        // The random source is global to the process, so TearDown has to hand back null; otherwise
        // later tests would go on drawing from s_lDraw.
        xSetRandom48Function(&_xFixedDraw);
        s_lDraw = 0;
        m_oHero.m_pLogic = &m_oLogic;
    }
    void TearDown() override
    {
        // Users go before what they use: the logic lets go of its animations and its current
        // group, then the body is deleted, then the clips, geometry and skeleton are released. The
        // libraries are flushed last, once the fixture has dropped its own references.
        m_oLogic.UnloadAnimations();
        m_oLogic.GrabAnimaticsPlayer().ClearCurrentAnimaticsGroup();
        delete m_pBody;
        // One test calls TearDown by hand between its cases and the framework calls it again at
        // the end. With the pointer cleared, a second delete has nothing to free.
        m_pBody = nullptr;
        m_vClips.clear();
        m_pGeometry.Release();
        m_pSkeleton.Release();
        xTestFlushGeometryLibraries();
        xGetAnimationLibrary().FlushPendingResources();
        xGetSkeletonLibrary().FlushPendingResources();
        xSetRandom48Function(nullptr);
    }

    // Root, Spine, the head (or a neck without the head's name) and a jaw below it.
    void MakeBody(bool withHead)
    {
        m_pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        m_pSkeleton->BeginModification();
        // The third bone keeps its place in the chain under either name, so key 3 of a pose is the
        // jaw in both bodies and the tests can index keys without asking which body they have.
        char const* const aszNames[] = {"Root", "Spine", withHead ? xCKmHeroAnimLogic::c_szHeadBoneName : "Neck",
                                        "Jaw"};
        for (int i = 0; i < 4; ++i)
        {
            // The parent is the previous index: the root gets -1, meaning none, and the others
            // hang in a single chain of four.
            m_pSkeleton->_AddBone(xCTStr<char>(aszNames[i]), i - 1);
            xCBone& rBone = m_pSkeleton->_GrabBone(unsigned(i));
            xCMatrix4 oBind;
            // Local offsets: the root stands at 0 and each further bone 0.5 above its parent, so
            // the bind heights add up to 0, 0.5, 1 and 1.5.
            oBind.SetTranslation(xCVec3(0.0f, i == 0 ? 0.0f : 0.5f, 0.0f));
            rBone._SetLocalBindPoseMatrix(oBind);
        }
        m_pSkeleton->EndModification();
        // Parents come before children in the index order, so a bone's parent already has its
        // world matrix when the bone's turn comes. The inverse is computed after the world matrix
        // it inverts.
        for (unsigned i = 0; i < 4; ++i)
        {
            m_pSkeleton->_GrabBone(i)._CalcWorldBindPoseMatrixFromLocal();
            m_pSkeleton->_GrabBone(i)._CalcInverseBindPoseMatrix();
        }
        xSTriangleMesh oBox;
        oBox.BuildBox(xCVec3(-0.5f, 0.0f, -0.5f), xCVec3(0.5f, 1.0f, 0.5f), xColors::White, true);
        // The mesh names one bone, the root, so index 0 in its skinning data means the root. Each
        // vertex is then bound rigidly to that index, which is enough for a body whose poses are
        // read from the logic and not from its vertices.
        oBox.GrabBoneNames().AddCopy(m_pSkeleton->GetBone(0).GetName());
        auto* const pLayer = oBox.AddVertexLayerT<xCSkinningVertexLayer>(xIVertexLayer::c_sNameSkinning);
        pLayer->SetVerticesCount(oBox.GetNbVertices());
        for (unsigned v = 0; v < oBox.GetNbVertices(); ++v)
            (*pLayer)[v].SetRigid0();
        m_pGeometry = xCGeometry::Request(c_rrDynamicResourceRef, xCRscRequest(0));
        m_pGeometry->SetSkeleton(m_pSkeleton);
        m_pGeometry->_AddMesh(xTestNewMesh(oBox));
        m_pGeometry->RecomputeBBox();
        m_pBody = new xCAnimGraphic3dObject();
        m_pBody->SetGeometry(m_pGeometry);
    }

    // A clip of the duration whose every bone rises from height y to yEnd.
    xCTResourcePtr<xCAnimation> Clip(float duration, float y = 0.0f) { return Clip(duration, y, y); }
    // Each track has two keys, at 0 and at the duration, and the value moves evenly between them:
    // Clip(2, 0, 2) stands at 0.5 after half a second and at 1 after one second. Equal heights
    // give a still clip, handy when a test needs only its length.
    xCTResourcePtr<xCAnimation> Clip(float duration, float y, float yEnd)
    {
        xCTResourcePtr<xCAnimation> p = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        // Both the head's name and "Neck" get a track, so one clip animates the body made with a
        // head and the one made without.
        for (char const* szBone : {"Root", "Spine", xCKmHeroAnimLogic::c_szHeadBoneName, "Neck", "Jaw"})
        {
            xCAnimationTrack& rTrack = p->_AddTrack(xCTStr<char>(szBone));
            rTrack.AddEndKey(0.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3(0.0f, y, 0.0f)), false);
            rTrack.AddEndKey(duration, xCAnimKeyTr(xCQuaternion::Identity, xCVec3(0.0f, yEnd, 0.0f)), false);
        }
        p->RecomputeDuration();
        // Keeps a reference until TearDown, so a clip stays alive even when a test replaces it in
        // its alternate or passes it as a temporary.
        m_vClips.push_back(p);
        return p;
    }
    xCAnimaticsGroup& Group(unsigned i) { return *m_oLogic.GrabAnimaticGroup(i); }
    // Alternate i of the group, made when missing, playing a clip of the duration.
    xCAlternateAnimatic& Alt(unsigned group, unsigned i, float duration = 1.0f)
    {
        // Grows the group up to index i: asking for alternate 2 of a group with one adds two, and
        // the one in between gets no clip. An alternate that already exists is kept, but its clip
        // is replaced by a new one.
        while (Group(group).GetAlternateCount() <= i)
            Group(group).AddAlternate();
        xCAlternateAnimatic& rAlt = *Group(group).GetAlternate(i);
        rAlt.m_pAnimation = Clip(duration);
        return rAlt;
    }
    // Every group's first alternate plays a 1 s clip, the strike's a 3 s one;
    // the logic loaded, configured and started on the body.
    void Start(bool withHead = true)
    {
        MakeBody(withHead);
        // The successful strike needs the longer clip because the logic leaves it 1.1 s before its
        // end. With 3 s that moment falls at 1.9 s, well inside the clip and between two frames.
        for (unsigned g = 0; g < xSHA::c_uCount; ++g)
            Alt(g, 0, g == xSHA::eMatchScratchSuccess ? 3.0f : 1.0f);
        // Runs before the logic is loaded and started, so that extra alternates and state factors
        // are in place when Start makes its first pick.
        PrepareGroups();
        m_oLogic.LoadAnimations();
        m_oLogic.Configure(m_oScene, m_oLevel, m_oHero);
        m_oLogic.Start(*m_pBody);
    }
    virtual void PrepareGroups() {}

    // Time moves on before the update, so the first frame already carries a delta. At the default
    // quarter second, four frames make up a 1 s clip, and the tests count frames on that basis.
    void Frame(xSIn const& in, float delta = 0.25f)
    {
        m_oTime.Increment(delta);
        m_oLogic.Update(m_oTime, xCVec3(1.0f, 0.0f, 2.0f), in.m_bStruck, in.m_bSuccess, in.m_bBlown, in.m_bBurnedOut,
                        in.m_bLit, in.m_fForward, in.m_fTurn, in.m_fTurnAmount, in.m_bGameOver, in.m_bControlled,
                        in.m_bLaunch, in.m_bRun, in.m_bAttack);
    }
    // Compared with the group types for the hero's own groups, and with the m_iId of a lent group
    // when one is playing.
    int Current() const { return m_oLogic.GetCurrentGroup(); }
    xCAnimatic* CurrentAnimatic() const { return m_oLogic.GetAnimaticsPlayer().GetCurrentAnimatic(); }
    xCAnimBlendNode const& Node() const { return m_oLogic.GetBodyBlendNode(); }

    xCKmHeroAnimLogic m_oLogic;
    xCAnimTestHero m_oHero;
    xCGameScene m_oScene;
    xCGameLevel m_oLevel;
    xSTime m_oTime;
    xCTResourcePtr<xCSkeleton> m_pSkeleton;
    xCTResourcePtr<xCGeometry> m_pGeometry;
    // Owned here through a raw pointer: MakeBody creates it and TearDown deletes it.
    xCAnimGraphic3dObject* m_pBody = nullptr;
    std::vector<xCTResourcePtr<xCAnimation>> m_vClips;
};
} // namespace

TEST_F(xCKmHeroAnimLogicTest, ConstructionNamesSixteenGroupsByTheirLabels)
{
    ASSERT_EQ(m_oLogic.GetAnimaticsPlayer().GetAnimaticSet().GetInternalGroupsCount(), xSHA::c_uCount);
    // Group i must carry label i, since the tests and the logic reach groups by the type's value
    // used as an index.
    for (unsigned i = 0; i < xSHA::c_uCount; ++i)
        EXPECT_STREQ(Group(i).m_sName.Sz(), xSHA::GetLabel(i).Sz()) << i;
    EXPECT_STREQ(xSHA::GetLabel(15).Sz(), "LaunchingMatch");
    EXPECT_EQ(xSHA::GetValueId(0), 127829997u);
    EXPECT_EQ(xSHA::GetValueId(15), 132996981u);
    // One past the last type: the lookup has to answer with an empty label and not read beyond its
    // table.
    EXPECT_TRUE(xSHA::GetLabel(16).IsEmpty());
}

TEST_F(xCKmHeroAnimLogicTest, StartPlaysTheIdleGroupLooping)
{
    Start();
    EXPECT_EQ(Current(), xSHA::eIdle);
    EXPECT_TRUE(m_oLogic.GetAnimaticsPlayer().GetPlayParam().m_bLoop);
    EXPECT_FALSE(m_oLogic.HasRootMotionEnabled());
    EXPECT_EQ(m_oLogic.GetFacialWeight(), 0.0f);
    // The idle query, the manual pose and the world pose are checked after one update, since it is
    // the update that hands the body its pose.
    Frame(xSIn());
    EXPECT_TRUE(m_oLogic.GetIsPlayingIdleAnim());
    EXPECT_TRUE(m_pBody->HasManualPose()) << "the logic hands its own pose to the body";
    EXPECT_FALSE(m_oLogic.GetWorldPose().IsEmpty());
}

// The first rule that applies chooses the group, from a lit or unlit idle.
TEST_F(xCKmHeroAnimLogicTest, TheFirstRuleThatAppliesChoosesTheGroup)
{
    Start();
    struct xSCase
    {
        char const* m_szWhy;
        xSIn m_oIn;
        int m_iStash;
        int m_iExpected;
        bool m_bLoop;
        // The walking rows expect the untouched walk speed of 1 and the back walk rows the
        // untouched -0.5, whose sign runs the clip backwards. The one-shot and resting rows expect
        // 1.
        float m_fSpeed;
    };
    // Builds a frame from the defaults and lets the row change just the inputs it is about, so
    // whatever a row does not name is off or zero.
    auto In = [](auto set) {
        xSIn o;
        set(o);
        return o;
    };
    // To prove an order, a row also sets an input that a later rule would take: "blown" walks
    // forward too, and "back walk" also turns. If two rules changed places, such a row would end
    // in the other group. Keep that second input when adding a row for a new rule.
    xSCase const aCases[] = {
        {"game over beats everything", In([](xSIn& o) { o.m_bGameOver = o.m_bLaunch = o.m_bStruck = true; }), 0,
         xSHA::eGameOver, false, 1.0f},
        {"launch beats control", In([](xSIn& o) { o.m_bLaunch = o.m_bControlled = true; }), 0, xSHA::eLaunchingMatch,
         false, 1.0f},
        {"controlled keeps the group", In([](xSIn& o) { o.m_bControlled = o.m_bStruck = true; o.m_fForward = 1; }), 0,
         xSHA::eIdle, true, 1.0f},
        {"controlled and stashed rests lit", In([](xSIn& o) { o.m_bControlled = o.m_bLit = true; }), 1,
         xSHA::eIdleWithHandLight, true, 1.0f},
        {"a strike beats walking", In([](xSIn& o) { o.m_bStruck = true; o.m_fForward = 1; }), 0,
         xSHA::eMatchScratchFail, false, 1.0f},
        {"blown", In([](xSIn& o) { o.m_bBlown = true; o.m_fForward = 1; }), 0, xSHA::eMatchEnd, false, 1.0f},
        {"burned out standing", In([](xSIn& o) { o.m_bBurnedOut = true; }), 0, xSHA::eMatchBurnEnd, false, 1.0f},
        {"walk lit", In([](xSIn& o) { o.m_bLit = true; o.m_fForward = 0.2f; }), 0, xSHA::eWalkWithHandLight, true,
         1.0f},
        {"back walk", In([](xSIn& o) { o.m_fForward = -1; o.m_fTurn = 1; }), 0, xSHA::eBackWalk, true, -0.5f},
        {"back walk lit", In([](xSIn& o) { o.m_bLit = true; o.m_fForward = -1; }), 0, xSHA::eBackWalkWithHandLight,
         true, -0.5f},
        {"turning right", In([](xSIn& o) { o.m_fTurn = 1; o.m_fTurnAmount = -0.3f; }), 0, xSHA::eTurnR, true, 1.0f},
        {"turning left lit", In([](xSIn& o) { o.m_bLit = true; o.m_fTurn = -1; o.m_fTurnAmount = 0.3f; }), 0,
         xSHA::eTurnLWithHandLight, true, 1.0f},
        {"standing lit", Lit(), 0, xSHA::eIdleWithHandLight, true, 1.0f},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhy);
        // Puts the logic back in a looping idle with no blend, so a row never starts from the
        // group of the row before. A one-shot left playing would otherwise hold on and hide the
        // rule under test.
        m_oLogic.GrabAnimaticsPlayer().BlendAnimatic(xSHA::eIdle, xCAnimPlayParam::Loop, 0.0f);
        m_oHero.m_iStash = c.m_iStash;
        Frame(c.m_oIn);
        EXPECT_EQ(Current(), c.m_iExpected);
        EXPECT_EQ(m_oLogic.GetAnimaticsPlayer().GetPlayParam().m_bLoop, c.m_bLoop);
        EXPECT_EQ(Node().GetCurrentPlay().m_oParams.m_fSpeed, c.m_fSpeed);
    }
}

// A successful strike flows into the lit idle the blend time before its end;
// a failed one (the match burns its two seconds) runs to its end, then the
// unlit idle, over the same blend time.
TEST_F(xCKmHeroAnimLogicTest, AStrikeEndsInTheIdleOfItsOutcome)
{
    struct xSCase
    {
        bool m_bSuccess;
        int m_iStrike;
        // Frames after the strike's own that must still show the strike. The logic judges by the
        // time the previous frame reached: the strike's frame leaves the clip at 0.25, the seventh
        // kept frame sees 1.75 and stays, and the next one sees 2.0, past 1.9, and moves on.
        unsigned m_uFramesKept;
        int m_iAfter;
    } const aCases[] = {
        // 3 s clip, frames of 0.25 s: 1.75 is not past 3 - 1.1, 2.0 is.
        {true, xSHA::eMatchScratchSuccess, 7, xSHA::eIdleWithHandLight},
        // 1 s clip: its end is reached at the fourth frame.
        {false, xSHA::eMatchScratchFail, 3, xSHA::eIdle},
    };
    Start();
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_bSuccess);
        m_oLogic.GrabAnimaticsPlayer().BlendAnimatic(xSHA::eIdle, xCAnimPlayParam::Loop, 0.0f);
        // The match is reported lit in both cases and stays so in the frames that follow. The
        // failed strike still has to end in the unlit idle, which shows that the strike that was
        // played decides the rest, not the lit input of that frame.
        xSIn oStrike = Lit();
        oStrike.m_bStruck = true;
        oStrike.m_bSuccess = c.m_bSuccess;
        Frame(oStrike);
        ASSERT_EQ(Current(), c.m_iStrike);
        EXPECT_TRUE(m_oLogic.IsPlayingMatchAnim());
        for (unsigned i = 0; i < c.m_uFramesKept; ++i)
            Frame(Lit());
        EXPECT_EQ(Current(), c.m_iStrike) << "kept until its time";
        Frame(Lit());
        EXPECT_EQ(Current(), c.m_iAfter);
        // Both outcomes use the same blend time, the untouched m_fScratchEndBlendTime of 1.1. The
        // failed strike uses it too, although it waits for its clip's end before leaving.
        EXPECT_NEAR(Node().GetBlendDuration(), 1.1f, 1e-6f);
        EXPECT_TRUE(m_oLogic.GetAnimaticsPlayer().GetPlayParam().m_bLoop);
    }
}

TEST_F(xCKmHeroAnimLogicTest, BurningOutWhileWalkingLitGoesStraightToTheUnlitWalk)
{
    Start();
    xSIn oWalk = Lit();
    oWalk.m_fForward = 1.0f;
    Frame(oWalk);
    ASSERT_EQ(Current(), xSHA::eWalkWithHandLight);
    xSIn oOut;
    oOut.m_bBurnedOut = true;
    oOut.m_fForward = 1.0f;
    // One frame is enough: while walking, the burn-out must not pass through the burn-end
    // animatic, which would stop the hero's stride.
    Frame(oOut);
    EXPECT_EQ(Current(), xSHA::eWalk);
    EXPECT_TRUE(m_oLogic.GetAnimaticsPlayer().GetPlayParam().m_bLoop);

    // Standing, the burn-end animatic plays to its end, then the unlit idle.
    Frame(Lit());
    ASSERT_EQ(Current(), xSHA::eIdleWithHandLight);
    xSIn oBurn;
    oBurn.m_bBurnedOut = true;
    Frame(oBurn);
    ASSERT_EQ(Current(), xSHA::eMatchBurnEnd);
    // The frame that entered the group counts as the first quarter second, so these three bring
    // the 1 s clip to its end. The group is still current then, and the next frame leaves it.
    for (int i = 0; i < 3; ++i)
        Frame(xSIn());
    EXPECT_EQ(Current(), xSHA::eMatchBurnEnd);
    Frame(xSIn());
    EXPECT_EQ(Current(), xSHA::eIdle);
}

// An end animatic whose alternate names no clip (as a body's groups left
// unfilled do) plays nothing and never ends by itself: the logic goes on to
// the rest at once rather than hold the hero's inputs for good.
TEST_F(xCKmHeroAnimLogicTest, AnEndAnimaticWithoutAClipGoesOnToTheRest)
{
    struct xSCase
    {
        char const* m_szName;
        int m_iGroup;
        // A plain function pointer suffices because the lambdas capture nothing.
        void (*m_pSet)(xSIn&);
    } const aCases[] = {
        {"blown", xSHA::eMatchEnd, [](xSIn& o) { o.m_bBlown = true; }},
        {"burned out", xSHA::eMatchBurnEnd, [](xSIn& o) { o.m_bBurnedOut = true; }},
        {"launched", xSHA::eLaunchingMatch, [](xSIn& o) { o.m_bLaunch = true; }},
    };
    Start();
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szName);
        xCAlternateAnimatic& rEnd = *Group(unsigned(c.m_iGroup)).GetAlternate(0);
        rEnd.m_pAnimation = xCTResourcePtr<xCAnimation>();
        // The case is an alternate that names no clip at all, so the stored reference has to be
        // empty as well as the loaded pointer.
        ASSERT_TRUE(rEnd.m_rrAnimation.IsEmpty());
        m_oLogic.GrabAnimaticsPlayer().BlendAnimatic(xSHA::eIdle, xCAnimPlayParam::Loop, 0.0f);
        xSIn oEnd;
        c.m_pSet(oEnd);
        // The group is entered even though it has nothing to play; it is the following frame that
        // finds no clip to wait for and goes to the idle.
        Frame(oEnd);
        ASSERT_EQ(Current(), c.m_iGroup);
        Frame(xSIn());
        EXPECT_EQ(Current(), xSHA::eIdle);
        EXPECT_FALSE(m_oLogic.IsPlayingMatchAnim());
    }
}

namespace
{
// Two walk alternates told apart by the run state, two idle ones of equal weight.
class xCKmHeroAnimRepickTest : public xCKmHeroAnimLogicTest
{
protected:
    // Called from Start before the logic runs. The weights are exclusive, 1 and 0 against 0 and 1,
    // so the walk that plays tells which run state was used, whatever the draw. The idle
    // alternates get no factors and stay equal.
    void PrepareGroups() override
    {
        Alt(xSHA::eWalk, 1);
        Alt(xSHA::eIdle, 1);
        xCKmHeroWalkStateProbas& rWalk = m_oLogic.m_oWalkStateAnimProbas;
        SetValues(rWalk.m_oNoRun, {1.0f, 0.0f});
        SetValues(rWalk.m_oRun, {0.0f, 1.0f});
    }
};
} // namespace

TEST_F(xCKmHeroAnimRepickTest, TogglingRunRepicksAWalkAlternateButNotAnIdleOne)
{
    Start();
    xCAlternateAnimatic* const pWalk = Group(xSHA::eWalk).GetAlternate(0);
    xCAlternateAnimatic* const pRunWalk = Group(xSHA::eWalk).GetAlternate(1);
    xSIn oWalk;
    oWalk.m_fForward = 1.0f;
    // Whatever the draw, each state plays its own walk, at once when run changes.
    for (long const lDraw : {0L, 1L, 500L, 999L})
    {
        SCOPED_TRACE(lDraw);
        s_lDraw = lDraw;
        // From the second draw on, this frame also covers the way back, from running to not
        // running, which has to re-pick just as the other direction does.
        oWalk.m_bRun = false;
        Frame(oWalk);
        EXPECT_EQ(CurrentAnimatic(), pWalk);
        oWalk.m_bRun = true;
        Frame(oWalk);
        EXPECT_EQ(Current(), xSHA::eWalk);
        EXPECT_EQ(CurrentAnimatic(), pRunWalk);
    }

    // Standing: run changes nothing, attack re-picks.
    s_lDraw = 0;
    Frame(xSIn());
    ASSERT_EQ(CurrentAnimatic(), Group(xSHA::eIdle).GetAlternate(0));
    // With two equal weights a draw of 0 takes the first alternate and 999 the second. The draw is
    // moved to 999 before run changes, so a wrong re-pick would show at once; then attack, with
    // the same draw, does move to the second.
    s_lDraw = 999;
    xSIn oStand;
    oStand.m_bRun = true;
    Frame(oStand);
    EXPECT_EQ(CurrentAnimatic(), Group(xSHA::eIdle).GetAlternate(0));
    oStand.m_bAttack = true;
    Frame(oStand);
    EXPECT_EQ(CurrentAnimatic(), Group(xSHA::eIdle).GetAlternate(1));
}

TEST_F(xCKmHeroAnimRepickTest, AWalkAlternateWithRunFactorZeroNeverPlaysWhileRunning)
{
    Start();
    // Even a large script coefficient does not lift a factor of 0.
    m_oLogic.SetAnimProbaScriptCoeffs(xSHA::eWalk, Buf({1000.0f, 1.0f}));
    xSIn oRun;
    oRun.m_fForward = 1.0f;
    oRun.m_bRun = true;
    Frame(oRun);
    // A current probability is the script coefficient times the state's factor. Running gives 1000
    // x 0 = 0 and 1 x 1 = 1; not running gives 1000 x 1 = 1000 and 1 x 0 = 0.
    EXPECT_EQ(Group(xSHA::eWalk).m_vfCurrentProbabilities[0], 0.0f);
    EXPECT_EQ(Group(xSHA::eWalk).m_vfCurrentProbabilities[1], 1.0f);
    // A thousand consecutive draws, including 0, where a pick that accepted an alternate of zero
    // weight at the very start of the range would slip through.
    for (long lDraw = 0; lDraw < 1000; ++lDraw)
    {
        s_lDraw = lDraw;
        ASSERT_EQ(Group(xSHA::eWalk).GetRandomAlternateIndex(), 1) << lDraw;
    }
    // Not running, the coefficient counts.
    oRun.m_bRun = false;
    Frame(oRun);
    EXPECT_EQ(Group(xSHA::eWalk).m_vfCurrentProbabilities[0], 1000.0f);
    EXPECT_EQ(Group(xSHA::eWalk).m_vfCurrentProbabilities[1], 0.0f);
}

TEST_F(xCKmHeroAnimRepickTest, CoefficientsForThePlayingGroupRepickAtOnceOthersWait)
{
    Start();
    Frame(xSIn());
    ASSERT_EQ(CurrentAnimatic(), Group(xSHA::eIdle).GetAlternate(0));
    // The lowest draw would favour the first alternate, so the switch to the second can come only
    // from the new coefficients.
    s_lDraw = 0;
    m_oLogic.SetAnimProbaScriptCoeffs(xSHA::eIdle, Buf({0.0f, 1.0f}));
    EXPECT_EQ(CurrentAnimatic(), Group(xSHA::eIdle).GetAlternate(1)) << "the playing group switches at once";
    EXPECT_EQ(m_oLogic.GetProbaCoeffs(xSHA::eIdle).GetCount(), 2u);

    // Another group only takes them when it is entered.
    Alt(xSHA::eTurnL, 1);
    // The idle is playing, so these are stored for the left turn without touching the current
    // animatic. They count at the next entry, which the positive turn amount below brings about.
    m_oLogic.SetAnimProbaScriptCoeffs(xSHA::eTurnL, Buf({0.0f, 1.0f}));
    EXPECT_EQ(Current(), xSHA::eIdle);
    EXPECT_EQ(CurrentAnimatic(), Group(xSHA::eIdle).GetAlternate(1));
    xSIn oTurn;
    oTurn.m_fTurn = 1.0f;
    oTurn.m_fTurnAmount = 0.5f;
    Frame(oTurn);
    EXPECT_EQ(CurrentAnimatic(), Group(xSHA::eTurnL).GetAlternate(1));
}

TEST_F(xCKmHeroAnimLogicTest, WeightsSummingToAlmostNothingChooseUniformly)
{
    Start();
    Alt(xSHA::eTurnL, 2);
    // Three weights of 3e-8 sum to 9e-8, which must be treated like a sum of zero. The pick then
    // ignores the weights and takes the draw modulo the three alternates: draws 0, 1, 2 and 4 give
    // 0, 1, 2 and 1.
    for (float const fWeight : {0.0f, 3e-8f})
        for (long const lDraw : {0L, 1L, 2L, 4L})
        {
            SCOPED_TRACE(fWeight);
            m_oLogic.SetAnimProbaScriptCoeffs(xSHA::eTurnL, Buf({fWeight, fWeight, fWeight}));
            s_lDraw = lDraw;
            EXPECT_EQ(Group(xSHA::eTurnL).GetRandomAlternateIndex(), int(lDraw % 3)) << lDraw;
        }
}

// Coefficients, alternates and factors of other lengths: the common part is
// written, a missing factor counts 1, the rest of the group stays.
TEST_F(xCKmHeroAnimLogicTest, BuffersOfAnotherLengthTouchOnlyTheCommonAlternates)
{
    Start();
    Alt(xSHA::eIdle, 2);
    Alt(xSHA::eTurnR, 2);
    // One factor for three alternates. In the attack case the coefficients 2, 3, 4 become 2 x 0.5
    // = 1, 3 x 1 = 3 and 4 x 1 = 4, since the two missing factors count 1.
    SetValues(m_oLogic.m_oIdleStateAnimProbas.m_oAttack, {0.5f});
    struct xSCase
    {
        unsigned m_uGroup;
        std::vector<float> m_vCoeffs;
        bool m_bAttack;
        std::vector<float> m_vExpected;
    } const aCases[] = {
        {xSHA::eIdle, {2.0f}, false, {2.0f, 1.0f, 1.0f}},
        {xSHA::eIdle, {2.0f, 3.0f, 4.0f, 5.0f}, false, {2.0f, 3.0f, 4.0f}},
        {xSHA::eIdle, {2.0f, 3.0f, 4.0f}, true, {1.0f, 3.0f, 4.0f}},
        {xSHA::eTurnR, {2.0f, 3.0f, 4.0f, 5.0f, 6.0f}, false, {2.0f, 3.0f, 4.0f}},
        {xSHA::eTurnR, {7.0f}, false, {7.0f, 1.0f, 1.0f}},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_vCoeffs.size());
        // Cases share groups, so the probabilities go back to 1 first. The entries a short buffer
        // does not reach are then expected at 1: {7} on three alternates gives 7, 1, 1.
        m_oLogic.ResetAnimaticGroupProbabilities(c.m_uGroup);
        // No frame runs here, so the remembered attack state is set directly; the coefficients are
        // combined with the factors of that state.
        m_oLogic.m_bLastAttack = c.m_bAttack;
        m_oLogic.SetAnimProbaScriptCoeffs(xSHA::EType(c.m_uGroup), Buf(c.m_vCoeffs));
        xCTVector<float> const& rCurrent = Group(c.m_uGroup).m_vfCurrentProbabilities;
        // The group keeps one probability per alternate however long the buffer is. The assertion
        // also guards the indexing below.
        ASSERT_EQ(rCurrent.GetCount(), 3u);
        for (unsigned i = 0; i < 3; ++i)
            EXPECT_EQ(rCurrent[i], c.m_vExpected[i]) << i;
    }
}

TEST_F(xCKmHeroAnimLogicTest, SelectingByNameSilencesTheOtherAlternates)
{
    Start();
    Alt(xSHA::eIdle, 0).m_rrAnimation.Set("Hero"_xs, "Anims/idle_breath.xanm"_xs);
    Alt(xSHA::eIdle, 1).m_rrAnimation.Set("Hero"_xs, "Anims/idle_look.xanm"_xs);
    Alt(xSHA::eIdle, 2).m_rrAnimation.Set("Hero"_xs, "Anims/idle_breath_deep.xanm"_xs);
    // The text is matched anywhere in the name: "breath" is found in both idle_breath and
    // idle_breath_deep, so two alternates keep a weight of 1 and idle_look drops to 0.
    m_oLogic.SelectAnimaticGroupProbablilities(xSHA::eIdle, "breath"_xs);
    // A reference to the group's own vector, not a copy, so the last check sees the effect of the
    // reset.
    xCTVector<float> const& rCurrent = Group(xSHA::eIdle).m_vfCurrentProbabilities;
    EXPECT_EQ(rCurrent[0], 1.0f);
    EXPECT_EQ(rCurrent[1], 0.0f);
    EXPECT_EQ(rCurrent[2], 1.0f);
    m_oLogic.ResetAnimaticGroupProbabilities(xSHA::eIdle);
    EXPECT_EQ(rCurrent[1], 1.0f);
}

TEST_F(xCKmHeroAnimLogicTest, LeavingALentAnimaticUsesTheOverrideBlendWhenSet)
{
    struct xSCase
    {
        // Zero means no override, and the blend back to the hero's own groups then takes the
        // default blend-in.
        float m_fOverride;
        float m_fBlend;
    } const aCases[] = {{0.0f, xCAnimaticsGroup::c_fDefaultBlendIn}, {0.7f, 0.7f}};
    Start();
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_fOverride);
        m_oLogic.m_fOverrideBlendFromExternal = c.m_fOverride;
        xCExternalAnimaticsGroup oDoor("Door"_xs);
        oDoor.AddAlternate()->m_pAnimation = Clip(1.0f);
        oDoor.SetBlendInDuration(0.5f);
        m_oLogic.AddExternalAnimaticGroup(oDoor);
        ASSERT_NE(m_oLogic.PlayExternalAnimatic(oDoor, xCAnimPlayParam::Default), nullptr);
        // The 1 s clip less the blend-in of 0.5 leaves 0.5 to hold. Two quarter-second frames
        // bring it down to 0.25 and then 0; the group is still current in the frame that reaches
        // 0, and the next update chooses by the inputs again.
        EXPECT_EQ(m_oLogic.m_fExternalHoldTime, 0.5f) << "its duration less the group's blend-in";
        xSIn oWalk;
        oWalk.m_fForward = 1.0f;
        Frame(oWalk);
        EXPECT_EQ(Current(), oDoor.m_iId) << "held, whatever the input";
        EXPECT_EQ(m_oLogic.m_fExternalHoldTime, 0.25f);
        Frame(oWalk);
        EXPECT_EQ(Current(), oDoor.m_iId);
        EXPECT_EQ(m_oLogic.m_fExternalHoldTime, 0.0f);
        // A short frame: the blend is still running when it is read.
        Frame(xSIn(), 0.05f);
        EXPECT_EQ(Current(), xSHA::eIdle);
        EXPECT_NEAR(Node().GetBlendDuration(), c.m_fBlend, 1e-6f);
        // The lent group is a local of this pass and the logic was given a reference to it, so it
        // has to be taken out before it is destroyed.
        m_oLogic.RemoveExternalAnimaticGroup(oDoor);
    }
}

TEST_F(xCKmHeroAnimLogicTest, CinematicPosesHoldTheirAnimationAtTheGivenTime)
{
    Start();
    // A body pose: the set's animatic of that animation, frozen at 1 s of its rise to 2.
    xCAlternateAnimatic& rRise = Alt(xSHA::eMatchEnd, 0, 2.0f);
    // Alt gave the alternate a still clip, and this replaces it with one of the same length that
    // rises, so that the height read from the pose reveals the time it was taken at: 1 s into a
    // rise of 2 over 2 s is a height of 1.
    rRise.m_pAnimation = Clip(2.0f, 0.0f, 2.0f);
    m_oLogic.SetCinematicAnimPose(rRise.m_pAnimation, true, 1.0f);
    EXPECT_EQ(CurrentAnimatic(), &rRise);
    // A speed of 0 is what holds the pose: the animatic is current, but its time does not move on.
    EXPECT_EQ(Node().GetCurrentPlay().m_oParams.m_fSpeed, 0.0f);
    ASSERT_EQ(m_oLogic.GetLocalPose().m_voKeys.GetCount(), 4u);
    EXPECT_NEAR(m_oLogic.GetLocalPose().m_voKeys[0].m_v3Position.m_fY, 1.0f, 1e-4f);
    // An animation the set does not hold poses nothing new.
    m_oLogic.SetCinematicAnimPose(Clip(1.0f, 7.0f), false, 0.5f);
    EXPECT_EQ(CurrentAnimatic(), &rRise);

    // A facial frame at once, on the bones below the head; none takes it away.
    m_oLogic.UiSetCinematicFacial(Clip(2.0f, 0.0f, 2.0f), 0.5f);
    EXPECT_EQ(m_oLogic.GetFacialWeight(), 1.0f);
    // Key 3 is the jaw, the one bone below the head. It follows the face, at 0.5 after half a
    // second, while the root keeps the body's height of 1. Taking the face away returns the jaw to
    // 1.
    EXPECT_NEAR(m_oLogic.GetLocalPose().m_voKeys[3].m_v3Position.m_fY, 0.5f, 1e-4f);
    EXPECT_NEAR(m_oLogic.GetLocalPose().m_voKeys[0].m_v3Position.m_fY, 1.0f, 1e-4f);
    m_oLogic.UiSetCinematicFacial(xCTResourcePtr<xCAnimation>(), 0.0f);
    EXPECT_EQ(m_oLogic.GetFacialWeight(), 0.0f);
    EXPECT_NEAR(m_oLogic.GetLocalPose().m_voKeys[3].m_v3Position.m_fY, 1.0f, 1e-4f);

    // A given lent alternate is held its duration less its own group's blend-in.
    xCExternalAnimaticsGroup oChair("Chair"_xs);
    xCAlternateAnimatic* const pSit = oChair.AddAlternate();
    pSit->m_pAnimation = Clip(1.5f);
    oChair.SetBlendInDuration(0.4f);
    m_oLogic.AddExternalAnimaticGroup(oChair);
    EXPECT_EQ(m_oLogic.PlayExternalAnimatic(*pSit, xCAnimPlayParam::Default), pSit);
    EXPECT_EQ(Current(), oChair.m_iId);
    // 1.5 s less the blend-in of 0.4. The call was given just the alternate, so the logic has to
    // find the group it belongs to, both for its id and for that blend.
    EXPECT_NEAR(m_oLogic.m_fExternalHoldTime, 1.1f, 1e-6f);
    m_oLogic.StopCinematicAnim();
    EXPECT_EQ(m_oLogic.m_fExternalHoldTime, 0.0f);
    m_oLogic.RemoveExternalAnimaticGroup(oChair);
}

// The facial clip lifts every bone to 5; the body's keeps them at 0.
TEST_F(xCKmHeroAnimLogicTest, TheFacialAnimationReachesTheBonesBelowTheHeadOnly)
{
    struct xSCase
    {
        bool m_bHead;
        // Heights of root, spine, head and jaw in that order. The head itself stays with the body
        // at 0, so the mask starts below it and not at it.
        float m_afY[4];
    } const aCases[] = {
        {true, {0.0f, 0.0f, 0.0f, 5.0f}},
        // Without the head bone, no mask: the face takes the whole body.
        {false, {5.0f, 5.0f, 5.0f, 5.0f}},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_bHead);
        // Starts each case from a fresh body, since the mask depends on the skeleton's bone names.
        // The framework has already called SetUp once and will call TearDown once more; the logic
        // object itself is the same throughout.
        TearDown();
        SetUp();
        Start(c.m_bHead);
        m_oLogic.PlayFacialAnim(Clip(2.0f, 5.0f));
        EXPECT_EQ(m_oLogic.GetFacialWeight(), 1.0f);
        // Long enough to move the face along, yet short of the clip's 2 s, so the facial animation
        // is still playing when the pose is read.
        Frame(xSIn(), 0.6f);
        xCLocalAnimPose const& rPose = m_oLogic.GetLocalPose();
        ASSERT_EQ(rPose.m_voKeys.GetCount(), 4u);
        for (unsigned i = 0; i < 4; ++i)
            EXPECT_NEAR(rPose.m_voKeys[i].m_v3Position.m_fY, c.m_afY[i], 1e-4f) << i;
        m_oLogic.StopFacialAnim();
        Frame(xSIn());
        EXPECT_NEAR(m_oLogic.GetLocalPose().m_voKeys[3].m_v3Position.m_fY, 0.0f, 1e-4f);
    }
}

TEST_F(xCKmHeroAnimLogicTest, TheRootCorrectionMovesTheNextPoseOnce)
{
    Start();
    Frame(xSIn());
    // Taken by value: the world pose is rewritten by each computation, and a reference would show
    // the corrected position.
    xCVec3 const v3Before = m_oLogic.GetWorldPose().m_m4RootMotion.GetTranslation();
    xCQuaternion const qHalfTurn(0.0f, 1.0f, 0.0f, 0.0f);
    m_oLogic._CorrectRootMotion(xCVec3(1.0f, 0.0f, -2.0f), qHalfTurn);
    // No time passes, so the animation contributes the same pose as before and the whole
    // difference comes from the correction: 1 along X, -2 along Z and the half turn about Y.
    m_oLogic.UpdateAndComputePose(xSTime::Null);
    xCMatrix4 const& rWorld = m_oLogic.GetWorldPose().m_m4RootMotion;
    EXPECT_NEAR(rWorld.GetTranslation().m_fX, v3Before.m_fX + 1.0f, 1e-5f);
    EXPECT_NEAR(rWorld.GetTranslation().m_fZ, v3Before.m_fZ - 2.0f, 1e-5f);
    xCQuaternion qRotation;
    qRotation.SetFromMatrix(rWorld);
    // A quaternion and its negative are the same rotation, so the sign of the Y part is left open.
    EXPECT_NEAR(std::fabs(qRotation.m_fY), 1.0f, 1e-5f);
    // Compares addresses: the body uses the logic's pose object itself, not another one with equal
    // contents.
    EXPECT_EQ(&m_pBody->GetPoseInUse(), &m_oLogic.GetWorldPose());
    // Consumed: the next pose is the animation's own.
    m_oLogic.UpdateAndComputePose(xSTime::Null);
    EXPECT_NEAR(m_oLogic.GetWorldPose().m_m4RootMotion.GetTranslation().m_fX, v3Before.m_fX, 1e-5f);
}

TEST_F(xCKmHeroAnimLogicTest, QueriesFollowTheCurrentGroup)
{
    Start();
    xSIn oOver;
    oOver.m_bGameOver = true;
    Frame(oOver);
    EXPECT_TRUE(m_oLogic.IsPlayingDeathAnim());
    EXPECT_FALSE(m_oLogic.IsPlayingMatchAnim());
    // With the frame above this makes five, 1.25 s on a 1 s clip that does not loop. The death
    // query must turn false at the clip's end even though game over is still reported.
    for (int i = 0; i < 4; ++i)
        Frame(oOver);
    EXPECT_FALSE(m_oLogic.IsPlayingDeathAnim()) << "its animatic ended";
    xSIn oLaunch;
    oLaunch.m_bLaunch = true;
    Frame(oLaunch);
    EXPECT_TRUE(m_oLogic.IsPlayingLaunchAnim());
    EXPECT_EQ(m_oLogic.GetScratchTime(), 2.0f);
    // The frame that enters a group also advances it, so after one frame the clip stands at 0.25
    // and not at 0. The frame counts in the other tests rest on this.
    EXPECT_NEAR(m_oLogic.GetCurrentAnimationTime(), 0.25f, 1e-6f);
    EXPECT_EQ(m_oLogic.GetAnimaticGroupAlternatesCount(xSHA::eIdle), 1u);
    // An index outside the set answers 0 instead of reaching into the groups.
    EXPECT_EQ(m_oLogic.GetAnimaticGroupAlternatesCount(99), 0u);
    m_oLogic.UiResetObjectToInitState();
    EXPECT_EQ(Current(), xCAnimaticsSet::c_iNoGroup);
}
// ---------------------------------------------------------------------------
// Stored forms.

namespace
{
std::string TextOf(xISerializable const& object)
{
    xCTString<char> sText;
    EXPECT_TRUE(xISerializable::CopyToString(object, sText));
    // An empty string may give a null pointer here, and building a std::string from null is
    // undefined.
    return sText.Sz() ? sText.Sz() : "";
}

// The text form cut into its top-level object's items (a line, or a line
// with its braced block), with what stands before and after them.
struct xSTextItems
{
    // The three parts joined in order give back the original text, so a test can leave out, add or
    // cut items and still have a well-formed file around them. The first part includes the
    // object's opening brace, the last one its closing brace.
    std::string m_sBefore;
    std::vector<std::string> m_vItems;
    std::string m_sAfter;

    explicit xSTextItems(std::string const& text)
    {
        std::string const sOpen = "SingleObject0=C1\n{\n";
        std::size_t uAt = text.find(sOpen);
        EXPECT_NE(uAt, std::string::npos);
        uAt += sOpen.size();
        m_sBefore = text.substr(0, uAt);
        int iDepth = 0;
        std::string sItem;
        while (uAt < text.size())
        {
            std::size_t const uEnd = text.find('\n', uAt);
            std::string const sLine = text.substr(uAt, uEnd - uAt + 1);
            uAt = uEnd + 1;
            // A closing brace met at depth 0 belongs to the object itself and not to one of its
            // items, so the items end here.
            if (iDepth == 0 && sLine == "}\n")
                break;
            // Looks one line ahead: a line followed by an opening brace is the head of a block and
            // must wait for it. For the lines A, {, B, } the depth runs 0, 1, 1, 0, and the four
            // are pushed together as one item when the brace closes.
            bool const bOpens = text.compare(uAt, 2, "{\n") == 0;
            sItem += sLine;
            iDepth += sLine == "{\n" ? 1 : sLine == "}\n" ? -1 : 0;
            if (iDepth == 0 && !bOpens)
            {
                m_vItems.push_back(sItem);
                sItem.clear();
            }
        }
        // The loop stopped after reading the object's closing brace, so it is put back in front of
        // the rest.
        m_sAfter = "}\n" + text.substr(uAt);
    }
};

void ReplaceFirst(std::string& text, std::string const& from, std::string const& to)
{
    std::size_t const uAt = text.find(from);
    // A fatal assertion needs a function returning void, and it ends just this helper: after a
    // failure the caller goes on with its text unchanged.
    ASSERT_NE(uAt, std::string::npos) << from;
    text.replace(uAt, from.size(), to);
}

// The logic as a file of that minor holds it: the fields of later minors
// left out, the three floats of minors 2 to 4 put in, and without a player
// (nor its groups) before minor 4.
std::string LogicTextAsMinor(xCKmHeroAnimLogic const& logic, unsigned minor)
{
    xSTextItems oText(TextOf(logic));
    std::vector<std::string> const& v = oText.m_vItems;
    EXPECT_EQ(v.size(), 33u) << "player, 14 animatics, 2 speeds, root, animatic, 2 blends, 12 sets";
    // The function returns a value, so the count above cannot be a fatal assertion. This stops the
    // fixed indices below from reaching past the end; a field added to the logic needs the count
    // and those indices changed together.
    if (v.size() != 33u)
        return std::string();
    std::vector<std::string> vItems;
    if (minor >= 4)
        vItems.push_back(v[0]);
    // Items 1 to 16, the 14 animatics and the 2 speeds, are in each minor. After them come the
    // root flag at 17, the animatic at 18, the two blends at 19 and 20, and the twelve sets from
    // 21 on.
    vItems.insert(vItems.end(), v.begin() + 1, v.begin() + 17);
    if (minor >= 2 && minor <= 4)
        for (char const* szDropped : {"f|=7\n", "f|=8\n", "f|=9\n"})
            vItems.push_back(szDropped);
    if (minor >= 2)
        vItems.push_back(v[17]);
    if (minor >= 3)
        vItems.push_back(v[18]);
    if (minor >= 5)
        vItems.push_back(v[19]);
    if (minor >= 6)
        vItems.push_back(v[20]);
    if (minor >= 7)
        vItems.insert(vItems.end(), v.begin() + 21, v.end());
    std::string sBefore = oText.m_sBefore;
    std::string sAfter = oText.m_sAfter;
    // The version in the header tells the reader which fields to expect, so it has to change
    // together with the items. For the current minor the replacement leaves the text as it was.
    ReplaceFirst(sBefore, "xCKmHeroAnimLogic[108378916](1.7)",
                 "xCKmHeroAnimLogic[108378916](1." + std::to_string(minor) + ")");
    // Minors below 4 have no player, and its groups and alternates are objects of their own in the
    // file. They are removed in three places that must agree: their bodies after the logic, their
    // entries before it, and the count of objects, which drops to 1.
    if (minor < 4)
    {
        // The player's groups and alternates go with it.
        std::size_t const uGroups = sAfter.find("SingleObject1=");
        std::size_t const uVector = sAfter.find("Object Vector=");
        EXPECT_TRUE(uGroups != std::string::npos && uVector != std::string::npos);
        sAfter.erase(uGroups, uVector - uGroups);
        std::size_t const uFirst = sBefore.find("*SingleObject1=");
        std::size_t const uLast = sBefore.find("SingleObject0=C1\n{");
        sBefore.erase(uFirst, uLast - uFirst);
        std::size_t const uCount = sBefore.find("*Objects=");
        EXPECT_NE(uCount, std::string::npos);
        sBefore.replace(uCount, sBefore.find('\n', uCount) - uCount, "*Objects=1");
    }
    std::string sText = sBefore;
    for (std::string const& rItem : vItems)
        sText += rItem;
    return sText + sAfter;
}

template <class T>
T* Paste(std::string const& text)
{
    // Null stands both for text that cannot be read and for an object of another type; in the
    // second case the object is destroyed here. Otherwise the caller owns the result and frees it
    // with xTestDestroyObjects.
    xISerializable* pObject = nullptr;
    if (!xISerializable::PasteFromString(xCTStr<char>(text.c_str()), pObject))
        return nullptr;
    T* const pTyped = dynamic_cast<T*>(pObject);
    if (!pTyped && pObject)
        xTestDestroyObjects({pObject});
    return pTyped;
}

class xCKmHeroAnimStoredTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }

    // Every field away from its default; a group of the player with a second alternate.
    static void Fill(xCKmHeroAnimLogic& logic)
    {
        logic.m_bEnableRootMotion = true;
        logic.m_fWalkAnimSpeed = 1.5f;
        logic.m_fBackWalkAnimSpeed = -0.25f;
        logic.m_fScratchEndBlendTime = 0.8f;
        logic.m_fOverrideBlendFromExternal = 0.3f;
        logic.m_oWalkStateAnimProbas.m_oRun.m_vfValues.AddCopy(0.5f);
        logic.m_oIdleWithHandlightStateAnimProbas.m_oAttack.m_vfValues.AddCopy(0.75f);
        // A new left or right turn group has one alternate, so the second one shows whether the
        // player was read from the file or built anew.
        logic.GrabAnimaticGroup(xSHA::eTurnR)->AddAlternate();
    }
};
} // namespace

TEST_F(xCKmHeroAnimStoredTest, EachStoredMinorReadsTheFieldsItHolds)
{
    xCKmHeroAnimLogic oSaved;
    Fill(oSaved);
    for (unsigned uMinor = 0; uMinor <= xCKmHeroAnimLogic::c_uCurrentMinor; ++uMinor)
    {
        SCOPED_TRACE(uMinor);
        std::string const sText = LogicTextAsMinor(oSaved, uMinor);
        xCKmHeroAnimLogic* const pLoaded = Paste<xCKmHeroAnimLogic>(sText);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(pLoaded->m_fWalkAnimSpeed, 1.5f);
        EXPECT_EQ(pLoaded->m_fBackWalkAnimSpeed, -0.25f);
        // Each threshold below matches the one in LogicTextAsMinor. A field the file does not hold
        // must keep the value the constructor gave it, such as 1.1 for the strike's blend and 0
        // for the override.
        EXPECT_EQ(pLoaded->m_bEnableRootMotion, uMinor >= 2);
        EXPECT_EQ(pLoaded->m_fScratchEndBlendTime, uMinor >= 5 ? 0.8f : 1.1f);
        EXPECT_EQ(pLoaded->m_fOverrideBlendFromExternal, uMinor >= 6 ? 0.3f : 0.0f);
        EXPECT_EQ(pLoaded->m_oWalkStateAnimProbas.m_oRun.m_vfValues.GetCount(), uMinor >= 7 ? 1u : 0u);
        EXPECT_EQ(pLoaded->m_oIdleWithHandlightStateAnimProbas.m_oAttack.m_vfValues.GetCount(), uMinor >= 7 ? 1u : 0u);
        // A file without the player still gets the sixteen named groups.
        ASSERT_EQ(pLoaded->GetAnimaticsPlayer().GetAnimaticSet().GetInternalGroupsCount(), xSHA::c_uCount);
        EXPECT_STREQ(pLoaded->GetAnimaticGroup(xSHA::eGameOver)->m_sName.Sz(), "GameOver");
        EXPECT_EQ(pLoaded->GetAnimaticGroupAlternatesCount(xSHA::eTurnR), uMinor >= 4 ? 2u : 1u);
        xTestDestroyObjects({pLoaded});
    }
}

TEST_F(xCKmHeroAnimStoredTest, TheCurrentFormRoundTripsInBothFormats)
{
    xCKmHeroAnimLogic oSaved;
    Fill(oSaved);
    std::string const sText = TextOf(oSaved);
    xSTestRoundTrip const oTrip = xTestRoundTrip(oSaved);
    ASSERT_TRUE(oTrip.m_bText);
    ASSERT_TRUE(oTrip.m_bBinary);
    for (xISerializable* pObject : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* const pLogic = dynamic_cast<xCKmHeroAnimLogic const*>(pObject);
        ASSERT_NE(pLogic, nullptr);
        // Comparing the whole text covers the stored fields at once, including ones added later,
        // without listing them here.
        EXPECT_EQ(TextOf(*pLogic), sText) << "written again, the same text";
        EXPECT_EQ(pLogic->m_oWalkStateAnimProbas.m_oRun.m_vfValues[0], 0.5f);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});

    xIMetaClass const* const pClass = xCTRegisterClass<xCKmHeroAnimLogic>::MetaClass();
    ASSERT_NE(pClass, nullptr);
    // The id, the label and the minor are fixed as stored files know them. Raising the minor means
    // extending LogicTextAsMinor as well.
    EXPECT_EQ(pClass->GetId(), 108378916u);
    EXPECT_STREQ(xCTString<char>(pClass->GetLabel()).Sz(), "Hero anim logic");
    EXPECT_EQ(pClass->GetVersion().GetMinor(), 7u);
}

TEST_F(xCKmHeroAnimStoredTest, AFormCutShortFailsWithoutHarm)
{
    xCKmHeroAnimLogic oSaved;
    Fill(oSaved);
    xSTextItems oText(TextOf(oSaved));
    ASSERT_EQ(oText.m_vItems.size(), 33u);
    // Each cut ends the object before one more of its fields.
    for (std::size_t uKept = 0; uKept < oText.m_vItems.size(); ++uKept)
    {
        SCOPED_TRACE(uKept);
        std::string sText = oText.m_sBefore;
        for (std::size_t i = 0; i < uKept; ++i)
            sText += oText.m_vItems[i];
        xCLogCapture oLog;
        xCKmHeroAnimLogic* const pLoaded = Paste<xCKmHeroAnimLogic>(sText + oText.m_sAfter);
        EXPECT_EQ(pLoaded, nullptr);
        // Reached just when the expectation above has failed; it frees the object so that the
        // remaining cuts can still run.
        if (pLoaded)
            xTestDestroyObjects({pLoaded});
    }
}

TEST_F(xCKmHeroAnimStoredTest, TheProbabilityObjectKeepsItsSetAndAnimaticInBothMinors)
{
    xCKmHeroAnimProbaGo oSaved;
    oSaved.SetGoName("Lamp"_xs);
    oSaved.m_eAnimatic = xSHA::eWalkWithHandLight;
    oSaved.m_oProbas.m_vfValues.AddCopy(0.25f);
    oSaved.m_oProbas.m_vfValues.AddCopy(2.0f);
    xCTString<char> sName;
    oSaved.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "Hero probabilities for WalkWithHandLight");
    std::string const sText = TextOf(oSaved);
    for (unsigned uMinor : {0u, 1u})
    {
        SCOPED_TRACE(uMinor);
        std::string sMinor = sText;
        // Both minors hold the same fields, so changing the number in the header is enough to make
        // the older form.
        ReplaceFirst(sMinor, "xCKmHeroAnimProbaGo[36485](1.1)", "xCKmHeroAnimProbaGo[36485](1." + std::to_string(uMinor) + ")");
        xCKmHeroAnimProbaGo* const pLoaded = Paste<xCKmHeroAnimProbaGo>(sMinor);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(pLoaded->GetAnimatic(), xSHA::eWalkWithHandLight);
        ASSERT_EQ(pLoaded->GetCoefficients().GetCount(), 2u);
        EXPECT_EQ(pLoaded->GetCoefficients()[1], 2.0f);
        EXPECT_STREQ(pLoaded->GetGoName().Sz(), "Lamp");
        // Writing uses the current minor, so an object read from minor 0 gives a text with another
        // header and cannot match.
        if (uMinor == 1)
        {
            EXPECT_EQ(TextOf(*pLoaded), sText);
        }
        xTestDestroyObjects({pLoaded});
    }
    // A type past the sixteen is refused, not kept.
    std::string sBad = sText;
    // The animatic type is the last field of its block, hence the brace in the pattern. The value
    // 16 is the first past the valid range of 0 to 15, where a check off by one would let it
    // through.
    ReplaceFirst(sBad, "i|=6\n}", "i|=16\n}");
    xCLogCapture oLog;
    EXPECT_EQ(Paste<xCKmHeroAnimProbaGo>(sBad), nullptr);
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find("animatic type 16 is out of range", oLine));

    xIMetaClass const* const pClass = xCTRegisterClass<xCKmHeroAnimProbaGo>::MetaClass();
    ASSERT_NE(pClass, nullptr);
    EXPECT_EQ(pClass->GetId(), 36485u);
    EXPECT_EQ(pClass->GetVersion().GetMinor(), 1u);
}

// ---------------------------------------------------------------------------
// The probability object in a running scene.

namespace
{
// Two heroes, each with a logic of its own, so a test can hand the scene from one to the other and
// see which logic an object is attached to. No body is started: lists and probabilities can be
// read without one.
class xCKmHeroAnimProbaGoTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        xCKmRouteTest::SetUp();
        m_pScene = std::make_unique<xCKmGameScene>();
        for (xCAnimTestHero* pHero : {&m_oHeroA, &m_oHeroB})
        {
            pHero->m_pLogic = pHero == &m_oHeroA ? &m_oLogicA : &m_oLogicB;
            // The left turn needs a second alternate to receive the second coefficient the tests
            // apply.
            pHero->m_pLogic->GrabAnimaticGroup(xSHA::eTurnL)->AddAlternate();
        }
    }
    void TearDown() override
    {
        // The scene is created after the base fixture is set up, so it goes before the base is
        // taken down.
        m_pScene.reset();
        xCKmRouteTest::TearDown();
    }
    static bool Lists(xCKmHeroAnimLogic& logic, xCAnimaticsGroupProbabilities const& set)
    {
        xCTVector<xCAnimaticsGroupProbabilities*> const& rSets =
            logic.GrabAnimaticGroup(xSHA::eTurnL)->m_vpProbabilities;
        // Find gives the count when nothing matches, so a smaller index means the set is listed.
        // The const_cast serves the pointer comparison; nothing is written through it.
        return rSets.Find(const_cast<xCAnimaticsGroupProbabilities*>(&set)) < rSets.GetCount();
    }

    std::unique_ptr<xCKmGameScene> m_pScene;
    xCKmHeroAnimLogic m_oLogicA, m_oLogicB;
    xCAnimTestHero m_oHeroA, m_oHeroB;
};
} // namespace

TEST_F(xCKmHeroAnimProbaGoTest, TheObjectFollowsTheScenesHeroAndAppliesThroughIt)
{
    xCKmHeroAnimProbaGo oProba;
    oProba.m_eAnimatic = xSHA::eTurnL;
    SetValues(oProba.m_oProbas, {0.0f, 3.0f});
    oProba._SetScene(m_pScene.get());
    m_pScene->SetHero(&m_oHeroA);
    // The hero is already in the scene at this point, so registering must pick him up by itself
    // and not wait for the next change.
    oProba.OnGameRegister();
    EXPECT_EQ(oProba.GetHero(), &m_oHeroA);
    EXPECT_TRUE(Lists(m_oLogicA, oProba.m_oProbas));

    m_pScene->SetHero(&m_oHeroB);
    EXPECT_EQ(oProba.GetHero(), &m_oHeroB);
    EXPECT_FALSE(Lists(m_oLogicA, oProba.m_oProbas)) << "detached from the former hero";
    EXPECT_TRUE(Lists(m_oLogicB, oProba.m_oProbas));

    // The object's coefficients 0 and 3 go to the hero it follows now. The left turn has no
    // factors of its own, so 3 becomes the current probability in B, while A, the former hero,
    // must have received nothing.
    oProba.Sc_Apply();
    ASSERT_EQ(m_oLogicB.GetProbaCoeffs(xSHA::eTurnL).GetCount(), 2u);
    EXPECT_EQ(m_oLogicB.GrabAnimaticGroup(xSHA::eTurnL)->m_vfCurrentProbabilities[1], 3.0f);
    EXPECT_EQ(m_oLogicA.GetProbaCoeffs(xSHA::eTurnL).GetCount(), 0u);

    m_pScene->SetHero(nullptr);
    EXPECT_EQ(oProba.GetHero(), nullptr);
    EXPECT_FALSE(Lists(m_oLogicB, oProba.m_oProbas));
    // Called with no hero: there is nothing to apply to, and the call has to return without
    // touching either logic.
    oProba.Sc_Apply();

    m_pScene->SetHero(&m_oHeroA);
    EXPECT_TRUE(Lists(m_oLogicA, oProba.m_oProbas));
    oProba.OnGameUnregister();
    EXPECT_EQ(oProba.GetHero(), nullptr);
    EXPECT_FALSE(Lists(m_oLogicA, oProba.m_oProbas));
    // No longer listening.
    m_pScene->SetHero(&m_oHeroB);
    EXPECT_EQ(oProba.GetHero(), nullptr);
    EXPECT_FALSE(Lists(m_oLogicB, oProba.m_oProbas));
    m_pScene->SetHero(nullptr);
    oProba._SetScene(nullptr);
}

// An object is restored after a reload only from a named object in a level
// with a short name; it applies its coefficients either way.
TEST_F(xCKmHeroAnimProbaGoTest, OnlyANamedObjectInALevelWithAShortNameIsRecorded)
{
    xCGameStreamer& rStreamer = m_pScene->GrabStreamer();
    xCStreamedGameLevel* const pNamed = rStreamer.AddEditionMasterLevel();
    xCStreamedGameLevel* const pUnnamed = rStreamer.AddEditionMasterLevel();
    ASSERT_TRUE(pNamed && pUnnamed);
    // Just one of the two levels gets a short id; the other one stands for a level the streamer
    // knows but cannot name.
    pNamed->m_oIdentifier.UiSetLevelShortId("cellar"_xs);
    // A level the streamer was never told about. It ends in the same warning as the unnamed one.
    xCGameLevel oLoose;
    struct xSCase
    {
        char const* m_szName;
        xCGameLevel* m_pLevel;
        bool m_bRecorded;
        char const* m_szWarning;
    } const aCases[] = {
        {"", &pNamed->m_oLevel, false,
         "Anim proba GO has empty name, can't restore probabilities of 'Walk' on reload"},
        {"WalkProba", &pUnnamed->m_oLevel, false,
         "Can't find level short name for Anim proba GO 'WalkProba', can't restore probabilities of 'Walk' on reload"},
        {"WalkProba", &oLoose, false,
         "Can't find level short name for Anim proba GO 'WalkProba', can't restore probabilities of 'Walk' on reload"},
        {"WalkProba", &pNamed->m_oLevel, true, nullptr},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWarning ? c.m_szWarning : "recorded");
        auto* const pProba = new xCKmHeroAnimProbaGo();
        pProba->SetGoName(xCTStr<char>(c.m_szName));
        pProba->m_eAnimatic = xSHA::eTurnL;
        SetValues(pProba->m_oProbas, {0.0f, 4.0f});
        c.m_pLevel->AddGameObject(*pProba);
        xCTString<char> asLevels[xSHA::c_uCount], asNames[xSHA::c_uCount];
        // A marker in another type's slot. Recording may write the slot of the object's own type
        // and no other, and the check after the call shows the marker still there.
        asLevels[xSHA::eTurnL] = "before"_xs;
        m_oHeroA.SetAnimaticGroupProbabilities(*pProba);
        EXPECT_EQ(m_oLogicA.GrabAnimaticGroup(xSHA::eTurnL)->m_vfCurrentProbabilities[1], 4.0f) << "applied";
        // Changed after the coefficients were applied to the left turn, so the recording concerns
        // the walk's slot, which starts empty. A refused object must leave it empty, so that a
        // reload does not look for something that cannot be found.
        pProba->m_eAnimatic = xSHA::eWalk;
        xCLogCapture oLog;
        EXPECT_EQ(xKmRecordAnimProbaForReload(*pProba, rStreamer, asLevels, asNames), c.m_bRecorded);
        if (c.m_bRecorded)
        {
            EXPECT_STREQ(asLevels[xSHA::eWalk].Sz(), "cellar");
            EXPECT_STREQ(asNames[xSHA::eWalk].Sz(), "WalkProba");
            EXPECT_TRUE(oLog.GetLines().empty());
        }
        else
        {
            EXPECT_TRUE(asLevels[xSHA::eWalk].IsEmpty());
            EXPECT_TRUE(asNames[xSHA::eWalk].IsEmpty());
            EXPECT_TRUE(oLog.Has(c.m_szWarning));
        }
        EXPECT_STREQ(asLevels[xSHA::eTurnL].Sz(), "before") << "other types untouched";
        // The level is used again by other cases and does not free the object here, so it is taken
        // out first and then deleted.
        c.m_pLevel->RemoveGameObject(*pProba);
        delete pProba;
    }
    rStreamer.RemoveEditionMasterLevel(*pUnnamed);
    rStreamer.RemoveEditionMasterLevel(*pNamed);
}
