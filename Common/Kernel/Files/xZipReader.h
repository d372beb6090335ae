// The zip reader under the master archive, built on libzip: open, entry count,
// case-insensitive lookup, entry statistics, the folder test and checked
// extraction into the caller's buffer.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

struct zip;
struct zip_file;

// One entry as the archive's central directory describes it. The name lives
// as long as the archive stays open.
struct xSZipEntryStat
{
    xUInt32 m_uIndex;
    char const* m_szName;
    xUInt64 m_uUncompressedSize;
    xUInt64 m_uCompressedSize;
    xUInt32 m_uCrc32;
    // 0 for a stored entry.
    xUInt16 m_uMethod;
    bool m_bEncrypted;
};

class xCZipReader
{
public:
    xCZipReader() : m_pArchive(nullptr) {}
    ~xCZipReader() { End(); }
    xCZipReader(xCZipReader const&) = delete;
    xCZipReader& operator=(xCZipReader const&) = delete;

    // Ends any open archive first. False, with a logged error, when the file
    // is not a readable zip archive.
    bool Open(char const* path);
    void End();
    bool IsOpen() const { return m_pArchive != nullptr; }

    // 0 while no archive is open.
    unsigned GetEntriesCount() const;
    // The index of the entry with that exact name ignoring ASCII letter case,
    // or -1.
    xInt64 LocateEntry(char const* name) const;
    bool GetEntryStat(unsigned index, xSZipEntryStat& stat) const;
    // A name ending with "/" or the DOS folder attribute.
    bool IsEntryADirectory(unsigned index) const;

    // Inflates (or copies) the whole entry into the buffer, whose size must be
    // the entry's uncompressed size. False, with a logged error, when the data
    // cannot be read, inflates badly, has another length or fails its CRC.
    bool ExtractToMemory(unsigned index, void* buffer, xUInt64 size) const;
    // The same into a block (xCBasicAllocator) that grows with the data
    // inflated, so that a recorded size never allocates more than the entry
    // really holds; size is at most 4 GiB - 1. On failure nothing is kept.
    bool ExtractToBlock(unsigned index, xUInt64 size, xByte*& block) const;

    // The length of the archive's file when it was opened.
    xUInt64 GetArchiveSize() const { return m_uArchiveSize; }

    // For the stored-entry streams over this archive; null while none is open.
    zip* _GetArchive() const { return m_pArchive; }

private:
    // Logs "xCZipReader: <what> <name>: <libzip's reason>".
    void _LogError(char const* what, char const* name) const;
    // The entry opened for reading, its name ("?" when it has none) kept;
    // null, logged, when libzip refuses it.
    zip_file* _OpenEntry(unsigned index, char const*& name) const;

    zip* m_pArchive;
    xUInt64 m_uArchiveSize = 0;
};
