// The animated 3-D object: the bind pose without animation, a new animation
// on a playing object, a second skeleton, zero steps, the manual pose and the
// step's registration, the bounds rule and the pose handed to the pipeline.
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Meshes/xSkinningVertexLayer.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xDrawPrimitiveHandler.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Scene/xWorldLocator.h"
#include "Tests/Support/xRecordingPrimitiveHandler.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Each test runs one skinned object through a real scene graph and scheduler. SetUp builds a
// one-bone skeleton, a box skinned to that bone and a rising animation; _Attach puts an object
// showing the box into the graph, _Step moves the clock and runs the scheduler, and _RootY reads
// the resulting height of the bone.
class xCAnimGraphic3dObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        // The graph gets its scheduler before any object is attached, and _Step runs this same
        // scheduler to drive them.
        m_oGraph.SetScheduler(&m_oScheduler);
        m_pSkeleton = _NewSkeleton("Root");
        m_pGeometry = _NewGeometry(m_pSkeleton);
        // The root rises from y = 0 to y = 2 over 1 s.
        m_pRise = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        // The track bears the bone's name, which is how it finds its bone. Its values differ from
        // the bind pose at the start: y = 0 at 0 s against 1 in the bind pose, so the tests can
        // tell the two apart.
        xCAnimationTrack& rTrack = m_pRise->_AddTrack("Root"_xs);
        rTrack.AddEndKey(0.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3(0, 0, 0)), false);
        rTrack.AddEndKey(1.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3(0, 2, 0)), false);
        // The keys went straight into the track, so the animation's own duration is worked out
        // once both are in.
        m_pRise->RecomputeDuration();
    }
    void TearDown() override
    {
        // The node stays null in a test that never called _Attach. It goes first, while the
        // fixture still holds the geometry, skeleton and animation its object used.
        if (m_pNode)
        {
            m_pNode->DetachFromParent();
            delete m_pNode;
        }
        // The references are dropped before the libraries are flushed, and geometry is flushed
        // ahead of the skeletons because it refers to one.
        m_pRise.Release();
        m_pGeometry.Release();
        m_pSkeleton.Release();
        xTestFlushGeometryLibraries();
        xGetAnimationLibrary().FlushPendingResources();
        xGetSkeletonLibrary().FlushPendingResources();
    }

    // One bone at y = 1 in its bind pose.
    static xCTResourcePtr<xCSkeleton> _NewSkeleton(char const* name)
    {
        xCTResourcePtr<xCSkeleton> p = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        p->BeginModification();
        xCBone& rBone = p->_AddBone(xCTStr<char>(name));
        xCMatrix4 oBind;
        oBind.SetTranslation(xCVec3(0.0f, 1.0f, 0.0f));
        rBone._SetLocalBindPoseMatrix(oBind);
        // The order counts: the world matrix is derived from the local one just set, and the
        // inverse comes last. A lone root has no parent, so its world position is the local (0, 1,
        // 0).
        rBone._CalcWorldBindPoseMatrixFromLocal();
        rBone._CalcInverseBindPoseMatrix();
        p->EndModification();
        return p;
    }
    // A unit box skinned rigidly to the skeleton's bone.
    static xCTResourcePtr<xCGeometry> _NewGeometry(xCTResourcePtr<xCSkeleton> const& skeleton)
    {
        xSTriangleMesh oBox;
        // The box is centred on the bone at (0, 1, 0), so each corner lies sqrt(3 * 0.25) =
        // 0.8660254 from it, the distance the bounds checks expect.
        oBox.BuildBox(xCVec3(-0.5f, 0.5f, -0.5f), xCVec3(0.5f, 1.5f, 0.5f), xColors::White, true);
        // The mesh names its bones itself; its bone 0 is tied to a skeleton bone through this
        // name.
        oBox.GrabBoneNames().AddCopy(skeleton->GetBone(0).GetName());
        auto* const pLayer = oBox.AddVertexLayerT<xCSkinningVertexLayer>(xIVertexLayer::c_sNameSkinning);
        // The layer must have one element per vertex before the loop writes to it by index.
        pLayer->SetVerticesCount(oBox.GetNbVertices());
        for (unsigned v = 0; v < oBox.GetNbVertices(); ++v)
            (*pLayer)[v].SetRigid0();
        xCTResourcePtr<xCGeometry> p = xCGeometry::Request(c_rrDynamicResourceRef, xCRscRequest(0));
        p->SetSkeleton(skeleton);
        p->_AddMesh(xTestNewMesh(oBox));
        p->RecomputeBBox();
        return p;
    }
    // Call it once per test: m_pNode keeps a single node, and TearDown deletes only that one.
    xCAnimGraphic3dObject& _Attach()
    {
        m_pNode = new xCBasic3dGraphNode();
        m_oGraph.GrabRootNode().AttachChild(*m_pNode);
        auto* const pObject = new xCAnimGraphic3dObject();
        pObject->SetGeometry(m_pGeometry);
        m_pNode->AttachObject(*pObject);
        m_oGraph.ForceUpdateAllNodes();
        return *pObject;
    }
    void _Step(float delta)
    {
        // The time adds up over the calls, so two steps of 0.5 s leave the clock at 1 s. A delta
        // of 0 still runs the scheduler.
        m_oTime.Increment(delta);
        m_oScheduler.Run(m_oTime);
    }
    // Reads whichever pose the object shows, be it bind, animated or manual. The pose must hold at
    // least one matrix.
    static float _RootY(xCAnimGraphic3dObject const& object)
    {
        return object.GetPoseInUse().m_vm4Matrices[0].GetTranslation().m_fY;
    }

    xCScheduler m_oScheduler;
    xSTime m_oTime;
    xCSceneGraph m_oGraph;
    xCBasic3dGraphNode* m_pNode = nullptr;
    xCTResourcePtr<xCSkeleton> m_pSkeleton;
    xCTResourcePtr<xCGeometry> m_pGeometry;
    xCTResourcePtr<xCAnimation> m_pRise;
};

// The callback keeps a pointer to this log, so it must be unset before the log goes out of scope.
struct xSEndLog
{
    void OnEnd(xCTResourcePtr<xCAnimation> const&, float, xSAnimEndReason::EType reason) { m_vReasons.push_back(reason); }
    std::vector<int> m_vReasons;
};
} // namespace

TEST_F(xCAnimGraphic3dObjectTest, ShowsTheBindPoseAndPlaysFromTheNextStep)
{
    xCAnimGraphic3dObject& rObject = _Attach();
    EXPECT_TRUE(rObject.IsRegistered());
    ASSERT_EQ(rObject.GetMappings().GetCount(), 1u);
    EXPECT_EQ(rObject.GetMappings()[0].GetMeshToSkeleton()[0], 0u);
    EXPECT_NEAR(rObject.GetMaxDistanceBoneToVx(), 0.8660254f, 1e-5f) << "a box corner from its centre";
    _Step(0.1f);
    EXPECT_EQ(_RootY(rObject), 1.0f) << "no animation: the bind pose";

    rObject.SetAnimation(m_pRise, true, xSRootMotion::eNone);
    _Step(0.25f);
    // A quarter of the rise from 0 to 2 gives y = 0.5.
    EXPECT_NEAR(_RootY(rObject), 0.5f, 1e-5f);
    xCBox3 const oBounds = rObject.GetLocalBounds();
    // The pose's box is the single point of the bone at y = 0.5, so its top becomes 0.5 +
    // 0.8660254 = 1.3660254.
    EXPECT_NEAR(oBounds.m_v3Max.m_fY, 0.5f + 0.8660254f, 1e-5f) << "the pose's box grown by the distance";

    xSEndLog oLog;
    rObject.GrabBlendNode().m_oEndCallback = xCAnimBlendNode::xTEndCallback(&oLog, &xSEndLog::OnEnd);
    // Setting the same animation again ends the running play within the call, without waiting for
    // a step.
    rObject.SetAnimation(m_pRise, true, xSRootMotion::eNone);
    ASSERT_EQ(oLog.m_vReasons.size(), 1u);
    EXPECT_EQ(oLog.m_vReasons[0], 1);
    _Step(0.1f);
    // 0.1 s of the rise is y = 0.2. Had the old play gone on, it would stand at 0.35 s with y =
    // 0.7.
    EXPECT_NEAR(_RootY(rObject), 0.2f, 1e-5f) << "the new play starts at 0 plus that step";

    // A zero step changes neither pose nor bounds.
    xCBox3 const oBefore = rObject.GetLocalBounds();
    _Step(0.0f);
    EXPECT_NEAR(_RootY(rObject), 0.2f, 1e-5f);
    EXPECT_EQ(rObject.GetLocalBounds().m_v3Max, oBefore.m_v3Max);

    // The pipeline gets the pose, the skeleton and the mapping.
    xCRecordingPrimitiveHandler oHandler;
    rObject.InsertToPipeline(oHandler, *m_pNode);
    ASSERT_EQ(oHandler.m_vPrimitives.size(), 1u);
    ASSERT_NE(oHandler.m_vPrimitives[0].m_pBoneMatrices, nullptr);
    EXPECT_EQ(oHandler.m_vPrimitives[0].m_pBoneMatrices->GetCount(), 1u);
    EXPECT_EQ(oHandler.m_vPrimitives[0].m_pSkeleton, m_pSkeleton.Get());
    // Compared by address: the primitive refers to the object's own mapping, not to a copy.
    EXPECT_EQ(oHandler.m_vPrimitives[0].m_pSkinMapping, &rObject.GetMappings()[0]);
    // The object lives until TearDown but oLog ends with this body, so the callback is cleared
    // here.
    rObject.GrabBlendNode().m_oEndCallback = xCAnimBlendNode::xTEndCallback();
}

TEST_F(xCAnimGraphic3dObjectTest, ManualPoseLeavesTheStepAndASecondSkeletonIsIgnored)
{
    xCAnimGraphic3dObject& rObject = _Attach();
    rObject.SetAnimation(m_pRise, true, xSRootMotion::eNone);
    xCWorldAnimPose oManual;
    oManual.m_vm4Matrices.Add().SetTranslation(xCVec3(0.0f, 7.0f, 0.0f));
    oManual.m_oBox = xCBox3(xCVec3(0, 7, 0), xCVec3(0, 7, 0));
    rObject.UpdateManualWorldPose(oManual);
    EXPECT_FALSE(rObject.IsRegistered());
    _Step(0.5f);
    EXPECT_EQ(_RootY(rObject), 7.0f);
    // Compared exactly with 0: the 0.5 s step ran while the object was not registered.
    EXPECT_EQ(rObject.GetBlendNode().GetAnimationTime(m_pRise), 0.0f) << "the blend node is not advanced";
    rObject.ClearManualPose();
    EXPECT_TRUE(rObject.IsRegistered());
    _Step(0.5f);
    // Only the second step counts: 0.5 s of the rise gives y = 1.
    EXPECT_NEAR(_RootY(rObject), 1.0f, 1e-5f);

    // Another skeleton: the first stays and the new meshes bind to it.
    xCTResourcePtr<xCSkeleton> pOther = _NewSkeleton("Root");
    xCTResourcePtr<xCGeometry> pOtherGeometry = _NewGeometry(pOther);
    rObject.SetGeometry(pOtherGeometry);
    EXPECT_EQ(rObject.GetSkeleton(), m_pSkeleton);
    EXPECT_EQ(rObject.GetMappings()[0].GetMeshToSkeleton()[0], 0u);
    EXPECT_NEAR(rObject.ComputeBonePosition(0, xCMatrix4::Identity, xCVec3(1, 0, 0)).m_fX, 1.0f, 1e-5f);

    m_pNode->DetachObject(rObject);
    EXPECT_FALSE(rObject.IsRegistered());
    // Once detached, the object is deleted by the test itself.
    delete &rObject;
    pOtherGeometry.Release();
    pOther.Release();
}

TEST_F(xCAnimGraphic3dObjectTest, WorldLocatorsFollowBones)
{
    xCLocator oLocator;
    oLocator.m_sName = "Hand"_xs;
    oLocator.m_sBoneName = "Root"_xs;
    oLocator.m_m4Matrix.SetTranslation(xCVec3(1.0f, 0.0f, 0.0f));
    m_pGeometry->GrabLocators().AddCopy(oLocator);
    xCAnimGraphic3dObject& rObject = _Attach();
    m_pNode->SetTranslation(xCVec3(0.0f, 0.0f, 10.0f));
    // The node moved after _Attach had updated the graph, so its world matrix must be refreshed.
    m_oGraph.ForceUpdateAllNodes();

    struct
    {
        char const* m_szName;
        bool m_bFound;
        xCVec3 m_v3World;
    } const aCases[] = {
        {"hand", true, xCVec3(1.0f, 1.0f, 10.0f)},  // the locator, ignoring case, on its bone at y = 1
        {"Root", true, xCVec3(0.0f, 1.0f, 10.0f)},  // no locator: the bone of that name
        {"Rig:Root", false, xCVec3(0.0f, 0.0f, 10.0f)},  // a name with ':' matches a bone only whole
        {"Nothing", false, xCVec3(0.0f, 0.0f, 10.0f)},
    };
    for (auto const& rCase : aCases)
    {
        xCWorldLocator oWorld;
        EXPECT_EQ(oWorld.Init(rObject, xCTStr<char>(rCase.m_szName)), rCase.m_bFound) << rCase.m_szName;
        // The object is kept even when Init answers false, so the matrix can still be computed.
        EXPECT_EQ(oWorld.GetAnimatedObject(), &rObject);
        xCMatrix4 oMatrix;
        oWorld.ComputeWorldMatrix(oMatrix);
        EXPECT_EQ(oMatrix.GetTranslation(), rCase.m_v3World) << rCase.m_szName;
    }
    // The pose in use moves the locator.
    xCWorldAnimPose oManual;
    oManual.m_vm4Matrices.Add().SetTranslation(xCVec3(0.0f, 3.0f, 0.0f));
    rObject.UpdateManualWorldPose(oManual);
    xCWorldLocator oWorld;
    ASSERT_TRUE(oWorld.Init(rObject, "HAND"_xs));
    xCMatrix4 oMatrix;
    oWorld.ComputeWorldMatrix(oMatrix);
    EXPECT_EQ(oMatrix.GetTranslation(), xCVec3(1.0f, 3.0f, 10.0f));
    rObject.ClearManualPose();
}
