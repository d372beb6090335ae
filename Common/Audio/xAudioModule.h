// The audio module: the one engine module through which everything plays
// sound. It owns the global volumes, the 3-D listener, the voice language and
// the silent switch, and declares the back-end operations that sounds, music
// and sound instances call. Exactly one exists (the singleton); in the game it
// is the FMOD module.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Application/xEngineModule.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Locale/xLanguage.h"
#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Math/Values/xVec3.h"

class xCSound;
class xCMusic;
class xCSoundInstance;
class xC3dSoundInstance;
class xCSoundHandle;
class xCSoundPcmBuffer;
class xIMetaClass;

// What the back end reports of its memory; 0xFFFFFFFF reads as unknown.
class xCAudioMemoryStats
{
public:
    xUInt32 m_u32CurrentAlloced = 0xFFFFFFFFu;
    xUInt32 m_u32MaxAlloced = 0xFFFFFFFFu;
    xUInt32 m_u32SoundCurrentAlloced = 0xFFFFFFFFu;
    xUInt32 m_u32SoundMaxAlloced = 0xFFFFFFFFu;
    xUInt32 m_u32SoundTotal = 0xFFFFFFFFu;
};

class xIAudioModule : public xIEngineModule, public xCTSingleton<xIAudioModule>
{
    xMETA_CLASS(xIAudioModule, xCNullClass, 0x161D);

public:
    ~xIAudioModule() override;

    void InitializeModule() override;
    void TerminateModule() override;
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;

    virtual void SetGlobalSoundVolume(float volume);
    virtual void SetGlobalMusicVolume(float volume);
    // Stores the four vectors; a back end also places its listener.
    virtual void Set3dListenner(xCVec3 const& pos, xCVec3 const& at, xCVec3 const& up, xCVec3 const& velocity);
    // Accepts only a listed language other than the current one.
    virtual void SetLanguage(xSLanguage::EType language);
    virtual void GetMemoryStats(xCAudioMemoryStats& stats) const;

    virtual float _ComputeSoundSecondsDuration(xCSound const& sound) const;
    virtual void* _PlaySound2d(xCSoundInstance& instance, xCSoundHandle* handle) = 0;
    virtual void _UpdateSoundVolume(void* channel, float volume) = 0;
    virtual void _StopSound(void* channel) = 0;
    virtual bool _StopSound(xCSoundInstance& instance);
    virtual void _SoundInstanceDestroyed(xCSoundInstance& instance);
    virtual bool _UpdateSoundPos(xCSoundInstance const& instance, xCVec3 const& position);
    virtual bool _UpdateSoundVolume(xCSoundInstance const& instance, float volume);
    virtual bool _UpdateSoundRadius(xCSoundInstance const& instance, float minDistance, float maxDistance);
    virtual bool _LoadSound(xCSound& sound, xCTStr<char> const& path);
    virtual bool _LoadSoundFromPcm(xCSound& sound, xCSoundPcmBuffer const& buffer);
    virtual void _UnloadSound(xCSound& sound);
    virtual void _PlaySound2d(xCSoundInstance& instance);
    virtual void _PlaySound3d(xC3dSoundInstance& instance);
    virtual void _SetSoundLoop(xCSound& sound, bool loop);
    virtual void _SetMusicLoop(xCMusic& music, bool loop);
    virtual void _SetMusicPaused(xCMusic& music, bool paused);
    virtual void _SetMusicVolume(xCMusic& music, float volume);
    virtual bool _LoadMusic(xCMusic& music, xCTStr<char> const& path);
    virtual void _UnloadMusic(xCMusic& music);
    virtual void _PlayMusic(xCMusic& music);
    virtual void _StopMusic(xCMusic& music);

    // Entry points: each does nothing and answers 0 or false when silent.
    void* PlaySound2d(xCSoundInstance& instance, xCSoundHandle* handle);
    void UpdateSoundVolume(void* channel, float volume);
    // Ends the handle's animations (each told, detached and freed), then stops its channel.
    void StopSound(xCSoundHandle& handle);
    float ComputeSoundSecondsDuration(xCSound const& sound) const;

    bool IsSoundDisabled() const { return m_bNoSound; }
    xSLanguage::EType GetLanguage() const { return m_eLanguage; }
    // The languages the game accepts for voices.
    xCTVector<xSLanguage::EType>& GrabLanguages() { return m_vLanguages; }
    float GetGlobalSoundVolume() const { return m_fGlobalSoundVolume; }
    float GetGlobalMusicVolume() const { return m_fGlobalMusicVolume; }

    xCVec3 const& GetListenerPos() const { return m_v3ListenerPos; }
    xCVec3 const& GetListenerAt() const { return m_v3ListenerAt; }
    xCVec3 const& GetListenerUp() const { return m_v3ListenerUp; }
    xCVec3 const& GetListenerVel() const { return m_v3ListenerVel; }

    // The system-language listener: follows the system while the two agree.
    void _OnSystemLanguageChanged(xCTStr<char> const& kind, xSLanguage::EType oldLanguage,
                                  xSLanguage::EType newLanguage);

protected:
    xIAudioModule() = default;

    xCVec3 m_v3ListenerPos = xCVec3::Null;
    xCVec3 m_v3ListenerUp = xCVec3::Null;
    xCVec3 m_v3ListenerAt = xCVec3::Null;
    xCVec3 m_v3ListenerVel = xCVec3::Null;
    xSLanguage::EType m_eLanguage = xSLanguage::eNone;
    xCTVector<xSLanguage::EType> m_vLanguages;
    bool m_bNoSound = false;
    xCTVector<xCSound*> m_vpSounds;
    xCTVector<xCMusic*> m_vpMusics;
    float m_fGlobalSoundVolume = 1.0f;
    float m_fGlobalMusicVolume = 1.0f;
};

// The default-module start-up function (priority 8000): the module is the
// global FMOD module object, so there is nothing to create.
void _xLoadDefaultAudioModule(bool init);
