// The details camera: stored form, its six states and four fades, setting the
// view up and tearing it down, turning and scrubbing, pointing at zones, the
// key actions it copies from the game and its saved cinematic time.
#include "Game/Camera/xKmDetailsCameraGo.h"

#include "Common/Animation/Cinematics/xCinematicGo.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Lights/xBaseLightGo.h"
#include "Common/Game/Lights/xSpotLightShadowMaskGo.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUIPictureButton.h"
#include "Game/App/xKmInputs.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Journal/xKmControlsApplied.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Settings/xKmSku.h"
#include "Game/World/xKmInventoryGo.h"
#include "Game/Zones/xKmActionZoneGo.h"

#include <algorithm>
#include <cmath>

xREGISTER_CLASS(xCKmDetailsCameraGo);
xREGISTER_CLASS(xCKmDetailsCameraGoState);

namespace
{
constexpr char const* c_szTag = "xKmDetailsCamera";
using xTDetailsStep =
    xCTGameAtomStep<xCKmDetailsCameraGo, &xCKmDetailsCameraGo::_GameUpdate, xGameAtomSteps::KmDetailsCameraGo>;

// v turned about the unit axis by the angle.
xCVec3 _xRotateAbout(xCVec3 const& v, xCVec3 const& axis, float angle)
{
    // Rodrigues' formula: the part of v across the axis turns, the part along it is kept by the
    // last term. The axis must have length 1, or the result is scaled as well. Example: v = (0, 0,
    // 1) about (0, 1, 0) by a quarter turn gives c = 0 and s = 1, so the result is the cross
    // product (1, 0, 0).
    float const c = std::cos(angle), s = std::sin(angle);
    return v * c + axis.Cross(v) * s + axis * (axis.Dot(v) * (1.0f - c));
}
} // namespace

void xCKmDetailsCameraGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM details Camera"_xs).Icon("Editor/Icon/camera-go.png"_xs).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_METHOD(oClass, 126011248, Sc_Play).SetLabel("Play"_xs);
    xMETA_METHOD(oClass, 126011299, Sc_Stop).SetLabel("Stop"_xs);
    xMETA_METHOD(oClass, 140879212, Sc_StopNow).SetLabel("StopNow"_xs);
}

xCKmDetailsCameraGo::xCKmDetailsCameraGo()
    : m_oStartSignal(*this), m_oEndSignal(*this), m_oMoveStartSignal(*this), m_oMoveStopSignal(*this),
      m_oActivateAction("Detail camera activate"_xs, c_sKmKeyActionsCategory),
      m_oCancelAction("Detail camera cancel"_xs, c_sKmKeyActionsCategory)
{
    // The per-frame work comes from xTDetailsStep, which Play joins and _LeaveStep leaves, so an
    // idle camera costs no general update.
    SetGameUpdatable(false);
    // These six pointers are listed again in OnGameRegister, OnPostGameRegister and
    // OnGameUnregister. A new pointer field has to join all four lists, or it will miss its owner
    // or one of the resolve steps.
    for (xIGoPtr* pPtr : {static_cast<xIGoPtr*>(&m_pSettings), static_cast<xIGoPtr*>(&m_pHeroPlace),
                          static_cast<xIGoPtr*>(&m_pCinematic), static_cast<xIGoPtr*>(&m_pPointer),
                          static_cast<xIGoPtr*>(&m_pShadowMask), static_cast<xIGoPtr*>(&m_pLight)})
        pPtr->_SetOwner(this);
    for (xCTGoPtr<xCKmActionZoneGo>& rZone : m_apActionZones)
        rZone._SetOwner(this);
    m_oModifier.m_eTransitionMode = xECameraTransitionMode::None;
    for (xCInputKeyAction* pAction : {&m_oActivateAction, &m_oCancelAction})
        pAction->SetDisableLowerPriorities(true);
}

xCKmDetailsCameraGo::~xCKmDetailsCameraGo()
{
    // The input module and the controls callback both refer to members of this object, so they
    // have to let go of it before it dies.
    _UnregisterControls();
    // OnGameUnregister clears m_pContext, so the modifier is taken out here only when the object
    // dies while still registered.
    if (m_bModifierInChain && m_pContext)
        m_pContext->GrabRootModifier().RemoveModifier(m_oModifier);
    _DestroyFade();
    if (m_pLayout)
        m_pLayout->DestroyAndDelete();
}

// Stored form.

bool xCKmDetailsCameraGo::Serialize(xISerializer& serializer)
{
    if (_SerializeFields(serializer))
        return true;
    xLog(xSLogLevel::Error, c_szTag, "details camera %s: a field could not be %s", GetGoName().Sz(),
         serializer.IsSaving() ? "written" : "read");
    return false;
}

// Fields are read and written in one fixed sequence, each group guarded by the minor version that
// introduced it. A new field goes after the last one under a higher minor number; putting it in
// the middle would shift every later read of existing data.
bool xCKmDetailsCameraGo::_SerializeFields(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // Saving uses the current minor, so each group is written. Loading uses the stored one: data
    // of minor 5 is read up to m_pHeroPlace, and the zones, the cinematic and all later fields
    // keep the values they had.
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    auto const signal = [&](xCGameCallSignal& rSignal) {
        if (!rSignal.Serialize(serializer, ""))
            return false;
        // PostLoad belongs to reading only; on saving, the signal is already live.
        if (!bSaving)
            rSignal.PostLoad();
        return true;
    };
    // Handles the half-open range [first, last). The zones came in two groups, 0 to 3 with minor 6
    // and 4 to 7 with minor 12, and the second group sits later in the sequence, so one loop over
    // all eight would not match the stored order.
    auto const zones = [&](unsigned first, unsigned last) {
        for (unsigned i = first; i < last; ++i)
            if (!m_apActionZones[i].Serialize(serializer, ""))
                return false;
        return true;
    };
    if (!xCGameObject::Serialize(serializer) || !m_v3CameraPos.Serialize(serializer, "") ||
        !m_qCameraRot.Serialize(serializer, "") || !m_v2MaxTurnAngles.Serialize(serializer, "") ||
        !serializer.Serialize(m_fTurnSpeed, "") || !serializer.Serialize(m_fFov, "") ||
        !serializer.Serialize(m_bStashHero, "") || !m_rrLayout.Serialize(serializer, "") || !signal(m_oStartSignal) ||
        !signal(m_oEndSignal))
        return false;
    if (uMinor >= 1 && !serializer.Serialize(m_fSpare, ""))
        return false;
    if (uMinor >= 2 && !m_pSettings.Serialize(serializer, ""))
        return false;
    if (uMinor >= 3 && (!serializer.Serialize(m_bUseBlackBars, "") || !serializer.Serialize(m_fBlackBarsRatio, "")))
        return false;
    if (uMinor >= 4 && !serializer.Serialize(m_bHideHandLight, ""))
        return false;
    if (uMinor >= 5 && !m_pHeroPlace.Serialize(serializer, ""))
        return false;
    if (uMinor >= 6 && (!zones(0, 4) || !serializer.Serialize(m_bActivateActionZones, "")))
        return false;
    if (uMinor >= 7 &&
        (!m_pCinematic.Serialize(serializer, "") || !serializer.Serialize(m_fInitialCinematicTime, "") ||
         !serializer.Serialize(m_fCinematicSpeed, "") || !serializer.Serialize(m_fCinematicSmoothing, "")))
        return false;
    if (uMinor >= 8 && !serializer.Serialize(m_bTurnCamera, ""))
        return false;
    if (uMinor >= 9 && (!serializer.Serialize(m_bHideHandLightFx, "") || !m_pPointer.Serialize(serializer, "")))
        return false;
    if (uMinor >= 10 && !serializer.Serialize(m_fFadeDuration, ""))
        return false;
    if (uMinor >= 11 && (!signal(m_oMoveStartSignal) || !signal(m_oMoveStopSignal)))
        return false;
    if (uMinor >= 12 && !zones(4, 8))
        return false;
    if (uMinor >= 13 && !m_v2PictogramAnchor.Serialize(serializer, ""))
        return false;
    if (uMinor >= 14 && !m_pShadowMask.Serialize(serializer, ""))
        return false;
    if (uMinor >= 15 && !m_pLight.Serialize(serializer, ""))
        return false;
    if (uMinor >= 16 && !serializer.Serialize(m_bResetCinematicOnExit, ""))
        return false;
    // Older layouts framed by black bars said so only in their name.
    if (!bSaving && uMinor <= 16 && m_rrLayout.GetPath().FindFirstIndex("ScDetailLeftRight"_xs) >= 0)
        m_bUseBlackBars = true;
    return true;
}

// Life cycle.

xCKmGameScene* xCKmDetailsCameraGo::_GetKmScene() const { return dynamic_cast<xCKmGameScene*>(GetScene()); }

// Null without a scene, in a scene of another class or with a hero of another class. Callers check
// for it, since the inspection also runs without a hero.
xCKmHeroGo* xCKmDetailsCameraGo::_GetHero() const
{
    xCKmGameScene const* const pScene = _GetKmScene();
    return pScene ? dynamic_cast<xCKmHeroGo*>(pScene->GetHero()) : nullptr;
}

xCUIWindow* xCKmDetailsCameraGo::_GetDesktop() const
{
    xCGameScene const* const pScene = GetScene();
    xIGame* const pGame = pScene ? pScene->GetGame() : nullptr;
    return pGame ? pGame->GetDesktop() : nullptr;
}

float xCKmDetailsCameraGo::GetFadeDuration() const
{
    // A stored duration that is negative, infinite or not a number counts as 0, which the callers
    // take as "no fade". This also keeps the division in _GameUpdate away from bad values.
    return std::isfinite(m_fFadeDuration) && m_fFadeDuration > 0.0f ? m_fFadeDuration : 0.0f;
}

void xCKmDetailsCameraGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    // Held until OnGameUnregister and possibly null, so each use of the context tests it first.
    m_pContext = xCCameraSceneContext::Find(GetScene());
    if (xCGameScene* const pScene = GetScene())
        for (xCGameCallSignal* pSignal : {&m_oStartSignal, &m_oEndSignal, &m_oMoveStartSignal, &m_oMoveStopSignal})
            pSignal->OnGameRegister(*pScene);
    for (xIGoPtr* pPtr : {static_cast<xIGoPtr*>(&m_pSettings), static_cast<xIGoPtr*>(&m_pHeroPlace),
                          static_cast<xIGoPtr*>(&m_pCinematic), static_cast<xIGoPtr*>(&m_pPointer),
                          static_cast<xIGoPtr*>(&m_pShadowMask), static_cast<xIGoPtr*>(&m_pLight)})
        pPtr->_TryToResolve();
    for (xCTGoPtr<xCKmActionZoneGo>& rZone : m_apActionZones)
        rZone._TryToResolve();
}

void xCKmDetailsCameraGo::OnPostGameRegister()
{
    xCGameObject::OnPostGameRegister();
    for (xIGoPtr* pPtr : {static_cast<xIGoPtr*>(&m_pSettings), static_cast<xIGoPtr*>(&m_pHeroPlace),
                          static_cast<xIGoPtr*>(&m_pCinematic), static_cast<xIGoPtr*>(&m_pPointer),
                          static_cast<xIGoPtr*>(&m_pShadowMask), static_cast<xIGoPtr*>(&m_pLight)})
        pPtr->SceneChanged();
    for (xCTGoPtr<xCKmActionZoneGo>& rZone : m_apActionZones)
        rZone.SceneChanged();
    for (xCGameCallSignal* pSignal : {&m_oStartSignal, &m_oEndSignal, &m_oMoveStartSignal, &m_oMoveStopSignal})
        pSignal->OnPostGameRegister();
}

// Undoes the registration: signals and pointers are released first, then the context is forgotten,
// and the base class goes last, as it came first in OnGameRegister.
void xCKmDetailsCameraGo::OnGameUnregister()
{
    for (xCGameCallSignal* pSignal : {&m_oStartSignal, &m_oEndSignal, &m_oMoveStartSignal, &m_oMoveStopSignal})
        pSignal->OnGameUnregister();
    for (xIGoPtr* pPtr : {static_cast<xIGoPtr*>(&m_pSettings), static_cast<xIGoPtr*>(&m_pHeroPlace),
                          static_cast<xIGoPtr*>(&m_pCinematic), static_cast<xIGoPtr*>(&m_pPointer),
                          static_cast<xIGoPtr*>(&m_pShadowMask), static_cast<xIGoPtr*>(&m_pLight)})
        pPtr->Unresolve();
    for (xCTGoPtr<xCKmActionZoneGo>& rZone : m_apActionZones)
        rZone.Unresolve();
    m_pContext = nullptr;
    xCGameObject::OnGameUnregister();
}

void xCKmDetailsCameraGo::GameStart()
{
    xCGameObject::GameStart();
    m_oNoise.Init();
    // _SetUp copies the wanted time to the shown time, so the first inspection opens here unless
    // LoadGoState has put a saved time in its place.
    m_fWantedTime = m_fInitialCinematicTime;
}

void xCKmDetailsCameraGo::GameStop()
{
    _LeaveStep();
    // Only these three states lie between _SetUp and _TearDown. In eFadingOutBefore nothing has
    // been set up yet, and in eFadingInOnGame the view is already gone, so tearing down there
    // would send an end signal with no start or send it twice.
    if (m_eState == xSState::eFadingInOnView || m_eState == xSState::eInspecting ||
        m_eState == xSState::eFadingOutAfter)
        _TearDown();
    _ReleaseHero();
    _DestroyFade();
    m_eState = xSState::eIdle;
    xCGameObject::GameStop();
}

// m_bInStep mirrors the membership in the scheduler, so calling this twice does no harm. The flag
// is cleared even when the scene is gone, which lets a later Play join again.
void xCKmDetailsCameraGo::_LeaveStep()
{
    if (m_bInStep && GetScene())
        xTDetailsStep::Leave(GetScene()->GrabScheduler(), *this);
    m_bInStep = false;
}

void xCKmDetailsCameraGo::_ReleaseHero()
{
    // The flag makes sure that only a lock taken by this camera is given back. It is cleared
    // before the hero is looked up, so a hero that has vanished leaves no stale lock behind.
    if (!m_bHeroLocked)
        return;
    m_bHeroLocked = false;
    if (xCKmHeroGo* const pHero = _GetHero())
        pHero->SetInputsEnabledByDetailsCamera(true);
}

// Script.

void xCKmDetailsCameraGo::Sc_Play()
{
    // A call during an inspection or one of its fades is ignored; it does not restart anything.
    if (m_eState == xSState::eIdle)
        Play();
}

void xCKmDetailsCameraGo::Sc_Stop()
{
    // Only a running inspection can be stopped. A request that arrives while a fade is under way
    // is dropped, not kept for later.
    if (m_eState != xSState::eInspecting)
        return;
    if (GetFadeDuration() > 0.0f)
    {
        // The rest happens in _GameUpdate: fade to black, tear down, fade back in, then idle. The
        // step must therefore stay joined here, unlike in _ImmediateEnd.
        m_eState = xSState::eFadingOutAfter;
        m_fFadeTimer = GetFadeDuration();
    }
    else
        _ImmediateEnd();
}

void xCKmDetailsCameraGo::Sc_StopNow()
{
    if (m_eState == xSState::eInspecting)
        _ImmediateEnd();
}

void xCKmDetailsCameraGo::Play()
{
    // Joining twice is prevented by m_bInStep, which is still set if an earlier inspection ended
    // through StopRightNow.
    if (GetScene() && !m_bInStep)
        m_bInStep = xTDetailsStep::Join(GetScene()->GrabScheduler(), *this);
    // Without a hero there is no lock to take: the inspection plays alone.
    if (xCKmHeroGo* const pHero = _GetHero(); pHero && !m_bHeroLocked)
    {
        pHero->SetInputsEnabledByDetailsCamera(false);
        m_bHeroLocked = true;
    }
    // Without a fade the view is set up inside this call and the first _PlayUpdate comes with the
    // next step; no picture is created.
    if (GetFadeDuration() <= 0.0f)
    {
        m_eState = xSState::eInspecting;
        _SetUp();
        return;
    }
    m_eState = xSState::eFadingOutBefore;
    m_fFadeTimer = GetFadeDuration();
    _CreateFade();
    // The picture starts fully clear, so the game stays visible until the first step begins to
    // darken it.
    _SetFadeAlpha(0.0f);
}

// Ends everything at once except the step membership, which _ImmediateEnd drops beforehand. After
// a direct call the step stays joined, and _GameUpdate does nothing in eIdle.
void xCKmDetailsCameraGo::StopRightNow()
{
    _TearDown();
    _ReleaseHero();
    m_eState = xSState::eIdle;
    _DestroyFade();
}

void xCKmDetailsCameraGo::_ImmediateEnd()
{
    _LeaveStep();
    StopRightNow();
}

// Fade picture.

void xCKmDetailsCameraGo::_CreateFade()
{
    // One picture serves all four fades. Without a desktop there is none, and _SetFadeAlpha then
    // does nothing while the timers and states run on as usual.
    if (m_pFade)
        return;
    xCUIWindow* const pDesktop = _GetDesktop();
    if (!pDesktop)
        return;
    xIRenderModule const* const pModule = xIRenderModule::GetInstance();
    xCTResourcePtr<xCTexture> const hBlack =
        pModule ? pModule->GetBuiltInTexture(xIRenderModule::eTextureBlack) : xCTResourcePtr<xCTexture>();
    m_pFade = pDesktop->AddPicture(hBlack);
    if (m_pFade)
        m_pFade->FitToParent(true, 0);
}

void xCKmDetailsCameraGo::_DestroyFade()
{
    if (!m_pFade)
        return;
    m_pFade->DestroyAndDelete();
    m_pFade = nullptr;
}

void xCKmDetailsCameraGo::_SetFadeAlpha(float alpha)
{
    if (m_pFade)
        m_pFade->SetOpacity(alpha);
}

// Set-up and tear-down.

void xCKmDetailsCameraGo::_SetUp()
{
    xCKmGameScene* const pScene = _GetKmScene();
    if (m_bUseBlackBars)
        if (xCUIDesktop* const pDesktop = dynamic_cast<xCUIDesktop*>(_GetDesktop()))
            m_oBars.Create(*pDesktop);
    // The copies take their keys from the game's current actions before they join the input
    // module, so they never listen with outdated bindings.
    m_oActivateAction.CopyValues(xKmGetKeyAction(xSKmKeyActions::eAction));
    m_oCancelAction.CopyValues(xKmGetKeyAction(xSKmKeyActions::eMenuCancel));
    xSTime const oNow = pScene ? pScene->GetGameTime() : xSTime();
    xKmJoinKeyActionAbove(m_oActivateAction, oNow);
    xKmJoinKeyActionAbove(m_oCancelAction, oNow);
    // If the player applies new controls during the inspection, _ControlsApplied copies the keys
    // again.
    xKmAddControlsAppliedCallback(xTKmControlsAppliedCall(this, &xCKmDetailsCameraGo::_ControlsApplied));
    if (xCGameObject const* const pPlace = m_pHeroPlace.GetResolved())
        if (xCKmHeroGo* const pHero = _GetHero())
            pHero->Teleport(pPlace->GetPos(), pPlace->GetRot());
    m_bMoving = false;
    m_pPointed = m_pPreviousPointed = nullptr;
    // Holds back activation for the first inspecting frame. A stroke or tap that is still fresh
    // from starting the inspection would otherwise start the action of a zone that happens to be
    // pointed at.
    m_bSkipInput = true;
    m_bCloseClicked = false;
    m_v2Turn = xCVec2(0.0f, 0.0f);
    // Starts on the undisturbed view direction; otherwise the smoothing in _PlayUpdate would slide
    // in from where the last inspection ended.
    m_v3SmoothLookAt = m_v3CameraPos + m_qCameraRot.ComputeAt();
    // Only zones that resolve are kept, in their slot order, so the later loops need no null
    // checks. _Point depends on this order when zones overlap.
    m_vpZones.Clear();
    for (xCTGoPtr<xCKmActionZoneGo> const& rZone : m_apActionZones)
        if (xCKmActionZoneGo* const pZone = rZone.GetResolved())
        {
            m_vpZones.AddCopy(pZone);
            if (m_bActivateActionZones)
                pZone->m_bActive = true;
        }
    _EnterView();
    _BuildLayout();
    if (m_pCinematic.GetResolved())
    {
        // The shown time jumps to the wanted one, so the cinematic opens on its frame with no
        // smoothing from an old position.
        m_fShownTime = m_fWantedTime;
        _ShowCinematicAt(m_fShownTime);
    }
    m_oStartSignal.Call(*this, m_v3CameraPos);
    if (m_bTurnCamera && m_pContext)
    {
        if (!m_bModifierInChain)
            m_pContext->GrabRootModifier().AddModifier(m_oModifier);
        m_bModifierInChain = true;
        // A step of 0 fills in position, look-at and field of view without advancing the noise, so
        // the modifier has valid values before the first update.
        _ComputeModifier(0.0f);
    }
    if (m_bUseBlackBars)
    {
        m_oBars.SetAlpha(1.0f);
        if (xCUIDesktop* const pDesktop = dynamic_cast<xCUIDesktop*>(_GetDesktop()))
            m_oBars.ReplaceBars(*pDesktop, m_fBlackBarsRatio, false);
    }
}

void xCKmDetailsCameraGo::_UnregisterControls()
{
    // The check lets this run again after a tear-down, as it does when the destructor follows.
    for (xCInputKeyAction* pAction : {&m_oActivateAction, &m_oCancelAction})
        if (pAction->IsInModule())
            pAction->RemoveFromModule();
    // No handle was kept from the registration, so the call is built again from the same object
    // and method for the list to find it.
    xKmRemoveControlsAppliedCallback(xTKmControlsAppliedCall(this, &xCKmDetailsCameraGo::_ControlsApplied));
}

void xCKmDetailsCameraGo::_TearDown()
{
    // Has to come before the list is cleared, since m_vpZones holds the zones that _SetUp switched
    // on.
    if (m_bActivateActionZones)
        for (xCKmActionZoneGo* pZone : m_vpZones)
            pZone->m_bActive = false;
    _UnregisterControls();
    m_vpZones.Clear();
    m_pPointed = m_pPreviousPointed = nullptr;
    _LeaveView();
    xCKmGameScene* const pScene = _GetKmScene();
    if (xCKmInventoryGo* const pInventory = pScene ? dynamic_cast<xCKmInventoryGo*>(pScene->GetInventory()) : nullptr)
    {
        pInventory->HideActionPicture3dNow();
        pInventory->SetBackPicture(this, xCTResourcePtr<xCTexture>());
    }
    m_hPictogram.Release();
    if (xCCinematicGo* const pCinematic = m_pCinematic.GetResolved())
    {
        pCinematic->PlayCinematic(true);
        pCinematic->StopCinematic();
    }
    if (m_bModifierInChain && m_pContext)
        m_pContext->GrabRootModifier().RemoveModifier(m_oModifier);
    // Cleared even if the context has gone, so the next _SetUp adds the modifier afresh.
    m_bModifierInChain = false;
    if (m_pLayout)
    {
        m_pLayout->DestroyAndDelete();
        m_pLayout = nullptr;
    }
    // The button was found inside the layout and is destroyed along with it, so the pointer must
    // not outlive it.
    m_pCloseButton = nullptr;
    if (m_bUseBlackBars)
        m_oBars.Destroy();
    // Sent last, so whatever listens finds the hero, the lights, the keys and the layout already
    // given back.
    m_oEndSignal.Call(*this, m_v3CameraPos);
}

// With a turning camera _PlayUpdate calls this or _LeaveView on every frame. m_bViewEntered lets
// only the changes through, so that stashing the hero and hiding his light stay in matched pairs.
void xCKmDetailsCameraGo::_EnterView()
{
    if (m_bViewEntered)
        return;
    m_bViewEntered = true;
    if (xCSpotLightShadowMaskGo* const pMask = m_pShadowMask.GetResolved())
        pMask->Activate();
    if (xCBaseLightGo* const pLight = m_pLight.GetResolved())
    {
        pLight->SetCameraEnabled(true);
        pLight->SetVisible(true);
    }
    if (xCKmHeroGo* const pHero = _GetHero())
    {
        if (m_bStashHero)
            pHero->Stash();
        if (m_bHideHandLight)
            pHero->HideLight();
        if (m_bHideHandLightFx)
            pHero->HideLightFx();
    }
}

void xCKmDetailsCameraGo::_LeaveView()
{
    if (!m_bViewEntered)
        return;
    m_bViewEntered = false;
    if (xCKmHeroGo* const pHero = _GetHero())
    {
        if (m_bStashHero)
            pHero->Unstash();
        if (m_bHideHandLight)
            pHero->UnHideLight();
        if (m_bHideHandLightFx)
            pHero->UnHideLightFx();
    }
    if (xCSpotLightShadowMaskGo* const pMask = m_pShadowMask.GetResolved())
        pMask->Deactivate();
    if (xCBaseLightGo* const pLight = m_pLight.GetResolved())
    {
        pLight->SetCameraEnabled(false);
        pLight->SetVisible(false);
    }
    // Without this option both times stay as they are, and the next inspection carries on from
    // where the player left the cinematic.
    if (m_bResetCinematicOnExit)
        m_fWantedTime = m_fShownTime = m_fInitialCinematicTime;
}

void xCKmDetailsCameraGo::_BuildLayout()
{
    xCUIWindow* const pDesktop = _GetDesktop();
    // The layout is optional: with an empty reference or no desktop the inspection runs without
    // close button and help text.
    if (m_rrLayout.IsEmpty() || !pDesktop)
        return;
    m_pLayout = new xC2dWindowDescWindow();
    pDesktop->AddChild(*m_pLayout);
    m_pLayout->FitToParent(true, 0);
    // A layout that fails to load or build is removed again and the pointer cleared; the
    // inspection goes on without it.
    if (!m_pLayout->Load(m_rrLayout, xCTStr<char>()) || !m_pLayout->Build())
    {
        xLog(xSLogLevel::Error, c_szTag, "details camera %s: its layout does not build", GetGoName().Sz());
        m_pLayout->DestroyAndDelete();
        m_pLayout = nullptr;
        return;
    }
    m_pLayout->SetCall(xC2dElementDesc::xCElementCall(this, &xCKmDetailsCameraGo::_OnLayoutEvent), xCTStr<char>(),
                       true);
    m_pLayout->_SetVisible(true, true);
    xCTStr<char> sHelp = "HELP"_xs;
    xCUIWindow* const pClose = m_pLayout->FindChildByIdentifierRec("CLOSE_TABLET"_xs);
    // The close button is shown on tablets only, where the help text also has its own window per
    // system. On other machines the button is hidden if the layout has one.
    if (xKmSku::IsTablet())
    {
        sHelp = xKmSku::IsIos() ? "HELP_IOS"_xs : "HELP_ANDROID"_xs;
        // A window with the right identifier but of another class is not taken as the button, and
        // _OnLayoutEvent then ignores its events.
        if (dynamic_cast<xCUIPictureButton*>(pClose))
        {
            m_pCloseButton = pClose;
            m_pCloseButton->_SetVisible(true, true);
        }
    }
    else if (pClose)
        pClose->HideRightNow();
    if (xCUIWindow* const pHelpWindow = m_pLayout->FindChildByIdentifierRec(sHelp))
    {
        xCTString<char> sText(pHelpWindow->GetTitle());
        xKmReplaceActionTag(sText);
        xKmReplaceMenuCancelTag(sText);
        pHelpWindow->SetTitle(sText);
        // Hidden at once first, so the following _SetVisible starts from a hidden window.
        pHelpWindow->HideRightNow();
        pHelpWindow->_SetVisible(true, false);
    }
}

void xCKmDetailsCameraGo::_OnLayoutEvent(xC2dElementEvent& event)
{
    // Only notes the click; the next _PlayUpdate acts on it. Ending the inspection here could
    // destroy the layout in the middle of its own event.
    if (m_pCloseButton && event.GetId().Equals("CLOSE_TABLET"_xs))
        m_bCloseClicked = true;
}

void xCKmDetailsCameraGo::_ControlsApplied(xCKmGameOptions const&)
{
    struct xSCopy
    {
        xCInputKeyAction* m_pAction;
        xSKmKeyActions::EType m_eFrom;
    };
    for (xSCopy const& rCopy :
         {xSCopy{&m_oActivateAction, xSKmKeyActions::eAction}, xSCopy{&m_oCancelAction, xSKmKeyActions::eMenuCancel}})
    {
        // An action that is in the module is taken out while its keys change and put back at the
        // same priority. The priority is therefore read before the removal. An action that is not
        // in the module just gets the new keys.
        bool const bIn = rCopy.m_pAction->IsInModule();
        unsigned const uPriority = rCopy.m_pAction->GetPriority();
        if (bIn)
            rCopy.m_pAction->RemoveFromModule();
        rCopy.m_pAction->CopyValues(xKmGetKeyAction(rCopy.m_eFrom));
        if (bIn)
            rCopy.m_pAction->AddToModule(uPriority);
    }
}

// The view.

void xCKmDetailsCameraGo::_ComputeModifier(float dt)
{
    m_oModifier.SetWeight(1.0f);
    m_oModifier.m_vRequiredUp = xCVec3(0.0f, 1.0f, 0.0f);
    xCKmCameraSettingsGo const* const pSettings = m_pSettings.GetResolved();
    if (!pSettings)
    {
        m_oModifier.m_vPos = m_v3CameraPos;
        m_oModifier.m_vLookAt = m_v3SmoothLookAt;
        m_oModifier.m_fHeightFov = m_fFov;
        return;
    }
    xCCamera oScratch;
    oScratch.SetPos(m_v3CameraPos);
    oScratch.SetLookAt(m_v3SmoothLookAt, true);
    oScratch.SetRequiredUp(xCVec3(0.0f, 1.0f, 0.0f));
    oScratch.SetHeightFovInDegree(m_fFov);
    // The ratio of 1 asks for the noise of full sanity whatever the hero's state, and the
    // intensity of 1 leaves the amplitudes unscaled.
    pSettings->ApplyToCamera(m_oNoise, oScratch, 1.0f, dt, 1.0f);
    // The noise's roll of the up vector is left out.
    m_oModifier.m_vPos = oScratch.GetPos();
    m_oModifier.m_vLookAt = oScratch.GetLookAt();
    m_oModifier.m_fHeightFov = oScratch.GetHeightFovInDegree();
}

// Tells whether this view is the one on screen. A camera with a cinematic reference counts even if
// the reference does not resolve. Otherwise its modifier has to be the last child of the root
// modifier: with children A, B and this one it counts, but once another is added behind it, it
// does not.
bool xCKmDetailsCameraGo::_CountsAsEntered() const
{
    if (!m_pCinematic.IsEmpty())
        return true;
    if (!m_pContext)
        return false;
    xCTVector<xCCameraModifier*> const& rChildren = m_pContext->GrabRootModifier().GetModifiers();
    return !rChildren.IsEmpty() && rChildren[rChildren.GetCount() - 1] == &m_oModifier;
}

float xCKmDetailsCameraGo::_CinematicDuration() const
{
    xCCinematicGo const* const pCinematic = m_pCinematic.GetResolved();
    float const fDuration = pCinematic ? pCinematic->GetCinematicCpt().GetCinematicDuration() : 0.0f;
    // A missing cinematic or an unusable duration gives 0, so times clamped to this range end up
    // at 0.
    return std::isfinite(fDuration) && fDuration > 0.0f ? fDuration : 0.0f;
}

void xCKmDetailsCameraGo::_ShowCinematicAt(float time)
{
    if (xCCinematicGo* const pCinematic = m_pCinematic.GetResolved())
        pCinematic->SetCinematicTime(time);
}

void xCKmDetailsCameraGo::_FireMoving(bool moving)
{
    // The signals mark changes only: holding the stick for 100 frames sends one start, and letting
    // go sends one stop. The flag is set before the call, so a nested call with the same value
    // does nothing.
    if (moving == m_bMoving)
        return;
    m_bMoving = moving;
    (moving ? m_oMoveStartSignal : m_oMoveStopSignal).Call(*this, m_v3CameraPos);
}

// Drives the states in order: black over the game, set-up, fade in on the view, inspection, black
// again, tear-down, fade in on the game, idle. Set-up and tear-down happen in the frame in which
// the picture has become opaque, so the cut is hidden.
void xCKmDetailsCameraGo::_GameUpdate(xSTime const& time)
{
    float const fFade = GetFadeDuration();
    if (m_eState != xSState::eInspecting && m_eState != xSState::eIdle)
        m_fFadeTimer -= time.m_fDelta;
    // The share of the fade still to run, from 1 down to 0. With a duration of 0.5 and 0.2 left, p
    // is 0.4: fading out gives an opacity of 0.6, fading in gives 0.4. Without a duration p is 0.
    float const p = fFade > 0.0f ? std::clamp(m_fFadeTimer / fFade, 0.0f, 1.0f) : 0.0f;
    switch (m_eState)
    {
    case xSState::eIdle:
        break;
    case xSState::eFadingOutBefore:
        _SetFadeAlpha(1.0f - p);
        if (m_fFadeTimer <= 0.0f)
        {
            _SetUp();
            // The second fade starts with its full length; time by which the first one overran is
            // not carried over.
            m_fFadeTimer = fFade;
            m_eState = xSState::eFadingInOnView;
        }
        break;
    case xSState::eFadingInOnView:
        _SetFadeAlpha(p);
        if (m_fFadeTimer <= 0.0f)
            m_eState = xSState::eInspecting;
        break;
    case xSState::eInspecting:
        _PlayUpdate(time);
        break;
    case xSState::eFadingOutAfter:
        _SetFadeAlpha(1.0f - p);
        if (m_fFadeTimer <= 0.0f)
        {
            m_fFadeTimer = fFade;
            m_eState = xSState::eFadingInOnGame;
            // The picture from Play normally stays through the inspection at opacity 0. It is
            // missing if Play ran without a fade or a desktop, and the fade back in needs one.
            if (!m_pFade)
                _CreateFade();
            _TearDown();
        }
        break;
    case xSState::eFadingInOnGame:
        _SetFadeAlpha(p);
        if (m_fFadeTimer <= 0.0f)
        {
            m_eState = xSState::eIdle;
            _LeaveStep();
            _DestroyFade();
            // The hero gets his inputs back only now, once the game is fully visible again.
            _ReleaseHero();
        }
        break;
    }
}

void xCKmDetailsCameraGo::_PlayUpdate(xSTime const& time)
{
    xCKmGameScene* const pScene = _GetKmScene();
    // Without the game scene or its inventory the whole update is skipped, cancelling included.
    if (!pScene || !pScene->GetInventory())
        return;
    float const dt = time.m_fDelta;
    xCKmHeroGo* const pHero = _GetHero();
    // Needs a hero who is not locked by a cinematic. Scrubbing, cancelling and pointing depend on
    // this; turning the camera does not.
    bool const bInputAllowed = pHero && pHero->m_uInputLockCine == 0;
    xCVec2 v2Input = xKmGetPadDirection(0.2f);
    if (xKmGetTabletInputsActive() && xKmIsTabletDragging())
    {
        // The desktop covers the render window.
        xCUIWindow const* const pDesktop = _GetDesktop();
        // Dragging a tenth of the desktop's height counts as one unit of input. On a desktop 1080
        // high that is 108, so a drag of 54 adds 0.5 to the pad's direction.
        float const fTenth = pDesktop ? float(pDesktop->GetHeight()) / 10.0f : 0.0f;
        if (fTenth > 0.0f)
        {
            xCVec2 const v2Drag = xKmTabletDragAmount();
            v2Input = xCVec2(v2Input.m_fX + v2Drag.m_fX / fTenth, v2Input.m_fY + v2Drag.m_fY / fTenth);
        }
    }
    bool bMoving = m_bMoving;
    if (m_bTurnCamera)
    {
        // If another modifier gets on top of this one, the hero and the lights go back to normal
        // until this view is on top again.
        if (_CountsAsEntered())
            _EnterView();
        else
            _LeaveView();
        xCVec2 const v2Before = m_v2Turn;
        // The turn is kept in radians and limited to both sides of the rest direction. With input
        // 1, speed 0.5 and a step of 0.02 it grows by 0.01. The limits must not be negative,
        // because std::clamp needs its lower bound below or equal to the upper.
        m_v2Turn.m_fX = std::clamp(m_v2Turn.m_fX + v2Input.m_fX * dt * m_fTurnSpeed, -m_v2MaxTurnAngles.m_fX,
                                   m_v2MaxTurnAngles.m_fX);
        m_v2Turn.m_fY = std::clamp(m_v2Turn.m_fY + v2Input.m_fY * dt * m_fTurnSpeed, -m_v2MaxTurnAngles.m_fY,
                                   m_v2MaxTurnAngles.m_fY);
        xCVec3 vDir = _xRotateAbout(m_qCameraRot.ComputeAt(), xCVec3(0.0f, 1.0f, 0.0f), m_v2Turn.m_fX);
        // The yaw is applied first, about the world's up axis, then the pitch about the horizontal
        // side axis of the turned direction. This order keeps the horizon level.
        xCVec3 vSide = vDir.Cross(xCVec3(0.0f, 1.0f, 0.0f));
        vSide = xCVec3(vSide.m_fX, 0.0f, vSide.m_fZ);
        // Looking straight up or down leaves no side axis, so the pitch is skipped and a zero
        // vector is never normalised.
        if (vSide.GetSquareNorm() > 1e-12f)
            vDir = _xRotateAbout(vDir, vSide.GetNormalized(), m_v2Turn.m_fY);
        xCVec3 const vTarget = m_v3CameraPos + vDir;
        // The look-at closes a part of the gap on each frame, 6 percent of it for a step of 0.02,
        // so the view trails softly behind the input.
        m_v3SmoothLookAt = m_v3SmoothLookAt + (vTarget - m_v3SmoothLookAt) * (3.0f * dt);
        _ComputeModifier(dt);
        // Compared after the limits are applied, so pushing against a limit counts as standing
        // still and sends the stop signal.
        bMoving = m_v2Turn.m_fX != v2Before.m_fX || m_v2Turn.m_fY != v2Before.m_fY;
    }
    else if (m_pCinematic.GetResolved() && bInputAllowed)
    {
        // Shows the time computed on the previous frame; the values worked out below become
        // visible on the next one.
        _ShowCinematicAt(m_fShownTime);
        float const fDuration = _CinematicDuration();
        float const fWantedBefore = m_fWantedTime;
        m_fWantedTime += v2Input.m_fX * dt * m_fCinematicSpeed;
        // The share of the gap closed in this frame. With a step of 0.02 and a smoothing of 5 it
        // is 0.1, so a shown time of 2 with a wanted time of 3 moves to 2.1. The limit of 1 keeps
        // long frames from overshooting.
        float const k = std::clamp(dt * m_fCinematicSmoothing, 0.0f, 1.0f);
        m_fShownTime = m_fWantedTime * k + m_fShownTime * (1.0f - k);
        m_fWantedTime = std::clamp(m_fWantedTime, 0.0f, fDuration);
        m_fShownTime = std::clamp(m_fShownTime, 0.0f, fDuration);
        bMoving = m_fWantedTime != fWantedBefore;
    }
    // If neither branch ran, bMoving still has its old value and no signal is sent.
    _FireMoving(bMoving);
    if (bInputAllowed)
    {
        bool const bCancel =
            m_bCloseClicked ||
            (xKmGetTabletInputsActive() && xKmGetKeyAction(xSKmKeyActions::eMenuCancel).GetJustStroke()) ||
            m_oCancelAction.GetJustStroke();
        // Cleared only while input is allowed, so a click on the close button during a cinematic
        // lock waits and takes effect when the lock ends.
        m_bCloseClicked = false;
        if (bCancel)
        {
            // The fade is used only when this view is on screen. If another one covers it, there
            // is nothing to hide and the inspection ends at once.
            if (_CountsAsEntered() && GetFadeDuration() > 0.0f)
            {
                m_eState = xSState::eFadingOutAfter;
                m_fFadeTimer = GetFadeDuration();
            }
            else
                _ImmediateEnd();
            // Leaves before _Point, so a view that is closing, or already torn down, starts no
            // zone action and shows no pictogram.
            return;
        }
    }
    _Point(bInputAllowed);
    m_bSkipInput = false;
}

bool xCKmDetailsCameraGo::_PointingSegment(xCVec3& from, xCVec3& to) const
{
    // A resolved pointer object takes precedence; otherwise the ray follows the game camera,
    // including its turn and noise. Without either there is no segment and nothing is pointed at.
    if (xCGameObject const* const pPointer = m_pPointer.GetResolved())
    {
        from = pPointer->GetPos();
        to = from + pPointer->GetRot().ComputeAt() * c_fPointingLength;
        return true;
    }
    xCCamera const* const pCamera = m_pContext ? m_pContext->GrabGameCamera() : nullptr;
    if (!pCamera)
        return false;
    from = pCamera->GetPos();
    // If the eye and the look-at point coincide, the direction falls back to +Z instead of being
    // undefined.
    xCVec3 const vDir = (pCamera->GetLookAt() - from).GetNormalizedOr(1e-12f, xCVec3(0.0f, 0.0f, 1.0f));
    to = from + vDir * c_fPointingLength;
    return true;
}

// Finds the zone under the pointing segment, requests its picture, starts its action on a stroke
// or tap, and hands the result to the inventory for display. The target and the picture are worked
// out anew on each call.
void xCKmDetailsCameraGo::_Point(bool inputAllowed)
{
    xCKmGameScene* const pScene = _GetKmScene();
    xCKmInventoryGo* const pInventory = pScene ? dynamic_cast<xCKmInventoryGo*>(pScene->GetInventory()) : nullptr;
    m_pPointed = nullptr;
    m_hPictogram.Release();
    xCVec3 vFrom, vTo;
    if (inputAllowed && !m_vpZones.IsEmpty() && _PointingSegment(vFrom, vTo))
    {
        for (xCKmActionZoneGo* pZone : m_vpZones)
        {
            if (!pZone->m_bActive)
                continue;
            xCMatrix4 const& rMatrix = pZone->GetWorldMatrix();
            // The extent is given in the zone's own space, so both ends of the segment are brought
            // there through the inverse of its world matrix.
            if (pZone->m_oExtent.IntersectsRay(rMatrix.OrthoInvTransformPoint(vFrom),
                                               rMatrix.OrthoInvTransformPoint(vTo), nullptr))
            {
                // The first hit in slot order wins, not the nearest, so the order of the zone
                // slots decides between overlapping zones.
                m_pPointed = pZone;
                break;
            }
        }
        if (m_pPointed)
        {
            if (xCResourceRef const* const pPicture = m_pPointed->GetBestActionPicture();
                pPicture && !pPicture->IsEmpty())
                m_hPictogram = xCTexture::Request(*pPicture, xCTexture::RqUiStretch);
            // The picture bounces when the target changes, not on each frame it stays the same.
            // m_pPreviousPointed is left alone while input is locked, so the same zone does not
            // bounce again afterwards.
            if (!m_hPictogram.IsNull() && m_pPointed != m_pPreviousPointed && pInventory)
                pInventory->ActionPicture3dBounce();
            bool const bTapped = !m_bSkipInput && xKmGetTabletInputsActive() && xKmIsTabletJustReleased() &&
                                 pInventory && pInventory->IsMouseOver3dActionHud();
            bool const bPressed = !m_bSkipInput && m_oActivateAction.GetJustStroke();
            for (bool bTrigger : {bTapped, bPressed})
                if (bTrigger)
                {
                    m_pPointed->_StartAppropriateAction();
                    if (pInventory)
                        pInventory->ActionPicture3dBounce();
                }
        }
        // Also stored when nothing was hit, so looking away and back makes the picture bounce
        // again.
        m_pPreviousPointed = m_pPointed;
    }
    // Called even without a target, so that an empty picture replaces the one from the last frame.
    // The position is then just the camera's own.
    if (pInventory)
        pInventory->SetActionPicture3d(this, inputAllowed ? m_hPictogram : xCTResourcePtr<xCTexture>(),
                                       m_pPointed ? m_pPointed->GetWorldMatrix().GetTranslation() : m_v3CameraPos,
                                       m_v2PictogramAnchor);
}

// Drawing.

void xCKmDetailsCameraGo::GetWorldOBox(xCOBox3& box) const
{
    xCMatrix4 m;
    m.SetOrientation(m_qCameraRot);
    m.SetTranslation(m_v3CameraPos);
    // A cube of 0.4 units centred on the camera position and turned with it.
    box = xCOBox3(m, xCBox3(xCVec3(-0.2f, -0.2f, -0.2f), xCVec3(0.2f, 0.2f, 0.2f)));
}

void xCKmDetailsCameraGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCGameObject::DebugDraw(renderer, info);
    // The view's frustum from 0.2 to 5 units, the turn limits and the pointing ray.
    xCVec3 const vAt = m_qCameraRot.ComputeAt();
    xCVec3 const vRight = m_qCameraRot.ComputeRight();
    xCVec3 const vUp = m_qCameraRot.ComputeUp();
    // Half the height of the view at distance 1. A field of view of 60 degrees gives 0.577, so the
    // far square at 5 units reaches about 2.89 from its centre. The same half size is used for the
    // width.
    float const fHalf = std::tan(0.5f * m_fFov * 3.14159265f / 180.0f);
    for (float fDistance : {0.2f, 5.0f})
    {
        xCVec3 const c = m_v3CameraPos + vAt * fDistance;
        float const h = fHalf * fDistance;
        xCVec3 const aCorners[4] = {c - vRight * h - vUp * h, c + vRight * h - vUp * h, c + vRight * h + vUp * h,
                                    c - vRight * h + vUp * h};
        // The modulo joins the last corner to the first and closes the square.
        for (unsigned i = 0; i < 4; ++i)
            renderer.DrawLine(aCorners[i], aCorners[(i + 1) % 4], info.m_oDrawOpt);
    }
    for (float fYaw : {-m_v2MaxTurnAngles.m_fX, m_v2MaxTurnAngles.m_fX})
        renderer.DrawLine(m_v3CameraPos, m_v3CameraPos + _xRotateAbout(vAt, xCVec3(0.0f, 1.0f, 0.0f), fYaw),
                          info.m_oDrawOpt);
    xCVec3 vFrom, vTo;
    if (_PointingSegment(vFrom, vTo))
        renderer.DrawLine(vFrom, vTo, xCImDrawOpt(info.m_oDrawOpt, xColors::Yellow));
}

// Saved state.

xIMetaType const* xCKmDetailsCameraGo::GetGoStateType() const
{
    return xCTRegisterClass<xCKmDetailsCameraGoState>::MetaClass();
}

void xCKmDetailsCameraGo::SaveGoState(xIGoState& state) const
{
    xCKmDetailsCameraGoState* const pState = dynamic_cast<xCKmDetailsCameraGoState*>(&state);
    if (!pState)
        return;
    // Only the cinematic's time is saved, not whether an inspection is running. c_fNone marks a
    // camera without a cinematic, and LoadGoState then leaves the times alone.
    pState->m_fShownTime = m_pCinematic.GetResolved() ? std::clamp(m_fShownTime, 0.0f, _CinematicDuration())
                                                      : xCKmDetailsCameraGoState::c_fNone;
}

void xCKmDetailsCameraGo::LoadGoState(xIGoState const& state)
{
    xCKmDetailsCameraGoState const* const pState = dynamic_cast<xCKmDetailsCameraGoState const*>(&state);
    xCCinematicGo* const pCinematic = m_pCinematic.GetResolved();
    if (!pState || !pCinematic || pState->m_fShownTime == xCKmDetailsCameraGoState::c_fNone ||
        !std::isfinite(pState->m_fShownTime))
        return;
    // Clamped again, because the cinematic may have a different length than when the state was
    // saved. Both times get the same value, so nothing slides when the next inspection opens.
    m_fWantedTime = m_fShownTime = std::clamp(pState->m_fShownTime, 0.0f, _CinematicDuration());
    // The cinematic is started just long enough to take the time, then stopped, so the scene shows
    // the saved position outside an inspection too.
    pCinematic->PlayCinematic(true);
    pCinematic->SetCinematicTime(m_fShownTime);
    pCinematic->StopCinematic();
}

void xCKmDetailsCameraGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Version(1, c_uCurrentMinor);
}

bool xCKmDetailsCameraGoState::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // A state of minor 0 holds no time, so the field keeps the value it had.
    return xIGoState::Serialize(serializer) && (uMinor < 1 || serializer.Serialize(m_fShownTime, ""));
}
