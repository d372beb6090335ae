// A light from one direction, the third row of its world matrix, reaching
// everything. Its three values shape the shadow it casts.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Scene/x3dLightBase.h"

class xCMetaClass;

class xC3dDirectionalLight : public xC3dLightBase
{
    xMETA_CLASS(xC3dDirectionalLight, xC3dLightBase, 0x016CC9D0u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xC3dDirectionalLight() = default;
    xC3dDirectionalLight(xC3dDirectionalLight const& other) = default;

    // Joins the front of the graph's directional lights, and leaves them.
    void AddedToGraph() override;
    void RemovingFromGraph() override;

    // Copied into the render light; the shadow layer reads them as the
    // width of its view and its near and far distances.
    float m_afValues[3] = {100.0f, 1.0f, 100.0f};
};
