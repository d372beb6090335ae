// The bitmap-font descriptor: text and binary forms, glyph look-ups.
#include "Common/Render/Text/xBmFont.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xBinaryLoader.h"
#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xAtomicFileWriter.h"
#include "Common/Kernel/Streams/xFileTextStream.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Strings/xUnicode.h"

#include <cstdio>
#include <cstring>

namespace
{
// Reads a bitmap font's descriptor from text or binary, writes the binary form and answers glyph
// look-ups. Both readers fill the same two tables: m_vuCodePoints is indexed by code point and
// holds an index into m_voChars, or c_uNoGlyph. Look-ups test the first table with _HasGlyph
// before GetChar follows it, because GetChar makes no test of its own. The text reader leaves the
// texture coordinates to a later ComputeUv, whereas the binary form stores them. A load that
// returns false may leave the tables partly filled until Clear.
constexpr char const* c_szLogTag = "xBmFont";
constexpr unsigned c_uLineBufferSize = 1000;
constexpr unsigned c_uTextTableStart = 255;
// Fallback chains are short; a longer one would be a loop.
constexpr unsigned c_uMaxFallbackSteps = 16;

// Start values of the glyph range search: an ordinary first glyph lies above the lowest float and
// below the highest, so it replaces both.
constexpr float c_fLowest = -3.4028235e38f;
constexpr float c_fHighest = 3.4028235e38f;

// The result is false in every case, so a caller can log the reason and leave in one return
// statement.
bool _Fail(char const* what)
{
    xLog(xSLogLevel::Error, c_szLogTag, "font descriptor refused: %s", what);
    return false;
}

// The next line of the descriptor (a piece of it when it is too long).
char const* _ReadLine(xIReadTextStream& stream, char (&buffer)[c_uLineBufferSize])
{
    // Emptied first, so a read that stores nothing gives an empty line, which the parsers refuse,
    // and not the previous line again.
    buffer[0] = '\0';
    stream.ReadLine(buffer, c_uLineBufferSize);
    // Cutting at the first CR or LF makes both line endings read alike and leaves the closing
    // quote as the last character of a page line that ends with its file name.
    buffer[std::strcspn(buffer, "\r\n")] = '\0';
    return buffer;
}

// The order of these calls is the layout of a glyph in the binary form, for reading and writing
// alike. The leading version is written as 0 and not consulted on reading. The coordinates are
// part of the record, so a binary font needs no ComputeUv after loading.
bool _SerializeGlyph(xISerializer& serializer, xCBmFontChar& glyph, char const*)
{
    unsigned uVersion = 0;
    return serializer.Serialize(uVersion, nullptr) && serializer.Serialize(glyph.m_fX, nullptr) &&
           serializer.Serialize(glyph.m_fY, nullptr) && serializer.Serialize(glyph.m_fWidth, nullptr) &&
           serializer.Serialize(glyph.m_fHeight, nullptr) && serializer.Serialize(glyph.m_fXOffset, nullptr) &&
           serializer.Serialize(glyph.m_fYOffset, nullptr) && serializer.Serialize(glyph.m_fXAdvance, nullptr) &&
           serializer.Serialize(glyph.m_uPage, nullptr) && serializer.Serialize(glyph.m_v2UvMin.m_fX, nullptr) &&
           serializer.Serialize(glyph.m_v2UvMin.m_fY, nullptr) && serializer.Serialize(glyph.m_v2UvMax.m_fX, nullptr) &&
           serializer.Serialize(glyph.m_v2UvMax.m_fY, nullptr);
}

// Carries the caller's lists through the decoder's untyped user pointer. The position counts code
// points, not bytes.
struct xSUtf8Scan
{
    xCBmFont const* m_pFont;
    xCTVector<unsigned>* m_pPositions;
    xCTVector<unsigned>* m_pCodePoints;
    unsigned m_uPosition;
};

void _ScanUtf8CodePoint(unsigned codePoint, void* user)
{
    xSUtf8Scan& oScan = *static_cast<xSUtf8Scan*>(user);
    // Control characters, line feeds included, are left out before the position advances: in
    // "a\nb" the b is at position 1.
    if (codePoint < 32)
        return;
    oScan.m_pFont->_IsUnavailableCharacter(codePoint, oScan.m_uPosition++, *oScan.m_pPositions, *oScan.m_pCodePoints);
}
} // namespace

void xCBmFontChar::ComputeUv(xCVec2 const& inverseSize)
{
    // Texels times 1/size give the 0 to 1 range: x 64 and width 32 on a page 256 wide give 0.25 to
    // 0.375.
    m_v2UvMin = xCVec2(m_fX * inverseSize.m_fX, m_fY * inverseSize.m_fY);
    m_v2UvMax = xCVec2((m_fX + m_fWidth) * inverseSize.m_fX, (m_fY + m_fHeight) * inverseSize.m_fY);
}

xCBmFont::xCBmFont()
    : m_fScale(1.0f), m_uBase(0), m_uLineHeight(0), m_u2PageSize(0, 0), m_uPages(0), m_fGlyphBottom(c_fLowest),
      m_fGlyphTop(c_fHighest)
{
}

// The two tables are emptied together, since the entries of one index the other. Page file, scale
// and line metrics keep their values until a load replaces them.
void xCBmFont::Clear()
{
    m_fGlyphBottom = c_fLowest;
    m_fGlyphTop = c_fHighest;
    m_voChars.Clear();
    m_vuCodePoints.Clear();
}

bool xCBmFont::LoadFromText(xCTStr<char> const& path)
{
    Clear();
    xCFileTextStream oStream;
    if (!oStream.OpenAsRead(path))
        return _Fail("the file cannot be opened");
    return LoadFromTextStream(oStream);
}

bool xCBmFont::LoadFromTextStream(xIReadTextStream& stream)
{
    Clear();
    char acLine[c_uLineBufferSize];
    // The first line is read and dropped; the "common" line has to be the second.
    _ReadLine(stream, acLine);

    int aiCommon[5] = {};
    // All five numbers must match; whatever follows "pages" on the line is ignored.
    if (std::sscanf(_ReadLine(stream, acLine), "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=%d\n", &aiCommon[0],
                    &aiCommon[1], &aiCommon[2], &aiCommon[3], &aiCommon[4]) != 5)
        return _Fail("the second line is not a \"common\" line");
    m_uLineHeight = unsigned(aiCommon[0]);
    m_uBase = unsigned(aiCommon[1]);
    m_u2PageSize = xCUInt2(unsigned(aiCommon[2]), unsigned(aiCommon[3]));
    m_uPages = unsigned(aiCommon[4]);

    unsigned uPageLines = 0;
    char const* szLine = _ReadLine(stream, acLine);
    // On leaving the loop szLine already holds the first line that is not a page line, so the
    // "chars count" test below must not read another.
    while (std::strncmp(szLine, "page id=", 8) == 0)
    {
        char const* const szFile = std::strstr(szLine, "file=\"");
        if (!szFile)
            return _Fail("a page line without a file");
        // The rest of the line less its closing quote.
        char const* const szName = szFile + 6;
        std::size_t const uLength = std::strlen(szName);
        // With file="ui_0.png" the rest is 9 characters long and 8 are kept. An empty rest stays
        // at 0, where subtracting would wrap around. The name points into acLine, so it is taken
        // before the next line overwrites the buffer.
        m_sPageFile.Assign(xCTStr<char>(szName, uLength > 0 ? unsigned(uLength - 1) : 0u));
        if (xCResourceRef::IsUnsafePath(m_sPageFile))
            return _Fail("the page file leaves the font's folder");
        ++uPageLines;
        szLine = _ReadLine(stream, acLine);
    }
    if (uPageLines != 1)
        return _Fail("a descriptor needs exactly one page line");

    int iCount = 0;
    if (std::sscanf(szLine, "chars count=%d", &iCount) != 1 || iCount < 0)
        return _Fail("no valid \"chars count\" line");

    m_vuCodePoints.SetLength(c_uTextTableStart, true);
    // 0 is a valid glyph index, so unused entries need the explicit marker.
    for (unsigned& uEntry : m_vuCodePoints)
        uEntry = c_uNoGlyph;
    // The glyphs follow the lines that are there, whatever count the file claims.
    for (int i = 0; i < iCount; ++i)
    {
        int aiChar[9] = {};
        // A space in the format matches any run of blanks, so padded columns parse too. If the
        // file ends before the claimed count is reached, the empty line matches nothing and the
        // load fails; lines beyond the count are not read.
        if (std::sscanf(_ReadLine(stream, acLine),
                        "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=%d", &aiChar[0],
                        &aiChar[1], &aiChar[2], &aiChar[3], &aiChar[4], &aiChar[5], &aiChar[6], &aiChar[7],
                        &aiChar[8]) != 9)
            return _Fail("a char line does not match");
        if (aiChar[0] < 0)
            return _Fail("a negative char id");
        unsigned const uId = unsigned(aiChar[0]);
        // This bounds the table at 0x110000 entries and keeps uId + 1 below from overflowing.
        if (uId > c_uMaxCodePoint)
            return _Fail("a char id beyond the last code point");
        // Ids may come in any order; the table grows to the largest so far. Id 300 after the
        // initial 255 entries makes 301, and 255 to 300 are marked empty before 300 gets its
        // glyph.
        if (uId >= m_vuCodePoints.GetCount())
        {
            unsigned const uOld = m_vuCodePoints.GetCount();
            m_vuCodePoints.SetLength(uId + 1, false);
            for (unsigned e = uOld; e <= uId; ++e)
                m_vuCodePoints[e] = c_uNoGlyph;
        }
        // The count before Add is the index of the glyph about to be added. When an id occurs
        // twice, the later line wins and the earlier glyph stays in m_voChars with no entry naming
        // it.
        m_vuCodePoints[uId] = m_voChars.GetCount();
        xCBmFontChar& oChar = m_voChars.Add();
        oChar.m_fX = float(unsigned(aiChar[1]));
        oChar.m_fY = float(unsigned(aiChar[2]));
        oChar.m_fWidth = float(unsigned(aiChar[3]));
        oChar.m_fHeight = float(unsigned(aiChar[4]));
        // The offsets stay signed, because a glyph may begin left of the pen or above the line's
        // top.
        oChar.m_fXOffset = float(aiChar[5]);
        oChar.m_fYOffset = float(aiChar[6]);
        oChar.m_fXAdvance = float(unsigned(aiChar[7]));
        oChar.m_uPage = unsigned(aiChar[8]);
    }
    _ComputeCharsTopBottom();
    // The text form carries no scale, so one left by an earlier binary load is reset.
    m_fScale = 1.0f;
    return true;
}

bool xCBmFont::LoadFromBinary(xCTStr<char> const& path)
{
    xCBinaryLoader oLoader;
    if (!oLoader.Open(path))
        return _Fail("the binary file cannot be opened");
    // The result is kept in a variable so that the loader is closed after a failure as well.
    bool const bRead = Serialize(oLoader, nullptr);
    oLoader.Close();
    return bRead;
}

bool xCBmFont::SaveToBinary(xCTStr<char> const& path)
{
    // Written whole in memory first: a failed save keeps the former file.
    xCMemoryBinaryStream oStream;
    xCBinarySaver oSaver;
    if (!oSaver.Open(oStream) || !Serialize(oSaver, nullptr))
        return false;
    oSaver.Close();
    return xCAtomicFileWriter::WriteWholeFile(path, oStream.GetContent().GetData(), oStream.GetContent().GetCount());
}

// One routine serves both directions, so the order of the calls is the file format. A new field
// needs a higher c_uBinaryVersion and a branch for older files.
bool xCBmFont::Serialize(xISerializer& serializer, char const*)
{
    bool const bSaving = serializer.IsSaving();
    // What no loader would read back is not written.
    if (bSaving && (m_vuCodePoints.GetCount() > c_uSerializeMaxVectorCount || m_voChars.GetCount() > c_uSerializeMaxVectorCount))
        return _Fail("too many code points for the binary form");
    // Saving writes this value; loading replaces it with the file's version, which selects the
    // branches below.
    unsigned uVersion = c_uBinaryVersion;
    if (!serializer.Serialize(uVersion, nullptr) || !serializer.Serialize(m_fScale, nullptr) ||
        !serializer.Serialize(m_uBase, nullptr) || !serializer.Serialize(m_uLineHeight, nullptr) ||
        !serializer.Serialize(m_u2PageSize.m_uX, nullptr) || !serializer.Serialize(m_u2PageSize.m_uY, nullptr) ||
        !serializer.Serialize(m_uPages, nullptr))
        return false;
    // Version 0 holds three numbers where later versions hold one; the last one read stays in
    // m_uPages.
    if (uVersion == 0 && (!serializer.Serialize(m_uPages, nullptr) || !serializer.Serialize(m_uPages, nullptr)))
        return false;
    if (!xSerializeVectorWith(serializer, m_voChars, &_SerializeGlyph) ||
        !xSTSerialize<xCTVector<unsigned>>::Serialize(serializer, m_vuCodePoints, nullptr))
        return false;
    // Versions 0 and 1 do not store the glyph range. It is computed from the glyphs, which
    // therefore have to be read first.
    if (uVersion >= 2)
    {
        if (!serializer.Serialize(m_fGlyphBottom, nullptr) || !serializer.Serialize(m_fGlyphTop, nullptr))
            return false;
    }
    else
        _ComputeCharsTopBottom();
    // Files before version 3 name no page, so the name is emptied lest one from an earlier load
    // remain.
    if (uVersion >= 3)
    {
        if (!serializer.Serialize(m_sPageFile, nullptr))
            return false;
    }
    else if (!bSaving)
        m_sPageFile.Assign(xCTStr<char>());
    return bSaving || _CheckBinaryContent();
}

bool xCBmFont::_CheckBinaryContent() const
{
    unsigned const uGlyphs = m_voChars.GetCount();
    // GetChar uses these entries as indices, so each must be below the glyph count: with 95
    // glyphs, 94 passes and 95 is refused.
    for (unsigned const uEntry : m_vuCodePoints)
        if (uEntry != c_uNoGlyph && uEntry >= uGlyphs)
            return _Fail("a code point names a glyph the font does not have");
    if (xCResourceRef::IsUnsafePath(m_sPageFile))
        return _Fail("the page file leaves the font's folder");
    return true;
}

// Stricter than the Find methods, which also return a glyph whose advance is 0.
bool xCBmFont::HasChar(unsigned codePoint) const
{
    return _HasGlyph(codePoint) && GetChar(codePoint).m_fXAdvance != 0.0f;
}

// The pointer leads into m_voChars, so it does not outlast a Clear or another load.
xCBmFontChar const* xCBmFont::FindCharOrOmit(unsigned codePoint) const
{
    return _HasGlyph(codePoint) ? &GetChar(codePoint) : nullptr;
}

xCBmFontChar const* xCBmFont::FindCharOrMissing(unsigned codePoint) const
{
    if (_HasGlyph(codePoint))
        return &GetChar(codePoint);
    // The result is still null when the table reaches 127 but has no glyph there.
    if (m_vuCodePoints.GetCount() > 127)
        return FindCharOrOmit(127);
    return nullptr;
}

xCBmFontChar const* xCBmFont::FindCharOrDegrade(unsigned codePoint) const
{
    // At most 16 code points are tried, the requested one first; a fallback of 0 ends the chain
    // early.
    for (unsigned uStep = 0; uStep < c_uMaxFallbackSteps; ++uStep)
    {
        if (_HasGlyph(codePoint))
            return &GetChar(codePoint);
        codePoint = unsigned(xSUnicode::GetFallbackCharacter(codePoint));
        if (codePoint == 0)
            return nullptr;
    }
    return nullptr;
}

xCBmFontChar const* xCBmFont::FindCharOrFallback(unsigned codePoint, xSFontCharacterFallback::EType mode) const
{
    switch (mode)
    {
    case xSFontCharacterFallback::eMissingGlyph:
        return FindCharOrMissing(codePoint);
    case xSFontCharacterFallback::eOmit:
        return FindCharOrOmit(codePoint);
    // Covers eDegrade and any value outside the enumeration.
    default:
        return FindCharOrDegrade(codePoint);
    }
}

void xCBmFont::GetUnavailableCharacters(char const* utf8, xCTVector<unsigned>& positions,
                                        xCTVector<unsigned>& codePoints) const
{
    // A null text leaves both lists as they are; results are appended, so earlier entries stay.
    if (!utf8)
        return;
    xSUtf8Scan oScan{this, &positions, &codePoints, 0};
    xSUnicode::DecodeFromUtf8(utf8, &_ScanUtf8CodePoint, &oScan);
}

void xCBmFont::GetUnavailableCharacters(wchar_t const* text, xCTVector<unsigned>& positions,
                                        xCTVector<unsigned>& codePoints) const
{
    if (!text)
        return;
    unsigned uPosition = 0;
    for (wchar_t const* p = text; *p; ++p)
    {
        // Only the line feed is left out of the count here; other control characters take a
        // position and may be reported, unlike in the UTF-8 form.
        if (*p == L'\n')
            continue;
        // Keeps the low 16 bits, so the value is the same whether or not wchar_t is signed or
        // wider than that.
        _IsUnavailableCharacter(unsigned(*p) % 65536u, uPosition++, positions, codePoints);
    }
}

bool xCBmFont::_IsUnavailableCharacter(unsigned codePoint, unsigned position, xCTVector<unsigned>& positions,
                                       xCTVector<unsigned>& codePoints) const
{
    if (codePoint == '\n' || HasChar(codePoint))
        return false;
    positions.AddCopy(position);
    codePoints.AddCopy(codePoint);
    return true;
}

// Offsets grow downwards, so the bottom is the largest offset plus height and the top the smallest
// offset: offset 3 and height 10 span 3 to 13. Without glyphs the start values remain, with the
// bottom below the top.
void xCBmFont::_ComputeCharsTopBottom()
{
    m_fGlyphBottom = c_fLowest;
    m_fGlyphTop = c_fHighest;
    for (xCBmFontChar const& oChar : m_voChars)
    {
        if (oChar.m_fYOffset + oChar.m_fHeight > m_fGlyphBottom)
            m_fGlyphBottom = oChar.m_fYOffset + oChar.m_fHeight;
        if (oChar.m_fYOffset < m_fGlyphTop)
            m_fGlyphTop = oChar.m_fYOffset;
    }
}
