// Plain sounds and streamed music: resources of their own libraries that reach
// the back end only through the audio module, so the same resources work with
// a sounding and a silent module. File names carry options: "~L" loops, "~2D"
// makes a sound non-positional.
#pragma once

#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Kernel/Application/xCall.h"

class xCResourceRef;

extern xCTStr<char> const g_oAudioLoopTag; // "~L"
extern xCTStr<char> const g_oAudio2dTag;   // "~2D"

// Raw signed 16-bit interleaved PCM handed to xCSound::FillWithPcmBuffer.
class xCSoundPcmBuffer
{
public:
    xUInt32 m_u32ByteLength = 0;
    void const* m_pData = nullptr;
    xInt32 m_i32SampleRate = 0;
    xInt32 m_i32Channels = 0;
};

class xCSound : public xIResource
{
    xMETA_CLASS(xCSound, xIResource, 0x1626);

public:
    // Request bits of sounds.
    static constexpr xUInt32 c_u32Request2d = 0x20;
    static constexpr xUInt32 c_u32RequestLoop = 0x40;
    static xCRscRequest const Default2d;     // 0x21
    static xCRscRequest const Default2dLoop; // 0x61
    static xCRscRequest const DefaultLoop;   // 0x41

    static void StaticConstructor(xCMetaClass& meta);
    static xCTResourcePtr<xCSound> Request(xCResourceRef const& reference, xCRscRequest const& request);

    // Plays once in 2-D and forgets the voice.
    void Play2d();
    bool FillWithPcmBuffer(xCSoundPcmBuffer const& buffer);
    float ComputeSecondsDuration() const;

    bool LoadFromEntry() override;
    bool LoadFromCooking(xCTStr<char> const& path) override;
    void Unload() override;
    bool UsesCooking() const override { return true; }

    // The back end's sound (the device keeps it in the resource's 32-bit api
    // word; a host pointer needs a word of its own).
    void* GetBackEndHandle() const { return m_pBackEnd; }
    void SetBackEndHandle(void* handle) { m_pBackEnd = handle; }

    bool m_bLoop = false;
    bool m_b2d = false;

private:
    bool _Load(xCTStr<char> const& tagged, xCTStr<char> const& path);

    void* m_pBackEnd = nullptr;
};

class xCMusic : public xIResource
{
    xMETA_CLASS(xCMusic, xIResource, 0x1622);

public:
    using xTFinishedCall = xCTCall1<xCMusic&>;

    static void StaticConstructor(xCMetaClass& meta);
    static xCTResourcePtr<xCMusic> Request(xCResourceRef const& reference, xCRscRequest const& request);

    void Play();
    void SetPaused(bool paused);
    void SetVolume(float volume);
    void Stop();
    // The back end: the stream reached its end.
    void _Finished();

    bool LoadFromEntry() override;
    bool LoadFromCooking(xCTStr<char> const& path) override;
    void Unload() override;
    bool UsesCooking() const override { return true; }

    void* GetBackEndHandle() const { return m_pBackEnd; }
    void SetBackEndHandle(void* handle) { m_pBackEnd = handle; }

    float m_fVolume = 1.0f;
    float m_fDuration = 0.0f;
    bool m_bPlaying = false;
    bool m_bPaused = false;
    bool m_bFinished = false;
    bool m_bLoop = false;
    xTFinishedCall m_oFinishedCallback;

private:
    void* m_pBackEnd = nullptr;
};

// Built at load, never destroyed.
extern xCTLibrary<xCSound>& g_oSoundLibrary;
extern xCTLibrary<xCMusic>& g_oMusicLibrary;
