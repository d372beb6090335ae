// Glints on the apparition's skinned body: each sparkle sits at a fixed point
// of one triangle of her mesh, lives a random time, brightens and fades along
// a half sine, and is drawn as a screen-space quad. Their number and size
// follow the camera distance and her remaining life. Nothing registers the
// quad with a lens layer or drives its update.
#pragma once

#include "Common/Game/Lights/xLensFlareRsRuntime.h"
#include "Common/Kernel/Containers/xVector.h"

class xCKmGirlGo;
struct xSTime;

class xCKmGirlLensRenderQuad : public xILensFlareRsRuntime
{
public:
    // All zero at creation: a new sparkle respawns on its first update. The
    // sub-mesh and triangle are kept by index and checked against the mesh
    // at each draw, so that a reloaded mesh leaves nothing dangling.
    struct xSSparkle
    {
        unsigned m_uSubMesh = 0;
        unsigned m_uTriangle = 0;
        float m_fS = 0.0f;
        float m_fT = 0.0f;
        float m_fLifeLeft = 0.0f;
        float m_fInvLife = 0.0f;
    };

    explicit xCKmGirlLensRenderQuad(xCKmGirlGo& girl) : m_pGirl(&girl) {}
    ~xCKmGirlLensRenderQuad() override = default;
    xCKmGirlLensRenderQuad(xCKmGirlLensRenderQuad const&) = delete;
    xCKmGirlLensRenderQuad& operator=(xCKmGirlLensRenderQuad const&) = delete;

    // Per-frame upkeep: the count for her life and distance, ageing, respawns.
    void UpdateSparkles(xSTime const& time);
    // Appends one quad per sparkle on the screen box and before the far plane.
    void BuildMesh(xSTriangleMesh& mesh, xCMatrix4 const& viewProj, xCCamera const& camera, float aspect,
                   xCTResourcePtr<xCRenderTarget> const& depth, bool depthTest) const override;

    // From the eye of the game's camera to her first root bone in the world; 0 without a camera.
    float GetApproximateDistanceToCamera() const;

private:
    xCKmGirlGo* m_pGirl;
    xCTVector<xSSparkle> m_voSparkles;
};
