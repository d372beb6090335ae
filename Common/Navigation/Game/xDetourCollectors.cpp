// The build-input collectors and the default triangle builder.
#include "Common/Navigation/Game/xDetourCollectors.h"

#include "Common/Basis/Resources/xResource.h"
#include "Common/Game/Graphics/xGoCptGeometry.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/x3dShapeList.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Detour/xDetourSceneContext.h"
#include "Common/Navigation/Game/xDetourAreaMarkGoCpt.h"
#include "Common/Navigation/Game/xDetourGame.h"
#include "Common/Physics/Game/xGoCptStaticShapeList.h"
#include "Common/Physics/World/xCollisionMesh.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xGraphic3dObject.h"

namespace
{
// Turns level content into input for one navigation tile: triangle meshes paired with a matrix and
// an area byte, or area marks that carry no triangles. Each shape collector places its content in
// the world, tests a world box against the tile, and adds to the output only what passes. Meshes
// are tested against the tile grown by the walkable radius, marks against the plain tile box.
// Build drives the collectors by walking the scene once per call and choosing one from the
// object's folder name and the component's class. Memory allocated here is registered with the
// output for deletion, while meshes that belong to resources are passed by reference.
bool Overlaps(xCBox3 const& a, xCBox3 const& b)
{
    return a.m_v3Max.m_fX >= b.m_v3Min.m_fX && a.m_v3Min.m_fX <= b.m_v3Max.m_fX && a.m_v3Max.m_fY >= b.m_v3Min.m_fY &&
           a.m_v3Min.m_fY <= b.m_v3Max.m_fY && a.m_v3Max.m_fZ >= b.m_v3Min.m_fZ && a.m_v3Min.m_fZ <= b.m_v3Max.m_fZ;
}

// Without a navigation mesh the radius is 0, so the grown tile box equals the plain one.
float WalkableRadius(xTDetourIn& in) { return in.m_pNavMesh ? in.m_pNavMesh->GetConfig().GetWalkableRadius() : 0.0f; }

// Builds the placement from the object's initial rotation and position, not its current ones. A
// null scale means rotation and position only; a given scale goes into the orientation part and
// leaves the position as it is.
xCMatrix4 InitialTransform(xCGameObject const& object, xCVec3 const* scale)
{
    xCMatrix4 m = xCMatrix4::Identity;
    if (scale)
        m.SetOrientation(object.GetInitialRot(), *scale);
    else
        m.SetOrientation(object.GetInitialRot());
    m.SetTranslation(object.GetInitialPos());
    return m;
}

xCBox3 TransformedBox(xCMatrix4 const& m, xCBox3 const& b)
{
    xCBox3 oWorld;
    oWorld.Transform(m, b.m_v3Min, b.m_v3Max);
    return oWorld;
}

// The cube of the radius under m, the test of tubes and spheres.
bool RadiusReaches(xCMatrix4 const& m, float radius, xTDetourIn& in)
{
    return xDetourOverlapsGrownTile(TransformedBox(m, xCBox3(xCVec3(-radius, -radius, -radius),
                                                             xCVec3(radius, radius, radius))),
                                    in);
}

void AddOwned(xSTriangleMesh* mesh, xCMatrix4 const& m, xTDetourOut& out, xUInt8 area)
{
    // The caller's matrix is often a local, so a heap copy goes with the mesh. Both pointers are
    // handed over by AddMeshToDelete, and the caller must neither delete nor reuse the mesh
    // afterwards.
    xCMatrix4* const pCopy = new xCMatrix4(m);
    out.AddMesh(*mesh, *pCopy, area);
    out.AddMeshToDelete(mesh, pCopy);
}

// A loaded collision mesh that is not the library's default in its place.
xCCollisionMesh const* LoadedMesh(xCGoCptStaticShapeList const& list)
{
    // Null covers three cases at once: no mesh, a resource state other than 1, and default
    // content. Callers therefore need a single check before walking the shapes.
    xCCollisionMesh const* const pMesh = list.GetLoadedMesh();
    if (!pMesh || pMesh->GetResourceState() != 1 || pMesh->IsDefaultContent())
        return nullptr;
    return pMesh;
}

// What ExtendBounding makes of the single point at the origin.
xCBox3 ShapeLocalBounds(xI3dShape const& shape)
{
    // The starting box is a real point at the origin, not xCBox3::Inverted as in the cylinder case
    // below, so the two starts can give different bounds for a shape that lies away from the
    // origin.
    xCBox3 oBox(xCVec3::Null, xCVec3::Null);
    shape.ExtendBounding(oBox);
    return oBox;
}

bool IsExactly(xCTString<char> const& name, char const* text) { return name == xCTStr<char>(text); }
} // namespace

bool xDetourOverlapsGrownTile(xCBox3 const& world, xTDetourIn& in)
{
    // The tile grows by the radius on all three axes, height included, because geometry just
    // outside the tile still limits where an agent can stand inside it. A tile from 0 to 32 with
    // radius 0.5 is tested as -0.5 to 32.5, and a box ending exactly at -0.5 still passes.
    float const r = WalkableRadius(in);
    xCBox3 const oGrown(in.m_b3TileBounds.m_v3Min - xCVec3(r, r, r), in.m_b3TileBounds.m_v3Max + xCVec3(r, r, r));
    return Overlaps(world, oGrown);
}

void xDetourCollectAddBox(xCMatrix4 const& m, xCBox3 const& b, xTDetourIn& in, xTDetourOut& out, xUInt8 area)
{
    if (!xDetourOverlapsGrownTile(TransformedBox(m, b), in))
        return;
    xSTriangleMesh* const pMesh = new xSTriangleMesh();
    // The box is built in local space and m travels beside it; only the overlap test above uses
    // world coordinates.
    pMesh->BuildBox(b.m_v3Min, b.m_v3Max, xColors::White, true);
    AddOwned(pMesh, m, out, area);
}

void xDetourCollectAddBox(xCGameObject const& object, xCVec3 const& halfExtents, xTDetourIn& in, xTDetourOut& out,
                          xUInt8 area)
{
    xDetourCollectAddBox(InitialTransform(object, nullptr), xCBox3(xCVec3::Null - halfExtents, halfExtents), in, out,
                         area);
}

void xDetourCollectAddTube(xCMatrix4 const& m, float radius, float halfHeight, xTDetourIn& in, xTDetourOut& out,
                           xUInt8 area)
{
    if (!RadiusReaches(m, radius, in))
        return;
    // The fraction is cut off before the limits apply: radius 2.4 gives 4.8, then 4, and stays 4;
    // radius 2.5 gives 5; radius 30 gives 60 and is held at 50.
    int iSegments = int(2.0f * radius);
    iSegments = iSegments < 5 ? 4 : (iSegments > 50 ? 50 : iSegments);
    xSTriangleMesh* const pMesh = new xSTriangleMesh();
    pMesh->AddTube(radius, halfHeight, unsigned(iSegments), xColors::White);
    AddOwned(pMesh, m, out, area);
}

void xDetourCollectAddSphere(xCMatrix4 const& m, float radius, xTDetourIn& in, xTDetourOut& out, xUInt8 area)
{
    if (!RadiusReaches(m, radius, in))
        return;
    // Here the radius itself is the count, used for both directions of the sphere: 4.9 gives 4,
    // 12.7 gives 12 and 40 is held at 25.
    int iSegments = int(radius);
    iSegments = iSegments < 5 ? 4 : (iSegments > 25 ? 25 : iSegments);
    xSTriangleMesh* const pMesh = new xSTriangleMesh();
    pMesh->AddSphere(xCVec3::Null, radius, unsigned(iSegments), unsigned(iSegments));
    AddOwned(pMesh, m, out, area);
}

void xDetourCollectMeshesTransformsForCptGeo(xCGoCptGeometry const& geometry, xTDetourIn& in, xTDetourOut& out,
                                             xUInt8 area)
{
    // The component's whole world box is tested first, so a far object is dropped without looking
    // at its meshes. Placement comes from the graph node's world matrix, unlike the shape lists,
    // which use the owner's initial transform.
    xCGraphic3dObject const* const pObject = geometry.GetGraphicObject();
    xCBasic3dGraphNode const* const pNode = geometry.GetNode();
    if (!pObject || !pNode || !xDetourOverlapsGrownTile(geometry.GetWorldBox(), in))
        return;
    xCGeometry const* const pGeometry = pObject->GetGeometry().Get();
    if (!pGeometry)
        return;
    xCMatrix4 const& rWorld = pNode->GetWorldMatrix();
    for (xCTResourcePtr<xCMesh> const& rpMesh : pGeometry->GetMeshes())
    {
        xCMesh const* const pMesh = rpMesh.Get();
        xCMeshBuffer const* const pBuffer = pMesh ? pMesh->GetMeshBuffer().Get() : nullptr;
        // Meshes without a buffer or without triangles are skipped, so no bounding box is computed
        // from an empty mesh.
        if (!pBuffer || pBuffer->GetTriMesh().GetNbTriangles() == 0)
            continue;
        // Starting inverted lets the vertices alone define the box. It is then turned into a world
        // box, so that one mesh of a large object can be rejected while its neighbours are kept.
        xCBox3 oLocal = xCBox3::Inverted;
        pBuffer->GetTriMesh().ComputeVerticesBoundingBox(oLocal);
        xCBox3 oWorld;
        xCOBox3(rWorld, oLocal).ComputeWorldBox(oWorld);
        if (xDetourOverlapsGrownTile(oWorld, in))
            out.AddMesh(pBuffer->GetTriMesh(), rWorld, area);
    }
}

void xDetourCollectMeshesTransformsForShapeListAsBox(xCGoCptStaticShapeList const& list, xTDetourIn& in,
                                                     xTDetourOut& out, xUInt8 area)
{
    if (!list.GetOwner())
        return;
    // The list's applied scale is part of this placement, whereas the mark collectors for the same
    // lists leave it out.
    xDetourCollectAddBox(InitialTransform(*list.GetOwner(), &list.GetAppliedScale()), list.GetBoxBounds(), in, out, area);
}

void xDetourCollectMeshesTransformsForShapeList(xCGoCptStaticShapeList const& list, xTDetourIn& in, xTDetourOut& out,
                                                xUInt8 area)
{
    xCCollisionMesh const* const pMesh = LoadedMesh(list);
    if (!pMesh || !list.GetOwner())
        return;
    // This is the owner's placement with the list's scale, shared by all shapes below. Each kind
    // decides whether the shape's own matrix is added to it.
    xCMatrix4 const m0 = InitialTransform(*list.GetOwner(), &list.GetAppliedScale());
    for (xI3dShape const& rShape : pMesh->GetShapes())
    {
        xUInt32 const uKind = rShape.GetKind();
        if (uKind == xCMesh3dShape::c_uKind)
        {
            // The shape's own matrix is not applied, as the tools have always built it.
            if (!xDetourOverlapsGrownTile(TransformedBox(m0, ShapeLocalBounds(rShape)), in))
                continue;
            // Only the matrix is allocated here. The triangle mesh belongs to the collision mesh,
            // so just the transform is registered for deletion; registering the mesh too would
            // free memory the resource owns.
            xCMatrix4* const pTransform = new xCMatrix4(m0);
            out.AddMesh(static_cast<xCMesh3dShape const&>(rShape).m_oMesh, *pTransform, area);
            out.AddTranformToDelete(pTransform);
            continue;
        }
        xCMatrix4 m;
        // Combines the shape's own matrix with the owner's placement, for the box and sphere
        // branches; the cylinder branch goes back to m0.
        m.Mul(rShape.m_m4Matrix, m0);
        if (uKind == xCBox3dShape::c_uKind)
            xDetourCollectAddBox(m, static_cast<xCBox3dShape const&>(rShape).m_b3Box, in, out, area);
        else if (uKind == xCSphere3dShape::c_uKind)
        {
            xCSphere const& rSphere = static_cast<xCSphere3dShape const&>(rShape).m_oSphere;
            // The sphere mesh is built around the origin, so its centre has to move into the
            // translation. With no rotation, unit scale and a translation of (10, 0, 0), a centre
            // of (0, 1, 0) gives (10, 1, 0).
            xCMatrix4 mc = m;
            mc.SetTranslation(m.TransformPoint(rSphere.m_v3Center));
            xDetourCollectAddSphere(mc, rSphere.GetRadius(), in, out, area);
        }
        else if (uKind == xCCylinder3dShape::c_uKind)
        {
            // Its bounds give the radius and half height around its centre.
            xCBox3 oBox = xCBox3::Inverted;
            rShape.ExtendBounding(oBox);
            // The tube stands along Y, so the wider of the X and Z extents sets the radius.
            // Extents of 2, 6 and 3 give a radius of 1.5 and a half height of 3.
            float const fRadius = (oBox.GetExtentX() > oBox.GetExtentZ() ? oBox.GetExtentX() : oBox.GetExtentZ()) / 2.0f;
            xCMatrix4 mc = m0;
            mc.SetTranslation(m0.TransformPoint(oBox.GetCenter()));
            xDetourCollectAddTube(mc, fRadius, oBox.GetExtentY() / 2.0f, in, out, area);
        }
    }
}

void xDetourCollectMeshesTransformsForWithBounds(xCGameObject& object, xCBox3 const& b, xTDetourIn& in,
                                                 xTDetourOut& out, xUInt8 area)
{
    xDetourCollectAddBox(InitialTransform(object, nullptr), b, in, out, area);
}

void xDetourCollectMarkAreaFromShapeList(xCGoCptStaticShapeList const& list, xTDetourIn& in, xTDetourOut& out)
{
    xCCollisionMesh const* const pMesh = LoadedMesh(list);
    if (!pMesh || !list.GetOwner())
        return;
    // Marks take the owner's placement without the list's scale, as the tools have always built them.
    xCMatrix4 const t = InitialTransform(*list.GetOwner(), nullptr);
    for (xI3dShape const& rShape : pMesh->GetShapes())
    {
        // Every shape, whatever its kind, becomes one axis-aligned world box, so a rotated shape
        // marks more than its exact outline. The test uses the tile box without the walkable
        // radius.
        xCBox3 const oWorld = TransformedBox(t, ShapeLocalBounds(rShape));
        if (Overlaps(oWorld, in.m_b3TileBounds))
            out.AddMarkArea(oWorld, 0, 0x3F);
    }
}

void xDetourCollectMarkAreaFromShapeListAsBox(xCGoCptStaticShapeList const& list, xTDetourIn& in, xTDetourOut& out)
{
    if (!list.GetOwner())
        return;
    // The whole list becomes a single mark here, and no collision mesh has to be loaded for it.
    xCBox3 const oWorld = TransformedBox(InitialTransform(*list.GetOwner(), nullptr), list.GetBoxBounds());
    if (Overlaps(oWorld, in.m_b3TileBounds))
        out.AddMarkArea(oWorld, 0, 0x3F);
}

void xDetourCollectMarkAreaFromAreamarkGoCpt(xCDetourAreaMarkGoCpt const& component, xTDetourIn& in, xTDetourOut& out)
{
    // The mark keeps its own transform and is tested as an oriented box, then passed on as it is
    // with its own area values.
    xCDetourAreaMark const& rMark = component.GetAreaMark();
    if (xCOBox3(*rMark.m_pm4Transform, rMark.m_b3Box).Intersects(in.m_b3TileBounds))
        out.AddMarkArea(rMark);
}

void xCDetourMeshTileTriangleBuilderDefault::Build(xCParamInDetourTriangleBuilder& in,
                                                   xCParamOutDetourTriangleBuilder& out)
{
    xCGameScene* const pScene = m_pScene;
    if (!pScene)
        return;
    // 1. The world's marks, their boxes tested unchanged.
    if (xCDetourSceneContext* const pContext = xDetourFindSceneContext(pScene))
        for (xCDetourAreaMark const& rMark : pContext->GetWorld().GetAreaMarks())
            if (xCOBox3(*rMark.m_pm4Transform, rMark.m_b3Box).Intersects(in.m_b3TileBounds))
                out.AddMarkArea(rMark);

    // 2. Shape lists and geometry by folder name.
    bool const bAll = in.m_pNavMesh && in.m_pNavMesh->m_bUseAllCollisionShapes;
    // With bAll set, every shape list is used whatever its folder and geometry components are
    // ignored. Otherwise the folder name selects both.
    for (xCGameObject* pObject : pScene->GetGameObjects())
    {
        if (!pObject)
            continue;
        xCTString<char> const sFolder = pObject->GetTvFolderName();
        bool const bHole = IsExactly(sFolder, "CollisionHole");
        // A hole folder stays a hole even with bAll set, since bHole is tested first below and
        // yields marks instead of triangles.
        bool const bListUsed = bAll || IsExactly(sFolder, "CollisionSol") || bHole;
        for (xCGoComponent* pComponent : pObject->GetComponents())
        {
            if (!pComponent)
                continue;
            // The class id decides which static_cast is valid, so the comparison has to come
            // before the component is used as a list or a geometry.
            xUInt32 const uClass = pComponent->GetClassId();
            if (uClass == xCGoCptStaticShapeList::c_u32MetaClassId)
            {
                if (!bListUsed)
                    continue;
                xCGoCptStaticShapeList const& rList = static_cast<xCGoCptStaticShapeList const&>(*pComponent);
                bool const bAutoBox = rList.GetShapeType() == xSPhysCpntShapeType::eAutoBox;
                if (bHole)
                    bAutoBox ? xDetourCollectMarkAreaFromShapeListAsBox(rList, in, out)
                             : xDetourCollectMarkAreaFromShapeList(rList, in, out);
                else
                    bAutoBox ? xDetourCollectMeshesTransformsForShapeListAsBox(rList, in, out, c_u8CollisionArea)
                             : xDetourCollectMeshesTransformsForShapeList(rList, in, out, c_u8CollisionArea);
            }
            else if (uClass == xCGoCptGeometry::c_u32MetaClassId && !bAll)
            {
                // A folder name that yields no flags leaves the geometry out of the build. Flags
                // of 0 make its world box a mark, added without a tile test; any other value
                // becomes the area byte of its triangles.
                unsigned char u8Flags = 0xFF;
                if (!TryComputeFlagsFromGoFolderName(sFolder, u8Flags))
                    continue;
                xCGoCptGeometry const& rGeometry = static_cast<xCGoCptGeometry const&>(*pComponent);
                if (u8Flags == 0)
                    out.AddMarkArea(rGeometry.GetWorldBox(), 0, 0x3F);
                else
                    xDetourCollectMeshesTransformsForCptGeo(rGeometry, in, out, u8Flags);
            }
        }
    }
}
