// The per-thread start and stop functions.
#include "Common/Kernel/Threads/xThreadFunction.h"

// Runs the listed functions around a thread's own function: xCThreadStart::Run calls InvokeAll
// with true before it and false after, on that same thread.
xCThreadFunction::xCThreadFunction(xTFunction function, char const*) : m_pfFunction(function)
{
}

bool xCThreadFunction::Invoke(bool start)
{
    if (!m_pfFunction)
        return false;
    m_pfFunction(start);
    return true;
}

unsigned xCThreadFunction::InvokeAll(bool start)
{
    xSList* const pList = GetGlobalList();
    if (!pList)
        return 0;
    unsigned uCount = 0;
    // Entries without a function are passed over and not counted.
    for (xCThreadFunction* p = pList->m_pFirst; p != GetEnd(); p = p->GetNext())
        if (p->Invoke(start))
            ++uCount;
    return uCount;
}
