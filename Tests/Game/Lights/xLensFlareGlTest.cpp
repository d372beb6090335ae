// Two helper flares drawn on Mesa by the GL module, in a lens layer over a
// black scene: the one without occlusion glows at its source, the one tested
// by queries stays hidden, because the GL module has no sample queries and a
// flare that was never measured does not show.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Lights/xHaloLensFlare.h"
#include "Common/Game/Lights/xLensFlareRuntimeHelper.h"
#include "Common/Game/Lights/xLensFlareSettingsGroup.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xLensRenderLayer.h"
#include "Common/Render/Pipeline/xQueryRenderLayer.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Text/xFont.h"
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
// The quads are in device coordinates already.
constexpr char c_szFlatVertex[] = "attribute vec3 position;\n"
                                  "void main() { gl_Position = vec4(position, 1.0); }\n";
// Full white over the black scene, so a covered pixel reads about 255 and any other about 0.
constexpr char c_szFlatPixel[] = "void main() { gl_FragColor = vec4(1.0); }\n";

class xLensFlareGlTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP leaves SetUp and skips the test body, but TearDown still runs. That is why
        // TearDown checks m_pContext before it touches anything.
        m_pContext = xCGlTestContext::Get();
        if (!m_pContext)
            GTEST_SKIP() << "no EGL context on this machine";
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        // Points at a member of this fixture, so it is set before the module makes GL calls and
        // has to be put back before the fixture goes.
        g_pCurrentGlStates = &m_oStates;
        std::filesystem::create_directories(Path("shaders"));
        // The material names flat.px.xt, while the code GL draws with is in the two .gl files next
        // to it. All three must exist before the archives are scanned.
        MakeFile("shaders/flat.px.xt", "source");
        MakeFile("shaders/flat.gl.vx", c_szFlatVertex);
        MakeFile("shaders/flat.gl.px", c_szFlatPixel);
        g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(g_oArchiveManager);
        m_pModule = std::make_unique<xCGlslRenderModule>();
        m_pModule->InitializeModule();
        m_pModule->SetWindowSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        m_pModule->LoadModuleResources();

        m_oView.SetSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        xCViewRenderLayer& rScene = xTestAddSceneLayer(*m_pPipeline, m_oCamera, xCVec3(0.0f, 0.0f, 10.0f), true);
        // The pipeline takes the layer. m_pLens is a plain pointer that is good only until
        // TearDown resets the pipeline.
        m_pLens = new xCLensRenderLayer();
        m_pLens->SetCamera(&m_oCamera);
        // The lens layer depends on the scene layer, so the flares are drawn over the black scene
        // and not cleared by it.
        m_pLens->AddInputDependency(rScene);
        m_pPipeline->AddLayer(*m_pLens);
        m_pPipeline->AddLayer(*new xCQueryRenderLayer());
        m_pPipeline->SetDefaultSceneGraph(m_pGraph.get());
        // Comes after the last AddLayer, so that the order covers all three layers.
        m_pPipeline->_ComputeLayersOrdering();
        // Makes the flare helpers use this pipeline as the main one.
        xCLensFlareRuntimeHelper::SetMainPipelineOverride(m_pPipeline.get());

        m_pMaterial = xTestNewMaterial();
        m_pMaterial->SetShaderRef(xCResourceRef(c_sShaderArchive, "flat.px.xt"_xs, nullptr));
        // Without culling a quad shows whichever way its corners run.
        m_pMaterial->SetFaceCulling(xSFaceCulling::eNone);
        m_pMaterial->m_bFogAllowed = false;
    }
    void TearDown() override
    {
        if (!m_pContext)
            return;
        // The override goes before the pipeline it points to, and the pipeline before the scene
        // graph it uses as default.
        xCLensFlareRuntimeHelper::SetMainPipelineOverride(nullptr);
        m_pPipeline.reset();
        m_pGraph.reset();
        // The module frees its resources while it is still there. Material and libraries follow,
        // and the module itself goes only once they have let go of what it made for them.
        m_pModule->FreeModuleResources();
        m_pMaterial.Release();
        g_oLibraryManager.FlushPendingResources(true);
        g_oFontLibrary.Clear();
        xTestFlushGeometryLibraries();
        // The module's default geometry and mesh go before the buffers they hold.
        g_oGeometryLibrary.Clear();
        g_oMeshLibrary.Clear();
        xTestClearRenderLibraries();
        m_pModule.reset();
        g_oArchiveManager.ShutDown();
        // m_oStates ends with the fixture, so later GL code gets the fallback states back.
        g_pCurrentGlStates = _GetFallbackGlStates();
        xCTestFolder::TearDown();
    }

    // A settings group of one halo of radius 1 on the flat material.
    void FillGroup(xCLensFlareSettingsGroup& group)
    {
        auto* const pHalo = new xCHaloLensFlareSettings();
        pHalo->SetSize(1.0f);
        // The material is handed over directly, with an empty texture: the flat shader samples
        // none.
        pHalo->SetLoadedMaterialAndTexture(m_pMaterial, xCTResourcePtr<xCTexture>());
        group.AddSetting(*pHalo);
    }
    // The helper shows its flare at the position, facing the camera.
    void Place(xCLensFlareRuntimeHelper& helper, xCLensFlareSettingsGroup const& group, xCVec3 const& position,
               bool occluded)
    {
        helper.SetLensLayer(m_pLens);
        helper.SetOccluded(occluded);
        helper.SetAutoComputeEmissionParam();
        xSLensFlareEmissionParam& rParam = helper.GrabEmissionParam();
        rParam.m_v3Position = position;
        // The camera is at z = 10, so +Z faces it.
        rParam.m_v3Direction = xCVec3(0.0f, 0.0f, 1.0f);
        rParam.m_fIntensity = 1.0f;
        // The helper is given the group's address, so the group has to outlive it.
        helper.SetSettings(&group);
        helper.SetVisible(true);
        // Registering comes last, once layer, emission and settings are complete.
        helper.Register();
    }
    void Draw()
    {
        // Three frames, so a flare found dark was not just late by one. Finish waits for the GL
        // commands to complete before Grey reads a pixel.
        for (int i = 0; i < 3; ++i)
            m_pPipeline->Render(m_oView);
        xGl::Finish();
    }
    int Grey(xCVec3 const& point)
    {
        // Projects the point and maps -1..1 to pixels: the middle of the view, 0, becomes 0.5
        // times the width. There is no clamping, so the point has to lie inside the view. One byte
        // of the pixel is enough, as everything drawn is black or white.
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
    xCLensRenderLayer* m_pLens = nullptr;
    xCTResourcePtr<xCMaterial> m_pMaterial;
};
} // namespace

TEST_F(xLensFlareGlTest, AQueryTestedFlareStaysHiddenWhileAnUnoccludedOneGlows)
{
    // The groups are declared outside the inner block, so they outlive the helpers that refer to
    // them.
    xCLensFlareSettingsGroup oOpen, oQueried;
    FillGroup(oOpen);
    FillGroup(oQueried);
    // With halos of radius 1 the third point is clear of both: it lies about 3.5 from either
    // source.
    xCVec3 const v3Left(-2.5f, 0.0f, 0.0f), v3Right(2.5f, 0.0f, 0.0f), v3Between(0.0f, 2.5f, 0.0f);
    {
        xCLensFlareRuntimeHelper oOpenFlare, oQueriedFlare;
        Place(oOpenFlare, oOpen, v3Left, false);
        Place(oQueriedFlare, oQueried, v3Right, true);
        // Both flares must be in the layer, or a dark pixel would prove nothing about the query.
        ASSERT_TRUE(oOpenFlare.IsInLayer());
        ASSERT_TRUE(oQueriedFlare.IsInLayer());
        Draw();
        EXPECT_NEAR(Grey(v3Left), 255, 3) << "the unoccluded flare glows";
        EXPECT_NEAR(Grey(v3Right), 0, 3) << "the queried flare was never measured";
        EXPECT_NEAR(Grey(v3Between), 0, 3);
        // No samples were ever expected for this flare, so there is no measurement that could make
        // it visible.
        EXPECT_EQ(oQueriedFlare.GrabQueryPrim().m_aoSlots[0].m_u32ExpectedCount, 0u);

        // The same flare without occlusion shows at once.
        oQueriedFlare.SetOccluded(false);
        Draw();
        EXPECT_NEAR(Grey(v3Right), 255, 3);
        // Both leave the layer before the block destroys them, and the last Draw shows that
        // nothing of them is drawn any more.
        oOpenFlare.Unregister();
        oQueriedFlare.Unregister();
    }
    Draw();
    EXPECT_NEAR(Grey(v3Left), 0, 3) << "gone with its helper";
}
