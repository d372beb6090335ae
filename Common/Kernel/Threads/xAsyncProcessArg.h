// The description of a child process to start: command, arguments,
// environment, console and window modes and the standard handles.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

class xCAsyncProcessArg
{
public:
    xCAsyncProcessArg(xCTStr<char> const& command, xCTStr<char> const& arguments, bool wait);

    // Modes 0 to 2.
    void SetConsole(unsigned int mode) { m_uConsoleMode = mode; }
    void SetWindowMode(unsigned int mode) { m_uWindowMode = mode; }
    // A whole "name=value" entry.
    void AddEnvironmentVariable(xCTStr<char> const& entry);
    void AddEnvironmentVariable(xCTStr<char> const& name, xCTStr<char> const& value);
    // The child then uses these handles rather than the standard ones.
    void ForceStdHandles(void* input, void* output, void* error);

    xCTString<char> const& GetCommand() const { return m_sCommand; }
    xCTString<char> const& GetArguments() const { return m_sArguments; }
    bool MustWait() const { return m_bWait; }
    xCTVector<xCTString<char>> const& GetEnvironment() const { return m_vEnvironment; }
    unsigned int GetConsoleMode() const { return m_uConsoleMode; }
    unsigned int GetWindowMode() const { return m_uWindowMode; }
    bool UsesStdHandles() const { return m_bUseStdHandles; }
    void* GetStdInput() const { return m_pStdInput; }
    void* GetStdOutput() const { return m_pStdOutput; }
    void* GetStdError() const { return m_pStdError; }

private:
    xCTString<char> m_sCommand;
    xCTString<char> m_sArguments;
    bool m_bWait;
    xCTVector<xCTString<char>> m_vEnvironment;
    unsigned int m_uConsoleMode;
    unsigned int m_uWindowMode;
    bool m_bUseStdHandles;
    void* m_pStdInput;
    void* m_pStdOutput;
    void* m_pStdError;
};
