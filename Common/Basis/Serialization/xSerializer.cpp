// The state shared by every serializer: class versions being read, class
// save infos and their sorted cache, the object table, the post-load pass.
#include "Common/Basis/Serialization/xSerializer.h"

#include "Common/Basis/Serialization/xDependencyParser.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Serialization/xSerializable.h"

// Keeps the bookkeeping that one load or save shares between the dependency pass, the savers and
// the loaders. ProcessObjectAndPointers runs the parser over the main object and fills the class
// and object tables, from which class versions and object indices are then looked up. While
// objects are read, a stack of load infos holds class versions and the taken-object maps record
// who owns what. After a load, CallPostLoads must run before ProcessObjectsToDelete, because the
// queued objects may still be used by post-loads.
xISerializer::xISerializer() = default;

xISerializer::~xISerializer() = default;

// Hands the object over for deletion. Duplicates are not filtered and ProcessObjectsToDelete
// deletes each entry, so an object must be added once.
void xISerializer::AddObjectToDeleteAfterPostLoad(xISerializable& object)
{
    m_vpToDelete.AddCopy(&object);
}

// Touches the queue alone: an object that is also in the object table still gets its OnPostLoad
// from the table loop of CallPostLoads.
void xISerializer::RemoveObjectFromPostLoad(xISerializable& object)
{
    unsigned const uIndex = m_vpPostLoad.Find(&object);
    if (uIndex != xCt::uMax)
        m_vpPostLoad.Remove(uIndex);
}

void xISerializer::DropPointerRead(xISerializable const&) {}

bool xISerializer::TakeLoadedObject(xISerializable& object)
{
    if (&object == m_pMainObject || m_oTaken.count(&object) != 0)
        return false;
    // No owner takes what owns it, directly or through its owners: a damaged
    // file's ring of owners would never be freed.
    for (xISerializable const* pOwner = m_pLoadingOwner; pOwner;)
    {
        // Example: A is being read and takes B, so B's owner is A. If B, while being read, then
        // tries to take A, the walk goes from B to A and refuses.
        if (pOwner == &object)
            return false;
        auto const it = m_oOwners.find(pOwner);
        pOwner = it == m_oOwners.end() ? nullptr : it->second;
    }
    m_oTaken.insert(&object);
    m_oOwners[&object] = m_pLoadingOwner;
    return true;
}

xCTString<char> const g_NoClassId(">NO_CLASS_ID"_xs);

xCTStr<char> xISerializer::GetDebugDataSourceName() const
{
    return "<Unknown>"_xs;
}

bool xISerializer::ProcessObjectAndPointers(xISerializable& object, char const* name)
{
    m_pMainObject = &object;
    xCDependencyParser oParser(m_vpObjectTable, m_voClassSaveInfos, &object);
    // The main object's class is registered ahead of the classes met while its fields are parsed.
    if (xIMetaClass const* pMeta = object.GetMetaClass())
        oParser.AddMetaClassIfNeeded(*pMeta);
    if (!oParser.Serialize(object, name))
        return false;
    // Parsing a pending object can discover more objects, so this runs until none is left; one
    // failure ends the pass.
    while (oParser.HasPending())
        if (!oParser.ContinueParsing())
            return false;
    return true;
}

void xISerializer::AddDebug(char const*) {}

bool xISerializer::Serialize(xISerializable*&, char const*)
{
    return false;
}

bool xISerializer::Serialize(short& value, char const* name)
{
    int iValue = value;
    bool const bResult = Serialize(iValue, name);
    // Keeps the low 16 bits: 65535 becomes -1 and 70000 becomes 4464. The temporary starts as the
    // current value, so a read that fails without storing anything leaves the field unchanged.
    value = static_cast<short>(static_cast<xUInt16>(iValue));
    return bResult;
}

bool xISerializer::Serialize(unsigned short& value, char const* name)
{
    unsigned int uValue = value;
    bool const bResult = Serialize(uValue, name);
    value = static_cast<unsigned short>(uValue);
    return bResult;
}

// With load infos switched off this succeeds without pushing, and PopLoadInfo likewise does
// nothing. The switch must therefore not change between a push and its pop.
bool xISerializer::PushLoadInfo()
{
    if (!m_bUseLoadInfo)
        return true;
    if (m_uLoadInfoCount >= c_uLoadInfoLevels)
        return false;
    m_aoLoadInfo[m_uLoadInfoCount++].Clear();
    return true;
}

void xISerializer::PopLoadInfo()
{
    if (!m_bUseLoadInfo || m_uLoadInfoCount == 0)
        return;
    m_aoLoadInfo[--m_uLoadInfoCount].Clear();
}

void xISerializer::AddLoadedClassInfo(xUInt32 classId, xCTStr<char> const&, xSClassInfo const& info)
{
    if (!m_bUseLoadInfo || m_uLoadInfoCount == 0)
        return;
    xCLoadInfoMap& rTop = m_aoLoadInfo[m_uLoadInfoCount - 1];
    auto* pEntry = rTop.Find(classId);
    // A class recorded twice on one level keeps the later version.
    if (!pEntry)
        pEntry = rTop._Add(classId);
    pEntry->m_tValue = info;
}

xSClassInfo xISerializer::GetLoadedClassInfo(xUInt32 classId) const
{
    // A filled class table takes precedence and the stack is then not consulted, even for an id
    // the table lacks.
    if (!m_voClassSaveInfos.IsEmpty())
    {
        xCMetaClassSaveInfo const* pInfo = FastFindMetaClassSaveInfoFromId(classId);
        if (!pInfo)
            return xSClassInfo();
        return xSClassInfo(pInfo->m_uVersionMaj, pInfo->m_uVersionMin);
    }
    if (m_uLoadInfoCount == 0)
        return xSClassInfo();
    // Looks at the top level alone; versions recorded for enclosing objects are not inherited.
    auto const* pEntry = m_aoLoadInfo[m_uLoadInfoCount - 1].Find(classId);
    return pEntry ? pEntry->m_tValue : xSClassInfo();
}

// Linear search in table order, returning the first match. The position is left untouched when the
// id is absent.
xCMetaClassSaveInfo* xISerializer::FindMetaClassSaveInfoFromId(xUInt32 classId, unsigned* position) const
{
    for (unsigned i = 0; i < m_voClassSaveInfos.GetCount(); ++i)
        if (m_voClassSaveInfos[i].m_uId == classId)
        {
            if (position)
                *position = i;
            return const_cast<xCMetaClassSaveInfo*>(&m_voClassSaveInfos[i]);
        }
    return nullptr;
}

xCMetaClassSaveInfo* xISerializer::FastFindMetaClassSaveInfoFromId(xUInt32 classId) const
{
    // The cache holds pointers into the save infos: when it was not rebuilt
    // since they changed, those may be stale, so search the infos themselves.
    if (m_voSaveInfoCache.GetCount() != m_voClassSaveInfos.GetCount())
        return FindMetaClassSaveInfoFromId(classId, nullptr);
    unsigned const uCount = m_voSaveInfoCache.GetCount();
    if (uCount == 0)
        return nullptr;
    unsigned uLow = 0;
    unsigned uHigh = uCount - 1;
    // Narrows to two neighbours, then picks one. With keys 3, 7, 9, 12 and id 8, the bounds go
    // 0-3, 1-3, 1-2; key 7 is too small, so 9 is compared and null returned.
    while (uHigh - uLow >= 2)
    {
        unsigned const uMid = (uLow + uHigh) / 2;
        if (m_voSaveInfoCache[uMid].m_tKey <= classId)
            uLow = uMid;
        else
            uHigh = uMid;
    }
    auto const& rFound = m_voSaveInfoCache[uLow].m_tKey >= classId ? m_voSaveInfoCache[uLow] : m_voSaveInfoCache[uHigh];
    return rFound.m_tKey == classId ? rFound.m_tValue : nullptr;
}

void xISerializer::RebuildBuildMetaClassInfoCache()
{
    // Equal counts are the test for a current cache, here and in FastFindMetaClassSaveInfoFromId.
    if (m_voSaveInfoCache.GetCount() == m_voClassSaveInfos.GetCount())
        return;
    m_voSaveInfoCache.Clear();
    for (xCMetaClassSaveInfo& rInfo : m_voClassSaveInfos)
    {
        // After the last entry whose id is not greater: equal ids keep table order.
        unsigned uAt = m_voSaveInfoCache.GetCount();
        while (uAt > 0 && m_voSaveInfoCache[uAt - 1].m_tKey > rInfo.m_uId)
            --uAt;
        m_voSaveInfoCache.InsertCopy(uAt, xCTPair<xUInt32, xCMetaClassSaveInfo*>(rInfo.m_uId, &rInfo));
    }
}

void xISerializer::ProcessFlag(xCTStr<char> const& name, xCTStr<char> const& value)
{
    // Other flag names are ignored. A "Cooked" value other than "1" clears the flag.
    if (name == xCTStr<char>(c_sCookedFlagName))
        m_bCooked = value == xCTStr<char>("1");
}

void xISerializer::RegisterPostLoad(xISerializable& object)
{
    // The main object is left out because CallPostLoads calls it separately, ahead of the queue.
    if (&object == m_pMainObject)
        return;
    if (object.GetHasPostLoad())
        m_vpPostLoad.AddCopy(&object);
}

void xISerializer::CallPostLoads()
{
    if (m_pMainObject && m_pMainObject->GetHasPostLoad())
        m_pMainObject->OnPostLoad(*this);
    // Counts re-read: a post-load may queue further objects.
    for (unsigned i = 0; i < m_vpPostLoad.GetCount(); ++i)
        m_vpPostLoad[i]->OnPostLoad(*this);
    for (unsigned i = 0; i < m_vpObjectTable.GetCount(); ++i)
    {
        xISerializable* const pObject = m_vpObjectTable[i];
        // Table entries may be null.
        if (pObject && pObject->GetHasPostLoad())
            pObject->OnPostLoad(*this);
    }
}

void xISerializer::ClearPostLoads()
{
    m_vpObjectTable.Clear();
    m_vpPostLoad.Clear();
    // The index describes the table, so both are emptied together and the next lookup starts from
    // entry 0.
    m_oObjectIndex.clear();
    m_uIndexedObjects = 0;
}

void xISerializer::ProcessObjectsToDelete()
{
    for (unsigned i = 0; i < m_vpToDelete.GetCount(); ++i)
        delete m_vpToDelete[i];
    m_vpToDelete.Clear();
}

int xISerializer::FindInObjectTable(xISerializable const* object) const
{
    unsigned const uCount = m_vpObjectTable.GetCount();
    // A table shorter than what was indexed has lost entries, so the positions held are discarded.
    if (uCount < m_uIndexedObjects)
    {
        m_oObjectIndex.clear();
        m_uIndexedObjects = 0;
    }
    // With 3 entries indexed and 5 in the table, this adds entries 3 and 4. For a repeated object,
    // emplace keeps the lower index.
    for (; m_uIndexedObjects < uCount; ++m_uIndexedObjects)
        m_oObjectIndex.emplace(m_vpObjectTable[m_uIndexedObjects], m_uIndexedObjects);
    auto const it = m_oObjectIndex.find(object);
    // The hit is checked against the table itself, since an entry may have been replaced without a
    // change of count.
    if (it != m_oObjectIndex.end() && it->second < uCount && m_vpObjectTable[it->second] == object)
        return int(it->second);
    // The table was changed in place: search it, and index it anew.
    for (unsigned i = 0; i < uCount; ++i)
        if (m_vpObjectTable[i] == object)
        {
            m_oObjectIndex.clear();
            m_uIndexedObjects = 0;
            return int(i);
        }
    return -1;
}
