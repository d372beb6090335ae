// The host's controls of the sound library stand-in and what they read back.
#include "xFModObjects.h"

#include <algorithm>

namespace xFModHost
{
std::recursive_mutex& GetApiLock()
{
    static auto* const s_pLock = new std::recursive_mutex;
    return *s_pLock;
}

xSHostState& GetHost()
{
    // Built on first use, so the order in which files initialise their statics does not matter.
    // Unlike the lock it is destroyed at exit.
    static xSHostState s_oHost;
    return s_oHost;
}

bool TakeFault(xHost::xEFModFault fault)
{
    // The fault's value is the index and is not checked: the array has 9 slots, so a new fault
    // past value 8 needs a larger array.
    bool& bArmed = GetHost().m_abFaults[static_cast<int>(fault)];
    bool const bWasArmed = bArmed;
    bArmed = false;
    return bWasArmed;
}

std::vector<xHost::xSFModDriver> GetDrivers()
{
    xSHostState const& oHost = GetHost();
    // The flag, not emptiness, decides: a list set to empty means a host with no drivers, not the
    // default one.
    if (oHost.m_bDriverListSet)
        return oHost.m_vDrivers;
    xHost::xSFModDriver oDriver;
    oDriver.m_sName = oHost.m_bPlayback ? "PulseAudio sound server" : "Silent output";
    return {oDriver};
}

// A negative amount lowers the current figure and leaves the peak: +100, -40, +20 ends at current
// 80, peak 100.
void AddMemory(long long bytes)
{
    xSHostState& oHost = GetHost();
    oHost.m_llMemoryCurrent += bytes;
    oHost.m_llMemoryPeak = std::max(oHost.m_llMemoryPeak, oHost.m_llMemoryCurrent);
}

namespace
{
xSSystem* LastSystem()
{
    std::vector<xSSystem*> const& vSystems = GetHost().m_vSystems;
    return vSystems.empty() ? nullptr : vSystems.back();
}

xSEventSystem* LastEventSystem()
{
    std::vector<xSEventSystem*> const& vEventSystems = GetHost().m_vEventSystems;
    return vEventSystems.empty() ? nullptr : vEventSystems.back();
}

// Only queues the event, so no callback runs from here. A system made later is not told.
void TellSystems(FMOD_SYSTEM_CALLBACKTYPE type)
{
    for (xSSystem* pSystem : GetHost().m_vSystems)
        pSystem->m_vPendingSystemEvents.push_back(type);
}
} // namespace
} // namespace xFModHost

using namespace xFModHost;

namespace xHost
{
void SetFModClockStep(double seconds)
{
    xFMOD_API_LOCK;
    // Zero, negative and NaN all store 0, which means no clock step is set.
    GetHost().m_dClockStep = seconds > 0.0 ? seconds : 0.0;
}
void SetFModCapture(std::string const& path)
{
    xFMOD_API_LOCK;
    GetHost().m_sCapture = path;
}
void SetFModPlayback(bool play)
{
    xFMOD_API_LOCK;
    GetHost().m_bPlayback = play;
}
bool IsFModPlaybackOn()
{
    xFMOD_API_LOCK;
    return GetHost().m_bPlayback;
}

void SetFModDrivers(std::vector<xSFModDriver> const& drivers)
{
    xFMOD_API_LOCK;
    GetHost().m_vDrivers = drivers;
    GetHost().m_bDriverListSet = true;
    TellSystems(FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED);
}

void RaiseFModDeviceLost()
{
    xFMOD_API_LOCK;
    TellSystems(FMOD_SYSTEM_CALLBACKTYPE_DEVICELOST);
}
void SetFModVersion(unsigned version)
{
    xFMOD_API_LOCK;
    GetHost().m_uVersion = version;
}
// A fault is a flag, not a count: arming it twice before TakeFault still yields one failure.
void InjectFModFault(xEFModFault fault)
{
    xFMOD_API_LOCK;
    GetHost().m_abFaults[static_cast<int>(fault)] = true;
}

// Restores the settings and counters to the initial values in xSHostState, so a setting added
// there needs a line here too. The lists of live systems, the memory figures and the exit
// handler's flag stay, as they describe objects and a registration that outlast a reset.
void ResetFModHost()
{
    xFMOD_API_LOCK;
    xSHostState& oHost = GetHost();
    oHost.m_dClockStep = 0.0;
    oHost.m_sCapture.clear();
    oHost.m_bPlayback = false;
    oHost.m_bDriverListSet = false;
    oHost.m_vDrivers.clear();
    oHost.m_uVersion = FMOD_VERSION;
    std::fill(std::begin(oHost.m_abFaults), std::end(oHost.m_abFaults), false);
    oHost.m_oCounts = xSFModFileCounts{};
    oHost.m_uCategoryCalls = 0;
    oHost.m_uProjectLoads = 0;
    oHost.m_uProjectReleases = 0;
}

std::vector<xSFModProjectInfo> GetFModProjects()
{
    xFMOD_API_LOCK;
    return xFModHost::DescribeProjects();
}

std::vector<xSFModEventInfo> GetFModEvents()
{
    xFMOD_API_LOCK;
    return xFModHost::DescribeEvents();
}
unsigned GetFModProjectLoads()
{
    xFMOD_API_LOCK;
    return GetHost().m_uProjectLoads;
}
unsigned GetFModProjectReleases()
{
    xFMOD_API_LOCK;
    return GetHost().m_uProjectReleases;
}

xSFModFileCounts GetFModFileCounts()
{
    xFMOD_API_LOCK;
    return GetHost().m_oCounts;
}
unsigned GetFModCategoryCalls()
{
    xFMOD_API_LOCK;
    return GetHost().m_uCategoryCalls;
}

xSFModSystemInfo GetFModSystem()
{
    xFMOD_API_LOCK;
    xSFModSystemInfo oInfo;
    xSSystem const* pSystem = LastSystem();
    if (!pSystem)
        return oInfo;
    oInfo.m_bExists = true;
    oInfo.m_bInitialised = pSystem->m_bInitialised;
    oInfo.m_iMaxChannels = pSystem->m_iMaxChannels;
    oInfo.m_uInitFlags = pSystem->m_uFlags;
    oInfo.m_eOutput = pSystem->m_eOutput;
    oInfo.m_eSpeakerMode = pSystem->m_eSpeakerMode;
    oInfo.m_iDriver = pSystem->m_iDriver;
    oInfo.m_iSoftwareRate = pSystem->m_iSoftwareRate;
    oInfo.m_eSoftwareFormat = pSystem->m_eSoftwareFormat;
    oInfo.m_uSoftwareFormatSets = pSystem->m_uSoftwareFormatSets;
    oInfo.m_uDspBufferLength = pSystem->m_uDspBufferLength;
    oInfo.m_iDspBuffers = pSystem->m_iDspBuffers;
    // The copy is bounded by the source only, so the record's array must hold at least as many
    // values as the system's.
    std::copy(std::begin(pSystem->m_afSettings3d), std::end(pSystem->m_afSettings3d), oInfo.m_afSettings3d);
    oInfo.m_bFileSystemInstalled = pSystem->m_pFileOpen != nullptr;
    oInfo.m_dMixedSeconds = pSystem->m_dMixedSeconds;
    oInfo.m_bMasterChannelGroupPaused = pSystem->m_bMasterPaused;
    return oInfo;
}

std::vector<xSFModChannelInfo> GetFModChannels()
{
    xFMOD_API_LOCK;
    std::vector<xSFModChannelInfo> vInfos;
    xSSystem const* pSystem = LastSystem();
    if (!pSystem)
        return vInfos;
    for (xSChannel const& oChannel : pSystem->m_vChannels)
    {
        // A null handle marks a free slot, whose sound pointer must not be followed.
        if (!oChannel.m_pHandle)
            continue;
        xSFModChannelInfo oInfo;
        oInfo.m_pChannel = oChannel.m_pHandle;
        // Handles go out, not record addresses, so the caller can compare them with those the
        // library gave it.
        oInfo.m_pSound = oChannel.m_pSound->m_pHandle;
        oInfo.m_fVolume = oChannel.m_fVolume;
        oInfo.m_fFrequency = oChannel.m_fFrequency;
        oInfo.m_iPriority = oChannel.m_iPriority;
        oInfo.m_iLoopCount = oChannel.m_iLoopCount;
        oInfo.m_bPaused = oChannel.m_bPaused;
        oInfo.m_v3Position = oChannel.m_v3Position;
        oInfo.m_v3Velocity = oChannel.m_v3Velocity;
        oInfo.m_fMinDistance = oChannel.m_fMinDistance;
        oInfo.m_fMaxDistance = oChannel.m_fMaxDistance;
        oInfo.m_fPanLevel = oChannel.m_fPanLevel;
        oInfo.m_pUserData = oChannel.m_pUserData;
        vInfos.push_back(oInfo);
    }
    return vInfos;
}

std::vector<xSFModGroupInfo> GetFModGroups()
{
    xFMOD_API_LOCK;
    std::vector<xSFModGroupInfo> vInfos;
    xSSystem const* pSystem = LastSystem();
    if (!pSystem)
        return vInfos;
    for (auto const& pGroup : pSystem->m_vGroups)
    {
        xSFModGroupInfo oInfo;
        oInfo.m_pGroup = pGroup->m_pHandle;
        oInfo.m_sName = pGroup->m_sName;
        oInfo.m_fVolume = pGroup->m_fVolume;
        // Membership is kept only as each sound's group pointer, so the count takes a pass over
        // the sounds for every group.
        for (auto const& pSound : pSystem->m_vSounds)
            oInfo.m_iSounds += pSound->m_pGroup == pGroup.get() ? 1 : 0;
        // The && binds before the ?:, so a free slot adds 0 without its sound being read. Paused
        // channels count too: a group of 3 sounds, one of them on two channels, adds 3 sounds and
        // 2 playing.
        for (xSChannel const& oChannel : pSystem->m_vChannels)
            oInfo.m_iPlaying += oChannel.m_pHandle && oChannel.m_pSound->m_pGroup == pGroup.get() ? 1 : 0;
        vInfos.push_back(oInfo);
    }
    return vInfos;
}

xSFModListener GetFModListener()
{
    xFMOD_API_LOCK;
    xSSystem const* pSystem = LastSystem();
    return pSystem ? pSystem->m_oListener : xSFModListener{};
}

xSFModCompressor GetFModCompressor()
{
    xFMOD_API_LOCK;
    xSFModCompressor oInfo;
    xSSystem const* pSystem = LastSystem();
    if (!pSystem || pSystem->m_vDsps.empty())
        return oInfo;
    // Reads the first DSP in the list, whether or not it is in the mix. MixChannels applies it
    // only when it is added, active and not bypassed, so the three flags must be read together.
    xSDsp const& oDsp = *pSystem->m_vDsps.front();
    oInfo.m_bExists = true;
    oInfo.m_bAdded = oDsp.m_bAdded;
    oInfo.m_bBypass = oDsp.m_bBypass;
    oInfo.m_bActive = oDsp.m_bActive;
    // In the order Compress reads them: threshold in dB, attack and release in ms, make-up in dB.
    std::copy(std::begin(oDsp.m_afParameters), std::end(oDsp.m_afParameters), oInfo.m_afParameters);
    return oInfo;
}

xSFModCategory GetFModMasterCategory()
{
    xFMOD_API_LOCK;
    xSEventSystem const* pEvents = LastEventSystem();
    return pEvents ? pEvents->m_oMaster.m_oState : xSFModCategory{};
}

FMOD_REVERB_PROPERTIES GetFModReverb()
{
    xFMOD_API_LOCK;
    xSEventSystem const* pEvents = LastEventSystem();
    return pEvents ? pEvents->m_oReverb : FMOD_REVERB_PROPERTIES{};
}

std::string GetFModLanguage()
{
    xFMOD_API_LOCK;
    xSEventSystem const* pEvents = LastEventSystem();
    return pEvents ? pEvents->m_sLanguage : std::string();
}

std::string GetFModMediaPath()
{
    xFMOD_API_LOCK;
    xSEventSystem const* pEvents = LastEventSystem();
    return pEvents ? pEvents->m_sMediaPath : std::string();
}

float GetFModMusicVolume()
{
    xFMOD_API_LOCK;
    xSEventSystem const* pEvents = LastEventSystem();
    // No event system reads as 0, whereas a new one starts at 1.
    return pEvents ? pEvents->m_oMusic.m_fVolume : 0.0f;
}
} // namespace xHost
