// A cone light: from its world position along the third row of its world
// matrix, up to its maximum distance and within its maximum angle.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Scene/x3dLightBase.h"

class xCMetaClass;

class xC3dSpotLight : public xC3dLightBase
{
    xMETA_CLASS(xC3dSpotLight, xC3dLightBase, 0x0150FA04u);

public:
    static constexpr float c_fMaxAngle = 3.1415927f;

    static void StaticConstructor(xCMetaClass& meta);

    xC3dSpotLight() = default;
    xC3dSpotLight(xC3dSpotLight const& other) = default;

    // Joins the front of the graph's spot lights, and leaves them.
    void AddedToGraph() override;
    void RemovingFromGraph() override;

    // max distance × (1 − tan(angle) × tan(π/2 − 2 angle)).
    float ComputeCenterDist() const;

    float m_fDistMin = 0.0f;
    float m_fDistMax = 20.0f;
    // Radians, 0 to π (56.25 degrees by default).
    float m_fAngleMax = 0.98174775f;
};
