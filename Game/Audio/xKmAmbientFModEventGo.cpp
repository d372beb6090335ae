// Ambient sound objects, their event type and their saved state.
#include "Game/Audio/xKmAmbientFModEventGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Game/App/xKmIcons.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Scene/xKmGameScene.h"

// Watches one target from GameUpdate and turns its crossing of the object's volume into start and
// stop requests to the scene. The target's position is taken into the object's frame through three
// axes cached from the initial rotation, tested against the extent, and compared with the previous
// answer kept in m_bInside. The event is initialised at registration, then stopped and terminated
// at unregistration. The saved state carries the activity alone, so a loaded object treats its
// target as outside until the next update.
xREGISTER_CLASS(xCKmAmbientFModEvent);
xREGISTER_CLASS(xCKmAmbientFModEventGo);
xREGISTER_CLASS(xCKmAmbientFModEventGoState);

// ---------------------------------------------------------------------------
// The event

void xCKmAmbientFModEvent::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 0x4651u, m_bStartEventEvenIfAlreadyPlaying).SetLabel("Re-start if playing"_xs);
    auto& rImmediate = xMETA_ATTRIBUTE(oClass, 0x4652u, m_bImmediateStop);
    rImmediate.SetLabel("Immediate stop"_xs);
    rImmediate.SetHelp("If true, no fade-off is applied, event is immediately stopped when called"_xs);
}

bool xCKmAmbientFModEvent::Serialize(xISerializer& serializer)
{
    return xCFModDataDrivenEvent::Serialize(serializer) &&
           serializer.Serialize(m_bStartEventEvenIfAlreadyPlaying, "m_bStartEventEvenIfAlreadyPlaying");
}

void xCKmAmbientFModEvent::Copy(xCFModEvent const& other)
{
    xCFModDataDrivenEvent::Copy(other);
    // The two options exist only in ambient events. Copying from another kind of event takes the
    // shared part and leaves this event's own options as they were.
    if (auto const* const pAmbient = dynamic_cast<xCKmAmbientFModEvent const*>(&other))
    {
        m_bStartEventEvenIfAlreadyPlaying = pAmbient->m_bStartEventEvenIfAlreadyPlaying;
        m_bImmediateStop = pAmbient->m_bImmediateStop;
    }
}

void xCKmAmbientFModEvent::Start(xCKmGameScene& scene) { scene.StartAmbientEvent(*this, m_bStartEventEvenIfAlreadyPlaying); }

void xCKmAmbientFModEvent::Stop(xCKmGameScene& scene) { scene.StopAmbientEvent(*this, m_bImmediateStop); }

// Passes true whatever m_bImmediateStop says, so a caller can cut the sound without changing the
// option.
void xCKmAmbientFModEvent::StopImmediate(xCKmGameScene& scene) { scene.StopAmbientEvent(*this, true); }

// ---------------------------------------------------------------------------
// The object

void xCKmAmbientFModEventGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM ambient FMod event"_xs).Icon(xIcons::KmFMod).Version(1, 1);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xMETA_ATTRIBUTE(oClass, 0x472Du, m_bActiveOnStart).SetLabel("Active on start"_xs);
    xMETA_ATTRIBUTE(oClass, 0x4736u, m_bStopEventWhenTargetLeaves).SetLabel("Stop when target leaves"_xs);
    xMETA_ATTRIBUTE(oClass, 0x472Fu, m_pTarget).SetLabel("Detected target"_xs);
    xMETA_ATTRIBUTE(oClass, 0x4730u, m_oEvent).SetLabel("Event"_xs);
    xMETA_ATTRIBUTE(oClass, 0x4735u, m_oExtent).SetLabel("Extent"_xs);
    xMETA_METHOD(oClass, 0x4731u, Sc_Activate);
    xMETA_METHOD(oClass, 0x4732u, Sc_Deactivate);
    xMETA_METHOD(oClass, 0x4733u, Sc_SetActive, "Active"_xs);
}

xCKmAmbientFModEventGo::xCKmAmbientFModEventGo()
    : m_pTarget(*this, xSGoPtrContext::eDefault), m_oExtent(xCVec3(1.0f, 0.5f, 1.0f))
{
    // The target is watched by polling in GameUpdate, so the object has to ask for updates.
    SetGameUpdatable(true);
}

// Gives null when the object has no scene or the scene is of another kind; the callers test for
// it.
xCKmGameScene* xCKmAmbientFModEventGo::_GetKmScene() const { return dynamic_cast<xCKmGameScene*>(GetScene()); }

bool xCKmAmbientFModEventGo::Serialize(xISerializer& serializer)
{
    // Saving and loading share this chain, so both go through the fields in the same order. The
    // first failure ends it, and a failed load returns before the axes are recomputed.
    if (!xCPosRotGo::Serialize(serializer) || !serializer.Serialize(m_bActiveOnStart, "m_bActiveOnStart") ||
        !serializer.Serialize(m_bStopEventWhenTargetLeaves, "m_bStopEventWhenTargetLeaves") ||
        !m_pTarget.Serialize(serializer, "m_pTarget") || !serializer.Serialize(m_oEvent, "m_oEvent") ||
        !m_oExtent.Serialize(serializer, "m_oExtent"))
        return false;
    // The axes are not stored; they follow from the rotation that has just been read.
    if (!serializer.IsSaving())
        _ComputeAxes();
    return true;
}

void xCKmAmbientFModEventGo::BuildShortName(xCTString<char>& name) const
{
    // The object's own name wins, then the event's, then the base class's.
    if (!GetGoName().IsEmpty())
    {
        name.Assign(GetGoName());
        return;
    }
    // Cleared first, so that the test below sees whether the event supplied a name and not what
    // the caller had left in the string.
    name.Assign(""_xs);
    m_oEvent.BuildShortName(name);
    if (name.IsEmpty())
        xCPosRotGo::BuildShortName(name);
}

void xCKmAmbientFModEventGo::_ComputeAxes()
{
    // The object's local axes as world directions, kept so that GameUpdate needs three dot
    // products and no rotation. They must be recomputed whenever m_qInitialRot changes.
    m_v3Right = m_qInitialRot.TransformVector(xCVec3::UnitX);
    m_v3Up = m_qInitialRot.TransformVector(xCVec3::UnitY);
    m_v3At = m_qInitialRot.TransformVector(xCVec3::UnitZ);
}

void xCKmAmbientFModEventGo::SetInitialRot(xCQuaternion const& rot)
{
    // The base stores the new rotation first, since the axes are computed from it.
    xCPosRotGo::SetInitialRot(rot);
    _ComputeAxes();
}

xCMatrix4 xCKmAmbientFModEventGo::_GetFrame() const
{
    xCMatrix4 m4Frame = xCMatrix4::Identity;
    m4Frame.SetRow(0, m_v3Right);
    m4Frame.SetRow(1, m_v3Up);
    m4Frame.SetRow(2, m_v3At);
    m4Frame.SetTranslation(m_v3InitialPos);
    return m4Frame;
}

void xCKmAmbientFModEventGo::GetWorldOBox(xCOBox3& box) const
{
    xCBox3 oLocal;
    m_oExtent.ComputeBounding(oLocal);
    box = xCOBox3(_GetFrame(), oLocal);
}

void xCKmAmbientFModEventGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCPosRotGo::DebugDraw(renderer, info);
    if (info.m_bRunTimeState)
    {
        xCColor const oColour = !m_bActive ? xCColor(0.5f, 0.5f, 0.5f, 1.0f)
                                : m_bInside ? xCColor(1.0f, 1.0f, 0.0f, 1.0f)
                                            : xCColor(0.0f, 1.0f, 0.0f, 1.0f);
        m_oExtent.DebugDraw3d(renderer, _GetFrame(), xCImDrawOpt(info.m_oDrawOpt, oColour));
        return;
    }
    renderer.DrawIcon(xIcons::KmFMod, m_v3InitialPos, 1.0f, info.m_oColor);
    m_oExtent.DebugDraw3d(renderer, _GetFrame(), info.m_oDrawOpt);
}

void xCKmAmbientFModEventGo::OnGameRegister()
{
    xCPosRotGo::OnGameRegister();
    _ComputeAxes();
    m_oEvent.Initialize();
    // The result is dropped; the call is made to have the target looked up now.
    m_pTarget.Get();
}

void xCKmAmbientFModEventGo::OnPostGameRegister()
{
    xCPosRotGo::OnPostGameRegister();
    // A target that registered after this object could not be found in OnGameRegister, so the
    // pointer looks again here.
    m_pTarget.SceneChanged();
}

void xCKmAmbientFModEventGo::OnGameUnregister()
{
    xCPosRotGo::OnGameUnregister();
    m_pTarget.Unresolve();
    // The event is stopped before it is terminated. Without a scene of the right kind the stop is
    // left out, but the event is still terminated.
    if (m_oEvent.IsInitialized())
    {
        if (xCKmGameScene* const pScene = _GetKmScene())
            m_oEvent.Stop(*pScene);
        m_oEvent.Terminate();
    }
}

void xCKmAmbientFModEventGo::GameStart()
{
    xCPosRotGo::GameStart();
    // Each start goes back to the option, dropping what Sc_Activate or Sc_Deactivate set before.
    // With the inside flag cleared, a target already standing in the volume counts as entering at
    // the first active update.
    m_bActive = m_bActiveOnStart;
    m_bInside = false;
}

void xCKmAmbientFModEventGo::GameStop() { xCPosRotGo::GameStop(); }

void xCKmAmbientFModEventGo::GameUpdate(xSTime const& time)
{
    xCPosRotGo::GameUpdate(time);
    // Returning here, or below without a target, leaves m_bInside as it was. If the object is
    // deactivated with the target inside and activated again with it still there, the event is not
    // started again; if the target left meanwhile, the leaving is noticed at the first active
    // update.
    if (!m_bActive)
        return;
    xCGameObject* const pTarget = m_pTarget.Get();
    if (!pTarget)
        return;
    xCVec3 const v3Delta = pTarget->GetPos() - m_v3InitialPos;
    // Dot products with the axes undo the object's rotation. With right (0, 0, -1), up (0, 1, 0)
    // and at (1, 0, 0), an offset of (2, 0, 1) becomes (-1, 0, 2) in the object's frame.
    xCVec3 const v3Local(v3Delta.Dot(m_v3Right), v3Delta.Dot(m_v3Up), v3Delta.Dot(m_v3At));
    bool const bInside = m_oExtent.ContainsPoint(v3Local);
    xCKmGameScene* const pScene = _GetKmScene();
    // Acts on the change from outside to inside, not on being inside, so the restart option does
    // not restart the event at every update.
    if (pScene && bInside && !m_bInside)
        pScene->StartAmbientEvent(m_oEvent, m_oEvent.m_bStartEventEvenIfAlreadyPlaying);
    if (pScene && !bInside && m_bInside && m_bStopEventWhenTargetLeaves)
        pScene->StopAmbientEvent(m_oEvent, m_oEvent.m_bImmediateStop);
    // Recorded even without a scene, so a crossing made then is not reported later.
    m_bInside = bInside;
}

xIMetaType const* xCKmAmbientFModEventGo::GetGoStateType() const
{
    return xCTRegisterClass<xCKmAmbientFModEventGoState>::MetaClass();
}

void xCKmAmbientFModEventGo::SaveGoState(xIGoState& state) const
{
    // A state of another class is ignored, here and in LoadGoState.
    if (auto* const pState = dynamic_cast<xCKmAmbientFModEventGoState*>(&state))
        pState->m_bActive = m_bActive;
}

void xCKmAmbientFModEventGo::LoadGoState(xIGoState const& state)
{
    if (auto const* const pState = dynamic_cast<xCKmAmbientFModEventGoState const*>(&state))
    {
        m_bActive = pState->m_bActive;
        // A target that is inside when the state is loaded counts as entering again, so an active
        // object asks the scene for its event at the next update.
        m_bInside = false;
    }
}

// ---------------------------------------------------------------------------
// The saved state

void xCKmAmbientFModEventGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM ambient FMod event state"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x8D8177Au, m_bActive);
}

bool xCKmAmbientFModEventGoState::Serialize(xISerializer& serializer)
{
    return xIGoState::Serialize(serializer) && serializer.Serialize(m_bActive, "m_bActive");
}
