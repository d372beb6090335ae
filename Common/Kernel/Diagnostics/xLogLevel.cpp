// Constant tables of the log levels and line ends.
#include "Common/Kernel/Diagnostics/xLogLevel.h"

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Values/xColor.h"

namespace
{
// Holds the constant tables behind the log levels and line ends, each indexed directly by its enum
// value. The entries must therefore stay in enum order, and a new level needs an entry in all
// three level tables.
constexpr xCTStr<char> c_asLabel[xSLogLevel::c_uCount] = {"Trace"_xs, "Debug"_xs, "Info"_xs,
                                                          "Warn"_xs,  "Error"_xs, "Fatal"_xs};
// Padded to equal width so that the text following a prefix lines up.
constexpr xCTStr<char> c_asPrefix[xSLogLevel::c_uCount] = {"TRACE   "_xs, "DEBUG   "_xs, "INFO    "_xs,
                                                           "WARN *  "_xs, "ERROR **"_xs, "FATAL *!"_xs};
// Constant-initialised, so usable by any other unit's start-up code.
constexpr xCColor c_acColor[xSLogLevel::c_uCount] = {xColors::White,  xColors::Cyan, xColors::Green,
                                                     xColors::Yellow, xColors::Red,  xColors::Red};
constexpr xCTStr<char> c_asEndOfLine[xSLogEndOfLine::c_uCount] = {""_xs, "\r"_xs, "\r\n"_xs, "\n"_xs};
} // namespace

xCTStr<char> const& xSLogLevel::GetLabel(unsigned int level)
{
    // The index is not checked here: callers must pass a value below c_uCount, as 6 is already
    // past the end.
    return c_asLabel[level];
}

xCTStr<char> const& xSLogLevel::GetPrefix(unsigned int level)
{
    return c_asPrefix[level];
}

xCColor const& xSLogLevel::GetColor(unsigned int level)
{
    // Error and Fatal share red, so the colour alone does not tell them apart.
    return c_acColor[level];
}

xCTStr<char> const& xSLogEndOfLine::GetText(unsigned int type)
{
    return c_asEndOfLine[type];
}
