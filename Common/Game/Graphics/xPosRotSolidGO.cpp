// The solid: registration, placement and its stored form.
#include "Common/Game/Graphics/xPosRotSolidGO.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Holds a current position and rotation beside the initial ones and copies them to the geometry
// component in GameUpdate. Registration resets the current pair from the initial pair, so a pose
// set at run time does not survive a new registration. SetPos and SetRot store their value without
// touching the geometry.
xREGISTER_CLASS(xCPosRotSolidGO);

void xCPosRotSolidGO::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Engine pos+rot+mesh"_xs); }

xCPosRotSolidGO::xCPosRotSolidGO() : m_pGeometry(new xCGoCptGeometry())
{
    AddOwnedComponent(*m_pGeometry, "Main Mesh"_xs);
    // GameUpdate is the one place that hands the rotation to the geometry, so the object has to
    // receive updates.
    SetGameUpdatable(true);
}

bool xCPosRotSolidGO::Serialize(xISerializer& serializer)
{
    return xCPosRotGo::Serialize(serializer) && serializer.Serialize(static_cast<xISerializable&>(*m_pGeometry), nullptr);
}

void xCPosRotSolidGO::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    m_v3Pos = GetInitialPos();
    m_qRot = GetInitialRot();
    m_pGeometry->SetTranslation(GetInitialPos());
}

void xCPosRotSolidGO::OnGameUnregister() { xCGameObject::OnGameUnregister(); }

void xCPosRotSolidGO::GameUpdate(xSTime const& time)
{
    xCGameObject::GameUpdate(time);
    m_pGeometry->SetTranslation(m_v3Pos);
    m_pGeometry->SetRotation(m_qRot);
}

void xCPosRotSolidGO::SetInitialPos(xCVec3 const& pos)
{
    xCPosRotGo::SetInitialPos(pos);
    m_v3Pos = pos;
    m_pGeometry->SetTranslation(pos);
}

void xCPosRotSolidGO::SetInitialRot(xCQuaternion const& rot)
{
    xCPosRotGo::SetInitialRot(rot);
    m_qRot = rot;
}
