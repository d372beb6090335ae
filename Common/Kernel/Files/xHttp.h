// HTTP downloads, which fail on this platform: nothing is ever fetched.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

template <class... TArgs>
inline bool _xHttpDownload(TArgs const&...)
{
    return false;
}

namespace xHttp
{
bool GetContent(char const* host, char const* path, xCTString<char>& content, char const* headers, bool secure,
                char const* user, char const* password);
// Cuts the host name out of an "http://" or "https://" address; false for any
// other address and, on this platform, for every address.
bool GetContent(xCTStr<char> const& url, xCTString<char>& content, char const* headers, char const* user,
                char const* password);
bool DownloadFile(char const* host, char const* path, char const* targetFile);
// The same for "http://" addresses only.
bool DownloadFile(xCTStr<char> const& url, char const* targetFile);
} // namespace xHttp
