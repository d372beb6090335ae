// Skeletons: processing order, damaged parents, bone look-up by the
// namespace rule, mesh binding cost, software skinning, the IK solver and
// the stored form; the skeleton a geometry stores with it.
#include "Common/Animation/Skeletal/xAnimPose.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Animation/Skeletal/xBoneCtrl.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Meshes/xSkinningVertexLayer.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Bones 0 to 3: 0 the root, 2 a child of 0, 1 and 3 children of 2 (1 names a later parent).
void _BuildFourBones(xCSkeleton& skeleton)
{
    skeleton.BeginModification();
    // Knee (1) has the later bone 2 as its parent, so walking the bones by index would reach it
    // too early. The tests below rely on this.
    int const aParents[] = {-1, 2, 0, 2};
    char const* const aNames[] = {"Rig:Hip", "Rig:Knee", "Rig:Thigh", "Rig:Foot"};
    for (unsigned i = 0; i < 4; ++i)
    {
        xCBone& rBone = skeleton._AddBone(xCTStr<char>(aNames[i]));
        rBone._SetParentIndex(aParents[i]);
        xCMatrix4 oLocal;
        // Each bone but the root sits 1 above its parent, which puts the hip at height 0, the
        // thigh at 1, and the knee and foot at 2.
        oLocal.SetTranslation(xCVec3(0.0f, i == 0 ? 0.0f : 1.0f, 0.0f));
        rBone._SetLocalBindPoseMatrix(oLocal);
    }
    skeleton.EndModification();
    // A world matrix builds on the parent's, so parents must be done first: by index the knee
    // would be computed before the thigh. The order is available only after the modification above
    // has ended.
    for (unsigned i : skeleton.GetProcessingOrder())
    {
        skeleton._GrabBone(i)._CalcWorldBindPoseMatrixFromLocal();
        skeleton._GrabBone(i)._CalcInverseBindPoseMatrix();
    }
    // An empty modification runs the end step once more, this time with the world and inverse
    // matrices filled in.
    skeleton.BeginModification();
    skeleton.EndModification();
}

class xCSkeletonTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }
};
} // namespace

TEST_F(xCSkeletonTest, ProcessingOrderVisitsParentsFirst)
{
    xCSkeleton oSkeleton;
    _BuildFourBones(oSkeleton);
    xCTVector<xUInt32> const& rOrder = oSkeleton.GetProcessingOrder();
    ASSERT_EQ(rOrder.GetCount(), 4u);
    // Bone 2 comes before its children 1 and 3, and these siblings keep their index order.
    xUInt32 const aExpected[] = {0, 2, 1, 3};
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(rOrder[i], aExpected[i]);
    EXPECT_EQ(oSkeleton.GetFirstRootBoneId(), 0);
    // IsChildOf looks at the whole chain of parents (3, then 2, then 0), but a bone does not count
    // as its own child.
    EXPECT_TRUE(oSkeleton.GetBone(3).IsChildOf(oSkeleton.GetBone(0)));
    EXPECT_FALSE(oSkeleton.GetBone(3).IsChildOf(oSkeleton.GetBone(3)));
    EXPECT_FALSE(oSkeleton.GetBone(2).IsChildOf(oSkeleton.GetBone(1)));
    EXPECT_EQ(oSkeleton.GetBone(3).GetWorldBindPoseMatrix().GetTranslation(), xCVec3(0.0f, 2.0f, 0.0f));

    xCTVector<xCTString<char>> vNames;
    oSkeleton.GetHierarchySortedBones(vNames, "-"_xs);
    ASSERT_EQ(vNames.GetCount(), 4u);
    // The prefix is repeated once for each level below the root: the thigh is at depth 1, the knee
    // at depth 2.
    EXPECT_STREQ(vNames[1].Sz(), "-Rig:Thigh");
    EXPECT_STREQ(vNames[2].Sz(), "--Rig:Knee");
}

TEST_F(xCSkeletonTest, DamagedParentsBecomeRootsOrFailTheLoad)
{
    struct
    {
        int m_aiParents[3];
        // The least number of roots expected after the repair, not an exact count, so a case does
        // not fix which bone of a loop is cut free.
        unsigned m_uRepaired;
    } const aCases[] = {
        {{-1, 7, 0}, 1},  // outside the bones
        {{-1, 2, 1}, 1},  // 1 and 2 loop
        {{1, 1, 0}, 1},   // its own parent
    };
    for (auto const& rCase : aCases)
    {
        xCSkeleton oSkeleton;
        oSkeleton.BeginModification();
        for (int iParent : rCase.m_aiParents)
            oSkeleton._AddBone("b"_xs)._SetParentIndex(iParent);
        // The repair happens here, and the processing order is built from the repaired parents. A
        // bone still caught in a loop could not be placed after its parent, so the count of 3
        // shows that each one was reached.
        oSkeleton.EndModification();
        EXPECT_EQ(oSkeleton.GetProcessingOrder().GetCount(), 3u) << "every bone exactly once";
        unsigned uRoots = 0;
        // A negative parent index marks a root. In the last case no bone starts as one, so the
        // root counted there can come only from the repair: bone 1 loses itself as parent, 0 hangs
        // below 1 and 2 below 0.
        for (unsigned i = 0; i < 3; ++i)
            uRoots += oSkeleton.GetBone(i).GetParentIndex() < 0 ? 1u : 0u;
        EXPECT_GE(uRoots, rCase.m_uRepaired);
    }
}

TEST_F(xCSkeletonTest, FindsBonesByTheNameSpaceRule)
{
    xCSkeleton oSkeleton;
    _BuildFourBones(oSkeleton);
    // A name without ':' is compared with the part after the skeleton's prefix, so "Thigh" finds
    // "Rig:Thigh".
    EXPECT_EQ(oSkeleton.FindBoneId("Thigh"_xs), 2);
    EXPECT_EQ(oSkeleton.FindBoneId("Rig:Thigh"_xs), 2);
    EXPECT_EQ(oSkeleton.FindBoneId("Other:Thigh"_xs), -1) << "a name with ':' only matches whole";
    // An empty name matches no bone and gives -1, the same as an unknown one.
    EXPECT_EQ(oSkeleton.FindBoneId(""_xs), -1);
    EXPECT_EQ(oSkeleton.FindBoneId("Tail"_xs), -1);
}

TEST_F(xCSkeletonTest, MeshInSkeletonOrderBindsWithOneComparisonPerBone)
{
    xCSkeleton oSkeleton;
    _BuildFourBones(oSkeleton);
    xSTriangleMesh oMesh;
    // The names carry no prefix and are bound by the same namespace rule, in the skeleton's own
    // bone order.
    for (char const* pName : {"Hip", "Knee", "Thigh", "Foot"})
        oMesh.GrabBoneNames().AddCopy(xCTString<char>(pName));
    xCMeshToSkeletonMapping oMapping;
    EXPECT_TRUE(oMapping.Bind(oMesh, oSkeleton));
    // Each name matches at the first bone tried, so four names cost 4 comparisons. Searching from
    // bone 0 for each name would cost 1 + 2 + 3 + 4 = 10.
    EXPECT_EQ(oMapping.GetLastComparisons(), 4u);
    EXPECT_EQ(oMapping.GetMeshToSkeleton()[2], 2u);

    oMesh.GrabBoneNames().AddCopy("Missing"_xs);
    EXPECT_FALSE(oMapping.Bind(oMesh, oSkeleton));
    // Binding reports failure if one bone is missing but still fills the map. The missing bone's
    // entry holds c_u32None, which must be checked for before it is used as an index.
    EXPECT_EQ(oMapping.GetMeshToSkeleton()[4], xCMeshToSkeletonMapping::c_u32None);
    EXPECT_EQ(oMapping.GetMeshToSkeleton()[3], 3u) << "the matches found stay";
}

TEST_F(xCSkeletonTest, SkinningWithOneWeightReproducesTheBone)
{
    xCSkeleton oSkeleton;
    _BuildFourBones(oSkeleton);
    xSTriangleMesh oMesh;
    // The mesh lists its bones in another order than the skeleton: mesh bone 0 is skeleton bone 3.
    // The vertex layer uses mesh indices, and the mapping translates them.
    oMesh.GrabBoneNames().AddCopy("Foot"_xs);
    oMesh.GrabBoneNames().AddCopy("Knee"_xs);
    xSVertex oVertex;
    oVertex.m_v3Position = xCVec3(1.0f, 2.0f, 0.5f);
    oVertex.m_v3Normal = xCVec3(0.0f, 0.0f, 1.0f);
    oMesh.GrabVertices().AddCopy(oVertex);
    oMesh.GrabVertices().AddCopy(oVertex);
    auto* const pLayer = oMesh.AddVertexLayerT<xCSkinningVertexLayer>(xIVertexLayer::c_sNameSkinning);
    (*pLayer)[0].SetRigidX(0);
    // An index past the mesh's bones has no matrix: skipped, not read out of bounds.
    (*pLayer)[1].m_au8Bones[0] = 200;
    (*pLayer)[1].m_afWeights[0] = 1.0f;

    xCMeshToSkeletonMapping oMapping;
    ASSERT_TRUE(oMapping.Bind(oMesh, oSkeleton));
    // The pose starts as the bind pose, and only the foot is changed afterwards.
    xCWorldAnimPose oPose;
    oSkeleton.GetBindPose(oPose);
    // The foot turned a quarter about z and moved.
    xCMatrix4 oFoot;
    // A quaternion holds the sine and cosine of half the angle, so a quarter turn uses 0.7853982,
    // an eighth of a full turn in radians.
    oFoot.SetOrientation(xCQuaternion(0.0f, 0.0f, std::sin(0.7853982f), std::cos(0.7853982f)));
    oFoot.SetTranslation(xCVec3(3.0f, 0.0f, 0.0f));
    // Pose matrices are indexed by skeleton bone, so the foot is 3 here although it is 0 in the
    // mesh.
    oPose.m_vm4Matrices[3] = oFoot;
    xSTriangleMesh oOut;
    // The output gets as many vertices as the source before the call, and each result lands at the
    // index of its source vertex.
    oOut.GrabVertices().AddCopy(xSVertex());
    oOut.GrabVertices().AddCopy(xSVertex());
    oSkeleton.SoftSkinMesh(oMesh, oOut, oPose.GetBuffer(), oMapping);
    xCMatrix4 oSkin;
    // The inverse bind matrix applies first and takes the vertex into the foot's own space: (1, 2,
    // 0.5) becomes (1, 0, 0.5). The pose then turns it to (0, 1, 0.5) and moves it to (3, 1, 0.5).
    oSkin.Mul(oFoot, oSkeleton.GetBone(3).GetInverseBindPoseMatrix());
    EXPECT_EQ(oOut.GetVertices()[0].m_v3Position, oSkin.TransformPoint(oVertex.m_v3Position));
    EXPECT_EQ(oOut.GetVertices()[0].m_v3Normal, oSkin.TransformVector(oVertex.m_v3Normal));
    // With its only influence skipped, the second vertex adds up to zero instead of keeping its
    // source position.
    EXPECT_EQ(oOut.GetVertices()[1].m_v3Position, xCVec3(0.0f, 0.0f, 0.0f));
}

TEST_F(xCSkeletonTest, TwoBoneSolve)
{
    xCVec3 a;
    xCVec3 b;
    float fA = 0.0f;
    float fB = 0.0f;
    // The lengths 1 and 2 add up to exactly the distance 3, the limit of reach. The chain is
    // straight, so both candidates a and b fall on the same point at x = 1.
    ASSERT_TRUE(xCIkSlover::_ResolveIk3d(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(3.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 1.0f),
                                         1.0f, 2.0f, a, b, fA, fB));
    // The tolerance is wider for the angle and for y because the arc cosine is steep near 1: a
    // rounding error of 1e-7 in the cosine already gives an angle of about 4.5e-4. The x value
    // hardly changes there.
    EXPECT_NEAR(fA, 0.0f, 1e-3f);
    EXPECT_NEAR(a.m_fX, 1.0f, 1e-5f);
    EXPECT_NEAR(a.m_fY, 0.0f, 1e-3f);
    EXPECT_NEAR(b.m_fX, 1.0f, 1e-5f);
    // A distance of 3.5 is more than 1 + 2, so the target is out of reach and the solver reports
    // failure.
    EXPECT_FALSE(xCIkSlover::_ResolveIk3d(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(3.5f, 0.0f, 0.0f),
                                          xCVec3(0.0f, 0.0f, 1.0f), 1.0f, 2.0f, a, b, fA, fB));
    // Points in line define no plane to bend in. The preset 9s show that a failed call leaves the
    // caller's joint as it was.
    xCVec3 oJoint(9.0f, 9.0f, 9.0f);
    EXPECT_FALSE(xCIkSlover::ResolveIk3dPatch(xCVec3(0, 0, 0), xCVec3(1, 0, 0), xCVec3(2, 0, 0), xCVec3(0, 0, 0),
                                              oJoint))
        << "points in line";
    EXPECT_EQ(oJoint, xCVec3(9.0f, 9.0f, 9.0f));
    // These points form a triangle, so there is a plane and a candidate on either side of the line
    // between the ends. The old joint is at y = 1, so the upper one has to win.
    ASSERT_TRUE(xCIkSlover::ResolveIk3dPatch(xCVec3(0, 0, 0), xCVec3(1, 1, 0), xCVec3(2, 0, 0), xCVec3(0.1f, 0, 0),
                                             oJoint));
    EXPECT_GT(oJoint.m_fY, 0.0f) << "the candidate nearer the old joint";
}

TEST_F(xCSkeletonTest, StoredFormKeepsBindPosesAndRefusesLoops)
{
    xCSkeleton oSkeleton;
    _BuildFourBones(oSkeleton);
    xSTestRoundTrip oTrip = xTestRoundTrip(oSkeleton);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    // Both copies must pass the same checks. They belong to the test, which destroys them after
    // the loop.
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* pLoaded = dynamic_cast<xCSkeleton const*>(pCopy);
        ASSERT_NE(pLoaded, nullptr);
        ASSERT_EQ(pLoaded->GetBoneCount(), 4u);
        // The loaded skeleton has a parents-first order again: entry 1 is the thigh, bone 2, ahead
        // of the knee.
        EXPECT_EQ(pLoaded->GetProcessingOrder()[1], 2u);
        EXPECT_EQ(pLoaded->GetBone(1).GetParentIndex(), 2);
        EXPECT_EQ(pLoaded->GetBone(3).GetWorldBindPoseMatrix().GetTranslation(), xCVec3(0.0f, 2.0f, 0.0f));
        // Local parts from the local bind pose.
        EXPECT_EQ(pLoaded->GetBone(3).GetLocalBindPosition(), xCVec3(0.0f, 1.0f, 0.0f));
        // The highest bones, knee and foot, are at 2, which sets the top of the box.
        EXPECT_EQ(pLoaded->GetBindPoseBounding().m_v3Max.m_fY, 2.0f);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});

    xCSkeleton oLooping;
    oLooping.BeginModification();
    // Bone 1 names 2 as its parent and 2 names 1. The modification is left open so that this loop
    // reaches the stored data.
    oLooping._AddBone("a"_xs)._SetParentIndex(-1);
    oLooping._AddBone("b"_xs)._SetParentIndex(2);
    oLooping._AddBone("c"_xs)._SetParentIndex(1);
    // Written as built, with the loop (the end of a modification would repair it).
    oTrip = xTestRoundTrip(oLooping);
    // Loading does not repair the loop as the end of a modification does; the binary trip fails
    // instead.
    EXPECT_FALSE(oTrip.m_bBinary);
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

TEST_F(xCSkeletonTest, GeometryStoresItsSkeleton)
{
    // The skeleton is filled in after the request. The one requested in the same way further down
    // is a separate object and stays without bones.
    xCTResourcePtr<xCSkeleton> pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    _BuildFourBones(*pSkeleton);
    xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    pGeometry->SetSkeleton(pSkeleton);
    xSTestRoundTrip const oTrip = xTestRoundTrip(*pGeometry);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* pLoaded = dynamic_cast<xCGeometry const*>(pCopy);
        ASSERT_NE(pLoaded, nullptr);
        ASSERT_TRUE(pLoaded->HasSkeleton());
        // The skeleton travels inside the geometry's own data, so bone names and parent links must
        // survive the nested form too.
        ASSERT_EQ(pLoaded->GetSkeleton()->GetBoneCount(), 4u);
        EXPECT_STREQ(pLoaded->GetSkeleton()->GetBone(2).GetName().Sz(), "Rig:Thigh");
        EXPECT_EQ(pLoaded->GetSkeleton()->GetBone(1).GetParentIndex(), 2);
        EXPECT_EQ(pLoaded->GetMaxDistanceBoneToVx(), 0.0f) << "no meshes";
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});

    // A skeleton without bones is not written.
    xCTResourcePtr<xCSkeleton> pEmpty = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    // This replaces the four-bone skeleton. After a load, a geometry that held an empty skeleton
    // cannot be told from one that held none.
    pGeometry->SetSkeleton(pEmpty);
    xSTestRoundTrip const oEmptyTrip = xTestRoundTrip(*pGeometry);
    ASSERT_TRUE(oEmptyTrip.m_bBinary);
    EXPECT_FALSE(dynamic_cast<xCGeometry const*>(oEmptyTrip.m_pFromBinary)->HasSkeleton());
    xTestDestroyObjects({oEmptyTrip.m_pFromText, oEmptyTrip.m_pFromBinary});
    pGeometry.Release();
    pSkeleton.Release();
    pEmpty.Release();
}

namespace
{
// A constant offset, half a unit up, to stand as the linked source of the fixed controller.
struct xSOffset : xIBoneOffsetSource
{
    xCVec3 GetBoneOffset() const override { return xCVec3(0.0f, 0.5f, 0.0f); }
};
} // namespace

TEST_F(xCSkeletonTest, BoneControllers)
{
    xCSkeleton oSkeleton;
    _BuildFourBones(oSkeleton);
    xCWorldAnimPose oPose;
    oSkeleton.GetBindPose(oPose);
    xCTBuffer<xCMatrix4 const> const oMatrices = oPose.GetBuffer();

    // Fixed: the parent's position plus the linked offset; a root keeps the stored matrix.
    xSOffset const oOffset;
    xCFixedBoneCtrl oFixed;
    // The controller is given a plain pointer to the offset, which therefore has to outlive it; it
    // is declared first for that reason to hold.
    oFixed.m_pLinked = &oOffset;
    oFixed.SetBone(&oSkeleton, 3);
    // The foot's parent, the thigh, is at height 1, and 1 + 0.5 = 1.5. The foot's own bind height
    // of 2 plays no part.
    EXPECT_EQ(oFixed.GetMatrix(oMatrices).GetTranslation(), xCVec3(0.0f, 1.5f, 0.0f));
    oFixed.SetBone(&oSkeleton, 0);
    // The offset is still linked, but with no parent to add it to, the root returns (4, 0, 0)
    // unchanged.
    oFixed.m_m4Matrix.SetTranslation(xCVec3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(oFixed.GetMatrix(oMatrices).GetTranslation(), xCVec3(4.0f, 0.0f, 0.0f));
    EXPECT_FALSE(oFixed.IsLocal());

    // Rotate: at t = 0 the angle is 0.3 and the bind pose's translation stays.
    xCRotateBoneCtrl oRotate;
    oRotate.SetBone(&oSkeleton, 2);
    xSTime oTime;
    oTime.Increment(0.0f);
    // GetMatrix takes no time, so the angle has to be set by Update beforehand.
    oRotate.Update(oTime);
    xCMatrix4 const oSwing = oRotate.GetMatrix(oMatrices);
    EXPECT_NEAR(oSwing.GetTranslation().m_fY, 1.0f, 1e-6f);
    // Row 0 of the matrix is the turned x axis, so the arc tangent of its y over its x gives the
    // angle about z.
    EXPECT_NEAR(std::atan2(oSwing.m_aafM[0][1], oSwing.m_aafM[0][0]), 0.3f, 1e-5f);

    // Look-at: the at axis points to the target, the position stays.
    xCBoneCtrlLookAt oLook;
    oLook.SetBone(&oSkeleton, 2);
    // The target is at the thigh's own height of 1, so the direction from (0, 1, 0) is exactly +x
    // and the at axis should be (1, 0, 0).
    oLook.m_v3Target = xCVec3(5.0f, 1.0f, 0.0f);
    xCMatrix4 const oLooking = oLook.GetMatrix(oMatrices);
    EXPECT_EQ(oLooking.GetTranslation(), xCVec3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(oLooking.GetAt().m_fX, 1.0f, 1e-5f);
}

TEST_F(xCSkeletonTest, DebugDrawingAndTheAnimationBox)
{
    xCSkeleton oSkeleton;
    _BuildFourBones(oSkeleton);
    xCWorldAnimPose oPose;
    oSkeleton.GetBindPose(oPose);
    xRenderTest::xCRecordingImRenderer oRenderer;
    xCMatrix4 oWorld;
    oWorld.SetTranslation(xCVec3(10.0f, 0.0f, 0.0f));
    oSkeleton.ImRDrawMatrices(oRenderer, oPose.GetBuffer(), oWorld, xCColor(1.0f, 0.0f, 0.0f, 1.0f));
    std::vector<xRenderTest::xSDrawCall> vArrows;
    std::vector<xRenderTest::xSDrawCall> vTexts;
    // Arrows are kept in the order drawn. The foot is last both by index and in processing order,
    // so its arrow is number 3.
    for (auto const& rCall : oRenderer.m_aCalls)
        (rCall.m_sName == "DrawArrow" ? vArrows : vTexts).push_back(rCall);
    ASSERT_EQ(vArrows.size(), 4u) << "one arrow per bone, from its parent";
    // The world matrix adds 10 to x, while the heights 1 and 2 come from the pose.
    EXPECT_EQ(vArrows[3].GetPoint(0), xCVec3(10.0f, 1.0f, 0.0f)) << "the foot's parent, the thigh";
    EXPECT_EQ(vArrows[3].GetPoint(1), xCVec3(10.0f, 2.0f, 0.0f));
    EXPECT_EQ(oRenderer.GetPrimitives("DrawFacing3dText").size(), 4u);

    // The recorder keeps its calls until cleared, and those of the matrix drawing must not enter
    // the next count.
    oRenderer.Clear();
    oSkeleton.ImRDrawBindPose(oRenderer, xCMatrix4::Identity, xCColor(1.0f, 1.0f, 1.0f, 1.0f));
    unsigned uLines = 0;
    for (auto const& rCall : oRenderer.m_aCalls)
        uLines += rCall.m_sName == "DrawLine" ? 1u : 0u;
    EXPECT_EQ(uLines, 3u) << "roots have no line";

    // One bone moving along x from 0 to 2 over 1 s: the box of the samples.
    xCAnimation oAnimation;
    // The track's name has no prefix and reaches "Rig:Hip" by the namespace rule.
    xCAnimationTrack& rTrack = oAnimation._AddTrack("Hip"_xs);
    rTrack.AddEndKey(0.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3(0, 0, 0)), false);
    rTrack.AddEndKey(1.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3(2, 0, 0)), false);
    // The duration comes from the keys, so it is recomputed once they are all added; here the last
    // key makes it 1 s.
    oAnimation.RecomputeDuration();
    // The box starts far from the expected result, so the test fails if the call merely extends
    // what it is given.
    xCBox3 oBox(xCVec3(9, 9, 9), xCVec3(9, 9, 9));
    oSkeleton.ComputeAnimBox(oAnimation, oBox);
    EXPECT_NEAR(oBox.m_v3Min.m_fX, 0.0f, 1e-5f);
    // Samples every 0.1 s, looping: the sample summed up to just past 1 s wraps to the start.
    EXPECT_NEAR(oBox.m_v3Max.m_fX, 1.8f, 1e-5f);
    // In the bind pose the box would reach up to 2; identity keys replace the bind offsets and put
    // the whole chain at the hip.
    EXPECT_EQ(oBox.m_v3Max.m_fY, 0.0f) << "bones without a track keep identity keys, at their parent";
    // Without any track every bone keeps its identity key: a box at the origin, not the one given.
    xCAnimation oStill;
    oStill.RecomputeDuration();
    oBox = xCBox3(xCVec3(9, 9, 9), xCVec3(9, 9, 9));
    oSkeleton.ComputeAnimBox(oStill, oBox);
    EXPECT_EQ(oBox.m_v3Min, xCVec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(oBox.m_v3Max, xCVec3(0.0f, 0.0f, 0.0f));

    oRenderer.Clear();
    oSkeleton.ImRDrawAnimOnion(oRenderer, xCMatrix4::Identity, oAnimation, 0.0f, 1.0f, xCColor(1, 1, 1, 1));
    unsigned uPolylines = 0;
    for (auto const& rCall : oRenderer.m_aCalls)
        uPolylines += rCall.m_sName == "DrawLine3d" ? 1u : 0u;
    // Unlike the bind pose drawing, which skips roots, this one draws for the root and for bones
    // without a track as well.
    EXPECT_EQ(uPolylines, 4u) << "one polyline per bone";
}
