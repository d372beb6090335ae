// The mono-state store, its entries and its scene list.
#include "Common/Game/Saves/xMonoStateStoreGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Game/Logic/xOwnedObjects.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Saves/xStateStoreLink.h"

// Maintains a list of entries that each name one game object by level and object name. The store
// owns its entries and gives each a pointer back to itself, both when an entry is added and after
// loading. It joins the scene's stores while registered and leaves them on unregistering or
// destruction. An optional level restriction is applied when an object is added and checked again
// in the save game check.
xREGISTER_CLASS(xCMonoStateStoreGoEntry);
xREGISTER_CLASS(xCMonoStateStoreGo);

bool xFindStreamedLevelShortName(xCGameObject const& object, xCTString<char>& shortName)
{
    xCGameScene const* const pScene = object.GetScene();
    xCGameLevel* const pLevel = object.GetLevel();
    // Fails for an object without a scene or level, or whose level has no short name in the
    // streamer; the two pointers are tested before they are used.
    return pScene && pLevel && pScene->GetStreamer().TryGetShortNameFromLevel(*pLevel, shortName);
}

// ---------------------------------------------------------------------------
// The entry.

void xCMonoStateStoreGoEntry::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Mono state store entry"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x06B44968, m_pTarget);
}

// The target is bound to this entry and starts in the level context.
xCMonoStateStoreGoEntry::xCMonoStateStoreGoEntry() : m_pTarget(*this, xSGoPtrContext::eLevel) {}

bool xCMonoStateStoreGoEntry::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && m_pTarget.Serialize(serializer, "");
}

void xCMonoStateStoreGoEntry::BuildShortName(xCTString<char>& name) const { name = m_pTarget.GetTargetName(); }

bool xCMonoStateStoreGoEntry::SetTargetGo(xCGameObject const& object)
{
    xCTString<char> sName;
    if (!xFindStreamedLevelShortName(object, sName))
        return false;
    // The target name joins level and object: level "Cave" and object "Door" give "Cave:Door".
    // Without a level name the method has already returned and the former target stands.
    sName.AddChar(':');
    sName.AddStr(object.GetGoName());
    m_pTarget.SetTargetName(sName);
    return true;
}

bool xCMonoStateStoreGoEntry::TryConvertScenePtrToLevelPtr()
{
    // Only a named target in the scene context is converted; any other is left alone with false.
    if (!m_pTarget.IsContextScene() || m_pTarget.GetGoNameOnly().IsEmpty())
        return false;
    // The object must be found now, because its level name can only be taken from the object
    // itself.
    xCGameObject const* const pObject = m_pTarget.TestResolve();
    return pObject && SetTargetGo(*pObject);
}

void xCMonoStateStoreGoEntry::_SetStore(xCMonoStateStoreGo* store)
{
    m_pStore = store;
    SetActualOwner(store);
}

// ---------------------------------------------------------------------------
// The store.

void xCMonoStateStoreGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Mono state store"_xs).Version(1, 1).Icon("Editor/Icon/icon_progressstore.png"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0928CB94, m_sRestrictToLevel);
    xMETA_ATTRIBUTE(oClass, 0x06B439F2, m_vpEntries);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Code());
}

xCMonoStateStoreGo::~xCMonoStateStoreGo()
{
    // The store leaves the scene's stores before its entries go, so that no one reaches it there
    // while it is being destroyed.
    xLeaveSceneStores(*this);
    ClearEntries();
}

bool xCMonoStateStoreGo::Serialize(xISerializer& serializer)
{
    // Null entries are not allowed here, and the loops over the entries rely on that by using each
    // pointer untested.
    if (!xIImmaterialGo::Serialize(serializer) || !xSerializeOwnedObjects(serializer, m_vpEntries, "", false))
        return false;
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() == 0)
    {
        // Minor version 0 is read without a restriction, so one held from before is cleared rather
        // than kept.
        m_sRestrictToLevel = xCTStr<char>();
        return true;
    }
    return serializer.Serialize(m_sRestrictToLevel, "");
}

void xCMonoStateStoreGo::OnPostLoad(xISerializerPostLoad& serializer)
{
    xIImmaterialGo::OnPostLoad(serializer);
    // The pointer to the store is not part of an entry's stored form, so it is set again after
    // every load.
    for (xCMonoStateStoreGoEntry* pEntry : m_vpEntries)
        pEntry->_SetStore(this);
}

void xCMonoStateStoreGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    xJoinSceneStores(*this);
}

void xCMonoStateStoreGo::OnGameUnregister()
{
    // The store leaves before the base class unregisters, mirroring OnGameRegister, where it joins
    // after the base.
    xLeaveSceneStores(*this);
    xIImmaterialGo::OnGameUnregister();
}

void xCMonoStateStoreGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xIImmaterialGo::GameCheck(kind, report);
    if (kind != xSGameCheck::eSaveGame || m_sRestrictToLevel.IsEmpty())
        return;
    for (xCMonoStateStoreGoEntry const* pEntry : m_vpEntries)
    {
        // Each entry whose context differs from the restriction adds an error of its own, and the
        // loop goes on, so one check reports them all.
        if (pEntry->GetTargetRef().IsContextEqualTo(m_sRestrictToLevel))
            continue;
        xCTString<char> sText("Save entry '"_xs);
        sText.AddStr(pEntry->GetTargetRef().GetTargetName());
        sText.AddStr("' do not match filter '"_xs);
        sText.AddStr(m_sRestrictToLevel);
        sText.AddChar('\'');
        report.AddEntry(xSGameReportLevel::eError, sText, 0, static_cast<xIGameAtom const*>(this));
    }
}

bool xCMonoStateStoreGo::ContainsGo(xCGameObject const& object) const
{
    for (xCMonoStateStoreGoEntry const* pEntry : m_vpEntries)
        if (pEntry->GetTargetRef().GetGoNameOnly().Equals(object.GetGoName()) && pEntry->GetTarget() == &object)
            return true;
    return false;
}

bool xCMonoStateStoreGo::AddGo(xCGameObject const& object)
{
    xCTString<char> sLevel;
    // With the restriction "Cave", an object in "Hall" is refused here. An object whose level name
    // is not found passes this test but fails in SetTargetGo below, which needs the same name.
    if (object.GetLevel() && !m_sRestrictToLevel.IsEmpty() && xFindStreamedLevelShortName(object, sLevel) &&
        !sLevel.Equals(m_sRestrictToLevel))
        return false;
    // This temporary entry only builds the target name; AddEntry makes the one that the store
    // keeps.
    xCMonoStateStoreGoEntry oNamed;
    if (!oNamed.SetTargetGo(object))
        return false;
    AddEntry(oNamed.GetTargetRef().GetTargetName());
    return true;
}

// The store owns the new entry. The reference stays valid while the list grows, because the list
// holds pointers, and ends when the entry is removed or the list is cleared.
xCMonoStateStoreGoEntry& xCMonoStateStoreGo::AddEntry(xCTStr<char> const& targetName)
{
    xCMonoStateStoreGoEntry* const pEntry = new xCMonoStateStoreGoEntry();
    pEntry->GrabTargetRef().SetTargetName(targetName);
    pEntry->_SetStore(this);
    m_vpEntries.AddCopy(pEntry);
    return *pEntry;
}

void xCMonoStateStoreGo::RemoveGo(xCGameObject const& object)
{
    for (unsigned i = 0; i < m_vpEntries.GetCount(); ++i)
        if (m_vpEntries[i]->GetTarget() == &object)
        {
            // The entry is destroyed before its position is removed, as the vector holds only the
            // pointer. Only the first match goes, and returning at once avoids walking on over
            // shifted positions.
            xDestroyOwnedObject(m_vpEntries[i]);
            m_vpEntries.Remove(i);
            return;
        }
}

void xCMonoStateStoreGo::ClearEntries() { xDestroyOwnedObjects(m_vpEntries); }
