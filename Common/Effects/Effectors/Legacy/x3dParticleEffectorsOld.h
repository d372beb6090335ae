// The effectors of legacy particles: no setting, their fields written by
// their creator, and age measured against one fixed life for all particles.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"

class xCColorRamp;
class xCFloatRamp;

// Colour from a colour ramp at 1 - life x inverse life.
class xC3dParticleEffectorColorRampOld : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorColorRampOld, xI3dParticleEffector, 0x02102C04);

public:
    // Nothing without a ramp.
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;

    // Not owned; outlives the runtime.
    xCColorRamp const* m_pRamp = nullptr;
    float m_fInvLife = 1.0f;
    // The ramp's alpha is written too.
    bool m_bWithAlpha = false;
};

// Half size from a float ramp at 1 - life x inverse life.
class xC3dParticleEffectorSizeRampOld : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorSizeRampOld, xI3dParticleEffector, 0x022BFB6D);

public:
    // Nothing without a ramp.
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;

    // Not owned; outlives the runtime.
    xCFloatRamp const* m_pRamp = nullptr;
    float m_fInvLife = 1.0f;
    // Half size y over x.
    float m_fAspectRatio = 1.0f;
    float m_fScale = 1.0f;
};

// Half size shrinking linearly with the remaining life.
class xC3dParticleModSizeWithLifeOld : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleModSizeWithLifeOld, xI3dParticleEffector, 0x000016B3);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;

    float m_fInvLife = 1.0f;
    float m_fAspectRatio = 1.0f;
    float m_fScale = 1.0f;
};
