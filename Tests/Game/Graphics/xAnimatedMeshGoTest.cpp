// The animated mesh on a skinned geometry built in code: reverse plays,
// held poses, the saved state, controllers, play on start and stop, and
// requests on a geometry without a skeleton.
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Game/Graphics/xAnimatedMeshGo.h"
#include "Tests/Game/Graphics/xGraphicsSceneTestSupport.h"
#include "Tests/Support/xTestRoundTrip.h"

namespace
{
// Runs the animated mesh object on a skeleton and clips built in memory, and reads the outcome
// from the blend node of its animation object. NewSkinned makes the geometry, AddMesh puts an
// object on it and NewAnimation supplies clips of a chosen length; Start then brings the scene up,
// and only after it is the animation object queried. Clips are found again by path, so a reference
// stored in an object or in a saved state leads to the clip the fixture holds. The controller and
// stored form tests use bare objects outside the scene.
class xCAnimatedMeshGoTest : public xCGraphicsSceneTest
{
protected:
    void TearDown() override
    {
        // The objects let go of their animations before the archive goes.
        StopAndRemoveLevels();
        // The test's own handles are dropped before the flushes, so they no longer hold the clips
        // and the skeleton when the libraries are flushed.
        m_vpAnimations.clear();
        m_pSkeleton.Release();
        xGetAnimationLibrary().FlushFileResources();
        xGetAnimationLibrary().FlushPendingResources();
        xCGraphicsSceneTest::TearDown();
        // The geometries refer to the skeleton through SetSkeleton, and their list belongs to the
        // base fixture, so this flush follows the base teardown.
        xGetSkeletonLibrary().FlushPendingResources();
    }

    // An animation of the archive, loaded by the test with its duration.
    xCTResourcePtr<xCAnimation> NewAnimation(char const* name, float duration)
    {
        xCResourceRef const oRef("Geo"_xs, xCTStr<char>(name), xCTRegisterClass<xCAnimation>::MetaClass());
        xCTResourcePtr<xCAnimation> pAnimation = xCAnimation::Request(oRef, xCRscRequest::Default);
        EXPECT_TRUE(pAnimation->IsDefaultContent()) << "no such file: the load fails";
        // The failed load leaves default content. Unloading that and then setting a duration gives
        // a clip that can be played without any file.
        pAnimation->Unload();
        pAnimation->_SetDuration(duration);
        // The kept handle holds the clip for the whole test, so a later request for the same path
        // yields this clip with its duration instead of another failed load.
        m_vpAnimations.push_back(pAnimation);
        return pAnimation;
    }
    // A box geometry whose skeleton has the bones (none: a skeleton without bones).
    xCResourceRef NewSkinned(char const* name, unsigned bones)
    {
        // NewBoxes must run first: it appends the new geometry to m_vpGeometries, and back() below
        // relies on that to give the skeleton to the right one.
        xCResourceRef const oRef = NewBoxes(name, 1);
        m_pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        m_pSkeleton->BeginModification();
        // Each bone's parent is the bone before it. With two bones, "root" gets parent -1, which
        // is none, and "spine" gets parent 0.
        for (unsigned u = 0; u < bones; ++u)
            m_pSkeleton->_AddBone(u == 0 ? "root"_xs : "spine"_xs, int(u) - 1);
        m_pSkeleton->EndModification();
        m_vpGeometries.back()->SetSkeleton(m_pSkeleton);
        return oRef;
    }
    xCAnimatedMeshGo& AddMesh(xCResourceRef const& geometry)
    {
        xCAnimatedMeshGo& rMesh = Add(new xCAnimatedMeshGo());
        rMesh.Ui_GetGeoCpt().SetGeometryRef(geometry);
        return rMesh;
    }
    // Dereferences the animation object unchecked, so it may be used only after Start and on a
    // mesh whose skeleton has bones; for the others _GetAnimObject() is null.
    static xCAnimBlendNode const& Node(xCAnimatedMeshGo const& mesh) { return mesh._GetAnimObject()->GetBlendNode(); }

    std::vector<xCTResourcePtr<xCAnimation>> m_vpAnimations;
    xCTResourcePtr<xCSkeleton> m_pSkeleton;
};
} // namespace

TEST_F(xCAnimatedMeshGoTest, PlaysForwardsAndBackwardsAndHoldsPoses)
{
    xCAnimatedMeshGo& rMesh = AddMesh(NewSkinned("skin.geo", 2));
    xCTResourcePtr<xCAnimation> const pWalk = NewAnimation("walk.xanm", 2.0f);
    Start();
    ASSERT_NE(rMesh._GetAnimObject(), nullptr);
    EXPECT_EQ(rMesh._GetAnimObject()->GetSkeleton(), m_pSkeleton) << "taken from the geometry";

    struct
    {
        // m_fTime is the expected time in the clip right after the call. With a clip of 2.0 and a
        // start of 0.5, a speed of -1 or 0 gives 2.0 - 0.5 = 1.5, while a speed of 2 keeps 0.5.
        float m_fStart, m_fSpeed, m_fTime;
        bool m_bLoop;
    } const aPlays[] = {
        {0.5f, -1.0f, 1.5f, true},  // backwards: from the end less the start time
        {0.5f, 0.0f, 1.5f, false},  // a speed of 0 counts as backwards
        {0.5f, 2.0f, 0.5f, false},
    };
    for (auto const& rPlay : aPlays)
    {
        // The third argument is deliberately large: the blend duration checked below must still be
        // 0.
        rMesh.PlayAnim(pWalk, rPlay.m_fStart, 123.0f, rPlay.m_bLoop, rPlay.m_fSpeed);
        _xSAnimBlendNodeParam const& rCurrent = Node(rMesh).GetCurrentPlay();
        EXPECT_EQ(rCurrent.m_pAnimation, pWalk);
        EXPECT_FLOAT_EQ(rCurrent.m_fTime, rPlay.m_fTime) << rPlay.m_fSpeed;
        EXPECT_EQ(rCurrent.m_oParams.m_fSpeed, rPlay.m_fSpeed);
        EXPECT_EQ(rCurrent.m_oParams.m_bLoop, rPlay.m_bLoop);
        EXPECT_EQ(Node(rMesh).GetBlendDuration(), 0.0f) << "no blending";
    }

    // A missing or failed animation has no duration: nothing is played.
    xCTResourcePtr<xCAnimation> const pFailed =
        xCAnimation::Request(xCResourceRef("Geo"_xs, "none.xanm"_xs, nullptr), xCRscRequest::Default);
    ASSERT_TRUE(pFailed->IsDefaultContent());
    // A backwards play takes its start from the duration, so these two calls, one with a failed
    // clip and one with a null handle, must be turned away before that. The walk from the last row
    // stays current.
    rMesh.PlayAnim(pFailed, 0.5f, 0.0f, true, -1.0f);
    rMesh.PlayAnim(xCTResourcePtr<xCAnimation>(), 0.5f, 0.0f, true, -1.0f);
    EXPECT_EQ(Node(rMesh).GetCurrentPlay().m_pAnimation, pWalk);

    rMesh.SetAnimPose(pWalk, 0.7f, false);
    // A pose takes its time as given. PlayAnim at speed 0 would have mirrored it to 2.0 - 0.7 =
    // 1.3.
    EXPECT_FLOAT_EQ(Node(rMesh).GetAnimationTime(pWalk), 0.7f);
    EXPECT_EQ(Node(rMesh).GetCurrentPlay().m_oParams.m_fSpeed, 0.0f) << "held";

    rMesh.StopAnim();
    EXPECT_FALSE(Node(rMesh).HasCurrentAnimation());
}

TEST_F(xCAnimatedMeshGoTest, SavedStateKeepsThePlayingAnimationAndItsTime)
{
    xCAnimatedMeshGo& rMesh = AddMesh(NewSkinned("skin.geo", 1));
    xCTResourcePtr<xCAnimation> const pWalk = NewAnimation("walk.xanm", 2.0f);
    xCTResourcePtr<xCAnimation> const pIdle = NewAnimation("idle.xanm", 1.0f);
    Start();

    // Nothing plays: the state names no animation, and loading it touches no pose.
    xCAnimatedMeshGoState oEmpty;
    rMesh.SaveGoState(oEmpty);
    EXPECT_TRUE(oEmpty.m_rrAnim.IsEmpty());
    // The idle pose gives the empty state something to disturb: after the load both the clip and
    // its time of 0.25 must be unchanged.
    rMesh.SetAnimPose(pIdle, 0.25f, true);
    rMesh.LoadGoState(oEmpty);
    EXPECT_EQ(Node(rMesh).GetCurrentPlay().m_pAnimation, pIdle);
    EXPECT_FLOAT_EQ(Node(rMesh).GetAnimationTime(pIdle), 0.25f);

    rMesh.PlayAnim(pWalk, 0.0f, 0.0f, true, 1.0f);
    // No frame is advanced here, so the time is moved by hand to a value that differs from the
    // start of the play.
    rMesh._GetAnimObject()->GrabBlendNode().SetAnimationTime(0.7f);
    xCAnimatedMeshGoState oState;
    // Set before saving, so that a save which wrote the flag would show.
    oState.m_bHilightActive = true;
    rMesh.SaveGoState(oState);
    EXPECT_STREQ(oState.m_rrAnim.GetPath().Sz(), "walk.xanm");
    EXPECT_FLOAT_EQ(oState.m_fAnimTime, 0.7f);
    EXPECT_TRUE(oState.m_bHilightActive) << "not the object's to write";

    // The restored pose is held: a play at the saved time, speed 0, once.
    rMesh.StopAnim();
    rMesh.LoadGoState(oState);
    _xSAnimBlendNodeParam const& rHeld = Node(rMesh).GetCurrentPlay();
    EXPECT_EQ(rHeld.m_pAnimation, pWalk);
    EXPECT_FLOAT_EQ(rHeld.m_fTime, 0.7f);
    EXPECT_EQ(rHeld.m_oParams.m_fSpeed, 0.0f);
    EXPECT_FALSE(rHeld.m_oParams.m_bLoop);

    // A state whose animation fails to load is not applied.
    rMesh.StopAnim();
    oState.m_rrAnim = xCResourceRef("Geo"_xs, "gone.xanm"_xs, nullptr);
    rMesh.LoadGoState(oState);
    EXPECT_FALSE(Node(rMesh).HasCurrentAnimation());

    // The state's stored form.
    oState.m_rrAnim = xCResourceRef("Geo"_xs, "walk.xanm"_xs, nullptr);
    // The time of 0.7 and the highlight flag are still those from the save above; only the
    // reference was put back to an existing path.
    xSTestRoundTrip const oTrip = xTestRoundTrip(oState);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* pLoaded = dynamic_cast<xCAnimatedMeshGoState const*>(pCopy);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_STREQ(pLoaded->m_rrAnim.GetPath().Sz(), "walk.xanm");
        EXPECT_FLOAT_EQ(pLoaded->m_fAnimTime, 0.7f);
        EXPECT_TRUE(pLoaded->m_bHilightActive);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

TEST_F(xCAnimatedMeshGoTest, ControllersYieldOnlyToThemselves)
{
    // The mesh joins no scene, and the two states serve only as distinct addresses to act as
    // controllers.
    xCAnimatedMeshGo oMesh;
    xCAnimatedMeshGoState oA, oB;
    struct
    {
        xISerializable* m_pController;
        bool m_bActive;
        xISerializable* m_pExpected;
    } const aSteps[] = {
        {&oA, true, &oA},
        {&oB, true, &oB},   // the newest takes over
        {&oA, false, &oB},  // a stranger's release keeps b
        {&oB, false, nullptr},
    };
    // The rows build on each other and must run in this order: the third needs b to be active from
    // the second, and the fourth releases that same b.
    for (auto const& rStep : aSteps)
    {
        oMesh.SetControllerActive(rStep.m_pController, rStep.m_bActive);
        EXPECT_EQ(oMesh.GetActiveController(), rStep.m_pExpected);
    }
}

TEST_F(xCAnimatedMeshGoTest, PlayOnStartLoopsTheOwnAnimationAndStopClears)
{
    xCResourceRef const oSkin = NewSkinned("skin.geo", 1);
    // Made before Start, so the reference set on the mesh below resolves to this clip when the
    // play on start requests it.
    xCTResourcePtr<xCAnimation> const pWalk = NewAnimation("walk.xanm", 2.0f);
    xCAnimatedMeshGo& rStill = AddMesh(oSkin);
    rStill.m_bPlayOnStart = true; // but no animation
    xCAnimatedMeshGo& rPlaying = AddMesh(oSkin);
    rPlaying.m_bPlayOnStart = true;
    rPlaying.m_fSpeed = 0.5f;
    rPlaying.m_rrAnim = xCResourceRef("Geo"_xs, "walk.xanm"_xs, nullptr);
    Start();
    EXPECT_FALSE(Node(rStill).HasCurrentAnimation());
    _xSAnimBlendNodeParam const& rPlay = Node(rPlaying).GetCurrentPlay();
    EXPECT_EQ(rPlay.m_pAnimation, pWalk) << "the loaded one is shared";
    EXPECT_TRUE(rPlay.m_oParams.m_bLoop);
    EXPECT_EQ(rPlay.m_oParams.m_fSpeed, 0.5f);

    // Replays the object's own clip at its own speed of 0.5; only the loop flag differs from the
    // play on start.
    rPlaying.Sc_PlayAnimationOnce();
    EXPECT_FALSE(Node(rPlaying).GetCurrentPlay().m_oParams.m_bLoop);
    EXPECT_EQ(Node(rPlaying).GetCurrentPlay().m_oParams.m_fSpeed, 0.5f);
    rStill.Sc_PlayAnimationLoop();
    EXPECT_FALSE(Node(rStill).HasCurrentAnimation()) << "an empty reference plays nothing";

    m_pScene->GameStop();
    EXPECT_FALSE(Node(rPlaying).HasCurrentAnimation());
}

TEST_F(xCAnimatedMeshGoTest, WithoutBonesEveryRequestIsIgnored)
{
    xCTResourcePtr<xCAnimation> const pWalk = NewAnimation("walk.xanm", 2.0f);
    xCAnimatedMeshGo& rPlain = AddMesh(NewBoxes("box.geo", 1));
    xCAnimatedMeshGo& rBoneless = AddMesh(NewSkinned("empty.geo", 0));
    // Two ways to have no bones: a geometry with no skeleton at all, and one whose skeleton is
    // empty. Both must end without an animation object.
    for (xCAnimatedMeshGo* pMesh : {&rPlain, &rBoneless})
    {
        pMesh->m_bPlayOnStart = true;
        pMesh->m_rrAnim = xCResourceRef("Geo"_xs, "walk.xanm"_xs, nullptr);
    }
    Start();
    xCAnimatedMeshGoState oState;
    oState.m_rrAnim = xCResourceRef("Geo"_xs, "walk.xanm"_xs, nullptr);
    oState.m_fAnimTime = 0.5f;
    for (xCAnimatedMeshGo* pMesh : {&rPlain, &rBoneless})
    {
        // The graphic object does exist, so the requests below are ignored for want of bones and
        // not because the mesh failed to appear.
        ASSERT_NE(pMesh->GetGeometryCpt().GetGraphicObject(), nullptr);
        EXPECT_FALSE(pMesh->GetGeometryCpt().IsAnimated());
        EXPECT_EQ(pMesh->_GetAnimObject(), nullptr);
        // Each call has to cope with the null animation object. Reaching the last check with it
        // still null is the result being tested.
        pMesh->PlayAnim(pWalk, 0.5f, 0.0f, true, -1.0f);
        pMesh->SetAnimPose(pWalk, 0.5f, true);
        pMesh->Sc_PlayAnimationLoop();
        pMesh->LoadGoState(oState);
        pMesh->SaveGoState(oState);
        pMesh->StopAnim();
        pMesh->UiResetObjectToInitState();
        EXPECT_EQ(pMesh->_GetAnimObject(), nullptr);
    }
}

TEST_F(xCAnimatedMeshGoTest, StoredFormAfterTheStaticMesh)
{
    xCAnimatedMeshGo oSaved;
    oSaved.m_rrAnim = xCResourceRef("Geo"_xs, "walk.xanm"_xs, nullptr);
    oSaved.m_fSpeed = -2.0f;
    oSaved.m_bPlayOnStart = true;
    // The position is not one of the animation fields; it shows that the inherited data travels in
    // the same stored form.
    oSaved.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    xSTestRoundTrip const oTrip = xTestRoundTrip(oSaved);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* pLoaded = dynamic_cast<xCAnimatedMeshGo const*>(pCopy);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_STREQ(pLoaded->m_rrAnim.GetPath().Sz(), "walk.xanm");
        EXPECT_EQ(pLoaded->m_fSpeed, -2.0f);
        EXPECT_TRUE(pLoaded->m_bPlayOnStart);
        EXPECT_EQ(pLoaded->GetInitialPos(), xCVec3(1.0f, 2.0f, 3.0f));
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}
