// The static collision box: its stored form, its script methods, its box's
// life and transform, its state and its drawing.
#include "Common/Physics/Game/xPhysicStaticBoxGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Physics/Game/xPhysicsGame.h"
#include "Common/Physics/World/xPhysicFlagsMgr.h"
#include "Common/Physics/World/xPhysicWorld.h"
#include "Common/Physics/World/xStaticShapes.h"

// Gives a game object a static collision box in its scene's physics world. Registering the object
// makes the box, GameStart sets its first activation, and unregistering or destruction removes it;
// outside that span m_pBox is null and the methods allow for it. The box is placed from
// m_m4Initial, so code that changes that matrix has to call _ApplyTransform afterwards. Scripts
// and the saved state act on the box's own activation, not on m_bActiveOnStart.
xREGISTER_CLASS(xCPhysicStaticBoxGoState);
xREGISTER_CLASS(xCPhysicStaticBoxGo);

namespace
{
// Names this class in the errors that xFindScenePhysicWorld and xCheckPhysicSizes log.
char const* const c_szTag = "xPhysicStaticBoxGo";
} // namespace

void xCPhysicStaticBoxGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Static collision box state"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x06E65D81, m_bActive);
}

bool xCPhysicStaticBoxGoState::Serialize(xISerializer& serializer)
{
    return xIGoState::Serialize(serializer) && serializer.Serialize(m_bActive, nullptr);
}

void xCPhysicStaticBoxGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Static collision box"_xs).Version(1, 3).Icon(xIcons::ColMesh);
    xIGameObject::SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Physics());
    xMETA_ATTRIBUTE(oClass, 0x0299A336, m_oFilter);
    xMETA_ATTRIBUTE(oClass, 0x0299A326, m_v3HalfExtent).SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 0x0299A334, m_bActiveOnStart);
    xMETA_METHOD(oClass, 0x0299A324, Sc_SetCollisionActive, "Active"_xs)
        .SetHelp("Activate the collision, while game is running"_xs);
    xMETA_METHOD(oClass, 0x0299A325, Sc_IsCollisionActive);
    xMETA_METHOD(oClass, 0x0299A332, Sc_ActivateCollision);
    xMETA_METHOD(oClass, 0x0299A333, Sc_DeactivateCollision);
    xMETA_METHOD(oClass, 0x0299A335, Sc_ToggleCollisionActivation);
}

xCPhysicStaticBoxGo::~xCPhysicStaticBoxGo()
{
    _DestroyPhysicBox();
}

bool xCPhysicStaticBoxGo::Serialize(xISerializer& serializer)
{
    if (!xCMatrixGo::Serialize(serializer) || !m_v3HalfExtent.Serialize(serializer, nullptr))
        return false;
    // Saving writes the layout of minor version 3, so this number has to agree with Version(1, 3)
    // in StaticConstructor. On loading, the recorded version picks the layout: 1.1 reads group and
    // mask but no start flag, 1.2 reads group, mask and flag, 1.3 reads the whole filter and the
    // flag.
    xUInt16 const uMinor =
        serializer.IsSaving() ? xUInt16(3) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!(uMinor >= 3 ? m_oFilter.Serialize(serializer, nullptr) : xSerializeFilterBits(serializer, m_oFilter)))
        return false;
    // A file without the flag leaves m_bActiveOnStart as it was, which is true for a newly built
    // object.
    return uMinor < 2 || serializer.Serialize(m_bActiveOnStart, nullptr);
}

xIPhysicWorld* xCPhysicStaticBoxGo::_GetPhysicWorld() const
{
    return xFindScenePhysicWorld(*this, c_szTag);
}

void xCPhysicStaticBoxGo::_CreatePhysicBox()
{
    // Expects m_pBox to be null, since the pointer is overwritten below. Without a world, or with
    // a refused size, both pointers stay null and the object carries on without collision.
    xIPhysicWorld* const pWorld = _GetPhysicWorld();
    if (!pWorld || !xCheckPhysicSizes(*this, c_szTag, {m_v3HalfExtent.m_fX, m_v3HalfExtent.m_fY, m_v3HalfExtent.m_fZ}))
        return;
    m_pWorld = pWorld;
    m_pBox = pWorld->CreateStaticBox(m_oFilter, m_v3HalfExtent, false);
    xSetPhysicOwner(*m_pBox, *this);
    // CreateStaticBox is given no transform, so the new box is placed here.
    _ApplyTransform();
}

void xCPhysicStaticBoxGo::_DestroyPhysicBox()
{
    // The world kept from creation is used instead of a new lookup, so the box goes back to its
    // maker whatever scene the object is in by now. Clearing both pointers makes a second call,
    // such as the destructor's after unregistration, do nothing.
    if (m_pBox)
        m_pWorld->DestroyStaticBox(*m_pBox);
    m_pBox = nullptr;
    m_pWorld = nullptr;
}

void xCPhysicStaticBoxGo::_ApplyTransform()
{
    if (m_pBox)
        m_pBox->SetTransform(m_m4Initial);
}

void xCPhysicStaticBoxGo::OnGameRegister()
{
    xCMatrixGo::OnGameRegister();
    _CreatePhysicBox();
}

void xCPhysicStaticBoxGo::OnGameUnregister()
{
    xCMatrixGo::OnGameUnregister();
    _DestroyPhysicBox();
}

void xCPhysicStaticBoxGo::GameStart()
{
    xCMatrixGo::GameStart();
    SetColActive(m_bActiveOnStart);
}

void xCPhysicStaticBoxGo::SetHalfExtent(xCVec3 const& halfExtent)
{
    m_v3HalfExtent = halfExtent;
    if (!m_pBox)
        return;
    // Read before the old box goes, because the new one does not inherit it. If the new size is
    // refused, a negative half extent for example, no box is left, the last call does nothing and
    // m_v3HalfExtent still holds the new value.
    bool const bActive = m_pBox->IsActive();
    _DestroyPhysicBox();
    _CreatePhysicBox();
    SetColActive(bActive);
}

void xCPhysicStaticBoxGo::SetColActive(bool active)
{
    xSetCollisionActive(m_pBox, active);
}

bool xCPhysicStaticBoxGo::IsColActive() const
{
    return xIsCollisionActive(m_pBox);
}

void xCPhysicStaticBoxGo::Sc_ToggleCollisionActivation()
{
    xToggleCollisionActive(m_pBox);
}

void xCPhysicStaticBoxGo::GetWorldOBox(xCOBox3& box) const
{
    box.m_m4Transform = m_m4Initial;
    // The half extents reach both ways from the object's origin: (1, 2, 3) gives a box from (-1,
    // -2, -3) to (1, 2, 3).
    box.m_b3Box = xCBox3(-m_v3HalfExtent, m_v3HalfExtent);
}

void xCPhysicStaticBoxGo::OffsetEnginePos(xCVec3 offset, bool)
{
    xCGameObject::OffsetEnginePos(offset, false);
    if (!m_pBox)
        return;
    xCMatrix4 oTransform;
    // Starts from the box's own transform, so successive offsets add up: from x = 10, offsets of 2
    // and then 3 lead to 15.
    m_pBox->GetTransform(oTransform);
    oTransform.SetTranslation(oTransform.GetTranslation() + offset);
    m_pBox->SetTransform(oTransform);
}

xIMetaType const* xCPhysicStaticBoxGo::GetGoStateType() const
{
    return xCTRegisterClass<xCPhysicStaticBoxGoState>::MetaClass();
}

void xCPhysicStaticBoxGo::SaveGoState(xIGoState& state) const
{
    // A state of another type is left untouched. With no box, false is saved.
    if (xCPhysicStaticBoxGoState* const pState = dynamic_cast<xCPhysicStaticBoxGoState*>(&state))
        pState->m_bActive = IsColActive();
}

void xCPhysicStaticBoxGo::LoadGoState(xIGoState const& state)
{
    if (xCPhysicStaticBoxGoState const* const pState = dynamic_cast<xCPhysicStaticBoxGoState const*>(&state))
        SetColActive(pState->m_bActive);
}

void xCPhysicStaticBoxGo::SetInitialPos(xCVec3 const& pos)
{
    xCMatrixGo::SetInitialPos(pos);
    // Has to follow the base call, which takes in the new position that _ApplyTransform then hands
    // to the box.
    _ApplyTransform();
}

void xCPhysicStaticBoxGo::SetInitialRot(xCQuaternion const& rot)
{
    xCMatrixGo::SetInitialRot(rot);
    _ApplyTransform();
}

void xCPhysicStaticBoxGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCMatrixGo::DebugDraw(renderer, info);
    xCColor oColor = g_oDefaultPhysicFlagsMgr.ComputeColor(m_oFilter.m_uGroup);
    // In a running game the colour follows the live activation, so an object without a box shows
    // as disabled. Otherwise it follows the start setting, and a highlighted or selected object
    // keeps its group's colour even if it starts inactive.
    bool const bInactive = info.m_bRunTimeState ? !IsColActive()
                                                : !info.m_bHighlighted && !info.m_bSelected && !m_bActiveOnStart;
    if (bInactive)
        oColor = xColors::Disable;
    // The box's own transform is preferred because OffsetEnginePos moves the box directly; the
    // initial matrix serves when there is no box.
    xCMatrix4 oTransform = m_m4Initial;
    if (m_pBox)
        m_pBox->GetTransform(oTransform);
    xCBox3 const oBox(-m_v3HalfExtent, m_v3HalfExtent);
    renderer.DrawOBox(oBox, oTransform, xCImDrawOpt(info.m_oDrawOpt, oColor));
    if (!info.m_bHighlighted && !info.m_bSelected)
        return;
    oColor.m_fA = 0.25f;
    renderer.DrawOBox(oBox, oTransform, xCImDrawOpt(info.m_oDrawOpt, oColor));
}
