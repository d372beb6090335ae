// libFuzzer target: any bytes as one of the player's three files, chosen by
// the first byte: 0 the profile (any minor the bytes claim), 1 the progress
// record, 2 the options. A read that succeeds must write again and read back.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Game/Saves/xKmGameOptions.h"
#include "Game/Saves/xKmGameSave.h"
#include "Game/Saves/xKmProfile.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <cstdlib>

namespace
{
template <class T>
void ReadWriteRead(std::uint8_t const* data, std::size_t size)
{
    xCMemoryBinaryStream oStream;
    oStream.GetContent().AddCopyRange(data, unsigned(size));
    T oObject;
    if (!xISerializable::LoadContentFromBinaryStream(oObject, oStream))
        return;
    xCMemoryBinaryStream oAgain;
    if (!xISerializable::SaveContentToBinaryStream(oObject, oAgain))
        std::abort();
    T oRead;
    oAgain.SeekToBeginning();
    if (!xISerializable::LoadContentFromBinaryStream(oRead, oAgain))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static bool const s_bStarted = [] {
        xFuzzQuietLog();
        xStartReflectionForTests();
        return true;
    }();
    (void)s_bStarted;
    if (size < 1 || size > (1u << 20))
        return 0;
    switch (data[0] % 3)
    {
    case 0:
        ReadWriteRead<xCKmProfile>(data + 1, size - 1);
        break;
    case 1:
        ReadWriteRead<xCKmGameSave>(data + 1, size - 1);
        break;
    default:
        ReadWriteRead<xCKmGameOptions>(data + 1, size - 1);
        break;
    }
    return 0;
}
