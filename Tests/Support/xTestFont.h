// Fonts made in memory for tests, benchmarks and fuzz targets: a text
// descriptor written here and read by the descriptor's own reader, its
// glyphs' UVs computed for a page of a given size.
#pragma once

#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Render/Text/xFont.h"

#include <string>
#include <vector>

struct xSTestGlyph
{
    unsigned m_uCode;
    int m_iX;
    int m_iY;
    int m_iWidth;
    int m_iHeight;
    int m_iXOffset;
    int m_iYOffset;
    int m_iXAdvance;
};

inline std::string xTestFontDescriptor(unsigned lineHeight, unsigned base, std::vector<xSTestGlyph> const& glyphs)
{
    std::string sText = "info face=\"Test\"\ncommon lineHeight=" + std::to_string(lineHeight) +
                        " base=" + std::to_string(base) + " scaleW=256 scaleH=256 pages=1\n" +
                        "page id=0 file=\"Test_0.png\"\nchars count=" + std::to_string(glyphs.size()) + "\n";
    for (xSTestGlyph const& g : glyphs)
        sText += "char id=" + std::to_string(g.m_uCode) + " x=" + std::to_string(g.m_iX) + " y=" +
                 std::to_string(g.m_iY) + " width=" + std::to_string(g.m_iWidth) + " height=" +
                 std::to_string(g.m_iHeight) + " xoffset=" + std::to_string(g.m_iXOffset) + " yoffset=" +
                 std::to_string(g.m_iYOffset) + " xadvance=" + std::to_string(g.m_iXAdvance) + " page=0\n";
    return sText;
}

// The same cell for every code point, side by side in rows of 16 on the page.
inline std::vector<xSTestGlyph> xMonospaceGlyphs(std::vector<unsigned> const& codes, int advance, int width,
                                                 int height, int xOffset, int yOffset)
{
    std::vector<xSTestGlyph> vGlyphs;
    for (unsigned i = 0; i < codes.size(); ++i)
        vGlyphs.push_back({codes[i], int(i % 16) * width, int(i / 16) * height, width, height, xOffset, yOffset,
                           advance});
    return vGlyphs;
}

// The code points from first to last.
inline std::vector<unsigned> xCodeRange(unsigned first, unsigned last)
{
    std::vector<unsigned> vCodes;
    for (unsigned u = first; u <= last; ++u)
        vCodes.push_back(u);
    return vCodes;
}

// False when the descriptor does not read.
inline bool xLoadTestFont(xCFont& font, std::string const& descriptor, xCUInt2 const& pageSize)
{
    xCMemoryTextStream oStream;
    oStream.PrintF("%s", descriptor.c_str());
    if (!font.GrabBmFont().LoadFromTextStream(oStream))
        return false;
    xCVec2 const v2Inverse(1.0f / float(pageSize.m_uX), 1.0f / float(pageSize.m_uY));
    for (xCBmFontChar& rChar : font.GrabBmFont().GrabChars())
        rChar.ComputeUv(v2Inverse);
    return true;
}
