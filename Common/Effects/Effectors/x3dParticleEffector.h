// The base of particle effector runtimes: the per-effect state of one
// effector (active flag, random generator) that changes a tank's particles.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xRsRuntime.h"

class xCDebugDrawInfo;
class xCImRenderer;
class xCMatrix4;
class xCParticleTank;
class xCRandom;
class xI3dGraphNode;
class xIPartEffectorCtx;

class xI3dParticleEffector : public xIRsRuntime
{
    xMETA_ABSTRACT_CLASS(xI3dParticleEffector, xIRsRuntime, 0x001DA1D4);

public:
    xI3dParticleEffector();

    // Copies the setting's active flag.
    void OnSettingsChanged() override;
    // Changes the tank's living particles.
    virtual void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) = 0;
    virtual void DebugDraw(xCImRenderer&, xCDebugDrawInfo const&, xI3dGraphNode const*) const {}
    virtual void SetTransform(xCMatrix4 const&) {}
    virtual void Stop(bool) {}

    // Null gives back the shared default generator.
    void SetRandom(xCRandom* random);
    xCRandom* GetRandom() const { return m_pRandom; }
    bool IsActive() const { return m_bActive; }
    // For runtimes without a setting (the legacy modifiers).
    void SetActive(bool active) { m_bActive = active; }

protected:
    bool m_bActive = true;
    xCRandom* m_pRandom;
};
