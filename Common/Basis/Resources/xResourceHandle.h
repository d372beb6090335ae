// Counted handles of resources: a handle holds one count of its resource, and
// the owner of the resource (its library) hears when the last count goes.
#pragma once

#include "Common/Kernel/Memory/xRefCountObject.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xIResource;

// Told when an object's count of handles drops to zero.
class xIRefCountOwner
{
public:
    virtual void ObjectRefCountReachedZero(xCRefCountObject& object) = 0;

protected:
    ~xIRefCountOwner() = default;
};

// A counted handle of an object of class T whose counting base is TBase (TBase
// gives _AddRef and _Release). Every handle of one base has the same layout,
// so a typed handle can be passed where a handle of the base is expected.
template <class T, class TBase>
class xCTRefCountPointer
{
public:
    xCTRefCountPointer() : m_pObject(nullptr) {}
    explicit xCTRefCountPointer(T* object) : m_pObject(nullptr) { Set(object); }
    xCTRefCountPointer(xCTRefCountPointer const& other) : m_pObject(nullptr) { Set(other.Get()); }
    ~xCTRefCountPointer() { Release(); }

    xCTRefCountPointer& operator=(xCTRefCountPointer const& other)
    {
        Set(other.Get());
        return *this;
    }

    // Takes the object (it may be null) after releasing the one held.
    void Set(T* object)
    {
        TBase* const pNew = object;
        if (pNew)
            pNew->_AddRef();
        TBase* const pOld = m_pObject;
        m_pObject = pNew;
        if (pOld)
            pOld->_Release();
    }
    // Gives the count back; the handle holds null afterwards.
    void Release()
    {
        TBase* const pOld = m_pObject;
        m_pObject = nullptr;
        if (pOld)
            pOld->_Release();
    }

    T* Get() const { return static_cast<T*>(m_pObject); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool IsNull() const { return m_pObject == nullptr; }
    explicit operator bool() const { return m_pObject != nullptr; }
    bool operator==(xCTRefCountPointer const& other) const { return m_pObject == other.m_pObject; }

    // The same handle seen as a handle of the base class, for the library
    // calls that fill a handle of any resource class.
    xCTRefCountPointer<TBase, TBase>& GrabBaseHandle() { return reinterpret_cast<xCTRefCountPointer<TBase, TBase>&>(*this); }

private:
    TBase* m_pObject;
};

// The handle of a resource of class T.
template <class T>
using xCTResourcePtr = xCTRefCountPointer<T, xIResource>;
