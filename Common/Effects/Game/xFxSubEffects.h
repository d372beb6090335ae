// The delayed sub-effects of the fx object: a particle component or a
// particle-effect component with a delay and a display name, and the tasks
// that play them once their delay has run out.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Game/xDelayedTask.h"
#include "Common/Effects/Game/xGoCptParticle.h"
#include "Common/Effects/Game/xGoCptParticleEffect.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"

// A task queued by an fx object: where to play.
class xCFxDelayedTask : public xIDelayedTask
{
public:
    xCVec3 m_v3Pos{0.0f, 0.0f, 0.0f};
    xCQuaternion m_qRot = xCQuaternion::Identity;
};

// Runs the target's delayed play, which frees the task.
template <class T>
class xCTFxDelayedTask final : public xCFxDelayedTask
{
public:
    explicit xCTFxDelayedTask(T& target) : m_rTarget(target) {}
    void Run() override { m_rTarget._DelayedPlay(*this); }

private:
    T& m_rTarget;
};

class xCGoCptParticleDelay : public xCGoCptParticle
{
    xMETA_CLASS(xCGoCptParticleDelay, xCGoCptParticle, 0x05C463B8);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoCptParticleDelay() = default;
    xCGoCptParticleDelay(xCGoCptParticleDelay const& other) = default;

    // The component, the delay, from minor 1 the name.
    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    // An instant emission at the task's place, then the emission of a play.
    void PlayAt(xCVec3 const& pos, xCQuaternion const& rot, xSTime const& time);
    void _DelayedPlay(xIDelayedTask& task);

    float m_fDelay = 0.0f;
    xCTString<char> m_sUiName;
};

class xCGoCptParticleEffectDelay : public xCGoCptParticleEffect
{
    xMETA_CLASS(xCGoCptParticleEffectDelay, xCGoCptParticleEffect, 0x05D141F5);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoCptParticleEffectDelay() = default;
    xCGoCptParticleEffectDelay(xCGoCptParticleEffectDelay const& other) = default;

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    // The effect placed at the task's place, then started when registered.
    void PlayAt(xCVec3 const& pos, xCQuaternion const& rot, xSTime const& time);
    void _DelayedPlay(xIDelayedTask& task);

    float m_fDelay = 0.0f;
    xCTString<char> m_sUiName;
};
