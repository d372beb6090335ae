// The game-report levels: texts, icons, log levels and stored form.
#include "Common/Game/Framework/xGameReportLevel.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"

namespace
{
xCTStr<char> const& _Pick(xCTStr<char> const (&texts)[xSGameReportLevel::c_uCount], xSGameReportLevel::EType level)
{
    // Static because the function returns a reference, which must stay valid after the call; the
    // callers' arrays are static for the same reason.
    static xCTStr<char> const s_sNone;
    return unsigned(level) < xSGameReportLevel::c_uCount ? texts[level] : s_sNone;
}
} // namespace

xCTStr<char> const& xSGameReportLevel::GetLabel(EType level)
{
    // The level is the index, so the texts must stay in the order of the enum values.
    static xCTStr<char> const s_asLabels[c_uCount] = {xCTStr<char>("Info", true, true), xCTStr<char>("Warn", true, true),
                                                      xCTStr<char>("Error", true, true)};
    return _Pick(s_asLabels, level);
}

xCTStr<char> const& xSGameReportLevel::GetIcon(EType level)
{
    static xCTStr<char> const s_asIcons[c_uCount] = {xCTStr<char>("Editor/Icon/16-em-cross.png", true, true),
                                                     xIcons::Warning,
                                                     xCTStr<char>("Editor/Icon/icon_flag_red_16.png", true, true)};
    return _Pick(s_asIcons, level);
}

xSLogLevel::EType xSGameReportLevel::GetLogLevel(EType level)
{
    switch (level)
    {
    case eInfo:
        return xSLogLevel::Info;
    case eWarning:
        return xSLogLevel::Warn;
    case eError:
        // Errors leave the switch to share the return below with values outside the enum, such as
        // 3.
        break;
    }
    return xSLogLevel::Error;
}

bool xSGameReportLevel::Serialize(xISerializer& serializer, EType& level, char const* name)
{
    // The value passes through a plain unsigned, so a loaded number can be checked before it
    // becomes a level.
    unsigned int uValue = unsigned(level);
    if (!serializer.Serialize(uValue, name))
        return false;
    if (serializer.IsSaving())
        return true;
    // The caller's level is assigned only after this check. A loaded 2 becomes eError, while 3
    // makes the load fail.
    if (uValue >= c_uCount)
    {
        xLog(xSLogLevel::Error, "xGameReportLevel", "A game-report level of %u is not a level", uValue);
        return false;
    }
    level = EType(uValue);
    return true;
}
