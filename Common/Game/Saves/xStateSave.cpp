// The state save: its entries and items, their capture and application.
#include "Common/Game/Saves/xStateSave.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Game/Logic/xOwnedObjects.h"
#include "Common/Game/Saves/xGoStateBuffer.h"
#include "Common/Game/Saves/xMonoStateStoreGo.h"
#include "Common/Game/Saves/xMultiStateStoreGo.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Strings/xStringFormat.h"

// Keeps the progress of a scene in a tree of owned objects and puts it back on request. The save
// owns its entries, a mono entry owns its items, and an item owns one object state; each child is
// linked to its parent as actual owner, up to the save, which looks names up in the scene. To
// capture, SynchroEntriesWithScene first adds entries for new stores, then SynchroValuesFromScene
// fills the entries that exist. ApplyToScene goes the other way. Whatever does not resolve at that
// moment is skipped and keeps its saved value.
xREGISTER_CLASS(xCMultiStateSaveEntry);
xREGISTER_CLASS(xCMonoStateSaveEntryItem);
xREGISTER_CLASS(xCMonoStateSaveEntry);
xREGISTER_CLASS(xCStateSave);

namespace
{
// A reference of the context: the empty context takes every reference.
bool _Uses(xIGoPtr const& reference, xCTStr<char> const& context)
{
    return context.IsEmpty() || reference.IsContextEqualTo(context);
}
} // namespace

// ---------------------------------------------------------------------------
// The multi entry.

void xCMultiStateSaveEntry::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Progress Entry"_xs).Version(1, 0);
}

xCMultiStateSaveEntry::xCMultiStateSaveEntry() { m_pStore._SetOwner(this); }

bool xCMultiStateSaveEntry::Serialize(xISerializer& serializer)
{
    // Reading and writing run this same sequence, so the order of the calls is the stored layout.
    // A step that fails stops the ones after it.
    return xISerializable::Serialize(serializer) && m_pStore.Serialize(serializer, "") &&
           serializer.Serialize(m_uState, "");
}

void xCMultiStateSaveEntry::BuildShortName(xCTString<char>& name) const { name = m_pStore.GetTargetName(); }

xCMultiStateStoreGo* xCMultiStateSaveEntry::GetStore() const
{
    // The cast also turns an object of another class into null, so callers need a single test for
    // a usable store.
    return dynamic_cast<xCMultiStateStoreGo*>(m_pStore.TestResolve());
}

void xCMultiStateSaveEntry::_SetSave(xCStateSave* save)
{
    // The save is kept twice: as the pointer GetSave returns, and as the actual owner behind this
    // relay. Creation, reading and post-load all pass through here, so the two stay the same.
    m_pSave = save;
    SetActualOwner(save);
}

// ---------------------------------------------------------------------------
// The item.

void xCMonoStateSaveEntryItem::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }

xCMonoStateSaveEntryItem::xCMonoStateSaveEntryItem() : m_pTarget(*this, xSGoPtrContext::eLevel) {}

// The item owns its state; destroying the item destroys the state with it.
xCMonoStateSaveEntryItem::~xCMonoStateSaveEntryItem() { xDestroyOwnedObject(m_pState); }

bool xCMonoStateSaveEntryItem::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer) || !m_pTarget.Serialize(serializer, ""))
        return false;
    if (serializer.IsSaving())
    {
        xISerializable* pObject = m_pState;
        return serializer.Serialize(pObject, "");
    }
    // Reading replaces what the item held. The pointer is cleared before the read, so an early
    // return below leaves the item without a state rather than pointing at the destroyed one,
    // which the destructor would destroy again.
    xDestroyOwnedObject(m_pState);
    m_pState = nullptr;
    xISerializable* pObject = nullptr;
    if (!serializer.Serialize(pObject, ""))
        return false;
    xIGoState* const pState = dynamic_cast<xIGoState*>(pObject);
    // A null state is accepted and means nothing was captured. Any other object must be an object
    // state, and the serializer must hand it over, because the item destroys its state later. If
    // either test fails, m_pState stays null.
    if (pObject && (!pState || !serializer.TakeLoadedObject(*pState)))
    {
        xLog(xSLogLevel::Error, "xStateSave", "the state of a save item is no object state of its own");
        return false;
    }
    m_pState = pState;
    return true;
}

void xCMonoStateSaveEntryItem::BuildShortName(xCTString<char>& name) const { name = m_pTarget.GetTargetName(); }

void xCMonoStateSaveEntryItem::SaveState()
{
    xCGameObject* const pObject = m_pTarget.GetTarget();
    // Returning here leaves the state captured earlier in place, so capturing while the object is
    // absent does not lose its progress.
    if (!pObject || pObject->GetGoStateType() == xTGetValueMetaTypeOf<void>())
        return;
    // The state passed in may come back replaced by one of the object's current state class, so
    // the result has to be stored before it is filled.
    m_pState = xMatchGoState(*pObject, m_pState);
    if (m_pState)
        pObject->SaveGoState(*m_pState);
}

void xCMonoStateSaveEntryItem::LoadState() const
{
    // Uses the target as it is already resolved; the entry's LoadState resolves it just before
    // this call and releases it just after.
    xCGameObject* const pObject = m_pTarget.GetTarget();
    if (!pObject || !m_pState)
        return;
    // States come from files: one of another class than the object keeps now is skipped.
    if (!xIsGoStateOf(*pObject, *m_pState))
    {
        xLog(xSLogLevel::Warn, "xStateSave", "%s: the saved state is not of the object's state class",
             m_pTarget.GetTargetName().Sz());
        return;
    }
    pObject->LoadGoState(*m_pState);
}

void xCMonoStateSaveEntryItem::_SetEntry(xCMonoStateSaveEntry* entry)
{
    m_pEntry = entry;
    SetActualOwner(entry);
}

// ---------------------------------------------------------------------------
// The mono entry.

void xCMonoStateSaveEntry::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Store entry"_xs).Version(1, 0).Icon("Editor/Icon/icon_progressstore.png"_xs);
    xMETA_ATTRIBUTE(oClass, 0x06B46D81, m_vpItems);
}

xCMonoStateSaveEntry::xCMonoStateSaveEntry() { m_pStore._SetOwner(this); }

xCMonoStateSaveEntry::~xCMonoStateSaveEntry() { xDestroyOwnedObjects(m_vpItems); }

bool xCMonoStateSaveEntry::Serialize(xISerializer& serializer)
{
    bool const bDone = xISerializable::Serialize(serializer) && m_pStore.Serialize(serializer, "") &&
                       xSerializeOwnedObjects(serializer, m_vpItems, "", false);
    // Runs even when bDone is false, so the items in the list are linked to this entry after a
    // failed read as well.
    for (xCMonoStateSaveEntryItem* pItem : m_vpItems)
        pItem->_SetEntry(this);
    return bDone;
}

void xCMonoStateSaveEntry::OnPostLoad(xISerializerPostLoad& serializer)
{
    xISerializable::OnPostLoad(serializer);
    for (xCMonoStateSaveEntryItem* pItem : m_vpItems)
        pItem->_SetEntry(this);
}

void xCMonoStateSaveEntry::BuildShortName(xCTString<char>& name) const
{
    // With three items of which two hold a state, and a store reference reading scene:doors, the
    // name becomes "scene:doors: 2/3 entries saved".
    unsigned uWithState = 0;
    for (xCMonoStateSaveEntryItem const* pItem : m_vpItems)
        if (pItem->m_pState)
            ++uWithState;
    name = xCTStr<char>();
    xStringBlindFormat(name, "{0}: {1}/{2} entries saved", m_pStore.GetTargetName(), uWithState, m_vpItems.GetCount());
}

xCMonoStateStoreGo* xCMonoStateSaveEntry::GetStore() const
{
    return dynamic_cast<xCMonoStateStoreGo*>(m_pStore.TestResolve());
}

xCMonoStateSaveEntryItem* xCMonoStateSaveEntry::_FindItemOf(xCGameObject const& object) const
{
    // Compares object addresses, so it finds only items whose targets are resolved at the time;
    // SaveState resolves them all before calling it. An unresolved item has a null target and
    // matches no object.
    for (xCMonoStateSaveEntryItem* pItem : m_vpItems)
        if (pItem->m_pTarget.GetTarget() == &object)
            return pItem;
    return nullptr;
}

void xCMonoStateSaveEntry::SaveState(xCTStr<char> const& context)
{
    xCMonoStateStoreGo* const pStore = GetStore();
    if (!pStore)
        return;
    // A store restricted to a level takes part only in captures of that level or of all levels.
    // Restricted to "cave", it goes on for "cave" and for the empty context, and returns for
    // "town".
    if (!pStore->m_sRestrictToLevel.IsEmpty() && !context.IsEmpty() && !pStore->m_sRestrictToLevel.Equals(context))
        return;
    // All items are resolved, whatever their context, before the store's targets are walked.
    // Without this, _FindItemOf would miss existing items and a second item would be added for the
    // same object.
    for (xCMonoStateSaveEntryItem* pItem : m_vpItems)
        pItem->m_pTarget._TryToResolve();
    for (xCMonoStateStoreGoEntry const* pTarget : pStore->GetEntries())
    {
        if (!_Uses(pTarget->GetTargetRef(), context))
            continue;
        xCGameObject* const pObject = pTarget->GetTarget();
        // A target without an object now is passed over, and an item saved for it earlier keeps
        // its state.
        if (!pObject)
            continue;
        xCMonoStateSaveEntryItem* pItem = _FindItemOf(*pObject);
        if (!pItem)
        {
            // The new item was not there when the loop above resolved the others, so it is
            // resolved here. If that fails it stays in the list without a state.
            pItem = &AddItem(pTarget->GetTargetRef().GetTargetName());
            if (!pItem->m_pTarget._TryToResolve())
                continue;
        }
        pItem->SaveState();
    }
    // Releases the items added during the walk too, so no item keeps a pointer to a scene object
    // after the capture.
    for (xCMonoStateSaveEntryItem* pItem : m_vpItems)
        pItem->m_pTarget.Unresolve();
}

void xCMonoStateSaveEntry::LoadState(xCTStr<char> const& context)
{
    // The store is not consulted: each item names its own object, so a saved state is applied even
    // if the store no longer lists that target. The context is tested first, so items of other
    // contexts are not resolved at all.
    for (xCMonoStateSaveEntryItem* pItem : m_vpItems)
    {
        if (!_Uses(pItem->m_pTarget, context) || !pItem->m_pTarget._TryToResolve())
            continue;
        pItem->LoadState();
        pItem->m_pTarget.Unresolve();
    }
}

xCMonoStateSaveEntryItem& xCMonoStateSaveEntry::AddItem(xCTStr<char> const& targetName)
{
    // Does not look for an item that already names this target; SaveState searches before it calls
    // this. Once in the list, the item belongs to the entry, whose destructor destroys it.
    xCMonoStateSaveEntryItem* const pItem = new xCMonoStateSaveEntryItem();
    pItem->_SetEntry(this);
    m_vpItems.AddCopy(pItem);
    pItem->m_pTarget.SetTargetName(targetName);
    return *pItem;
}

bool xCMonoStateSaveEntry::GetContainsSceneReference() const
{
    for (xCMonoStateSaveEntryItem const* pItem : m_vpItems)
        if (pItem->m_pTarget.IsContextScene())
            return true;
    return false;
}

void xCMonoStateSaveEntry::_RemoveUnusedEntriesFromSave(xCMonoStateStoreGo& store, xCTStr<char> const& context)
{
    // The index moves on only past an item that is kept. With items A, B, C and B unused, removing
    // slot 1 puts C there, and the next round tests C in the same slot.
    for (unsigned i = 0; i < m_vpItems.GetCount();)
    {
        xIGoPtr const& rItem = m_vpItems[i]->m_pTarget;
        // An item outside the context counts as used from the start, so cleaning up one level
        // leaves the items of the others alone. References are compared, not objects, so nothing
        // needs to be resolved.
        bool bUsed = !_Uses(rItem, context);
        for (xCMonoStateStoreGoEntry const* pTarget : store.GetEntries())
            if (_Uses(pTarget->GetTargetRef(), context) && pTarget->GetTargetRef() == rItem)
                bUsed = true;
        if (bUsed)
        {
            ++i;
            continue;
        }
        // The list holds bare pointers, so the item is destroyed before its slot is removed. rItem
        // refers into that item and must not be used after this point.
        xDestroyOwnedObject(m_vpItems[i]);
        m_vpItems.Remove(i);
    }
}

void xCMonoStateSaveEntry::GameCheck(xCGameReport& report) const
{
    for (xCMonoStateSaveEntryItem const* pItem : m_vpItems)
        if (pItem->m_pTarget.IsContextScene())
        {
            xCTString<char> sText;
            xStringBlindFormat(sText, "Found scene references in {0}", m_pStore.GetTargetName());
            report.AddEntry(xSGameReportLevel::eError, sText, 0, static_cast<xIGameAtom const*>(nullptr));
            // One error per entry is enough, however many of its items refer to the scene.
            break;
        }
    xCMonoStateStoreGo const* const pStore = GetStore();
    if (!pStore)
        return;
    for (xCMonoStateStoreGoEntry const* pTarget : pStore->GetEntries())
    {
        // Targets without an object at the moment are not reported as missing.
        if (!pTarget->GetTarget())
            continue;
        bool bSaved = false;
        // Compares the references rather than their objects, since items are left unresolved
        // between captures.
        for (xCMonoStateSaveEntryItem const* pItem : m_vpItems)
            bSaved = bSaved || pItem->m_pTarget == pTarget->GetTargetRef();
        if (bSaved)
            continue;
        xCTString<char> sText;
        xStringBlindFormat(sText, "Save misses entry for {0} of {1}", pTarget->GetTargetRef().GetGoNameOnly(),
                           m_pStore.GetTargetName());
        report.AddEntry(xSGameReportLevel::eInfo, sText, 0, static_cast<xIGameAtom const*>(nullptr));
    }
}

void xCMonoStateSaveEntry::_SetSave(xCStateSave* save)
{
    m_pSave = save;
    SetActualOwner(save);
}

// ---------------------------------------------------------------------------
// The save.

void xCStateSave::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Save state"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x06ADE8F6, m_vpMultiEntries);
    xMETA_ATTRIBUTE(oClass, 0x06B45A71, m_vpMonoEntries);
}

xCStateSave::~xCStateSave() { Clear(); }

bool xCStateSave::Serialize(xISerializer& serializer)
{
    bool const bDone = xISerializable::Serialize(serializer) &&
                       xSerializeOwnedObjects(serializer, m_vpMultiEntries, "", false) &&
                       xSerializeOwnedObjects(serializer, m_vpMonoEntries, "", false);
    // An embedded save may get no post-load call: its entries are adopted here.
    for (xCMultiStateSaveEntry* pEntry : m_vpMultiEntries)
        pEntry->_SetSave(this);
    // As with the multi entries, this runs after a failed read too, so the entries in the list
    // have their save as owner.
    for (xCMonoStateSaveEntry* pEntry : m_vpMonoEntries)
        pEntry->_SetSave(this);
    return bDone;
}

void xCStateSave::OnPostLoad(xISerializerPostLoad& serializer)
{
    xISerializable::OnPostLoad(serializer);
    for (xCMultiStateSaveEntry* pEntry : m_vpMultiEntries)
        pEntry->_SetSave(this);
    for (xCMonoStateSaveEntry* pEntry : m_vpMonoEntries)
        pEntry->_SetSave(this);
}

template <class TEntry>
TEntry& xCStateSave::_AddEntry(xCTVector<TEntry*>& entries, xCTStr<char> const& storeName)
{
    // Does not check for an entry with the same name. The stored name carries the scene prefix, so
    // "doors" becomes "scene:doors", which is the form _FindEntry looks for.
    TEntry* const pEntry = new TEntry();
    pEntry->_SetSave(this);
    entries.AddCopy(pEntry);
    xCTString<char> sName(xIGoPtrOwner::ContextSceneColon);
    sName.AddStr(storeName);
    pEntry->m_pStore.SetTargetName(sName);
    return *pEntry;
}

xCMultiStateSaveEntry& xCStateSave::AddMultiEntry(xCTStr<char> const& storeName)
{
    return _AddEntry(m_vpMultiEntries, storeName);
}

xCMonoStateSaveEntry& xCStateSave::AddMonoEntry(xCTStr<char> const& storeName)
{
    return _AddEntry(m_vpMonoEntries, storeName);
}

template <class TEntry, class TStore>
void xCStateSave::_SynchroEntries(xCTVector<TEntry*>& entries, xCTNodeList<TStore, 0u> const& stores)
{
    // Entries are matched to stores by address below, so their references have to be resolved
    // first.
    for (TEntry* pEntry : entries)
        pEntry->m_pStore._TryToResolve();
    for (TStore const& rStore : stores)
    {
        // A store without a name counts as known, because an entry could not name it. With stores
        // "doors", one unnamed and "lamps", and an entry for "doors", only "scene:lamps" is added.
        bool bKnown = rStore.GetGoName().IsEmpty();
        for (TEntry const* pEntry : entries)
            bKnown = bKnown || pEntry->m_pStore.GetTarget() == &rStore;
        if (!bKnown)
            _AddEntry(entries, rStore.GetGoName());
    }
}

void xCStateSave::SynchroEntriesWithScene()
{
    // Without a scene nothing is added. Call this before SynchroValuesFromScene, which fills
    // existing entries only and would leave out a store that has none.
    if (!m_pScene)
        return;
    _SynchroEntries(m_vpMultiEntries, m_pScene->GetMultiStateStores());
    _SynchroEntries(m_vpMonoEntries, m_pScene->GetMonoStateStores());
}

void xCStateSave::SynchroValuesFromScene(xCTStr<char> const& context)
{
    // The index of a multi store belongs to no level, so it is captured for every context. An
    // entry whose store is not found keeps its last index.
    for (xCMultiStateSaveEntry* pEntry : m_vpMultiEntries)
        if (xCMultiStateStoreGo const* const pStore = pEntry->GetStore())
            pEntry->m_uState = pStore->GetCurrentState();
    for (xCMonoStateSaveEntry* pEntry : m_vpMonoEntries)
        pEntry->SaveState(context);
}

void xCStateSave::ApplyToScene(xCTStr<char> const& context)
{
    // An entry whose store is not found is skipped and keeps its index, so a later call can still
    // apply it.
    for (xCMultiStateSaveEntry* pEntry : m_vpMultiEntries)
        if (xCMultiStateStoreGo* const pStore = pEntry->GetStore())
            pStore->SetCurrentState(pEntry->m_uState, true);
    for (xCMonoStateSaveEntry* pEntry : m_vpMonoEntries)
        pEntry->LoadState(context);
}

void xCStateSave::Clear()
{
    // Destroying a mono entry destroys its items and their states as well, so references to any of
    // them must not be used after this.
    xDestroyOwnedObjects(m_vpMultiEntries);
    xDestroyOwnedObjects(m_vpMonoEntries);
}

void xCStateSave::GameCheck(xCGameReport& report) const
{
    for (xCMonoStateSaveEntry const* pEntry : m_vpMonoEntries)
        pEntry->GameCheck(report);
}

bool xCStateSave::GetContainsSceneReference() const
{
    for (xCMonoStateSaveEntry const* pEntry : m_vpMonoEntries)
        if (pEntry->GetContainsSceneReference())
            return true;
    return false;
}

template <class TEntry>
TEntry* xCStateSave::_FindEntry(xCTVector<TEntry*> const& entries, xCTStr<char> const& storeName)
{
    // Compares names without resolving, so it works without a scene. The first match in list order
    // is returned, and an entry that refers to another context than the scene is ignored.
    for (TEntry* pEntry : entries)
        if (pEntry->m_pStore.IsContextScene() && pEntry->m_pStore.GetGoNameOnly().Equals(storeName))
            return pEntry;
    return nullptr;
}

xCMultiStateSaveEntry* xCStateSave::FindMultiEntry(xCTStr<char> const& storeName) const
{
    return _FindEntry(m_vpMultiEntries, storeName);
}

xCMonoStateSaveEntry* xCStateSave::FindMonoEntry(xCTStr<char> const& storeName) const
{
    return _FindEntry(m_vpMonoEntries, storeName);
}

xCTBuffer<xCGameObject* const> const c_oCStateSaveEmptyBuffer;

xCTBuffer<xCGameObject* const> xCStateSave::GetSelectableGoList(xCTStr<char> const& context) const
{
    if (!m_pScene)
        return c_oCStateSaveEmptyBuffer;
    if (context.Equals(ContextScene))
        return m_pScene->GetGameObjectsForGoPtr();
    // Any context other than "scene" is taken as a level's short name; one that matches no
    // streamed level gives the empty list.
    xCStreamedGameLevel const* const pLevel = m_pScene->GetStreamer().FindLevelFromShortName(context);
    if (!pLevel)
        return c_oCStateSaveEmptyBuffer;
    xCTVector<xCGameObject*> const& rObjects = pLevel->m_oLevel.GetGameObjects();
    return xCTBuffer<xCGameObject* const>(rObjects.GetData(), rObjects.GetCount());
}

xCGameObject* xCStateSave::ResolveGo(xCTStr<char> const& name, xCTStr<char> const& context) const
{
    // An empty name resolves to nothing in every context, before any look-up is made.
    if (!m_pScene || name.IsEmpty())
        return nullptr;
    if (context.Equals(ContextScene))
        return m_pScene->_ResolveSceneGo(name);
    xCStreamedGameLevel const* const pLevel = m_pScene->GetStreamer().FindLevelFromShortName(context);
    // Null for a context that matches no streamed level. Captures and applications skip what does
    // not resolve, which is how the values of absent levels stay as they were.
    return pLevel ? pLevel->m_oLevel.FindGameObjectByName(name) : nullptr;
}

void xCStateSave::GetAvaliableContexts(xIGoPtrOwnerContextLister& lister) const
{
    if (!m_pScene)
        return;
    for (xCStreamedGameLevel const& rStreamed : m_pScene->GetStreamer().GetLevels())
        if (!rStreamed.m_oIdentifier.GetLevelShortId().IsEmpty())
            lister.AddContext(rStreamed.m_oIdentifier.GetLevelShortId());
}
