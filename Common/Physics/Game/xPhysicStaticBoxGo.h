// The static collision box: a static box of given half extents at the
// object's matrix, whose collision scripts switch and the state stores save.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Objects/xMatrixGo.h"
#include "Common/Physics/World/xPhysicFilter.h"

class xIPhysicWorld;
class xIStaticBox;

class xCPhysicStaticBoxGoState : public xIGoState
{
    xMETA_CLASS(xCPhysicStaticBoxGoState, xIGoState, 0x06E65D75);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;

    bool m_bActive = false;
};

class xCPhysicStaticBoxGo : public xCMatrixGo
{
    xMETA_CLASS(xCPhysicStaticBoxGo, xCMatrixGo, 0x0299A322);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCPhysicStaticBoxGo() = default;
    ~xCPhysicStaticBoxGo() override;
    xCPhysicStaticBoxGo(xCPhysicStaticBoxGo const&) = delete;
    xCPhysicStaticBoxGo& operator=(xCPhysicStaticBoxGo const&) = delete;

    // After the matrix: the half extent, the filter (group and mask alone
    // before 1.3) and the start activation (from 1.2).
    bool Serialize(xISerializer& serializer) override;
    // The box exists from registration to unregistration.
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    void GetWorldOBox(xCOBox3& box) const override;
    // The box moves with the object, whatever the flag.
    void OffsetEnginePos(xCVec3 offset, bool flag) override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;

    xCVec3 const& GetHalfExtent() const { return m_v3HalfExtent; }
    // An existing box is made again at the new size, keeping its activation.
    void SetHalfExtent(xCVec3 const& halfExtent);
    void SetColActive(bool active);
    bool IsColActive() const;
    xIStaticBox* GetPhysicBox() const { return m_pBox; }

    void Sc_SetCollisionActive(bool active) { SetColActive(active); }
    bool Sc_IsCollisionActive() const { return IsColActive(); }
    void Sc_ActivateCollision() { SetColActive(true); }
    void Sc_DeactivateCollision() { SetColActive(false); }
    void Sc_ToggleCollisionActivation();

    xCPhysicFilter m_oFilter = xCPhysicFilter::DefaultStatic;
    xCVec3 m_v3HalfExtent = xCVec3(1.0f, 1.0f, 1.0f);
    bool m_bActiveOnStart = true;

protected:
    xIPhysicWorld* _GetPhysicWorld() const;
    void _CreatePhysicBox();
    void _DestroyPhysicBox();
    void _ApplyTransform();

private:
    xIStaticBox* m_pBox = nullptr;
    // The world that made the box, which destroys it.
    xIPhysicWorld* m_pWorld = nullptr;
};
