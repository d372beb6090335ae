// The static collision extent: its stored form and old hierarchy, its script
// methods, its shape's life and transform, its state and its drawing.
#include "Common/Physics/Game/xPhysicStaticExtentGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Physics/Game/xPhysicsGame.h"
#include "Common/Physics/World/xPhysicFlagsMgr.h"
#include "Common/Physics/World/xPhysicWorld.h"
#include "Common/Physics/World/xStaticShapes.h"

// Gives a game object a static sphere, cylinder or box, chosen by the kind of its extent, in its
// scene's physics world. Registration checks the sizes and makes the shape, GameStart sets its
// first activation, and unregistration or destruction hands it back to the same world. Each
// position or rotation setter lets the base class update the matrix and then copies the current
// matrix to the shape. The activation lives in the shape, where scripts and the saved state read
// and change it.
xREGISTER_CLASS(xCPhysicStaticExtentGoState);
xREGISTER_CLASS(xCPhysicStaticExtentGo);

namespace
{
char const* const c_szTag = "xPhysicStaticExtentGo";
// The debug-draw layers of the physics: "Physic" and "AllPhysic".
constexpr xUInt8 c_u8PhysicLayerBit = 1u << 1;
constexpr xUInt8 c_u8AllPhysicLayerBit = 1u << 2;
} // namespace

void xCPhysicStaticExtentGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Static collision extent state"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x06E65D82, m_bActive);
}

bool xCPhysicStaticExtentGoState::Serialize(xISerializer& serializer)
{
    return xIGoState::Serialize(serializer) && serializer.Serialize(m_bActive, nullptr);
}

void xCPhysicStaticExtentGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Static collision extent"_xs).Version(1, 2).Icon(xIcons::ColMesh);
    xIGameObject::SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Physics());
    xMETA_ATTRIBUTE(oClass, 0x0299A330, m_oFilter);
    xMETA_ATTRIBUTE(oClass, 0x0299A32E, m_bCollisionActiveOnStart);
    xMETA_METHOD(oClass, 0x0299A329, Sc_SetCollisionActive, "Active"_xs)
        .SetHelp("Activate the collision, while game is running"_xs);
    xMETA_METHOD(oClass, 0x0299A32A, Sc_IsCollisionActive);
    xMETA_METHOD(oClass, 0x0299A32C, Sc_ActivateCollision);
    xMETA_METHOD(oClass, 0x0299A32D, Sc_DeactivateCollision);
    xMETA_METHOD(oClass, 0x0299A32F, Sc_ToggleCollisionActivation);
}

xCPhysicStaticExtentGo::~xCPhysicStaticExtentGo()
{
    _DestroyPhysicObject();
}

bool xCPhysicStaticExtentGo::Serialize(xISerializer& serializer)
{
    if (!xCDynMatrixGo::Serialize(serializer) || !m_oExtent.Serialize(serializer, nullptr))
        return false;
    // Saving writes the layout of minor version 2, so this number has to agree with Version(1, 2)
    // in StaticConstructor. On loading, 1.0 reads group and mask only, 1.1 adds the start flag,
    // and 1.2 reads the whole filter and the flag.
    xUInt16 const uMinor =
        serializer.IsSaving() ? xUInt16(2) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!(uMinor >= 2 ? m_oFilter.Serialize(serializer, nullptr) : xSerializeFilterBits(serializer, m_oFilter)))
        return false;
    // A 1.0 file ends before the flag, so m_bCollisionActiveOnStart keeps its value, true for a
    // newly built object.
    return uMinor < 1 || serializer.Serialize(m_bCollisionActiveOnStart, nullptr);
}

bool xCPhysicStaticExtentGo::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    // The base class gets the first chance, and a mismatch it has handled is not handled twice.
    // Only the exact pair of a recorded xCMatrixGo and a current xCDynMatrixGo is taken here; any
    // other pair is reported as not handled.
    if (xCDynMatrixGo::OnLoadingChangedClassHierarchy(info))
        return true;
    if (info.m_rsRecordedName == "xCMatrixGo"_xs && info.m_rsCurrentName == "xCDynMatrixGo"_xs)
        return info.HandleNewIntermediateClass("xCMatrixGo"_xs, "xCDynMatrixGo"_xs, 1, 0);
    return false;
}

xIPhysicWorld* xCPhysicStaticExtentGo::_GetPhysicWorld() const
{
    return xFindScenePhysicWorld(*this, c_szTag);
}

void xCPhysicStaticExtentGo::_CreatePhysicObject()
{
    // Expects m_pShape to be null, since the pointer is overwritten below. Without a world, or
    // with a refused size, nothing is stored and the object carries on without collision.
    xIPhysicWorld* const pWorld = _GetPhysicWorld();
    if (!pWorld || !_AreSizesValid())
        return;
    m_pWorld = pWorld;
    // Remembered because SetExtent may change the extent while this shape exists. If a sphere is
    // made and the extent then becomes a cylinder, _DestroyPhysicObject still has to treat the
    // shape as a sphere.
    m_iShapeKind = m_oExtent.GetKind();
    switch (m_iShapeKind)
    {
    case xSExtent::eSphere:
        m_pShape = pWorld->CreateStaticSphere(m_oFilter, m_oExtent.GetSphereRadius(), false);
        break;
    case xSExtent::eCylinder:
        m_pShape = pWorld->CreateStaticCylinder(m_oFilter, m_oExtent.GetCylinderRadius(),
                                                m_oExtent.GetCylinderHalfHeight(), false);
        break;
    default:
        // A cone is the box its extent keeps.
        m_pShape = pWorld->CreateStaticBox(m_oFilter, m_oExtent.GetBoxHalfExtent(), false);
        break;
    }
    // Each branch above has set m_pShape, so the owner and the transform are set once for all
    // kinds.
    xSetPhysicOwner(*m_pShape, *this);
    _ApplyTransform();
}

bool xCPhysicStaticExtentGo::_AreSizesValid() const
{
    xCVec3 const& v3Half = m_oExtent.GetBoxHalfExtent();
    // The cases have to match those of _CreatePhysicObject, so that the sizes checked are the ones
    // passed to the world. A sphere is judged by its radius alone; a cone falls to the default and
    // is judged by its box's half extents.
    switch (m_oExtent.GetKind())
    {
    case xSExtent::eSphere:
        return xCheckPhysicSizes(*this, c_szTag, {m_oExtent.GetSphereRadius()});
    case xSExtent::eCylinder:
        return xCheckPhysicSizes(*this, c_szTag, {m_oExtent.GetCylinderRadius(), m_oExtent.GetCylinderHalfHeight()});
    default:
        return xCheckPhysicSizes(*this, c_szTag, {v3Half.m_fX, v3Half.m_fY, v3Half.m_fZ});
    }
}

void xCPhysicStaticExtentGo::_DestroyPhysicObject()
{
    if (!m_pShape)
        return;
    // Goes by the kind recorded at creation, not by the extent's present kind. The casts rely on
    // this: the recorded kind tells which type m_pShape really points to, and the world has a
    // separate destroy call for each.
    switch (m_iShapeKind)
    {
    case xSExtent::eSphere:
        m_pWorld->DestroyStaticSphere(static_cast<xIStaticSphere&>(*m_pShape));
        break;
    case xSExtent::eCylinder:
        m_pWorld->DestroyStaticCylinder(static_cast<xIStaticCylinder&>(*m_pShape));
        break;
    default:
        m_pWorld->DestroyStaticBox(static_cast<xIStaticBox&>(*m_pShape));
        break;
    }
    // With the pointers cleared, the destructor's call after unregistration returns at once.
    m_pShape = nullptr;
    m_pWorld = nullptr;
}

void xCPhysicStaticExtentGo::_ApplyTransform()
{
    // Uses the current matrix, not the initial one, so that the shape follows SetPos and SetRot.
    // Without a shape there is nothing to do, as the next one is placed when it is made.
    if (m_pShape)
        m_pShape->SetTransform(GetCurrentMatrix());
}

void xCPhysicStaticExtentGo::OnGameRegister()
{
    xCDynMatrixGo::OnGameRegister();
    _CreatePhysicObject();
}

void xCPhysicStaticExtentGo::OnGameUnregister()
{
    xCDynMatrixGo::OnGameUnregister();
    // Works after the base call because it needs only the stored shape and world, not a scene
    // lookup.
    _DestroyPhysicObject();
}

void xCPhysicStaticExtentGo::GameStart()
{
    xCDynMatrixGo::GameStart();
    SetColActive(m_bCollisionActiveOnStart);
    // Placed again once the base class has started, so the shape begins at the current matrix as
    // it stands then.
    _ApplyTransform();
}

void xCPhysicStaticExtentGo::SetColActive(bool active)
{
    xSetCollisionActive(m_pShape, active);
}

bool xCPhysicStaticExtentGo::IsColActive() const
{
    return xIsCollisionActive(m_pShape);
}

void xCPhysicStaticExtentGo::Sc_ToggleCollisionActivation()
{
    xToggleCollisionActive(m_pShape);
}

void xCPhysicStaticExtentGo::GetWorldOBox(xCOBox3& box) const
{
    box.m_m4Transform = m_m4Initial;
    m_oExtent.ComputeBounding(box.m_b3Box);
}

xIMetaType const* xCPhysicStaticExtentGo::GetGoStateType() const
{
    return xCTRegisterClass<xCPhysicStaticExtentGoState>::MetaClass();
}

void xCPhysicStaticExtentGo::SaveGoState(xIGoState& state) const
{
    // A state of another type is left untouched. With no shape, false is saved.
    if (xCPhysicStaticExtentGoState* const pState = dynamic_cast<xCPhysicStaticExtentGoState*>(&state))
        pState->m_bActive = IsColActive();
}

void xCPhysicStaticExtentGo::LoadGoState(xIGoState const& state)
{
    // Changes the live shape only: a state of another type is ignored, and without a shape the
    // saved value has no effect.
    if (xCPhysicStaticExtentGoState const* const pState = dynamic_cast<xCPhysicStaticExtentGoState const*>(&state))
        SetColActive(pState->m_bActive);
}

void xCPhysicStaticExtentGo::SetInitialPos(xCVec3 const& pos)
{
    xCDynMatrixGo::SetInitialPos(pos);
    _ApplyTransform();
}

void xCPhysicStaticExtentGo::SetInitialRot(xCQuaternion const& rot)
{
    xCDynMatrixGo::SetInitialRot(rot);
    _ApplyTransform();
}

void xCPhysicStaticExtentGo::SetPos(xCVec3 const& pos)
{
    xCDynMatrixGo::SetPos(pos);
    // The base call has to come first, since _ApplyTransform reads the matrix it updates.
    _ApplyTransform();
}

void xCPhysicStaticExtentGo::SetRot(xCQuaternion const& rot)
{
    xCDynMatrixGo::SetRot(rot);
    _ApplyTransform();
}

void xCPhysicStaticExtentGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCDynMatrixGo::DebugDraw(renderer, info);
    // Asked for by the physics layers: all of it, or what is picked.
    bool const bPicked = info.m_bHighlighted || info.m_bSelected;
    // Either layer bit can ask for the drawing. A layer value of 2 draws the extent only while it
    // is highlighted or selected, 4 draws it in any case, and 1 draws nothing here.
    if (!(info.m_u8Layer & c_u8AllPhysicLayerBit) && !((info.m_u8Layer & c_u8PhysicLayerBit) && bPicked))
        return;
    xCColor oColor = g_oDefaultPhysicFlagsMgr.ComputeColor(m_oFilter.m_uGroup);
    // In a running game the live activation decides, so an object without a shape shows as
    // disabled. Otherwise the start setting decides, except that a picked object keeps its group's
    // colour.
    if (info.m_bRunTimeState ? !IsColActive() : !bPicked && !m_bCollisionActiveOnStart)
        oColor = xColors::Disable;
    xCColor oSeeThrough = oColor;
    // The extent is drawn twice in one colour, first with its alpha scaled to a quarter, 0.8
    // becoming 0.2, and then with the alpha forced to 1. The copy is taken before oColor changes,
    // so the order matters.
    oSeeThrough.m_fA *= 0.25f;
    m_oExtent.DebugDraw3d(renderer, GetCurrentMatrix(), xCImDrawOpt(info.m_oDrawOpt, oSeeThrough));
    oColor.m_fA = 1.0f;
    m_oExtent.DebugDraw3d(renderer, GetCurrentMatrix(), xCImDrawOpt(info.m_oDrawOpt, oColor));
}
