// The driving sequence drawn on Mesa: a level built in code with a car on a
// straight road, driven for 2 s; the car's box shows in its colour where the
// camera that the car placed puts it, and the road beside it does not.
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Shading/xShaderGlobals.h"
#include "Common/Render/Text/xFont.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Game/Calls/xKmCarGo.h"
#include "Game/App/xKmGame.h"
#include "Game/Scene/xKmGameScene.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestSceneLayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

namespace
{
// A car and its road are built in memory, the scene is stepped at a fixed rate, and the result is
// drawn off a real GL context and judged by single pixels. The car moves the game's camera, the
// pipeline draws through that camera, and Pixel uses the same camera to find where a world point
// landed. Archives, libraries and the GL state pointer are globals, so SetUp and TearDown must
// mirror each other or later tests inherit leftovers.
constexpr char c_szVertex[] = "attribute vec3 position;\n"
                              "uniform mat4 modelViewProj;\n"
                              "void main() { gl_Position = modelViewProj * vec4(position, 1.0); }\n";
// Pure red without lighting or textures, so the test can tell the car by its red and green bytes
// alone.
constexpr char c_szPixel[] = "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n";

class xCKmCarMesaTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        // With no context the skip leaves SetUp before the base fixture or any global is touched.
        m_pContext = xCGlTestContext::Get();
        if (!m_pContext)
            GTEST_SKIP() << "no EGL context on this machine";
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        g_pCurrentGlStates = &m_oStates;
        std::filesystem::create_directories(Path("shaders"));
        // The material names flat.px.xt, while the GLSL itself is in the .gl.vx and .gl.px files
        // beside it.
        MakeFile("shaders/flat.px.xt", "source");
        MakeFile("shaders/flat.gl.vx", c_szVertex);
        MakeFile("shaders/flat.gl.px", c_szPixel);
        std::filesystem::create_directories(Path("Geo"));
        MakeFile("Geo/readme.txt", "x");
        g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
        // The scan comes after the files are written, so that they are there to be found.
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(g_oArchiveManager);
        m_pModule = std::make_unique<xCGlslRenderModule>();
        m_pModule->InitializeModule();
        m_pModule->SetWindowSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        m_pModule->LoadModuleResources();
        m_oView.SetSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        // The scene layer draws through the game's camera, which the car places.
        xCCamera& rCamera = m_oGame.GrabCamera();
        xCVec3 const v3Eye(0.0f, 10.0f, -10.0f);
        xTestAddSceneLayer(*m_pPipeline, rCamera, v3Eye, true);
        m_oGame.GrabOptions().CreateDefault();
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a skip in SetUp. Nothing was set up then, and
        // m_pModule is still null.
        if (!m_pContext)
            return;
        // The scene is null when the test body ended before making it.
        if (m_pScene)
        {
            if (m_pScene->IsStarted())
                m_pScene->GameStop();
            // The level is a separate object owned by the fixture, so it is taken out of the scene
            // before either is destroyed.
            m_pScene->RemoveLevel(*m_pLevel);
            m_pScene->_ClearGame();
        }
        // The pipeline was given the scene's graph as its default, so it goes before the scene.
        m_pPipeline.reset();
        m_pLevel.reset();
        m_pScene.reset();
        m_pRoad.Release();
        // The context is the program's: the next drawing test finds it as new.
        xGl::BindBuffer(GL_ARRAY_BUFFER, 0);
        xGl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        for (GLuint u = 0; u < 8; ++u)
            xGl::DisableVertexAttribArray(u);
        xGl::UseProgram(0);
        xGl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        xGl::Viewport(0, 0, xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight);
        for (GLenum eCapability : {GLenum(GL_DEPTH_TEST), GLenum(GL_SCISSOR_TEST), GLenum(GL_POLYGON_OFFSET_FILL),
                                   GLenum(GL_CULL_FACE), GLenum(GL_STENCIL_TEST)})
            xGl::Disable(eCapability);
        xGl::DepthMask(GL_TRUE);
        xGl::DepthFunc(GL_LESS);
        m_pModule->FreeModuleResources();
        // The fixture's own reference is let go before the libraries are cleared.
        m_pCarGeometry.Release();
        xTestFlushGeometryLibraries();
        g_oGeometryLibrary.Clear();
        g_oMeshLibrary.Clear();
        xTestClearRenderLibraries();
        // Pending resources are flushed while the render module still exists; the second flush
        // below follows the clearing of the font and stream libraries.
        g_oLibraryManager.FlushPendingResources(true);
        m_pModule.reset();
        // The fonts and layouts the scene asked for name this test's archives.
        g_oFontLibrary.Clear();
        g_oGameStreamLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        g_oArchiveManager.ShutDown();
        // m_oStates is a member and dies with the fixture, so the global pointer must not be left
        // on it.
        g_pCurrentGlStates = _GetFallbackGlStates();
        xCTestFolder::TearDown();
    }

    // The car's body: a box of the flat red shader, 1.6 m wide and 3 m long.
    xCResourceRef CarGeometry()
    {
        xCResourceRef const oRef("Geo"_xs, "car.geo"_xs, xCTRegisterClass<xCGeometry>::MetaClass());
        m_pCarGeometry = xCGeometry::Request(oRef, xCRscRequest::Default);
        // No car.geo exists on disk. The requested entry is emptied, filled by hand and then
        // installed, so that the returned reference leads to this box.
        m_pCarGeometry->Unload();
        // The box stands on its origin: y runs from 0 to 1.2, which puts its middle 0.6 above the
        // car's position.
        xCTResourcePtr<xCMesh> pMesh = xTestNewBoxMesh(xCVec3(-0.8f, 0.0f, -1.5f), xCVec3(0.8f, 1.2f, 1.5f));
        pMesh->GetMaterial()->SetShaderRef(xCResourceRef(c_sShaderArchive, "flat.px.xt"_xs, nullptr));
        m_pCarGeometry->_AddMesh(pMesh);
        m_pCarGeometry->RecomputeBBox();
        m_pCarGeometry->InstallResource();
        return oRef;
    }
    // A straight road of 100 m along +Z over 20 s.
    xCResourceRef Road()
    {
        xCResourceRef const oRef("Anim"_xs, "mesa_road.anm"_xs, xTGetMetaClassOf<xCAnimation>());
        m_pRoad = xCAnimation::Request(oRef, xCRscRequest::Default);
        m_pRoad->Unload();
        xCAnimationTrack& rTrack = m_pRoad->_AddTrack("Road"_xs);
        // Eleven keys, 2 s and 10 m apart: key 3 is at 6 s and 30 m, and the last, key 10, at 20 s
        // and 100 m. That is an even 5 m/s.
        for (unsigned i = 0; i < 11; ++i)
            rTrack.AddEndKey(2.0f * float(i), xCAnimKeyTr(xCQuaternion::Identity, xCVec3(0.0f, 0.0f, 10.0f * float(i))),
                             false);
        // The duration is worked out from the keys, so this follows the last of them.
        m_pRoad->RecomputeDuration();
        return oRef;
    }
    void Draw()
    {
        for (int i = 0; i < 2; ++i)
        {
            m_pScene->GrabSceneGraph().ForceUpdateAllNodes();
            m_pPipeline->Render(m_oView);
        }
        xGl::Finish();
    }
    // The pixel where the world point shows; false when it is off the screen.
    bool Pixel(xCVec3 const& point, std::uint32_t& pixel)
    {
        xCMatrix4 oViewProjection;
        m_oGame.GrabCamera().ComputeViewProjectionMatrix(m_oView.GetSize(), oViewProjection);
        // Maps -1..1 to 0..size, so 0 falls in the middle of the window. Y is not flipped, as GL
        // counts rows from the bottom. A coordinate of exactly 1 gives the size itself, one past
        // the last pixel, and is rejected below.
        xCVec3 const v3Ndc = oViewProjection.TransformPointH(point);
        int const iX = int((v3Ndc.m_fX * 0.5f + 0.5f) * float(xCGlTestContext::c_iWidth));
        int const iY = int((v3Ndc.m_fY * 0.5f + 0.5f) * float(xCGlTestContext::c_iHeight));
        if (iX < 0 || iY < 0 || iX >= xCGlTestContext::c_iWidth || iY >= xCGlTestContext::c_iHeight)
            return false;
        pixel = xCGlTestContext::ReadPixel(iX, iY);
        return true;
    }

    xCGlTestContext* m_pContext = nullptr;
    xCGlStates m_oStates;
    std::unique_ptr<xCGlslRenderModule> m_pModule;
    std::unique_ptr<xCRenderPipeline> m_pPipeline = std::make_unique<xCRenderPipeline>();
    xCGfxView m_oView;
    xCKmGame m_oGame;
    std::unique_ptr<xCKmGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel = std::make_unique<xCGameLevel>();
    xCTResourcePtr<xCGeometry> m_pCarGeometry;
    xCTResourcePtr<xCAnimation> m_pRoad;
};
} // namespace

TEST_F(xCKmCarMesaTest, TheCarShowsWhereTheCameraOffsetsPutIt)
{
    auto* const pCar = new xCKmCarGo;
    pCar->SetGoName("Car"_xs);
    pCar->m_oGeometry.SetGeometryRef(CarGeometry());
    pCar->UiSetAnimationRef(Road());
    // Behind and above the car, looking at its roof.
    pCar->m_v3CameraPosOffset = xCVec3(0.0f, 4.0f, -8.0f);
    // From 4 m up and 8 m back to a point 0.5 m up, the view drops 3.5 m over 8 m, about 24
    // degrees, so the car is seen from above its rear.
    pCar->m_v3CameraLookOffset = xCVec3(0.0f, 0.5f, 0.0f);
    m_pLevel->AddGameObject(*pCar);
    m_pScene = std::make_unique<xCKmGameScene>();
    m_pScene->_SetGame(m_oGame);
    m_pScene->SetDisplayOnly(true);
    m_pScene->AddLevel(*m_pLevel, true);
    // The scene exists only from here on, so its graph is given to the pipeline now and not in
    // SetUp, and the layers are ordered after that.
    m_pPipeline->SetDefaultSceneGraph(&m_pScene->GrabSceneGraph());
    m_pPipeline->_ComputeLayersOrdering();
    m_pScene->GameStart();
    // Nothing but GameStart has run, so the car must have started its sequence by itself.
    ASSERT_TRUE(pCar->IsActive());
    xSTime oTime;
    // 60 steps of 1/30 s make 2 s. The road's keys alone would put the car at 10 m by then; the
    // check below asks only for more than 0.5 m, so it does not depend on the car's exact speed.
    for (int i = 0; i < 60; ++i)
    {
        oTime.Increment(1.0f / 30.0f);
        m_pScene->GameUpdate(oTime);
    }
    EXPECT_GT(pCar->GetPos().m_fZ, 0.5f) << "the car drove along the road";
    Draw();
    std::uint32_t uPixel = 0;
    ASSERT_TRUE(Pixel(pCar->GetPos() + xCVec3(0.0f, 0.6f, 0.0f), uPixel));
    // Red is in the top byte and green in the one below it. The limits of 200 and 40 leave some
    // room around pure red.
    EXPECT_GT(int(uPixel >> 24), 200) << std::hex << uPixel;
    EXPECT_LT(int((uPixel >> 16) & 0xFFu), 40) << std::hex << uPixel;
    // Beside the car on the road: no car's colour.
    ASSERT_TRUE(Pixel(pCar->GetPos() + pCar->GetRot().ComputeRight() * 3.0f, uPixel));
    // The point is 3 m to the side of the car's middle, 2.2 m clear of the box's 0.8 m half width.
    // Whatever is drawn there passes unless it meets both limits for red.
    EXPECT_FALSE(int(uPixel >> 24) > 200 && int((uPixel >> 16) & 0xFFu) < 40) << std::hex << uPixel;
}
