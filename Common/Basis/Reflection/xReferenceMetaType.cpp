// Reference types.
#include "Common/Basis/Reflection/xReferenceMetaType.h"

#include "Common/Basis/Reflection/xMetaTypeFullId.h"

xCReferenceMetaType::xCReferenceMetaType(xIMetaType const& referenced) : _xCTWrapperMetaType(c_u32Id, true, true, false), m_pReferenced(&referenced)
{
    SetName("xCReferenceMetaType"_xs);
    SetLabel("Reference meta type"_xs);
}

void xCReferenceMetaType::AppendId(xCMetaTypeFullId& fullId) const
{
    fullId.Append(c_u32ReferenceEntryId, true);
    m_pReferenced->AppendId(fullId);
}

template <class TChar>
void xCReferenceMetaType::_Append(xCTString<TChar>& out, bool label) const
{
    if (label)
        m_pReferenced->AppendLabel(out);
    else
        m_pReferenced->AppendName(out);
    out._AddChar(TChar('&'));
}

bool xCReferenceMetaType::IsKindOf(xIMetaType const& other) const
{
    xCReferenceMetaType const* const pOther = _As(other);
    return pOther && m_pReferenced->IsKindOf(*pOther->m_pReferenced);
}

bool xCReferenceMetaType::Equals(xIMetaType const& other) const
{
    xCReferenceMetaType const* const pOther = _As(other);
    return pOther && m_pReferenced->Equals(*pOther->m_pReferenced);
}

xCSizeAlign const& xCReferenceMetaType::GetObjectSizeAndAlign() const
{
    return c_oPointerSizeAlign;
}

template void xCReferenceMetaType::_Append<char>(xCTString<char>&, bool) const;
template void xCReferenceMetaType::_Append<wchar_t>(xCTString<wchar_t>&, bool) const;
