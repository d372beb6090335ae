// The device's system log as the engine writes to it.
#pragma once

namespace xAndroid
{
// Writes text at an Android priority with a tag; returns the log call's result.
int LogMsg(int priority, char const* tag, char const* text);
// Writes text at error priority with the tag "xAndroidLog".
int LogErrorMsg(char const* text);
// The call stack is not logged on this platform.
void LogBacktrace();
} // namespace xAndroid
