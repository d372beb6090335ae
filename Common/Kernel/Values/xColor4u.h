// The packed colour of vertices and pixels: four bytes red, green, blue,
// alpha in memory (red is the low byte of the little-endian word).
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCColor;

class xCColor4u
{
public:
    constexpr xCColor4u() : m_u8R(0), m_u8G(0), m_u8B(0), m_u8A(0) {}
    constexpr xCColor4u(xUInt8 r, xUInt8 g, xUInt8 b, xUInt8 a) : m_u8R(r), m_u8G(g), m_u8B(b), m_u8A(a) {}
    explicit constexpr xCColor4u(xUInt8 const* bytes) : xCColor4u(bytes[0], bytes[1], bytes[2], bytes[3]) {}
    explicit constexpr xCColor4u(xUInt32 packed)
        : m_u8R(xUInt8(packed)), m_u8G(xUInt8(packed >> 8)), m_u8B(xUInt8(packed >> 16)), m_u8A(xUInt8(packed >> 24))
    {
    }
    constexpr xCColor4u(xCColor4u const& other) = default;
    constexpr xCColor4u& operator=(xCColor4u const& other) = default;
    // Each component times 255, truncated; components outside 0 to 1 saturate.
    xCColor4u(xCColor const& color);
    xCColor4u& operator=(xCColor const& color);

    static xCColor4u const Black;

    void Set(xUInt8 r, xUInt8 g, xUInt8 b, xUInt8 a)
    {
        m_u8R = r;
        m_u8G = g;
        m_u8B = b;
        m_u8A = a;
    }
    constexpr xUInt32 GetUInt32() const
    {
        return xUInt32(m_u8R) | xUInt32(m_u8G) << 8 | xUInt32(m_u8B) << 16 | xUInt32(m_u8A) << 24;
    }

    // Red, green and blue become the weighted grey; alpha is kept.
    void SelfDesaturate();
    // The bilinear blend of the corners at (x, y), on the bytes over 255,
    // the result times 255 truncated.
    void Lerp4(xCColor4u const& c00, xCColor4u const& c10, xCColor4u const& c01, xCColor4u const& c11, xFloat x,
               xFloat y);

    constexpr bool operator==(xCColor4u const& other) const { return GetUInt32() == other.GetUInt32(); }
    constexpr bool operator!=(xCColor4u const& other) const { return !(*this == other); }

    xUInt8 m_u8R;
    xUInt8 m_u8G;
    xUInt8 m_u8B;
    xUInt8 m_u8A;
};

static_assert(sizeof(xCColor4u) == 4, "four bytes, as a 32-bit pixel");

inline constexpr xCColor4u xCColor4u::Black{0, 0, 0, 255};
