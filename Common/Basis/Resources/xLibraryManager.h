// The library manager: knows every library, attaches each to its resource
// class, destroys the resources released during a frame, and passes context
// loss and restoration on to the libraries that hold graphics objects.
#pragma once

#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

class xIMetaClass;
class xCArchiveManager;
class xCResourceRef;

// The user-data id under which a resource class carries its library.
inline constexpr xUInt32 c_uLibraryMetaClassUserDataId = 5486157;

class xCLibraryManager : public xCTSingleton<xCLibraryManager>
{
public:
    xCLibraryManager();
    ~xCLibraryManager();
    xCLibraryManager(xCLibraryManager const&) = delete;
    xCLibraryManager& operator=(xCLibraryManager const&) = delete;

    // Keeps the archive manager and registers every library.
    void Init(xCArchiveManager& archives);
    // Every library of the global list, attached to its class, by ascending priority.
    void RegisterAllLibraries();
    void RegisterLibrary(xILibrary& library);
    void UnregisterLibrary(xILibrary& library);
    xILibrary* FindLibrary(xIMetaClass const& resourceClass) const;
    // The library attached to a resource class (user data), null when none.
    static xILibrary* GetAttachedLibrary(xIMetaClass const& resourceClass);
    xCTVector<xILibrary*> const& GetLibraries() const { return m_vpLibraries; }
    xCArchiveManager* GetArchiveManager() const { return m_pArchiveManager; }

    unsigned CountFileResources() const;
    unsigned CountDynamicResources() const;

    void PreGameUpdate() {}
    // Destroys the resources released during the frame.
    void PostGameUpdate() { FlushPendingResources(false); }
    // With repeat, passes again while a pass destroyed something.
    unsigned FlushPendingResources(bool repeat);
    // Destroys every unheld file resource and every pending resource, until nothing goes.
    unsigned ForceFlushDynamicAndFileResources();

    void ReloadResource(xCResourceRef const& reference);
    void ReloadResourceAll();
    void HardwareContextLost(EHardwareRessourceContext::Type context);
    void HardwareContextRestored(EHardwareRessourceContext::Type context);

    void DumpAllLibraries(bool) {}
    void DumpAllLibrariesCSV(xCTString<char>& text) const;

    void ShutDown() { ClearAllLibraries(); }
    void ClearAllLibraries();
    void _ResourceDiskChangeDeleted(xCArchiveManager&) {}

private:
    // Never filled in this system.
    struct xSRecord
    {
        xUInt32 m_au32Words[3];
    };

    xCTVector<xILibrary*> m_vpLibraries;
    xCTVector<xSRecord> m_vRecords;
    xCArchiveManager* m_pArchiveManager;
};

extern xCLibraryManager g_oLibraryManager;

// The library attached to a resource class, null when none.
xILibrary* xFindLibraryFromResourceClass(xIMetaClass const& resourceClass);

// Loads a resource by reference through its class's library, with the given
// request or, when null, the library's default one. It never fails: a
// reference that cannot be resolved (missing archive or entry, failed load)
// leaves the handle on a resource holding the class's default content, and
// handle->IsDefaultContent() tells that apart from real content. An empty
// reference releases the handle and leaves it null (answer 0); so does a
// class without a library, which is logged. Answers the resource's count.
int _xLoadResourceByType(xCResourceRef const& reference, xIMetaClass const& resourceClass, xCTResourcePtr<xIResource>& handle,
                         xCRscRequest const* request, xCTCallbackListNode<xCRscEvent&>* node);

// The request word of the first file resource of the class's library (in
// list order) loaded from the reference's archive and path, compared exactly;
// false when none matches or the class has no library.
bool _xFindFirstMatchResourceRequest(xCResourceRef const& reference, xIMetaClass const& resourceClass, xCRscRequest& request);

// Called where a null handle is met; a hook with no effect on this platform.
void _xNotifyNullResourcePtr(xCResourceRef const& reference);
