// The static collision extent: a static box, sphere or cylinder described by
// an extent, following the object's current matrix as game logic moves it;
// scripts switch its collision and the state stores save that switch.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Objects/xDynMatrixGo.h"
#include "Common/Math/Volumes/xExtentUnion.h"
#include "Common/Physics/World/xPhysicFilter.h"

class xIPhysicWorld;
class xIRigidObject;

class xCPhysicStaticExtentGoState : public xIGoState
{
    xMETA_CLASS(xCPhysicStaticExtentGoState, xIGoState, 0x06E65D76);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;

    bool m_bActive = false;
};

class xCPhysicStaticExtentGo : public xCDynMatrixGo
{
    xMETA_CLASS(xCPhysicStaticExtentGo, xCDynMatrixGo, 0x0299A328);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCPhysicStaticExtentGo() = default;
    ~xCPhysicStaticExtentGo() override;
    xCPhysicStaticExtentGo(xCPhysicStaticExtentGo const&) = delete;
    xCPhysicStaticExtentGo& operator=(xCPhysicStaticExtentGo const&) = delete;

    // After the matrix: the extent, the filter (group and mask alone before
    // 1.2) and the start activation (from 1.1).
    bool Serialize(xISerializer& serializer) override;
    // Files from before the dynamic matrix get it as a new class below the matrix.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    void GetWorldOBox(xCOBox3& box) const override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    void SetPos(xCVec3 const& pos) override;
    void SetRot(xCQuaternion const& rot) override;

    xCExtentUnion const& GetExtent() const { return m_oExtent; }
    // Takes effect at the next registration.
    void SetExtent(xCExtentUnion const& extent) { m_oExtent = extent; }
    void SetColActive(bool active);
    bool IsColActive() const;
    // A static sphere, cylinder or box by the extent's kind; null outside the game.
    xIRigidObject* GetPhysicObject() const { return m_pShape; }

    void Sc_SetCollisionActive(bool active) { SetColActive(active); }
    bool Sc_IsCollisionActive() const { return IsColActive(); }
    void Sc_ActivateCollision() { SetColActive(true); }
    void Sc_DeactivateCollision() { SetColActive(false); }
    void Sc_ToggleCollisionActivation();

    xCPhysicFilter m_oFilter = xCPhysicFilter::DefaultStatic;
    bool m_bCollisionActiveOnStart = true;

protected:
    xIPhysicWorld* _GetPhysicWorld() const;
    void _CreatePhysicObject();
    void _DestroyPhysicObject();
    void _ApplyTransform();

private:
    bool _AreSizesValid() const;

    xCExtentUnion m_oExtent;
    xIRigidObject* m_pShape = nullptr;
    // The world that made the shape, and the kind it was made as.
    xIPhysicWorld* m_pWorld = nullptr;
    xInt32 m_iShapeKind = xSExtent::eBox;
};
