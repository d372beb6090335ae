// A material pass that the scene-graph parser offers every primitive to: it
// takes the primitives whose material alpha mode it accepts. The default
// opaque, transparent and additive passes of a view layer are of this kind.
#pragma once

#include "Common/Render/Pipeline/xMaterialRenderPass.h"

class xCAutoMaterialRenderPass : public xCMaterialRenderPass
{
public:
    // Material alpha modes 0 "Opaque", 1 "Binary", 2 "Blend", 3 (unused), 4 "Additive".
    static constexpr unsigned c_uAlphaModeCount = 5;

    xCAutoMaterialRenderPass();

    // Accepts exactly that mode, or exactly those two.
    void Set(unsigned alphaMode);
    void Set(unsigned alphaMode1, unsigned alphaMode2);
    // Modes past the last are never accepted.
    bool IsAlphaModeAccepted(unsigned alphaMode) const;

private:
    void _AcceptOnly(unsigned alphaMode1, unsigned alphaMode2);

    bool m_abAccept[c_uAlphaModeCount] = {};
};
