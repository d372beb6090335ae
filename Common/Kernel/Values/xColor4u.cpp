// The packed colour: conversion from float colours, grey and bilinear blend.
#include "Common/Kernel/Values/xColor4u.h"

#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Values/xMathUtils.h"
#include "Common/Kernel/Values/xNormalizedConversion.h"

namespace
{
// Converts float colours to four bytes and works on those bytes directly. Blending goes through
// floats one channel at a time and returns by the same truncating conversion as the constructor,
// while the grey stays in integers.
constexpr xFloat c_fInv255 = 1.0f / 255.0f;

xUInt8 BlendByte(xUInt8 c00, xUInt8 c10, xUInt8 c01, xUInt8 c11, xFloat x, xFloat y)
{
    return xUnsignedNormalizedToUInt8(xLerp4(xFloat(c00) * c_fInv255, xFloat(c10) * c_fInv255, xFloat(c01) * c_fInv255,
                                             xFloat(c11) * c_fInv255, x, y));
}
} // namespace

// Components outside 0 to 1 saturate: a float beyond the byte range has no
// defined conversion.
xCColor4u::xCColor4u(xCColor const& color)
    : m_u8R(xUnsignedNormalizedToUInt8(color.m_fR)), m_u8G(xUnsignedNormalizedToUInt8(color.m_fG)),
      m_u8B(xUnsignedNormalizedToUInt8(color.m_fB)), m_u8A(xUnsignedNormalizedToUInt8(color.m_fA))
{
}

xCColor4u& xCColor4u::operator=(xCColor const& color)
{
    // The temporary makes this the defaulted copy assignment, so the operator does not call
    // itself.
    return *this = xCColor4u(color);
}

void xCColor4u::SelfDesaturate()
{
    // The weights add up to 255, so greys keep their value: 200 in all three gives 51000 / 255 =
    // 200, and pure red 255 gives 54.
    unsigned const uGrey = (54u * m_u8R + 183u * m_u8G + 18u * m_u8B) / 255u;
    m_u8R = m_u8G = m_u8B = xUInt8(uGrey);
}

void xCColor4u::Lerp4(xCColor4u const& c00, xCColor4u const& c10, xCColor4u const& c01, xCColor4u const& c11, xFloat x,
                      xFloat y)
{
    // All four blends are computed before Set writes, so this object may itself be one of the
    // corners.
    Set(BlendByte(c00.m_u8R, c10.m_u8R, c01.m_u8R, c11.m_u8R, x, y),
        BlendByte(c00.m_u8G, c10.m_u8G, c01.m_u8G, c11.m_u8G, x, y),
        BlendByte(c00.m_u8B, c10.m_u8B, c01.m_u8B, c11.m_u8B, x, y),
        BlendByte(c00.m_u8A, c10.m_u8A, c01.m_u8A, c11.m_u8A, x, y));
}
