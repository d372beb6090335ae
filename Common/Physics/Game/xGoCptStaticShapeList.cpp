// The static-shape component: its stored form, the physics object of each
// kind, transforms and scales, activation, resource events, the level check
// and debug drawing.
#include "Common/Physics/Game/xGoCptStaticShapeList.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoSceneServices.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Physics/World/xPhysicFlagsMgr.h"
#include "Common/Physics/World/xPhysicWorld.h"
#include "Common/Physics/World/xStaticShapes.h"

#include <cmath>

// Gives a game object a static collision body in the scene's physics world: a box from a mesh's
// bounds, the mesh's own shape list, or a cylinder of set size. Registration creates the body and
// unregistration destroys it, and GetPhysicObject hides which of the three pointers is in use.
// Transforms are split into a rigid part and a scale, which are applied one after the other. A
// shape list also follows its mesh resource, being dropped on unload and rebuilt on reload.
// Movement can be passed on to attached objects as a velocity.
xREGISTER_CLASS(xCGoCptStaticShapeList);

namespace
{
char const* const c_szTag = "xGoCptStaticShapeList";

// Below this step delta a platform has no velocity to pass on.
constexpr float c_fMinStepDelta = 1e-6f;
// How far a matrix row's length may be from 1 and still count as unscaled.
constexpr float c_fUnitLengthTolerance = 1e-5f;

// Indexed by the shape kind, so the order must match the enum's values.
constexpr xCTStr<char> c_asShapeTypeLabels[xSPhysCpntShapeType::eCount] = {
    "Auto box"_xs,    "Auto sphere"_xs, "Auto cylinder"_xs, "Auto shared shape list"_xs,
    "Manual box"_xs, "Manual cylinder"_xs};

// Compares exactly, without tolerance; SetTransform has already snapped near-unit scales to 1.
bool _xSameVec(xCVec3 const& a, xCVec3 const& b)
{
    return a.m_fX == b.m_fX && a.m_fY == b.m_fY && a.m_fZ == b.m_fZ;
}

xCVec3 _xMul(xCVec3 const& a, xCVec3 const& b)
{
    return xCVec3(a.m_fX * b.m_fX, a.m_fY * b.m_fY, a.m_fZ * b.m_fZ);
}

bool _xIsBoxEmpty(xCBox3 const& box)
{
    // Written as a negated "less than" on all three axes, so a flat box, an inverted one and one
    // with NaN bounds all count as empty.
    return !(box.m_v3Min.m_fX < box.m_v3Max.m_fX && box.m_v3Min.m_fY < box.m_v3Max.m_fY &&
             box.m_v3Min.m_fZ < box.m_v3Max.m_fZ);
}

// A mesh to build from: loaded and not the class's stand-in for a missing one.
bool _xIsUsableMesh(xCTResourcePtr<xCCollisionMesh> const& mesh)
{
    return !mesh.IsNull() && !mesh->IsDefaultContent();
}
} // namespace

xCTStr<char> xSPhysCpntShapeType::GetLabel(unsigned index)
{
    return index < eCount ? c_asShapeTypeLabels[index] : xCTStr<char>();
}

void xCGoCptStaticShapeList::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Physic shape component"_xs).Version(1, 6).Icon(xIcons::ColMesh);
    xMETA_ATTRIBUTE(oClass, 0x03476AB5, m_bInitiallyActive).SetLabel("Initially active"_xs);
    xMETA_ATTRIBUTE(oClass, 0x03476AB6, m_oFilter);
}

xCGoCptStaticShapeList::~xCGoCptStaticShapeList()
{
    _DestroyObject();
    _ListenToMesh(false);
}

// Reads every stored minor version and writes the newest. After the mesh reference, version 1 adds
// the active flag, 2 a group and mask pair, 3 an old box flag, 4 the shape kind in place of that
// flag, and 6 a whole filter in place of the pair. The order of the reads is the stored layout and
// must not change.
bool xCGoCptStaticShapeList::Serialize(xISerializer& serializer)
{
    if (!xITransformedGoCpt::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // The 6 must stay equal to the minor version given in StaticConstructor, as it selects the
    // fields that are written.
    unsigned const uMinor = bSaving ? 6u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!m_oCollisionMesh.Serialize(serializer, nullptr))
        return false;
    if (uMinor >= 1 && !serializer.Serialize(m_bInitiallyActive, nullptr))
        return false;
    if (uMinor >= 6)
    {
        if (!m_oFilter.Serialize(serializer, nullptr))
            return false;
    }
    else if (uMinor >= 2)
    {
        unsigned short uGroup = 0, uMask = 0;
        if (!serializer.Serialize(uGroup, nullptr) || !serializer.Serialize(uMask, nullptr))
            return false;
        m_oFilter = xCPhysicFilter(xUInt16(uGroup), xUInt16(uMask));
    }
    // True only while loading, since saving uses 6. An unset flag leaves the kind as it was.
    if (uMinor == 3)
    {
        bool bOldBox = false;
        if (!serializer.Serialize(bOldBox, nullptr))
            return false;
        if (bOldBox)
            m_uShapeType = xSPhysCpntShapeType::eAutoBox;
    }
    if (uMinor < 4)
        return true;
    // Goes through a local so that a loaded value reaches m_uShapeType only by way of
    // SetShapeType, which refuses kinds out of range.
    unsigned uType = m_uShapeType;
    if (!serializer.Serialize(uType, nullptr))
        return false;
    if (!bSaving)
        SetShapeType(uType);
    return true;
}

bool xCGoCptStaticShapeList::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    // The base class has the first say; after that only a recorded plain component is rewritten,
    // and any other name is declined.
    if (xITransformedGoCpt::OnLoadingChangedClassHierarchy(info))
        return true;
    // Saved when the component derived from the plain component.
    if (!(info.m_rsRecordedName == "xCGoComponent"_xs))
        return false;
    info.m_rsRecordedName = "xITransformedGoCpt"_xs;
    ++info.m_riSkipCount;
    return true;
}

// Set the kind before the object is created: GetPhysicObject chooses its pointer by the current
// kind, and nothing is rebuilt here.
void xCGoCptStaticShapeList::SetShapeType(xUInt32 type)
{
    if (type >= xSPhysCpntShapeType::eCount)
    {
        xLog(xSLogLevel::Error, c_szTag, "shape kind %u refused (0 to %u): kind %u kept", type,
             unsigned(xSPhysCpntShapeType::eCount) - 1u, m_uShapeType);
        return;
    }
    m_uShapeType = type;
}

// Reduces the stored kind to the one that is built: auto sphere and manual box both become a box
// from the mesh's bounds. Code that deals with the physics object switches on this and not on
// m_uShapeType.
xUInt32 xCGoCptStaticShapeList::_GetBuildKind() const
{
    switch (m_uShapeType)
    {
    case xSPhysCpntShapeType::eAutoSphere:
    case xSPhysCpntShapeType::eManualBox:
        return xSPhysCpntShapeType::eAutoBox;
    default:
        return m_uShapeType;
    }
}

xIPhysicWorld* xCGoCptStaticShapeList::_GetWorld() const
{
    return GetScene() ? GetScene()->GetPhysicWorld() : nullptr;
}

xIRigidObject* xCGoCptStaticShapeList::GetPhysicObject() const
{
    switch (_GetBuildKind())
    {
    case xSPhysCpntShapeType::eAutoBox:
        return m_pBox;
    case xSPhysCpntShapeType::eAutoSharedShapeList:
        return m_pSharedShapeList;
    case xSPhysCpntShapeType::eManualCylinder:
        return m_pCylinder;
    default:
        return nullptr;
    }
}

void xCGoCptStaticShapeList::SetCollisionMeshRef(xCResourceRef const& reference)
{
    // The listener has to leave before the handle is released, because m_pListenedMesh is a bare
    // pointer. The new reference is read by the next _CreateObject.
    _ListenToMesh(false);
    m_hLoadedMesh.Release();
    m_oCollisionMesh.Set(reference.GetArchiveName(), reference.GetPath());
}

// Only stores the sizes; a physics cylinder takes them when it is created.
void xCGoCptStaticShapeList::SetCylinder(float radius, float halfHeight)
{
    m_fCylinderRadius = radius;
    m_fCylinderHalfHeight = halfHeight;
}

void xCGoCptStaticShapeList::OnGameRegister()
{
    xITransformedGoCpt::OnGameRegister();
    m_bActive = m_bInitiallyActive;
    if (!m_bActive)
        return;
    if (xIPhysicWorld* const pWorld = _GetWorld())
        _CreateObject(*pWorld);
    // Comes after the creation, so that there is an object to place at the owner's position.
    if (IsFollowingGoTransform())
        _FollowGameObject(false);
}

void xCGoCptStaticShapeList::OnGameUnregister()
{
    // The object goes before the mesh handle, since a shape list is built on the shape installed
    // in that mesh.
    _DestroyObject();
    _ListenToMesh(false);
    m_hLoadedMesh.Release();
    // Back to the scale of a newly made object, against which _ApplyScale compares.
    m_v3Scale = xCVec3(1.0f, 1.0f, 1.0f);
    xITransformedGoCpt::OnGameUnregister();
}

void xCGoCptStaticShapeList::_SetOwner(xIRigidObject& object)
{
    if (xCGameObject* const pOwner = GetOwner())
        object.m_oOwner = xCTypedPtr(pOwner, pOwner->GetMetaClass());
}

// Builds the object for the build kind and names the game object as its owner. An empty reference,
// an unusable mesh or an empty box leaves the component without an object, which the other methods
// accept.
void xCGoCptStaticShapeList::_CreateObject(xIPhysicWorld& world)
{
    // Stored ahead of the early returns, as destruction and mesh events go through this pointer.
    m_pWorld = &world;
    switch (_GetBuildKind())
    {
    case xSPhysCpntShapeType::eAutoBox:
    {
        if (m_oCollisionMesh.IsEmpty())
            return;
        xCTResourcePtr<xCCollisionMesh> hMesh = xCCollisionMesh::Request(m_oCollisionMesh, xCRscRequest(4));
        if (!_xIsUsableMesh(hMesh))
            return;
        hMesh->ComputeBounding(m_b3BoxBounds);
        // A box needs the mesh for its bounds only, so the handle is not kept.
        hMesh.Release();
        if (_xIsBoxEmpty(m_b3BoxBounds))
            return;
        // The world takes half extents: bounds from (-1, 0, -1) to (1, 4, 1) give (1, 2, 1). Their
        // centre (0, 2, 0) is lost here and is added back by _ApplyTransform.
        m_pBox = world.CreateStaticBox(m_oFilter, (m_b3BoxBounds.m_v3Max - m_b3BoxBounds.m_v3Min) * 0.5f, false);
        m_v3Scale = xCVec3(1.0f, 1.0f, 1.0f);
        break;
    }
    case xSPhysCpntShapeType::eAutoSharedShapeList:
        if (m_oCollisionMesh.IsEmpty())
            return;
        m_hLoadedMesh = xCCollisionMesh::Request(m_oCollisionMesh, xCRscRequest::Default);
        if (_xIsUsableMesh(m_hLoadedMesh) && m_hLoadedMesh->GetInstalledShape())
            m_pSharedShapeList = world.CreateStaticSharedShapeList(m_oFilter, m_hLoadedMesh->GetInstalledShape(), false);
        // Listens even if no list could be built, so that a later reload of the mesh can still
        // build it.
        _ListenToMesh(true);
        break;
    case xSPhysCpntShapeType::eManualCylinder:
        m_pCylinder = world.CreateStaticCylinder(m_oFilter, m_fCylinderRadius, m_fCylinderHalfHeight, false);
        m_v3Scale = xCVec3(1.0f, 1.0f, 1.0f);
        break;
    default:
        return;
    }
    if (xIRigidObject* const pObject = GetPhysicObject())
        _SetOwner(*pObject);
}

void xCGoCptStaticShapeList::_DestroyObject()
{
    // Done while the object still exists, because the comparison needs its pointer; the attach
    // point would otherwise keep a dangling one.
    if (m_oAttachPoint.m_pPhysicObject && m_oAttachPoint.m_pPhysicObject == GetPhysicObject())
        m_oAttachPoint.m_pPhysicObject = nullptr;
    if (!m_pWorld)
        return;
    if (m_pSharedShapeList)
        m_pWorld->DestroyStaticSharedShapeList(*m_pSharedShapeList);
    if (m_pCylinder)
        m_pWorld->DestroyStaticCylinder(*m_pCylinder);
    if (m_pBox)
        m_pWorld->DestroyStaticBox(*m_pBox);
    // Cleared so that a second call, as from the destructor after unregistering, destroys nothing
    // twice.
    m_pSharedShapeList = nullptr;
    m_pCylinder = nullptr;
    m_pBox = nullptr;
}

void xCGoCptStaticShapeList::_ListenToMesh(bool listen)
{
    // Removes the old callback first in either case, so the component is never registered twice.
    // Removal passes a newly built call with the same object and method as the one added.
    if (m_pListenedMesh)
        m_pListenedMesh->RemoveEventCallback(xIResource::xTEventCall(this, &xCGoCptStaticShapeList::_OnMeshEvent));
    m_pListenedMesh = nullptr;
    if (listen && !m_hLoadedMesh.IsNull())
    {
        m_pListenedMesh = m_hLoadedMesh.Get();
        m_pListenedMesh->AddEventCallback(xIResource::xTEventCall(this, &xCGoCptStaticShapeList::_OnMeshEvent));
    }
}

void xCGoCptStaticShapeList::_OnMeshEvent(xCRscEvent& event)
{
    if (event.m_u32Type == xCRscEvent::eReloaded)
        _CollisionMeshLoaded();
    else if (event.m_u32Type == xCRscEvent::eUnloading)
        _CollisionMeshUnloaded();
}

// Rebuilds the shape list from the reloaded mesh; inactive components and meshes without an
// installed shape are left alone.
void xCGoCptStaticShapeList::_CollisionMeshLoaded()
{
    if (!m_bActive || !_xIsUsableMesh(m_hLoadedMesh) || !m_hLoadedMesh->GetInstalledShape())
        return;
    // Fetched before the old list is dropped, and falls back to the scene's world if none was
    // stored yet.
    xIPhysicWorld* const pWorld = m_pWorld ? m_pWorld : _GetWorld();
    if (!pWorld)
        return;
    // A list still built on the old shapes goes first.
    _CollisionMeshUnloaded();
    m_pWorld = pWorld;
    m_pSharedShapeList = pWorld->CreateStaticSharedShapeList(m_oFilter, m_hLoadedMesh->GetInstalledShape(), false);
    if (!m_pSharedShapeList)
        return;
    _SetOwner(*m_pSharedShapeList);
    m_pSharedShapeList->SetTransform(m_m4Transform);
}

void xCGoCptStaticShapeList::_CollisionMeshUnloaded()
{
    if (m_pSharedShapeList && m_pWorld)
        m_pWorld->DestroyStaticSharedShapeList(*m_pSharedShapeList);
    m_pSharedShapeList = nullptr;
}

void xCGoCptStaticShapeList::SetActive(bool active)
{
    if (active == m_bActive)
        return;
    m_bActive = active;
    if (xIRigidObject* const pObject = GetPhysicObject())
        pObject->Activate(active);
}

// Splits the matrix into row lengths, which become the scale, and a rigid matrix with unit rows. A
// first row of (2, 0, 0) gives an x scale of 2 and the rigid row (1, 0, 0).
void xCGoCptStaticShapeList::SetTransform(xCMatrix4 const& transform)
{
    xCVec3 v3Scale;
    xCMatrix4 oRigid = transform;
    float* const afScale[3] = {&v3Scale.m_fX, &v3Scale.m_fY, &v3Scale.m_fZ};
    for (xUInt r = 0; r < 3; ++r)
    {
        xCVec3 const v3Row = transform.GetRow(r);
        float fLength = v3Row.GetNorm();
        // A rotation's rows are of unit length up to rounding: no scale.
        if (std::fabs(fLength - 1.0f) < c_fUnitLengthTolerance)
            fLength = 1.0f;
        *afScale[r] = fLength;
        // The fixed factor for tiny lengths avoids a division by zero: a zero row stays zero and
        // its scale is 0.
        if (fLength != 1.0f)
            oRigid.SetRow(r, v3Row * (fLength < 1e-7f ? 1e7f : 1.0f / fLength));
    }
    // Keeps the matrix with its scale, so that SetTranslation can send it through here again
    // without losing the scale.
    m_m4Transform = transform;
    // The order matters for a box: this call offsets it by the old scale, and _ApplyScale then
    // adds the difference. With a centre at x = 1 and a scale going from 1 to 2, the offset is 1
    // and then 1 + 1 * (2 - 1) = 2.
    _ApplyTransform(oRigid);
    _ApplyScale(v3Scale);
}

void xCGoCptStaticShapeList::SetTranslation(xCVec3 const& translation)
{
    m_m4Transform.SetTranslation(translation);
    // A shape list shares the component's origin and can be moved directly. A box is placed by its
    // centre, so it needs the offset worked out in _ApplyTransform.
    if (m_pSharedShapeList)
        m_pSharedShapeList->SetPosition(translation);
    else
        SetTransform(m_m4Transform);
}

// Places the object by a matrix free of scale and, if contacts follow, turns the distance it moved
// into a velocity for the attach point.
void xCGoCptStaticShapeList::_ApplyTransform(xCMatrix4 const& transform)
{
    xCVec3 v3Change = xCVec3::Null;
    xIRigidObject* const pObject = GetPhysicObject();
    xCMatrix4 oOld;
    if (pObject && pObject != m_pBox)
    {
        pObject->GetTransform(oOld);
        pObject->SetTransform(transform);
        v3Change = transform.GetTranslation() - oOld.GetTranslation();
    }
    else if (m_pBox)
    {
        // The box is placed by its centre while the matrix describes the mesh's origin. Unscaled
        // bounds from (0, 0, 0) to (2, 2, 2) at an unrotated translation of (10, 0, 0) put the box
        // at (11, 1, 1).
        xCVec3 const v3Centre = _xMul((m_b3BoxBounds.m_v3Min + m_b3BoxBounds.m_v3Max) * 0.5f, m_v3Scale);
        xCMatrix4 oBox = transform;
        oBox.SetTranslation(transform.GetTranslation() + transform.TransformVector(v3Centre));
        m_pBox->GetTransform(oOld);
        m_pBox->SetTransform(oBox);
        v3Change = oBox.GetTranslation() - oOld.GetTranslation();
    }
    if (!m_bContactFollowMovement)
        return;
    m_oAttachPoint.CheckAttach();
    xIGoSceneServices const* const pServices = xIGoSceneServices::Get();
    // Stays 0 without scene services or a scene, which skips the move below. A shift of 0.1 in a
    // step of 0.02 gives a velocity of 5.
    float const fDelta = pServices && GetScene() ? pServices->GetStepDelta(*GetScene()) : 0.0f;
    // No step time, no velocity: the attachables are not moved.
    if (fDelta >= c_fMinStepDelta)
        m_oAttachPoint.Move(v3Change * (1.0f / fDelta));
}

void xCGoCptStaticShapeList::_ApplyScale(xCVec3 const& scale)
{
    xIRigidObject* const pObject = GetPhysicObject();
    if (!pObject || _xSameVec(scale, m_v3Scale))
        return;
    if (pObject == m_pBox)
    {
        xCMatrix4 oBox;
        m_pBox->GetTransform(oBox);
        xCVec3 const v3Centre = (m_b3BoxBounds.m_v3Min + m_b3BoxBounds.m_v3Max) * 0.5f;
        // Moves the centre only by the change in scale, because the present position already
        // contains the offset for m_v3Scale; hence m_v3Scale is updated afterwards.
        oBox.SetTranslation(oBox.GetTranslation() + oBox.TransformVector(_xMul(v3Centre, scale - m_v3Scale)));
        m_pBox->SetTransform(oBox);
    }
    m_v3Scale = scale;
    pObject->SetLocalScaling(scale);
}

void xCGoCptStaticShapeList::_FollowGameObject(bool initial)
{
    xCGameObject const* const pOwner = GetOwner();
    if (!pOwner)
        return;
    // Built from rotation and position alone, so it can go to _ApplyTransform without being split,
    // and the current scale is kept.
    xCMatrix4 oMatrix = xCMatrix4::Identity;
    oMatrix.SetOrientation(initial ? pOwner->GetInitialRot() : pOwner->GetRot());
    oMatrix.SetTranslation(initial ? pOwner->GetInitialPos() : pOwner->GetPos());
    m_m4Transform = oMatrix;
    _ApplyTransform(oMatrix);
}

void xCGoCptStaticShapeList::GoTransformChanged(unsigned int, bool initial)
{
    _FollowGameObject(initial);
}

// Gives the bounds in the mesh's own space, before transform and scale. Without a loaded mesh or a
// box the argument is left unchanged, so the caller should initialise it.
void xCGoCptStaticShapeList::ComputeBounding(xCBox3& box) const
{
    if (_GetBuildKind() == xSPhysCpntShapeType::eAutoSharedShapeList && !m_hLoadedMesh.IsNull())
        m_hLoadedMesh->ComputeBounding(box);
    else if (m_pBox)
        box = m_b3BoxBounds;
}

void xCGoCptStaticShapeList::SetContactFollowMovement(bool follow)
{
    m_bContactFollowMovement = follow;
    if (!follow)
        return;
    m_oAttachPoint.m_pPhysicObject = GetPhysicObject();
    m_oAttachPoint.m_pPlatformingContext = GetScene() ? xCPlatformingSceneContext::Find(*GetScene()) : nullptr;
}

void xCGoCptStaticShapeList::GameCheck(xSGameCheck::EType type, xCGameReport& report) const
{
    xITransformedGoCpt::GameCheck(type, report);
    // An empty reference is no error: a manual cylinder, for one, needs no mesh.
    if (type != xSGameCheck::ePreStart || m_oCollisionMesh.IsEmpty())
        return;
    // Requests the mesh anew instead of using m_hLoadedMesh, which the box and cylinder kinds do
    // not fill.
    xCTResourcePtr<xCCollisionMesh> const hMesh = xCCollisionMesh::Request(m_oCollisionMesh, xCRscRequest::Default);
    if (_xIsUsableMesh(hMesh))
        return;
    xCTString<char> sText;
    xStringBlindFormat(sText, "Collision {0} not found", m_oCollisionMesh.GetPath());
    report.AddEntry(xSGameReportLevel::eWarning, sText, 0u, static_cast<xIGameAtom const*>(GetOwner()));
}

void xCGoCptStaticShapeList::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xITransformedGoCpt::DebugDraw(renderer, info);
    // Outside the game only what is selected or collides from the start.
    if (!IsRegistered() && !info.m_bSelected && !m_bInitiallyActive)
        return;
    xCColor oColor = g_oDefaultPhysicFlagsMgr.ComputeColor(m_oFilter.m_uGroup);
    oColor.m_fA *= 0.25f;
    xCImDrawOpt const oOptions(info.m_oDrawOpt, oColor);
    // Boxes and shapes are drawn twice: see-through solids, then their outlines.
    xCImDrawOpt aPasses[2] = {oOptions, oOptions};
    aPasses[0].m_bWireframe = false;
    aPasses[0].m_bBlend = true;
    aPasses[0].m_bDepthWrite = false;
    aPasses[1].m_bWireframe = true;
    switch (_GetBuildKind())
    {
    case xSPhysCpntShapeType::eAutoBox:
        if (m_pBox)
        {
            xCMatrix4 oBox;
            m_pBox->GetTransform(oBox);
            // The box was given a matrix without scale, so the scale is multiplied into the
            // extents. The shape list below is drawn with m_m4Transform, which still contains it.
            xCVec3 const v3Half = _xMul((m_b3BoxBounds.m_v3Max - m_b3BoxBounds.m_v3Min) * 0.5f, m_v3Scale);
            for (xCImDrawOpt const& rPass : aPasses)
                renderer.DrawOBox(xCBox3(-v3Half, v3Half), oBox, rPass);
        }
        break;
    case xSPhysCpntShapeType::eAutoSharedShapeList:
        if (!m_hLoadedMesh.IsNull())
        {
            // A copy, since colour and options change with each pass while the caller's info is
            // const.
            xCDebugDrawInfo oInfo(info);
            oInfo.m_oColor = oColor;
            for (xCImDrawOpt const& rPass : aPasses)
            {
                oInfo.m_oDrawOpt = rPass;
                for (xI3dShape const& rShape : m_hLoadedMesh->GetShapes())
                    rShape.Draw3dInfo(m_m4Transform, renderer, oInfo);
            }
        }
        break;
    default:
        if (m_pCylinder)
            renderer.DrawCylinder(m_fCylinderRadius, m_fCylinderHalfHeight, -m_fCylinderHalfHeight, m_m4Transform,
                                  oOptions);
        break;
    }
}
