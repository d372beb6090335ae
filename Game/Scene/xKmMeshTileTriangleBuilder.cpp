/*
 * Collects the triangles from which the game scene's navigation mesh tiles are built. Build first
 * lets the scene's navigation world add its area marks, then walks the scene's objects and hands
 * the shapes of each accepted one to the shared collectors, passing the same in and out parameters
 * along. AreaFromObjectFlags decides for each object both whether it takes part and which area
 * value goes to the collectors with it. The builder holds the scene by reference, so the scene
 * must outlive it.
 */
#include "Game/Scene/xKmMeshTileTriangleBuilder.h"

#include "Common/Game/Graphics/xGoCptGeometry.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xExtentUnion.h"
#include "Common/Navigation/Detour/xDetourSceneContext.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Game/xDetourCollectors.h"
#include "Common/Navigation/Game/xDetourGame.h"
#include "Common/Physics/Game/xGoCptStaticShapeList.h"
#include "Common/Physics/Game/xPhysicStaticBoxGo.h"
#include "Common/Physics/Game/xPhysicStaticExtentGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Scene/xKmServices.h"

xCKmMeshTileTriangleBuilder::xCKmMeshTileTriangleBuilder(xCKmGameScene& scene) : m_rScene(scene)
{
    m_pScene = &scene;
}

xUInt8 xCKmMeshTileTriangleBuilder::AreaFromObjectFlags(xUInt32 flags)
{
    xUInt32 const uLow = flags & 0xFu;
    // In unsigned arithmetic ~uLow + 1 is the negative of uLow, and the AND keeps just its lowest
    // set bit. Flags 0x16 leave 6 (0110), and 6 gives 2; 0 gives 0, since ~0 + 1 wraps to 0.
    return xUInt8(uLow & (~uLow + 1u));
}

void xCKmMeshTileTriangleBuilder::Build(xCParamInDetourTriangleBuilder& in, xCParamOutDetourTriangleBuilder& out)
{
    if (xCDetourSceneContext* const pContext = xDetourFindSceneContext(&m_rScene))
        out.AddAllMarkAreasFromWord(in, pContext->GetWorld());
    // Without a navigation mesh the static shape lists are left out, just as when the mesh's own
    // flag is off.
    bool const bShapes = in.m_pNavMesh && in.m_pNavMesh->m_bUseAllCollisionShapes;
    for (xCGameObject* pObject : m_rScene.GetGameObjects())
    {
        if (!pObject || !_xKmIsColGo(*pObject))
            continue;
        xUInt8 const u8Area = AreaFromObjectFlags(pObject->GetGameFlags());
        if (u8Area == 0)
            continue;
        xUInt32 const uClass = pObject->GetClassId();
        if (uClass == xCPhysicStaticExtentGo::c_u32MetaClassId)
        {
            xCExtentUnion const& rExtent = static_cast<xCPhysicStaticExtentGo const*>(pObject)->GetExtent();
            // Extent kinds other than cylinder and box add nothing here.
            if (rExtent.GetKind() == xSExtent::eCylinder)
            {
                // Placed as the box form places its box: by the initial transform.
                xCMatrix4 m = xCMatrix4::Identity;
                m.SetOrientation(pObject->GetInitialRot());
                m.SetTranslation(pObject->GetInitialPos());
                xDetourCollectAddTube(m, rExtent.GetCylinderRadius(), rExtent.GetHalfHeight(), in, out, u8Area);
            }
            else if (rExtent.GetKind() == xSExtent::eBox)
                xDetourCollectAddBox(*pObject, rExtent.GetBoxHalfExtent(), in, out, u8Area);
        }
        else if (uClass == xCPhysicStaticBoxGo::c_u32MetaClassId)
            xDetourCollectAddBox(*pObject, static_cast<xCPhysicStaticBoxGo const*>(pObject)->GetHalfExtent(), in, out,
                                 u8Area);
        // Runs for extent and box objects as well, so one object can add its own volume and its
        // components' shapes, all under one area.
        for (xCGoComponent* pComponent : pObject->GetComponents())
        {
            if (!pComponent)
                continue;
            xUInt32 const uComponent = pComponent->GetClassId();
            if (uComponent == xCGoCptGeometry::c_u32MetaClassId)
                xDetourCollectMeshesTransformsForCptGeo(static_cast<xCGoCptGeometry const&>(*pComponent), in, out,
                                                        u8Area);
            else if (uComponent == xCGoCptStaticShapeList::c_u32MetaClassId && bShapes)
            {
                xCGoCptStaticShapeList const& rList = static_cast<xCGoCptStaticShapeList const&>(*pComponent);
                if (rList.GetShapeType() != 0)
                    xDetourCollectMeshesTransformsForShapeList(rList, in, out, u8Area);
                else
                    xDetourCollectMeshesTransformsForShapeListAsBox(rList, in, out, u8Area);
            }
        }
    }
}
