// Runs the launcher as a user would, under xvfb-run when there is no X
// display, and collects its exit code and everything it printed; a run may
// be ended by a signal, as a user's Ctrl-C or a service manager would.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

struct xSLauncherRunResult
{
    int m_iExitCode = -1;
    std::string m_sOutput;
};

inline bool xIsProgramOnPath(char const* program)
{
    char const* const szPath = std::getenv("PATH");
    std::string const sPath = szPath ? szPath : "/usr/bin:/bin";
    std::string::size_type uStart = 0;
    while (uStart <= sPath.size())
    {
        std::string::size_type const uEnd = std::min(sPath.find(':', uStart), sPath.size());
        std::string const sFile = sPath.substr(uStart, uEnd - uStart) + "/" + program;
        if (access(sFile.c_str(), X_OK) == 0)
            return true;
        uStart = uEnd + 1;
    }
    return false;
}

inline bool xHasXDisplay()
{
    char const* const szDisplay = std::getenv("DISPLAY");
    return szDisplay && *szDisplay;
}

// Whether the launcher can open its window here.
inline bool xCanRunLauncher()
{
    return xHasXDisplay() || xIsProgramOnPath("xvfb-run");
}

inline std::string xQuoteForShell(std::string const& text)
{
    std::string sQuoted = "'";
    for (char const c : text)
        sQuoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return sQuoted + "'";
}

// The launcher and its arguments as one shell command.
inline std::string xLauncherCommand(std::string const& launcher, std::vector<std::string> const& arguments)
{
    std::string sLauncher = xQuoteForShell(launcher);
    for (std::string const& sArgument : arguments)
    {
        sLauncher += ' ';
        sLauncher += xQuoteForShell(sArgument);
    }
    return sLauncher;
}

// Runs a shell command, under xvfb-run when there is no X display; standard
// error joined to the output. The exit code is the command's.
inline xSLauncherRunResult xRunWithDisplay(std::string const& command)
{
    std::string sCommand;
    if (!xHasXDisplay())
        sCommand = "xvfb-run -a -s '-screen 0 1280x1024x24' ";
    sCommand += command + " 2>&1";
    xSLauncherRunResult oResult;
    std::FILE* const pPipe = popen(sCommand.c_str(), "r");
    if (!pPipe)
        return oResult;
    char acBuffer[4096];
    for (std::size_t uRead; (uRead = std::fread(acBuffer, 1, sizeof(acBuffer), pPipe)) > 0;)
        oResult.m_sOutput.append(acBuffer, uRead);
    int const iStatus = pclose(pPipe);
    oResult.m_iExitCode = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    return oResult;
}

// The launcher with the arguments, standard error joined to the output. A
// companion program, when given, runs beside it on the same display; the
// exit code is the launcher's.
inline xSLauncherRunResult xRunLauncher(std::string const& launcher, std::vector<std::string> const& arguments,
                                        std::string const& companion = std::string())
{
    std::string const sLauncher = xLauncherCommand(launcher, arguments);
    if (companion.empty())
        return xRunWithDisplay(sLauncher);
    return xRunWithDisplay("sh -c " + xQuoteForShell(sLauncher + " & " + xQuoteForShell(companion) + "; wait $!"));
}

// The launcher with the arguments, sent the signal (a kill(1) name, "TERM")
// once its output, kept in the log file, holds the awaited text; given up
// waiting when it ends first or after a minute.
inline xSLauncherRunResult xRunLauncherAndSignal(std::string const& launcher, std::vector<std::string> const& arguments,
                                                 std::string const& log, std::string const& awaited,
                                                 std::string const& signal)
{
    std::string const sLog = xQuoteForShell(log);
    std::string const sScript =
        xLauncherCommand(launcher, arguments) + " >" + sLog + " 2>&1 & p=$!\n"
        "n=0\n"
        "while [ $n -lt 1200 ] && ! grep -q -F -e " + xQuoteForShell(awaited) +
        " -e 'kestrelmoor: frames shown:' " + sLog + "; do sleep 0.05; n=$((n + 1)); done\n"
        "kill -" + signal + " $p 2>/dev/null\n"
        "wait $p; s=$?\n"
        "cat " + sLog + "\n"
        "exit $s\n";
    return xRunWithDisplay("sh -c " + xQuoteForShell(sScript));
}
