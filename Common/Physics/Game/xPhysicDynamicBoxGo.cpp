// The dynamic box: its stored form, its script methods, its body's life and
// the pose it reports.
#include "Common/Physics/Game/xPhysicDynamicBoxGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Physics/Game/xPhysicsGame.h"
#include "Common/Physics/World/xDynamicBodies.h"
#include "Common/Physics/World/xPhysicWorld.h"

// Ties a simulated box body to a placed game object. The body lives from OnGameRegister to
// OnGameUnregister, and GameStart only sets its activation. The placed matrix m_m4Initial is
// pushed into the body by _ApplyTransform, while GetPos and GetRot read the simulated pose back
// without changing that matrix. m_pBody and m_pWorld are set and cleared together, and a null body
// makes the pose calls fall back to the placed values.
xREGISTER_CLASS(xCPhysicDynamicBoxGo);

namespace
{
char const* const c_szTag = "xPhysicDynamicBoxGo";
} // namespace

void xCPhysicDynamicBoxGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Dynamic box"_xs).Version(1, 2).Icon(xIcons::ColMesh);
    xIGameObject::SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Physics());
    xMETA_ATTRIBUTE(oClass, 0x0299A326, m_v3HalfExtent).SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 0x0299A334, m_bActiveOnStart);
    xMETA_ATTRIBUTE(oClass, 0x0299A327, m_fWeight).SetUnit(xCUnit::Kg);
    xMETA_METHOD(oClass, 0x0299A324, Sc_SetCollisionActive, "Active"_xs)
        .SetHelp("Activate the collision, while game is running"_xs);
    xMETA_METHOD(oClass, 0x0299A325, Sc_IsCollisionActive);
    xMETA_METHOD(oClass, 0x0299A332, Sc_ActivateCollision);
    xMETA_METHOD(oClass, 0x0299A333, Sc_DeactivateCollision);
    xMETA_METHOD(oClass, 0x0299A335, Sc_ToggleCollisionActivation);
}

// Covers an object destroyed while still registered.
xCPhysicDynamicBoxGo::~xCPhysicDynamicBoxGo()
{
    _DestroyPhysicBox();
}

// The order is the stored layout, and the chain stops at the first field that fails.
bool xCPhysicDynamicBoxGo::Serialize(xISerializer& serializer)
{
    return xCMatrixGo::Serialize(serializer) && m_v3HalfExtent.Serialize(serializer, nullptr) &&
           serializer.Serialize(m_bActiveOnStart, nullptr) && serializer.Serialize(m_fWeight, nullptr);
}

xIPhysicWorld* xCPhysicDynamicBoxGo::_GetPhysicWorld() const
{
    return xFindScenePhysicWorld(*this, c_szTag);
}

// Expects no body to be held, since m_pBody is overwritten. When the world is absent or a size is
// refused, both pointers stay null and the object goes on without a body.
void xCPhysicDynamicBoxGo::_CreatePhysicBox()
{
    xIPhysicWorld* const pWorld = _GetPhysicWorld();
    // The largest float is a weight: a body that does not move.
    if (!pWorld || !xCheckPhysicSizes(*this, c_szTag,
                                      {m_v3HalfExtent.m_fX, m_v3HalfExtent.m_fY, m_v3HalfExtent.m_fZ, m_fWeight}))
        return;
    m_pWorld = pWorld;
    m_pBody = pWorld->CreateDynamicBox(xCPhysicFilter::DefaultDynamic, m_fWeight, m_v3HalfExtent);
    // Ray and contact results lead back to this object.
    xSetPhysicOwner(*m_pBody, *this);
    _ApplyTransform();
}

// The body goes back to the world that made it, not to one looked up anew. Calling it again does
// nothing.
void xCPhysicDynamicBoxGo::_DestroyPhysicBox()
{
    if (m_pBody)
        m_pWorld->DestroyDynamicBox(*m_pBody);
    m_pBody = nullptr;
    m_pWorld = nullptr;
}

void xCPhysicDynamicBoxGo::_ApplyTransform()
{
    if (m_pBody)
        m_pBody->SetTransform(m_m4Initial);
}

void xCPhysicDynamicBoxGo::OnGameRegister()
{
    xCMatrixGo::OnGameRegister();
    _CreatePhysicBox();
}

void xCPhysicDynamicBoxGo::OnGameUnregister()
{
    xCMatrixGo::OnGameUnregister();
    _DestroyPhysicBox();
}

void xCPhysicDynamicBoxGo::GameStart()
{
    xCMatrixGo::GameStart();
    SetColActive(m_bActiveOnStart);
}

// Without a body only the size is stored, for the next registration to use. Otherwise the
// activation is read before the old body goes, and the new one starts at the placed matrix, not
// where the simulation had moved the old one.
void xCPhysicDynamicBoxGo::SetHalfExtent(xCVec3 const& halfExtent)
{
    m_v3HalfExtent = halfExtent;
    if (!m_pBody)
        return;
    bool const bActive = m_pBody->IsActive();
    _DestroyPhysicBox();
    _CreatePhysicBox();
    SetColActive(bActive);
}

void xCPhysicDynamicBoxGo::SetColActive(bool active)
{
    xSetCollisionActive(m_pBody, active);
}

bool xCPhysicDynamicBoxGo::IsColActive() const
{
    return xIsCollisionActive(m_pBody);
}

void xCPhysicDynamicBoxGo::Sc_ToggleCollisionActivation()
{
    xToggleCollisionActive(m_pBody);
}

// The extents are halves: (1, 2, 3) gives a box of 2 by 4 by 6 centred on the object.
void xCPhysicDynamicBoxGo::GetWorldOBox(xCOBox3& box) const
{
    box.m_m4Transform = m_m4Initial;
    box.m_b3Box = xCBox3(-m_v3HalfExtent, m_v3HalfExtent);
}

// The base goes first because _ApplyTransform sends the stored matrix. The whole matrix is sent,
// so moving the object also puts the body back to its placed rotation.
void xCPhysicDynamicBoxGo::SetInitialPos(xCVec3 const& pos)
{
    xCMatrixGo::SetInitialPos(pos);
    _ApplyTransform();
}

void xCPhysicDynamicBoxGo::SetInitialRot(xCQuaternion const& rot)
{
    xCMatrixGo::SetInitialRot(rot);
    _ApplyTransform();
}

// Writes a mutable member although const, so simultaneous calls on one object are not independent
// reads.
xCVec3 xCPhysicDynamicBoxGo::GetPos() const
{
    if (!m_pBody)
        return xCMatrixGo::GetPos();
    m_v3ReportedPos = m_pBody->GetPosition();
    return m_v3ReportedPos;
}

xCQuaternion xCPhysicDynamicBoxGo::GetRot() const
{
    if (!m_pBody)
        return xCMatrixGo::GetRot();
    xCMatrix4 oTransform;
    m_pBody->GetTransform(oTransform);
    m_qReportedRot.SetFromMatrix(oTransform);
    return m_qReportedRot;
}

// While the game runs, the body's simulated pose is drawn, white when active and gray when not;
// otherwise the placed box is drawn in blue.
void xCPhysicDynamicBoxGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCMatrixGo::DebugDraw(renderer, info);
    xCBox3 const oBox(-m_v3HalfExtent, m_v3HalfExtent);
    if (info.m_bRunTimeState && m_pBody)
    {
        xCMatrix4 oTransform;
        m_pBody->GetTransform(oTransform);
        renderer.DrawOBox(oBox, oTransform,
                          xCImDrawOpt(info.m_oDrawOpt, IsColActive() ? xColors::White : xColors::Gray));
        return;
    }
    renderer.DrawOBox(oBox, m_m4Initial, xCImDrawOpt(info.m_oDrawOpt, xColors::Blue));
}
