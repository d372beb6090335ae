// Value suppliers: the field source and the boolean tests over a selection.
#include "Common/Basis/Values/xMetaValueSupplier.h"

#include "Common/Basis/Reflection/xMetaField.h"

// Stores where a value comes from and answers boolean questions about a selection. The field is
// kept by address and must outlive the supplier.
void xIMetaValueSupplier::_SetField(xIMetaField const& field, xUInt32 index, xUInt32 adapterIndex)
{
    m_eSource = xSMetaValueSource::eField;
    m_pField = &field;
    m_uIndex = index;
    m_uAdapterIndex = adapterIndex;
}

void xIMetaValueSupplier::_ReadField(xCRecSubject const& subject, xCVariant& out) const
{
    xCRecSubject const* const pParent = subject.GetParent();
    // Leaves out untouched, so the empty variant that GetValue passes stays empty and leads to the
    // start value.
    if (!m_pField || !pParent || pParent->GetSubjectValue().IsEmpty())
        return;
    m_pField->_GetValue(pParent->GetSubjectValue().GetData(), out, m_uIndex, m_uAdapterIndex);
}

bool _xIsSuppliedType(xCVariant const& value, xIMetaType const* expected)
{
    // The empty test comes first because the type is used right after it.
    return !value.IsEmpty() && expected && (value.GetType() == expected || value.GetType()->IsKindOf(*expected));
}

bool xCBoolMetaValueSupplier::AreAllTrue(xCTBuffer<xCRecSubject const> const& subjects) const
{
    for (unsigned i = 0; i < subjects.GetCount(); ++i)
        if (!GetValue(subjects[i]))
            return false;
    return true;
}

// Not the opposite of AreAllTrue: a mixed selection fails both tests, and an empty one passes
// both.
bool xCBoolMetaValueSupplier::AreAllFalse(xCTBuffer<xCRecSubject const> const& subjects) const
{
    for (unsigned i = 0; i < subjects.GetCount(); ++i)
        if (GetValue(subjects[i]))
            return false;
    return true;
}
