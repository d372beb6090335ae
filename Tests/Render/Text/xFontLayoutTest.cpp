// Text layout and measurement on a generated monospace font: quads and their
// lines, wrapping and justification, the modifier, the mesh form, placing in
// a rectangle, sizes and the caret, hit tests, wrapping into a string,
// shortening, and a font that failed to load.
#include "Common/Kernel/Strings/xUnicode.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Render/Module/x2dRenderModule.h"
#include "Common/Render/Text/xFont.h"
#include "Common/Render/Text/xTextDrawRectModifier.h"
#include "Tests/Support/xRecording2dModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Every glyph advances 10 and draws an 8 × 16 cell one pixel right of the
// pen and two below the top of the line; lines are 20 apart, the baseline 16
// below their top. '~' has no advance: it counts as missing.
class xFontLayoutTest : public ::testing::Test
{
protected:
    // Runs before each test, so every test starts from a freshly loaded font. Reflection is
    // started ahead of the load.
    void SetUp() override
    {
        xStartReflectionForTests();
        std::vector<unsigned> vCodes = xCodeRange(32, 126);
        // These follow the range 32 to 126, so that a printable ASCII character keeps the glyph
        // index code - 32, on which the line for '~' relies. U+00E8 is left out on purpose of the
        // fallback cases: it has to be drawn as e.
        vCodes.insert(vCodes.end(), {0xE9, 0x2002, 0x2026});
        std::vector<xSTestGlyph> vGlyphs = xMonospaceGlyphs(vCodes, 10, 8, 16, 1, 2);
        vGlyphs['~' - 32].m_iXAdvance = 0;
        ASSERT_TRUE(xLoadTestFont(m_oFont, xTestFontDescriptor(20, 16, vGlyphs), xCUInt2(256, 256)));
    }

    // Lays a text out from (x, y) and returns just the quads that were written. The default start
    // of (100, 50) is the one the expected positions in the tests are counted from.
    template <class TChar>
    std::vector<xC2dUvRect> Layout(xCTStr<TChar> const& text, xCFontDrawSettings const& settings, float x = 100.0f,
                                   float y = 50.0f) const
    {
        // One quad for each unit of the text is enough, as a character yields one quad at most; a
        // UTF-8 character of several bytes leaves room unused.
        std::vector<xC2dUvRect> vQuads(text.GetLength());
        xCTBuffer<xC2dUvRect> oBuffer(vQuads.data(), unsigned(vQuads.size()));
        // Starts at a value no layout can return, so a count that BuildRects failed to set would
        // not pass for an empty result.
        unsigned uCount = ~0u;
        unsigned const uReturned = m_oFont.BuildRects(oBuffer, uCount, text, x, y, settings);
        EXPECT_EQ(uReturned, uCount);
        vQuads.resize(uCount);
        return vQuads;
    }

    // A negative wrap turns wrapping off. Degrading is chosen so that an accented letter without a
    // glyph is drawn as its plain letter.
    static xCFontDrawSettings Settings(float scale, float wrap, xITextDrawRectModifier* modifier = nullptr)
    {
        // Built in place as the return value. Copying settings drops their modifier, so a copy on
        // the way out would lose the pointer passed in here.
        return xCFontDrawSettings(xColors::White, scale, wrap, xSFontCharacterFallback::eDegrade, modifier);
    }

    xCFont m_oFont;
};

// Refuses one chosen code point, notes what it is shown for the accepted ones and paints their
// quads red, so that a test can see both what layout tells a modifier and whether its changes
// reach the quads. The settings hold a plain pointer to it, so it must outlive the layout.
class xCRecordingModifier : public xITextDrawRectModifier
{
public:
    bool AcceptRect(xS2dUvRectModifierInfo const& info) override { return info.m_uChar != m_uRefused; }
    void ModifyRect(xS2dUvRectModifierInfo const& info, xC2dUvRect& rect) override
    {
        m_vInfos.push_back(info);
        rect.m_oColor = xCColor(1, 0, 0, 1);
    }
    void TextStart(xS2dUvRectModifierInfo const&) override { ++m_uStarts; }
    void TextEnd(xS2dUvRectModifierInfo const& info) override
    {
        ++m_uEnds;
        m_oEnd = info;
    }

    // Zero refuses nothing here, since none of the texts contains a zero character.
    unsigned m_uRefused = 0;
    std::vector<xS2dUvRectModifierInfo> m_vInfos;
    unsigned m_uStarts = 0;
    unsigned m_uEnds = 0;
    xS2dUvRectModifierInfo m_oEnd;
};

std::string Utf8(xCTStr<char> const& text)
{
    // Built from the length rather than up to the terminator, so the comparison covers exactly the
    // characters the string claims to have.
    return std::string(text.Sz(), text.GetLength());
}
// The glyphs of those codes, monospace boxes whose advances vary from 5 to 12.
std::vector<xSTestGlyph> VariedAdvanceGlyphs(std::vector<unsigned> const& codes)
{
    std::vector<xSTestGlyph> vGlyphs = xMonospaceGlyphs(codes, 8, 9, 18, 1, 2);
    // 7 and 8 share no factor, so eight neighbouring glyphs get eight different advances: 5, 12,
    // 11, 10, 9, 8, 7, 6, then 5 again. The space, glyph 0, advances 5.
    for (unsigned i = 0; i < vGlyphs.size(); ++i)
        vGlyphs[i].m_iXAdvance = 5 + int(i * 7 % 8);
    return vGlyphs;
}

// A small linear congruential draw of [0, n), the same on every platform.
struct xSTestDraw
{
    unsigned m_uSeed;
    // n must not be zero, and as the draw has 16 bits, an n above 65536 would leave its upper
    // values unreached.
    unsigned operator()(unsigned n)
    {
        // Unsigned arithmetic wraps at 32 bits by the rules of the language, which makes the
        // sequence repeatable.
        m_uSeed = m_uSeed * 1103515245u + 12345u;
        // The upper half is used because the low bits of such a generator repeat after very few
        // draws.
        return (m_uSeed >> 16) % n;
    }
};
} // namespace

// The spare width of a wrapped line counts its closing space as used. In "ab cd ef gh" at wrap 100
// the h would reach 110, so the line ends at the third space, 90 wide, and two gaps take 5 each:
// the first space moves from 121 to 126, the second from 151 to 161. The closing space itself is
// not moved and stays at 181, where the shifted f lands as well.
TEST_F(xFontLayoutTest, QuadsLandOnTheirLines)
{
    struct xSCase
    {
        char const* m_szWhat;
        char const* m_szText;
        float m_fScale;
        float m_fWrap;
        // The expected top-left corners in the order of the text. Spaces have quads too and need
        // an entry; line feeds, returns and characters without a glyph have none.
        std::vector<xCVec2> m_vMins;
    };
    // Laid out from (100, 50); a quad's top-left is the pen + (1, 2) × scale.
    xSCase const aCases[] = {
        {"a carriage return is ignored, a line feed starts a line", "ab\r\ncd", 1, -1,
         {{101, 52}, {111, 52}, {101, 72}, {111, 72}}},
        {"a word wider than the wrap breaks after its first overflowing character", "abcdefgh", 1, 35,
         {{101, 52}, {111, 52}, {121, 52}, {131, 52}, {101, 72}, {111, 72}, {121, 72}, {131, 72}}},
        {"a wrapped line's two gaps share 10 spare pixels; the last line stays", "ab cd ef gh", 1, 100,
         {{101, 52}, {111, 52}, {126, 52}, {136, 52}, {146, 52}, {161, 52}, {171, 52}, {181, 52}, {181, 52},
          {101, 72}, {111, 72}}},
        {"characters without glyphs on a justified line move no other quad", "a\x01\x01 bc de", 1, 65,
         {{101, 52}, {126, 52}, {136, 52}, {146, 52}, {141, 52}, {101, 72}, {111, 72}}},
        {"a typographic space breaks a line too", "ab\xE2\x80\x82" "cd", 1, 35,
         {{101, 52}, {111, 52}, {121, 52}, {101, 72}, {111, 72}}},
        {"the scale multiplies offsets, advances and lines", "ab\nc", 2, -1, {{102, 54}, {122, 54}, {102, 94}}},
        {"an accent falls back to its letter, a glyph without advance draws nothing", "\xC3\xA9 \xC3\xA8~", 1, -1,
         {{101, 52}, {111, 52}, {121, 52}}},
        {"an empty text", "", 1, -1, {}},
    };
    for (xSCase const& rCase : aCases)
    {
        std::vector<xC2dUvRect> const vQuads = Layout(xCTStr<char>(rCase.m_szText), Settings(rCase.m_fScale, rCase.m_fWrap));
        // Stops the test on a wrong count, since the loop below indexes both vectors by the same
        // number.
        ASSERT_EQ(vQuads.size(), rCase.m_vMins.size()) << rCase.m_szWhat;
        for (unsigned i = 0; i < vQuads.size(); ++i)
        {
            EXPECT_EQ(vQuads[i].m_v2Min, rCase.m_vMins[i]) << rCase.m_szWhat << ", quad " << i;
            EXPECT_EQ(vQuads[i].m_v2Max, rCase.m_vMins[i] + xCVec2(8, 16) * rCase.m_fScale)
                << rCase.m_szWhat << ", quad " << i;
        }
    }
}

TEST_F(xFontLayoutTest, QuadsCarryTheirGlyphsUvsAndWideTextsLayOutAlike)
{
    // 'e' is glyph 69 of the page: row 4, column 5 of 8 × 16 cells on 256 × 256.
    std::vector<xC2dUvRect> const vQuads = Layout(xCTStr<char>("\xC3\xA8"), Settings(1, -1));
    ASSERT_EQ(vQuads.size(), 1u);
    // The page has sixteen cells in a row, so glyph 69 = 4 × 16 + 5 starts at x = 5 × 8 = 40 and y
    // = 4 × 16 = 64. The corners run from top left over top right and bottom right to bottom left.
    EXPECT_EQ(vQuads[0].m_av2Uv[0], xCVec2(40.0f / 256, 64.0f / 256));
    EXPECT_EQ(vQuads[0].m_av2Uv[1], xCVec2(48.0f / 256, 64.0f / 256));
    EXPECT_EQ(vQuads[0].m_av2Uv[2], xCVec2(48.0f / 256, 80.0f / 256));
    EXPECT_EQ(vQuads[0].m_av2Uv[3], xCVec2(40.0f / 256, 80.0f / 256));
    EXPECT_EQ(vQuads[0].m_oColor, xColors::White);

    // The accented letter takes two bytes here and one element in the wide text, so a layout that
    // counted units instead of characters would place what follows it differently. The wrap of 100
    // brings justification into the comparison.
    std::vector<xC2dUvRect> const vNarrow = Layout(xCTStr<char>("ab cd\xC3\xA9 ef gh"), Settings(1, 100));
    std::vector<xC2dUvRect> const vWide = Layout(xCTStr<wchar_t>(L"ab cd\u00E9 ef gh"), Settings(1, 100));
    ASSERT_EQ(vNarrow.size(), vWide.size());
    for (unsigned i = 0; i < vNarrow.size(); ++i)
        EXPECT_EQ(vNarrow[i].m_v2Min, vWide[i].m_v2Min) << i;
}

// A refused character takes no room and no index, and ModifyRect is not called for it. In this
// text a, c and e are left: c has glyph index 1 although four characters stand before it, and
// TextEnd gets index 3, the number of quads. Start and end come once for the whole text, not once
// a line.
TEST_F(xFontLayoutTest, TheModifierSeesEveryCharacterAndMayRefuseOrChangeIt)
{
    xCRecordingModifier oModifier;
    oModifier.m_uRefused = 'b';
    xCFontDrawSettings const oSettings = Settings(1, -1, &oModifier);
    std::vector<xC2dUvRect> const vQuads = Layout(xCTStr<char>("ab\r\nc\xC3\xA8"), oSettings);
    ASSERT_EQ(vQuads.size(), 3u);
    EXPECT_EQ(vQuads[1].m_v2Min, xCVec2(101, 72)) << "the refused b takes no room";
    EXPECT_EQ(vQuads[2].m_oColor, xCColor(1, 0, 0, 1));
    ASSERT_EQ(oModifier.m_vInfos.size(), 3u);
    EXPECT_EQ(oModifier.m_vInfos[0].m_uLineIndex, 0u);
    EXPECT_EQ(oModifier.m_vInfos[1].m_uLineIndex, 1u);
    EXPECT_EQ(oModifier.m_vInfos[2].m_uLineIndex, 1u);
    EXPECT_EQ(oModifier.m_vInfos[1].m_uGlyphIndex, 1u);
    // The text has U+00E8, for which the font has no glyph, so a modifier that looks for the
    // accented letter would not see it here.
    EXPECT_EQ(oModifier.m_vInfos[2].m_uChar, unsigned('e')) << "the code point a glyph was found for";
    EXPECT_EQ(oModifier.m_vInfos[0].m_fLineHeight, 20.0f);
    EXPECT_EQ(oModifier.m_uStarts, 1u);
    EXPECT_EQ(oModifier.m_uEnds, 1u);
    EXPECT_EQ(oModifier.m_oEnd.m_uGlyphIndex, 3u);

    // A copy of the settings keeps no modifier.
    xCFontDrawSettings const oCopy(oSettings);
    EXPECT_EQ(oCopy.m_pRectModifier, nullptr);
}

// The share of a gap is the spare width over the gaps inside the line, whether or not the breaking
// character has a quad. With the spaces refused, "abcd" is 40 wide at wrap 50, so its one gap gets
// all 10: c moves from 121 to 131 and d, now the last quad, from 131 to 141.
TEST_F(xFontLayoutTest, ABreakWithoutAQuadStillEndsItsLineAndEveryQuadBeforeItIsJustified)
{
    // The break's character lays out nothing (a refused space, a zero-width
    // space the font lacks): the line's last quad is a letter, and it moves
    // with the others.
    xCRecordingModifier oNoSpaces;
    oNoSpaces.m_uRefused = ' ';
    struct xSCase
    {
        char const* m_szWhat;
        char const* m_szText;
        float m_fWrap;
        xITextDrawRectModifier* m_pModifier;
        std::vector<xCVec2> m_vMins;
    };
    // In the second case "ab cd" is 50 wide and the e would reach 60, past 55, so the space and
    // the letters after it move by 5. In the third the line with its closing space is 60 at wrap
    // 65: c and d move by 5, while the first space stays at 121 and the closing one at 151.
    xSCase const aCases[] = {
        {"refused spaces: one gap shares 10 pixels", "ab cd ef", 50, &oNoSpaces,
         {{101, 52}, {111, 52}, {131, 52}, {141, 52}, {101, 72}, {111, 72}}},
        {"a missing zero-width space: two gaps, one left after the break", "ab cd\xE2\x80\x8B" "ef", 55, nullptr,
         {{101, 52}, {111, 52}, {126, 52}, {136, 52}, {146, 52}, {101, 72}, {111, 72}}},
        // The run's first character has no quad: the space after it is still
        // inside the run and stays; the word after the run moves.
        {"a run opened by a missing zero-width space", "ab\xE2\x80\x8B" " cd ef", 65, nullptr,
         {{101, 52}, {111, 52}, {121, 52}, {136, 52}, {146, 52}, {151, 52}, {101, 72}, {111, 72}}},
    };
    for (xSCase const& rCase : aCases)
    {
        std::vector<xC2dUvRect> const vQuads =
            Layout(xCTStr<char>(rCase.m_szText), Settings(1, rCase.m_fWrap, rCase.m_pModifier));
        ASSERT_EQ(vQuads.size(), rCase.m_vMins.size()) << rCase.m_szWhat;
        for (unsigned i = 0; i < vQuads.size(); ++i)
            EXPECT_EQ(vQuads[i].m_v2Min, rCase.m_vMins[i]) << rCase.m_szWhat << ", quad " << i;
    }
}

TEST_F(xFontLayoutTest, LayoutWritesNoQuadPastItsBuffer)
{
    // One element more than the buffer is told of, so a third quad would still land inside the
    // array.
    xC2dUvRect aoQuads[3];
    xCTBuffer<xC2dUvRect> oBuffer(aoQuads, 2);
    unsigned uCount = 0;
    m_oFont.BuildRects(oBuffer, uCount, "abcdef"_xs, 0, 0, Settings(1, -1));
    // Layout stops when the buffer is full and reports what it wrote, not what the text would have
    // needed.
    EXPECT_EQ(uCount, 2u);
}

TEST_F(xFontLayoutTest, TheMeshIsTheLayoutAtTheOriginGrowingDownInMinusY)
{
    xCRecordingModifier oModifier;
    // The modifier would turn the quads red, so a green vertex shows that the mesh takes its
    // colour from the settings.
    xCFontDrawSettings const oSettings(xCColor(0, 1, 0, 1), 1.0f, -1.0f, xSFontCharacterFallback::eDegrade,
                                       &oModifier);
    xSTriangleMesh oMesh;
    m_oFont.BuildMesh(oMesh, "ab"_xs, oSettings);
    ASSERT_EQ(oMesh.GetNbVertices(), 8u);
    EXPECT_EQ(oMesh.GetNbTriangles(), 4u);
    // The second letter, whose pen is at 10: x runs from 10 + 1 = 11 to 19, and y from 2 to 18
    // below the origin becomes -2 to -18.
    xCVec3 const av3Corners[4] = {{11, -2, 0}, {19, -2, 0}, {19, -18, 0}, {11, -18, 0}};
    std::vector<xC2dUvRect> const vQuads = Layout("ab"_xs, Settings(1, -1), 0, 0);
    for (unsigned uCorner = 0; uCorner < 4; ++uCorner)
    {
        // The first four vertices belong to the letter a. The corners follow the order of the
        // quad's texture coordinates, so one index serves both.
        xSVertex const& rVertex = oMesh.GetVertices()[4 + uCorner];
        EXPECT_EQ(rVertex.m_v3Position, av3Corners[uCorner]) << uCorner;
        EXPECT_EQ(rVertex.m_v2TexCoord, vQuads[1].m_av2Uv[uCorner]) << uCorner;
        EXPECT_EQ(rVertex.m_v3Normal, xCVec3(0, 0, 1));
        EXPECT_EQ(rVertex.m_oColor, xCColor(0, 1, 0, 1)) << "the settings' colour, not the modifier's";
    }
    m_oFont.BuildMesh(oMesh, ""_xs, oSettings);
    EXPECT_EQ(oMesh.GetNbVertices(), 0u) << "cleared first";
}

// The module is not passed to DrawString, so it has to exist before the first call. Of the three
// texts the last has no quad, as '~' has no advance, and leaves no list behind; two lines of text
// still make a single list.
TEST_F(xFontLayoutTest, DrawStringDrawsOneBlendedQuadListWithTheFontsTexture)
{
    xCRecording2dModule oModule;
    m_oFont.DrawString("ab\ncd"_xs, 5, 5, Settings(1, -1));
    m_oFont.DrawString(xCTStr<wchar_t>(L"x"), 5, 5, Settings(1, -1));
    m_oFont.DrawString("~"_xs, 5, 5, Settings(1, -1));
    ASSERT_EQ(oModule.m_vQuadLists.size(), 2u);
    EXPECT_EQ(oModule.m_vQuadLists[0].m_vQuads.size(), 4u);
    EXPECT_TRUE(oModule.m_vQuadLists[0].m_bBlend);
    EXPECT_EQ(oModule.m_vQuadLists[0].m_pTexture, m_oFont.GetTexture().Get());
}

// Bottom alignment puts the last baseline, not the last line's lower edge, on y1: 150 - 40 + 4 =
// 114, whose second baseline is 114 + 20 + 16 = 150. Right gives 300 - 20 = 280; centring gives
// 100 + (200 - 20) / 2 = 190 and 50 + (100 - 40) / 2 = 80. With y running upwards the signs turn:
// 50 + 40 - 4 = 86.
TEST_F(xFontLayoutTest, TextIsPlacedInARectangleByItsAlignments)
{
    using namespace xEGfxAlign;
    // One enumeration serves both axes: left is top, right is bottom.
    constexpr Type Top = Left;
    constexpr Type Bottom = Right;
    struct xSCase
    {
        char const* m_szWhat;
        Type m_eHorizontal;
        Type m_eVertical;
        // Any wrap but a negative one makes the horizontal alignment irrelevant in these cases:
        // the text starts at the left edge.
        float m_fWrap;
        float m_fY0;
        float m_fY1;
        xCVec2 m_v2Start;
    };
    // "ab\ncd" is 20 × 40; the last baseline sits 4 above the bottom of its line.
    xSCase const aCases[] = {
        {"left, top", Left, Top, -1, 50, 150, {100, 50}},
        {"right, bottom: the last baseline on y1", Right, Bottom, -1, 50, 150, {280, 114}},
        {"centred", Center, Center, -1, 50, 150, {190, 80}},
        {"left, bottom: height from the line feeds", Left, Bottom, -1, 50, 150, {100, 114}},
        {"wrapped text is laid out from the left", Right, Bottom, 200, 50, 150, {100, 114}},
        {"wrapped from the top", Center, Top, 200, 50, 150, {100, 50}},
        {"a rectangle whose y runs upwards", Left, Bottom, -1, 150, 50, {100, 86}},
    };
    for (xSCase const& rCase : aCases)
    {
        xCFont::xSTextDisplay oStart;
        m_oFont.ComputeTextDisplaySettings("ab\ncd"_xs, 100, rCase.m_fY0, 300, rCase.m_fY1, rCase.m_eHorizontal,
                                           rCase.m_eVertical, Settings(1, rCase.m_fWrap), oStart);
        EXPECT_EQ(xCVec2(oStart.m_fX, oStart.m_fY), rCase.m_v2Start) << rCase.m_szWhat;
        // Writes into the same structure as the narrow call before it; both have to give the same
        // start.
        m_oFont.ComputeTextDisplaySettings(xCTStr<wchar_t>(L"ab\ncd"), 100, rCase.m_fY0, 300, rCase.m_fY1,
                                           rCase.m_eHorizontal, rCase.m_eVertical, Settings(1, rCase.m_fWrap), oStart);
        EXPECT_EQ(xCVec2(oStart.m_fX, oStart.m_fY), rCase.m_v2Start) << rCase.m_szWhat << " (wide)";
    }
    // At scale 2 the wrapped text is measured as wrapped to the rectangle's width.
    xCFont::xSTextDisplay oStart;
    m_oFont.ComputeTextDisplaySettings("ab cd"_xs, 0, 0, 70, 100, Right, Bottom, Settings(2, 70), oStart);
    // On one line the text would be 100 wide, so it wraps at 70 into two lines of 40, 80 in all;
    // the baseline of the last one lies 2 × 4 = 8 above its lower edge.
    EXPECT_EQ(xCVec2(oStart.m_fX, oStart.m_fY), xCVec2(0, 100 - 80 + 8));
}

// The size is the widest line by the number of lines, while the caret stands at the end of the
// last line and at its lower edge. For "abc\nd" that is (30, 40) against (10, 40).
TEST_F(xFontLayoutTest, SizesAndTheCaretCountLinesAndTheirWidths)
{
    struct xSCase
    {
        char const* m_szText;
        wchar_t const* m_wszText;
        float m_fScale;
        // Counts characters from the start, line feeds included: with 4, "ab\ncde" is measured as
        // "ab\nc", which leaves 20 for the width and 10 for the caret. ~0u sets no limit.
        unsigned m_uMaxChars;
        xCVec2 m_v2Size;
        xCVec2 m_v2Caret;
    };
    // A return and a '~' add no width, so the fifth text measures two letters, 20. An empty text
    // is still one line high.
    xSCase const aCases[] = {
        {"ab\ncde", L"ab\ncde", 1, ~0u, {30, 40}, {30, 40}},
        {"ab\ncde", L"ab\ncde", 2, ~0u, {60, 80}, {60, 80}},
        {"abc\nd", L"abc\nd", 1, ~0u, {30, 40}, {10, 40}},
        {"ab\ncde", L"ab\ncde", 1, 4, {20, 40}, {10, 40}},
        {"a\r~\xC3\xA9", L"a\r~\u00E9", 1, ~0u, {20, 20}, {20, 20}},
        {"", L"", 1, ~0u, {0, 20}, {0, 20}},
    };
    for (xSCase const& rCase : aCases)
    {
        EXPECT_EQ(m_oFont.GetTextDimensionsF(rCase.m_szText, rCase.m_fScale, rCase.m_uMaxChars), rCase.m_v2Size)
            << rCase.m_szText;
        EXPECT_EQ(m_oFont.GetTextDimensionsF(rCase.m_wszText, rCase.m_fScale, rCase.m_uMaxChars), rCase.m_v2Size)
            << rCase.m_szText;
        EXPECT_EQ(m_oFont.GetTextCaretPositionF(rCase.m_szText, rCase.m_fScale, rCase.m_uMaxChars), rCase.m_v2Caret)
            << rCase.m_szText;
        EXPECT_EQ(m_oFont.GetTextCaretPositionF(rCase.m_wszText, rCase.m_fScale, rCase.m_uMaxChars), rCase.m_v2Caret)
            << rCase.m_szText;
    }
    // The whole-number forms cut the fraction off: 30 × 0.55 = 16.5 becomes 16, and in the next
    // check 10 × 0.55 = 5.5 becomes 5.
    EXPECT_EQ(m_oFont.GetTextDimensions("ab\ncde", 0.55f), xCUInt2(16, 22));
    EXPECT_EQ(m_oFont.GetTextCaretPosition("ab\ncde", 0.55f, 4), xCUInt2(5, 22));
    // The closing line feed opens a third line, which counts although it is empty.
    EXPECT_EQ(m_oFont.GetTextHeightF("a\nb\n"), 60.0f);
    EXPECT_EQ(m_oFont.GetTextHeightF(L"a"), 20.0f);
}

TEST_F(xFontLayoutTest, HitTestsFindTheCharacterUnderAPoint)
{
    struct xSLineCase
    {
        char const* m_szText;
        int m_iX;
        unsigned m_uMaxLen;
        float m_fScale;
        unsigned m_uIndex;
    };
    // A point past the end gives the index after the last character looked at: the text's length,
    // the limit if that is smaller, or the line feed. At scale 2 a character is 20 wide, so x = 25
    // falls on index 1.
    xSLineCase const aLine[] = {
        {"abcd", 0, 4, 1, 0}, {"abcd", 25, 4, 1, 2}, {"abcd", 25, 0, 1, 0},  {"abcd", 100, 10, 1, 4},
        {"abcd", 100, 2, 1, 2}, {"ab\ncd", 100, 5, 1, 2}, {"abcd", 25, 4, 2, 1},
    };
    for (xSLineCase const& rCase : aLine)
        EXPECT_EQ(m_oFont.FindCharAtLinePosition(xCInt2(rCase.m_iX, 0), xCTStr<char>(rCase.m_szText), rCase.m_uMaxLen,
                                                 rCase.m_fScale),
                  rCase.m_uIndex)
            << rCase.m_szText << " at " << rCase.m_iX;

    struct xSMultiCase
    {
        char const* m_szWhat;
        xCInt2 m_i2Pos;
        unsigned m_uMaxLen;
        float m_fScale;
        // Signed, because -1 says that no character lies there; the single-line search answers
        // with an end index instead.
        int m_iIndex;
    };
    // "ab\ncd": lines of 20 (10 at scale 0.5); the width is unscaled.
    xSMultiCase const aMulti[] = {
        {"inside the second line", {15, 25}, 5, 1, 4},
        {"the start of the second line, not the first line's feed", {0, 25}, 5, 1, 3},
        {"past the end of the last line", {100, 25}, 5, 1, -1},
        {"past the end of the first line: its feed", {100, 5}, 5, 1, 2},
        {"below the last line", {5, 45}, 5, 1, -1},
        {"a line beyond maxLen starts there, empty", {0, 25}, 2, 1, 2},
        {"and holds nothing", {5, 25}, 2, 1, -1},
        {"half scale halves the lines only", {15, 12}, 5, 0.5f, 4},
        {"a scale that makes lines thinner than a pixel", {5, 5}, 5, 0.04f, -1},
        {"a point above the text", {5, -5}, 5, 1, -1},
    };
    for (xSMultiCase const& rCase : aMulti)
        EXPECT_EQ(m_oFont.FindCharAtMultilinePosition(rCase.m_i2Pos, "ab\ncd"_xs, rCase.m_uMaxLen, rCase.m_fScale),
                  rCase.m_iIndex)
            << rCase.m_szWhat;
}

TEST_F(xFontLayoutTest, AReturnInsideAWrappedLineIsPassedOver)
{
    // A return neither breaks the line nor ends a run of spaces, whatever
    // an earlier layout left behind: the text lays out as without it.
    struct xSCase
    {
        char const* m_szWhat;
        char const* m_szEarlier;
        char const* m_szText;
        char const* m_szWithout;
        float m_fWidth;
    };
    // In the first pair the f would reach 70, past 65, and the last space is the one after ab, so
    // "cdef" moves down whole. In the second the last c would reach 80, past 75; the line closes
    // at the space after b, and the two spaces around the return are one gap for the spare width.
    xSCase const aCases[] = {
        {"after spaces: the break stays at the space", "        ", "ab cd\ref", "ab cdef", 65},
        {"after letters: the spaces around it are one gap", "aaaaaaaa", "a \r b ccc", "a  b ccc", 75},
    };
    for (xSCase const& rCase : aCases)
    {
        // The result is thrown away: this call is there to have the font lay out eight characters
        // of the other kind at the places where the return stands next.
        Layout(xCTStr<char>(rCase.m_szEarlier), Settings(1, -1));
        std::vector<xC2dUvRect> const vWith = Layout(xCTStr<char>(rCase.m_szText), Settings(1, rCase.m_fWidth));
        std::vector<xC2dUvRect> const vWithout = Layout(xCTStr<char>(rCase.m_szWithout), Settings(1, rCase.m_fWidth));
        ASSERT_EQ(vWith.size(), vWithout.size()) << rCase.m_szWhat;
        for (unsigned q = 0; q < vWith.size(); ++q)
        {
            EXPECT_EQ(vWith[q].m_v2Min.m_fX, vWithout[q].m_v2Min.m_fX) << rCase.m_szWhat << ", quad " << q;
            EXPECT_EQ(vWith[q].m_v2Min.m_fY, vWithout[q].m_v2Min.m_fY) << rCase.m_szWhat << ", quad " << q;
        }
    }
}

// Unlike BuildRects, which leaves the first overflowing character on the line, this cuts ahead of
// it: "abcdefgh" at 35 gives lines of three letters, not four. At a space the line feed takes the
// space's place, so the text keeps its length there; inside a word it is added.
TEST_F(xFontLayoutTest, WrappingBreaksAtSpacesOrInsideAWordTooWideAlone)
{
    struct xSCase
    {
        char const* m_szWhat;
        char const* m_szText;
        float m_fWidth;
        float m_fScale;
        char const* m_szWrapped;
    };
    // A line as wide as the limit fits: "ab cd" is 50 at width 50 and the break comes after it.
    // When one glyph is wider than the limit it still gets a line of its own, which is why "ab" at
    // 5 does not begin with a line feed.
    xSCase const aCases[] = {
        {"the last word moves down", "ab cd ef", 50, 1, "ab cd\nef"},
        {"a word too wide alone is cut", "abcdefgh", 35, 1, "abc\ndef\ngh"},
        {"line feeds stay", "a\nbcd", 15, 1, "a\nb\nc\nd"},
        {"narrower than one glyph: no empty first line", "ab", 5, 1, "a\nb"},
        {"the scale widens every glyph", "ab cd", 60, 2, "ab\ncd"},
        {"UTF-8 comes back as UTF-8", "\xC3\xA9 \xC3\xA9 \xC3\xA9", 25, 1, "\xC3\xA9\n\xC3\xA9\n\xC3\xA9"},
    };
    for (xSCase const& rCase : aCases)
    {
        xCTString<char> sStorage;
        xCTStr<char> const sWrapped =
            m_oFont.ComputeWrappedText(xCTStr<char>(rCase.m_szText), sStorage, rCase.m_fWidth, rCase.m_fScale);
        EXPECT_EQ(Utf8(sWrapped), rCase.m_szWrapped) << rCase.m_szWhat;
        // The result refers to the characters in the storage, so the caller must keep the storage
        // alive and unchanged while using it.
        EXPECT_EQ(sWrapped.Sz(), sStorage.Sz()) << rCase.m_szWhat;
    }
    xCTString<wchar_t> sWide;
    EXPECT_EQ(std::wstring(m_oFont.ComputeWrappedText(xCTStr<wchar_t>(L"ab cd ef"), sWide, 50, 1.0f).Sz()),
              L"ab cd\nef");
    xCTString<char> sStorage;
    // Takes the width as a whole number; the result must be the same as with 50 as a float.
    EXPECT_EQ(Utf8(m_oFont.ComputeWrappedText("ab cd ef"_xs, sStorage, int(50), 1.0f)), "ab cd\nef");

    // Already narrower than the width: the text itself, the storage untouched.
    xCTStr<char> const sText("ab cd");
    // A known content shows whether the call writes to the storage when nothing has to be wrapped.
    sStorage = "kept"_xs;
    // Compares addresses: the returned string is the caller's own text. A caller can therefore not
    // rely on the storage holding the result, and must keep the text alive as well.
    EXPECT_EQ(m_oFont.ComputeWrappedText(sText, sStorage, 50.0f, 1.0f).Sz(), sText.Sz());
    EXPECT_EQ(Utf8(sStorage), "kept");
    xCTStr<wchar_t> const sWideText(L"ab");
    EXPECT_EQ(m_oFont.ComputeWrappedText(sWideText, sWide, 20, 1.0f).Sz(), sWideText.Sz());
}

// Width is first compared with the whole text; the ellipsis takes part only when that does not
// fit. What it leaves over is filled with whole characters from the end of the text.
TEST_F(xFontLayoutTest, ShorteningKeepsTheEndBehindTheEllipsis)
{
    struct xSCase
    {
        char const* m_szWhat;
        char const* m_szText;
        unsigned m_uMaxWidth;
        char const* m_szEllipsis;
        char const* m_szShort;
    };
    // Three dots take 30, so 55 leaves 25, room for two letters, and 35 leaves 5, room for none:
    // then the result is empty, not the ellipsis alone. The single ellipsis character takes 10,
    // and the same 35 holds two letters. A text exactly as wide as the limit, 40, is returned
    // whole.
    xSCase const aCases[] = {
        {"an empty text", "", 10, "...", ""},
        {"a text that fits, even with no room for the ellipsis", "abcd", 40, "...", "abcd"},
        {"the end that fits behind the ellipsis", "abcdef", 55, "...", "...ef"},
        {"no room for the ellipsis and a character", "abcdef", 35, "...", ""},
        {"a UTF-8 ellipsis is one character", "abcdef", 35, "\xE2\x80\xA6", "\xE2\x80\xA6" "ef"},
        {"accented letters are kept whole", "\xC3\xA9\xC3\xA9\xC3\xA9", 25, ".", ".\xC3\xA9"},
    };
    for (xSCase const& rCase : aCases)
        EXPECT_EQ(Utf8(m_oFont.Shorten(xCTStr<char>(rCase.m_szText), rCase.m_uMaxWidth, xSFontShorteningPlace::eStart,
                                       xCTStr<char>(rCase.m_szEllipsis))),
                  rCase.m_szShort)
            << rCase.m_szWhat;
    EXPECT_STREQ(xCFont::mc_sDefaultShortening.Sz(), "...");
    // Without further arguments the start is cut and the three dots stand in for it.
    EXPECT_EQ(Utf8(m_oFont.Shorten("abcdef"_xs, 55)), "...ef");
}

TEST_F(xFontLayoutTest, AFontThatFailedToLoadLaysOutNothingAndFindsNothing)
{
    xCFont oFailed;
    EXPECT_FALSE(xLoadTestFont(oFailed, "not a font", xCUInt2(1, 1)));
    // Room for all three letters, so a count of zero is due to the font and not to a full buffer.
    std::vector<xC2dUvRect> vQuads(3);
    xCTBuffer<xC2dUvRect> oBuffer(vQuads.data(), 3);
    unsigned uCount = ~0u;
    oFailed.BuildRects(oBuffer, uCount, "abc"_xs, 0, 0, Settings(1, 20));
    EXPECT_EQ(uCount, 0u);
    EXPECT_EQ(oFailed.GetTextDimensionsF("abc", 1.0f).m_fX, 0.0f);
    EXPECT_EQ(oFailed.FindCharAtMultilinePosition(xCInt2(5, 5), "abc"_xs, 3, 1.0f), -1);
    // With no glyphs there is no width to hit, so the search runs to its limit of 3, the answer
    // for a point past the end. The multi-line search above gives -1 for the same reason.
    EXPECT_EQ(oFailed.FindCharAtLinePosition(xCInt2(5, 0), "abc"_xs, 3, 1.0f), 3u);
    xCTString<char> sStorage;
    // The text comes back whole although the width is 1: without glyphs there is nothing to
    // measure, and callers still get a usable string. Shortening behaves alike.
    EXPECT_EQ(Utf8(oFailed.ComputeWrappedText("abc"_xs, sStorage, 1.0f, 1.0f)), "abc");
    EXPECT_EQ(Utf8(oFailed.Shorten("abc"_xs, 1)), "abc");
}

TEST(xFontWrapTest, WrappedQuadsEqualTheLayoutThatSeesEveryCharacter)
{
    // A proportional font at fractional scales: a word carried to the next
    // line must land exactly where laying it out again puts it, which is
    // what layout does for a modifier that accepts and changes nothing.
    // Random texts of short and over-long words, runs of spaces, returns,
    // new lines, a glyph without advance and an accented letter; buffers
    // that fill up part way.
    struct xSIdentity : xITextDrawRectModifier
    {
        // Its presence in the settings is what matters: it leads layout through the modifier's
        // calls without changing a quad.
        void ModifyRect(xS2dUvRectModifierInfo const&, xC2dUvRect&) override {}
    } oIdentity;
    xStartReflectionForTests();
    std::vector<unsigned> vCodes = xCodeRange(32, 126);
    vCodes.push_back(0xE9);
    std::vector<xSTestGlyph> vGlyphs = VariedAdvanceGlyphs(vCodes);
    vGlyphs['~' - 32].m_iXAdvance = 0;
    xCFont oFont;
    ASSERT_TRUE(xLoadTestFont(oFont, xTestFontDescriptor(20, 16, vGlyphs), xCUInt2(256, 256)));

    // A fixed seed gives the same texts on each run, so a case number in a failure message can be
    // found again.
    xSTestDraw fnNext{12345u};
    char const* const aszPieces[] = {" ", "  ", "\r", "\n", "~", "\xC3\xA9"};
    for (int iCase = 0; iCase < 400; ++iCase)
    {
        std::string sText;
        // The bound is drawn again before each word, so the length varies between texts; from 239
        // characters on no draw can keep the loop going.
        while (sText.size() < 40 + fnNext(200))
        {
            if (fnNext(4) == 0)
                sText += aszPieces[fnNext(6)];
            // One word in ten has 15 to 44 letters, which can be wider than a line and must be cut
            // inside; the others have 1 to 9.
            unsigned const uWord = fnNext(10) == 0 ? 15 + fnNext(30) : 1 + fnNext(9);
            for (unsigned k = 0; k < uWord; ++k)
                sText += char('a' + fnNext(26));
            sText += ' ';
        }
        float const fScale = 0.6f + 0.1f * float(fnNext(10));
        float const fWrap = 30.0f + float(fnNext(300)) + 0.25f * float(fnNext(4));
        // One case in five gets a buffer of random size, down to a single quad, which may fill up
        // in the middle of a line. Both layouts then have to stop at the same quad.
        unsigned const uCapacity = fnNext(5) == 0 ? 1 + fnNext(unsigned(sText.size())) : unsigned(sText.size());
        xCTStr<char> const sArg(sText.c_str());
        std::vector<xC2dUvRect> avQuads[2];
        unsigned auCounts[2] = {};
        // The first pass has no modifier and the second has the identity; text, start, scale, wrap
        // and capacity are the same, so a difference can come from the modifier alone.
        for (int iPath = 0; iPath < 2; ++iPath)
        {
            avQuads[iPath].assign(uCapacity, xC2dUvRect());
            xCTBuffer<xC2dUvRect> oBuffer(avQuads[iPath].data(), uCapacity);
            xCFontDrawSettings const oSettings(xColors::White, fScale, fWrap, xSFontCharacterFallback::eDegrade,
                                               iPath ? &oIdentity : nullptr);
            oFont.BuildRects(oBuffer, auCounts[iPath], sArg, 3.0f, 7.0f, oSettings);
        }
        ASSERT_EQ(auCounts[0], auCounts[1]) << sText;
        for (unsigned q = 0; q < auCounts[0]; ++q)
        {
            xC2dUvRect const &a = avQuads[0][q], &b = avQuads[1][q];
            // Compared without tolerance: a word carried down must go through the same float sums
            // as one laid out there. The two texture coordinates show that the quad still belongs
            // to the same glyph.
            ASSERT_TRUE(a.m_v2Min.m_fX == b.m_v2Min.m_fX && a.m_v2Min.m_fY == b.m_v2Min.m_fY &&
                        a.m_v2Max.m_fX == b.m_v2Max.m_fX && a.m_v2Max.m_fY == b.m_v2Max.m_fY &&
                        a.m_av2Uv[0].m_fX == b.m_av2Uv[0].m_fX && a.m_av2Uv[2].m_fY == b.m_av2Uv[2].m_fY)
                << "case " << iCase << ", quad " << q << " of \"" << sText << "\" at scale " << fScale
                << ", wrap " << fWrap;
        }
    }
}

TEST(xFontWrapTest, Utf8TextLaysOutAsItsDecodedCodePoints)
{
    // UTF-8 layout against the same code points handed over as a wide text:
    // random mixes of ASCII, accented letters (one lacking a glyph, so it
    // takes a fallback), three- and four-byte sequences, and broken bytes
    // (a lone continuation, an overlong form, cut sequences, one at the
    // very end) after which nothing more is laid out; on one line and wrapped.
    xStartReflectionForTests();
    std::vector<unsigned> vCodes = xCodeRange(32, 126);
    vCodes.insert(vCodes.end(), {0xE0, 0xE7, 0xE9, 0xF4, 0x2026});
    std::vector<xSTestGlyph> vGlyphs = VariedAdvanceGlyphs(vCodes);
    xCFont oFont;
    ASSERT_TRUE(xLoadTestFont(oFont, xTestFontDescriptor(20, 16, vGlyphs), xCUInt2(256, 256)));

    xSTestDraw fnNext{777u};
    char const* const aszPieces[] = {"\xC3\xA9", "\xC3\xA0", "\xC3\xA7", "\xC3\xB4", "\xC5\x93", "\xC3\x89",
                                     "\xE2\x80\xA6", "\xF0\x9F\x98\x80", " ", "\n"};
    // "\xC3x" is a lead byte followed by the letter x, since a hex escape ends at the first
    // character that is no hex digit.
    char const* const aszBroken[] = {"\x80", "\xC0\xAF", "\xC3", "\xE2\x80", "\xC3x", "\xFF"};
    // The callback captures nothing and gets the string through the user pointer. Decoding uses
    // the text's terminator as its end, as no length is passed.
    auto const fnDecoded = [](std::string const& text) {
        std::wstring sOut;
        xSUnicode::DecodeFromUtf8(
            text.c_str(), [](unsigned codePoint, void* user) { static_cast<std::wstring*>(user)->push_back(wchar_t(codePoint)); },
            &sOut);
        return sOut;
    };
    for (int iCase = 0; iCase < 300; ++iCase)
    {
        std::string sText;
        // The bound is drawn again for each word, between 10 and 129 bytes; length is counted in
        // bytes, so accented texts have fewer characters.
        while (sText.size() < 10 + fnNext(120))
        {
            unsigned const uWord = 1 + fnNext(8);
            for (unsigned k = 0; k < uWord; ++k)
                sText += fnNext(3) == 0 ? std::string(aszPieces[fnNext(10)]) : std::string(1, char('a' + fnNext(26)));
            sText += ' ';
        }
        // One text in four gets a broken piece, half of them at the end and half at a random byte.
        // That byte may lie inside a valid sequence, which is then cut in two as well.
        if (fnNext(4) == 0)
        {
            std::string const sBroken = aszBroken[fnNext(6)];
            if (fnNext(2) == 0)
                sText += sBroken;
            else
                sText.insert(fnNext(unsigned(sText.size())), sBroken);
        }
        // What the decoder drops after a broken byte is missing here too, so equal counts mean
        // that UTF-8 layout stops at the same place as the decoder.
        std::wstring const sWide = fnDecoded(sText);
        float const fWrap = fnNext(2) == 0 ? -1.0f : 40.0f + float(fnNext(200));
        xCFontDrawSettings const oSettings(xColors::White, 0.7f + 0.1f * float(fnNext(6)), fWrap);
        // The number of bytes suits both buffers, as a text never decodes to more characters than
        // it has bytes.
        unsigned const uCapacity = unsigned(sText.size());
        std::vector<xC2dUvRect> vUtf8(uCapacity), vWide(uCapacity);
        xCTBuffer<xC2dUvRect> oUtf8(vUtf8.data(), uCapacity), oWide(vWide.data(), uCapacity);
        unsigned uUtf8 = 0, uWide = 0;
        oFont.BuildRects(oUtf8, uUtf8, xCTStr<char>(sText.c_str()), 3.0f, 7.0f, oSettings);
        oFont.BuildRects(oWide, uWide, xCTStr<wchar_t>(sWide.c_str()), 3.0f, 7.0f, oSettings);
        ASSERT_EQ(uUtf8, uWide) << "case " << iCase;
        for (unsigned q = 0; q < uUtf8; ++q)
        {
            xC2dUvRect const &a = vUtf8[q], &b = vWide[q];
            ASSERT_TRUE(a.m_v2Min.m_fX == b.m_v2Min.m_fX && a.m_v2Min.m_fY == b.m_v2Min.m_fY &&
                        a.m_v2Max.m_fX == b.m_v2Max.m_fX && a.m_v2Max.m_fY == b.m_v2Max.m_fY &&
                        a.m_av2Uv[0].m_fX == b.m_av2Uv[0].m_fX && a.m_av2Uv[2].m_fY == b.m_av2Uv[2].m_fY)
                << "case " << iCase << ", quad " << q;
        }
    }
}

TEST(xFontWrapTest, JustifiedLinesShareWhatTheyLackAmongTheirGaps)
{
    // Random texts of words, runs of spaces and new lines at fractional
    // scales and widths, every character with a glyph, so quad q stands for
    // the q-th character that is not a new line. Each line is checked
    // against the plain rule: its characters side by side from the left
    // edge and, when a wrap (not a new line or the end) closed it, every
    // character but the last moved right by one share per run of spaces up
    // to it, its own included, a space inside a run staying; the shares
    // split the width the line lacks, the run of a closing space left out.
    xStartReflectionForTests();
    std::vector<unsigned> vCodes = xCodeRange(32, 126);
    std::vector<xSTestGlyph> vGlyphs = VariedAdvanceGlyphs(vCodes);
    xCFont oFont;
    ASSERT_TRUE(xLoadTestFont(oFont, xTestFontDescriptor(20, 16, vGlyphs), xCUInt2(256, 256)));

    xSTestDraw fnNext{4242u};
    float const fX = 3.0f;
    for (int iCase = 0; iCase < 300; ++iCase)
    {
        std::string sText;
        // The words are followed by one line feed in one case of eight, otherwise by a space or,
        // now and then, a run of up to three. A single gap of several spaces is what sets the rule
        // for spaces inside a run apart.
        while (sText.size() < 20 + fnNext(200))
        {
            unsigned const uWord = fnNext(12) == 0 ? 12 + fnNext(20) : 1 + fnNext(8);
            for (unsigned k = 0; k < uWord; ++k)
                sText += char('a' + fnNext(26));
            sText += fnNext(8) == 0 ? "\n" : std::string(1 + (fnNext(4) == 0 ? fnNext(3) : 0), ' ');
        }
        float const fScale = 0.6f + 0.1f * float(fnNext(10));
        float const fWrap = 30.0f + float(fnNext(250)) + 0.25f * float(fnNext(4));
        std::vector<xC2dUvRect> vQuads(sText.size());
        xCTBuffer<xC2dUvRect> oBuffer(vQuads.data(), unsigned(vQuads.size()));
        unsigned uCount = 0;
        oFont.BuildRects(oBuffer, uCount, xCTStr<char>(sText.c_str()), fX, 7.0f,
                         xCFontDrawSettings(xColors::White, fScale, fWrap));
        // Maps a quad to its character's index in the text. Line feeds have no quad, so from the
        // first one on the two numbers differ.
        std::vector<unsigned> vCharOf;
        for (unsigned i = 0; i < sText.size(); ++i)
            if (sText[i] != '\n')
                vCharOf.push_back(i);
        ASSERT_EQ(uCount, vCharOf.size()) << sText;
        auto const fnGlyph = [&](unsigned q) -> xCBmFontChar const& { return oFont._GetBmFontChar(unsigned(sText[vCharOf[q]])); };
        auto const fnSpace = [&](unsigned q) { return sText[vCharOf[q]] == ' '; };
        for (unsigned uFirst = 0, uEnd = 0; uFirst < uCount; uFirst = uEnd)
        {
            // The glyphs share one vertical offset, so quads on the same line have equal y and a
            // change of y marks the next line.
            for (uEnd = uFirst + 1; uEnd < uCount && vQuads[uEnd].m_v2Min.m_fY == vQuads[uFirst].m_v2Min.m_fY; ++uEnd)
            {
            }
            std::vector<float> vPen;
            float fPen = fX;
            for (unsigned q = uFirst; q < uEnd; ++q)
            {
                vPen.push_back(fPen);
                // Summed in the order of the text, one advance at a time. Another way of adding
                // could round differently and fail the strict comparison at the end.
                fPen += fScale * fnGlyph(q).m_fXAdvance;
            }
            // Used for the last line, which has no following quad to judge by: it was wrapped if
            // its characters run past the width.
            bool bWrapped = fPen - fX > fWrap;
            if (uEnd < uCount)
            {
                unsigned uFeeds = 0;
                // Looks between this line's last character and the next line's first. One line
                // down without a feed is a wrap; with one feed it is not, and two lines down with
                // one feed is a wrap followed by the feed.
                for (unsigned i = vCharOf[uEnd - 1]; i < vCharOf[uEnd]; ++i)
                    uFeeds += sText[i] == '\n';
                float const fLines = (vQuads[uEnd].m_v2Min.m_fY - vQuads[uFirst].m_v2Min.m_fY) / (20.0f * fScale);
                // The quotient of two rounded floats is rarely whole, so it is rounded before it
                // is compared with the count.
                bWrapped = std::lround(fLines) > long(uFeeds);
            }
            unsigned uRuns = 0;
            // A run is counted at its first space. A space at the start of the line opens one even
            // when the line above ended in a space.
            for (unsigned q = uFirst; q < uEnd; ++q)
                uRuns += fnSpace(q) && (q == uFirst || !fnSpace(q - 1));
            unsigned const uGaps = uRuns - (fnSpace(uEnd - 1) && uRuns > 0 ? 1 : 0);
            // With no gap left there is nothing to divide by, and a line of a single quad has only
            // its last quad, which stays.
            bool const bJustified = bWrapped && uGaps != 0 && uEnd - 1 != uFirst;
            // Nothing holds the share at zero or above: when the closing space runs past the wrap,
            // the line is wider than it and the quads are drawn together.
            float const fExtra = bJustified ? (fWrap - (fPen - fX)) / float(uGaps) : 0.0f;
            float fShift = 0.0f;
            for (unsigned q = uFirst; q < uEnd; ++q)
            {
                xCBmFontChar const& rGlyph = fnGlyph(q);
                bool const bInRun = fnSpace(q) && q != uFirst && fnSpace(q - 1);
                // Added before the space itself is placed, so the first space of a run already
                // moves by its own run's share. Further spaces of the run add nothing.
                if (fnSpace(q) && !bInRun)
                    fShift += fExtra;
                float fMin = vPen[q - uFirst] + fScale * rGlyph.m_fXOffset;
                float fMax = fMin + rGlyph.m_fWidth * fScale;
                // The last quad stays at its plain position, be it a closing space or the letter
                // at which an over-long word was cut.
                if (bJustified && q + 1 != uEnd && !bInRun)
                {
                    fMin += fShift;
                    fMax += fShift;
                }
                ASSERT_TRUE(vQuads[q].m_v2Min.m_fX == fMin && vQuads[q].m_v2Max.m_fX == fMax)
                    << "case " << iCase << ", quad " << q << " of \"" << sText << "\": " << vQuads[q].m_v2Min.m_fX
                    << " for " << fMin;
            }
        }
    }
}
