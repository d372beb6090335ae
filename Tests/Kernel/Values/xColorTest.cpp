// Colours: text form, packing, normalisation, blends, HSL and named colours.
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Values/xColor4u.h"
#include "Common/Kernel/Strings/xString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// EXPECT_FLOAT_EQ allows a few units in the last place, so quotients such as 128 / 255 need not
// match bit for bit.
void ExpectColor(xCColor const& c, xFloat r, xFloat g, xFloat b, xFloat a)
{
    EXPECT_FLOAT_EQ(c.m_fR, r);
    EXPECT_FLOAT_EQ(c.m_fG, g);
    EXPECT_FLOAT_EQ(c.m_fB, b);
    EXPECT_FLOAT_EQ(c.m_fA, a);
}
} // namespace

TEST(xColorTest, ToHexaClampsAndTruncatesEachComponent)
{
    struct xSCase
    {
        xCColor m_cColor;
        char const* m_szHexa;
    };
    xFloat const fNaN = std::numeric_limits<xFloat>::quiet_NaN();
    // Each component is limited to 0 to 1, multiplied by 255 and cut: 0.5 gives 127.5 and so 7f,
    // 0.999 gives 254.7 and so fe, 0.0039 stays just below 1 and gives 00, while 0.004 gives 01.
    // NaN becomes 00.
    xSCase const aCases[] = {
        {{2.0f, 0.5f, -1.0f, 1.0f}, "ff7f00ff"},
        {{0.0f, 0.0f, 0.0f, 0.0f}, "00000000"},
        {{0.999f, 0.0039f, 0.004f, 1.5f}, "fe0001ff"},
        {{fNaN, 1.0f, 1.0f, 1.0f}, "00ffffff"},
    };
    for (xSCase const& oCase : aCases)
    {
        // The mark in front must survive, since ToHexa appends to the text.
        xCTString<char> sOut("#");
        oCase.m_cColor.ToHexa(sOut);
        EXPECT_STREQ(sOut.Sz(), (std::string("#") + oCase.m_szHexa).c_str());
    }
}

TEST(xColorTest, FromHexaReadsThreeOrFourBytesAndAlwaysClamps)
{
    xCColor c(0.1f, 0.2f, 0.3f, 0.4f);
    c.FromHexa("ff800040");
    ExpectColor(c, 1.0f, 128.0f / 255.0f, 0.0f, 64.0f / 255.0f);

    // With three bytes alpha becomes 1; it does not keep the 64 / 255 left by the previous call.
    c.FromHexa("00ff00");
    ExpectColor(c, 0.0f, 1.0f, 0.0f, 1.0f);

    // Too few fields keep the colour, but it is still clamped.
    c.Set(2.0f, -1.0f, 0.5f, 3.0f);
    c.FromHexa("ab");
    ExpectColor(c, 1.0f, 0.0f, 0.5f, 1.0f);
    c.Set(2.0f, 0.5f, 0.5f, 0.5f);
    c.FromHexa("");
    ExpectColor(c, 1.0f, 0.5f, 0.5f, 0.5f);
}

TEST(xColorTest, HexaRoundTripOfBytes)
{
    xCColor c;
    c.FromHexa("12abcdef");
    xCTString<char> sOut;
    // ToHexa truncates, so each byte divided by 255 must not come back below its own value: 0x12
    // is held as 18 / 255 and has to give 18 again, not 17.
    c.ToHexa(sOut);
    EXPECT_STREQ(sOut.Sz(), "12abcdef");
}

TEST(xColorTest, NormalizeToDividesByTheLargestChannelAboveOne)
{
    xCColor cOut;
    xFloat fScale = 0.0f;
    // The scale returned is the divisor, so red, green and blue times the scale give the original
    // colour back: 1.0, 0.5 and 0.25 times 2. Alpha keeps its 0.3.
    xCColor(2.0f, 1.0f, 0.5f, 0.3f).NormalizeTo(cOut, fScale);
    ExpectColor(cOut, 1.0f, 0.5f, 0.25f, 0.3f);
    EXPECT_FLOAT_EQ(fScale, 2.0f);

    // Alpha plays no part; a colour within range is copied.
    xCColor(0.5f, 1.0f, 0.25f, 4.0f).NormalizeTo(cOut, fScale);
    ExpectColor(cOut, 0.5f, 1.0f, 0.25f, 4.0f);
    EXPECT_FLOAT_EQ(fScale, 1.0f);

    xCColor(0.5f, 0.5f, 3.0f, 1.0f).NormalizeTo(cOut, fScale);
    ExpectColor(cOut, 0.5f / 3.0f, 0.5f / 3.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(fScale, 3.0f);
}

TEST(xColorTest, PackingTruncatesAndUnpackingDividesBy255)
{
    xCColor4u const oPacked(xCColor(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(oPacked, xCColor4u(255, 127, 0, 255));
    // Red is the lowest byte and alpha the highest, whatever the order of the arguments: 255, 127,
    // 0, 255 reads as FF 00 7F FF from the top.
    EXPECT_EQ(oPacked.GetUInt32(), 0xFF007FFFu);

    // Out of range saturates rather than wrapping.
    xCColor4u oOut(xCColor(1.5f, -0.5f, std::numeric_limits<xFloat>::quiet_NaN(), 0.999f));
    EXPECT_EQ(oOut, xCColor4u(255, 0, 0, 254));
    // 0.25 gives 63.75 and 0.75 gives 191.25; both are cut to the whole number below.
    oOut = xCColor(0.25f, 0.75f, 1.0f, 0.0f);
    EXPECT_EQ(oOut, xCColor4u(63, 191, 255, 0));

    xCColor const c(xCColor4u(255, 51, 0, 128));
    ExpectColor(c, 1.0f, 0.2f, 0.0f, 128.0f / 255.0f);

    xCColor cFromUInt;
    // The same byte order in reverse: the lowest byte 00 is red, 33 is 51 / 255 = 0.2 for green,
    // FF is blue and 80 is alpha.
    cFromUInt.FromUInt(0x80FF3300u);
    ExpectColor(cFromUInt, 0.0f, 0.2f, 1.0f, 128.0f / 255.0f);

    // Every byte survives the trip through the float colour.
    for (unsigned u = 0; u < 256; ++u)
    {
        xCColor4u const oByte(xUInt8(u), 0, 0, 0);
        ASSERT_EQ(xCColor4u(xCColor(oByte)).m_u8R, u);
    }
}

TEST(xColorTest, Color4uConstructionForms)
{
    xUInt8 const aBytes[4] = {1, 2, 3, 4};
    EXPECT_EQ(xCColor4u(aBytes), xCColor4u(1, 2, 3, 4));
    EXPECT_EQ(xCColor4u(0x04030201u), xCColor4u(1, 2, 3, 4));
    EXPECT_EQ(xCColor4u::Black, xCColor4u(0, 0, 0, 255));
    xCColor4u oSet;
    oSet.Set(9, 8, 7, 6);
    EXPECT_EQ(oSet, xCColor4u(9, 8, 7, 6));
}

TEST(xColorTest, SelfDesaturateUsesIntegerWeights)
{
    // The weights 54, 183 and 18 add up to 255, so white divides back to exactly 255 and does not
    // darken. Alpha is not touched.
    xCColor4u o(255, 255, 255, 17);
    o.SelfDesaturate();
    EXPECT_EQ(o, xCColor4u(255, 255, 255, 17));
    o.Set(100, 0, 0, 200);
    o.SelfDesaturate();
    EXPECT_EQ(o, xCColor4u(21, 21, 21, 200)); // 5400 / 255
    o.Set(10, 20, 30, 0);
    o.SelfDesaturate();
    EXPECT_EQ(o, xCColor4u(18, 18, 18, 0)); // (540 + 3660 + 540) / 255
}

TEST(xColorTest, LerpDoesNotClampT)
{
    xCColor c;
    c.Lerp(xColors::Black, xColors::White, 0.25f);
    ExpectColor(c, 0.25f, 0.25f, 0.25f, 1.0f);
    // With t = 2 the result lies as far beyond the second colour as that is from the first: green
    // is 1 + 2 * (0 - 1) = -1. Callers that need 0 to 1 have to clamp.
    c.Lerp(xCColor(0.0f, 1.0f, 0.0f, 0.0f), xCColor(1.0f, 0.0f, 0.5f, 1.0f), 2.0f);
    ExpectColor(c, 2.0f, -1.0f, 1.0f, 2.0f);
    c.LerpAligned16(xColors::Red, xColors::Blue, 0.5f);
    ExpectColor(c, 0.5f, 0.0f, 0.5f, 1.0f);
}

TEST(xColorTest, Lerp4BlendsTheFourCorners)
{
    xCColor const c00(0.0f, 0.0f, 0.0f, 0.0f);
    xCColor const c10(1.0f, 0.0f, 0.0f, 0.0f);
    xCColor const c01(0.0f, 1.0f, 0.0f, 0.0f);
    xCColor const c11(0.0f, 0.0f, 1.0f, 1.0f);
    xCColor c;
    // The corners are passed as c00, c10, c01, c11, the first digit being x and the second y.
    // Green comes from c01 alone: 0.75 * 0.5 = 0.375.
    c.Lerp4(c00, c10, c01, c11, 0.25f, 0.5f);
    // ((1 - x) c00 + x c10)(1 - y) + ((1 - x) c01 + x c11) y
    ExpectColor(c, 0.125f, 0.375f, 0.125f, 0.125f);
    c.Lerp4(c00, c10, c01, c11, 1.0f, 0.0f);
    EXPECT_EQ(c, c10);

    xCColor4u o;
    o.Lerp4(xCColor4u(255, 0, 0, 255), xCColor4u(0, 255, 0, 255), xCColor4u(0, 0, 255, 255),
            xCColor4u(255, 255, 255, 255), 0.5f, 0.5f);
    // Each colour channel is 255 in two of four corners, so the mean is 127.5, cut to 127.
    EXPECT_EQ(o, xCColor4u(127, 127, 127, 255));
    o.Lerp4(xCColor4u(10, 20, 30, 40), xCColor4u(0, 0, 0, 0), xCColor4u(0, 0, 0, 0), xCColor4u(0, 0, 0, 0), 0.0f, 0.0f);
    EXPECT_EQ(o, xCColor4u(10, 20, 30, 40));
}

TEST(xColorTest, Clamp01)
{
    xCColor c(-0.5f, 0.5f, 1.5f, 2.0f);
    xCColor cCopy;
    // The form with an argument writes the clamped copy and leaves its source as it was; the form
    // without one clamps in place.
    cCopy.Clamp01(c);
    ExpectColor(cCopy, 0.0f, 0.5f, 1.0f, 1.0f);
    ExpectColor(c, -0.5f, 0.5f, 1.5f, 2.0f);
    c.Clamp01();
    EXPECT_EQ(c, cCopy);
}

TEST(xColorTest, SetFromHSL)
{
    struct xSCase
    {
        xFloat m_fH, m_fS, m_fL;
        xFloat m_fR, m_fG, m_fB;
    };
    // Hue is a fraction of a full turn. In the row with l = 0.75 and s = 0.5, q = 0.75 + 0.5 -
    // 0.375 = 0.875 and p = 2l - q = 0.625. In the last row red's t is 0.9 + 1/3 = 1.233, which
    // wraps to 0.233 and gives q = 1, while blue's t is 0.567 and gives (2/3 - 0.567) * 6 = 0.6.
    xSCase const aCases[] = {
        {0.3f, 0.0f, 0.4f, 0.4f, 0.4f, 0.4f}, // grey: all three are l
        {0.0f, 1.0f, 0.5f, 1.0f, 0.0f, 0.0f},        {1.0f / 3.0f, 1.0f, 0.5f, 0.0f, 1.0f, 0.0f},
        {2.0f / 3.0f, 1.0f, 0.5f, 0.0f, 0.0f, 1.0f}, {1.0f / 6.0f, 1.0f, 0.5f, 1.0f, 1.0f, 0.0f},
        {0.5f, 1.0f, 0.25f, 0.0f, 0.5f, 0.5f},       // l < 0.5: q = l (1 + s)
        {0.0f, 0.5f, 0.75f, 0.875f, 0.625f, 0.625f}, // l >= 0.5: q = l + s - l s
        {0.9f, 1.0f, 0.5f, 1.0f, 0.0f, 0.6f},        // red's t wraps below 1
    };
    for (xSCase const& oCase : aCases)
    {
        // SetFromHSL sets no alpha, so the 0.7 has to be there afterwards.
        xCColor c(0.0f, 0.0f, 0.0f, 0.7f);
        c.SetFromHSL(oCase.m_fH, oCase.m_fS, oCase.m_fL);
        SCOPED_TRACE(oCase.m_fH);
        // Thirds and sixths are inexact in floating point, hence a tolerance in place of equality.
        EXPECT_NEAR(c.m_fR, oCase.m_fR, 1e-5f);
        EXPECT_NEAR(c.m_fG, oCase.m_fG, 1e-5f);
        EXPECT_NEAR(c.m_fB, oCase.m_fB, 1e-5f);
        EXPECT_FLOAT_EQ(c.m_fA, 0.7f);
    }
}

TEST(xColorTest, NamedColorsAndReferences)
{
    ExpectColor(xColors::Orange, 1.0f, 0.6f, 0.0f, 1.0f);
    ExpectColor(xColors::UICategoryBg, 0.7f, 0.9f, 0.9f, 1.0f);
    // Equal addresses show that these names refer to one object, so a change to the value of
    // Orange also changes Hover.
    EXPECT_EQ(&xColors::Disable, &xColors::Gray);
    EXPECT_EQ(&xColors::Hover, &xColors::Orange);
    EXPECT_EQ(&xColors::PreSelectBase, &xColors::Brown);
    // The animated colours are variables, white at load.
    EXPECT_EQ(&xColors::Select, &g_cSelectAnim);
    EXPECT_EQ(&xColors::PreSelect, &g_cPreSelectAnim);
    // This holds only as long as nothing has written to the two variables earlier in the same
    // process.
    EXPECT_EQ(g_cSelectAnim, xColors::White);
    EXPECT_EQ(g_cPreSelectAnim, xColors::White);
}
