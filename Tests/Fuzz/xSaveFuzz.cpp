// libFuzzer target: any bytes as a saved game. The first byte picks the
// loader: bit 0 the game save's file loader (else a state save alone), bit 1
// the text format (else binary). A damaged save must give a logged failure
// and an empty save; one that loads is written again, and those bytes must
// load and write back the same.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Saves/xGameSave.h"
#include "Common/Game/Saves/xStateSave.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Fuzz/xFuzzRoundTrip.h"
#include "Tests/Fuzz/xSaveFuzzState.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
// The file loader: a damaged file leaves an empty save and is kept aside.
void LoadFile(std::uint8_t const* data, std::size_t size, bool text)
{
    std::string const sPath =
        std::string("/tmp/xSaveFuzz_") + std::to_string(getpid()) + (text ? "_save.xt" : "_save.xb");
    std::string const sAside = sPath + ".damaged";
    std::FILE* const pFile = std::fopen(sPath.c_str(), "wb");
    if (!pFile)
        std::abort();
    std::fwrite(data, 1, size, pFile);
    std::fclose(pFile);
    xCGameSave oSave;
    bool const bLoaded = oSave.LoadGameSaveFromFile(xCTStr<char>(sPath.c_str()));
    if (!bLoaded && (!oSave.GetLevels().IsEmpty() || !oSave.GetStateSave().GetMultiEntries().IsEmpty() ||
                     !oSave.GetStateSave().GetMonoEntries().IsEmpty() || std::remove(sAside.c_str()) != 0))
        std::abort();
    std::remove(sPath.c_str());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    xStartReflectionForTests();
    xFuzzQuietLog();
    if (size == 0)
        return 0;
    bool const bFile = (data[0] & 1) != 0;
    bool const bText = (data[0] & 2) != 0;
    if (bFile)
    {
        LoadFile(data + 1, size - 1, bText);
        return 0;
    }
    xCStateSave oSave;
    if (!xFuzzLoad(oSave, data + 1, size - 1, bText))
        return 0;
    xCStateSave oAgain;
    xFuzzExpectRewrite(oSave, oAgain, bText);
    return 0;
}
