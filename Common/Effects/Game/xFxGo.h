// The fx object: sounds and particles played together, each after its own
// delay, at the object's place or wherever a caller plays it. Delayed
// sub-effects wait as tasks that the object's step counts down in scene time.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Game/xDelayedTask.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xMatrix4.h"

class xCGoCptParticleDelay;
class xCGoCptParticleEffectDelay;
class xCRandom;
class xCScheduler;
class xCTypedPtr;
class xI3dGraphNode;

class xCFxGoState : public xIGoState
{
    xMETA_CLASS(xCFxGoState, xIGoState, 0x082E16D4);

public:
    static void StaticConstructor(xCMetaClass& meta);
    bool Serialize(xISerializer& serializer) override;

    bool m_bIsPlaying = false;
};

// What the fx object asks of its sound sub-effects, which the audio side
// provides; without it a sound sub-effect has no delay and plays nothing.
struct xSFxSoundHooks
{
    float (*m_pGetDelay)(xCGoComponent const& sound) = nullptr;
    // The sound description played in 3-D at the position.
    void (*m_pPlay3d)(xCGoComponent& sound, xCVec3 const& pos) = nullptr;
    // Stops the sound's voice when it holds one.
    void (*m_pStopImmediate)(xCGoComponent& sound) = nullptr;
};

class xCFxGo : public xCPosRotGo
{
    xMETA_CLASS(xCFxGo, xCPosRotGo, 0x00529928);

public:
    // The class of the sound sub-effects, created from the registry when it has it.
    static constexpr xUInt32 c_u32SoundDelayClassId = 0x05C462FF;

    static void StaticConstructor(xCMetaClass& meta);
    static void InstallSoundHooks(xSFxSoundHooks const& hooks);
    // The generator that picks a random sound (seed 1 at load).
    static xCRandom& GrabSharedRandom();

    xCFxGo();
    xCFxGo(xCFxGo const&) = delete;
    xCFxGo& operator=(xCFxGo const&) = delete;
    // Destroys the sub-effects; leaves the step.
    ~xCFxGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;

    void Play(xCVec3 const& pos, xCQuaternion const& rot, xSTime const* time);
    void Play();
    void Stop();
    void StopImmediate();
    void Sc_Play() { Play(); }
    void Sc_PlayAt(xCTypedPtr target);
    void Sc_PlayAtToward(xCTypedPtr from, xCTypedPtr toward);
    void Sc_Stop() { Stop(); }
    void Sc_StopImmediate() { StopImmediate(); }
    void Sc_ShowFx() { SetVisible(true); }
    void Sc_HideFx() { SetVisible(false); }

    void SetVisible(bool visible) override;
    void AttachToNode(xI3dGraphNode* node);
    void SetPos(xCVec3 const& pos) override { SetCurrentPos(pos); }
    void SetRot(xCQuaternion const& rot) override { SetCurrentRot(rot); }
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    void SetCurrentPos(xCVec3 const& pos);
    void SetCurrentRot(xCQuaternion const& rot);
    xCVec3 GetPos() const override { return m_v3CurrentPos; }
    xCQuaternion GetRot() const override { return m_qCurrentRot; }
    void GetWorldOBox(xCOBox3& box) const override;

    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    // Editor: one default sub-effect more or less of a kind.
    xCGoComponent* AddSound();
    xCGoCptParticleDelay* AddParticle();
    xCGoCptParticleEffectDelay* AddParticleEffect();
    void RemoveSound();
    void RemoveParticle();
    void RemoveParticleEffect();
    // Takes the sound sub-effect, which must be of the sound class or one
    // the installed hooks know.
    void AddSoundSubEffect(xCGoComponent& sound);

    // The step's call.
    void _UpdateDelayedTasks(xSTime const& time);

    bool IsPlaying() const { return m_bPlaying; }
    bool IsInStep() const { return m_bInStep; }
    unsigned GetPendingTaskCount() const { return m_oTasks.GetCount(); }
    int GetLastRandomSound() const { return m_iLastRandomSound; }
    xCTVector<xCGoComponent*> const& GetSounds() const { return m_vpSounds; }
    xCTVector<xCGoCptParticleDelay*> const& GetParticles() const { return m_vpParticles; }
    xCTVector<xCGoCptParticleEffectDelay*> const& GetParticleEffects() const { return m_vpParticleEffects; }

    xCGameCallSignal m_oSignal;
    bool m_bRandomizeSounds = false;
    bool m_bPlayOnStart = false;

private:
    void _PlaySound(xCGoComponent& sound, xCVec3 const& pos);
    void _JoinStep();
    void _LeaveStep();
    void _RebuildTransform();
    void _AddSubEffectsAsComponents();
    // Unregisters around an editor change of the lists when registered.
    template <class F>
    void _EditLists(F&& change);

    xCTVector<xCGoComponent*> m_vpSounds;
    xCTVector<xCGoCptParticleDelay*> m_vpParticles;
    xCTVector<xCGoCptParticleEffectDelay*> m_vpParticleEffects;
    bool m_bInStep = false;
    xCDelayedTaskPool m_oTasks;
    bool m_bPlaying = false;
    xCMatrix4 m_m4Current;
    xCVec3 m_v3CurrentPos{0.0f, 0.0f, 0.0f};
    xCQuaternion m_qCurrentRot = xCQuaternion::Identity;
    xI3dGraphNode* m_pAttachNode = nullptr;
    // The scheduler the object joined, so it can leave after its scene link went.
    xCScheduler* m_pStepScheduler = nullptr;
    int m_iLastRandomSound = -1;
};
