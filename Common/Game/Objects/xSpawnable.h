// Spawnables: objects created and destroyed at run time from shared
// settings. A spawner makes spawnables from settings plus per-spawn data,
// keeps them newest first and destroys them at once or on its owner's
// request (deferred despawn requests). The settings can be saved to and
// loaded from a text file from the editor.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCGameObject;
class xCSpawnable;
class xCSpawner;
class xIMetaClass;

// The data handed to a spawnable when it is spawned.
class xCSpawnData : public xISerializable
{
    xMETA_CLASS(xCSpawnData, xISerializable, 0x0C3A5FADu);

public:
    static void StaticConstructor(xCMetaClass& meta);
    ~xCSpawnData() override = default;
};

// Shared settings of spawnables; object references held by derived settings
// resolve against the owning game object.
class xCSpawnableSettings : public xISerializable, public xCGoPtrOwnerRelay
{
    xMETA_CLASS(xCSpawnableSettings, xISerializable, 0x0C3A5FB0u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCSpawnableSettings() = default;
    // The copy has no owner.
    xCSpawnableSettings(xCSpawnableSettings const&) : xISerializable(), xCGoPtrOwnerRelay() {}
    ~xCSpawnableSettings() override = default;

    // The object becomes the references' owner.
    virtual void SetGoOwner(xCGameObject& object);
    // A new spawnable bound to these settings, not yet spawned.
    virtual xCSpawnable* NewSpawnable();
    virtual xCSpawnData* NewSpawnData();
    virtual void OnGameRegister() {}
    virtual void OnPostGameRegister() {}
    virtual void OnGameUnregister() {}

    // The settings as text to a file the user chooses; nothing without one.
    void UiSaveToFile();
    // The settings replaced by a chosen text file's content; nothing changes
    // without a file or when it cannot be read.
    void UiLoadFromFile();
    // The same with the file given.
    bool SaveToFile(xCTStr<char> const& path) const;
    bool LoadFromFile(xCTStr<char> const& path);

    xCGameObject* GetGoOwner() const { return m_pGoOwner; }

private:
    xCGameObject* m_pGoOwner = nullptr;
};

class xCSpawnable : public xCTNodeListNode<xCSpawnable, 0>
{
    xMETA_CLASS(xCSpawnable, xCNullClass, 0x0C3A5FAAu);

public:
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;

    xCSpawnable() = default;
    explicit xCSpawnable(xCSpawnableSettings* settings) : m_pSettings(settings) {}
    // A copy is in no list, has no spawner and tag 0; it keeps the settings.
    xCSpawnable(xCSpawnable const& other) : xCTNodeListNode<xCSpawnable, 0>(), m_pSettings(other.m_pSettings) {}
    xCSpawnable& operator=(xCSpawnable const&) = delete;
    virtual ~xCSpawnable() = default;

    virtual void Init(xCSpawnData&) {}
    virtual void Destroy() {}

    // Asks the spawner to despawn this spawnable at its next processing.
    void Despawn();

    xUInt32 GetTag() const { return m_u32Tag; }
    xCSpawner* GetSpawner() const { return m_pSpawner; }
    xCSpawnableSettings* GetSettings() const { return m_pSettings; }

private:
    friend class xCSpawner;

    xUInt32 m_u32Tag = 0;
    xCSpawner* m_pSpawner = nullptr;
    xCSpawnableSettings* m_pSettings = nullptr;
    // In its spawner's requests.
    bool m_bDespawnRequested = false;
};

// Owns what it spawns: despawning destroys and frees a spawnable.
class xCSpawner : public xCTNodeListNode<xCSpawner, 0>
{
    xMETA_CLASS(xCSpawner, xCNullClass, 0x0C3BAA69u);

public:
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;

    xCSpawner() = default;
    xCSpawner(xCSpawner const&) = delete;
    xCSpawner& operator=(xCSpawner const&) = delete;
    // Despawns what it still owns.
    virtual ~xCSpawner();

    virtual void Init() {}
    virtual void Destroy() { DespawnAll(); }

    // A new spawnable of the settings, first in the list, with this
    // spawner's tag, initialised with the data.
    xCSpawnable* SpawnObject(xCSpawnableSettings& settings, xCSpawnData& data);
    // At once; a spawnable this spawner does not hold (or null) is left alone.
    void DespawnObject(xCSpawnable* spawnable);
    // Deferred to ProcessDespawnRequest.
    void AskDespawn(xCSpawnable& spawnable);
    // Despawns each requested spawnable this spawner still holds, once.
    void ProcessDespawnRequest();
    // Despawns everything and drops the pending requests.
    void DespawnAll();

    bool IsEmpty() const { return m_oSpawned.IsEmpty(); }
    unsigned ComputeSpawned() const { return m_oSpawned.GetCount(); }
    xCTNodeList<xCSpawnable, 0> const& GetSpawned() const { return m_oSpawned; }
    unsigned GetPendingRequestsCount() const { return m_vpDespawnRequests.GetCount(); }

    xUInt32 m_u32Tag = 0;

private:
    void _Despawn(xCSpawnable& spawnable);
    void _DropRequests();

    xCTNodeList<xCSpawnable, 0> m_oSpawned;
    xCTVector<xCSpawnable*> m_vpDespawnRequests;
};
