// Libraries: requests, sharing by count, default resources, flushes, reloads
// and context loss.
#include "Common/Basis/Resources/xLibrary.h"

#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Threads/xFastMutex.h"

// Serves requests for resources of one class and keeps what it has made in three lists: file
// resources, dynamic resources and those pending destruction. A request first tries a file
// resource that already exists, then the archive, its fallback and a search by file name, and ends
// on default content, so the handle is pointed at a resource on each path. When a count reaches
// zero nothing is destroyed at once: the resource moves to the pending list or stays for reuse,
// and the flush calls destroy it later. Reloads and context loss work on the same objects in
// place, so handles to them stay valid. Installing is tracked apart from loading throughout, and a
// resource is uninstalled before it is unloaded.
xUInt32 xILibrary::ms_uInternalUnnamedResourceCounter = 0;

namespace
{
// Distinct references named before the rest go unnamed.
constexpr unsigned c_uMaxNamedDefaults = 256;

// A reference answered with the library's default content is named once, with
// its class and why: nothing else says why a room draws untextured.
void _LogDefaultAnswer(xILibrary const& library, xCResourceRef const& reference, char const* reason)
{
    xIMetaClass const* const pClass = library.GetResourceMetaClass();
    xCTString<char> sName;
    reference.Format(sName);
    sName.AddStr(" ("_xs);
    sName.AddStr(pClass ? xCTStr<char>(pClass->GetName()) : xCTStr<char>("?"));
    sName.AddChar(')');
    // Hashes of the names, in plain static storage: it outlives the engine's
    // pools, which end before the process does.
    xUInt64 uHash = 14695981039346656037ull;
    // Xor then multiply for each byte makes the order of the letters count. The class name is part
    // of the text, so the same path asked for by two classes is named twice.
    for (unsigned i = 0; i < sName.GetLength(); ++i)
        uHash = (uHash ^ xByte(sName[i])) * 1099511628211ull;
    static xCFastMutex s_oMutex;
    static xUInt64 s_au64Named[c_uMaxNamedDefaults];
    static unsigned s_uNamed = 0;
    s_oMutex.Lock();
    // s_uNamed runs from 0 to 257. At 0 to 255 a new hash is stored and named; at 256 a new one is
    // not stored but still raises the count to 257, which gives the closing message once; at 257
    // bNew starts false and nothing more is logged.
    bool bNew = s_uNamed <= c_uMaxNamedDefaults;
    for (unsigned i = 0; bNew && i < s_uNamed && i < c_uMaxNamedDefaults; ++i)
        bNew = s_au64Named[i] != uHash;
    bool const bNamed = bNew && s_uNamed < c_uMaxNamedDefaults;
    if (bNamed)
        s_au64Named[s_uNamed] = uHash;
    if (bNew)
        ++s_uNamed;
    // The two flags carry the decision out, so the log call runs with the mutex released.
    s_oMutex.Unlock();
    if (bNamed)
        xLog(xSLogLevel::Warn, "xLibrary", "%s holds its class's default content: %s", sName.Sz(), reason);
    else if (bNew)
        xLog(xSLogLevel::Warn, "xLibrary", "more references hold their class's default content; they are not named");
}

// Works on a copy; the reference's own path keeps its slashes.
xCTString<char> _ForwardSlashes(xCTStr<char> const& path)
{
    xCTString<char> sPath(path);
    sPath.Replace('\\', '/');
    return sPath;
}

// The entry's archive id and resource id against a reference, letter case ignored.
bool _EntryMatches(xIResource const& resource, xCTStr<char> const& archive, xCTStr<char> const& path)
{
    // Slashes are not folded here: FindResource and ReloadResource pass a path that has been
    // through _ForwardSlashes.
    return _xArchiveEqualsInsensitive(resource.GetStreamId(), path) && _xArchiveEqualsInsensitive(resource.GetArchiveId(), archive);
}

// A name found by file name must start the resource id or follow a "/", so
// that "x.png" does not take "myx.png".
bool _EndsWithFileName(xCTStr<char> const& resourceId, xCTStr<char> const& fileName)
{
    // The length test also keeps the subtraction below from wrapping around. For "textures/x.png"
    // and "x.png" the start is 14 - 5 = 9 and character 8 is "/", so it matches; for "myx.png" the
    // start is 2 and character 1 is "y", so it does not.
    if (fileName.IsEmpty() || resourceId.GetLength() < fileName.GetLength())
        return false;
    unsigned const uStart = resourceId.GetLength() - fileName.GetLength();
    if (!_xArchiveEqualsInsensitive(xCTStr<char>(resourceId.Sz() + uStart, fileName.GetLength()), fileName))
        return false;
    return uStart == 0 || resourceId[uStart - 1] == '/';
}

// Over every archive from the newest, each listed first when it waits for its
// first lookup; entries from the newest too.
xCArchiveEntry* _FindEntryByFileName(xCTStr<char> const& fileName)
{
    xCArchiveManager* pArchives = xCArchiveManager::GetInstance();
    if (!pArchives)
        return nullptr;
    xCArchiveManager::xCArchiveList const& vArchives = pArchives->GetArchivesList();
    // The test reads the index before lowering it, so the unsigned loop ends after index 0 and an
    // empty list is skipped.
    for (unsigned a = vArchives.GetCount(); a-- > 0;)
    {
        xCArchive::xCEntryList const& vEntries = vArchives[a]->GrabResourcesList();
        for (unsigned e = vEntries.GetCount(); e-- > 0;)
            if (_EndsWithFileName(vEntries[e]->GetResourceId(), fileName))
                return vEntries[e];
    }
    return nullptr;
}
} // namespace

// Priority 1 is the sort key RegisterAllLibraries sees unless SetPriority changes it. With eNone
// the loss of a graphics context does not reach the library until SetHardwareContext names that
// context.
xILibrary::xILibrary(bool)
    : m_eHardwareContext(EHardwareRessourceContext::eNone), m_iPriority(1), m_oDefaultReference(nullptr), m_pDefaultResource(nullptr)
{
}

xILibrary::~xILibrary() {}

bool xILibrary::_UseCooking(xIResource const& resource)
{
    return !resource.GetRequest().HasFlags(xCRscRequest::eNoCooking) && resource.UsesCooking();
}

void xILibrary::_PointHandleAt(xCTResourcePtr<xIResource>& handle, xIResource& resource) { handle.Set(&resource); }

// Dynamic references get a new resource each time, file references go through the lists and
// archives, and whatever is still without a resource at the end, a directory path included, gets
// the class's shared default. The count returned is read after the handle has been set.
int xILibrary::_RequestResource(xCResourceRef const& reference, xCRscRequest const& request, xCTResourcePtr<xIResource>& handle,
                                xCEventNode* node)
{
    xIResource* pResource = nullptr;
    if (reference.IsDynamic())
    {
        ++ms_uInternalUnnamedResourceCounter;
        pResource = _CreateResource();
        pResource->SetRequest(request);
        // Nothing is loaded for a dynamic resource, so it is marked as loaded by hand; its content
        // is up to whoever asked for it.
        pResource->SetResourceState(xIResource::ELoadState::eLoaded);
        if (request.HasFlags(xCRscRequest::eInstall) && pResource->Install())
            pResource->SetInstalled(true);
        // The list a resource is linked in is what ObjectRefCountReachedZero looks at to decide
        // its fate.
        m_oDynamicResources.AddFirst(*pResource);
    }
    else if (!xFilePath::IsDirectorySyntax(reference.GetPath()))
    {
        pResource = FindResource(reference, request);
        xCArchiveManager* const pArchives = xCArchiveManager::GetInstance();
        // Default content kept for an archive that has been loaded since
        // gives way to what the archive holds.
        if (pResource && pResource->IsUnresolved() && pArchives &&
            pArchives->FindArchive(reference.GetArchiveName(), true))
            pResource = nullptr;
        if (!pResource)
        {
            xCArchive* pArchive = pArchives ? pArchives->FindArchive(reference.GetArchiveName(), true) : nullptr;
            // A reference into the default archive is not looked up there; it drops through to the
            // shared default resource.
            if (pArchive && !_xArchiveEqualsInsensitive(pArchive->GetId(), xCTStr<char>(g_DefaultArchiveId)))
                return _RequestResource(*pArchive, reference, request, handle, node);
            // With an empty path there is no name worth keeping, so such a reference also ends on
            // the shared default resource.
            if (!pArchive && !reference.GetPath().IsEmpty())
            {
                xCTString<char> sReason;
                sReason.Print("no archive \"%s\" is loaded", xCTString<char>(reference.GetArchiveName()).Sz());
                _LogDefaultAnswer(*this, reference, sReason.Sz());
                // Default content under the name asked for: whoever saves
                // the handle's reference writes what it was given.
                pResource = _CreateUnresolvedResource(reference, request);
            }
        }
    }
    if (!pResource)
        pResource = LoadAndReturnDefaultRessource();
    _PointHandleAt(handle, *pResource);
    return int(pResource->GetRefCount());
}

// The fallback is followed before the search by file name and before an entry is added, so the
// search flag and the new entry take effect only in the last archive of the fallback chain. A path
// found nowhere still gets a resource, with default content.
int xILibrary::_RequestResource(xCArchive& archive, xCResourceRef const& reference, xCRscRequest const& request,
                                xCTResourcePtr<xIResource>& handle, xCEventNode* node)
{
    xCArchiveEntry* pEntry = archive.FindEntry(reference.GetPath());
    if (!pEntry && archive.GetFallback())
        return _RequestResource(*archive.GetFallback(), reference, request, handle, node);
    if (!pEntry && request.HasFlags(xCRscRequest::eSearchAllArchives))
    {
        xCTStr<char> sFileName = reference.GetPath().FindLast('/');
        // FindLast gives the tail from the last "/", which is then skipped: "a/b.png" becomes
        // "/b.png" and then "b.png". A path without "/" is used whole.
        sFileName = sFileName.IsEmpty() ? reference.GetPath().Str() : sFileName + 1u;
        xCArchiveEntry* pFound = _FindEntryByFileName(sFileName);
        if (pFound && pFound->GetArchive())
        {
            // The second round asks under the entry's own archive and id, so the resource is
            // shared with requests that name the entry directly.
            xCResourceRef const oFound(pFound->GetArchive()->GetId(), pFound->GetResourceId(), reference.GetResourceClass());
            return _RequestResource(*pFound->GetArchive(), oFound, request, handle, node);
        }
    }
    // An entry reached through a fallback archive or by file name is named
    // differently from the resource loaded for it: share that resource.
    if (pEntry)
        for (xIResource& oResource : m_oFileResources)
            if (oResource._GetEntry() == pEntry && oResource.GetRequest() == request)
            {
                // The request must be equal too: the same entry asked for with other flags gets a
                // resource of its own.
                _PointHandleAt(handle, oResource);
                return int(oResource.GetRefCount());
            }
    bool bNew = false;
    if (!pEntry)
    {
        // The new entry gives the default content the path that was asked for. The directory and
        // the path are joined as they stand, with no separator put between them.
        xCTString<char> sFilePath(archive.GetMainDirectory());
        sFilePath.AddStr(reference.GetPath());
        pEntry = &archive.AddEntry(sFilePath, reference.GetPath());
        bNew = true;
    }

    xIResource* pResource = _CreateResource();
    pResource->SetArchiveEntry(pEntry);
    pResource->SetRequest(request);
    bool bLoaded = false;
    if (!bNew)
    {
        // The state is set whatever the load returned; bLoaded alone decides whether default
        // content follows. An entry added just now is not tried at all.
        bLoaded = pResource->LoadResource(_UseCooking(*pResource));
        pResource->SetResourceState(xIResource::ELoadState::eLoaded);
    }
    bool const bDefault = bNew || !bLoaded;
    if (bDefault)
    {
        // The lock taken here is held across the install and given back near the end under the
        // same bDefault test. A return added in between must unlock as well.
        pResource->Lock();
        pResource->LoadDefault();
        pResource->InvalidateAllLockFlags();
    }
    // New resources go in at the front, so when one replaces unresolved default content of the
    // same name, FindResource meets the new one first. Handles to the old one keep it.
    m_oFileResources.AddFirst(*pResource);
    if (request.HasFlags(xCRscRequest::eInstall) && pResource->Install())
        pResource->SetInstalled(true);
    if (bDefault)
        pResource->Unlock();
    _PointHandleAt(handle, *pResource);
    return int(pResource->GetRefCount());
}

// Takes no count on what it finds, and a resource with count zero is found as well: this is how an
// unused resource comes back into use.
xIResource* xILibrary::FindResource(xCResourceRef const& reference, xCRscRequest const& request) const
{
    xCTString<char> const sPath = _ForwardSlashes(reference.GetPath());
    for (xIResource const& oResource : m_oFileResources)
        if (oResource.GetRequest() == request && _EntryMatches(oResource, reference.GetArchiveName(), sPath))
            return const_cast<xIResource*>(&oResource);
    return nullptr;
}

xIResource* xILibrary::_CreateUnresolvedResource(xCResourceRef const& reference, xCRscRequest const& request)
{
    xIResource* const pResource = _CreateResource();
    xCTString<char> const sPath = _ForwardSlashes(reference.GetPath());
    // The name is stored with forward slashes because FindResource compares against a converted
    // path. The next equal request then finds this resource, and it is neither built nor logged
    // again while the archive stays unloaded.
    pResource->_SetUnresolved(reference.GetArchiveName(), sPath);
    pResource->SetRequest(request);
    pResource->Lock();
    pResource->LoadDefault();
    pResource->InvalidateAllLockFlags();
    m_oFileResources.AddFirst(*pResource);
    if (request.HasFlags(xCRscRequest::eInstall) && pResource->Install())
        pResource->SetInstalled(true);
    pResource->Unlock();
    return pResource;
}

// Built on first need and shared from then on. It is linked like other file resources, so a flush
// can destroy it once unused; the pointer is then cleared and the next call builds another.
xIResource* xILibrary::LoadAndReturnDefaultRessource()
{
    if (m_pDefaultResource)
        return m_pDefaultResource;
    xIResource* pResource = _CreateResource();
    // Stored before the content is loaded, so a nested call during LoadDefault or Install gets
    // this resource instead of starting a second one.
    m_pDefaultResource = pResource;
    pResource->SetArchiveEntry(&xCArchiveManager::GetDefaultArchive().AddEntry(xCTStr<char>(g_DefaultResourceId), xCTStr<char>()));
    m_oDefaultReference.Set(xCTStr<char>(g_DefaultArchiveId), xCTStr<char>());
    pResource->LoadDefault();
    pResource->InvalidateAllLockFlags();
    if (pResource->Install())
        pResource->SetInstalled(true);
    m_oFileResources.AddFirst(*pResource);
    return pResource;
}

// Destruction is put off to FlushPendingResources. A dynamic resource goes to the pending list in
// every case, a file resource only when its release-when-unused value is 1; otherwise it stays
// listed with count zero until FlushFileResources.
void xILibrary::ObjectRefCountReachedZero(xCRefCountObject& object)
{
    xIResource& oResource = static_cast<xIResource&>(object);
    if (oResource.GetList() == &m_oDynamicResources)
    {
        // A resource is in one list at a time, so it is unlinked before it is added to the next.
        m_oDynamicResources.Remove(oResource);
        m_oPendingResources.AddFirst(oResource);
    }
    else if (oResource.GetList() == &m_oFileResources && oResource.GetReleaseWhenUnused() == 1)
    {
        m_oFileResources.Remove(oResource);
        m_oPendingResources.AddFirst(oResource);
    }
}

// Expects a resource already unlinked from its list, as _DestroyFromList leaves it. The reference
// is dead on return.
void xILibrary::_UninstallUnloadDestroyResource(xIResource& resource)
{
    if (resource.IsInstalled())
    {
        resource.SetUninstalledByContextLoss(false);
        if (resource.Uninstall())
            resource.SetInstalled(false);
    }
    // Without this LoadAndReturnDefaultRessource would go on handing out the destroyed resource.
    if (&resource == m_pDefaultResource)
        m_pDefaultResource = nullptr;
    if (resource.IsLoaded() || resource.IsLoadedDefault())
        resource.Unload();
    // Cuts the tie to this library before the destructor runs, so that a count change from here on
    // has no owner to report to.
    resource.SetOwner(nullptr);
    _DestroyResource(resource);
}

void xILibrary::_DestroyFromList(xIResource& resource)
{
    // Unlinked before it is unloaded, so that a search or walk started meanwhile does not meet a
    // half-destroyed resource. GetList is null for a resource in no list.
    if (xCResourceList* pList = static_cast<xCResourceList*>(resource.GetList()))
        pList->Remove(resource);
    _UninstallUnloadDestroyResource(resource);
}

// Returns false and changes nothing while the resource is still held.
bool xILibrary::FlushFileResource(xIResource& resource)
{
    if (resource.GetRefCount() != 0)
        return false;
    _DestroyFromList(resource);
    return true;
}

unsigned xILibrary::FlushFileResources()
{
    unsigned uCount = 0;
    xIResource* pResource = m_oFileResources.GetFirst();
    while (pResource)
    {
        // Read before the destruction, which frees pResource and its link. A resource already
        // passed whose last holder is destroyed later in the walk waits for another call.
        xIResource* const pNext = pResource->GetNext();
        if (pResource->GetRefCount() == 0)
        {
            _DestroyFromList(*pResource);
            ++uCount;
        }
        pResource = pNext;
    }
    return uCount;
}

unsigned xILibrary::FlushPendingResources()
{
    unsigned uCount = 0;
    // Destroying a resource may release others into this list: take from the front each time.
    while (xIResource* pResource = m_oPendingResources.GetFirst())
    {
        _DestroyFromList(*pResource);
        ++uCount;
    }
    return uCount;
}

// Counts are ignored, so handles that still point at these resources must not be used afterwards.
// The pending list is not walked; ClearAllLibraries flushes it afterwards.
void xILibrary::Clear()
{
    while (xIResource* pResource = m_oFileResources.GetFirst())
        _DestroyFromList(*pResource);
    while (xIResource* pResource = m_oDynamicResources.GetFirst())
        _DestroyFromList(*pResource);
}

// Stops at the first match, whatever its request. True means that a resource was found, not that
// its file loaded: a failed load leaves default content.
bool xILibrary::ReloadResource(xCResourceRef const& reference)
{
    xCTString<char> const sPath = _ForwardSlashes(reference.GetPath());
    for (xIResource& oResource : m_oFileResources)
        if (_EntryMatches(oResource, reference.GetArchiveName(), sPath))
        {
            ReloadResource(oResource);
            return true;
        }
    return false;
}

// The object keeps its address, so handles need no update; the two notifications bracket the time
// in which its content is gone.
void xILibrary::ReloadResource(xIResource& resource)
{
    resource.NotifyUnloading();
    // Remembered here because SetInstalled(false) wipes the answer before the end, where only a
    // resource that was installed is installed again.
    bool const bWasInstalled = resource.IsInstalled();
    if (bWasInstalled)
    {
        resource.SetUninstalledByContextLoss(false);
        if (resource.Uninstall())
            resource.SetInstalled(false);
    }
    if (resource.IsLoaded() || resource.IsLoadedDefault())
    {
        resource.Unload();
        if (resource.LoadResource(_UseCooking(resource)))
            resource.SetResourceState(xIResource::ELoadState::eLoaded);
        else
            resource.LoadDefault();
    }
    if (bWasInstalled && resource.Install())
        resource.SetInstalled(true);
    resource.NotifyReloaded();
}

void xILibrary::ReloadAll()
{
    // A resource on default content is left as it is; ReloadResource does not make this exception.
    for (xIResource& oResource : m_oFileResources)
        if (!oResource.IsLoadedDefault())
            ReloadResource(oResource);
}

// First half of a pair with ReloadInstall. The vector is added to, not emptied first, and takes
// plain pointers without a count, so no flush may destroy these resources before they are
// reloaded.
void xILibrary::UninstallUnloadAll(xCTVector<xIResource*>& resources)
{
    for (xIResource& oResource : m_oFileResources)
    {
        if (!oResource.IsLoaded() || oResource.IsLoadedDefault())
            continue;
        if (oResource.IsInstalled())
        {
            oResource.SetUninstalledByContextLoss(false);
            if (oResource.Uninstall())
                oResource.SetInstalled(false);
        }
        oResource.Unload();
        oResource.SetResourceState(xIResource::ELoadState::eNotLoaded);
        resources.AddCopy(&oResource);
    }
}

// Expects the list filled by UninstallUnloadAll, whose entries are neither loaded nor installed.
void xILibrary::ReloadInstall(xCTBuffer<xIResource*> const& resources)
{
    for (unsigned i = 0; i < resources.GetCount(); ++i)
    {
        xIResource& oResource = *resources[i];
        oResource.LoadResource(_UseCooking(oResource));
        oResource.SetResourceState(xIResource::ELoadState::eLoaded);
        if (oResource.Install())
            oResource.SetInstalled(true);
    }
}

void xILibrary::HardwareContextLost()
{
    for (xCResourceList* pList : {&m_oFileResources, &m_oDynamicResources})
        for (xIResource& oResource : *pList)
        {
            if (!oResource.IsInstalled())
                continue;
            // Set before Uninstall so that it can tell a lost context from an ordinary uninstall,
            // for which the other callers pass false. Resources that were not installed stay
            // unmarked, and the restore leaves them alone.
            oResource.SetUninstalledByContextLoss(true);
            if (oResource.Uninstall())
                oResource.SetInstalled(false);
        }
}

void xILibrary::HardwareContextRestored()
{
    // Takes up just the resources marked by HardwareContextLost; file resources of the default
    // archive are passed over.
    for (xIResource& oResource : m_oFileResources)
        if (oResource.IsUninstalledByContextLoss() && !_xArchiveEqualsInsensitive(oResource.GetArchiveId(), xCTStr<char>(g_DefaultArchiveId)))
            oResource.ReinstallAfterHardwareContextRestored();
    for (xIResource& oResource : m_oDynamicResources)
        if (oResource.IsUninstalledByContextLoss())
            oResource.ReinstallAfterHardwareContextRestored();
}

// A failed install is tried once more with default content in place of the real one. False means
// that this failed too.
bool xILibrary::_InstallResourceNow(xIResource& resource)
{
    bool bInstalled = resource.Install();
    if (!bInstalled)
    {
        resource.Unload();
        resource.LoadDefault();
        bInstalled = resource.Install();
    }
    if (bInstalled)
        resource.SetInstalled(true);
    return bInstalled;
}

bool xILibrary::_UnInstallResourceNow(xIResource& resource)
{
    resource.SetUninstalledByContextLoss(false);
    bool const bUninstalled = resource.Uninstall();
    if (bUninstalled)
        resource.SetInstalled(false);
    return bUninstalled;
}

// Installs at once, without the retry on default content that _InstallResourceNow makes.
bool xILibrary::_AddResourceToInstall(xIResource& resource)
{
    bool const bInstalled = resource.Install();
    if (bInstalled)
        resource.SetInstalled(true);
    return bInstalled;
}

void xILibrary::DumpCSV(xCTString<char>& text) const
{
    xIMetaClass const* pClass = GetResourceMetaClass();
    xCTStr<char> const sLabel = pClass ? pClass->GetLabel() : xCTStr<char>();
    for (xIResource const& oResource : m_oFileResources)
    {
        unsigned uRam = 0, uVRam = 0;
        oResource.EstimateMemorySize(uRam, uVRam);
        xCTString<char> sPath(oResource.GetArchiveId());
        sPath.AddChar('/');
        sPath.AddStr(oResource.GetStreamId());
        // The fields follow the heading written by DumpAllLibrariesCSV: kind, type, path, count,
        // the two memory sizes, info. A row may read "FILE;Mesh;data/a.msh;2;1024;4096;info;".
        text.AddPrint("FILE;%s;%s;%u;%u;%u;%s;\n", sLabel.Sz(), sPath.Sz(), unsigned(oResource.GetRefCount()), uRam, uVRam,
                      oResource.DumpInfo().Sz());
    }
    for (xIResource const& oResource : m_oDynamicResources)
    {
        unsigned uRam = 0, uVRam = 0;
        oResource.EstimateMemorySize(uRam, uVRam);
        // The empty field between the two semicolons stands for the path, which keeps the later
        // columns in line with the FILE rows.
        text.AddPrint("DYNA;%s;;%u;%u;%u;%s;\n", sLabel.Sz(), unsigned(oResource.GetRefCount()), uRam, uVRam, oResource.DumpInfo().Sz());
    }
}
