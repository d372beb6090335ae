// A virtual X server (Xvfb) for every run of a benchmark program: started on
// first use, stopped at the program's end; its display number is what it
// writes to the pipe it is given.
#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

class xCVirtualDisplay
{
public:
    static xCVirtualDisplay& Get()
    {
        static xCVirtualDisplay s_oDisplay;
        return s_oDisplay;
    }
    bool IsReady() const { return !m_sDisplay.empty(); }
    std::string const& GetName() const { return m_sDisplay; }

    ~xCVirtualDisplay()
    {
        if (m_iPid > 0)
        {
            kill(m_iPid, SIGTERM);
            waitpid(m_iPid, nullptr, 0);
        }
    }

private:
    xCVirtualDisplay()
    {
        int aiPipe[2];
        if (pipe(aiPipe) != 0)
            return;
        m_iPid = fork();
        if (m_iPid == 0)
        {
            close(aiPipe[0]);
            std::string const sFd = std::to_string(aiPipe[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", sFd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(aiPipe[1]);
        // The server writes the number and its line end apart: the pipe stays
        // open to the line end, or the server's second write fails and ends it.
        char acNumber[32] = {};
        size_t uRead = 0;
        while (m_iPid > 0 && uRead < sizeof(acNumber) - 1 && !std::memchr(acNumber, '\n', uRead))
        {
            ssize_t const iRead = read(aiPipe[0], acNumber + uRead, sizeof(acNumber) - 1 - uRead);
            if (iRead <= 0)
                break;
            uRead += size_t(iRead);
        }
        close(aiPipe[0]);
        if (std::memchr(acNumber, '\n', uRead))
            m_sDisplay = ":" + std::string(acNumber, std::strcspn(acNumber, "\n"));
    }

    pid_t m_iPid = -1;
    std::string m_sDisplay;
};

// Runs the program (arguments[0]) on the display, its output and errors into
// the file output; true when it exited with 0, its resource use in usage.
inline bool xRunOnVirtualDisplay(xCVirtualDisplay const& display, std::vector<std::string> arguments,
                                 std::string const& output, struct rusage& usage)
{
    pid_t const iPid = fork();
    if (iPid == 0)
    {
        setenv("DISPLAY", display.GetName().c_str(), 1);
        if (!std::freopen(output.c_str(), "w", stdout) || dup2(fileno(stdout), 2) < 0)
            _exit(126);
        std::vector<char*> vArgv;
        for (std::string& rArgument : arguments)
            vArgv.push_back(rArgument.data());
        vArgv.push_back(nullptr);
        execv(vArgv[0], vArgv.data());
        _exit(127);
    }
    int iStatus = 0;
    usage = {};
    return iPid > 0 && wait4(iPid, &iStatus, 0, &usage) == iPid && WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0;
}
