// The launcher's options: values taken, defaults kept, bad input refused with
// a reason.
#include "Platform/Host/Launcher/xLauncherOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
bool Parse(std::vector<char const*> const& arguments, xLauncher::xSLauncherOptions& options, std::string& error)
{
    return xLauncher::ParseLauncherOptions(int(arguments.size()), arguments.data(), options, error);
}
} // namespace

TEST(xLauncherOptionsTest, TakesEveryOption)
{
    xLauncher::xSLauncherOptions oOptions;
    std::string sError;
    ASSERT_TRUE(Parse({"--assets", "a", "--data", "d", "--frames", "120", "--screenshot", "s.png", "--size", "320x200",
                       "--script", "s.txt", "--locale", "fr_FR", "--java-init-fails", "--library", "l.so", "--entry", "e"},
                      oOptions, sError))
        << sError;
    EXPECT_EQ(oOptions.m_sAssets, "a");
    EXPECT_EQ(oOptions.m_sData, "d");
    EXPECT_EQ(oOptions.m_uFrames, 120u);
    EXPECT_EQ(oOptions.m_sScreenshot, "s.png");
    EXPECT_EQ(oOptions.m_iWidth, 320);
    EXPECT_EQ(oOptions.m_iHeight, 200);
    EXPECT_EQ(oOptions.m_sScript, "s.txt");
    EXPECT_EQ(oOptions.m_sLocale, "fr_FR");
    EXPECT_TRUE(oOptions.m_bJavaInitFails);
    EXPECT_EQ(oOptions.m_sLibrary, "l.so");
    EXPECT_EQ(oOptions.m_sEntry, "e");
}

TEST(xLauncherOptionsTest, DefaultsWithoutArguments)
{
    xLauncher::xSLauncherOptions oOptions;
    std::string sError;
    ASSERT_TRUE(Parse({}, oOptions, sError));
    EXPECT_EQ(oOptions.m_uFrames, 0u);
    EXPECT_EQ(oOptions.m_iWidth, 1280);
    EXPECT_EQ(oOptions.m_iHeight, 720);
    EXPECT_EQ(oOptions.m_sLocale, "en_GB");
    EXPECT_EQ(oOptions.m_sEntry, "ANativeActivity_onCreate");
    EXPECT_FALSE(oOptions.m_bJavaInitFails);
}

TEST(xLauncherOptionsTest, RefusesBadInput)
{
    struct xSCase
    {
        std::vector<char const*> m_vArguments;
        char const* m_szReason;
    };
    xSCase const aCases[] = {
        {{"--frame", "3"}, "unknown option \"--frame\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--assets", ""}, "--assets needs a value"},
        {{"--frames", "0"}, "--frames takes a positive number"},
        {{"--frames", "-4"}, "--frames takes a positive number"},
        {{"--frames", "12x"}, "--frames takes a positive number"},
        {{"--frames", "99999999999999999999"}, "--frames takes a positive number"},
        {{"--size", "640"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "0x480"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "x480"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "640x"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "100000x10"}, "--size takes WIDTHxHEIGHT"},
        {{"--locale", "en-GB"}, "--locale takes ll_CC"},
        {{"--locale", "EN_gb"}, "--locale takes ll_CC"},
        {{"--locale", "en_GBR"}, "--locale takes ll_CC"},
    };
    for (xSCase const& oCase : aCases)
    {
        xLauncher::xSLauncherOptions oOptions;
        std::string sError;
        EXPECT_FALSE(Parse(oCase.m_vArguments, oOptions, sError)) << oCase.m_vArguments[0];
        EXPECT_EQ(sError.rfind(oCase.m_szReason, 0), 0u) << sError;
    }
}
