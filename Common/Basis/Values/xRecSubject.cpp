// Record subjects: trees of nested values, read and written through fields.
#include "Common/Basis/Values/xRecSubject.h"

#include "Common/Basis/Editing/xMetaAdapter.h"
#include "Common/Basis/Editing/xMetaAspect.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xMetaMethod.h"

// Links values into a tree and reads or writes each one through its field in the parent's value.
// BuildFieldChild makes the link and fills the child; Set, SetAsMethod and Copy change what a
// subject stands for but not its place in the tree. Links are plain pointers without ownership,
// undone by whichever end is destroyed first. SetValue writes into the parent's data and then
// carries the change towards the root.
xCRecSubject::xCRecSubject() : m_pParent(nullptr), m_pMember(nullptr), m_pField(nullptr), m_uIndex(xCt::uMax) {}

// The copy starts without parent or children; Copy then takes over only the value, the member and
// the index.
xCRecSubject::xCRecSubject(xCRecSubject const& other) : xCRecSubject() { Copy(other); }

xCRecSubject::xCRecSubject(xCSubject const& subject, xIMetaField const* field, xUInt32 index)
    : xCSubject(subject), m_pParent(nullptr), m_pMember(field), m_pField(field), m_uIndex(index)
{
}

xCRecSubject::xCRecSubject(xCVariant const& value, xIMetaAspect const* aspect, xUInt32 adapterIndex, xIMetaField const* field,
                           xUInt32 index)
    : xCSubject(value, aspect, adapterIndex), m_pParent(nullptr), m_pMember(field), m_pField(field), m_uIndex(index)
{
}

xCRecSubject::~xCRecSubject()
{
    // Both directions are unlinked: the parent drops this subject, and the children become roots.
    // They are not deleted, since the tree does not own them.
    _Detach();
    for (xCRecSubject* pChild : m_vpChildren)
        pChild->m_pParent = nullptr;
}

void xCRecSubject::_Detach()
{
    if (!m_pParent)
        return;
    xCTVector<xCRecSubject*>& vSiblings = m_pParent->m_vpChildren;
    unsigned const uIndex = vSiblings.Find(this);
    if (uIndex != xCt::uMax)
        vSiblings.Remove(uIndex);
    m_pParent = nullptr;
}

void xCRecSubject::Set(void* data, xIMetaType const& type, xIMetaAspect const* aspect, xUInt32 adapterIndex, xIMetaField const* field,
                       xUInt32 index)
{
    m_oValue.Destruct();
    // Null data leaves the value empty, yet the aspect below is still taken from the type.
    if (data)
        m_oValue.Construct(data, type, false);
    m_pAspect = aspect ? aspect : type.GetDefaultAspect();
    m_uAdapterIndex = adapterIndex;
    m_pMember = field;
    m_pField = field;
    m_uIndex = index;
}

void xCRecSubject::Set(xCVariant const& value, xIMetaAspect const* aspect, xUInt32 adapterIndex, xIMetaField const* field,
                       xUInt32 index)
{
    m_oValue = value;
    // An empty variant has no type to ask, so without a given aspect the result is null.
    m_pAspect = aspect ? aspect : (value.GetType() ? value.GetType()->GetDefaultAspect() : nullptr);
    m_uAdapterIndex = adapterIndex;
    m_pMember = field;
    m_pField = field;
    m_uIndex = index;
}

void xCRecSubject::SetAsMethod(xIMetaMethod const& method)
{
    m_oValue.Destruct();
    m_pAspect = nullptr;
    m_uAdapterIndex = 0;
    m_pMember = &method;
    // The null field makes SetValue and TrySetValue refuse; the method itself stays reachable
    // through m_pMember.
    m_pField = nullptr;
    m_uIndex = xCt::uMax;
}

void xCRecSubject::Copy(xCRecSubject const& other)
{
    if (this == &other)
        return;
    xCSubject::Copy(other);
    m_pMember = other.m_pMember;
    m_pField = other.m_pField;
    m_uIndex = other.m_uIndex;
}

// The cast is unchecked, so the result is meaningful only when the member is a method.
// InvokeMethod tests the item type before it relies on this.
xIMetaMethod const* xCRecSubject::GetMethod() const { return static_cast<xIMetaMethod const*>(m_pMember); }

bool xCRecSubject::InvokeMethod(xCTBuffer<xCVariant> const& arguments, xCVariant* result) const
{
    if (!m_pMember || m_pMember->GetItemType() != xSMetaItemType::eMethod || !m_pParent)
        return false;
    // The method runs on the parent's object, because a method subject holds no value of its own.
    return GetMethod()->Invoke(m_pParent->m_oValue.GetData(), arguments, result);
}

void* xCRecSubject::FindApi(xIMetaClass const& apiClass, bool searchSuper) const
{
    // An api adapted by the field takes precedence over the one the value itself offers.
    if (m_pField && m_pAspect)
        if (void* pApi = m_pField->FindAdaptedApi(apiClass.GetId(), *m_pAspect))
            return pApi;
    return xCSubject::FindApi(apiClass, searchSuper);
}

void xCRecSubject::GetValue(xCVariant& out) const
{
    // A linked field is read afresh from the parent's data, so the result can differ from the
    // stored m_oValue. Without field or parent the stored value is all there is.
    if (m_pField && m_pParent)
        m_pField->_GetValue(m_pParent->m_oValue.GetData(), out, m_uIndex, m_uAdapterIndex);
    else
        out = m_oValue;
}

bool xCRecSubject::SetValue(xCVariant const& value) const
{
    if (!m_pField || !m_pParent)
        return false;
    if (!m_pField->SetValue(m_pParent->m_oValue.GetData(), value, m_uIndex, m_pParent->m_uAdapterIndex))
        return false;
    // An ancestor that owns its value holds a copy, so a change made inside it has not reached the
    // object the copy came from. With a root R, an owned child A and its child B, setting B
    // changes A's copy, and writing A's value back then updates R. The walk ends at the first
    // subject without parent or field.
    for (xCRecSubject const* pAncestor = m_pParent; pAncestor->m_pParent && pAncestor->m_pField; pAncestor = pAncestor->m_pParent)
    {
        xIMetaField const& oField = *pAncestor->m_pField;
        if (pAncestor->m_oValue.IsOwned() && !oField.IsReadOnly() && oField._CanSetValue())
            pAncestor->SetValue(pAncestor->m_oValue);
    }
    return true;
}

bool xCRecSubject::TrySetValue(xCVariant const& value) const
{
    // SetValue does not test its own field for being read-only, so callers that are unsure use
    // this method.
    if (!m_pField || !m_pParent || m_pField->IsReadOnly() || !m_pField->_CanSetValue())
        return false;
    return SetValue(value);
}

xCTStr<char> xCRecSubject::GetLabel() const
{
    // The member's label wins over that of the value's type: a field subject is labelled by its
    // field.
    if (m_pMember)
        return m_pMember->GetLabel();
    if (!m_oValue.IsEmpty())
        return m_oValue.GetType()->GetLabel();
    return c_sEmptyA;
}

template <class TChar>
static void _xAppendLabelRec(xCRecSubject const& subject, xCTString<TChar>& out, xCTStr<char> const& separator)
{
    // The recursion reaches the root first, so labels come out from root to leaf: A, its child B
    // and its child C give "A.B.C" with "." as separator. The text is appended to whatever out
    // already holds.
    if (xCRecSubject const* pParent = subject.GetParent())
    {
        _xAppendLabelRec(*pParent, out, separator);
        out._AddStr(separator);
    }
    out._AddStr(subject.GetLabel());
}

void _xCRecSubject_ComputeLabelRec(xCRecSubject const& subject, xCTString<char>& out, xCTStr<char> const& separator)
{
    _xAppendLabelRec(subject, out, separator);
}

void xCRecSubject::ComputeLabelRec(xCTString<char>& out, xCTStr<char> const& separator) const
{
    _xCRecSubject_ComputeLabelRec(*this, out, separator);
}

void xCRecSubject::FormatTo(xCTString<char>& out) const
{
    out._AddChar('{');
    _xAppendLabelRec(*this, out, "."_xs);
    out._AddChar('}');
}

void xCRecSubject::FormatTo(xCTString<wchar_t>& out) const
{
    out._AddChar(L'{');
    // The helper is a template over the character type so that the same narrow labels can be
    // appended to a wide text.
    _xAppendLabelRec(*this, out, "."_xs);
    out._AddChar(L'}');
}

xIMetaItemUserData* xCRecSubject::GetIconData() const
{
    xIMetaType const* pType = m_oValue.GetType();
    if (m_pField)
    {
        if (xIMetaItemUserData* pData = m_pField->GetIconData())
            return pData;
        // For a field subject, the field's value type replaces the type of the value currently
        // held, so the icon does not depend on the content.
        pType = m_pField->GetValueType();
    }
    else if (m_pAspect && !m_pAspect->IsDefaultAspect())
    {
        if (xIMetaItemUserData* pData = m_pAspect->GetIconData())
            return pData;
    }
    // The type's icon is the last resort, after the field's own or that of an aspect other than
    // the default.
    return pType ? pType->GetIconData() : nullptr;
}

void xCRecSubject::BuildFieldChild(xCRecSubject& child)
{
    // Detaching first keeps the child in one list only, also when it moves from another parent or
    // is linked here twice.
    child._Detach();
    child.m_pParent = this;
    m_vpChildren.AddCopy(&child);
    // A method child (SetAsMethod) has no field to read: it is only linked.
    if (child.m_pField)
        child.m_pField->_GetValue(m_oValue.GetData(), child.m_oValue, xCt::uMax, 0);
}

xCUnitConvert const& xCRecSubject::FindFieldUnits() const
{
    // The nearest unit wins: a field without one inherits from the field around it. A subject
    // without a field ends the search, and xCUnitConvert::Null is returned if no unit was found.
    for (xCRecSubject const* pSubject = this; pSubject && pSubject->m_pField; pSubject = pSubject->m_pParent)
    {
        xCUnitConvert const& oUnits = pSubject->m_pField->GetUnitConvert();
        if (oUnits.GetComputeUnit())
            return oUnits;
    }
    return xCUnitConvert::Null;
}
