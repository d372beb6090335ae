// The static collision mesh: its stored form, its script methods, the
// visibility link and the transform it gives its component.
#include "Common/Physics/Game/xStaticColMeshGO.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Physics/Game/xPhysicsGame.h"

// Keeps a collision component in step with a visible static mesh. Each override that changes
// position, rotation or scale lets the base store the new value first, then calls _ApplyTransform,
// which rebuilds the component's matrix from the getters. Registration holds these updates back
// and sends a single one at its end.
xREGISTER_CLASS(xCStaticColMeshGO);

void xCStaticColMeshGO::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Static collision mesh"_xs).Version(1, 1).Icon(xIcons::ColGeometry);
    xIGameObject::SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Physics());
    xMETA_ATTRIBUTE(oClass, 0x066A2E28, m_bLinkCollisionToVisibility);
    xMETA_METHOD(oClass, 0x03881B49, Sc_SetColActive, "Active"_xs)
        .SetHelp("Activate the collision, while game is running"_xs);
    xMETA_METHOD(oClass, 0x03881B4A, Sc_IsColActive)
        .SetHelp("Get whether the collision is active or not, while game is running"_xs);
    xMETA_METHOD(oClass, 0x068A0A86, Sc_ActiveateCol);
    xMETA_METHOD(oClass, 0x068A0A88, Sc_DeactiveateCol);
    xMETA_METHOD(oClass, 0x068A0A8A, Sc_ToggleColActivation);
}

xCStaticColMeshGO::xCStaticColMeshGO()
{
    AddExistingComponent(m_oShapeList, ""_xs);
    // Scale may differ per axis; _ApplyTransform hands the whole scale vector on to the collision.
    m_oGeometry.SetRestrictedToUniformScale(false);
}

bool xCStaticColMeshGO::Serialize(xISerializer& serializer)
{
    if (!xCStaticMeshGO::Serialize(serializer) || !serializer.Serialize(m_oShapeList, nullptr))
        return false;
    // Data of minor 0 ends here, and the link keeps the value it had, true by default.
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() < 1)
        return true;
    return serializer.Serialize(m_bLinkCollisionToVisibility, nullptr);
}

void xCStaticColMeshGO::OnGameRegister()
{
    // While this is set, _ApplyTransform returns at once and SetRot lets an unchanged rotation
    // through. It must be cleared before the final _ApplyTransform, or the component would get no
    // transform.
    m_bRegistering = true;
    xCStaticMeshGO::OnGameRegister();
    m_bRegistering = false;
    _ApplyTransform();
}

void xCStaticColMeshGO::GameCheck(xSGameCheck::EType type, xCGameReport& report) const
{
    // Goes straight to the game object's check, past the static mesh's.
    xCGameObject::GameCheck(type, report);
}

void xCStaticColMeshGO::SetVisible(bool visible)
{
    xCStaticMeshGO::SetVisible(visible);
    // The comparison is with the collision's own state, not the former visibility. A collision
    // switched off by script on a visible object therefore comes back on at the next
    // SetVisible(true) while the link is set.
    if (m_bLinkCollisionToVisibility && visible != m_oShapeList.IsActive())
        m_oShapeList.SetActive(visible);
}

void xCStaticColMeshGO::SetPos(xCVec3 const& pos)
{
    xCStaticMeshGO::SetPos(pos);
    _ApplyTransform();
}

void xCStaticColMeshGO::SetRot(xCQuaternion const& rot)
{
    // The registration gives the geometry its rotation whatever it was.
    if (!m_bRegistering && rot == GetRot())
        return;
    xCStaticMeshGO::SetRot(rot);
    _ApplyTransform();
}

void xCStaticColMeshGO::SetInitialScale(xCVec3 const& scale)
{
    xCStaticMeshGO::SetInitialScale(scale);
    _ApplyTransform();
}

void xCStaticColMeshGO::_SetScale(xCVec3 const& scale)
{
    xCStaticMeshGO::_SetScale(scale);
    _ApplyTransform();
}

void xCStaticColMeshGO::_ApplyTransform()
{
    if (m_bRegistering)
        return;
    xCMatrix4 oMatrix = xCMatrix4::Identity;
    oMatrix.SetOrientation(GetRot(), GetScale());
    oMatrix.SetTranslation(GetPos());
    m_oShapeList.SetTransform(oMatrix);
}

void xCStaticColMeshGO::GetWorldOBox(xCOBox3& box) const
{
    xCStaticMeshGO::GetWorldOBox(box);
    xCBox3 const& rLocal = box.m_b3Box;
    // A box in order on all three axes comes from real geometry and is kept, a flat one with equal
    // minimum and maximum included. One inverted axis is enough to fall through to the collision's
    // bounds.
    if (rLocal.m_v3Min.m_fX <= rLocal.m_v3Max.m_fX && rLocal.m_v3Min.m_fY <= rLocal.m_v3Max.m_fY &&
        rLocal.m_v3Min.m_fZ <= rLocal.m_v3Max.m_fZ)
        return;
    // Works on a copy, since rLocal refers to the very box that is overwritten below.
    xCBox3 oBounds = rLocal;
    m_oShapeList.ComputeBounding(oBounds);
    box.m_b3Box = oBounds;
    box.m_m4Transform = xCMatrix4::Identity;
    box.m_m4Transform.SetOrientation(GetRot(), GetInitialScale());
    box.m_m4Transform.SetTranslation(GetPos());
}
