// The registry of start-up and shut-down functions and its passes.
#include "Common/Kernel/Application/xGlobalFunction.h"

constinit bool xCGlobalFunction::m_bInvokingAll = false;
constinit xUInt32 xCGlobalFunction::ms_uNextSequence = 0;

void xNullGlobalFunction(bool)
{
}

xCGlobalFunction::xCGlobalFunction(xTFunction function, unsigned int priority, char const*)
    : m_pfFunction(function), m_uPriority(priority), m_uSequence(ms_uNextSequence++), m_bInvoked(false)
{
    // The base has linked the node at the front; a pass that is running must
    // meet it at its place.
    if (m_bInvokingAll)
    {
        _Unlink();
        _LinkByPriority();
    }
}

void xCGlobalFunction::_LinkByPriority()
{
    xSList& oList = _GrabList();
    xCGlobalFunction* pAt = oList.m_pFirst;
    while (pAt != GetEnd() && pAt->m_uPriority > m_uPriority)
        pAt = pAt->m_pNext;
    _LinkBefore(pAt);
}

void xCGlobalFunction::_LinkInOrder()
{
    xSList& oList = _GrabList();
    xCGlobalFunction* pAt = oList.m_pFirst;
    while (pAt != GetEnd() &&
           (pAt->m_uPriority > m_uPriority || (pAt->m_uPriority == m_uPriority && pAt->m_uSequence < m_uSequence)))
        pAt = pAt->m_pNext;
    _LinkBefore(pAt);
}

bool xCGlobalFunction::HasRealFunction() const
{
    return m_pfFunction && m_pfFunction != &xNullGlobalFunction;
}

bool xCGlobalFunction::Invoke(bool start)
{
    if (!HasRealFunction())
        return false;
    if (start != m_bInvoked)
    {
        m_pfFunction(start);
        m_bInvoked = start;
    }
    return true;
}

unsigned xCGlobalFunction::InvokeAll(bool start)
{
    return InvokeAll(start, 0u, xCt::uMax);
}

unsigned xCGlobalFunction::InvokeAll(bool start, unsigned int minimum, unsigned int maximum)
{
    xSList* const pList = GetGlobalList();
    if (!pList || pList->m_uCount == 0)
        return 0;
    unsigned uCount = 0;
    m_bInvokingAll = true;
    // The next node is read after each call: a function registered by the
    // running one may have been placed right behind it.
    if (start)
    {
        for (xCGlobalFunction* p = pList->m_pFirst; p != GetEnd(); p = p->m_pNext)
            if (p->m_uPriority >= minimum && p->m_uPriority <= maximum && p->Invoke(true))
                ++uCount;
    }
    else
    {
        for (xCGlobalFunction* p = pList->m_pLast; p; p = p->m_pPrevious)
            if (p->m_uPriority >= minimum && p->m_uPriority <= maximum && p->Invoke(false))
                ++uCount;
    }
    m_bInvokingAll = false;
    return uCount;
}

void xCGlobalFunction::Sort()
{
    xSList* const pList = GetGlobalList();
    if (!pList || pList->m_uCount < 2)
        return;
    xCGlobalFunction* p = pList->m_pFirst;
    pList->m_uCount = 0;
    pList->m_pFirst = GetEnd();
    pList->m_pLast = nullptr;
    while (p != GetEnd())
    {
        xCGlobalFunction* const pNext = p->m_pNext;
        p->m_pNext = nullptr;
        p->m_pPrevious = nullptr;
        p->m_pList = nullptr;
        p->_LinkInOrder();
        p = pNext;
    }
}
