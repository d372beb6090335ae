// The effector that fades particles out as they come near the camera.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Effects/Effectors/x3dParticleEffector.h"

class xC3dParticleEffectorFadeNearCam : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorFadeNearCam, xI3dParticleEffector, 0x0C16074C);

public:
    // The particle tank is not built yet: nothing is changed.
    void UpdateTank(xCParticleTank&, xIPartEffectorCtx const&) override {}
};
