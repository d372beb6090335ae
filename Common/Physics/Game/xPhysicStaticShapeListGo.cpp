// The static shape list object: its stored form, its script methods and the
// transform it gives its component.
#include "Common/Physics/Game/xPhysicStaticShapeListGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Physics/Game/xPhysicsGame.h"

// Places a static-shape component in the world as a game object of its own. The component holds
// the collision and its activation, while the object supplies rotation, scale and position. The
// setters for these initial values, and registration, rebuild one matrix and pass it to the
// component. Loading only fills the fields, so the loaded placement reaches the component at
// registration.
xREGISTER_CLASS(xCPhysicStaticShapeListGo);

void xCPhysicStaticShapeListGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Static shape list"_xs).Version(1, 1).Icon(xIcons::ColMesh);
    xIGameObject::SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Physics());
    xMETA_METHOD(oClass, 0x03881BE7, Sc_SetCollisionActive, "Active"_xs)
        .SetHelp("Activate the collision, while game is running"_xs);
    xMETA_METHOD(oClass, 0x03881BE8, Sc_IsCollisionActive);
    xMETA_METHOD(oClass, 0x03881BE9, Sc_ActivateCollision);
    xMETA_METHOD(oClass, 0x03881BEA, Sc_DeactivateCollision);
}

xCPhysicStaticShapeListGo::xCPhysicStaticShapeListGo()
{
    // The component is a member of the object, so it lives exactly as long as the object that
    // lists it.
    AddExistingComponent(m_oShapeList, ""_xs);
}

bool xCPhysicStaticShapeListGo::Serialize(xISerializer& serializer)
{
    if (!xCPosRotGo::Serialize(serializer) || !serializer.Serialize(m_oShapeList, nullptr))
        return false;
    // A 1.0 file ends after the component, so the scale keeps its value, (1, 1, 1) for a newly
    // built object. Saving always goes on to write the scale.
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() < 1)
        return true;
    return m_v3InitialScale.Serialize(serializer, nullptr);
}

bool xCPhysicStaticShapeListGo::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    // The renamed class is tried only when the base class has not handled the change.
    return xCPosRotGo::OnLoadingChangedClassHierarchy(info) ||
           info.HandleClassNameChange("xCBasicStaticShapeList"_xs, "xCPhysicStaticShapeListGo"_xs);
}

void xCPhysicStaticShapeListGo::OnGameRegister()
{
    xCPosRotGo::OnGameRegister();
    _ApplyTransform();
}

void xCPhysicStaticShapeListGo::SetInitialPos(xCVec3 const& pos)
{
    xCPosRotGo::SetInitialPos(pos);
    // Has to follow the base call, which stores the position that _ApplyTransform reads.
    _ApplyTransform();
}

void xCPhysicStaticShapeListGo::SetInitialRot(xCQuaternion const& rot)
{
    xCPosRotGo::SetInitialRot(rot);
    _ApplyTransform();
}

void xCPhysicStaticShapeListGo::SetInitialScale(xCVec3 const& scale)
{
    m_v3InitialScale = scale;
    _ApplyTransform();
}

void xCPhysicStaticShapeListGo::_ApplyTransform()
{
    // The matrix is rebuilt from the three initial values each time, so repeated calls do not
    // accumulate. Without rotation, scale (2, 1, 1) and position (10, 0, 0) take the mesh point
    // (1, 0, 0) to (12, 0, 0).
    xCMatrix4 oMatrix = xCMatrix4::Identity;
    oMatrix.SetOrientation(m_qInitialRot, m_v3InitialScale);
    oMatrix.SetTranslation(m_v3InitialPos);
    m_oShapeList.SetTransform(oMatrix);
}

void xCPhysicStaticShapeListGo::GetWorldOBox(xCOBox3& box) const
{
    xCCollisionMesh const* const pMesh = m_oShapeList.GetLoadedMesh();
    if (!pMesh)
        return;
    // The bounds are in the mesh's own space; the transform built below carries the rotation,
    // scale and position.
    pMesh->ComputeBounding(box.m_b3Box);
    box.m_m4Transform = xCMatrix4::Identity;
    box.m_m4Transform.SetOrientation(GetRot(), m_v3InitialScale);
    box.m_m4Transform.SetTranslation(GetPos());
}

void xCPhysicStaticShapeListGo::BuildShortName(xCTString<char>& name) const
{
    // Without a mesh reference there is no path to show, so the base class names the object.
    if (m_oShapeList.GetCollisionMeshRef().IsEmpty())
        xCPosRotGo::BuildShortName(name);
    else
        name = m_oShapeList.GetCollisionMeshRef().GetPath();
}
