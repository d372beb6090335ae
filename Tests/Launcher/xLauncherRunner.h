// Runs the launcher as a user would, under xvfb-run when there is no X
// display, and collects its exit code and everything it printed.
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

// The launcher with the arguments, standard error joined to the output. A
// companion program, when given, runs beside it on the same display; the
// exit code is the launcher's.
inline xSLauncherRunResult xRunLauncher(std::string const& launcher, std::vector<std::string> const& arguments,
                                        std::string const& companion = std::string())
{
    std::string sLauncher = xQuoteForShell(launcher);
    for (std::string const& sArgument : arguments)
    {
        sLauncher += ' ';
        sLauncher += xQuoteForShell(sArgument);
    }
    std::string sCommand;
    if (!xHasXDisplay())
        sCommand = "xvfb-run -a -s '-screen 0 1280x1024x24' ";
    if (companion.empty())
        sCommand += sLauncher;
    else
    {
        sCommand += "sh -c ";
        sCommand += xQuoteForShell(sLauncher + " & " + xQuoteForShell(companion) + "; wait $!");
    }
    sCommand += " 2>&1";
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
