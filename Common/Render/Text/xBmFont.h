// The bitmap-font descriptor: where each glyph lies in the page texture and
// how it sits on a line. Read from the text descriptor (".fnt") or from the
// engine's binary form (".fnb"), which it also writes.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Values/xVec2.h"

class xISerializer;
class xIReadTextStream;

// What a look-up does for a code point without a glyph.
struct xSFontCharacterFallback
{
    enum EType : xUInt32
    {
        eDegrade = 0,
        eMissingGlyph = 1,
        eOmit = 2
    };
};

// One glyph as the descriptor gives it, in texels.
struct xCBmFontCharRaw
{
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    // From the pen position (top of the line) to the cell's top-left corner.
    float m_fXOffset = 0.0f;
    float m_fYOffset = 0.0f;
    // 0 counts as missing.
    float m_fXAdvance = 0.0f;
    unsigned m_uPage = 0;
};

struct xCBmFontChar : xCBmFontCharRaw
{
    // The raw fields; the texture coordinates stay.
    void CopyFrom(xCBmFontCharRaw const& raw) { static_cast<xCBmFontCharRaw&>(*this) = raw; }
    void ComputeUv(xCVec2 const& inverseSize);

    xCVec2 m_v2UvMin = xCVec2(0.0f, 0.0f);
    xCVec2 m_v2UvMax = xCVec2(0.0f, 0.0f);
};

class xCBmFont
{
public:
    // The code-point entry of a code point without a glyph.
    static constexpr unsigned c_uNoGlyph = 0xFFFFFFFFu;
    // The version of the binary form written.
    static constexpr unsigned c_uBinaryVersion = 3;
    // The largest code point a descriptor may name.
    static constexpr unsigned c_uMaxCodePoint = 0x10FFFF;

    xCBmFont();

    bool LoadFromText(xCTStr<char> const& path);
    // The text descriptor from any text stream.
    bool LoadFromTextStream(xIReadTextStream& stream);
    bool LoadFromBinary(xCTStr<char> const& path);
    bool SaveToBinary(xCTStr<char> const& path);
    // The binary form, read or written; unnamed fields.
    bool Serialize(xISerializer& serializer, char const* name);
    void Clear();

    // Inside the table, with a glyph whose advance is not 0.
    bool HasChar(unsigned codePoint) const;
    // The caller has checked that the glyph exists.
    xCBmFontChar const& GetChar(unsigned codePoint) const { return m_voChars[m_vuCodePoints[codePoint]]; }
    xCBmFontChar const* FindCharOrOmit(unsigned codePoint) const;
    // The glyph of 127 in place of a missing one.
    xCBmFontChar const* FindCharOrMissing(unsigned codePoint) const;
    // Follows the fallback characters until one has a glyph.
    xCBmFontChar const* FindCharOrDegrade(unsigned codePoint) const;
    xCBmFontChar const* FindCharOrFallback(unsigned codePoint, xSFontCharacterFallback::EType mode) const;

    // Appends the position and the code point of every character the font cannot show.
    void GetUnavailableCharacters(char const* utf8, xCTVector<unsigned>& positions, xCTVector<unsigned>& codePoints) const;
    void GetUnavailableCharacters(wchar_t const* text, xCTVector<unsigned>& positions,
                                  xCTVector<unsigned>& codePoints) const;
    // True, and appended, when the character cannot be shown (a line feed always can).
    bool _IsUnavailableCharacter(unsigned codePoint, unsigned position, xCTVector<unsigned>& positions,
                                 xCTVector<unsigned>& codePoints) const;
    void _ComputeCharsTopBottom();

    xCTString<char> const& GetPageFile() const { return m_sPageFile; }
    float GetScale() const { return m_fScale; }
    unsigned GetBase() const { return m_uBase; }
    unsigned GetLineHeight() const { return m_uLineHeight; }
    xCUInt2 const& GetPageSize() const { return m_u2PageSize; }
    unsigned GetPages() const { return m_uPages; }
    float GetGlyphBottom() const { return m_fGlyphBottom; }
    float GetGlyphTop() const { return m_fGlyphTop; }
    xCTVector<xCBmFontChar> const& GetChars() const { return m_voChars; }
    xCTVector<xCBmFontChar>& GrabChars() { return m_voChars; }
    xCTVector<unsigned> const& GetCodePoints() const { return m_vuCodePoints; }
    xCTVector<unsigned>& GrabCodePoints() { return m_vuCodePoints; }

private:
    bool _HasGlyph(unsigned codePoint) const
    {
        return codePoint < m_vuCodePoints.GetCount() && m_vuCodePoints[codePoint] != c_uNoGlyph;
    }
    // The binary form refers only to glyphs it holds and to a page beside it.
    bool _CheckBinaryContent() const;

    xCTString<char> m_sPageFile;
    float m_fScale;
    unsigned m_uBase;
    unsigned m_uLineHeight;
    xCUInt2 m_u2PageSize;
    unsigned m_uPages;
    float m_fGlyphBottom;
    float m_fGlyphTop;
    xCTVector<xCBmFontChar> m_voChars;
    xCTVector<unsigned> m_vuCodePoints;
};
