// Methods and functions: their arguments.
#include "Common/Basis/xMetaCall.h"

// Keeps the arguments of a call as separate heap objects, which live until Clear or the destructor
// deletes them; pointers and references handed out end there too.
xIMetaCall::~xIMetaCall()
{
    _DestroyArguments();
}

void xIMetaCall::Clear()
{
    xIMetaMember::Clear();
    _DestroyArguments();
}

xCMetaArgument& xIMetaCall::AddArgument()
{
    xCMetaArgument* const pArgument = new xCMetaArgument();
    // The vector holds only the pointer, so the returned reference stays valid when later
    // arguments make it grow.
    m_vpArguments.AddCopy(pArgument);
    return *pArgument;
}

xCMetaArgument const* xIMetaCall::GetArgument(unsigned index) const
{
    return index < m_vpArguments.GetCount() ? m_vpArguments[index] : nullptr;
}

xCMetaArgument* xIMetaCall::GrabArgument(unsigned index)
{
    return index < m_vpArguments.GetCount() ? m_vpArguments[index] : nullptr;
}

void xIMetaCall::_DestroyArguments()
{
    for (xCMetaArgument* pArgument : m_vpArguments)
        delete pArgument;
    // Keeps a later Clear or the destructor from deleting the same arguments again.
    m_vpArguments.Clear();
}
