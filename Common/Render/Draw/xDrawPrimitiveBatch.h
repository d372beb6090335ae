// A batch: the draws of one pass that share one shader variant, kept as
// copies in pooled list elements. Rendering binds the variant once, applies
// each run of equal materials once, draws, and empties the batch; the
// elements go back to the batch's pool, so a warm frame allocates nothing.
#pragma once

#include "Common/Kernel/Memory/xFreeList.h"
#include "Common/Render/Draw/xDrawPrimitive.h"

class xCRenderContext;
class xCVec3;

class xCDrawPrimitiveBatch
{
public:
    xCDrawPrimitiveBatch() = default;
    xCDrawPrimitiveBatch(xCDrawPrimitiveBatch const&) = delete;
    xCDrawPrimitiveBatch& operator=(xCDrawPrimitiveBatch const&) = delete;

    // A copy of the primitive at the front of the list.
    void AddFirst(xCDrawPrimitiveEx const& primitive);
    // Both empty the list; the elements return to the pool.
    void Clear() { m_oList.Clear(); }
    void ClearPrimitives() { m_oList.Clear(); }

    // Draws with the first primitive's variant (nothing when it is missing
    // or not installed), then empties the batch in every case.
    void Render(xCRenderContext& context);
    // Farthest world-box centre first; equal distances keep their order.
    void SortByDistance(xCVec3 const& eye);

    bool IsEmpty() const { return m_oList.IsEmpty(); }
    unsigned GetCount() const { return m_oList.GetCount(); }
    xCTFreeList<xCDrawPrimitiveEx> const& GetPrimitives() const { return m_oList; }

private:
    void _Draw(xCRenderContext& context);

    xCTFreeList<xCDrawPrimitiveEx> m_oList;
};
