// The sound library's callbacks into the engine: every file it reads goes
// through the engine's file layer (package assets, master-zip entries and
// device files alike); channel ends reach instances and music; device changes
// reach the game.
#include "Common/Audio/FMod/xFModGlue.h"

#include "Common/Audio/FMod/xFModModule.h"
#include "Common/Audio/xSound.h"
#include "Common/Audio/xSoundInstance.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFileOpen.h"
#include "Common/Kernel/Memory/xBasicAllocator.h"

#include <cstdio>
#include <cstring>

// Adapts FMOD's callbacks to the engine and wraps a few queries on an FMOD::System. The file
// callbacks share a FILE* as their opaque handle: open creates it, read and seek cast it back, and
// close ends it. The channel callbacks act only on the end of a voice and find the engine object
// in the channel's user data. Device changes go out through g_oFModDriversListChanged, which the
// module exposes and resets when it terminates.
xCTCall0<> g_oFModDriversListChanged;

namespace
{
// Existing file, read, from the start, binary: "rb" for device files.
xCFileOpen const& xFModFileOpenMode()
{
    static xCFileOpen const s_oMode(xSFileOpenTarget::eExisting, xSFileOpenRights::eRead,
                                    xSFileOpenPosition::eBegin, true);
    return s_oMode;
}
} // namespace

FMOD_RESULT _xFMod4FileOpen(const char* name, int, unsigned int* fileSize, void** handle, void**)
{
    return _xFModStudioFileOpen(name, fileSize, handle, nullptr);
}

FMOD_RESULT _xFModStudioFileOpen(const char* name, unsigned int* fileSize, void** handle, void*)
{
    // Both outputs are cleared before anything can fail, so an error leaves a zero size and a null
    // handle.
    if (fileSize)
        *fileSize = 0;
    if (handle)
        *handle = nullptr;
    FILE* pFile = nullptr;
    if (!name || !xFile::OpenFile(pFile, name, xFModFileOpenMode()))
        return FMOD_ERR_FILE_NOTFOUND;
    unsigned uSize = 0;
    if (!xFile::GetFileSize(pFile, uSize))
    {
        // The file is already open here and no handle has been given out, so this is the last
        // place that can close it.
        xFile::CloseFile(pFile);
        return FMOD_ERR_FILE_BAD;
    }
    if (fileSize)
        *fileSize = uSize;
    // Ownership passes to the caller until _xFModFileClose. A caller that takes no handle could
    // never close the file, so it is closed at once.
    if (handle)
        *handle = pFile;
    else
        xFile::CloseFile(pFile);
    return FMOD_OK;
}

FMOD_RESULT _xFModFileClose(void* handle, void*)
{
    FILE* const pFile = static_cast<FILE*>(handle);
    xFile::CloseFile(pFile);
    return FMOD_OK;
}

FMOD_RESULT _xFModFileRead(void* handle, void* buffer, unsigned int size, unsigned int* bytesRead, void*)
{
    FILE* const pFile = static_cast<FILE*>(handle);
    unsigned uCount = 0;
    if (!xFile::ReadFileAvailable(pFile, buffer, size, uCount))
    {
        if (bytesRead)
            *bytesRead = 0;
        return FMOD_ERR_FILE_BAD;
    }
    if (bytesRead)
        *bytesRead = uCount;
    // A short read is a success: 100 bytes out of 4096 asked give FMOD_OK with a count of 100.
    // Only a count of 0 reports the end of the file.
    return uCount == 0 ? FMOD_ERR_FILE_EOF : FMOD_OK;
}

FMOD_RESULT _xFModFileSeek(void* handle, unsigned int position, void*)
{
    FILE* const pFile = static_cast<FILE*>(handle);
    return xFile::SeekFileToPosition(pFile, position) ? FMOD_OK : FMOD_ERR_FILE_COULDNOTSEEK;
}

FMOD_RESULT _xFModSoundChannelCb(FMOD_CHANNEL* channel, FMOD_CHANNEL_CALLBACKTYPE type, void*, void*)
{
    if (type != FMOD_CHANNEL_CALLBACKTYPE_END)
        return FMOD_OK;
    void* pUserData = nullptr;
    reinterpret_cast<FMOD::Channel*>(channel)->getUserData(&pUserData);
    // The instance must forget its channel now, as FMOD may reuse the ended channel for another
    // voice.
    if (xCSoundInstance* const pInstance = static_cast<xCSoundInstance*>(pUserData))
        pInstance->_SetChannel(nullptr);
    return FMOD_OK;
}

FMOD_RESULT _xFModMusicChannelCb(FMOD_CHANNEL* channel, FMOD_CHANNEL_CALLBACKTYPE type, void*, void*)
{
    if (type != FMOD_CHANNEL_CALLBACKTYPE_END)
        return FMOD_OK;
    void* pUserData = nullptr;
    reinterpret_cast<FMOD::Channel*>(channel)->getUserData(&pUserData);
    xCMusic* const pMusic = static_cast<xCMusic*>(pUserData);
    if (!pMusic)
        return FMOD_OK;
    // The slot is cleared before _Finished, so whatever that call sets off no longer finds the old
    // value in the record.
    if (void** const pRecord = static_cast<void**>(pMusic->GetBackEndHandle()))
        pRecord[1] = nullptr;
    pMusic->_Finished();
    return FMOD_OK;
}

FMOD_RESULT _xFModSystemCb(FMOD_SYSTEM*, FMOD_SYSTEM_CALLBACKTYPE type, void*, void*)
{
    if (type == FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED || type == FMOD_SYSTEM_CALLBACKTYPE_DEVICELOST)
        if (!g_oFModDriversListChanged.IsEmpty())
            g_oFModDriversListChanged();
    return FMOD_OK;
}

// The three memory hooks belong together: a block from one must be resized and freed by the
// others, as all go to xCBasicAllocator.
void* _xFModAlloc(unsigned int size, FMOD_MEMORY_TYPE, const char*) { return xCBasicAllocator::Allocate(size, 4); }

void* _xFModRealloc(void* pointer, unsigned int size, FMOD_MEMORY_TYPE, const char*)
{
    return xCBasicAllocator::Reallocate(pointer, size, 4);
}

void _xFModFree(void* pointer, FMOD_MEMORY_TYPE, const char*) { xCBasicAllocator::Deallocate(pointer); }

bool _xFModTestVersion(FMOD::System& system)
{
    unsigned uVersion = 0;
    return system.getVersion(&uVersion) == FMOD_OK && uVersion >= xCFModModule::c_uMinVersion;
}

int _xFModIterateDrivers(FMOD::System& system, xTFModDriverCall call)
{
    int iCount = 0;
    if (system.getNumDrivers(&iCount) != FMOD_OK)
        return c_iFModNoDriver;
    // The result is the number of drivers visited, not an index: of 3 drivers, a call that returns
    // 1 at index 1 gives 2. Stopping at the last one gives 3, the same as a full walk.
    for (int i = 0; i < iCount; ++i)
        if (call && call(system, i, iCount) == 1)
            return i + 1;
    return iCount;
}

namespace
{
bool xDriverNameContains(FMOD::System& system, int index, char const* text)
{
    char szName[128] = {};
    // The match is case-sensitive and sees at most the 127 characters that fit the buffer.
    return system.getDriverInfo(index, szName, int(sizeof(szName)), nullptr) == FMOD_OK &&
           std::strstr(szName, text) != nullptr;
}
} // namespace

int _xFModFindBestDriver(FMOD::System& system, char const* text)
{
    int iCount = 0;
    if (system.getNumDrivers(&iCount) != FMOD_OK || iCount < 1)
        return c_iFModNoDriver;
    // No preference means driver 0, which exists because the count was checked above.
    if (!text || !*text)
        return 0;
    for (int i = 0; i < iCount; ++i)
        if (xDriverNameContains(system, i, text))
            return i;
    return c_iFModNoDriver;
}

int _xFModChangeDriver(FMOD::System& system, int index)
{
    int iCurrent = -1;
    // A driver already in use is not set again, yet still reported as chosen.
    if (system.getDriver(&iCurrent) == FMOD_OK && iCurrent == index)
        return index;
    return system.setDriver(index) == FMOD_OK ? index : c_iFModNoDriver;
}

FMOD_RESULT _xFModTryFixSystemFromDriver(FMOD::System& system, int index)
{
    FMOD_CAPS uCaps = 0;
    // An emulated device gets deeper buffering: 10 blocks of 1024 samples, about 213 ms at 48000
    // Hz. FMOD takes this setting only before its system is initialised.
    if (system.getDriverCaps(index, &uCaps, nullptr, nullptr) == FMOD_OK && (uCaps & FMOD_CAPS_HARDWARE_EMULATED))
        system.setDSPBufferSize(1024, 10);
    if (xDriverNameContains(system, index, "SigmaTel"))
        return system.setSoftwareFormat(48000, FMOD_SOUND_FORMAT_PCMFLOAT, 0, 0, FMOD_DSP_RESAMPLER_LINEAR);
    return FMOD_OK;
}

// One shared bit is enough, so a cap made of several bits does not need them all.
bool _xFModDriverHasCap(FMOD_CAPS caps, FMOD_CAPS cap) { return (caps & cap) != 0; }

char const* _xFModLogDriverCap(FMOD_CAPS caps, FMOD_CAPS cap) { return _xFModDriverHasCap(caps, cap) ? "+" : "-"; }

namespace
{
int _xFModLogDriversFunc(FMOD::System& system, int index, int)
{
    char szName[128] = {};
    FMOD_CAPS uCaps = 0;
    system.getDriverInfo(index, szName, int(sizeof(szName)), nullptr);
    system.getDriverCaps(index, &uCaps, nullptr, nullptr);
    // The walk formats the capabilities and prints nothing.
    (void)_xFModLogDriverCap(uCaps, FMOD_CAPS_HARDWARE);
    // Anything but 1 lets _xFModIterateDrivers go on to the next driver.
    return 0;
}
} // namespace

void _xFModLogDrivers(FMOD::System& system) { _xFModIterateDrivers(system, &_xFModLogDriversFunc); }

unsigned _xFModGetExMemoryInfo(FMOD::System& system, unsigned memoryBits)
{
    unsigned uUsed = 0;
    return system.getMemoryInfo(memoryBits, 0, &uUsed, nullptr) == FMOD_OK ? uUsed : 0;
}

unsigned _xFModGetEventMemoryInfo(FMOD::System& system, unsigned eventMemoryBits)
{
    unsigned uUsed = 0;
    FMOD_MEMORY_USAGE_DETAILS oDetails{};
    // The general memory bits are 0, so only the event bits are counted; a failed query reads as
    // 0.
    return system.getMemoryInfo(0, eventMemoryBits, &uUsed, &oDetails) == FMOD_OK ? uUsed : 0;
}
