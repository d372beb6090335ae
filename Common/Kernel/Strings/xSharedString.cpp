// Shared strings, their records and the manager that looks records up by CRC.
#include "Common/Kernel/Strings/xSharedString.h"

#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Values/xCrc.h"

#include <cstring>
#include <new>

// Initialised at compile time, so shared strings built by static constructors elsewhere can
// already use it.
constinit xCSharedStringManager g_oSharedStringManager;

// ---------------------------------------------------------------------------
// Manager

xCSharedStringData* xCSharedStringManager::Find(xUInt64 crc) const
{
    // The header's parent link is the root. In an empty tree that is the header itself, whose
    // marker ends the loop at once.
    xSSharedStringNode const* pNode = m_oHeader.m_pParent;
    while (pNode->m_u8EndMarker == 0)
    {
        xCSharedStringData const* const pData = static_cast<xCSharedStringData const*>(pNode);
        if (crc == pData->m_u64Crc)
            return const_cast<xCSharedStringData*>(pData);
        pNode = crc < pData->m_u64Crc ? pNode->m_pLeft : pNode->m_pRight;
    }
    return nullptr;
}

xCSharedStringData& xCSharedStringManager::NewData(xUInt64 crc, void const* text, unsigned length, bool isConst,
                                                   unsigned characterSize)
{
    // Five characters of 4 bytes take the header plus (5 + 1) * 4 = 24 bytes. The terminator makes
    // an owning record larger than the header even at length 0, which is what IsConstText relies
    // on.
    xUInt32 const u32Size =
        isConst ? c_u32SharedStringHeaderSize
                : c_u32SharedStringHeaderSize + (length + 1) * characterSize;
    void* const pBlock = xCBasicAllocator::Allocate(u32Size, 8);
    xCSharedStringData* const pData = ::new (pBlock) xCSharedStringData();
    pData->m_u8EndMarker = 0;
    // The links point at the header instead of null because Find reads the marker of each node it
    // reaches without a null check.
    pData->m_pLeft = &m_oHeader;
    pData->m_pRight = &m_oHeader;
    pData->m_pParent = &m_oHeader;
    pData->m_u64Crc = crc;
    pData->m_u32Count = 0;
    pData->m_u32Length = length;
    pData->m_u32Size = u32Size;
    if (isConst)
    {
        // Nothing is copied, so the constant text must outlive the record and the strings that
        // show it.
        pData->m_pCharacters = text;
        return *pData;
    }
    xByte* const pCopy = reinterpret_cast<xByte*>(pData + 1);
    std::memcpy(pCopy, text, std::size_t(length) * characterSize);
    // The view may stop before its text's end: the zero is written, not copied.
    std::memset(pCopy + std::size_t(length) * characterSize, 0, characterSize);
    pData->m_pCharacters = pCopy;
    return *pData;
}

xCSharedStringData& xCSharedStringManager::Reference(xUInt64 crc, void const* text, unsigned length, bool isConst,
                                                     unsigned characterSize)
{
    xCSharedStringData* const pFound = Find(crc);
    return Reference(pFound ? *pFound : NewData(crc, text, length, isConst, characterSize));
}

xCSharedStringData& xCSharedStringManager::Reference(xCSharedStringData& data)
{
    ++data.m_u32Count;
    return data;
}

// The count must be at least 1 on entry: a record fresh from NewData has 0, and the decrement
// would wrap it to 4294967295 instead of freeing it.
void xCSharedStringManager::Unreference(xCSharedStringData& data)
{
    if (--data.m_u32Count == 0)
        DeleteData(data);
}

void xCSharedStringManager::DeleteData(xCSharedStringData& data)
{
    // The record was built by placement new, hence the explicit destructor call. Owned characters
    // lie in the same block and go with it.
    data.~xCSharedStringData();
    xCBasicAllocator::Deallocate(&data);
}

// ---------------------------------------------------------------------------
// Shared strings

template <class T>
xUInt64 xCTSharedString<T>::ComputeCrc(xCTStr<T> const& text)
{
    // The terminator is left out, and the length is scaled to bytes: 3 characters of 4 bytes hash
    // 12 bytes.
    return xCrc64(reinterpret_cast<xByte const*>(text.Sz()), xUInt64(text.GetLength()) * sizeof(T), 0);
}

// Delegating to the default constructor first sets the empty view and a null record, so the early
// return leaves a complete empty string.
template <class T>
xCTSharedString<T>::xCTSharedString(xCTStr<T> const& text) : xCTSharedString()
{
    if (text.IsEmpty())
        return;
    _SetData(g_oSharedStringManager.Reference(ComputeCrc(text), text.Sz(), text.GetLength(), text.IsConst(),
                                              unsigned(sizeof(T))));
}

template <class T>
xCTSharedString<T>::xCTSharedString(xCTSharedString const& other) : xCTSharedString()
{
    if (other.m_pData)
        _SetData(g_oSharedStringManager.Reference(*other.m_pData));
}

template <class T>
xCTSharedString<T>& xCTSharedString<T>::operator=(xCTSharedString const& other)
{
    // Covers self-assignment, two empty strings and two strings already sharing one record; the
    // count stays as it is.
    if (other.m_pData == m_pData)
        return *this;
    // Taken first, so that releasing this string's record cannot free it.
    xCSharedStringData* const pData = other.m_pData;
    if (pData)
        g_oSharedStringManager.Reference(*pData);
    Clear();
    if (pData)
        _SetData(*pData);
    return *this;
}

template <class T>
void xCTSharedString<T>::Clear()
{
    if (m_pData == nullptr)
        return;
    // The record is kept in a local because the view is reset first; the string then no longer
    // points at characters that the release may free.
    xCSharedStringData* const pData = m_pData;
    _ClearData();
    g_oSharedStringManager.Unreference(*pData);
}

template <class T>
void xCTSharedString<T>::_ClearData()
{
    m_pData = nullptr;
    this->m_pText = _xGetEmptyText<T>();
    this->m_uLengthWord = this->_MakeLengthWord(0, true, false);
}

// The caller must already have counted the reference and let go of any earlier record, since the
// old pointer is simply overwritten. Clear later gives back that one count.
template <class T>
void xCTSharedString<T>::_SetData(xCSharedStringData& data)
{
    m_pData = &data;
    this->m_pText = static_cast<T const*>(data.m_pCharacters);
    this->m_uLengthWord = this->_MakeLengthWord(data.m_u32Length, data.IsConstText(), false);
}

template class xCTSharedString<char>;
template class xCTSharedString<wchar_t>;
