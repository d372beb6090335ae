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
    // The accept flag of the primitive's material alpha mode.
    bool CanAddObject(xCDrawPrimitive const& primitive) const override;

private:
    void _AcceptOnly(unsigned alphaMode1, unsigned alphaMode2);

    bool m_abAccept[c_uAlphaModeCount] = {};
};

// An auto pass that draws every primitive it receives with its own material.
class xCOverrideMaterialRenderPass : public xCAutoMaterialRenderPass
{
public:
    // The given material is ignored: the pass's own draws.
    void AddObject(xCDrawPrimitive const& primitive, xCMaterial const* overrideMaterial) override;

    xCMaterial const* GetOverrideMaterial() const { return m_pOverrideMaterial; }
    void SetOverrideMaterial(xCMaterial const* material) { m_pOverrideMaterial = material; }

private:
    xCMaterial const* m_pOverrideMaterial = nullptr;
};
