// References that live for the whole process and load and unload in groups
// (shaders, fonts, textures the engine always needs).
#pragma once

#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Containers/xGlobalListNode.h"

class xCRscRequest;
class xIResource;

class xIGlobalResourceRef : public xCTGlobalListNode<xIGlobalResourceRef, 0u>
{
public:
    xIGlobalResourceRef(unsigned group, xIMetaClass const* resourceClass);
    xIGlobalResourceRef(unsigned group, xCTStr<char> const& archive, xCTStr<char> const& path,
                        xIMetaClass const* resourceClass);
    // An empty reference of the same class and group, as a node of its own.
    xIGlobalResourceRef(xIGlobalResourceRef const& other);
    xIGlobalResourceRef& operator=(xIGlobalResourceRef const&) = delete;
    virtual ~xIGlobalResourceRef();

    virtual void Initialize() = 0;
    virtual void Destroy() = 0;
    virtual void Load() = 0;
    virtual void Load(xCRscRequest const& request) = 0;
    virtual void Unload() = 0;

    // Newest first, over every global reference.
    static void InitializeAll();
    static void TerminateAll();
    // Only the group's references that name something.
    static void LoadAll(unsigned group, xCRscRequest const& request);
    static void UnloadAll(unsigned group);

    xCResourceRef& GrabReference() { return m_oReference; }
    xCResourceRef const& GetReference() const { return m_oReference; }
    unsigned GetGroup() const { return m_uGroup; }
    xCTResourcePtr<xIResource> const& GetHandle() const { return m_oHandle; }

protected:
    xCResourceRef m_oReference;
    unsigned m_uGroup;
    xCTResourcePtr<xIResource> m_oHandle;
};

template <class T, unsigned id = 0u>
class xCTGlobalResourceRef : public xIGlobalResourceRef
{
public:
    explicit xCTGlobalResourceRef(unsigned group) : xIGlobalResourceRef(group, nullptr) {}
    xCTGlobalResourceRef(unsigned group, xCTStr<char> const& archive, xCTStr<char> const& path)
        : xIGlobalResourceRef(group, archive, path, nullptr)
    {
    }

    // T's meta class is not registered yet when globals are constructed.
    void Initialize() override { m_oReference.SetResourceClass(xTGetMetaClassOf<T>()); }
    void Destroy() override { Unload(); }
    void Load() override { _Load(nullptr); }
    void Load(xCRscRequest const& request) override { _Load(&request); }
    void Unload() override { m_oHandle.Release(); }

    T* Get() const { return static_cast<T*>(m_oHandle.Get()); }

private:
    void _Load(xCRscRequest const* request);
};

template <class T, unsigned id>
void xCTGlobalResourceRef<T, id>::_Load(xCRscRequest const* request)
{
    _xLoadResourceByType(m_oReference, *xTGetMetaClassOf<T>(), m_oHandle, request, nullptr);
}
