// The tone player, run as a program: its capture reads back with the right
// length and level, and with playback asked and no sound server it says so
// once and plays silently to its end.
#include "Host/FMod/xFModTestSupport.h"

#include <sys/wait.h>

#include <algorithm>

#include <cstdio>
#include <string>

namespace xFModTest
{
namespace
{
class xCFModToneToolTest : public xCFModTest
{
protected:
    // The exit status; stderr goes to a file in the test folder.
    int RunTool(std::string const& arguments, std::string const& environment = "")
    {
        std::string const sCommand = environment + " " X_FMOD_TONE_PATH " " + arguments + " 2>" + Path("stderr.txt");
        return WEXITSTATUS(std::system(sCommand.c_str()));
    }
    std::string Stderr() const
    {
        std::vector<uint8_t> const vBytes = ReadBytes(Path("stderr.txt"));
        return std::string(vBytes.begin(), vBytes.end());
    }
};

TEST_F(xCFModToneToolTest, ItsCaptureHasTheToneLengthAndLevel)
{
    ASSERT_EQ(RunTool("--seconds 0.5 --audio-capture " + Path("tone.wav")), 0) << Stderr();
    int iRate = 0, iChannels = 0;
    std::vector<float> const vCapture = ReadCapture(Path("tone.wav"), &iRate, &iChannels);
    EXPECT_EQ(iRate, 48000);
    EXPECT_EQ(iChannels, 2);
    // Half a second of tone, mixed in whole steps.
    EXPECT_NEAR(double(vCapture.size() / 2), 24000.0, double(c_iStepFrames));
    EXPECT_NEAR(Rms(vCapture, 0, 0, 24000), 0.3536, 0.007);
    EXPECT_NEAR(Rms(vCapture, 1, 0, 24000), 0.3536, 0.007);
}

TEST_F(xCFModToneToolTest, WithNoSoundServerItLogsOneLineAndGoesOnSilently)
{
    // A server address where none listens.
    std::string const sEnvironment = "PULSE_SERVER=unix:" + Path("no-server") + " PULSE_AUTOSPAWN=0";
    ASSERT_EQ(RunTool("--seconds 0.2 --audio --audio-capture " + Path("tone.wav"), sEnvironment), 0) << Stderr();
    std::string const sLog = Stderr();
    EXPECT_NE(sLog.find("no sound server"), std::string::npos) << sLog;
    EXPECT_EQ(std::count(sLog.begin(), sLog.end(), '\n'), 1) << sLog;
    // The capture goes on without the server, on the real clock: from the
    // tone's start, which may follow a block of silence the thread mixed first.
    std::vector<float> const vCapture = ReadCapture(Path("tone.wav"));
    size_t uStart = 0;
    while (2 * uStart < vCapture.size() && vCapture[2 * uStart] == 0.0f)
        ++uStart;
    EXPECT_LT(uStart, size_t(4800));
    EXPECT_NEAR(Rms(vCapture, 0, uStart, uStart + 9600), 0.3536, 0.01);
}
} // namespace
} // namespace xFModTest
