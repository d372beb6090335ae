// The FMOD module: the audio module of the game over the sound library and,
// when the game asks for it, its event system. It is its own step of the main
// scheduler (priority 200), which updates the library (and so delivers its
// callbacks on the game thread) and then tells the update callbacks.
#pragma once

#include "Common/Audio/xAudioModule.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Application/xCallSignal.h"
#include "Common/Kernel/Scheduling/xScheduleStep.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Time/xTime.h"

#include <fmod.hpp>
#include <fmod_event.hpp>

class xCConfigFile;

// One output driver, as GetDriverInfo fills it.
class xCFModDriverInfo
{
public:
    xUInt32 m_u32GuidData1 = 0;
    xUInt16 m_u16GuidData2 = 0;
    xUInt16 m_u16GuidData3 = 0;
    xUInt8 m_au8GuidData4[8] = {};
    xInt32 m_i32SpeakerMode = 0;
    xUInt32 m_u32Caps = 0;
    char m_szName[128] = {};
    xUInt32 m_u32NameLength = 0;
};

class xCFModModule : public xIAudioModule, public xIScheduleStep
{
    xMETA_CLASS(xCFModModule, xIAudioModule, 0x161F);

public:
    static constexpr int c_iStepPriority = 200;
    static constexpr unsigned c_uMinVersion = 0x44442;

    xCFModModule();
    ~xCFModModule() override;

    xCTStr<char> GetName() const override;
    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;

    // Before the engine initialises its modules: start with the event system.
    void SetRequiresEvents() { m_bRequiresEvents = true; }
    bool RequiresEvents() const { return m_bRequiresEvents; }

    void InitializeModule() override;
    void TerminateModule() override;
    void StepRun(xSTime const& time) override;
    void _UpdateModule(xSTime const& time);

    bool _FindPreferedDeviceName(xCTString<char>& name) const;
    bool _CreateEventSystem(unsigned initFlags);
    bool _DestroyEventSystem();
    bool AddMasterCompressorDsp();
    bool SetMasterCompressorDspParameters(float threshold, float attack, float release, float gainMakeup);
    void _ApplySettings(xCConfigFile const& file);

    // Listener, volumes, language.
    void Set3dListenner(xCVec3 const& pos, xCVec3 const& at, xCVec3 const& up, xCVec3 const& velocity) override;
    void SetGlobalSoundVolume(float volume) override;
    void SetGlobalMusicVolume(float volume) override;
    void SetLanguage(xSLanguage::EType language) override;
    void GetMemoryStats(xCAudioMemoryStats& stats) const override;

    // Output drivers, for the game's options.
    unsigned GetDriversCount() const;
    int FindDriverIndexByName(xCTStr<char> const& name) const;
    // Appends the name.
    void GetDriverName(unsigned index, xCTString<char>& name) const;
    bool GetDriverInfo(unsigned index, xCFModDriverInfo& info) const;
    bool IsCurrentDriverValid() const { return false; }
    int GetCurrentDriver() const;
    bool SetCurrentDriver(unsigned index);
    // Run on device-list changes and device loss.
    static xCTCall0<>& GrabDriversListChangedCb();

    // Sound groups.
    void* GetDefaultSoundGroup() const { return m_pDefaultSoundGroup; }
    void* GetDefaultMusicGroup() const { return m_pDefaultMusicGroup; }
    void* CreateGroup();
    int GetGroupSoundsCount(void* group) const;
    int GetGroupPlayingCount(void* group) const;
    int GetGroupMaxAudibleCount(void* group) const;
    float GetGroupVolume(void* group) const;
    void SetGroupVolume(void* group, float volume);
    void SetSoundGroup(xCSound& sound, void* group);
    void SetMusicGroup(xCMusic& music, void* group);

    // Event categories and groups.
    int GetEventCategoriesCount() const;
    FMOD::EventCategory* GetMasterEventCategory() const;
    FMOD::EventCategory* FindEventCategory(xCTStr<char> const& name) const;
    bool SetEventCategoryVolume(FMOD::EventCategory& category, float volume) const;
    bool SetEventCategoryPaused(FMOD::EventCategory& category, bool paused) const;
    FMOD::EventGroup* FindEventGroup(xCTStr<char> const& name) const;
    void SetGlobalReverbOff();

    int GetSystemChannelsPlaying() const;
    int GetSystemHardwareChannels() const;
    int GetSystemSoftwareChannels() const;

    // Back end of sounds, instances and music.
    float _ComputeSoundSecondsDuration(xCSound const& sound) const override;
    void* _PlaySound(xCSoundInstance& instance, xCSoundHandle* handle);
    void* _PlaySound2d(xCSoundInstance& instance, xCSoundHandle* handle) override;
    void _UpdateSoundVolume(void* channel, float volume) override;
    void _StopSound(void* channel) override;
    bool _StopSound(xCSoundInstance& instance) override;
    void _SoundInstanceDestroyed(xCSoundInstance& instance) override;
    bool _UpdateSoundPos(xCSoundInstance const& instance, xCVec3 const& position) override;
    bool _UpdateSoundVolume(xCSoundInstance const& instance, float volume) override;
    bool _UpdateSoundRadius(xCSoundInstance const& instance, float minDistance, float maxDistance) override;
    bool _LoadSound(xCSound& sound, xCTStr<char> const& path) override;
    bool _LoadSoundFromPcm(xCSound& sound, xCSoundPcmBuffer const& buffer) override;
    void _UnloadSound(xCSound& sound) override;
    void _PlaySound2d(xCSoundInstance& instance) override;
    void _PlaySound3d(xC3dSoundInstance& instance) override;
    void _SetSoundLoop(xCSound& sound, bool loop) override;
    void _SetMusicLoop(xCMusic&, bool) override {}
    void _SetMusicPaused(xCMusic& music, bool paused) override;
    void _SetMusicVolume(xCMusic& music, float volume) override;
    bool _LoadMusic(xCMusic& music, xCTStr<char> const& path) override;
    void _UnloadMusic(xCMusic& music) override;
    void _PlayMusic(xCMusic& music) override;
    void _StopMusic(xCMusic& music) override;

    FMOD::System* GetSystem() const { return m_pSystem; }
    FMOD::EventSystem* GetEventSystem() const { return m_pEventSystem; }
    FMOD::MusicSystem* GetMusicSystem() const { return m_pMusicSystem; }
    FMOD::DSP* GetMasterCompressorDsp() const { return m_pMasterCompressorDsp; }
    xCTCallSignal1<xSTime const&>& GrabUpdateSignal() { return m_oUpdateSignal; }
    xSTime const& GetLastStepTime() const { return m_oLastStepTime; }

    FMOD::System* m_pSystem = nullptr;
    FMOD::SoundGroup* m_pDefaultSoundGroup = nullptr;
    FMOD::SoundGroup* m_pDefaultMusicGroup = nullptr;
    xCTVector<FMOD::SoundGroup*> m_vpGroups;
    FMOD::EventSystem* m_pEventSystem = nullptr;
    bool m_bRequiresEvents = false;
    // No output driver at start-up: the game tells the player.
    bool m_bNoDriver = false;
    FMOD::MusicSystem* m_pMusicSystem = nullptr;
    FMOD::DSP* m_pMasterCompressorDsp = nullptr;
    xCTCallSignal1<xSTime const&> m_oUpdateSignal;

private:
    // Start-up after the version test; false stops it.
    bool _StartSystem(FMOD::System& system, xCTString<char> const& device);
    // What start-up made and the step, undone when start-up stops.
    void _ReleaseAll();

    // A low-level system made by start-up but not yet initialised.
    FMOD::System* m_pPendingSystem = nullptr;
    xSTime m_oLastStepTime{};
};

extern xCFModModule g_oFModAudioModule;
