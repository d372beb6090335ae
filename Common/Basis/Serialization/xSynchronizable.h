// Synchronisable objects: each field of an object is synchronised with a
// sync parent of its own kind (its value is copied from the parent), kept
// desynchronised, or disabled. Classes, types and fields declare their
// default mode as meta-item user data.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

class xIMetaClass;
class xIMetaField;
class xIMetaItem;

struct xSSyncMode
{
    enum EType : xUInt32
    {
        Desync = 0,
        Sync = 1,
        Disabled = 2,
        // Also the answer when nothing is declared.
        Count = 3,
    };
    static xCTStr<char> GetLabel(unsigned int mode);
};

// The user-data id under which a meta item declares its mode.
inline constexpr xUInt32 c_u32SyncModeUserDataId = 218548872;

// Appends a declaration; the first one appended stays the one found.
void xSetSyncMode(xIMetaItem& item, unsigned int mode);
// The item's first declared mode, else 3.
unsigned int xGetSyncMode(xIMetaItem const& item);
// The class's declared mode, else its nearest super class's, else 3.
unsigned int xGetMetaClassSyncMode(xIMetaClass const& metaClass);
// The field's declared mode, else its value type's (through super classes for a class), else 3.
unsigned int xGetMetaFieldSyncMode(xIMetaField const& field);

struct xSSyncFieldInfo
{
    xMETA_CLASS(xSSyncFieldInfo, xCNullClass, 218558769);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xSSyncFieldInfo() = default;
    xSSyncFieldInfo(xIMetaField const* field, xSSyncMode::EType mode) : m_pField(field), m_eMode(mode) {}

    xIMetaField const* GetField() const { return m_pField; }
    xUInt32 GetFieldId() const;
    xSSyncMode::EType GetMode() const { return m_eMode; }
    // The field's label, for editors.
    xCTString<char> Ui_GetFieldLabel() const;

    xIMetaField const* m_pField = nullptr;
    xSSyncMode::EType m_eMode = xSSyncMode::Sync;
};

class xISynchronizable : public xISerializable, public xCTNodeListNode<xISynchronizable, 0u>
{
    xMETA_ABSTRACT_CLASS(xISynchronizable, xISerializable, 836570);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xISynchronizable() = default;
    xISynchronizable(xISynchronizable const&) = delete;
    xISynchronizable& operator=(xISynchronizable const&) = delete;

    // Sync allowed, then (when allowed) the default mode and the infos by
    // member id. After loading the modes are refreshed.
    bool Serialize(xISerializer& serializer) override;

    // Once while sync is allowed: keeps the infos of eligible fields, drops
    // the others and adds infos for new eligible fields.
    void RefreshSyncFieldModes();
    static bool IsSyncFieldAllowed(xIMetaField const& field);

    // Disallowing also forgets the parent (without unlinking) and the infos.
    void SetSyncAllowed(bool allowed);
    bool IsSyncAllowed() const { return m_bSyncAllowed; }
    void SetDefaultSyncMode(unsigned int mode) { m_uDefaultMode = mode; }
    unsigned int GetDefaultSyncMode() const { return m_uDefaultMode; }

    // 3 when sync is not allowed; Disabled for a field without info.
    unsigned int GetSyncFieldMode(xIMetaField const& field) const;
    unsigned int GetSyncFieldMode(unsigned int memberId) const;
    void SetSyncFieldMode(xIMetaField const& field, unsigned int mode);
    xCTVector<xSSyncFieldInfo> const& GetSyncFieldInfos() const { return m_voInfos; }

    // The object whose value the field shows, following Sync infos up the parents.
    xISynchronizable* GetSyncFieldSource(unsigned int memberId);
    bool HasSyncAncestor(xISynchronizable& object) const;

    // The object must have no parent yet. Copies the synchronised values down.
    void SetSyncParent(xISynchronizable& parent);
    void ClearSyncParent();
    void ClearAllSyncChildren();
    xISynchronizable* GetSyncParent() const { return m_pSyncParent; }
    xCTNodeList<xISynchronizable, 0u> const& GetSyncChildren() const { return m_oSyncChildren; }

    void SyncFieldApplyFromParent(xIMetaField const& field);
    void SyncFieldApplyToChildrenRec(xIMetaField const& field) const;
    void SyncFieldApplyAllFromParent();
    void SyncFieldApplyAllToChildrenRec() const;

private:
    xSSyncFieldInfo const* _FindInfo(xIMetaField const& field) const;
    xSSyncFieldInfo const* _FindInfo(unsigned int memberId) const;
    // The fields of the object's class, inherited ones first.
    void _GetFields(xCTVector<xIMetaField const*>& fields) const;

    xISynchronizable* m_pSyncParent = nullptr;
    xCTVector<xSSyncFieldInfo> m_voInfos;
    bool m_bSyncAllowed = false;
    bool m_bModesRefreshed = false;
    unsigned int m_uDefaultMode = xSSyncMode::Sync;
    xCTNodeList<xISynchronizable, 0u> m_oSyncChildren;
};

// Search predicates.
bool _xTestMetaFieldId(xIMetaField const* const& field, unsigned int memberId);
bool _xTestInfoFieldId(xSSyncFieldInfo const& info, unsigned int memberId);
bool _xTestInfoField(xSSyncFieldInfo const& info, xIMetaField const& field);
