// The journal: stored form, opening and closing, the hero's locks, sound and
// mix, the key actions it copies from the game and the entries read.
#include "Game/Journal/xKmJournalGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Time/xTime.h"
#include "Game/App/xKmIcons.h"
#include "Game/App/xKmInputs.h"
#include "Game/Audio/xKmFModEventCategoryGo.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Journal/xKmCollectibleGo.h"
#include "Game/Journal/xKmControlsApplied.h"
#include "Game/Journal/xKmJournalWnd.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/World/xKmInventoryGo.h"

xREGISTER_CLASS(xCKmJournalGo);
xREGISTER_CLASS(xCKmJournalGoState);
xREGISTER_CLASS(xCTGoPtr<xCKmJournalGo>);

namespace
{
constexpr char const* c_szTag = "xKmJournal";
using xTJournalStep = xCTGameAtomStep<xCKmJournalGo, &xCKmJournalGo::_GameUpdate, xGameAtomSteps::KmJournalGo>;
} // namespace

void xCKmJournalGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM Journal"_xs).Icon(xIcons::KmJournal).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 130093285, m_pCollectible);
    xMETA_ATTRIBUTE(oClass, 145974613, m_pSoundMix);
    xMETA_ATTRIBUTE(oClass, 130097190, m_oSound);
    xMETA_ATTRIBUTE(oClass, 130097192, m_oShowSignal);
    xMETA_ATTRIBUTE(oClass, 130097194, m_oHideSignal);
    xMETA_ATTRIBUTE(oClass, 130097199, m_rrUiDef);
    xMETA_ATTRIBUTE(oClass, 130097198, m_fReadDuration);
    xMETA_ATTRIBUTE(oClass, 152527374, m_bConstraintScroll);
    xMETA_ATTRIBUTE(oClass, 152527375, m_fPageScrollMaxOffset);
    xMETA_METHOD(oClass, 130092985, Sc_ShowJournal);
    xMETA_METHOD(oClass, 153052841, Sc_SetGlobalCompletedEntriesRead);
}

xCKmJournalGo::xCKmJournalGo()
    : m_oShowSignal(*this), m_oHideSignal(*this), m_rrUiDef("Levels"_xs, "Hud/ScJournalMain.level.xt"_xs),
      m_oOpenCloseAction("Journal open/close"_xs, c_sKmKeyActionsCategory),
      m_oCancelAction("Journal menu cancel"_xs, c_sKmKeyActionsCategory)
{
    SetGameUpdatable(false);
    m_pCollectible._SetOwner(this);
    m_pSoundMix._SetOwner(this);
}

xCKmJournalGo::~xCKmJournalGo()
{
    _UnregisterControls();
    _DestroyWindow();
}

xCKmCollectibleGo* xCKmJournalGo::GetCollectible() const { return m_pCollectible.GetResolved(); }

xCKmHeroGo* xCKmJournalGo::_GetHero() const
{
    xCKmGameScene const* const pScene = dynamic_cast<xCKmGameScene const*>(GetScene());
    return pScene ? dynamic_cast<xCKmHeroGo*>(pScene->GetHero()) : nullptr;
}

bool xCKmJournalGo::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    auto const fail = [&](char const* what) {
        xLog(xSLogLevel::Error, c_szTag, "journal %s: %s could not be %s", GetGoName().Sz(), what,
             bSaving ? "written" : "read");
        return false;
    };
    if (!xIImmaterialGo::Serialize(serializer))
        return false;
    if (!m_pCollectible.Serialize(serializer, ""))
        return fail("the collectible");
    for (xCGameCallSignal* pSignal : {&m_oShowSignal, &m_oHideSignal})
    {
        if (!pSignal->Serialize(serializer, ""))
            return fail("a signal");
        if (!bSaving)
            pSignal->PostLoad();
    }
    if (!serializer.Serialize(m_oSound, ""))
        return fail("the sound");
    if (uMinor >= 1 && !m_rrUiDef.Serialize(serializer, ""))
        return fail("the layout");
    if (uMinor >= 2)
    {
        if (!m_pSoundMix.Serialize(serializer, ""))
            return fail("the mix");
    }
    else if (!bSaving)
        m_pSoundMix.SetTargetName(c_sDefaultMixTarget);
    if (uMinor >= 3 && !serializer.Serialize(m_fReadDuration, ""))
        return fail("the read duration");
    if (uMinor >= 4 &&
        (!serializer.Serialize(m_bConstraintScroll, "") || !serializer.Serialize(m_fPageScrollMaxOffset, "")))
        return fail("the scroll");
    return true;
}

void xCKmJournalGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    if (xCGameScene* const pScene = GetScene())
    {
        m_oShowSignal.OnGameRegister(*pScene);
        m_oHideSignal.OnGameRegister(*pScene);
    }
    m_oSound.Initialize();
    if (!m_rrUiDef.IsEmpty())
        m_hLayout = xCGameStream::Request(m_rrUiDef, xCRscRequest::Default);
    m_pSoundMix._TryToResolve();
    m_pCollectible._TryToResolve();
}

void xCKmJournalGo::OnPostGameRegister()
{
    xIImmaterialGo::OnPostGameRegister();
    m_pCollectible.SceneChanged();
    m_pSoundMix.SceneChanged();
    m_oShowSignal.OnPostGameRegister();
    m_oHideSignal.OnPostGameRegister();
}

void xCKmJournalGo::OnGameUnregister()
{
    // A journal unregistered while open leaves nothing registered behind:
    // the step, its key actions and its callback go with the window.
    if (m_bInStep && GetScene())
        xTJournalStep::Leave(GetScene()->GrabScheduler(), *this);
    m_bInStep = false;
    _UnregisterControls();
    _DestroyWindow();
    m_bShown = false;
    m_oShowSignal.OnGameUnregister();
    m_oHideSignal.OnGameUnregister();
    m_oSoundInstance.TryStop(true);
    if (m_oSound.IsInitialized())
        m_oSound.Terminate();
    m_hLayout.Release();
    m_pCollectible.Unresolve();
    m_pSoundMix.Unresolve();
    xIImmaterialGo::OnGameUnregister();
}

void xCKmJournalGo::GameStart()
{
    xIImmaterialGo::GameStart();
    for (xCInputKeyAction* pAction : {&m_oOpenCloseAction, &m_oCancelAction})
        pAction->SetDisableLowerPriorities(true);
}

void xCKmJournalGo::GameStop()
{
    xIImmaterialGo::GameStop();
    m_oSoundInstance.TryStop(true);
    if (m_bShown)
        HideJournal();
}

void xCKmJournalGo::_DestroyWindow()
{
    if (!m_pWindow)
        return;
    m_pWindow->DestroyAndDelete();
    m_pWindow = nullptr;
}

void xCKmJournalGo::_UnregisterControls()
{
    xKmRemoveControlsAppliedCallback(xTKmControlsAppliedCall(this, &xCKmJournalGo::_ControlsApplied));
    for (xCInputKeyAction* pAction : {&m_oOpenCloseAction, &m_oCancelAction})
        if (pAction->IsInModule())
            pAction->RemoveFromModule();
}

void xCKmJournalGo::ShowJournal(bool showUnread)
{
    if (m_bShown)
        return;
    _ShowJournal(showUnread);
}

void xCKmJournalGo::_ShowJournal(bool showUnread)
{
    xCKmGameScene* const pScene = dynamic_cast<xCKmGameScene*>(GetScene());
    xIGame* const pGame = pScene ? pScene->GetGame() : nullptr;
    xCUIWindow* const pDesktop = pGame ? pGame->GetDesktop() : nullptr;
    if (!m_pWindow && pDesktop)
    {
        m_pWindow = new xCKmJournalWnd();
        pDesktop->AddChild(*m_pWindow);
        m_pWindow->FitToParent(true, 0);
        m_pWindow->HideRightNow();
        ++m_uLayoutLoads;
        m_pWindow->LoadLayout(m_rrUiDef);
        m_pWindow->SetEntryReadCall(xCKmJournalWnd::xTEntryReadCall(this, &xCKmJournalGo::_OnJournalEntryRead));
        m_pWindow->SetReadDuration(m_fReadDuration);
        m_pWindow->SetPageScrollMaxOffset(m_fPageScrollMaxOffset);
        m_pWindow->SetConstraintScroll(m_bConstraintScroll);
    }
    if (m_pWindow)
    {
        m_pWindow->SetAllowBackButton(xKmGetTabletInputsActive());
        m_pWindow->_SetVisible(true, false);
        m_pWindow->BringToFront();
        m_pWindow->SetBackCall(xCKmJournalWnd::xTBackCall(this, &xCKmJournalGo::_OnBack));
    }
    m_bShown = true;
    if (pScene)
        pScene->HideAnyCollectibleNotification();
    if (xCKmCollectibleGo* const pCollectible = GetCollectible(); pCollectible && m_pWindow)
    {
        m_pWindow->UpdateEntriesVisibility(*pCollectible, m_vReadEntries, showUnread);
        if (!pCollectible->GetLastUnlockedEntry().IsEmpty())
            m_pWindow->HilightEntry(pCollectible->GetLastUnlockedEntry());
        m_pWindow->SetFocus();
    }
    if (xCKmHeroGo* const pHero = _GetHero())
    {
        pHero->SetInputsEnabledByJournal(false);
        pHero->SetRootMotionDisabledByJournal(true);
        m_oShowSignal.Call(*pHero, pHero->GetPos());
    }
    m_oSound.TryStart2dInstance(m_oSoundInstance);
    if (xCKmFModEventMixGo* const pMix = m_pSoundMix.GetResolved())
        pMix->Apply();
    if (pScene && !m_bInStep)
        m_bInStep = xTJournalStep::Join(pScene->GrabScheduler(), *this);
    xKmAddControlsAppliedCallback(xTKmControlsAppliedCall(this, &xCKmJournalGo::_ControlsApplied));
    m_oOpenCloseAction.CopyValues(xKmGetKeyAction(xSKmKeyActions::eJournal));
    m_oCancelAction.CopyValues(xKmGetKeyAction(xSKmKeyActions::eMenuCancel));
    xSTime const oNow = pScene ? pScene->GetGameTime() : xSTime();
    xKmJoinKeyActionAbove(m_oOpenCloseAction, oNow);
    xKmJoinKeyActionAbove(m_oCancelAction, oNow);
}

void xCKmJournalGo::HideJournal()
{
    _HideJournal();
    if (m_bInStep && GetScene())
        xTJournalStep::Leave(GetScene()->GrabScheduler(), *this);
    m_bInStep = false;
}

void xCKmJournalGo::_HideJournal()
{
    _UnregisterControls();
    bool const bWasShown = m_bShown;
    m_bShown = false;
    if (m_pWindow)
        m_pWindow->_SetVisible(false, false);
    m_oSoundInstance.TryStop(false);
    if (!bWasShown)
        return;
    if (xCKmFModEventMixGo* const pMix = m_pSoundMix.GetResolved())
        pMix->Unapply();
    if (xCKmHeroGo* const pHero = _GetHero())
    {
        m_oHideSignal.Call(*pHero, pHero->GetPos());
        pHero->SetInputsEnabledByJournal(true);
        pHero->SetRootMotionDisabledByJournal(false);
    }
    xCKmGameScene* const pScene = dynamic_cast<xCKmGameScene*>(GetScene());
    if (xCKmInventoryGo* const pInventory = pScene ? dynamic_cast<xCKmInventoryGo*>(pScene->GetInventory()) : nullptr)
        pInventory->SetBackPicture(this, xCTResourcePtr<xCTexture>());
}

void xCKmJournalGo::HilightEntry(xCTStr<char> const& identifier)
{
    if (m_pWindow)
        m_pWindow->HilightEntry(identifier);
}

void xCKmJournalGo::Sc_ShowJournal()
{
    if (!m_bShown)
        ShowJournal(true);
}

void xCKmJournalGo::_AddRead(xCTStr<char> const& identifier)
{
    for (xCTString<char> const& rRead : m_vReadEntries)
        if (rRead.Equals(identifier))
            return;
    m_vReadEntries.AddCopy(xCTString<char>(identifier));
}

void xCKmJournalGo::Sc_SetGlobalCompletedEntriesRead()
{
    xCKmCollectibleGo const* const pCollectible = GetCollectible();
    xCKmProfile const* const pProfile = GrabKmProfile();
    if (!pCollectible || !pProfile)
        return;
    for (xCKmCollectibleEntry const* pEntry : pCollectible->GetEntries())
        if (pEntry && pProfile->HasCollectibleEntryCompleted(pCollectible->GetGoName(), pEntry->m_sIdentifier))
            _AddRead(pEntry->m_sIdentifier);
}

void xCKmJournalGo::_GameUpdate(xSTime const& time)
{
    if (m_pWindow)
        m_pWindow->GameUpdate(time);
    if (m_bShown && (m_oOpenCloseAction.GetJustStroke() || m_oCancelAction.GetJustStroke()))
        HideJournal();
}

void xCKmJournalGo::_OpenCloseJournalJustStroke(xCInputKeyAction&)
{
    if (!m_bShown)
        ShowJournal(true);
}

void xCKmJournalGo::_OnJournalEntryRead(xCTStr<char> const& identifier) { _AddRead(identifier); }

void xCKmJournalGo::_OnBack()
{
    if (m_bShown)
        HideJournal();
}

void xCKmJournalGo::_ControlsApplied(xCKmGameOptions const&)
{
    bool const bInModule = m_oOpenCloseAction.IsInModule();
    unsigned const uPriority = m_oOpenCloseAction.GetPriority();
    if (bInModule)
        m_oOpenCloseAction.RemoveFromModule();
    m_oOpenCloseAction.CopyValues(xKmGetKeyAction(xSKmKeyActions::eJournal));
    if (bInModule)
        m_oOpenCloseAction.AddToModule(uPriority);
}

xIMetaType const* xCKmJournalGo::GetGoStateType() const { return xCTRegisterClass<xCKmJournalGoState>::MetaClass(); }

void xCKmJournalGo::SaveGoState(xIGoState& state) const
{
    if (xCKmJournalGoState* const pState = dynamic_cast<xCKmJournalGoState*>(&state))
        pState->m_vReadEntries = m_vReadEntries;
}

void xCKmJournalGo::LoadGoState(xIGoState const& state)
{
    if (xCKmJournalGoState const* const pState = dynamic_cast<xCKmJournalGoState const*>(&state))
        m_vReadEntries = pState->m_vReadEntries;
}

// Saved state.

void xCKmJournalGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Journal state"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 130093034, m_vReadEntries);
}

bool xCKmJournalGoState::Serialize(xISerializer& serializer)
{
    return xIGoState::Serialize(serializer) &&
           xSTSerialize<xCTVector<xCTString<char>>>::Serialize(serializer, m_vReadEntries, "");
}
