// The character component: gives its owner a walking body in the scene's
// physics world while the game runs, either the physics character (which
// climbs steps and refuses steep slopes) or a dynamic capsule turning only
// about the vertical axis, whose ground contact the component tests each
// frame. Positions exchanged with the owner are feet positions.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Physics/World/xPhysicFilter.h"

class xCQuaternion;
class xIDynamicCapsule;
class xIPhysicCharacter;
class xIPhysicObject;
class xIPhysicWorld;
struct xSTime;

class xCPhysicCharacterGoCpt : public xCGoComponent
{
    xMETA_CLASS(xCPhysicCharacterGoCpt, xCGoComponent, 0x01671C45);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCPhysicCharacterGoCpt() = default;
    // The settings; a copy has no physics object of its own until it starts.
    xCPhysicCharacterGoCpt(xCPhysicCharacterGoCpt const& other);
    xCPhysicCharacterGoCpt& operator=(xCPhysicCharacterGoCpt const&) = delete;
    ~xCPhysicCharacterGoCpt() override;

    // After the component: five floats; the filter's group and mask in data
    // of minor versions 1 to 4 only; the built-in flag (from 2), the jump
    // speed (from 3) and the maximum slope (from 4).
    bool Serialize(xISerializer& serializer) override;
    // Data saved as "xCGoCptCharacter" loads as this class.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    // Makes the physics object 10 m above the owner's initial position.
    void GameStart() override;
    void GameStop() override;

    // Without a physics object: nothing, (0, 0, 0), or on ground.
    void SetPos(xCVec3 const& feet);
    void SetRot(xCQuaternion const& rotation);
    xCVec3 GetPos() const;
    bool IsOnGround() const;
    // The capsule keeps its vertical speed and ignores the duration.
    void Move(xCVec3 const& velocity, float duration);
    // The capsule gets the force that gives it the jump speed within one
    // step of that length; a step of (nearly) no length gives none.
    void Jump(float stepTime, float scale);
    void SetEnableGravity(bool enabled);
    xIPhysicObject* TryGetPhysicObject() const;
    void ActivatePhysicCharacter(bool active);
    xIPhysicCharacter* GetCharacter() const { return m_pCharacter; }
    xIDynamicCapsule* GetCapsuleBody() const { return m_pCapsuleBody; }
    float GetAirTime() const { return m_fAirTime; }

    // Capsule mode, once a frame: the ground test.
    void _GameUpdateCapsuleBody(xSTime const& time);

    float m_fWidth = 0.4f;
    float m_fHeight = 1.8f;
    float m_fGravity = 29.4f;
    float m_fFallSpeed = 0.4f;
    float m_fStepHeight = 1.0f;
    float m_fMaxSlope = 0.7853982f;
    float m_fJumpUpSpeed = 5.0f;
    // Shown in the editor only.
    float m_fJumpForceForward = 5.0f;
    bool m_bUseBuiltInCharacter = true;
    xCPhysicFilter m_oFilter = xCPhysicFilter::DefaultDynamic;
    bool m_bGravityEnabled = true;
    bool m_bCreatePhysicOnStart = true;

private:
    void _DestroyPhysicObject();

    xIPhysicCharacter* m_pCharacter = nullptr;
    xIDynamicCapsule* m_pCapsuleBody = nullptr;
    // The world that made the object, which destroys it.
    xIPhysicWorld* m_pWorld = nullptr;
    float m_fAirTime = 0.0f;
};
