// The launcher's script format: every event with its arguments, comments and
// blank lines, keys by name, bad lines refused with their number, and the
// format as --help shows it.
#include "Platform/Host/Launcher/xLauncherScript.h"

#include "Platform/Host/Launcher/xLauncherInput.h"
#include "Platform/Host/Launcher/xLauncherKeyNames.h"

#include "Tests/Launcher/xLauncherTestFolder.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

using xLauncher::xSScriptEvent;

// One script runs through the parser whole, then the events are checked by position. The kinds,
// the line number, the arguments and the last time are separate checks, so a parser that gets the
// order right but loses an argument still fails.
TEST(xLauncherScriptTest, ReadsEveryEvent)
{
    // The text mixes what the parser has to step over: a comment line, a blank line, a comment
    // after an event, and on the last line leading blanks, a tab between time and event and
    // trailing blanks. The key and pad lines share time 10, so equal times are accepted; only a
    // smaller time than the line before is refused.
    std::string const sText = "# a run\n"
                              "0 tap 640 360\n"
                              "\n"
                              "10 key 4   # back\n"
                              "10 pad 96\n"
                              "20 accel 0.5 -9.81 0\n"
                              "30 pause\n40 resume\n50 stop\n60 start\n"
                              "70 focus-lost\n80 focus-gained\n90 window-lost\n100 window-new\n"
                              "110 low-memory\n120 config-changed\n130 save-state\n"
                              "  140\tquit  \n";
    std::vector<xSScriptEvent> vEvents;
    std::string sError;
    ASSERT_TRUE(xLauncher::ParseLauncherScript(sText, vEvents, sError)) << sError;
    // Same order as the script lines above. A new line in the script needs its kind at the same
    // place here, or the size check below fails.
    xSScriptEvent::EKind const aeKinds[] = {
        xSScriptEvent::Tap,         xSScriptEvent::Key,        xSScriptEvent::Pad,       xSScriptEvent::Accelerometer,
        xSScriptEvent::Pause,       xSScriptEvent::Resume,     xSScriptEvent::Stop,      xSScriptEvent::Start,
        xSScriptEvent::FocusLost,   xSScriptEvent::FocusGained, xSScriptEvent::WindowLost, xSScriptEvent::WindowNew,
        xSScriptEvent::LowMemory,   xSScriptEvent::ConfigChanged, xSScriptEvent::SaveState, xSScriptEvent::Quit,
    };
    // This has to stop the test, since the loop below indexes aeKinds by the number of parsed
    // events and would read past its end if there were more.
    ASSERT_EQ(vEvents.size(), std::size(aeKinds));
    for (std::size_t i = 0; i < vEvents.size(); ++i)
    {
        EXPECT_EQ(vEvents[i].m_eKind, aeKinds[i]) << i;
        EXPECT_STREQ(xLauncher::GetScriptEventName(vEvents[i].m_eKind),
                     i == 0 ? "tap" : xLauncher::GetScriptEventName(aeKinds[i]));
    }
    // 640 and 360 are exact as floats, so plain equality holds. -9.81 has no exact float value, so
    // further down it is compared with a tolerance.
    EXPECT_EQ(vEvents[0].m_afArguments[0], 640.0f);
    EXPECT_EQ(vEvents[0].m_afArguments[1], 360.0f);
    EXPECT_EQ(vEvents[1].m_afArguments[0], 4.0f);
    EXPECT_EQ(vEvents[1].m_uLine, 4u);
    EXPECT_FLOAT_EQ(vEvents[3].m_afArguments[1], -9.81f);
    EXPECT_EQ(vEvents.back().m_u32TimeMs, 140u);
}

TEST(xLauncherScriptTest, RefusesBadLines)
{
    struct xSCase
    {
        char const* m_szText;
        char const* m_szError;
    };
    // The cases fix how a key argument is told apart from a name. One that begins with a digit, or
    // with a minus and a digit, is read as a number, so "4.5" and "-5x" are "not a number"; "-x"
    // is looked up as a name and is an "unknown key". The second and fourth cases have a good
    // first line, which shows that the number reported is that of the bad line.
    xSCase const aCases[] = {
        {"pause\n", "line 1: a time and an event are needed"},
        {"0 pause\nsoon pause\n", "line 2: \"soon\" is not a time in milliseconds"},
        {"-5 pause\n", "line 1: \"-5\" is not a time in milliseconds"},
        {"20 pause\n10 resume\n", "line 2: times must not decrease"},
        {"0 jump\n", "line 1: unknown event \"jump\""},
        {"0 tap 10\n", "line 1: \"tap\" takes 2 arguments"},
        {"0 pause now\n", "line 1: \"pause\" takes 0 arguments"},
        {"0 key 4.5\n", "line 1: \"4.5\" is not a number"},
        {"0 accel 1 nan 0\n", "line 1: \"nan\" is not a number"},
        {"0 tap 1e30 0\n", "line 1: \"1e30\" is not a number"},
        {"0 key Spacebar\n", "line 1: unknown key \"Spacebar\" (kestrelmoor --help lists the key names)"},
        // The engine's arrow keys: no Android code is read as them.
        {"0 key KEY_Up\n", "line 1: the engine's key \"KEY_Up\" has no Android key code (\"Up\" sends another key's)"},
        {"0 key KEY_Spacebar\n", "line 1: unknown key \"KEY_Spacebar\" (kestrelmoor --help lists the key names)"},
        {"0 key key_Space\n", "line 1: unknown key \"key_Space\" (kestrelmoor --help lists the key names)"},
        {"0 key -x\n", "line 1: unknown key \"-x\" (kestrelmoor --help lists the key names)"},
        {"0 key -5x\n", "line 1: \"-5x\" is not a number"},
        // Pad buttons go by code only.
        {"0 pad Space\n", "line 1: \"Space\" is not a number"},
    };
    for (xSCase const& oCase : aCases)
    {
        // Both outputs are made anew for each case, so neither events nor error text of an earlier
        // case can reach the comparison.
        std::vector<xSScriptEvent> vEvents;
        std::string sError;
        EXPECT_FALSE(xLauncher::ParseLauncherScript(oCase.m_szText, vEvents, sError)) << oCase.m_szText;
        // The whole message is compared, so a change of wording in the parser has to be made in
        // the table too.
        EXPECT_EQ(sError, oCase.m_szError);
    }
}

TEST(xLauncherScriptTest, AMissingFileIsAnError)
{
    std::vector<xSScriptEvent> vEvents;
    std::string sError;
    EXPECT_FALSE(xLauncher::LoadLauncherScript("/nonexistent/script.txt", vEvents, sError));
    EXPECT_EQ(sError, "cannot read the script \"/nonexistent/script.txt\"");
}

// The limit itself is accepted and the next whole number is not, for times and arguments alike,
// and negative arguments are measured by their size. Digits too many for a 64-bit integer, and
// 1e400, which is too large for a double, must also be reported as out of range and not as
// malformed.
TEST(xLauncherScriptTest, NumbersPastTenMillionAreOutOfRange)
{
    struct xSCase
    {
        char const* m_szText;
        // Empty when the line is taken.
        char const* m_szError;
    };
    xSCase const aCases[] = {
        {"10000000 pause\n", ""},
        {"0 accel -10000000 0 1e7\n", ""},
        {"10000001 pause\n", "line 1: time \"10000001\" is out of range (at most 10000000)"},
        {"99999999999999999999999 pause\n", "line 1: time \"99999999999999999999999\" is out of range (at most 10000000)"},
        {"0 tap 10000001 0\n", "line 1: \"10000001\" is out of range (at most 10000000)"},
        {"0 tap 0 -20000000\n", "line 1: \"-20000000\" is out of range (at most 10000000)"},
        {"0 key 123456789\n", "line 1: \"123456789\" is out of range (at most 10000000)"},
        {"0 pad 99999999999999999999\n", "line 1: \"99999999999999999999\" is out of range (at most 10000000)"},
        {"0 accel 0 1.5e7 0\n", "line 1: \"1.5e7\" is out of range (at most 10000000)"},
        {"0 accel 0 0 1e400\n", "line 1: \"1e400\" is out of range (at most 10000000)"},
        {"0 accel inf 0 0\n", "line 1: \"inf\" is out of range (at most 10000000)"},
        // Still malformed, whatever the size.
        {"0 tap 1e30 0\n", "line 1: \"1e30\" is not a number"},
        {"0 accel 0 9e9x 0\n", "line 1: \"9e9x\" is not a number"},
    };
    for (xSCase const& oCase : aCases)
    {
        std::vector<xSScriptEvent> vEvents;
        std::string sError;
        bool const bTaken = xLauncher::ParseLauncherScript(oCase.m_szText, vEvents, sError);
        // An empty expected error has the terminating zero as its first character, so !* is true
        // just for the lines that must be accepted.
        EXPECT_EQ(bTaken, !*oCase.m_szError) << oCase.m_szText << sError;
        // Checked for accepted lines as well: success has to leave the error text empty.
        EXPECT_EQ(sError, oCase.m_szError) << oCase.m_szText;
    }
}

// On Linux a folder can be opened for reading and only the read fails, so a loader that checked
// the open alone could take it for an empty script. The four paths are a folder, the same with a
// trailing slash, a name that does not exist, and a path that goes through a regular file as if it
// were a folder.
TEST(xLauncherScriptTest, AFolderIsRefusedAsAMissingFileIs)
{
    xCLauncherTestFolder const oFolder;
    std::string const sFolder = oFolder.Path() + "/scripts";
    ASSERT_EQ(mkdir(sFolder.c_str(), 0755), 0);
    std::string const sFile = oFolder.Path() + "/ok.txt";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the loader opens the file.
    std::ofstream(sFile) << "5 pause\n";
    for (std::string const& sPath : {sFolder, sFolder + "/", oFolder.Path() + "/missing.txt", sFile + "/x"})
    {
        std::vector<xSScriptEvent> vEvents;
        std::string sError;
        EXPECT_FALSE(xLauncher::LoadLauncherScript(sPath, vEvents, sError)) << sPath;
        EXPECT_EQ(sError, "cannot read the script \"" + sPath + "\"");
    }
    // The file used as a false folder above loads by its own path, so its refusal there came from
    // the path and not from the contents.
    std::vector<xSScriptEvent> vEvents;
    std::string sError;
    ASSERT_TRUE(xLauncher::LoadLauncherScript(sFile, vEvents, sError)) << sError;
    EXPECT_EQ(vEvents.size(), 1u);
}

TEST(xLauncherScriptTest, OnlyABoundedRegularFileIsRead)
{
    xCLauncherTestFolder const oFolder;
    std::string const sRoot = oFolder.Path();
    // An endless source is made here as a FIFO with no writer (reading it
    // would wait for ever) and a sparse file far past the limit.
    ASSERT_EQ(mkfifo((sRoot + "/fifo").c_str(), 0644), 0);
    {
        // Creates the empty file first, because truncate does not create one.
        std::ofstream(sRoot + "/huge");
        // Sets a length of 4 GiB without writing data. The cast comes before the shift because
        // shifting a 32-bit int by 32 is undefined.
        ASSERT_EQ(truncate((sRoot + "/huge").c_str(), off_t(1) << 32), 0);
    }
    // The expected messages below spell out 1048576 and 4096, so a change to either constant has
    // to be made there too.
    std::size_t const uMax = xLauncher::c_uLauncherScriptMaxBytes;
    std::size_t const uLine = xLauncher::c_uLauncherScriptMaxLineBytes;
    // Comment lines of the longest length, to the exact size limit.
    auto const Filled = [&](std::size_t bytes) {
        // The one event takes 8 bytes. For 1048576 bytes the loop then adds 255 lines of 4097
        // bytes, newline included, and a last one of 3833. The bytes asked for must be at least 8,
        // or the text comes out longer than that.
        std::string sText = "5 pause\n";
        while (sText.size() < bytes)
        {
            std::size_t const uTake = std::min(uLine + 1, bytes - sText.size());
            // A comment line costs two bytes besides its filler, the # and the newline. With a
            // single byte left, uTake - 2 would wrap round to a huge unsigned length, so a bare
            // newline is added instead.
            sText += uTake > 1 ? "#" + std::string(uTake - 2, 'x') + "\n" : "\n";
        }
        return sText;
    };
    std::ofstream(sRoot + "/at-limit") << Filled(uMax);
    std::ofstream(sRoot + "/past-limit") << Filled(uMax + 1);
    // "5 pause #" is 9 bytes, so the line is exactly 4096 bytes long before its newline; the
    // newline does not count towards the limit.
    std::ofstream(sRoot + "/longest-line") << "5 pause #" << std::string(uLine - 9, 'x') << "\n";
    std::ofstream(sRoot + "/too-long-line") << "5 pause\n5 quit #" << std::string(uLine - 7, 'x') << "\n";
    // The target is relative and is resolved from the folder that holds the link, not from the
    // working directory.
    ASSERT_EQ(symlink("at-limit", (sRoot + "/link").c_str()), 0);
    struct xSCase
    {
        char const* m_szName;
        // Empty when the script is read.
        std::string m_sError;
    };
    // Errors about the file as a whole begin with "cannot read the script" and add the reason. An
    // error in a line begins with the path, followed by the same "line N:" form that parsing a
    // text gives.
    xSCase const aCases[] = {
        {"fifo", "cannot read the script \"" + sRoot + "/fifo\": not a regular file"},
        {"huge", "cannot read the script \"" + sRoot + "/huge\": larger than 1048576 bytes"},
        {"past-limit", "cannot read the script \"" + sRoot + "/past-limit\": larger than 1048576 bytes"},
        {"at-limit", ""},
        // A link to a regular file is read as the file.
        {"link", ""},
        {"longest-line", ""},
        {"too-long-line", sRoot + "/too-long-line: line 2: longer than 4096 bytes"},
    };
    for (xSCase const& oCase : aCases)
    {
        std::vector<xSScriptEvent> vEvents;
        std::string sError;
        bool const bRead = xLauncher::LoadLauncherScript(sRoot + "/" + oCase.m_szName, vEvents, sError);
        EXPECT_EQ(bRead, oCase.m_sError.empty()) << oCase.m_szName << ": " << sError;
        EXPECT_EQ(sError, oCase.m_sError) << oCase.m_szName;
        if (bRead)
        {
            // The filler is all comments, so one event means the script was read and nothing in
            // the filler was taken for an event.
            EXPECT_EQ(vEvents.size(), 1u) << oCase.m_szName;
        }
    }
}

namespace
{
// The Android code a one-line script gives its key; -1 when it is refused.
int32_t ScriptedKeyCode(std::string const& key)
{
    std::vector<xSScriptEvent> vEvents;
    std::string sError;
    // The size is checked as well as the result, so the first event is never read from an empty
    // list.
    if (!xLauncher::ParseLauncherScript("0 key " + key + "\n", vEvents, sError) || vEvents.size() != 1)
        return -1;
    return int32_t(vEvents[0].m_afArguments[0]);
}
} // namespace

TEST(xLauncherScriptTest, KeyNamesAreTheWindowsKeys)
{
    // A named key is what the same key of the window's keyboard sends.
    struct xSCase
    {
        char const* m_szName;
        unsigned long m_uKeySym;
    };
    // Plain names ignore case, while the KEY_ prefix does not, as "key_Space" is refused above.
    // The digit keys are written N0 to N9 because a bare digit is already a key code.
    xSCase const aCases[] = {
        {"Space", XK_space},    {"space", XK_space},     {"SPACE", XK_space},   {"Up", XK_Up},
        {"Right", XK_Right},    {"Esc", XK_Escape},      {"a", XK_a},           {"Z", XK_z},
        {"N0", XK_0},           {"N9", XK_9},            {"Numpad5", XK_KP_5},  {"F1", XK_F1},
        {"F12", XK_F12},        {"Return", XK_Return},   {"Tab", XK_Tab},       {"Backspace", XK_BackSpace},
        {"Delete", XK_Delete},  {"Insert", XK_Insert},   {"Begin", XK_Home},    {"End", XK_End},
        {"PageUp", XK_Page_Up}, {"PageDown", XK_Page_Down}, {"+", XK_KP_Add},  {"-", XK_KP_Subtract},
        {"*", XK_KP_Multiply},  {"/", XK_KP_Divide},     {"Shift", XK_Shift_L}, {"Ctrl", XK_Control_L},
        {"Alt", XK_Alt_L},      {"CapsLock", XK_Caps_Lock}, {"Pause", XK_Pause},
    };
    for (xSCase const& oCase : aCases)
        EXPECT_EQ(ScriptedKeyCode(oCase.m_szName), xLauncher::xCLauncherInput::MapX11KeySym(oCase.m_uKeySym))
            << oCase.m_szName;
    // Codes stay codes.
    EXPECT_EQ(ScriptedKeyCode("62"), 62);
    // Here the code is stated outright, as the code a back key has on Android, instead of being
    // taken from the keyboard mapping.
    EXPECT_EQ(ScriptedKeyCode("PhoneBack"), 4);
    // The engine's names send the code it reads as that key.
    EXPECT_EQ(ScriptedKeyCode("KEY_Space"), 62);
    EXPECT_EQ(ScriptedKeyCode("KEY_Esc"), 111);
    EXPECT_EQ(ScriptedKeyCode("KEY_PhoneBack"), 4);

    // No name sends a code that no key of the window sends.
    for (xLauncher::xSLauncherKeyName const& oKey : xLauncher::c_aLauncherKeyNames)
    {
        // The mapping goes from keysym to code only, so the reverse is found by trying each keysym
        // up to 0xffff, stopping at the first match. A name whose code comes only from a higher
        // keysym, such as the XF86 media keys, would fail here.
        bool bSent = false;
        for (unsigned long uSym = 0; uSym <= 0xffff && !bSent; ++uSym)
            bSent = xLauncher::xCLauncherInput::MapX11KeySym(uSym) == oKey.m_i32AndroidCode;
        EXPECT_TRUE(bSent) << oKey.m_szName;
    }
}

// Holds are matched by key code, not by the word in the script: "Left" is 21, so "keyup 21" ends
// "keydown Left", and "keydown 19" clashes with a held "Up". The messages still quote the word as
// it was written.
TEST(xLauncherScriptTest, KeyHoldsPairEachKeydownWithItsKeyup)
{
    struct xSCase
    {
        char const* m_szScript;
        bool m_bRead;
        char const* m_szError;
    } const aCases[] = {
        {"0 keydown Up\n2000 keyup Up\n2000 keydown Left\n3200 keyup 21\n", true, ""},
        // Two keys held at once, let go of in any order.
        {"0 keydown W\n0 keydown Space\n10 keyup W\n20 keyup Space\n", true, ""},
        {"0 keyup Up\n", false, "line 1: \"Up\" is not held (no keydown before)"},
        {"0 keydown Up\n5 keydown 19\n", false, "line 2: \"19\" is held already (keyup first)"},
        {"0 keydown Up\n5 keyup Up\n6 keyup Up\n", false, "line 3: \"Up\" is not held (no keydown before)"},
        {"0 keydown Nope\n", false, "line 1: unknown key \"Nope\" (kestrelmoor --help lists the key names)"},
        {"0 keydown\n", false, "line 1: \"keydown\" takes 1 arguments"},
    };
    for (xSCase const& c : aCases)
    {
        // Adds the script to any failure in this pass, since the checks below carry no message of
        // their own.
        SCOPED_TRACE(c.m_szScript);
        std::vector<xSScriptEvent> vEvents;
        std::string sError;
        EXPECT_EQ(xLauncher::ParseLauncherScript(c.m_szScript, vEvents, sError), c.m_bRead);
        EXPECT_EQ(sError, c.m_szError);
    }
    std::vector<xSScriptEvent> vEvents;
    std::string sError;
    ASSERT_TRUE(xLauncher::ParseLauncherScript("0 keydown Up\n2000 keyup Up\n", vEvents, sError));
    ASSERT_EQ(vEvents.size(), 2u);
    EXPECT_EQ(vEvents[0].m_eKind, xSScriptEvent::KeyDown);
    EXPECT_EQ(vEvents[1].m_eKind, xSScriptEvent::KeyUp);
    // The D-pad's up.
    EXPECT_EQ(vEvents[0].m_afArguments[0], 19.0f);
    EXPECT_EQ(vEvents[1].m_afArguments[0], 19.0f);
    EXPECT_STREQ(xLauncher::GetScriptEventName(xSScriptEvent::KeyUp), "keyup");
}

// The usage text is tested against the parser itself, so help and format cannot drift apart: an
// example that no longer parses, or an event up to "quit" that has no example line, fails.
TEST(xLauncherScriptTest, TheUsageShowsEveryEventWithAnExampleThatParses)
{
    // Each event's line ends with an example: a time, the event, its arguments.
    std::regex const oExample(R"((\d+ [a-z][a-z-]*(?: \S+)*)$)");
    // One slot for each kind from 0 to Quit. A kind added before Quit therefore needs its own
    // usage line with an example, or the last loop reports it by name.
    std::vector<bool> vShown(xSScriptEvent::Quit + 1, false);
    std::istringstream oUsage(xLauncher::GetLauncherScriptUsage());
    for (std::string sLine; std::getline(oUsage, sLine);)
    {
        std::smatch oMatch;
        // Lines that do not end in an example, such as headings, are passed over. The pattern
        // allows single spaces only, so a number earlier in the line does not start the match when
        // a wider gap follows: in "press 2 times   5 key 4" just "5 key 4" is taken.
        if (!std::regex_search(sLine, oMatch, oExample))
            continue;
        std::vector<xSScriptEvent> vEvents;
        std::string sError;
        // The example is passed without a newline, so this also relies on the parser accepting a
        // last line that has none.
        ASSERT_TRUE(xLauncher::ParseLauncherScript(oMatch[1].str(), vEvents, sError)) << sLine << ": " << sError;
        ASSERT_EQ(vEvents.size(), 1u) << sLine;
        // The line is about the event of its example.
        EXPECT_EQ(sLine.find(std::string("  ") + xLauncher::GetScriptEventName(vEvents[0].m_eKind) + " "), 0u) << sLine;
        // The events after "quit" in the list are not counted (the key holds and fingers).
        if (std::size_t(vEvents[0].m_eKind) < vShown.size())
            vShown[vEvents[0].m_eKind] = true;
    }
    for (std::size_t i = 0; i < vShown.size(); ++i)
        EXPECT_TRUE(vShown[i]) << xLauncher::GetScriptEventName(xSScriptEvent::EKind(i));
}

// The finger is checked less strictly than the keys: a second touchdown while it is down is
// refused, but a touchup with no touchdown is accepted, where a keyup with no keydown is an error.
// After a touchup the finger may go down again, as the first case does at 1000.
TEST(xLauncherScriptTest, FingerEventsPairEachTouchdownWithItsTouchup)
{
    struct xSCase
    {
        char const* m_szScript;
        bool m_bRead;
        char const* m_szError;
    } const aCases[] = {
        {"0 touchdown 200 600\n100 touchmove 240 560\n900 touchup\n1000 touchdown 10 10\n1100 touchup\n", true, ""},
        // A stray move or up is read; the input drops it.
        {"0 touchmove 1 2\n5 touchup\n", true, ""},
        {"0 touchdown 1 2\n5 touchdown 3 4\n", false, "line 2: the finger is down already (touchup first)"},
        {"0 touchdown 1\n", false, "line 1: \"touchdown\" takes 2 arguments"},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szScript);
        std::vector<xSScriptEvent> vEvents;
        std::string sError;
        EXPECT_EQ(xLauncher::ParseLauncherScript(c.m_szScript, vEvents, sError), c.m_bRead);
        EXPECT_EQ(sError, c.m_szError);
    }
    std::vector<xSScriptEvent> vEvents;
    std::string sError;
    // The script ends with the finger still down and must be accepted, so a touchdown does not
    // have to be followed by a touchup.
    ASSERT_TRUE(xLauncher::ParseLauncherScript("0 touchdown 200 600\n100 touchmove 241 560\n", vEvents, sError));
    ASSERT_EQ(vEvents.size(), 2u);
    EXPECT_EQ(vEvents[0].m_eKind, xSScriptEvent::TouchDown);
    EXPECT_EQ(vEvents[1].m_eKind, xSScriptEvent::TouchMove);
    EXPECT_EQ(vEvents[1].m_afArguments[0], 241.0f);
}
