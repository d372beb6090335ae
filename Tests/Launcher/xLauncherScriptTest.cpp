// The launcher's script format: every event with its arguments, comments and
// blank lines, and bad lines refused with their number.
#include "Platform/Host/Launcher/xLauncherScript.h"

#include <gtest/gtest.h>

using xLauncher::xSScriptEvent;

TEST(xLauncherScriptTest, ReadsEveryEvent)
{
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
    xSScriptEvent::EKind const aeKinds[] = {
        xSScriptEvent::Tap,         xSScriptEvent::Key,        xSScriptEvent::Pad,       xSScriptEvent::Accelerometer,
        xSScriptEvent::Pause,       xSScriptEvent::Resume,     xSScriptEvent::Stop,      xSScriptEvent::Start,
        xSScriptEvent::FocusLost,   xSScriptEvent::FocusGained, xSScriptEvent::WindowLost, xSScriptEvent::WindowNew,
        xSScriptEvent::LowMemory,   xSScriptEvent::ConfigChanged, xSScriptEvent::SaveState, xSScriptEvent::Quit,
    };
    ASSERT_EQ(vEvents.size(), std::size(aeKinds));
    for (std::size_t i = 0; i < vEvents.size(); ++i)
    {
        EXPECT_EQ(vEvents[i].m_eKind, aeKinds[i]) << i;
        EXPECT_STREQ(xLauncher::GetScriptEventName(vEvents[i].m_eKind),
                     i == 0 ? "tap" : xLauncher::GetScriptEventName(aeKinds[i]));
    }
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
    };
    for (xSCase const& oCase : aCases)
    {
        std::vector<xSScriptEvent> vEvents;
        std::string sError;
        EXPECT_FALSE(xLauncher::ParseLauncherScript(oCase.m_szText, vEvents, sError)) << oCase.m_szText;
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
