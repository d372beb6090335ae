// A typed value: the address of a value, the meta type that allocates,
// copies and destroys it, and whether the variant owns it. An owning variant
// copies deeply; one that refers to storage elsewhere shares the address.
#pragma once

#include "Common/Basis/xMetaType.h"
#include "Common/Basis/xMetaTypeOf.h"
#include "Common/Kernel/xString.h"
#include "Common/Kernel/xStringFormat.h"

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
    // T's meta class.
    template <class T>
    void ConstructCopy(T const& value);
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

    xIMetaType const* m_pType;
    void* m_pData;
    bool m_bOwned;
};

template <class T>
void xCVariant::ConstructCopy(T const& value)
{
    static_assert(!std::is_pointer_v<T>, "pointer values need the shared pointer types, not built");
    _ConstructCopy(&value, *xTGetMetaClassOf<T>());
}

template <class TChar>
struct xSTStringFormat<xCVariant, TChar>
{
    static void Format(xCVariant const& variant, xCTString<TChar>& out, xITypeFormatParam&) { variant.FormatTo(out); }
};
