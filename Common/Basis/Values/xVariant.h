// A typed value: the address of a value, the meta type that allocates,
// copies and destroys it, and whether the variant owns it. An owning variant
// copies deeply; one that refers to storage elsewhere shares the address.
#pragma once

#include "Common/Basis/Reflection/xMetaType.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xSharedMetaTypes.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"

#include <type_traits>

class xCTypedPtr;

class xCVariant
{
public:
    xCVariant() : m_pType(nullptr), m_pData(nullptr), m_bOwned(false) {}
    // Refers to the object, typed by its class; not owned.
    explicit xCVariant(xCTypedPtr const& typedPtr);
    xCVariant(xCVariant const& other);
    xCVariant& operator=(xCVariant const& other);
    ~xCVariant() { Destruct(); }

    bool IsEmpty() const { return m_pData == nullptr; }
    bool IsOwned() const { return m_bOwned; }
    void* GetData() const { return m_pData; }
    xIMetaType const* GetType() const { return m_pType; }
    // The value as a T, unchecked: callers know the type.
    template <class T>
    T* GetPtr() const
    {
        return static_cast<T*>(m_pData);
    }

    // Destroys the content, then stores the three (null data leaves the
    // variant typed without value).
    void Construct(void* data, xIMetaType const& type, bool owned);
    // Destroys the content, then holds an owned copy of the source's value.
    // The source must hold a value.
    void ConstructCopy(xCVariant const& source);
    // Destroys the content, then holds an owned copy of the value typed by
    // T's meta class. A pointer is typed by the shared pointer type over its
    // pointee's class, or with bestType over the pointed object's most
    // derived class. Empty for a class that is not registered.
    template <class T>
    void ConstructCopy(T const& value, bool bestType = false);
    // Destroys the content, then holds an owned copy of the object, typed by type.
    void ConstructCopyOf(void const* source, xIMetaType const& type) { _ConstructCopy(source, type); }
    // Destroys and frees an owned value; the variant becomes empty and untyped.
    void Destruct();
    // Forgets the content without destroying it.
    void _Forget();

    // "{" + the type's label + "}", or "{empty}".
    void FormatTo(xCTString<char>& out) const;
    void FormatTo(xCTString<wchar_t>& out) const;

    // Two zero words.
    static xUInt32 const EmptyBuffer[2];

private:
    void _ConstructCopy(void const* source, xIMetaType const& type);
    void _ConstructPointerCopy(void const* pointer, xIMetaType const& pointee, bool isConstPointee, bool bestType);

    xIMetaType const* m_pType;
    void* m_pData;
    bool m_bOwned;
};

template <class T>
void xCVariant::ConstructCopy(T const& value, bool bestType)
{
    // A class that is not registered has no type to copy with: empty.
    if constexpr (std::is_pointer_v<T> && !requires { xSTNativeClass<std::remove_cv_t<T>>::c_u32Id; })
    {
        using xTPointee = std::remove_pointer_t<T>;
        if (xIMetaType const* const pPointee = xTGetValueMetaTypeOf<xTPointee>())
            _ConstructPointerCopy(&value, *pPointee, std::is_const_v<xTPointee>, bestType);
        else
            Destruct();
    }
    else if (xIMetaType const* const pType = xTGetMetaClassOf<T>())
        _ConstructCopy(&value, *pType);
    else
        Destruct();
}

template <class TChar>
struct xSTStringFormat<xCVariant, TChar>
{
    static void Format(xCVariant const& variant, xCTString<TChar>& out, xITypeFormatParam&) { variant.FormatTo(out); }
};
