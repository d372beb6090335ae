// Synchronisable objects and declared sync modes.
#include "Common/Basis/Serialization/xSynchronizable.h"

#include "Common/Basis/Editing/xMetaAspect.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xMetaItemUserData.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xRegisterEnumClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xVariant.h"

// Keeps chosen fields of an object equal to those of a parent object, down a tree of children.
// Each object holds one record per eligible field, with a mode; a value is passed down where the
// receiving object's record says Sync. RefreshSyncFieldModes builds the records from modes
// declared on fields, types and classes, and Serialize stores and restores them. Sync must be
// allowed on an object before it is given a parent, because without it the initial copy from the
// parent is skipped.
[[maybe_unused]] static bool const s_bSyncModeClass =
    xCTRegisterEnumClass<xSSyncMode::EType, 218558843>::_RegisterOnce("xSSyncMode::EType"_xs, [](xCEnumMetaClass& meta) {
        meta.SetLabel("Synchronization mode"_xs);
        _xAddEnumValues<xSSyncMode::EType>(meta, {{xSSyncMode::Desync, "Desync", "Desync", 218558820},
                                                  {xSSyncMode::Sync, "Sync", "Sync", 218558821},
                                                  {xSSyncMode::Disabled, "Disabled", "Disabled", 218558822}});
    });

xREGISTER_CLASS(xSSyncFieldInfo);
xREGISTER_CLASS(xISynchronizable);

namespace
{
using xCSyncModeUserData = xCTMetaItemUserData<unsigned int>;
} // namespace

xCTStr<char> xSSyncMode::GetLabel(unsigned int mode)
{
    switch (mode)
    {
    case Desync:
        return "Desync"_xs;
    case Sync:
        return "Sync"_xs;
    case Disabled:
        return "Disabled"_xs;
    default:
        return xCTStr<char>();
    }
}

void xSetSyncMode(xIMetaItem& item, unsigned int mode)
{
    item.AddUserData(*new xCSyncModeUserData(c_u32SyncModeUserDataId, mode));
}

// The cast relies on xSetSyncMode's type being the one stored under this id. Count is the answer
// for "no mode declared", which callers use to fall back to the next source.
unsigned int xGetSyncMode(xIMetaItem const& item)
{
    xCSyncModeUserData const* const pData = static_cast<xCSyncModeUserData const*>(item.FindUserData(c_u32SyncModeUserDataId));
    return pData ? pData->Get() : unsigned(xSSyncMode::Count);
}

// The nearest declaration wins: a derived class marked Sync overrides a base marked Disabled.
unsigned int xGetMetaClassSyncMode(xIMetaClass const& metaClass)
{
    for (xIMetaClass const* pClass = &metaClass; pClass; pClass = pClass->GetSuperClass())
    {
        unsigned const uMode = xGetSyncMode(*pClass);
        if (uMode != xSSyncMode::Count)
            return uMode;
    }
    return xSSyncMode::Count;
}

// A mode on the field itself comes first, then one on its value type. For a class type the base
// classes are searched too.
unsigned int xGetMetaFieldSyncMode(xIMetaField const& field)
{
    unsigned const uMode = xGetSyncMode(field);
    if (uMode != xSSyncMode::Count)
        return uMode;
    xIMetaType const* const pType = field.GetValueType();
    if (!pType)
        return xSSyncMode::Count;
    if (pType->GetItemType() == xSMetaItemType::eClass)
        if (xIMetaClass const* const pClass = dynamic_cast<xIMetaClass const*>(pType))
            return xGetMetaClassSyncMode(*pClass);
    return xGetSyncMode(*pType);
}

bool _xTestMetaFieldId(xIMetaField const* const& field, unsigned int memberId)
{
    return field && field->GetId() == memberId;
}

bool _xTestInfoFieldId(xSSyncFieldInfo const& info, unsigned int memberId)
{
    return info.GetField() && info.GetField()->GetId() == memberId;
}

bool _xTestInfoField(xSSyncFieldInfo const& info, xIMetaField const& field)
{
    return info.GetField() == &field;
}

void xSSyncFieldInfo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Synchronization field info"_xs);
    xMETA_GETTER_PROPERTY(oClass, 218558844, Ui_GetFieldLabel).SetLabel("Field"_xs);
    xMETA_GETTER_PROPERTY(oClass, 218558845, GetMode).SetLabel("Mode"_xs);
}

xUInt32 xSSyncFieldInfo::GetFieldId() const
{
    return m_pField ? m_pField->GetId() : 0;
}

xCTString<char> xSSyncFieldInfo::Ui_GetFieldLabel() const
{
    return m_pField ? xCTString<char>(m_pField->GetLabel()) : xCTString<char>();
}

void xISynchronizable::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // Minor version 1 is what tells Serialize that the data holds sync settings.
    oClass.Label("Synchronized"_xs).Version(1, 1);
}

void xISynchronizable::_GetFields(xCTVector<xIMetaField const*>& fields) const
{
    if (xIMetaClass const* const pClass = GetMetaClass())
        pClass->GetFields(fields, true);
}

// The pointer leads into m_voInfos, so it must not be used after records are added or removed.
xSSyncFieldInfo const* xISynchronizable::_FindInfo(xIMetaField const& field) const
{
    for (xSSyncFieldInfo const& rInfo : m_voInfos)
        if (_xTestInfoField(rInfo, field))
            return &rInfo;
    return nullptr;
}

xSSyncFieldInfo const* xISynchronizable::_FindInfo(unsigned int memberId) const
{
    for (xSSyncFieldInfo const& rInfo : m_voInfos)
        if (_xTestInfoFieldId(rInfo, memberId))
            return &rInfo;
    return nullptr;
}

// Writes the allowed flag and, when it is on, the default mode, the record count and one id and
// mode pair per record. Reading follows the same order, so a change on one side needs the same
// change on the other.
bool xISynchronizable::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Minor version 0, which is also reported when the data has no version for this class, means
    // none of the fields below were written. Reading on would consume data belonging to whatever
    // follows.
    if (!bSaving && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() == 0)
    {
        RefreshSyncFieldModes();
        return true;
    }
    if (!serializer.Serialize(m_bSyncAllowed, ""))
        return false;
    if (m_bSyncAllowed)
    {
        // When saving, this is the count written; when loading, the value read replaces it.
        unsigned uCount = m_voInfos.GetCount();
        if (!serializer.Serialize(m_uDefaultMode, "") || !serializer.Serialize(uCount, ""))
            return false;
        if (bSaving)
        {
            for (xSSyncFieldInfo const& rInfo : m_voInfos)
            {
                xUInt32 u32Id = rInfo.GetFieldId();
                xUInt32 u32Mode = rInfo.GetMode();
                if (!serializer.Serialize(u32Id, "") || !serializer.Serialize(u32Mode, ""))
                    return false;
            }
            return true;
        }
        // Bounds the count before it drives the loop, so damaged data cannot ask for an excessive
        // number of records.
        if (uCount > c_uSerializeMaxVectorCount)
            return false;
        xCMetaClass const* const pClass = dynamic_cast<xCMetaClass const*>(GetMetaClass());
        m_voInfos.Clear();
        for (unsigned i = 0; i < uCount; ++i)
        {
            xUInt32 u32Id = 0;
            xUInt32 u32Mode = 0;
            // Both values are read before the field is looked up, so a dropped record, or an
            // object without a usable class, still leaves the serializer at the next record.
            if (!serializer.Serialize(u32Id, "") || !serializer.Serialize(u32Mode, ""))
                return false;
            // Records of members the class no longer has are dropped.
            if (xIMetaField const* const pField = pClass ? pClass->FindField(u32Id, true) : nullptr)
                m_voInfos.AddCopy(xSSyncFieldInfo(pField, xSSyncMode::EType(u32Mode)));
        }
    }
    if (!bSaving)
    {
        // The infos read are reconciled with the class as it is now.
        m_bModesRefreshed = false;
        // Without the reset above, an object refreshed before the load would return at once, and
        // fields added to the class since the save would get no record.
        RefreshSyncFieldModes();
    }
    return true;
}

// Brings the records in line with the class: eligible fields keep the mode they have, ineligible
// ones lose their record, and missing ones get a new record. It does this once, until
// m_bModesRefreshed is reset.
void xISynchronizable::RefreshSyncFieldModes()
{
    if (!m_bSyncAllowed || m_bModesRefreshed)
        return;
    m_bModesRefreshed = true;
    xCTVector<xIMetaField const*> vpFields;
    _GetFields(vpFields);
    for (xIMetaField const* pField : vpFields)
    {
        bool const bEligible = IsSyncFieldAllowed(*pField);
        xSSyncFieldInfo const* const pInfo = _FindInfo(*pField);
        if (pInfo)
        {
            if (!bEligible)
                m_voInfos.Remove(unsigned(pInfo - m_voInfos.GetData()));
            continue;
        }
        if (!bEligible)
            continue;
        // The declared mode is preferred. A field with no declaration anywhere gets this object's
        // default.
        unsigned uMode = xGetMetaFieldSyncMode(*pField);
        if (uMode == xSSyncMode::Count)
            uMode = m_uDefaultMode;
        m_voInfos.AddCopy(xSSyncFieldInfo(pField, xSSyncMode::EType(uMode)));
    }
}

// A field declared Disabled is not eligible and has no record, unlike one set to Disabled through
// SetSyncFieldMode, which keeps its record and can be switched back. An undeclared mode is Count,
// so it passes this test.
bool xISynchronizable::IsSyncFieldAllowed(xIMetaField const& field)
{
    xIMetaAspect const* const pAspect = field.GetDefaultAspect();
    return pAspect && pAspect->IsDefaultAspect() && !field._IsIndexed() && !field.IsReadOnly() &&
           field._CanSetValue() && xGetMetaFieldSyncMode(field) != xSSyncMode::Disabled;
}

void xISynchronizable::SetSyncAllowed(bool allowed)
{
    if (allowed)
    {
        m_bSyncAllowed = true;
        RefreshSyncFieldModes();
        return;
    }
    m_bSyncAllowed = false;
    m_pSyncParent = nullptr;
    // Modes set by hand are lost here. Resetting the flag below lets a later SetSyncAllowed(true)
    // build the records again from the declarations.
    m_voInfos.Clear();
    m_bModesRefreshed = false;
}

unsigned int xISynchronizable::GetSyncFieldMode(xIMetaField const& field) const
{
    // Count means that sync is off for the whole object; Disabled means that it is on but this
    // field has no record or is set so.
    if (!m_bSyncAllowed)
        return xSSyncMode::Count;
    xSSyncFieldInfo const* const pInfo = _FindInfo(field);
    return pInfo ? pInfo->GetMode() : unsigned(xSSyncMode::Disabled);
}

unsigned int xISynchronizable::GetSyncFieldMode(unsigned int memberId) const
{
    if (!m_bSyncAllowed)
        return xSSyncMode::Count;
    xSSyncFieldInfo const* const pInfo = _FindInfo(memberId);
    return pInfo ? pInfo->GetMode() : unsigned(xSSyncMode::Disabled);
}

// Changes an existing record and ignores fields without one. No value is copied, so a field
// switched to Sync keeps its value until one of the apply methods runs.
void xISynchronizable::SetSyncFieldMode(xIMetaField const& field, unsigned int mode)
{
    if (xSSyncFieldInfo const* const pInfo = _FindInfo(field))
        const_cast<xSSyncFieldInfo*>(pInfo)->m_eMode = xSSyncMode::EType(mode);
}

// Climbs while the current object takes the field from its parent. For C under B under A, with C
// on Sync and B on Desync, the result is B; with B on Sync too, it is A. The result is never null.
xISynchronizable* xISynchronizable::GetSyncFieldSource(unsigned int memberId)
{
    xISynchronizable* pSource = this;
    while (pSource->m_pSyncParent)
    {
        xSSyncFieldInfo const* const pInfo = pSource->_FindInfo(memberId);
        if (!pInfo || pInfo->GetMode() != xSSyncMode::Sync)
            break;
        pSource = pSource->m_pSyncParent;
    }
    return pSource;
}

// The object itself does not count as its own ancestor.
bool xISynchronizable::HasSyncAncestor(xISynchronizable& object) const
{
    for (xISynchronizable const* pParent = m_pSyncParent; pParent; pParent = pParent->m_pSyncParent)
        if (pParent == &object)
            return true;
    return false;
}

// Detach from a former parent with ClearSyncParent first. The new parent must be neither this
// object nor one of its descendants: the walks over parents and children end only at null, so a
// ring would keep them going.
void xISynchronizable::SetSyncParent(xISynchronizable& parent)
{
    parent.m_oSyncChildren.AddFirst(*this);
    m_pSyncParent = &parent;
    // This object is updated before its children, which copy from it. With a parent value of 5,
    // this at 2 and a child at 9, both end at 5; in the reverse order the child would end at 2.
    SyncFieldApplyAllFromParent();
    SyncFieldApplyAllToChildrenRec();
}

void xISynchronizable::ClearSyncParent()
{
    if (!m_pSyncParent)
        return;
    // Unlinking needs the parent's list, so the pointer is cleared afterwards. Values already
    // copied from the parent stay.
    if (IsInList())
        m_pSyncParent->m_oSyncChildren.Remove(*this);
    m_pSyncParent = nullptr;
}

void xISynchronizable::ClearAllSyncChildren()
{
    // The first child is fetched anew on each pass because Remove unlinks it. The children keep
    // their values and their own children.
    while (xISynchronizable* const pChild = m_oSyncChildren.GetFirst())
    {
        m_oSyncChildren.Remove(*pChild);
        pChild->m_pSyncParent = nullptr;
    }
}

// Does not look at the field's mode; SyncFieldApplyAllFromParent checks it before calling. An
// empty value from the parent leaves this object's own unchanged.
void xISynchronizable::SyncFieldApplyFromParent(xIMetaField const& field)
{
    if (!m_pSyncParent)
        return;
    xCVariant oValue;
    field._GetValue(m_pSyncParent, oValue, xCt::uMax, 0);
    if (!oValue.IsEmpty())
        field.SetValue(this, oValue, xCt::uMax, 0);
}

void xISynchronizable::SyncFieldApplyToChildrenRec(xIMetaField const& field) const
{
    for (xISynchronizable* pChild = m_oSyncChildren.GetFirst(); pChild; pChild = pChild->GetNext())
    {
        xISynchronizable& rChild = *pChild;
        if (!rChild.m_bSyncAllowed)
            continue;
        xSSyncFieldInfo const* const pInfo = rChild._FindInfo(field);
        // A child that does not follow the field ends the descent here: its value has not changed,
        // so there is nothing new for the objects below it.
        if (!pInfo || pInfo->GetMode() != xSSyncMode::Sync)
            continue;
        xCVariant oValue;
        field._GetValue(const_cast<xISynchronizable*>(this), oValue, xCt::uMax, 0);
        if (!oValue.IsEmpty())
            field.SetValue(&rChild, oValue, xCt::uMax, 0);
        // Runs after the child's value is set, because the next level reads it from the child.
        rChild.SyncFieldApplyToChildrenRec(field);
    }
}

void xISynchronizable::SyncFieldApplyAllFromParent()
{
    if (!m_bSyncAllowed || !m_pSyncParent)
        return;
    xCTVector<xIMetaField const*> vpFields;
    _GetFields(vpFields);
    for (xIMetaField const* pField : vpFields)
    {
        // Checked again here because a record's mode alone does not show that the field can be
        // set.
        if (!IsSyncFieldAllowed(*pField))
            continue;
        xSSyncFieldInfo const* const pInfo = _FindInfo(*pField);
        if (pInfo && pInfo->GetMode() == xSSyncMode::Sync)
            SyncFieldApplyFromParent(*pField);
    }
}

// Unlike the single-field version, this descends through children whatever their modes, since a
// child may follow some fields and not others. Each child is brought up to date before its own
// children copy from it.
void xISynchronizable::SyncFieldApplyAllToChildrenRec() const
{
    for (xISynchronizable* pChild = m_oSyncChildren.GetFirst(); pChild; pChild = pChild->GetNext())
    {
        pChild->SyncFieldApplyAllFromParent();
        pChild->SyncFieldApplyAllToChildrenRec();
    }
}
