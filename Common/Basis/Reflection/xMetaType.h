// A reflected type: anything whose objects reflection can allocate, build,
// copy, compare and destroy (classes, native types, and the wrappers that
// make a constant value, a pointer or a reference of a type). Every meta type
// joins one global list while it exists.
#pragma once

#include "Common/Basis/Reflection/xMetaItem.h"
#include "Common/Basis/Reflection/xVersion.h"
#include "Common/Kernel/Containers/xGlobalListNode.h"
#include "Common/Kernel/Memory/xPlaceHolder.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"

class xCMetaTypeFullId;
class xIMetaAspect;
class xIMetaAdapter;
class xIMetaClass;

class xIMetaType : public xIMetaItem, public xCTGlobalListNode<xIMetaType, 0u>
{
public:
    // eConst is set for a constant type.
    xIMetaType(xUInt32 id, bool isConst, bool first, bool second);

    bool IsConst() const { return HasItemFlags(xSMetaItemFlag::eConst); }

    // The entries of the type's full identity: here the id, not constant.
    virtual void AppendId(xCMetaTypeFullId& fullId) const;
    virtual void AppendName(xCTString<char>& out) const;
    virtual void AppendName(xCTString<wchar_t>& out) const;
    // The label, or the name when the label is empty.
    virtual void AppendLabel(xCTString<char>& out) const;
    virtual void AppendLabel(xCTString<wchar_t>& out) const;
    // Composite types build their names from their parts once every class
    // exists (start-up) and empty them again (shut-down).
    virtual void BuildFinalName() {}
    virtual void CleanFinalName();

    virtual bool IsKindOf(xIMetaType const& other) const = 0;
    virtual bool Equals(xIMetaType const& other) const = 0;

    // 0 and 0 here: only the kinds that know their objects answer.
    virtual xCSizeAlign const& GetObjectSizeAndAlign() const;
    // Null here.
    virtual xIMetaAspect const* GetDefaultAspect() const;
    // The adapter giving the API (of the API class) under the aspect; null here.
    virtual xIMetaAdapter const* FindAdapter(xIMetaClass const& apiClass, xIMetaAspect const& aspect, bool searchSuper) const;
    // The most derived type of the object: here the type itself.
    virtual xIMetaType const* GetObjectBestMetaType(void const* object) const;

    // A block of the object size and alignment from the basic allocator.
    virtual void* AllocateObject() const;
    virtual void DeallocateObject(void* object) const;
    // Nothing here.
    virtual void DefaultConstructObject(void* object) const;
    virtual void CopyConstructObject(void* object, void const* source) const;
    virtual void DestructObject(void* object) const;
    // The bytes of both objects over the object size.
    virtual bool TestObjectsEquality(void const* a, void const* b) const;
    // Whether DefaultConstructObject builds a usable object; true here.
    virtual bool CanCreateObjects() const { return true; }
    virtual xCVersion GetSerializationVersion() const { return xCVersion::Null; }

    // A new default-constructed object, or null when the type makes none.
    virtual void* CreateObject() const;
    // Destructs and frees an object made by CreateObject (null does nothing).
    virtual void DestroyObject(void* object) const;
    // The API object of FindAdapter's adapter, or null.
    void* FindAdaptedApi(xIMetaClass const& apiClass, xIMetaAspect const& aspect, bool searchSuper) const;
};

// The base of the type wrappers (plain, pointer, reference), which compose
// their names and labels from the types they wrap: the four appenders call
// the wrapper's _Append(out, label) for either character type.
template <class TDerived>
class _xCTWrapperMetaType : public xIMetaType
{
public:
    using xIMetaType::xIMetaType;

    xSMetaItemType::EType GetItemType() const override { return TDerived::c_eItemType; }
    void AppendName(xCTString<char>& out) const override { _Derived()._Append(out, false); }
    void AppendName(xCTString<wchar_t>& out) const override { _Derived()._Append(out, false); }
    void AppendLabel(xCTString<char>& out) const override { _Derived()._Append(out, true); }
    void AppendLabel(xCTString<wchar_t>& out) const override { _Derived()._Append(out, true); }

    // The type as this wrapper, null for any other kind: the id alone could
    // be a registered class's.
    static TDerived const* _As(xIMetaType const& type)
    {
        if (type.GetItemType() != TDerived::c_eItemType || type.GetId() != TDerived::c_u32Id)
            return nullptr;
        return static_cast<TDerived const*>(&type);
    }

private:
    TDerived const& _Derived() const { return static_cast<TDerived const&>(*this); }
};

// A consistency hook with no effect on this platform.
inline void __xCheckIsKindOf(xIMetaClass const&, xIMetaClass const&, xIMetaClass const&)
{
}

// A type prints its name.
template <class TChar>
struct xSTStringFormat<xIMetaType, TChar>
{
    static void Format(xIMetaType const& type, xCTString<TChar>& out, xITypeFormatParam&) { type.AppendName(out); }
};
