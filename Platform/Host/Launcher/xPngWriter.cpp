// A minimal PNG writer: one IHDR, one zlib-compressed IDAT with filter 0 on
// every row, IEND.
#include "Platform/Host/Launcher/xPngWriter.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

namespace
{
void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value >> 24));
    out.push_back(uint8_t(value >> 16));
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void PutChunk(std::vector<uint8_t>& out, char const (&type)[5], std::vector<uint8_t> const& data)
{
    PutU32(out, uint32_t(data.size()));
    std::size_t const uStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and the data.
    uLong uCrc = crc32(0L, Z_NULL, 0);
    uCrc = crc32(uCrc, out.data() + uStart, uInt(out.size() - uStart));
    PutU32(out, uint32_t(uCrc));
}
} // namespace

namespace xLauncher
{
bool WritePngRgba(std::string const& path, uint32_t width, uint32_t height, uint8_t const* pixels, std::string& error)
{
    if (!width || !height || !pixels || width > 0x7fffffffu / 4u || height > (1u << 20))
    {
        error = "no image to write";
        return false;
    }
    std::size_t const uRow = std::size_t(width) * 4u;
    std::vector<uint8_t> vRaw;
    vRaw.reserve((uRow + 1u) * height);
    for (uint32_t y = 0; y < height; ++y)
    {
        vRaw.push_back(0);
        vRaw.insert(vRaw.end(), pixels + y * uRow, pixels + (y + 1) * uRow);
    }
    uLongf uPacked = compressBound(uLong(vRaw.size()));
    std::vector<uint8_t> vPacked(uPacked);
    if (compress2(vPacked.data(), &uPacked, vRaw.data(), uLong(vRaw.size()), Z_BEST_SPEED) != Z_OK)
    {
        error = "the image could not be compressed";
        return false;
    }
    vPacked.resize(uPacked);

    std::vector<uint8_t> vFile = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> vHeader;
    PutU32(vHeader, width);
    PutU32(vHeader, height);
    // 8 bits a channel, colour type 6 (RGBA), deflate, filter set 0, no interlace.
    vHeader.insert(vHeader.end(), {8, 6, 0, 0, 0});
    PutChunk(vFile, "IHDR", vHeader);
    PutChunk(vFile, "IDAT", vPacked);
    PutChunk(vFile, "IEND", {});

    std::FILE* const pFile = std::fopen(path.c_str(), "wb");
    if (!pFile)
    {
        error = "cannot write \"" + path + "\"";
        return false;
    }
    bool const bWritten = std::fwrite(vFile.data(), 1, vFile.size(), pFile) == vFile.size();
    bool const bClosed = std::fclose(pFile) == 0;
    if (!bWritten || !bClosed)
    {
        error = "cannot write \"" + path + "\"";
        std::remove(path.c_str());
        return false;
    }
    return true;
}
} // namespace xLauncher
