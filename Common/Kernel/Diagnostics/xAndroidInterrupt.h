// The fatal stop: called where a state is impossible; it never returns.
#pragma once

// Logs the stop with the caller's function signature, source unit and line,
// then ends this process with SIGABRT. Engine code reaches it through
// xFATAL_STOP or xFATAL_STOP_AT, which fill the place in themselves.
[[noreturn]] void _xAndroidInterrupt(char const* function, char const* file, unsigned int line);

// The place of a call as the compiler sees it. A parameter defaulted to
// xSCallPlace::Here() receives the place of its caller, so a helper that
// stops reports the line that called it.
struct xSCallPlace
{
    static constexpr xSCallPlace Here(char const* function = __builtin_FUNCTION(), char const* file = __builtin_FILE(),
                                      unsigned int line = __builtin_LINE())
    {
        return xSCallPlace{function, file, line};
    }

    char const* m_szFunction;
    char const* m_szFile;
    unsigned int m_uLine;
};

// The stop at this line of this function.
#define xFATAL_STOP() _xAndroidInterrupt(__PRETTY_FUNCTION__, __FILE__, __LINE__)
// The stop at a place received from a caller (an xSCallPlace).
#define xFATAL_STOP_AT(xPlace) _xAndroidInterrupt((xPlace).m_szFunction, (xPlace).m_szFile, (xPlace).m_uLine)
