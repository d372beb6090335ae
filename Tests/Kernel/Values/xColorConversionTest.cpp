// YUV 4:2:0 to RGBA: reference colours, chroma sharing, pitches and odd sizes.
#include "Common/Kernel/Values/xColorConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// A picture whose planes have pitches wider than their rows, so that pitch
// mistakes show; the destination starts filled with a marker byte.
struct xSFrame
{
    // For 5 by 3 pixels the pitches are 8 for luma, 7 for chroma and 28 for the destination, whose
    // rows use only 20 bytes. Chroma starts at the neutral 128, so a test that sets luma alone
    // gets greys. The extra chroma row keeps those planes non-empty when the height is 1.
    xSFrame(unsigned width, unsigned height)
        : m_uWidth(width), m_uHeight(height), m_uYPitch(width + 3), m_uUVPitch(width / 2 + 5),
          m_uDstPitch(4 * width + 8), m_vY(m_uYPitch * height, 0), m_vU(m_uUVPitch * (height / 2 + 1), 128),
          m_vV(m_uUVPitch * (height / 2 + 1), 128), m_vDst(m_uDstPitch * height, 0xAB)
    {
    }

    void Convert()
    {
        xColorConversion::YUV2RGBA420_32(m_vDst.data(), m_vY.data(), m_vU.data(), m_vV.data(), m_uWidth, m_uHeight,
                                         m_uDstPitch, m_uYPitch, m_uUVPitch);
    }
    // The pitch counts bytes and a pixel takes four of them. The pointer goes into m_vDst, so it
    // is valid only while the frame lives.
    unsigned char* Pixel(unsigned x, unsigned y) { return &m_vDst[y * m_uDstPitch + 4 * x]; }

    // These must stay declared before the planes: members are initialised in declaration order,
    // and the vectors compute their lengths from the pitches.
    unsigned m_uWidth, m_uHeight, m_uYPitch, m_uUVPitch, m_uDstPitch;
    std::vector<unsigned char> m_vY, m_vU, m_vV, m_vDst;
};

std::vector<unsigned char> Rgba(unsigned char* p)
{
    return {p[0], p[1], p[2], p[3]};
}

// The conversion written straight from its formulas, for one sample.
std::vector<unsigned char> Reference(int l, int u, int v)
{
    auto const clamp = [](int x) { return (unsigned char)std::clamp(x, 0, 255); };
    // Fixed point with 16 fractional bits: 76309 / 65536 is about 1.164, and the 32768 added below
    // is one half, which rounds before the shift. For l = 235 and neutral chroma, 76309 * 219 -
    // 1024 + 32768 = 16743415, and the shift gives 255.
    int const iY = 76309 * (l - 16) - 1024;
    u -= 128;
    v -= 128;
    return {clamp((iY + 104597 * v + 32768) >> 16), clamp((iY - 25675 * (u + v) + 32768) >> 16),
            clamp((iY + 132201 * u + 32768) >> 16), 255};
}
} // namespace

TEST(xColorConversionTest, BlackWhiteAndSaturatedSamples)
{
    struct xSCase
    {
        unsigned char m_uL, m_uU, m_uV;
        std::vector<unsigned char> m_vRgba;
    };
    xSCase const aCases[] = {
        {16, 128, 128, {0, 0, 0, 255}},   {235, 128, 128, {255, 255, 255, 255}},
        {0, 0, 0, Reference(0, 0, 0)},    {255, 255, 255, Reference(255, 255, 255)},
        {81, 90, 240, {254, 47, 0, 255}}, {145, 54, 34, Reference(145, 54, 34)},
    };
    for (xSCase const& oCase : aCases)
    {
        // A 2 by 2 picture has a single chroma sample, so setting the first byte of each chroma
        // plane colours all four pixels.
        xSFrame oFrame(2, 2);
        std::fill(oFrame.m_vY.begin(), oFrame.m_vY.end(), oCase.m_uL);
        oFrame.m_vU[0] = oCase.m_uU;
        oFrame.m_vV[0] = oCase.m_uV;
        oFrame.Convert();
        for (unsigned y = 0; y < 2; ++y)
            for (unsigned x = 0; x < 2; ++x)
                EXPECT_EQ(Rgba(oFrame.Pixel(x, y)), oCase.m_vRgba) << int(oCase.m_uL) << " at " << x << "," << y;
    }
    // Saturated samples really reach the table's ends.
    EXPECT_EQ(Reference(255, 255, 255)[0], 255);
    // Red for 255, 255, 255 comes to 481 before clamping, and blue for 0, 0, 0 is negative.
    EXPECT_EQ(Reference(0, 0, 0)[2], 0);
}

TEST(xColorConversionTest, EachChromaSampleServesATwoByTwoBlock)
{
    xSFrame oFrame(4, 4);
    // Each pixel gets a luma of its own, from 20 to 200, so swapped rows or columns cannot pass
    // and no value overflows a byte.
    for (unsigned y = 0; y < 4; ++y)
        for (unsigned x = 0; x < 4; ++x)
            oFrame.m_vY[y * oFrame.m_uYPitch + x] = (unsigned char)(20 + 50 * x + 10 * y);
    // The four blocks have different chroma pairs, so a pixel that takes a neighbour's sample
    // fails. Pixel x = 3, y = 1 belongs to row 0, column 1 and must use U 200 and V 90.
    unsigned char const aU[2][2] = {{60, 200}, {128, 10}};
    unsigned char const aV[2][2] = {{220, 90}, {30, 128}};
    for (unsigned r = 0; r < 2; ++r)
        for (unsigned c = 0; c < 2; ++c)
        {
            oFrame.m_vU[r * oFrame.m_uUVPitch + c] = aU[r][c];
            oFrame.m_vV[r * oFrame.m_uUVPitch + c] = aV[r][c];
        }
    oFrame.Convert();
    for (unsigned y = 0; y < 4; ++y)
        for (unsigned x = 0; x < 4; ++x)
            EXPECT_EQ(Rgba(oFrame.Pixel(x, y)),
                      Reference(oFrame.m_vY[y * oFrame.m_uYPitch + x], aU[y / 2][x / 2], aV[y / 2][x / 2]))
                << x << "," << y;
    // The bytes between rows (the pitch padding) are untouched.
    for (unsigned y = 0; y < 4; ++y)
        for (unsigned b = 16; b < oFrame.m_uDstPitch; ++b)
            ASSERT_EQ(oFrame.m_vDst[y * oFrame.m_uDstPitch + b], 0xAB);
}

TEST(xColorConversionTest, OddSizesLeaveTheLastColumnAndRow)
{
    xSFrame oFrame(5, 3);
    std::fill(oFrame.m_vY.begin(), oFrame.m_vY.end(), 235);
    oFrame.Convert();
    for (unsigned y = 0; y < 3; ++y)
        for (unsigned x = 0; x < 5; ++x)
        {
            // Only whole 2 by 2 blocks are converted: of 5 by 3 pixels, columns 0 to 3 and rows 0
            // to 1. The rest must still hold the marker, which differs from the converted white.
            bool const bConverted = x < 4 && y < 2;
            EXPECT_EQ(oFrame.Pixel(x, y)[0], bConverted ? 255 : 0xAB) << x << "," << y;
        }
}

TEST(xColorConversionTest, NothingIsWrittenBelowTwoByTwo)
{
    for (auto [uWidth, uHeight] : {std::pair{1u, 8u}, std::pair{8u, 1u}, std::pair{0u, 0u}})
    {
        // The buffers are made for at least one pixel so that there are marker bytes to inspect.
        // The call below passes the real sizes itself, since Convert would pass the enlarged ones.
        xSFrame oFrame(std::max(uWidth, 1u), std::max(uHeight, 1u));
        xColorConversion::YUV2RGBA420_32(oFrame.m_vDst.data(), oFrame.m_vY.data(), oFrame.m_vU.data(),
                                         oFrame.m_vV.data(), uWidth, uHeight, oFrame.m_uDstPitch, oFrame.m_uYPitch,
                                         oFrame.m_uUVPitch);
        EXPECT_TRUE(std::all_of(oFrame.m_vDst.begin(), oFrame.m_vDst.end(), [](unsigned char b) { return b == 0xAB; }));
    }
}
