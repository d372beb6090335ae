// The program's arguments and the queries on them.
#include "Common/Kernel/Application/xCommandLine.h"

#include "Common/Kernel/Containers/xVector.h"

#include <cstring>

// Answers switch queries by scanning a fixed array of argument pointers. Build replaces the whole
// array and Add appends to it; both store only pointers, so the texts must outlive their use here.
// The queries share _After, which tests for a prefix and yields the rest of the argument, and they
// differ in which rest they accept.
xCCommandLine::xCCommandLine() : m_uCount(0)
{
    for (char const*& p : m_apArguments)
        p = c_szaEmpty;
}

xCCommandLine::xCCommandLine(int count, char const* const* arguments) : xCCommandLine()
{
    Build(count, arguments);
}

bool xCCommandLine::Build(int count, char const* const* arguments)
{
    // A negative count or a null array counts as no arguments: the list is emptied and true
    // returned.
    unsigned const uAsked = (count > 0 && arguments) ? unsigned(count) : 0u;
    m_uCount = uAsked < c_uCapacity ? uAsked : c_uCapacity;
    // Runs over the full capacity so that no pointer from an earlier Build remains.
    for (unsigned i = 0; i < c_uCapacity; ++i)
        m_apArguments[i] = (i < m_uCount && arguments[i]) ? arguments[i] : c_szaEmpty;
    return uAsked <= c_uCapacity;
}

bool xCCommandLine::Add(xCTStr<char> const& argument)
{
    if (m_uCount >= c_uCapacity)
        return false;
    m_apArguments[m_uCount++] = argument.Sz();
    return true;
}

char const* xCCommandLine::operator[](unsigned index) const
{
    return index < m_uCount ? m_apArguments[index] : c_szaEmpty;
}

char const* xCCommandLine::_After(char const* argument, xCTStr<char> const& name)
{
    unsigned const uLength = name.GetLength();
    // For "-dev", "-dev=1" gives "=1" and "-de" gives null. An empty name matches every argument.
    return std::strncmp(argument, name.Sz(), uLength) == 0 ? argument + uLength : nullptr;
}

bool xCCommandLine::Has(xCTStr<char> const& name) const
{
    bool const bNameHasValue = name.EndsWith('=');
    for (unsigned i = 0; i < m_uCount; ++i)
        if (char const* pAfter = _After(m_apArguments[i], name))
            if (bNameHasValue || *pAfter == 0 || *pAfter == '=')
                return true;
    return false;
}

char const* xCCommandLine::FindValue(xCTStr<char> const& name) const
{
    for (unsigned i = 0; i < m_uCount; ++i)
        if (char const* pAfter = _After(m_apArguments[i], name))
            return pAfter;
    return nullptr;
}

void xCCommandLine::FindAllValues(xCTStr<char> const& name, xCTVector<char const*, xCBasicAllocator, 0u>& values) const
{
    for (unsigned i = 0; i < m_uCount; ++i)
        if (char const* pAfter = _After(m_apArguments[i], name))
            values.AddCopy(pAfter);
}

bool xCCommandLine::FindYesNoValue(xCTStr<char> const& name, bool defaultValue) const
{
    for (unsigned i = 0; i < m_uCount; ++i)
    {
        char const* const pAfter = _After(m_apArguments[i], name);
        if (!pAfter)
            continue;
        if (*pAfter == 0)
            return true;
        // The name must come without "=": for "-sync=" the argument "-sync=n" leaves "n", which
        // matches neither test. A bare "-sync=" reads the terminator here and gives true.
        if (*pAfter == '=')
            return pAfter[1] != 'n' && pAfter[1] != 'N';
    }
    return defaultValue;
}
