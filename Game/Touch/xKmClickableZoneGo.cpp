// The clickable zone: its class, stored form, registration with the main
// scheduler and the game scene, its activity rule, the door's best place and
// its saved state.
#include "Game/Touch/xKmClickableZoneGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xRegisterEnumClass.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Logic/xOwnedObjects.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Scheduling/xMainScheduler.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Game/App/xKmGame.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Scene/xKmGameScene.h"

// Answers whether a tap's segment hits a placed box and holds the destination and facing points
// that go with it. Registration adds the zone to the main scheduler and, in a game that moves with
// touch, to the scene's list; unregistration and the destructor undo both. Hits are refused unless
// _IsActive accepts the script flag, the door's state and the cameras. The two points come from
// the stored data, from the box's centre at game start, or from the door on request, each source
// overwriting the same fields.
xREGISTER_CLASS(xCKmClickableZoneCamera);
xREGISTER_CLASS(xCKmClickableZoneGo);
xREGISTER_CLASS(xCKmClickableZoneGoState);

// The required door status as the editor and the registry show it.
namespace
{
// Nothing reads this bool: it exists so that its initialiser registers the enum during static
// initialisation.
[[maybe_unused]] bool const s_bDoorStatusEnum =
    xCTRegisterEnumClass<xSDoorStatus::EType, xSDoorStatus::c_u32EnumClassId>::_RegisterOnce(
        "xSDoorStatus::EType"_xs, [](xCEnumMetaClass& meta) {
            meta.SetLabel("Kestrel Moor door status"_xs);
            meta.AddEnumValue(221560599u, int(xSDoorStatus::Opened), "Opened"_xs, "Opened"_xs);
            meta.AddEnumValue(221560600u, int(xSDoorStatus::Closed), "Closed"_xs, "Closed"_xs);
        });
} // namespace

namespace
{
constexpr xUInt16 c_uZoneMinor = 11;
constexpr xUInt16 c_uStateMinor = 1;

// Saving reports the current minor, so the plain "uMinor >= n" tests in Serialize hold for saving
// too and the full layout is written.
xUInt32 LoadedMinor(xISerializer& serializer, xUInt32 classId, xUInt16 current)
{
    return serializer.IsSaving() ? xUInt32(current) : serializer.GetLoadedClassInfo(classId).GetMinorVersion();
}

// False without a scene or when its game is of another class, and the zone then stays out of the
// scene's list.
bool MovesWithTouch(xCGameScene const* scene)
{
    xCKmGame const* const pGame = scene ? dynamic_cast<xCKmGame const*>(scene->GetGame()) : nullptr;
    return pGame && pGame->IsMovingWithTouch();
}
} // namespace

void xCKmClickableZoneCamera::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM ClickableZone camera"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 218450782, m_pCamera);
}

xCKmClickableZoneCamera::xCKmClickableZoneCamera() : m_pCamera(*this, xSGoPtrContext::eDefault) {}

bool xCKmClickableZoneCamera::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && m_pCamera.Serialize(serializer, "");
}

void xCKmClickableZoneGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM clickable zone"_xs).Version(1, c_uZoneMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_METHOD(oClass, 134231106, Sc_ToggleActive);
    xMETA_METHOD(oClass, 222186268, Sc_SetActive);
    xMETA_METHOD(oClass, 222186269, Sc_SetInactive);
}

xCKmClickableZoneGo::xCKmClickableZoneGo()
    : xIScheduleStep(c_iStepPriority, "Schedule step"_xs), m_pDoor(*this, xSGoPtrContext::eDefault),
      m_pFacingObject(*this, xSGoPtrContext::eDefault), m_pActionZone(*this, xSGoPtrContext::eDefault)
{
}

xCKmClickableZoneGo::~xCKmClickableZoneGo()
{
    // A zone can be destroyed while still registered, so its entries in the scheduler and the
    // scene are removed here as well. After OnGameUnregister the scene pointer is null and that
    // part is skipped.
    if (xCScheduler* const pScheduler = GetScheduler())
        pScheduler->RemoveStep(*this);
    if (m_pRegisteredScene)
        m_pRegisteredScene->UnregisterClickableZone(*this);
    // The camera entries belong to the zone; the camera objects they point to are not destroyed
    // here.
    xDestroyOwnedObjects(m_vpCameras);
}

bool xCKmClickableZoneGo::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // The sequence below is the stored order, and it does not follow the minors: the stop distance
    // of minor 11 comes before the field of minor 6. Moving a read would misalign existing data.
    xUInt32 const uMinor = LoadedMinor(serializer, c_u32MetaClassId, c_uZoneMinor);
    if (!xCExtentGo::Serialize(serializer) || !m_v3Destination.Serialize(serializer, ""))
        return false;
    if (uMinor >= 3 && (!m_v3Facing.Serialize(serializer, "") || !serializer.Serialize(m_bWalkToPoint, "")))
        return false;
    if (!serializer.Serialize(m_bCameraRequired, "") || !xSerializeOwnedObjects(serializer, m_vpCameras, "", false))
        return false;
    // Data below minor 4 get required status 2, which equals neither Opened (0) nor Closed (1), so
    // both door comparisons in _IsActive fail to match and refuse nothing.
    if (uMinor >= 4)
    {
        if (!serializer.Serialize(m_iRequiredDoorStatus, "") || !m_pDoor.Serialize(serializer, "") ||
            !serializer.Serialize(m_bDoorStatusRequired, "") || !serializer.Serialize(m_bActiveOnStart, ""))
            return false;
    }
    else if (!bSaving)
        m_iRequiredDoorStatus = c_iNoRequiredStatus;
    if (uMinor >= 5 && !serializer.Serialize(m_bUseStopDistance, ""))
        return false;
    // Minor 10 alone holds this flag. It has to be read there to reach the fields behind it, and
    // it is not written, since saving uses minor 11.
    if (!bSaving && uMinor == 10 && !serializer.Serialize(m_bLegacy, ""))
        return false;
    if (uMinor >= 11 && !serializer.Serialize(m_fStopDistance, ""))
        return false;
    if (uMinor >= 6 && !serializer.Serialize(m_bFaceTouchedObject, ""))
        return false;
    if (uMinor >= 7 && !m_pFacingObject.Serialize(serializer, ""))
        return false;
    if (uMinor >= 8 && !serializer.Serialize(m_bDoorPathfinding, ""))
        return false;
    return uMinor < 9 || m_pActionZone.Serialize(serializer, "");
}

void xCKmClickableZoneGo::OnPostLoad(xISerializerPostLoad& serializer)
{
    xCExtentGo::OnPostLoad(serializer);
    // Each entry relays ownership for its camera pointer, so it must learn its zone before
    // OnGameRegister resolves that pointer. The list may hold null entries.
    for (xCKmClickableZoneCamera* pCamera : m_vpCameras)
        if (pCamera)
            pCamera->SetActualOwner(this);
}

void xCKmClickableZoneGo::OnGameRegister()
{
    xCExtentGo::OnGameRegister();
    // A zone that already has a scheduler is not added a second time.
    if (xCMainScheduler* const pScheduler = xCMainScheduler::GetInstance())
        if (!GetScheduler())
            pScheduler->AddStep(*this);
    xCKmGameScene* const pScene = dynamic_cast<xCKmGameScene*>(GetScene());
    // The scene is remembered, so the zone is later removed from the very scene it joined, and a
    // repeated registration does not list it twice.
    if (pScene && MovesWithTouch(pScene) && !m_pRegisteredScene)
    {
        pScene->RegisterClickableZone(*this);
        m_pRegisteredScene = pScene;
    }
    for (xCKmClickableZoneCamera* pCamera : m_vpCameras)
        if (pCamera)
            pCamera->m_pCamera._TryToResolve();
    m_pDoor._TryToResolve();
    m_pFacingObject._TryToResolve();
    m_pActionZone._TryToResolve();
}

void xCKmClickableZoneGo::OnGameUnregister()
{
    xCExtentGo::OnGameUnregister();
    if (xCScheduler* const pScheduler = GetScheduler())
        pScheduler->RemoveStep(*this);
    if (m_pRegisteredScene)
    {
        m_pRegisteredScene->UnregisterClickableZone(*this);
        // Nulled so that neither the destructor nor a second unregistration removes the zone from
        // the scene again.
        m_pRegisteredScene = nullptr;
    }
    for (xCKmClickableZoneCamera* pCamera : m_vpCameras)
        if (pCamera)
            pCamera->m_pCamera.Unresolve();
    m_pDoor.Unresolve();
    m_pFacingObject.Unresolve();
    m_pActionZone.Unresolve();
}

void xCKmClickableZoneGo::GameStart()
{
    xCExtentGo::GameStart();
    // The start value replaces whatever the flag held; script calls or a loaded state change it
    // from here on.
    m_bActive = m_bActiveOnStart;
    if (m_bUseStopDistance)
    {
        // Replaces both stored points with the box's centre moved by the initial position. A box
        // from (0, 0, 0) to (2, 2, 2) on a zone at (10, 0, 5) gives (11, 1, 6) for destination and
        // facing alike.
        xCBox3 oBox;
        GetExtent().ComputeBounding(oBox);
        // The extent's offset is not turned with the zone.
        m_v3Destination = m_v3Facing = oBox.GetCenter() + GetInitialPos();
    }
}

void xCKmClickableZoneGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCImDrawOpt const oOpt(_IsActive() ? info.m_oColor : xColors::Gray);
    xCOBox3 oBox;
    GetWorldOBox(oBox);
    renderer.DrawOBox(oBox.m_b3Box, oBox.m_m4Transform, oOpt);
    renderer.DrawSphere(m_v3Destination, 0.1f, xCImDrawOpt(xColors::Green));
    renderer.DrawSphere(m_v3Facing, 0.1f, xCImDrawOpt(xColors::Blue));
    xCVec3 const v3From = GetInitialPos();
    if (xCGameObject const* const pFacing = m_pFacingObject.GetResolved())
        renderer.DrawArrow(v3From, pFacing->GetPos(), 0.3f, xCImDrawOpt(xColors::Blue));
    if (xCGameObject const* const pZone = m_pActionZone.GetResolved())
        renderer.DrawArrow(v3From, pZone->GetPos(), 0.3f, xCImDrawOpt(xColors::Orange));
}

// The three conditions must hold together, and the cheap script flag is tested first. The door and
// the cameras are asked at each call, so the answer can change without any call on the zone.
bool xCKmClickableZoneGo::_IsActive() const
{
    if (!m_bActive)
        return false;
    if (m_bDoorStatusRequired)
    {
        // A door that does not resolve sets no requirement.
        if (xIKmTouchDoor const* const pDoor = GetDoor())
        {
            // A door in motion counts as the state it is heading for: one the hero is closing
            // meets Closed at once and stops meeting Opened.
            xSKmDoorState::EType const eState = pDoor->GetTouchDoorState();
            if (m_iRequiredDoorStatus == xSDoorStatus::Closed &&
                !(eState == xSKmDoorState::Closed || eState == xSKmDoorState::HeroClosing ||
                  eState == xSKmDoorState::SelfClosing))
                return false;
            if (m_iRequiredDoorStatus == xSDoorStatus::Opened &&
                !(eState == xSKmDoorState::Open || eState == xSKmDoorState::HeroOpening ||
                  eState == xSKmDoorState::SelfOpening))
                return false;
        }
    }
    // One camera with an active stage is enough. An empty list sets no requirement, but a list
    // whose entries are all null or unresolved refuses the zone.
    if (m_bCameraRequired && !m_vpCameras.IsEmpty())
    {
        for (xCKmClickableZoneCamera const* pCamera : m_vpCameras)
        {
            xCCameraGameObject const* const pObject = pCamera ? pCamera->m_pCamera.GetResolved() : nullptr;
            if (pObject && pObject->IsStageActive())
                return true;
        }
        return false;
    }
    return true;
}

bool xCKmClickableZoneGo::IntersectsSegment(xCVec3 const& start, xCVec3 const& end, float* fraction) const
{
    // An inactive zone returns before the box test and leaves fraction untouched.
    if (!_IsActive())
        return false;
    xCOBox3 oBox;
    GetWorldOBox(oBox);
    return oBox.IntersectsSegment(start, end, fraction);
}

// On success the result replaces m_v3Destination and m_v3Facing, so callers read it through
// GetDestinationPoint and GetFacingPoint. On false both keep their earlier values.
bool xCKmClickableZoneGo::ComputePathfindingOutputWithDoor(xCVec3 const& point)
{
    xIKmTouchDoor const* const pDoor = GetDoor();
    if (!m_bDoorPathfinding || !pDoor || !pDoor->HasTouchSettings())
        return false;
    bool bFront = false;
    bool bBack = false;
    pDoor->DetectTouchSide(point, bFront, bBack);
    if (!bFront && !bBack)
        return false;
    // Neither side was ruled out above, so a false bFront means the back here; if both sides are
    // reported, the front wins.
    pDoor->ComputeBestHeroPosition(bFront, m_v3Destination, m_v3Facing);
    return true;
}

xIMetaType const* xCKmClickableZoneGo::GetGoStateType() const
{
    return xCTRegisterClass<xCKmClickableZoneGoState>::MetaClass();
}

void xCKmClickableZoneGo::SaveGoState(xIGoState& state) const
{
    // A state of another class is ignored. Only the script flag is saved, as the door and camera
    // conditions are worked out afresh.
    if (auto* const pState = dynamic_cast<xCKmClickableZoneGoState*>(&state))
        pState->m_bIsActive = m_bActive;
}

void xCKmClickableZoneGo::LoadGoState(xIGoState const& state)
{
    if (auto const* const pState = dynamic_cast<xCKmClickableZoneGoState const*>(&state))
        m_bActive = pState->m_bIsActive;
}

void xCKmClickableZoneGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM clickableZone state"_xs).Version(1, c_uStateMinor);
    xMETA_ATTRIBUTE(oClass, 220371455, m_bIsActive);
}

bool xCKmClickableZoneGoState::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_bIsActive, "");
}
