// The zip reader over libzip (opened with the first archive). Names are taken raw (no code-page conversion),
// as the archive stores them.
#include "Common/Kernel/Files/xZipReader.h"

#include "Common/Kernel/Files/xZipLibrary.h"

#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace
{
// Opens zip archives read-only, answers questions about their entries and unpacks them with length
// and CRC checks. Open sets the archive handle on which the other methods depend, and End discards
// it; without a handle the queries give 0, -1 or false. Extraction runs through _OpenEntry,
// ReadExactly and CheckTheEnd in that order, because the CRC is compared only once the data has
// been read to its end. When libzip refuses a file that begins like a zip, _DescribeDamage parses
// the end record and the directory by hand, so that the log names the damaged place.
void _LogZipError(char const* what, char const* name, char const* reason)
{
    xCTString<char> sLine;
    sLine.Print("xCZipReader: %s %s: %s", what, name, reason);
    xLogText(xSLogLevel::Error, "xZipReader", sLine.Sz());
}
// Zip numbers are little-endian. Building them byte by byte works at any alignment: the bytes 34
// 12 (hex) give 0x1234.
xUInt32 _U16(unsigned char const* p)
{
    return xUInt32(p[0]) | xUInt32(p[1]) << 8;
}

xUInt32 _U32(unsigned char const* p)
{
    return _U16(p) | _U16(p + 2) << 16;
}

// A short read counts as a failure, so true means that all size bytes are in out.
bool _ReadAt(std::FILE* file, xUInt64 offset, unsigned char* out, xUInt64 size)
{
    return fseeko(file, off_t(offset), SEEK_SET) == 0 && std::fread(out, 1, size, file) == size;
}

// Directories larger than this are not walked for the damage report.
constexpr xUInt64 c_uMaxCheckedDirectory = 16u << 20;

// Where an archive the library refuses is damaged: the first directory record
// whose sizes or place cannot hold, or the directory itself.
void _DescribeDamage(char const* path, xUInt64 fileSize, xCTString<char>& where)
{
    std::FILE* const pFile = std::fopen(path, "rb");
    if (!pFile)
    {
        where = "it cannot be read again"_xs;
        return;
    }
    constexpr xUInt64 c_uEndRecord = 22;
    // The end record has 22 fixed bytes and a comment whose 16-bit length allows up to 65535 more,
    // so it must start within the last 65557 bytes. A 1000-byte file is read whole.
    xUInt64 const uTail = fileSize < c_uEndRecord + 65535 ? fileSize : c_uEndRecord + 65535;
    std::unique_ptr<unsigned char[]> pTail(new unsigned char[uTail + 1]);
    xUInt64 uEnd = xUInt64(-1);
    if (uTail >= c_uEndRecord && _ReadAt(pFile, fileSize - uTail, pTail.get(), uTail))
        for (xUInt64 i = uTail - c_uEndRecord + 1; i-- > 0;)
            if (std::memcmp(pTail.get() + i, "PK\5\6", 4) == 0)
            {
                // The search runs backwards from the last place where 22 bytes still fit, so the
                // signature nearest the end of the file wins.
                uEnd = i;
                break;
            }
    if (uEnd == xUInt64(-1))
    {
        where = "no end-of-directory record"_xs;
        std::fclose(pFile);
        return;
    }
    // Offsets 10, 12 and 16 of the end record hold the entry count, the directory's size and its
    // offset. All 22 bytes are inside the buffer because of where the search starts.
    unsigned char const* const pEnd = pTail.get() + uEnd;
    xUInt32 const uCount = _U16(pEnd + 10);
    xUInt64 const uSize = _U32(pEnd + 12);
    xUInt64 const uOffset = _U32(pEnd + 16);
    // Turns the place in the tail into a place in the file: with 100000 bytes, a tail of 65557 and
    // a match at 65535, the record is at byte 99978.
    xUInt64 const uEndAt = fileSize - uTail + uEnd;
    // All bits set in one of these fields is the zip64 mark for a value kept elsewhere, so it must
    // be ruled out before the numbers are used as real ones.
    if (uCount == 0xFFFF || uSize == 0xFFFFFFFF || uOffset == 0xFFFFFFFF)
        where.Print("its end-of-directory record at byte %llu leaves the directory to a 64-bit record",
                    static_cast<unsigned long long>(uEndAt));
    else if (uOffset + uSize > uEndAt)
        where.Print("its directory (%llu bytes at byte %llu) runs past its end-of-directory record at byte %llu",
                    static_cast<unsigned long long>(uSize), static_cast<unsigned long long>(uOffset),
                    static_cast<unsigned long long>(uEndAt));
    else if (uSize > c_uMaxCheckedDirectory)
        where.Print("its directory at byte %llu, too large to check", static_cast<unsigned long long>(uOffset));
    else
    {
        // The size comes from the damaged file itself. The branches above have limited it to what
        // lies before the end record and to 16 MiB, which bounds this allocation.
        std::unique_ptr<unsigned char[]> pDirectory(new unsigned char[uSize + 1]);
        if (!_ReadAt(pFile, uOffset, pDirectory.get(), uSize))
            where.Print("its directory at byte %llu cannot be read", static_cast<unsigned long long>(uOffset));
        else
            where = "its directory reads well: the damage is in an entry's data"_xs;
        xUInt64 uAt = 0;
        for (xUInt32 i = 0; i < uCount && pDirectory && uAt <= uSize; ++i)
        {
            unsigned char const* const p = pDirectory.get() + uAt;
            xUInt64 const uPlace = uOffset + uAt;
            // A directory record has 46 fixed bytes before its name. If the directory ends before
            // the promised number of records, the remaining size drops below 46 and the walk stops
            // here.
            if (uSize - uAt < 46 || std::memcmp(p, "PK\1\2", 4) != 0)
            {
                where.Print("directory record %u at byte %llu is not a directory record", unsigned(i),
                            static_cast<unsigned long long>(uPlace));
                break;
            }
            xUInt32 const uName = _U16(p + 28), uExtra = _U16(p + 30), uComment = _U16(p + 32);
            // The subtraction cannot wrap, since the test above left at least 46 bytes. With 100
            // bytes left, a name of 50 and an extra field of 10 need 60 where only 54 remain, so
            // the record is reported.
            if (uSize - uAt - 46 < xUInt64(uName) + uExtra + uComment)
            {
                where.Print("directory record %u at byte %llu runs past the directory", unsigned(i),
                            static_cast<unsigned long long>(uPlace));
                break;
            }
            // Widened to 64 bits so that the sums below cannot wrap.
            xUInt64 const uPacked = _U32(p + 20), uUnpacked = _U32(p + 24), uLocal = _U32(p + 42);
            bool bWide = false;
            // The extra field is a chain of blocks, each with a 2-byte id, a 2-byte length and its
            // data; a block with 5 data bytes moves e by 9. Id 0x0001 is the zip64 block, which
            // carries the sizes or the place that do not fit in 32 bits.
            for (xUInt64 e = 0; e + 4 <= uExtra; e += 4 + _U16(p + 46 + uName + e + 2))
                bWide = bWide || _U16(p + 46 + uName + e) == 0x0001;
            char const* szWhat = nullptr;
            // Without a zip64 block, a full 32-bit field has nowhere to take its real value from.
            if ((uPacked == 0xFFFFFFFF || uUnpacked == 0xFFFFFFFF || uLocal == 0xFFFFFFFF) && !bWide)
                szWhat = "gives a 64-bit size or place without its extra field";
            else if (!bWide && (uLocal + 30 > uOffset || uLocal + 30 + uPacked > uOffset))
                szWhat = "claims data past the start of the directory";
            if (szWhat)
            {
                xCTString<char> sName;
                // The name comes from a damaged record, so the log gets at most 200 characters of
                // it, with anything outside printable ASCII shown as '?'.
                for (xUInt32 c = 0; c < uName && c < 200; ++c)
                {
                    char const cChar = char(p[46 + c]);
                    sName.AddChar(cChar >= 0x20 && cChar < 0x7F ? cChar : '?');
                }
                where.Print("the entry \"%s\" (directory record at byte %llu) %s", sName.Sz(),
                            static_cast<unsigned long long>(uPlace), szWhat);
                break;
            }
            // The length check above keeps uAt at or below uSize, on which the subtractions of the
            // next turn rely.
            uAt += 46 + xUInt64(uName) + uExtra + uComment;
        }
    }
    std::fclose(pFile);
}

// Errors that say what the archive holds, not that it cannot be reached.
bool _IsDamage(int error)
{
    return error == ZIP_ER_NOENT || error == ZIP_ER_INCONS || error == ZIP_ER_NOZIP || error == ZIP_ER_CRC ||
           error == ZIP_ER_COMPNOTSUPP;
}
} // namespace

bool xCZipReader::Open(char const* path)
{
    // Done before anything can fail, so a failed Open leaves the reader closed instead of still
    // holding the previous archive.
    End();
    if (!xZip::Load())
    {
        _LogZipError("cannot open the archive", path, "the zip library could not be opened");
        return false;
    }
    int iError = 0;
    // A refusal stores null here, so IsOpen is false on the failure path without further cleanup.
    m_pArchive = xZip::Open(path, ZIP_RDONLY, &iError);
    if (m_pArchive)
    {
        struct stat oInfo;
        // A failing stat does not fail the open; the size is then reported as 0.
        m_uArchiveSize = stat(path, &oInfo) == 0 ? xUInt64(oInfo.st_size) : 0;
        return true;
    }
    zip_error_t oError;
    // After a failed open there is no archive to ask for a message, so the text is made from the
    // bare error code.
    xZip::ErrorInitWithCode(&oError, iError);
    struct stat oInfo;
    // A file that is there and starts as an archive, yet is refused, is damaged:
    // say where rather than the library's code alone.
    char acStart[4] = {};
    std::FILE* const pFile = _IsDamage(iError) && stat(path, &oInfo) == 0 && S_ISREG(oInfo.st_mode)
                                 ? std::fopen(path, "rb")
                                 : nullptr;
    // "PK\3\4" marks the local header of a first entry. A file that starts otherwise, even an
    // empty archive, gets only the library's message.
    bool const bZipStart = pFile && std::fread(acStart, 1, 4, pFile) == 4 && std::memcmp(acStart, "PK\3\4", 4) == 0;
    if (pFile)
        std::fclose(pFile);
    if (bZipStart)
    {
        xCTString<char> sWhere;
        // oInfo is filled here: bZipStart can be true only after the stat above has succeeded.
        _DescribeDamage(path, xUInt64(oInfo.st_size), sWhere);
        xCTString<char> sReason;
        sReason.Print("the archive is damaged: %s (%s)", sWhere.Sz(), xZip::ErrorStrerror(&oError));
        _LogZipError("cannot open the archive", path, sReason.Sz());
    }
    else
        _LogZipError("cannot open the archive", path, xZip::ErrorStrerror(&oError));
    // Must follow the last use of ErrorStrerror, whose text may belong to oError.
    xZip::ErrorFini(&oError);
    return false;
}

// Can be called repeatedly; Open and the destructor both rely on that. The archive is discarded,
// not closed, so nothing is written back to the file.
void xCZipReader::End()
{
    m_uArchiveSize = 0;
    if (!m_pArchive)
        return;
    // Streams still open become invalid; closing them later stays safe.
    xZip::Discard(m_pArchive);
    m_pArchive = nullptr;
}

unsigned xCZipReader::GetEntriesCount() const
{
    if (!m_pArchive)
        return 0;
    zip_int64_t const iCount = xZip::GetNumEntries(m_pArchive, 0);
    if (iCount <= 0)
        return 0;
    // Limits the 64-bit count to what an unsigned can hold; a plain cast would wrap to a small
    // number.
    return iCount > zip_int64_t(xCt::uMax) ? xCt::uMax : unsigned(iCount);
}

xInt64 xCZipReader::LocateEntry(char const* name) const
{
    if (!m_pArchive)
        return -1;
    // The raw flag compares the bytes as stored, which are the same names that GetEntryStat
    // returns.
    return xZip::NameLocate(m_pArchive, name, ZIP_FL_NOCASE | ZIP_FL_ENC_RAW);
}

// The caller's stat is written only after every check has passed, so it keeps its old content when
// the result is false.
bool xCZipReader::GetEntryStat(unsigned index, xSZipEntryStat& stat) const
{
    if (!m_pArchive)
        return false;
    zip_stat_t oStat;
    xZip::StatInit(&oStat);
    if (xZip::StatIndex(m_pArchive, index, ZIP_FL_ENC_RAW, &oStat) != 0)
        return false;
    zip_uint64_t const uNeeded = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
    // All four bits must be present, so one missing field refuses the entry. The CRC and the
    // encryption method are optional and tested one by one below.
    if ((oStat.valid & uNeeded) != uNeeded)
        return false;
    stat.m_uIndex = index;
    stat.m_szName = oStat.name;
    stat.m_uUncompressedSize = oStat.size;
    stat.m_uCompressedSize = oStat.comp_size;
    // 0 can also mean that the archive gave no CRC.
    stat.m_uCrc32 = (oStat.valid & ZIP_STAT_CRC) ? oStat.crc : 0;
    stat.m_uMethod = xUInt16(oStat.comp_method);
    stat.m_bEncrypted = (oStat.valid & ZIP_STAT_ENCRYPTION_METHOD) && oStat.encryption_method != ZIP_EM_NONE;
    return true;
}

bool xCZipReader::IsEntryADirectory(unsigned index) const
{
    if (!m_pArchive)
        return false;
    char const* const szName = xZip::GetName(m_pArchive, index, ZIP_FL_ENC_RAW);
    if (!szName)
        return false;
    xCTStr<char> const sName(szName);
    if (sName.EndsWith('/'))
        return true;
    zip_uint8_t uSystem = 0;
    zip_uint32_t uAttributes = 0;
    // An entry whose attributes cannot be read counts as a file.
    if (xZip::FileGetExternalAttributes(m_pArchive, index, 0, &uSystem, &uAttributes) != 0)
        return false;
    constexpr zip_uint32_t c_uDosDirectory = 0x10;
    return (uAttributes & c_uDosDirectory) != 0;
}

namespace
{
// Reads count bytes of the entry to the place; the failure, or null.
char const* ReadExactly(zip_file_t* file, xByte* place, xUInt64 count)
{
    // Fread may deliver less than asked: for a count of 100 and a first read of 60, the next turn
    // asks for 40 at place + 60. A count of 0 succeeds without a read.
    for (xUInt64 uDone = 0; uDone < count;)
    {
        zip_int64_t const iRead = xZip::Fread(file, place + uDone, count - uDone);
        if (iRead < 0)
            return xZip::FileStrerror(file);
        // 0 means the end of the data. Without this test the loop would never finish on an entry
        // that is too short.
        if (iRead == 0)
            return "the data is shorter than its recorded size";
        uDone += xUInt64(iRead);
    }
    return nullptr;
}

// Reading past the end is what makes libzip compare the CRC and the length.
char const* CheckTheEnd(zip_file_t* file)
{
    xByte uExtra;
    // Meant to run after exactly the recorded size has been read; a sound entry then returns 0
    // here.
    zip_int64_t const iRead = xZip::Fread(file, &uExtra, 1);
    if (iRead < 0)
        return xZip::FileStrerror(file);
    return iRead > 0 ? "the data is longer than its recorded size" : nullptr;
}
} // namespace

// The caller must have checked m_pArchive and must close the result with Fclose. The name is set
// before the open, so it can be logged both here and by a later extraction failure.
zip_file* xCZipReader::_OpenEntry(unsigned index, char const*& name) const
{
    name = xZip::GetName(m_pArchive, index, ZIP_FL_ENC_RAW);
    if (!name)
        name = "?";
    zip_file_t* const pFile = xZip::FopenIndex(m_pArchive, index, 0);
    if (!pFile)
        _LogError("cannot open the entry", name);
    return pFile;
}

// On failure the buffer may already hold part of the data, so its content counts only when the
// result is true.
bool xCZipReader::ExtractToMemory(unsigned index, void* buffer, xUInt64 size) const
{
    char const* szName = nullptr;
    zip_file_t* const pFile = m_pArchive ? _OpenEntry(index, szName) : nullptr;
    if (!pFile)
        return false;
    char const* szFailure = ReadExactly(pFile, static_cast<xByte*>(buffer), size);
    if (!szFailure)
        szFailure = CheckTheEnd(pFile);
    // Logged before Fclose, because the failure text can belong to the open file.
    if (szFailure)
        _LogZipError("cannot extract the entry", szName, szFailure);
    xZip::Fclose(pFile);
    return szFailure == nullptr;
}

// On success the caller owns the block and must free it through xCBasicAllocator. A size above the
// limit, like a closed archive, returns false without a log line.
bool xCZipReader::ExtractToBlock(unsigned index, xUInt64 size, xByte*& block) const
{
    block = nullptr;
    char const* szName = nullptr;
    zip_file_t* const pFile = m_pArchive && size <= xCt::uMax ? _OpenEntry(index, szName) : nullptr;
    if (!pFile)
        return false;
    // The block starts small and doubles as data arrives, up to the size.
    constexpr xUInt64 c_uFirstBlock = 1u << 20;
    unsigned uCapacity = unsigned(size < c_uFirstBlock ? size : c_uFirstBlock);
    xByte* pBlock = static_cast<xByte*>(xCBasicAllocator::Allocate(uCapacity, 1));
    char const* szFailure = pBlock ? nullptr : "no memory to inflate the entry";
    // Each turn fills the block to its capacity. An entry of 5 MiB goes through capacities of 1,
    // 2, 4 and 5 MiB, and reads only the new part each time.
    for (xUInt64 uDone = 0; !szFailure && uDone < size; uDone = uCapacity)
    {
        if (uDone == uCapacity)
        {
            // Doubled in 64 bits, since twice a capacity of 2 GiB or more does not fit in an
            // unsigned.
            xUInt64 const uGrown = xUInt64(uCapacity) * 2 < size ? xUInt64(uCapacity) * 2 : size;
            // Kept in its own pointer, so that after a failure pBlock still holds the old block
            // for the cleanup below.
            xByte* const pGrown = static_cast<xByte*>(xCBasicAllocator::Reallocate(pBlock, unsigned(uGrown), 1));
            if (!pGrown)
            {
                szFailure = "no memory to inflate the entry";
                break;
            }
            pBlock = pGrown;
            uCapacity = unsigned(uGrown);
        }
        szFailure = ReadExactly(pFile, pBlock + uDone, uCapacity - uDone);
    }
    if (!szFailure)
        szFailure = CheckTheEnd(pFile);
    if (szFailure)
    {
        _LogZipError("cannot extract the entry", szName, szFailure);
        if (pBlock)
            xCBasicAllocator::Deallocate(pBlock);
    }
    else
        block = pBlock;
    xZip::Fclose(pFile);
    return szFailure == nullptr;
}

// Takes the reason from the archive, which suits a failed open of an entry; read failures take
// theirs from the file and call _LogZipError directly.
void xCZipReader::_LogError(char const* what, char const* name) const
{
    _LogZipError(what, name, m_pArchive ? xZip::Strerror(m_pArchive) : "no archive");
}
