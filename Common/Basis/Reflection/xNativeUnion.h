// A typed native value: one value of a native type (integer, floating-point
// number, character, text pointer, untyped pointer) with the class id of its
// type. Messages carry one as their argument.
#pragma once

#include "Common/Basis/Reflection/xNativeMetaClass.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <cstring>
#include <type_traits>

class xCNativeUnion
{
public:
    // Empty: no value, type id 0.
    xCNativeUnion() : m_u64Bits(0), m_u32TypeId(0) {}
    template <class T>
        requires(xSTNativeClass<T>::c_u32Id != 1u)
    xCNativeUnion(T value) : xCNativeUnion()
    {
        Set(value);
    }

    template <class T>
    void Set(T value)
    {
        static_assert(sizeof(T) <= sizeof(m_u64Bits) && std::is_trivially_copyable_v<T>, "a native value type");
        m_u64Bits = 0;
        std::memcpy(&m_u64Bits, &value, sizeof(T));
        m_u32TypeId = xSTNativeClass<T>::c_u32Id;
    }
    void Clear()
    {
        m_u64Bits = 0;
        m_u32TypeId = 0;
    }

    bool IsEmpty() const { return m_u32TypeId == 0; }
    template <class T>
    bool Is() const
    {
        return m_u32TypeId == xSTNativeClass<T>::c_u32Id;
    }
    // The value when it is a T; otherwise T's zero value.
    template <class T>
    T Get() const
    {
        T tValue{};
        if (Is<T>())
            std::memcpy(&tValue, &m_u64Bits, sizeof(T));
        return tValue;
    }

    xUInt32 GetTypeId() const { return m_u32TypeId; }
    // The meta class of the value's type once the classes exist; null when empty.
    xIMetaClass* GetType() const { return m_u32TypeId ? xCMetaClassLister::GrabInstance().FindMetaClass(m_u32TypeId) : nullptr; }

    // The same type and the same bits.
    bool operator==(xCNativeUnion const& other) const
    {
        return m_u32TypeId == other.m_u32TypeId && m_u64Bits == other.m_u64Bits;
    }

private:
    xUInt64 m_u64Bits;
    xUInt32 m_u32TypeId;
};
