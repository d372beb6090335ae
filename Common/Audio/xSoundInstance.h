// Sound instances (the caller's handle on one playing voice of a plain sound),
// sound handles and the sound animations that follow a handle's voice.
#pragma once

#include "Common/Audio/xSound.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Math/Values/xVec3.h"

class xIAudioModule;
class xISerializer;
class xISoundAnim;
struct xSTime;

// Fade-in and fade-out durations in seconds; -1 is no fade.
class xCSoundFade
{
public:
    float m_fFadeIn = -1.0f;
    float m_fFadeOut = -1.0f;

    // Any value of 0 or less reads as -1.
    void Normalize();
    bool Serialize(xISerializer& serializer);
};

class xCSoundInstance
{
public:
    xCSoundInstance();
    explicit xCSoundInstance(xCSound& sound);
    explicit xCSoundInstance(xCTResourcePtr<xCSound> const& sound);
    xCSoundInstance(xCSound* sound, void* channel);
    xCSoundInstance(xIAudioModule* module, xCSound* sound, void* channel);
    // The voice plays on: the back end only forgets the instance.
    virtual ~xCSoundInstance();
    // An idle instance with the same settings: no sound, no voice, no animations.
    xCSoundInstance(xCSoundInstance const& other);
    xCSoundInstance& operator=(xCSoundInstance const&) = delete;

    void Init2d(xCTResourcePtr<xCSound> const& sound, float volume);
    void SetPitch(float pitch) { m_fPitch = pitch; }
    void SetLoopCount(unsigned loopCount) { m_uLoopCount = loopCount; }
    void SetPriority(unsigned priority) { m_uPriority = priority; }
    void SetFade(xCSoundFade const& fade) { m_oFade = fade; }

    void Play2d();
    bool UpdateVolume(float volume);
    bool Stop();

    xIAudioModule* GetModule() const { return m_pModule; }
    xCSound* GetSound() const { return m_pSound; }
    void* GetChannel() const { return m_pChannel; }
    void _SetChannel(void* channel) { m_pChannel = channel; }
    float GetVolume() const { return m_fVolume; }
    float GetPitch() const { return m_fPitch; }
    unsigned GetLoopCount() const { return m_uLoopCount; }
    unsigned GetPriority() const { return m_uPriority; }
    xCSoundFade const& GetFade() const { return m_oFade; }
    xCTNodeList<xISoundAnim>& GrabAnims() { return m_oAnims; }

protected:
    void _SetSound(xCSound* sound);

    xIAudioModule* m_pModule;
    xCSound* m_pSound = nullptr;
    void* m_pChannel = nullptr;
    float m_fVolume = 1.0f;
    float m_fPitch = 1.0f;
    unsigned m_uLoopCount = 0;
    unsigned m_uPriority = 128;
    xCSoundFade m_oFade;
    xCTNodeList<xISoundAnim> m_oAnims;
};

class xC3dSoundInstance : public xCSoundInstance
{
public:
    xC3dSoundInstance() = default;

    void Init3d(xCTResourcePtr<xCSound> const& sound, float volume, float minDistance, float maxDistance,
                xCVec3 const& position, xCVec3 const& velocity);
    void Play3d();
    bool UpdatePos(xCVec3 const& position);
    bool UpdateRadius(float minDistance, float maxDistance);

    float m_fMinDistance = 25.0f;
    float m_fMaxDistance = 100.0f;
    xCVec3 m_v3Position = xCVec3::Null;
    xCVec3 m_v3Velocity = xCVec3::Null;
};

// A lighter follower of one voice: the back end fills channel and module.
class xCSoundHandle
{
public:
    xCSoundHandle() = default;
    // Tells each animation the handle goes.
    ~xCSoundHandle();
    xCSoundHandle(xCSoundHandle const&) = delete;
    xCSoundHandle& operator=(xCSoundHandle const&) = delete;

    void* m_pChannel = nullptr;
    xIAudioModule* m_pModule = nullptr;
    xCTNodeList<xISoundAnim> m_oAnims;
};

class xISoundAnim : public xCTNodeListNode<xISoundAnim>
{
public:
    using xTStepCall = xCTCall1<xSTime const&>;

    xISoundAnim() = default;
    explicit xISoundAnim(xCSoundHandle& handle);
    // Leaves the handle and the per-frame signal.
    virtual ~xISoundAnim();
    xISoundAnim(xISoundAnim const&) = delete;
    xISoundAnim& operator=(xISoundAnim const&) = delete;

    virtual void HandleStopped(xCSoundHandle& handle);
    virtual void HandleDestroyed(xCSoundHandle& handle);
    virtual void Finished();

    void AttachToHandle(xCSoundHandle& handle);
    void DetachFromHandle();
    // Joins the "Pre modules update" step's calls.
    void AddToSignal(xTStepCall const& call);
    void RemoveFromSignal(xTStepCall const& call);

    xCSoundHandle* GetHandle() const { return m_pHandle; }
    bool IsInSignal() const { return m_bInSignal; }

protected:
    void* m_pChannel = nullptr;
    xIAudioModule* m_pModule = nullptr;
    xCSoundHandle* m_pHandle = nullptr;
    bool m_bInSignal = false;
    // The call registered with AddToSignal, removed again when the animation leaves.
    xTStepCall m_oStepCall;
};

class xCFadeSoundAnim : public xISoundAnim
{
public:
    xCFadeSoundAnim(xCSoundHandle& handle, xCSoundInstance const& instance, xSTime const& time);

    // The fade function the set-up rule chooses.
    xTStepCall GetFadeFunction() const;

    void HandleStopped(xCSoundHandle& handle) override;
    void HandleDestroyed(xCSoundHandle& handle) override;
    void Finished() override;

    void FadeIn(xSTime const& time);
    // Left empty: a fade-out, or a fade-in with a fade-out, keeps the volume.
    void FadeOut(xSTime const& time);
    void FadeInOutDistinct(xSTime const& time);
    void FadeInOutOverlap(xSTime const& time);

    float m_fStartVolume = 1.0f;
    float m_fFadeIn = -1.0f;
    float m_fFadeOut = -1.0f;
    float m_fFadeInEnd = 0.0f;
    float m_fFadeOutStart = 0.0f;
};
