// The launcher's command line: what to load, where the package's assets and
// the data folder are, how long to run and what to record.
#pragma once

#include <string>
#include <vector>

namespace xLauncher
{
struct xSLauncherOptions
{
    // The package's assets; empty for the bundled data of the build tree (an
    // empty folder while there is none).
    std::string m_sAssets;
    // The external data folder; empty for the default under the user's home.
    std::string m_sData;
    // The folder of the package's expansion files; empty for the bundled
    // data's when the assets are the bundled ones, else "obb" in the data folder.
    std::string m_sObb;
    std::string m_sScreenshot;
    std::string m_sScript;
    // The game's command line, as the device's intent hands it over.
    std::string m_sArgs;
    // "ll_CC".
    std::string m_sLocale = "en_GB";
    // The game library; empty for the one next to the launcher.
    std::string m_sLibrary;
    // The library's activity entry, as the package's manifest may name it.
    std::string m_sEntry = "ANativeActivity_onCreate";
    // 0: no limit.
    unsigned m_uFrames = 0;
    int m_iWidth = 1280;
    int m_iHeight = 720;
    bool m_bJavaInitFails = false;
    // The activity declares it handles orientation and size changes itself.
    bool m_bHandlesConfigChanges = false;
    bool m_bHelp = false;
    // Sound: played through the sound server, and/or captured to a WAV file.
    bool m_bAudio = false;
    std::string m_sAudioCapture;
    // Frames written as they are shown, beside the screenshot (see
    // GetListedScreenshotPath), in the order given.
    std::vector<unsigned> m_vScreenshotFrames;
    // The facts of play on the log: the game's "KmFacts" lines.
    bool m_bFacts = false;
    // Each frame is 1/N s of game time and the script's times count in
    // frames of it (0: the clock paces the game).
    unsigned m_uFixedFps = 0;
};

// The picture of a listed frame: the screenshot's name with "-N" before
// ".png" ("walk.png", 30: "walk-30.png").
std::string GetListedScreenshotPath(std::string const& screenshot, unsigned frame);

// False with a one-line reason for an unknown option, a missing or malformed
// value; arguments start after the program name.
bool ParseLauncherOptions(int argc, char const* const* argv, xSLauncherOptions& options, std::string& error);

// False with a reason when the screenshot could not be written where the
// options put it, so that a run is not spent on a picture that is lost.
bool CheckLauncherScreenshotPath(xSLauncherOptions const& options, std::string& error);

char const* GetLauncherUsage();
} // namespace xLauncher
