// A point light: it lights what lies within its maximum distance of its
// world position.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Scene/x3dLightBase.h"

class xCMetaClass;

class xC3dOmniLight : public xC3dLightBase
{
    xMETA_CLASS(xC3dOmniLight, xC3dLightBase, 0x000016ACu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xC3dOmniLight() = default;
    xC3dOmniLight(xC3dOmniLight const& other) = default;

    // Joins the front of the graph's omni lights, and leaves them.
    void AddedToGraph() override;
    void RemovingFromGraph() override;

    float m_fDistMin = 0.0f;
    float m_fDistMax = 20.0f;
};
