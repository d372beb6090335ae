// libFuzzer target: the launcher's input files and command line. The first
// byte picks what the rest is: a script (even) or the options, one argument
// per zero byte (odd). What parses is written out again and must parse to
// the same events or options; what fails must say why (a script: "line N: ").
#include "Platform/Host/Launcher/xLauncherOptions.h"
#include "Platform/Host/Launcher/xLauncherScript.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace xLauncher;

// Enough arguments for every option twice.
constexpr std::size_t c_uMaxArguments = 40;

// Aborts because libFuzzer treats the abort signal as a crash and keeps the input that led to it.
// As it never returns, callers can go on as if their check had held.
[[noreturn]] void Stop(char const* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// One line per event: an event at 500 ms with the arguments 320 and 354 becomes "500", its name,
// then "320 354".
std::string WriteScript(std::vector<xSScriptEvent> const& events)
{
    std::string sText;
    char acLine[160];
    for (xSScriptEvent const& oEvent : events)
    {
        std::snprintf(acLine, sizeof(acLine), "%u %s", unsigned(oEvent.m_u32TimeMs), GetScriptEventName(oEvent.m_eKind));
        sText += acLine;
        unsigned const uArguments = GetScriptEventArgumentCount(oEvent.m_eKind);
        for (unsigned i = 0; i < uArguments; ++i)
        {
            // Integers where the format reads integers; nine digits hold any float.
            if (oEvent.m_eKind == xSScriptEvent::Accelerometer)
                std::snprintf(acLine, sizeof(acLine), " %.9g", double(oEvent.m_afArguments[i]));
            else
                std::snprintf(acLine, sizeof(acLine), " %ld", long(oEvent.m_afArguments[i]));
            sText += acLine;
        }
        sText += '\n';
    }
    return sText;
}

void FuzzScript(std::string const& text)
{
    std::vector<xSScriptEvent> vEvents;
    std::string sError;
    if (!ParseLauncherScript(text, vEvents, sError))
    {
        // An empty reason fails this comparison too.
        if (sError.compare(0, 5, "line ") != 0)
            Stop("a refused script does not name its line");
        return;
    }
    for (std::size_t i = 1; i < vEvents.size(); ++i)
        if (vEvents[i].m_u32TimeMs < vEvents[i - 1].m_u32TimeMs || vEvents[i].m_uLine <= vEvents[i - 1].m_uLine)
            Stop("script events out of order");

    std::vector<xSScriptEvent> vAgain;
    if (!ParseLauncherScript(WriteScript(vEvents), vAgain, sError))
        Stop(("a written script does not parse again: " + sError).c_str());
    // Must come before the loop below, which indexes both lists by the size of the first.
    if (vAgain.size() != vEvents.size())
        Stop("a written script has other events");
    // Line numbers are left out of the comparison, since the written text has no gaps between
    // events. The arguments are compared bit for bit over the whole array, so slots the event
    // doesn't use must match as well, and 0 differs from -0.
    for (std::size_t i = 0; i < vEvents.size(); ++i)
        if (vAgain[i].m_u32TimeMs != vEvents[i].m_u32TimeMs || vAgain[i].m_eKind != vEvents[i].m_eKind ||
            std::memcmp(vAgain[i].m_afArguments, vEvents[i].m_afArguments, sizeof(vEvents[i].m_afArguments)) != 0)
            Stop("a written script has other events");
}

// Empty strings and a zero frame count are left out, so the second parse must arrive at them from
// the option's absence. A field that FuzzOptions compares has to be written here, or a value other
// than its default would stop the run.
std::vector<std::string> WriteOptions(xSLauncherOptions const& options)
{
    std::vector<std::string> vArguments;
    auto const Text = [&](char const* option, std::string const& value) {
        if (!value.empty())
            vArguments.insert(vArguments.end(), {option, value});
    };
    Text("--assets", options.m_sAssets);
    Text("--data", options.m_sData);
    Text("--screenshot", options.m_sScreenshot);
    Text("--script", options.m_sScript);
    Text("--library", options.m_sLibrary);
    Text("--entry", options.m_sEntry);
    Text("--locale", options.m_sLocale);
    if (options.m_uFrames)
        Text("--frames", std::to_string(options.m_uFrames));
    Text("--size", std::to_string(options.m_iWidth) + "x" + std::to_string(options.m_iHeight));
    if (options.m_bJavaInitFails)
        vArguments.push_back("--java-init-fails");
    if (options.m_bHelp)
        vArguments.push_back("--help");
    return vArguments;
}

bool ParseOptions(std::vector<std::string> const& arguments, xSLauncherOptions& options, std::string& error)
{
    // These pointers borrow from the arguments and hold only while that vector is unchanged. No
    // null pointer ends the list; the count alone bounds it.
    std::vector<char const*> vArgv;
    for (std::string const& sArgument : arguments)
        vArgv.push_back(sArgument.c_str());
    return ParseLauncherOptions(int(vArgv.size()), vArgv.data(), options, error);
}

void FuzzOptions(std::string const& text)
{
    std::vector<std::string> vArguments;
    std::size_t uStart = 0;
    // The "<=" keeps an empty last argument: "a" and a zero byte give "a" and "", and an empty
    // text gives one empty argument. Text after the 40th argument is dropped.
    while (uStart <= text.size() && vArguments.size() < c_uMaxArguments)
    {
        std::size_t uEnd = text.find('\0', uStart);
        if (uEnd == std::string::npos)
            uEnd = text.size();
        vArguments.push_back(text.substr(uStart, uEnd - uStart));
        uStart = uEnd + 1;
    }
    xSLauncherOptions oOptions;
    std::string sError;
    if (!ParseOptions(vArguments, oOptions, sError))
    {
        if (sError.empty())
            Stop("refused options give no reason");
        return;
    }
    if (oOptions.m_iWidth <= 0 || oOptions.m_iHeight <= 0)
        Stop("a window without pixels");
    xSLauncherOptions oAgain;
    if (!ParseOptions(WriteOptions(oOptions), oAgain, sError))
        Stop(("written options do not parse again: " + sError).c_str());
    // Compared field by field rather than as text, since WriteOptions uses its own fixed order and
    // drops repeats.
    if (oAgain.m_sAssets != oOptions.m_sAssets || oAgain.m_sData != oOptions.m_sData ||
        oAgain.m_sScreenshot != oOptions.m_sScreenshot || oAgain.m_sScript != oOptions.m_sScript ||
        oAgain.m_sLibrary != oOptions.m_sLibrary || oAgain.m_sEntry != oOptions.m_sEntry ||
        oAgain.m_sLocale != oOptions.m_sLocale || oAgain.m_uFrames != oOptions.m_uFrames ||
        oAgain.m_iWidth != oOptions.m_iWidth || oAgain.m_iHeight != oOptions.m_iHeight ||
        oAgain.m_bJavaInitFails != oOptions.m_bJavaInitFails || oAgain.m_bHelp != oOptions.m_bHelp)
        Stop("written options parse to others");
}
} // namespace

// C linkage, because libFuzzer's runtime looks this function up by its unmangled name.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // Without a first byte there is nothing to choose by, and size - 1 would wrap around.
    if (size == 0)
        return 0;
    // Built with an explicit length, so zero bytes survive for FuzzOptions to split at.
    std::string const sText(reinterpret_cast<char const*>(data) + 1, size - 1);
    // Only the lowest bit counts: a seed starting with "0" (0x30) is a script, one starting with
    // "1" (0x31) is options.
    if (data[0] & 1)
        FuzzOptions(sText);
    else
        FuzzScript(sText);
    return 0;
}
