// The state save: the progress of a game scene. For every multi-state store
// met it keeps the store's current index, for every mono-state store the
// object state of each of its targets. It is captured from and applied to
// the scene per streamed level (by short name) or for all levels (the empty
// context); the values of levels that are not loaded stay untouched.
// Stores and objects are matched by name, never by position.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

class xCGameReport;
class xCGameScene;
class xCMonoStateSaveEntry;
class xCMonoStateStoreGo;
class xCMultiStateStoreGo;
class xCStateSave;
class xIGoState;

// The saved index of one multi-state store, named "scene:<store name>".
class xCMultiStateSaveEntry : public xISerializable, public xCGoPtrOwnerRelay
{
    xMETA_CLASS(xCMultiStateSaveEntry, xISerializable, 0x06ADD675);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCMultiStateSaveEntry();
    xCMultiStateSaveEntry(xCMultiStateSaveEntry const&) = delete;
    xCMultiStateSaveEntry& operator=(xCMultiStateSaveEntry const&) = delete;

    // The base part, the store reference, the index.
    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    // Resolves without caching.
    xCMultiStateStoreGo* GetStore() const;
    bool GetContainsSceneReference() const { return false; }
    // A saved index has nothing to check.
    void GameCheck(xCGameReport&) const {}

    xCTGoPtr<xCMultiStateStoreGo> m_pStore;
    unsigned m_uState = 0;

    void _SetSave(xCStateSave* save);
    xCStateSave* GetSave() const { return m_pSave; }

private:
    xCStateSave* m_pSave = nullptr;
};

// The saved state of one target of a mono-state store.
class xCMonoStateSaveEntryItem : public xISerializable, public xCGoPtrOwnerRelay
{
    xMETA_CLASS(xCMonoStateSaveEntryItem, xISerializable, 0x06B4678F);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCMonoStateSaveEntryItem();
    xCMonoStateSaveEntryItem(xCMonoStateSaveEntryItem const&) = delete;
    xCMonoStateSaveEntryItem& operator=(xCMonoStateSaveEntryItem const&) = delete;
    ~xCMonoStateSaveEntryItem() override;

    // The base part, the target reference, the state (null allowed).
    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    // The resolved object's state, of its current state class (a state of
    // another class is replaced; one of an object without state is kept).
    void SaveState();
    // Into the resolved object, when the state is of its current state class.
    void LoadState() const;

    xCTGoPtr<xCGameObject> m_pTarget;
    xIGoState* m_pState = nullptr;

    void _SetEntry(xCMonoStateSaveEntry* entry);
    xCMonoStateSaveEntry* GetEntry() const { return m_pEntry; }

private:
    xCMonoStateSaveEntry* m_pEntry = nullptr;
};

// The saved states of the targets of one mono-state store.
class xCMonoStateSaveEntry : public xISerializable, public xCGoPtrOwnerRelay
{
    xMETA_CLASS(xCMonoStateSaveEntry, xISerializable, 0x06B45F88);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCMonoStateSaveEntry();
    xCMonoStateSaveEntry(xCMonoStateSaveEntry const&) = delete;
    xCMonoStateSaveEntry& operator=(xCMonoStateSaveEntry const&) = delete;
    ~xCMonoStateSaveEntry() override;

    // The base part, the store reference, the items.
    bool Serialize(xISerializer& serializer) override;
    void OnPostLoad(xISerializerPostLoad& serializer) override;
    bool GetHasPostLoad() const override { return true; }
    // "<store>: <with state>/<items> entries saved".
    void BuildShortName(xCTString<char>& name) const override;

    // Captures the targets of the context (all for the empty one).
    void SaveState(xCTStr<char> const& context);
    // Applies the items of the context whose objects are loaded.
    void LoadState(xCTStr<char> const& context);
    xCMonoStateStoreGo* GetStore() const;
    bool GetContainsSceneReference() const;
    // Destroys the items of the context that name no target of the store.
    void _RemoveUnusedEntriesFromSave(xCMonoStateStoreGo& store, xCTStr<char> const& context);
    void GameCheck(xCGameReport& report) const;

    xCTVector<xCMonoStateSaveEntryItem*> const& GetItems() const { return m_vpItems; }
    // A new item without state naming its target as given, appended.
    xCMonoStateSaveEntryItem& AddItem(xCTStr<char> const& targetName);

    xCTGoPtr<xCMonoStateStoreGo> m_pStore;

    void _SetSave(xCStateSave* save);
    xCStateSave* GetSave() const { return m_pSave; }

private:
    xCMonoStateSaveEntryItem* _FindItemOf(xCGameObject const& object) const;

    xCTVector<xCMonoStateSaveEntryItem*> m_vpItems;
    xCStateSave* m_pSave = nullptr;
};

class xCStateSave : public xISerializable, public xIGoPtrOwner
{
    xMETA_CLASS(xCStateSave, xISerializable, 0x06ADCA68);

public:
    static void StaticConstructor(xCMetaClass& meta);

    explicit xCStateSave(xCGameScene* scene = nullptr) : m_pScene(scene) {}
    xCStateSave(xCStateSave const&) = delete;
    xCStateSave& operator=(xCStateSave const&) = delete;
    ~xCStateSave() override;

    // The base part, the multi entries, the mono entries.
    bool Serialize(xISerializer& serializer) override;
    void OnPostLoad(xISerializerPostLoad& serializer) override;
    bool GetHasPostLoad() const override { return true; }

    void SetScene(xCGameScene* scene) { m_pScene = scene; }
    xCGameScene* GetScene() const { return m_pScene; }

    // Adds an entry for each store of the scene that has none (newest store
    // first); never removes one.
    void SynchroEntriesWithScene();
    void SynchroValuesFromScene(xCTStr<char> const& context);
    // Multi entries whatever the context, then the mono entries' items of it.
    void ApplyToScene(xCTStr<char> const& context);
    void Clear();
    void GameCheck(xCGameReport& report) const;
    bool GetContainsSceneReference() const;

    xCTVector<xCMultiStateSaveEntry*> const& GetMultiEntries() const { return m_vpMultiEntries; }
    xCTVector<xCMonoStateSaveEntry*> const& GetMonoEntries() const { return m_vpMonoEntries; }
    // A new entry naming its store "scene:<name>", appended.
    xCMultiStateSaveEntry& AddMultiEntry(xCTStr<char> const& storeName);
    xCMonoStateSaveEntry& AddMonoEntry(xCTStr<char> const& storeName);
    // The entries naming the store "scene:<name>"; null when none does.
    xCMultiStateSaveEntry* FindMultiEntry(xCTStr<char> const& storeName) const;
    xCMonoStateSaveEntry* FindMonoEntry(xCTStr<char> const& storeName) const;

    // Look-ups: "scene" in the whole scene, a short name in that streamed level.
    xCTBuffer<xCGameObject* const> GetSelectableGoList(xCTStr<char> const& context) const override;
    xCGameObject* ResolveGo(xCTStr<char> const& name, xCTStr<char> const& context) const override;
    void GetAvaliableContexts(xIGoPtrOwnerContextLister& lister) const override;

private:
    template <class TEntry, class TStore>
    void _SynchroEntries(xCTVector<TEntry*>& entries, xCTNodeList<TStore, 0u> const& stores);
    template <class TEntry>
    TEntry& _AddEntry(xCTVector<TEntry*>& entries, xCTStr<char> const& storeName);
    template <class TEntry>
    static TEntry* _FindEntry(xCTVector<TEntry*> const& entries, xCTStr<char> const& storeName);

    xCGameScene* m_pScene;
    xCTVector<xCMultiStateSaveEntry*> m_vpMultiEntries;
    xCTVector<xCMonoStateSaveEntry*> m_vpMonoEntries;
};

// What a state save offers as objects of a context it cannot resolve.
extern xCTBuffer<xCGameObject* const> const c_oCStateSaveEmptyBuffer;
