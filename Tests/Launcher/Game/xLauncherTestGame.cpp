// A small game for the launcher's tests: the engine's activity glue with a
// main function that folds the frame's input through the input module and
// clears each frame to one colour until the activity is destroyed. With
// X_TEST_GAME_LEAK set it leaks one block of its own, which the sanitizer
// builds must still report at exit; X_TEST_GAME_START_DELAY_MS makes it a
// slow starter, whose input module is up only that much later; with
// X_TEST_GAME_FATAL set it stops on the engine's fatal stop after its first
// frame. With X_TEST_GAME_REWRITE naming a folder it checks the player files
// there at start and rewrites them every frame. The G key opens the Play
// Games sign-in screen, U unlocks the achievement "ACH_TEST_GAME" (each
// logging whether the player is signed in), H opens the achievements screen.
// It logs when it has seen the destroy.
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Time/xTime.h"
#include "Platform/Android/xAndroidApp.h"
#include "Platform/Android/xAndroidEngine.h"
#include "Platform/Android/xAndroidLog.h"
#include "Platform/Android/xGooglePlayGameService.h"
#include "Tests/Launcher/Game/xLauncherTestRewrite.h"

#include <android/log.h>
#include <android/native_activity.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace
{
// Clears to RGBA (64, 128, 191, 255) once read back in 8 bits.
constexpr xCColor c_oClearColor(0.25f, 0.5f, 0.75f, 1.0f);

// Not inlined, so that the report names it.
__attribute__((noinline)) void LeakABlockOnPurpose()
{
    void* volatile pBlock = std::malloc(48);
    std::memset(pBlock, 0x5a, 48);
    pBlock = nullptr;
}

int RunTestGame(int, char const* const*)
{
    if (std::getenv("X_TEST_GAME_LEAK"))
        LeakABlockOnPurpose();
    if (char const* const szDelay = std::getenv("X_TEST_GAME_START_DELAY_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(szDelay)));
    // The input module logs every stroke and release it folds, which the
    // launcher's input test reads back.
    xPlatform::SetHasFocusFunction(&xAndroid::HasFocus);
    g_oInputModule.InitializeModule();
    bool const bFatal = std::getenv("X_TEST_GAME_FATAL") != nullptr;
    std::unique_ptr<xCLauncherTestRewrite> pRewrite;
    if (char const* const szFolder = std::getenv("X_TEST_GAME_REWRITE"))
    {
        pRewrite = std::make_unique<xCLauncherTestRewrite>(szFolder);
        pRewrite->CheckFiles();
    }
    // A companion program acting on the desktop waits for this file: the
    // activity has its window and the focus, and input is folded.
    char const* const szReadyFile = std::getenv("X_TEST_READY_FILE");
    bool bReadyWritten = false;
    auto const oStart = std::chrono::steady_clock::now();
    xSTime oTime;
    while (!xAndroid::IsAndroidAppDestroyRequested())
    {
        xAndroid::PollEvents();
        oTime.SetCurrent(std::chrono::duration<float>(std::chrono::steady_clock::now() - oStart).count());
        g_oInputModule.StepRun(oTime);
        // Where a touch landed, as the game reads it.
        if (xCInputModule::GetKeyState(xSInputKey::KEY_MouseButtonLeft).IsJustStroke())
            xAndroid::LogPrint(ANDROID_LOG_DEBUG, "xLauncherTestGame", "touch at %d %d",
                               int(g_oInputModule.GetPointerPosition().m_iX),
                               int(g_oInputModule.GetPointerPosition().m_iY));
        if (xCInputModule::GetKeyState(xSInputKey::KEY_G).IsJustStroke())
            xAndroid::LogPrint(ANDROID_LOG_DEBUG, "xLauncherTestGame", "sign-in screen asked: %d (signed in: %d)",
                               int(xAndroid::GpgShowAuthUi()), int(xAndroid::GpgIsSignedIn()));
        if (xCInputModule::GetKeyState(xSInputKey::KEY_U).IsJustStroke())
        {
            xAndroid::LogPrint(ANDROID_LOG_DEBUG, "xLauncherTestGame", "unlock asked (signed in: %d)",
                               int(xAndroid::GpgIsSignedIn()));
            xAndroid::GpgUnlockAchievement("ACH_TEST_GAME");
        }
        if (xCInputModule::GetKeyState(xSInputKey::KEY_H).IsJustStroke())
            xAndroid::GpgShowAchievementsUI();
        if (szReadyFile && !bReadyWritten && xAndroid::HasFocus() && xAndroid::IsReadyToRender())
        {
            if (std::FILE* const pReady = std::fopen(szReadyFile, "w"))
                std::fclose(pReady);
            bReadyWritten = true;
        }
        if (xAndroid::IsReadyToRender())
        {
            xAndroid::ClearScreenAndSwap(c_oClearColor);
            if (pRewrite)
                pRewrite->RewriteFiles();
            if (bFatal)
                _xAndroidInterrupt("int RunTestGame(int, char const* const*)", "xLauncherTestGame", __LINE__);
        }
    }
    xAndroid::LogPrint(ANDROID_LOG_DEBUG, "xLauncherTestGame", "the activity is destroyed");
    g_oInputModule.TerminateModule();
    xPlatform::SetHasFocusFunction(nullptr);
    return 0;
}
} // namespace

// The activity entry the launcher is told to use (--entry).
extern "C" __attribute__((visibility("default"))) void xLauncherTestGame_onCreate(ANativeActivity* activity,
                                                                                  void* savedState,
                                                                                  size_t savedStateSize)
{
    xAndroid::NativeActivity_OnCreate(activity, savedState, savedStateSize, &RunTestGame);
}
