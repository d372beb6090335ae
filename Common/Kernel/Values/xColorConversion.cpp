// YUV 4:2:0 to RGBA in integer arithmetic with 16 fractional bits; a clamp
// table replaces the range checks of the inner loop.
#include "Common/Kernel/Values/xColorConversion.h"

#include "Common/Kernel/xTypes/xTypes.h"

#include <array>

namespace
{
// Indexed from -384 to 639, which covers every sum the weights below can reach.
constexpr int c_iClampLow = 384;
constexpr std::array<xUInt8, 1024> c_aClampTable = []
{
    std::array<xUInt8, 1024> aTable{};
    for (int i = 0; i < 1024; ++i)
    {
        int const iValue = i - c_iClampLow;
        aTable[unsigned(i)] = xUInt8(iValue < 0 ? 0 : (iValue > 255 ? 255 : iValue));
    }
    return aTable;
}();

inline void WritePixel(unsigned char* pixel, xUInt8 const* clamp, int luma, int redTerm, int greenTerm, int blueTerm)
{
    int const iY = 76309 * (luma - 16) - 1024;
    pixel[0] = clamp[(iY + redTerm) >> 16];
    pixel[1] = clamp[(iY + greenTerm) >> 16];
    pixel[2] = clamp[(iY + blueTerm) >> 16];
    pixel[3] = 255;
}
} // namespace

namespace xColorConversion
{
void YUV2RGBA420_32(unsigned char* dst, unsigned char const* y, unsigned char const* u, unsigned char const* v,
                    unsigned int width, unsigned int height, unsigned int dstPitch, unsigned int yPitch,
                    unsigned int uvPitch)
{
    unsigned const uPairColumns = width / 2;
    unsigned const uPairRows = height / 2;
    if (uPairColumns == 0 || uPairRows == 0)
        return;
    xUInt8 const* const pClamp = c_aClampTable.data() + c_iClampLow;
    for (unsigned r = 0; r < uPairRows; ++r)
    {
        unsigned char* const pRow0 = dst;
        unsigned char* const pRow1 = dst + dstPitch;
        unsigned char const* const pLuma1 = y + yPitch;
        for (unsigned c = 0; c < uPairColumns; ++c)
        {
            int const iU = int(u[c]) - 128;
            int const iV = int(v[c]) - 128;
            // The rounding half (32768) is folded into each chroma term.
            int const iRed = 104597 * iV + 32768;
            int const iGreen = -25675 * (iU + iV) + 32768;
            int const iBlue = 132201 * iU + 32768;
            unsigned const uLeft = 2 * c;
            // Read before writing: the destination bytes may alias the planes
            // as far as the compiler knows.
            int const iL00 = y[uLeft];
            int const iL01 = y[uLeft + 1];
            int const iL10 = pLuma1[uLeft];
            int const iL11 = pLuma1[uLeft + 1];
            WritePixel(pRow0 + 4 * uLeft, pClamp, iL00, iRed, iGreen, iBlue);
            WritePixel(pRow0 + 4 * uLeft + 4, pClamp, iL01, iRed, iGreen, iBlue);
            WritePixel(pRow1 + 4 * uLeft, pClamp, iL10, iRed, iGreen, iBlue);
            WritePixel(pRow1 + 4 * uLeft + 4, pClamp, iL11, iRed, iGreen, iBlue);
        }
        dst += 2 * dstPitch;
        y += 2 * yPitch;
        u += uvPitch;
        v += uvPitch;
    }
}
} // namespace xColorConversion
