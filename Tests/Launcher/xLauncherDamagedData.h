// Damaged copies of the bundled data that once grew the game without bound:
// the launcher's memory test and its start-time benchmark run the same
// cases. Each case fills a folder of its own and answers the launcher's
// assets and expansion-image arguments; the pristine copy comes first.
#pragma once

#include "Tests/Support/xTestZip.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef X_BUNDLED_DATA_DIR
#error "X_BUNDLED_DATA_DIR names the build tree's bundled data"
#endif

inline constexpr char c_szBundledImage[] = "main.1.com.KestrelMoor.KestrelMoor.obb";

// Copies the bundled image into folder/obb: its resource folder.
inline std::string xCopyBundledImage(std::string const& folder)
{
    std::filesystem::copy(X_BUNDLED_DATA_DIR "/obb", folder + "/obb", std::filesystem::copy_options::recursive);
    return folder + "/obb/" + c_szBundledImage + "/KMoorResources";
}

inline std::vector<std::string> xImageArguments(std::string const& obb)
{
    return {"--assets", X_BUNDLED_DATA_DIR "/assets", "--obb", obb};
}

// Puts the texts before and after the file's content.
inline void xWrapFile(std::string const& path, std::string const& before, std::string const& after)
{
    std::ifstream oIn(path, std::ios::binary);
    std::string const sText((std::istreambuf_iterator<char>(oIn)), std::istreambuf_iterator<char>());
    oIn.close();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << before << sText << after;
}

// Zips the bundled image into folder/zipped, with or without folder entries,
// the engine settings followed by the padding: the assets and image arguments.
inline std::vector<std::string> xZipBundledImage(std::string const& folder, bool folderEntries,
                                                 std::string const& settingsPadding)
{
    std::string const sFrom = std::string(X_BUNDLED_DATA_DIR "/obb/") + c_szBundledImage;
    std::vector<xSTestZipEntry> vEntries;
    for (auto const& rEntry : std::filesystem::recursive_directory_iterator(sFrom))
    {
        std::string const sName = std::filesystem::relative(rEntry.path(), sFrom).string();
        if (rEntry.is_directory() && folderEntries)
            vEntries.push_back({sName + "/", "", false});
        if (!rEntry.is_regular_file() || sName == "xHostObb.txt")
            continue;
        std::ifstream oIn(rEntry.path(), std::ios::binary);
        std::string sData((std::istreambuf_iterator<char>(oIn)), std::istreambuf_iterator<char>());
        if (rEntry.path().filename() == "EngineSettings.ini")
            sData += settingsPadding;
        vEntries.push_back({sName, sData, true});
    }
    std::filesystem::create_directories(folder + "/zipped");
    xWriteTestZip(folder + "/zipped/" + c_szBundledImage, vEntries);
    return xImageArguments(folder + "/zipped");
}

struct xSDamagedDataCase
{
    char const* m_szName;
    std::vector<std::string> (*m_pfMake)(std::string const& folder);
};

inline std::vector<xSDamagedDataCase> const& xDamagedDataCases()
{
    static char const c_szShader[] = "/@shaders/_default_vx.gl.vx";
    static std::vector<xSDamagedDataCase> const s_vCases = {
        {"pristine",
         [](std::string const& folder) {
             xCopyBundledImage(folder);
             return xImageArguments(folder + "/obb");
         }},
        {"settings of 50 million blank lines",
         [](std::string const& folder) {
             xWrapFile(xCopyBundledImage(folder) + "/EngineSettings.ini", "", std::string(50u << 20, '\n'));
             return xImageArguments(folder + "/obb");
         }},
        {"a zipped image whose settings inflate to 256 MiB",
         [](std::string const& folder) { return xZipBundledImage(folder, true, std::string(256u << 20, '\n')); }},
        {"a shader whose macros double 40 times",
         [](std::string const& folder) {
             std::string sBomb;
             for (int i = 0; i < 40; ++i)
                 sBomb += "#define M" + std::to_string(i) + " M" + std::to_string(i + 1) + " M" + std::to_string(i + 1) +
                          "\n";
             xWrapFile(xCopyBundledImage(folder) + c_szShader, sBomb + "#define M40 x\nfloat bomb = M0;\n", "");
             return xImageArguments(folder + "/obb");
         }},
        {"a shader in 200,000 nested #if",
         [](std::string const& folder) {
             std::string sOpen, sClose;
             for (int i = 0; i < 200000; ++i)
             {
                 sOpen += "#if 1\n";
                 sClose += "#endif\n";
             }
             xWrapFile(xCopyBundledImage(folder) + c_szShader, sOpen, sClose);
             return xImageArguments(folder + "/obb");
         }},
    };
    return s_vCases;
}
