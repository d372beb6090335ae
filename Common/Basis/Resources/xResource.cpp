// The resource base: the default slots, loading (source or cooked variant),
// events and locks.
#include "Common/Basis/Resources/xResource.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaItemUserData.h"
#include "Common/Basis/Resources/xResourceCooking.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Application/xApplication.h"
#include "Common/Kernel/Files/xDirectory.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Diagnostics/xLog.h"

// Carries a resource from a load request through installing to release, with each step split
// between a fixed part here and virtual hooks that a class overrides. LoadResource asks the
// platform first, then picks the cooked file or the source entry and marks the content changed
// after a successful load. InstallResource and UninstallResource wrap the hooks to keep the
// installed flag in step with their results. The entry pointer gives a resource its name, and a
// shared dynamic entry stands in when there is none. Listeners are called by a loop that lets them
// be removed while it runs, and per-class data such as file patterns and the editor lives on the
// meta class.
xREGISTER_CLASS(xIResource);
xREGISTER_CLASS(xIResourceAccess);

xIResource::xIResource()
    : m_oRequest(0), m_bLocked(false), m_bLoadedDefault(false), m_bSkipped(false), m_eLoadState(ELoadState::eNotLoaded),
      m_u32Installed(0), m_bUninstalledByContextLoss(false), m_u32ReleaseWhenUnused(0), m_pEntry(nullptr), m_pOwner(nullptr),
      m_uNextCall(xCt::uMax)
{
}

// Deletes just the entry made by _SetUnresolved. An entry set through SetArchiveEntry is not owned
// here and stays untouched.
xIResource::~xIResource() { delete m_pOwnEntry; }

void xIResource::_SetUnresolved(xCTStr<char> const& archive, xCTStr<char> const& path)
{
    // A second call replaces the earlier private entry, so anyone still holding a reference from
    // GetArchiveEntry to it is left with a dangling one.
    delete m_pOwnEntry;
    m_pOwnEntry = new xCArchiveEntry(nullptr, xCTStr<char>(), path);
    m_pEntry = m_pOwnEntry;
    m_sUnresolvedArchive = archive;
}

void xIResource::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Resource"_xs).Version(1, 1);
    // The pattern on the base class matches any file. A derived class adds its own patterns to its
    // own meta class.
    xIResource::RegisterResourceFileExtensions(meta, "*.*"_xs);
    xMETA_GETTER_PROPERTY(oClass, 22892710, Ui_GetName).SetLabel("Resource name"_xs);
    xMETA_PROPERTY(oClass, 22890428, Ui_GetLocked, Ui_SetLocked).SetLabel("Lock"_xs);
}

bool xIResource::Serialize(xISerializer&) { return true; }

// Appends to the name and does not clear it first, so a caller can put a prefix in front.
void xIResource::BuildShortName(xCTString<char>& name) const
{
    if (m_pEntry)
    {
        name.AddStr(m_pEntry->GetResourceId());
        return;
    }
    name.AddStr("[dynamic "_xs);
    if (xIMetaClass const* pClass = GetMetaClass())
        name.AddStr(pClass->GetLabel());
    name.AddChar(']');
}

void xIResource::Lock() { m_bLocked = true; }
void xIResource::InvalidateAllLockFlags() {}
void xIResource::Unlock() { m_bLocked = false; }

// Adds the size of the object itself, as its meta class gives it. Memory that a class holds
// through pointers has to be added by its override.
void xIResource::EstimateMemorySize(unsigned int& ram, unsigned int&) const
{
    if (xIMetaClass const* pClass = GetMetaClass())
        ram += pClass->GetObjectSizeAndAlign().m_uSize;
}

xCTString<char> xIResource::DumpInfo() const { return xCTString<char>(); }

bool xIResource::ReinstallAfterHardwareContextRestored()
{
    m_bUninstalledByContextLoss = false;
    return true;
}

void xIResource::GetDependantResources(xCTVector<xCResourceRef>& references)
{
    // A resource without an entry has no reference that could find it again, so it adds nothing.
    if (!m_pEntry)
        return;
    xCResourceRef const oOwn = ComputeResourceRef();
    for (xCResourceRef const& oReference : references)
        if (oReference == oOwn)
            return;
    references.AddCopy(oOwn);
}

// The hooks below are neutral defaults. Install and Uninstall succeed, so a class with no device
// objects still gets its installed flag set and cleared by the wrappers.
bool xIResource::Install() { return true; }
bool xIResource::Uninstall() { return true; }
// False here means that a class without its own reader ends up as a failed load, not as an empty
// resource that looks loaded.
bool xIResource::LoadFromEntry() { return false; }
void xIResource::FreeRamData() {}
// IsDefaultContent reads nothing but this flag, so an override that fills in default content must
// still call this base method.
void xIResource::LoadDefault() { m_bLoadedDefault = true; }
void xIResource::LoadSkipped() { m_bSkipped = true; }

// Resets the state flags without calling Uninstall. Device objects have to be released before
// this, as the installed flag no longer tells of them afterwards.
void xIResource::Unload()
{
    m_eLoadState = ELoadState::eNotLoaded;
    m_u32Installed = 0;
    m_bLoadedDefault = false;
}

bool xIResource::UsesCooking() const { return false; }

bool xIResource::LoadFromCooking(xCTStr<char> const& path) { return xISerializable::LoadContentFromFile(*this, path, true); }

namespace
{
// The cooking extension of the entry's source: its settings may name another
// than ".gen" under "<Class>DefaultCooking".
xCTString<char> _GetCookingExtension(xIMetaClass const& resourceClass, xCArchiveEntry const& entry, xCConfigFileSet& settings)
{
    xCTString<char> sExtension(c_sGenCookExtension);
    // Without a source path there are no settings files to look for, so the default extension
    // stands.
    if (entry.GetFilePath().IsEmpty())
        return sExtension;
    xCResourceCookingInfo::ConfigureConfigFileSet(entry.GetFilePath(), settings, &xCCookingPlatform::PfmEditor);
    xCTString<char> sKey(_xGetResourceClassShortName(resourceClass));
    sKey.AddStr("DefaultCooking"_xs);
    // The section named after the file comes before the general one. For a class "xCTexture" and
    // the id "Town/wall.tga", the key "TextureDefaultCooking" is looked up in [wall.tga], then in
    // [All].
    xCTStr<char> const aSections[] = {xFilePath::GetFileName(entry.GetResourceId()), "All"_xs};
    xCTString<char> sValue;
    // An empty value in the settings counts as no choice and keeps the default extension.
    if (xCResourceCookingInfo::ReadString(settings, xCTBuffer<xCTStr<char> const>(aSections, 2), sKey.Sz(), sValue) &&
        !sValue.IsEmpty())
        sExtension = sValue;
    return sExtension;
}
} // namespace

bool xIResource::LoadResource(bool useCooking)
{
    // The platform is told before any file is read. Answer 1 frees memory and then goes on with
    // the load, while answer 2 gives the load up and marks the resource as skipped.
    int const iAnswer = xPlatform::NotifyProcessUpdate(1.0f);
    if (iAnswer == 1)
    {
        if (xIApplication* pApplication = xIApplication::GetInstance())
            pApplication->OnLowMemory();
    }
    else if (iAnswer == 2)
    {
        LoadSkipped();
        return false;
    }

    xCArchiveEntry const& oEntry = GetArchiveEntry();
    xIMetaClass const* pClass = GetMetaClass();
    if (!pClass)
        return false;
    xCArchiveManager* pArchives = xCArchiveManager::GetInstance();
    // With the cache in use, the cooked name stored on the entry is tried first. If that file
    // fails to load, control falls through to the ordinary path below.
    if (pArchives && pArchives->GetUseCache() && UsesCooking())
    {
        xCTString<char> sName;
        _xBuildCookedFileNameUsingCache(oEntry, *pClass, sName);
        // An entry with no stored cooked name ends the load here. The source is not tried in its
        // place.
        if (sName.IsEmpty())
            return false;
        if (LoadFromCooking(sName))
        {
            InvalidateAllLockFlags();
            return true;
        }
    }

    // The cooking information keeps a pointer to these settings, so they are declared before it
    // and outlive it.
    xCConfigFileSet oSettings;
    xCTString<char> const sExtension = _GetCookingExtension(*pClass, oEntry, oSettings);
    xCResourceCookingInfo const oInfo(*pClass, oEntry, sExtension, c_sCookingFolder, oSettings);
    bool const bLoaded = useCooking ? LoadFromCooking(oInfo.GetCookedFilePath()) : LoadFromEntry();
    // Freshly loaded content differs from whatever was installed before, so all of it is marked
    // changed.
    if (bLoaded)
        InvalidateAllLockFlags();
    return bLoaded;
}

xCArchiveEntry const& xIResource::GetArchiveEntry() const { return m_pEntry ? *m_pEntry : g_oDynamicEntry; }

xCTString<char> const& xIResource::GetArchiveId() const
{
    // The unresolved name goes first because the private entry has no archive. Without this test,
    // such a resource would report the dynamic id and lose the name of the archive it was asked
    // from.
    if (!m_sUnresolvedArchive.IsEmpty())
        return m_sUnresolvedArchive;
    if (m_pEntry && m_pEntry->GetArchive())
        return m_pEntry->GetArchive()->GetId();
    return g_oDynamicEntry.GetResourceId();
}

xCTString<char> const& xIResource::GetStreamId() const { return GetArchiveEntry().GetResourceId(); }

xCResourceRef xIResource::ComputeResourceRef() const { return xCResourceRef(GetArchiveId(), GetStreamId(), nullptr); }

void xIResource::Ui_SetLocked(bool locked)
{
    // Acts on a change of state only, so setting the same value twice does not run the class's
    // Lock or Unlock again.
    if (locked && !m_bLocked)
    {
        // Lock clears the change marks, so marking everything changed has to come second. In the
        // other order the marks would be lost and Unlock would find nothing to install again.
        Lock();
        InvalidateAllLockFlags();
    }
    else if (!locked && m_bLocked)
        Unlock();
}

bool xIResource::InstallResource()
{
    bool const bInstalled = Install();
    // A failed Install leaves the flag as it was.
    if (bInstalled)
        m_u32Installed = 1;
    return bInstalled;
}

bool xIResource::UninstallResource(bool contextLoss)
{
    // Stored before the hook runs, so an Uninstall override can already ask whether the context
    // was lost.
    m_bUninstalledByContextLoss = contextLoss;
    bool const bUninstalled = Uninstall();
    if (bUninstalled)
        m_u32Installed = 0;
    return bUninstalled;
}

void xIResource::AddEventCallback(xTEventCall const& call) { m_vEventCalls.AddCopy(call); }

// Removes the first equal callback and returns false when there is none. A callback added twice
// has to be removed twice.
bool xIResource::RemoveEventCallback(xTEventCall const& call)
{
    unsigned const uIndex = m_vEventCalls.Find(call);
    if (uIndex == xCt::uMax)
        return false;
    m_vEventCalls.Remove(uIndex);
    // Keeps the sending loop on the listener that followed the removed one.
    if (m_uNextCall != xCt::uMax && uIndex + 1 <= m_uNextCall)
        --m_uNextCall;
    return true;
}

void xIResource::_SendEvent(xUInt32 type)
{
    if (m_uNextCall != xCt::uMax)
    {
        // A nested send would lose the outer loop's place.
        xLog(xSLogLevel::Error, "xResource",
             "event %u refused: an event is already being sent ((*this).m_uNextCall != xCt::uMax)", unsigned(type));
        return;
    }
    // One event object is shared by the listeners, so a change that one makes to it is seen by
    // those after it.
    xCRscEvent oEvent(*this, type);
    // The count is read again on each pass because listeners may change the list. With A, B and C,
    // B runs at 2. If it removes itself the index drops to 1, the loop raises it to 2, and C, now
    // second, is called next.
    for (m_uNextCall = 1; m_uNextCall <= m_vEventCalls.GetCount(); ++m_uNextCall)
    {
        // Works on a copy, since the listener may remove its own element from the list while it is
        // still running.
        xTEventCall const oCall = m_vEventCalls[m_uNextCall - 1];
        oCall(oEvent);
    }
    // Ends the sending state, without which each later event would be refused. It writes to the
    // resource, so no listener may destroy the resource during an event.
    m_uNextCall = xCt::uMax;
}

void xIResource::ForceDiskReload()
{
    if (!m_pEntry || !m_pEntry->GetArchive())
        return;
    xCArchiveManager* pArchives = xCArchiveManager::GetInstance();
    if (!pArchives)
        return;
    // The archive is looked up again by its id and must still hold the entry. Otherwise the
    // resource keeps its present content.
    xCArchive* pArchive = pArchives->FindArchive(m_pEntry->GetArchive()->GetId(), true);
    if (!pArchive || !pArchive->FindEntry(m_pEntry->GetResourceId()))
        return;
    xIMetaClass const* pClass = GetMetaClass();
    xILibrary* pLibrary = pClass ? xCLibraryManager::GetAttachedLibrary(*pClass) : nullptr;
    if (pLibrary)
        pLibrary->ReloadResource(*this);
}

void xIResource::_Release()
{
    // Stops the unsigned count from wrapping round when it is already zero.
    if (m_u32RefCount == 0)
        return;
    // Nothing of the object is touched after the owner is told, which leaves the owner free to
    // delete it in that call.
    if (--m_u32RefCount == 0 && m_pOwner)
        m_pOwner->ObjectRefCountReachedZero(*this);
}

bool xIResource::_CreateCookingFolderIfNeeded(xCTStr<char> const& path)
{
    xCTString<char> const sFolder = xFilePath::GetDirectory(path);
    // A bare file name has no folder part, so there is nothing to create and this counts as
    // success.
    if (sFolder.IsEmpty())
        return true;
    return xCreateDirectory(sFolder, xSDirectoryCreate::eIfMissing, true);
}

namespace
{
// The lookups below cast what they find under an id without checking it, so each of the two ids
// must be used with its own data type only.
constexpr xUInt32 c_uFileExtensionsUserDataId = 4467238;
using xCExtensionsUserData = xCTMetaItemUserData<xCTString<char>>;
constexpr xUInt32 c_uFileEditorUserDataId = 107191336;
using xCEditorUserData = xCTMetaItemUserData<xIResourceEditor*>;
} // namespace

void xIResource::RegisterResourceFileExtensions(xIMetaClass& resourceClass, xCTStr<char> const& patterns)
{
    if (auto* pData = static_cast<xCExtensionsUserData*>(resourceClass.FindUserData(c_uFileExtensionsUserDataId)))
    {
        // Later patterns are joined to the earlier ones: "*.tga" followed by "*.png" gives
        // "*.tga;*.png". Repeated patterns are not filtered out.
        pData->Grab().AddChar(';');
        pData->Grab().AddStr(patterns);
        return;
    }
    resourceClass.AddUserData(*new xCExtensionsUserData(c_uFileExtensionsUserDataId, xCTString<char>(patterns)));
}

xCTString<char> const* xIResource::TryGetResourceFileExtensions(xIMetaClass const& resourceClass)
{
    auto const* pData = static_cast<xCExtensionsUserData const*>(resourceClass.FindUserData(c_uFileExtensionsUserDataId));
    return pData ? &pData->Get() : nullptr;
}

void xIResource::RegisterResourceFileEditor(xIMetaClass& resourceClass, xIResourceEditor& editor)
{
    if (auto* pData = static_cast<xCEditorUserData*>(resourceClass.FindUserData(c_uFileEditorUserDataId)))
    {
        // The last editor registered wins. Just the pointer is kept, so an editor must unregister
        // before it is destroyed.
        pData->Grab() = &editor;
        return;
    }
    resourceClass.AddUserData(*new xCEditorUserData(c_uFileEditorUserDataId, &editor));
}

void xIResource::UnregisterResourceFileEditor(xIMetaClass& resourceClass, xIResourceEditor& editor)
{
    auto const* pData = static_cast<xCEditorUserData const*>(resourceClass.FindUserData(c_uFileEditorUserDataId));
    // If editor A was replaced by editor B, a late unregistration of A finds B here and leaves it
    // in place.
    if (pData && pData->Get() == &editor)
        resourceClass.RemoveUserDataValue(c_uFileEditorUserDataId);
}

xIResourceEditor* xIResource::TryGetResourceFileEditor(xIMetaClass const& resourceClass)
{
    auto const* pData = static_cast<xCEditorUserData const*>(resourceClass.FindUserData(c_uFileEditorUserDataId));
    return pData ? pData->Get() : nullptr;
}

xCRscLocker::~xCRscLocker()
{
    if (m_pResource)
    {
        m_pResource->Unlock();
        m_pResource = nullptr;
    }
}

void xCRscLocker::Lock(xIResource& resource)
{
    m_pResource = &resource;
    m_pResource->Lock();
}

void xCRscLocker::Lock()
{
    if (m_pResource)
        m_pResource->Lock();
}

// Keeps the pointer, so Lock() can open the same resource again. The destructor still calls Unlock
// after this, so a class's Unlock must cope with a resource that is already unlocked.
void xCRscLocker::Unlock()
{
    if (m_pResource)
        m_pResource->Unlock();
}
