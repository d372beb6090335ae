// The 128-bit identifier that objects and resources carry, with its braced
// text form "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}".
#pragma once

#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/xTypes/xTypes.h"

template <class T>
class xCTString;

// Laid out as a GUID: a 32-bit word, two 16-bit words and eight bytes. All
// zeros is the null identifier.
class xCUniqueId
{
public:
    xCUniqueId() : m_u32Data1(0), m_u16Data2(0), m_u16Data3(0), m_au8Data4{} {}
    xCUniqueId(xCUniqueId const& other) = default;
    xCUniqueId& operator=(xCUniqueId const& other) = default;

    bool operator==(xCUniqueId const& other) const;
    bool operator!=(xCUniqueId const& other) const { return !(*this == other); }
    bool IsNull() const;
    void SetNull() { *this = xCUniqueId(); }

    // Gives the identifier 128 random bits.
    void Generate();

    // With braces the GUID form; without, the four 32-bit words in
    // hexadecimal separated by "-".
    void Format(xCTString<char>& out, bool withBraces) const;
    void Format(xCTString<wchar_t>& out, bool withBraces) const;
    // Reads the braced form; true when all eleven fields were read. The
    // identifier changes only then.
    bool Scan(char const* text);

    xUInt32 m_u32Data1;
    xUInt16 m_u16Data2;
    xUInt16 m_u16Data3;
    xUInt8 m_au8Data4[8];
};

// The code "b" prints the form without braces, any other the braced form.
template <class TChar>
struct xSTStringFormat<xCUniqueId, TChar>
{
    static void Format(xCUniqueId const& value, xCTString<TChar>& out, xITypeFormatParam& param);
};
extern template struct xSTStringFormat<xCUniqueId, char>;
extern template struct xSTStringFormat<xCUniqueId, wchar_t>;
