// Texture pixel formats: the table of names, sizes and GL formats.
#include "Common/Render/Resources/xTexturePixelFormat.h"

namespace
{
// Block formats: the block's size in pixels and in bytes (0 bytes: not a block format).
struct xSFormatInfo
{
    xCTStr<char> m_sName;
    // Used for a level's size only when m_uBlockBytes is 0; block formats are sized from their
    // blocks.
    unsigned m_uBitsPerPixel;
    xUInt32 m_u32GlInternalFormat;
    unsigned m_uBlockWidth;
    unsigned m_uBlockHeight;
    unsigned m_uBlockBytes;
};

// Rows are looked up by enum value, so their order must follow xSTexturePixelFormat::Type; a row
// out of place gives its format another one's sizes.
constexpr xSFormatInfo c_aoFormats[xSTexturePixelFormat::eCount] = {
    {"RGBA8"_xs, 32, 0, 0, 0, 0},
    {"R8"_xs, 8, 0, 0, 0, 0},
    {"DepthFloat32"_xs, 32, 0, 0, 0, 0},
    {"Depth"_xs, 32, 0, 0, 0, 0},
    {"DXT1"_xs, 4, 0x83F1, 4, 4, 8},
    {"DXT5"_xs, 8, 0x83F3, 4, 4, 16},
    {"GNF"_xs, 4, 0, 0, 0, 0},
    {"RGBA16"_xs, 64, 0, 0, 0, 0},
    {"RGBA16F"_xs, 64, 0, 0, 0, 0},
    {"RGB16F"_xs, 48, 0, 0, 0, 0},
    {"ETC1"_xs, 4, 0x8D64, 4, 4, 8},
    {"PVRTC1_2"_xs, 2, 0x8C03, 8, 4, 8},
    {"PVRTC1_2_RGB"_xs, 2, 0x8C01, 8, 4, 8},
    {"PVRTC1_4"_xs, 4, 0x8C02, 4, 4, 8},
    {"PVRTC1_4_RGB"_xs, 4, 0x8C00, 4, 4, 8},
    {"PVRTC2_2"_xs, 2, 0, 8, 4, 8},
    {"PVRTC2_4"_xs, 4, 0, 4, 4, 8},
    {"ASTC_UNORM_4x4"_xs, 8, 0x93B0, 4, 4, 16},
    {"ASTC_UNORM_5x4"_xs, 8, 0x93B1, 5, 4, 16},
    {"ASTC_UNORM_5x5"_xs, 8, 0x93B2, 5, 5, 16},
    {"ASTC_UNORM_6x5"_xs, 8, 0x93B3, 6, 5, 16},
    {"ASTC_UNORM_6x6"_xs, 8, 0x93B4, 6, 6, 16},
    {"ASTC_UNORM_8x5"_xs, 8, 0x93B5, 8, 5, 16},
    {"ASTC_UNORM_8x6"_xs, 8, 0x93B6, 8, 6, 16},
    {"ASTC_UNORM_8x8"_xs, 8, 0x93B7, 8, 8, 16},
    {"ASTC_UNORM_10x5"_xs, 8, 0x93B8, 10, 5, 16},
    {"ASTC_UNORM_10x6"_xs, 8, 0x93B9, 10, 6, 16},
    {"ASTC_UNORM_10x8"_xs, 8, 0x93BA, 10, 8, 16},
    {"ASTC_UNORM_10x10"_xs, 8, 0x93BB, 10, 10, 16},
    {"ASTC_UNORM_12x10"_xs, 8, 0x93BC, 12, 10, 16},
    {"ASTC_UNORM_12x12"_xs, 8, 0x93BD, 12, 12, 16},
};

// The builtin returns true on overflow, hence the negation, and still stores the wrapped product,
// so the product counts only when this returns true.
bool _MulNoOverflow(xUInt64 a, xUInt64 b, xUInt64& product) { return !__builtin_mul_overflow(a, b, &product); }
} // namespace

xCTStr<char> xSTexturePixelFormat::GetName(Type format)
{
    return IsValid(format) ? c_aoFormats[format].m_sName : xCTStr<char>();
}

unsigned xSTexturePixelFormat::GetBitsPerPixel(Type format)
{
    return IsValid(format) ? c_aoFormats[format].m_uBitsPerPixel : 0u;
}

xUInt32 xSTexturePixelFormat::GetGlInternalFormat(Type format)
{
    return IsValid(format) ? c_aoFormats[format].m_u32GlInternalFormat : 0u;
}

bool xSTexturePixelFormat::ComputeLevelSize(Type format, xUInt32 width, xUInt32 height, xUInt64& bytes)
{
    if (!IsValid(format))
        return false;
    xSFormatInfo const& rInfo = c_aoFormats[format];
    if (rInfo.m_uBlockBytes == 0)
    {
        xUInt64 uPixels = 0, uBits = 0;
        // The product of two 32-bit sides always fits in 64 bits, so only the multiplication by
        // the bits per pixel can fail.
        if (!_MulNoOverflow(width, height, uPixels) || !_MulNoOverflow(uPixels, rInfo.m_uBitsPerPixel, uBits))
            return false;
        // Rounds up to whole bytes: 3 x 3 pixels at 4 bits are 36 bits, and 43 / 8 gives 5.
        bytes = (uBits + 7) / 8;
        return true;
    }
    // Rounds up to whole blocks, widened first so that the sum cannot wrap at 32 bits: width 10
    // with 4-pixel blocks gives 13 / 4 = 3, width 0 gives 0.
    xUInt64 uBlocksX = (xUInt64(width) + rInfo.m_uBlockWidth - 1) / rInfo.m_uBlockWidth;
    xUInt64 uBlocksY = (xUInt64(height) + rInfo.m_uBlockHeight - 1) / rInfo.m_uBlockHeight;
    // PVRTC levels hold at least 2 × 2 blocks.
    if (format >= ePVRTC1_2 && format <= ePVRTC2_4 && width != 0 && height != 0)
    {
        // A 4 x 4 PVRTC1_4 level is one block, raised here to 2 x 2, so 4 * 8 = 32 bytes. The
        // range test needs the PVRTC enum values to stay contiguous.
        uBlocksX = uBlocksX < 2 ? 2 : uBlocksX;
        uBlocksY = uBlocksY < 2 ? 2 : uBlocksY;
    }
    xUInt64 uBlocks = 0;
    // Overflow can leave a wrapped value in bytes, so callers must test the result before reading
    // it.
    return _MulNoOverflow(uBlocksX, uBlocksY, uBlocks) && _MulNoOverflow(uBlocks, rInfo.m_uBlockBytes, bytes);
}
