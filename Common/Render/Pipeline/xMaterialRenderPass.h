// A render pass that draws primitives with their materials, in batches of
// one shader variant each: the variant is selected as a primitive arrives,
// and each batch binds it once at render time. The manual passes of a view
// layer are of this kind and receive only the primitives forced to them.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Render/Pipeline/xRenderPass.h"

class xCDrawPrimitiveBatch;
class xCShaderVariant;

class xCMaterialRenderPass : public xCRenderPass
{
public:
    // One batch per variant, sorted by the variant's address.
    struct xSBatchEntry
    {
        xCShaderVariant* m_pVariant;
        xCDrawPrimitiveBatch* m_pBatch;
    };

    xCMaterialRenderPass();
    explicit xCMaterialRenderPass(xCTStr<char> const& name);
    ~xCMaterialRenderPass() override;

    // Selects the primitive's variant with the pass's context (a failed
    // variant gives the error material's) and puts a copy at the front of
    // that variant's batch.
    void AddObject(xCDrawPrimitive const& primitive, xCMaterial const* overrideMaterial) override;
    // Sorts when asked to, applies the states and draws every batch with
    // primitives, emptying it.
    void Render() override;
    // No batch holds a primitive.
    bool IsEmpty() const override;
    // Empties every batch.
    void PostRender() override { ForceClearObjectLists(); }
    void ForceClearObjectLists();
    // Every batch back to front from the context's eye.
    void _SortBatches();
    xCDrawPrimitiveBatch& _FindOrCreateBatch(xCShaderVariant* variant);

    // Depth test less and depth write, no blending.
    void ConfigureOpaqueStates();
    // Depth test less, no depth write, alpha blending.
    void ConfigureTransparentStates();
    // Depth test less, no depth write, additive blending.
    void ConfigureAdditiveStates();

    // Sorting draws every batch back to front.
    bool IsSorting() const { return m_bSort; }
    void SetSorting(bool sort) { m_bSort = sort; }
    xCTVector<xSBatchEntry> const& GetBatches() const { return m_vBatches; }

protected:
    // The batch add of AddObject, with the material that draws.
    void _AddObject(xCDrawPrimitive const& primitive, xCMaterial const* material);

private:
    void _ConfigureStates(bool zWrite, xUInt32 blendMode);

    xCTVector<xSBatchEntry> m_vBatches;
    bool m_bSort = false;
};
