// The file layer's handle operations over device files, package assets and
// master-zip entries, and the unit's start-up functions.
#include "Common/Kernel/Files/xFile.h"

#include "Common/Kernel/Files/xFileOpen.h"
#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Files/xZipAsset.h"
#include "Common/Kernel/Files/xZipAssetManager.h"
#include "Common/Kernel/Application/xDevice.h"

#include <android/asset_manager.h>

#include <cstring>
#include <sys/stat.h>

namespace
{
// Handles carry their back end in the two lowest bits, which works only while the tagged objects
// lie at addresses divisible by 4: a zip entry at 0x1000 travels as 0x1002, an asset there as
// 0x1001.
constexpr xUIntPtr c_uZipTag = 2;
constexpr xUIntPtr c_uAssetTag = 1;
constexpr char c_szZipPrefix[] = "/ZZ/";
constexpr unsigned c_uPrefixLength = 4;

xUIntPtr _Word(FILE* handle)
{
    return reinterpret_cast<xUIntPtr>(handle);
}

bool _IsZipPath(char const* path)
{
    return std::strncmp(path, c_szZipPrefix, c_uPrefixLength) == 0;
}

// Sizes and positions are 32-bit: anything larger cannot be reported.
bool _SetIfFits(xInt64 value, unsigned& out)
{
    // The negative test also turns away the -1 that ftell returns on failure. A refused value
    // leaves out as it was.
    if (value < 0 || value > xInt64(xCt::uMax))
        return false;
    out = unsigned(value);
    return true;
}

bool _GetStreamSize(FILE* stream, unsigned& size)
{
    int const iDescriptor = fileno(stream);
    struct stat oStat;
    if (iDescriptor >= 0 && fstat(iDescriptor, &oStat) == 0)
        return _SetIfFits(oStat.st_size, size);
    // When fstat cannot answer, the end is found by seeking, and the old position is put back so
    // the next read goes on where it was.
    long const iPrevious = std::ftell(stream);
    if (iPrevious < 0 || std::fseek(stream, 0, SEEK_END) != 0)
        return false;
    long const iEnd = std::ftell(stream);
    std::fseek(stream, iPrevious, SEEK_SET);
    return _SetIfFits(iEnd, size);
}

// The unit's start-up work does nothing on this platform.
void _xInitTermAutoExpand(bool) {}
void _xInitTermVisualAssist(bool) {}
void _xInitTermModulesFromConfigFile(bool) {}

xCGlobalFunction s_oAutoExpand(&_xInitTermAutoExpand, xSGlobalFunctionPriority::eUtilities, "AutoExpand");
xCGlobalFunction s_oVisualAssist(&_xInitTermVisualAssist, xSGlobalFunctionPriority::eUtilities, "VisualAssist");
xCGlobalFunction s_oModulesFromConfigFile(&_xInitTermModulesFromConfigFile,
                                          xSGlobalFunctionPriority::eAdditionalDynamicModules, "ModulesFromConfigFile");
} // namespace

// A null asset would become the non-null handle 2 and look open, so test for null before tagging,
// as OpenFile does.
FILE* _xSetZipAssetPtr(xCZipAsset* asset)
{
    return reinterpret_cast<FILE*>(reinterpret_cast<xUIntPtr>(asset) | c_uZipTag);
}

bool _xIsZipAssetPtr(FILE* handle)
{
    return (_Word(handle) & c_uZipTag) != 0;
}

// Clearing the tag restores the original pointer. Call it only after _xIsZipAssetPtr said yes: the
// cast itself does not check what the handle points to.
xCZipAsset* _xGetZipAssetPtr(FILE* handle)
{
    return reinterpret_cast<xCZipAsset*>(_Word(handle) & ~c_uZipTag);
}

FILE* _xAndroidSetAssetPtr(AAsset* asset)
{
    return reinterpret_cast<FILE*>(reinterpret_cast<xUIntPtr>(asset) | c_uAssetTag);
}

bool _xAndroidIsAssetPtr(FILE* handle)
{
    return (_Word(handle) & c_uAssetTag) != 0;
}

AAsset* _xAndroidGetAssetPtr(FILE* handle)
{
    return reinterpret_cast<AAsset*>(_Word(handle) & ~c_uAssetTag);
}

namespace xFile
{
bool OpenFile(FILE*& handle, char const* path, xCFileOpen const& mode)
{
    // Every failure below leaves the handle null; xCReadFile relies on that to know whether the
    // file is open.
    handle = nullptr;
    if (_IsZipPath(path))
    {
        xCZipAsset* const pAsset = g_oZipMgr.OpenAssetForRead(path + c_uPrefixLength);
        if (!pAsset)
            return false;
        handle = _xSetZipAssetPtr(pAsset);
        return true;
    }
    if (xAndroid::IsAssetPath(path))
    {
        AAsset* const pAsset = AAssetManager_open(xAndroid::GetAssetManager(), xAndroid::GetNativeAssetPath(path),
                                                  AASSET_MODE_UNKNOWN);
        if (!pAsset)
            return false;
        handle = _xAndroidSetAssetPtr(pAsset);
        return true;
    }
    char const* const szMode = mode.GetFileMode();
    if (szMode[0] == 0)
        return false;
    handle = std::fopen(path, szMode);
    return handle != nullptr;
}

bool CloseFile(FILE* const& handle)
{
    if (!handle)
        return false;
    // The tags must be tested before any standard I/O call: a tagged word is not the address of a
    // FILE.
    if (_xIsZipAssetPtr(handle))
    {
        g_oZipMgr.CloseAsset(*_xGetZipAssetPtr(handle));
        return true;
    }
    if (_xAndroidIsAssetPtr(handle))
    {
        AAsset_close(_xAndroidGetAssetPtr(handle));
        return true;
    }
    // fclose writes out what is still buffered, so a failed write may show only here. The handle
    // is dead afterwards even when the result is false.
    return std::fclose(handle) == 0;
}

bool ReadFile(FILE* const& handle, void* buffer, unsigned size, bool* atEnd)
{
    if (atEnd)
        *atEnd = false;
    if (size == 0)
        return true;
    int iRead;
    if (_xIsZipAssetPtr(handle))
        iRead = g_oZipMgr.Read(*_xGetZipAssetPtr(handle), buffer, size);
    else if (_xAndroidIsAssetPtr(handle))
        iRead = AAsset_read(_xAndroidGetAssetPtr(handle), buffer, size);
    else
    {
        std::size_t const uRead = std::fread(buffer, 1, size, handle);
        if (uRead == size)
            return true;
        // A short device read fails without the flag: with 10 bytes left and 16 asked, the first
        // call returns false and only the next, which gets nothing, reports the end.
        if (uRead == 0 && atEnd && std::feof(handle))
            *atEnd = true;
        return false;
    }
    if (iRead == 0 && atEnd)
        *atEnd = true;
    // For zip entries and assets, 10 bytes out of 16 asked count as success; callers that need the
    // number use ReadFileAvailable. A negative count is an error and leaves the end flag false.
    return iRead > 0;
}

bool ReadFileAvailable(FILE* const& handle, void* buffer, unsigned size, unsigned& count)
{
    if (size == 0)
        return true;
    if (_xIsZipAssetPtr(handle))
    {
        xInt32 const iRead = g_oZipMgr.Read(*_xGetZipAssetPtr(handle), buffer, size);
        if (iRead < 0)
            return false;
        count = unsigned(iRead);
        return true;
    }
    if (_xAndroidIsAssetPtr(handle))
    {
        int const iRead = AAsset_read(_xAndroidGetAssetPtr(handle), buffer, size);
        // At its end an asset gives false with the count untouched, while a zip entry or a stream
        // there gives true with a count of 0.
        if (iRead <= 0)
            return false;
        count = unsigned(iRead);
        return true;
    }
    std::size_t const uRead = std::fread(buffer, 1, size, handle);
    count = unsigned(uRead);
    return uRead > 0 || std::feof(handle);
}

bool WriteFile(FILE* const& handle, void const* data, unsigned size)
{
    if (size == 0)
        return true;
    if (_xIsZipAssetPtr(handle) || _xAndroidIsAssetPtr(handle))
        return false;
    return std::fwrite(data, 1, size, handle) == size;
}

bool GetFileSize(FILE* const& handle, unsigned& size)
{
    if (_xIsZipAssetPtr(handle))
    {
        size = _xGetZipAssetPtr(handle)->GetContentLength();
        return true;
    }
    if (_xAndroidIsAssetPtr(handle))
    {
        off_t const iLength = AAsset_getLength(_xAndroidGetAssetPtr(handle));
        // A length of 0 counts as failure, so an empty asset has no size here; an empty zip entry
        // reports its 0 with success.
        return iLength != 0 && _SetIfFits(iLength, size);
    }
    return _GetStreamSize(handle, size);
}

bool GetFileSize(char const* path, unsigned& size)
{
    if (xAndroid::IsAssetPath(path))
    {
        AAsset* const pAsset =
            AAssetManager_open(xAndroid::GetAssetManager(), xAndroid::GetNativeAssetPath(path), AASSET_MODE_UNKNOWN);
        if (!pAsset)
            return false;
        off_t const iLength = AAsset_getLength(pAsset);
        AAsset_close(pAsset);
        return iLength != 0 && _SetIfFits(iLength, size);
    }
    if (_IsZipPath(path))
    {
        xUInt64 uSize = 0;
        // The archive reports 64-bit sizes: one too big for xInt64 turns negative in the cast and
        // is refused along with the other oversized ones.
        return g_oZipMgr.GetAssetSize(path + c_uPrefixLength, uSize) && _SetIfFits(xInt64(uSize), size);
    }
    struct stat oStat;
    return stat(path, &oStat) == 0 && _SetIfFits(oStat.st_size, size);
}

bool GetFilePosition(FILE* const& handle, unsigned& position)
{
    if (_xIsZipAssetPtr(handle))
    {
        position = _xGetZipAssetPtr(handle)->GetReadPosition();
        return true;
    }
    if (_xAndroidIsAssetPtr(handle))
    {
        AAsset* const pAsset = _xAndroidGetAssetPtr(handle);
        // The position is worked out from what remains: an asset of 100 bytes with 30 remaining is
        // at 70.
        return _SetIfFits(xInt64(AAsset_getLength(pAsset)) - AAsset_getRemainingLength(pAsset), position);
    }
    return _SetIfFits(std::ftell(handle), position);
}

bool IsFileAtEnd(FILE* const& handle)
{
    if (_xIsZipAssetPtr(handle))
    {
        xCZipAsset const* const pAsset = _xGetZipAssetPtr(handle);
        return pAsset->GetReadPosition() == pAsset->GetContentLength();
    }
    if (_xAndroidIsAssetPtr(handle))
        return AAsset_getRemainingLength(_xAndroidGetAssetPtr(handle)) == 0;
    // feof turns true only after a read has tried to pass the end. A stream whose last byte was
    // just read is not there yet, whereas an asset is at once.
    return std::feof(handle) != 0;
}

bool SeekFileToPosition(FILE* const& handle, unsigned offset)
{
    if (_xIsZipAssetPtr(handle))
    {
        _xGetZipAssetPtr(handle)->SeekReadPosition(offset);
        return true;
    }
    if (_xAndroidIsAssetPtr(handle))
        return AAsset_seek(_xAndroidGetAssetPtr(handle), off_t(offset), SEEK_SET) == off_t(offset);
    return std::fseek(handle, long(offset), SEEK_SET) == 0;
}

bool SeekFileToBeginning(FILE* const& handle)
{
    return SeekFileToPosition(handle, 0);
}

bool ReadFileTextLine(FILE* const& handle, char* buffer, unsigned size, bool* atEnd)
{
    if (atEnd)
        *atEnd = false;
    if (size == 0)
        return true;
    unsigned uStored = 0;
    // One byte stays reserved for the closing zero, so size 1 stores an empty text and gives
    // false. Reading single bytes through ReadFile serves all three back ends and leaves the
    // position right behind the newline.
    while (uStored < size - 1)
    {
        char cByte;
        bool bEnd = false;
        if (!ReadFile(handle, &cByte, 1, &bEnd))
        {
            buffer[uStored] = 0;
            if (!bEnd)
                return false;
            if (atEnd)
                *atEnd = true;
            // A last line without a newline returns true with the end flag set, so use the line
            // before acting on the flag. After a final newline the next call returns false with an
            // empty buffer.
            return uStored != 0;
        }
        buffer[uStored++] = cByte;
        if (cByte == '\n')
        {
            buffer[uStored] = 0;
            return true;
        }
    }
    // The rest of a long line is not skipped: with size 4, "abcdef" stores "abc" and the next call
    // goes on at "d".
    buffer[uStored] = 0;
    return false;
}

bool GetFileExists(char const* path)
{
    if (_IsZipPath(path))
    {
        bool bFolder = false;
        return g_oZipMgr.IsAssetExisting(path + c_uPrefixLength, bFolder) && !bFolder;
    }
    if (xAndroid::IsAssetPath(path))
    {
        AAsset* const pAsset =
            AAssetManager_open(xAndroid::GetAssetManager(), xAndroid::GetNativeAssetPath(path), AASSET_MODE_UNKNOWN);
        if (!pAsset)
            return false;
        AAsset_close(pAsset);
        return true;
    }
    struct stat oStat;
    return stat(path, &oStat) == 0;
}

bool IsFileAZipFile(char const* path)
{
    FILE* const pStream = std::fopen(path, "rb");
    if (!pStream)
        return false;
    xByte auSignature[4];
    bool const bRead = std::fread(auSignature, 1, 4, pStream) == 4;
    std::fclose(pStream);
    // A file shorter than 4 bytes stops at bRead, before the unfilled bytes are looked at. An
    // archive without entries starts with another signature and gives false.
    return bRead && auSignature[0] == 0x50 && auSignature[1] == 0x4B && auSignature[2] == 0x03 &&
           auSignature[3] == 0x04;
}

bool OpenMasterZipFile(char const* path)
{
    if (!GetFileExists(path))
        return false;
    // The game's data cannot be read without its archive: a refused one ends
    // the game here, after the reader logged why.
    if (!g_oZipMgr.OpenZipArchive(path))
        xFATAL_STOP();
    return true;
}

bool IsAssetInZip(char const* path)
{
    return _IsZipPath(path);
}

char const* GetZipAssetPath(char const* path)
{
    // The prefix is not checked, only stepped over: "/ZZ/a" gives "a", and "/Z", with 2
    // characters, gives its own end instead of a pointer beyond it.
    std::size_t const uLength = strnlen(path, c_uPrefixLength);
    return path + uLength;
}

xCTStr<char> GetZipAssetPath(xCTStr<char> const& path)
{
    if (path.GetLength() <= c_uPrefixLength)
        return xCTStr<char>();
    return path + c_uPrefixLength;
}
} // namespace xFile
