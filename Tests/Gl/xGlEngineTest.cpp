// The GL engine's step and its render window, on the recording GL table and
// a stand-in swap: what is updated, drawn and presented; resizes; the
// platform hooks; a screenshot request written as a PNG into the data folder.
#include "Common/Engine/xGame.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Gl/xGl2dRenderModule.h"
#include "Common/Gl/xGlEngine.h"
#include "Common/Gl/xGlImRenderer.h"
#include "Common/Gl/xGlRenderWindow.h"
#include "Common/Gl/xGlTexture.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Common/UI/xUICheckBox.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIWindow.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Platform/Android/xAndroid.h"
#include "Platform/Android/xAndroidApp.h"
#include "Platform/Android/xAndroidEgl.h"
#include "Platform/Android/xAndroidEngine.h"
#include "Platform/Android/xAndroidHooks.h"
#include "Tests/Support/xGlRecorder.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include <android/native_activity.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace
{
unsigned g_uSwaps = 0;
EGLBoolean g_bSwapResult = EGL_TRUE;

// Counts the call before giving the result, so a failed swap counts too. The display and surface
// are ignored, which lets the tests use a made-up surface.
EGLBoolean FakeSwap(EGLDisplay, EGLSurface)
{
    ++g_uSwaps;
    return g_bSwapResult;
}

// Adds nothing to the base state; it is there because InitializeGame needs a state to start in.
class xCStayingState : public xIGameState
{
};

// Counts the updates and then hands on to the base, so the game behaves as usual.
class xCCountingGame : public xIGame
{
public:
    bool PreUpdate(xSTime const& time) override
    {
        ++m_uUpdates;
        return xIGame::PreUpdate(time);
    }
    unsigned m_uUpdates = 0;
};

// Makes _SetMainRenderWindow public, so that the fixture can set the main window itself instead of
// starting the whole engine.
class xCTestGlEngine : public xGlEngine
{
public:
    using xIEngine::_SetMainRenderWindow;
};

// Builds an engine with one 64 x 32 window and a running game by hand. The Android state it uses
// is global, so SetUp fills it in and TearDown puts it back for the tests that follow.
class xGlEngineTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        g_uSwaps = 0;
        g_bSwapResult = EGL_TRUE;
        // The swap is replaced before the engine exists. The surface is an invented handle that is
        // merely not null; it must never reach a real EGL call.
        xAndroid::GetEglCalls().m_pfSwapBuffers = &FakeSwap;
        xAndroid::g_oAndroidEngine.m_pSurface = reinterpret_cast<EGLSurface>(intptr_t(2));
        xAndroid::g_oAndroidEngine.m_bFocus = true;
        xAndroid::g_oAndroidEngine.m_i32Width = 64;
        xAndroid::g_oAndroidEngine.m_i32Height = 32;
        xAndroid::g_bIsResumed = true;
        m_sData = Path("data");
        std::filesystem::create_directories(m_sData);
        // The member has no initialiser, so it is zeroed before the one field the tests need is
        // set. That field borrows the text of m_sData, which must not change afterwards.
        std::memset(static_cast<void*>(&m_oActivity), 0, sizeof(m_oActivity));
        m_oActivity.externalDataPath = m_sData.c_str();
        xAndroid::_SetActivity(&m_oActivity);

        m_pEngine = new xCTestGlEngine();
        m_pEngine->RegisterPlatformSpecificModules();
        // The window is given no size of its own; the tests expect it to take the 64 x 32 set
        // above.
        m_pWindow = static_cast<xCGlRenderWindow*>(m_pEngine->AddRenderWindow(m_oMgr, xCUInt2(), false, {}, false, false));
        m_pEngine->_SetMainRenderWindow(m_pWindow);
        // Desktops draw once the skin is ready; a missing skin is no error.
        m_oMgr._LoadFonts();
        // The count starts here, just before the handler is attached, because it is static and
        // would otherwise carry over from the test before.
        g_uDesktopPaints = 0;
        m_pWindow->GetDesktop()->m_oOnPaint = xCTCall1<xCUIPaintEvent&>(&CountPaint);
        m_pEngine->RegisterGame(m_oGame, true);
        m_oGame.Start(xSTime::Null);
        m_oGame.InitializeGame(xSTime::Null, *new xCStayingState());
        // The viewport that the recorder reports, 4 x 2, differs from the 64 x 32 window on
        // purpose of the screenshot test, whose picture has this size.
        m_oRecorder.m_mIntegers[GL_VIEWPORT] = {0, 0, 4, 2};
    }
    void TearDown() override
    {
        m_oGame.ExitGame(xSTime::Null);
        m_pEngine->UnregisterGame(m_oGame);
        delete m_pEngine;
        xAndroid::_SetActivity(nullptr);
        // Puts the whole call table back, not just the swap.
        xAndroid::GetEglCalls() = xAndroid::GetRealEglCalls();
        xAndroid::g_bIsResumed = false;
        std::memset(static_cast<void*>(&xAndroid::g_oAndroidEngine), 0, sizeof(xAndroid::g_oAndroidEngine));
        xCTestFolder::TearDown();
    }

    // Reaches the counter through the window's view, so it can't be used once _ClearDesktop has
    // let the view go.
    xUInt32 PipelineFrames() const { return m_pWindow->GetGfxView()->GetRenderPipeline()->GetFrameCounter(); }
    // Static because the paint callback is a bare function; its counter has to be static as well.
    static void CountPaint(xCUIPaintEvent&) { ++g_uDesktopPaints; }
    unsigned DesktopDraws() const { return g_uDesktopPaints; }
    static inline unsigned g_uDesktopPaints = 0;

    // Declared first, so it is built before the other members and destroyed after them, and GL
    // calls they make while coming or going still meet the recording table.
    xCGlRecorder m_oRecorder;
    xCUIWindowMgr m_oMgr;
    xCCountingGame m_oGame;
    xCTestGlEngine* m_pEngine = nullptr;
    xCGlRenderWindow* m_pWindow = nullptr;
    ANativeActivity m_oActivity;
    std::string m_sData;
};
} // namespace

TEST_F(xGlEngineTest, AWindowHasItsDesktopViewAndPipelineAtTheActivitySize)
{
    ASSERT_NE(m_pWindow->GetDesktop(), nullptr);
    EXPECT_EQ(static_cast<xCUIWindow*>(m_oMgr.GetDesktop(0)), m_pWindow->GetDesktop());
    EXPECT_EQ(m_pWindow->GetDesktop()->GetSize(), xCInt2(64, 32));
    EXPECT_NE(m_pWindow->GetDesktop()->GetWindowFlags() & 0x10u, 0u);
    ASSERT_NE(m_pWindow->GetGfxView(), nullptr);
    EXPECT_EQ(m_pWindow->GetGfxView()->GetSize(), xCUInt2(64, 32));
    EXPECT_NE(m_pWindow->GetGfxView()->GetRenderPipeline(), nullptr);
    EXPECT_EQ(m_pWindow->GetPixelSize(), xCUInt2(64, 32));
    EXPECT_TRUE(m_pWindow->GetPresent());

    // Clearing the desktop gives it back to its manager and lets the view go.
    m_pWindow->_ClearDesktop();
    EXPECT_EQ(m_oMgr.GetDesktopCount(), 0u);
    EXPECT_EQ(m_pWindow->GetGfxView(), nullptr);
}

TEST_F(xGlEngineTest, AStepUpdatesDrawsThePipelineThenTheDesktopAndSwaps)
{
    // Values other than zero, so that the zeros expected after the step show that the step reset
    // them.
    g_uImrCount = 7;
    g_uImrCullCount = 3;
    EXPECT_TRUE(m_pEngine->MainStepImplementation(xSTime::Null));
    EXPECT_EQ(m_oGame.m_uUpdates, 1u);
    EXPECT_EQ(PipelineFrames(), 1u);
    EXPECT_EQ(DesktopDraws(), 1u);
    EXPECT_EQ(g_uSwaps, 1u);
    EXPECT_EQ(g_uImrCount, 0u);
    EXPECT_EQ(g_uImrCullCount, 0u);
    EXPECT_TRUE(m_pWindow->IsCurrent());
}

TEST_F(xGlEngineTest, WithTheQuitFlagAStepDoesNothingAndFails)
{
    // Set before the step, so even the game's update, which otherwise runs in each step, must be
    // left out.
    m_pEngine->m_bQuit = true;
    EXPECT_FALSE(m_pEngine->MainStepImplementation(xSTime::Null));
    EXPECT_EQ(m_oGame.m_uUpdates, 0u);
    EXPECT_EQ(PipelineFrames(), 0u);
    EXPECT_EQ(DesktopDraws(), 0u);
    EXPECT_EQ(g_uSwaps, 0u);
    // Cleared again so that TearDown works on an engine in its usual state.
    m_pEngine->m_bQuit = false;
}

TEST_F(xGlEngineTest, WhatIsDrawnAndPresented)
{
    struct xSCase
    {
        char const* m_szName;
        bool m_bPresent;
        bool m_bMgrActive;
        float m_fOpacity;
        unsigned m_uDesktopDraws;
        unsigned m_uSwaps;
    };
    // Each row changes one thing from the normal case. A clear present flag stops the swap but not
    // the drawing; an inactive manager or zero opacity stops the desktop's painting but not the
    // swap.
    xSCase const aCases[] = {
        {"present flag clear", false, true, 1.0f, 1, 0},
        {"inactive window manager", true, false, 1.0f, 0, 1},
        {"transparent desktop", true, true, 0.0f, 0, 1},
    };
    unsigned uStep = 0;
    for (xSCase const& rCase : aCases)
    {
        // All three settings are written for each row, so no row inherits one from the row before.
        m_pWindow->SetPresent(rCase.m_bPresent);
        m_oMgr.SetActive(rCase.m_bMgrActive);
        m_pWindow->GetDesktop()->SetOpacity(rCase.m_fOpacity);
        // Paints add up over the rows, so the difference is compared, while the swap count is
        // simply set back to zero.
        unsigned const uDraws = DesktopDraws();
        g_uSwaps = 0;
        EXPECT_TRUE(m_pEngine->MainStepImplementation(xSTime::Null)) << rCase.m_szName;
        // The pipeline draws once for each row, so 1, 2 and 3 are expected in turn.
        EXPECT_EQ(PipelineFrames(), ++uStep) << rCase.m_szName << ": the pipeline always draws";
        EXPECT_EQ(DesktopDraws() - uDraws, rCase.m_uDesktopDraws) << rCase.m_szName;
        EXPECT_EQ(g_uSwaps, rCase.m_uSwaps) << rCase.m_szName;
    }
}

TEST_F(xGlEngineTest, AFailedSwapIsLoggedAndTheFrameGoesOn)
{
    xCLogCapture oLog;
    g_bSwapResult = EGL_FALSE;
    EXPECT_TRUE(m_pEngine->MainStepImplementation(xSTime::Null));
    EXPECT_TRUE(oLog.Has("Failed to swap buffers.\n"));
    // The swap works again for a second step. Two frames and two swaps in all show that the failed
    // one neither stopped the engine nor was tried again.
    g_bSwapResult = EGL_TRUE;
    EXPECT_TRUE(m_pEngine->MainStepImplementation(xSTime::Null));
    EXPECT_EQ(PipelineFrames(), 2u);
    EXPECT_EQ(g_uSwaps, 2u);
}

TEST_F(xGlEngineTest, NotReadyToRenderNothingIsDrawnButTheGameUpdates)
{
    // Surface, focus and size all stay good, so this one flag is enough to stop the rendering.
    xAndroid::g_bIsResumed = false;
    EXPECT_TRUE(m_pEngine->MainStepImplementation(xSTime::Null));
    EXPECT_EQ(m_oGame.m_uUpdates, 1u);
    EXPECT_EQ(PipelineFrames(), 0u);
    EXPECT_EQ(g_uSwaps, 0u);
}

TEST_F(xGlEngineTest, ResizesWithAZeroSideOrTheSameSizeChangeNothing)
{
    struct xSCase
    {
        xCUInt2 m_u2Size;
        xCUInt2 m_u2Expected;
    };
    // The rows share one window and run in order. The first three must leave it at 64 x 32; only
    // 80 x 60 takes effect, and it comes last because later rows would otherwise have to expect
    // the new size.
    for (xSCase const& rCase : {xSCase{xCUInt2(64, 32), xCUInt2(64, 32)}, xSCase{xCUInt2(0, 50), xCUInt2(64, 32)},
                                xSCase{xCUInt2(80, 0), xCUInt2(64, 32)}, xSCase{xCUInt2(80, 60), xCUInt2(80, 60)}})
    {
        m_pWindow->OnResize(rCase.m_u2Size);
        EXPECT_EQ(m_pWindow->GetPixelSize(), rCase.m_u2Expected);
        EXPECT_EQ(m_pWindow->GetGfxView()->GetSize(), rCase.m_u2Expected);
        // The desktop keeps its size in signed numbers, hence the conversion.
        EXPECT_EQ(m_pWindow->GetDesktop()->GetSize(),
                  xCInt2(xInt32(rCase.m_u2Expected.m_uX), xInt32(rCase.m_u2Expected.m_uY)));
    }
}

TEST_F(xGlEngineTest, CloseCallbacksRunOnceAndTheHooksReachEveryModule)
{
    unsigned uCloses = 0;
    // The signal calls a method on an object, so the counter is wrapped in a small struct that
    // points to the local count.
    struct xSCounter
    {
        unsigned* m_pCount;
        void OnClose(xIRenderWindow&) { ++*m_pCount; }
    } oCounter{&uCloses};
    m_pWindow->GrabClosingSignal().Add(xIRenderWindow::xCWindowSignal::xCCall(&oCounter, &xSCounter::OnClose));
    m_pWindow->Close();
    // The second call must not run the callback again.
    m_pWindow->Close();
    EXPECT_EQ(uCloses, 1u);

    xAndroid::xSPlatformHooks const& rHooks = xAndroid::GetPlatformHooks();
    EXPECT_NE(rHooks.m_pf2dContextLost, nullptr);
    EXPECT_NE(rHooks.m_pf3dContextLost, nullptr);
    EXPECT_NE(rHooks.m_pfGlStateReset, nullptr);
    EXPECT_NE(rHooks.m_pf2dContextRestored, nullptr);
    EXPECT_NE(rHooks.m_pf3dContextRestored, nullptr);
    // The 2-D hooks reach the 2-D module.
    xCGl2dRenderModule o2d;
    // The table's answer for vPosition is set before the shaders are loaded.
    m_oRecorder.m_mAttribLocations = {{"vPosition", 0}};
    o2d.LoadModuleResources();
    ASSERT_TRUE(o2d.GetTextureColorShader().IsLoaded());
    // The module was never handed to the hooks here; they find it themselves. Losing the context
    // must unload its shader, and restoring it must load the shader again.
    rHooks.m_pf2dContextLost();
    EXPECT_FALSE(o2d.GetTextureColorShader().IsLoaded());
    rHooks.m_pf2dContextRestored();
    EXPECT_TRUE(o2d.GetTextureColorShader().IsLoaded());
    o2d.FreeModuleResources();
}

TEST_F(xGlEngineTest, AScreenshotRequestWritesTheNextFrameAsOnePngIntoTheDataFolder)
{
    // This only places the request; the next step carries it out and clears it.
    m_pEngine->TakeScreenShot();
    EXPECT_TRUE(m_pEngine->MainStepImplementation(xSTime::Null));
    EXPECT_FALSE(m_pEngine->IsScreenShotRequested());
    // A second step without a new request: the single file and the single glReadPixels below show
    // that it takes no further picture.
    EXPECT_TRUE(m_pEngine->MainStepImplementation(xSTime::Null));
    std::vector<std::filesystem::path> vFiles;
    for (auto const& rEntry : std::filesystem::directory_iterator(m_sData))
        vFiles.push_back(rEntry.path());
    ASSERT_EQ(vFiles.size(), 1u);
    EXPECT_EQ(vFiles[0].extension(), ".png");
    EXPECT_EQ(vFiles[0].string(), m_pEngine->GetLastScreenShotPath().Sz());
    // The frame was read before the swap that showed it.
    std::vector<std::string> const vCalls = m_oRecorder.Filter({"glReadPixels"});
    EXPECT_EQ(vCalls.size(), 1u);

    std::ifstream oFile(vFiles[0], std::ios::binary);
    std::string const sBytes((std::istreambuf_iterator<char>(oFile)), std::istreambuf_iterator<char>());
    // The shortest start of a PNG that holds its whole header: 8 bytes of signature, 4 of length,
    // 4 of type, 13 of data and 4 of checksum make 33.
    ASSERT_GE(sBytes.size(), 33u);
    // The length is passed explicitly here and for the size below, where the text contains zero
    // bytes that would otherwise end it.
    EXPECT_EQ(sBytes.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
    EXPECT_EQ(sBytes.substr(12, 4), "IHDR");
    // 4 x 2, 8-bit RGB.
    EXPECT_EQ(sBytes.substr(16, 8), std::string("\0\0\0\x04\0\0\0\x02", 8));
    // Width fills bytes 16 to 19 and height 20 to 23. Byte 24 is the bit depth, and the colour
    // type 2 in byte 25 means RGB without alpha.
    EXPECT_EQ(sBytes[24], 8);
    EXPECT_EQ(sBytes[25], 2);
}

TEST(xGlPngTest, AnEmptyImageOrAnUnwritablePathIsRefused)
{
    xCTVector<xUInt8> vPixels;
    // 12 bytes are exactly a 2 x 2 RGB picture. The 4 x 4 case would need 48, and the last case
    // has the right amount, so only its path can be the reason for the refusal.
    vPixels.SetLength(12, true);
    EXPECT_FALSE(xGlWritePngRgb("/tmp/never.png"_xs, xCUInt2(0, 4), vPixels));
    EXPECT_FALSE(xGlWritePngRgb("/tmp/never.png"_xs, xCUInt2(4, 4), vPixels)) << "fewer pixels than the size";
    EXPECT_FALSE(xGlWritePngRgb("/nonexistent/folder/shot.png"_xs, xCUInt2(2, 2), vPixels));
}

// Starts a plain engine through its own modules, without the fixture, so it sets and clears the
// shared state itself.
TEST(xGlEngineStartTest, GraphicsStartMakesTheMainWindowWithTheGamesPipelineOnTheMainView)
{
    xStartReflectionForTests();
    // The recorder and the game are declared outside the block, so both outlive the engine inside
    // it.
    xCGlRecorder oRecorder;
    xAndroid::g_oAndroidEngine.m_i32Width = 64;
    xAndroid::g_oAndroidEngine.m_i32Height = 32;
    xCCountingGame oGame;
    {
        xGlEngine oEngine;
        // The game is registered before the modules start, so that its pipeline can be set up on
        // the main view during the start.
        oEngine.RegisterGame(oGame, true);
        oEngine.InitializeModules();
        xIRenderWindow* const pMain = oEngine.GetMainRenderWindow();
        ASSERT_NE(pMain, nullptr);
        EXPECT_EQ(pMain->GetTitle(), oEngine.GetEngineName());
        xCGfxView* const pView = oEngine.GetMainView().Get();
        ASSERT_NE(pView, nullptr);
        EXPECT_EQ(pView, pMain->GetGfxView());
        EXPECT_TRUE(pView->IsMainWindowView());
        EXPECT_EQ(pView->GetSize(), xCUInt2(64, 32));
        // It draws into the window surface: its own framebuffer went.
        xSGlView const* const pRecord = static_cast<xSGlView const*>(pView->_GetRendererData());
        ASSERT_NE(pRecord, nullptr);
        EXPECT_EQ(pRecord->m_u32Framebuffer, 0u);
        xCRenderPipeline const* const pPipeline = pView->GetRenderPipeline();
        ASSERT_NE(pPipeline, nullptr);
        EXPECT_NE(pPipeline->FindLayerByName(c_sGameSceneLayerName), nullptr);
        EXPECT_EQ(pPipeline->GetRenderOrder().GetCount(), 1u) << "the layer order was computed";
        // The modules shut down while the game is still registered, and this alone must remove the
        // window.
        oEngine.ShutDownModules();
        EXPECT_EQ(oEngine.GetRenderWindowCount(), 0u);
        oEngine.UnregisterGame(oGame);
    }
    // The start-up changed the render settings every program shares.
    xCRenderSettings::Grab() = xCRenderSettings();
    _xClearEngineSettings();
    // Clears the size set at the top, so that later tests don't find it.
    std::memset(static_cast<void*>(&xAndroid::g_oAndroidEngine), 0, sizeof(xAndroid::g_oAndroidEngine));
}

TEST_F(xGlEngineTest, DebugCheckBoxesMirrorTheirFlagsAndToggleThemWhenPressed)
{
    xCUICheckBox oFirst, oSecond;
    bool bFirst = true, bSecond = false;
    // The engine holds on to the flag itself, not to its value at this moment: the later change to
    // bFirst has to show in the box.
    m_pEngine->AddDebugCheckBox(oFirst, bFirst);
    m_pEngine->AddDebugCheckBox(oSecond, bSecond);
    m_pEngine->UpdateDbgCheckboxes();
    EXPECT_TRUE(oFirst.IsChecked());
    EXPECT_FALSE(oSecond.IsChecked());
    m_pEngine->OnDebugCheckBoxPressed(1);
    m_pEngine->OnDebugCheckBoxPressed(2);
    EXPECT_TRUE(bSecond);
    // Toggling a mode of the engine refreshes the boxes.
    bFirst = false;
    m_pEngine->ToggleSlowMode();
    EXPECT_FALSE(oFirst.IsChecked());
    EXPECT_TRUE(oSecond.IsChecked());
}

TEST(xGlFocusTest, TheStepRightAfterAContextRestoreHasNoFocus)
{
    xAndroid::xSPlatformHooks& rHooks = xAndroid::GetPlatformHooks();
    // The hooks are shared by the whole program. They are kept aside and emptied, so the restore
    // below doesn't call into modules that other tests set up.
    xAndroid::xSPlatformHooks const oKept = rHooks;
    rHooks = xAndroid::xSPlatformHooks();
    bool const bFocus = xAndroid::g_oAndroidEngine.m_bFocus;
    bool const bResumed = xAndroid::g_bIsResumed;
    xAndroid::g_oAndroidEngine.m_bFocus = true;
    xAndroid::g_bIsResumed = true;
    // Checked first, so that the false further down can only come from the restore.
    EXPECT_TRUE(_xGlGameWindowHasFocus());
    xAndroid::EngineContextRestored();
    // The platform still reports focus; only the game window's own answer changes until the next
    // poll.
    EXPECT_TRUE(xAndroid::HasFocus());
    EXPECT_FALSE(_xGlGameWindowHasFocus());
    // The next poll ends it (no looper on this thread: the poll returns at once).
    xAndroid::PollEvents();
    EXPECT_TRUE(_xGlGameWindowHasFocus());
    // Puts back the kept values, since no fixture does it for this test.
    xAndroid::g_oAndroidEngine.m_bFocus = bFocus;
    xAndroid::g_bIsResumed = bResumed;
    rHooks = oKept;
}
