// HTTP on this platform: addresses are split as for a real request, and the
// request itself fails without touching the network.
#include "Common/Kernel/Files/xHttp.h"

namespace
{
// Splits an address of the given scheme into its host name (cut at the first
// "/") and its path ("/" when there is none); false for another scheme or an
// empty host.
bool SplitUrl(xCTStr<char> const& url, xCTStr<char> const& scheme, xCTString<char>& host, xCTString<char>& path)
{
    if (url.GetLength() < scheme.GetLength() || !xCTStr<char>(url.Sz(), scheme.GetLength()).Equals(scheme))
        return false;
    xCTStr<char> const sRest = url + scheme.GetLength();
    // The search runs to the terminating zero, which may lie past the view.
    int iSlash = sRest.FindFirstIndex('/');
    if (iSlash >= int(sRest.GetLength()))
        iSlash = -1;
    unsigned const uHostLength = iSlash < 0 ? sRest.GetLength() : unsigned(iSlash);
    if (uHostLength == 0)
        return false;
    host.Assign(xCTStr<char>(sRest.Sz(), uHostLength));
    path.Assign(iSlash < 0 ? "/"_xs : sRest + iSlash);
    return true;
}
} // namespace

namespace xHttp
{
bool GetContent(char const*, char const*, xCTString<char>&, char const*, bool, char const*, char const*)
{
    return false;
}

bool GetContent(xCTStr<char> const& url, xCTString<char>& content, char const* headers, char const* user,
                char const* password)
{
    xCTString<char> sHost;
    xCTString<char> sPath;
    if (SplitUrl(url, "http://"_xs, sHost, sPath))
        return GetContent(sHost.Sz(), sPath.Sz(), content, headers, false, user, password);
    if (SplitUrl(url, "https://"_xs, sHost, sPath))
        return GetContent(sHost.Sz(), sPath.Sz(), content, headers, true, user, password);
    return false;
}

bool DownloadFile(char const*, char const*, char const*)
{
    return false;
}

bool DownloadFile(xCTStr<char> const& url, char const* targetFile)
{
    xCTString<char> sHost;
    xCTString<char> sPath;
    if (!SplitUrl(url, "http://"_xs, sHost, sPath))
        return false;
    return DownloadFile(sHost.Sz(), sPath.Sz(), targetFile);
}
} // namespace xHttp
