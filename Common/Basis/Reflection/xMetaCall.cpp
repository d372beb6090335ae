// Methods and functions: their arguments, result and clean name.
#include "Common/Basis/Reflection/xMetaCall.h"

#include "Common/Basis/Reflection/xMetaType.h"
#include "Common/Basis/Values/xVariant.h"

// Keeps the signature of a callable member and checks argument lists against it. Arguments are
// heap objects owned by the call: AddArgument creates them, while Clear and the destructor delete
// them.
xIMetaCall::xIMetaCall() : xIMetaMember(false, true, 0)
{
    m_oResult.SetName("return"_xs);
}

xIMetaCall::~xIMetaCall()
{
    _DestroyArguments();
}

void xIMetaCall::Clear()
{
    xIMetaMember::Clear();
    m_sCleanName = xCTStr<char>();
    m_oResult.Clear();
    // The value type is reset separately, so a cleared call no longer reports its old result type.
    m_oResult.SetValueType(nullptr);
    _DestroyArguments();
}

void xIMetaCall::SetName(xCTStr<char> const& name)
{
    xIMetaMember::SetName(name);
    // Derived from the stored name, so the base call must come first.
    m_sCleanName = xIMetaItem::GetCleanName(m_sName);
}

xCMetaArgument& xIMetaCall::AddArgument()
{
    xCMetaArgument* const pArgument = new xCMetaArgument();
    // The list holds pointers, so a returned reference stays valid when later arguments make the
    // list grow.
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

bool xIMetaCall::_AreArgumentsAccepted(xCTBuffer<xCVariant> const& arguments) const
{
    if (arguments.GetCount() != m_vpArguments.GetCount())
        return false;
    for (unsigned i = 0; i < arguments.GetCount(); ++i)
    {
        xCVariant const& rValue = arguments[i];
        xIMetaType const* const pExpected = m_vpArguments[i]->GetValueType();
        // An argument registered without a value type accepts nothing, so the whole call is
        // refused.
        if (rValue.IsEmpty() || !rValue.GetType() || !pExpected)
            return false;
        // The same type is the common case and needs no walk of the class tree.
        if (rValue.GetType() != pExpected && !rValue.GetType()->IsKindOf(*pExpected))
            return false;
    }
    return true;
}

void xIMetaCall::_DestroyArguments()
{
    for (xCMetaArgument* pArgument : m_vpArguments)
        delete pArgument;
    // Emptying the list keeps the destructor from deleting the same arguments again after Clear.
    m_vpArguments.Clear();
}
