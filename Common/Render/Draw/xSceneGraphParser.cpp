// Routing draw primitives to passes.
#include "Common/Render/Draw/xSceneGraphParser.h"

#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xRenderCuller.h"
#include "Common/Render/Pipeline/xRenderPass.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xMaterialOverride.h"

#include <typeinfo>

// Routes each draw primitive to render passes. A primitive goes first to the shadow layers if it
// casts shadows, then either to one forced pass or through the auto passes in their registered
// order. The layer, pipeline, culler and shadow use are optional pointers, and each step that
// needs a missing one is skipped.
xREGISTER_CLASS(xCSceneGraphParser);

xIMetaClass* xCSceneGraphParser::GetMetaClass() const
{
    // typeid of *this gives the dynamic type, so a derived parser finds its own meta class.
    return xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*this));
}

xUInt32 xCSceneGraphParser::GetClassId() const
{
    xIMetaClass const* const pMeta = GetMetaClass();
    return pMeta ? pMeta->GetId() : 0;
}

bool xCSceneGraphParser::_IsCulled(xCDrawPrimitive const& primitive) const
{
    // A primitive without world bounds is never culled.
    return m_pCuller && primitive.m_pWorldBounds && m_pCuller->IsBoxCulled(*primitive.m_pWorldBounds);
}

bool xCSceneGraphParser::_InsertPrimitive(xCDrawPrimitive const& primitive)
{
    // Runs before culling because a caster outside the view can still throw a shadow into it. The
    // return value does not tell whether the shadow layers received it.
    if (primitive.m_bCastsShadows && m_pShadowUse)
        m_pShadowUse->AddPrimitive(primitive);

    // The override's pass wins; the material is asked only when the override names none.
    xCRenderPass* pForced = primitive.m_pMaterialOverride ? primitive.m_pMaterialOverride->m_pForcedPass : nullptr;
    if (!pForced && primitive.m_pMaterial && m_pPipeline)
        pForced = primitive.m_pMaterial->GetForceRenderPass(*m_pPipeline);
    if (pForced)
    {
        if (m_pLayer && pForced->GetLayer() != m_pLayer)
            return false;
        if (_IsCulled(primitive))
            return false;
        pForced->AddObject(primitive, nullptr);
        return true;
    }
    if (_IsCulled(primitive))
        return false;
    bool bTaken = false;
    for (xCRenderPass* pPass : m_vAutoPasses)
    {
        if (!pPass->CanAddObject(primitive))
            continue;
        pPass->AddObject(primitive, nullptr);
        bTaken = true;
        // If A, B and C all accept and only B is exclusive, A and B get the primitive and C is
        // never asked.
        if (pPass->IsExclusive())
            break;
    }
    return bTaken;
}

// The parser keeps only the pass's address, so the pass has to outlive its use here.
void xCSceneGraphParser::RegisterAutoPass(xCRenderPass& pass, bool atFront)
{
    if (atFront)
        m_vAutoPasses.InsertCopy(0, &pass);
    else
        m_vAutoPasses.AddCopy(&pass);
    if (m_pLayer && pass.GetLayer() != m_pLayer)
        m_pLayer = nullptr;
}
