// One headless main step of the GL engine on Mesa: the game's empty
// pipeline on the main view, the desktop, and a stand-in swap.
#include "Common/Engine/xGame.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Gl/xGlEngine.h"
#include "Common/Gl/xGlRenderWindow.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Platform/Android/xAndroidApp.h"
#include "Platform/Android/xAndroidEgl.h"
#include "Platform/Android/xAndroidEngine.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

namespace
{
// Takes the place of eglSwapBuffers in the engine's EGL table. It touches neither argument and
// reports success, so that a step can finish without a real window surface.
EGLBoolean NoSwap(EGLDisplay, EGLSurface)
{
    return EGL_TRUE;
}

// Adds nothing to the base, so the step measured carries no game logic of the bench's; the same
// goes for xCBenchGame.
class xCBenchState : public xIGameState
{
};

class xCBenchGame : public xIGame
{
};

// Lifts the setter into the public part, so that the bench can install its window as the main one.
class xCBenchGlEngine : public xGlEngine
{
public:
    using xIEngine::_SetMainRenderWindow;
};

void BM_GlEngineEmptyFrame(benchmark::State& state)
{
    if (!xCGlTestContext::Get())
    {
        state.SkipWithError("no EGL context");
        return;
    }
    xStartReflectionForTests();
    xAndroid::GetEglCalls().m_pfSwapBuffers = &NoSwap;
    // An invented non-null handle: it looks like a surface but must not reach the real EGL, which
    // is why NoSwap is put in first. Focus, size and the resumed flag complete the picture of an
    // app on screen.
    xAndroid::g_oAndroidEngine.m_pSurface = reinterpret_cast<EGLSurface>(intptr_t(2));
    xAndroid::g_oAndroidEngine.m_bFocus = true;
    xAndroid::g_oAndroidEngine.m_i32Width = xCGlTestContext::c_iWidth;
    xAndroid::g_oAndroidEngine.m_i32Height = xCGlTestContext::c_iHeight;
    xAndroid::g_bIsResumed = true;
    {
        xCUIWindowMgr oMgr;
        xCBenchGame oGame;
        xCBenchGlEngine oEngine;
        oEngine.RegisterPlatformSpecificModules();
        xIRenderWindow* const pWindow = oEngine.AddRenderWindow(oMgr, xCUInt2(), false, {}, false, false);
        oEngine._SetMainRenderWindow(pWindow);
        pWindow->SetCurrent();
        oEngine.GetRenderModule()->InitializeModule();
        oEngine.RegisterGame(oGame, true);
        // The downcast relies on the GL engine having made the window.
        xCTResourcePtr<xCGfxView> const& hView = static_cast<xCGlRenderWindow*>(pWindow)->GetGfxViewHandle();
        oGame.SetupRenderPipeline(hView, xSGameRenderPipelineMode::eDefault);
        hView->GetRenderPipeline()->_ComputeLayersOrdering();
        oGame.Start(xSTime::Null);
        oGame.InitializeGame(xSTime::Null, *new xCBenchState());
        bool bStepped = true;
        // The step stands left of the &&, so it runs in each iteration, and one failure is
        // remembered to the end.
        for (auto _ : state)
            bStepped = oEngine.MainStepImplementation(xSTime::Null) && bStepped;
        xCRenderPipeline const* const pPipeline = hView->GetRenderPipeline();
        // A value of 1 means the pipeline rendered once per step; 0 would mean that the time is
        // that of steps that drew nothing.
        state.counters["pipeline frames/step"] = double(pPipeline->GetFrameCounter()) / double(state.iterations());
        if (!bStepped)
            state.SkipWithError("a step failed");
        oGame.ExitGame(xSTime::Null);
        oEngine.UnregisterGame(oGame);
    }
    xAndroid::GetEglCalls() = xAndroid::GetRealEglCalls();
    xAndroid::g_bIsResumed = false;
}
BENCHMARK(BM_GlEngineEmptyFrame)->Unit(benchmark::kMicrosecond);
} // namespace
