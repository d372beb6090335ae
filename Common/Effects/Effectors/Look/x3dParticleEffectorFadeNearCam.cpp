// The fade-near-camera effector: registration and update.
#include "Common/Effects/Effectors/Look/x3dParticleEffectorFadeNearCam.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorFadeNearCamSettings.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Geometry/xParticleTank.h"

#include <cmath>


// Dims particles by their distance to the camera. UpdateTank gets the camera position through the
// installed getter, moves it into the particles' space, then scales alpha between the two
// distances of the fade interval.
xREGISTER_CLASS(xC3dParticleEffectorFadeNearCam);

void xC3dParticleEffectorFadeNearCam::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    // The getter is null until InstallCameraPosGetter is called; until then alpha stays as it was.
    if (!context.m_pScene || !ms_pfCameraPos || !m_pSettings)
        return;
    xCVec3 v3Camera(0.0f, 0.0f, 0.0f);
    if (!ms_pfCameraPos(*context.m_pScene, v3Camera))
        return;
    // Moving the one camera point into the particles' space saves transforming each particle to
    // world space.
    if (context.m_pWorldMatrix)
        v3Camera = context.m_pWorldMatrix->OrthoInvTransformPoint(v3Camera);
    auto const& rSettings = *static_cast<xC3dParticleEffectorFadeNearCamSettings const*>(m_pSettings);
    float const fMin = rSettings.m_oFadeInterval.GetMin();
    float const fMax = rSettings.m_oFadeInterval.GetMax();
    float const fMin2 = fMin * fMin;
    float const fMax2 = fMax * fMax;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        float const fD2 = (r.m_v3Pos - v3Camera).GetSquareNorm();
        // Squared distances settle both outer cases, leaving the square root to the band. With
        // equal limits no particle reaches the division by zero below.
        if (fD2 >= fMax2)
            continue;
        if (fD2 < fMin2)
            r.m_cColor.m_fA = 0.0f;
        else
            r.m_cColor.m_fA *= (std::sqrt(fD2) - fMin) / (fMax - fMin);
    }
}
