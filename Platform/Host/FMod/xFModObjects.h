// The records behind the sound library stand-in's handles, the handle table
// that checks their generations, and the host's settings they read.
#pragma once

#include "fmod.hpp"
#include "fmod_event.hpp"
#include "xHost/xHostFMod.h"

#include <android/log.h>

#include <sndfile.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace xFModHost
{
constexpr char c_szTag[] = "xHostFMod";
constexpr int c_iMixRate = 48000;
constexpr int c_iMaxSourceChannels = 8;
constexpr int c_iDefaultPriority = 128;

#define xFMOD_LOG_ERROR(...) __android_log_print(ANDROID_LOG_ERROR, xFModHost::c_szTag, __VA_ARGS__)
#define xFMOD_LOG_WARN(...) __android_log_print(ANDROID_LOG_WARN, xFModHost::c_szTag, __VA_ARGS__)

// One call at a time: every entry point of the stand-in, and the mixing
// thread for each block it mixes, hold this lock. It is recursive, as
// callbacks call back in; it is never destroyed, as a mixing thread may
// outlive the statics at exit.
std::recursive_mutex& GetApiLock();
#define xFMOD_API_LOCK std::lock_guard<std::recursive_mutex> const oApiLock_(xFModHost::GetApiLock())

enum class xEKind : uint8_t
{
    System,
    Sound,
    Channel,
    Group,
    Dsp,
    EventSystem,
    Category,
    MusicSystem,
    Project,
    EventGroup,
    Event,
    EventParameter,
    ChannelGroup,
};

// Handles are (generation << slot bits) | (slot + 1) in a pointer: never
// null, and a released slot's next owner gets another generation, so stale
// handles miss.
void* MakeHandle(xEKind kind, void* object);
void* Resolve(void const* handle, xEKind kind);
void FreeHandle(void const* handle);
template <typename T> T* ResolveAs(void const* handle, xEKind kind)
{
    return static_cast<T*>(Resolve(handle, kind));
}

// Leaves the samples a vector grows by unset: decoding writes every one it
// keeps, so filling them with zeros first is work thrown away.
template <typename T> class xCTUnsetAllocator : public std::allocator<T>
{
public:
    template <typename U> struct rebind
    {
        using other = xCTUnsetAllocator<U>;
    };
    xCTUnsetAllocator() = default;
    template <typename U> xCTUnsetAllocator(xCTUnsetAllocator<U> const&) noexcept {}
    template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... A> void construct(U* p, A&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<A>(args)...);
    }
};
template <typename T> using xTSamples = std::vector<T, xCTUnsetAllocator<T>>;

struct xSSystem;
struct xSSound;
class xCOutput;

// Reads the bytes of one sound: through the installed file callbacks, libc,
// or a copy of memory the caller gave. libsndfile reads through it.
class xCByteSource
{
public:
    ~xCByteSource();
    FMOD_RESULT OpenFile(xSSystem const& system, char const* name);
    void OpenMemory(void const* data, unsigned size);
    // The file's name, or "(memory)", for what is logged about it.
    std::string const& GetName() const { return m_sName; }
    // Fills up to size bytes; fewer at the end or on a failed read (then
    // HasFailed).
    sf_count_t Read(void* buffer, sf_count_t size);
    sf_count_t Seek(sf_count_t offset, int whence);
    sf_count_t Tell() const { return m_iPosition; }
    sf_count_t GetSize() const { return m_iSize; }
    bool HasFailed() const { return m_bFailed; }
    void Close();

private:
    FMOD_FILE_CLOSECALLBACK m_pClose = nullptr;
    FMOD_FILE_READCALLBACK m_pRead = nullptr;
    FMOD_FILE_SEEKCALLBACK m_pSeek = nullptr;
    void* m_pHandle = nullptr;
    void* m_pUserData = nullptr;
    std::FILE* m_pFile = nullptr;
    std::vector<uint8_t> m_vMemory;
    std::string m_sName;
    bool m_bMemory = false;
    bool m_bOpen = false;
    bool m_bFailed = false;
    sf_count_t m_iSize = 0;
    sf_count_t m_iPosition = 0;
    sf_count_t m_iDevicePosition = 0;
};

// libsndfile over a byte source.
class xCDecoder
{
public:
    ~xCDecoder();
    FMOD_RESULT Open(std::unique_ptr<xCByteSource> source);
    int GetChannels() const { return m_oInfo.channels; }
    int GetRate() const { return m_oInfo.samplerate; }
    sf_count_t GetFrames() const { return m_oInfo.frames; }
    sf_count_t GetByteSize() const { return m_pSource ? m_pSource->GetSize() : 0; }
    // Whether the file holds 16-bit PCM, which reads as it is.
    bool IsPcm16() const { return (m_oInfo.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16; }
    std::string GetName() const { return m_pSource ? m_pSource->GetName() : std::string(); }
    // Frames read; 0 at the end or when the source failed.
    sf_count_t ReadFrames(float* out, sf_count_t frames);
    sf_count_t ReadFrames(int16_t* out, sf_count_t frames);
    bool Rewind();
    bool HasFailed() const { return m_pSource && m_pSource->HasFailed(); }

private:
    std::unique_ptr<xCByteSource> m_pSource;
    SNDFILE* m_pFile = nullptr;
    SF_INFO m_oInfo{};
};

struct xSGroup
{
    void* m_pHandle = nullptr;
    xSSystem* m_pSystem = nullptr;
    std::string m_sName;
    float m_fVolume = 1.0f;
};

struct xSDsp
{
    void* m_pHandle = nullptr;
    xSSystem* m_pSystem = nullptr;
    float m_afParameters[4] = {0.0f, 50.0f, 50.0f, 0.0f};
    bool m_bBypass = false;
    bool m_bActive = false;
    bool m_bAdded = false;
    float m_fEnvelope = 0.0f; // the compressor's level follower, across steps
};

struct xSSound
{
    void* m_pHandle = nullptr;
    xSSystem* m_pSystem = nullptr;
    FMOD_MODE m_uMode = 0;
    int m_iChannels = 1;
    int m_iRate = 0;
    sf_count_t m_iFrames = 0; // decoded, or the stream's stated length
    // Whole sounds only, interleaved: a 16-bit PCM source keeps its own
    // samples (the mixer scales them by 1/32768, as the decoder would), any
    // other its decoded floats.
    xTSamples<float> m_vSamples;
    xTSamples<int16_t> m_vPcm16;
    int m_iLoopCount = 0;
    xSGroup* m_pGroup = nullptr;
    std::unique_ptr<xCDecoder> m_pStream;
    struct xSChannel* m_pStreamChannel = nullptr;
    std::string m_sName;             // the file, or "(memory)"
    bool m_bDamageReported = false;  // bad samples are logged once per sound

    bool IsStream() const { return m_pStream != nullptr; }
    size_t GetSampleBytes() const
    {
        return m_vSamples.size() * sizeof(float) + m_vPcm16.size() * sizeof(int16_t);
    }
    bool Loops() const { return (m_uMode & FMOD_LOOP_NORMAL) != 0; }
    bool Is3d() const { return (m_uMode & FMOD_3D) != 0; }
};

struct xSChannel
{
    void* m_pHandle = nullptr; // null: free
    xSSound* m_pSound = nullptr;
    float m_fVolume = 1.0f;
    float m_fFrequency = 0.0f;
    int m_iPriority = c_iDefaultPriority;
    int m_iLoopCount = 0;
    bool m_bPaused = false;
    FMOD_CHANNEL_CALLBACK m_pCallback = nullptr;
    void* m_pUserData = nullptr;
    FMOD_VECTOR m_v3Position{};
    FMOD_VECTOR m_v3Velocity{};
    float m_fMinDistance = 1.0f;
    float m_fMaxDistance = 10000.0f;
    float m_fPanLevel = 1.0f;
    float m_fSpread = 0.0f;
    double m_dPosition = 0.0;    // source frame, within the sound or the stream window
    uint64_t m_u64Order = 0;     // start order, the older loses a tie when stealing
    // Streams: decoded frames ahead of the position, and whether the file ended.
    std::vector<float> m_vWindow;
    sf_count_t m_iWindowFrames = 0;
    bool m_bStreamEnded = false;
    sf_count_t m_iPlayedFrames = 0;
};

struct xSPendingEnd
{
    void* m_pChannel;
    FMOD_CHANNEL_CALLBACK m_pCallback;
    void* m_pUserData;
};

struct xSSystem
{
    void* m_pHandle = nullptr;
    bool m_bInitialised = false;
    bool m_bUpdating = false;
    bool m_bReleasePending = false;
    bool m_bListenerSet = false;
    int m_iMaxChannels = 0;
    FMOD_INITFLAGS m_uFlags = 0;
    FMOD_OUTPUTTYPE m_eOutput = FMOD_OUTPUTTYPE_AUTODETECT;
    FMOD_SPEAKERMODE m_eSpeakerMode = FMOD_SPEAKERMODE_STEREO;
    int m_iDriver = 0;
    int m_iSoftwareRate = c_iMixRate;
    FMOD_SOUND_FORMAT m_eSoftwareFormat = FMOD_SOUND_FORMAT_PCMFLOAT;
    unsigned m_uSoftwareFormatSets = 0;
    unsigned m_uDspBufferLength = 1024;
    int m_iDspBuffers = 4;
    float m_afSettings3d[3] = {1.0f, 1.0f, 1.0f};
    xHost::xSFModListener m_oListener{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    FMOD_SYSTEM_CALLBACK m_pCallback = nullptr;
    FMOD_FILE_OPENCALLBACK m_pFileOpen = nullptr;
    FMOD_FILE_CLOSECALLBACK m_pFileClose = nullptr;
    FMOD_FILE_READCALLBACK m_pFileRead = nullptr;
    FMOD_FILE_SEEKCALLBACK m_pFileSeek = nullptr;

    std::vector<xSChannel> m_vChannels;
    std::vector<std::unique_ptr<xSSound>> m_vSounds;
    std::vector<std::unique_ptr<xSGroup>> m_vGroups;
    std::vector<std::unique_ptr<xSDsp>> m_vDsps;
    std::vector<xSPendingEnd> m_vPendingEnds;
    std::vector<FMOD_SYSTEM_CALLBACKTYPE> m_vPendingSystemEvents;
    uint64_t m_u64PlayOrder = 0;

    std::vector<float> m_vMix;
    std::vector<float> m_vScratch; // a piece of a 16-bit source as float, while it mixes
    double m_dFrameRemainder = 0.0;
    double m_dMixedSeconds = 0.0;
    std::unique_ptr<xCOutput> m_pOutput;
    // The master channel group: while it is paused nothing sounds and no
    // voice moves on.
    void* m_pMasterGroup = nullptr;
    bool m_bMasterPaused = false;

    // The mixing thread of an initialised system: on the real clock it mixes
    // a block of the DSP buffer length whenever the output would take one.
    std::thread m_oMixer;
    std::atomic<bool> m_bStopMixer{false};
    std::mutex m_oMixerMutex;
    std::condition_variable m_oMixerWake;
    bool m_bOnMixer = false; // the mixing thread is mixing (under the API lock)

    bool Is3dRightHanded() const { return (m_uFlags & FMOD_INIT_3D_RIGHTHANDED) != 0; }
};

struct xSCategory
{
    void* m_pHandle = nullptr;
    xHost::xSFModCategory m_oState{true, 1.0f, 0.0f, false, false, 0};
};

struct xSMusicSystem
{
    void* m_pHandle = nullptr;
    float m_fVolume = 1.0f;
};

struct xSProject;
struct xSEventSystem
{
    std::vector<xSProject*> m_vProjects;
    // The categories below the master that loaded projects name, by path;
    // they stay for the event system's life.
    std::vector<std::pair<std::string, std::unique_ptr<xSCategory>>> m_vCategories;
    void* m_pHandle = nullptr;
    FMOD::System* m_pSystem = nullptr;
    bool m_bInitialised = false;
    std::string m_sMediaPath;
    std::string m_sLanguage;
    xSCategory m_oMaster;
    xSMusicSystem m_oMusic;
    FMOD_REVERB_PROPERTIES m_oReverb{};
    // Event callbacks waiting for the end of the next update: event handle, kind.
    std::vector<std::pair<void*, FMOD_EVENT_CALLBACKTYPE>> m_vPendingCallbacks;
    bool m_bDelivering = false;
};

// The host's settings and the live objects the inspection reads.
struct xSHostState
{
    double m_dClockStep = 0.0;
    std::string m_sCapture;
    bool m_bPlayback = false;
    bool m_bDriverListSet = false;
    std::vector<xHost::xSFModDriver> m_vDrivers;
    unsigned m_uVersion = FMOD_VERSION;
    bool m_abFaults[9] = {};
    xHost::xSFModFileCounts m_oCounts;
    // Calls on event categories, through any of their operations.
    unsigned m_uCategoryCalls = 0;
    std::vector<xSSystem*> m_vSystems;
    std::vector<xSEventSystem*> m_vEventSystems;
    bool m_bStopAtExit = false; // the exit handler that stops the mixing threads is registered
    unsigned m_uProjectLoads = 0;
    unsigned m_uProjectReleases = 0;
    long long m_llMemoryCurrent = 0;
    long long m_llMemoryPeak = 0;
};
xSHostState& GetHost();
// True once when the fault is armed, and disarms it.
bool TakeFault(xHost::xEFModFault fault);
std::vector<xHost::xSFModDriver> GetDrivers();
void AddMemory(long long bytes);

// Event projects (xFModEventProjects.cpp): frees every project of the event system.
void ReleaseProjects(xSEventSystem& events);
// Event play (xFModEventPlay.cpp): the steps of EventSystem::update around the mix.
void PrepareEventMix(xSEventSystem& events);
void CollectEventEnds(xSEventSystem& events);
void DeliverEventCallbacks(xSEventSystem& events);
// Ends, with the finished callback, every live event under the category.
void StopCategoryEvents(xSEventSystem& events, xSCategory const& category);
xSEventSystem* FindCategoryOwner(xSCategory const& category);
std::vector<xHost::xSFModEventInfo> DescribeEvents();
std::vector<xHost::xSFModProjectInfo> DescribeProjects();

// Sound side (xFModSound.cpp).
// Source rates the mixer takes, as the software format's own bounds.
constexpr int c_iMinSourceRate = 8000;
constexpr int c_iMaxSourceRate = 192000;
// Zeroes what is not finite and clamps the rest to full scale; logs the
// first damage of the sound, naming it.
void SanitizeSamples(xSSound& sound, float* samples, size_t count);
FMOD_RESULT CreateSound(xSSystem& system, char const* nameOrData, FMOD_MODE mode,
                        FMOD_CREATESOUNDEXINFO const* exinfo, bool stream, FMOD::Sound** sound);
// Stops its channels (their end callbacks follow) and frees it.
void DestroySound(xSSystem& system, xSSound* sound);

// Channel side (xFModChannel.cpp).
FMOD_RESULT PlaySound(xSSystem& system, xSSound& sound, bool paused, FMOD::Channel** channel);
// Ends a channel: its handle goes stale and its end callback is queued.
void EndChannel(xSSystem& system, xSChannel& channel, bool notify);
// Runs the callbacks of ended channels, each while its handle answers getUserData.
void DeliverChannelEnds(std::vector<xSPendingEnd> const& ends);

// The mix of one step into system.m_vMix, ending what passes its end.
void MixChannels(xSSystem& system, int frames);
// Whether updates mix (a clock step is set) rather than the mixing thread.
bool IsClockStepped();
// Decodes each playing stream up to its read-ahead, on the calling thread:
// the file callbacks are the caller's, and never run on the mixing thread,
// where a stream whose read-ahead ran dry holds until the next update.
void FillStreams(xSSystem& system);
// Distance gain and the two pan gains of a channel for the coming step.
void ComputeChannelGains(xSSystem const& system, xSChannel const& channel, float& left, float& right);
float ComputeDistanceGain(FMOD_MODE mode, float distance, float minDistance, float maxDistance, float rolloffScale);
} // namespace xFModHost
