// The shared shape list: building its colliders on an installed shape list,
// placing and scaling them, and sharing mesh shapes through the cache.
#include "Common/Physics/Bullet/xBulletStaticSharedShapeList.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Math/Volumes/x3dShapeList.h"
#include "Common/Physics/Bullet/xBulletPhysicModule.h"
#include "Common/Physics/Bullet/xBulletShapeCache.h"
#include "Common/Physics/Bullet/xBulletTransform.h"
#include "Common/Physics/Bullet/xBulletTriangleMeshShape.h"

#include <cmath>

// Turns an installed shape list into one collider per source node and keeps those colliders in
// step with the list's world, filter, transform and scaling. SetInstalledShape drops the old
// colliders, builds new ones and places them before they enter Bullet. SetTransform and
// SetLocalScaling store their value and place every collider again, while SetPosition only shifts
// them. The index links everything: collider i belongs to the i-th source node and the i-th
// installed shape. The cache has to be set before the shape is installed, and must stay the same
// one, alive, while colliders hold its entries.
xREGISTER_CLASS(xCBulletStaticSharedShapeList);

namespace
{
xCVec3 _xMul(xCVec3 const& a, xCVec3 const& b)
{
    return xCVec3(a.m_fX * b.m_fX, a.m_fY * b.m_fY, a.m_fZ * b.m_fZ);
}

// The centre of the shape's solid in its node's frame; a mesh has none.
xCVec3 _xLocalCentre(xI3dShape const& node)
{
    switch (node.GetKind())
    {
    case xCSphere3dShape::c_uKind:
        return static_cast<xCSphere3dShape const&>(node).m_oSphere.m_v3Center;
    case xCCylinder3dShape::c_uKind:
    {
        xCCylinder const& rCylinder = static_cast<xCCylinder3dShape const&>(node).m_oCylinder;
        // Top and bottom are heights relative to m_v3Center: a centre at Y 1 with top 3 and bottom
        // -1 puts the solid's middle at Y 2.
        return rCylinder.m_v3Center + xCVec3(0.0f, (rCylinder.m_fTop + rCylinder.m_fBottom) * 0.5f, 0.0f);
    }
    case xCMesh3dShape::c_uKind:
        // Mesh vertices already lie in the node's frame, so the collider sits at the node's own
        // origin.
        return xCVec3::Null;
    // Any other kind is cast to a box, so a new kind of shape needs a case of its own above.
    default:
    {
        xCBox3 const& rBox = static_cast<xCBox3dShape const&>(node).m_b3Box;
        return (rBox.m_v3Min + rBox.m_v3Max) * 0.5f;
    }
    }
}

// The list's scaling along each axis of the node: its scaling when the node
// is not rotated, whatever the rotation when the scaling is uniform.
xCVec3 _xScalingInNodeAxes(xCMatrix4 const& node, xCVec3 const& scaling)
{
    float afScale[3];
    for (xUInt r = 0; r < 3; ++r)
    {
        xCVec3 const v3Axis = node.GetRow(r);
        float const fLength = v3Axis.GetNorm();
        // Dividing by the axis length leaves out the node's own scale: axis (3, 0, 0) under
        // scaling (2, 1, 1) gives 6 / 3 = 2. For a node turned a quarter about Z, axis 0 is (0, 1,
        // 0) and gets 1, while axis 1 lies along X and gets 2. A zero axis gets 1 instead of a
        // division by zero.
        float const fScale = fLength > 0.0f ? _xMul(v3Axis, scaling).GetNorm() / fLength : 1.0f;
        // A damaged node (an axis of infinite or undefined length) keeps its size.
        afScale[r] = std::isfinite(fScale) ? fScale : 1.0f;
    }
    return xCVec3(afScale[0], afScale[1], afScale[2]);
}

// The cache's shape a mesh collider uses.
xCBulletTriangleMeshShape const& _xCachedShape(btCollisionObject const& object)
{
    // Valid just for colliders with m_pCachedSource set, as their shape came from the cache; the
    // cast itself checks nothing.
    return *static_cast<xCBulletTriangleMeshShape const*>(object.getCollisionShape());
}

xCBulletTriangleMeshShape const* _xInstalledMesh(btCollisionShape* installed)
{
    // Null both for a missing shape and for one that is not a triangle mesh; the collider then
    // falls back to the empty shape.
    return installed ? dynamic_cast<xCBulletTriangleMeshShape const*>(installed) : nullptr;
}

} // namespace

xCBulletStaticSharedShapeList::~xCBulletStaticSharedShapeList()
{
    // Cached shapes are handed back here, so the cache has to be alive still.
    _ClearColliders();
}

void xCBulletStaticSharedShapeList::_AddedToWorld(xIPhysicWorld& world)
{
    xIStaticSharedShapeList::_AddedToWorld(world);
    if (IsActive())
        for (_xCCollider* const pCollider : m_vpColliders)
            pCollider->m_oBinding.AddedToWorld(world, GetFilter());
}

void xCBulletStaticSharedShapeList::_RemovingFromWorld()
{
    if (xIPhysicWorld* const pWorld = GetWorld())
        for (_xCCollider* const pCollider : m_vpColliders)
            pCollider->m_oBinding.RemovingFromWorld(*pWorld);
    xIStaticSharedShapeList::_RemovingFromWorld();
}

void xCBulletStaticSharedShapeList::_Activate(bool active)
{
    xIStaticSharedShapeList::_Activate(active);
    if (xIPhysicWorld* const pWorld = GetWorld())
        for (_xCCollider* const pCollider : m_vpColliders)
            pCollider->m_oBinding.Activate(*pWorld, GetFilter(), active);
}

void xCBulletStaticSharedShapeList::_SetFilter(xCPhysicFilter const& filter)
{
    xIStaticSharedShapeList::_SetFilter(filter);
    for (_xCCollider* const pCollider : m_vpColliders)
        pCollider->m_oBinding.SetFilter(filter);
}

void xCBulletStaticSharedShapeList::SetInstalledShape(void* installed)
{
    // The old colliders leave the Bullet world with their shapes.
    _ClearColliders();
    // Has to come between the two: _ClearColliders drops shapes that may use the old list's
    // arrays, and _BuildColliders reads m_pInstalledShape.
    xIStaticSharedShapeList::SetInstalledShape(installed);
    if (!installed)
        return;
    _BuildColliders();
    // An inactive list, or one without a world, keeps its colliders aside until _Activate or
    // _AddedToWorld adds them.
    if (xIPhysicWorld* const pWorld = GetWorld(); pWorld && IsActive())
        for (_xCCollider* const pCollider : m_vpColliders)
            pCollider->m_oBinding.AddedToWorld(*pWorld, GetFilter());
}

void xCBulletStaticSharedShapeList::SetPosition(xCVec3 const& position)
{
    // Taken before the stored translation is overwritten. Going from (1, 0, 0) to (4, 0, 0) shifts
    // each collider by 3 along X; rotation and scaling are untouched, so no shape has to be
    // requested again.
    xCVec3 const v3Offset = position - m_m4Transform.GetTranslation();
    m_m4Transform.SetTranslation(position);
    for (_xCCollider* const pCollider : m_vpColliders)
        pCollider->m_oBinding.Translate(v3Offset);
}

void xCBulletStaticSharedShapeList::SetTransform(xCMatrix4 const& transform)
{
    // Kept even when nothing is installed yet; _BuildColliders places its colliders by it later.
    m_m4Transform = transform;
    _ComputeAllColliderTransformsAndScaling();
}

void xCBulletStaticSharedShapeList::SetLocalScaling(xCVec3 const& scaling)
{
    // An exact comparison, which spares the colliders a new placement and the cache a round of
    // requests.
    if (scaling.m_fX == m_v3Scaling.m_fX && scaling.m_fY == m_v3Scaling.m_fY && scaling.m_fZ == m_v3Scaling.m_fZ)
        return;
    m_v3Scaling = scaling;
    // Each shape takes the scaling in its own node's axes.
    _ComputeAllColliderTransformsAndScaling();
}

void xCBulletStaticSharedShapeList::_BuildColliders()
{
    // m_pInstalledShape is untyped, so whatever is given to SetInstalledShape must be an
    // xSBulletInstalledShapeList.
    auto const& rInstalled = *static_cast<xSBulletInstalledShapeList const*>(m_pInstalledShape);
    unsigned const uCount = rInstalled.m_vpShapes.GetCount();
    bool const bCache = m_pShapeCache && m_pShapeCache->IsActive();
    unsigned i = 0;
    // Nodes and installed shapes are walked side by side, and the shorter of the two ends the
    // loop.
    for (xI3dShape const* pNode = rInstalled.m_pSource ? rInstalled.m_pSource->GetFirst() : nullptr;
         pNode && i < uCount; pNode = pNode->GetNext(), ++i)
    {
        btCollisionShape* const pInstalled = rInstalled.m_vpShapes[i];
        btCollisionShape* pShape = nullptr;
        btCollisionShape* pOwned = nullptr;
        xCBulletTriangleMeshShape const* pCachedSource = nullptr;
        if (pNode->GetKind() == xCMesh3dShape::c_uKind)
        {
            if (xCBulletTriangleMeshShape const* const pMesh = _xInstalledMesh(pInstalled))
            {
                if (bCache)
                {
                    // Unit scale is just a starting point that gives the collider an entry to
                    // hold; the placement at the end exchanges it for the entry at the real scale.
                    pShape = m_pShapeCache->Request(*pMesh, xCVec3(1.0f, 1.0f, 1.0f));
                    pCachedSource = pMesh;
                }
                else
                    pShape = pOwned = new xCBulletTriangleMeshShape(pMesh->GetArrayData());
            }
        }
        else
        {
            // A cylinder collides as the installed cylinder, in a copy it can scale.
            pShape = pOwned = xBtCreatePrimitiveShape(*pNode);
        }
        // A node without a usable shape still gets a collider; skipping it would shift the later
        // colliders against their nodes.
        if (!pShape)
            pShape = &g_oBulletPhysicModule.GetEmptyShape();
        _xCCollider* const pCollider = new _xCCollider(*this, *pShape, m_bKinematic);
        pCollider->m_pOwnedShape = pOwned;
        pCollider->m_pCachedSource = pCachedSource;
        m_vpColliders.AddCopy(pCollider);
    }
    _ComputeAllColliderTransformsAndScaling();
}

void xCBulletStaticSharedShapeList::_ReleaseCachedShape(_xCCollider& collider)
{
    // The entry is found through the collision object's current shape, so this has to run before
    // the collider is deleted.
    if (collider.m_pCachedSource && m_pShapeCache)
        m_pShapeCache->ReleaseShape(_xCachedShape(collider.m_oObject));
    collider.m_pCachedSource = nullptr;
}

void xCBulletStaticSharedShapeList::_ClearColliders()
{
    xIPhysicWorld* const pWorld = GetWorld();
    for (_xCCollider* const pCollider : m_vpColliders)
    {
        // Each collider leaves Bullet before its shape goes, or the world would be left with an
        // object whose shape is deleted. A cached shape is released and an owned one deleted; for
        // the rest m_pOwnedShape is null and the delete does nothing.
        if (pWorld)
            pCollider->m_oBinding.RemovingFromWorld(*pWorld);
        _ReleaseCachedShape(*pCollider);
        delete pCollider->m_pOwnedShape;
        delete pCollider;
    }
    m_vpColliders.Clear();
}

void xCBulletStaticSharedShapeList::_PlaceCollider(xI3dShape const& node, _xCCollider& collider)
{
    xCMatrix4 oNode = node.m_m4Matrix;
    xCVec3 const v3Centre = _xLocalCentre(node);
    xCVec3 v3Translation = oNode.GetTranslation();
    if (v3Centre.m_fX != 0.0f || v3Centre.m_fY != 0.0f || v3Centre.m_fZ != 0.0f)
        v3Translation += oNode.TransformVector(v3Centre);
    // The list's scaling moves the solid's centre as well as sizing it. An unrotated node at (1,
    // 0, 0) with its centre at (0, 1, 0) and a scaling of 2 on all axes ends at (2, 2, 0) in the
    // list's frame.
    oNode.SetTranslation(_xMul(v3Translation, m_v3Scaling));
    xCMatrix4 oWorld;
    oWorld.Mul(m_m4Transform, oNode);

    xCVec3 const v3Scale = _xScalingInNodeAxes(node.m_m4Matrix, m_v3Scaling);
    if (xCBulletTriangleMeshShape const* const pSource = collider.m_pCachedSource)
    {
        // One more user on the new scale's entry, then one less on the old
        // one's: an entry kept at the same scale is never rebuilt.
        xCBulletTriangleMeshShape const& rOld = _xCachedShape(collider.m_oObject);
        collider.m_oObject.setCollisionShape(m_pShapeCache->Request(*pSource, v3Scale));
        m_pShapeCache->ReleaseShape(rOld);
    }
    else if (collider.m_pOwnedShape)
        collider.m_pOwnedShape->setLocalScaling(xBtVec(v3Scale));
    // A collider on the module's empty shape arrives here unscaled, since that shape is not its
    // own to change.
    collider.m_oBinding.SetTransform(oWorld);
}

void xCBulletStaticSharedShapeList::_ComputeAllColliderTransformsAndScaling()
{
    if (!m_pInstalledShape)
        return;
    auto const& rInstalled = *static_cast<xSBulletInstalledShapeList const*>(m_pInstalledShape);
    unsigned i = 0;
    // Must walk the nodes in the same order as _BuildColliders, or colliders would be placed by
    // another shape's node.
    for (xI3dShape const* pNode = rInstalled.m_pSource ? rInstalled.m_pSource->GetFirst() : nullptr;
         pNode && i < m_vpColliders.GetCount(); pNode = pNode->GetNext(), ++i)
        _PlaceCollider(*pNode, *m_vpColliders[i]);
}
