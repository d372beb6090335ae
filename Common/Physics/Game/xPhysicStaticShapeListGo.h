// The static shape list: an invisible placed object whose only part is the
// static-shape component, collision without geometry.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Physics/Game/xGoCptStaticShapeList.h"

class xCPhysicStaticShapeListGo : public xCPosRotGo
{
    xMETA_CLASS(xCPhysicStaticShapeListGo, xCPosRotGo, 0x0299A321);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCPhysicStaticShapeListGo();
    xCPhysicStaticShapeListGo(xCPhysicStaticShapeListGo const&) = delete;
    xCPhysicStaticShapeListGo& operator=(xCPhysicStaticShapeListGo const&) = delete;

    // After the placed object: the component, then the initial scale (from 1.1).
    bool Serialize(xISerializer& serializer) override;
    // Old files name the class "xCBasicStaticShapeList".
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    void OnGameRegister() override;
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    // With a loaded mesh, its bounds placed as the object; otherwise unchanged.
    void GetWorldOBox(xCOBox3& box) const override;
    // The collision mesh's path when one is referenced.
    void BuildShortName(xCTString<char>& name) const override;

    xCVec3 const& GetInitialScale() const { return m_v3InitialScale; }
    // Re-applies the transform.
    void SetInitialScale(xCVec3 const& scale);
    void SetColActive(bool active) { m_oShapeList.SetActive(active); }
    bool IsColActive() const { return m_oShapeList.IsActive(); }
    xCGoCptStaticShapeList& GrabShapeList() { return m_oShapeList; }
    xCGoCptStaticShapeList const& GetShapeList() const { return m_oShapeList; }

    void Sc_SetCollisionActive(bool active) { SetColActive(active); }
    bool Sc_IsCollisionActive() const { return IsColActive(); }
    void Sc_ActivateCollision() { SetColActive(true); }
    void Sc_DeactivateCollision() { SetColActive(false); }

protected:
    // The component's transform: initial rotation, initial scale, initial position.
    void _ApplyTransform();

private:
    xCGoCptStaticShapeList m_oShapeList;
    xCVec3 m_v3InitialScale = xCVec3(1.0f, 1.0f, 1.0f);
};
