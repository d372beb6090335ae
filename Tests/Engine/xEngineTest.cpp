// The engine: frame pacing with an injected clock, the focus rule, the
// settings file and its change order, and the end of the loop.
#include "Common/Gl/xGlEngine.h"
#include "Common/Render/Shading/xShaderCompileParam.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xTestClock.h"
#include "Tests/Engine/xEngineTestDoubles.h"
#include "Game/App/xKmGlobals.h"
#include "Common/Kernel/Values/xRandom48.h"
#include "Platform/Android/xAndroidApp.h"
#include "Platform/Android/xAndroidDebugSettings.h"
#include "Platform/Android/xAndroidEngine.h"
#include "Platform/Android/xAndroidHooks.h"

#include <android/looper.h>
#include "xHost/xHostAndroid.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>
#include <utime.h>

namespace
{
constexpr long long c_iStart = 1000000000;

bool NoFocus()
{
    return false;
}

// An engine with one started game whose root state never leaves.
class xCEngineStepTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The engine's libraries are reflected classes.
        xStartReflectionForTests();
        EngineTestLog().clear();
        xCRenderSettings::Grab() = xCRenderSettings();
        m_oEngine.RegisterGame(m_oGame, true);
        m_oGame.Start(xSTime::Null);
        m_oGame.InitializeGame(xSTime::Null, *new xCTestState());
        m_oEngine.SetLastStepTime(xUInt64(c_iStart));
        m_oEngine.SetMicroTotal(xUInt64(c_iStart));
    }
    void TearDown() override
    {
        m_oGame.ExitGame(xSTime::Null);
        m_oEngine.UnregisterGame(m_oGame);
        xCRenderSettings::Grab() = xCRenderSettings();
        xPlatform::SetHasFocusFunction(nullptr);
    }
    // One paced step after the clock moved on; answers the time slept.
    long long StepAfter(long long microseconds)
    {
        m_oClock.Advance(microseconds);
        long long const iBefore = m_oClock.GetMicroTime();
        m_oEngine.MainStep();
        return m_oClock.GetMicroTime() - iBefore;
    }

    xCTestClock m_oClock{c_iStart};
    xCTestEngine m_oEngine;
    xCTestGame m_oGame;
};
} // namespace

TEST_F(xCEngineStepTest, PacingDividesClampsAndSleepsUpToTheMaximumRate)
{
    struct xSCase
    {
        bool m_bSlowMode;
        long long m_iReal;
        float m_fDelta;
        long long m_iSleep;
    } const aCases[] = {
        {false, 5000, 0.005f, 11000},   // (1/60 - 0.005) s = 11.67 ms, whole milliseconds
        {false, 16000, 0.016f, 0},      // 0.67 ms truncates to nothing
        {false, 250000, 0.1f, 0},       // clamped to 0.1 s
        {true, 50000, 0.005f, 11000},   // slow mode divides by 10 first
        {true, 1500000, 0.1f, 0},       // the clamp applies after the division
    };
    for (xSCase const& oCase : aCases)
    {
        m_oEngine.m_bSlowMode = oCase.m_bSlowMode;
        EXPECT_EQ(StepAfter(oCase.m_iReal), oCase.m_iSleep) << oCase.m_iReal;
        EXPECT_FLOAT_EQ(m_oEngine.GetLastDelta(), oCase.m_fDelta) << oCase.m_iReal;
        // The sleep of one step counts in the next: step from where it ended.
        m_oEngine.SetLastStepTime(xUInt64(m_oClock.GetMicroTime()));
    }
    EXPECT_EQ(m_oGame.m_uUpdates, 5u);
}

TEST_F(xCEngineStepTest, TheFixedLowRateWaitsForItsMinimumStep)
{
    m_oEngine.m_bFixedLowRate = true;
    m_oEngine.m_uLowRate = 8;
    // The wait spins on the clock; this clock moves only when told to, so
    // start the step already past the minimum of 125 ms (clamped to 0.1 s).
    StepAfter(125000);
    EXPECT_FLOAT_EQ(m_oEngine.GetLastDelta(), 0.1f);
}

TEST_F(xCEngineStepTest, WithoutFocusAStepRunsOnceTheDeltasPassTheBackgroundRate)
{
    xPlatform::SetHasFocusFunction(&NoFocus);
    xCRenderSettings::Grab().m_bRunIfNoFocus = false;
    std::string sRuns;
    for (int i = 0; i < 9; ++i)
    {
        unsigned const uBefore = m_oGame.m_uUpdates;
        StepAfter(50000);
        sRuns += m_oGame.m_uUpdates != uBefore ? 'R' : '.';
    }
    // The first step seeds the sum with its delta; each skip adds its delta
    // (50 ms plus the 1 ms it slept) until the sum passes 1/5 s, then resets.
    EXPECT_EQ(sRuns, "...R....R");

    xCRenderSettings::Grab().m_bRunIfNoFocus = true;
    unsigned const uBefore = m_oGame.m_uUpdates;
    StepAfter(50000);
    EXPECT_EQ(m_oGame.m_uUpdates, uBefore + 1);
}

namespace
{
// A looper source that restores the GPU context when its pipe is written,
// as the window's return does inside the step's event poll.
int RestoreContextOnRead(int fd, int, void*)
{
    char c = 0;
    if (read(fd, &c, 1) == 1)
        xAndroid::EngineContextRestored();
    return 1;
}
} // namespace

// The step whose poll restored the context has no focus; the next one has it
// again. Run without focus on, that step runs all the same.
TEST_F(xCEngineStepTest, TheStepRightAfterAContextRestoreRunsOnlyWhenRunningWithoutFocus)
{
    xAndroid::xSPlatformHooks const oHooks = xAndroid::GetPlatformHooks();
    xAndroid::GetPlatformHooks() = {};
    bool const bFocus = xAndroid::g_oAndroidEngine.m_bFocus;
    bool const bResumed = xAndroid::g_bIsResumed;
    xAndroid::g_oAndroidEngine.m_bFocus = true;
    xAndroid::g_bIsResumed = true;
    xPlatform::SetHasFocusFunction(&_xGlGameWindowHasFocus);
    int aiPipe[2] = {-1, -1};
    ASSERT_EQ(pipe(aiPipe), 0);
    std::string sRuns;
    // The looper lives on a thread of its own, and goes with it.
    std::thread oGameThread([&] {
        ALooper* const pLooper = ALooper_prepare(ALOOPER_PREPARE_ALLOW_NON_CALLBACKS);
        ALooper_addFd(pLooper, aiPipe[0], ALOOPER_POLL_CALLBACK, ALOOPER_EVENT_INPUT, &RestoreContextOnRead, nullptr);
        for (bool const bRunIfNoFocus : {false, true})
        {
            xCRenderSettings::Grab().m_bRunIfNoFocus = bRunIfNoFocus;
            char const c = 'r';
            if (write(aiPipe[1], &c, 1) != 1)
                return;
            for (int i = 0; i < 2; ++i)
            {
                unsigned const uBefore = m_oGame.m_uUpdates;
                StepAfter(10000);
                sRuns += m_oGame.m_uUpdates != uBefore ? 'R' : '.';
            }
            sRuns += ' ';
        }
        ALooper_removeFd(pLooper, aiPipe[0]);
    });
    oGameThread.join();
    close(aiPipe[0]);
    close(aiPipe[1]);
    EXPECT_EQ(sRuns, ".R RR ");
    xAndroid::g_oAndroidEngine.m_bFocus = bFocus;
    xAndroid::g_bIsResumed = bResumed;
    xAndroid::GetPlatformHooks() = oHooks;
}

TEST_F(xCEngineStepTest, AnEmptyStateStackEndsTheLoopAndStopsTheGameOnce)
{
    m_oGame.GetStateStack().GetTop()->AskPopThisStateRec();
    StepAfter(10000);
    EXPECT_TRUE(m_oEngine.IsQuitting());
    EXPECT_FALSE(m_oGame.IsStarted());
    EXPECT_TRUE(m_oGame.IsExiting());
    // Stopped by the failed step; a later forced stop finds it stopped.
    m_oEngine.ForceShutDownOnBruteExit(true);
    std::vector<std::string> const vExpected = {"State.OnExit", "Stopping", "Stop", "ExitGame"};
    EXPECT_EQ(EngineTestLog(), vExpected);
    // An activity made again in the same process starts the engine again.
    m_oEngine.m_bAbort = true;
    m_oEngine.Initialize();
    EXPECT_FALSE(m_oEngine.IsQuitting());
    EXPECT_FALSE(m_oEngine.m_bAbort);
    xPlatform::NotifyProcessEnd();
    xPlatform::SetNotifyProcessFunction(nullptr);
}

TEST_F(xCEngineStepTest, ANotStartedGameFailsTheStep)
{
    m_oGame.Stop(xSTime::Null);
    StepAfter(10000);
    EXPECT_TRUE(m_oEngine.IsQuitting());
    EXPECT_EQ(m_oGame.m_uUpdates, 0u);
}

TEST(xGlEngineTest, WithoutAStartedCurrentGameTheFrameFails)
{
    xGlEngine oEngine;
    EXPECT_FALSE(oEngine.MainStepImplementation(xSTime::Null));
    xCTestGame oGame;
    oEngine.RegisterGame(oGame, true);
    EXPECT_FALSE(oEngine.MainStepImplementation(xSTime::Null));
    oEngine.UnregisterGame(oGame);
}

namespace
{
// Runs in a folder of its own, where the engine looks for its settings file.
class xCEngineSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The engine's libraries are reflected classes.
        xStartReflectionForTests();
        EngineTestLog().clear();
        xCRenderSettings::Grab() = xCRenderSettings();
        char acFolder[] = "/tmp/xEngineSettingsXXXXXX";
        ASSERT_NE(mkdtemp(acFolder), nullptr);
        m_sFolder = acFolder;
        ASSERT_NE(getcwd(m_acPrevious, sizeof(m_acPrevious)), nullptr);
        ASSERT_EQ(chdir(acFolder), 0);
        _xClearEngineSettings();
    }
    void TearDown() override
    {
        _xClearEngineSettings();
        std::remove((m_sFolder + "/EngineSettings.ini").c_str());
        EXPECT_EQ(chdir(m_acPrevious), 0);
        rmdir(m_sFolder.c_str());
        xCRenderSettings::Grab() = xCRenderSettings();
    }
    void WriteSettings(std::string const& text, long modificationTime)
    {
        std::FILE* const pFile = std::fopen("EngineSettings.ini", "w");
        ASSERT_NE(pFile, nullptr);
        std::fputs(text.c_str(), pFile);
        std::fclose(pFile);
        utimbuf const oTimes{modificationTime, modificationTime};
        ASSERT_EQ(utime("EngineSettings.ini", &oTimes), 0);
    }
    // Fresh render settings, then the engine reads a file of this "Render" section.
    void ReadRenderSection(xCTestEngine& engine, char const* text)
    {
        xCRenderSettings::Grab() = xCRenderSettings();
        WriteSettings(std::string("[Render]\n") + text, m_lTime++);
        xCConfigFile oFile;
        ASSERT_TRUE(oFile.Open("EngineSettings.ini"_xs));
        engine._OnConfigFileModified(oFile);
    }

    long m_lTime = 1000;
    std::string m_sFolder;
    char m_acPrevious[4096] = {};
};
} // namespace

TEST_F(xCEngineSettingsTest, ZeroRatesAndDivisorsAreReadSafely)
{
    struct xSCase
    {
        char const* m_szText;
        xUInt32 m_uLowRate, m_uSlowDivisor, m_uFpsIfNoFocus, m_uMaxFps;
    } const aCases[] = {
        {"", 8, 10, 5, 60},
        {"LowFPS=0\nSlowMode=0\nFpsIfNoFocus=0\nMaxFps=0\n", 1, 1, 1, 1000},
        {"LowFPS=20\nSlowMode=4\nFpsIfNoFocus=2\nMaxFps=30\n", 20, 4, 2, 30},
        {"LowFPS=x\nMaxFps=\n", 8, 10, 5, 60},
    };
    for (xSCase const& oCase : aCases)
    {
        xCTestEngine oEngine;
        ReadRenderSection(oEngine, oCase.m_szText);
        EXPECT_EQ(oEngine.m_uLowRate, oCase.m_uLowRate) << oCase.m_szText;
        EXPECT_EQ(oEngine.m_uSlowDivisor, oCase.m_uSlowDivisor) << oCase.m_szText;
        EXPECT_EQ(xCRenderSettings::Get().m_uFpsIfNoFocus, oCase.m_uFpsIfNoFocus) << oCase.m_szText;
        EXPECT_EQ(xCRenderSettings::Get().m_uMaxFps, oCase.m_uMaxFps) << oCase.m_szText;
    }
}

TEST_F(xCEngineSettingsTest, ShadowQualityGoesIntoEveryKeyWithinItsDefines)
{
    struct xSCase
    {
        char const* m_szText;
        xUInt32 m_uQuality;
        bool m_bWarned;
    } const aCases[] = {
        {"", 1, false},
        {"ShadowQuality=2\n", 2, false},
        {"ShadowQuality=0\n", 0, false},
        // Only 0 to 3 have defines: a larger value is read as 3.
        {"ShadowQuality=9\n", 3, true},
        {"ShadowQuality=4294967295\n", 3, true},
    };
    for (xSCase const& oCase : aCases)
    {
        xCTestEngine oEngine;
        xCLogCapture oLog;
        ReadRenderSection(oEngine, oCase.m_szText);
        EXPECT_EQ(xCRenderSettings::Get().m_uShadowQuality, oCase.m_uQuality) << oCase.m_szText;
        xSLogLine oLine;
        EXPECT_EQ(oLog.Find("\"ShadowQuality\"", oLine), oCase.m_bWarned) << oCase.m_szText;
        // What a light selection writes into the key of each draw.
        xCShaderCompileParam oKey;
        oKey.SetLights(2);
        oKey.SetShadowQuality(xCRenderSettings::Get().m_uShadowQuality);
        EXPECT_EQ((oKey.GetLow() >> 4) & 7u, oCase.m_uQuality) << oCase.m_szText;
        EXPECT_EQ(oKey.GetLights(), 2u) << oCase.m_szText;
    }
}

TEST_F(xCEngineSettingsTest, TouchingTheFileNotifiesModulesThenTheEngineThenTheGlEngine)
{
    xCTestClock oClock(c_iStart);
    WriteSettings("[Render]\nLowFPS=20\n", 1000);
    xGlEngine oEngine;
    xCTestModule oModule;
    oEngine.InitializeModules();
    EXPECT_EQ(oEngine.m_uLowRate, 20u);
    EXPECT_EQ(oEngine.GetAppliedSwapInterval(), 0);

    EngineTestLog().clear();
    WriteSettings("[Render]\nLowFPS=30\nVSync=1\n", 2000);
    xIEngine::GrabEngineConfigFile();
    EXPECT_TRUE(EngineTestLog().empty()) << "looked at the file within its one-second interval";
    oClock.Advance(2000000);
    xIEngine::GrabEngineConfigFile();
    // The module ran before the engine's handler, and the GL engine's handler
    // after it: it applied the vertical sync the engine had just read.
    std::vector<std::string> const vExpected = {"Module sees LowFPS 20"};
    EXPECT_EQ(EngineTestLog(), vExpected);
    EXPECT_EQ(oEngine.m_uLowRate, 30u);
    EXPECT_EQ(oEngine.GetAppliedSwapInterval(), 1);

    oEngine.ShutDownModules();
    EXPECT_TRUE(oEngine.GetModules().IsEmpty());
    EXPECT_EQ(oEngine.GetRenderWindowCount(), 0u);
}

// A fixed step's run draws the same numbers on every run: the engine's
// generator (the walk's alternates, the particles' spread) and the matches'
// burn and fail draws start from the fixed seed. Without a fixed step the
// clock seeds them, as on a player's device.
TEST(xEngineSeedTest, AFixedStepSeedsTheDrawsWithTheFixedSeedAndOtherwiseTheClock)
{
    constexpr long long c_iClock = 1234567890123LL;
    struct xSCase
    {
        char const* m_szFixedStep;
        long m_lEngineSeed;
        xUInt32 m_u32MatchSeed;
    } const aCases[] = {
        {"33333", long(xAndroid::c_u32DebugFixedStepSeed), xAndroid::c_u32DebugFixedStepSeed},
        {nullptr, long(c_iClock / 1000000), xUInt32(c_iClock % 32767)},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szFixedStep ? c.m_szFixedStep : "no fixed step");
        xCTestClock oClock(c_iClock);
        xHost::SetSystemProperty("debug.kestrelmoor.fixedstep", c.m_szFixedStep);
        xSeedRandom48(c.m_lEngineSeed);
        long const aExpected[3] = {xRandom48(), xRandom48(), xRandom48()};
        xSeedRandom48(99);
        {
            xCTestEngine oEngine;
            long const aDrawn[3] = {xRandom48(), xRandom48(), xRandom48()};
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(aDrawn[i], aExpected[i]) << "draw " << i;
        }
        g_oHeroHandLightDurationRandom.SetSeed(5);
        g_oHeroHandLightFailRandom.SetSeed(5);
        _xKmInitHeroRandoms(true);
        EXPECT_EQ(g_oHeroHandLightDurationRandom.GetSeed(), c.m_u32MatchSeed);
        EXPECT_EQ(g_oHeroHandLightFailRandom.GetSeed(), c.m_u32MatchSeed);
    }
    xHost::SetSystemProperty("debug.kestrelmoor.fixedstep", nullptr);
}
