// A skinned box end to end on Mesa: a three-bone skeleton, a skinned
// geometry and an animation built in code, saved through the engine's
// savers as ".xgeo" and ".xanm", loaded through the libraries, posed by the
// animated object and drawn by the GLSL module at two times.
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Meshes/xSkinningVertexLayer.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xDrawPrimitiveHandler.h"
#include "Common/Render/Draw/xRenderStates.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Module/xRenderEffectApplyHint.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderParam.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xGlPixelProbe.h"
#include "Tests/Support/xGlRecorder.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xRecordingPrimitiveHandler.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <fstream>
#include <vector>

namespace
{
// Clip-space positions skinned by the palette; the row-vector matrices read
// column by column are their transposes, so the matrix goes on the left.
constexpr char c_szVertex[] = "attribute vec3 position;\n"
                              "attribute vec4 inSkinWeights;\n"
                              "attribute vec4 inSkinIndices;\n"
                              "uniform mat4 boneMatrix[48];\n"
                              "void main()\n"
                              "{\n"
                              "    vec4 p = vec4(position, 1.0);\n"
                              "    vec4 s = vec4(0.0);\n"
                              "    for (int i = 0; i < 4; ++i)\n"
                              "        s += inSkinWeights[i] * (boneMatrix[int(inSkinIndices[i])] * p);\n"
                              "    gl_Position = vec4(s.xyz, 1.0);\n"
                              "}\n";
// Solid red, so a probed pixel is either red where the box covers it or the black that _Draw
// clears to.
constexpr char c_szPixel[] = "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n";

// Holds the GL module, shader, scheduler, clock and scene graph that one test needs. What the test
// body creates is kept in members too, so TearDown can undo it even when an ASSERT ends the body
// early.
class xCSkinnedDrawTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        // Fetched before anything else is set up: a null context skips the test before the base
        // SetUp has run, and TearDown uses the same null check to leave early.
        m_pContext = xCGlTestContext::Get();
        if (!m_pContext)
            GTEST_SKIP() << "no EGL context on this machine";
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        // The global points into this fixture from here on, so TearDown has to put the fallback
        // states back before the member dies.
        g_pCurrentGlStates = &m_oStates;
        m_oModule.InitializeModule();
        m_oModule.SetWindowSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        std::string const sSources = Path("Shaders/");
        std::filesystem::create_directories(sSources);
        // Both sources must be on disk before InstallShaderVariant below. The shader's entry is
        // named skin.px.xt, a file that is never written here; it shares its folder and the stem
        // "skin" with the two files that are.
        std::ofstream(sSources + "skin.gl.vx", std::ios::binary) << c_szVertex;
        std::ofstream(sSources + "skin.gl.px", std::ios::binary) << c_szPixel;
        m_pEntry = new xCArchiveEntry(nullptr, xCTStr<char>((sSources + "skin.px.xt").c_str()), "skin.px.xt"_xs);
        m_oShader.SetArchiveEntry(m_pEntry);
        m_oVariant.SetShader(&m_oShader);
        ASSERT_TRUE(m_oModule.InstallShaderVariant(m_oVariant));
        m_oGraph.SetScheduler(&m_oScheduler);
    }
    // Runs after a failed ASSERT as well, so the node and the buffer may still be null. The order
    // matters: users go before what they use, and the base class, which owns the archives, comes
    // last.
    void TearDown() override
    {
        if (!m_pContext)
            return;
        if (m_pNode)
        {
            // Leaves the graph first, so the root keeps no pointer to a deleted child.
            m_pNode->DetachFromParent();
            delete m_pNode;
        }
        // This raw pointer came out of the geometry's mesh, so it is used before the geometry's
        // reference is released below.
        if (m_pBuffer)
            m_pBuffer->Uninstall();
        m_pAnimation.Release();
        m_pGeometry.Release();
        m_oModule.UninstallShaderVariant(m_oVariant);
        // The shader refers to the entry without owning it; the reference is cleared before the
        // entry is deleted.
        m_oShader.SetArchiveEntry(nullptr);
        delete m_pEntry;
        g_pCurrentGlStates = _GetFallbackGlStates();
        // File resources name entries of this test's archives.
        for (xILibrary* pLibrary : {static_cast<xILibrary*>(&g_oGeometryLibrary), static_cast<xILibrary*>(&g_oMeshLibrary),
                                    static_cast<xILibrary*>(&g_oMeshBufferLibrary),
                                    static_cast<xILibrary*>(&xGetAnimationLibrary())})
            pLibrary->FlushFileResources();
        xTestFlushGeometryLibraries();
        xGetAnimationLibrary().FlushPendingResources();
        xGetSkeletonLibrary().FlushPendingResources();
        xCArchiveTestFixture::TearDown();
    }

    // Bones at y = -0.8, -0.3 and 0.2, each the child of the one before.
    static void _BuildSkeleton(xCSkeleton& skeleton)
    {
        // Local matrices hold offsets from the parent: -0.8 for the root, then 0.5 twice, which
        // gives world heights of -0.8, -0.8 + 0.5 = -0.3 and -0.3 + 0.5 = 0.2.
        skeleton.BeginModification();
        char const* const aNames[] = {"Rig:Root", "Rig:Mid", "Rig:Tip"};
        for (unsigned i = 0; i < 3; ++i)
        {
            xCBone& rBone = skeleton._AddBone(xCTStr<char>(aNames[i]));
            // Gives -1, 0, 1: the root has no parent, and each parent has a lower index than its
            // child.
            rBone._SetParentIndex(int(i) - 1);
            xCMatrix4 oLocal;
            oLocal.SetTranslation(xCVec3(0.0f, i == 0 ? -0.8f : 0.5f, 0.0f));
            rBone._SetLocalBindPoseMatrix(oLocal);
        }
        skeleton.EndModification();
        // Runs in index order so that a parent's world matrix is ready before its child builds on
        // it; the inverse is then taken from the finished world matrix.
        for (unsigned i = 0; i < 3; ++i)
        {
            skeleton._GrabBone(i)._CalcWorldBindPoseMatrixFromLocal();
            skeleton._GrabBone(i)._CalcInverseBindPoseMatrix();
        }
        // An empty modification, run for its EndModification: the first one ended when just the
        // local matrices were filled, this one ends with the world and inverse matrices in place.
        skeleton.BeginModification();
        skeleton.EndModification();
    }
    // A box from y = -0.8 to 0.2: its bottom on the root, its top on the tip.
    static void _BuildAndSave(std::string const& geometryPath, std::string const& animationPath)
    {
        xCTResourcePtr<xCSkeleton> pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        _BuildSkeleton(*pSkeleton);
        xSTriangleMesh oBox;
        oBox.BuildBox(xCVec3(-0.2f, -0.8f, -0.2f), xCVec3(0.2f, 0.2f, 0.2f), xColors::White, true);
        // The mesh lists its bones without the "Rig:" prefix that the skeleton and the tracks use.
        // The order counts: it makes Root 0, Mid 1 and Tip 2, the indices written to the skinning
        // layer below.
        for (char const* pName : {"Root", "Mid", "Tip"})
            oBox.GrabBoneNames().AddCopy(xCTString<char>(pName));
        auto* const pLayer = oBox.AddVertexLayerT<xCSkinningVertexLayer>(xIVertexLayer::c_sNameSkinning);
        // Sized to the mesh before the loop writes one entry per vertex.
        pLayer->SetVerticesCount(oBox.GetNbVertices());
        // Box corners lie at y = -0.8 or y = 0.2, so testing against 0 separates them: the top
        // four heights go rigidly to bone 2, the bottom to bone 0. No vertex uses bone 1, which
        // still matters as the tip's parent.
        for (unsigned v = 0; v < oBox.GetNbVertices(); ++v)
            (*pLayer)[v].SetRigidX(oBox.GetVertices()[v].m_v3Position.m_fY > 0.0f ? 2 : 0);
        xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(c_rrDynamicResourceRef, xCRscRequest(0));
        pGeometry->SetSkeleton(pSkeleton);
        pGeometry->_AddMesh(xTestNewMesh(oBox));
        pGeometry->RecomputeBBox();
        // A failing ASSERT leaves just this helper, not the test; the caller notices when it looks
        // for the archive entry or loads the files.
        ASSERT_TRUE(xISerializable::SaveContentToFile(*pGeometry, xCTStr<char>(geometryPath.c_str()), true));

        // The tip moves 0.6 to the right over 1 s; stored quantised.
        xCTResourcePtr<xCAnimation> pAnimation = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        for (char const* pName : {"Rig:Root", "Rig:Mid", "Rig:Tip"})
        {
            xCAnimationTrack& rTrack = pAnimation->_AddTrack(xCTStr<char>(pName));
            // Index 4 is the first letter after "Rig:", so 'R' picks the root and 'T' the tip. The
            // values repeat the local offsets of _BuildSkeleton, which makes the pose at time 0
            // equal to the bind pose.
            xCVec3 const v3Bind(0.0f, pName[4] == 'R' ? -0.8f : 0.5f, 0.0f);
            rTrack.AddEndKey(0.0f, xCAnimKeyTr(xCQuaternion::Identity, v3Bind), false);
            // At 1 s the tip's local offset is (0.6, 0.5, 0), so the top of the box goes from x
            // -0.2..0.2 to 0.4..0.8 while the bottom stays.
            rTrack.AddEndKey(1.0f, xCAnimKeyTr(xCQuaternion::Identity,
                                               v3Bind + xCVec3(pName[4] == 'T' ? 0.6f : 0.0f, 0.0f, 0.0f)),
                             false);
        }
        pAnimation->RecomputeDuration();
        pAnimation->SetSerializationFormat(xSAnimationKeyFormat::eF2A2);
        ASSERT_TRUE(xISerializable::SaveContentToFile(*pAnimation, xCTStr<char>(animationPath.c_str()), true));
        pAnimation.Release();
        pGeometry.Release();
        pSkeleton.Release();
    }

    // The object's primitive drawn on a black frame.
    void _Draw(xCAnimGraphic3dObject const& object)
    {
        // The object hands its primitive to a recorder instead of a render pipeline, so the test
        // can draw it directly with its own shader and material.
        xCRecordingPrimitiveHandler oHandler;
        object.InsertToPipeline(oHandler, *m_pNode);
        ASSERT_EQ(oHandler.m_vPrimitives.size(), 1u);
        m_oModule.SetRenderTarget(nullptr);
        m_oModule.Clear(xCColor(0.0f, 0.0f, 0.0f, 1.0f), true, true, false);
        xCRenderStates oStates;
        m_oModule.ApplyRenderStates(oStates);
        // The parameters go to the variant that is bound, so binding comes first and unbinding
        // after the draw.
        m_oModule.BindShaderVariant(m_oVariant);
        m_oModule.ApplyParamsToShaderVariant(m_oVariant, m_oParams, m_oHint);
        xCDrawPrimitiveEx oPrimitive(oHandler.m_vPrimitives[0]);
        oPrimitive.m_pMaterial = &m_oMaterial;
        m_oModule.DrawPrimitive(oPrimitive, nullptr, nullptr);
        m_oModule.UnBindShaderVariant(m_oVariant);
        // Waits until the GL commands are done, ahead of the pixel reads that follow a call to
        // _Draw.
        xGl::Finish();
    }
    void _Step(float delta)
    {
        // Time adds up over calls: steps of 0.01 and 0.99 end at 1.0, the time of the last keys.
        m_oTime.Increment(delta);
        m_oScheduler.Run(m_oTime);
    }

    xCGlTestContext* m_pContext = nullptr;
    xCGlStates m_oStates;
    xCGlslRenderModule m_oModule;
    xCShader m_oShader;
    xCShaderVariant m_oVariant;
    xCArchiveEntry* m_pEntry = nullptr;
    xCMaterial m_oMaterial;
    xCShaderParamSet m_oParams;
    xCRenderEffectApplyHint m_oHint;
    xCScheduler m_oScheduler;
    xSTime m_oTime;
    // Declared after the scheduler it is given in SetUp, so it is destroyed before it.
    xCSceneGraph m_oGraph;
    xCBasic3dGraphNode* m_pNode = nullptr;
    xCTResourcePtr<xCGeometry> m_pGeometry;
    xCTResourcePtr<xCAnimation> m_pAnimation;
    xCMeshBuffer* m_pBuffer = nullptr;
};
} // namespace

TEST_F(xCSkinnedDrawTest, SavedBoxIsPosedAndDrawnWithItsPalette)
{
    std::filesystem::create_directories(m_sRoot + "Anim");
    // The files have to exist before Scan, which turns the folder into the archive "Anim".
    _BuildAndSave(m_sRoot + "Anim/box.xgeo", m_sRoot + "Anim/bend.xanm");
    ASSERT_TRUE(Scan());
    ASSERT_NE(Archive("Anim"), nullptr);
    ASSERT_NE(Archive("Anim")->FindEntry("box.xgeo"_xs), nullptr);
    // The files themselves, not cooked copies of them.
    xCRscRequest const oRequest(xCRscRequest::eNoCooking);
    m_pGeometry = xCGeometry::Request(xCResourceRef("Anim"_xs, "box.xgeo"_xs, xTGetMetaClassOf<xCGeometry>()), oRequest);
    m_pAnimation =
        xCAnimation::Request(xCResourceRef("Anim"_xs, "bend.xanm"_xs, xTGetMetaClassOf<xCAnimation>()), oRequest);
    ASSERT_FALSE(m_pGeometry.IsNull());
    ASSERT_FALSE(m_pAnimation.IsNull());
    // A reference that is not null can still hold default content, so both are ruled out before
    // the content is examined.
    ASSERT_FALSE(m_pGeometry->IsDefaultContent());
    ASSERT_FALSE(m_pAnimation->IsDefaultContent());
    ASSERT_TRUE(m_pGeometry->HasSkeleton());
    ASSERT_EQ(m_pGeometry->GetSkeleton()->GetBoneCount(), 3u);
    EXPECT_EQ(m_pAnimation->GetTrackCount(), 3u);
    // The box corners are at the height of their bones but 0.2 away in x and z, about 0.28 in all,
    // so a zero would mean the skinning was lost on the way through the file.
    EXPECT_GT(m_pGeometry->GetMaxDistanceBoneToVx(), 0.0f);
    ASSERT_EQ(m_pGeometry->GetMeshCount(), 1u);
    m_pBuffer = m_pGeometry->GetMeshes()[0]->GetMeshBuffer().Get();
    ASSERT_TRUE(m_pBuffer->Install());

    m_pNode = new xCBasic3dGraphNode();
    m_oGraph.GrabRootNode().AttachChild(*m_pNode);
    auto* const pObject = new xCAnimGraphic3dObject();
    pObject->SetGeometry(m_pGeometry);
    m_pNode->AttachObject(*pObject);
    m_oGraph.ForceUpdateAllNodes();

    // The bind pose against matrices made here: translations down the chain.
    xCWorldAnimPose const& rPose = pObject->GetPoseInUse();
    ASSERT_EQ(rPose.m_vm4Matrices.GetCount(), 3u);
    float const aY[] = {-0.8f, -0.3f, 0.2f};
    for (unsigned b = 0; b < 3; ++b)
    {
        xCMatrix4 oExpected;
        oExpected.SetTranslation(xCVec3(0.0f, aY[b], 0.0f));
        for (unsigned r = 0; r < 4; ++r)
            for (unsigned c = 0; c < 4; ++c)
                EXPECT_NEAR(rPose.m_vm4Matrices[b].m_aafM[r][c], oExpected.m_aafM[r][c], 1e-4f) << b << r << c;
    }

    pObject->SetAnimation(m_pAnimation, false, xSRootMotion::eNone);
    _Step(0.01f);
    xCGlRecorder oRecorder(true);
    _Draw(*pObject);
    // Filtered before the second _Draw, so one upload is expected: the whole palette in a single
    // call, with the bone count as an argument.
    std::vector<std::string> const vUploads = oRecorder.Filter({"glUniformMatrix4fv"});
    ASSERT_EQ(vUploads.size(), 1u);
    EXPECT_NE(vUploads[0].find(", 3, "), std::string::npos) << vUploads[0] << ": three bones uploaded";
    // Near the top right: empty while the box stands, covered once the tip has moved.
    int const iX = 48;
    // Top and bottom follow different bones, so the box slants: at clip height y it is shifted by
    // 0.6 * (y + 0.8). At y = 0.1 it spans x from about 0.34 to 0.74 after the move, where at rest
    // it ends at 0.2.
    int const iY = 35;
    xSRgba const oEarly = xReadRgba(iX, iY);
    // Guards the black probe: without a red pixel from the same frame, a draw that produced
    // nothing would pass as "not there yet". Both are read before the next _Draw clears the frame.
    xSRgba const oMiddle = xReadRgba(32, 20);
    _Step(0.99f);
    _Draw(*pObject);
    xSRgba const oLate = xReadRgba(iX, iY);
    EXPECT_TRUE(xRgbaNear(oMiddle, {255, 0, 0, 255})) << "the box is drawn";
    EXPECT_TRUE(xRgbaNear(oEarly, {0, 0, 0, 255}));
    EXPECT_TRUE(xRgbaNear(oLate, {255, 0, 0, 255})) << "the skinned top has moved over the probe";
}
