// The bitmap-font descriptor: the text form and its refusals, the binary
// form in each version, glyph look-ups, unavailable characters.
#include "Common/Render/Text/xBmFont.h"

#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xMeshTestSerializer.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The info, common and page lines that a descriptor needs ahead of its chars lines; Chars adds the
// rest. The page of 256 × 128 is the size by which the round-trip test divides its coordinates.
constexpr char const* c_szHeader = "info face=\"Big\" size=32\n"
                                   "common lineHeight=32 base=25 scaleW=256 scaleH=128 pages=1\n"
                                   "page id=0 file=\"Big_0.png\"\n";

bool LoadText(xCBmFont& font, std::string const& text)
{
    xCMemoryTextStream oStream;
    // The text goes in as an argument, not as the format, so a percent sign in it stays a plain
    // character. The loader then reads the stream that was just filled.
    oStream.PrintF("%s", text.c_str());
    return font.LoadFromTextStream(oStream);
}

// The count is passed apart from the lines, and signed, so that a test can announce a number that
// does not match them, such as -1 or 2000000000.
std::string Chars(std::string const& lines, int count)
{
    return std::string(c_szHeader) + "chars count=" + std::to_string(count) + "\n" + lines;
}

// A font whose code-point table has count entries, 127 included when it fits.
void MakeTable(xCBmFont& font, unsigned count)
{
    // The look-up test fills the same font twice, so what an earlier call left has to go first.
    font.Clear();
    font.GrabChars().SetLength(1, true);
    font.GrabChars()[0].m_fXAdvance = 9.0f;
    font.GrabCodePoints().SetLength(count, true);
    // Zero is the index of the one glyph, so the entries must be set to the no-glyph value, or
    // code points the font lacks would find it. With 127 entries the last index is 126 and none
    // refers to the glyph.
    for (unsigned& uEntry : font.GrabCodePoints())
        uEntry = xCBmFont::c_uNoGlyph;
    if (count > 127)
        font.GrabCodePoints()[127] = 0;
}

using xBmFontFileTest = xCTestFolder;
} // namespace

TEST(xBmFontTest, ACharBeyondTheTableExtendsItAndKeepsANegativeOffset)
{
    xCBmFont oFont;
    ASSERT_TRUE(LoadText(oFont, Chars("char id=65 x=1 y=2 width=10 height=20 xoffset=0 yoffset=4 xadvance=11 page=0\n"
                                      "char id=300 x=3 y=4 width=5 height=6 xoffset=-2 yoffset=-3 xadvance=7 page=0 chnl=15\n",
                                      2)));
    ASSERT_EQ(oFont.GetCodePoints().GetCount(), 301u);
    // Glyph 0 belongs to code point 65, so a gap entry left at zero would show that glyph for a
    // code point the font lacks.
    for (unsigned i = 255; i < 300; ++i)
        EXPECT_EQ(oFont.GetCodePoints()[i], xCBmFont::c_uNoGlyph) << i;
    EXPECT_EQ(oFont.GetCodePoints()[300], 1u);
    EXPECT_EQ(oFont.GetChar(300).m_fXOffset, -2.0f);
    EXPECT_EQ(oFont.GetChar(65).m_fWidth, 10.0f);
    EXPECT_EQ(oFont.GetBase(), 25u);
    EXPECT_EQ(oFont.GetLineHeight(), 32u);
    EXPECT_EQ(oFont.GetPageSize(), xCUInt2(256, 128));
    EXPECT_STREQ(oFont.GetPageFile().Sz(), "Big_0.png") << "without the quotes";
    // The top is the smaller yoffset, min(4, -3); the bottom is the larger yoffset + height, out
    // of 4 + 20 = 24 and -3 + 6 = 3.
    EXPECT_EQ(oFont.GetGlyphTop(), -3.0f);
    EXPECT_EQ(oFont.GetGlyphBottom(), 24.0f);
}

TEST(xBmFontTest, DescriptorsThatBreakTheFormatAreRefused)
{
    // A valid char line, so a refused case that uses it fails by its other lines or its count
    // alone.
    std::string const sChar = "char id=65 x=1 y=2 width=10 height=20 xoffset=0 yoffset=4 xadvance=11 page=0\n";
    struct xSCase
    {
        char const* m_szWhat;
        std::string m_sText;
        bool m_bLoads;
    };
    // A further key passes when it follows the known ones, but the known ones have a fixed order.
    // 1114112 is 0x110000, one past the last Unicode code point.
    xSCase const aCases[] = {
        {"a further key after the page count", "info\ncommon lineHeight=32 base=25 scaleW=256 scaleH=128 pages=1 packed=0\n"
                                               "page id=0 file=\"a.png\"\nchars count=1\n" + sChar, true},
        {"keys in another order", "info\ncommon base=25 lineHeight=32 scaleW=256 scaleH=128 pages=1\n"
                                  "page id=0 file=\"a.png\"\nchars count=1\n" + sChar, false},
        {"no page line", "info\ncommon lineHeight=32 base=25 scaleW=256 scaleH=128 pages=1\nchars count=1\n" + sChar, false},
        {"two page lines", std::string(c_szHeader) + "page id=1 file=\"b.png\"\nchars count=1\n" + sChar, false},
        {"a page line without a file", "info\ncommon lineHeight=32 base=25 scaleW=256 scaleH=128 pages=1\n"
                                       "page id=0\nchars count=1\n" + sChar, false},
        {"a negative count", Chars(sChar, -1), false},
        {"a negative id", Chars("char id=-1 x=1 y=2 width=10 height=20 xoffset=0 yoffset=4 xadvance=11 page=0\n", 1), false},
        {"an id beyond the last code point",
         Chars("char id=1114112 x=1 y=2 width=10 height=20 xoffset=0 yoffset=4 xadvance=11 page=0\n", 1), false},
        {"fewer char lines than counted", Chars(sChar, 2000000000), false},
        {"a char line without its page", Chars("char id=65 x=1 y=2 width=10 height=20 xoffset=0 yoffset=4 xadvance=11\n", 1),
         false},
        {"a page above the font's folder", "info\ncommon lineHeight=32 base=25 scaleW=256 scaleH=128 pages=1\n"
                                           "page id=0 file=\"../x.png\"\nchars count=1\n" + sChar, false},
        {"an absolute page", "info\ncommon lineHeight=32 base=25 scaleW=256 scaleH=128 pages=1\n"
                             "page id=0 file=\"/etc/x.png\"\nchars count=1\n" + sChar, false},
        {"zero chars", Chars("", 0), true},
    };
    for (xSCase const& c : aCases)
    {
        // Made anew before the load, so that a line logged for an earlier case cannot stand for
        // this one's refusal.
        xCLogCapture oLog;
        xCBmFont oFont;
        EXPECT_EQ(LoadText(oFont, c.m_sText), c.m_bLoads) << c.m_szWhat;
        if (!c.m_bLoads)
        {
            EXPECT_FALSE(oLog.GetLines().empty()) << c.m_szWhat;
        }
    }
}

// The values are written in the order the reader takes them: version, scale, the font's figures
// and counts, the glyph, then the code-point table.
TEST(xBmFontTest, AVersionOneBinaryComputesTopAndBottomAndHasNoPageName)
{
    xMeshTest::xCTestWriter oWriter;
    unsigned uVersion = 1, uBase = 25, uLine = 32, uW = 64, uH = 64, uPages = 1, uGlyphs = 1, uCodes = 66, uZero = 0;
    float fScale = 1.0f;
    oWriter.Serialize(uVersion, nullptr);
    oWriter.Serialize(fScale, nullptr);
    for (unsigned* p : {&uBase, &uLine, &uW, &uH, &uPages, &uGlyphs, &uZero})
        oWriter.Serialize(*p, nullptr);
    // The glyph's height 12 comes fourth and its vertical offset -2 sixth; the top of -2 and the
    // bottom of -2 + 12 = 10 expected below follow from them.
    for (float f : {1.0f, 2.0f, 8.0f, 12.0f, 0.0f, -2.0f, 9.0f})
        oWriter.Serialize(f, nullptr);
    oWriter.Serialize(uZero, nullptr); // page
    // On a page of 64 texels neither 0.3 nor 0.4 falls on a texel edge, so coordinates computed
    // afresh could not equal them.
    for (float f : {0.1f, 0.2f, 0.3f, 0.4f})
        oWriter.Serialize(f, nullptr);
    oWriter.Serialize(uCodes, nullptr);
    for (unsigned i = 0; i < uCodes; ++i)
    {
        unsigned uEntry = i == 65 ? 0u : xCBmFont::c_uNoGlyph;
        oWriter.Serialize(uEntry, nullptr);
    }

    xCBmFont oFont;
    xMeshTest::xCTestReader oReader(oWriter.GetBytes());
    ASSERT_TRUE(oFont.Serialize(oReader, nullptr));
    // All bytes must be used up: the reader neither looks for a page name nor stops short of the
    // table.
    EXPECT_TRUE(oReader.IsAtEnd());
    EXPECT_EQ(oFont.GetGlyphTop(), -2.0f);
    EXPECT_EQ(oFont.GetGlyphBottom(), 10.0f);
    EXPECT_TRUE(oFont.GetPageFile().IsEmpty());
    EXPECT_EQ(oFont.GetChar(65).m_v2UvMax, xCVec2(0.3f, 0.4f)) << "stored coordinates are kept";

    // An entry at the glyph count names a glyph the font does not have.
    std::vector<xUInt8> vBytes = oWriter.GetBytes();
    // The last four bytes are the table's entry for code point 65, which was 0. Lowest byte first
    // they now read 1, while the only glyph is number 0.
    vBytes[vBytes.size() - 4] = 1;
    vBytes[vBytes.size() - 3] = vBytes[vBytes.size() - 2] = vBytes[vBytes.size() - 1] = 0;
    xCLogCapture oLog;
    xMeshTest::xCTestReader oDamaged(vBytes);
    EXPECT_FALSE(oFont.Serialize(oDamaged, nullptr));
    EXPECT_FALSE(oLog.GetLines().empty());
}

TEST_F(xBmFontFileTest, TheBinaryFormRoundTripsThroughAFile)
{
    xCBmFont oFont;
    ASSERT_TRUE(LoadText(oFont, Chars("char id=97 x=1 y=2 width=10 height=20 xoffset=-1 yoffset=4 xadvance=11 page=0\n", 1)));
    // The argument is the size of one texel, so the corner at (1, 2) becomes 1/256 and 2/128.
    // Floats hold both exactly, which allows a strict comparison after loading.
    oFont.GrabChars()[0].ComputeUv(xCVec2(1.0f / 256.0f, 1.0f / 128.0f));
    std::string const sPath = Path("Big.fnb");
    ASSERT_TRUE(oFont.SaveToBinary(xCTStr<char>(sPath.c_str())));
    xCBmFont oLoaded;
    ASSERT_TRUE(oLoaded.LoadFromBinary(xCTStr<char>(sPath.c_str())));
    EXPECT_STREQ(oLoaded.GetPageFile().Sz(), "Big_0.png");
    EXPECT_EQ(oLoaded.GetCodePoints().GetCount(), oFont.GetCodePoints().GetCount());
    EXPECT_EQ(oLoaded.GetChar(97).m_fXOffset, -1.0f);
    EXPECT_EQ(oLoaded.GetChar(97).m_v2UvMin, xCVec2(1.0f / 256.0f, 2.0f / 128.0f));
    EXPECT_EQ(oLoaded.GetGlyphBottom(), oFont.GetGlyphBottom());
    EXPECT_FALSE(oLoaded.LoadFromBinary(xCTStr<char>(Path("missing.fnb").c_str())));
}

TEST(xBmFontTest, TheMissingGlyphLookUpNeedsATableReachingCodePoint127)
{
    xCBmFont oFont;
    MakeTable(oFont, 128);
    EXPECT_EQ(oFont.FindCharOrMissing(200), &oFont.GetChars()[0]);
    EXPECT_EQ(oFont.FindCharOrOmit(200), nullptr);
    EXPECT_EQ(oFont.FindCharOrFallback(200, xSFontCharacterFallback::eMissingGlyph), &oFont.GetChars()[0]);
    MakeTable(oFont, 127);
    EXPECT_EQ(oFont.FindCharOrMissing(200), nullptr);
}

TEST(xBmFontTest, TheDegradingLookUpFollowsFallbackCharacters)
{
    xCBmFont oFont;
    ASSERT_TRUE(LoadText(oFont, Chars("char id=101 x=1 y=2 width=10 height=20 xoffset=0 yoffset=4 xadvance=11 page=0\n", 1)));
    EXPECT_EQ(oFont.FindCharOrDegrade(0xE9), &oFont.GetChar(101)) << "e acute falls back to e";
    // The same code point as above: the font has the letter e, yet omitting does not go on to it.
    EXPECT_EQ(oFont.FindCharOrFallback(0xE9, xSFontCharacterFallback::eOmit), nullptr);
    // This Chinese character has no letter to fall back to, so a caller must be ready for null
    // from the degrading look-up too.
    EXPECT_EQ(oFont.FindCharOrDegrade(0x4E2D), nullptr);
}

TEST(xBmFontTest, UnavailableCharactersAreCountedWithoutControlsAndLineFeeds)
{
    xCBmFont oFont;
    ASSERT_TRUE(LoadText(oFont, Chars("char id=97 x=1 y=2 width=10 height=20 xoffset=0 yoffset=4 xadvance=11 page=0\n"
                                      "char id=99 x=1 y=2 width=10 height=20 xoffset=0 yoffset=4 xadvance=0 page=0\n",
                                      2)));
    xCTVector<unsigned> vPositions, vCodePoints;
    // The two vectors run in parallel. Positions pass over control characters: a is 0, the tab
    // takes no number, and b is 1 although it stands at index 2.
    oFont.GetUnavailableCharacters("a\tb", vPositions, vCodePoints);
    ASSERT_EQ(vPositions.GetCount(), 1u);
    EXPECT_EQ(vPositions[0], 1u) << "the tab is not counted";
    EXPECT_EQ(vCodePoints[0], unsigned('b'));

    vPositions.Clear();
    vCodePoints.Clear();
    // 0x10061 without the bits above the lowest sixteen is 0x61, the code of a. The line feed
    // takes no number, so c gets position 1.
    oFont.GetUnavailableCharacters(L"a\nc\x10061", vPositions, vCodePoints);
    ASSERT_EQ(vPositions.GetCount(), 1u) << "c has no advance, U+10061 is taken as a";
    EXPECT_EQ(vPositions[0], 1u);
    EXPECT_EQ(vCodePoints[0], unsigned('c'));
}
