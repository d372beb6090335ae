// The launcher's script format. One event a line:
//
//   TIME EVENT [ARGUMENTS]
//
// TIME is in milliseconds after the game's first frame (the game reads no
// input before its input module is up, which is only known to be so once it
// draws); times never decrease. "#" starts a
// comment, blank lines are skipped. Events:
//
//   tap X Y          a touch down and up at window pixel X, Y (pointer 0)
//   key CODE         a key down and up (an Android key code)
//   pad CODE         a game-pad button down and up (an Android key code)
//
// A tap, key or pad button is held until a frame has seen it down (see
// xLauncherInput.h), so "key 4" is one stroke and one release in the game.
//   accel X Y Z      an accelerometer reading in m/s^2
//   pause, resume, stop, start          the activity's life cycle
//   focus-lost, focus-gained            the window's focus
//   window-lost, window-new             the window withdrawn, offered again
//   low-memory, config-changed, save-state
//   quit             finish the activity as Android would
//
// Example:
//   0     tap 640 360
//   500   pause
//   1500  resume
//   2000  quit
#include "Platform/Host/Launcher/xLauncherScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
using xLauncher::xSScriptEvent;

struct xSEventName
{
    char const* m_szName;
    xSScriptEvent::EKind m_eKind;
    unsigned m_uArguments;
};

constexpr xSEventName c_aEventNames[] = {
    {"tap", xSScriptEvent::Tap, 2},
    {"key", xSScriptEvent::Key, 1},
    {"pad", xSScriptEvent::Pad, 1},
    {"accel", xSScriptEvent::Accelerometer, 3},
    {"pause", xSScriptEvent::Pause, 0},
    {"resume", xSScriptEvent::Resume, 0},
    {"stop", xSScriptEvent::Stop, 0},
    {"start", xSScriptEvent::Start, 0},
    {"focus-lost", xSScriptEvent::FocusLost, 0},
    {"focus-gained", xSScriptEvent::FocusGained, 0},
    {"window-lost", xSScriptEvent::WindowLost, 0},
    {"window-new", xSScriptEvent::WindowNew, 0},
    {"low-memory", xSScriptEvent::LowMemory, 0},
    {"config-changed", xSScriptEvent::ConfigChanged, 0},
    {"save-state", xSScriptEvent::SaveState, 0},
    {"quit", xSScriptEvent::Quit, 0},
};

bool ParseNumber(std::string const& text, bool integer, float& value)
{
    if (text.empty())
        return false;
    char* szEnd = nullptr;
    errno = 0;
    double const dValue = integer ? double(std::strtol(text.c_str(), &szEnd, 10)) : std::strtod(text.c_str(), &szEnd);
    if (errno != 0 || *szEnd != '\0' || !std::isfinite(dValue) || std::fabs(dValue) > 1.0e7)
        return false;
    value = float(dValue);
    return true;
}

bool Fail(unsigned line, std::string const& reason, std::string& error)
{
    error = "line " + std::to_string(line) + ": " + reason;
    return false;
}
} // namespace

namespace xLauncher
{
bool ParseLauncherScript(std::string const& text, std::vector<xSScriptEvent>& events, std::string& error)
{
    events.clear();
    std::istringstream oLines(text);
    std::string sLine;
    unsigned uLine = 0;
    uint32_t u32Last = 0;
    while (std::getline(oLines, sLine))
    {
        ++uLine;
        if (std::string::size_type const uHash = sLine.find('#'); uHash != std::string::npos)
            sLine.resize(uHash);
        std::istringstream oWords(sLine);
        std::vector<std::string> vWords;
        for (std::string sWord; oWords >> sWord;)
            vWords.push_back(sWord);
        if (vWords.empty())
            continue;
        if (vWords.size() < 2)
            return Fail(uLine, "a time and an event are needed", error);

        float fTime = 0.0f;
        if (vWords[0][0] == '-' || !ParseNumber(vWords[0], true, fTime))
            return Fail(uLine, "\"" + vWords[0] + "\" is not a time in milliseconds", error);
        uint32_t const u32Time = uint32_t(fTime);
        if (u32Time < u32Last)
            return Fail(uLine, "times must not decrease", error);
        u32Last = u32Time;

        xSEventName const* pName = nullptr;
        for (xSEventName const& oName : c_aEventNames)
            if (vWords[1] == oName.m_szName)
                pName = &oName;
        if (!pName)
            return Fail(uLine, "unknown event \"" + vWords[1] + "\"", error);
        if (vWords.size() - 2 != pName->m_uArguments)
            return Fail(uLine, "\"" + vWords[1] + "\" takes " + std::to_string(pName->m_uArguments) + " arguments", error);

        xSScriptEvent oEvent{u32Time, pName->m_eKind, {0.0f, 0.0f, 0.0f}, uLine};
        bool const bInteger = pName->m_eKind != xSScriptEvent::Accelerometer;
        for (unsigned i = 0; i < pName->m_uArguments; ++i)
            if (!ParseNumber(vWords[2 + i], bInteger, oEvent.m_afArguments[i]))
                return Fail(uLine, "\"" + vWords[2 + i] + "\" is not a number", error);
        events.push_back(oEvent);
    }
    return true;
}

bool LoadLauncherScript(std::string const& path, std::vector<xSScriptEvent>& events, std::string& error)
{
    std::ifstream oFile(path, std::ios::binary);
    if (!oFile)
    {
        error = "cannot read the script \"" + path + "\"";
        return false;
    }
    std::ostringstream oText;
    oText << oFile.rdbuf();
    if (!ParseLauncherScript(oText.str(), events, error))
    {
        error = path + ": " + error;
        return false;
    }
    return true;
}

char const* GetScriptEventName(xSScriptEvent::EKind kind)
{
    for (xSEventName const& oName : c_aEventNames)
        if (oName.m_eKind == kind)
            return oName.m_szName;
    return "?";
}
} // namespace xLauncher
