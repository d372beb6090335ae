// The program's arguments, which every subsystem queries for its switches by
// name prefix. The arguments are viewed, not copied.
#pragma once

#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCCommandLine : public xCTSingleton<xCCommandLine>
{
public:
    static constexpr unsigned c_uCapacity = 12;

    // Both become the command-line singleton.
    xCCommandLine();
    xCCommandLine(int count, char const* const* arguments);

    // The first count arguments, in order. Beyond the capacity only the
    // first 12 are kept (false is returned); a null argument is kept as the
    // empty text.
    bool Build(int count, char const* const* arguments);
    // Appends the text's characters; false, and nothing stored, when full.
    bool Add(xCTStr<char> const& argument);

    unsigned GetCount() const { return m_uCount; }
    // The argument at the index; the empty text beyond the count.
    char const* operator[](unsigned index) const;

    // Queries compare case-sensitively, from the first argument on.
    // Some argument starts with the name and either the name ends with "=" or
    // the argument continues with its end or "=": "-dev" matches -dev and
    // -dev=1, not -devx.
    bool Has(xCTStr<char> const& name) const;
    // What follows the name in the first argument that starts with it, or null.
    char const* FindValue(xCTStr<char> const& name) const;
    // What follows the name in every argument that starts with it.
    void FindAllValues(xCTStr<char> const& name, xCTVector<char const*, xCBasicAllocator, 0u>& values) const;
    // The first argument that is the name alone (true) or the name and "="
    // decides: a value starting with "n" or "N" gives false, any other true.
    // Without one, the default.
    bool FindYesNoValue(xCTStr<char> const& name, bool defaultValue) const;

private:
    // The argument with the name's characters removed, or null when it does
    // not start with them.
    static char const* _After(char const* argument, xCTStr<char> const& name);

    xUInt32 m_uCount;
    char const* m_apArguments[c_uCapacity];
};
