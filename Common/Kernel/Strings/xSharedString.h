// Counted read-only strings: the text lives in a record that copies share,
// keyed by the CRC-64 of its bytes in the global shared-string manager.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

// The links of the manager's search tree, ordered by CRC.
struct xSSharedStringNode
{
    // Set only on the manager's header, the tree's end node.
    xUInt8 m_u8EndMarker;
    xSSharedStringNode* m_pLeft;
    xSSharedStringNode* m_pRight;
    xSSharedStringNode* m_pParent;
};

// The record of one text: one block of the basic allocator (alignment 8).
// A record that owns its text holds the characters and their terminating zero
// right after these fields; one made for a constant text points at it.
struct xCSharedStringData : xSSharedStringNode
{
    xUInt64 m_u64Crc;
    // Shared strings referring to the record.
    xUInt32 m_u32Count;
    // In characters.
    xUInt32 m_u32Length;
    // The allocation size: the header alone for a constant text.
    xUInt32 m_u32Size;
    void const* m_pCharacters;

    // The record only points at a constant text.
    bool IsConstText() const;
};

// The size of a record's own fields.
inline constexpr xUInt32 c_u32SharedStringHeaderSize = xUInt32(sizeof(xCSharedStringData));

inline bool xCSharedStringData::IsConstText() const
{
    return m_u32Size == c_u32SharedStringHeaderSize;
}

class xCSharedStringManager
{
public:
    // The tree starts empty: its root is the header itself.
    constexpr xCSharedStringManager() : m_oHeader{1, nullptr, nullptr, &m_oHeader} {}

    // The record of the CRC found in the tree, or a new one; either way with
    // count + 1. A record for a non-constant text copies the characters.
    xCSharedStringData& Reference(xUInt64 crc, void const* text, unsigned length, bool isConst,
                                  unsigned characterSize);
    // A new record with count 0; it is not entered in the tree.
    xCSharedStringData& NewData(xUInt64 crc, void const* text, unsigned length, bool isConst,
                                unsigned characterSize);
    xCSharedStringData& Reference(xCSharedStringData& data);
    // Count - 1; the record is given back when it reaches 0.
    void Unreference(xCSharedStringData& data);
    void DeleteData(xCSharedStringData& data);

    // The record of a CRC in the tree, or null.
    xCSharedStringData* Find(xUInt64 crc) const;

private:
    xSSharedStringNode m_oHeader;
};

extern constinit xCSharedStringManager g_oSharedStringManager;

// A text view onto a record (none for the empty string). Its const bit is set
// exactly when the record points at a constant text it does not own.
template <class T>
class xCTSharedString : public xCTStr<T>
{
public:
    xCTSharedString() : xCTStr<T>(_xGetEmptyText<T>(), nullptr, 0, true, false), m_pData(nullptr) {}
    // An empty text gives the empty shared string.
    xCTSharedString(xCTStr<T> const& text);
    xCTSharedString(xCTSharedString const& other);
    xCTSharedString& operator=(xCTSharedString const& other);
    ~xCTSharedString() { Clear(); }

    // The view must keep showing the record.
    xCTSharedString& operator+=(unsigned) = delete;
    xCTSharedString& operator++() = delete;
    void _SetConst(bool) = delete;
    void _SetEmpty() = delete;

    // Releases the record and becomes the empty shared string.
    void Clear();
    // Forgets the record without touching its count.
    void _ClearData();
    // Shows the record's text, without touching its count.
    void _SetData(xCSharedStringData& data);
    xCSharedStringData* _GetData() const { return m_pData; }
    // The CRC of the text; 0 for the empty string.
    xUInt64 GetCrc() const { return m_pData ? m_pData->m_u64Crc : 0; }

    xCSharedStringManager* GetStringManager() const { return &g_oSharedStringManager; }
    // The CRC-64 of the text's bytes, from 0.
    static xUInt64 ComputeCrc(xCTStr<T> const& text);

private:
    xCSharedStringData* m_pData;
};

extern template class xCTSharedString<char>;
extern template class xCTSharedString<wchar_t>;
