// Fields: constrained writes, multiple-selection comparison and adapters.
#include "Common/Basis/Reflection/xMetaField.h"

#include "Common/Basis/Editing/xMetaAdapter.h"
#include "Common/Basis/Editing/xMetaAspect.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaItemUserData.h"
#include "Common/Basis/Values/xRecSubject.h"

// Carries out constrained writes, comparison across a selection and adapter lookup for fields. A
// constrained write is checked for type, copied, adjusted and only then handed to the virtual
// _SetValue, so the caller's variant keeps its value. Constraints are owned through a vector of
// pointers, while adapters live in the item's user data under the class id of their API. A new
// field starts outside any list, with a marker as its link because null already means the end of a
// list.
xIMetaField::xIMetaField(bool first, bool second, bool attribute)
    : xIMetaMember(first, second, 0), m_pNextField(_GetNotInListMarker()), m_pDefaultAspect(nullptr)
{
    SetItemFlags(xSMetaItemFlag::eFieldAttribute, attribute);
}

xIMetaField::~xIMetaField() { _DeleteConstraints(); }

void xIMetaField::Clear()
{
    xIMetaMember::Clear();
    for (xIMetaConstraint* pConstraint : m_vpConstraints)
        pConstraint->Clear();
    _DeleteConstraints();
}

void xIMetaField::_DeleteConstraints()
{
    for (xIMetaConstraint* pConstraint : m_vpConstraints)
        delete pConstraint;
    // Emptying the vector matters after Clear: the destructor runs this again and must not find
    // deleted pointers.
    m_vpConstraints.Clear();
}

void xIMetaField::_GetValue(void*, xCVariant& value, xUInt32, xUInt32) const { value.Destruct(); }

bool xIMetaField::_SetValue(void*, xCVariant const&, xUInt32, xUInt32) const { return false; }

bool xIMetaField::_SetConstrainedValue(void* object, xCVariant const& value, xUInt32 index, xUInt32 adapterIndex) const
{
    // The constraints cast the value to the field's type: check before.
    if (!_IsValueOfFieldType(value))
        return false;
    xCVariant oCopy;
    oCopy.ConstructCopy(value);
    // The answer is not used: a constraint that returns false skips the later ones, and the copy
    // is written as far as it was changed.
    ApplyConstraints(oCopy);
    return _SetValue(object, oCopy, index, adapterIndex);
}

bool xIMetaField::ApplyConstraints(xCVariant const& value) const
{
    for (xIMetaConstraint const* pConstraint : m_vpConstraints)
        if (!pConstraint->Apply(value))
            return false;
    return true;
}

bool xIMetaField::AreAllValuesEqualTo(xCTBuffer<xCRecSubject const> const& subjects, xCVariant const& value) const
{
    for (unsigned i = 0; i < subjects.GetCount(); ++i)
    {
        xCRecSubject const* pParent = subjects[i].GetParent();
        // A subject without a parent object has nothing to read and is skipped, so a selection
        // made only of such subjects gives true.
        if (!pParent || pParent->GetSubjectValue().IsEmpty())
            continue;
        xCVariant oRead;
        _GetValue(pParent->GetSubjectValue().GetData(), oRead, xCt::uMax, 0);
        // An empty value equals nothing, not even another empty one; a field kind that keeps the
        // base _GetValue therefore gives false here.
        if (oRead.IsEmpty() || value.IsEmpty() || !value.GetType()->TestObjectsEquality(oRead.GetData(), value.GetData()))
            return false;
    }
    return true;
}

void xIMetaField::AddAdapter(xIMetaAdapter& adapter, xIMetaAspect* aspect)
{
    xIMetaClass const* pApi = adapter.GetApiMetaClass();
    // An adapter that names no API class is filed under id 0.
    AddUserData(*new xCTOwnPointerMetaItemUserData<xIMetaAdapter>(pApi ? pApi->GetId() : 0, &adapter));
    // The default aspect is looked up once, now, so the value type has to be set before the
    // adapter is added. Without one the aspect stays null, and both FindAdapter overloads reject
    // an adapter whose aspect is null.
    if (!aspect && m_pValueType)
        aspect = const_cast<xIMetaAspect*>(m_pValueType->GetDefaultAspect());
    adapter.SetAspect(aspect);
}

xIMetaAdapter* xIMetaField::_FindAdapterEntry(xUInt32 apiId) const
{
    xIMetaItemUserData* pData = FindUserData(apiId);
    // The cast is unchecked: an entry found under an API id must be the wrapper type that
    // AddAdapter creates, so other user data of a field must not use such an id.
    return pData ? static_cast<xCTOwnPointerMetaItemUserData<xIMetaAdapter>*>(pData)->Get() : nullptr;
}

xIMetaAdapter* xIMetaField::FindAdapter(xUInt32 apiId) const
{
    xIMetaAdapter* pAdapter = _FindAdapterEntry(apiId);
    return pAdapter && pAdapter->GetAspect() && pAdapter->GetAspect()->IsDefaultAspect() ? pAdapter : nullptr;
}

xIMetaAdapter* xIMetaField::FindAdapter(xUInt32 apiId, xIMetaAspect const& aspect) const
{
    xIMetaAdapter* pAdapter = _FindAdapterEntry(apiId);
    // Aspects are compared by address, not by content.
    return pAdapter && pAdapter->GetAspect() == &aspect ? pAdapter : nullptr;
}

void* xIMetaField::FindAdaptedApi(xUInt32 apiId) const
{
    xIMetaAdapter* pAdapter = FindAdapter(apiId);
    return pAdapter ? pAdapter->GetApiPtr() : nullptr;
}

void* xIMetaField::FindAdaptedApi(xUInt32 apiId, xIMetaAspect const& aspect) const
{
    xIMetaAdapter* pAdapter = FindAdapter(apiId, aspect);
    return pAdapter ? pAdapter->GetApiPtr() : nullptr;
}
