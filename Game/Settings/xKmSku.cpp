// The edition text, its detection and its queries.
#include "Game/Settings/xKmSku.h"

#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Application/xDevice.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Game/Settings/xKmSettings.h"

#include <cstring>

// Shares the constant's characters until the edition changes.
xCTString<char> g_sKmSku(xKmSku::Android);

namespace
{
// The length test must come first: it keeps memcmp from reading past a text shorter than the head.
// "AndroidChina" against "Android" compares 7 bytes and passes, while "Ps4" fails on its length
// alone.
bool _xStartsWith(xCTStr<char> const& text, xCTStr<char> const& head)
{
    return text.GetLength() >= head.GetLength() && std::memcmp(text.Sz(), head.Sz(), head.GetLength()) == 0;
}

bool _xEndsWith(xCTStr<char> const& text, xCTStr<char> const& tail)
{
    // Compares only the last bytes: for "AndroidChina" and "China" the comparison starts at offset
    // 12 - 5 = 7. Without the length test a shorter text would give an offset before its own
    // start.
    return text.GetLength() >= tail.GetLength() &&
           std::memcmp(text.Sz() + text.GetLength() - tail.GetLength(), tail.Sz(), tail.GetLength()) == 0;
}

constexpr xCTStr<char> c_sChina = "China"_xs;
constexpr xCTStr<char> c_sTaiwan = "Taiwan"_xs;

xCGlobalFunction s_oClearSku(&_xKmClearSku, 9999u, "KmClearSku");
} // namespace

void xKmSku::Detect()
{
    bool bPackageDecided = false;
    if (xAndroid::GetPackageName() == c_sChinaPackageName)
    {
        g_sKmSku = AndroidChina;
        bPackageDecided = true;
    }
    if (xCCommandLine const* const pLine = xCCommandLine::GetInstance())
        // "-kmsku=" alone names no edition.
        if (char const* const szValue = pLine->FindValue(c_sCommandLineSwitch); szValue && *szValue)
        {
            // The value is taken as typed and is not checked against the known editions. The tests
            // are case-sensitive, so "steam" makes every Is query below false.
            g_sKmSku = xCTStr<char>(szValue);
            xLog(xSLogLevel::Info, "xKmSku", "edition %s from the command line", g_sKmSku.Sz());
            return;
        }
    if (!bPackageDecided && xKmIsConfigFileAvailable())
    {
        // Read into a local text first, so a failed read leaves the current edition as it was.
        xCTString<char> sSku;
        if (xKmGetConfigFile().ReadString("Build", "Sku", sSku))
            g_sKmSku = sSku;
    }
    xLog(xSLogLevel::Info, "xKmSku", "edition %s", g_sKmSku.Sz());
}

xCTStr<char> const& xKmSku::Get() { return g_sKmSku; }

bool xKmSku::IsTablet() { return _xStartsWith(g_sKmSku, Android) || _xStartsWith(g_sKmSku, Ios); }
bool xKmSku::IsLowMemory() { return IsTablet(); }
bool xKmSku::IsAndroid() { return _xStartsWith(g_sKmSku, Android); }
bool xKmSku::IsIos() { return _xStartsWith(g_sKmSku, Ios); }
bool xKmSku::IsChina() { return _xEndsWith(g_sKmSku, c_sChina); }
bool xKmSku::IsChinaTapTap() { return IsChina(); }
bool xKmSku::IsTaiwan() { return _xEndsWith(g_sKmSku, c_sTaiwan); }
// Unlike the prefix and suffix tests, a longer text fails here: "SteamChina" would pass IsChina
// but not IsSteam.
bool xKmSku::IsXOne() { return g_sKmSku == XOne; }
bool xKmSku::IsPs4() { return g_sKmSku == Ps4; }
bool xKmSku::IsSteam() { return g_sKmSku == Steam; }
bool xKmSku::IsSwitch() { return g_sKmSku == Switch; }

void _xKmClearSku(bool start)
{
    // The call with start true must leave the text alone, or Detect's result could be lost. Once
    // the text is empty, every Is query gives false.
    if (!start)
        g_sKmSku.Resize(0);
}
