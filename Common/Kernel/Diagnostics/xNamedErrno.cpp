// Looking codes up in named-error tables.
#include "Common/Kernel/Diagnostics/xNamedErrno.h"

// Searches a table linearly for a code and builds messages from the entry found. The first of
// duplicate entries wins, and the formatting methods accept a code that is absent.
xCNamedErrno const* xCNamedErrno::Find(xCTBuffer<xCNamedErrno const> table, int code)
{
    for (xCNamedErrno const& oEntry : table)
        if (oEntry.m_iCode == code)
            return &oEntry;
    return nullptr;
}

void xCNamedErrno::AddFormat(xCTBuffer<xCNamedErrno const> table, int code, xCTString<char>& out)
{
    xCNamedErrno const* const pEntry = Find(table, code);
    out.AddPrint("%i", code);
    out.AddStr(" : "_xs);
    // Code 7 without an entry yields "7 : Unknown error code".
    out.AddStr(pEntry ? pEntry->m_sName : "Unknown error code"_xs);
}

xCTString<char> xCNamedErrno::GetFormat(xCTBuffer<xCNamedErrno const> table, int code)
{
    xCTString<char> sText;
    AddFormat(table, code, sText);
    return sText;
}

void xCNamedErrno::StartError(xCTBuffer<xCNamedErrno const> table, int code, xCTStr<char> const& text)
{
    // The given text comes first, with no separator added before the code.
    xCTString<char> sMessage(text);
    AddFormat(table, code, sMessage);
}
