// Pointer types.
#include "Common/Basis/Reflection/xPointerMetaType.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaTypeFullId.h"

namespace
{
constexpr xUInt32 c_u32VoidId = 2;

xIMetaClass const* FindUntypedPointerClass()
{
    return xCMetaClassLister::GrabInstance().FindMetaClass(xCPointerMetaType::c_u32UntypedPointerId);
}
} // namespace

xCPointerMetaType::xCPointerMetaType(xIMetaType const& pointee, bool isConstPointee)
    : _xCTWrapperMetaType(c_u32Id, isConstPointee, true, false), m_pPointee(&pointee)
{
    SetName("xCPointerMetaType"_xs);
    SetLabel("Pointer meta type"_xs);
}

void xCPointerMetaType::AppendId(xCMetaTypeFullId& fullId) const
{
    fullId.Append(c_u32UntypedPointerId, IsConst());
    m_pPointee->AppendId(fullId);
}

template <class TChar>
void xCPointerMetaType::_Append(xCTString<TChar>& out, bool label) const
{
    if (label)
        m_pPointee->AppendLabel(out);
    else
        m_pPointee->AppendName(out);
    if (IsConst())
        out._AddStr(" const"_xs);
    out._AddChar(TChar('*'));
}

void xCPointerMetaType::BuildFinalName()
{
    // A built name is an owned text; the constant one is the constructor's.
    if (!m_sName.IsConst())
        return;
    // The pointee's own (now final) name and label, not the composed forms.
    const_cast<xIMetaType*>(m_pPointee)->BuildFinalName();
    xCTString<char> sName(m_pPointee->GetName());
    if (IsConst())
        sName._AddStr(" const"_xs);
    sName._AddChar('*');
    xCTString<char> sLabel("Pointer to "_xs);
    if (IsConst())
        sLabel._AddStr("constant "_xs);
    sLabel._AddStr(m_pPointee->GetLabel());
    SetName(sName);
    SetLabel(sLabel);
}

bool xCPointerMetaType::IsKindOf(xIMetaType const& other) const
{
    if (other.GetId() == c_u32UntypedPointerId && other.GetItemType() == xSMetaItemType::eClass)
        return true;
    xCPointerMetaType const* const pOther = _As(other);
    if (!pOther)
        return false;
    if (pOther->m_pPointee->GetItemType() == xSMetaItemType::eClass && pOther->m_pPointee->GetId() == c_u32VoidId)
        return true;
    return m_pPointee->IsKindOf(*pOther->m_pPointee);
}

bool xCPointerMetaType::Equals(xIMetaType const& other) const
{
    xCPointerMetaType const* const pOther = _As(other);
    return pOther && pOther->IsConst() == IsConst() && m_pPointee->Equals(*pOther->m_pPointee);
}

xIMetaAspect const* xCPointerMetaType::GetDefaultAspect() const
{
    xIMetaClass const* const pUntyped = FindUntypedPointerClass();
    return pUntyped ? pUntyped->GetDefaultAspect() : nullptr;
}

xIMetaAdapter const* xCPointerMetaType::FindAdapter(xIMetaClass const& apiClass, xIMetaAspect const& aspect, bool searchSuper) const
{
    xIMetaClass const* const pUntyped = FindUntypedPointerClass();
    return pUntyped ? pUntyped->FindAdapter(apiClass, aspect, searchSuper) : nullptr;
}

void _xConstructNullPointer(void* object)
{
    if (object)
        *static_cast<void**>(object) = nullptr;
}

void _xCopyPointer(void* object, void const* source)
{
    if (object)
        *static_cast<void**>(object) = *static_cast<void* const*>(source);
}

template void xCPointerMetaType::_Append<char>(xCTString<char>&, bool) const;
template void xCPointerMetaType::_Append<wchar_t>(xCTString<wchar_t>&, bool) const;
