// The severity of a game-report entry: its label, editor icon and the log
// level its message goes to. Higher values are more severe.
#pragma once

#include "Common/Kernel/Diagnostics/xLogLevel.h"
#include "Common/Kernel/Strings/xStr.h"

class xISerializer;

struct xSGameReportLevel
{
    enum EType
    {
        eInfo = 0,
        eWarning = 1,
        eError = 2
    };
    static constexpr unsigned int c_uCount = 3;

    // "Info", "Warn", "Error"; the empty text for any other value.
    static xCTStr<char> const& GetLabel(EType level);
    static xCTStr<char> const& GetIcon(EType level);
    // Info, Warn and Error; Error for any other value.
    static xSLogLevel::EType GetLogLevel(EType level);
    // An unsigned 32-bit value. Loading refuses a value above eError (logged,
    // the level left unchanged).
    static bool Serialize(xISerializer& serializer, EType& level, char const* name);
};
