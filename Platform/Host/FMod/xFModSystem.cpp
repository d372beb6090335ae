// The system: its settings before init, drivers, the mixing thread on the
// real clock, the update that mixes one clock step on the stepped one and
// then runs the callbacks queued until then, the master channel group, sound
// groups and the compressor DSP, memory figures.
#include "xFModObjects.h"
#include "xFModOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace xFModHost
{
namespace
{
constexpr int c_iMaxChannelsLimit = 4093;

xSSystem* FindSystem(FMOD::System const* handle) { return ResolveAs<xSSystem>(handle, xEKind::System); }

// The mixing thread's blocks: the DSP buffer length, within reason.
int BlockFrames(xSSystem const& system)
{
    return static_cast<int>(std::clamp<unsigned>(system.m_uDspBufferLength, 64u, 8192u));
}

void MixBlock(xSSystem& system, int frames, bool onMixer)
{
    system.m_bOnMixer = onMixer;
    MixChannels(system, frames);
    system.m_bOnMixer = false;
    system.m_pOutput->Write(system.m_vMix.data(), frames);
    system.m_dMixedSeconds += static_cast<double>(frames) / c_iMixRate;
}

// A device's timing: a block each time the output has played one, however
// often the game updates. Behind by more than a second (a stalled process),
// the rest is dropped, as a device's output would have played silence. On
// the stepped clock the thread mixes nothing: updates do.
void RunMixer(xSSystem* system)
{
    using xClock = std::chrono::steady_clock;
    // The output takes its first block once it has played a block's time.
    xClock::time_point oNext = xClock::now() + std::chrono::duration_cast<xClock::duration>(std::chrono::duration<double>(
                                                   static_cast<double>(BlockFrames(*system)) / c_iMixRate));
    for (;;)
    {
        {
            std::unique_lock<std::mutex> oWake(system->m_oMixerMutex);
            if (system->m_oMixerWake.wait_until(oWake, oNext, [system] { return system->m_bStopMixer.load(); }))
                return;
        }
        // A close waits for this thread while it holds the lock: give way to it.
        std::unique_lock<std::recursive_mutex> oLock(GetApiLock(), std::defer_lock);
        while (!oLock.try_lock())
        {
            if (system->m_bStopMixer)
                return;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (system->m_bStopMixer)
            return;
        int const iBlock = BlockFrames(*system);
        auto const oBlock = std::chrono::duration_cast<xClock::duration>(
            std::chrono::duration<double>(static_cast<double>(iBlock) / c_iMixRate));
        xClock::time_point const oNow = xClock::now();
        if (IsClockStepped())
        {
            oNext = oNow + oBlock;
            continue;
        }
        if (oNow - oNext > std::chrono::seconds(1))
            oNext = oNow;
        while (oNext <= oNow)
        {
            MixBlock(*system, iBlock, true);
            oNext += oBlock;
        }
    }
}

void StartMixer(xSSystem& system)
{
    system.m_bStopMixer = false;
    system.m_oMixer = std::thread(RunMixer, &system);
    xSHostState& oHost = GetHost();
    if (!oHost.m_bStopAtExit)
    {
        // Threads still mixing when the process exits stop before the statics go.
        oHost.m_bStopAtExit = true;
        std::atexit([] {
            std::vector<xSSystem*> vSystems;
            {
                xFMOD_API_LOCK;
                vSystems = GetHost().m_vSystems;
                for (xSSystem* pSystem : vSystems)
                    pSystem->m_bStopMixer = true;
            }
            for (xSSystem* pSystem : vSystems)
            {
                pSystem->m_oMixerWake.notify_all();
                if (pSystem->m_oMixer.joinable())
                    pSystem->m_oMixer.join();
            }
        });
    }
}

void StopMixer(xSSystem& system)
{
    if (!system.m_oMixer.joinable())
        return;
    {
        std::lock_guard<std::mutex> oWake(system.m_oMixerMutex);
        system.m_bStopMixer = true;
    }
    system.m_oMixerWake.notify_all();
    system.m_oMixer.join();
}

// Stops and frees everything the system made; no callback runs.
void CloseSystem(xSSystem& system)
{
    StopMixer(system);
    for (xSChannel& oChannel : system.m_vChannels)
        EndChannel(system, oChannel, false);
    system.m_vPendingEnds.clear();
    system.m_vPendingSystemEvents.clear();
    while (!system.m_vSounds.empty())
        DestroySound(system, system.m_vSounds.back().get());
    for (auto const& pGroup : system.m_vGroups)
        FreeHandle(pGroup->m_pHandle);
    system.m_vGroups.clear();
    for (auto const& pDsp : system.m_vDsps)
        FreeHandle(pDsp->m_pHandle);
    system.m_vDsps.clear();
    system.m_vChannels.clear();
    system.m_pOutput.reset();
    system.m_bMasterPaused = false;
    system.m_bInitialised = false;
}

void DeleteSystem(xSSystem* system)
{
    std::vector<xSSystem*>& vSystems = GetHost().m_vSystems;
    vSystems.erase(std::remove(vSystems.begin(), vSystems.end(), system), vSystems.end());
    delete system;
}

int FramesForStep(xSSystem& system)
{
    double const dFrames = GetHost().m_dClockStep * c_iMixRate + system.m_dFrameRemainder;
    // The tiny bias keeps steps like 1/60 s at exactly 800 frames.
    int const iFrames = static_cast<int>(std::floor(dFrames + 1e-7));
    system.m_dFrameRemainder = std::max(0.0, dFrames - iFrames);
    return iFrames;
}

bool IsFinite(float a, float b, float c) { return std::isfinite(a) && std::isfinite(b) && std::isfinite(c); }
} // namespace

bool IsClockStepped() { return GetHost().m_dClockStep > 0.0; }
} // namespace xFModHost

using namespace xFModHost;

extern "C" FMOD_RESULT FMOD_System_Create(FMOD_SYSTEM** system)
{
    xFMOD_API_LOCK;
    if (!system)
        return FMOD_ERR_INVALID_PARAM;
    auto* pSystem = new xSSystem;
    pSystem->m_pHandle = MakeHandle(xEKind::System, pSystem);
    pSystem->m_pMasterGroup = MakeHandle(xEKind::ChannelGroup, pSystem);
    GetHost().m_vSystems.push_back(pSystem);
    *system = static_cast<FMOD_SYSTEM*>(pSystem->m_pHandle);
    return FMOD_OK;
}

extern "C" FMOD_RESULT FMOD_Memory_GetStats(int* currentalloced, int* maxalloced, FMOD_BOOL)
{
    xFMOD_API_LOCK;
    xSHostState const& oHost = GetHost();
    if (currentalloced)
        *currentalloced = static_cast<int>(std::min<long long>(oHost.m_llMemoryCurrent, 0x7FFFFFFF));
    if (maxalloced)
        *maxalloced = static_cast<int>(std::min<long long>(oHost.m_llMemoryPeak, 0x7FFFFFFF));
    return FMOD_OK;
}

#define xFMOD_SYSTEM(name)                                                                                        \
    xSSystem* name = FindSystem(this);                                                                            \
    if (!name)                                                                                                    \
    return FMOD_ERR_INVALID_HANDLE
#define xFMOD_BEFORE_INIT(name)                                                                                   \
    xFMOD_SYSTEM(name);                                                                                           \
    if (name->m_bInitialised)                                                                                     \
    return FMOD_ERR_INITIALIZED
#define xFMOD_AFTER_INIT(name)                                                                                    \
    xFMOD_SYSTEM(name);                                                                                           \
    if (!name->m_bInitialised)                                                                                    \
    return FMOD_ERR_UNINITIALIZED

namespace FMOD
{
FMOD_RESULT System::release()
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    CloseSystem(*pSystem);
    FreeHandle(pSystem->m_pHandle);
    FreeHandle(pSystem->m_pMasterGroup);
    // Released from one of its own callbacks: the update that runs it deletes it.
    if (pSystem->m_bUpdating)
    {
        std::vector<xSSystem*>& vSystems = GetHost().m_vSystems;
        vSystems.erase(std::remove(vSystems.begin(), vSystems.end(), pSystem), vSystems.end());
        pSystem->m_bReleasePending = true;
    }
    else
        DeleteSystem(pSystem);
    return FMOD_OK;
}

FMOD_RESULT System::init(int maxchannels, FMOD_INITFLAGS flags, void*)
{
    xFMOD_API_LOCK;
    xFMOD_BEFORE_INIT(pSystem);
    if (maxchannels < 1 || maxchannels > c_iMaxChannelsLimit)
        return FMOD_ERR_INVALID_PARAM;
    if (TakeFault(xHost::xEFModFault::InitCreateBuffer))
        return FMOD_ERR_OUTPUT_CREATEBUFFER;
    if (TakeFault(xHost::xEFModFault::InitNoDrivers))
        return FMOD_ERR_OUTPUT_NODRIVERS;
    pSystem->m_iMaxChannels = maxchannels;
    pSystem->m_uFlags = flags;
    // A listener never placed looks into the screen in either frame.
    xHost::xSFModListener& oListener = pSystem->m_oListener;
    if (!pSystem->m_bListenerSet)
        oListener.m_v3Forward = FMOD_VECTOR{0.0f, 0.0f, pSystem->Is3dRightHanded() ? -1.0f : 1.0f};
    // Sized once: channel records never move while handles point at them.
    pSystem->m_vChannels.assign(static_cast<size_t>(maxchannels), xSChannel{});
    xSHostState const& oHost = GetHost();
    pSystem->m_pOutput = std::make_unique<xCOutput>();
    pSystem->m_pOutput->Open(oHost.m_sCapture, oHost.m_bPlayback && pSystem->m_eOutput != FMOD_OUTPUTTYPE_NOSOUND);
    pSystem->m_dFrameRemainder = 0.0;
    pSystem->m_dMixedSeconds = 0.0;
    pSystem->m_bInitialised = true;
    StartMixer(*pSystem);
    return FMOD_OK;
}

FMOD_RESULT System::close()
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    if (pSystem->m_bUpdating)
    {
        xFMOD_LOG_ERROR("System::close from a callback is not supported");
        return FMOD_ERR_UNSUPPORTED;
    }
    CloseSystem(*pSystem);
    return FMOD_OK;
}

FMOD_RESULT System::update()
{
    xFMOD_API_LOCK;
    xFMOD_AFTER_INIT(pSystem);
    if (pSystem->m_bUpdating)
    {
        xFMOD_LOG_ERROR("System::update from a callback is not supported");
        return FMOD_ERR_UNSUPPORTED;
    }
    // On the stepped clock the update mixes its step; on the real clock the
    // mixing thread mixes, and the update reads the streams ahead for it.
    if (IsClockStepped())
        MixBlock(*pSystem, FramesForStep(*pSystem), false);
    else
        FillStreams(*pSystem);

    // Callbacks run from a snapshot: what they stop or start waits for the next update.
    std::vector<FMOD_SYSTEM_CALLBACKTYPE> vEvents;
    vEvents.swap(pSystem->m_vPendingSystemEvents);
    std::vector<xSPendingEnd> vEnds;
    vEnds.swap(pSystem->m_vPendingEnds);
    FMOD_SYSTEM_CALLBACK const pCallback = pSystem->m_pCallback;
    void* const pHandle = pSystem->m_pHandle;
    pSystem->m_bUpdating = true;
    if (pCallback)
        for (FMOD_SYSTEM_CALLBACKTYPE eType : vEvents)
            pCallback(static_cast<FMOD_SYSTEM*>(pHandle), eType, nullptr, nullptr);
    DeliverChannelEnds(vEnds);
    pSystem->m_bUpdating = false;
    if (pSystem->m_bReleasePending)
        DeleteSystem(pSystem);
    return FMOD_OK;
}

FMOD_RESULT System::getVersion(unsigned int* version)
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    if (!version)
        return FMOD_ERR_INVALID_PARAM;
    *version = TakeFault(xHost::xEFModFault::OldVersion) ? 0x44441u : GetHost().m_uVersion;
    return FMOD_OK;
}

FMOD_RESULT System::setCallback(FMOD_SYSTEM_CALLBACK callback)
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    pSystem->m_pCallback = callback;
    return FMOD_OK;
}

FMOD_RESULT System::setFileSystem(FMOD_FILE_OPENCALLBACK useropen, FMOD_FILE_CLOSECALLBACK userclose,
                                  FMOD_FILE_READCALLBACK userread, FMOD_FILE_SEEKCALLBACK userseek,
                                  FMOD_FILE_ASYNCREADCALLBACK userasyncread,
                                  FMOD_FILE_ASYNCCANCELCALLBACK userasynccancel, int)
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    if (userasyncread || userasynccancel)
    {
        xFMOD_LOG_ERROR("System::setFileSystem: asynchronous reads are not supported");
        return FMOD_ERR_UNSUPPORTED;
    }
    bool const bAny = useropen || userclose || userread || userseek;
    bool const bAll = useropen && userclose && userread && userseek;
    if (bAny && !bAll)
        return FMOD_ERR_INVALID_PARAM;
    pSystem->m_pFileOpen = useropen;
    pSystem->m_pFileClose = userclose;
    pSystem->m_pFileRead = userread;
    pSystem->m_pFileSeek = userseek;
    return FMOD_OK;
}

FMOD_RESULT System::setOutput(FMOD_OUTPUTTYPE output)
{
    xFMOD_API_LOCK;
    xFMOD_BEFORE_INIT(pSystem);
    if (output != FMOD_OUTPUTTYPE_AUTODETECT && output != FMOD_OUTPUTTYPE_NOSOUND)
    {
        xFMOD_LOG_ERROR("System::setOutput(%d): only auto-detect and no sound are supported",
                        static_cast<int>(output));
        return FMOD_ERR_UNSUPPORTED;
    }
    pSystem->m_eOutput = output;
    return FMOD_OK;
}

FMOD_RESULT System::getOutput(FMOD_OUTPUTTYPE* output)
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    if (!output)
        return FMOD_ERR_INVALID_PARAM;
    *output = pSystem->m_eOutput;
    return FMOD_OK;
}

FMOD_RESULT System::getNumDrivers(int* numdrivers)
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    if (!numdrivers)
        return FMOD_ERR_INVALID_PARAM;
    *numdrivers = TakeFault(xHost::xEFModFault::NoDriver) ? 0 : static_cast<int>(GetDrivers().size());
    return FMOD_OK;
}

FMOD_RESULT System::getDriverInfo(int id, char* name, int namelen, FMOD_GUID* guid)
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    std::vector<xHost::xSFModDriver> const vDrivers = GetDrivers();
    if (id < 0 || id >= static_cast<int>(vDrivers.size()) || (name && namelen < 1))
        return FMOD_ERR_INVALID_PARAM;
    if (name)
        std::snprintf(name, static_cast<size_t>(namelen), "%s", vDrivers[static_cast<size_t>(id)].m_sName.c_str());
    if (guid)
    {
        // Made from the index and the name, the same on every run.
        *guid = FMOD_GUID{};
        guid->Data1 = 0x484F5354u + static_cast<unsigned>(id);
        for (size_t i = 0; i < vDrivers[static_cast<size_t>(id)].m_sName.size(); ++i)
            guid->Data4[i % 8] = static_cast<unsigned char>(guid->Data4[i % 8] * 31u +
                                                            static_cast<unsigned char>(vDrivers[static_cast<size_t>(id)].m_sName[i]));
    }
    return FMOD_OK;
}

FMOD_RESULT System::getDriverCaps(int id, FMOD_CAPS* caps, int* controlpaneloutputrate,
                                  FMOD_SPEAKERMODE* controlpanelspeakermode)
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    std::vector<xHost::xSFModDriver> const vDrivers = GetDrivers();
    if (id < 0 || id >= static_cast<int>(vDrivers.size()))
        return FMOD_ERR_INVALID_PARAM;
    if (caps)
        *caps = vDrivers[static_cast<size_t>(id)].m_uCaps;
    if (controlpaneloutputrate)
        *controlpaneloutputrate = c_iMixRate;
    if (controlpanelspeakermode)
        *controlpanelspeakermode = vDrivers[static_cast<size_t>(id)].m_eSpeakerMode;
    return FMOD_OK;
}

FMOD_RESULT System::setDriver(int driver)
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    if (driver < 0 || driver >= static_cast<int>(GetDrivers().size()))
        return FMOD_ERR_INVALID_PARAM;
    pSystem->m_iDriver = driver;
    return FMOD_OK;
}

FMOD_RESULT System::getDriver(int* driver)
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    if (!driver)
        return FMOD_ERR_INVALID_PARAM;
    *driver = pSystem->m_iDriver;
    return FMOD_OK;
}

FMOD_RESULT System::setSpeakerMode(FMOD_SPEAKERMODE speakermode)
{
    xFMOD_API_LOCK;
    xFMOD_BEFORE_INIT(pSystem);
    if (speakermode < FMOD_SPEAKERMODE_DEFAULT || speakermode > FMOD_SPEAKERMODE_MYEARS)
        return FMOD_ERR_INVALID_PARAM;
    pSystem->m_eSpeakerMode = speakermode;
    return FMOD_OK;
}

FMOD_RESULT System::getSpeakerMode(FMOD_SPEAKERMODE* speakermode)
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    if (!speakermode)
        return FMOD_ERR_INVALID_PARAM;
    *speakermode = pSystem->m_eSpeakerMode;
    return FMOD_OK;
}

FMOD_RESULT System::setSoftwareFormat(int samplerate, FMOD_SOUND_FORMAT format, int, int,
                                      FMOD_DSP_RESAMPLER resamplemethod)
{
    xFMOD_API_LOCK;
    xFMOD_BEFORE_INIT(pSystem);
    if (samplerate < 8000 || samplerate > 192000 ||
        (format != FMOD_SOUND_FORMAT_PCM16 && format != FMOD_SOUND_FORMAT_PCMFLOAT))
        return FMOD_ERR_INVALID_PARAM;
    if (resamplemethod != FMOD_DSP_RESAMPLER_LINEAR)
        xFMOD_LOG_WARN("System::setSoftwareFormat: resampling stays linear");
    // Kept and reported: the mix stays 48 kHz stereo float.
    pSystem->m_iSoftwareRate = samplerate;
    pSystem->m_eSoftwareFormat = format;
    ++pSystem->m_uSoftwareFormatSets;
    return FMOD_OK;
}

FMOD_RESULT System::setDSPBufferSize(unsigned int bufferlength, int numbuffers)
{
    xFMOD_API_LOCK;
    xFMOD_BEFORE_INIT(pSystem);
    if (bufferlength == 0 || numbuffers < 2)
        return FMOD_ERR_INVALID_PARAM;
    pSystem->m_uDspBufferLength = bufferlength;
    pSystem->m_iDspBuffers = numbuffers;
    return FMOD_OK;
}

FMOD_RESULT System::set3DSettings(float dopplerscale, float distancefactor, float rolloffscale)
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    if (!IsFinite(dopplerscale, distancefactor, rolloffscale) || dopplerscale < 0.0f || distancefactor <= 0.0f ||
        rolloffscale < 0.0f)
        return FMOD_ERR_INVALID_PARAM;
    pSystem->m_afSettings3d[0] = dopplerscale;
    pSystem->m_afSettings3d[1] = distancefactor;
    pSystem->m_afSettings3d[2] = rolloffscale;
    return FMOD_OK;
}

FMOD_RESULT System::set3DListenerAttributes(int listener, const FMOD_VECTOR* pos, const FMOD_VECTOR* vel,
                                            const FMOD_VECTOR* forward, const FMOD_VECTOR* up)
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    if (listener != 0)
        return FMOD_ERR_INVALID_PARAM;
    for (FMOD_VECTOR const* pVector : {pos, vel, forward, up})
        if (pVector && !IsFinite(pVector->x, pVector->y, pVector->z))
            return FMOD_ERR_INVALID_PARAM;
    xHost::xSFModListener& oListener = pSystem->m_oListener;
    pSystem->m_bListenerSet = true;
    if (pos)
        oListener.m_v3Position = *pos;
    if (vel)
        oListener.m_v3Velocity = *vel;
    if (forward)
        oListener.m_v3Forward = *forward;
    if (up)
        oListener.m_v3Up = *up;
    return FMOD_OK;
}

FMOD_RESULT System::createSound(const char* name_or_data, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo,
                                Sound** sound)
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    return CreateSound(*pSystem, name_or_data, mode, exinfo, false, sound);
}

FMOD_RESULT System::createStream(const char* name_or_data, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo,
                                 Sound** sound)
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    // Raw data is whole by nature: it is never streamed.
    return CreateSound(*pSystem, name_or_data, mode, exinfo, (mode & FMOD_OPENRAW) == 0, sound);
}

FMOD_RESULT System::createSoundGroup(const char* name, SoundGroup** soundgroup)
{
    xFMOD_API_LOCK;
    xFMOD_AFTER_INIT(pSystem);
    if (!soundgroup)
        return FMOD_ERR_INVALID_PARAM;
    auto pGroup = std::make_unique<xSGroup>();
    pGroup->m_pSystem = pSystem;
    pGroup->m_sName = name ? name : "";
    pGroup->m_pHandle = MakeHandle(xEKind::Group, pGroup.get());
    *soundgroup = static_cast<SoundGroup*>(pGroup->m_pHandle);
    pSystem->m_vGroups.push_back(std::move(pGroup));
    return FMOD_OK;
}

FMOD_RESULT System::createDSPByType(FMOD_DSP_TYPE type, DSP** dsp)
{
    xFMOD_API_LOCK;
    xFMOD_AFTER_INIT(pSystem);
    if (!dsp)
        return FMOD_ERR_INVALID_PARAM;
    *dsp = nullptr;
    if (type != FMOD_DSP_TYPE_COMPRESSOR)
    {
        xFMOD_LOG_ERROR("System::createDSPByType(%d): only the compressor is supported", static_cast<int>(type));
        return FMOD_ERR_UNSUPPORTED;
    }
    auto pDsp = std::make_unique<xSDsp>();
    pDsp->m_pSystem = pSystem;
    pDsp->m_pHandle = MakeHandle(xEKind::Dsp, pDsp.get());
    *dsp = static_cast<DSP*>(pDsp->m_pHandle);
    pSystem->m_vDsps.push_back(std::move(pDsp));
    return FMOD_OK;
}

FMOD_RESULT System::addDSP(DSP* dsp, DSPConnection** connection)
{
    xFMOD_API_LOCK;
    xFMOD_AFTER_INIT(pSystem);
    xSDsp* pDsp = ResolveAs<xSDsp>(dsp, xEKind::Dsp);
    if (!pDsp || pDsp->m_pSystem != pSystem)
        return FMOD_ERR_INVALID_HANDLE;
    pDsp->m_bAdded = true;
    // No connection object exists to hand out.
    if (connection)
        *connection = nullptr;
    return FMOD_OK;
}

FMOD_RESULT System::playSound(FMOD_CHANNELINDEX channelid, Sound* sound, bool paused, Channel** channel)
{
    xFMOD_API_LOCK;
    xFMOD_AFTER_INIT(pSystem);
    if (!channel)
        return FMOD_ERR_INVALID_PARAM;
    *channel = nullptr;
    if (channelid != FMOD_CHANNEL_FREE)
    {
        xFMOD_LOG_ERROR("System::playSound: only FMOD_CHANNEL_FREE is supported");
        return FMOD_ERR_UNSUPPORTED;
    }
    xSSound* pSound = ResolveAs<xSSound>(sound, xEKind::Sound);
    if (!pSound || pSound->m_pSystem != pSystem)
        return FMOD_ERR_INVALID_HANDLE;
    return PlaySound(*pSystem, *pSound, paused, channel);
}

FMOD_RESULT System::getMasterChannelGroup(ChannelGroup** channelgroup)
{
    xFMOD_API_LOCK;
    xFMOD_AFTER_INIT(pSystem);
    if (!channelgroup)
        return FMOD_ERR_INVALID_PARAM;
    *channelgroup = static_cast<ChannelGroup*>(pSystem->m_pMasterGroup);
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::setPaused(bool paused)
{
    xFMOD_API_LOCK;
    xSSystem* const pSystem = ResolveAs<xSSystem>(this, xEKind::ChannelGroup);
    if (!pSystem)
        return FMOD_ERR_INVALID_HANDLE;
    pSystem->m_bMasterPaused = paused;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getPaused(bool* paused)
{
    xFMOD_API_LOCK;
    xSSystem* const pSystem = ResolveAs<xSSystem>(this, xEKind::ChannelGroup);
    if (!pSystem)
        return FMOD_ERR_INVALID_HANDLE;
    if (!paused)
        return FMOD_ERR_INVALID_PARAM;
    *paused = pSystem->m_bMasterPaused;
    return FMOD_OK;
}

FMOD_RESULT System::getChannelsPlaying(int* channels)
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    if (!channels)
        return FMOD_ERR_INVALID_PARAM;
    *channels = static_cast<int>(std::count_if(pSystem->m_vChannels.begin(), pSystem->m_vChannels.end(),
                                               [](xSChannel const& c) { return c.m_pHandle != nullptr; }));
    return FMOD_OK;
}

FMOD_RESULT System::getHardwareChannels(int* numhardwarechannels)
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    if (!numhardwarechannels)
        return FMOD_ERR_INVALID_PARAM;
    *numhardwarechannels = 0;
    return FMOD_OK;
}

FMOD_RESULT System::getSoftwareChannels(int* numsoftwarechannels)
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    if (!numsoftwarechannels)
        return FMOD_ERR_INVALID_PARAM;
    *numsoftwarechannels = pSystem->m_iMaxChannels;
    return FMOD_OK;
}

FMOD_RESULT System::getSoundRAM(int* currentalloced, int* maxalloced, int* total)
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    // Sound RAM is a hardware pool; the host has none.
    for (int* p : {currentalloced, maxalloced, total})
        if (p)
            *p = 0;
    return FMOD_OK;
}

FMOD_RESULT System::getMemoryInfo(unsigned int memorybits, unsigned int, unsigned int* memoryused,
                                  FMOD_MEMORY_USAGE_DETAILS* memoryused_details)
{
    xFMOD_API_LOCK;
    xFMOD_SYSTEM(pSystem);
    FMOD_MEMORY_USAGE_DETAILS oDetails{};
    if (memorybits != 0)
    {
        for (auto const& pSound : pSystem->m_vSounds)
            oDetails.sound += static_cast<unsigned>(pSound->GetSampleBytes());
        for (xSChannel const& oChannel : pSystem->m_vChannels)
            oDetails.streamfile += static_cast<unsigned>(oChannel.m_vWindow.capacity() * sizeof(float));
        oDetails.channel = static_cast<unsigned>(pSystem->m_vChannels.size() * sizeof(xSChannel));
    }
    if (memoryused)
        *memoryused = oDetails.sound + oDetails.streamfile + oDetails.channel;
    if (memoryused_details)
        *memoryused_details = oDetails;
    return FMOD_OK;
}

#define xFMOD_GROUP(name)                                                                                         \
    xSGroup* name = ResolveAs<xSGroup>(this, xEKind::Group);                                                      \
    if (!name)                                                                                                    \
    return FMOD_ERR_INVALID_HANDLE

FMOD_RESULT SoundGroup::release()
{
    xFMOD_API_LOCK;
    xFMOD_GROUP(pGroup);
    xSSystem& oSystem = *pGroup->m_pSystem;
    for (auto const& pSound : oSystem.m_vSounds)
        if (pSound->m_pGroup == pGroup)
            pSound->m_pGroup = nullptr;
    FreeHandle(pGroup->m_pHandle);
    oSystem.m_vGroups.erase(std::find_if(oSystem.m_vGroups.begin(), oSystem.m_vGroups.end(),
                                         [pGroup](std::unique_ptr<xSGroup> const& p) { return p.get() == pGroup; }));
    return FMOD_OK;
}

FMOD_RESULT SoundGroup::setVolume(float volume)
{
    xFMOD_API_LOCK;
    xFMOD_GROUP(pGroup);
    if (!std::isfinite(volume))
        return FMOD_ERR_INVALID_PARAM;
    pGroup->m_fVolume = std::clamp(volume, 0.0f, 1.0f);
    return FMOD_OK;
}

FMOD_RESULT SoundGroup::getVolume(float* volume)
{
    xFMOD_API_LOCK;
    xFMOD_GROUP(pGroup);
    if (!volume)
        return FMOD_ERR_INVALID_PARAM;
    *volume = pGroup->m_fVolume;
    return FMOD_OK;
}

FMOD_RESULT SoundGroup::getNumSounds(int* numsounds)
{
    xFMOD_API_LOCK;
    xFMOD_GROUP(pGroup);
    if (!numsounds)
        return FMOD_ERR_INVALID_PARAM;
    std::vector<std::unique_ptr<xSSound>> const& vSounds = pGroup->m_pSystem->m_vSounds;
    *numsounds = static_cast<int>(std::count_if(vSounds.begin(), vSounds.end(),
                                                [pGroup](auto const& p) { return p->m_pGroup == pGroup; }));
    return FMOD_OK;
}

FMOD_RESULT SoundGroup::getNumPlaying(int* numplaying)
{
    xFMOD_API_LOCK;
    xFMOD_GROUP(pGroup);
    if (!numplaying)
        return FMOD_ERR_INVALID_PARAM;
    std::vector<xSChannel> const& vChannels = pGroup->m_pSystem->m_vChannels;
    *numplaying = static_cast<int>(std::count_if(vChannels.begin(), vChannels.end(), [pGroup](xSChannel const& c) {
        return c.m_pHandle && c.m_pSound->m_pGroup == pGroup;
    }));
    return FMOD_OK;
}

FMOD_RESULT SoundGroup::getMaxAudible(int* maxaudible)
{
    xFMOD_API_LOCK;
    xFMOD_GROUP(pGroup);
    if (!maxaudible)
        return FMOD_ERR_INVALID_PARAM;
    *maxaudible = -1;
    return FMOD_OK;
}

#define xFMOD_DSP(name)                                                                                           \
    xSDsp* name = ResolveAs<xSDsp>(this, xEKind::Dsp);                                                            \
    if (!name)                                                                                                    \
    return FMOD_ERR_INVALID_HANDLE

FMOD_RESULT DSP::release()
{
    xFMOD_API_LOCK;
    xFMOD_DSP(pDsp);
    std::vector<std::unique_ptr<xSDsp>>& vDsps = pDsp->m_pSystem->m_vDsps;
    FreeHandle(pDsp->m_pHandle);
    vDsps.erase(std::find_if(vDsps.begin(), vDsps.end(), [pDsp](auto const& p) { return p.get() == pDsp; }));
    return FMOD_OK;
}

FMOD_RESULT DSP::setParameter(int index, float value)
{
    xFMOD_API_LOCK;
    xFMOD_DSP(pDsp);
    if (index < 0 || index > 3 || !std::isfinite(value))
        return FMOD_ERR_INVALID_PARAM;
    pDsp->m_afParameters[index] = value;
    return FMOD_OK;
}

FMOD_RESULT DSP::getParameter(int index, float* value, char* valuestr, int valuestrlen)
{
    xFMOD_API_LOCK;
    xFMOD_DSP(pDsp);
    if (index < 0 || index > 3)
        return FMOD_ERR_INVALID_PARAM;
    if (value)
        *value = pDsp->m_afParameters[index];
    if (valuestr && valuestrlen > 0)
        std::snprintf(valuestr, static_cast<size_t>(valuestrlen), "%g",
                      static_cast<double>(pDsp->m_afParameters[index]));
    return FMOD_OK;
}

FMOD_RESULT DSP::setBypass(bool bypass)
{
    xFMOD_API_LOCK;
    xFMOD_DSP(pDsp);
    pDsp->m_bBypass = bypass;
    return FMOD_OK;
}

FMOD_RESULT DSP::getBypass(bool* bypass)
{
    xFMOD_API_LOCK;
    xFMOD_DSP(pDsp);
    if (!bypass)
        return FMOD_ERR_INVALID_PARAM;
    *bypass = pDsp->m_bBypass;
    return FMOD_OK;
}

FMOD_RESULT DSP::setActive(bool active)
{
    xFMOD_API_LOCK;
    xFMOD_DSP(pDsp);
    pDsp->m_bActive = active;
    return FMOD_OK;
}

FMOD_RESULT DSP::getActive(bool* active)
{
    xFMOD_API_LOCK;
    xFMOD_DSP(pDsp);
    if (!active)
        return FMOD_ERR_INVALID_PARAM;
    *active = pDsp->m_bActive;
    return FMOD_OK;
}
} // namespace FMOD
