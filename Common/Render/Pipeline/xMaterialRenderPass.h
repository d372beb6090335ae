// A render pass that draws primitives with their materials; the manual
// passes of a view layer are of this kind and receive only the primitives
// whose material forces them.
#pragma once

#include "Common/Render/Pipeline/xRenderPass.h"

class xCMaterialRenderPass : public xCRenderPass
{
public:
    xCMaterialRenderPass();
    explicit xCMaterialRenderPass(xCTStr<char> const& name);

    // Depth test less and depth write, no blending.
    void ConfigureOpaqueStates();
    // Depth test less, no depth write, alpha blending.
    void ConfigureTransparentStates();
    // Depth test less, no depth write, additive blending.
    void ConfigureAdditiveStates();

    // Sorting draws every batch back to front.
    bool IsSorting() const { return m_bSort; }
    void SetSorting(bool sort) { m_bSort = sort; }

private:
    void _ConfigureStates(bool zWrite, xUInt32 blendMode);

    bool m_bSort = false;
};
