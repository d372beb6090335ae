// The zip reader over libzip. Names are taken raw (no code-page conversion),
// as the archive stores them.
#include "Common/Kernel/Files/xZipReader.h"

#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <sys/stat.h>
#include <zip.h>

namespace
{
void _LogZipError(char const* what, char const* name, char const* reason)
{
    xCTString<char> sLine;
    sLine.Print("xCZipReader: %s %s: %s", what, name, reason);
    xLogText(xSLogLevel::Error, "xZipReader", sLine.Sz());
}
} // namespace

bool xCZipReader::Open(char const* path)
{
    End();
    int iError = 0;
    m_pArchive = zip_open(path, ZIP_RDONLY, &iError);
    if (m_pArchive)
    {
        struct stat oInfo;
        m_uArchiveSize = stat(path, &oInfo) == 0 ? xUInt64(oInfo.st_size) : 0;
        return true;
    }
    zip_error_t oError;
    zip_error_init_with_code(&oError, iError);
    _LogZipError("cannot open the archive", path, zip_error_strerror(&oError));
    zip_error_fini(&oError);
    return false;
}

void xCZipReader::End()
{
    m_uArchiveSize = 0;
    if (!m_pArchive)
        return;
    // Streams still open become invalid; closing them later stays safe.
    zip_discard(m_pArchive);
    m_pArchive = nullptr;
}

unsigned xCZipReader::GetEntriesCount() const
{
    if (!m_pArchive)
        return 0;
    zip_int64_t const iCount = zip_get_num_entries(m_pArchive, 0);
    if (iCount <= 0)
        return 0;
    return iCount > zip_int64_t(xCt::uMax) ? xCt::uMax : unsigned(iCount);
}

xInt64 xCZipReader::LocateEntry(char const* name) const
{
    if (!m_pArchive)
        return -1;
    return zip_name_locate(m_pArchive, name, ZIP_FL_NOCASE | ZIP_FL_ENC_RAW);
}

bool xCZipReader::GetEntryStat(unsigned index, xSZipEntryStat& stat) const
{
    if (!m_pArchive)
        return false;
    zip_stat_t oStat;
    zip_stat_init(&oStat);
    if (zip_stat_index(m_pArchive, index, ZIP_FL_ENC_RAW, &oStat) != 0)
        return false;
    zip_uint64_t const uNeeded = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
    if ((oStat.valid & uNeeded) != uNeeded)
        return false;
    stat.m_uIndex = index;
    stat.m_szName = oStat.name;
    stat.m_uUncompressedSize = oStat.size;
    stat.m_uCompressedSize = oStat.comp_size;
    stat.m_uCrc32 = (oStat.valid & ZIP_STAT_CRC) ? oStat.crc : 0;
    stat.m_uMethod = xUInt16(oStat.comp_method);
    stat.m_bEncrypted = (oStat.valid & ZIP_STAT_ENCRYPTION_METHOD) && oStat.encryption_method != ZIP_EM_NONE;
    return true;
}

bool xCZipReader::IsEntryADirectory(unsigned index) const
{
    if (!m_pArchive)
        return false;
    char const* const szName = zip_get_name(m_pArchive, index, ZIP_FL_ENC_RAW);
    if (!szName)
        return false;
    xCTStr<char> const sName(szName);
    if (sName.EndsWith('/'))
        return true;
    zip_uint8_t uSystem = 0;
    zip_uint32_t uAttributes = 0;
    if (zip_file_get_external_attributes(m_pArchive, index, 0, &uSystem, &uAttributes) != 0)
        return false;
    constexpr zip_uint32_t c_uDosDirectory = 0x10;
    return (uAttributes & c_uDosDirectory) != 0;
}

namespace
{
// Reads count bytes of the entry to the place; the failure, or null.
char const* ReadExactly(zip_file_t* file, xByte* place, xUInt64 count)
{
    for (xUInt64 uDone = 0; uDone < count;)
    {
        zip_int64_t const iRead = zip_fread(file, place + uDone, count - uDone);
        if (iRead < 0)
            return zip_file_strerror(file);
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
    zip_int64_t const iRead = zip_fread(file, &uExtra, 1);
    if (iRead < 0)
        return zip_file_strerror(file);
    return iRead > 0 ? "the data is longer than its recorded size" : nullptr;
}
} // namespace

zip_file* xCZipReader::_OpenEntry(unsigned index, char const*& name) const
{
    name = zip_get_name(m_pArchive, index, ZIP_FL_ENC_RAW);
    if (!name)
        name = "?";
    zip_file_t* const pFile = zip_fopen_index(m_pArchive, index, 0);
    if (!pFile)
        _LogError("cannot open the entry", name);
    return pFile;
}

bool xCZipReader::ExtractToMemory(unsigned index, void* buffer, xUInt64 size) const
{
    char const* szName = nullptr;
    zip_file_t* const pFile = m_pArchive ? _OpenEntry(index, szName) : nullptr;
    if (!pFile)
        return false;
    char const* szFailure = ReadExactly(pFile, static_cast<xByte*>(buffer), size);
    if (!szFailure)
        szFailure = CheckTheEnd(pFile);
    if (szFailure)
        _LogZipError("cannot extract the entry", szName, szFailure);
    zip_fclose(pFile);
    return szFailure == nullptr;
}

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
    for (xUInt64 uDone = 0; !szFailure && uDone < size; uDone = uCapacity)
    {
        if (uDone == uCapacity)
        {
            xUInt64 const uGrown = xUInt64(uCapacity) * 2 < size ? xUInt64(uCapacity) * 2 : size;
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
    zip_fclose(pFile);
    return szFailure == nullptr;
}

void xCZipReader::_LogError(char const* what, char const* name) const
{
    _LogZipError(what, name, m_pArchive ? zip_strerror(m_pArchive) : "no archive");
}
