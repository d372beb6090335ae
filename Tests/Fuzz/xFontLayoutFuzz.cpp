// libFuzzer target: any bytes after an 11-byte header as a UTF-8 text (or
// wide, by the header) laid out, wrapped, shortened, hit-tested, placed in a
// rectangle and drawn with a generated proportional font, or with one that
// failed to load. The header picks the scale, the wrap width, the hit point,
// the lengths and a modifier that refuses some characters. Layout stays in
// its buffer and terminates; wrapping only turns spaces into line feeds or
// adds line feeds; a shortened text is the ellipsis and an end of the text.
#include "Common/Kernel/Strings/xUnicode.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Render/Module/x2dRenderModule.h"
#include "Common/Render/Text/xFont.h"
#include "Common/Render/Text/xTextDrawRectModifier.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xRecording2dModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFont.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Byte 0 holds flags, 1 the scale index, 2-3 the wrap width, 4-5 and 6-7 the hit point, 8 the
// length limit and 9-10 the shortening width. Two-byte values are little-endian, and the text
// follows.
constexpr std::size_t c_uHeader = 11;

// Printable ASCII of advances 3 to 12, a few accented letters, typographic
// spaces and an ellipsis; '~' without advance.
xCFont const& Font()
{
    static xCFont s_oFont;
    static bool s_bLoaded = false;
    // Loaded on first use and kept for later inputs; a font that does not load stops the target,
    // since its own set-up is at fault.
    if (!s_bLoaded)
    {
        std::vector<unsigned> vCodes = xCodeRange(32, 126);
        vCodes.insert(vCodes.end(), {0xE9, 0xE8, 0xFC, 0x2002, 0x2009, 0x2026, 0x4E2D});
        std::vector<xSTestGlyph> vGlyphs = xMonospaceGlyphs(vCodes, 8, 6, 14, 1, 2);
        // 7 and 10 share no factor, so ten neighbouring glyphs get ten different advances: i = 0,
        // 1, 2 give 3, 10, 7.
        for (unsigned i = 0; i < vGlyphs.size(); ++i)
            vGlyphs[i].m_iXAdvance = 3 + int(i * 7 % 10);
        // Indexing by code minus 32 relies on the glyphs keeping the order of vCodes, which starts
        // at the space.
        vGlyphs['~' - 32].m_iXAdvance = 0;
        s_bLoaded = xLoadTestFont(s_oFont, xTestFontDescriptor(18, 14, vGlyphs), xCUInt2(128, 128));
        if (!s_bLoaded)
            std::abort();
    }
    return s_oFont;
}

class xCFuzzModifier : public xITextDrawRectModifier
{
public:
    explicit xCFuzzModifier(unsigned mask) : m_uMask(mask) {}
    // A mask of 0 refuses every character. For 'A', 65 * 7 + 3 = 458 ends in binary 1010, so mask
    // 2 accepts it and mask 5 refuses it.
    bool AcceptRect(xS2dUvRectModifierInfo const& info) override { return ((info.m_uChar * 7 + 3) & m_uMask) != 0; }
    void ModifyRect(xS2dUvRectModifierInfo const& info, xC2dUvRect& rect) override
    {
        rect.m_v2Max.m_fX += float(info.m_uGlyphIndex % 3);
    }

private:
    unsigned m_uMask;
};

float Scale(std::uint8_t index)
{
    // Zero, negative, huge and non-finite scales are in the table on purpose, and layout has to
    // survive them.
    float const afScales[16] = {1.0f, 0.5f, 2.0f, 0.04f, 1.37f, 0.0f, -1.0f, 1e30f, 3.0f, 0.25f, 1.0f, 1.0f,
                                std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                0.9f, 1.5f};
    return afScales[index % 16];
}

// The text less its spaces and line feeds.
std::u32string Letters(std::u32string const& text)
{
    std::u32string sOut;
    for (char32_t c : text)
        if (c != U' ' && c != U'\n')
            sOut += c;
    return sOut;
}

std::u32string Decode(xCTStr<char> const& text)
{
    xCTString<wchar_t> sWide;
    xSUnicode::ConvertFromUtf8(text.Sz(), sWide);
    std::u32string sOut;
    for (unsigned i = 0; i < sWide.GetLength(); ++i)
        sOut += char32_t(sWide.Sz()[i]);
    return sOut;
}

bool IsValidUtf8(char const* text)
{
    unsigned uFirstError = 0;
    unsigned uErrors = 0;
    // The decoded characters are thrown away; only the error count matters.
    xSUnicode::DecodeFromUtf8(text, [](unsigned, void*) {}, nullptr, uFirstError, uErrors);
    return uErrors == 0;
}

void CheckLayout(xCFont const& font, xCTStr<char> const& text, xCFontDrawSettings const& settings)
{
    // The spare element keeps data() non-null for an empty text. The buffer is told only the
    // text's length, one quad per byte at most.
    std::vector<xC2dUvRect> vQuads(text.GetLength() + 1);
    xCTBuffer<xC2dUvRect> oBuffer(vQuads.data(), text.GetLength());
    unsigned uCount = 0;
    font.BuildRects(oBuffer, uCount, text, 3.0f, 4.0f, settings);
    if (uCount > text.GetLength())
        std::abort();
    xSTriangleMesh oMesh;
    font.BuildMesh(oMesh, text, settings);
    // The mesh path must agree with BuildRects: four vertices for each quad.
    if (oMesh.GetNbVertices() != 4 * uCount)
        std::abort();
}

void CheckWrapping(xCFont const& font, xCTStr<char> const& text, float width, float scale)
{
    xCTString<char> sStorage;
    xCTStr<char> const sWrapped = font.ComputeWrappedText(text, sStorage, width, scale);
    // "a b" wrapped to "a\nb" leaves "ab" on both sides. Malformed UTF-8 skips the comparison, as
    // its letters are not well defined.
    if (IsValidUtf8(text.Sz()) && Letters(Decode(sWrapped)) != Letters(Decode(text)))
        std::abort();
    font.GetTextDimensionsF(sWrapped.Sz(), scale);
}

void CheckShortening(xCFont const& font, xCTStr<char> const& text, unsigned maxWidth)
{
    for (xCTStr<char> const& sEllipsis : {xCFont::mc_sDefaultShortening, xCTStr<char>("\xE2\x80\xA6")})
    {
        xCTString<char> const sShort = font.Shorten(text, maxWidth, xSFontShorteningPlace::eStart, sEllipsis);
        std::string const sOut(sShort.Sz(), sShort.GetLength());
        std::string const sIn(text.Sz(), text.GetLength());
        // An empty or unchanged result is accepted as it is.
        if (sOut.empty() || sOut == sIn)
            continue;
        if (sOut.compare(0, sEllipsis.GetLength(), sEllipsis.Sz()) != 0)
            std::abort();
        if (IsValidUtf8(text.Sz()))
        {
            std::string const sEnd = sOut.substr(sEllipsis.GetLength());
            // The size test comes first so that the unsigned subtraction cannot wrap. "Hello"
            // shortened to an ellipsis and "lo" is compared from offset 5 - 2 = 3.
            if (sEnd.size() > sIn.size() || sIn.compare(sIn.size() - sEnd.size(), sEnd.size(), sEnd) != 0)
                std::abort();
        }
    }
}

void CheckHits(xCFont const& font, xCTStr<char> const& text, xCInt2 const& pos, unsigned maxLen, float scale)
{
    unsigned const uLine = font.FindCharAtLinePosition(pos, text, maxLen, scale);
    // maxLen may be ~0u, so the text's length is needed as a second bound.
    if (uLine > maxLen || uLine > text.GetLength())
        std::abort();
    int const iMulti = font.FindCharAtMultilinePosition(pos, text, maxLen, scale);
    // -1 is a permitted answer here, and so is the position just past the last character.
    if (iMulti < -1 || iMulti > int(text.GetLength()))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    xStartReflectionForTests();
    xFuzzQuietLog();
    if (size < c_uHeader)
        return 0;
    static xCFont const s_oFailed;
    std::uint8_t const u8Flags = data[0];
    // Font() is evaluated only when bit 0 is clear.
    xCFont const& rFont = (u8Flags & 1) ? s_oFailed : Font();
    float const fScale = Scale(data[1]);
    unsigned const uWrap = unsigned(data[2]) | unsigned(data[3]) << 8;
    // 0xFFFF gives -1; other values are shifted down by 100, so the width runs from -100 to 65434
    // and small inputs give negative widths.
    float const fWrap = uWrap == 0xFFFF ? -1.0f : float(uWrap) - 100.0f;
    // The cast to int16_t restores the sign: bytes FF FF give -1.
    xCInt2 const i2Pos(int(std::int16_t(data[4] | data[5] << 8)), int(std::int16_t(data[6] | data[7] << 8)));
    unsigned const uMaxLen = data[8] == 0xFF ? ~0u : data[8];
    unsigned const uShortWidth = unsigned(data[9]) | unsigned(data[10]) << 8;
    std::string const sBytes(reinterpret_cast<char const*>(data + c_uHeader), size - c_uHeader);
    // The copy in sBytes supplies the terminator the raw input lacks. The text ends at the first
    // zero byte, even if more input follows.
    xCTStr<char> const sText(sBytes.c_str());

    xCFuzzModifier oModifier(u8Flags >> 4);
    xCFontDrawSettings const oSettings(xColors::White, fScale, fWrap, xSFontCharacterFallback::eDegrade,
                                       (u8Flags & 4) ? &oModifier : nullptr);
    CheckLayout(rFont, sText, oSettings);
    // Only NaN and infinity are replaced by 1 here; zero, negative and huge scales still reach the
    // wrapping.
    CheckWrapping(rFont, sText, fWrap, std::isfinite(fScale) ? fScale : 1.0f);
    CheckShortening(rFont, sText, uShortWidth);
    CheckHits(rFont, sText, i2Pos, uMaxLen, fScale);

    // Wide texts: layout and placing in a rectangle through the 2-D module.
    xCTString<wchar_t> sWide;
    xSUnicode::ConvertFromUtf8(sText.Sz(), sWide);
    xCRecording2dModule o2d;
    // The alignments reuse the low bytes of the hit point, so they vary together with it.
    xEGfxAlign::Type const eHorizontal = xEGfxAlign::Type(data[4] % 3);
    xEGfxAlign::Type const eVertical = xEGfxAlign::Type(data[6] % 3);
    // The rectangle takes the wrap width and the hit point's y as its size, so either side can be
    // negative.
    if (u8Flags & 2)
        o2d._DrawTxtInRect(sWide, 0.0f, 0.0f, fWrap, float(i2Pos.m_iY), eHorizontal, eVertical, rFont, oSettings);
    else
        o2d._DrawTxtInRect(sText, 0.0f, 0.0f, fWrap, float(i2Pos.m_iY), eHorizontal, eVertical, rFont, oSettings);
    // Runs on the wide text whatever bit 1 says, with a limit that may exceed its length.
    rFont.GetTextCaretPositionF(sWide.Sz(), fScale, uMaxLen);
    return 0;
}
