// The functions that join the sound library to the engine: file callbacks
// through the engine's file layer, channel and system callbacks, allocation
// hooks (not installed), driver walks and memory queries.
#pragma once

#include "Common/Kernel/Application/xCall.h"

#include <fmod.hpp>

// Declares the callbacks FMOD calls and the helpers that work on an FMOD::System. The module
// installs _xFMod4FileOpen with the shared close, read and seek functions, and these must stay a
// set because the handle is a FILE* that only they understand. The system callback is installed
// there too, before the file functions.
FMOD_RESULT _xFMod4FileOpen(const char* name, int unicode, unsigned int* fileSize, void** handle, void** userData);
FMOD_RESULT _xFModStudioFileOpen(const char* name, unsigned int* fileSize, void** handle, void* userData);
FMOD_RESULT _xFModFileClose(void* handle, void* userData);
FMOD_RESULT _xFModFileRead(void* handle, void* buffer, unsigned int size, unsigned int* bytesRead, void* userData);
FMOD_RESULT _xFModFileSeek(void* handle, unsigned int position, void* userData);

// Expects an xCSoundInstance as the channel's user data, while the music callback expects an
// xCMusic; the casts are unchecked, so each must go on its own kind of channel.
FMOD_RESULT _xFModSoundChannelCb(FMOD_CHANNEL* channel, FMOD_CHANNEL_CALLBACKTYPE type, void* data1, void* data2);
FMOD_RESULT _xFModMusicChannelCb(FMOD_CHANNEL* channel, FMOD_CHANNEL_CALLBACKTYPE type, void* data1, void* data2);
FMOD_RESULT _xFModSystemCb(FMOD_SYSTEM* system, FMOD_SYSTEM_CALLBACKTYPE type, void* data1, void* data2);

extern xCTCall0<> g_oFModDriversListChanged;

void* _xFModAlloc(unsigned int size, FMOD_MEMORY_TYPE type, const char* source);
void* _xFModRealloc(void* pointer, unsigned int size, FMOD_MEMORY_TYPE type, const char* source);
void _xFModFree(void* pointer, FMOD_MEMORY_TYPE type, const char* source);

// The smallest int, so it cannot be mistaken for a driver index or a count.
constexpr int c_iFModNoDriver = int(0x80000000u);
using xTFModDriverCall = int (*)(FMOD::System& system, int index, int count);
bool _xFModTestVersion(FMOD::System& system);
int _xFModIterateDrivers(FMOD::System& system, xTFModDriverCall call);
int _xFModFindBestDriver(FMOD::System& system, char const* text);
// Returns the index when that driver is in use afterwards, otherwise c_iFModNoDriver.
int _xFModChangeDriver(FMOD::System& system, int index);
FMOD_RESULT _xFModTryFixSystemFromDriver(FMOD::System& system, int index);
void _xFModLogDrivers(FMOD::System& system);
bool _xFModDriverHasCap(FMOD_CAPS caps, FMOD_CAPS cap);
// "+" for a capability held, "-" otherwise.
char const* _xFModLogDriverCap(FMOD_CAPS caps, FMOD_CAPS cap);

unsigned _xFModGetExMemoryInfo(FMOD::System& system, unsigned memoryBits);
unsigned _xFModGetEventMemoryInfo(FMOD::System& system, unsigned eventMemoryBits);
