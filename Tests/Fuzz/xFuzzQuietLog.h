// The engine's log during fuzzing: damaged inputs log an error each, and
// printing them would take most of a run. A crash report still goes to
// standard error.
#pragma once

#include <xHost/xHostLog.h>

inline void xFuzzQuietLog()
{
    xHost::SetLogSink([](int, char const*, char const*, void*) {}, nullptr);
}
