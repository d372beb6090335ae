// The FMOD module's object, start-up, settings and shut-down.
#include "Common/Audio/FMod/xFModModule.h"

#include "Common/Audio/FMod/xFMod.h"
#include "Common/Audio/FMod/xFModGlue.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Kernel/Scheduling/xMainScheduler.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Platform/Android/xAndroidHooks.h"

#include <cstring>

xREGISTER_CLASS(xCFModModule);

// Built before the other engine modules: the engine starts the newest first,
// and the module's step must follow the input module's step of the same priority.
__attribute__((init_priority(1000))) xCFModModule g_oFModAudioModule;

namespace
{
constexpr int c_iMaxChannels = 64;
constexpr FMOD_INITFLAGS c_uInitFlags = FMOD_INIT_3D_RIGHTHANDED;

// The glue's pause of the activity: the master event category, and every
// voice through the master channel group, the plain sounds and the music
// with the events' (a device's library mixes on while the activity is
// stopped). A voice the game paused itself stays paused on resume.
void _xFModSetSoundPaused(bool paused)
{
    if (FMOD::EventCategory* const pMaster = g_oFModAudioModule.GetMasterEventCategory())
        g_oFModAudioModule.SetEventCategoryPaused(*pMaster, paused);
    FMOD::ChannelGroup* pChannels = nullptr;
    if (FMOD::System* const pSystem = g_oFModAudioModule.GetSystem();
        pSystem && pSystem->getMasterChannelGroup(&pChannels) == FMOD_OK && pChannels)
        pChannels->setPaused(paused);
}

bool xDriverNameContains(FMOD::System& system, int index, xCTStr<char> const& text)
{
    char szName[128] = {};
    if (system.getDriverInfo(index, szName, int(sizeof(szName)), nullptr) != FMOD_OK)
        return false;
    return std::strstr(szName, text.Sz()) != nullptr;
}
} // namespace

xCFModModule::xCFModModule() : xIScheduleStep("FMod module"_xs) {}

xCFModModule::~xCFModModule() = default;

xCTStr<char> xCFModModule::GetName() const { return "FMOD audio module"_xs; }

xIMetaClass* xCFModModule::GetMetaClass() const { return xCTRegisterClass<xCFModModule>::ms_pMetaClass; }

xUInt32 xCFModModule::GetClassId() const { return c_u32MetaClassId; }

xCTCall0<>& xCFModModule::GrabDriversListChangedCb() { return g_oFModDriversListChanged; }

bool xCFModModule::_FindPreferedDeviceName(xCTString<char>& name) const
{
    return m_pConfigFile && m_pConfigFile->ReadString("Audio", "Device", name);
}

bool xCFModModule::_CreateEventSystem(unsigned initFlags)
{
    FMOD::EventSystem* pEventSystem = nullptr;
    if (FMOD_EventSystem_Create(&pEventSystem) != FMOD_OK || !pEventSystem)
        return false;
    if (pEventSystem->init(c_iMaxChannels, initFlags, nullptr, FMOD_EVENT_INIT_NORMAL) != FMOD_OK)
    {
        // Not kept: released here rather than left behind.
        pEventSystem->release();
        return false;
    }
    m_pEventSystem = pEventSystem;
    xCArchiveManager const* const pArchives = xCArchiveManager::GetInstance();
    m_pEventSystem->setMediaPath(pArchives ? pArchives->GetRootDirectory().Sz() : "");
    m_pEventSystem->getMusicSystem(&m_pMusicSystem);
    m_pEventSystem->setLanguage(xSLanguage::GetSymbol(m_eLanguage).Sz());
    return true;
}

bool xCFModModule::_DestroyEventSystem()
{
    if (m_pEventSystem)
    {
        m_pEventSystem->unload();
        m_pEventSystem->release();
    }
    m_pEventSystem = nullptr;
    m_pMusicSystem = nullptr;
    return false;
}

bool xCFModModule::AddMasterCompressorDsp()
{
    if (!m_pSystem || m_pMasterCompressorDsp)
        return false;
    FMOD::DSP* pDsp = nullptr;
    if (m_pSystem->createDSPByType(FMOD_DSP_TYPE_COMPRESSOR, &pDsp) != FMOD_OK || !pDsp)
        return false;
    m_pMasterCompressorDsp = pDsp;
    if (m_pSystem->addDSP(pDsp, nullptr) != FMOD_OK)
        return false;
    return pDsp->setBypass(false) == FMOD_OK && pDsp->setActive(true) == FMOD_OK;
}

bool xCFModModule::SetMasterCompressorDspParameters(float threshold, float attack, float release, float gainMakeup)
{
    if (!m_pMasterCompressorDsp)
        return false;
    m_pMasterCompressorDsp->setParameter(FMOD_DSP_COMPRESSOR_THRESHOLD, threshold);
    m_pMasterCompressorDsp->setParameter(FMOD_DSP_COMPRESSOR_ATTACK, attack);
    m_pMasterCompressorDsp->setParameter(FMOD_DSP_COMPRESSOR_RELEASE, release);
    m_pMasterCompressorDsp->setParameter(FMOD_DSP_COMPRESSOR_GAINMAKEUP, gainMakeup);
    return true;
}

void xCFModModule::_ApplySettings(xCConfigFile const& file)
{
    static char const* const c_szSection = "MasterCompressorDsp";
    bool bActive = false;
    file.ReadBool(c_szSection, "Active", bActive);
    if (bActive)
    {
        if (m_pMasterCompressorDsp)
            m_pMasterCompressorDsp->setBypass(false);
        else
            AddMasterCompressorDsp();
    }
    else if (m_pMasterCompressorDsp)
        m_pMasterCompressorDsp->setBypass(true);
    if (!m_pMasterCompressorDsp)
        return;
    // A key that is missing or unreadable keeps the compressor's current value.
    static char const* const c_aszKeys[4] = {"Threshold", "Attack", "Release", "GainMakeup"};
    float afValues[4] = {0.0f, 50.0f, 50.0f, 0.0f};
    for (int i = 0; i < 4; ++i)
        if (!file.ReadFloat(c_szSection, c_aszKeys[i], afValues[i]))
            m_pMasterCompressorDsp->getParameter(i, &afValues[i], nullptr, 0);
    SetMasterCompressorDspParameters(afValues[0], afValues[1], afValues[2], afValues[3]);
}

void xCFModModule::InitializeModule()
{
    xIAudioModule::InitializeModule();
    xCTString<char> sDevice;
    _FindPreferedDeviceName(sDevice);

    FMOD::System* pSystem = nullptr;
    if (m_bRequiresEvents && _CreateEventSystem(2))
    {
        // No low-level system: start-up stops, and like every stop it
        // releases what it made (the event system too), so that no project
        // loads into an event system that nothing updates.
        if (m_pEventSystem->getSystemObject(&pSystem) != FMOD_OK || !pSystem)
        {
            _ReleaseAll();
            return;
        }
        // The event system has initialised its system already.
        m_pSystem = pSystem;
    }
    else
    {
        if (FMOD::System_Create(&pSystem) != FMOD_OK || !pSystem)
            return;
        m_pPendingSystem = pSystem;
    }
    if (!_StartSystem(*pSystem, sDevice))
    {
        _ReleaseAll();
        return;
    }
    xAndroid::GetPlatformHooks().m_pfSetSoundPaused = &_xFModSetSoundPaused;
}

bool xCFModModule::_StartSystem(FMOD::System& system, xCTString<char> const& device)
{
    if (!_xFModTestVersion(system))
        return false;
    if (system.setCallback(&_xFModSystemCb) != FMOD_OK)
        return false;
    if (system.setFileSystem(&_xFMod4FileOpen, &_xFModFileClose, &_xFModFileRead, &_xFModFileSeek, nullptr, nullptr,
                             -1) != FMOD_OK)
        return false;
    int iDrivers = 0;
    if (system.getNumDrivers(&iDrivers) != FMOD_OK)
        return false;
    m_bNoDriver = iDrivers < 1;
    if (m_bNoDriver)
    {
        // Start-up goes on with the no-sound output rather than stop here:
        // without the groups and the update step, sound instances, music and
        // events would never hear of their ends. The output must come before
        // init; an event system is up already.
        if (!m_pSystem)
            system.setOutput(FMOD_OUTPUTTYPE_NOSOUND);
    }
    else
    {
        int iChosen = -1;
        if (device.IsEmpty())
            iChosen = 0;
        else
            for (int i = 0; i < iDrivers && iChosen < 0; ++i)
                if (xDriverNameContains(system, i, device))
                    iChosen = i;
        if (iChosen >= 0)
        {
            int iCurrent = -1;
            if (system.getDriver(&iCurrent) != FMOD_OK || iCurrent != iChosen)
                system.setDriver(iChosen);
        }
        int iCurrent = -1;
        if (system.getDriver(&iCurrent) == FMOD_OK)
        {
            FMOD_CAPS uCaps = 0;
            if (system.getDriverCaps(iCurrent, &uCaps, nullptr, nullptr) == FMOD_OK &&
                (uCaps & FMOD_CAPS_HARDWARE_EMULATED))
                system.setDSPBufferSize(1024, 10);
            if (xDriverNameContains(system, iCurrent, "SigmaTel"_xs))
                system.setSoftwareFormat(48000, FMOD_SOUND_FORMAT_PCMFLOAT, 0, 0, FMOD_DSP_RESAMPLER_LINEAR);
        }
    }
    if (!m_pSystem)
    {
        FMOD_RESULT eResult = system.init(c_iMaxChannels, c_uInitFlags, nullptr);
        if (eResult == FMOD_ERR_OUTPUT_CREATEBUFFER)
        {
            system.setSpeakerMode(FMOD_SPEAKERMODE_STEREO);
            eResult = system.init(c_iMaxChannels, c_uInitFlags, nullptr);
        }
        if (eResult != FMOD_OK)
            return false;
        m_pSystem = &system;
        m_pPendingSystem = nullptr;
    }
    m_pSystem->set3DSettings(1.0f, 1.0f, 1.0f);
    m_pSystem->createSoundGroup("sound", &m_pDefaultSoundGroup);
    m_pSystem->createSoundGroup("music", &m_pDefaultMusicGroup);

    xCArchiveManager const* const pArchives = xCArchiveManager::GetInstance();
    xCTString<char> sSettings;
    if (pArchives)
        sSettings.Assign(pArchives->GetRootDirectory());
    sSettings.AddStr("xFMod.ini"_xs);
    xCConfigFile oSettings;
    if (oSettings.Open(sSettings))
    {
        _ApplySettings(oSettings);
        oSettings.Close();
    }

    SetPriority(c_iStepPriority);
    if (xCMainScheduler* const pScheduler = xCMainScheduler::GetInstance(); pScheduler && !GetScheduler())
        pScheduler->AddStep(*this);
    return true;
}

void xCFModModule::_ReleaseAll()
{
    if (xCScheduler* const pScheduler = GetScheduler())
        pScheduler->RemoveStep(*this);
    if (m_pMasterCompressorDsp)
        m_pMasterCompressorDsp->release();
    m_pMasterCompressorDsp = nullptr;
    if (m_pDefaultSoundGroup)
        m_pDefaultSoundGroup->release();
    if (m_pDefaultMusicGroup)
        m_pDefaultMusicGroup->release();
    m_pDefaultSoundGroup = nullptr;
    m_pDefaultMusicGroup = nullptr;
    for (FMOD::SoundGroup* pGroup : m_vpGroups)
        pGroup->release();
    m_vpGroups.Clear();
    if (m_pEventSystem)
    {
        // The event system owns its low-level system.
        _DestroyEventSystem();
        m_pSystem = nullptr;
    }
    else if (m_pSystem)
    {
        m_pSystem->close();
        m_pSystem->release();
        m_pSystem = nullptr;
    }
    if (m_pPendingSystem)
        m_pPendingSystem->release();
    m_pPendingSystem = nullptr;
}

void xCFModModule::TerminateModule()
{
    g_oFModDriversListChanged = xCTCall0<>();
    xAndroid::xSPlatformHooks& rHooks = xAndroid::GetPlatformHooks();
    if (rHooks.m_pfSetSoundPaused == &_xFModSetSoundPaused)
        rHooks.m_pfSetSoundPaused = nullptr;
    _ReleaseAll();
    m_bNoDriver = false;
    xIAudioModule::TerminateModule();
}

void xCFModModule::StepRun(xSTime const& time) { _UpdateModule(time); }

void xCFModModule::_UpdateModule(xSTime const& time)
{
    if (m_bNoSound)
        return;
    m_oLastStepTime = time;
    // Updated whenever it exists: without a driver the no-sound output still
    // delivers the ends of voices and events.
    if (m_pSystem)
    {
        if (m_pEventSystem)
            m_pEventSystem->update();
        else
            m_pSystem->update();
    }
    m_oUpdateSignal.Notify(time);
}
