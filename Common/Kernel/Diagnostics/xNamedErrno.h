// An error code with its name, for tables that turn codes into texts.
#pragma once

#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

class xCNamedErrno
{
public:
    constexpr xCNamedErrno(int code, char const* name) : m_iCode(code), m_sName(name) {}

    // The first entry with the code, or null.
    static xCNamedErrno const* Find(xCTBuffer<xCNamedErrno const> table, int code);
    // Appends the code, " : " and its name from the table, or "Unknown error code".
    static void AddFormat(xCTBuffer<xCNamedErrno const> table, int code, xCTString<char>& out);
    static xCTString<char> GetFormat(xCTBuffer<xCNamedErrno const> table, int code);
    // Composes the text of the code after the given text; reports nothing on this platform.
    static void StartError(xCTBuffer<xCNamedErrno const> table, int code, xCTStr<char> const& text);

    int m_iCode;
    xCTStr<char> m_sName;
};
