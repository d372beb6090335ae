// The fatal stop: called where a state is impossible; it never returns.
#pragma once

// Logs the stop with the caller's function signature, source unit and line,
// then ends this process with SIGABRT.
[[noreturn]] void _xAndroidInterrupt(char const* function, char const* file, unsigned int line);
