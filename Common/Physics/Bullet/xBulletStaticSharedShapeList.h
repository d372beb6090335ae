// One placement of a collision mesh's installed shapes: a Bullet collision
// object per shape, placed from the list's transform and scaling. Boxes,
// spheres and cylinders get shapes of their own; triangle meshes, costly to
// build, come from the world's shape cache and are shared by every placement
// at the same scale.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Physics/Bullet/xBulletCollisionObject.h"
#include "Common/Physics/World/xStaticShapes.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

class btCollisionShape;
class xCBulletShapeCache;
class xCBulletTriangleMeshShape;
class xI3dShape;

class xCBulletStaticSharedShapeList : public xIStaticSharedShapeList
{
    xMETA_CLASS(xCBulletStaticSharedShapeList, xIStaticSharedShapeList, 0x0148C296);

public:
    xCBulletStaticSharedShapeList() : xCBulletStaticSharedShapeList(false) {}
    explicit xCBulletStaticSharedShapeList(bool kinematic) : m_bKinematic(kinematic) {}
    ~xCBulletStaticSharedShapeList() override;
    xCBulletStaticSharedShapeList(xCBulletStaticSharedShapeList const&) = delete;
    xCBulletStaticSharedShapeList& operator=(xCBulletStaticSharedShapeList const&) = delete;

    void _AddedToWorld(xIPhysicWorld& world) override;
    void _RemovingFromWorld() override;
    void _Activate(bool active) override;
    void _SetFilter(xCPhysicFilter const& filter) override;
    // Rebuilds the colliders; a list in a world leaves it and joins it again.
    void SetInstalledShape(void* installed) override;
    void SetPosition(xCVec3 const& position) override;
    void SetTransform(xCMatrix4 const& transform) override;
    void GetTransform(xCMatrix4& transform) const override { transform = m_m4Transform; }
    // The same scaling changes nothing.
    void SetLocalScaling(xCVec3 const& scaling) override;
    // Null: the list has one collision object per shape.
    void* _GetApiCollisionObject() override { return nullptr; }

    // Without a cache (or with an inactive one) each mesh collider builds its own tree.
    void SetShapeCache(xCBulletShapeCache* cache) { m_pShapeCache = cache; }
    xCVec3 const& GetLocalScaling() const { return m_v3Scaling; }
    unsigned GetColliderCount() const { return m_vpColliders.GetCount(); }
    btCollisionObject const& GetColliderObject(unsigned index) const { return m_vpColliders[index]->m_oObject; }

private:
    struct _xCCollider
    {
        _xCCollider(xIPhysicObject& owner, btCollisionShape& shape, bool kinematic)
            : m_oBinding(owner, m_oObject, shape, kinematic)
        {
        }

        btCollisionObject m_oObject;
        xCBulletCollisionObject m_oBinding;
        // The shape the collider owns, null when it uses the cache's or the empty one.
        btCollisionShape* m_pOwnedShape = nullptr;
        // The installed mesh whose cache entry it uses.
        xCBulletTriangleMeshShape const* m_pCachedSource = nullptr;
    };

    void _BuildColliders();
    void _ClearColliders();
    void _ComputeAllColliderTransformsAndScaling();
    void _ReleaseCachedShape(_xCCollider& collider);
    // The collider's placement and its shape's scaling for one shape of the list.
    void _PlaceCollider(xI3dShape const& node, _xCCollider& collider);

    xCTVector<_xCCollider*> m_vpColliders;
    xCMatrix4 m_m4Transform = xCMatrix4::Identity;
    xCVec3 m_v3Scaling = xCVec3(1.0f, 1.0f, 1.0f);
    bool m_bKinematic;
    xCBulletShapeCache* m_pShapeCache = nullptr;
};
