// The serializer interface: the one set of typed operations through which
// every serialisable class writes and reads its fields, whatever the format,
// and the state that the dependency pass, the savers and the loaders share.
#pragma once

#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Kernel/Containers/xMap.h"
#include "Common/Kernel/Containers/xPair.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"

#include <unordered_map>
#include <unordered_set>

class xISerializable;

// What OnPostLoad receives: the serializer, seen without its operations.
class xISerializerPostLoad
{
};

// The name of a class that has no id (">NO_CLASS_ID").
extern xCTString<char> const g_NoClassId;

class xISerializer : public xISerializerPostLoad
{
public:
    static constexpr xUInt32 ms_uBeginBlock = 0xAABB1111u;
    static constexpr xUInt32 ms_uEndBlock = 0xAABB2222u;
    // Depth of the load-info stack (one level per embedded object being read).
    static constexpr unsigned c_uLoadInfoLevels = 30;
    static constexpr char const* c_sCookedFlagName = "Cooked";

    xISerializer();
    virtual ~xISerializer();
    xISerializer(xISerializer const&) = delete;
    xISerializer& operator=(xISerializer const&) = delete;

    // Destroyed by ProcessObjectsToDelete, after the post-load pass.
    virtual void AddObjectToDeleteAfterPostLoad(xISerializable& object);
    // Removes the first occurrence only.
    virtual void RemoveObjectFromPostLoad(xISerializable& object);
    // An owner that keeps an object it read through a pointer takes it. A
    // failed load leaves the objects taken to their owners and frees every
    // other object it made, whatever pointers reach it. False when the object
    // cannot be owned (the main object, or one that an owner took before):
    // the owner must not keep it.
    virtual bool TakeLoadedObject(xISerializable& object);
    // A reader that read a pointer to the object and does not keep it (the
    // object is not of the class it wants) says so: loaders then no longer
    // count the object as reached through that pointer, and free it after the
    // load when nothing else reaches or owns it.
    virtual void DropPointerRead(xISerializable const& object);
    bool IsLoadedObjectTaken(xISerializable const& object) const { return m_oTaken.count(&object) != 0; }
    // The object being read, which the loaders set: the one that takes.
    void _SetLoadingOwner(xISerializable const* owner) { m_pLoadingOwner = owner; }
    void ForgetTakenObjects()
    {
        m_oTaken.clear();
        m_oOwners.clear();
    }
    virtual xCTStr<char> GetDebugDataSourceName() const;
    virtual bool IsSaving() const = 0;
    // The base is the dependency pass: main object, class table, object table.
    virtual bool ProcessObjectAndPointers(xISerializable& object, char const* name);
    virtual void AddDebug(char const* text);
    // An object pointer: null, the main object or an object of the table.
    virtual bool Serialize(xISerializable*& pointer, char const* name);
    // An embedded object, framed with its class.
    virtual bool Serialize(xISerializable& object, char const* name) = 0;
    virtual bool Serialize(int& value, char const* name) = 0;
    virtual bool Serialize(unsigned int& value, char const* name) = 0;
    virtual bool Serialize(long long& value, char const* name) = 0;
    virtual bool Serialize(unsigned long long& value, char const* name) = 0;
    virtual bool Serialize(float& value, char const* name) = 0;
    virtual bool Serialize(bool& value, char const* name) = 0;
    virtual bool Serialize(unsigned char& value, char const* name) = 0;
    virtual bool Serialize(xCTString<char>& value, char const* name) = 0;
    virtual bool Serialize(xCTString<wchar_t>& value, char const* name) = 0;
    // Fixed arrays of narrow or wide characters, and raw bytes.
    virtual bool Serialize(char* chars, unsigned count, char const* name) = 0;
    virtual bool Serialize(wchar_t* chars, unsigned count, char const* name) = 0;
    virtual bool Serialize(void* bytes, unsigned size, char const* name) = 0;
    // The format version of the data being read; the savers report 1.12.
    virtual xCVersion GetFileVersion() const = 0;

    // Through a widened 32-bit value, stored back truncated to 16 bits.
    bool Serialize(short& value, char const* name);
    bool Serialize(unsigned short& value, char const* name);
    // Guards against serialising an unsupported type.
    bool Serialize(void const*, char const*) { return false; }
    void AddDebugNameAndType(xCTStr<char> const&, xCTStr<char> const&) {}

    // Load-info stack: the class versions recorded for the objects being read.
    // Returns false when the stack is full.
    bool PushLoadInfo();
    void PopLoadInfo();
    void AddLoadedClassInfo(xUInt32 classId, xCTStr<char> const& className, xSClassInfo const& info);
    // The version the data holds for a class; 0.0 when it holds none.
    xSClassInfo GetLoadedClassInfo(xUInt32 classId) const;
    bool GetUseLoadInfo() const { return m_bUseLoadInfo; }
    void SetUseLoadInfo(bool use) { m_bUseLoadInfo = use; }

    xCMetaClassSaveInfo* FindMetaClassSaveInfoFromId(xUInt32 classId, unsigned* position) const;
    // Binary search of the cache; null when the id is absent.
    xCMetaClassSaveInfo* FastFindMetaClassSaveInfoFromId(xUInt32 classId) const;
    void RebuildBuildMetaClassInfoCache();

    // A header flag read by a format: "Cooked" = "1" sets the cooked flag.
    void ProcessFlag(xCTStr<char> const& name, xCTStr<char> const& value);
    bool IsCooked() const { return m_bCooked; }
    void SetCooked(bool cooked) { m_bCooked = cooked; }

    // Post-load pass.
    void RegisterPostLoad(xISerializable& object);
    void CallPostLoads();
    void ClearPostLoads();
    void ProcessObjectsToDelete();

    xCTVector<xCMetaClassSaveInfo>& GrabClassSaveInfos() { return m_voClassSaveInfos; }
    xCTVector<xCMetaClassSaveInfo> const& GetClassSaveInfos() const { return m_voClassSaveInfos; }
    xCTVector<xISerializable*>& GrabObjectTable() { return m_vpObjectTable; }
    xCTVector<xISerializable*> const& GetObjectTable() const { return m_vpObjectTable; }
    xCTVector<xISerializable*> const& GetPostLoadQueue() const { return m_vpPostLoad; }
    xISerializable* GetMainObject() const { return m_pMainObject; }
    void SetMainObject(xISerializable* object) { m_pMainObject = object; }

    // The content switches: classes write and read their data fields while
    // the data switch is on and their run-time state while the state switch
    // is on. Every serializer starts with data on and state off.
    bool GetSerializeData() const { return m_bSerializeData; }
    void SetSerializeData(bool on) { m_bSerializeData = on; }
    bool GetSerializeState() const { return m_bSerializeState; }
    void SetSerializeState(bool on) { m_bSerializeState = on; }

    // Flags some classes of other subsystems consult; nothing here changes them.
    bool m_bFlag1 = true;
    bool m_bFlag2 = true;
    bool m_bFlag3 = false;

protected:
    // Index of the object in the table, or -1. Indexes what was appended to
    // the table since the last call, so a saver's lookups stay constant-time.
    int FindInObjectTable(xISerializable const* object) const;

private:
    using xCLoadInfoMap = xCTMap<xUInt32, xSClassInfo>;

    xCLoadInfoMap m_aoLoadInfo[c_uLoadInfoLevels];
    unsigned m_uLoadInfoCount = 0;
    bool m_bUseLoadInfo = true;
    xCTVector<xCMetaClassSaveInfo> m_voClassSaveInfos;
    xCTVector<xCTPair<xUInt32, xCMetaClassSaveInfo*>> m_voSaveInfoCache;
    xCTVector<xISerializable*> m_vpObjectTable;
    mutable std::unordered_map<xISerializable const*, unsigned> m_oObjectIndex;
    mutable unsigned m_uIndexedObjects = 0;
    xISerializable* m_pMainObject = nullptr;
    xCTVector<xISerializable*> m_vpPostLoad;
    xCTVector<xISerializable*> m_vpToDelete;
    std::unordered_set<xISerializable const*> m_oTaken;
    // Who took each taken object, and the object being read now (the
    // loaders set it: a table object, or the main object), which takes.
    std::unordered_map<xISerializable const*, xISerializable const*> m_oOwners;
    xISerializable const* m_pLoadingOwner = nullptr;
    bool m_bCooked = false;
    bool m_bSerializeData = true;
    bool m_bSerializeState = false;
};

// Scope marker for a named, typed part of a field; does nothing.
class _xCSerializerDebugNameType
{
public:
    _xCSerializerDebugNameType(xISerializer&, xCTStr<char> const&, xCTStr<char> const&) {}
};
