// libFuzzer target: any bytes as an ini file; every section and key found is
// listed, then read back as text and as every typed value, with buffers of
// several sizes and with alternatives of sections.
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Kernel/Containers/xInterval.h"
#include "Common/Kernel/Streams/xMiniIni.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
// Enough to reach deep into any file without making one input slow.
constexpr int c_iMaxSections = 16;
constexpr int c_iMaxKeys = 16;

std::string const& IniPath()
{
    static std::string const s_sPath = [] {
        char const* const szTmp = std::getenv("TMPDIR");
        std::string sTemplate = std::string(szTmp && szTmp[0] ? szTmp : "/tmp") + "/xinifuzz_XXXXXX";
        int const iFile = mkstemp(sTemplate.data());
        if (iFile < 0)
            std::abort();
        close(iFile);
        return sTemplate;
    }();
    // Registered once the path is made, so that it runs before the path goes.
    static bool const s_bRemovedAtExit = std::atexit([] { std::remove(IniPath().c_str()); }) == 0;
    (void)s_bRemovedAtExit;
    return s_sPath;
}

void ReadKey(xCConfigFile const& file, char const* section, char const* key)
{
    char const* const szPath = IniPath().c_str();
    char acValue[512];
    char acSmall[3];
    ini_gets(section, key, "-", acValue, int(sizeof(acValue)), szPath);
    ini_gets(section, key, "default", acSmall, int(sizeof(acSmall)), szPath);
    ini_getl(section, key, 0, szPath);

    int a, b, c;
    unsigned u;
    float f[4];
    bool bValue;
    xCColor oColor;
    xCTInterval<float> oInterval;
    xCTString<char> sValue;
    file.ReadInt(section, key, a, b, c);
    file.ReadUInt(section, key, u);
    file.ReadFloat(section, key, f[0], f[1], f[2], f[3]);
    file.ReadFloatInterval(section, key, oInterval);
    file.ReadColor(section, key, oColor);
    file.ReadBool(section, key, bValue);
    file.ReadString(section, key, sValue);
    file._ReadValueFromIniFile(section, key, acSmall, sizeof(acSmall));

    std::string const sAlternatives = std::string("|Missing|") + section + "|";
    file.ReadInt(sAlternatives.c_str(), key, a);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    FILE* const pFile = std::fopen(IniPath().c_str(), "wb");
    if (!pFile)
        return 0;
    bool const bWritten = size == 0 || std::fwrite(data, size, 1, pFile) == 1;
    std::fclose(pFile);
    if (!bWritten)
        return 0;

    xCConfigFile oFile;
    if (!oFile.Open(xCTStr<char>(IniPath().c_str())))
        return 0;
    char const* const szPath = IniPath().c_str();

    char acSection[512];
    char acKey[512];
    // Index -1 stands for the keys before the first section.
    for (int iSection = -1; iSection < c_iMaxSections; ++iSection)
    {
        if (iSection < 0)
            acSection[0] = '\0';
        else if (ini_getsection(iSection, acSection, int(sizeof(acSection)), szPath) == 0)
            break;
        for (int iKey = 0; iKey < c_iMaxKeys; ++iKey)
        {
            if (ini_getkey(acSection, iKey, acKey, int(sizeof(acKey)), szPath) == 0)
                break;
            ReadKey(oFile, acSection, acKey);
        }
    }
    return 0;
}
