// Spawnables: the spawner's immediate and deferred despawning, the settings'
// owner and their text files.
#include "Common/Game/Objects/xSpawnable.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFileContent.h"
#include "Common/Kernel/Files/xPlatformFiles.h"
#include "Common/Kernel/Strings/xString.h"

#include <typeinfo>

// Creates spawnables from shared settings, keeps them in their spawner's list and frees them
// either at once or from a queue of requests. A spawnable's Despawn only queues it; the object
// lives on until ProcessDespawnRequest runs, or until the spawner despawns it directly. Both ways
// end in _Despawn, the one place that unlinks and deletes. The back pointer m_pSpawner marks
// ownership, and m_bDespawnRequested keeps a spawnable from being queued twice.
xREGISTER_CLASS(xCSpawnData);
xREGISTER_CLASS(xCSpawnableSettings);
xREGISTER_CLASS(xCSpawnable);
xREGISTER_CLASS(xCSpawner);

namespace
{
xCTStr<char> const c_sChooserTitle = "Choose file"_xs;
xCTStr<char> const c_sChooserFilter = "All Files/*.*"_xs;

xIMetaClass* _FindByType(std::type_info const& type)
{
    // Callers pass typeid(*this), the dynamic type, so a derived class is looked up as itself
    // without overriding GetMetaClass.
    return xCMetaClassLister::GrabInstance().TryFindMetaClassByType(type);
}
xUInt32 _IdOf(xIMetaClass const* meta) { return meta ? meta->GetId() : 0u; }
} // namespace

// Spawn data and settings.

void xCSpawnData::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Spawn Data"_xs).Version(1, 0); }

void xCSpawnableSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Spawnable Settings"_xs).Version(1, 0);
    xMETA_METHOD(oClass, 1674683u, UiSaveToFile);
    xMETA_METHOD(oClass, 1674483u, UiLoadFromFile);
}

void xCSpawnableSettings::SetGoOwner(xCGameObject& object)
{
    SetActualOwner(&object);
    m_pGoOwner = &object;
}

xCSpawnable* xCSpawnableSettings::NewSpawnable() { return new xCSpawnable(this); }

xCSpawnData* xCSpawnableSettings::NewSpawnData() { return new xCSpawnData(); }

void xCSpawnableSettings::UiSaveToFile()
{
    xCTString<char> sText;
    // The text is made before the dialog opens, so a failed copy ends the command without asking
    // for a file.
    if (!CopyInstanceToString(*this, sText))
        return;
    xCTString<char> const sPath = xPlatform::FileChooserDialog(c_sChooserTitle, c_sChooserFilter, xCTStr<char>(), true);
    if (!sPath.IsEmpty())
        xWriteTextFile(sPath, sText);
}

void xCSpawnableSettings::UiLoadFromFile()
{
    xCTString<char> const sPath = xPlatform::FileChooserDialog(c_sChooserTitle, c_sChooserFilter, xCTStr<char>(), false);
    if (!sPath.IsEmpty())
        LoadFromFile(sPath);
}

bool xCSpawnableSettings::SaveToFile(xCTStr<char> const& path) const
{
    xCTString<char> sText;
    return CopyInstanceToString(*this, sText) && xWriteTextFile(path, sText);
}

bool xCSpawnableSettings::LoadFromFile(xCTStr<char> const& path)
{
    xCTString<char> sText;
    if (!xGetTextFileContent(path, sText))
        return false;
    // The settings are unregistered while their old values are still in place, then registered
    // again with what was read. Registration follows a failed paste too, so the calls stay paired;
    // an unreadable file returns before any of this.
    OnGameUnregister();
    bool const bPasted = PasteInstanceFromString(sText, *this);
    if (!bPasted)
        xLog(xSLogLevel::Error, "xSpawnable", "the settings could not be read from %s", path.Sz());
    OnGameRegister();
    OnPostGameRegister();
    return bPasted;
}

// Spawnables.

xIMetaClass* xCSpawnable::GetMetaClass() const { return _FindByType(typeid(*this)); }

xUInt32 xCSpawnable::GetClassId() const { return _IdOf(GetMetaClass()); }

void xCSpawnable::Despawn()
{
    if (m_pSpawner)
        m_pSpawner->AskDespawn(*this);
}

// Spawners.

xIMetaClass* xCSpawner::GetMetaClass() const { return _FindByType(typeid(*this)); }

xUInt32 xCSpawner::GetClassId() const { return _IdOf(GetMetaClass()); }

xCSpawner::~xCSpawner() { DespawnAll(); }

xCSpawnable* xCSpawner::SpawnObject(xCSpawnableSettings& settings, xCSpawnData& data)
{
    xCSpawnable* const pSpawnable = settings.NewSpawnable();
    if (!pSpawnable)
        return nullptr;
    pSpawnable->m_u32Tag = m_u32Tag;
    m_oSpawned.AddFirst(*pSpawnable);
    // Set before Init, so Init may already call Despawn; the request is queued and the returned
    // pointer stays valid until the queue is processed.
    pSpawnable->m_pSpawner = this;
    pSpawnable->Init(data);
    return pSpawnable;
}

void xCSpawner::DespawnObject(xCSpawnable* spawnable)
{
    if (!spawnable || spawnable->m_pSpawner != this)
        return;
    // A request for it would name freed memory.
    if (spawnable->m_bDespawnRequested)
    {
        unsigned const uRequest = m_vpDespawnRequests.Find(spawnable);
        // The entry is blanked, not removed, because ProcessDespawnRequest may be walking the
        // vector by index and a removal would shift the entries still to come.
        if (uRequest != xCt::uMax)
            m_vpDespawnRequests[uRequest] = nullptr;
    }
    _Despawn(*spawnable);
}

void xCSpawner::AskDespawn(xCSpawnable& spawnable)
{
    // Each live spawnable of this spawner once: the requests never name
    // another spawner's spawnable nor a freed one.
    if (spawnable.m_pSpawner != this || spawnable.m_bDespawnRequested)
        return;
    spawnable.m_bDespawnRequested = true;
    m_vpDespawnRequests.AddCopy(&spawnable);
}

void xCSpawner::ProcessDespawnRequest()
{
    // The count is read again: a spawnable's Destroy may ask for more, and
    // despawning one at once clears its entry.
    for (unsigned u = 0; u < m_vpDespawnRequests.GetCount(); ++u)
        if (xCSpawnable* const pSpawnable = m_vpDespawnRequests[u])
        {
            // Blanked before despawning, so that a nested ProcessDespawnRequest called from
            // Destroy cannot meet the same pointer again.
            m_vpDespawnRequests[u] = nullptr;
            _Despawn(*pSpawnable);
        }
    _DropRequests();
}

void xCSpawner::DespawnAll()
{
    // The head is fetched anew each time, since Destroy may despawn other spawnables and a saved
    // next pointer could then name a freed one.
    while (xCSpawnable* const pFirst = m_oSpawned.GetFirst())
        DespawnObject(pFirst);
    _DropRequests();
}

void xCSpawner::_Despawn(xCSpawnable& spawnable)
{
    // Ownership is cleared and the spawnable unlinked before Destroy runs. A Despawn or
    // DespawnObject call made for it from inside Destroy therefore does nothing, and a nested
    // DespawnAll no longer finds it, so it is deleted once.
    spawnable.m_pSpawner = nullptr;
    spawnable.m_bDespawnRequested = false;
    m_oSpawned.Remove(spawnable);
    spawnable.Destroy();
    spawnable.m_u32Tag = 0;
    delete &spawnable;
}

void xCSpawner::_DropRequests() { m_vpDespawnRequests.Clear(); }
