// The title page's screens on real frames (Android edition, 640 × 360, a
// fixed step of 30 frames a second): the volume set on the audio screen is
// written to the player's options and read back by the next run; the
// collection lights the set the player's profile has found; the extras open
// their bundled layouts; the options screen's buttons and the story letter's
// pages show their texts. Buttons are found by the layouts' rectangles, never
// by their texts' pixels.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Tests/Launcher/xLauncherBundledRun.h"
#include "Tests/Launcher/xLauncherTestFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
using xLauncherBundledRun::c_u32Height;
using xLauncherBundledRun::c_u32Width;
using xLauncherBundledRun::xSFrame;

// The title page lies in the menu veil, 50 pixels in from the sides and 10 from the top and bottom.
constexpr float c_fVeilX = 50.0f, c_fVeilY = 10.0f;
uint32_t TitleX(float left, float width) { return uint32_t(c_fVeilX + (left + width / 2.0f) * (c_u32Width - 2.0f * c_fVeilX)); }
uint32_t TitleY(float top, float height) { return uint32_t(c_fVeilY + (top + height / 2.0f) * (c_u32Height - 2.0f * c_fVeilY)); }
// A point of a full-screen layout's element, at the fractions (fx, fy) of it.
uint32_t ScreenX(float left, float width, float fx = 0.5f) { return uint32_t((left + width * fx) * c_u32Width); }
uint32_t ScreenY(float top, float height, float fy = 0.5f) { return uint32_t((top + height * fy) * c_u32Height); }

// The options screens' grid as the generator lays it: three columns, rows
// sharing 90 % of the height from 5 %, each part inset in its cell.
struct xSCell
{
    float m_fLeft, m_fTop, m_fWidth, m_fHeight;
};
xSCell OptionsCell(unsigned index, unsigned count)
{
    unsigned const uRows = (count + 2) / 3;
    float const fRow = 0.9f / float(uRows);
    return {float(index % 3) / 3.0f + 0.02f, 0.05f + fRow * float(index / 3), 1.0f / 3.0f - 0.04f, fRow * 0.8f};
}
// The options screen's twelve parts: "AUDIO" first, "BACK" last; the audio
// screen's four: "VOLUME" first, "BACK" last.
constexpr unsigned c_uOptionsParts = 12, c_uAudioParts = 4;

std::string Tap(int ms, uint32_t x, uint32_t y)
{
    return std::to_string(ms) + " tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
}
std::string TapCell(int ms, xSCell const& cell, float fx = 0.5f, float fy = 0.5f)
{
    return Tap(ms, ScreenX(cell.m_fLeft, cell.m_fWidth, fx), ScreenY(cell.m_fTop, cell.m_fHeight, fy));
}

bool Near(xSFrame const& frame, uint32_t x, uint32_t y, unsigned char r, unsigned char g, unsigned char b, int tolerance)
{
    return std::abs(frame.At(x, y, 0) - r) <= tolerance && std::abs(frame.At(x, y, 1) - g) <= tolerance &&
           std::abs(frame.At(x, y, 2) - b) <= tolerance;
}
std::string Rgb(xSFrame const& frame, uint32_t x, uint32_t y)
{
    return std::to_string(frame.At(x, y, 0)) + " " + std::to_string(frame.At(x, y, 1)) + " " +
           std::to_string(frame.At(x, y, 2));
}

class xLauncherMenusTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!xCanRunLauncher())
            GTEST_SKIP() << "no X display and no xvfb-run (Debian package xvfb): the launcher cannot open its window";
        ASSERT_TRUE(xLauncherBundledRun::CopyWithNewGame(m_oFolder.Path(), xDemoData::c_szNewGame));
    }
    // A cooking run (instant splashes) on a fixed step; the screenshot read back.
    void Run(char const* name, std::string const& script, xSFrame& frame)
    {
        std::string const sShot = m_oFolder.Path() + "/" + name + ".png";
        xSLauncherRunResult const oRun =
            xLauncherBundledRun::Run(m_oFolder.Path(), name, script, "-kmcook", {"--fixed-fps", "30"});
        m_sOutput = oRun.m_sOutput;
        ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        ASSERT_TRUE(xLauncherBundledRun::ReadFrame(sShot, frame)) << sShot;
    }
    std::string PlayerFile(char const* name) const { return m_oFolder.Path() + "/data/KestrelMoor/" + name; }

    xCLauncherTestFolder const m_oFolder;
    std::string m_sOutput;
};

// "OPTIONS" on the title page, then "AUDIO".
std::string OpenAudio()
{
    return Tap(1500, TitleX(0.05f, 0.2f), TitleY(0.45f, 0.08f)) + TapCell(2500, OptionsCell(0, c_uOptionsParts));
}
// The slider's knob: its left edge at the value along the slider, 5 % of it wide.
uint32_t KnobX(float value)
{
    xSCell const oVolume = OptionsCell(0, c_uAudioParts);
    return ScreenX(oVolume.m_fLeft, oVolume.m_fWidth, value + 0.025f);
}
uint32_t KnobY() { return ScreenY(OptionsCell(0, c_uAudioParts).m_fTop, OptionsCell(0, c_uAudioParts).m_fHeight); }
} // namespace

TEST_F(xLauncherMenusTest, TheVolumeSetOnTheAudioScreenIsWrittenAndReadBackByTheNextRun)
{
    xSFrame oFrame;
    // A tap at 0.3 of the slider, back to the options, back to the title page;
    // the write waits a second, the cooking run's new game follows.
    Run("volume",
        OpenAudio() + TapCell(3500, OptionsCell(0, c_uAudioParts), 0.3f) +
            TapCell(4200, OptionsCell(c_uAudioParts - 1, c_uAudioParts)) +
            TapCell(5500, OptionsCell(c_uOptionsParts - 1, c_uOptionsParts)) + "7500 quit\n",
        oFrame);
    EXPECT_TRUE(std::filesystem::is_regular_file(PlayerFile("GameOptions.xt"))) << m_sOutput;

    // The next run on the same player folder starts with that volume: the knob stands at 0.3.
    Run("reread", OpenAudio() + "4000 quit\n", oFrame);
    EXPECT_TRUE(Near(oFrame, KnobX(0.3f), KnobY(), 255, 255, 255, 24)) << Rgb(oFrame, KnobX(0.3f), KnobY());
    // Not where the default volume puts it.
    EXPECT_FALSE(Near(oFrame, KnobX(0.75f), KnobY(), 255, 255, 255, 24)) << Rgb(oFrame, KnobX(0.75f), KnobY());
}

// The options screen's buttons draw their texts: dark ink inside each
// shown button, centred on it, none in the band along its top.
TEST_F(xLauncherMenusTest, TheOptionsScreensButtonsDrawTheirTextCentred)
{
    xSFrame oFrame;
    Run("options", Tap(1500, TitleX(0.05f, 0.2f), TitleY(0.45f, 0.08f)) + "3000 quit\n", oFrame);
    // "AUDIO", "TEXTS" and "ACHIEVEMENTS", shown on this edition.
    for (unsigned uIndex : {0u, 1u, 7u})
    {
        xSCell const oCell = OptionsCell(uIndex, c_uOptionsParts);
        uint32_t const uLeft = ScreenX(oCell.m_fLeft, oCell.m_fWidth, 0.0f), uRight = ScreenX(oCell.m_fLeft, oCell.m_fWidth, 1.0f);
        uint32_t const uTop = ScreenY(oCell.m_fTop, oCell.m_fHeight, 0.0f), uBottom = ScreenY(oCell.m_fTop, oCell.m_fHeight, 1.0f);
        unsigned uInk = 0, uInkAtTop = 0;
        uint64_t uSumX = 0, uSumY = 0;
        for (uint32_t uY = uTop + 1; uY + 1 < uBottom; ++uY)
            for (uint32_t uX = uLeft + 1; uX + 1 < uRight; ++uX)
                if (Near(oFrame, uX, uY, 0, 0, 0, 60))
                {
                    ++uInk;
                    uSumX += uX;
                    uSumY += uY;
                    uInkAtTop += uY < uTop + 6 ? 1 : 0;
                }
        ASSERT_GT(uInk, 30u) << "button " << uIndex;
        EXPECT_EQ(uInkAtTop, 0u) << "button " << uIndex;
        EXPECT_NEAR(double(uSumX) / uInk, (uLeft + uRight) / 2.0, 0.15 * (uRight - uLeft)) << "button " << uIndex;
        EXPECT_NEAR(double(uSumY) / uInk, (uTop + uBottom) / 2.0, 0.2 * (uBottom - uTop)) << "button " << uIndex;
    }
}

// A player whose profile found the first letter of the main story (the
// house's letters): "COLLECTION" shows that set lit and the other grey. The
// profile is the text fixture turned into the player's binary file by the
// resource tool.
TEST_F(xLauncherMenusTest, TheCollectionLightsTheSetTheProfileFound)
{
    std::string const sFixture = X_LAUNCHER_FIXTURES_DIR "/ProfileOneLetterFound.xt";
    std::filesystem::create_directories(m_oFolder.Path() + "/data/KestrelMoor");
    xSLauncherRunResult const oConvert = xRunWithDisplay(xLauncherCommand(
        X_RESOURCE_TOOL_PATH, {"convert", "xCKmProfile", sFixture, PlayerFile("Profile.xb")}));
    ASSERT_EQ(oConvert.m_iExitCode, 0) << oConvert.m_sOutput;

    xSFrame oFrame;
    Run("collection", Tap(1500, TitleX(0.05f, 0.2f), TitleY(0.75f, 0.08f)) + "3000 quit\n", oFrame);
    // The touch layout: the main story on the left, the letter's pages on the
    // right; probed near their top-left corners, clear of their titles.
    uint32_t const uY = ScreenY(0.25f, 0.4f, 0.15f);
    uint32_t const uStoryX = ScreenX(0.05f, 0.42f, 0.1f), uLettersX = ScreenX(0.53f, 0.42f, 0.1f);
    EXPECT_TRUE(Near(oFrame, uStoryX, uY, 255, 255, 255, 16)) << "found: " << Rgb(oFrame, uStoryX, uY);
    EXPECT_TRUE(Near(oFrame, uLettersX, uY, 128, 128, 128, 16)) << "not found: " << Rgb(oFrame, uLettersX, uY);
}

// The title page's extras open their bundled layouts: each probe a part of
// its screen's flat colours that only that screen has.
TEST_F(xLauncherMenusTest, TheExtrasOpenTheirBundledLayouts)
{
    struct xSCase
    {
        char const* m_szButton;
        float m_fButtonTop;
        // A point of the screen (fractions of it) and its colour.
        float m_fX, m_fY;
        unsigned char m_au8Rgb[3];
    };
    xSCase const aCases[] = {
        // The credits' background, beside its scrolled column (which fades in over 1 s).
        {"CREDITS", 0.55f, 0.05f, 0.5f, {30, 20, 60}},
        // The bonus screen's background, above its pictures.
        {"BONUS", 0.65f, 0.03f, 0.05f, {50, 40, 30}},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szButton);
        xSFrame oFrame;
        Run(rCase.m_szButton, Tap(1500, TitleX(0.05f, 0.2f), TitleY(rCase.m_fButtonTop, 0.08f)) + "3500 quit\n",
            oFrame);
        uint32_t const uX = uint32_t(rCase.m_fX * c_u32Width), uY = uint32_t(rCase.m_fY * c_u32Height);
        EXPECT_TRUE(Near(oFrame, uX, uY, rCase.m_au8Rgb[0], rCase.m_au8Rgb[1], rCase.m_au8Rgb[2], 20))
            << Rgb(oFrame, uX, uY);
    }
}

// Without cooking (the boot's splashes and the save warning as a player sees
// them): a new game in the house; the pause key's menu, "PAUSE_QUIT" and "YES"
// bring the title page back, the run going on. (Whether a focus loss in play
// reaches the play state depends on when the launcher's frame meets it: not
// checked here.)
TEST_F(xLauncherMenusTest, QuittingFromThePauseMenuShowsTheTitlePageAgain)
{
    uint32_t const uPlayX = TitleX(xDemoData::c_fTitlePlayLeft, xDemoData::c_fTitlePlaySize);
    uint32_t const uPlayY = TitleY(xDemoData::c_fTitlePlayTop, xDemoData::c_fTitlePlaySize);
    uint32_t const uResumeX = ScreenX(xDemoData::c_fPauseResumeLeft, xDemoData::c_fPauseResumeWidth);
    // The save warning's "OK", twice in case the first tap meets its fade.
    uint32_t const uOkX = ScreenX(0.4f, 0.2f), uOkY = ScreenY(0.7f, 0.15f);
    std::string const sScript =
        Tap(19000, uOkX, uOkY) + Tap(21000, uOkX, uOkY) + Tap(25000, uPlayX, uPlayY) +
        Tap(26500, ScreenX(xDemoData::c_fNewGameLeft, xDemoData::c_fNewGameWidth),
            ScreenY(xDemoData::c_fNewGameTop, xDemoData::c_fNewGameHeight)) +
        "34000 keydown PhoneBack\n34050 keyup PhoneBack\n" +
        Tap(37000, ScreenX(xDemoData::c_fPauseQuitLeft, xDemoData::c_fPauseResumeWidth),
            ScreenY(xDemoData::c_fPauseQuitTop, xDemoData::c_fPauseResumeHeight)) +
        Tap(38000, 240, 260) + "42000 quit\n";
    std::string const sShot = m_oFolder.Path() + "/nocook.png";
    // Frames: in play before the pause key (33 s), paused (36 s).
    xSLauncherRunResult const oRun = xLauncherBundledRun::Run(m_oFolder.Path(), "nocook", sScript, "",
                                                              {"--fixed-fps", "30", "--screenshot-frames", "990,1080"});
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    EXPECT_NE(oRun.m_sOutput.find("[Levels/Demo/House.level.xt]"), std::string::npos) << oRun.m_sOutput;
    EXPECT_EQ(oRun.m_sOutput.find("the game ended by itself"), std::string::npos);
    xSFrame oPlaying, oPaused, oTitle;
    ASSERT_TRUE(xLauncherBundledRun::ReadFrame(m_oFolder.Path() + "/nocook-990.png", oPlaying));
    ASSERT_TRUE(xLauncherBundledRun::ReadFrame(m_oFolder.Path() + "/nocook-1080.png", oPaused));
    ASSERT_TRUE(xLauncherBundledRun::ReadFrame(sShot, oTitle));
    // The buttons' colours are probed 8 pixels below their tops, above their texts.
    uint32_t const uResumeProbeY = ScreenY(xDemoData::c_fPauseResumeTop, 0.0f) + 8;
    uint32_t const uPlayProbeY = TitleY(xDemoData::c_fTitlePlayTop, 0.0f) + 8;
    unsigned char const* const pPause = xDemoData::c_au8PauseRgb;
    EXPECT_FALSE(Near(oPlaying, uResumeX, uResumeProbeY, pPause[0], pPause[1], pPause[2], 24))
        << "paused before the pause key";
    EXPECT_TRUE(Near(oPaused, uResumeX, uResumeProbeY, pPause[0], pPause[1], pPause[2], 24))
        << Rgb(oPaused, uResumeX, uResumeProbeY);
    unsigned char const* const pPlay = xDemoData::c_au8TitlePlayRgb;
    EXPECT_TRUE(Near(oTitle, uPlayX, uPlayProbeY, pPlay[0], pPlay[1], pPlay[2], 24)) << Rgb(oTitle, uPlayX, uPlayProbeY);
    uint32_t const uMoonX = TitleX(xDemoData::c_fMoonLeft, xDemoData::c_fMoonSize);
    uint32_t const uMoonY = TitleY(xDemoData::c_fMoonTop, xDemoData::c_fMoonSize);
    int iMoons = 0;
    for (auto const& rRgb : xDemoData::c_au8MoonRgb)
        iMoons += Near(oTitle, uMoonX, uMoonY, rRgb[0], rRgb[1], rRgb[2], 24) ? 1 : 0;
    EXPECT_EQ(iMoons, 1) << Rgb(oTitle, uMoonX, uMoonY);
}

// The house asked for a save (its autosave switch): the save icon shows in the
// bottom-right corner while the save is written, and goes; the progress file
// is there. The next run on the same player folder offers "CONTINUE_GAME",
// which plays the house from that save.
TEST_F(xLauncherMenusTest, TheSaveIconShowsDuringASaveAndTheNextRunContinuesFromIt)
{
    // The autosave is asked 2 s after the start and waits the settings' 2 s and
    // the player files' 1 s: frames around 5 s, with room for a slow load.
    std::string sFrames;
    for (unsigned uFrame = 60; uFrame <= 300; uFrame += 10)
        sFrames += (sFrames.empty() ? "" : ",") + std::to_string(uFrame);
    std::string const sArguments = std::string("-kmcook ") + xDemoData::c_szHouseAutoSaveSwitch + " -kmsave=" +
                                   xDemoData::c_szNewGame;
    xSLauncherRunResult const oRun = xLauncherBundledRun::Run(m_oFolder.Path(), "saving", "11000 quit\n", sArguments,
                                                              {"--fixed-fps", "30", "--screenshot-frames", sFrames});
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    // The icon's flat orange, at the middle of its corner square.
    uint32_t const uX = uint32_t(0.9f * c_u32Width), uY = uint32_t(0.9f * c_u32Height);
    unsigned uFirst = 0, uLast = 0;
    for (unsigned uFrame = 60; uFrame <= 300; uFrame += 10)
    {
        xSFrame oFrame;
        ASSERT_TRUE(xLauncherBundledRun::ReadFrame(m_oFolder.Path() + "/saving-" + std::to_string(uFrame) + ".png", oFrame))
            << uFrame;
        if (Near(oFrame, uX, uY, 255, 140, 25, 16))
        {
            uFirst = uFirst ? uFirst : uFrame;
            uLast = uFrame;
        }
    }
    EXPECT_GT(uFirst, 60u) << "not before the save is asked";
    EXPECT_NE(uLast, 0u) << "the icon never showed";
    EXPECT_LT(uLast, 300u) << "the icon never went";
    EXPECT_TRUE(std::filesystem::is_regular_file(PlayerFile("SaveProgress.xb")));

    // "PLAY" on the title page; "CONTINUE_GAME" is offered and continues.
    xSFrame oChoice;
    std::string const sContinue =
        Tap(1500, TitleX(xDemoData::c_fTitlePlayLeft, xDemoData::c_fTitlePlaySize),
            TitleY(xDemoData::c_fTitlePlayTop, xDemoData::c_fTitlePlaySize)) +
        Tap(3500, ScreenX(0.3f, 0.4f), ScreenY(0.25f, 0.15f)) + "7000 quit\n";
    xSLauncherRunResult const oNext = xLauncherBundledRun::Run(m_oFolder.Path(), "continue", sContinue, "-kmcook",
                                                               {"--fixed-fps", "30", "--screenshot-frames", "100"});
    ASSERT_EQ(oNext.m_iExitCode, 0) << oNext.m_sOutput;
    ASSERT_TRUE(xLauncherBundledRun::ReadFrame(m_oFolder.Path() + "/continue-100.png", oChoice));
    EXPECT_TRUE(Near(oChoice, ScreenX(0.3f, 0.4f), ScreenY(0.25f, 0.15f), 40, 180, 220, 20))
        << Rgb(oChoice, ScreenX(0.3f, 0.4f), ScreenY(0.25f, 0.15f));
    EXPECT_NE(oNext.m_sOutput.find("[Levels/Demo/House.level.xt]"), std::string::npos) << oNext.m_sOutput;
}

// A progress save cut short, then "CONTINUE_GAME": no empty scene plays (no
// house, no hero, no pause menu); the title page comes back, and the save is
// kept aside as a damaged profile is, so "CONTINUE_GAME" is offered no more.
TEST_F(xLauncherMenusTest, AProgressSaveThatDoesNotReadBringsBackTheTitlePage)
{
    std::string sSave;
    for (auto const& rEntry : std::filesystem::recursive_directory_iterator(m_oFolder.Path() + "/obb"))
        if (rEntry.path().filename() == xDemoData::c_szNewGame)
        {
            std::ifstream oIn(rEntry.path(), std::ios::binary);
            sSave.assign(std::istreambuf_iterator<char>(oIn), std::istreambuf_iterator<char>());
        }
    ASSERT_GT(sSave.size(), 16u);
    std::filesystem::create_directories(m_oFolder.Path() + "/data/KestrelMoor");
    std::string const sCut = sSave.substr(0, sSave.size() / 2);
    std::ofstream(PlayerFile("SaveProgress.xb"), std::ios::binary) << sCut;

    uint32_t const uPlayX = TitleX(xDemoData::c_fTitlePlayLeft, xDemoData::c_fTitlePlaySize);
    uint32_t const uPlayY = TitleY(xDemoData::c_fTitlePlayTop, xDemoData::c_fTitlePlaySize);
    // The save warning's "OK", twice in case the first tap meets its fade.
    uint32_t const uOkX = ScreenX(0.4f, 0.2f), uOkY = ScreenY(0.7f, 0.15f);
    std::string const sScript = Tap(19000, uOkX, uOkY) + Tap(21000, uOkX, uOkY) + Tap(25000, uPlayX, uPlayY) +
                                Tap(26500, ScreenX(0.3f, 0.4f), ScreenY(0.25f, 0.15f)) + "33000 quit\n";
    xSLauncherRunResult const oRun = xLauncherBundledRun::Run(m_oFolder.Path(), "cut", sScript, "");
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    EXPECT_NE(oRun.m_sOutput.find("SaveProgress.xb did not load: back to the title page"), std::string::npos)
        << oRun.m_sOutput;
    EXPECT_EQ(oRun.m_sOutput.find("the scene plays the levels"), std::string::npos) << oRun.m_sOutput;
    EXPECT_FALSE(std::filesystem::exists(PlayerFile("SaveProgress.xb")));
    std::ifstream oAside(PlayerFile("SaveProgress.xb.damaged"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(oAside), std::istreambuf_iterator<char>()), sCut);
    xSFrame oTitle;
    ASSERT_TRUE(xLauncherBundledRun::ReadFrame(m_oFolder.Path() + "/cut.png", oTitle));
    uint32_t const uPlayProbeY = TitleY(xDemoData::c_fTitlePlayTop, 0.0f) + 8;
    unsigned char const* const pPlay = xDemoData::c_au8TitlePlayRgb;
    EXPECT_TRUE(Near(oTitle, uPlayX, uPlayProbeY, pPlay[0], pPlay[1], pPlay[2], 24)) << Rgb(oTitle, uPlayX, uPlayProbeY);
}

// The story's letter on real frames: its switch shows the panel a second into
// the story (its light sheet over the story's white), and the panel closes by
// itself once its three timed pages have passed. (The pages' text pixels wait
// for the bundled gameplay font: the labels draw nothing without it.)
TEST_F(xLauncherMenusTest, TheStorysLetterShowsOnItsSwitchAndClosesAfterItsPages)
{
    std::string const sArguments =
        std::string("-kmcook ") + xDemoData::c_szStoryLetterSwitch + " -kmsave=" + xDemoData::c_szNewStoryGame;
    xSLauncherRunResult const oRun = xLauncherBundledRun::Run(
        m_oFolder.Path(), "letter", "24000 quit\n", sArguments, {"--fixed-fps", "30", "--screenshot-frames", "20,90,480"});
    ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
    // Above the text, inside the sheet.
    uint32_t const uX = c_u32Width / 2, uY = uint32_t(0.1f * c_u32Height);
    unsigned char const* const pSheet = xDemoData::c_au8PanelSheetRgb;
    struct xSCase
    {
        char const* m_szFrame;
        bool m_bSheet;
    };
    for (xSCase const& c : {xSCase{"20", false}, xSCase{"90", true}, xSCase{"480", false}})
    {
        xSFrame oFrame;
        ASSERT_TRUE(xLauncherBundledRun::ReadFrame(m_oFolder.Path() + "/letter-" + c.m_szFrame + ".png", oFrame));
        EXPECT_EQ(Near(oFrame, uX, uY, pSheet[0], pSheet[1], pSheet[2], 12), c.m_bSheet)
            << "frame " << c.m_szFrame << ": " << Rgb(oFrame, uX, uY);
    }
}


namespace
{
// The rows of the letter's text rectangle that hold its ink, as bands of
// touching rows: one band per line of text.
unsigned InkLines(xSFrame const& frame)
{
    unsigned char const* const pInk = xDemoData::c_au8PanelInkRgb;
    unsigned uLines = 0;
    bool bInLine = false;
    for (uint32_t uY = ScreenY(0.2f, 0.55f, 0.0f); uY < ScreenY(0.2f, 0.55f, 1.0f); ++uY)
    {
        bool bInk = false;
        for (uint32_t uX = ScreenX(0.1f, 0.8f, 0.0f); uX < ScreenX(0.1f, 0.8f, 1.0f) && !bInk; ++uX)
            bInk = Near(frame, uX, uY, pInk[0], pInk[1], pInk[2], 40);
        uLines += bInk && !bInLine;
        bInLine = bInk;
    }
    return uLines;
}
} // namespace

// The letter's pages draw their text on its sheet: the first page's sentence
// wraps onto two lines; a tap while it shows turns to the second page, whose
// sentence takes one, while the run without the tap still shows the first.
TEST_F(xLauncherMenusTest, TheStorysLetterShowsItsPageTextAndATapTurnsToTheNextPage)
{
    std::string const sArguments =
        std::string("-kmcook ") + xDemoData::c_szStoryLetterSwitch + " -kmsave=" + xDemoData::c_szNewStoryGame;
    struct xSCase
    {
        char const* m_szName;
        char const* m_szScript;
        unsigned m_uLines;
    };
    // The tap comes when the first page has shown for a while; the shot 1.7 s later.
    for (xSCase const& c : {xSCase{"untouched", "6000 quit\n", 2}, xSCase{"tapped", "2800 tap 320 180\n6000 quit\n", 1}})
    {
        xSLauncherRunResult const oRun = xLauncherBundledRun::Run(m_oFolder.Path(), c.m_szName, c.m_szScript, sArguments,
                                                                  {"--fixed-fps", "30", "--screenshot-frames", "135"});
        ASSERT_EQ(oRun.m_iExitCode, 0) << oRun.m_sOutput;
        xSFrame oFrame;
        ASSERT_TRUE(xLauncherBundledRun::ReadFrame(m_oFolder.Path() + "/" + c.m_szName + "-135.png", oFrame));
        EXPECT_EQ(InkLines(oFrame), c.m_uLines) << c.m_szName;
        // Above the text, the sheet alone.
        unsigned char const* const pSheet = xDemoData::c_au8PanelSheetRgb;
        EXPECT_TRUE(Near(oFrame, c_u32Width / 2, uint32_t(0.1f * c_u32Height), pSheet[0], pSheet[1], pSheet[2], 12))
            << c.m_szName << ": " << Rgb(oFrame, c_u32Width / 2, uint32_t(0.1f * c_u32Height));
    }
}
