// Libraries: one per resource class. A library creates the class's resources,
// shares each loaded resource among its holders by count, keeps unused ones
// until a flush, hands out the class's default resource when a reference
// cannot be resolved, and reloads, uninstalls and reinstalls its resources.
#pragma once

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Memory/xFreeAllocator.h"
#include "Common/Kernel/Containers/xGlobalListNode.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

class xIMetaClass;
class xCArchive;
template <class A>
class xCTCallbackListNode;

struct EHardwareRessourceContext
{
    enum Type : xUInt32
    {
        eNone = 0,
        eGraphics = 1
    };
};

class xILibrary : public xIRefCountOwner, public xCTGlobalListNode<xILibrary, 0u>
{
public:
    using xCResourceList = xCTNodeList<xIResource, 0u>;
    using xCEventNode = xCTCallbackListNode<xCRscEvent&>;

    explicit xILibrary(bool unused = false);
    virtual ~xILibrary();
    xILibrary(xILibrary const&) = delete;
    xILibrary& operator=(xILibrary const&) = delete;

    void ObjectRefCountReachedZero(xCRefCountObject& object) override;
    virtual xIMetaClass* GetResourceMetaClass() const = 0;
    virtual int RequestResource(xCResourceRef const& reference, xCRscRequest const& request, xCTResourcePtr<xIResource>& handle,
                                xCEventNode* node) = 0;
    virtual xCRscRequest const& GetDefaultRscRequest() const = 0;
    virtual xIResource* _CreateResource() = 0;
    virtual void _DestroyResource(xIResource& resource) = 0;

    // Always leaves the handle on a resource; returns the resource's new count.
    int _RequestResource(xCResourceRef const& reference, xCRscRequest const& request, xCTResourcePtr<xIResource>& handle,
                         xCEventNode* node);
    int _RequestResource(xCArchive& archive, xCResourceRef const& reference, xCRscRequest const& request,
                         xCTResourcePtr<xIResource>& handle, xCEventNode* node);
    // The first file resource of this request word, path and archive (letter case ignored).
    xIResource* FindResource(xCResourceRef const& reference, xCRscRequest const& request) const;
    xIResource* LoadAndReturnDefaultRessource();
    // Default content named after a reference whose archive is not loaded;
    // found again by that reference.
    xIResource* _CreateUnresolvedResource(xCResourceRef const& reference, xCRscRequest const& request);

    bool FlushFileResource(xIResource& resource);
    unsigned FlushFileResources();
    unsigned FlushPendingResources();
    // Destroys every file and dynamic resource, held or not (shut-down).
    void Clear();
    void _UninstallUnloadDestroyResource(xIResource& resource);

    bool ReloadResource(xCResourceRef const& reference);
    void ReloadResource(xIResource& resource);
    void ReloadAll();
    void UninstallUnloadAll(xCTVector<xIResource*>& resources);
    void ReloadInstall(xCTBuffer<xIResource*> const& resources);

    void HardwareContextLost();
    void HardwareContextRestored();

    bool _InstallResourceNow(xIResource& resource);
    bool _UnInstallResourceNow(xIResource& resource);
    bool _AddResourceToInstall(xIResource& resource);
    void ProcessPendingAsyncNotifs() {}
    void ProcessPendingAsyncInstalls() {}
    void Dump(bool) {}
    void DumpCSV(xCTString<char>& text) const;

    EHardwareRessourceContext::Type GetHardwareContext() const { return m_eHardwareContext; }
    void SetHardwareContext(EHardwareRessourceContext::Type context) { m_eHardwareContext = context; }
    int GetPriority() const { return m_iPriority; }
    void SetPriority(int priority) { m_iPriority = priority; }
    xIResource* GetDefaultResource() const { return m_pDefaultResource; }
    xCResourceRef const& GetDefaultReference() const { return m_oDefaultReference; }
    xCResourceList const& GetFileResources() const { return m_oFileResources; }
    xCResourceList const& GetDynamicResources() const { return m_oDynamicResources; }
    xCResourceList const& GetPendingResources() const { return m_oPendingResources; }

    static xUInt32 ms_uInternalUnnamedResourceCounter;

private:
    // Unlinks, uninstalls, unloads and destroys.
    void _DestroyFromList(xIResource& resource);
    // The use-cooking flag of a request: off with request bit 3, else the class's choice.
    static bool _UseCooking(xIResource const& resource);
    static void _PointHandleAt(xCTResourcePtr<xIResource>& handle, xIResource& resource);

    EHardwareRessourceContext::Type m_eHardwareContext;
    int m_iPriority;
    xCResourceRef m_oDefaultReference;
    xIResource* m_pDefaultResource;
    xCResourceList m_oFileResources;
    xCResourceList m_oDynamicResources;
    xCResourceList m_oPendingResources;
};

// The library of resource class T; its resources come from a pool of blocks
// of T's size. A library may answer another default request than the
// plain one (materials do).
template <class T>
class xCTLibrary : public xILibrary
{
public:
    explicit xCTLibrary(bool flag = true, xCRscRequest const& defaultRequest = xCRscRequest::Default)
        : xILibrary(flag), m_pDefaultRequest(&defaultRequest), m_oPool(sizeof(T))
    {
    }
    ~xCTLibrary() override { Clear(); }

    xIMetaClass* GetResourceMetaClass() const override { return xCTRegisterClass<T>::MetaClass(); }
    int RequestResource(xCResourceRef const& reference, xCRscRequest const& request, xCTResourcePtr<xIResource>& handle,
                        xCEventNode* node) override
    {
        return _RequestResource(reference, request, handle, node);
    }
    xCRscRequest const& GetDefaultRscRequest() const override { return *m_pDefaultRequest; }
    xIResource* _CreateResource() override
    {
        T* const pResource = ::new (m_oPool.Allocate()) T();
        pResource->SetOwner(this);
        return pResource;
    }
    void _DestroyResource(xIResource& resource) override
    {
        T* const pResource = static_cast<T*>(&resource);
        pResource->~T();
        m_oPool.Deallocate(pResource);
    }

private:
    xCRscRequest const* m_pDefaultRequest;
    xCFreeAllocatorProxy m_oPool;
};
