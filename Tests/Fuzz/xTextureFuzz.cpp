// libFuzzer target: any bytes as a cooked texture (the binary serialisation
// format that LoadFromCooking reads). A texture that loads must hold the
// bytes its size and format need; its RGBA8 pixels go through the pixel
// operations and the resampling; it is written and read back, and must read
// again the same.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Render/Resources/xTexture.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// The abort is what makes libFuzzer report the input as a crash and keep it.
[[noreturn]] void Stop(char const* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Runs before the other checks, since they read pixels up to the sizes tested here. A texture
// without pixels passes once its format is valid.
void CheckLevel(xCTexture const& texture)
{
    if (!xSTexturePixelFormat::IsValid(texture.GetPixelFormat()))
        Stop("a loaded texture has an unknown pixel format");
    if (!texture.GetPixels())
        return;
    xUInt64 uNeeded = 0;
    // The order matters: uNeeded is filled by ComputeLevelSize before the last test reads it. A
    // 4x4 RGBA8 level needs 64 bytes, so 63 stop the run, while 64 or more pass.
    if (!texture.HasDimensions() ||
        !xSTexturePixelFormat::ComputeLevelSize(texture.GetPixelFormat(), texture.GetWidth(), texture.GetHeight(), uNeeded) ||
        texture.GetPixelDataSize() < uNeeded)
        Stop("a loaded texture has fewer bytes than its level needs");
}

void RunPixelOperations(xCTexture& texture)
{
    if (!texture.GetPixels() || texture.GetPixelFormat() != xSTexturePixelFormat::eRGBA8)
        return;
    // One fixed size and half the source, rounded down: a 5x1 texture gives 2x0, so targets with a
    // zero side are tried too.
    for (xCUInt2 const oSize : {xCUInt2(3, 2), xCUInt2(texture.GetWidth() / 2, texture.GetHeight() / 2)})
    {
        xCTexture oTarget;
        oTarget.SetDimensions(oSize);
        texture.CopyTo(oTarget);
    }
    xCTexture oSmall;
    oSmall.SetDimensions(xCUInt2(1, 1));
    // Blit gets a target with its pixels already allocated, whereas the CopyTo targets above have
    // only their dimensions set.
    oSmall.AllocatePixels();
    texture.Blit(oSmall, xCUInt2(0, 0));
    texture.Desaturate();
    texture.SetPixelsColor(xColors::Red);
}

void CheckRereads(xCTexture& texture)
{
    xCMemoryBinaryStream oStream;
    if (!xISerializable::SaveContentToBinaryStream(texture, oStream))
        Stop("a loaded texture cannot be saved");
    oStream.SeekToBeginning();
    xCTexture oAgain;
    if (!xISerializable::LoadContentFromBinaryStream(oAgain, oStream))
        Stop("a saved texture does not load");
    // The data sizes are compared before memcmp, so its length holds for both buffers. Without
    // pixels the byte comparison is skipped.
    if (oAgain.GetDimensions() != texture.GetDimensions() || oAgain.GetPixelFormat() != texture.GetPixelFormat() ||
        oAgain.GetPixelDataSize() != texture.GetPixelDataSize() || oAgain.GetMips().GetCount() != texture.GetMips().GetCount() ||
        (texture.GetPixels() && std::memcmp(oAgain.GetPixels(), texture.GetPixels(), texture.GetPixelDataSize()) != 0))
        Stop("a saved texture reads back different");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xFuzzQuietLog();
    xStartReflectionForTests();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    xCMemoryBinaryStream oStream;
    if (size > 0)
        std::memcpy(oStream.SetEmptyBuffer(unsigned(size)), data, size);
    xCTexture oTexture;
    if (!xISerializable::LoadContentFromBinaryStream(oTexture, oStream))
        return 0;
    CheckLevel(oTexture);
    // Comes before the pixel operations because those change the texture in place; afterwards the
    // comparison would no longer cover the pixels that were loaded.
    CheckRereads(oTexture);
    RunPixelOperations(oTexture);
    return 0;
}
