// Platform services: placeholder paths, configuration name, progress
// notification, cursor, focus, processes and dynamic modules.
#include "Common/Kernel/Application/xPlatformServices.h"

#include "Common/Kernel/Threads/xAsyncProcessArg.h"
#include "Common/Kernel/Diagnostics/xCallstackDump.h"
#include "Platform/Android/xAndroid.h"

#include <android/native_activity.h>
#include <xHost/xHostAndroid.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

// Pins what the platform functions return on this Android build, where several services give fixed
// answers, and what they leave in the strings and handles passed to them. String results are
// mostly checked against a prefilled string, which shows whether a call replaces, extends or
// leaves its content. The configuration name, progress state, cursor, focus function and
// interactive mode outlive a single call, so the tests that change them put them back. Progress
// notifications go through a recording callback, which a fixture clears before each test and
// uninstalls afterwards.
TEST(xPlatformServicesTest, PlaceholderPaths)
{
    xCTString<char> s("x");
    xPlatform::GetExecutableFileName(s);
    EXPECT_STREQ(s.Sz(), "/dir/app.name");
    s = "x";
    // Unlike the file name, which replaced the "x", the directory is appended: "x" becomes
    // "x/dir/".
    xPlatform::GetExecutableDirectory(s);
    EXPECT_STREQ(s.Sz(), "x/dir/");
    s = "";
    xPlatform::GetCurrentDirectory(s);
    EXPECT_STREQ(s.Sz(), "/dir/");

    // The result replaces the "x" and joins the executable's path, a dot, the given name and a
    // slash.
    s = "x";
    xPlatform::GetOutputDirectory(s, "Logs"_xs);
    EXPECT_STREQ(s.Sz(), "/dir/app.name.Logs/");
    xPlatform::GetOutputDirectory(s, ""_xs);
    EXPECT_STREQ(s.Sz(), "/dir/app.name.Out/");

    s = "x";
    xPlatform::GetOsName(s);
    EXPECT_STREQ(s.Sz(), "xAndroid Arm7A Os");
    // Neither the user name nor the host name call writes anything, so the "x" survives both.
    s = "x";
    xPlatform::GetOsUserName(s);
    xPlatform::GetOsHostName(s);
    EXPECT_STREQ(s.Sz(), "x");
}

TEST(xPlatformServicesTest, ConfigFileName)
{
    xCTString<char> s;
    // Has to run before any name is set. The default is the executable's path up to its last dot:
    // "/dir/app.name" gives "/dir/app".
    EXPECT_TRUE(xPlatform::IsDefaultConfigFileName());
    xPlatform::GetConfigFileName(s);
    EXPECT_STREQ(s.Sz(), "/dir/app");

    xPlatform::SetConfigFileName("/data/Engine.ini"_xs);
    EXPECT_FALSE(xPlatform::IsDefaultConfigFileName());
    // The prefix shows that a name set by the caller is appended as given, with no directory or
    // ending added.
    s = "> ";
    xPlatform::GetConfigFileName(s);
    EXPECT_STREQ(s.Sz(), "> /data/Engine.ini");

    // Puts the default back, because the name outlives the test and a repeat in the same process
    // starts by expecting it.
    xPlatform::SetConfigFileName(""_xs);
    EXPECT_TRUE(xPlatform::IsDefaultConfigFileName());
}

TEST(xPlatformServicesTest, EnvironmentVariables)
{
    ::setenv("X_PLATFORM_TEST_VARIABLE", "value", 1);
    // The value is added behind the existing text: "a=" plus "value".
    xCTString<char> s("a=");
    EXPECT_TRUE(xPlatform::GetEnvVariable("X_PLATFORM_TEST_VARIABLE", s));
    EXPECT_STREQ(s.Sz(), "a=value");
    ::unsetenv("X_PLATFORM_TEST_VARIABLE");
    // A variable that does not exist gives false and leaves the string from the previous read
    // untouched.
    EXPECT_FALSE(xPlatform::GetEnvVariable("X_PLATFORM_TEST_VARIABLE", s));
    EXPECT_STREQ(s.Sz(), "a=value");
    // Setting through the platform reports false, so the variable above has to come from the C
    // library's setenv.
    EXPECT_FALSE(xPlatform::SetEnvVariable("X_PLATFORM_TEST_VARIABLE", "v"));
}

namespace
{
// One call of the callback. The values are copied out because the parameter arrives by reference
// and need not live past the call.
struct xSNotification
{
    xPlatform::EProcessMsg::Type m_eMessage;
    xFloat m_fTotal, m_fDelta, m_fCurrent;
};
// At file level because the callback is a plain function without a context argument.
std::vector<xSNotification> s_vNotifications;

// Returns 2, unlike the default function's 0, so a test can tell that the notify calls hand back
// the callback's own result.
int RecordNotification(xPlatform::EProcessMsg::Type message, xSNotifyProcessParam const& param)
{
    s_vNotifications.push_back({message, param.m_fTotal, param.m_fDelta, param.m_fCurrent});
    return 2;
}

// Restores the default notification function after each test.
class xPlatformNotifyTest : public ::testing::Test
{
protected:
    void SetUp() override { s_vNotifications.clear(); }
    // Also runs after a failed ASSERT, so the recorder cannot stay installed for later tests.
    void TearDown() override { xPlatform::SetNotifyProcessFunction(&_xDefaultNotifyProcess); }
};
} // namespace

TEST_F(xPlatformNotifyTest, UpdatesWrapAtTheTotal)
{
    EXPECT_EQ(xPlatform::GetNotifyProcessFunction(), &_xDefaultNotifyProcess);
    EXPECT_EQ(xPlatform::NotifyProcessBegin(10.0f), 0);

    xPlatform::SetNotifyProcessFunction(&RecordNotification);
    EXPECT_EQ(xPlatform::NotifyProcessBegin(10.0f), 2);
    // The running sum goes 4, 8, 12. The last one passes the total of 10 and is stored as 12 - 10
    // = 2.
    for (int i = 0; i < 3; ++i)
        xPlatform::NotifyProcessUpdate(4.0f);
    xPlatform::NotifyProcessEnd();

    // An ASSERT, since the loop below indexes five entries and must not run with fewer.
    ASSERT_EQ(s_vNotifications.size(), 5u);
    xPlatform::EProcessMsg::Type const aeMessage[] = {xPlatform::EProcessMsg::Begin, xPlatform::EProcessMsg::Update,
                                                      xPlatform::EProcessMsg::Update, xPlatform::EProcessMsg::Update,
                                                      xPlatform::EProcessMsg::End};
    // Begin and End carry a delta of 0. Updates report the step as given, even the one that wraps.
    xFloat const afDelta[] = {0.0f, 4.0f, 4.0f, 4.0f, 0.0f};
    // End repeats the last wrapped value and does not jump to the total.
    xFloat const afCurrent[] = {0.0f, 4.0f, 8.0f, 2.0f, 2.0f};
    for (unsigned i = 0; i < 5; ++i)
    {
        EXPECT_EQ(s_vNotifications[i].m_eMessage, aeMessage[i]) << i;
        EXPECT_FLOAT_EQ(s_vNotifications[i].m_fTotal, 10.0f) << i;
        EXPECT_FLOAT_EQ(s_vNotifications[i].m_fDelta, afDelta[i]) << i;
        EXPECT_FLOAT_EQ(s_vNotifications[i].m_fCurrent, afCurrent[i]) << i;
    }
    // End leaves both values readable; the next Begin starts the count over.
    EXPECT_FLOAT_EQ(xPlatform::GetNotifyProgressCurrentModulo(), 2.0f);
    EXPECT_FLOAT_EQ(xPlatform::GetNotifyProgressTotal(), 10.0f);
}

TEST_F(xPlatformNotifyTest, AZeroTotalDoesNotWrap)
{
    xPlatform::SetNotifyProcessFunction(&RecordNotification);
    xPlatform::NotifyProcessBegin(0.0f);
    xPlatform::NotifyProcessUpdate(4.0f);
    xPlatform::NotifyProcessUpdate(4.0f);
    // 4 + 4 stays 8. A floating-point modulo by a total of 0 would give NaN, so this case must
    // bypass the wrap.
    EXPECT_FLOAT_EQ(xPlatform::GetNotifyProgressCurrentModulo(), 8.0f);
}

TEST_F(xPlatformNotifyTest, NoFunctionIsNotCalled)
{
    xPlatform::SetNotifyProcessFunction(nullptr);
    // Without a function the calls return 0 but still keep the progress: Begin starts at 0 and the
    // update of 2 stays below the total of 3.
    EXPECT_EQ(xPlatform::NotifyProcessBegin(3.0f), 0);
    EXPECT_EQ(xPlatform::NotifyProcessUpdate(2.0f), 0);
    EXPECT_EQ(xPlatform::NotifyProcessEnd(), 0);
    EXPECT_FLOAT_EQ(xPlatform::GetNotifyProgressCurrentModulo(), 2.0f);
}

TEST(xPlatformServicesTest, CustomCursorLocksTheCursorType)
{
    EXPECT_EQ(xPlatform::GetCursorType(), xPlatform::xCursor::EType(8));
    EXPECT_EQ(xPlatform::AddCustomCursorType("cursor.png"_xs), nullptr);

    // Locals whose addresses are handed to the platform, so the active one must be taken out again
    // before the test ends.
    xPlatform::xCustomCursor oCursor, oOther;
    xPlatform::SetCursorType(xPlatform::xCursor::EType(1));
    xPlatform::SetCustomCursorType(&oCursor);
    // Ignored while a custom cursor is active: the type stays 1 and does not become 3.
    xPlatform::SetCursorType(xPlatform::xCursor::EType(3));
    EXPECT_EQ(xPlatform::GetCursorType(), xPlatform::xCursor::EType(1));

    // Only the active custom cursor can be removed.
    xPlatform::RemoveCustomCursorType(&oOther);
    EXPECT_EQ(xPlatform::GetCustomCursorType(), &oCursor);
    EXPECT_EQ(xPlatform::GetCursorType(), xPlatform::xCursor::EType(1));
    // Removing the active cursor resets the type to the default; the 1 set before it is not
    // brought back.
    xPlatform::RemoveCustomCursorType(&oCursor);
    EXPECT_EQ(xPlatform::GetCustomCursorType(), nullptr);
    EXPECT_EQ(xPlatform::GetCursorType(), xPlatform::xCursor::eDefault);

    xPlatform::SetCursorType(xPlatform::xCursor::EType(4));
    // Setting a null cursor also resets the type, even with no custom cursor active: the 4 is
    // lost.
    xPlatform::SetCustomCursorType(nullptr);
    EXPECT_EQ(xPlatform::GetCursorType(), xPlatform::xCursor::eDefault);

    EXPECT_TRUE(xPlatform::IsCursorVisible());
    xPlatform::SetCursorVisible(false);
    EXPECT_FALSE(xPlatform::IsCursorVisible());
    xPlatform::SetCursorVisible(true);
}

TEST(xPlatformServicesTest, FocusAnswersTheInstalledFunction)
{
    EXPECT_TRUE(xPlatform::HasFocus());
    xPlatform::SetHasFocusFunction([] { return false; });
    EXPECT_FALSE(xPlatform::HasFocus());
    // Null uninstalls the function, and the answer returns to the true given before one was
    // installed.
    xPlatform::SetHasFocusFunction(nullptr);
    EXPECT_TRUE(xPlatform::HasFocus());
}

TEST(xPlatformServicesTest, ProcessesAreNeverStarted)
{
    xCAsyncProcessArg oProcess("tool"_xs, "-x"_xs, true);
    oProcess.AddEnvironmentVariable("A=1"_xs);
    // The two-part form joins name and value with '=', so "B" and "2" are stored as "B=2".
    oProcess.AddEnvironmentVariable("B"_xs, "2"_xs);
    oProcess.SetConsole(2);
    oProcess.SetWindowMode(1);
    EXPECT_TRUE(oProcess.UsesStdHandles());
    int aiHandle[3];
    // Forcing handles turns UsesStdHandles off. The second argument is the output handle; the
    // integers only serve as distinct addresses.
    oProcess.ForceStdHandles(&aiHandle[0], &aiHandle[1], &aiHandle[2]);
    EXPECT_FALSE(oProcess.UsesStdHandles());
    EXPECT_EQ(oProcess.GetStdOutput(), &aiHandle[1]);
    ASSERT_EQ(oProcess.GetEnvironment().GetCount(), 2u);
    EXPECT_STREQ(oProcess.GetEnvironment()[0].Sz(), "A=1");
    EXPECT_STREQ(oProcess.GetEnvironment()[1].Sz(), "B=2");
    EXPECT_EQ(oProcess.GetConsoleMode(), 2u);
    EXPECT_EQ(oProcess.GetWindowMode(), 1u);
    EXPECT_TRUE(oProcess.MustWait());

    void* pHandle = nullptr;
    // Results differ by form: starting with a handle, both waits and the termination report true,
    // while the form without a handle and the synchronous run report false.
    EXPECT_TRUE(xPlatform::StartAsynchronousProcess(oProcess, pHandle));
    EXPECT_TRUE(xPlatform::WaitForAsynchronousProcessEnd(pHandle));
    EXPECT_TRUE(xPlatform::TryWaitForAsynchronousProcessEnd(pHandle));
    EXPECT_TRUE(xPlatform::TerminateAsynchronousProcess(pHandle));
    EXPECT_FALSE(xPlatform::StartAsynchronousProcess("tool"_xs, "-x"));
    EXPECT_FALSE(xPlatform::RunSynchronousProcess(oProcess));
}

TEST(xPlatformServicesTest, DynamicModules)
{
    // A non-null marker, never dereferenced, which shows that a failed load leaves the caller's
    // handle alone.
    void* pHandle = reinterpret_cast<void*>(1);
    EXPECT_FALSE(xPlatform::LoadDynamicModule("/nonexistent/libnothing.so", pHandle));
    EXPECT_EQ(pHandle, reinterpret_cast<void*>(1));
    EXPECT_FALSE(xPlatform::LoadDynamicModule("/nonexistent/libnothing.so"));
    // A library that every process already has.
    EXPECT_TRUE(xPlatform::LoadDynamicModule("libc.so.6", pHandle));
    EXPECT_NE(pHandle, nullptr);
    EXPECT_TRUE(xPlatform::AddDynamicModuleSearchPath("/anywhere"));
}

TEST(xPlatformServicesTest, CallStackDumpsAreEmpty)
{
    // The dump is a real object even though it decodes to nothing. The caller hands it back with
    // FreeCallStackDump once decoding is done.
    xCCallstackDump* const pDump = xPlatform::GetCallStackDump(2, "\n"_xs);
    ASSERT_NE(pDump, nullptr);
    // The old text must be gone afterwards, so decoding clears the string and does not merely
    // append nothing.
    xCTString<char> s("old");
    xPlatform::DecodeCallStackDump(*pDump, s);
    EXPECT_TRUE(s.IsEmpty());
    xPlatform::FreeCallStackDump(pDump);
    s = "old";
    xPlatform::GetDecodedCallStackDump(s, 0, "\n"_xs);
    EXPECT_TRUE(s.IsEmpty());
}

TEST(xPlatformServicesTest, InertServices)
{
    EXPECT_TRUE(xPlatform::GetOsSupportsFullscreen());
    EXPECT_EQ(xPlatform::GetDefaultWindowHandle(), nullptr);
    EXPECT_EQ(xPlatform::MessageBoxYesNo("Quit?", "Title"), 0);
    EXPECT_EQ(xPlatform::MessageBoxOkCancel("Go?", "Title"), 0);
    EXPECT_FALSE(xPlatform::IsScreenSaverRunning());
    xCTString<char> s;
    EXPECT_FALSE(xPlatform::SetClipboard("text"_xs));
    EXPECT_FALSE(xPlatform::GetClipboard(s));
}

TEST(xPlatformServicesTest, InteractiveModeKeepsTheScreenOn)
{
    ANativeActivity oActivity{};
    ANativeActivity* const pPrevious = xAndroid::GetActivity();
    xAndroid::_SetActivity(&oActivity);
    // Sets an unrelated flag first, to show that starting and stopping change only 0x80.
    ANativeActivity_setWindowFlags(&oActivity, 0x400, 0);

    EXPECT_FALSE(xPlatform::IsInInteractiveMode());
    xPlatform::StartInteractiveMode();
    EXPECT_TRUE(xPlatform::IsInInteractiveMode());
    // 0x400 from above plus the 0x80 added by the start.
    EXPECT_EQ(xHost::GetWindowFlags(&oActivity), 0x480u);
    // A second start changes nothing: a flag removed meanwhile stays removed.
    ANativeActivity_setWindowFlags(&oActivity, 0, 0x80);
    xPlatform::StartInteractiveMode();
    EXPECT_EQ(xHost::GetWindowFlags(&oActivity), 0x400u);
    // Adds 0x80 again by hand so that the stop below has something to remove: 0x480 becomes 0x400.
    ANativeActivity_setWindowFlags(&oActivity, 0x80, 0);

    xPlatform::StopInteractiveMode();
    EXPECT_FALSE(xPlatform::IsInInteractiveMode());
    EXPECT_EQ(xHost::GetWindowFlags(&oActivity), 0x400u);
    // With the mode already off, a further stop must not touch the window, so the 0x80 set here
    // remains and the flags read 0x480.
    ANativeActivity_setWindowFlags(&oActivity, 0x80, 0);
    xPlatform::StopInteractiveMode();
    EXPECT_EQ(xHost::GetWindowFlags(&oActivity), 0x480u);

    // The local activity is replaced by the previous one before it goes out of scope, and the host
    // then drops the flags it holds for it.
    xAndroid::_SetActivity(pPrevious);
    xHost::ForgetActivity(&oActivity);

    // Without an activity only the mode changes.
    xAndroid::_SetActivity(nullptr);
    xPlatform::StartInteractiveMode();
    EXPECT_TRUE(xPlatform::IsInInteractiveMode());
    xPlatform::StopInteractiveMode();
    xAndroid::_SetActivity(pPrevious);
}

TEST(xPlatformServicesDeathTest, ExitProcessUsesTheStatus)
{
    // The statement runs in a child process, so the exit ends only the child, whose status is then
    // compared with 3.
    EXPECT_EXIT(xPlatform::ExitProcess(3), ::testing::ExitedWithCode(3), "");
}
