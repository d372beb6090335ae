// The base of every loadable asset: load state, default content, install and
// uninstall, loading from the source entry or from a cooked file, the events
// sent to listeners, and the lock that opens a resource's data for changes.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Memory/xRefCountObject.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

class xIResource;
class xCArchiveEntry;
class xCResourceRef;
class xCMetaClass;
class xIMetaClass;
class xIResourceEditor;

// What a resource tells its listeners.
class xCRscEvent
{
public:
    enum EType : xUInt32
    {
        eLoadingDone = 0,
        eUnloading = 1,
        eReloading = 2,
        eReloaded = 3
    };

    xCRscEvent(xIResource& resource, xUInt32 type) : m_pResource(&resource), m_u32Type(type) {}

    xIResource* m_pResource;
    xUInt32 m_u32Type;
};

class xIResource : public xIApiObject, public xCRefCountObject, public xCTNodeListNode<xIResource, 0u>
{
    xMETA_ABSTRACT_CLASS(xIResource, xIApiObject, 6070);

public:
    struct ELoadState
    {
        enum Type : xUInt32
        {
            eNotLoaded = 0,
            eLoaded = 1
        };
    };
    using xTEventCall = xCTCall1<xCRscEvent&>;

    xIResource();
    ~xIResource() override;
    xIResource(xIResource const&) = delete;
    xIResource& operator=(xIResource const&) = delete;

    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    // The entry's resource id; "[dynamic <class label>]" without an entry.
    void BuildShortName(xCTString<char>& name) const override;

    // Lock contract: Lock opens the data for changes and clears the class's
    // change marks, InvalidateAllLockFlags marks everything changed, Unlock
    // ends the changes and re-installs an installed resource that changed.
    virtual void Lock();
    virtual void InvalidateAllLockFlags();
    virtual void Unlock();
    // Adds to the RAM and the video-memory figures.
    virtual void EstimateMemorySize(unsigned int& ram, unsigned int& vram) const;
    virtual xCTString<char> DumpInfo() const;
    virtual bool ReinstallAfterHardwareContextRestored();
    // Adds the resource's own reference unless an equal one is there.
    virtual void GetDependantResources(xCTVector<xCResourceRef>& references);
    virtual bool Install();
    virtual bool Uninstall();
    // Reads the source file; each class reads its own format.
    virtual bool LoadFromEntry();
    virtual void FreeRamData();
    virtual void LoadDefault();
    virtual void LoadSkipped();
    virtual void Unload();
    virtual bool UsesCooking() const;
    virtual bool LoadFromCooking(xCTStr<char> const& path);

    // Loads the cooked variant (useCooking) or the source; true when content
    // was loaded. The library gives default content on false.
    bool LoadResource(bool useCooking);

    ELoadState::Type GetResourceState() const { return m_eLoadState; }
    void SetResourceState(ELoadState::Type state) { m_eLoadState = state; }
    bool IsLoaded() const { return m_eLoadState == ELoadState::eLoaded; }
    // True when the resource holds its class's default content in place of
    // what was asked for (missing archive or entry, failed load). This is how
    // a caller of _xLoadResourceByType, which never fails, tells real content
    // from the stand-in.
    bool IsDefaultContent() const { return m_bLoadedDefault; }
    bool IsLoadedDefault() const { return m_bLoadedDefault; }
    bool IsSkipped() const { return m_bSkipped; }
    bool IsLocked() const { return m_bLocked; }
    bool IsInstalled() const { return m_u32Installed == 1; }
    void SetInstalled(bool installed) { m_u32Installed = installed ? 1 : 0; }
    bool IsUninstalledByContextLoss() const { return m_bUninstalledByContextLoss; }
    void SetUninstalledByContextLoss(bool lost) { m_bUninstalledByContextLoss = lost; }
    xUInt32 GetReleaseWhenUnused() const { return m_u32ReleaseWhenUnused; }
    void SetReleaseWhenUnused(xUInt32 release) { m_u32ReleaseWhenUnused = release; }
    xCRscRequest const& GetRequest() const { return m_oRequest; }
    void SetRequest(xCRscRequest const& request) { m_oRequest = request; }

    // The entry, or g_oDynamicEntry for a resource without one.
    xCArchiveEntry const& GetArchiveEntry() const;
    xCArchiveEntry* _GetEntry() const { return m_pEntry; }
    void SetArchiveEntry(xCArchiveEntry* entry) { m_pEntry = entry; }
    // The entry's archive id; for default content asked for in an archive
    // that is not loaded, that archive's name.
    xCTString<char> const& GetArchiveId() const;
    // Names the resource after an archive that is not loaded and a path in
    // it, on an entry of its own.
    void _SetUnresolved(xCTStr<char> const& archive, xCTStr<char> const& path);
    bool IsUnresolved() const { return !m_sUnresolvedArchive.IsEmpty(); }
    xCTString<char> const& GetStreamId() const;
    char const* UiGetArchiveId() const { return GetArchiveId().Sz(); }
    char const* UiGetStreamId() const { return GetStreamId().Sz(); }
    char const* Ui_GetName() const { return GetStreamId().Sz(); }
    // The entry's archive id and resource id, with no class.
    xCResourceRef ComputeResourceRef() const;

    bool Ui_GetLocked() const { return m_bLocked; }
    void Ui_SetLocked(bool locked);

    bool InstallResource();
    bool UninstallResource(bool contextLoss);

    // The render module's record of the resource's device objects (null when none).
    void* _GetRendererData() const { return m_pRendererData; }
    void _SetRendererData(void* data) { m_pRendererData = data; }

    void NotifyLoadingDone() { _SendEvent(xCRscEvent::eLoadingDone); }
    void NotifyUnloading() { _SendEvent(xCRscEvent::eUnloading); }
    void NotifyReloading() { _SendEvent(xCRscEvent::eReloading); }
    void NotifyReloaded() { _SendEvent(xCRscEvent::eReloaded); }
    // Listeners; a listener may remove itself or others while an event is sent.
    void AddEventCallback(xTEventCall const& call);
    bool RemoveEventCallback(xTEventCall const& call);
    unsigned GetEventCallbackCount() const { return m_vEventCalls.GetCount(); }

    // Reads the resource again from its archive through its library.
    void ForceDiskReload();

    // The owner told when the count of handles reaches zero (the library).
    xIRefCountOwner* GetOwner() const { return m_pOwner; }
    void SetOwner(xIRefCountOwner* owner) { m_pOwner = owner; }
    // Handle operations (xCTRefCountPointer).
    void _AddRef() { ++m_u32RefCount; }
    void _Release();

    // The file-extension patterns of a resource class (";"-separated), kept on its meta class.
    static void RegisterResourceFileExtensions(xIMetaClass& resourceClass, xCTStr<char> const& patterns);
    static xCTString<char> const* TryGetResourceFileExtensions(xIMetaClass const& resourceClass);
    // The editor of a resource class, kept on its meta class; one per class.
    static void RegisterResourceFileEditor(xIMetaClass& resourceClass, xIResourceEditor& editor);
    // Only when the registered editor is this one.
    static void UnregisterResourceFileEditor(xIMetaClass& resourceClass, xIResourceEditor& editor);
    static xIResourceEditor* TryGetResourceFileEditor(xIMetaClass const& resourceClass);

    static bool IsLocalLoadingThread() { return false; }
    // Creates the folder of the path, with every missing parent.
    static bool _CreateCookingFolderIfNeeded(xCTStr<char> const& path);

private:
    void _SendEvent(xUInt32 type);

    xCRscRequest m_oRequest;
    bool m_bLocked;
    bool m_bLoadedDefault;
    bool m_bSkipped;
    ELoadState::Type m_eLoadState;
    xUInt32 m_u32Installed;
    bool m_bUninstalledByContextLoss;
    xUInt32 m_u32ReleaseWhenUnused;
    xCArchiveEntry* m_pEntry;
    xIRefCountOwner* m_pOwner;
    xCTVector<xTEventCall> m_vEventCalls;
    // 1-based index of the listener being called; xCt::uMax when no event is sent.
    xUInt32 m_uNextCall;
    void* m_pRendererData = nullptr;
    xCTString<char> m_sUnresolvedArchive;
    xCArchiveEntry* m_pOwnEntry = nullptr;
};

// Keeps a resource locked while it lives.
class xCRscLocker
{
public:
    xCRscLocker() : m_pResource(nullptr) {}
    explicit xCRscLocker(xIResource& resource) : m_pResource(nullptr) { Lock(resource); }
    ~xCRscLocker();
    xCRscLocker(xCRscLocker const&) = delete;
    xCRscLocker& operator=(xCRscLocker const&) = delete;

    void Lock(xIResource& resource);
    void Lock();
    void Unlock();
    xIResource* operator->() const { return m_pResource; }

private:
    xIResource* m_pResource;
};

// Editor-side texts of a resource access button.
struct xSResourceAccessButton
{
    void Set(xCTStr<char> const& a, xCTStr<char> const& b, xCTStr<char> const& c)
    {
        m_sA = a;
        m_sB = b;
        m_sC = c;
    }

    xCTString<char> m_sA;
    xCTString<char> m_sB;
    xCTString<char> m_sC;
};

// Editor-side description of how a resource class is reached from tools: the
// buttons an editor shows for it. The game never uses it.
class xIResourceAccess
{
    xMETA_ABSTRACT_CLASS(xIResourceAccess, xCNullClass, 9053);

public:
    virtual ~xIResourceAccess() = default;
    virtual unsigned GetButtonCount() const = 0;
    // Fills the texts of button index (below GetButtonCount()).
    virtual void GetButton(unsigned index, xSResourceAccessButton& button) const = 0;
};
