// HTTP fails on this platform, whatever the address.
#include "Common/Kernel/Files/xHttp.h"

#include <gtest/gtest.h>

// Sends whole addresses and separate host and path pairs to the HTTP calls and expects false from
// each one. The loop also checks that a failed request leaves the caller's string as it was.
TEST(xHttpTest, EveryRequestFailsAndLeavesTheContent)
{
    char const* const aszUrl[] = {"http://example.invalid/page",
                                  "https://example.invalid",
                                  "http:///nohost",
                                  "ftp://example.invalid/file",
                                  "http:/",
                                  ""};
    for (char const* szUrl : aszUrl)
    {
        // Every address gets a fresh string, so a request that clears or overwrites it fails for
        // that address alone.
        xCTString<char> sContent("kept");
        EXPECT_FALSE(xHttp::GetContent(xCTStr<char>(szUrl), sContent, nullptr, nullptr, nullptr)) << szUrl;
        EXPECT_STREQ(sContent.Sz(), "kept");
        EXPECT_FALSE(xHttp::DownloadFile(xCTStr<char>(szUrl), "/nonexistent/target")) << szUrl;
    }
    // A view that ends before the path still splits inside its own length.
    xCTStr<char> const sHostOnly("http://example.invalid/page", 22);
    xCTString<char> sContent;
    EXPECT_FALSE(xHttp::GetContent(sHostOnly, sContent, nullptr, nullptr, nullptr));

    EXPECT_FALSE(xHttp::GetContent("example.invalid", "/", sContent, nullptr, true, nullptr, nullptr));
    EXPECT_FALSE(xHttp::DownloadFile("example.invalid", "/", "/nonexistent/target"));
    EXPECT_FALSE(_xHttpDownload("http://example.invalid", 3, true));
}
