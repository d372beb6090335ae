// A stored argument list of the text formatter.
#include "Common/Kernel/Strings/xStringBlindFormatArgsSet.h"

#include "Common/Kernel/Strings/xString.h"

// Keeps each argument as an untyped address beside the formatter that knows its type, then hands
// both arrays to the template reader or calls one pair directly; an index at or past the count
// adds no text.
xCStringBlindFormatArgsSet::xCStringBlindFormatArgsSet() : m_uCount(0), m_apArguments{}, m_apfFormat{}
{
}

void xCStringBlindFormatArgsSet::FormatAllArgs(xCTString<char>& out, char const* format,
                                               xCTCall1<bool, void> const& prePost) const
{
    _xStringBlindFormat(out, format, m_apArguments, m_apfFormat, m_uCount, prePost);
}

void xCStringBlindFormatArgsSet::FormatArg(unsigned index, xCTString<char>& out, xITypeFormatParam& param) const
{
    if (index < m_uCount && m_apfFormat[index] != nullptr)
        m_apfFormat[index](m_apArguments[index], out, param);
}
