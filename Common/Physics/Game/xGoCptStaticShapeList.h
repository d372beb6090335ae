// The static-shape component: one static physics object made from a
// collision mesh (a box fitted to its bounds, a shared shape list on its
// installed shapes, or a cylinder), kept at its game object's transform,
// switched on and off by the game, and carrying what stands on it when its
// contact-follow option is on.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Objects/xTransformedGoCpt.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Physics/Game/xPlatformAttachPoint.h"
#include "Common/Physics/World/xCollisionMesh.h"
#include "Common/Physics/World/xPhysicFilter.h"

class xCRscEvent;
class xIPhysicWorld;
class xIRigidObject;
class xIStaticBox;
class xIStaticCylinder;
class xIStaticSharedShapeList;

// What the component makes of its collision mesh.
struct xSPhysCpntShapeType
{
    enum EType : xUInt32
    {
        eAutoBox = 0,
        eAutoSphere = 1,
        eAutoCylinder = 2,
        eAutoSharedShapeList = 3,
        eManualBox = 4,
        eManualCylinder = 5,
        eCount = 6
    };

    // Empty past the last kind.
    static xCTStr<char> GetLabel(unsigned index);
};

class xCGoCptStaticShapeList : public xITransformedGoCpt
{
    xMETA_CLASS(xCGoCptStaticShapeList, xITransformedGoCpt, 0x005C6D89);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoCptStaticShapeList() = default;
    ~xCGoCptStaticShapeList() override;
    xCGoCptStaticShapeList(xCGoCptStaticShapeList const&) = delete;
    xCGoCptStaticShapeList& operator=(xCGoCptStaticShapeList const&) = delete;

    // Files before 1.5 hold the component's fields without the transformed
    // component's; 2 to 5 hold the filter's group and mask only; a kind read
    // outside 0 to 5 is refused (logged) for the default one.
    bool Serialize(xISerializer& serializer) override;
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    // Makes the physics object of the kind when initially active.
    void OnGameRegister() override;
    void OnGameUnregister() override;
    // "Collision {0} not found" for a referenced mesh that does not exist.
    void GameCheck(xSGameCheck::EType type, xCGameReport& report) const override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    void GoTransformChanged(unsigned int mask, bool initial) override;

    // A change activates or deactivates the physics object, if there is one.
    void SetActive(bool active);
    bool IsActive() const { return m_bActive; }
    // Splits the matrix into a rigid transform for the object and a scale.
    void SetTransform(xCMatrix4 const& transform);
    void SetTranslation(xCVec3 const& translation);
    // Kind 3 with a loaded mesh: its bounds; else the box bounds when there
    // is a box; else the box is left as it is.
    void ComputeBounding(xCBox3& box) const;
    // Stores the flag; on, the attach point gets the object and the scene's
    // platforming context.
    void SetContactFollowMovement(bool follow);

    xUInt32 GetShapeType() const { return m_uShapeType; }
    void SetShapeType(xUInt32 type);
    xCTResourceRef<xCCollisionMesh> const& GetCollisionMeshRef() const { return m_oCollisionMesh; }
    // Lets go of the loaded mesh; the object is rebuilt at the next registration.
    void SetCollisionMeshRef(xCResourceRef const& reference);
    xCCollisionMesh* GetLoadedMesh() const { return m_hLoadedMesh.Get(); }
    xCBox3 const& GetBoxBounds() const { return m_b3BoxBounds; }
    xCVec3 const& GetAppliedScale() const { return m_v3Scale; }
    xCMatrix4 const& GetTransform() const { return m_m4Transform; }
    void SetCylinder(float radius, float halfHeight);
    // The object of the component's kind, null when none was made.
    xIRigidObject* GetPhysicObject() const;
    xIStaticBox* GetBox() const { return m_pBox; }
    xIStaticCylinder* GetCylinder() const { return m_pCylinder; }
    xIStaticSharedShapeList* GetSharedShapeList() const { return m_pSharedShapeList; }
    xCPlatformAttachPoint& GrabAttachPoint() { return m_oAttachPoint; }

    // What resource events do, on direct call.
    void _CollisionMeshLoaded();
    void _CollisionMeshUnloaded();
    // Destroys the objects, keeping the scale.
    void _DestroyObject();

    bool m_bInitiallyActive = true;
    xCPhysicFilter m_oFilter = xCPhysicFilter::DefaultStatic;

private:
    // The kind the builders and every other operation follow: 1 and 4 are 0.
    xUInt32 _GetBuildKind() const;
    xIPhysicWorld* _GetWorld() const;
    void _CreateObject(xIPhysicWorld& world);
    void _SetOwner(xIRigidObject& object);
    void _ApplyTransform(xCMatrix4 const& transform);
    void _ApplyScale(xCVec3 const& scale);
    void _ListenToMesh(bool listen);
    void _OnMeshEvent(xCRscEvent& event);
    void _FollowGameObject(bool initial);

    xCTResourceRef<xCCollisionMesh> m_oCollisionMesh;
    xCTResourcePtr<xCCollisionMesh> m_hLoadedMesh;
    xCMatrix4 m_m4Transform = xCMatrix4::Identity;
    xUInt32 m_uShapeType = xSPhysCpntShapeType::eAutoSharedShapeList;
    float m_fCylinderRadius = 1.0f;
    float m_fCylinderHalfHeight = 1.0f;
    bool m_bActive = false;
    xIStaticSharedShapeList* m_pSharedShapeList = nullptr;
    xIStaticBox* m_pBox = nullptr;
    xIStaticCylinder* m_pCylinder = nullptr;
    xCBox3 m_b3BoxBounds = xCBox3::Null;
    xCVec3 m_v3Scale = xCVec3(1.0f, 1.0f, 1.0f);
    bool m_bContactFollowMovement = false;
    xCPlatformAttachPoint m_oAttachPoint;
    // The mesh whose events the component listens to.
    xCCollisionMesh* m_pListenedMesh = nullptr;
    // The world the objects were made in.
    xIPhysicWorld* m_pWorld = nullptr;
};
