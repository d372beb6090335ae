// The dynamic box: a box body of given half extents and weight that the
// simulation moves; the object reports the body's position and rotation
// while its matrix keeps the placed ones.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xMatrixGo.h"

class xIDynamicBox;
class xIPhysicWorld;

class xCPhysicDynamicBoxGo : public xCMatrixGo
{
    xMETA_CLASS(xCPhysicDynamicBoxGo, xCMatrixGo, 0x02E5C770);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCPhysicDynamicBoxGo() = default;
    ~xCPhysicDynamicBoxGo() override;
    xCPhysicDynamicBoxGo(xCPhysicDynamicBoxGo const&) = delete;
    xCPhysicDynamicBoxGo& operator=(xCPhysicDynamicBoxGo const&) = delete;

    // After the matrix: the half extent, the start activation and the weight.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    // The placed matrix, not the body's.
    void GetWorldOBox(xCOBox3& box) const override;
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    // The body's, kept; the placed ones without a body.
    xCVec3 GetPos() const override;
    xCQuaternion GetRot() const override;

    xCVec3 const& GetHalfExtent() const { return m_v3HalfExtent; }
    // An existing body is made again at the new size, keeping its activation.
    void SetHalfExtent(xCVec3 const& halfExtent);
    void SetColActive(bool active);
    bool IsColActive() const;
    xIDynamicBox* GetPhysicBody() const { return m_pBody; }

    void Sc_SetCollisionActive(bool active) { SetColActive(active); }
    bool Sc_IsCollisionActive() const { return IsColActive(); }
    void Sc_ActivateCollision() { SetColActive(true); }
    void Sc_DeactivateCollision() { SetColActive(false); }
    void Sc_ToggleCollisionActivation();

    xCVec3 m_v3HalfExtent = xCVec3(1.0f, 1.0f, 1.0f);
    bool m_bActiveOnStart = true;
    float m_fWeight = 1.0f;

protected:
    xIPhysicWorld* _GetPhysicWorld() const;
    void _CreatePhysicBox();
    void _DestroyPhysicBox();
    void _ApplyTransform();

private:
    xIDynamicBox* m_pBody = nullptr;
    xIPhysicWorld* m_pWorld = nullptr;
    mutable xCVec3 m_v3ReportedPos;
    mutable xCQuaternion m_qReportedRot = xCQuaternion::Identity;
};
