// The pause menu.
#include "Game/Menus/xKmPauseGs.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmGame.h"
#include "Game/App/xKmInputs.h"
#include "Game/App/xKmPlayGs.h"
#include "Game/Audio/xKmFModEventCategoryGo.h"
#include "Game/Menus/xKmStateByClassId.h"
#include "Game/Panels/xKmPanelsStates.h"
#include "Game/Saves/xKmGameOptions.h"
#include "Game/Settings/xKmSku.h"

// Runs the pause menu above its parent state. OnEnter builds the layout and the quit question,
// applies the sound mix, registers the pause key and pushes a presence string; OnExit undoes these
// and saves changed options. Between the two, ButtonClicked opens the child screens or the quit
// question, and PreUpdate reads the pause key and the question's answer. A confirmed quit asks the
// parent play state to leave as well.
xREGISTER_CLASS(xCKmPauseGs);

namespace
{
constexpr xCTStr<char> c_sResume = "PAUSE_RESUME"_xs;
// Above every action present.
constexpr unsigned c_uPausePriority = ~0u;
} // namespace

xCKmPauseGs::xCKmPauseGs() : xIKmWindowDescGs("PauseGs"_xs), m_oPauseAction("PauseGs pause"_xs, c_sKmKeyActionsCategory)
{
    SetFocus(c_sResume);
    // Resume is also the back id, so it has no branch in ButtonClicked and goes to the base class.
    SetBack(c_sResume);
    // Together with the highest priority given in OnEnter, this keeps the pause key from lower
    // actions while the menu is on the stack.
    m_oPauseAction.SetDisableLowerPriorities(true);
    m_oPauseAction.GrabValue(0).Set(c_uPauseKey, false, false, false);
}

void xCKmPauseGs::OnEnter(xSTime const& time)
{
    CreateWindowDesc(xCResourceRef("Levels"_xs,
                                   xKmGetTabletInputsActive() ? "Hud/ScPause_Tablet.level.xt"_xs
                                                              : "Hud/ScPause.level.xt"_xs,
                                   nullptr),
                     nullptr);
    xIKmWindowDescGs::OnEnter(time);
    if (m_pPauseMix)
        m_pPauseMix->Apply();
    m_oQuitBox.SetText("Textes"_xs, "Menus~MNU.xls"_xs, "PAUSE_QuitConfirm"_xs);
    if (xCUIWindow* const pDesktop = GetDesktop())
        m_oQuitBox.Create(*pDesktop);
    if (m_pWindow)
    {
        if (xCUIWindow* const pHelp = m_pWindow->FindChildByIdentifierRec("PAUSE_HELP"_xs))
            pHelp->_SetVisible(xKmSku::IsXOne() || xKmSku::IsPs4(), true);
        if (xCUIWindow* const pCollection = m_pWindow->FindChildByIdentifierRec("PAUSE_COLL"_xs))
            pCollection->_SetVisible(true, true);
    }
    m_oPauseAction.AddToModule(c_uPausePriority);
    xCKmUiHandler::Get()->PlayValidate();
    xKmPushRichPresenceString(xEKmRichPresence::PauseMenu);
}

void xCKmPauseGs::PreUpdate(xSTime const& time)
{
    xIKmWindowDescGs::PreUpdate(time);
    // Nothing is read while a child screen has the focus or while the layout is still opening or
    // closing.
    if (!HasFocus(true) || GetDisplayState() != eOpen)
        return;
    // This call also counts the disabled frames down, and ButtonClicked ignores clicks until the
    // count reaches zero.
    if (xCKmGame::DecrementInputDisabledFramesCount())
        return;
    // The key that pauses also resumes. It is tested before the quit question, so it closes the
    // menu even while the question is shown.
    if (m_oPauseAction.GetJustStroke())
    {
        xCKmUiHandler::Get()->PlayBack();
        StartHiding();
        return;
    }
    m_oQuitBox.Update();
    if (m_oQuitBox.m_bYes)
    {
        m_oQuitBox.Hide();
        // Quitting needs both states gone: the play state and this menu. Under another kind of
        // parent only the menu leaves.
        if (xCKmPlayGs* const pPlay = dynamic_cast<xCKmPlayGs*>(GetParent()))
            pPlay->AskPopThisStateRec();
        AskPopThisStateRec();
    }
    else if (m_oQuitBox.m_bNo || m_oQuitBox.m_bCancelled)
    {
        m_oQuitBox.Hide();
        // The layout was made inactive when the question opened; without this the menu would stay
        // dead after a no or a cancel.
        SetDescWindowActive(true);
    }
}

void xCKmPauseGs::ButtonClicked(xC2dElementEvent& event)
{
    if (xCKmGame::s_uMainMenuInputDisabledFramesCount != 0)
        return;
    xCTStr<char> const sId = event.GetId();
    if (sId == "PAUSE_QUIT"_xs)
    {
        m_oQuitBox.Show();
        SetDescWindowActive(false);
    }
    else if (sId == "PAUSE_TEXTS"_xs)
        xKmPushStateByClassId(*this, xKmClassId("xCKmTextsGs"), "xCKmTextsGs");
    else if (sId == "PAUSE_CONTROLS"_xs)
        xKmPushStateByClassId(*this, xKmClassId("xCKmControlsGs"), "xCKmControlsGs");
    else if (sId == "PAUSE_AUDIO"_xs)
        xKmPushStateByClassId(*this, xKmClassId("xCKmAudioGs"), "xCKmAudioGs");
    else if (sId == "PAUSE_COLL"_xs)
        xKmPushStateByClassId(*this, xKmClassId("xCKmCollectionGs"), "xCKmCollectionGs");
    else if (sId == "PAUSE_HELP"_xs)
        return;
    else if (sId == "PAUSE_JOURNAL"_xs)
    {
        // The collection opened directly on the story's set.
        if (xIGameState* const pCollection = xKmNewPanelsState(xKmClassId("xCKmCollectionGs"), "CL_MainStory"_xs))
            PushChildState(*pCollection);
    }
    else
        xIKmWindowDescGs::ButtonClicked(event);
}

void xCKmPauseGs::OnChildPoping(xSTime const& time)
{
    xIKmWindowDescGs::OnChildPoping(time);
    xIGameState const* const pChild = GetChild();
    // Only matters while the quit question is up: a message state closing above it gives the focus
    // back to the question's default button. The settings screens need nothing here.
    if (!pChild || !m_oQuitBox.IsVisible())
        return;
    xUInt32 const uId = pChild->GetClassId();
    if (uId == xKmClassId("xCKmYesNoMessageGs") || uId == xKmClassId("xCKmOkMessageGs"))
        m_oQuitBox.SetFocusToDefault();
}

void xCKmPauseGs::OnExit(xSTime const& time)
{
    // Guards against an exit where the action was not registered.
    if (m_oPauseAction.IsInModule())
        m_oPauseAction.RemoveFromModule();
    // The mix is taken back only if it is still applied, so the count is not lowered below zero
    // from here.
    if (m_pPauseMix && m_pPauseMix->GetApplyCount() > 0)
        m_pPauseMix->Unapply();
    if (auto* const pGame = dynamic_cast<xCKmGame*>(GetGame()))
    {
        xCKmGameOptions& rOptions = pGame->GrabOptions();
        // A write the player files refuse keeps the flag, so the change is saved later.
        if (rOptions.m_bModified && rOptions.Save())
        {
            // Reached only after a successful save, so the options are applied once they are
            // written.
            rOptions.m_bModified = false;
            rOptions.ApplyAll();
        }
    }
    m_oQuitBox.Destroy();
    // Matches the push in OnEnter; without it the pause text would stay on the presence stack.
    xKmPopRichPresenceString();
    xIKmWindowDescGs::OnExit(time);
}
