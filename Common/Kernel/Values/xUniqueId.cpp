// The 128-bit identifier: comparison, generation and its text forms.
#include "Common/Kernel/Values/xUniqueId.h"

#include "Common/Kernel/Strings/xString.h"

#include <cstdio>
#include <cstring>
#include <random>

// Treats a 16-byte identifier as one block of memory: comparison, random filling and the text
// without braces work on the whole object through memcmp and memcpy, which is why its size is
// pinned here. Both Format overloads take their text from one char formatter, and Scan reads the
// braced form back. The string-format specialisation picks the form from the format code and
// forwards to Format.
static_assert(sizeof(xCUniqueId) == 16, "an identifier is 16 bytes");

bool xCUniqueId::operator==(xCUniqueId const& other) const
{
    // The members add up to 4 + 2 + 2 + 8 = 16 bytes, so there is no padding whose stray contents
    // could make equal identifiers differ.
    return std::memcmp(this, &other, sizeof(xCUniqueId)) == 0;
}

bool xCUniqueId::IsNull() const
{
    return *this == xCUniqueId();
}

void xCUniqueId::Generate()
{
    // New resources are told apart by their identifiers, so they must differ.
    std::random_device oSource;
    // Four 32-bit draws fill all 16 bytes; no version or variant bits are set, as a standard
    // random UUID would have.
    xUInt32 au32Words[4];
    for (xUInt32& u32Word : au32Words)
        u32Word = xUInt32(oSource());
    std::memcpy(this, au32Words, sizeof(au32Words));
}

namespace
{
// The text of either form, at most 38 characters.
void _FormatText(xCUniqueId const& id, bool withBraces, char (&text)[40])
{
    if (withBraces)
    {
        std::snprintf(text, sizeof(text), "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", id.m_u32Data1,
                      unsigned(id.m_u16Data2), unsigned(id.m_u16Data3), unsigned(id.m_au8Data4[0]),
                      unsigned(id.m_au8Data4[1]), unsigned(id.m_au8Data4[2]), unsigned(id.m_au8Data4[3]),
                      unsigned(id.m_au8Data4[4]), unsigned(id.m_au8Data4[5]), unsigned(id.m_au8Data4[6]),
                      unsigned(id.m_au8Data4[7]));
        return;
    }
    // The words follow memory, not the fields: on a little-endian machine m_u16Data2 = 0x1234 and
    // m_u16Data3 = 0x5678 print together as 56781234.
    xUInt32 au32Words[4];
    std::memcpy(au32Words, &id, sizeof(au32Words));
    std::snprintf(text, sizeof(text), "%08x-%08x-%08x-%08x", unsigned(au32Words[0]), unsigned(au32Words[1]),
                  unsigned(au32Words[2]), unsigned(au32Words[3]));
}
} // namespace

void xCUniqueId::Format(xCTString<char>& out, bool withBraces) const
{
    char acText[40];
    _FormatText(*this, withBraces, acText);
    out._AddStr(xCTStr<char>(acText));
}

void xCUniqueId::Format(xCTString<wchar_t>& out, bool withBraces) const
{
    char acText[40];
    _FormatText(*this, withBraces, acText);
    out._AddStr(xCTStr<char>(acText));
}

bool xCUniqueId::Scan(char const* text)
{
    xCUniqueId oRead;
    xUInt8* const p = oRead.m_au8Data4;
    int const iFields = std::sscanf(text, "{%8x-%4hx-%4hx-%2hhx%2hhx-%2hhx%2hhx%2hhx%2hhx%2hhx%2hhx}", &oRead.m_u32Data1,
                                    &oRead.m_u16Data2, &oRead.m_u16Data3, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5],
                                    &p[6], &p[7]);
    // sscanf counts the fields converted before the first mismatch, so "{12g" gives 1; an empty
    // text gives EOF, which fails here too.
    if (iFields != 11)
        return false;
    *this = oRead;
    return true;
}

template <class TChar>
void xSTStringFormat<xCUniqueId, TChar>::Format(xCUniqueId const& value, xCTString<TChar>& out,
                                                xITypeFormatParam& param)
{
    xCTStr<TChar> const& sCode = _xGetFormatCode<TChar>(param);
    bool const bWithoutBraces = sCode.GetLength() == 1 && sCode[0] == TChar('b');
    value.Format(out, !bWithoutBraces);
}

template struct xSTStringFormat<xCUniqueId, char>;
template struct xSTStringFormat<xCUniqueId, wchar_t>;
