/* The host's stand-in of the low-level sound library: the C types, records,
   constants and callback types the engine's audio code uses, and nothing
   more. Values that the engine relies on are the library's own; the others
   are this stand-in's. */
#pragma once

#ifdef __cplusplus
#include <cstddef>
#else
#include <stddef.h>
#endif

#define FMOD_VERSION 0x00044442

/* An int rather than C++ bool, so that C and C++ callers agree on its size; the C++ classes take
   and return bool instead. */
typedef int FMOD_BOOL;
/* A set of bits joined with OR: a looping 3-D software sound is 0x02 | 0x10 | 0x40 = 0x52. */
typedef unsigned int FMOD_MODE;
typedef unsigned int FMOD_INITFLAGS;
typedef unsigned int FMOD_CAPS;
typedef unsigned int FMOD_TIMEUNIT;
typedef unsigned int FMOD_MEMORY_TYPE;

/* Opaque handle types, used only through pointers. To the compiler FMOD_SYSTEM and FMOD::System
   are unrelated, so System_Create in fmod.hpp needs a reinterpret_cast to pass one as the other. */
typedef struct FMOD_SYSTEM FMOD_SYSTEM;
typedef struct FMOD_SOUND FMOD_SOUND;
typedef struct FMOD_CHANNEL FMOD_CHANNEL;
typedef struct FMOD_SOUNDGROUP FMOD_SOUNDGROUP;
typedef struct FMOD_DSP FMOD_DSP;
typedef struct FMOD_DSPCONNECTION FMOD_DSPCONNECTION;

/* Success is zero, so a result used directly as a condition is true on failure; compare it with
   FMOD_OK. */
typedef enum
{
    FMOD_OK = 0,
    FMOD_ERR_FILE_BAD = 19,
    FMOD_ERR_FILE_COULDNOTSEEK = 20,
    FMOD_ERR_FILE_EOF = 22,
    FMOD_ERR_FILE_NOTFOUND = 23,
    FMOD_ERR_OUTPUT_CREATEBUFFER = 56,
    /* This stand-in's own codes. */
    FMOD_ERR_INVALID_HANDLE = 80,
    FMOD_ERR_INVALID_PARAM = 81,
    FMOD_ERR_UNINITIALIZED = 82,
    FMOD_ERR_INITIALIZED = 83,
    FMOD_ERR_FORMAT = 84,
    FMOD_ERR_CHANNEL_ALLOC = 85,
    FMOD_ERR_UNSUPPORTED = 86,
    FMOD_ERR_OUTPUT_NODRIVERS = 87,
    FMOD_ERR_MEMORY = 88,
    FMOD_ERR_EVENT_NOTFOUND = 89,
    FMOD_ERR_INTERNAL = 90
} FMOD_RESULT;

/* Sound modes. */
#define FMOD_LOOP_OFF 0x00000001
/* Looping on and off are separate bits, so clearing this one does not set FMOD_LOOP_OFF. */
#define FMOD_LOOP_NORMAL 0x00000002
#define FMOD_2D 0x00000008
#define FMOD_3D 0x00000010
#define FMOD_HARDWARE 0x00000020
#define FMOD_SOFTWARE 0x00000040
/* The name_or_data argument then points at the sound's bytes instead of a file name, and the
   length field of FMOD_CREATESOUNDEXINFO tells how many there are. */
#define FMOD_OPENMEMORY 0x00000800
/* Raw data has no header to describe it, so channel count, rate and format must come from
   FMOD_CREATESOUNDEXINFO. */
#define FMOD_OPENRAW 0x00001000
#define FMOD_3D_INVERSEROLLOFF 0x00100000
#define FMOD_3D_LINEARROLLOFF 0x00200000
#define FMOD_3D_LINEARSQUAREROLLOFF 0x00400000
#define FMOD_3D_CUSTOMROLLOFF 0x04000000

#define FMOD_INIT_NORMAL 0x00000000
#define FMOD_INIT_3D_RIGHTHANDED 0x00000002

/* Zero has no bit to test: compare the whole value with it instead of using AND. */
#define FMOD_CAPS_NONE 0x00000000
#define FMOD_CAPS_HARDWARE 0x00000001
#define FMOD_CAPS_HARDWARE_EMULATED 0x00000002
#define FMOD_CAPS_OUTPUT_MULTICHANNEL 0x00000004
#define FMOD_CAPS_OUTPUT_FORMAT_PCM8 0x00000008
#define FMOD_CAPS_OUTPUT_FORMAT_PCM16 0x00000010
#define FMOD_CAPS_OUTPUT_FORMAT_PCM24 0x00000020
#define FMOD_CAPS_OUTPUT_FORMAT_PCM32 0x00000040
#define FMOD_CAPS_OUTPUT_FORMAT_PCMFLOAT 0x00000080
#define FMOD_CAPS_REVERB_LIMITED 0x00002000
#define FMOD_CAPS_LOOPBACK 0x00004000

#define FMOD_TIMEUNIT_MS 0x00000001
/* Counts samples per channel, so converting to milliseconds needs the sound's rate: 24000 samples
   at 48000 Hz are 500 ms. */
#define FMOD_TIMEUNIT_PCM 0x00000002

typedef enum
{
    FMOD_OUTPUTTYPE_AUTODETECT = 0,
    FMOD_OUTPUTTYPE_NOSOUND = 2
} FMOD_OUTPUTTYPE;

typedef enum
{
    FMOD_SPEAKERMODE_DEFAULT = 0,
    FMOD_SPEAKERMODE_MONO = 1,
    FMOD_SPEAKERMODE_STEREO = 2,
    FMOD_SPEAKERMODE_QUAD = 3,
    FMOD_SPEAKERMODE_SURROUND = 4,
    FMOD_SPEAKERMODE_5POINT1 = 5,
    FMOD_SPEAKERMODE_7POINT1 = 6,
    FMOD_SPEAKERMODE_SRS5_1_MATRIX = 7,
    FMOD_SPEAKERMODE_DOLBY5_1_MATRIX = 8,
    FMOD_SPEAKERMODE_MYEARS = 9
} FMOD_SPEAKERMODE;

typedef enum
{
    FMOD_SOUND_FORMAT_NONE = 0,
    FMOD_SOUND_FORMAT_PCM16 = 2,
    FMOD_SOUND_FORMAT_PCMFLOAT = 5
} FMOD_SOUND_FORMAT;

typedef enum
{
    FMOD_DSP_RESAMPLER_LINEAR = 1
} FMOD_DSP_RESAMPLER;

typedef enum
{
    FMOD_DSP_TYPE_COMPRESSOR = 16
} FMOD_DSP_TYPE;

/* The compressor's parameters, in index order. */
typedef enum
{
    /* These values are the index given to DSP::setParameter. With a threshold of -10 dB and a
       make-up gain of 3 dB, a steady level of -4 dB is brought down to -10 and leaves at -7. */
    FMOD_DSP_COMPRESSOR_THRESHOLD = 0,
    FMOD_DSP_COMPRESSOR_ATTACK = 1,
    FMOD_DSP_COMPRESSOR_RELEASE = 2,
    FMOD_DSP_COMPRESSOR_GAINMAKEUP = 3
} FMOD_DSP_COMPRESSOR;

/* Both values are negative, so they cannot clash with a real channel index, which starts at 0. */
typedef enum
{
    FMOD_CHANNEL_FREE = -1,
    FMOD_CHANNEL_REUSE = -2
} FMOD_CHANNELINDEX;

typedef enum
{
    FMOD_CHANNEL_CALLBACKTYPE_END = 0
} FMOD_CHANNEL_CALLBACKTYPE;

typedef enum
{
    FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED = 0,
    FMOD_SYSTEM_CALLBACKTYPE_DEVICELOST = 1
} FMOD_SYSTEM_CALLBACKTYPE;

typedef struct
{
    float x, y, z;
} FMOD_VECTOR;

typedef struct
{
    unsigned int Data1;
    unsigned short Data2;
    unsigned short Data3;
    unsigned char Data4[8];
} FMOD_GUID;

/* What a sound made from memory or raw data is; the fields past the format
   are reserved, so that the record keeps the size callers pass (136). */
typedef struct
{
    /* The caller stores sizeof of the record here before passing it. */
    int cbsize;
    /* In bytes, not samples: one second of 16-bit stereo at 44100 Hz is 44100 * 2 * 2 = 176400. */
    unsigned int length;
    unsigned int fileoffset;
    int numchannels;
    int defaultfrequency;
    FMOD_SOUND_FORMAT format;
    /* Six fields of 4 bytes make 24, and 24 + 112 = 136; a field added above must take its bytes
       from this array. */
    unsigned char reserved[112];
} FMOD_CREATESOUNDEXINFO;

typedef struct
{
    int Instance;
    int Environment;
    float EnvDiffusion;
    int Room;
    int RoomHF;
    int RoomLF;
    float DecayTime;
    float DecayHFRatio;
    float DecayLFRatio;
    int Reflections;
    float ReflectionsDelay;
    int Reverb;
    float ReverbDelay;
    float ModulationTime;
    float ModulationDepth;
    float HFReference;
    float LFReference;
    float Diffusion;
    float Density;
    unsigned int Flags;
} FMOD_REVERB_PROPERTIES;

/* Where the bytes a memory query counts are: this stand-in counts decoded
   samples and the objects holding them. */
typedef struct
{
    unsigned int other;
    unsigned int sound;
    unsigned int channel;
    unsigned int dsp;
    unsigned int streamfile;
    unsigned int eventsystem;
} FMOD_MEMORY_USAGE_DETAILS;

/* The handle stored here comes back as the first argument of the read, seek and close callbacks. */
typedef FMOD_RESULT (*FMOD_FILE_OPENCALLBACK)(const char* name, int unicode, unsigned int* filesize, void** handle,
                                              void** userdata);
typedef FMOD_RESULT (*FMOD_FILE_CLOSECALLBACK)(void* handle, void* userdata);
/* A short read stores the smaller count in bytesread and answers FMOD_ERR_FILE_EOF: with 1000
   bytes left, a request for 4096 stores 1000. */
typedef FMOD_RESULT (*FMOD_FILE_READCALLBACK)(void* handle, void* buffer, unsigned int sizebytes,
                                              unsigned int* bytesread, void* userdata);
/* The position is in bytes from the start of the file, not relative to the last read. */
typedef FMOD_RESULT (*FMOD_FILE_SEEKCALLBACK)(void* handle, unsigned int pos, void* userdata);
/* Asynchronous reads are not supported: these slots must be null. */
typedef FMOD_RESULT (*FMOD_FILE_ASYNCREADCALLBACK)(void* info, void* userdata);
typedef FMOD_RESULT (*FMOD_FILE_ASYNCCANCELCALLBACK)(void* handle, void* userdata);

typedef FMOD_RESULT (*FMOD_SYSTEM_CALLBACK)(FMOD_SYSTEM* system, FMOD_SYSTEM_CALLBACKTYPE type, void* commanddata1,
                                           void* commanddata2);
/* No user pointer is passed in; the callback reaches its owner through the channel's getUserData,
   so setUserData must have been called before. */
typedef FMOD_RESULT (*FMOD_CHANNEL_CALLBACK)(FMOD_CHANNEL* channel, FMOD_CHANNEL_CALLBACKTYPE type,
                                            void* commanddata1, void* commanddata2);

#ifdef __cplusplus
extern "C" {
#endif
FMOD_RESULT FMOD_System_Create(FMOD_SYSTEM** system);
FMOD_RESULT FMOD_Memory_GetStats(int* currentalloced, int* maxalloced, FMOD_BOOL blocking);
#ifdef __cplusplus
}
#endif
