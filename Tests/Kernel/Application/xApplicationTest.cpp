// The application base: names, kinds, frames, the two singletons, the kernel
// start-up and shut-down, and the fatal stops of a wrong order.
#include "Common/Kernel/Application/xApplication.h"

#include "Common/Kernel/Application/xPlatform.h"
#include "Tests/Kernel/Application/xGlobalFunctionTestLog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

using xGlobalFunctionLog::GrabLog;

namespace
{
// Runs a given number of frames.
class xCFramesApplication : public xIApplication
{
public:
    explicit xCFramesApplication(unsigned frames) : xIApplication(xCTStr<char>("Frames", true, true)), m_uLeft(frames)
    {
    }
    // Adds kind 5 and passes other kinds to the base, which is how the application still answers
    // to kind 0.
    bool IsKind(unsigned int kind) const override { return kind == 5 || xIApplication::IsKind(kind); }
    void Run() override
    {
        ++m_uRuns;
        // The counter is unsigned, so running a frame at 0 would wrap it to a huge value. That
        // does not happen as long as the loop asks MustTerminate before a frame and not after it.
        --m_uLeft;
    }
    bool MustTerminate() const override { return m_uLeft == 0; }

    unsigned m_uLeft;
    unsigned m_uRuns = 0;
};

// Only counts frames; the base decides when to stop.
class xCCountingApplication : public xIApplication
{
public:
    // MustTerminate is not overridden here, and the base answers true straight away, so the run
    // loop ends with this counter still at 0.
    void Run() override { ++m_uRuns; }
    unsigned m_uRuns = 0;
};

class xApplicationTest : public testing::Test
{
protected:
    // An application that is destroyed leaves the process-wide name empty, so the name is put back
    // for tests that run later in the same process.
    void TearDown() override { xPlatform::SetApplicationName(xCTStr<char>("XEngine", true, true)); }
};
} // namespace

TEST_F(xApplicationTest, ABaseApplicationIsKindZeroAndStopsAtOnce)
{
    xCCountingApplication oApplication;
    EXPECT_TRUE(oApplication.IsKind(0));
    EXPECT_FALSE(oApplication.IsKind(1));
    EXPECT_TRUE(oApplication.MustTerminate());
    oApplication.RunUntilMustTerminate();
    EXPECT_EQ(oApplication.m_uRuns, 0u);
    EXPECT_FALSE(oApplication.IsInitialized());
    // The low-memory notice may arrive before Initialize, so it has to be harmless on an
    // application that was not started.
    oApplication.OnLowMemory();
}

TEST_F(xApplicationTest, RunsFramesUntilItMustTerminate)
{
    xCFramesApplication oApplication(3);
    EXPECT_TRUE(oApplication.IsKind(5));
    EXPECT_TRUE(oApplication.IsKind(0));
    EXPECT_FALSE(oApplication.IsKind(2));
    oApplication.RunUntilMustTerminate();
    EXPECT_EQ(oApplication.m_uRuns, 3u);
    // With no frames to run, the stop condition already holds on entry, so Run must not be called
    // even once.
    xCFramesApplication oNone(0);
    oNone.RunUntilMustTerminate();
    EXPECT_EQ(oNone.m_uRuns, 0u);
}

TEST_F(xApplicationTest, NamesTheProcessAndOwnsBothSingletonsForItsLife)
{
    {
        xCCountingApplication oApplication;
        // No name was given, so the default one is used, both for the object and for the process.
        EXPECT_EQ(oApplication.GetName(), "XEngine application");
        EXPECT_EQ(xPlatform::GetApplicationName(), "XEngine application");
        EXPECT_EQ(xCTSingleton<xIApplication>::GetInstance(), &oApplication);
        // The command line belongs to the application, and its singleton points at that very
        // member, so it is valid only while the application lives.
        EXPECT_EQ(xCTSingleton<xCCommandLine>::GetInstance(), &oApplication.GetCommandLine());
        EXPECT_EQ(oApplication.GetCommandLine().GetCount(), 0u);
    }
    // The destructor must clear both slots, or later code would reach a destroyed application
    // through them.
    EXPECT_EQ(*xCTSingleton<xIApplication>::_GrabPointer(), nullptr);
    EXPECT_EQ(*xCTSingleton<xCCommandLine>::_GrabPointer(), nullptr);
    EXPECT_TRUE(xPlatform::GetApplicationName().IsEmpty());

    {
        class xCNamed : public xIApplication
        {
        public:
            using xIApplication::xIApplication;
        };
        // An empty name counts as no name and falls back to the default.
        xCNamed const oEmptyName{xCTStr<char>()};
        EXPECT_EQ(xPlatform::GetApplicationName(), "XEngine application");
        char acName[] = "Moor";
        xCNamed const oNamed{xCTStr<char>(acName)};
        // The application views the given text; the process-wide name is a copy.
        EXPECT_EQ(oNamed.GetName().Sz(), acName);
        EXPECT_FALSE(oNamed.GetName().IsConst());
        // The buffer now reads "Door", but the process-wide name stays "Moor" because it was
        // copied at construction.
        acName[0] = 'D';
        EXPECT_EQ(xPlatform::GetApplicationName(), "Moor");
    }
}

TEST(xApplicationDeathTest, InitializeTwiceIsAFatalStop)
{
    // The death test runs this in a child process, so the first, successful start-up leaves
    // nothing behind in the test process.
    auto Run = [] {
        xCCountingApplication oApplication;
        oApplication.Initialize();
        oApplication.Initialize();
    };
    // The expected message contains the function's signature and source path, so renaming or
    // moving Initialize means changing this text. The source line is matched as a number, so edits
    // above it do no harm.
    EXPECT_DEATH(Run(), "xAndroidInterrupt @ virtual void xIApplication::Initialize\\(\\) Common/Kernel/Application/xApplication\\.cpp [0-9]+");
}

TEST(xApplicationDeathTest, TerminateWithoutInitializeIsAFatalStop)
{
    auto Run = [] {
        xCCountingApplication oApplication;
        oApplication.Terminate();
    };
    EXPECT_DEATH(Run(), "xAndroidInterrupt @ virtual void xIApplication::Terminate\\(\\) Common/Kernel/Application/xApplication\\.cpp [0-9]+");
}

TEST(xApplicationDeathTest, InitializeAndTerminateRunTheKernelAgainAndAgain)
{
    // Runs in a child process, where the exit code tells which step failed: 1 for the start-up
    // state or launch mode, 2 for the log's length, 3 for the shut-down state, 4 for the second
    // start-up's log, and 0 for success.
    auto Run = [] {
        xCCountingApplication oApplication;
        // Must come before Initialize, because the launch mode checked right after it is expected
        // to follow from this argument.
        oApplication.GetCommandLine().Add(xCTStr<char>("-dev", true, true));
        oApplication.Initialize();
        if (!oApplication.IsInitialized() || xPlatform::GetLaunchMode() != xPlatform::ELaunchMode::eDev)
            _exit(1);
        // Copied on purpose: the log itself is emptied before the second start-up and could not
        // serve as the reference.
        std::string const sFirst = GrabLog();
        if (sFirst.size() != 6)
            _exit(2);
        oApplication.Terminate();
        if (oApplication.IsInitialized())
            _exit(3);
        // A second start-up runs the same functions in the same order.
        GrabLog().clear();
        oApplication.Initialize();
        // The log was emptied after Terminate, so this compares the second start-up alone with the
        // first.
        if (GrabLog() != sFirst)
            _exit(4);
        oApplication.Terminate();
        // Ends the child at once, without running exit handlers or static destructors.
        _exit(0);
    };
    EXPECT_EXIT(Run(), testing::ExitedWithCode(0), "");
}
