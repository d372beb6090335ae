// The reading panel: its class, registration, showing and the frame that
// pages it, the unveil, and its saved state. Its stored form is
// xKmPanelGoStore.cpp.
#include "Game/Panels/xKmPanelGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Objects/xGameAtomArrayScheduleStep.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Module/x2dRenderModule.h"
#include "Common/UI/Layouts/x2dElementDesc.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIEvents.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Game/App/xKmGame.h"
#include "Game/App/xKmInputs.h"
#include "Game/Audio/xKmFModEventCategoryGo.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Menus/xKm2dScrollableClass.h"
#include "Game/Panels/xKmPanelEntry.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Saves/xKmPanelGoState.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Scene/xKmServices.h"
#include "Game/Settings/xKmSku.h"
#include "Game/World/xKmInventoryGo.h"

#include <algorithm>
#include <cmath>

// Runs a panel of text pages as a small state machine driven once per frame. ShowPanel builds the
// window, takes the sound mix, hero locks and menu keys, then joins the scene's step. From there
// _GameUpdate leads each page through fading in, reading, fading out and a pause, until no next
// page is left and the panel itself fades out. The page turn is handed over in m_iNextPage, which
// the key, button and timer paths fill and _LoadNextEntry consumes. _HideText and _HidePanel start
// a fade, while _DestroyPanel removes the window at once and is shared by closing, stopping,
// unregistering and loading.
xREGISTER_CLASS(xCKmPanelGo);

namespace
{
using xTPanelStep = xCTGameAtomArrayScheduleStep<xCKmPanelGo, &xCKmPanelGo::_GameUpdate, xCKmPanelGo::c_iStepPriority,
                                                 xCKmPanelGo::c_u32StepId, false>;

constexpr xCColor c_cKmOrange(251.0f / 255.0f, 141.0f / 255.0f, 31.0f / 255.0f, 1.0f);
// Page text windows grow this tall under a scrollable view, which then measures the text.
constexpr xInt32 c_iScrolledTextHeight = 20000;

// The length test comes first, so the start offset cannot go below zero. For the 11 characters of
// "A_TAG_COLOR" and the 10 of "_TAG_COLOR", the comparison starts at offset 1.
bool EndsWith(xCTStr<char> const& text, xCTStr<char> const& end)
{
    return text.GetLength() >= end.GetLength() &&
           xCTStr<char>(text.Sz() + (text.GetLength() - end.GetLength()), end.GetLength()).Equals(end);
}
bool BeginsWith(xCTStr<char> const& text, xCTStr<char> const& start)
{
    return text.GetLength() >= start.GetLength() && xCTStr<char>(text.Sz(), start.GetLength()).Equals(start);
}
// The tags are replaced in a copy of the title, which is then set back on the window.
void ReplaceTags(xCUIWindow& window)
{
    xCTString<char> sText(window.GetTitle());
    xKmReplaceAnyTag(sText);
    window.SetTitle(sText);
}
void HideNow(xCUIWindow& window) { window.HideRightNow(); }
void ShowNow(xCUIWindow& window) { window._SetVisible(true, true); }
// Goes depth first and hands over a window before its own children; the starting window is not
// passed. The callback must not delete or unlink the window it gets, because its children and its
// next sibling are read afterwards.
template <class F>
void ForEachDescendant(xCUIWindow& window, F const& callback)
{
    for (xCUIWindow* pChild = window.GetChildren().GetFirst(); pChild; pChild = pChild->GetNext())
    {
        callback(*pChild);
        ForEachDescendant(*pChild, callback);
    }
}
// The search resumes behind the inserted value, so a value that contains the marker is not
// replaced again. The marker must not be empty: it would be found again after each insertion and
// the loop would not end.
void ReplaceAll(xCTString<char>& text, xCTStr<char> const& marker, xCTStr<char> const& value)
{
    // A std::string may not be made from a null pointer, so a null text becomes an empty one.
    std::string s(text.Sz() ? text.Sz() : "");
    std::string const m(marker.Sz(), marker.GetLength());
    std::string const v(value.Sz(), value.GetLength());
    for (std::size_t at = s.find(m); at != std::string::npos; at = s.find(m, at + v.size()))
        s.replace(at, m.size(), v);
    text = xCTStr<char>(s.c_str(), unsigned(s.size()));
}
} // namespace

void xCKmPanelGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM Panel"_xs).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_METHOD(oClass, 0x07A64F35, Sc_ShowPanel);
    xMETA_METHOD(oClass, 0x08699027, Sc_HidePanel);
    xMETA_METHOD(oClass, 0x08158A82, Sc_HasBeenShown);
    xMETA_METHOD(oClass, 0x0869902B, Sc_IsVisibleNow);
}

xCKmPanelGo::xCKmPanelGo()
    : m_oShowSignal(*this), m_oHideSignal(*this), m_pSoundMix(*this, xSGoPtrContext::eScene),
      m_oValidate(xKmGetKeyAction(xSKmKeyActions::eMenuValidate)),
      m_oCancel(xKmGetKeyAction(xSKmKeyActions::eMenuCancel))
{
    m_oValidate.SetDisableLowerPriorities(true);
    m_oCancel.SetDisableLowerPriorities(true);
}

// A panel deleted while it is up needs the same closing steps as one that is unregistered: step,
// window, then locks.
xCKmPanelGo::~xCKmPanelGo()
{
    if (m_bVisibleNow)
    {
        _LeaveStep();
        _DestroyPanel();
    }
    _ReleaseHeroLocks();
    // The panel owns its entries and destroys them through their meta class. Null slots are passed
    // over.
    for (xCKmPanelEntry* pEntry : m_vpEntries)
        if (pEntry)
            pEntry->GetMetaClass()->DestroyObject(pEntry);
    m_vpEntries.Clear();
}

// The entry belongs to the panel; the caller only gets a reference. On a registered panel, the
// loops in OnGameRegister and OnPostGameRegister have already run, so both steps are made up for
// here.
xCKmPanelEntry& xCKmPanelGo::AddEntry()
{
    auto* const pEntry = new xCKmPanelEntry;
    m_vpEntries.AddCopy(pEntry);
    pEntry->SetPanelGo(this);
    if (IsRegistered() && GetScene())
    {
        pEntry->OnGameRegister(*this, *GetScene());
        pEntry->OnPostGameRegister();
    }
    return *pEntry;
}

xCKmPanelEntry& xCKmPanelGo::AddEntry(xCResourceRef const& text, xCTStr<char> const& id)
{
    auto* const pEntry = new xCKmPanelEntry;
    // The text is set before the entry can be registered, since registration is what requests it.
    pEntry->m_oText.Set(text, id);
    m_vpEntries.AddCopy(pEntry);
    pEntry->SetPanelGo(this);
    if (IsRegistered() && GetScene())
    {
        pEntry->OnGameRegister(*this, *GetScene());
        pEntry->OnPostGameRegister();
    }
    return *pEntry;
}

void xCKmPanelGo::OnPostLoad(xISerializerPostLoad& serializer)
{
    xIImmaterialGo::OnPostLoad(serializer);
    // Entries read from a file get their way back to the panel here, as AddEntry gives it to those
    // made in code.
    for (xCKmPanelEntry* pEntry : m_vpEntries)
        pEntry->SetPanelGo(this);
}

// ---------------------------------------------------------------------------
// Registration

void xCKmPanelGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    xCGameScene* const pScene = GetScene();
    for (xCKmPanelEntry* pEntry : m_vpEntries)
        if (pScene)
            pEntry->OnGameRegister(*this, *pScene);
    m_oTitle.OnGameRegister(xCRscRequest::Default);
    // The signals need the scene, as the entries do; the title, the sounds and the mix are set up
    // without one.
    if (pScene)
    {
        m_oShowSignal.OnGameRegister(*pScene);
        m_oHideSignal.OnGameRegister(*pScene);
    }
    m_oShowSound.Initialize();
    m_oHideSound.Initialize();
    m_oEveryEntrySound.Initialize();
    m_pSoundMix._TryToResolve();
}

void xCKmPanelGo::OnPostGameRegister()
{
    xIImmaterialGo::OnPostGameRegister();
    m_pSoundMix.SceneChanged();
    m_oShowSignal.OnPostGameRegister();
    m_oHideSignal.OnPostGameRegister();
    for (xCKmPanelEntry* pEntry : m_vpEntries)
        pEntry->OnPostGameRegister();
}

void xCKmPanelGo::OnGameUnregister()
{
    // A level going while the panel is up must not leave the hero locked.
    if (m_bVisibleNow)
    {
        // Closing comes before the base class unregisters, because leaving the step and finding
        // the locked hero both go through the scene.
        _LeaveStep();
        _DestroyPanel();
    }
    _ReleaseHeroLocks();
    // The instances are stopped before the events they were started from are terminated further
    // down.
    m_oShowSoundInstance.TryStop(true);
    m_oHideSoundInstance.TryStop(true);
    m_oEveryEntrySoundInstance.TryStop(true);
    for (xCKmPanelEntry* pEntry : m_vpEntries)
        pEntry->OnGameUnregister();
    m_oTitle.OnGameUnregister();
    m_oShowSignal.OnGameUnregister();
    m_oHideSignal.OnGameUnregister();
    m_oShowSound.Terminate();
    m_oHideSound.Terminate();
    m_oEveryEntrySound.Terminate();
    m_pSoundMix.Unresolve();
    xIImmaterialGo::OnGameUnregister();
}

void xCKmPanelGo::GameStart()
{
    xIImmaterialGo::GameStart();
    if (m_bShowAtStart && !(m_bShowOnlyOnce && m_bHasBeenShown))
        ShowPanel();
}

void xCKmPanelGo::GameStop()
{
    // Unlike OnGameUnregister, this only stops what is playing. The sound events stay initialised
    // and the entries registered, so a later start can show the panel again.
    m_oShowSoundInstance.TryStop(true);
    m_oHideSoundInstance.TryStop(true);
    m_oEveryEntrySoundInstance.TryStop(true);
    _ReleaseHeroLocks();
    if (m_bVisibleNow)
    {
        _LeaveStep();
        _DestroyPanel();
    }
    xIImmaterialGo::GameStop();
}

void xCKmPanelGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xIImmaterialGo::GameCheck(kind, report);
    // Entries and signals are given every kind of check, while the title, sounds and mix below are
    // looked at only before the start.
    for (unsigned i = 0; i < m_vpEntries.GetCount(); ++i)
        m_vpEntries[i]->GameCheck(kind, report, i, this);
    if (kind == xSGameCheck::ePreStart)
    {
        xCTString<char> sError;
        // An empty title is allowed and gives no warning: its window is simply hidden when the
        // panel is shown.
        if (!m_oTitle.GetReference().IsEmpty() && !m_oTitle.GameCheck(sError))
        {
            xCTString<char> sText("m_oTitle : "_xs);
            sText.AddStr(sError);
            report.AddEntry(xSGameReportLevel::eWarning, sText, 0u, this);
        }
        if (!m_oShowSound.GameCheck())
            report.AddEntry(xSGameReportLevel::eWarning, "Show sound error"_xs, 0u, this);
        if (!m_oHideSound.GameCheck())
            report.AddEntry(xSGameReportLevel::eWarning, "Hide sound error"_xs, 0u, this);
        if (!m_oEveryEntrySound.GameCheck())
            report.AddEntry(xSGameReportLevel::eWarning, "Every entry sound error"_xs, 0u, this);
        xWarnIfGoPtrNotFound(report, m_pSoundMix, "Sound Mix"_xs, 0u, this);
    }
    // The signal's check is not const, hence the casts in this const method.
    const_cast<xCGameCallSignal&>(m_oShowSignal).GameCheck(kind, report, this);
    const_cast<xCGameCallSignal&>(m_oHideSignal).GameCheck(kind, report, this);
}

// ---------------------------------------------------------------------------
// Saved state

xIMetaType const* xCKmPanelGo::GetGoStateType() const { return xCTRegisterClass<xCKmPanelGoState>::MetaClass(); }

// A state of another type is left untouched. The visible flag is stored as true only for a panel
// that is up at this moment and is also set to return on reload; a closed one stores false
// whatever its setting.
void xCKmPanelGo::SaveGoState(xIGoState& state) const
{
    auto* const pState = dynamic_cast<xCKmPanelGoState*>(&state);
    if (!pState)
        return;
    pState->m_bHasBeenShown = m_bHasBeenShown;
    pState->m_bVisibleOnReload = m_bVisibleOnReload && m_bVisibleNow;
}

// A panel that is up when a state is loaded closes without a fade if the state says it was seen
// and it may show only once. Otherwise it stays up and counts as shown, even if the loaded state
// said it was not.
void xCKmPanelGo::LoadGoState(xIGoState const& state)
{
    auto const* const pState = dynamic_cast<xCKmPanelGoState const*>(&state);
    if (!pState)
        return;
    m_bHasBeenShown = pState->m_bHasBeenShown;
    _ReleaseHeroLocks();
    if (m_bVisibleNow)
    {
        if (m_bHasBeenShown && m_bShowOnlyOnce)
        {
            _LeaveStep();
            _DestroyPanel();
        }
        else
            m_bHasBeenShown = true;
    }
    // Only the fact of being visible is stored, not the page, so a panel reopened here starts
    // again at its first page.
    if (m_bVisibleOnReload && pState->m_bVisibleOnReload && !m_bVisibleNow)
        ShowPanel();
}

// ---------------------------------------------------------------------------
// Showing

xCKmHeroGo* xCKmPanelGo::_GetHero() const
{
    xCKmGameScene* const pScene = xKmGetScene(*this);
    // Null without a scene, and also when the scene's hero is of another class.
    return pScene ? dynamic_cast<xCKmHeroGo*>(pScene->GetHero()) : nullptr;
}

// The hero is the subject of the call and his position its place, so without a hero the signal is
// not sent.
void xCKmPanelGo::_FireSignal(xCGameCallSignal& signal)
{
    if (xCKmHeroGo* const pHero = _GetHero())
        signal.Call(*pHero, pHero->GetPos());
}

// This decides only whether the window is seen. With subtitles off, a panel may stay hidden while
// its pages, sounds, timers and signals run as usual. Without a game to ask, the window stays
// hidden.
bool xCKmPanelGo::_ShouldShowWindow() const
{
    if (m_bShowWithoutSubtitles)
        return true;
    auto const* const pGame = dynamic_cast<xCKmGame const*>(xKmGetGame(*this));
    return pGame && pGame->GetOptions().m_bSubtitles;
}

void xCKmPanelGo::Sc_ShowPanel()
{
    // ShowPanel makes a new window and resets the page state without asking whether the panel is
    // up, so the question is asked here.
    if (!m_bVisibleNow)
        ShowPanel();
}

void xCKmPanelGo::Sc_HidePanel()
{
    // A panel already fading out is left alone; hiding it again would restart the fade and send
    // the hide signal a second time.
    if (!m_bVisibleNow || m_eState == ePanelFadingOut)
        return;
    _HideText();
    _HidePanel();
}

// Does nothing without entries, or when a show-once panel has been seen. With no layout set, the
// panel runs without a window. If the layout cannot be shown, the method returns before the mix,
// the locks, the keys or the step are taken, so there is nothing of these to give back.
void xCKmPanelGo::ShowPanel()
{
    if ((m_bShowOnlyOnce && m_bHasBeenShown) || m_vpEntries.IsEmpty())
        return;
    xCKmGameScene* const pScene = xKmGetScene(*this);
    if (m_bRemoveOtherDisplays && pScene)
        pScene->RemoveAllDisplays();
    if (!m_rrLayout.IsEmpty())
    {
        xIGame* const pGame = xKmGetGame(*this);
        xCUIWindow* const pDesktop = pGame ? pGame->GetDesktop() : nullptr;
        if (!pDesktop)
            return;
        m_hLayout = xCGameStream::Request(m_rrLayout, xCRscRequest::Default);
        m_pWindow = new xC2dWindowDescWindow();
        pDesktop->AddChild(*m_pWindow);
        // The desktop may go first with its children: the panel forgets its windows then.
        m_pWindow->m_oOnDestroy = xCTCall1<xCUIEvent&>(this, &xCKmPanelGo::_OnWindowDestroyed);
        if (!m_pWindow->Load(m_rrLayout, xCTStr<char>()))
        {
            // The member and the destroy callback are cleared before the deletion, so the panel is
            // not called back about a window it has already given up.
            xC2dWindowDescWindow* const pWindow = m_pWindow;
            m_pWindow = nullptr;
            pWindow->m_oOnDestroy = xCTCall1<xCUIEvent&>();
            pWindow->DestroyAndDelete();
            m_hLayout.Release();
            return;
        }
        // These changes are made to the descriptions between Load and Build, so that the windows
        // are built with them. A button described as 40 by 30 becomes 80 by 60 for touch. The skip
        // label changes only if it still carries the standard text.
        if (xKmGetTabletInputsActive())
            if (xC2dElementDesc const* const pRoot = m_pWindow->GetRootDesc())
            {
                for (xCTStr<char> const& rId : {"PREV"_xs, "NEXT"_xs, "UP"_xs, "DOWN"_xs})
                    if (xC2dElementDesc* const pDesc = pRoot->FindChildRec(rId))
                    {
                        pDesc->m_fSizeX *= 2.0f;
                        pDesc->m_fSizeY *= 2.0f;
                    }
                if (auto* const pSkip = dynamic_cast<xC2dLabelDesc*>(pRoot->FindChildRec("PANEL_SKIP"_xs)))
                    if (pSkip->m_oText.GetId().Equals("GEN_ValidateSkip"_xs))
                        pSkip->m_oText.SetId("GEN_ValidateSkip_Tablet"_xs);
            }
        m_pWindow->Build();
        m_pWindow->SetCall(xC2dElementDesc::xCElementCall(this, &xCKmPanelGo::_On2dButtonClick), xCTStr<char>(), true);
        m_pWindow->FitToParent(true, 0);
        // This pass fills the window pointers that the rest of ShowPanel and _GameUpdate test, so
        // it has to follow Build and come before them.
        ForEachDescendant(*m_pWindow, [this](xCUIWindow& rChild) { _ChildWindowSetup(rChild); });
        // Handled after the pass over the children because it depends on m_pTitleWnd, which that
        // pass sets. The extra part fades in only beside a title that has text.
        if (xCUIWindow* const pExtra = m_pWindow->FindChildByIdentifierRec("PANEL_TITLE_EXTRA"_xs))
        {
            pExtra->SetFadeDuration(m_fTextFadeDuration);
            pExtra->HideRightNow();
            if (m_pTitleWnd && !m_pTitleWnd->GetTitle().IsEmpty())
                pExtra->_SetVisible(true, false);
        }
        if (m_fPanelFadeInDuration != 0.0f)
        {
            m_pWindow->SetFadeDuration(m_fPanelFadeInDuration);
            m_pWindow->HideRightNow();
        }
        else
            m_pWindow->_SetVisible(true, true);
    }
    _ApplyMix();
    if (xCKmHeroGo* const pHero = _GetHero())
    {
        // The flag records that this panel holds the lock, and m_pLockedHero whose lock it is.
        // Release depends on both, so a lock is taken once and given back once, to the same hero.
        if (m_bLockHeroInput && !m_bHoldsInputLock)
        {
            pHero->SetInputsEnabledByTextPanel(false);
            m_bHoldsInputLock = true;
            m_pLockedHero = pHero;
        }
        if (m_bDisableRootMotion && !m_bHoldsRootMotionLock)
        {
            pHero->SetRootMotionDisabledByPanel(true);
            m_bHoldsRootMotionLock = true;
            m_pLockedHero = pHero;
        }
    }
    if (m_pWindow)
    {
        // Whatever the fade settings above did, the window is hidden again here, and
        // _ShouldShowWindow alone decides whether it appears.
        m_pWindow->HideRightNow();
        if (_ShouldShowWindow())
            m_pWindow->_SetVisible(true, false);
    }
    m_bVisibleNow = true;
    // Page -1 means that no page is loaded yet, which _GameUpdate accepts. Page 0 waits in
    // m_iNextPage until the panel's fade-in time has run out.
    m_iCurrentPage = -1;
    m_iNextPage = 0;
    m_fRemainingTime = 0.0f;
    m_eState = ePanelFadingIn;
    _FireSignal(m_oShowSignal);
    m_bHasBeenShown = true;
    m_fStateTimer = m_fPanelFadeInDuration;
    m_oShowSoundInstance.TryStop(true);
    m_oShowSound.TryStart2dInstance(m_oShowSoundInstance);
    // The bindings of now: the options may have changed them since the panel was made.
    m_oValidate.CopyValues(xKmGetKeyAction(xSKmKeyActions::eMenuValidate));
    m_oCancel.CopyValues(xKmGetKeyAction(xSKmKeyActions::eMenuCancel));
    // The validate key is taken only if the layout has a window it can serve, and the cancel key
    // below only with a close help. A panel with neither leaves both keys alone. The module test
    // avoids adding an action twice.
    if ((m_pSkipHelpWnd || m_pPrevWnd || m_pNextWnd || m_pCloseWnd) && !m_oValidate.IsInModule())
        m_oValidate.AddToModule(xCInputKeyAction::c_uAbovePriority);
    if (m_pCloseHelpWnd && !m_oCancel.IsInModule())
        m_oCancel.AddToModule(xCInputKeyAction::c_uAbovePriority);
    // Joined last, so the first _GameUpdate finds the state, timer and windows ready.
    _JoinStep();
}

// Called for one window at a time, it picks the window's role from its identifier. Windows the
// panel needs later are remembered; most of the text ones start hidden and are faded in by
// _LoadNextEntry.
void xCKmPanelGo::_ChildWindowSetup(xCUIWindow& window)
{
    xCTStr<char> const sId = window.GetIdentifier();
    // The tag is looked for before ReplaceTags further down can replace it; afterwards the title
    // would no longer show that it had one.
    if (EndsWith(sId, "_TAG_COLOR"_xs))
        window.SetTextColor(xKmHasAnyTag(window.GetTitle()) ? c_cKmOrange : xCColor(1.0f, 1.0f, 1.0f, 1.0f));
    bool const bPaged = m_vpEntries.GetCount() >= 2;
    if (sId.Equals("PANEL_PAGE"_xs))
    {
        m_pPageWnd = &window;
        // The title is kept as a template because _LoadNextEntry fills its markers anew for each
        // page. Once written to the window, the markers are gone from the title.
        m_sPageTemplate = window.GetTitle();
        window.SetFadeDuration(m_fTextFadeDuration);
        HideNow(window);
    }
    else if (sId.Equals("PANEL_TEXT"_xs))
    {
        m_pTextWnd = &window;
        window.SetFadeDuration(m_fTextFadeDuration);
        HideNow(window);
        if (xCKmPanelEntry const* const pFirst = _GetEntry(0))
            window.SetTitle(pFirst->GetText());
        if (m_bUnveil)
        {
            // ModifyRect multiplies each glyph's alpha, so the text colour is made opaque first.
            // Painting then goes through _PaintTextUnveil.
            xCColor oColour = window.GetTextColor();
            oColour.m_fA = 1.0f;
            window.SetTextColor(oColour);
            window.m_oOnPaint = xCTCall1<xCUIPaintEvent&>(this, &xCKmPanelGo::_PaintTextUnveil);
        }
    }
    else if (sId.Equals("PANEL_TITLE"_xs))
    {
        if (m_oTitle.GetReference().IsEmpty())
            HideNow(window);
        else
        {
            // Set only when there is a title, so a null pointer also tells ShowPanel to keep the
            // extra title part hidden.
            m_pTitleWnd = &window;
            window.SetTitle(m_oTitle.GetSentence());
            window.SetFadeDuration(m_fTextFadeDuration);
            HideNow(window);
            window._SetVisible(true, false);
        }
    }
    else if (sId.Equals("PREV"_xs) || sId.Equals("NEXT"_xs) || sId.Equals("CLOSE"_xs))
    {
        (sId.Equals("PREV"_xs) ? m_pPrevWnd : sId.Equals("NEXT"_xs) ? m_pNextWnd : m_pCloseWnd) = &window;
        if (sId.Equals("NEXT"_xs))
            if (xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance())
                pMgr->SetFocus(&window);
        window.SetFadeDuration(m_fTextFadeDuration);
        HideNow(window);
    }
    else if (BeginsWith(sId, "SL_LESS"_xs) || BeginsWith(sId, "SL_MORE"_xs))
        window.SetFlags(xCUIWindow::eFlagPadNavigable, false);
    else if (BeginsWith(sId, "HELP"_xs))
        ReplaceTags(window);
    else if (sId.Equals("PANEL_CLOSE"_xs))
    {
        // On iOS the help is hidden and its pointer stays null, which also keeps the cancel key
        // out of the input module and skips the closing test in _GameUpdate.
        if (xKmSku::IsIos())
            HideNow(window);
        else
        {
            ReplaceTags(window);
            ShowNow(window);
            m_pCloseHelpWnd = &window;
        }
    }
    else if (sId.Equals("CLOSE_TABLET"_xs))
    {
        if (xKmGetTabletInputsActive())
            ShowNow(window);
        else
            HideNow(window);
    }
    else if (sId.Equals("PANEL_PREV_NEXT"_xs))
    {
        if (!bPaged || xKmGetTabletInputsActive())
            HideNow(window);
        else
        {
            ReplaceTags(window);
            ShowNow(window);
        }
        // Remembered even if hidden, since the pointer is what makes _GameUpdate read the pad
        // direction. On a one-page panel that has no effect, as there is no page to either side.
        m_pPrevNextHelpWnd = &window;
    }
    else if (sId.Equals("PANEL_SKIP"_xs))
    {
        if (bPaged)
        {
            ReplaceTags(window);
            ShowNow(window);
        }
        else
            HideNow(window);
        // Also kept when hidden: on a one-page panel the validate action still ends the page, and
        // with no next page the panel closes.
        m_pSkipHelpWnd = &window;
    }
}

// Takes over m_iNextPage as the current page and resets it to -1, meaning none chosen. If the
// index names no entry, the method stops early and the next _GameUpdate closes the panel.
void xCKmPanelGo::_LoadNextEntry()
{
    m_iCurrentPage = m_iNextPage;
    m_iNextPage = -1;
    if (m_pScroll)
        m_pScroll->SetCurrentScroll(0.0f, false);
    xCKmPanelEntry* const pEntry = _GetEntry(m_iCurrentPage);
    if (!pEntry)
        return;
    pEntry->PlaySound();
    m_oEveryEntrySoundInstance.TryStop(true);
    m_oEveryEntrySound.TryStart2dInstance(m_oEveryEntrySoundInstance);
    // With a duration of 4 and 0.5 extra, the page stays 4.5 seconds. With a duration of 0 it gets
    // the waiting value, which _SoundInstanceFinished replaces when the sound ends.
    m_fRemainingTime = pEntry->GetBestDisplayTime();
    _FireSignal(pEntry->m_oDisplaySignal);
    if (m_pPageWnd)
    {
        xCTString<char> sPage(m_sPageTemplate);
        xCTString<char> sNumber;
        // Pages are shown counting from 1: index 0 of three entries turns
        // "<current_page>/<total_pages>" into "1/3".
        xStringBlindFormat(sNumber, "{0}", unsigned(m_iCurrentPage + 1));
        ReplaceAll(sPage, "<current_page>"_xs, sNumber);
        sNumber = xCTStr<char>();
        xStringBlindFormat(sNumber, "{0}", m_vpEntries.GetCount());
        ReplaceAll(sPage, "<total_pages>"_xs, sNumber);
        m_pPageWnd->SetTitle(sPage);
        m_pPageWnd->_SetVisible(true, false);
    }
    if (m_pTextWnd)
    {
        m_pTextWnd->SetTitle(pEntry->GetText());
        m_pTextWnd->_SetVisible(true, false);
        // The scroll element is looked up again for each page and stays null in a layout without
        // one.
        m_pScroll = nullptr;
        if (xC2dElementDesc const* const pRoot = m_pWindow ? m_pWindow->GetRootDesc() : nullptr)
            if (xC2dElementDesc* const pScrollDesc = pRoot->FindChildRec("PANEL_SCROLL"_xs))
                m_pScroll = dynamic_cast<xCKm2dScrollableClass*>(pScrollDesc->GetElementClass());
        if (m_pScroll)
        {
            // The new text and the large height are set first, because the scroll range is
            // measured from them.
            m_pTextWnd->SetHeight(c_iScrolledTextHeight);
            m_pScroll->RecomputeMaxScroll();
        }
    }
    // The count starts again at zero, so with unveiling on, the new page begins invisible.
    m_fUnveilCounter = 0.0f;
    m_fUnveilWhole = 0.0f;
    if (m_vpEntries.GetCount() < 2)
    {
        _EnablePrevButton(false);
        _EnableNextButton(false);
    }
    else
    {
        // With three pages, the first offers only NEXT, the second both and the last only PREV.
        _EnablePrevButton(m_iCurrentPage != 0);
        _EnableNextButton(m_iCurrentPage + 1 < int(m_vpEntries.GetCount()));
    }
    _EnableCloseButton(true);
}

void xCKmPanelGo::_GameUpdate(xSTime const& time)
{
    xCVec2 vDirection(0.0f, 0.0f);
    if (m_pPrevNextHelpWnd)
        vDirection = xKmGetPadStrikeDirection(0.2f);
    // A released touch counts as the validate key, both for the buttons and for skipping.
    bool const bAction = m_oValidate.GetJustStroke() || xKmIsTabletJustReleased();
    // A page index without an entry closes the panel at once, with no fade and no hide signal. The
    // value -1 is exempt, as it stands for the time before the first page.
    if (m_iCurrentPage != -1 && !_IsEntry(m_iCurrentPage))
    {
        _LeaveStep();
        _DestroyPanel();
        m_eState = eClosed;
        _ReleaseHeroLocks();
        return;
    }
    // A button triggered here can change the state through _On2dButtonClick, so this runs before
    // the switch reads m_eState.
    if (m_pWindow)
        m_pWindow->HandleChildrenKeyboardNavigationAndAction(vDirection, bAction);
    float const fDelta = time.m_fDelta;
    switch (m_eState)
    {
    case ePanelFadingIn:
        // The phases share this one timer. A phase with a duration of 0 ends on its first frame,
        // as the value is then at or below zero.
        m_fStateTimer -= fDelta;
        if (m_fStateTimer <= 0.0f)
        {
            _LoadNextEntry();
            m_fStateTimer = m_fTextFadeDuration;
            m_eState = eTextFadingIn;
        }
        break;
    case eTextFadingIn:
        m_fStateTimer -= fDelta;
        if (m_fStateTimer <= 0.0f)
            m_eState = eReading;
        break;
    case eReading:
    {
        // With a NEXT window the reader turns the pages, so the time is not counted down. A page
        // waiting for its sound is not counted down either.
        if (!m_pNextWnd && m_fRemainingTime != xCKmPanelEntry::c_fUntilSoundEnds)
            m_fRemainingTime -= fDelta;
        if (m_bUnveil)
        {
            // The counter is in glyphs. At a speed of 2, a frame of 0.05 seconds adds 0.05 * 2 *
            // 10 = 1 glyph.
            m_fUnveilCounter += fDelta * m_fUnveilSpeed * 10.0f;
            m_fUnveilWhole = std::floor(m_fUnveilCounter);
        }
        bool const bSkip = m_pSkipHelpWnd && bAction;
        if (m_fRemainingTime <= 0.0f || bSkip)
        {
            m_fRemainingTime = 0.0f;
            // After the last page this becomes -1, which the pause state takes as the order to
            // close the panel.
            m_iNextPage = _IsEntry(m_iCurrentPage + 1) ? m_iCurrentPage + 1 : -1;
            _HideText();
            m_bSkipped = bSkip;
        }
        else if (m_pPrevNextHelpWnd)
        {
            // The direction must pass 0.6 to turn a page: -0.7 goes back, 0.5 does nothing. At the
            // first and last page the outward direction is ignored.
            if (vDirection.m_fX < -0.6f && m_iCurrentPage != 0)
            {
                m_iNextPage = m_iCurrentPage - 1;
                _HideText();
            }
            else if (vDirection.m_fX > 0.6f && _IsEntry(m_iCurrentPage + 1))
            {
                m_iNextPage = m_iCurrentPage + 1;
                _HideText();
            }
        }
        break;
    }
    case eTextFadingOut:
        m_fStateTimer -= fDelta;
        if (m_fStateTimer <= 0.0f)
        {
            xCKmPanelEntry const* const pEntry = _GetEntry(m_iCurrentPage);
            // A skipped page moves on without its pause: with a pause of 2 seconds, the timer is 0
            // after a skip and 2 after a normal end.
            m_fStateTimer = m_bSkipped || !pEntry ? 0.0f : pEntry->m_fPauseBeforeNextEntry;
            m_eState = ePauseBetweenPages;
        }
        break;
    case ePauseBetweenPages:
        m_fStateTimer -= fDelta;
        if (m_fStateTimer <= 0.0f)
        {
            if (_IsEntry(m_iNextPage))
            {
                _LoadNextEntry();
                m_eState = eTextFadingIn;
            }
            else
                _HidePanel();
        }
        break;
    case ePanelFadingOut:
    case eClosed:
        // The hero gets root motion back on the first frame of the fade-out, but his inputs only
        // when the window is gone.
        _ReleaseRootMotionLock();
        m_fStateTimer -= fDelta;
        if (m_fStateTimer <= 0.0f)
        {
            _LeaveStep();
            _DestroyPanel();
            m_eState = eClosed;
            _ReleaseInputLock();
        }
        return;
    }
    // A panel that started hiding on this frame is closing already.
    if (m_eState == ePanelFadingOut)
        return;
    bool bClose = false;
    if (m_pCloseHelpWnd)
    {
        bClose = m_oCancel.GetJustStroke();
        // On touch devices, a tap on the inventory's back picture closes the panel like the cancel
        // key. The picture bounces to answer the tap.
        if (!bClose && xKmIsTabletJustReleased())
        {
            xCKmGameScene* const pScene = xKmGetScene(*this);
            auto* const pInventory = pScene ? dynamic_cast<xCKmInventoryGo*>(pScene->GetInventory()) : nullptr;
            if (pInventory && pInventory->IsMouseOverBackHud())
            {
                pInventory->BackPictureBounce();
                bClose = true;
            }
        }
    }
    if (!bClose)
        if (xCKmGameScene* const pScene = xKmGetScene(*this))
            bClose = pScene->GetHero() && pScene->GetHero()->IsDead();
    if (bClose)
    {
        _HideText();
        _HidePanel();
    }
}

// Fades out what belongs to the page and stops its voice; the title is left, as it serves all
// pages. To close the panel, _HidePanel must be called after this, so that its state replaces the
// text fade set here.
void xCKmPanelGo::_HideText()
{
    m_eState = eTextFadingOut;
    m_fStateTimer = m_fTextFadeDuration;
    for (xCUIWindow* pWindow : {m_pTextWnd, m_pPageWnd, m_pPrevWnd, m_pNextWnd, m_pCloseWnd})
        if (pWindow)
            pWindow->_SetVisible(false, false);
    if (xCKmPanelEntry* const pEntry = _GetEntry(m_iCurrentPage))
        pEntry->StopSound();
}

// Starts the closing fade; the window lives on until _GameUpdate sees the timer run out and calls
// _DestroyPanel. The hide signal is sent from here only, so a panel torn down directly does not
// send it.
void xCKmPanelGo::_HidePanel()
{
    if (m_pWindow)
    {
        if (_ShouldShowWindow())
        {
            m_pWindow->SetFadeDuration(m_fPanelFadeOutDuration);
            m_pWindow->_SetVisible(false, false);
        }
        // Focus moves to the desktop only if it lies inside the panel. Otherwise it would stay on
        // a window that is about to be deleted, or be taken from another menu.
        if (xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance())
            if (xCUIWindow* const pFocus = pMgr->GetFocus(); pFocus && (pFocus == m_pWindow || m_pWindow->IsAncestorOf(*pFocus)))
            {
                xIGame* const pGame = xKmGetGame(*this);
                pMgr->SetFocus(pGame ? pGame->GetDesktop() : nullptr);
            }
    }
    m_eState = ePanelFadingOut;
    m_fStateTimer = m_fPanelFadeOutDuration;
    _FireSignal(m_oHideSignal);
    m_oShowSoundInstance.TryStop(false);
    m_oHideSoundInstance.TryStop(true);
    m_oHideSound.TryStart2dInstance(m_oHideSoundInstance);
    _UnapplyMix();
    if (xCKmGameScene* const pScene = xKmGetScene(*this))
        if (auto* const pInventory = dynamic_cast<xCKmInventoryGo*>(pScene->GetInventory()))
            pInventory->SetBackPicture(this, xCTResourcePtr<xCTexture>());
}

// Works from any state, whether or not _HidePanel ran before. It neither leaves the step nor frees
// the hero, which is up to the callers. The hide sound is not stopped here, so it can outlast the
// window.
void xCKmPanelGo::_DestroyPanel()
{
    for (xCInputKeyAction* pAction : {&m_oValidate, &m_oCancel})
        if (pAction->IsInModule())
            pAction->RemoveFromModule();
    m_oShowSoundInstance.TryStop(false);
    m_oEveryEntrySoundInstance.TryStop(false);
    _UnapplyMix();
    m_bVisibleNow = false;
    if (m_pWindow)
    {
        xC2dWindowDescWindow* const pWindow = m_pWindow;
        // Both callbacks lead back into this panel, so they are removed before the window goes.
        // The text window's must be cleared while its pointer is still set.
        pWindow->m_oOnDestroy = xCTCall1<xCUIEvent&>();
        if (m_pTextWnd)
            m_pTextWnd->m_oOnPaint = xCTCall1<xCUIPaintEvent&>();
        m_pWindow = nullptr;
        pWindow->DestroyAndDelete();
    }
    m_iCurrentPage = 0;
    m_iNextPage = 0;
    _ForgetWindows();
    m_hLayout.Release();
}

// Only drops the pointers and deletes nothing, so it also serves when the desktop has destroyed
// the windows itself. The panel can then run on without them, which is why their users test for
// null.
void xCKmPanelGo::_ForgetWindows()
{
    m_pWindow = nullptr;
    m_pTextWnd = m_pPageWnd = m_pTitleWnd = m_pPrevWnd = m_pNextWnd = m_pCloseWnd = nullptr;
    m_pPrevNextHelpWnd = m_pCloseHelpWnd = m_pSkipHelpWnd = nullptr;
    m_pScroll = nullptr;
}

void xCKmPanelGo::_OnWindowDestroyed(xCUIEvent&) { _ForgetWindows(); }

void xCKmPanelGo::_On2dButtonClick(xC2dElementEvent& event)
{
    xCTStr<char> const sId = event.GetId();
    if (sId.Equals("CLOSE"_xs) || sId.Equals("CLOSE_TABLET"_xs))
    {
        if (m_eState != ePanelFadingOut)
        {
            _HideText();
            _HidePanel();
        }
    }
    else if (sId.Equals("PREV"_xs))
    {
        if (m_iCurrentPage != 0)
        {
            m_iNextPage = m_iCurrentPage - 1;
            _HideText();
            // PREV is hidden on the first page, so focus passes to NEXT when that page is the
            // target.
            if (m_iNextPage == 0 && m_pNextWnd)
                if (xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance())
                    pMgr->SetFocus(m_pNextWnd);
        }
    }
    else if (sId.Equals("NEXT"_xs))
    {
        if (_IsEntry(m_iCurrentPage + 1))
        {
            m_iNextPage = m_iCurrentPage + 1;
            _HideText();
            // NEXT is hidden on the last page, so focus passes to CLOSE. Of three pages, this
            // happens when going from index 1 to 2.
            if (_IsLastEntry(m_iNextPage) && m_pCloseWnd)
                if (xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance())
                    pMgr->SetFocus(m_pCloseWnd);
        }
    }
}

void xCKmPanelGo::_SoundInstanceFinished(xCFModEventInstance& instance, bool)
{
    // The time changes only if the current page is waiting for a sound and this is that sound.
    // Otherwise a voice from an earlier page ending late would cut the new page short.
    xCKmPanelEntry const* const pEntry = _GetEntry(m_iCurrentPage);
    if (m_fRemainingTime == xCKmPanelEntry::c_fUntilSoundEnds && pEntry && &pEntry->GetSoundInstance() == &instance)
        m_fRemainingTime = pEntry->m_fExtraDisplayDuration;
}

// ---------------------------------------------------------------------------
// Unveil

void xCKmPanelGo::_PaintTextUnveil(xCUIPaintEvent& event)
{
    auto* const pLabel = dynamic_cast<xCUILabel*>(event.m_pWindow);
    if (!pLabel || !event.m_pDrawer)
        return;
    // The modifier is set only for the length of this draw, so ModifyRect gets the label's glyphs
    // and the label keeps no pointer to the panel.
    pLabel->SetTextRectModifier(this);
    pLabel->Draw(*event.m_pDrawer);
    pLabel->SetTextRectModifier(nullptr);
}

// Each glyph fades in while the counter moves 5 past its index. At a counter of 12, glyph 7 is
// fully visible, glyph 10 has (12 - 10) * 0.2 = 0.4 of its alpha and glyph 12 is still invisible.
void xCKmPanelGo::ModifyRect(xS2dUvRectModifierInfo const& info, xC2dUvRect& rect)
{
    float const fShown = std::clamp((m_fUnveilCounter - float(info.m_uGlyphIndex)) * 0.2f, 0.0f, 1.0f);
    rect.m_oColor.m_fA *= fShown;
}

// ---------------------------------------------------------------------------
// Helpers

void xCKmPanelGo::_Show(xCUIWindow* window, bool show)
{
    // A layout may lack the window, in which case nothing happens. Otherwise the change fades
    // rather than being immediate.
    if (window)
        window->_SetVisible(show, false);
}

void xCKmPanelGo::_EnablePrevButton(bool enable) { _Show(m_pPrevWnd, enable); }
void xCKmPanelGo::_EnableNextButton(bool enable) { _Show(m_pNextWnd, enable); }
void xCKmPanelGo::_EnableCloseButton(bool enable) { _Show(m_pCloseWnd, enable); }
void xCKmPanelGo::_EnablePrevNextHelp(bool enable) { _Show(m_pPrevNextHelpWnd, enable); }
void xCKmPanelGo::_EnableCloseHelp(bool enable) { _Show(m_pCloseHelpWnd, enable); }
void xCKmPanelGo::_EnableSkipHelp(bool enable) { _Show(m_pSkipHelpWnd, enable); }

// The flag is set only if a mix was really applied, so one that is not resolved stays unapplied
// and a later call can try again.
void xCKmPanelGo::_ApplyMix()
{
    if (m_bMixApplied)
        return;
    if (xCKmFModEventMixGo* const pMix = m_pSoundMix.GetResolved())
    {
        pMix->Apply();
        m_bMixApplied = true;
    }
}

// Closing comes through here twice, from _HidePanel and again from _DestroyPanel. The flag makes
// the second call do nothing, so one Apply is matched by at most one Unapply.
void xCKmPanelGo::_UnapplyMix()
{
    if (!m_bMixApplied)
        return;
    m_bMixApplied = false;
    if (xCKmFModEventMixGo* const pMix = m_pSoundMix.GetResolved())
        pMix->Unapply();
}

// Without a scene there is no scheduler to join, and the panel then gets no updates. The flag
// keeps the result of Join, so _LeaveStep leaves only a step that was entered.
void xCKmPanelGo::_JoinStep()
{
    if (m_bInStep || !GetScene())
        return;
    m_bInStep = xTPanelStep::Join(GetScene()->GrabScheduler(), *this);
}

void xCKmPanelGo::_LeaveStep()
{
    if (!m_bInStep)
        return;
    m_bInStep = false;
    if (GetScene())
        xTPanelStep::Leave(GetScene()->GrabScheduler(), *this);
}

// The stored pointer is compared with the scene's present hero before it is used, so a hero who
// has been replaced is not touched. It is cleared only when the input lock no longer needs it.
void xCKmPanelGo::_ReleaseRootMotionLock()
{
    if (!m_bHoldsRootMotionLock)
        return;
    m_bHoldsRootMotionLock = false;
    if (m_pLockedHero && m_pLockedHero == _GetHero())
        m_pLockedHero->SetRootMotionDisabledByPanel(false);
    if (!m_bHoldsInputLock)
        m_pLockedHero = nullptr;
}

void xCKmPanelGo::_ReleaseInputLock()
{
    if (!m_bHoldsInputLock)
        return;
    m_bHoldsInputLock = false;
    if (m_pLockedHero && m_pLockedHero == _GetHero())
        m_pLockedHero->SetInputsEnabledByTextPanel(true);
    if (!m_bHoldsRootMotionLock)
        m_pLockedHero = nullptr;
}

// May be called with nothing held. The order of the two does not matter, as whichever releases the
// last lock clears m_pLockedHero.
void xCKmPanelGo::_ReleaseHeroLocks()
{
    _ReleaseRootMotionLock();
    _ReleaseInputLock();
}
