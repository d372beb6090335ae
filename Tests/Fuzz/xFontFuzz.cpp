// libFuzzer target: any bytes as a bitmap-font descriptor, the text form
// (first byte even) or the binary form in a binary file (first byte odd). A
// descriptor that reads is written in the binary form and read back, and
// must read again with the same glyphs; every look-up stays in its tables.
#include "Common/Basis/Serialization/xBinaryLoader.h"
#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Render/Text/xBmFont.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
void CheckFont(xCBmFont& font)
{
    for (unsigned uCode : {0u, 32u, 65u, 127u, 300u, 0xE9u, 0x10FFFFu})
    {
        xCBmFontChar const* const pChar = font.FindCharOrFallback(uCode, xSFontCharacterFallback::eDegrade);
        if (pChar && (pChar < font.GetChars().begin() || pChar >= font.GetChars().end()))
            std::abort();
        font.FindCharOrMissing(uCode);
        font.HasChar(uCode);
    }
    xCTVector<unsigned> vPositions, vCodePoints;
    font.GetUnavailableCharacters("Hello\t\xC3\xA9t\xC3\xA9", vPositions, vCodePoints);

    // Tables beyond the binary form's vector limit are refused when written.
    bool const bWritable = font.GetCodePoints().GetCount() <= c_uSerializeMaxVectorCount;
    xCMemoryBinaryStream oStream;
    xCBinarySaver oSaver;
    if (!oSaver.Open(oStream) || font.Serialize(oSaver, nullptr) != bWritable)
        std::abort();
    if (!bWritable)
        return;
    oSaver.Close();
    oStream.SeekToBeginning();
    xCBmFont oAgain;
    xCBinaryLoader oLoader;
    if (!oLoader.Open(oStream) || !oAgain.Serialize(oLoader, nullptr) ||
        oAgain.GetChars().GetCount() != font.GetChars().GetCount() ||
        oAgain.GetCodePoints().GetCount() != font.GetCodePoints().GetCount())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    xStartReflectionForTests();
    xFuzzQuietLog();
    if (size < 1)
        return 0;
    xCBmFont oFont;
    bool bRead = false;
    if ((data[0] & 1) == 0)
    {
        // Text streams end at a zero byte.
        std::string const sText(reinterpret_cast<char const*>(data + 1), size - 1);
        xCMemoryTextStream oStream;
        oStream.PrintF("%s", sText.c_str());
        bRead = oFont.LoadFromTextStream(oStream);
    }
    else
    {
        xCMemoryBinaryStream oStream;
        if (size > 1)
            std::memcpy(oStream.SetEmptyBuffer(unsigned(size - 1)), data + 1, size - 1);
        xCBinaryLoader oLoader;
        bRead = oLoader.Open(oStream) && oFont.Serialize(oLoader, nullptr);
    }
    if (bRead)
        CheckFont(oFont);
    return 0;
}
