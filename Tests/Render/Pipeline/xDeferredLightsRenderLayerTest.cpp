// The deferred omni lights on the recording render module: which lights
// draw their sphere, with which world matrix and uniforms, and what a frame
// without lights, scene or variant still does.
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Pipeline/xDeferredLightsRenderLayer.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Scene/x3dOmniLight.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Tests/Render/Pipeline/xRenderPassTestSupport.h"
#include "Tests/Support/xRecordedParams.h"

#include <gtest/gtest.h>

namespace
{
using xRenderTest::xSRenderCall;

// The fixture runs a deferred lights layer over a small scene and reads back the calls and uniform
// values that the recording module kept. SetUp readies the module, the camera and the scene layer
// that hands graph and camera to the tested layer. Tests then put lights in the graph with
// AddLight, run one Frame, and check the result with Uploads or the call list of the base fixture.
// As Frame clears the recorded calls first, a check sees the last frame alone. The scene layer
// holds plain pointers to the graph and camera, so they must be detached before they die.
class xDeferredLightsRenderLayerTest : public xRenderTest::xCRenderPassFixture
{
protected:
    void SetUp() override
    {
        xCRenderPassFixture::SetUp();
        // This is the shader file name that the layer's material is later expected to carry.
        MakeFile("shaders/PrepassLightsOmni.px.xt", "source");
        m_pModule->LoadModuleResources();
        m_pModule->SetParamReader(&xRenderTest::xReadModifiedParams);
        // These are the uniforms whose uploads the tests read back by name.
        m_pModule->DeclareUniforms({"world", "u_lightPos", "u_lightRad"});
        m_oView.SetSize(xCUInt2(800, 600));
        // The camera sits at z = 20 and looks down at the origin, so a light at z = 100 lies
        // behind it, and one at z = 18 with range 10 has the camera inside its sphere, 2 units
        // from the centre.
        m_oCamera.SetPos(xCVec3(0, 0, 20));
        m_oCamera.SetLookAt(xCVec3(0, 0, 0), true);
        m_oScene.SetCamera(&m_oCamera);
        m_oScene.SetSceneGraph(m_pGraph.get());
        m_pLayer = std::make_unique<xCDeferredLightsRenderLayer>();
        // One link is enough: later changes of graph or camera on the scene layer reach the tested
        // layer through its Update.
        m_pLayer->LinkSceneGraphAndCamera(m_oScene);
    }
    void TearDown() override
    {
        // The layer goes first, then the scene's pointer to the graph, then the graph itself, so
        // nothing is left pointing at a freed graph while the module's resources are released.
        m_pLayer.reset();
        m_oScene.SetSceneGraph(nullptr);
        m_pGraph.reset();
        m_pModule->FreeModuleResources();
        g_oMeshBufferLibrary.Clear();
        xCRenderPassFixture::TearDown();
    }

    xC3dOmniLight& AddLight(xCVec3 const& position, float range)
    {
        // No test deletes the light: it is attached to the root node, and the returned reference
        // is used only while that graph lives.
        xC3dOmniLight* const pLight = new xC3dOmniLight();
        pLight->SetTranslation(position);
        pLight->m_fDistMax = range;
        pLight->m_bDeferred = true;
        pLight->m_cColor = xCColor(1.0f, 0.5f, 0.25f, 1.0f);
        m_pGraph->GrabRootNode().AttachChild(*pLight);
        return *pLight;
    }
    void Frame()
    {
        // The graph is updated before the calls are cleared, so the recording holds only what the
        // layer's own Update and Render issue.
        m_pGraph->ForceUpdateAllNodes();
        m_pModule->ClearCalls();
        m_pLayer->Update(m_oPipeline, m_oView);
        m_pLayer->Render(m_oPipeline, m_oView);
    }
    // The values of every upload of the parameter, in order.
    std::vector<std::vector<float>> Uploads(char const* name) const
    {
        std::vector<std::vector<float>> aafValues;
        xUInt32 const u32Id = xCGfxId(name).GetId();
        // Each call adds at most one entry, and calls without this parameter add none, so the
        // result is empty when nothing was uploaded.
        for (xSRenderCall const& oCall : m_pModule->m_aCalls)
            if (xRenderTest::xSParamUpload const* const pUpload = xRenderTest::xFindUpload(oCall, u32Id))
                aafValues.push_back(pUpload->m_afValues);
        return aafValues;
    }

    std::unique_ptr<xCSceneGraph> m_pGraph = std::make_unique<xCSceneGraph>();
    xCRenderPipeline m_oPipeline;
    xCGfxView m_oView;
    xCCamera m_oCamera;
    xCViewRenderLayer m_oScene;
    std::unique_ptr<xCDeferredLightsRenderLayer> m_pLayer;
};
} // namespace

TEST_F(xDeferredLightsRenderLayerTest, OnlyLitVisibleDeferredLightsInViewDraw)
{
    // Each row expected not to draw differs from the "in view" row in a single condition, so a
    // failure points to the test that the layer got wrong.
    struct xSCase
    {
        char const* m_szWhat;
        xCVec3 m_v3Position;
        float m_fRange;
        float m_fDiffuse;
        float m_fAmbient;
        bool m_bDeferred;
        bool m_bVisible;
        bool m_bDrawn;
    } const aCases[] = {
        {"in view", {5, 0, 0}, 10.0f, 1.0f, 0.0f, true, true, true},
        {"ambient only", {5, 0, 0}, 10.0f, 0.0f, 0.5f, true, true, true},
        // The camera inside the range still draws the light.
        {"around the camera", {0, 0, 18}, 10.0f, 1.0f, 0.0f, true, true, true},
        {"range 0", {5, 0, 0}, 0.0f, 1.0f, 0.0f, true, true, false},
        {"no intensity", {5, 0, 0}, 10.0f, 0.0f, 0.0f, true, true, false},
        {"forward lit", {5, 0, 0}, 10.0f, 1.0f, 0.0f, false, true, false},
        {"hidden", {5, 0, 0}, 10.0f, 1.0f, 0.0f, true, false, false},
        {"behind the camera", {0, 0, 100}, 10.0f, 1.0f, 0.0f, true, true, false},
    };
    for (xSCase const& rCase : aCases)
    {
        // The assignment below destroys the old graph, so the scene lets go of it first. A new
        // graph for each case holds one light, which makes the expected draw count 0 or 1.
        m_oScene.SetSceneGraph(nullptr);
        m_pGraph = std::make_unique<xCSceneGraph>();
        m_oScene.SetSceneGraph(m_pGraph.get());
        xC3dOmniLight& oLight = AddLight(rCase.m_v3Position, rCase.m_fRange);
        oLight.m_fDiffuseIntensity = rCase.m_fDiffuse;
        oLight.m_fAmbientIntensity = rCase.m_fAmbient;
        oLight.m_bDeferred = rCase.m_bDeferred;
        oLight.SetVisible(rCase.m_bVisible);
        Frame();
        EXPECT_EQ(m_pModule->Count("DrawPrimitive"), rCase.m_bDrawn ? 1u : 0u) << rCase.m_szWhat;
        // Cleared to black, colour only, whatever draws.
        xSRenderCall const* const pClear = m_pModule->Find("Clear");
        ASSERT_NE(pClear, nullptr) << rCase.m_szWhat;
        EXPECT_EQ(pClear->m_afValues, (std::vector<float>{0, 0, 0, 0, 1, 0, 0})) << rCase.m_szWhat;
        // A light that is not drawn may leave no upload, and back() on an empty vector is
        // undefined. The range 0 row would also divide by zero below.
        if (!rCase.m_bDrawn)
            continue;
        xCVec3 const& p = rCase.m_v3Position;
        float const r = rCase.m_fRange;
        // The range scales the unit sphere on the diagonal and the position fills the last four
        // values: range 10 at (5, 0, 0) gives 10, 10, 10 on the diagonal and 5, 0, 0, 1 at the
        // end.
        EXPECT_EQ(Uploads("world").back(),
                  (std::vector<float>{r, 0, 0, 0, 0, r, 0, 0, 0, 0, r, 0, p.m_fX, p.m_fY, p.m_fZ, 1}))
            << rCase.m_szWhat;
        // The shader gets the reciprocal of the range, padded to four floats: range 10 uploads
        // 0.1.
        EXPECT_EQ(Uploads("u_lightRad").back(), (std::vector<float>{1.0f / r, 0, 0, 0})) << rCase.m_szWhat;
        EXPECT_EQ(Uploads("u_lightPos").back(), (std::vector<float>{p.m_fX, p.m_fY, p.m_fZ, 0})) << rCase.m_szWhat;
    }
}

// Additive states over a target cleared to black, the sphere of unit radius,
// one material for the layer's life, drawn from inside as from outside.
TEST_F(xDeferredLightsRenderLayerTest, AFrameClearsBlendsAndKeepsItsMaterial)
{
    AddLight(xCVec3(5, 0, 0), 10.0f);
    // The ranges differ so that the uploads tell the lights apart: 1 / 4 = 0.25 for this one, 1 /
    // 10 = 0.1 for the first.
    AddLight(xCVec3(-5, 0, 0), 4.0f);
    Frame();
    // Both lights are drawn within one variant binding and one material application.
    EXPECT_EQ(Calls({"SetRenderTarget", "PrepareRender", "Clear", "ApplyRenderStates", "BindShaderVariant",
                     "ApplyMaterial", "DrawPrimitive", "UnApplyMaterial", "UnBindShaderVariant", "EndRender"}),
              (std::vector<std::string>{"SetRenderTarget", "PrepareRender", "Clear", "ApplyRenderStates",
                                        "BindShaderVariant", "ApplyMaterial", "DrawPrimitive", "DrawPrimitive",
                                        "UnApplyMaterial", "UnBindShaderVariant", "EndRender"}));
    // Depth test off, no depth writes, additive blending.
    EXPECT_EQ(m_pModule->Find("ApplyRenderStates")->m_afValues, (std::vector<float>{0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
    // In the graph's list order, which puts the newest first.
    EXPECT_EQ(Uploads("u_lightRad"), (std::vector<std::vector<float>>{{0.25f, 0, 0, 0}, {0.1f, 0, 0, 0}}));

    xCMaterial const* const pMaterial = m_pLayer->GetMaterial().Get();
    ASSERT_NE(pMaterial, nullptr);
    EXPECT_EQ(pMaterial->GetShaderRef().GetPath(), xCTStr<char>("PrepassLightsOmni.px.xt"));
    EXPECT_FALSE(pMaterial->m_bFogAllowed);
    // With front faces culled the far side of the sphere is what gets drawn, and that side is
    // still ahead of a camera inside the range.
    EXPECT_EQ(pMaterial->GetFaceCulling(), xSFaceCulling::eFront);
    Frame();
    EXPECT_EQ(m_pLayer->GetMaterial().Get(), pMaterial);
    EXPECT_EQ(m_pModule->Find("ApplyMaterial")->m_apObjects[0], pMaterial);

    xCMeshBuffer* const pSphere = m_pLayer->GetSphere().Get();
    ASSERT_NE(pSphere, nullptr);
    // An empty mesh would pass the vertex loop below without a single check.
    EXPECT_GT(pSphere->GrabTriMesh().GetNbTriangles(), 0u);
    for (xSVertex const& oVertex : pSphere->GrabTriMesh().GetVertices())
    {
        // The radius must be 1 because the world matrix scales by the range itself.
        EXPECT_NEAR(oVertex.m_v3Position.GetNorm(), 1.0f, 1e-5f);
        EXPECT_NEAR(oVertex.m_v3Normal.GetNorm(), 1.0f, 1e-4f);
    }
    // The three inputs and five matrices and vectors, in their order.
    EXPECT_EQ(m_pLayer->GetParams().GetCount(), 8u);
    EXPECT_EQ(m_pLayer->GetParams().UiGetParams()[7], m_pLayer->m_pZParam);
}

TEST_F(xDeferredLightsRenderLayerTest, NoSceneNoCameraOrNoVariant)
{
    // A light that would draw is present throughout, so the missing calls below come from the
    // missing link, camera or variant.
    AddLight(xCVec3(5, 0, 0), 10.0f);
    xCDeferredLightsRenderLayer oUnlinked;
    m_pModule->ClearCalls();
    oUnlinked.Render(m_oPipeline, m_oView);
    EXPECT_TRUE(m_pModule->m_aCalls.empty());

    // The view layer's camera goes: the next update takes that too.
    m_oScene.SetCamera(nullptr);
    // Without a camera not even the clear is issued.
    Frame();
    EXPECT_TRUE(m_pModule->m_aCalls.empty());
    m_oScene.SetCamera(&m_oCamera);

    // A variant that is not installed leaves the target cleared.
    Frame();
    // The frame above had to draw once, because its recorded binding is where the test gets the
    // variant from.
    xSRenderCall const* const pBind = m_pModule->Find("BindShaderVariant");
    ASSERT_NE(pBind, nullptr);
    xCShaderVariant* const pVariant = static_cast<xCShaderVariant*>(const_cast<void*>(pBind->m_apObjects[0]));
    pVariant->SetInstalled(false);
    Frame();
    EXPECT_EQ(Calls({"PrepareRender", "Clear", "BindShaderVariant", "DrawPrimitive", "EndRender"}),
              (std::vector<std::string>{"PrepareRender", "Clear", "EndRender"}));
    // The variant is put back as it was found before the fixture tears down.
    pVariant->SetInstalled(true);
}
