// The per-type serialisation functions: xSTSerialize<T>::Serialize(serializer,
// value, name) writes or reads one field of type T, whatever the direction
// and the format. Natives forward to the serializer's typed operations;
// kernel value types write their parts; vectors and fixed arrays write a
// count and then each element.
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"

#include <cstddef>
#include <type_traits>
#include <typeinfo>

class xCBitsVector;
class xCColor;
class xCDate;
class xCMetaTypeFullId;
class xCUniqueId;
class xCVariant;
class xCVersion;
template <class T>
class xCTSharedString;

// A vector count above this is taken for damaged data.
inline constexpr unsigned c_uSerializeMaxVectorCount = 1000000;
// Longest string, shared string or byte block read (characters or bytes).
inline constexpr xUInt32 c_u32MaxSerializedLength = 0x4000000u;

// Classes: an xISerializable is embedded through the serializer, any other
// class needs a member Serialize(xISerializer&, char const*).
template <class T>
struct xSTSerialize
{
    static bool Serialize(xISerializer& serializer, T& value, char const* name)
    {
        if constexpr (std::is_base_of_v<xISerializable, T>)
            return serializer.Serialize(static_cast<xISerializable&>(value), name);
        else if constexpr (requires { value.Serialize(serializer, name); })
            return value.Serialize(serializer, name);
        else
            static_assert(sizeof(T) == 0, "no serialisation for this type");
    }
};

// Natives and the two string types: one typed operation.
template <class T>
struct _xSTSerializeNative
{
    static bool Serialize(xISerializer& serializer, T& value, char const* name) { return serializer.Serialize(value, name); }
};
#define _xSERIALIZE_NATIVE(...)                                                                                        \
    template <>                                                                                                        \
    struct xSTSerialize<__VA_ARGS__> : _xSTSerializeNative<__VA_ARGS__>                                                \
    {                                                                                                                  \
    }
_xSERIALIZE_NATIVE(int);
_xSERIALIZE_NATIVE(unsigned int);
_xSERIALIZE_NATIVE(long long);
_xSERIALIZE_NATIVE(unsigned long long);
_xSERIALIZE_NATIVE(float);
_xSERIALIZE_NATIVE(bool);
_xSERIALIZE_NATIVE(unsigned char);
_xSERIALIZE_NATIVE(short);
_xSERIALIZE_NATIVE(unsigned short);
_xSERIALIZE_NATIVE(xCTString<char>);
_xSERIALIZE_NATIVE(xCTString<wchar_t>);
#undef _xSERIALIZE_NATIVE

// Kernel value types; the caller's name is not used.
#define _xSERIALIZE_DECLARE(...)                                                                                       \
    template <>                                                                                                        \
    struct xSTSerialize<__VA_ARGS__>                                                                                   \
    {                                                                                                                  \
        static bool Serialize(xISerializer& serializer, __VA_ARGS__& value, char const* name);                         \
    }
_xSERIALIZE_DECLARE(xCColor);
_xSERIALIZE_DECLARE(xCDate);
_xSERIALIZE_DECLARE(xCUniqueId);
_xSERIALIZE_DECLARE(xCVersion);
// Loading refuses more entries than an identity holds.
_xSERIALIZE_DECLARE(xCMetaTypeFullId);
// The value's type identity and the value through its text serialisation access.
_xSERIALIZE_DECLARE(xCVariant);
_xSERIALIZE_DECLARE(xCTSharedString<char>);
_xSERIALIZE_DECLARE(xCTSharedString<wchar_t>);
#undef _xSERIALIZE_DECLARE

bool _xSerializeBitsVector(xISerializer& serializer, xCBitsVector& value, char const* name);
template <class T>
bool _xSerializeSharedString(xISerializer& serializer, xCTSharedString<T>& value, char const* name);

// Enumerations are stored as int; loading accepts lowest <= value < end
// (the value read is stored either way).
bool _xSaveEnumValue(xISerializer& serializer, int& value, char const* name, int lowest, int end);
bool _xLoadEnumValue(xISerializer& serializer, int& value, char const* name, int lowest, int end);

// A pointer to an object of class T: what is read and is not a T loads as
// null, and the serializer is told the pointer was dropped.
template <class T>
bool xSerializeObjectPointer(xISerializer& serializer, T*& pointer, char const* name)
{
    xISerializable* pObject = pointer;
    if (!serializer.Serialize(pObject, name))
        return false;
    if (!serializer.IsSaving())
    {
        pointer = dynamic_cast<T*>(pObject);
        if (pObject && !pointer)
            serializer.DropPointerRead(*pObject);
    }
    return true;
}

// Host and device are both little-endian: nothing to swap.
inline void xEndianSwitch(int&) {}
inline void xEndianSwitch(unsigned int&) {}
inline void xEndianSwitch(long long&) {}
inline void xEndianSwitch(unsigned long long&) {}
inline void xEndianSwitch(float&) {}

// ---------------------------------------------------------------------------
// Vectors and fixed arrays.

// "<prefix>[<index>]" in the buffer, for the element names of the text
// format; the prefix is cut to fit.
struct _xSSerializeElementName
{
    char m_acText[96];
};
char const* _xFormatSerializeElementName(_xSSerializeElementName& out, char const* prefix, unsigned index);
// The same through printf: format takes the prefix (when not null), then the index.
void _xFormatSerializeElementName(xCTString<char>& out, char const* format, char const* prefix, unsigned index);
// The count of a vector being read: retries a failed first read once, and
// skips the class header of the old framed layout (then sets hasTrailer: one
// more word follows the elements). False for a count above the limit.
bool _xLoadSerializedVectorCount(xISerializer& serializer, unsigned& count, bool& hasTrailer);
void _xLoadSerializedVectorTrailer(xISerializer& serializer);
bool _xLogSerializedElementMismatch(xISerializable const& object);
void _xLogUntakenObject();

// The generic vector form with an element function of the caller's:
// element(serializer, T&, name) serialises one element. Saved as the count
// "Vector.Length", then the elements named "Vector[i]"; read back unnamed.
// Loading empties the vector first.
template <class T, class A, unsigned alignment, class TElement>
bool xSerializeVectorWith(xISerializer& serializer, xCTVector<T, A, alignment>& vector, TElement&& element)
{
    serializer.AddDebug("typeof(_xCVector)");
    if (serializer.IsSaving())
    {
        unsigned uCount = vector.GetCount();
        if (!serializer.Serialize(uCount, "Vector.Length"))
            return false;
        _xSSerializeElementName oName;
        for (unsigned i = 0; i < uCount; ++i)
            if (!element(serializer, vector[i], _xFormatSerializeElementName(oName, "Vector", i)))
                return false;
        return true;
    }
    vector.Clear();
    unsigned uCount = 0;
    bool bTrailer = false;
    if (!_xLoadSerializedVectorCount(serializer, uCount, bTrailer))
        return false;
    vector.SetLength(uCount, true);
    for (unsigned i = 0; i < uCount; ++i)
        if (!element(serializer, vector[i], ""))
            return false;
    if (bTrailer)
        _xLoadSerializedVectorTrailer(serializer);
    return true;
}

// Object pointers: a count, then one reference per element. Loading drops
// the former storage without destroying the objects (callers empty first).
template <class T, class A, unsigned alignment>
struct xSTSerialize<xCTVector<T*, A, alignment>>
{
    static_assert(std::is_base_of_v<xISerializable, T>, "pointer vectors hold serialisable objects");

    static bool Serialize(xISerializer& serializer, xCTVector<T*, A, alignment>& vector, char const*)
    {
        return xSerializeVectorWith(serializer, vector, [](xISerializer& rSerializer, T*& rElement, char const* name) {
            if (rSerializer.IsSaving())
            {
                xISerializable* pObject = rElement;
                return rSerializer.Serialize(pObject, name);
            }
            xISerializable* pObject = nullptr;
            if (!rSerializer.Serialize(pObject, name))
                return false;
            if constexpr (std::is_same_v<std::remove_cv_t<T>, xISerializable>)
                rElement = pObject;
            else
            {
                // A reference to an object of another class must not be stored as a T.
                // Most elements are of T itself: the type check is cheaper than the cast.
                T* pTyped = nullptr;
                if constexpr (requires { static_cast<T*>(pObject); })
                {
                    if (pObject && typeid(*pObject) == typeid(T))
                        pTyped = static_cast<T*>(pObject);
                }
                if (!pTyped)
                    pTyped = dynamic_cast<T*>(pObject);
                if (pObject && !pTyped)
                    return _xLogSerializedElementMismatch(*pObject);
                rElement = pTyped;
            }
            return true;
        });
    }
};

// For an owner of the objects of a pointer vector just read, whole or in part:
// takes each from the serializer (TakeLoadedObject), so that a failed load
// leaves them to the owner. An object that cannot be taken (the object being
// read, or one owned already, such as a repeated element) is removed from the
// vector, logged, and makes the result false; nulls stay.
template <class T, class A, unsigned alignment>
bool xTakeLoadedObjects(xISerializer& serializer, xCTVector<T*, A, alignment>& vector)
{
    bool bAll = true;
    for (unsigned i = 0; i < vector.GetCount();)
    {
        if (!vector[i] || serializer.TakeLoadedObject(*vector[i]))
        {
            ++i;
            continue;
        }
        vector.Remove(i);
        bAll = false;
    }
    if (!bAll)
        _xLogUntakenObject();
    return bAll;
}

// Removes the null elements of a pointer vector just read (damaged data, or
// the slots a read cut short did not reach); true when there were some.
template <class T, class A, unsigned alignment>
bool xRemoveNullObjects(xCTVector<T*, A, alignment>& vector)
{
    bool bRemoved = false;
    for (unsigned i = vector.GetCount(); i-- > 0;)
        if (!vector[i])
        {
            vector.Remove(i);
            bRemoved = true;
        }
    return bRemoved;
}

// Values: a count, then each element through its own function. Loading
// destroys the former elements.
template <class T, class A, unsigned alignment>
struct xSTSerialize<xCTVector<T, A, alignment>>
{
    static bool Serialize(xISerializer& serializer, xCTVector<T, A, alignment>& vector, char const*)
    {
        return xSerializeVectorWith(serializer, vector, [](xISerializer& rSerializer, T& rElement, char const* name) {
            return xSTSerialize<T>::Serialize(rSerializer, rElement, name);
        });
    }
};

// A fixed array of count elements: "Array.Length", then each element named
// "<name>[i]" ("<array>[i]" without a name). Loading reads the stored count:
// the first min(stored, count) elements in place, the surplus into a scratch
// value that is dropped; elements beyond the stored count keep their values.
template <class T>
bool _xSerializeFixedArray(xISerializer& serializer, T* elements, unsigned count, char const* name)
{
    serializer.AddDebug("typeof(_xCArray)");
    if (serializer.IsSaving())
    {
        unsigned uCount = count;
        if (!serializer.Serialize(uCount, "Array.Length"))
            return false;
        char const* const szPrefix = name && name[0] ? name : "<array>";
        _xSSerializeElementName oName;
        for (unsigned i = 0; i < count; ++i)
        {
            if (!xSTSerialize<T>::Serialize(serializer, elements[i], _xFormatSerializeElementName(oName, szPrefix, i)))
                return false;
        }
        return true;
    }
    unsigned uStored = 0;
    if (!serializer.Serialize(uStored, ""))
        return false;
    unsigned const uInPlace = uStored < count ? uStored : count;
    for (unsigned i = 0; i < uInPlace; ++i)
        if (!xSTSerialize<T>::Serialize(serializer, elements[i], ""))
            return false;
    for (unsigned i = uInPlace; i < uStored; ++i)
    {
        T oScratch{};
        if (!xSTSerialize<T>::Serialize(serializer, oScratch, ""))
            return false;
    }
    return true;
}

template <class T, std::size_t N>
struct xSTSerialize<T[N]>
{
    static bool Serialize(xISerializer& serializer, T (&array)[N], char const* name)
    {
        return _xSerializeFixedArray(serializer, array, unsigned(N), name);
    }
};
