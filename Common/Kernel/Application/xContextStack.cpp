// The context stack and the main one, constant-initialised so that any
// unit's start-up code may push on it.
#include "Common/Kernel/Application/xContextStack.h"

#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"

// Keeps a fixed array of callback and data pairs that together describe the current work as text.
// A scope pushes on entry and pops on exit; Pop drops whatever is on top, so pushes and pops must
// nest. AppendAll then runs the live entries into one string.
constinit xCContextStack g_oMainContextStack;

void xCContextStack::Push(xTAppendFunction append, void const* data)
{
    if (m_uCount >= c_uCapacity)
        xFATAL_STOP();
    m_aEntry[m_uCount++] = {append, data};
}

void xCContextStack::Pop()
{
    if (m_uCount == 0)
        xFATAL_STOP();
    // The slot keeps its old contents; the count alone decides what is live.
    --m_uCount;
}

void xCContextStack::Append(xCTString<char>& out, unsigned int index) const
{
    // The index must be below GetCount(): a slot never pushed holds a null callback.
    m_aEntry[index].m_pfAppend(out, m_aEntry[index].m_pData);
}

void xCContextStack::AppendAll(xCTString<char>& out, xCTStr<char> const& separator) const
{
    for (unsigned i = 0; i < m_uCount; ++i)
    {
        xSEntry const& oEntry = m_aEntry[i];
        bool bSeen = false;
        // Compares pointers, not text: pushes A, B, A print A and B, but equal words at two
        // addresses print twice.
        for (unsigned j = 0; j < i && !bSeen; ++j)
            bSeen = m_aEntry[j].m_pfAppend == oEntry.m_pfAppend && m_aEntry[j].m_pData == oEntry.m_pData;
        if (bSeen)
            continue;
        unsigned const uBefore = out.GetLength();
        Append(out, i);
        // The last text gets one too: "a" and "b" with ", " give "a, b, ".
        if (out.GetLength() > uBefore)
            out.AddStr(separator);
    }
}

void xCContextStack::AppendSz(xCTString<char>& out, void const* data)
{
    out.AddStr(xCTStr<char>(static_cast<char const*>(data)));
}

void xCContextStack::AppendStr(xCTString<char>& out, void const* data)
{
    // The data must point to the xCTStr object, not to its characters.
    out.AddStr(*static_cast<xCTStr<char> const*>(data));
}

xCContextStackScope::xCContextStackScope(xCTStr<char>**, xCContextStack& stack, xCTStr<char> const&& text)
    : m_oStack(stack)
{
    m_oStack.Push(&xCContextStack::AppendSz, text.Sz());
}

xCContextStackScope::~xCContextStackScope()
{
    m_oStack.Pop();
}
