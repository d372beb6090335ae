// The spot light's reflection, its graph list and its centre distance.
#include "Common/Render/Scene/x3dSpotLight.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Scene/xSceneGraph.h"

#include <cmath>

// Reflects the cone's distances and angle, keeps the light in the render cache's spot list while
// it is in a graph, and derives a centre distance from the angle and the maximum distance.
xREGISTER_CLASS(xC3dSpotLight);

void xC3dSpotLight::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Spot light"_xs);
    _DeclareDistance(xMETA_ATTRIBUTE(oClass, 0x3102, m_fDistMin), "Distance min"_xs);
    _DeclareDistance(xMETA_ATTRIBUTE(oClass, 0x3103, m_fDistMax), "Distance max"_xs);
    auto& rAngle = xMETA_ATTRIBUTE(oClass, 0x3105, m_fAngleMax);
    rAngle.SetLabel("Angle max"_xs);
    rAngle.SetUnit(xCUnit::Rad);
    rAngle.Clamp(0.0f, c_fMaxAngle);
}

void xC3dSpotLight::AddedToGraph()
{
    _LinkInto(GetSceneGraph()->GrabRenderCache().GrabSpotLights());
}

void xC3dSpotLight::RemovingFromGraph()
{
    _Unlink();
}

// Gives the point on the axis equally far from the apex and from the rim of the cone's base at
// m_fDistMax, which equals m_fDistMax / (2 cos² angle). An angle of π/4 gives m_fDistMax itself;
// the defaults (20 and 56.25 degrees) give about 32.4, beyond the base.
float xC3dSpotLight::ComputeCenterDist() const
{
    float const fHalfPi = 1.5707964f;
    return m_fDistMax * (1.0f - std::tan(m_fAngleMax) * std::tan(fHalfPi - 2.0f * m_fAngleMax));
}
