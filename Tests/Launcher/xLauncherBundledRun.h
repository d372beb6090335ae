// Runs of the launcher on a copy of the bundled data whose new game is the
// test's, scripted, ending in a 640 x 360 screenshot read back as RGBA.
#pragma once

#include "Tests/Launcher/xLauncherDamagedData.h"
#include "Tests/Launcher/xLauncherRunner.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace xLauncherBundledRun
{
inline constexpr uint32_t c_u32Width = 640;
inline constexpr uint32_t c_u32Height = 360;

struct xSFrame
{
    std::vector<uint8_t> m_vPixels;
    int At(uint32_t x, uint32_t y, int channel) const
    {
        return m_vPixels[(std::size_t(y) * c_u32Width + x) * 4 + std::size_t(channel)];
    }
};

// False for a file that does not read or is not of the screenshot's size.
inline bool ReadFrame(std::string const& path, xSFrame& frame)
{
    png_image oImage{};
    oImage.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&oImage, path.c_str()))
        return false;
    oImage.format = PNG_FORMAT_RGBA;
    frame.m_vPixels.assign(PNG_IMAGE_SIZE(oImage), 0);
    return png_image_finish_read(&oImage, nullptr, frame.m_vPixels.data(), 0, nullptr) && oImage.width == c_u32Width &&
           oImage.height == c_u32Height;
}

// The bundled image copied into folder/obb with the new-game save named; false without its saves' file.
inline bool CopyWithNewGame(std::string const& folder, char const* newGame)
{
    std::string const sObb = xCopyBundledImage(folder);
    for (auto const& rEntry : std::filesystem::recursive_directory_iterator(sObb))
        if (rEntry.path().filename() == "SaveGames.ini")
        {
            std::ofstream(rEntry.path(), std::ios::binary | std::ios::trunc)
                << "[Savegame]\nNEW_GAME=" << newGame << "\n";
            return true;
        }
    return false;
}

// The script run on the copy in folder, with the game's arguments (none when
// empty) and more of the launcher's; the shot at folder/name.png.
inline xSLauncherRunResult Run(std::string const& folder, char const* name, std::string const& script,
                               std::string const& gameArguments, std::vector<std::string> const& more = {})
{
    std::string const sScript = folder + "/" + name + ".txt";
    std::string const sShot = folder + "/" + name + ".png";
    std::ofstream(sScript, std::ios::binary | std::ios::trunc) << script;
    // On a fixed step the script's times are game time: the same frames however slowly the machine draws
    // (a run that names its own step keeps it).
    std::vector<std::string> vArguments = {"--library", X_GAME_LIBRARY_PATH, "--data", folder + "/data", "--size",
                                           "640x360",   "--screenshot",      sShot,    "--script",       sScript};
    if (std::find(more.begin(), more.end(), "--fixed-fps") == more.end())
        vArguments.insert(vArguments.end(), {"--fixed-fps", "30"});
    if (!gameArguments.empty())
        vArguments.insert(vArguments.end(), {"--args", gameArguments});
    std::vector<std::string> const vImage = xImageArguments(folder + "/obb");
    vArguments.insert(vArguments.end(), vImage.begin(), vImage.end());
    vArguments.insert(vArguments.end(), more.begin(), more.end());
    return xRunLauncher(X_LAUNCHER_PATH, vArguments);
}

// The mono sum of a captured stereo float WAV and its rate; empty when it is none.
inline std::vector<double> ReadMonoCapture(std::string const& path, uint32_t& rate)
{
    std::ifstream oFile(path, std::ios::binary);
    std::string const sBytes((std::istreambuf_iterator<char>(oFile)), std::istreambuf_iterator<char>());
    std::vector<double> vMono;
    uint16_t u16Channels = 0;
    for (std::size_t uAt = 12; sBytes.size() > 44 && uAt + 8 <= sBytes.size();)
    {
        uint32_t u32Size = 0;
        std::memcpy(&u32Size, sBytes.data() + uAt + 4, 4);
        if (sBytes.compare(uAt, 4, "fmt ") == 0)
        {
            std::memcpy(&u16Channels, sBytes.data() + uAt + 10, 2);
            std::memcpy(&rate, sBytes.data() + uAt + 12, 4);
        }
        if (sBytes.compare(uAt, 4, "data") == 0 && u16Channels == 2 && uAt + 8 + u32Size <= sBytes.size())
        {
            std::vector<float> vSamples(u32Size / sizeof(float));
            std::memcpy(vSamples.data(), sBytes.data() + uAt + 8, vSamples.size() * sizeof(float));
            for (std::size_t i = 0; i + 1 < vSamples.size(); i += 2)
                vMono.push_back(0.5 * (double(vSamples[i]) + vSamples[i + 1]));
        }
        uAt += 8 + u32Size;
    }
    return vMono;
}
// The log's facts of play ("V/KmFacts: ..."), in order, without their prefix.
inline std::vector<std::string> FactLines(std::string const& output)
{
    std::vector<std::string> vLines;
    std::istringstream oIn(output);
    for (std::string sLine; std::getline(oIn, sLine);)
        if (sLine.rfind("V/KmFacts: ", 0) == 0)
            vLines.push_back(sLine.substr(11));
    return vLines;
}

// The frame a fact line names, 0 without one.
inline unsigned FactFrame(std::string const& line)
{
    unsigned uFrame = 0;
    std::string::size_type const uAt = line.find(" frame=");
    return uAt != std::string::npos && std::sscanf(line.c_str() + uAt, " frame=%u", &uFrame) == 1 ? uFrame : 0u;
}
} // namespace xLauncherBundledRun
