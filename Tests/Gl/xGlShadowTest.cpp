// A shadowed scene drawn on Mesa through the whole pipeline: a spot light
// straight above a floating box casts its shadow on the ground; the test's
// own shaders draw depth into the light's map and compare against it, and
// the ground under the box comes out darker than the ground beside it.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Scene/x3dSpotLight.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xGraphic3dObject.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderGlobals.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestSceneLayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{
constexpr char c_szShadowVertex[] = "attribute vec3 position;\n"
                                    "uniform mat4 modelViewProj;\n"
                                    "void main() { gl_Position = modelViewProj * vec4(position, 1.0); }\n";
constexpr char c_szShadowPixel[] = "void main() { gl_FragColor = vec4(1.0); }\n";
constexpr char c_szLitVertex[] = "attribute vec3 position;\n"
                                 "uniform mat4 modelViewProj;\n"
                                 "uniform mat4 world;\n"
                                 "uniform mat4 shadowMatrix0;\n"
                                 "varying vec4 v_shadow;\n"
                                 "void main()\n"
                                 "{\n"
                                 "    vec4 p = vec4(position, 1.0);\n"
                                 "    v_shadow = shadowMatrix0 * (world * p);\n"
                                 "    gl_Position = modelViewProj * p;\n"
                                 "}\n";
// Lit where the point is not farther from the light than the map's depth;
// the sampler is highp, or the depth comes back in half precision, whose
// steps near 1 are coarser than the gap between the box and the ground.
constexpr char c_szLitPixel[] = "uniform highp sampler2D shadowTexture0;\n"
                                "varying vec4 v_shadow;\n"
                                "void main()\n"
                                "{\n"
                                "    vec3 c = v_shadow.xyz / v_shadow.w;\n"
                                "    float d = texture2D(shadowTexture0, c.xy).r;\n"
                                "    float lit = c.z <= d + 0.0003 ? 1.0 : 0.25;\n"
                                "    gl_FragColor = vec4(lit, lit, lit, 1.0);\n"
                                "}\n";

class xGlShadowTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        m_pContext = xCGlTestContext::Get();
        if (!m_pContext)
            GTEST_SKIP() << "no EGL context on this machine";
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        g_pCurrentGlStates = &m_oStates;
        std::filesystem::create_directories(Path("shaders"));
        MakeFile("shaders/shadow.px.xt", "source");
        MakeFile("shaders/shadow.gl.vx", c_szShadowVertex);
        MakeFile("shaders/shadow.gl.px", c_szShadowPixel);
        MakeFile("shaders/lit.px.xt", "source");
        MakeFile("shaders/lit.gl.vx", c_szLitVertex);
        MakeFile("shaders/lit.gl.px", c_szLitPixel);
        std::filesystem::create_directories(Path("Geo"));
        MakeFile("Geo/readme.txt", "x");
        g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(g_oArchiveManager);
        m_pModule = std::make_unique<xCGlslRenderModule>();
        m_pModule->InitializeModule();
        m_pModule->SetWindowSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        m_pModule->SetDefaultShadowMapSize(256);
        m_pModule->LoadModuleResources();

        m_oView.SetSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        xTestAddSceneLayer(*m_pPipeline, m_oCamera, xCVec3(0.0f, 12.0f, 8.0f), true);
        m_pPipeline->SetDefaultSceneGraph(m_pGraph.get());
        m_pPipeline->_ComputeLayersOrdering();

        AddBox(xCVec3(-6.0f, -0.2f, -6.0f), xCVec3(6.0f, 0.0f, 6.0f));
        AddBox(xCVec3(-0.5f, 4.5f, -0.5f), xCVec3(0.5f, 5.5f, 0.5f));
        xC3dSpotLight* const pLight = new xC3dSpotLight();
        pLight->SetTranslation(xCVec3(0.0f, 10.0f, 0.0f));
        pLight->SetRotation(xCQuaternion::FromAtAndUp(xCVec3(0.0f, -1.0f, 0.0f), xCVec3(0.0f, 0.0f, 1.0f)));
        pLight->m_fDistMax = 30.0f;
        pLight->m_fAngleMax = 0.7f;
        pLight->m_bCastsShadow = true;
        m_pGraph->GrabRootNode().AttachChild(*pLight);
    }
    void TearDown() override
    {
        if (!m_pContext)
            return;
        m_pPipeline.reset();
        m_pGraph.reset();
        m_pModule->FreeModuleResources();
        m_vpGeometries.clear();
        xTestFlushGeometryLibraries();
        // The default geometry and mesh loaded for the archive's geometry were
        // installed by this module: they go before the buffers they hold.
        g_oGeometryLibrary.Clear();
        g_oMeshLibrary.Clear();
        xTestClearRenderLibraries();
        m_pModule.reset();
        g_oArchiveManager.ShutDown();
        g_pCurrentGlStates = _GetFallbackGlStates();
        xCTestFolder::TearDown();
    }

    void AddBox(xCVec3 const& min, xCVec3 const& max)
    {
        xCBasic3dGraphNode& rNode = xTestAddBoxNode(m_pGraph->GrabRootNode(), xCVec3(0.0f, 0.0f, 0.0f), min, max,
                                                     "lit.px.xt"_xs);
        // Drawn by the GL module, the buffers need their GL objects.
        for (xI3dObject& rObject : rNode.GrabObjects())
            static_cast<xCGraphic3dObject&>(rObject).GetGeometry()->InstallResource();
    }

    // A geometry of the "Geo" archive holding one box of the lit shader; it
    // stays loaded for the test, as a file's geometry would.
    xCResourceRef NewBoxGeometry(char const* name, xCVec3 const& min, xCVec3 const& max)
    {
        xCResourceRef const oRef("Geo"_xs, xCTStr<char>(name), xCTRegisterClass<xCGeometry>::MetaClass());
        xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(oRef, xCRscRequest::Default);
        pGeometry->Unload();
        xCTResourcePtr<xCMesh> pMesh = xTestNewBoxMesh(min, max);
        pMesh->GetMaterial()->SetShaderRef(xCResourceRef(c_sShaderArchive, "lit.px.xt"_xs, nullptr));
        pGeometry->_AddMesh(pMesh);
        pGeometry->RecomputeBBox();
        pGeometry->InstallResource();
        m_vpGeometries.push_back(pGeometry);
        return oRef;
    }

    void Draw()
    {
        for (int i = 0; i < 2; ++i)
        {
            m_pGraph->ForceUpdateAllNodes();
            m_pPipeline->Render(m_oView);
        }
        xGl::Finish();
    }

    // The grey level of the pixel where the world point shows.
    int Grey(xCVec3 const& point)
    {
        xCMatrix4 oViewProjection;
        m_oCamera.ComputeViewProjectionMatrix(m_oView.GetSize(), oViewProjection);
        xCVec3 const v3Ndc = oViewProjection.TransformPointH(point);
        int const iX = int((v3Ndc.m_fX * 0.5f + 0.5f) * float(xCGlTestContext::c_iWidth));
        int const iY = int((v3Ndc.m_fY * 0.5f + 0.5f) * float(xCGlTestContext::c_iHeight));
        return int(xCGlTestContext::ReadPixel(iX, iY) >> 24);
    }

    xCGlTestContext* m_pContext = nullptr;
    xCGlStates m_oStates;
    std::unique_ptr<xCGlslRenderModule> m_pModule;
    std::unique_ptr<xCSceneGraph> m_pGraph = std::make_unique<xCSceneGraph>();
    std::unique_ptr<xCRenderPipeline> m_pPipeline = std::make_unique<xCRenderPipeline>();
    xCGfxView m_oView;
    xCCamera m_oCamera;
    std::vector<xCTResourcePtr<xCGeometry>> m_vpGeometries;
};
} // namespace

TEST_F(xGlShadowTest, TheGroundUnderTheBoxIsDarkerThanTheGroundBesideIt)
{
    Draw();
    int const iShadowed = Grey(xCVec3(0.0f, 0.0f, 0.0f));
    int const iLit = Grey(xCVec3(3.0f, 0.0f, 0.0f));
    EXPECT_NEAR(iLit, 255, 3);
    EXPECT_NEAR(iShadowed, 64, 3);
}

// A transformed node naming a geometry loads and shows it: the box it carries,
// moved half way up to the light, shades the ground that was lit.
TEST_F(xGlShadowTest, ATransformedNodeShowsTheGeometryItNames)
{
    xCResourceRef const oRef = NewBoxGeometry("blob.geo", xCVec3(-0.5f, -0.5f, -0.5f), xCVec3(0.5f, 0.5f, 0.5f));
    xCBasic3dGraphNode* const pNode = xCBasic3dGraphNode::CreateTransfomed3dNode(oRef);
    ASSERT_EQ(pNode->GetObjects().GetCount(), 1u);
    pNode->SetTranslation(xCVec3(-1.5f, 5.0f, 0.0f));
    Draw();
    EXPECT_NEAR(Grey(xCVec3(-3.0f, 0.0f, 0.0f)), 255, 3) << "not yet in the graph";
    m_pGraph->GrabRootNode().AttachChild(*pNode);
    Draw();
    EXPECT_NEAR(Grey(xCVec3(-3.0f, 0.0f, 0.0f)), 64, 3);
    EXPECT_NEAR(Grey(xCVec3(3.0f, 0.0f, 0.0f)), 255, 3);
    xCBasic3dGraphNode::DestroyTransfomed3dNode(*pNode);
}
