// The float colour: packing, text form, normalisation, blends and HSL.
#include "Common/Kernel/Values/xColor.h"

#include "Common/Kernel/Values/xColor4u.h"
#include "Common/Kernel/Values/xMathUtils.h"
#include "Common/Kernel/Values/xNormalizedConversion.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

// Colours are four floats in which 1.0 is full intensity, and packed bytes and hexadecimal text
// are scaled by 255 on the way in. Channels may lie outside 0 to 1 until Clamp01 cuts them off or
// NormalizeTo moves the excess into a separate scale. The two global colours start as opaque white
// and can be changed at run time.
constinit xCColor g_cSelectAnim{1.0f, 1.0f, 1.0f, 1.0f};
constinit xCColor g_cPreSelectAnim{1.0f, 1.0f, 1.0f, 1.0f};

namespace
{
constexpr xFloat c_fInv255 = 1.0f / 255.0f;

// A NaN fails both comparisons and is returned unchanged.
xFloat Clamp01Value(xFloat v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// One wrap is enough for a hue from 0 to 1, since the caller's offsets of a third keep t between
// -1/3 and 4/3. Over one turn the channel climbs from p to q, holds q, falls back and rests at p.
xFloat HueChannel(xFloat p, xFloat q, xFloat t)
{
    if (t < 0.0f)
        t += 1.0f;
    else if (t > 1.0f)
        t -= 1.0f;
    if (t < 1.0f / 6.0f)
        return p + (q - p) * 6.0f * t;
    if (t < 0.5f)
        return q;
    if (t < 2.0f / 3.0f)
        return p + (q - p) * (2.0f / 3.0f - t) * 6.0f;
    return p;
}
} // namespace

xCColor::xCColor(xCColor4u const& packed)
{
    Set(packed);
}

void xCColor::Set(xCColor4u const& packed)
{
    m_fR = xFloat(packed.m_u8R) * c_fInv255;
    m_fG = xFloat(packed.m_u8G) * c_fInv255;
    m_fB = xFloat(packed.m_u8B) * c_fInv255;
    m_fA = xFloat(packed.m_u8A) * c_fInv255;
}

void xCColor::FromUInt(xUInt packed)
{
    Set(xCColor4u(xUInt32(packed)));
}

void xCColor::SetFromHSL(xFloat h, xFloat s, xFloat l)
{
    if (s == 0.0f)
    {
        m_fR = m_fG = m_fB = l;
        return;
    }
    // For h 0, s 1 and l 0.5, q is 1 and p is 0; red is taken at t = 1/3 and gets q, while green
    // and blue end at 0, which is pure red. Alpha is not touched.
    xFloat const q = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
    xFloat const p = 2.0f * l - q;
    m_fR = HueChannel(p, q, h + 1.0f / 3.0f);
    m_fG = HueChannel(p, q, h);
    m_fB = HueChannel(p, q, h - 1.0f / 3.0f);
}

void xCColor::ToHexa(xCTString<char>& out) const
{
    out.AddPrint("%02x%02x%02x%02x", unsigned(xUnsignedNormalizedToUInt8(m_fR)),
                 unsigned(xUnsignedNormalizedToUInt8(m_fG)), unsigned(xUnsignedNormalizedToUInt8(m_fB)),
                 unsigned(xUnsignedNormalizedToUInt8(m_fA)));
}

void xCColor::FromHexa(char const* text)
{
    unsigned auField[4] = {0, 0, 0, 0};
    int const iRead = xStrScan(text, "%02x%02x%02x%02x", &auField[0], &auField[1], &auField[2], &auField[3]);
    // Three fields are enough and make the colour opaque: "ff8000" gives 1, about 0.502, 0 and
    // alpha 1. With fewer, the old channels stay.
    if (iRead >= 3)
    {
        m_fR = xFloat(auField[0]) / 255.0f;
        m_fG = xFloat(auField[1]) / 255.0f;
        m_fB = xFloat(auField[2]) / 255.0f;
        m_fA = iRead >= 4 ? xFloat(auField[3]) / 255.0f : 1.0f;
    }
    // Runs even when the text was not accepted, so an old colour beyond the range is still
    // clamped.
    Clamp01();
}

void xCColor::NormalizeTo(xCColor& out, xFloat& scale) const
{
    xFloat fMax = m_fR > m_fG ? m_fR : m_fG;
    if (m_fB > fMax)
        fMax = m_fB;
    // Only colours brighter than 1 are scaled, so dark ones are not brightened and the divisor is
    // never 0. (2, 1, 0.5) becomes (1, 0.5, 0.25) with scale 2; alpha is passed on as it is.
    if (fMax > 1.0f)
    {
        out.Set(m_fR / fMax, m_fG / fMax, m_fB / fMax, m_fA);
        scale = fMax;
        return;
    }
    out = *this;
    scale = 1.0f;
}

void xCColor::Lerp(xCColor const& a, xCColor const& b, xFloat t)
{
    // t is not clamped, so values outside 0 to 1 extrapolate. Each channel reads only its own
    // counterpart, so a or b may be this very object.
    xFloat const u = 1.0f - t;
    m_fR = u * a.m_fR + t * b.m_fR;
    m_fG = u * a.m_fG + t * b.m_fG;
    m_fB = u * a.m_fB + t * b.m_fB;
    m_fA = u * a.m_fA + t * b.m_fA;
}

void xCColor::Lerp4(xCColor const& c00, xCColor const& c10, xCColor const& c01, xCColor const& c11, xFloat x, xFloat y)
{
    m_fR = xLerp4(c00.m_fR, c10.m_fR, c01.m_fR, c11.m_fR, x, y);
    m_fG = xLerp4(c00.m_fG, c10.m_fG, c01.m_fG, c11.m_fG, x, y);
    m_fB = xLerp4(c00.m_fB, c10.m_fB, c01.m_fB, c11.m_fB, x, y);
    m_fA = xLerp4(c00.m_fA, c10.m_fA, c01.m_fA, c11.m_fA, x, y);
}

void xCColor::Clamp01()
{
    Clamp01(*this);
}

void xCColor::Clamp01(xCColor const& other)
{
    // All four channels are clamped before Set is entered, which lets Clamp01() pass the object to
    // itself.
    Set(Clamp01Value(other.m_fR), Clamp01Value(other.m_fG), Clamp01Value(other.m_fB), Clamp01Value(other.m_fA));
}
