// The effector that fades particles out as they come near the camera.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"

class xCGameScene;
class xCVec3;

class xC3dParticleEffectorFadeNearCam : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorFadeNearCam, xI3dParticleEffector, 0x0C16074C);

public:
    // The position of the camera of the game that plays the scene; false
    // when the scene has no game. The game layer installs it, the effects
    // being below the games.
    using xTCameraPosGetter = bool (*)(xCGameScene const& scene, xCVec3& position);
    static void InstallCameraPosGetter(xTCameraPosGetter getter) { ms_pfCameraPos = getter; }
    static xTCameraPosGetter GetCameraPosGetter() { return ms_pfCameraPos; }

    // Multiplies the alpha of the particles inside the fade band; nothing
    // without a scene, or a camera for it.
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;

private:
    inline static xTCameraPosGetter ms_pfCameraPos = nullptr;
};
