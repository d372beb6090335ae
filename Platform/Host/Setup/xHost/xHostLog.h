// What the host sets up of the system log stand-in: a sink that receives
// every line in place of standard error, so tests can read what was logged.
#pragma once

namespace xHost
{
using xTLogSink = void (*)(int priority, char const* tag, char const* text, void* data);
// Null restores standard error. The sink is called under the log's lock.
void SetLogSink(xTLogSink sink, void* data);
} // namespace xHost
