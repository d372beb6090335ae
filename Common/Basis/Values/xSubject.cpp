// Subjects: values seen through an aspect.
#include "Common/Basis/Values/xSubject.h"

#include "Common/Basis/Editing/xMetaAdapter.h"

// Pairs a value with the aspect and adapter index it is seen through, taking the type's default
// aspect when none is given, and finds API objects through the adapter the type offers for that
// aspect.
xCSubject::xCSubject(xCVariant const& value, xIMetaAspect const* aspect, xUInt32 adapterIndex)
    : m_oValue(value), m_pAspect(aspect), m_uAdapterIndex(adapterIndex)
{
    if (!m_pAspect && value.GetType())
        m_pAspect = value.GetType()->GetDefaultAspect();
}

void xCSubject::Copy(xCSubject const& other)
{
    m_oValue = other.m_oValue;
    m_pAspect = other.m_pAspect;
    m_uAdapterIndex = other.m_uAdapterIndex;
}

bool xCSubject::operator==(xCSubject const& other) const
{
    // Compares addresses, not contents, so two owned copies of one value differ.
    return m_oValue.GetData() == other.m_oValue.GetData() && m_pAspect == other.m_pAspect && m_uAdapterIndex == other.m_uAdapterIndex;
}

void* xCSubject::FindApi(xIMetaClass const& apiClass, bool searchSuper) const
{
    if (m_oValue.IsEmpty() || !m_pAspect)
        return nullptr;
    // The adapter index plays no part in this lookup.
    xIMetaAdapter const* pAdapter = m_oValue.GetType()->FindAdapter(apiClass, *m_pAspect, searchSuper);
    return pAdapter ? pAdapter->GetApiPtr() : nullptr;
}
