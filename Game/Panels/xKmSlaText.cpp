// The licence text: its file name, its decode and its wrap.
#include "Game/Panels/xKmSlaText.h"

#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUiDrawer.h"

#include <algorithm>
#include <cmath>



// Turns a licence file into text that can be drawn a few lines at a time. A language gives the
// file name, with English for any value outside 1 to 4; the file's bytes are decoded from UTF-8,
// with a replacement character for each malformed part. The decoded text is then wrapped to a
// width, and the offsets of its lines are recorded. Drawing uses these offsets to submit only the
// lines that meet the clip rectangle, so they must be computed again whenever the wrapped text
// changes.
xCTStr<char> xKmLicenceLanguageCode(xSLanguage::EType language)
{
    switch (unsigned(language))
    {
    case 1:
        return "FR"_xs;
    case 2:
        return "DE"_xs;
    case 3:
        return "ES"_xs;
    case 4:
        return "IT"_xs;
    default:
        return "EN"_xs;
    }
}

// No separator is added after root, so it must end with one. Language 1 gives root followed by
// Textes/SLA/SLA_X1_FR.txt.
void xKmBuildLicenceFileName(xCTStr<char> const& root, xSLanguage::EType language, xCTString<char>& out)
{
    out = root;
    out.AddStr("Textes/SLA/SLA_"_xs);
    out.AddStr("X1_"_xs);
    out.AddStr(xKmLicenceLanguageCode(language));
    out.AddStr(".txt"_xs);
}

namespace
{
// The length of the valid sequence at bytes[0], 0 when it is not one; cp takes its code point.
unsigned DecodeOne(xUInt8 const* bytes, xUInt32 left, unsigned& cp)
{
    xUInt8 const b0 = bytes[0];
    if (b0 < 0x80)
    {
        cp = b0;
        return 1;
    }
    unsigned uLength = 0;
    unsigned uMin = 0;
    // C0 and C1 are left out because they could only start overlong two-byte forms.
    if (b0 >= 0xC2 && b0 <= 0xDF)
    {
        uLength = 2;
        cp = b0 & 0x1Fu;
        uMin = 0x80;
    }
    else if (b0 >= 0xE0 && b0 <= 0xEF)
    {
        uLength = 3;
        cp = b0 & 0x0Fu;
        uMin = 0x800;
    }
    else if (b0 >= 0xF0 && b0 <= 0xF4)
    {
        uLength = 4;
        cp = b0 & 0x07u;
        uMin = 0x10000;
    }
    else
        return 0;
    for (unsigned i = 1; i < uLength; ++i)
    {
        if (i >= left || (bytes[i] & 0xC0u) != 0x80u)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (bytes[i] & 0x3Fu);
    }
    // Refuses overlong forms, values above the Unicode range and surrogates. E0 80 80, for one,
    // decodes to 0, below the minimum of 0x800.
    if (cp < uMin || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return uLength;
}

// How many bytes one replacement stands for: the lead and the continuation
// bytes that could still have completed it.
unsigned InvalidLength(xUInt8 const* bytes, xUInt32 left)
{
    xUInt8 const b0 = bytes[0];
    unsigned uLength = b0 >= 0xC2 && b0 <= 0xDF ? 2 : b0 >= 0xE0 && b0 <= 0xEF ? 3 : b0 >= 0xF0 && b0 <= 0xF4 ? 4 : 1;
    unsigned i = 1;
    for (; i < uLength && i < left; ++i)
    {
        xUInt8 const b = bytes[i];
        if ((b & 0xC0u) != 0x80u)
            break;
        // The second byte's range that keeps the sequence well formed.
        if (i == 1 && ((b0 == 0xE0 && b < 0xA0) || (b0 == 0xED && b > 0x9F) || (b0 == 0xF0 && b < 0x90) ||
                       (b0 == 0xF4 && b > 0x8F)))
            break;
    }
    // At least 1, so the decoding loop moves on. E2 82 41 gives 2 and leaves the 41 to be read as
    // a letter; E0 80 80 gives 1, and each 80 is then replaced on its own.
    return i;
}
} // namespace

unsigned xKmDecodeLicenceText(xUInt8 const* bytes, xUInt32 size, xCTString<wchar_t>& out)
{
    unsigned uErrors = 0;
    xUInt32 uAt = 0;
    // A zero byte ends the text even when more bytes follow.
    while (uAt < size && bytes[uAt] != 0)
    {
        unsigned uCp = 0;
        unsigned const uLength = DecodeOne(bytes + uAt, size - uAt, uCp);
        if (uLength == 0)
        {
            out.AddChar(c_wcKmLicenceReplacement);
            ++uErrors;
            uAt += InvalidLength(bytes + uAt, size - uAt);
            continue;
        }
        uAt += uLength;
        // A tab becomes four no-break spaces, so one byte of input can give four characters.
        if (uCp == '\t')
            for (int i = 0; i < 4; ++i)
                out.AddChar(c_wcKmNoBreakSpace);
        else
            out.AddChar(wchar_t(uCp));
    }
    return uErrors;
}

xInt32 xKmWrapLicenceText(xCFont const& font, xCTStr<wchar_t> const& text, xInt32 width, float scale,
                          xCTString<wchar_t>& wrapped)
{
    xCTString<wchar_t> sStorage;
    xCTStr<wchar_t> const sWrapped = font.ComputeWrappedText(text, sStorage, int(width), scale);
    // Copied while sStorage is still alive, since the returned string may refer to it.
    wrapped = sWrapped;
    return xInt32(font.GetTextHeightF(wrapped.Sz() ? wrapped.Sz() : L"") * scale);
}

void xKmComputeLicenceLineStarts(xCTStr<wchar_t> const& wrapped, xCTVector<xUInt32>& starts)
{
    starts.Clear();
    starts.AddCopy(0u);
    wchar_t const* const pText = wrapped.Sz();
    xUInt32 const uLength = wrapped.GetLength();
    for (xUInt32 i = 0; i < uLength; ++i)
        if (pText[i] == L'\n')
            starts.AddCopy(i + 1);
    // An end mark one past the text, as if a last line feed stood there. For "ab\ncd" the offsets
    // are 0, 3, 6: line n ends at starts[n + 1] - 1, and there is one line fewer than offsets.
    starts.AddCopy(uLength + 1);
}

void xKmDrawLicenceVisibleLines(xCUiDrawer& drawer, xCUILabel const& label, xCTVector<xUInt32> const& starts)
{
    xCTResourcePtr<xCFont> const hFont = label.GetFont();
    xCTStr<wchar_t> const sText = label.m_sWideText;
    if (hFont.IsNull() || starts.GetCount() < 2 || sText.IsEmpty())
        return;
    float const fLine = hFont->GetLineHeightF() * label.GetTextZoom();
    // Also rejects NaN; the height is a divisor below.
    if (!(fLine > 0.0f))
        return;
    unsigned const uLines = starts.GetCount() - 1;
    // The clip rectangle in the label's own coordinates. With a clip top of 100 and an origin at
    // -150, the view starts 250 down the text.
    float const fTop = float(drawer.m_oClipRect.m_i2TopLeft.m_iY - drawer.m_i2ClientOrigin.m_iY);
    float const fBottom = fTop + float(drawer.m_oClipRect.m_i2Size.m_iY);
    if (fBottom <= 0.0f)
        return;
    unsigned const uFirst = fTop <= 0.0f ? 0u : unsigned(std::min(float(uLines), std::floor(fTop / fLine)));
    unsigned const uEnd = unsigned(std::min(float(uLines), std::ceil(fBottom / fLine)));
    if (uFirst >= uEnd)
        return;
    xUInt32 const uFrom = starts[uFirst];
    // The last line's end, less its line feed.
    xUInt32 const uTo = std::min(xUInt32(starts[uEnd] - 1), sText.GetLength());
    if (uTo <= uFrom)
        return;
    xCColor oColour = label.GetTextColor();
    oColour.m_fA *= label.GetAlphaRecursive();
    xCVec2 const v2Pos(float(drawer.m_i2ClientOrigin.m_iX), float(drawer.m_i2ClientOrigin.m_iY) + float(uFirst) * fLine);
    xCVec2 const v2Size(float(label.GetClientSize().m_iX), float(uEnd - uFirst) * fLine);
    drawer.Draw2DTextInRect(xCTStr<wchar_t>(sText.Sz() + uFrom, uTo - uFrom), v2Pos, v2Size, xEGfxAlign::Left,
                            xEGfxAlign::Left, oColour, hFont, label.GetTextZoom(), false);
}
