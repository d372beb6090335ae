// The launcher's input: X11 keys mapped to Android key codes, scripted keys
// and taps held until a frame has seen them, the mouse as pointer 0, and a
// whole run whose scripted keys and taps reach the test game's input module
// (its log lines) as the module's own tests expect.
#include "Platform/Host/Launcher/xLauncherInput.h"
#include "Tests/Launcher/xLauncherRunner.h"
#include "Tests/Launcher/xLauncherTestFolder.h"

#include <android/input.h>

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

using xLauncher::xCLauncherInput;
using xLauncher::xSLauncherInputEvent;

namespace
{
constexpr int64_t c_i64Ms = 1'000'000;

// What the translator hands out now; by default the game has read
// everything handed out before.
std::vector<xSLauncherInputEvent> Take(xCLauncherInput& input, int64_t nowNs, unsigned frame, bool drained = true)
{
    std::vector<xSLauncherInputEvent> vEvents;
    input.TakeReady(nowNs, frame, drained, vEvents);
    return vEvents;
}

void ExpectKey(xSLauncherInputEvent const& event, int32_t action, int32_t code, int32_t repeat = 0)
{
    EXPECT_FALSE(event.m_bMotion);
    EXPECT_EQ(event.m_i32Action, action);
    EXPECT_EQ(event.m_i32KeyCode, code);
    EXPECT_EQ(event.m_i32RepeatCount, repeat);
}

void ExpectTouch(xSLauncherInputEvent const& event, int32_t action, float x, float y)
{
    EXPECT_TRUE(event.m_bMotion);
    EXPECT_EQ(event.m_i32Action, action);
    EXPECT_EQ(event.m_i32PointerId, 0);
    EXPECT_FLOAT_EQ(event.m_fX, x);
    EXPECT_FLOAT_EQ(event.m_fY, y);
}
} // namespace

TEST(xLauncherInputTest, X11KeysTakeAndroidCodes)
{
    struct xSCase
    {
        unsigned long m_uKeySym;
        int32_t m_i32Code;
    };
    xSCase const aCases[] = {
        {XK_a, 29},       {XK_z, 54},       {XK_Z, 54},      {XK_0, 7},         {XK_9, 16},
        {XK_Escape, 111}, {XK_BackSpace, 4}, {XK_Return, 66}, {XK_KP_Enter, 66}, {XK_space, 62},
        {XK_Up, 19},      {XK_Down, 20},    {XK_Left, 21},   {XK_Right, 22},    {XK_F1, 131},
        {XK_F12, 142},    {XK_KP_5, 149},   {XK_Delete, 67}, {XK_Home, 122},    {XK_Scroll_Lock, -1},
        {XK_F13, -1},     {0, -1},
    };
    for (xSCase const& oCase : aCases)
        EXPECT_EQ(xCLauncherInput::MapX11KeySym(oCase.m_uKeySym), oCase.m_i32Code) << std::hex << oCase.m_uKeySym;
}

// The focus or the window goes while something is held: the game gets the
// ups and the pointer's cancel of what it saw go down, nothing for downs it
// never got, and nothing is left to deliver afterwards.
TEST(xLauncherInputTest, LosingTheFocusLetsGoOfWhatTheGameHolds)
{
    struct xSCase
    {
        char const* m_szName;
        void (*m_pfHold)(xCLauncherInput&);
        // Whether the held input reached the game before the loss.
        bool m_bHanded;
        // The ups and cancels the game then gets: key code, or -1 for the pointer.
        std::vector<int32_t> m_vLetGo;
    };
    xSCase const aCases[] = {
        {"window key held", [](xCLauncherInput& in) { in.X11Key(XK_space, true, 0); }, true, {62}},
        {"window key not delivered", [](xCLauncherInput& in) { in.X11Key(XK_space, true, 0); }, false, {}},
        {"scripted key in its hold", [](xCLauncherInput& in) { in.PressAndRelease(19, 0); }, true, {19}},
        {"scripted tap in its hold", [](xCLauncherInput& in) { in.Tap(10, 20, 0); }, true, {-1}},
        {"mouse button down", [](xCLauncherInput& in) { in.MouseButton(1, true, 30, 40, 0); }, true, {-1}},
        {"key and mouse", [](xCLauncherInput& in) {
             in.X11Key(XK_Left, true, 0);
             in.MouseButton(1, true, 30, 40, 0);
         }, true, {21, -1}},
        {"released before the loss", [](xCLauncherInput& in) {
             in.X11Key(XK_space, true, 0);
             in.X11Key(XK_space, false, 0);
         }, true, {}},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szName);
        xCLauncherInput oInput(320, 200);
        rCase.m_pfHold(oInput);
        if (rCase.m_bHanded)
            Take(oInput, 0, 1);
        std::vector<xSLauncherInputEvent> vLetGo;
        oInput.Cancel(5 * c_i64Ms, vLetGo);
        ASSERT_EQ(vLetGo.size(), rCase.m_vLetGo.size());
        for (std::size_t i = 0; i < vLetGo.size(); ++i)
        {
            if (rCase.m_vLetGo[i] < 0)
            {
                EXPECT_TRUE(vLetGo[i].m_bMotion);
                EXPECT_EQ(vLetGo[i].m_i32Action, AMOTION_EVENT_ACTION_CANCEL);
            }
            else
                ExpectKey(vLetGo[i], AKEY_EVENT_ACTION_UP, rCase.m_vLetGo[i]);
        }
        // Nothing of the lost input comes later, the scripted ups included.
        EXPECT_TRUE(Take(oInput, 10'000 * c_i64Ms, 100).empty());
    }
}

TEST(xLauncherInputTest, ScriptedKeyIsHeldUntilTheGameHasReadItAndShownAFrame)
{
    xCLauncherInput oInput(320, 200);
    oInput.PressAndRelease(111, 0);
    std::vector<xSLauncherInputEvent> vEvents = Take(oInput, 0, 5);
    ASSERT_EQ(vEvents.size(), 1u);
    ExpectKey(vEvents[0], AKEY_EVENT_ACTION_DOWN, 111);

    // Frames and time pass, but the game has not read the down yet (it is
    // still starting): no up, however long.
    EXPECT_TRUE(Take(oInput, 5000 * c_i64Ms, 50, false).empty());
    // Read now; the up waits for a frame shown after the read.
    EXPECT_TRUE(Take(oInput, 5001 * c_i64Ms, 50).empty());
    vEvents = Take(oInput, 5002 * c_i64Ms, 51);
    ASSERT_EQ(vEvents.size(), 1u);
    ExpectKey(vEvents[0], AKEY_EVENT_ACTION_UP, 111);
    EXPECT_TRUE(Take(oInput, 9000 * c_i64Ms, 90).empty());

    // A quick game still holds the key for the hold time.
    oInput.PressAndRelease(29, 0);
    Take(oInput, 0, 0);
    Take(oInput, 5 * c_i64Ms, 0);
    EXPECT_TRUE(Take(oInput, 50 * c_i64Ms, 3).empty());
    vEvents = Take(oInput, xCLauncherInput::c_i64HoldNs, 3);
    ASSERT_EQ(vEvents.size(), 1u);
    ExpectKey(vEvents[0], AKEY_EVENT_ACTION_UP, 29);

    // Read, but no frame shown (a paused activity): let go at the limit.
    oInput.PressAndRelease(96, 0);
    Take(oInput, 0, 0);
    Take(oInput, 10 * c_i64Ms, 0);
    EXPECT_TRUE(Take(oInput, 10 * c_i64Ms + xCLauncherInput::c_i64HoldLimitNs - 1, 0).empty());
    vEvents = Take(oInput, 10 * c_i64Ms + xCLauncherInput::c_i64HoldLimitNs, 0);
    ASSERT_EQ(vEvents.size(), 1u);
    ExpectKey(vEvents[0], AKEY_EVENT_ACTION_UP, 96);
}

TEST(xLauncherInputTest, ScriptedTapIsPointerZeroDownThenUpInsideTheWindow)
{
    xCLauncherInput oInput(320, 200);
    oInput.Tap(100.0f, 50.0f, 7 * c_i64Ms);
    std::vector<xSLauncherInputEvent> vEvents = Take(oInput, 7 * c_i64Ms, 1);
    ASSERT_EQ(vEvents.size(), 1u);
    ExpectTouch(vEvents[0], AMOTION_EVENT_ACTION_DOWN, 100.0f, 50.0f);
    EXPECT_EQ(vEvents[0].m_i64EventTimeNs, 7 * c_i64Ms);
    EXPECT_EQ(vEvents[0].m_i64DownTimeNs, 7 * c_i64Ms);

    EXPECT_TRUE(Take(oInput, 8 * c_i64Ms, 1).empty());
    vEvents = Take(oInput, 300 * c_i64Ms, 3);
    ASSERT_EQ(vEvents.size(), 1u);
    ExpectTouch(vEvents[0], AMOTION_EVENT_ACTION_UP, 100.0f, 50.0f);
    EXPECT_EQ(vEvents[0].m_i64EventTimeNs, 300 * c_i64Ms);
    EXPECT_EQ(vEvents[0].m_i64DownTimeNs, 7 * c_i64Ms);

    // A screen reports no touch outside itself.
    oInput.Tap(-5.0f, 5000.0f, 0);
    vEvents = Take(oInput, 0, 0);
    ASSERT_EQ(vEvents.size(), 1u);
    ExpectTouch(vEvents[0], AMOTION_EVENT_ACTION_DOWN, 0.0f, 199.0f);
}

TEST(xLauncherInputTest, EveryDownHasItsOwnUp)
{
    xCLauncherInput oInput(320, 200);
    // The same key scripted again while held, then held on the keyboard.
    oInput.PressAndRelease(29, 0);
    oInput.PressAndRelease(29, 10 * c_i64Ms);
    oInput.X11Key(XK_a, true, 20 * c_i64Ms);
    std::vector<xSLauncherInputEvent> vEvents = Take(oInput, 20 * c_i64Ms, 0);
    ASSERT_EQ(vEvents.size(), 5u);
    ExpectKey(vEvents[0], AKEY_EVENT_ACTION_DOWN, 29);
    ExpectKey(vEvents[1], AKEY_EVENT_ACTION_UP, 29);
    ExpectKey(vEvents[2], AKEY_EVENT_ACTION_DOWN, 29);
    ExpectKey(vEvents[3], AKEY_EVENT_ACTION_UP, 29);
    ExpectKey(vEvents[4], AKEY_EVENT_ACTION_DOWN, 29);
    // The scripted release is gone: the keyboard holds the key now.
    EXPECT_TRUE(Take(oInput, 5000 * c_i64Ms, 50).empty());

    // A tap while the mouse holds pointer 0 lifts it first.
    oInput.MouseButton(1, true, 10, 20, 0);
    oInput.Tap(30.0f, 40.0f, c_i64Ms);
    vEvents = Take(oInput, c_i64Ms, 0);
    ASSERT_EQ(vEvents.size(), 3u);
    ExpectTouch(vEvents[0], AMOTION_EVENT_ACTION_DOWN, 10.0f, 20.0f);
    ExpectTouch(vEvents[1], AMOTION_EVENT_ACTION_UP, 10.0f, 20.0f);
    ExpectTouch(vEvents[2], AMOTION_EVENT_ACTION_DOWN, 30.0f, 40.0f);
    // The mouse's own release no longer ends the scripted touch.
    oInput.MouseButton(1, false, 10, 20, 2 * c_i64Ms);
    EXPECT_TRUE(Take(oInput, 2 * c_i64Ms, 0).empty());
}

TEST(xLauncherInputTest, X11KeysRepeatAndRelease)
{
    xCLauncherInput oInput(320, 200);
    oInput.X11Key(XK_Escape, true, 0);
    oInput.X11Key(XK_Escape, true, 0);
    oInput.X11Key(XK_Escape, true, 0);
    oInput.X11Key(XK_Escape, false, 0);
    oInput.X11Key(XK_Escape, false, 0);  // no down left to end
    oInput.X11Key(XK_BackSpace, false, 0);
    oInput.X11Key(XK_Scroll_Lock, true, 0);
    std::vector<xSLauncherInputEvent> const vEvents = Take(oInput, 0, 0);
    ASSERT_EQ(vEvents.size(), 4u);
    ExpectKey(vEvents[0], AKEY_EVENT_ACTION_DOWN, 111, 0);
    ExpectKey(vEvents[1], AKEY_EVENT_ACTION_DOWN, 111, 1);
    ExpectKey(vEvents[2], AKEY_EVENT_ACTION_DOWN, 111, 2);
    ExpectKey(vEvents[3], AKEY_EVENT_ACTION_UP, 111, 0);
}

TEST(xLauncherInputTest, LeftMouseButtonIsPointerZero)
{
    xCLauncherInput oInput(320, 200);
    oInput.MouseMotion(5, 5, 0);                // no button: no touch
    oInput.MouseButton(3, true, 5, 5, 0);       // the right button is no finger
    oInput.MouseButton(1, true, 10, 20, 1 * c_i64Ms);
    oInput.MouseMotion(10, 20, 2 * c_i64Ms);    // no move
    oInput.MouseMotion(-30, 25, 3 * c_i64Ms);   // dragged out of the window
    oInput.MouseButton(1, false, 400, 25, 4 * c_i64Ms);
    oInput.MouseButton(1, false, 400, 25, 5 * c_i64Ms);
    std::vector<xSLauncherInputEvent> const vEvents = Take(oInput, 5 * c_i64Ms, 0);
    ASSERT_EQ(vEvents.size(), 3u);
    ExpectTouch(vEvents[0], AMOTION_EVENT_ACTION_DOWN, 10.0f, 20.0f);
    ExpectTouch(vEvents[1], AMOTION_EVENT_ACTION_MOVE, 0.0f, 25.0f);
    ExpectTouch(vEvents[2], AMOTION_EVENT_ACTION_UP, 319.0f, 25.0f);
    for (xSLauncherInputEvent const& rEvent : vEvents)
        EXPECT_EQ(rEvent.m_i64DownTimeNs, 1 * c_i64Ms);
    EXPECT_EQ(vEvents[1].m_i64EventTimeNs, 3 * c_i64Ms);
    EXPECT_EQ(vEvents[2].m_i64EventTimeNs, 4 * c_i64Ms);
}

TEST(xLauncherInputTest, ScriptedFingerIsPointerZeroDownMovedAndUpInsideTheWindow)
{
    xCLauncherInput oInput(320, 200);
    oInput.TouchMove(5.0f, 5.0f, 0);               // no finger down: nothing
    oInput.TouchUp(0);
    oInput.TouchDown(10.0f, 150.0f, 1 * c_i64Ms);
    oInput.TouchMove(10.0f, 150.0f, 2 * c_i64Ms);  // no move
    oInput.TouchMove(-8.0f, 170.0f, 3 * c_i64Ms);  // slid out of the window
    oInput.TouchUp(4 * c_i64Ms);
    oInput.TouchUp(5 * c_i64Ms);
    std::vector<xSLauncherInputEvent> const vEvents = Take(oInput, 5 * c_i64Ms, 0);
    ASSERT_EQ(vEvents.size(), 3u);
    ExpectTouch(vEvents[0], AMOTION_EVENT_ACTION_DOWN, 10.0f, 150.0f);
    ExpectTouch(vEvents[1], AMOTION_EVENT_ACTION_MOVE, 0.0f, 170.0f);
    ExpectTouch(vEvents[2], AMOTION_EVENT_ACTION_UP, 0.0f, 170.0f);
    for (xSLauncherInputEvent const& rEvent : vEvents)
        EXPECT_EQ(rEvent.m_i64DownTimeNs, 1 * c_i64Ms);
}

namespace
{
// Where a line is in the log, npos when absent; found is how many times.
std::string::size_type FindLine(std::string const& log, std::string const& line, unsigned& found)
{
    found = 0;
    std::string::size_type uFirst = std::string::npos;
    for (std::string::size_type u = log.find(line); u != std::string::npos; u = log.find(line, u + 1))
    {
        // Whole lines only.
        std::string::size_type const uEnd = u + line.size();
        if ((u == 0 || log[u - 1] == '\n') && (uEnd == log.size() || log[uEnd] == '\n'))
        {
            ++found;
            if (uFirst == std::string::npos)
                uFirst = u;
        }
    }
    return uFirst;
}

// Each key was stroked once and released once after, as the input module logs it.
void ExpectOneStrokeAndReleaseEach(std::string const& log, std::initializer_list<char const*> keys)
{
    for (char const* szKey : keys)
    {
        unsigned uStrokes = 0, uReleases = 0;
        std::string::size_type const uStroke =
            FindLine(log, std::string("D/xAndroidLog: Input: ") + szKey + " stroked", uStrokes);
        std::string::size_type const uRelease =
            FindLine(log, std::string("D/xAndroidLog: Input: ") + szKey + " released", uReleases);
        EXPECT_EQ(uStrokes, 1u) << szKey << "\n" << log;
        EXPECT_EQ(uReleases, 1u) << szKey;
        EXPECT_LT(uStroke, uRelease) << szKey;
    }
}
} // namespace

TEST(xLauncherInputRunTest, ScriptedKeysAndTapsReachTheInputModule)
{
    if (!xCanRunLauncher())
        GTEST_SKIP() << "no X display and no xvfb-run (Debian package xvfb): the launcher cannot open its window";
    xCLauncherTestFolder const oFolder;
    std::string const sAssets = oFolder.Path() + "/assets";
    ASSERT_EQ(mkdir(sAssets.c_str(), 0755), 0);
    std::string const sScript = oFolder.Path() + "/input.txt";
    // Escape, a tap, a pad button through its Android key code, and a volume
    // key, which no key of the game takes.
    std::ofstream(sScript) << "1000 key 111\n1300 tap 100 50\n1600 pad 96\n1800 key 24\n2400 quit\n";
    xSLauncherRunResult const oRun =
        xRunLauncher(X_LAUNCHER_PATH, {"--library", X_TEST_GAME_PATH, "--entry", "xLauncherTestGame_onCreate",
                                       "--assets", sAssets, "--data", oFolder.Path() + "/data", "--size", "320x200",
                                       "--script", sScript});
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    std::string const& sLog = oRun.m_sOutput;

    // Each press is one stroke and, in a later step, one release.
    ExpectOneStrokeAndReleaseEach(sLog, {"KEY_Esc", "KEY_MouseButtonLeft", "KEY_PadButton0"});
    unsigned uTouches = 0;
    FindLine(sLog, "D/xLauncherTestGame: touch at 100 50", uTouches);
    EXPECT_EQ(uTouches, 1u) << sLog;
    // Nothing else was stroked: the volume key is declined.
    unsigned uAll = 0;
    for (std::string::size_type u = sLog.find(" stroked\n"); u != std::string::npos; u = sLog.find(" stroked\n", u + 1))
        ++uAll;
    EXPECT_EQ(uAll, 3u) << sLog;
}

TEST(xLauncherInputRunTest, ScriptedInputFromTheFirstMillisecondReachesTheInputModule)
{
    if (!xCanRunLauncher())
        GTEST_SKIP() << "no X display and no xvfb-run (Debian package xvfb): the launcher cannot open its window";
    xCLauncherTestFolder const oFolder;
    std::string const sAssets = oFolder.Path() + "/assets";
    ASSERT_EQ(mkdir(sAssets.c_str(), 0755), 0);
    std::string const sScript = oFolder.Path() + "/early.txt";
    // The script's clock starts at the game's first frame, when its input
    // module is up: nothing of the first milliseconds is lost. Keys by name
    // and by code; the up arrow is the D-pad's up.
    std::ofstream(sScript) << "0 key Esc\n0 tap 100 50\n16 key up\n50 pad 96\n1200 quit\n";
    xSLauncherRunResult const oRun =
        xRunLauncher(X_LAUNCHER_PATH, {"--library", X_TEST_GAME_PATH, "--entry", "xLauncherTestGame_onCreate",
                                       "--assets", sAssets, "--data", oFolder.Path() + "/data", "--size", "320x200",
                                       "--script", sScript});
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    std::string const& sLog = oRun.m_sOutput;
    ExpectOneStrokeAndReleaseEach(sLog, {"KEY_Esc", "KEY_MouseButtonLeft", "KEY_PadButton12", "KEY_PadButton0"});
    unsigned uTouches = 0;
    FindLine(sLog, "D/xLauncherTestGame: touch at 100 50", uTouches);
    EXPECT_EQ(uTouches, 1u) << sLog;
}

TEST(xLauncherInputRunTest, X11KeysAndTheMouseReachTheInputModule)
{
    if (!xCanRunLauncher())
        GTEST_SKIP() << "no X display and no xvfb-run (Debian package xvfb): the launcher cannot open its window";
    // A game that starts at once, and one that starts after the sender is
    // done: the launcher holds the input for it and gives it with its
    // spacing, so that no press and release fall into one frame.
    for (char const* const szStartDelayMs : {"0", "3000"})
    {
        SCOPED_TRACE(std::string("start delay ") + szStartDelayMs + " ms");
        xCLauncherTestFolder const oFolder;
        std::string const sAssets = oFolder.Path() + "/assets";
        ASSERT_EQ(mkdir(sAssets.c_str(), 0755), 0);
        // The sender needs about three seconds once the window is up.
        std::string const sScript = oFolder.Path() + "/quit.txt";
        std::ofstream(sScript) << "6000 quit\n";
        xSLauncherRunResult const oRun =
            xRunLauncher("/usr/bin/env",
                         {std::string("X_TEST_GAME_START_DELAY_MS=") + szStartDelayMs, X_LAUNCHER_PATH, "--library",
                          X_TEST_GAME_PATH, "--entry", "xLauncherTestGame_onCreate", "--assets", sAssets, "--data",
                          oFolder.Path() + "/data", "--size", "320x200", "--script", sScript},
                         X_X11_SENDER_PATH);
        ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        std::string const& sLog = oRun.m_sOutput;
        ASSERT_NE(sLog.find("xLauncherX11Sender: sent"), std::string::npos) << sLog;

        // Escape, the up arrow (the D-pad's up, held through an auto-repeat),
        // Backspace (the phone's Back) and the left button: one stroke and one
        // release each.
        ExpectOneStrokeAndReleaseEach(sLog, {"KEY_Esc", "KEY_PadButton12", "KEY_PhoneBack", "KEY_MouseButtonLeft"});
        unsigned uTouches = 0;
        FindLine(sLog, "D/xLauncherTestGame: touch at 30 40", uTouches);
        EXPECT_EQ(uTouches, 1u) << sLog;
    }
}

// The desktop's own changes of the window reach the activity as a device
// delivers them: a key held as the focus goes is released, minimising is the
// home button, showing the window again the return, and a resize the
// window's resize.
TEST(xLauncherInputRunTest, TheDesktopsFocusMinimiseAndResizeReachTheActivity)
{
    if (!xCanRunLauncher())
        GTEST_SKIP() << "no X display and no xvfb-run (Debian package xvfb): the launcher cannot open its window";
    xCLauncherTestFolder const oFolder;
    std::string const sAssets = oFolder.Path() + "/assets";
    ASSERT_EQ(mkdir(sAssets.c_str(), 0755), 0);
    std::string const sScript = oFolder.Path() + "/quit.txt";
    // The sender starts once the game says it has the focus; the quit leaves
    // it time on a loaded machine.
    std::ofstream(sScript) << "9000 quit\n";
    setenv("X_TEST_SENDER", "desktop", 1);
    setenv("X_TEST_READY_FILE", (oFolder.Path() + "/ready").c_str(), 1);
    xSLauncherRunResult const oRun =
        xRunLauncher(X_LAUNCHER_PATH,
                     {"--library", X_TEST_GAME_PATH, "--entry", "xLauncherTestGame_onCreate", "--assets", sAssets,
                      "--data", oFolder.Path() + "/data", "--size", "320x200", "--script", sScript},
                     X_X11_SENDER_PATH);
    unsetenv("X_TEST_SENDER");
    unsetenv("X_TEST_READY_FILE");
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    std::string const& sLog = oRun.m_sOutput;
    ASSERT_NE(sLog.find("xLauncherX11Sender: sent"), std::string::npos) << sLog;
    // Space went down in the window and came up when the focus went.
    ExpectOneStrokeAndReleaseEach(sLog, {"KEY_Space"});
    std::string::size_type const uStroke = sLog.find("D/xAndroidLog: Input: KEY_Space stroked");
    ASSERT_NE(uStroke, std::string::npos);
    char const* const aszOrder[] = {
        // Focus lost and given back.
        "kestrelmoor: activity onWindowFocusChanged", "WindowFocusChanged: ", "kestrelmoor: activity onWindowFocusChanged",
        // Minimised and shown again.
        "kestrelmoor: activity onPause", "kestrelmoor: activity onStop", "kestrelmoor: activity onNativeWindowDestroyed",
        "kestrelmoor: activity onStart", "kestrelmoor: activity onResume", "kestrelmoor: activity onNativeWindowCreated",
        // Resized.
        "kestrelmoor: activity onNativeWindowResized", "kestrelmoor: activity onNativeWindowResized",
        "kestrelmoor: activity onContentRectChanged", "kestrelmoor: activity onNativeWindowRedrawNeeded",
        "kestrelmoor: activity onPause"};
    std::string::size_type uAt = uStroke;
    for (char const* szText : aszOrder)
    {
        uAt = sLog.find(szText, uAt);
        ASSERT_NE(uAt, std::string::npos) << "no \"" << szText << "\" in order\n" << sLog;
        ++uAt;
    }
}

// A scripted hold is a down at its keydown and an up at its keyup, however
// many frames lie between; a second down of a held key and an up of a key
// not held send nothing.
TEST(xLauncherInputTest, AScriptedHoldLastsUntilItsKeyup)
{
    xCLauncherInput oInput(320, 200);
    oInput.KeyDown(19);
    oInput.KeyDown(19);
    std::vector<xSLauncherInputEvent> vEvents = Take(oInput, 0, 0);
    ASSERT_EQ(vEvents.size(), 1u);
    ExpectKey(vEvents[0], AKEY_EVENT_ACTION_DOWN, 19);
    EXPECT_TRUE(Take(oInput, 5000 * c_i64Ms, 300).empty());
    oInput.KeyUp(21);
    EXPECT_TRUE(Take(oInput, 5000 * c_i64Ms, 300).empty());
    oInput.KeyUp(19);
    vEvents = Take(oInput, 5000 * c_i64Ms, 300);
    ASSERT_EQ(vEvents.size(), 1u);
    ExpectKey(vEvents[0], AKEY_EVENT_ACTION_UP, 19);
    // The focus going lets go of a held key too.
    oInput.KeyDown(21);
    Take(oInput, 0, 0);
    std::vector<xSLauncherInputEvent> vCancel;
    oInput.Cancel(0, vCancel);
    ASSERT_EQ(vCancel.size(), 1u);
    ExpectKey(vCancel[0], AKEY_EVENT_ACTION_UP, 21);
}
