// The static collision mesh: a static mesh with the static-shape component,
// visible geometry and its collision in one object. Hiding it can switch
// its collision off, and showing it on again.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Graphics/xStaticMeshGO.h"
#include "Common/Physics/Game/xGoCptStaticShapeList.h"

class xCStaticColMeshGO : public xCStaticMeshGO
{
    xMETA_CLASS(xCStaticColMeshGO, xCStaticMeshGO, 0x02E85995);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCStaticColMeshGO();
    xCStaticColMeshGO(xCStaticColMeshGO const&) = delete;
    xCStaticColMeshGO& operator=(xCStaticColMeshGO const&) = delete;

    // After the static mesh: the component, then the visibility link (from 1.1).
    bool Serialize(xISerializer& serializer) override;
    // The static mesh's registration, then one transform for the component.
    void OnGameRegister() override;
    void GameCheck(xSGameCheck::EType type, xCGameReport& report) const override;
    // With the link set, a change of visibility switches the collision too.
    void SetVisible(bool visible) override;
    void SetPos(xCVec3 const& pos) override;
    void SetRot(xCQuaternion const& rot) override;
    void SetInitialScale(xCVec3 const& scale) override;
    void _SetScale(xCVec3 const& scale) override;
    xCVec3 GetScaleMin() const override { return xCVec3(0.01f, 0.01f, 0.01f); }
    // The static mesh's box; without geometry, the collision's bounds placed as the object.
    void GetWorldOBox(xCOBox3& box) const override;

    void SetColActive(bool active) { m_oShapeList.SetActive(active); }
    bool IsColActive() const { return m_oShapeList.IsActive(); }
    // Lets go of the loaded mesh; the collision follows at the next registration.
    void SetColGeometryRef(xCResourceRef const& reference) { m_oShapeList.SetCollisionMeshRef(reference); }
    xCGoCptStaticShapeList& GrabShapeList() { return m_oShapeList; }
    xCGoCptStaticShapeList const& GetShapeList() const { return m_oShapeList; }

    void Sc_SetColActive(bool active) { SetColActive(active); }
    bool Sc_IsColActive() const { return IsColActive(); }
    void Sc_ActiveateCol() { SetColActive(true); }
    void Sc_DeactiveateCol() { SetColActive(false); }
    void Sc_ToggleColActivation() { SetColActive(!IsColActive()); }

    bool m_bLinkCollisionToVisibility = true;

protected:
    // The component's transform: rotation, scale and position; none while registering.
    void _ApplyTransform();

private:
    xCGoCptStaticShapeList m_oShapeList;
    bool m_bRegistering = false;
};
