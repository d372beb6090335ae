// The fuzz input as a file for the sound library stand-in's file callbacks:
// set g_oFile to the bytes, then hand the four callbacks to setFileSystem.
#pragma once

#include <fmod.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>

struct xSFuzzFile
{
    uint8_t const* m_pData;
    unsigned m_uSize;
    unsigned m_uPosition;
};
inline xSFuzzFile g_oFile;

inline FMOD_RESULT FuzzOpen(const char*, int, unsigned int* filesize, void** handle, void**)
{
    g_oFile.m_uPosition = 0;
    *filesize = g_oFile.m_uSize;
    *handle = &g_oFile;
    return FMOD_OK;
}
inline FMOD_RESULT FuzzClose(void*, void*) { return FMOD_OK; }
inline FMOD_RESULT FuzzRead(void* handle, void* buffer, unsigned int size, unsigned int* read, void*)
{
    auto* pFile = static_cast<xSFuzzFile*>(handle);
    unsigned const uCount = std::min(size, pFile->m_uSize - pFile->m_uPosition);
    std::memcpy(buffer, pFile->m_pData + pFile->m_uPosition, uCount);
    pFile->m_uPosition += uCount;
    *read = uCount;
    return uCount == 0 ? FMOD_ERR_FILE_EOF : FMOD_OK;
}
inline FMOD_RESULT FuzzSeek(void* handle, unsigned int position, void*)
{
    auto* pFile = static_cast<xSFuzzFile*>(handle);
    if (position > pFile->m_uSize)
        return FMOD_ERR_FILE_COULDNOTSEEK;
    pFile->m_uPosition = position;
    return FMOD_OK;
}
