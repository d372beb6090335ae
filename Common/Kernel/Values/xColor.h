// The engine's colour: four floats (red, green, blue, alpha), 1 being full
// intensity and larger values allowed until clamped; plus the named colours.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

template <class T>
class xCTString;
class xCColor4u;
class xCVec4;

class xCColor
{
public:
    constexpr xCColor() : m_fR(0.0f), m_fG(0.0f), m_fB(0.0f), m_fA(0.0f) {}
    constexpr xCColor(xFloat r, xFloat g, xFloat b, xFloat a) : m_fR(r), m_fG(g), m_fB(b), m_fA(a) {}
    // Each byte times 1/255.
    xCColor(xCColor4u const& packed);

    void Set(xFloat r, xFloat g, xFloat b, xFloat a)
    {
        m_fR = r;
        m_fG = g;
        m_fB = b;
        m_fA = a;
    }
    void Set(xCColor4u const& packed);
    // Low byte red, then green, blue, and alpha in the high byte.
    void FromUInt(xUInt packed);
    // Hue (a fraction of a turn), saturation and lightness; alpha is kept.
    void SetFromHSL(xFloat h, xFloat s, xFloat l);

    // Appends eight lower-case hexadecimal digits: red, green, blue, alpha,
    // each clamped to 0 to 255.
    void ToHexa(xCTString<char>& out) const;
    // Reads three or four bytes in hexadecimal (alpha 1 with three); fewer
    // leave the colour as it is. The colour is clamped to 0 to 1 in every case.
    void FromHexa(char const* text);

    // Divides red, green and blue by the largest of them when it exceeds 1;
    // scale receives that divisor (1 otherwise).
    void NormalizeTo(xCColor& out, xFloat& scale) const;

    // (1 - t) a + t b per component; t is not clamped.
    void Lerp(xCColor const& a, xCColor const& b, xFloat t);
    void LerpAligned16(xCColor const& a, xCColor const& b, xFloat t) { Lerp(a, b, t); }
    // The bilinear blend of the corners c00, c10, c01 and c11 at (x, y).
    void Lerp4(xCColor const& c00, xCColor const& c10, xCColor const& c01, xCColor const& c11, xFloat x, xFloat y);

    void Clamp01();
    void Clamp01(xCColor const& other);

    // The same four floats seen as x, y, z, w.
    xCVec4& AsVec4() { return *reinterpret_cast<xCVec4*>(this); }
    xCVec4 const& AsVec4() const { return *reinterpret_cast<xCVec4 const*>(this); }

    constexpr bool operator==(xCColor const& other) const
    {
        return m_fR == other.m_fR && m_fG == other.m_fG && m_fB == other.m_fB && m_fA == other.m_fA;
    }
    constexpr bool operator!=(xCColor const& other) const { return !(*this == other); }

    xFloat m_fR;
    xFloat m_fG;
    xFloat m_fB;
    xFloat m_fA;
};

static_assert(sizeof(xCColor) == 4 * sizeof(xFloat), "four floats, as a four-float vector");

// The editor's selection and pre-selection animation colours (white at load).
extern xCColor g_cSelectAnim;
extern xCColor g_cPreSelectAnim;

namespace xColors
{
inline constexpr xCColor White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr xCColor TransparentBlack{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr xCColor Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr xCColor Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr xCColor Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr xCColor Yellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr xCColor Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr xCColor Purple{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr xCColor Cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr xCColor LightGray{0.75f, 0.75f, 0.75f, 1.0f};
inline constexpr xCColor Gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr xCColor DarkGray{0.25f, 0.25f, 0.25f, 1.0f};
inline constexpr xCColor DarkRed{0.5f, 0.0f, 0.0f, 1.0f};
inline constexpr xCColor LightRed{1.0f, 0.5f, 0.5f, 1.0f};
inline constexpr xCColor DarkGreen{0.0f, 0.5f, 0.0f, 1.0f};
inline constexpr xCColor LightGreen{0.5f, 1.0f, 0.5f, 1.0f};
inline constexpr xCColor DarkBlue{0.0f, 0.0f, 0.5f, 1.0f};
inline constexpr xCColor LightBlue{0.5f, 0.5f, 1.0f, 1.0f};
inline constexpr xCColor Brown{0.6f, 0.6f, 0.0f, 1.0f};
inline constexpr xCColor Orange{1.0f, 0.6f, 0.0f, 1.0f};
inline constexpr xCColor UISelection{0.7f, 0.7f, 1.0f, 1.0f};
inline constexpr xCColor UIFilter{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr xCColor UICategoryBg{0.7f, 0.9f, 0.9f, 1.0f};

// What the editor draws with; the two animated ones change while it runs.
inline constexpr xCColor const& Disable = Gray;
inline constexpr xCColor const& Hover = Orange;
inline constexpr xCColor const& Snap = Green;
inline constexpr xCColor const& SelectBase = DarkRed;
inline constexpr xCColor const& SelectGlow = Red;
inline constexpr xCColor const& PreSelectBase = Brown;
inline constexpr xCColor const& PreSelectGlow = Yellow;
inline xCColor const& Select = g_cSelectAnim;
inline xCColor const& PreSelect = g_cPreSelectAnim;
} // namespace xColors
