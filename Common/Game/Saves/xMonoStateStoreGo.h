// The mono-state store: the target game objects, in named streamed levels,
// whose object states the state save keeps; optionally restricted to one
// streamed level. While registered with the game it is in its scene's list
// of mono-state stores.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"

class xCMonoStateStoreGo;

// What a game object is answered when it asks for the store holding it.
class xIGoStateStore
{
public:
    virtual ~xIGoStateStore() = default;
};

// The short name of the streamed level of the scene that holds the object's
// level; false when there is none or it has no short name.
bool xFindStreamedLevelShortName(xCGameObject const& object, xCTString<char>& shortName);

// One target, named "<level short name>:<object name>".
class xCMonoStateStoreGoEntry : public xISerializable, public xCGoPtrOwnerRelay
{
    xMETA_CLASS(xCMonoStateStoreGoEntry, xISerializable, 0x06B438EA);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCMonoStateStoreGoEntry();
    xCMonoStateStoreGoEntry(xCMonoStateStoreGoEntry const&) = delete;
    xCMonoStateStoreGoEntry& operator=(xCMonoStateStoreGoEntry const&) = delete;

    bool Serialize(xISerializer& serializer) override;
    // The target name.
    void BuildShortName(xCTString<char>& name) const override;

    // Resolves without caching.
    xCGameObject* GetTarget() const { return m_pTarget.TestResolve(); }
    // Names the object by its streamed level's short name; false, changing
    // nothing, for an object that cannot be named so.
    bool SetTargetGo(xCGameObject const& object);
    // A resolving "scene:" name becomes a level name.
    bool TryConvertScenePtrToLevelPtr();
    xCTGoPtr<xCGameObject> const& GetTargetRef() const { return m_pTarget; }
    xCTGoPtr<xCGameObject>& GrabTargetRef() { return m_pTarget; }
    xCMonoStateStoreGo* GetStore() const { return m_pStore; }
    void _SetStore(xCMonoStateStoreGo* store);

private:
    xCTGoPtr<xCGameObject> m_pTarget;
    xCMonoStateStoreGo* m_pStore = nullptr;
};

class xCMonoStateStoreGo : public xIImmaterialGo, public xCTNodeListNode<xCMonoStateStoreGo, 0u>, public xIGoStateStore
{
    xMETA_CLASS(xCMonoStateStoreGo, xIImmaterialGo, 0x06B44A3C);

public:
    static void StaticConstructor(xCMetaClass& meta);

    using xTStoreNode = xCTNodeListNode<xCMonoStateStoreGo, 0u>;

    xCMonoStateStoreGo() = default;
    xCMonoStateStoreGo(xCMonoStateStoreGo const&) = delete;
    xCMonoStateStoreGo& operator=(xCMonoStateStoreGo const&) = delete;
    // Leaves the scene's list when still in it; destroys the entries.
    ~xCMonoStateStoreGo() override;

    // The game object's fields, the entries, then (from version 1.1) the restriction.
    bool Serialize(xISerializer& serializer) override;
    void OnPostLoad(xISerializerPostLoad& serializer) override;
    bool GetHasPostLoad() const override { return true; }
    // Joins and leaves the scene's list of mono-state stores.
    void OnGameRegister() override;
    void OnGameUnregister() override;
    // Save game: entries outside the restricting level.
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;

    // Some entry names the object and resolves to it.
    bool ContainsGo(xCGameObject const& object) const;
    // A new entry for the object, refused (changing nothing) outside the
    // restricting level or when the object cannot be named.
    bool AddGo(xCGameObject const& object);
    // An entry naming its target as given ("<context>:<name>").
    xCMonoStateStoreGoEntry& AddEntry(xCTStr<char> const& targetName);
    // The first entry resolving to the object.
    void RemoveGo(xCGameObject const& object);
    void ClearEntries();

    xCTVector<xCMonoStateStoreGoEntry*> const& GetEntries() const { return m_vpEntries; }

    xCTString<char> m_sRestrictToLevel;

private:
    xCTVector<xCMonoStateStoreGoEntry*> m_vpEntries;
};
