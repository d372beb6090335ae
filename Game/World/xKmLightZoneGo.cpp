// The placed light zone: its class, stored form, start and stop, its moves
// and its saved state.
#include "Game/World/xKmLightZoneGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/App/xKmIcons.h"
#include "Game/Props/xKmGameCategory.h"

#include <cmath>

// Ties a placed object to the light-zone record it embeds. Until the start the record's frame
// follows the object's initial matrix; GameStart copies it once more and makes its axes unit
// length, and from then on SetPos and SetRot edit the frame directly. Activate enables the record
// and links it into the scene, Deactivate undoes both, and the script methods and the saved state
// go through this pair. While linked, the setters that change the frame or the extent also tell
// the scene to drop the bounds it keeps.
xREGISTER_CLASS(xCKmLightZoneGo);
xREGISTER_CLASS(xCKmLightZoneGoState);

namespace
{
char const* const c_szTag = "xKmLightZoneGo";
// Both minors are tied to the version branches in the Serialize methods: a new stored field needs
// a higher minor and a branch that skips it for older data.
constexpr xUInt16 c_uZoneMinor = 2;
constexpr xUInt16 c_uStateMinor = 2;
// A move is more than this on one axis, or more than its square overall.
constexpr float c_fMoveAxis = 0.01f;
constexpr float c_fMoveSquared = 0.0001f;

// Saving reports the current minor, so each version branch writes its field; loading reports the
// minor the data was stored with.
xUInt32 LoadedMinor(xISerializer& serializer, xUInt32 classId, xUInt16 current)
{
    return serializer.IsSaving() ? xUInt32(current) : serializer.GetLoadedClassInfo(classId).GetMinorVersion();
}
} // namespace

void xCKmLightZoneGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM light zone"_xs).Icon(xIcons::KmLightZone).Version(1, c_uZoneMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 46002443, m_bInitiallyActive).SetLabel("Active on start"_xs);
    xMETA_ATTRIBUTE(oClass, 153765556, m_bDoNotRepelWhenMoving);
    xMETA_METHOD(oClass, 46002444, Sc_SetActive, "Activated"_xs).SetHelp("Activate or deactivate this light zone"_xs);
    auto& rActivate = xMETA_METHOD(oClass, 46002446, Sc_Activate);
    rActivate.SetIcon(xIcons::Enable);
    rActivate.SetHelp("Activate this light zone"_xs);
    auto& rDeactivate = xMETA_METHOD(oClass, 46002447, Sc_Deactivate);
    rDeactivate.SetIcon(xIcons::Disable);
    rDeactivate.SetHelp("Deactivate this light zone"_xs);
    xMETA_METHOD(oClass, 46002438, Sc_Toggle).SetHelp("Toggle this light zone"_xs);
    xMETA_METHOD(oClass, 46002445, Sc_IsActive).SetHelp("Get whether this light zone is currently active"_xs);
}

// The record is enabled by default; it is switched off here to agree with m_bActive until Activate
// runs.
xCKmLightZoneGo::xCKmLightZoneGo() { m_oZone.m_bEnabled = false; }

xCKmLightZoneGo::~xCKmLightZoneGo()
{
    // The scene's list links a record that lives inside this object, so the record must leave the
    // list before the object's memory goes.
    if (m_bActive)
        Deactivate();
}

// Null without a scene or when the scene is of another class; Activate then enables the zone
// without linking it.
xCKmGameScene* xCKmLightZoneGo::_GetKmScene() const { return dynamic_cast<xCKmGameScene*>(GetScene()); }

float xCKmLightZoneGo::_GetSceneTime() const { return GetScene() ? GetScene()->GetGameTime().m_fTotal : 0.0f; }

bool xCKmLightZoneGo::Serialize(xISerializer& serializer)
{
    // The fields are read in the order they were added. Minor 0 data ends after the initially
    // active flag, minor 1 adds the rotation and minor 2 the repel flag; a field the data lacks
    // keeps the value it had.
    xUInt32 const uMinor = LoadedMinor(serializer, c_u32MetaClassId, c_uZoneMinor);
    if (!xCMatrixGo::Serialize(serializer) || !m_oZone.m_oExtent.Serialize(serializer, "") ||
        !serializer.Serialize(m_oZone.m_fSanityFlow, "") || !serializer.Serialize(m_bInitiallyActive, ""))
        return false;
    if (uMinor >= 1 && !m_qCurRot.Serialize(serializer, ""))
        return false;
    if (uMinor >= 2 && !serializer.Serialize(m_bDoNotRepelWhenMoving, ""))
        return false;
    // Before the start the placed matrix decides the frame, replacing the one just read with the
    // extent. Once started, the live frame is left alone.
    if (!m_bStarted)
        _CopyMatrixToZone();
    return true;
}

void xCKmLightZoneGo::GameStart()
{
    xCMatrixGo::GameStart();
    _CopyMatrixToZone();
    // The zone's frame must be orthonormal for containment and pushes; a row
    // too short to divide by keeps the unit axis of its place.
    xCMatrix4& rTransform = m_oZone.m_oExtent.m_m4Transform;
    // A row (0, 0, 2) has a squared length of 4 and is multiplied by 0.5 to give (0, 0, 1), so a
    // scale held in the placed matrix does not enlarge the zone in play.
    for (xUInt uRow = 0; uRow < 3; ++uRow)
    {
        xCVec3 const vRow = rTransform.GetRow(uRow);
        float const fSquared = vRow.m_fX * vRow.m_fX + vRow.m_fY * vRow.m_fY + vRow.m_fZ * vRow.m_fZ;
        // The limit is on the squared length: it stands for a row shorter than 0.000001.
        if (fSquared > 1e-12f)
            rTransform.SetRow(uRow, vRow * (1.0f / std::sqrt(fSquared)));
        else
        {
            xLog(xSLogLevel::Error, c_szTag, "light zone %s: axis row %u has no length, a unit axis is kept",
                 GetGoName().Sz(), unsigned(uRow));
            rTransform.SetRow(uRow, xCMatrix4::Identity.GetRow(uRow));
        }
    }
    // The copy above told the scene before the rows were changed, so a zone that is already linked
    // must tell it again.
    _TellSceneZoneMoved();
    m_bStarted = true;
    // Does nothing if the zone was switched on before the start, so the record is not linked
    // twice.
    if (m_bInitiallyActive)
        Activate();
    // The flag is turned into a mode here, at the start; changing the flag afterwards does not by
    // itself change the mode.
    m_oZone.m_eRepelMode = m_bDoNotRepelWhenMoving ? xCKmLightZone::eRepelWhenStill : xCKmLightZone::eRepelAlways;
}

void xCKmLightZoneGo::GameStop()
{
    if (m_bActive)
        Deactivate();
    // From here the initial setters drive the frame again. The frame itself keeps its last place
    // until one of them or the next start copies the matrix.
    m_bStarted = false;
    xCMatrixGo::GameStop();
}

void xCKmLightZoneGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCExtentUnion const& rExtent = m_oZone.m_oExtent.m_oExtent;
    if (info.m_bRunTimeState)
    {
        if (m_bStarted)
            rExtent.DebugDraw3d(renderer, m_oZone.m_oExtent.m_m4Transform,
                                xCImDrawOpt(m_bActive ? xColors::White : xColors::Gray));
        return;
    }
    // The editor draws with the placed matrix, while the branch above uses the live frame, which
    // may have moved since the start.
    if (info.m_bHighlighted || info.m_bSelected)
        rExtent.DebugDraw3d(renderer, m_m4Initial, info.m_oDrawOpt);
    else
        rExtent.DebugDraw2d(renderer, m_m4Initial, xCImDrawOpt(m_bInitiallyActive ? xColors::White : xColors::Gray));
}

void xCKmLightZoneGo::GetWorldOBox(xCOBox3& box) const { m_oZone.m_oExtent.ComputeBounding(box); }

void xCKmLightZoneGo::SetInitialPos(xCVec3 const& pos)
{
    xCMatrixGo::SetInitialPos(pos);
    // After the start a new initial position must not pull the zone away from where SetPos has put
    // it.
    if (!m_bStarted)
        _CopyMatrixToZone();
}

void xCKmLightZoneGo::SetInitialRot(xCQuaternion const& rot)
{
    xCMatrixGo::SetInitialRot(rot);
    if (!m_bStarted)
    {
        _CopyMatrixToZone();
        // GetRot returns this member rather than reading the frame, so it must be set along with
        // the matrix.
        m_qCurRot = rot;
    }
}

void xCKmLightZoneGo::SetPos(xCVec3 const& pos)
{
    // The old position is read from the frame, so this must come before SetTranslation overwrites
    // it.
    xCVec3 const vOld = GetPos();
    xCVec3 const vDelta = pos - vOld;
    float const fSquared = vDelta.m_fX * vDelta.m_fX + vDelta.m_fY * vDelta.m_fY + vDelta.m_fZ * vDelta.m_fZ;
    // A step of 0.008 on both x and z passes no axis limit, but its square sum of 0.000128 is over
    // 0.0001 and counts as a move. Each call is measured from the previous position, so a step of
    // 0.005 on one axis is not a move, however often it is repeated.
    if (std::fabs(vDelta.m_fX) > c_fMoveAxis || std::fabs(vDelta.m_fY) > c_fMoveAxis ||
        std::fabs(vDelta.m_fZ) > c_fMoveAxis || fSquared > c_fMoveSquared)
        m_oZone.SetJustMoved(_GetSceneTime());
    m_oZone.m_oExtent.m_m4Transform.SetTranslation(pos);
    _TellSceneZoneMoved();
}

// A turn alone is not a move: only position changes hold back the repulsion.
void xCKmLightZoneGo::SetRot(xCQuaternion const& rot)
{
    m_oZone.m_oExtent.m_m4Transform.SetOrientation(rot);
    m_qCurRot = rot;
    _TellSceneZoneMoved();
}

void xCKmLightZoneGo::Scale(xCVec3 const& scale)
{
    // The size goes into the extent and not into the frame, whose axis rows must stay unit length
    // for containment and pushes.
    m_oZone.m_oExtent.m_oExtent.Scale(scale);
    _TellSceneZoneMoved();
}

void xCKmLightZoneGo::_CopyMatrixToZone()
{
    // Replaces the whole frame, including any move or turn made in play, so callers other than
    // GameStart check m_bStarted first.
    m_oZone.m_oExtent.m_m4Transform = m_m4Initial;
    _TellSceneZoneMoved();
}

void xCKmLightZoneGo::_TellSceneZoneMoved() const
{
    // The pointer is set only while the zone is active; an unlinked zone has no scene to tell.
    if (m_pLinkedScene)
        m_pLinkedScene->InvalidateLightZoneBounds();
}

void xCKmLightZoneGo::Activate()
{
    if (m_bActive)
        return;
    // The flag is set even when there is no scene to link to, so a second call returns early and
    // Deactivate still has its work to do.
    m_bActive = true;
    m_oZone.m_bEnabled = true;
    m_pLinkedScene = _GetKmScene();
    if (m_pLinkedScene)
        m_pLinkedScene->RegisterLightZone(m_oZone);
}

void xCKmLightZoneGo::Deactivate()
{
    if (!m_bActive)
        return;
    if (m_pLinkedScene)
        m_pLinkedScene->UnregisterLightZone(m_oZone);
    // Cleared after the record has left the list, so later moves no longer reach that scene.
    m_pLinkedScene = nullptr;
    m_oZone.m_bEnabled = false;
    m_bActive = false;
}

void xCKmLightZoneGo::Sc_SetActive(bool active)
{
    if (active == m_bActive)
        return;
    if (active)
        Activate();
    else
        Deactivate();
}

void xCKmLightZoneGo::Sc_Activate() { Activate(); }

void xCKmLightZoneGo::Sc_Deactivate() { Deactivate(); }

void xCKmLightZoneGo::Sc_Toggle()
{
    if (m_bActive)
        Deactivate();
    else
        Activate();
}

xIMetaType const* xCKmLightZoneGo::GetGoStateType() const
{
    return xCTRegisterClass<xCKmLightZoneGoState>::MetaClass();
}

void xCKmLightZoneGo::SaveGoState(xIGoState& state) const
{
    // A state of another class is left untouched.
    auto* const pState = dynamic_cast<xCKmLightZoneGoState*>(&state);
    if (!pState)
        return;
    xCVec3 const vPos = GetPos();
    xCVec3 const vInitial = GetInitialPos();
    xCQuaternion const qInitial = GetInitialRot();
    // The comparison is exact: the smallest difference saves the place. An unmoved zone stores
    // only the false flag, and loading then leaves the zone where it stands.
    pState->m_bSavedPosRot = vPos.m_fX != vInitial.m_fX || vPos.m_fY != vInitial.m_fY || vPos.m_fZ != vInitial.m_fZ ||
                             m_qCurRot.m_fX != qInitial.m_fX || m_qCurRot.m_fY != qInitial.m_fY ||
                             m_qCurRot.m_fZ != qInitial.m_fZ || m_qCurRot.m_fW != qInitial.m_fW;
    if (pState->m_bSavedPosRot)
    {
        pState->m_v3CurPos = vPos;
        pState->m_qCurRot = m_qCurRot;
    }
    pState->m_bVisible = IsVisible();
    pState->m_bActive = m_bActive;
}

void xCKmLightZoneGo::LoadGoState(xIGoState const& state)
{
    auto const* const pState = dynamic_cast<xCKmLightZoneGoState const*>(&state);
    if (!pState)
        return;
    if (pState->m_bSavedPosRot)
    {
        // The place is restored before the activation, so a zone switched on below is linked where
        // it was saved. A jump beyond the move limits also counts as a move and holds back a zone
        // in the still mode for 0.2.
        SetPos(pState->m_v3CurPos);
        SetRot(pState->m_qCurRot);
    }
    SetVisible(pState->m_bVisible);
    Sc_SetActive(pState->m_bActive);
}

void xCKmLightZoneGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM light zone state"_xs).Version(1, c_uStateMinor);
    xMETA_ATTRIBUTE(oClass, 4711, m_v3CurPos);
    xMETA_ATTRIBUTE(oClass, 4712, m_qCurRot);
    xMETA_ATTRIBUTE(oClass, 4713, m_bSavedPosRot);
    xMETA_ATTRIBUTE(oClass, 4708, m_bVisible);
    xMETA_ATTRIBUTE(oClass, 4709, m_bActive);
}

bool xCKmLightZoneGoState::Serialize(xISerializer& serializer)
{
    xUInt32 const uMinor = LoadedMinor(serializer, c_u32MetaClassId, c_uStateMinor);
    if (!xISerializable::Serialize(serializer) || !serializer.Serialize(m_bVisible, "") ||
        !serializer.Serialize(m_bActive, ""))
        return false;
    // The oldest records hold no place: nothing of it is restored.
    if (uMinor == 0)
    {
        m_bSavedPosRot = false;
        return true;
    }
    if (!m_v3CurPos.Serialize(serializer, "") || !m_qCurRot.Serialize(serializer, ""))
        return false;
    // These records end after the rotation and have no flag to read; reading one would take data
    // that belongs to whatever follows.
    if (uMinor == 1)
    {
        m_bSavedPosRot = true;
        return true;
    }
    return serializer.Serialize(m_bSavedPosRot, "");
}
