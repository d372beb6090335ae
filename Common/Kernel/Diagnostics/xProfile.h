// The profiler hooks: named scopes, reported values and thread names. No
// profiler is linked on this platform, so every hook does nothing.
#pragma once

namespace xProfile
{
void SetThreadName(char const* name);
void ScopeBegin(char const* name);
void ScopeEnd();
void ReportValue(char const* name, float value);
void ReportValue(char const* name, unsigned int value);
// Once per frame, to send what was gathered.
void SyncUpdate();
} // namespace xProfile

// The profiler's start-up function (priority 9999).
void _xInitTermRemotery(bool start);
