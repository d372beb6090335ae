// The context stack: callbacks that describe what the program is doing,
// which diagnostics append to their messages.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCContextStack
{
public:
    using xTAppendFunction = void (*)(xCTString<char>& out, void const* data);

    struct xSEntry
    {
        xTAppendFunction m_pfAppend;
        void const* m_pData;
    };

    static constexpr unsigned int c_uCapacity = 256;

    constexpr xCContextStack() : m_uCount(0), m_aEntry{} {}

    // Pushing onto a full stack or popping an empty one is a fatal stop.
    void Push(xTAppendFunction append, void const* data);
    void Pop();
    unsigned int GetCount() const { return m_uCount; }
    xSEntry const& GetData(unsigned int index) const { return m_aEntry[index]; }

    // Calls the entry's callback with the string.
    void Append(xCTString<char>& out, unsigned int index) const;
    // Bottom to top, skipping entries equal to an earlier one; the separator
    // follows each call that made the string longer.
    void AppendAll(xCTString<char>& out, xCTStr<char> const& separator) const;

    // Callbacks for a zero-terminated text and for an xCTStr<char>.
    static void AppendSz(xCTString<char>& out, void const* data);
    static void AppendStr(xCTString<char>& out, void const* data);

private:
    unsigned int m_uCount;
    xSEntry m_aEntry[c_uCapacity];
};

extern xCContextStack g_oMainContextStack;

// Pushes the text's characters for the life of the scope. The text must stay
// valid and zero-terminated meanwhile; the first argument is not used.
class xCContextStackScope
{
public:
    xCContextStackScope(xCTStr<char>** unused, xCContextStack& stack, xCTStr<char> const&& text);
    ~xCContextStackScope();
    xCContextStackScope(xCContextStackScope const&) = delete;
    xCContextStackScope& operator=(xCContextStackScope const&) = delete;

private:
    xCContextStack& m_oStack;
};
