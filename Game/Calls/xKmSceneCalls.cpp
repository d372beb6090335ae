// The mesh-animation, ambient-sound, master-level, pop-state and sanity level calls.
#include "Game/Calls/xKmSceneCalls.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Game/Levels/xGameStateStack.h"
#include "Common/Game/Logic/xGoPtrCheck.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Game/Calls/xKmCallSupport.h"
#include "Game/Props/xKmMeshGo.h"
#include "Game/Scene/xKmGameScene.h"

// These calls play an animation on a mesh, start or stop ambient sound, change the master level,
// pop the top game state and force the sanity ratio. Except for the mesh animation, which resolves
// its own target, they reach the running game through xKmGetCallScene and do nothing when it
// returns null. Two of them hold something between register and unregister: the animation call a
// resource handle, the ambient start call its event and the scene it was started in.
xREGISTER_CLASS(xCKmPlayMeshAnimCall);
xREGISTER_CLASS(xCKmStartAmbientFModEventCall);
xREGISTER_CLASS(xCKmStopAnyAmbientFModEventCall);
xREGISTER_CLASS(xCKmSetMasterLevelCall);
xREGISTER_CLASS(xCKmPopGameStateCall);
xREGISTER_CLASS(xCKmForceSanityCall);

// ---------------------------------------------------------------------------
// Mesh animation.

void xCKmPlayMeshAnimCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Play mesh anim"_xs).Version(1, 0).Icon("Editor/Icon/anim-16.png"_xs);
    xMETA_ATTRIBUTE(oClass, 0x065EB299, m_oAnim);
    xMETA_ATTRIBUTE(oClass, 0x065EB29B, m_pMesh);
    xMETA_ATTRIBUTE(oClass, 0x065EB2A4, m_fBlendTime).SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 0x065EB44F, m_bLoop);
    xMETA_ATTRIBUTE(oClass, 0x065EB450, m_fPlaySpeed).SetUnit(xCUnit::Ratio);
}

xCKmPlayMeshAnimCall::xCKmPlayMeshAnimCall() : m_pMesh(*this, xSGoPtrContext::eDefault) { m_pMesh.ClearTargetName(); }

bool xCKmPlayMeshAnimCall::Serialize(xISerializer& serializer)
{
    // The stream holds the speed before the loop flag, while the attributes above list them the
    // other way round. The order here is the one saved data depends on.
    return xIGameCall::Serialize(serializer) && m_oAnim.Serialize(serializer, "") &&
           m_pMesh.Serialize(serializer, "") && serializer.Serialize(m_fBlendTime, "") &&
           serializer.Serialize(m_fPlaySpeed, "") && serializer.Serialize(m_bLoop, "");
}

void xCKmPlayMeshAnimCall::Call()
{
    xCKmMeshGo* const pMesh = m_pMesh.Get();
    // The mesh is looked up at call time, so one that cannot be resolved now may still be found by
    // a later call.
    if (!pMesh || m_oAnim.IsEmpty())
        return;
    // Another reference only when it is loaded already.
    m_hAnim = xCAnimation::Request(m_oAnim, xCRscRequest::Default);
    pMesh->PlayAnim(m_oAnim, 0.0f, m_fBlendTime, m_bLoop, m_fPlaySpeed);
}

void xCKmPlayMeshAnimCall::BuildShortName(xCTString<char>& name) const { name = m_oAnim.GetPath(); }

void xCKmPlayMeshAnimCall::OnGameRegister()
{
    // Requesting the animation at registration lets loading begin before the first Call. The
    // handle keeps the reference until OnGameUnregister.
    if (!m_oAnim.IsEmpty())
        m_hAnim = xCAnimation::Request(m_oAnim, xCRscRequest::Default);
}

// Gives back the reference taken at registration or by the latest Call.
void xCKmPlayMeshAnimCall::OnGameUnregister() { m_hAnim.Release(); }

void xCKmPlayMeshAnimCall::GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source)
{
    if (kind != xSGameCheck::ePreStart)
        return;
    xIGameAtom const* const pSource = xKmGetCallCheckSource(*this, source);
    // The two checks are independent, so one pass can report both a missing animation and a bad
    // mesh link. Either of them would make Call return without playing.
    if (m_oAnim.IsEmpty())
        report.AddEntry(xSGameReportLevel::eWarning, "Play mesh Anim Call has no animation"_xs, 0, pSource);
    xWarnIfGoPtrEmptyOrNotFound(report, m_pMesh, "Play mesh Anim Call mesh ptr"_xs, 0, pSource);
}

// ---------------------------------------------------------------------------
// Ambient sound.

void xCKmStartAmbientFModEventCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Start ambient FMod event"_xs).Version(1, 1).Icon("Editor/Icon/icon_km_fmod_32.png"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0000203F, m_oEvent);
}

bool xCKmStartAmbientFModEventCall::Serialize(xISerializer& serializer)
{
    return xIGameCall::Serialize(serializer) && serializer.Serialize(m_oEvent, "");
}

void xCKmStartAmbientFModEventCall::Call()
{
    xCKmGameScene* const pScene = xKmGetCallScene(*this);
    // An event without a description is not started, and m_pStartedScene then keeps its earlier
    // value.
    if (!pScene || !m_oEvent.GetDesc())
        return;
    m_oEvent.Start(*pScene);
    // Remembered so that unregistering stops the event in the scene that started it, without
    // having to look the scene up again at that point.
    m_pStartedScene = pScene;
}

// Paired with Terminate in OnGameUnregister, so the event is set up for as long as the call is
// registered.
void xCKmStartAmbientFModEventCall::OnGameRegister() { m_oEvent.Initialize(); }

void xCKmStartAmbientFModEventCall::OnGameUnregister()
{
    // Null when no start has gone through since registration; the stop is then skipped and the
    // event is just terminated.
    if (m_pStartedScene)
    {
        // The stop has to come before Terminate, while the event is still set up. Clearing the
        // pointer afterwards keeps a second unregister from reaching a scene that may be gone.
        m_pStartedScene->StopAmbientEvent(m_oEvent, false);
        m_pStartedScene = nullptr;
    }
    m_oEvent.Terminate();
}

void xCKmStopAnyAmbientFModEventCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Stop any ambient FMod event"_xs).Icon("Editor/Icon/icon_km_fmod_32.png"_xs);
}

bool xCKmStopAnyAmbientFModEventCall::Serialize(xISerializer& serializer)
{
    return xIGameCall::Serialize(serializer) && serializer.Serialize(m_bImmediate, "");
}

void xCKmStopAnyAmbientFModEventCall::Call()
{
    // No event is named here, so this call is not tied to any particular start call; the scene
    // decides what to stop.
    if (xCKmGameScene* const pScene = xKmGetCallScene(*this))
        pScene->StopAnyAmbientEvent(m_bImmediate);
}

// ---------------------------------------------------------------------------
// Master level, game state, sanity.

void xCKmSetMasterLevelCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM Set master level"_xs).Icon("Editor/Icon/icon_km_level_32.png"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0674B4FE, m_oLevelRef);
}

bool xCKmSetMasterLevelCall::Serialize(xISerializer& serializer)
{
    return xIGameCall::Serialize(serializer) && m_oLevelRef.Serialize(serializer, "");
}

void xCKmSetMasterLevelCall::Call()
{
    xCKmGameScene* const pScene = xKmGetCallScene(*this);
    if (!pScene)
        return;
    xCTVector<xCResourceRef> const& rMasters = pScene->GetStreamer().GetMasterLevels();
    // A level that is already among the masters makes the call a no-op. With masters A and B, a
    // call for B returns at i = 1 and A stays as it is; a call for C runs through the loop and
    // asks for the change. Firing the same call again once its level is a master therefore does
    // not restart the change.
    for (unsigned i = 0; i < rMasters.GetCount(); ++i)
        if (rMasters[i] == m_oLevelRef)
            return;
    pScene->AsyncChangeMasterLevel(m_oLevelRef);
}

void xCKmSetMasterLevelCall::BuildShortName(xCTString<char>& name) const { name = m_oLevelRef.GetPath(); }

void xCKmPopGameStateCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Pop game state"_xs).Icon("Editor/Icon/delete.png"_xs);
}

void xCKmPopGameStateCall::Call()
{
    xCKmGameScene* const pScene = xKmGetCallScene(*this);
    xIGame* const pGame = pScene ? pScene->GetGame() : nullptr;
    if (!pGame)
        return;
    // The state popped is whichever one is on top when the call fires, which need not be the one
    // that runs the scene. An empty stack is left alone.
    if (xIGameState* const pTop = pGame->GetStateStack().GetTop())
        pTop->AskPopThisStateRec();
}

void xCKmPopGameStateCall::BuildShortName(xCTString<char>& name) const { name = "Exit"_xs; }

void xCKmForceSanityCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Force sanity"_xs).Icon("Editor/Icon/icon_km_sanity_32.png"_xs);
    // Bound by reference so that the unit and limits below are set on the registered attribute
    // itself; a plain auto would set them on a copy.
    auto& rValue = xMETA_ATTRIBUTE(oClass, 0x08700AC6, m_fSanityValue);
    rValue.SetUnit(xCUnit::Ratio);
    // The value is a ratio, so 0.25 means a quarter and not 25.
    rValue.SetMin(0.0f);
    rValue.SetMax(1.0f);
}

bool xCKmForceSanityCall::Serialize(xISerializer& serializer)
{
    return xIGameCall::Serialize(serializer) && serializer.Serialize(m_fSanityValue, "");
}

void xCKmForceSanityCall::Call()
{
    if (xCKmGameScene* const pScene = xKmGetCallScene(*this))
        pScene->ForceSanityRatio(m_fSanityValue);
}
