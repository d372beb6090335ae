// Sound instances, handles and the animations that follow a handle's voice.
#include "Common/Audio/xSoundInstance.h"

#include "Common/Audio/xAudioModule.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Scheduling/xMainScheduler.h"
#include "Common/Kernel/Scheduling/xSignalScheduleStep.h"
#include "Common/Kernel/Time/xTime.h"

#include <cfloat>

// Connects callers to voices of the audio module and moves a voice's volume over time. An instance
// holds a counted reference to its sound plus the settings; Init, the setters and then Play hand
// it to the module, and the channel pointer marks a live voice. An animation copies channel and
// module from a handle, sits in that handle's list and registers a call on the main scheduler's
// step. List and signal are separate ties, so leaving one does not leave the other. Fade durations
// are normalised so that a test for greater than 0 tells whether a fade is wanted.
void xCSoundFade::Normalize()
{
    if (m_fFadeIn <= 0.0f)
        m_fFadeIn = -1.0f;
    if (m_fFadeOut <= 0.0f)
        m_fFadeOut = -1.0f;
}

// Normalises after saving and after a failed read as well, so a duration of 0 becomes -1 in memory
// either way, while 0.5 stays.
bool xCSoundFade::Serialize(xISerializer& serializer)
{
    bool const bDone = serializer.Serialize(m_fFadeIn, nullptr) && serializer.Serialize(m_fFadeOut, nullptr);
    Normalize();
    return bDone;
}

// The module is taken once, at construction, and may be null; the Play methods test for that and
// then do nothing.
xCSoundInstance::xCSoundInstance() : m_pModule(xIAudioModule::GetInstance()) {}

xCSoundInstance::xCSoundInstance(xCSound& sound) : xCSoundInstance() { _SetSound(&sound); }

xCSoundInstance::xCSoundInstance(xCTResourcePtr<xCSound> const& sound) : xCSoundInstance() { _SetSound(sound.Get()); }

// Wraps a voice that already has a channel: the instance takes its own reference to the sound, and
// Stop will act on that channel.
xCSoundInstance::xCSoundInstance(xCSound* sound, void* channel) : xCSoundInstance()
{
    _SetSound(sound);
    m_pChannel = channel;
}

xCSoundInstance::xCSoundInstance(xIAudioModule* module, xCSound* sound, void* channel) : m_pModule(module)
{
    _SetSound(sound);
    m_pChannel = channel;
}

// Sound, channel and animation list keep their empty defaults, so destroying or stopping the copy
// cannot touch the original's voice.
xCSoundInstance::xCSoundInstance(xCSoundInstance const& other)
    : m_pModule(other.m_pModule), m_fVolume(other.m_fVolume), m_fPitch(other.m_fPitch),
      m_uLoopCount(other.m_uLoopCount), m_uPriority(other.m_uPriority), m_oFade(other.m_oFade)
{
}

xCSoundInstance::~xCSoundInstance()
{
    // The module is looked up again and tested, so the destructor does not rely on the stored
    // pointer. It is told before the sound's reference is given up.
    if (xIAudioModule* const pModule = xIAudioModule::GetInstance())
        pModule->_SoundInstanceDestroyed(*this);
    _SetSound(nullptr);
}

// Every change of m_pSound goes through here, which keeps the reference count balanced. The new
// sound is referenced before the old one is released; null simply drops the current one.
void xCSoundInstance::_SetSound(xCSound* sound)
{
    if (sound == m_pSound)
        return;
    if (sound)
        sound->_AddRef();
    xCSound* const pOld = m_pSound;
    m_pSound = sound;
    if (pOld)
        pOld->_Release();
}

void xCSoundInstance::Init2d(xCTResourcePtr<xCSound> const& sound, float volume)
{
    _SetSound(sound.Get());
    m_fVolume = volume;
}

void xCSoundInstance::Play2d()
{
    if (m_pModule)
        m_pModule->_PlaySound2d(*this);
}

// The new volume is stored after the back end accepts it, so on false GetVolume still returns the
// old one. UpdatePos and UpdateRadius differ: they store first, and a later Play3d uses the
// values.
bool xCSoundInstance::UpdateVolume(float volume)
{
    if (!m_pChannel)
        return false;
    xIAudioModule* const pModule = xIAudioModule::GetInstance();
    if (!pModule || !pModule->_UpdateSoundVolume(*this, volume))
        return false;
    m_fVolume = volume;
    return true;
}

bool xCSoundInstance::Stop()
{
    // With no voice this counts as success and keeps the sound, so an instance that was set up but
    // not played stays ready.
    if (!m_pChannel)
        return true;
    xIAudioModule* const pModule = xIAudioModule::GetInstance();
    bool const bResult = pModule && pModule->_StopSound(*this);
    // Channel and sound are dropped even when the module is missing or reports failure; another
    // Init is needed before the next play.
    m_pChannel = nullptr;
    _SetSound(nullptr);
    return bResult;
}

void xC3dSoundInstance::Init3d(xCTResourcePtr<xCSound> const& sound, float volume, float minDistance,
                               float maxDistance, xCVec3 const& position, xCVec3 const& velocity)
{
    _SetSound(sound.Get());
    m_fVolume = volume;
    m_fMinDistance = minDistance;
    m_fMaxDistance = maxDistance;
    m_v3Position = position;
    m_v3Velocity = velocity;
}

void xC3dSoundInstance::Play3d()
{
    if (m_pModule)
        m_pModule->_PlaySound3d(*this);
}

bool xC3dSoundInstance::UpdatePos(xCVec3 const& position)
{
    m_v3Position = position;
    if (!m_pChannel || !m_pModule)
        return false;
    return m_pModule->_UpdateSoundPos(*this, position);
}

bool xC3dSoundInstance::UpdateRadius(float minDistance, float maxDistance)
{
    m_fMinDistance = minDistance;
    m_fMaxDistance = maxDistance;
    if (!m_pChannel)
        return false;
    xIAudioModule* const pModule = xIAudioModule::GetInstance();
    return pModule && pModule->_UpdateSoundRadius(*this, minDistance, maxDistance);
}

xCSoundHandle::~xCSoundHandle()
{
    // The first animation is fetched anew each round because the callback normally takes it off
    // the list. The second detach covers an override that stays attached, which would otherwise
    // keep this loop running forever.
    while (xISoundAnim* const pAnim = m_oAnims.GetFirst())
    {
        pAnim->HandleDestroyed(*this);
        if (pAnim->GetHandle() == this)
            pAnim->DetachFromHandle();
    }
}

xISoundAnim::xISoundAnim(xCSoundHandle& handle) { AttachToHandle(handle); }

// The signal must be left too, or the scheduler step would keep calling a destroyed object.
xISoundAnim::~xISoundAnim()
{
    DetachFromHandle();
    if (m_bInSignal)
        RemoveFromSignal(m_oStepCall);
}

void xISoundAnim::HandleStopped(xCSoundHandle&) {}

void xISoundAnim::HandleDestroyed(xCSoundHandle&) { DetachFromHandle(); }

void xISoundAnim::Finished()
{
    if (m_pHandle)
        DetachFromHandle();
}

void xISoundAnim::AttachToHandle(xCSoundHandle& handle)
{
    // A node sits in one list at a time, so the old handle is left first. Channel and module are
    // copied here and do not follow later changes of the handle.
    DetachFromHandle();
    m_pChannel = handle.m_pChannel;
    m_pModule = handle.m_pModule;
    m_pHandle = &handle;
    handle.m_oAnims.AddFirst(*this);
}

void xISoundAnim::DetachFromHandle()
{
    if (!m_pHandle)
        return;
    if (IsInList())
        m_pHandle->m_oAnims.Remove(*this);
    // Channel and module are kept, so a step call still registered can go on driving the voice.
    m_pHandle = nullptr;
}

void xISoundAnim::AddToSignal(xTStepCall const& call)
{
    m_bInSignal = true;
    // Kept because removal needs the same call again. There is room for one, so remove the current
    // call before adding another.
    m_oStepCall = call;
    xCMainScheduler::GrabPreModulesUpdateStep().GetSignal().Add(call);
}

void xISoundAnim::RemoveFromSignal(xTStepCall const& call)
{
    m_bInSignal = false;
    xCMainScheduler::GrabPreModulesUpdateStep().GetSignal().Remove(call);
}

xCFadeSoundAnim::xCFadeSoundAnim(xCSoundHandle& handle, xCSoundInstance const& instance, xSTime const& time)
    : xISoundAnim(handle)
{
    float const fNow = time.m_fTotal;
    m_fStartVolume = instance.GetVolume();
    m_fFadeIn = instance.GetFade().m_fFadeIn;
    m_fFadeOut = instance.GetFade().m_fFadeOut;
    // These extremes stand for no fade: the fade-in end already lies in the past and the fade-out
    // start is never reached.
    m_fFadeInEnd = -FLT_MAX;
    m_fFadeOutStart = FLT_MAX;
    if (m_fFadeIn > 0.0f)
        m_fFadeInEnd = fNow + m_fFadeIn;
    if (m_fFadeOut > 0.0f)
    {
        float const fLength =
            (m_pModule && instance.GetSound()) ? m_pModule->ComputeSoundSecondsDuration(*instance.GetSound()) : 0.0f;
        // At time 10, a 5-second sound with a fade-out of 1 starts fading at 14. Without module or
        // sound the length counts as 0.
        m_fFadeOutStart = fNow + fLength - m_fFadeOut;
    }
    // Must come last, since the choice of function reads the times computed above.
    AddToSignal(GetFadeFunction());
}

xISoundAnim::xTStepCall xCFadeSoundAnim::GetFadeFunction() const
{
    xCFadeSoundAnim* const pThis = const_cast<xCFadeSoundAnim*>(this);
    // Played at 10 for 5 seconds, fades of 2 and 1 give 12 and 14, which are distinct; fades of 3
    // and 3 give 13 and 12, which overlap. Equal times count as distinct.
    if (m_fFadeIn > 0.0f && m_fFadeOut > 0.0f)
        return m_fFadeInEnd <= m_fFadeOutStart ? xTStepCall(pThis, &xCFadeSoundAnim::FadeInOutDistinct)
                                               : xTStepCall(pThis, &xCFadeSoundAnim::FadeInOutOverlap);
    if (m_fFadeOut > 0.0f)
        return xTStepCall(pThis, &xCFadeSoundAnim::FadeOut);
    // Also chosen when neither fade is set: the first step then sets the full volume and finishes.
    return xTStepCall(pThis, &xCFadeSoundAnim::FadeIn);
}

void xCFadeSoundAnim::HandleStopped(xCSoundHandle&) {}

// The step call stays registered, so a running fade-in carries on to its end without the handle.
void xCFadeSoundAnim::HandleDestroyed(xCSoundHandle&) { DetachFromHandle(); }

void xCFadeSoundAnim::Finished()
{
    DetachFromHandle();
    // A finished fade has nothing left to do each frame.
    if (m_bInSignal)
        RemoveFromSignal(m_oStepCall);
}

void xCFadeSoundAnim::FadeIn(xSTime const& time)
{
    float const fNow = time.m_fTotal;
    // A silent module skips the volume calls only; the fade still runs out on time and leaves the
    // signal.
    bool const bSilent = !m_pModule || m_pModule->IsSoundDisabled();
    if (fNow > m_fFadeInEnd)
    {
        if (!bSilent)
            m_pModule->_UpdateSoundVolume(m_pChannel, m_fStartVolume);
        Finished();
        return;
    }
    // With an end at 12, a fade-in of 2 and a start volume of 0.5, time 10.5 gives 0.5 * (1 - 1.5
    // / 2) = 0.125. Without a fade-in the branch above has already returned, so the divisor is
    // positive here.
    if (!bSilent)
        m_pModule->_UpdateSoundVolume(m_pChannel,
                                      m_fStartVolume * (1.0f - (m_fFadeInEnd - fNow) / m_fFadeIn));
}

void xCFadeSoundAnim::FadeOut(xSTime const&) {}

void xCFadeSoundAnim::FadeInOutDistinct(xSTime const&) {}

void xCFadeSoundAnim::FadeInOutOverlap(xSTime const&) {}
