// The library manager: registration of the libraries, frame flushes, reloads
// and context loss.
#include "Common/Basis/Resources/xLibraryManager.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaItemUserData.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <algorithm>

// Gathers the libraries into one list sorted by priority and passes flushes, reloads, context
// changes and dumps on to them. Each library is also attached to its resource class as user data,
// and that is the way a load request finds it, without going through the list. Init or
// RegisterAllLibraries must therefore have run before resources are loaded by class. Flushes may
// go round the list several times, since destroying a resource in one library can release
// resources of another.
xCLibraryManager g_oLibraryManager;

namespace
{
using xCLibraryUserData = xCTMetaItemUserData<xILibrary*>;

// Leaves one user data item per class: a repeated call overwrites the pointer, so the library
// attached last answers for the class. A library without a class is passed over.
void _AttachLibrary(xILibrary& library)
{
    xIMetaClass* pClass = library.GetResourceMetaClass();
    if (!pClass)
        return;
    if (auto* pData = static_cast<xCLibraryUserData*>(pClass->FindUserData(c_uLibraryMetaClassUserDataId)))
        pData->Grab() = &library;
    else
        pClass->AddUserData(*new xCLibraryUserData(c_uLibraryMetaClassUserDataId, &library));
}
} // namespace

xCLibraryManager::xCLibraryManager() : m_pArchiveManager(nullptr) {}

xCLibraryManager::~xCLibraryManager() {}

void xCLibraryManager::Init(xCArchiveManager& archives)
{
    m_pArchiveManager = &archives;
    RegisterAllLibraries();
}

// May be called again when more libraries have appeared: those already listed are not added twice.
void xCLibraryManager::RegisterAllLibraries()
{
    if (auto* pList = xILibrary::GetGlobalList())
        for (xILibrary* pLibrary = pList->m_pFirst; pLibrary && pLibrary != xILibrary::GetEnd(); pLibrary = pLibrary->GetNext())
        {
            if (m_vpLibraries.Find(pLibrary) == xCt::uMax)
                m_vpLibraries.AddCopy(pLibrary);
            _AttachLibrary(*pLibrary);
        }
    // Lower priorities come first, and the stable sort keeps equal ones in their order: 1, 0, 1
    // becomes 0 followed by the two 1s as they stood.
    std::stable_sort(m_vpLibraries.begin(), m_vpLibraries.end(),
                     [](xILibrary const* a, xILibrary const* b) { return a->GetPriority() < b->GetPriority(); });
}

// Only appends; sorting and attaching to the class are done by RegisterAllLibraries.
void xCLibraryManager::RegisterLibrary(xILibrary& library) { m_vpLibraries.AddCopy(&library); }

void xCLibraryManager::UnregisterLibrary(xILibrary& library)
{
    unsigned const uIndex = m_vpLibraries.Find(&library);
    if (uIndex != xCt::uMax)
        m_vpLibraries.Remove(uIndex);
}

// Searches the registered libraries only, while GetAttachedLibrary reads the class's user data and
// needs no manager object.
xILibrary* xCLibraryManager::FindLibrary(xIMetaClass const& resourceClass) const
{
    for (xILibrary* pLibrary : m_vpLibraries)
        if (pLibrary->GetResourceMetaClass() == &resourceClass)
            return pLibrary;
    return nullptr;
}

xILibrary* xCLibraryManager::GetAttachedLibrary(xIMetaClass const& resourceClass)
{
    auto const* pData = static_cast<xCLibraryUserData const*>(resourceClass.FindUserData(c_uLibraryMetaClassUserDataId));
    return pData ? pData->Get() : nullptr;
}

unsigned xCLibraryManager::CountFileResources() const
{
    unsigned uCount = 0;
    for (xILibrary const* pLibrary : m_vpLibraries)
        uCount += pLibrary->GetFileResources().GetCount();
    return uCount;
}

unsigned xCLibraryManager::CountDynamicResources() const
{
    unsigned uCount = 0;
    for (xILibrary const* pLibrary : m_vpLibraries)
        uCount += pLibrary->GetDynamicResources().GetCount();
    return uCount;
}

// Without repeat each library is flushed once. With it, passes go on until one destroys nothing:
// if a destroyed material drops the last hold on a texture in a library already passed, and that
// texture is released when unused, the second pass takes it, the third finds nothing and the
// result is 2.
unsigned xCLibraryManager::FlushPendingResources(bool repeat)
{
    unsigned uTotal = 0;
    for (;;)
    {
        unsigned uPass = 0;
        for (xILibrary* pLibrary : m_vpLibraries)
            uPass += pLibrary->FlushPendingResources();
        uTotal += uPass;
        if (!repeat || uPass == 0)
            return uTotal;
    }
}

// Held resources survive. Dynamic ones go only if their count has already reached zero and put
// them in the pending list.
unsigned xCLibraryManager::ForceFlushDynamicAndFileResources()
{
    unsigned uTotal = 0;
    for (;;)
    {
        unsigned uPass = 0;
        for (xILibrary* pLibrary : m_vpLibraries)
        {
            uPass += pLibrary->FlushFileResources();
            uPass += pLibrary->FlushPendingResources();
        }
        uTotal += uPass;
        if (uPass == 0)
            return uTotal;
    }
}

void xCLibraryManager::ReloadResource(xCResourceRef const& reference)
{
    // Every library is asked, because a reference may be loaded under more than one class.
    for (xILibrary* pLibrary : m_vpLibraries)
        pLibrary->ReloadResource(reference);
}

void xCLibraryManager::ReloadResourceAll()
{
    for (xILibrary* pLibrary : m_vpLibraries)
        pLibrary->ReloadAll();
}

void xCLibraryManager::HardwareContextLost(EHardwareRessourceContext::Type context)
{
    for (xILibrary* pLibrary : m_vpLibraries)
        if (pLibrary->GetHardwareContext() == context)
            pLibrary->HardwareContextLost();
}

void xCLibraryManager::HardwareContextRestored(EHardwareRessourceContext::Type context)
{
    for (xILibrary* pLibrary : m_vpLibraries)
        if (pLibrary->GetHardwareContext() == context)
            pLibrary->HardwareContextRestored();
}

void xCLibraryManager::DumpAllLibrariesCSV(xCTString<char>& text) const
{
    text.AddStr("F/D;Type;Path;Refs;Ram;VRam;Info;\n"_xs);
    for (xILibrary const* pLibrary : m_vpLibraries)
        pLibrary->DumpCSV(text);
}

void xCLibraryManager::ClearAllLibraries()
{
    // Unused resources go first, while the libraries they may refer to are still filled; Clear
    // then destroys the rest, held or not.
    ForceFlushDynamicAndFileResources();
    for (xILibrary* pLibrary : m_vpLibraries)
        pLibrary->Clear();
    // Takes what the clearing released into the pending lists. It must come before the list of
    // libraries is emptied, or there would be nothing left to walk.
    ForceFlushDynamicAndFileResources();
    m_vpLibraries.Clear();
}

xILibrary* xFindLibraryFromResourceClass(xIMetaClass const& resourceClass)
{
    return xCLibraryManager::GetAttachedLibrary(resourceClass);
}

// Returns 0 with the handle released for an empty reference or a class without a library.
// Otherwise the result is the resource's count, and a null request stands for the library's
// default one.
int _xLoadResourceByType(xCResourceRef const& reference, xIMetaClass const& resourceClass, xCTResourcePtr<xIResource>& handle,
                         xCRscRequest const* request, xCTCallbackListNode<xCRscEvent&>* node)
{
    if (reference.IsEmpty())
    {
        handle.Release();
        return 0;
    }
    xILibrary* pLibrary = xFindLibraryFromResourceClass(resourceClass);
    if (!pLibrary)
    {
        xLog(xSLogLevel::Error, "xLibraryManager",
             "no library for the resource class %s (library manager not started?)", resourceClass.GetName().Sz());
        handle.Release();
        return 0;
    }
    return pLibrary->RequestResource(reference, request ? *request : pLibrary->GetDefaultRscRequest(), handle, node);
}

// Gives the request of the first file resource with this name, and writes to request only on a
// match. The names are compared without the slash conversion that FindResource makes.
bool _xFindFirstMatchResourceRequest(xCResourceRef const& reference, xIMetaClass const& resourceClass, xCRscRequest& request)
{
    xILibrary const* const pLibrary = xFindLibraryFromResourceClass(resourceClass);
    if (!pLibrary)
        return false;
    for (xIResource const& oResource : pLibrary->GetFileResources())
    {
        if (oResource.GetArchiveId().Equals(reference.GetArchiveName()) && oResource.GetStreamId().Equals(reference.GetPath()))
        {
            request = oResource.GetRequest();
            return true;
        }
    }
    return false;
}

void _xNotifyNullResourcePtr(xCResourceRef const& reference)
{
    xCTString<char> sPath;
    reference.GetFilePath(sPath);
}

namespace
{
void _xLibraryGlobalTimers(bool) {}
xCGlobalFunction g_oLibraryGlobalTimers(_xLibraryGlobalTimers, xSGlobalFunctionPriority::eEngine,
                                        "_xLibraryGlobalTimers");
} // namespace
