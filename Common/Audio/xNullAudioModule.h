// The silent audio module: plays nothing, made only by its class id.
#pragma once

#include "Common/Audio/xAudioModule.h"

// Stands in for a real back end by accepting requests and producing no sound. Operations that
// return a success flag answer true where the base class answers false, so sounds and music count
// as loaded and callers go on as usual.
class xCNullAudioModule : public xIAudioModule
{
    xMETA_CLASS(xCNullAudioModule, xIAudioModule, 0x1615);

public:
    xCNullAudioModule() = default;

    xCTStr<char> GetName() const override;
    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;

    // The values are dropped rather than stored, so the getters keep the base's initial state:
    // both volumes read 1.0 and the listener vectors stay null.
    void SetGlobalSoundVolume(float) override {}
    void SetGlobalMusicVolume(float) override {}
    void Set3dListenner(xCVec3 const&, xCVec3 const&, xCVec3 const&, xCVec3 const&) override {}

    float _ComputeSoundSecondsDuration(xCSound const&) const override { return 0.0f; }
    // No channel is ever made, so callers receive null.
    void* _PlaySound2d(xCSoundInstance&, xCSoundHandle*) override { return nullptr; }
    void _UpdateSoundVolume(void*, float) override {}
    void _StopSound(void*) override {}
    bool _StopSound(xCSoundInstance&) override { return true; }
    void _SoundInstanceDestroyed(xCSoundInstance&) override {}
    bool _UpdateSoundPos(xCSoundInstance const&, xCVec3 const&) override { return true; }
    bool _UpdateSoundVolume(xCSoundInstance const&, float) override { return true; }
    bool _UpdateSoundRadius(xCSoundInstance const&, float, float) override { return true; }
    // xCSound::_Load passes this result on, so a load succeeds without the path being looked at.
    bool _LoadSound(xCSound&, xCTStr<char> const&) override { return true; }
    void _UnloadSound(xCSound&) override {}
    void _PlaySound2d(xCSoundInstance&) override {}
    void _PlaySound3d(xC3dSoundInstance&) override {}
    void _SetSoundLoop(xCSound&, bool) override {}
    void _SetMusicLoop(xCMusic&, bool) override {}
    void _SetMusicVolume(xCMusic&, float) override {}
    bool _LoadMusic(xCMusic&, xCTStr<char> const&) override { return true; }
    void _UnloadMusic(xCMusic&) override {}
    void _PlayMusic(xCMusic&) override {}
    void _StopMusic(xCMusic&) override {}
};
