// A fixture for the passes, batches and view layers on the recording render
// module: a resource root with one shader source, materials on that shader,
// and draw primitives placed by a world box.
#pragma once

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderGlobals.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Tests/Support/xRecordedParams.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestSceneLayer.h"

#include <deque>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace xRenderTest
{
class xCRenderPassFixture : public xCTestFolder
{
protected:
    // One placed draw: its box and world matrix live as long as the fixture.
    struct xSPlaced
    {
        xCBox3 m_oBox;
        xCMatrix4 m_m4World;
        xCDrawPrimitive m_oPrimitive;
    };

    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        std::filesystem::create_directories(Path("shaders"));
        MakeFile("shaders/u_Lit.px.xt", "source");
        g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(g_oArchiveManager);
        m_pModule = std::make_unique<xCRecordingRenderModule>();
    }
    void TearDown() override
    {
        m_aoPlaced.clear();
        m_apMaterials.clear();
        xTestClearRenderLibraries();
        m_pModule.reset();
        g_oArchiveManager.ShutDown();
        xCTestFolder::TearDown();
    }

    // A material of the fixture's shader (or none) and that alpha mode.
    xCMaterial& MakeMaterial(unsigned alphaMode = xCMaterial::AlphaMode::Opaque, bool withShader = true)
    {
        m_apMaterials.push_back(std::make_unique<xCMaterial>());
        xCMaterial& oMaterial = *m_apMaterials.back();
        if (withShader)
            oMaterial.SetShaderRef(xCResourceRef(c_sShaderArchive, "u_Lit.px.xt"_xs, nullptr));
        oMaterial.SetAlphaMode(xCMaterial::AlphaMode::Type(alphaMode));
        return oMaterial;
    }
    // A primitive of the material over the unit box at the centre.
    xCDrawPrimitive& Place(xCMaterial& material, xCVec3 const& centre)
    {
        xSPlaced& oPlaced = m_aoPlaced.emplace_back();
        oPlaced.m_oBox = xCBox3(centre - xCVec3(0.5f, 0.5f, 0.5f), centre + xCVec3(0.5f, 0.5f, 0.5f));
        oPlaced.m_m4World.SetTranslation(centre);
        oPlaced.m_oPrimitive.m_pMaterial = &material;
        oPlaced.m_oPrimitive.m_pWorldBounds = &oPlaced.m_oBox;
        oPlaced.m_oPrimitive.m_pWorldMatrix = &oPlaced.m_m4World;
        return oPlaced.m_oPrimitive;
    }
    // The names of the recorded calls among those given, in order.
    std::vector<std::string> Calls(std::initializer_list<char const*> names) const
    {
        std::vector<std::string> asNames;
        for (xSRenderCall const& oCall : m_pModule->m_aCalls)
            for (char const* szName : names)
                if (oCall.m_sName == szName)
                    asNames.push_back(oCall.m_sName);
        return asNames;
    }

    std::unique_ptr<xCRecordingRenderModule> m_pModule;
    std::vector<std::unique_ptr<xCMaterial>> m_apMaterials;
    std::deque<xSPlaced> m_aoPlaced;
};

// A whole frame on the recording module: the module's built-ins, the reader
// of uploaded parameters, an 800 x 600 view and a pipeline whose "scene"
// layer, with the default passes, draws the fixture's graph through the
// camera at the eye.
class xCSceneFixture : public xCRenderPassFixture
{
protected:
    void SetUpScene(xCVec3 const& eye)
    {
        xCRenderPassFixture::SetUp();
        m_pModule->LoadModuleResources();
        m_pModule->SetParamReader(&xReadModifiedParams);
        m_oView.SetSize(xCUInt2(800, 600));
        m_pScene = &xTestAddSceneLayer(m_oPipeline, m_oCamera, eye, true);
        m_oPipeline.SetDefaultSceneGraph(m_pGraph.get());
        m_oPipeline._ComputeLayersOrdering();
    }
    void TearDown() override
    {
        m_pPipeline.reset();
        m_pGraph.reset();
        m_pModule->FreeModuleResources();
        xTestFlushGeometryLibraries();
        xCRenderPassFixture::TearDown();
    }

    std::unique_ptr<xCSceneGraph> m_pGraph = std::make_unique<xCSceneGraph>();
    std::unique_ptr<xCRenderPipeline> m_pPipeline = std::make_unique<xCRenderPipeline>();
    xCRenderPipeline& m_oPipeline = *m_pPipeline;
    xCGfxView m_oView;
    xCCamera m_oCamera;
    xCViewRenderLayer* m_pScene = nullptr;
};
} // namespace xRenderTest
