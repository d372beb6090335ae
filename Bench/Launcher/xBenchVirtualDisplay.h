// A virtual X server (Xvfb) for every run of a benchmark program: started on
// first use, stopped at the program's end; its display number is what it
// writes to the pipe it is given.
#pragma once

#include <csignal>
#include <cstring>
#include <string>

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
        char acNumber[32] = {};
        ssize_t const iRead = m_iPid > 0 ? read(aiPipe[0], acNumber, sizeof(acNumber) - 1) : -1;
        close(aiPipe[0]);
        if (iRead > 0)
            m_sDisplay = ":" + std::string(acNumber, std::strcspn(acNumber, "\n"));
    }

    pid_t m_iPid = -1;
    std::string m_sDisplay;
};
