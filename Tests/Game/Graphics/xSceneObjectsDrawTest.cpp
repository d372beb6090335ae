// A level of six static meshes and one omni light, started in a scene and
// drawn through the "scene" view layer on the recording render module: the
// draw list of the same boxes and light built on the rendering core alone.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Graphics/xStaticMeshGO.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderGlobals.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Tests/Support/xRecordedParams.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestSceneLayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Draws a small level through the whole path from game objects to recorded render calls. SetUp
// prepares archives, libraries, the recording module, the scene and a pipeline whose default graph
// is the scene's; BuildLevel fills the level and starts the game; Render records one frame; Calls
// and Uploads then pick calls and parameter values out of the record. The geometries are made by
// hand and held by the fixture, and TearDown has to release everything in a set order.
constexpr unsigned c_uBoxes = 6;

// Gives the scene a game and the view layer that game's camera; it overrides nothing.
class xCDrawTestGame : public xIGame
{
};

class xSceneObjectsDrawTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        // The folders and their files are made before _ScanArchives looks for archives. No .geo
        // file is written, as BuildLevel fills the geometries itself.
        std::filesystem::create_directories(Path("shaders"));
        MakeFile("shaders/u_Lit.px.xt", "source");
        std::filesystem::create_directories(Path("Geo"));
        MakeFile("Geo/readme.txt", "x");
        g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(g_oArchiveManager);
        m_pModule = std::make_unique<xRenderTest::xCRecordingRenderModule>();
        m_pModule->LoadModuleResources();
        m_pModule->SetParamReader(&xRenderTest::xReadModifiedParams);
        m_pScene = std::make_unique<xCGameScene>();
        m_pScene->_SetGame(m_oGame);
        m_oView.SetSize(xCUInt2(800, 600));
        xTestAddSceneLayer(*m_pPipeline, m_oGame.GrabCamera(), xCVec3(0, 0, 20), true);
        m_pPipeline->SetDefaultSceneGraph(&m_pScene->GrabSceneGraph());
        // Comes after the layer has been added, so that the ordering takes it in.
        m_pPipeline->_ComputeLayersOrdering();
    }
    // Releases users before what they use: the levels leave the scene, the pipeline goes before
    // the scene whose graph it points to, and the geometries are let go before their library is
    // flushed. The module object stays until the libraries are empty, and the archives close after
    // that.
    void TearDown() override
    {
        // A test may end before BuildLevel has started the game.
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        m_oLevel.reset();
        m_pPipeline.reset();
        m_pScene->_ClearGame();
        m_pScene.reset();
        m_vpGeometries.clear();
        m_pModule->FreeModuleResources();
        xTestFlushGeometryLibraries();
        g_oGeometryLibrary.FlushFileResources();
        // Holders before what they hold.
        for (xILibrary* pLibrary : std::initializer_list<xILibrary*>{
                 &g_oMaterialLibrary, &g_oShaderLibrary, &g_oShaderVariantLibrary, &g_oRenderTargetLibrary,
                 &g_oTextureLibrary})
        {
            // Run before each Clear and once more after the loop, so that what the last Clear
            // leaves pending is dealt with too.
            g_oLibraryManager.FlushPendingResources(true);
            pLibrary->Clear();
        }
        g_oLibraryManager.FlushPendingResources(true);
        m_pModule.reset();
        g_oArchiveManager.ShutDown();
        xCTestFolder::TearDown();
    }

    // A level of the boxes, each its own static mesh of a lit material, and one omni light.
    void BuildLevel()
    {
        for (unsigned i = 0; i < c_uBoxes; ++i)
        {
            std::string const sName = "box" + std::to_string(i) + ".geo";
            xCResourceRef const oRef("Geo"_xs, xCTStr<char>(sName.c_str()), xCTRegisterClass<xCGeometry>::MetaClass());
            xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(oRef, xCRscRequest::Default);
            // With no file behind the reference, the geometry is emptied and given its single mesh
            // by hand.
            pGeometry->Unload();
            xCTResourcePtr<xCMesh> pMesh = xTestNewBoxMesh(xCVec3(-0.5f, -0.5f, -0.5f), xCVec3(0.5f, 0.5f, 0.5f));
            pMesh->GetMaterial()->SetShaderRef(xCResourceRef(c_sShaderArchive, "u_Lit.px.xt"_xs, nullptr));
            // A bare pointer, kept to be compared with the draw list. The geometry in
            // m_vpGeometries holds the mesh and, through it, the material.
            m_apMaterials[i] = pMesh->GetMaterial().Get();
            pGeometry->_AddMesh(pMesh);
            m_vpGeometries.push_back(pGeometry);
            xCStaticMeshGO* const pStatic = new xCStaticMeshGO();
            // The component gets the reference alone, not the geometry just built; m_vpGeometries
            // keeps that one alive until TearDown.
            pStatic->Ui_GetGeoCpt().SetGeometryRef(oRef);
            // Gives x = -5, -3, -1, 1, 3 and 5: a row centred on the origin, with gaps of 1
            // between the unit boxes.
            pStatic->SetInitialPos(xCVec3(float(i) * 2.0f - 5.0f, 0.0f, 0.0f));
            m_oLevel->AddGameObject(*pStatic);
        }
        xCOmniLightGo* const pLight = new xCOmniLightGo();
        pLight->SetInitialPos(xCVec3(0.0f, 4.0f, 0.0f));
        pLight->GrabLight().SetColor(xCColor(1.0f, 0.5f, 0.25f, 1.0f));
        pLight->GrabLight().SetRadius(26.0f);
        pLight->GrabLight().SetFalloff(24.0f);
        m_oLevel->AddGameObject(*pLight);
        // The level joins the scene when complete; the game then starts and runs one update of 0.1
        // s before any frame is drawn.
        m_pScene->AddLevel(*m_oLevel, true);
        m_pScene->GameStart();
        m_oTime.Increment(0.1f);
        m_pScene->_GameUpdate(m_oTime);
    }

    void Render()
    {
        m_pScene->GrabSceneGraph().ForceUpdateAllNodes();
        // Leaves the coming frame alone in the record, so counts are per frame.
        m_pModule->ClearCalls();
        m_pPipeline->Render(m_oView);
    }
    // The pointers lead into the module's m_aCalls, so they must not be used after the next
    // Render, which clears it.
    std::vector<xRenderTest::xSRenderCall const*> Calls(char const* name) const
    {
        std::vector<xRenderTest::xSRenderCall const*> vOut;
        for (xRenderTest::xSRenderCall const& rCall : m_pModule->m_aCalls)
            if (rCall.m_sName == name)
                vOut.push_back(&rCall);
        return vOut;
    }
    // The uploaded values of the named parameter, in upload order.
    std::vector<std::vector<float>> Uploads(char const* name) const
    {
        // Holds copies, which outlive the next Render, unlike the result of Calls. A parameter
        // uploaded for each of six draws gives six entries.
        std::vector<std::vector<float>> vOut;
        for (xRenderTest::xSRenderCall const& rCall : m_pModule->m_aCalls)
            for (xRenderTest::xSParamUpload const& rParam : rCall.m_aParams)
                if (rParam.m_sName == name)
                    vOut.push_back(rParam.m_afValues);
        return vOut;
    }

    std::unique_ptr<xRenderTest::xCRecordingRenderModule> m_pModule;
    xCDrawTestGame m_oGame;
    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_oLevel = std::make_unique<xCGameLevel>();
    std::unique_ptr<xCRenderPipeline> m_pPipeline = std::make_unique<xCRenderPipeline>();
    xCGfxView m_oView;
    std::vector<xCTResourcePtr<xCGeometry>> m_vpGeometries;
    xCMaterial* m_apMaterials[c_uBoxes] = {};
    xSTime m_oTime;
};
} // namespace

TEST_F(xSceneObjectsDrawTest, ALevelOfStaticMeshesAndAnOmniLightGivesTheDrawList)
{
    BuildLevel();
    // The first frame compiles the variant; a warm frame draws alone.
    Render();
    Render();

    std::vector<xRenderTest::xSRenderCall const*> const vClears = Calls("Clear");
    ASSERT_EQ(vClears.size(), 1u);
    EXPECT_EQ(vClears[0]->m_afValues, (std::vector<float>{0, 0, 0, 0, 1, 1, 0}));
    // One batch: one variant (lights field 1, light 0 an omni), every box in it.
    std::vector<xRenderTest::xSRenderCall const*> const vBinds = Calls("BindShaderVariant");
    ASSERT_EQ(vBinds.size(), 1u);
    EXPECT_EQ(vBinds[0]->m_u64Key, 0x00008200210ull);
    EXPECT_EQ(Calls("DrawPrimitive").size(), c_uBoxes);
    std::vector<xRenderTest::xSRenderCall const*> const vMaterials = Calls("ApplyMaterial");
    ASSERT_EQ(vMaterials.size(), c_uBoxes);
    std::vector<std::vector<float>> const vWorlds = Uploads("world");
    // Asserted, because the loop below indexes both lists up to c_uBoxes.
    ASSERT_EQ(vWorlds.size(), c_uBoxes);
    for (unsigned i = 0; i < c_uBoxes; ++i)
    {
        // Draw i carries the material of box i: inside the batch the boxes keep the order in which
        // BuildLevel added them.
        EXPECT_EQ(vMaterials[i]->m_apObjects[0], m_apMaterials[i]) << i;
        // Element 12 of the world matrix is the X translation, -5 for box 0 and 5 for box 5.
        EXPECT_EQ(vWorlds[i][12], float(i) * 2.0f - 5.0f) << "the meshes' own positions";
    }
    // The component's light, every draw.
    std::vector<float> const aLightPos{0, 4, 0}, aLightColor{1, 0.5f, 0.25f, 1}, aLightConfig{2, 50, 0, 1},
        aLightConfig2{1, 1, 0, 0};
    // std::pair deduces char const* from the literals whatever their length, so the four pairs
    // have one type and can form a list. The vectors are locals that outlive the loop, which makes
    // their addresses good here.
    for (auto const& [szName, rExpected] : {std::pair{"lightsPosArray", &aLightPos}, std::pair{"lightsColorArray", &aLightColor},
                                            std::pair{"lightsConfigArray", &aLightConfig},
                                            std::pair{"lightsConfig2Array", &aLightConfig2}})
    {
        std::vector<std::vector<float>> const vValues = Uploads(szName);
        // The light's values go up with each draw, not once for the batch, hence six uploads.
        // Position and colour are the ones BuildLevel set.
        ASSERT_EQ(vValues.size(), c_uBoxes) << szName;
        for (auto const& rValues : vValues)
            EXPECT_EQ(rValues, *rExpected) << szName;
    }

    // A hidden mesh leaves the list; the rest keep their order.
    static_cast<xCStaticMeshGO*>(m_oLevel->GetGameObjects()[2])->Sc_HideMesh();
    // Index 2 is the box at x = -1, because BuildLevel adds the six boxes before the light. The
    // unchecked cast above relies on that order.
    Render();
    EXPECT_EQ(Calls("DrawPrimitive").size(), c_uBoxes - 1);
}
