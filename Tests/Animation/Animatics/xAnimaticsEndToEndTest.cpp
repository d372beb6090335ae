// A character on the animatics player: an animated 3-D object in a scene,
// posed every frame from the player's blend node, loops a group of three
// weighted alternates, each with a cinematic of one bloc, for 30 s at 1/30 s
// from seed 1. The log of picks, blend starts and bloc events is held to a
// table; each cinematic follows its animation and every notification comes
// the blend time before the end.
#include "Common/Animation/Animatics/xAnimaticsPlayer.h"
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xRandom48.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Tests/Animation/Cinematics/xRecordingCineBloc.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The 900 frames of the loop at this step make 30 s. It also bounds how late a crossing can be
// seen: at most one step after it happened.
constexpr float c_fStep = 1.0f / 30.0f;
// At 1/30 s a frame this is 7.5 frames, so a blend or notification falls between two frames and
// shows on the later one.
constexpr float c_fBlendIn = 0.25f;

// The character: its player, and the drawable it poses each frame.
class xCCharacter
{
public:
    // Advances the player first and reads its output pose afterwards, so the drawable shows this
    // frame's pose. OnNotify runs inside the player's update, before the pose is handed over.
    void Update(xSTime const& step)
    {
        m_oPlayer.Update(step);
        xCAnimBlendNode& rNode = m_oPlayer.GrabAnimBlendNode();
        // An empty pose or a null skeleton gives nothing to convert, and the drawable then keeps
        // the pose it had.
        if (!rNode.GetOutputPose().IsEmpty() && !rNode.GetSkeleton().IsNull())
        {
            rNode.GetOutputPose().ComputeWorldPose(m_oPose, rNode.GetSkeleton());
            m_pObject->UpdateManualWorldPose(m_oPose);
        }
    }

    xCAnimaticsPlayer m_oPlayer;
    // Borrowed from the test body. It must be set before the first Update that finds a pose,
    // because Update dereferences it directly.
    xCAnimGraphic3dObject* m_pObject = nullptr;
    xCWorldAnimPose m_oPose;
};

// OnNotify and the frame loop both append to m_vLog. OnNotify runs during the update and the loop
// writes after it, so a frame's rows read: notification, blend start, bloc events.
class xCAnimaticsEndToEndTest : public ::testing::Test
{
public:
    void SetUp() override { xStartReflectionForTests(); }
    void TearDown() override
    {
        // The trace is reached through a free function and is shared with other tests, so it is
        // emptied here rather than left to the next one.
        xCineTrace().clear();
        xTestFlushGeometryLibraries();
        xGetAnimationLibrary().FlushPendingResources();
        xGetSkeletonLibrary().FlushPendingResources();
    }

    // Builds an animation whose root moves along z at one unit per second: a duration of 1.5 ends
    // at z = 1.5.
    static xCTResourcePtr<xCAnimation> Walk(float duration)
    {
        xCTResourcePtr<xCAnimation> p = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        xCAnimationTrack& rTrack = p->_AddTrack("Root"_xs);
        rTrack.AddEndKey(0.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3(0.0f, 0.0f, 0.0f)), false);
        rTrack.AddEndKey(duration, xCAnimKeyTr(xCQuaternion::Identity, xCVec3(0.0f, 0.0f, duration)), false);
        // Must follow the keys, as the duration comes from them; OnNotify later reads it through
        // GetDuration.
        p->RecomputeDuration();
        return p;
    }

    // Called before the next alternate is blended in, so the node's current play is still the one
    // that is ending and its time can be held against that animation's length.
    void OnNotify(xCAnimaticsGroup&, xCAnimation const& animation)
    {
        _xSAnimBlendNodeParam const& rPlay = m_pCharacter->m_oPlayer.GrabAnimBlendNode().GetCurrentPlay();
        float const D = animation.GetDuration();
        // The blend time can't exceed the animation. The three durations used here are all longer,
        // so the thresholds are 1 - 0.25 = 0.75, 1.5 - 0.25 = 1.25 and 0.8 - 0.25 = 0.55 s.
        float const fBlend = D < c_fBlendIn ? D : c_fBlendIn;
        // The crossing of D - blend happened within this frame's step.
        EXPECT_GE(rPlay.m_fTime, D - fBlend - 1e-4f) << m_iFrame;
        // For B the window is 1.25 to 1.2833 s. From f0 the first frame inside it is 38, at 38 /
        // 30 = 1.2667 s, which is the table's "f38 notify B".
        EXPECT_LT(rPlay.m_fTime, D - fBlend + c_fStep + 1e-4f) << m_iFrame;
        m_vLog.push_back("f" + std::to_string(m_iFrame) + " notify " + Name(animation));
        ++m_iNotifications;
    }

    // Matches by address, not by content, and turns index 0, 1 or 2 into A, B or C.
    std::string Name(xCAnimation const& animation) const
    {
        for (unsigned i = 0; i < 3; ++i)
            if (m_apAnims[i].Get() == &animation)
                return std::string(1, char('A' + i));
        return "?";
    }
    std::string Name(xCAnimatic const* animatic) const
    {
        // The null test comes first, so a missing animatic and one whose animation isn't loaded
        // both read "-".
        return animatic && animatic->IsAnimLoaded() ? Name(*animatic->GetAnimation()) : "-";
    }

    // Index i is also the alternate's index in the group and its letter in the log, so the three
    // must be filled in the same order.
    xCTResourcePtr<xCAnimation> m_apAnims[3];
    xCCharacter* m_pCharacter = nullptr;
    std::vector<std::string> m_vLog;
    // The loop counter is a member so that OnNotify can stamp its rows with the frame being
    // updated.
    int m_iFrame = 0;
    int m_iNotifications = 0;
};
} // namespace

TEST_F(xCAnimaticsEndToEndTest, ACharacterLoopsAWeightedGroupForThirtySeconds)
{
    // A skinned geometry of one root bone, in a scene's graph.
    xCGameScene oScene;
    xCTResourcePtr<xCSkeleton> pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    pSkeleton->BeginModification();
    // A parent index of -1 makes this bone the root. Its name is the one Walk gives its track.
    pSkeleton->_AddBone("Root"_xs)._SetParentIndex(-1);
    pSkeleton->EndModification();
    xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    pGeometry->_AddMesh(xTestNewBoxMesh(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f)));
    pGeometry->SetSkeleton(pSkeleton);
    auto pCharacter = std::make_unique<xCCharacter>();
    m_pCharacter = pCharacter.get();
    xCBasic3dGraphNode oNode;
    oScene.GrabSceneGraph().GrabRootNode().AttachChild(oNode);
    xCAnimGraphic3dObject oObject;
    oObject.SetGeometry(pGeometry);
    oNode.AttachObject(oObject);
    pCharacter->m_pObject = &oObject;

    // One group of three alternates of weights 1, 2 and 1; each cinematic one bloc.
    xCAnimaticsPlayer& rPlayer = pCharacter->m_oPlayer;
    rPlayer.SetInternalGroupsCount(1);
    rPlayer.GrabAnimBlendNode().SetSkeleton(pSkeleton);
    // Bound before the first play, so no notification can be missed.
    rPlayer.m_oGroupNotifyCall = xCAnimaticsPlayer::xTGroupNotifyCall(this, &xCAnimaticsEndToEndTest::OnNotify);
    xCAnimaticsGroup& rGroup = *rPlayer.m_oAnimaticSet.m_vpInternalGroups[0];
    rGroup.SetBlendInDuration(c_fBlendIn);
    float const afDurations[3] = {1.0f, 1.5f, 0.8f};
    // The sum is 4, so A and C each come up a quarter of the time and B half of it.
    float const afWeights[3] = {1.0f, 2.0f, 1.0f};
    for (unsigned i = 0; i < 3; ++i)
    {
        // A group made by SetInternalGroupsCount already holds one alternate. Adding three would
        // leave a fourth without an animation in the draw.
        xCAlternateAnimatic& rAlt = i == 0 ? *rGroup.GetAlternate(0) : *rGroup.AddAlternate();
        m_apAnims[i] = Walk(afDurations[i]);
        rAlt.m_pAnimation = m_apAnims[i];
        rAlt.m_oCinematic.m_fDuration = 0.0f;
        std::string const sBloc(1, char('a' + i));
        // The bloc starts at 0.2 s and lasts 0.3 s, so it is left at 0.5 s. In the first play it
        // is entered on frame 6, which is 6 / 30 = 0.2 s.
        rAlt.m_oCinematic.AddBloc(*new xCRecordingCineBloc(sBloc.c_str(), 0.2f, 0.3f));
        rGroup.SetDefaultProbability(i, afWeights[i]);
    }
    // The choice reads the current weights, not the defaults, so the defaults set above have to be
    // copied over before the first pick.
    rGroup.ResetProbabilitiesToDefault();
    rPlayer.SetCinematicContext(&oScene, nullptr);
    rPlayer.GrabAnimaticSet().Load(xCRscRequest::Default);
    // Checked on the last alternate, to show that the scene reached those added later as well as
    // the first.
    ASSERT_EQ(rGroup.GetAlternate(2)->m_oCinematic.m_oContext.m_pScene, &oScene);
    // Drops whatever the set-up recorded, since uTrace starts reading at entry 0.
    xCineTrace().clear();

    // Seeded directly before the first pick. One more draw between here and the play would shift
    // every later pick and break the table.
    xSeedRandom48(1);
    // Nothing plays yet: a cut, which still notifies the group's blend time before the end.
    rPlayer.BlendAnimatic(0, xCAnimPlayParam::Loop, xCAnimaticsPlayer::c_fGroupBlendTime);
    m_vLog.push_back("f0 play " + Name(rPlayer.GetCurrentAnimatic()));
    xSTime oTime;
    xCAnimatic const* pLast = rPlayer.GetCurrentAnimatic();
    std::size_t uTrace = 0;
    for (m_iFrame = 1; m_iFrame <= 900; ++m_iFrame)
    {
        oTime.Increment(c_fStep);
        pCharacter->Update(oTime);
        xCAnimatic const* const pNow = rPlayer.GetCurrentAnimatic();
        xCAnimBlendNode const& rNode = rPlayer.GrabAnimBlendNode();
        // Picking the same alternate again leaves the pointer unchanged and writes no blend row,
        // as at f99, where B follows B.
        if (pNow != pLast)
        {
            std::ostringstream oLine;
            oLine << "f" << m_iFrame << " blend " << Name(pLast) << ">" << Name(pNow) << " over "
                  << rNode.GetBlendDuration();
            m_vLog.push_back(oLine.str());
            pLast = pNow;
        }
        // uTrace carries on from frame to frame, so each entry is looked at once. Events other
        // than enter and exit are skipped.
        for (; uTrace < xCineTrace().size(); ++uTrace)
        {
            xSCineTraceEntry const& rEntry = xCineTrace()[uTrace];
            if (rEntry.m_cEvent == 'E' || rEntry.m_cEvent == 'X')
                m_vLog.push_back("f" + std::to_string(m_iFrame) + " " + rEntry.m_cEvent + rEntry.m_sBloc);
        }
        // The cinematic's time is the animation's.
        ASSERT_NE(pNow, nullptr);
        EXPECT_NEAR(pNow->m_oCinematic.GetPlayer().GetCurTime(), rNode.GetCurrentPlay().m_fTime, 1e-4f) << m_iFrame;
        // One bone gives one matrix, which shows that the pose really reached the drawable.
        EXPECT_EQ(oObject.GetPoseInUse().m_vm4Matrices.GetCount(), 1u);
    }

    std::string sLog;
    for (std::string const& s : m_vLog)
        sLog += s + "\n";
    // The table holds 28 notifications. This coarse bound tells a player that stopped notifying
    // from one that merely picked differently.
    EXPECT_GT(m_iNotifications, 20);
    // Picks drawn from seed 1; "E"/"X" are the blocs' enter and exit, one row per notification.
    char const* const szExpected =
        "f0 play B\nf6 Eb\nf16 Xb\n"
        "f38 notify B\nf38 blend B>A over 0.25\nf44 Ea\nf54 Xa\n"
        "f61 notify A\nf61 blend A>B over 0.25\nf67 Eb\nf77 Xb\n"
        "f99 notify B\nf113 Eb\nf122 Xb\n"
        "f144 notify B\nf144 blend B>A over 0.25\nf150 Ea\nf160 Xa\n"
        "f167 notify A\nf167 blend A>B over 0.25\nf173 Eb\nf183 Xb\n"
        "f205 notify B\nf219 Eb\nf228 Xb\n"
        "f250 notify B\nf250 blend B>C over 0.25\nf256 Ec\nf266 Xc\n"
        "f267 notify C\nf267 blend C>B over 0.25\nf273 Eb\nf283 Xb\n"
        "f305 notify B\nf319 Eb\nf328 Xb\n"
        "f350 notify B\nf350 blend B>C over 0.25\nf356 Ec\nf366 Xc\n"
        "f367 notify C\nf367 blend C>A over 0.25\nf373 Ea\nf383 Xa\n"
        "f390 notify A\nf403 Ea\nf412 Xa\n"
        "f420 notify A\nf420 blend A>B over 0.25\nf426 Eb\nf436 Xb\n"
        "f458 notify B\nf458 blend B>C over 0.25\nf464 Ec\nf474 Xc\n"
        "f475 notify C\nf488 Ec\nf497 Xc\n"
        "f499 notify C\nf512 Ec\nf521 Xc\n"
        "f523 notify C\nf523 blend C>B over 0.25\nf529 Eb\nf539 Xb\n"
        "f561 notify B\nf575 Eb\nf584 Xb\n"
        "f606 notify B\nf620 Eb\nf629 Xb\n"
        "f651 notify B\nf651 blend B>A over 0.25\nf657 Ea\nf667 Xa\n"
        "f674 notify A\nf674 blend A>C over 0.25\nf680 Ec\nf690 Xc\n"
        "f691 notify C\nf704 Ec\nf713 Xc\n"
        "f715 notify C\nf715 blend C>B over 0.25\nf721 Eb\nf731 Xb\n"
        "f753 notify B\nf753 blend B>A over 0.25\nf759 Ea\nf769 Xa\n"
        "f776 notify A\nf776 blend A>B over 0.25\nf782 Eb\nf792 Xb\n"
        "f814 notify B\nf814 blend B>A over 0.25\nf820 Ea\nf830 Xa\n"
        "f837 notify A\nf837 blend A>B over 0.25\nf843 Eb\nf853 Xb\n"
        "f875 notify B\nf889 Eb\nf898 Xb\n";
    // B starts at f61 and notifies 38 frames later at f99. It is picked again, so it wraps after
    // 45 frames at f106 and notifies 38 frames after that, at f144.
    EXPECT_EQ(sLog, szExpected);

    // Everything is undone while the objects still live: the play ends before its animatics are
    // unloaded, and the object leaves the node before either goes out of scope. Dropping the
    // skeleton and geometry lets TearDown flush them.
    rPlayer.ClearCurrentAnimaticsGroup();
    rPlayer.GrabAnimaticSet().Unload();
    oNode.DetachObject(oObject);
    oNode.DetachFromParent();
    rPlayer.GrabAnimBlendNode().SetSkeleton(xCTResourcePtr<xCSkeleton>());
    oObject.RemoveGeometry();
}
