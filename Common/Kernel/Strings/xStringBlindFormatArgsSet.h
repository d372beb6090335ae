// A stored argument list of the text formatter, formatted later as a whole or
// one argument at a time.
#pragma once

#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <memory>

template <class T>
class xCTString;

class xCStringBlindFormatArgsSet
{
public:
    static constexpr unsigned c_uMaxArgs = 7;

    // No arguments; every pointer is null.
    xCStringBlindFormatArgsSet();

    // Stores up to seven arguments, which must outlive every use of the set.
    template <class... TArgs>
    void Set(TArgs const&... args);

    void FormatAllArgs(xCTString<char>& out, char const* format, xCTCall1<bool, void> const& prePost) const;
    // Calls the stored formatter of an index on its argument; nothing for an
    // index beyond the stored arguments.
    void FormatArg(unsigned index, xCTString<char>& out, xITypeFormatParam& param) const;

    unsigned GetCount() const { return m_uCount; }
    // Null beyond the seven entries.
    void const* GetArgument(unsigned index) const { return index < c_uMaxArgs ? m_apArguments[index] : nullptr; }
    xTStringBlindFormatFunc<char> GetFormatFunc(unsigned index) const
    {
        return index < c_uMaxArgs ? m_apfFormat[index] : nullptr;
    }

private:
    unsigned m_uCount;
    void const* m_apArguments[c_uMaxArgs];
    xTStringBlindFormatFunc<char> m_apfFormat[c_uMaxArgs];
};

template <class... TArgs>
void xCStringBlindFormatArgsSet::Set(TArgs const&... args)
{
    static_assert(sizeof...(TArgs) <= c_uMaxArgs, "at most seven arguments");
    *this = xCStringBlindFormatArgsSet();
    void const* const apArguments[] = {static_cast<void const*>(std::addressof(args))..., nullptr};
    xTStringBlindFormatFunc<char> const apfFormat[] = {&xSTStringBlindFormat<TArgs, char>::Format..., nullptr};
    m_uCount = unsigned(sizeof...(TArgs));
    for (unsigned i = 0; i < m_uCount; ++i)
    {
        m_apArguments[i] = apArguments[i];
        m_apfFormat[i] = apfFormat[i];
    }
}
