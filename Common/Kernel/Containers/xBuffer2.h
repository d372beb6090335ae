// A non-owning view of a two-dimensional array: rows stored one after the
// other, top to bottom, with no gap between them (pictures, grids).
#pragma once

#include "Common/Kernel/Diagnostics/xIndexCheck.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <cstddef>

template <class T>
class xCTBuffer2
{
public:
    xCTBuffer2() : m_pData(nullptr), m_uWidth(0), m_uHeight(0) {}
    xCTBuffer2(T* data, unsigned width, unsigned height) : m_pData(data), m_uWidth(width), m_uHeight(height) {}

    T* GetData() const { return m_pData; }
    unsigned GetWidth() const { return m_uWidth; }
    unsigned GetHeight() const { return m_uHeight; }
    // Callers keep width × height within 32 bits.
    unsigned GetCount() const { return m_uWidth * m_uHeight; }
    bool IsEmpty() const { return m_uWidth == 0 || m_uHeight == 0; }

    // Elements by flat index (row × width + column); checked in the sanitizer build.
    T& operator[](xTIndex index) const { return m_pData[_xCheckArrayIndex(index, GetCount())]; }
    T& At(unsigned x, unsigned y) const { return (*this)[y * m_uWidth + x]; }
    T* GetRow(unsigned y) const { return m_pData + std::size_t(y) * m_uWidth; }

    void Set(T* data, unsigned width, unsigned height)
    {
        m_pData = data;
        m_uWidth = width;
        m_uHeight = height;
    }

private:
    T* m_pData;
    unsigned m_uWidth;
    unsigned m_uHeight;
};
