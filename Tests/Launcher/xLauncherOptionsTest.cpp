// The launcher's options: values taken, defaults kept, bad input refused with
// a reason.
#include "Platform/Host/Launcher/xLauncherOptions.h"

#include "Tests/Launcher/xLauncherTestFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <vector>

namespace
{
// Runs the option parser the way a command line would, so each parsing test can state its
// arguments as a braced list and then read the filled options or the error text. The list starts
// at the first option, with no program name in front, and an empty list passes a count of 0.
// Refusals are judged by the return value together with the reason left in the error string. The
// screenshot path test goes around this helper, setting the field itself and calling the separate
// check that looks at the file system.
bool Parse(std::vector<char const*> const& arguments, xLauncher::xSLauncherOptions& options, std::string& error)
{
    return xLauncher::ParseLauncherOptions(int(arguments.size()), arguments.data(), options, error);
}
} // namespace

TEST(xLauncherOptionsTest, TakesEveryOption)
{
    xLauncher::xSLauncherOptions oOptions;
    std::string sError;
    // Values differ from the defaults wherever the next test pins one, so an option that was
    // ignored would show. The flag --java-init-fails sits between options with values to show that
    // it takes none, and the value of --args starts with a dash and holds a space yet stays one
    // string.
    ASSERT_TRUE(Parse({"--assets", "a", "--data", "d", "--frames", "120", "--screenshot", "s.png", "--size", "320x200",
                       "--script", "s.txt", "--locale", "fr_FR", "--java-init-fails", "--library", "l.so", "--entry", "e",
                       "--args", "-kmsku=Steam -kmpreload"},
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
    EXPECT_EQ(oOptions.m_sArgs, "-kmsku=Steam -kmpreload");
}

TEST(xLauncherOptionsTest, DefaultsWithoutArguments)
{
    xLauncher::xSLauncherOptions oOptions;
    std::string sError;
    ASSERT_TRUE(Parse({}, oOptions, sError));
    // Zero can only mean that no count was given, since "--frames 0" is refused.
    EXPECT_EQ(oOptions.m_uFrames, 0u);
    EXPECT_EQ(oOptions.m_iWidth, 1280);
    EXPECT_EQ(oOptions.m_iHeight, 720);
    EXPECT_EQ(oOptions.m_sLocale, "en_GB");
    EXPECT_EQ(oOptions.m_sEntry, "ANativeActivity_onCreate");
    EXPECT_FALSE(oOptions.m_bJavaInitFails);
}

TEST(xLauncherOptionsTest, TakesTheAudioOptions)
{
    xLauncher::xSLauncherOptions oOptions;
    std::string sError;
    ASSERT_TRUE(Parse({}, oOptions, sError));
    EXPECT_FALSE(oOptions.m_bAudio);
    EXPECT_EQ(oOptions.m_sAudioCapture, "");
    ASSERT_TRUE(Parse({"--audio", "--audio-capture", "mix.wav"}, oOptions, sError)) << sError;
    EXPECT_TRUE(oOptions.m_bAudio);
    EXPECT_EQ(oOptions.m_sAudioCapture, "mix.wav");
    // A fresh object, because oOptions already holds "mix.wav" from the parse before.
    xLauncher::xSLauncherOptions oMissing;
    EXPECT_FALSE(Parse({"--audio-capture"}, oMissing, sError));
    EXPECT_EQ(sError, "--audio-capture needs a value");
    EXPECT_NE(std::string(xLauncher::GetLauncherUsage()).find("--audio-capture FILE.wav"), std::string::npos);
}

TEST(xLauncherOptionsTest, RefusesBadInput)
{
    struct xSCase
    {
        std::vector<char const*> m_vArguments;
        char const* m_szReason;
    };
    // "--frame" shows that a shortened name is not accepted for "--frames". The twenty-digit count
    // is above the largest 64-bit value, 18446744073709551615, so it must be refused rather than
    // wrapped. "100000x10" has two positive numbers and is still refused, so a size has an upper
    // limit too.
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
        // rfind from position 0 can match only at the start, so the message may go on after the
        // reason listed.
        EXPECT_EQ(sError.rfind(oCase.m_szReason, 0), 0u) << sError;
    }
}

TEST(xLauncherOptionsTest, AScreenshotPathIsCheckedBeforeTheRun)
{
    xCLauncherTestFolder const oFolder;
    std::string const sRoot = oFolder.Path();
    ASSERT_EQ(mkdir((sRoot + "/shots").c_str(), 0755), 0);
    // The temporary stream closes at the end of the statement, so the file is there before any
    // case runs. It serves as a parent that is not a folder, in "/file/new.png".
    std::ofstream(sRoot + "/file") << "x";
    std::ofstream(sRoot + "/old.png") << "x";
    // Special files are made here, never under /dev.
    ASSERT_EQ(mkfifo((sRoot + "/fifo.png").c_str(), 0644), 0);
    // The target is relative to the link's own folder, so this link leads to a regular file, and
    // only a check of the link itself can refuse it.
    ASSERT_EQ(symlink("old.png", (sRoot + "/link.png").c_str()), 0);
    // Following this link finds nothing, which would look the same as a new file that may be
    // created.
    ASSERT_EQ(symlink("gone.png", (sRoot + "/dangling.png").c_str()), 0);
    struct xSCase
    {
        std::string m_sPath;
        // Empty when the path is taken.
        char const* m_szReason;
    };
    // An empty path is accepted, as no screenshot is asked for. "/shots" has no .png ending
    // either, yet the expected reason is the directory, so that reason comes before the one about
    // the name. "/NEW.PNG" shows that the ending's case does not matter, and "/.png" that an
    // ending alone is not a name.
    xSCase const aCases[] = {
        {"", ""},
        {sRoot + "/new.png", ""},
        {sRoot + "/old.png", ""},
        {sRoot + "/shots/../new.png", ""},
        {sRoot + "/shots", "Is a directory"},
        {sRoot + "/shots/", "Is a directory"},
        {sRoot + "/missing/new.png", "No such file or directory"},
        {sRoot + "/file/new.png", "Not a directory"},
        {sRoot + "/NEW.PNG", ""},
        // Only PNG is written, whatever the name says.
        {sRoot + "/new.jpg", "only PNG is written (name it .png)"},
        {sRoot + "/png", "only PNG is written (name it .png)"},
        {sRoot + "/.png", "only PNG is written (name it .png)"},
        // The new file would replace these, not write through them.
        {sRoot + "/fifo.png", "not a regular file"},
        {sRoot + "/link.png", "not a regular file"},
        {sRoot + "/dangling.png", "not a regular file"},
    };
    for (xSCase const& oCase : aCases)
    {
        xLauncher::xSLauncherOptions oOptions;
        oOptions.m_sScreenshot = oCase.m_sPath;
        std::string sError;
        bool const bTaken = xLauncher::CheckLauncherScreenshotPath(oOptions, sError);
        if (!*oCase.m_szReason)
        {
            EXPECT_TRUE(bTaken) << oCase.m_sPath << ": " << sError;
            continue;
        }
        EXPECT_FALSE(bTaken) << oCase.m_sPath;
        // The whole message is compared here, so the path must appear in it exactly as it was
        // given.
        EXPECT_EQ(sError, "cannot write the screenshot \"" + oCase.m_sPath + "\": " + oCase.m_szReason);
    }
}
