// The engine's log: a line at one of the engine's levels, under the tag of
// the unit that writes it, sent to the device's system log.
#pragma once

#include "Common/Kernel/Diagnostics/xLogLevel.h"

// Formats with the printf rules; returns the system log's result.
int xLog(xSLogLevel::EType level, char const* tag, char const* format, ...) __attribute__((format(printf, 3, 4)));
// Writes the text as it is, for a line that was composed already.
int xLogText(xSLogLevel::EType level, char const* tag, char const* text);
// Whether a line at the level under the tag is written: lines below the
// default level only when the device's setting for the tag lets them through,
// so that costly diagnostics are composed only when someone reads them.
bool xLogIsOn(xSLogLevel::EType level, char const* tag, xSLogLevel::EType defaultLevel);
