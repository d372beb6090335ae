// libFuzzer target: any bytes after a 2-byte header as a licence file,
// decoded as the licence viewer decodes it and wrapped to a width and scale
// the header picks, on a generated monospace font. The decode gives one
// replacement per bad sequence, never a tab, a zero or a code point that is
// not one; wrapping only turns spaces into line feeds or adds line feeds,
// never at a no-break space, and its height is never negative.
#include "Common/Kernel/Strings/xString.h"
#include "Common/Render/Text/xFont.h"
#include "Game/Panels/xKmSlaText.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFont.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr std::size_t c_uHeader = 2;

// Printable ASCII, the no-break space and the replacement character, 6 pixels apiece.
xCFont const& Font()
{
    static xCFont s_oFont;
    static bool s_bLoaded = false;
    if (!s_bLoaded)
    {
        std::vector<unsigned> vCodes = xCodeRange(32, 126);
        vCodes.insert(vCodes.end(), {0xA0u, 0xFFFDu});
        s_bLoaded = xLoadTestFont(s_oFont, xTestFontDescriptor(10, 8, xMonospaceGlyphs(vCodes, 6, 6, 10, 0, 0)),
                                  xCUInt2(128, 128));
        if (!s_bLoaded)
            std::abort();
    }
    return s_oFont;
}

std::wstring Letters(std::wstring const& text)
{
    std::wstring sOut;
    for (wchar_t c : text)
        if (c != L' ' && c != L'\n')
            sOut += c;
    return sOut;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    xStartReflectionForTests();
    xFuzzQuietLog();
    if (size < c_uHeader || size > c_uKmLicenceMaxBytes)
        return 0;
    xInt32 const iWidth = xInt32(data[0]) * 4 - 64;
    float const afScales[4] = {1.0f, 0.5f, 2.0f, 0.0f};
    float const fScale = afScales[data[1] % 4];
    xCTString<wchar_t> sText;
    unsigned const uErrors = xKmDecodeLicenceText(data + c_uHeader, xUInt32(size - c_uHeader), sText);
    std::wstring const sDecoded(sText.Sz() ? sText.Sz() : L"");
    unsigned uReplacements = 0;
    for (wchar_t c : sDecoded)
    {
        if (c == L'\t' || c == 0 || unsigned(c) > 0x10FFFFu || (unsigned(c) >= 0xD800u && unsigned(c) <= 0xDFFFu))
            std::abort();
        uReplacements += c == c_wcKmLicenceReplacement;
    }
    // Replacements are the errors, unless the file held the character itself.
    if (uReplacements < uErrors)
        std::abort();
    if (sDecoded.size() > 4 * (size - c_uHeader))
        std::abort();

    xCTString<wchar_t> sWrapped;
    xInt32 const iHeight = xKmWrapLicenceText(Font(), sText, iWidth, fScale, sWrapped);
    if (iHeight < 0)
        std::abort();
    std::wstring const sOut(sWrapped.Sz() ? sWrapped.Sz() : L"");
    if (Letters(sOut) != Letters(sDecoded))
        std::abort();
    // The no-break spaces a tab became all stay.
    std::size_t uIn = 0, uOut = 0;
    for (wchar_t c : sDecoded)
        uIn += c == c_wcKmNoBreakSpace;
    for (wchar_t c : sOut)
        uOut += c == c_wcKmNoBreakSpace;
    if (uIn != uOut)
        std::abort();
    return 0;
}
