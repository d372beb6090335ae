// A non-owning view of an array: what a function takes when it only reads a list.
#pragma once

#include "Common/Kernel/Diagnostics/xIndexCheck.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <type_traits>

template <class T>
class xCTBuffer
{
public:
    xCTBuffer() : m_uCount(0), m_pData(nullptr) {}
    xCTBuffer(T* data, unsigned count) : m_uCount(count), m_pData(data) {}

    // A view of U elements seen as T: only adding const is allowed.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U (*)[], T (*)[]>>>
    xCTBuffer(xCTBuffer<U> const& other) : m_uCount(other.GetCount()), m_pData(other.GetData())
    {
    }

    unsigned GetCount() const { return m_uCount; }
    bool IsEmpty() const { return m_uCount == 0; }
    T* GetData() const { return m_pData; }

    // Checked in the sanitizer build (xIndexCheck.h).
    T& operator[](xTIndex index) const { return m_pData[_xCheckArrayIndex(index, m_uCount)]; }

    T* begin() const { return m_pData; }
    T* end() const { return m_pData + m_uCount; }

private:
    unsigned m_uCount;
    T* m_pData;
};
