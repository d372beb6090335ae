// Building the description of a child process.
#include "Common/Kernel/Threads/xAsyncProcessArg.h"

// Gathers what a child process is to be started with; nothing here starts it. Both modes begin at
// 0 and the standard handles are in use until ForceStdHandles replaces all three together.
// Environment entries accumulate with no check for a repeated name.
xCAsyncProcessArg::xCAsyncProcessArg(xCTStr<char> const& command, xCTStr<char> const& arguments, bool wait)
    : m_sCommand(command), m_sArguments(arguments), m_bWait(wait), m_uConsoleMode(0), m_uWindowMode(0),
      m_bUseStdHandles(true), m_pStdInput(nullptr), m_pStdOutput(nullptr), m_pStdError(nullptr)
{
}

void xCAsyncProcessArg::AddEnvironmentVariable(xCTStr<char> const& entry)
{
    m_vEnvironment.AddCopy(xCTString<char>(entry));
}

void xCAsyncProcessArg::AddEnvironmentVariable(xCTStr<char> const& name, xCTStr<char> const& value)
{
    // Built in place inside the vector: name "A" and value "1" give "A=1".
    xCTString<char>& sEntry = m_vEnvironment.Add();
    sEntry.AddStr(name);
    sEntry.AddChar('=');
    sEntry.AddStr(value);
}

void xCAsyncProcessArg::ForceStdHandles(void* input, void* output, void* error)
{
    m_bUseStdHandles = false;
    m_pStdInput = input;
    m_pStdOutput = output;
    m_pStdError = error;
}
