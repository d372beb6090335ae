// The basic animated mesh: plain and skinned geometries, the uniform scale,
// the bind pose without a "Static" animation, the static plays, the finished
// tests and the debug text of the plays.
#include "Common/Animation/Game/xBasicAnimatedMesh.h"
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Takes a mesh from its settings to a scene object and reads the result back through the mesh's
// getters. SetUp prepares settings with a one-box geometry, AddSkeleton can make that geometry
// skinned, and Make builds the mesh from the settings as they stand, so a test changes the
// settings before it calls Make. Anim supplies clips whose arm height differs from the bind pose,
// which lets ExpectArmAt tell the two poses apart.
class xCBasicAnimatedMeshTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        m_pScene = std::make_unique<xCGameScene>();
        // The path is what the stored-form test reads back; the geometry the mesh is built on is
        // assigned directly below.
        m_oSettings.m_rGeometryRef.Set("Geo"_xs, "body.geo"_xs);
        m_oSettings.m_pGeometry = xCGeometry::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        m_oSettings.m_pGeometry->_AddMesh(xTestNewBoxMesh(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f)));
    }
    void TearDown() override
    {
        // The mesh goes before the scene because Init handed it a reference to that scene. The
        // flushes come last, after the mesh and the skeleton handle have been let go.
        m_pMesh.reset();
        m_pScene.reset();
        m_oSettings.OnGameUnregister();
        m_pSkeleton.Release();
        xTestFlushGeometryLibraries();
        xGetAnimationLibrary().FlushPendingResources();
    }

    // Root at (0, 0, 2), Arm 1 above it.
    void AddSkeleton()
    {
        m_pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        // Bones are added between BeginModification and EndModification; outside such a pair the
        // _AddBone that returns an index refuses with -1.
        m_pSkeleton->BeginModification();
        xCMatrix4 oRoot, oArm;
        oRoot.SetTranslation(xCVec3(0.0f, 0.0f, 2.0f));
        oArm.SetTranslation(xCVec3(0.0f, 1.0f, 0.0f));
        m_pSkeleton->_AddBone("Root"_xs)._SetLocalBindPoseMatrix(oRoot);
        xCBone& rArm = m_pSkeleton->_AddBone("Arm"_xs);
        // Index 0 is the root, which was added first.
        rArm._SetParentIndex(0);
        rArm._SetLocalBindPoseMatrix(oArm);
        m_pSkeleton->EndModification();
        // Index order takes the parent before its child, so a world matrix that builds on the
        // parent's finds it done.
        for (unsigned i = 0; i < 2; ++i)
            m_pSkeleton->_GrabBone(i)._CalcWorldBindPoseMatrixFromLocal();
        // The skeleton on the geometry is what makes the mesh animated, so this has to happen
        // before Make.
        m_oSettings.m_pGeometry->SetSkeleton(m_pSkeleton);
    }
    // Builds a clip that holds one pose for its whole length: both keys of a track are equal, so
    // the duration alone depends on the argument. With the skeleton above, the arm stands at (0,
    // 0, 2) + (0, 3, 0) = (0, 3, 2) at every time, against (0, 1, 2) in the bind pose.
    static xCTResourcePtr<xCAnimation> Anim(char const* name, float duration)
    {
        // The root keeps its place, the arm stands 3 above it.
        xCTResourcePtr<xCAnimation> p = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        xCAnimationTrack& rRoot = p->_AddTrack("Root"_xs);
        rRoot.AddEndKey(0.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3(0.0f, 0.0f, 2.0f)), false);
        rRoot.AddEndKey(duration, xCAnimKeyTr(xCQuaternion::Identity, xCVec3(0.0f, 0.0f, 2.0f)), false);
        xCAnimationTrack& rTrack = p->_AddTrack("Arm"_xs);
        rTrack.AddEndKey(0.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3(0.0f, 3.0f, 0.0f)), false);
        rTrack.AddEndKey(duration, xCAnimKeyTr(xCQuaternion::Identity, xCVec3(0.0f, 3.0f, 0.0f)), false);
        // The duration comes from the keys, so this follows the last AddEndKey.
        p->RecomputeDuration();
        // The source path doubles as the clip's name in the debug text.
        p->SetSourcePath(xCTStr<char>(name));
        return p;
    }
    // Replaces the fixture's mesh, so a reference from an earlier call dangles after the next one.
    // The new mesh is created before the old one is deleted, because reset gets its argument
    // first.
    xCBasicAnimatedMesh& Make()
    {
        m_pMesh.reset(m_oSettings.NewObject());
        m_pMesh->Init(*m_pScene);
        return *m_pMesh;
    }
    static void ExpectArmAt(xCBasicAnimatedMesh const& mesh, xCVec3 const& at)
    {
        // A failed ASSERT leaves this helper and not the calling test; it guards the index 1
        // below.
        ASSERT_EQ(mesh.GetWorldPose().m_vm4Matrices.GetCount(), 2u);
        xCVec3 const v = mesh.GetWorldPose().m_vm4Matrices[1].GetTranslation();
        EXPECT_NEAR(v.m_fX, at.m_fX, 1e-5f);
        EXPECT_NEAR(v.m_fY, at.m_fY, 1e-5f);
        EXPECT_NEAR(v.m_fZ, at.m_fZ, 1e-5f);
    }
    static xSTime Step(float delta)
    {
        xSTime oStep;
        oStep.m_fDelta = delta;
        return oStep;
    }

    // Members are destroyed in reverse order, so the mesh at the end of the list goes before the
    // skeleton, the settings and the scene even if TearDown did not empty it.
    std::unique_ptr<xCGameScene> m_pScene;
    xCBasicAnimatedMeshSettings m_oSettings;
    xCTResourcePtr<xCSkeleton> m_pSkeleton;
    std::unique_ptr<xCBasicAnimatedMesh> m_pMesh;
};
} // namespace

TEST_F(xCBasicAnimatedMeshTest, APlainGeometryGivesAPlainObject)
{
    xCBasicAnimatedMesh& rMesh = Make();
    ASSERT_NE(rMesh.GetGraphicObject(), nullptr);
    EXPECT_FALSE(rMesh.IsAnimated());
    EXPECT_EQ(rMesh.GetAnimObject(), nullptr);
    // Compared by address: the object uses the mesh's own override, so an edit through
    // GrabMaterialOverride needs no second call to reach it.
    EXPECT_EQ(rMesh.GetGraphicObject()->GetOverrides().Get(0), &rMesh.GrabMaterialOverride());
    EXPECT_EQ(rMesh.GetMeshNode()->GetScale(), xCVec3(1.0f, 1.0f, 1.0f));
    // Plays reach the blend node alone.
    xCTResourcePtr<xCAnimation> const pWalk = Anim("walk", 1.0f);
    rMesh.SetAnimation(pWalk, true);
    EXPECT_TRUE(rMesh.IsCurAnimation(pWalk));
    // There is no animated object to receive a pose here; both updates just have to run through.
    rMesh.UpdateLocalAnimPose(Step(0.1f));
    rMesh.UpdateWorldAnimPose(Step(0.1f));

    // Attaching makes two links, the root node under the scene's root and the graphic object on
    // the mesh node. Detach undoes both but keeps the object, which goes with Destroy.
    rMesh.AttachToWorld();
    EXPECT_EQ(rMesh.GetRootNode()->GetParent(), &m_pScene->GrabSceneGraph().GrabRootNode());
    EXPECT_EQ(rMesh.GetGraphicObject()->GetNode(), rMesh.GetMeshNode());
    rMesh.SetVisible(false);
    EXPECT_FALSE(rMesh.IsVisible());
    rMesh.Detach();
    EXPECT_EQ(rMesh.GetRootNode()->GetParent(), nullptr);
    EXPECT_EQ(rMesh.GetGraphicObject()->GetNode(), nullptr);
    rMesh.Destroy();
    // m_pMesh still owns the mesh after Destroy, so the getters can be called and return null.
    EXPECT_EQ(rMesh.GetGraphicObject(), nullptr);
    EXPECT_EQ(rMesh.GetRootNode(), nullptr);
}

// A parameter of the override leaves its set and is destroyed; one the
// override does not hold is destroyed and the sets stay as they were.
TEST_F(xCBasicAnimatedMeshTest, AFreedShaderParameterLeavesTheOverride)
{
    xCBasicAnimatedMesh& rMesh = Make();
    xCMaterialOverride& rOverride = rMesh.GrabMaterialOverride();
    // One parameter goes into each set, so freeing the first also shows that the other set is left
    // alone.
    xIShaderParam* const pTint = rOverride.m_oPxParams.AddParamVec4(xCGfxId("u_Tint"_xs));
    xIShaderParam* const pWave = rOverride.m_oVxParams.AddParamFloat(xCGfxId("u_Wave"_xs));
    ASSERT_TRUE(pTint && pWave);
    rMesh._FreeShaderParam(pTint);
    EXPECT_TRUE(rOverride.m_oPxParams.IsEmpty());
    EXPECT_EQ(rOverride.m_oPxParams._FindParam(xCGfxId("u_Tint"_xs)), nullptr);
    EXPECT_EQ(rOverride.m_oVxParams.GetCount(), 1u);
    xCShaderParamSet oOther;
    xIShaderParam* const pLoose = oOther.AddParamFloat(xCGfxId("u_Other"_xs));
    // RemoveParam takes the parameter out without destroying it: pLoose is still valid for the
    // second call, which finds nothing, and for _FreeShaderParam, which ends its life.
    ASSERT_TRUE(oOther.RemoveParam(*pLoose));
    EXPECT_FALSE(oOther.RemoveParam(*pLoose));
    rMesh._FreeShaderParam(pLoose);
    EXPECT_EQ(rOverride.m_oVxParams.GetCount(), 1u);
    rMesh._FreeShaderParam(nullptr);
}

TEST_F(xCBasicAnimatedMeshTest, OnlyAScaleOtherThanOneScalesTheMesh)
{
    // The literal rounds to 1 + 2^-23, the next float above 1, so even the smallest step away from
    // 1 counts as a scale.
    m_oSettings.m_fUniformScale = 1.0000001f;
    EXPECT_EQ(Make().GetMeshNode()->GetScale(), xCVec3(1.0000001f, 1.0000001f, 1.0000001f));
    m_oSettings.m_fUniformScale = 2.5f;
    EXPECT_EQ(Make().GetMeshNode()->GetScale(), xCVec3(2.5f, 2.5f, 2.5f));
}

TEST_F(xCBasicAnimatedMeshTest, WithoutAStaticAnimationTheMeshShowsItsBindPose)
{
    AddSkeleton();
    xCBasicAnimatedMesh& rMesh = Make();
    ASSERT_TRUE(rMesh.IsAnimated());
    ASSERT_NE(rMesh.GetAnimObject(), nullptr);
    EXPECT_TRUE(rMesh.GetStaticAnimation().IsNull());
    // No update has run yet: Init alone has filled the world pose.
    ASSERT_EQ(rMesh.GetWorldPose().m_vm4Matrices.GetCount(), 2u);
    // Each key is relative to its parent: the arm stands 1 above the root, at (0, 1, 2).
    EXPECT_EQ(rMesh.GetWorldPose().m_vm4Matrices[1].GetTranslation(), xCVec3(0.0f, 1.0f, 2.0f));
    // With no clip to evaluate, the bind pose is handed to the object as a manual pose.
    EXPECT_TRUE(rMesh.GetAnimObject()->HasManualPose());

    // With no static animation, both calls leave the current one null. The static test compares
    // the two handles and so holds for null against null, while the finished tests need a real
    // clip and stay false even for a null handle and 10 s.
    rMesh.SetStaticAnimation();
    rMesh.BlendStaticAnimation(0.3f);
    EXPECT_TRUE(rMesh.GetCurAnimation().IsNull()) << "no static animation to play";
    EXPECT_TRUE(rMesh.IsCurAnimationStatic()) << "neither is set";
    EXPECT_FALSE(rMesh.IsCurAnimationAndFinished(xCTResourcePtr<xCAnimation>(), 10.0f));
    EXPECT_FALSE(rMesh.IsAnimationFinished(10.0f));

    xCTResourcePtr<xCAnimation> const pWalk = Anim("walk", 1.0f);
    rMesh.SetAnimation(pWalk, false);
    EXPECT_FALSE(rMesh.IsCurAnimationStatic());
    // The play stands at 0 and lasts 1 s, so 1.0 reaches its end and 0.5 does not.
    EXPECT_TRUE(rMesh.IsCurAnimationAndFinished(pWalk, 1.0f));
    EXPECT_FALSE(rMesh.IsCurAnimationAndFinished(pWalk, 0.5f));
    // The local pose comes first, as the world pose is built from it.
    rMesh.UpdateLocalAnimPose(Step(0.1f));
    rMesh.UpdateWorldAnimPose(Step(0.1f));
    ExpectArmAt(rMesh, xCVec3(0.0f, 3.0f, 2.0f));
}

TEST_F(xCBasicAnimatedMeshTest, TheStaticAnimationIsTheRestPose)
{
    AddSkeleton();
    xCTResourcePtr<xCAnimation> const pRest = Anim("rest.xanm", 2.0f);
    // The "Static" entry exists by default, so the returned pointer can be used at once. It is
    // filled before Make because the mesh takes its rest pose from the settings.
    m_oSettings.m_oAnimDictionary.GrabEntry("Static"_xs)->m_pAnim = pRest;
    xCBasicAnimatedMesh& rMesh = Make();
    EXPECT_EQ(rMesh.GetStaticAnimation(), pRest);
    EXPECT_TRUE(rMesh.IsCurAnimationStatic());
    // Making the mesh renames the shared clip itself: Anim called it "rest.xanm", and pRest now
    // reads "Static".
    EXPECT_EQ(pRest->GetSourcePath(), "Static"_xs) << "the name its debug text shows";
    EXPECT_TRUE(rMesh.GetCurAnimation()->GetDuration() == 2.0f);
    ExpectArmAt(rMesh, xCVec3(0.0f, 3.0f, 2.0f));
    rMesh.SetAnimation(Anim("walk", 1.0f), true);
    // The target of a blend becomes the current animation when the blend starts, so the next check
    // holds without an update.
    rMesh.BlendStaticAnimation(0.2f);
    EXPECT_TRUE(rMesh.IsCurAnimationStatic());
}

TEST_F(xCBasicAnimatedMeshTest, TheDebugTextShowsThePlays)
{
    AddSkeleton();
    xCBasicAnimatedMesh& rMesh = Make();
    xRenderTest::xCRecordingImRenderer oRenderer;
    rMesh.ImDrawAnimInfo(oRenderer);
    EXPECT_TRUE(oRenderer.m_aCalls.empty()) << "nothing playing";

    rMesh.AttachToWorld();
    xCTResourcePtr<xCAnimation> const pWalk = Anim("walk", 1.0f);
    xCTResourcePtr<xCAnimation> const pRun = Anim("run", 1.0f);
    rMesh.BlendAnimation(pWalk, 0.0f, true, 2.0f);
    rMesh.UpdateLocalAnimPose(Step(0.1f));
    rMesh.BlendAnimation(pRun, 0.5f, true, 1.0f);
    rMesh.UpdateLocalAnimPose(Step(0.1f));
    rMesh.ImDrawAnimInfo(oRenderer);
    ASSERT_EQ(oRenderer.m_aCalls.size(), 1u);
    EXPECT_EQ(oRenderer.m_aCalls[0].m_sName, "DrawFacing3dText");
    // The text runs from the previous play over the blend to the current play. Two steps of 0.1 at
    // speed 2 bring walk to 0.40; run and the blend have had one step, giving 0.10. A speed of 1
    // is not shown.
    EXPECT_EQ(oRenderer.m_aCalls[0].m_sText, "walk(x2.00) : 0.40/1.00 > 0.10/0.50 > run : 0.10/1.00");

    // Asked for in the middle of a blend, this takes the mixed pose as its source, so no clip name
    // stands on the left.
    rMesh.GrabBlendNode().BlendAnimationFromCurrentPose(
        xCAnimationPlay(pWalk, true, xSRootMotion::eNone, 0.0f, 1.0f, xCAnimPlayParam::c_fNoNotify), 0.25f);
    rMesh.UpdateLocalAnimPose(Step(0.05f));
    rMesh.UpdateLocalAnimPose(Step(0.05f));
    rMesh.ImDrawAnimInfo(oRenderer);
    ASSERT_EQ(oRenderer.m_aCalls.size(), 2u);
    EXPECT_EQ(oRenderer.m_aCalls[1].m_sText, "Blended Pose > 0.10/0.25 > walk : 0.10/1.00");
    // Only 0.15 s of the blend is left, so a step of 0.5 ends it and the source drops out of the
    // text; walk goes from 0.10 to 0.60.
    rMesh.UpdateLocalAnimPose(Step(0.5f));
    rMesh.ImDrawAnimInfo(oRenderer);
    ASSERT_EQ(oRenderer.m_aCalls.size(), 3u);
    EXPECT_EQ(oRenderer.m_aCalls[2].m_sText, "walk : 0.60/1.00");
}

TEST_F(xCBasicAnimatedMeshTest, SettingsKeepTheirStoredForm)
{
    EXPECT_NE(m_oSettings.m_oAnimDictionary.GrabEntry("Static"_xs), nullptr) << "one entry by default";
    // Adding a name that is already there makes no second entry, so the count is 2 and not 3.
    m_oSettings.AddAnimEntry("Static"_xs);
    m_oSettings.AddAnimEntry("Wave"_xs);
    EXPECT_EQ(m_oSettings.m_oAnimDictionary.m_voEntries.GetCount(), 2u);
    m_oSettings.m_rMaterialRef.Set("Geo"_xs, "skin.mat"_xs);
    m_oSettings.m_fUniformScale = 0.5f;
    xSTestRoundTrip const oTrip = xTestRoundTrip(m_oSettings);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* const pRead = dynamic_cast<xCBasicAnimatedMeshSettings const*>(pCopy);
        ASSERT_NE(pRead, nullptr);
        EXPECT_EQ(pRead->m_rGeometryRef.GetPath(), "body.geo"_xs);
        EXPECT_EQ(pRead->m_rMaterialRef.GetPath(), "skin.mat"_xs);
        EXPECT_EQ(pRead->m_fUniformScale, 0.5f);
        ASSERT_EQ(pRead->m_oAnimDictionary.m_voEntries.GetCount(), 2u);
        // Index 1 also checks that the order is kept, with "Static" before "Wave".
        EXPECT_EQ(pRead->m_oAnimDictionary.m_voEntries[1].m_sName, "Wave"_xs);
    }
    // The copies are raw pointers owned by the test and are destroyed once the reads are over.
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
    m_oSettings.RemoveAnimEntry("Wave"_xs);
    EXPECT_EQ(m_oSettings.m_oAnimDictionary.m_voEntries.GetCount(), 1u);
}
