// Texture pixel formats (names, bits per pixel, compressed GL formats, the
// bytes a level needs) and the sampling-state values a texture stores.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

struct xSTexturePixelFormat
{
    enum Type : xUInt32
    {
        eRGBA8 = 0,
        eR8 = 1,
        eDepthFloat32 = 2,
        eDepth = 3,
        eDXT1 = 4,
        eDXT5 = 5,
        eGNF = 6,
        eRGBA16 = 7,
        eRGBA16F = 8,
        eRGB16F = 9,
        eETC1 = 10,
        ePVRTC1_2 = 11,
        ePVRTC1_2_RGB = 12,
        ePVRTC1_4 = 13,
        ePVRTC1_4_RGB = 14,
        ePVRTC2_2 = 15,
        ePVRTC2_4 = 16,
        eASTC_UNORM_4x4 = 17,
        eASTC_UNORM_5x4 = 18,
        eASTC_UNORM_5x5 = 19,
        eASTC_UNORM_6x5 = 20,
        eASTC_UNORM_6x6 = 21,
        eASTC_UNORM_8x5 = 22,
        eASTC_UNORM_8x6 = 23,
        eASTC_UNORM_8x8 = 24,
        eASTC_UNORM_10x5 = 25,
        eASTC_UNORM_10x6 = 26,
        eASTC_UNORM_10x8 = 27,
        eASTC_UNORM_10x10 = 28,
        eASTC_UNORM_12x10 = 29,
        eASTC_UNORM_12x12 = 30,
        eCount = 31
    };

    static bool IsValid(xUInt32 format) { return format < eCount; }
    // Empty for a value out of range.
    static xCTStr<char> GetName(Type format);
    static xCTStr<char> GetLabel(Type format) { return GetName(format); }
    // 0 for a value out of range.
    static unsigned GetBitsPerPixel(Type format);
    // The compressed GL internal format; 0 for the uncompressed ones.
    static xUInt32 GetGlInternalFormat(Type format);
    // The bytes of one level of that size, block formats counted in whole
    // blocks; false when the count does not fit in 64 bits or the format is
    // out of range.
    static bool ComputeLevelSize(Type format, xUInt32 width, xUInt32 height, xUInt64& bytes);
};

// Stored, serialised and flagged as changed; the install does not read them.
struct xSTextureAlphaBlendMode
{
    enum Type : xUInt32
    {
        eNone = 0
    };
};

struct xSTextureFilterMode
{
    enum Type : xUInt32
    {
        eDefault = 0
    };
};

struct xSTextureUvClampMode
{
    enum Type : xUInt32
    {
        eDefault = 0,
        eClampToEdge = 1
    };
};

// The mip levels a sampler may use and its level bias.
class xCMipSamplerDef
{
public:
    xCMipSamplerDef() : m_fMinLevel(-1000.0f), m_fMaxLevel(1000.0f), m_fBias(0.0f) {}

    bool operator==(xCMipSamplerDef const& other) const
    {
        return m_fMinLevel == other.m_fMinLevel && m_fMaxLevel == other.m_fMaxLevel && m_fBias == other.m_fBias;
    }
    bool operator!=(xCMipSamplerDef const& other) const { return !(*this == other); }

    float m_fMinLevel;
    float m_fMaxLevel;
    float m_fBias;
};
