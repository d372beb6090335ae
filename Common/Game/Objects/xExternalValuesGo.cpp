// The external values object: its members, parents and the application of
// its values to the target.
#include "Common/Game/Objects/xExternalValuesGo.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"

// Stores field values for a target object and writes them to it on Apply, filling in from parent
// objects the fields it does not set itself. Parents exist in two forms: m_voParents holds the
// stored pointers, and the value set holds links to the sets of those that resolve and fit.
// _RefreshValueSetParents derives the links from the pointers, so it has to run after the pointers
// are resolved, and the links are removed at unregistration. Apply then walks the linked sets and
// lets one value win for each field.
xREGISTER_CLASS(xCExternalValuesGo);

namespace
{
constexpr xUInt32 c_u32NullClassId = 1;

xIMetaClass const* _TargetOrNullClass(xCGameObject const* target)
{
    // Without a target the class with the null id stands in. That look-up may find nothing, so
    // both callers test the result.
    return target ? target->GetMetaClass() : xCMetaClassLister::GrabInstance().TryFindMetaClass(c_u32NullClassId);
}
} // namespace

void xCExternalValuesGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("External values"_xs).Version(1, 1).Icon("Editor/Icon/16-file-page.png"_xs);
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xMETA_PROPERTY(oClass, 140872334u, GetTargetPtr, _Ui_SetTargetPtr);
    xMETA_GETTER_PROPERTY(oClass, 140872335u, GetTargetClassName);
    xMETA_GETTER_PROPERTY(oClass, 140872336u, GetTargetClassLabel);
    xMETA_ATTRIBUTE(oClass, 140872337u, m_oValueSet);
    xMETA_PROPERTY(oClass, 140872339u, _Ui_GetParents, _Ui_SetParents);
    xMETA_METHOD(oClass, 140872338u, _Ui_Apply).SetItemFlags(xSMetaItemFlag::eFirst, true);
}

xCExternalValuesGo::xCExternalValuesGo() : m_oTarget(*this, xSGoPtrContext::eDefault) {}

xCExternalValuesGo::~xCExternalValuesGo()
{
    // The set does not free its values when it goes: its owner does.
    m_oValueSet.RemoveAllParents();
    // Deletes the values of this set only; the parents' sets were just unlinked and belong to
    // other objects.
    m_oValueSet._DeleteAllValues();
}

bool xCExternalValuesGo::Serialize(xISerializer& serializer)
{
    if (!xCGameObject::Serialize(serializer) ||
        !serializer.Serialize(static_cast<xISerializable&>(m_oValueSet), nullptr) ||
        !m_oTarget.Serialize(serializer, nullptr))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Saving writes the current layout, minor version 1 as in StaticConstructor. Data loaded from
    // version 1.0 has no parent list, so reading ends successfully below, before the list.
    xUInt32 const uMinor = bSaving ? 1u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!bSaving && uMinor < 1)
        return true;
    bool const bRead =
        xSerializeVectorWith(serializer, m_voParents, [](xISerializer& rSerializer, xTParentPtr& rParent, char const*) {
            return rParent.Serialize(rSerializer, nullptr);
        });
    // Entries read from the stream must be given this object as owner. This happens even when the
    // read failed part-way, before the result is returned.
    if (!bSaving)
        _AdoptParents();
    return bRead;
}

void xCExternalValuesGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    m_oTarget._TryToResolve();
    for (xTParentPtr& rParent : m_voParents)
        rParent._TryToResolve();
}

void xCExternalValuesGo::OnPostGameRegister()
{
    xIImmaterialGo::OnPostGameRegister();
    m_oTarget.SceneChanged();
    for (xTParentPtr& rParent : m_voParents)
        rParent.SceneChanged();
    // Comes last because it skips every parent whose pointer has not resolved.
    _RefreshValueSetParents();
}

void xCExternalValuesGo::OnGameUnregister()
{
    xIImmaterialGo::OnGameUnregister();
    m_oTarget.Unresolve();
    for (xTParentPtr& rParent : m_voParents)
        rParent.Unresolve();
    // Unregistered parents' sets must not stay linked.
    m_oValueSet.RemoveAllParents();
}

void xCExternalValuesGo::_Ui_SetTargetPtr(xCTGoPtrImpl<xCGameObject> const& target)
{
    // Only the name is taken from the given pointer, so m_oTarget keeps its own owner and resolves
    // the name itself. If that fails, the set keeps the class id it had.
    m_oTarget.SetTargetName(target.GetTargetName());
    if (xCGameObject const* const pTarget = m_oTarget._TryToResolve())
        m_oValueSet.SetTargetMetaClassId(pTarget->GetClassId());
}

xCTString<char> xCExternalValuesGo::GetTargetClassName() const
{
    xIMetaClass const* const pClass = _TargetOrNullClass(m_oTarget.GetTarget());
    return pClass ? pClass->GetName() : xCTString<char>();
}

xCTString<char> xCExternalValuesGo::GetTargetClassLabel() const
{
    xIMetaClass const* const pClass = _TargetOrNullClass(m_oTarget.GetTarget());
    return pClass ? xCTString<char>(pClass->GetLabel()) : xCTString<char>();
}

void xCExternalValuesGo::_Ui_SetParents(xTParents const& parents)
{
    m_oValueSet.RemoveAllParents();
    m_voParents = parents;
    // Keeps the first of several pointers with the same target name: A, B, A becomes A, B. Both
    // loops run from the back, so removing entry j moves only entries that were already compared.
    for (unsigned i = m_voParents.GetCount(); i-- > 0;)
        for (unsigned j = m_voParents.GetCount(); j-- > i + 1;)
            if (_xGoPtrEqualByTargetName(m_voParents[i], m_voParents[j]))
                m_voParents.Remove(j);
    _AdoptParents();
    _RefreshValueSetParents();
}

void xCExternalValuesGo::_Ui_AddParent()
{
    m_voParents.Add();
    _AdoptParents();
}

void xCExternalValuesGo::Apply() const
{
    xCGameObject* const pTarget = m_oTarget.GetTarget();
    if (!pTarget)
        return;
    // A set keeps values for its class: an object of another class is left alone.
    xIMetaClass const* const pClass = pTarget->GetMetaClass();
    if (!pClass || !m_oValueSet.CanApplyToMetaClass(*pClass))
        return;
    // The cast to void pointer yields the start of the complete object, whichever base
    // xCGameObject is within it. The const_cast is there because _ApplyWinners takes its root set
    // as non-const.
    _ApplyWinners(m_oValueSet, const_cast<xCExternalValueSet&>(m_oValueSet), dynamic_cast<void*>(pTarget));
}

void xCExternalValuesGo::_RefreshValueSetParents()
{
    // The links are rebuilt from nothing, so a second call adds no duplicates and a parent that no
    // longer fits drops out. A set without a target class ends up with no links.
    m_oValueSet.RemoveAllParents();
    xUInt32 const u32TargetId = m_oValueSet.GetTargetMetaClassId();
    if (u32TargetId == 0)
        return;
    xIMetaClass const* const pTargetClass = xCMetaClassLister::GrabInstance().FindMetaClass(u32TargetId);
    if (!pTargetClass)
        return;
    for (xTParentPtr const& rParent : m_voParents)
    {
        xCExternalValuesGo* const pParent = rParent.GetResolved();
        if (!pParent)
            continue;
        xCExternalValueSet& rParentSet = pParent->m_oValueSet;
        // A parent set must have a class of its own and be applicable to the class this set is
        // for.
        if (rParentSet.GetTargetMetaClassId() == 0 || !rParentSet.CanApplyToMetaClass(*pTargetClass))
            continue;
        // A parent that is this set or inherits from it would close a cycle.
        if (&rParentSet == &m_oValueSet || rParentSet.HasAncestor(m_oValueSet))
            continue;
        // If B already inherits from A, then A listing B gets no link, so of two objects that name
        // each other the first one refreshed keeps its parent. _ApplyWinners relies on this, as
        // its recursion would not end on a cycle.
        m_oValueSet.AddParent(rParentSet);
    }
}

bool xCExternalValuesGo::_xGoPtrEqualByTargetName(xTParentPtr const& a, xTParentPtr const& b)
{
    // Names can be compared even while neither pointer is resolved.
    return a.GetTargetName().Equals(b.GetTargetName());
}

void xCExternalValuesGo::_AdoptParents()
{
    // Entries copied from another list or newly added do not yet have this object as owner, so it
    // is set on the whole list after each change.
    for (xTParentPtr& rParent : m_voParents)
        rParent._SetOwner(this);
}

void xCExternalValuesGo::_ApplyWinners(xCExternalValueSet const& set, xCExternalValueSet& root, void* object)
{
    // Each field is written once, with the value the look-up of the root set finds.
    for (xCExternalValue const* pValue : set.GetValues())
        if (pValue && pValue->CanBeApplied() && root.FindValueInThisOrParents(pValue->GetMetaFieldId()) == pValue)
            pValue->ApplyValue(object);
    // The root is passed on unchanged, because a parent's value may be written only if the search
    // from the root ends at that very value. If the root's search for field 7 gives its own value,
    // the parent's value for 7 fails the pointer comparison, while a field 8 found only in the
    // parent is written.
    for (xCExternalValueSet const* pParent : set.GetParents())
        _ApplyWinners(*pParent, root, object);
}
