// The collection API that every buffer and vector class carries as an
// adapter under its default aspect: the element count, each element as a
// value, and the editor operations (add, remove, clone, swap, copy, paste),
// each a replaceable handler that editor code supplies.
#pragma once

#include "Common/Basis/Editing/xAccess.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xNativeMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Reflection/xSharedMetaTypes.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

#include <type_traits>
#include <typeinfo>

class xCRecSubject;
class xIMetaField;
class xIMetaType;

// An extra icon an editor shows beside an element.
class xCCollectionAccessExtraIconInfo
{
public:
    xCTString<char> m_sIconName;
};
using xCCollectionAccessExtraIconInfoVector = xCTVector<xCCollectionAccessExtraIconInfo>;

class xICollectionAccess : public xIAccess
{
    xMETA_ABSTRACT_CLASS(xICollectionAccess, xIAccess, 60450);

public:
    xIMetaClass* GetMetaClass() const override
    {
        return _xFindAccessMetaClass(typeid(*this), xCTRegisterClass<xICollectionAccess>::MetaClass());
    }
    xUInt32 GetClassId() const override { return _xGetAccessClassId(GetMetaClass(), c_u32MetaClassId); }
    // The handlers; the subject stands for the collection.
    using xTSetLength = void (*)(xCRecSubject const&, unsigned int);
    using xTAddObject = void (*)(xCRecSubject const&);
    using xTRemoveIndexedObject = void (*)(xCRecSubject const&, unsigned int);
    using xTCopyIndexedObject = void (*)(xCRecSubject const&, unsigned int, xCTString<char>&, bool);
    using xTCloneIndexedObject = void (*)(xCRecSubject const&, unsigned int);
    using xTSwapIndexedObjects = void (*)(xCRecSubject const&, unsigned int, unsigned int);
    using xTPasteValuesIndexedObject = void (*)(xCRecSubject const&, unsigned int, xCTString<char>&);
    using xTPasteObjectAsNew = void (*)(xCRecSubject const&, xCTStr<char> const&);
    using xTGetObjectExtraIcons = void (*)(xCRecSubject const&, unsigned int, xCCollectionAccessExtraIconInfoVector&);
    using xTGetAddObjectLabel = void (*)(xCRecSubject const&, xCTString<char>&);
    using xTGetObjectLabel = void (*)(xCRecSubject const&, unsigned int, xCTString<char>&);

    // All null at construction.
    struct xSHandlers
    {
        xTSetLength m_pfSetLength = nullptr;
        xTAddObject m_pfAddObject = nullptr;
        xTRemoveIndexedObject m_pfRemoveIndexedObject = nullptr;
        xTCopyIndexedObject m_pfCopyIndexedObject = nullptr;
        xTCloneIndexedObject m_pfCloneIndexedObject = nullptr;
        xTSwapIndexedObjects m_pfSwapIndexedObjects = nullptr;
        xTPasteValuesIndexedObject m_pfPasteValuesIndexedObject = nullptr;
        xTPasteObjectAsNew m_pfPasteObjectAsNew = nullptr;
        xTGetObjectExtraIcons m_pfGetObjectExtraIcons = nullptr;
        xTGetAddObjectLabel m_pfGetAddObjectLabel = nullptr;
        xTGetObjectLabel m_pfGetObjectLabel = nullptr;
    };

    ~xICollectionAccess() override = default;

    virtual unsigned int GetLength(xCVariant const& collection) const = 0;
    virtual xIMetaType const* GetObjectType() const = 0;
    // The field through which the elements are reached; null here.
    virtual xIMetaField const* GetObjectField(xCVariant const&) const { return nullptr; }
    // out refers to element index of the collection.
    virtual void GetObject(xCVariant const& collection, unsigned int index, xCVariant& out) const = 0;
    // The label handler's text, else GetDefaultObjectLabel.
    virtual void GetObjectLabel(xCRecSubject const& subject, unsigned int index, xCTString<char>& out) const;
    // The handler's icons; none without one.
    virtual void GetObjectExtraIcons(xCRecSubject const& subject, unsigned int index,
                                     xCCollectionAccessExtraIconInfoVector& out) const;

    // Each calls its handler; without one it does nothing.
    void SetLength(xCRecSubject const& subject, unsigned int length) const;
    void AddObject(xCRecSubject const& subject) const;
    void RemoveIndexedObject(xCRecSubject const& subject, unsigned int index) const;
    void CopyIndexedObject(xCRecSubject const& subject, unsigned int index, xCTString<char>& out, bool asText) const;
    void CloneIndexedObject(xCRecSubject const& subject, unsigned int index) const;
    void SwapIndexedObjects(xCRecSubject const& subject, unsigned int first, unsigned int second) const;
    void PasteValuesIndexedObject(xCRecSubject const& subject, unsigned int index, xCTString<char>& text) const;
    void PasteObjectAsNew(xCRecSubject const& subject, xCTStr<char> const& text) const;

    // Whether the handler is set.
    bool CanSetLength(xCVariant const&) const { return m_oHandlers.m_pfSetLength != nullptr; }
    bool CanAddObject(xCVariant const&) const { return m_oHandlers.m_pfAddObject != nullptr; }
    bool CanRemoveIndexedObject(xCVariant const&) const { return m_oHandlers.m_pfRemoveIndexedObject != nullptr; }
    bool CanCopyIndexedObject(xCVariant const&) const { return m_oHandlers.m_pfCopyIndexedObject != nullptr; }
    bool CanCloneIndexedObject(xCVariant const&) const { return m_oHandlers.m_pfCloneIndexedObject != nullptr; }
    bool CanSwapIndexedObjects(xCVariant const&) const { return m_oHandlers.m_pfSwapIndexedObjects != nullptr; }
    bool CanPasteObjectAsNew(xCVariant const&) const { return m_oHandlers.m_pfPasteObjectAsNew != nullptr; }

    // The handler's text, else "Add new item to " and the subject's label.
    void GetAddObjectLabel(xCRecSubject const& subject, xCTString<char>& out) const;
    // The index printed with "Item % 2d".
    static void GetDefaultObjectLabel(unsigned int index, xCTString<char>& out);

    xSHandlers& GrabHandlers() { return m_oHandlers; }
    xSHandlers const& GetHandlers() const { return m_oHandlers; }

private:
    xSHandlers m_oHandlers;
};

// The access of a buffer (or of anything that begins like one).
class xIBufferCollectionAccess : public xICollectionAccess
{
public:
    // The first word of the collection object; 0 without one.
    unsigned int GetLength(xCVariant const& collection) const override;
    // The object field of the collection's buffer class.
    xIMetaField const* GetObjectField(xCVariant const& collection) const override;
};

class xIVectorCollectionAccess : public xICollectionAccess
{
public:
    unsigned int GetLength(xCVariant const& collection) const override;
    // The object field of the vector class's super class.
    xIMetaField const* GetObjectField(xCVariant const& collection) const override;
};

// The element at index as a reference typed by the element class; an index
// at or past the length (or no collection) leaves out empty.
void _xGetCollectionObject(xCVariant const& collection, unsigned int index, xIMetaType const* element, xCVariant& out);

// The meta type of an element type (a native type, a registered class or
// enumeration, a collection, or a pointer to one of them), its class
// initialised first when it is not yet built; null when it cannot be (an
// enumeration not registered yet).
template <class T>
xIMetaType const* _xTGetCollectionElementType()
{
    if constexpr (std::is_pointer_v<T> && !requires { xSTNativeClass<T>::c_u32Id; })
    {
        if (!_xTGetCollectionElementType<std::remove_cv_t<std::remove_pointer_t<T>>>())
            return nullptr;
        return xTGetValueMetaTypeOf<T>();
    }
    else
    {
        auto const fnIsBuilt = [](void const* type) {
            return type && type != static_cast<void const*>(_xGetQueuedMetaClassMarker());
        };
        if (!fnIsBuilt(xTGetMetaClassOf<T>()))
        {
            if constexpr (requires { xSTNativeClass<T>::c_u32Id; })
                xCTRegisterNativeClass<T, xSTNativeClass<T>::c_u32Id>::InitializeMetaClass();
            else if constexpr (!std::is_enum_v<T> && _xSTCollectionOf<T>::c_iKind == 0)
                xCTRegisterClass<T>::InitializeMetaClass();
        }
        xIMetaType const* const pType = xTGetMetaClassOf<T>();
        return fnIsBuilt(pType) ? pType : nullptr;
    }
}

template <class TCollection>
class xCTBufferCollectionAccess;
template <class TCollection>
class xCTVectorCollectionAccess;

template <class T>
class xCTBufferCollectionAccess<xCTBuffer<T>> : public xIBufferCollectionAccess
{
public:
    xIMetaType const* GetObjectType() const override { return _xTGetCollectionElementType<T>(); }
    void GetObject(xCVariant const& collection, unsigned int index, xCVariant& out) const override
    {
        _xGetCollectionObject(collection, index, GetObjectType(), out);
    }
};

template <class T>
class xCTVectorCollectionAccess<xCTVector<T>> : public xIVectorCollectionAccess
{
public:
    xIMetaType const* GetObjectType() const override { return _xTGetCollectionElementType<T>(); }
    void GetObject(xCVariant const& collection, unsigned int index, xCVariant& out) const override
    {
        _xGetCollectionObject(collection, index, GetObjectType(), out);
    }
};
