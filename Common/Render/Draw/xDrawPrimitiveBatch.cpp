// Drawing and depth-sorting a batch.
#include "Common/Render/Draw/xDrawPrimitiveBatch.h"

#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Draw/xRenderContext.h"
#include "Common/Render/Draw/xRenderEffect.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xMaterialOverride.h"
#include "Common/Render/Shading/xShaderVariant.h"

namespace
{
using xCElement = xCTFreeList<xCDrawPrimitiveEx>::xCElement;

// Draws a list of primitives under one shader variant and can order it farthest first. Render
// draws the list and then empties it, so any sorting has to come before it. The list nodes are
// relinked in place while sorting, which leaves the payloads where they are.
xCElement& _ElementOf(_xCNodeListLinks* links) { return *static_cast<xCElement*>(links); }

float _SqDistance(xCDrawPrimitiveEx const& primitive, xCVec3 const& eye)
{
    // Without bounds the distance counts as 0, which puts the primitive behind those farther away
    // in the order.
    if (!primitive.m_pWorldBounds)
        return 0.0f;
    xCBox3 const& oBox = *primitive.m_pWorldBounds;
    xCVec3 const v3Delta = (oBox.m_v3Min + oBox.m_v3Max) * 0.5f - eye;
    return v3Delta.Dot(v3Delta);
}
} // namespace

void xCDrawPrimitiveBatch::AddFirst(xCDrawPrimitiveEx const& primitive)
{
    xCElement& oElement = m_oList._New();
    oElement.m_tPayload = primitive;
    m_oList._InsertBefore(oElement, m_oList.m_pFirst);
}

void xCDrawPrimitiveBatch::Render(xCRenderContext& context)
{
    _Draw(context);
    // Runs even when _Draw returned early, so undrawn primitives are dropped too.
    m_oList.Clear();
}

void xCDrawPrimitiveBatch::_Draw(xCRenderContext& context)
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    if (m_oList.IsEmpty() || !pModule)
        return;
    // The first primitive's variant serves the whole batch; the variants of the others are not
    // looked at.
    xCShaderVariant* const pVariant = m_oList.begin()->m_pVariant;
    if (!pVariant || !pVariant->IsInstalled())
        return;
    xCRenderEffect oEffect;
    oEffect._SetVariant(pVariant);
    pModule->BindShaderVariant(*pVariant);
    oEffect._SetBound(true);

    xCMaterial const* pPrevious = nullptr;
    bool bRestore = false;
    for (xCDrawPrimitiveEx const& oPrimitive : m_oList)
    {
        xCMaterial const* const pMaterial = oPrimitive.m_pMaterial;
        if (pMaterial != pPrevious || bRestore)
        {
            // Applying the same material again after an override skips this, as the material is
            // still the current one.
            if (pPrevious && pMaterial != pPrevious)
                pModule->UnApplyMaterial(*pPrevious);
            if (pMaterial)
                pModule->ApplyMaterial(*pMaterial, oEffect);
            pPrevious = pMaterial;
        }
        // An override's pixel values replace the material's: the next draw
        // of the same material applies it again.
        bRestore = context.m_bObjectParams && oPrimitive.m_pMaterialOverride &&
                   !oPrimitive.m_pMaterialOverride->m_oPxParams.IsEmpty();
        if (!pMaterial)
            continue;
        pModule->ApplyPrimitiveParams(*pMaterial, oPrimitive, context, oEffect);
        pModule->DrawPrimitive(oPrimitive, &context, &oEffect);
        pModule->UnApplyPrimitiveParams(*pMaterial, oPrimitive, oEffect);
    }
    if (pPrevious)
        pModule->UnApplyMaterial(*pPrevious);
    // Undone in reverse order: the last material goes first, then the variant it was applied
    // under.
    pModule->UnBindShaderVariant(*pVariant);
    oEffect._SetBound(false);
}

void xCDrawPrimitiveBatch::SortByDistance(xCVec3 const& eye)
{
    if (m_oList.GetCount() < 2)
        return;
    // Stable insertion sort: each element moves back past the nearer ones.
    _xCNodeListLinks* pNode = m_oList.m_pFirst->m_pNext;
    while (pNode != _xCNodeListBase::_GetEnd())
    {
        // Taken before the node is relinked, since moving it changes its own next pointer.
        _xCNodeListLinks* const pNext = pNode->m_pNext;
        float const fDistance = _SqDistance(_ElementOf(pNode).m_tPayload, eye);
        _xCNodeListLinks* pAfter = pNode->m_pPrev;
        // The strict comparison keeps equal distances in their old order. Squared distances 1, 9,
        // 4 become 9, 1, 4 and then 9, 4, 1.
        while (pAfter && fDistance > _SqDistance(_ElementOf(pAfter).m_tPayload, eye))
            pAfter = pAfter->m_pPrev;
        if (pAfter != pNode->m_pPrev)
        {
            m_oList._Remove(*pNode);
            // A null pAfter means that every earlier element was nearer, so the node becomes the
            // new first.
            m_oList._InsertBefore(*pNode, pAfter ? pAfter->m_pNext : m_oList.m_pFirst);
        }
        pNode = pNext;
    }
}
