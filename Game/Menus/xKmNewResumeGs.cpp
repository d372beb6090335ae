// The new-game / continue screen.
#include "Game/Menus/xKmNewResumeGs.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Game/App/xKmGame.h"
#include "Game/App/xKmGameRootGs.h"
#include "Game/App/xKmInputs.h"
#include "Game/Menus/xKmFlushResources.h"
#include "Game/Menus/xKmMainMenuGs.h"
#include "Game/Saves/xKmSavesManager.h"
#include "Game/Settings/xKmSettings.h"
#include "Game/Settings/xKmSku.h"

#include <cstdio>
#include <cstring>

// Lets the player continue, start over or, by a shortcut button, start from a checkpoint. A choice
// is only recorded in flags, and the state then asks to leave the stack; OnExit reads the flags
// and passes the choice to the parent main menu. When a progress save exists, a new game first
// goes through the question box, which ButtonClicked shows and PreUpdate reads. Leaving with no
// flag set starts nothing.
xREGISTER_CLASS(xCKmNewResumeGs);

namespace
{
constexpr xCTStr<char> c_sContinue = "CONTINUE_GAME"_xs;
constexpr xCTStr<char> c_sNewGame = "NEW_GAME"_xs;
constexpr xUInt32 c_uOkMessageId = xKmClassId("xCKmOkMessageGs");
// The chapters' checkpoints a debug shortcut starts from when "SaveGames.ini" names none.
constexpr char const* c_aszShortcutSaves[] = {"C2-1-Hall-EnterManor.xb", "C3-1-Stairs.xb", "C4-1-Attic-Hall.xb",
                                              "C4-4-UndergroundDoor.xb", "C6-2-EndCliff.xb", "C6-????"};

bool xHasProgress() { return g_oKmSavesMgr.IsProgressExisting(); }

// 1 to 6 for "NEW_SAVE1" to "NEW_SAVE6", else 0.
unsigned xShortcutNumber(xCTStr<char> const& id)
{
    constexpr xCTStr<char> c_sPrefix = "NEW_SAVE"_xs;
    // The id must be exactly one character longer than the prefix: "NEW_SAVE3" has 8 + 1
    // characters and gives 3, while "NEW_SAVE10" is too long and gives 0. This check also makes
    // the read at index 8 valid.
    if (id.GetLength() != c_sPrefix.GetLength() + 1 || std::strncmp(id.Sz(), c_sPrefix.Sz(), c_sPrefix.GetLength()) != 0)
        return 0;
    char const c = id.Sz()[c_sPrefix.GetLength()];
    return c >= '1' && c <= '6' ? unsigned(c - '0') : 0;
}
} // namespace

xCKmNewResumeGs::xCKmNewResumeGs() : xIKmWindowDescGs("NewResumeGs"_xs) {}

// Null when the parent is another kind of state; OnExit then drops the choice.
xCKmMainMenuGs* xCKmNewResumeGs::_GetParentMainMenu() const { return dynamic_cast<xCKmMainMenuGs*>(GetParent()); }

void xCKmNewResumeGs::_RefreshContinueVisiblility()
{
    if (m_pContinueGame)
        m_pContinueGame->_SetVisible(xHasProgress(), true);
}

void xCKmNewResumeGs::_DeleteAnyCurrentSave()
{
    g_oKmSavesMgr.StartDeletingProgress(xCKmSavesManager::c_fWaitBeforeDeleting);
}

void xCKmNewResumeGs::OnEnter(xSTime const& time)
{
    xCTStr<char> const sLayout = xKmGetTabletInputsActive() ? "Hud/ScPlayTablet.level.xt"_xs : "Hud/ScPlay.level.xt"_xs;
    CreateWindowDesc(xCResourceRef("Levels"_xs, sLayout, nullptr), nullptr);
    if (m_pWindow)
    {
        m_pNewGame = m_pWindow->FindChildByIdentifierRec(c_sNewGame);
        m_pContinueGame = m_pWindow->FindChildByIdentifierRec(c_sContinue);
    }
    _RefreshContinueVisiblility();
    // Without a progress save the continue button has just been hidden, so the focus starts on the
    // new game instead.
    SetFocus(xHasProgress() ? c_sContinue : c_sNewGame);
    if (m_pWindow)
    {
        m_pContinueInfo = m_pWindow->FindChildByIdentifierRec("CONTINUE_INFO"_xs);
        // Every debug shortcut is hidden, the sixth too.
        for (unsigned n = 0; n <= 6; ++n)
        {
            char szId[16];
            std::snprintf(szId, sizeof(szId), "NEW_SAVE%u", n);
            if (xCUIWindow* const pShortcut = m_pWindow->FindChildByIdentifierRec(xCTStr<char>(szId)))
                pShortcut->_SetVisible(false, false);
        }
    }
    xIKmWindowDescGs::OnEnter(time);
    xCTStr<char> const sSentence = xKmSku::IsXOne() ? "MAINMENU_NewGameConfirm_XONE"_xs
                                   : xKmSku::IsPs4() ? "MAINMENU_NewGameConfirm_PS4"_xs
                                                     : "MAINMENU_NewGameConfirm"_xs;
    m_oNewGameBox.SetText("Textes"_xs, "Menus~MNU.xls"_xs, sSentence);
    // The box goes under the desktop, not under the layout window, which PreUpdate disables while
    // the box is visible.
    if (xCUIWindow* const pDesktop = GetDesktop())
        m_oNewGameBox.Create(*pDesktop);
}

void xCKmNewResumeGs::PreUpdate(xSTime const& time)
{
    // Read before the box is updated, so a box closed further down frees the layout in the next
    // frame at the earliest.
    bool const bFree = !m_oNewGameBox.IsVisible();
    m_bLayoutActive = bFree;
    m_bBackAllowed = bFree;
    if (m_pWindow)
        m_pWindow->SetEnabled(bFree);
    xIKmWindowDescGs::PreUpdate(time);
    if (HasFocus(true))
    {
        // Below boot step 8 the screen leaves without setting a flag, and neither the box nor the
        // focus is looked at in this frame.
        if (xCKmGameRootGs const* const pRoot = xCKmGameRootGs::GetInstance(); pRoot && pRoot->GetBootStep() < 8)
        {
            AskPopThisStateRec();
            return;
        }
        // The click that opens the box also adds to this count, so the box's answers wait until
        // the count is back to zero.
        if (xCKmGame::s_uMainMenuInputDisabledFramesCount == 0)
        {
            m_oNewGameBox.Update();
            if (m_oNewGameBox.m_bYes)
            {
                xCKmGame::AddInputDisabledFramesCount(c_uInputDisabledFrames);
                // OnExit acts on this flag; the game is not started here, while this state is
                // still on the stack.
                m_bNewGame = true;
                AskPopThisStateRec();
                m_oNewGameBox.Hide();
            }
            else if (m_oNewGameBox.m_bNo || m_oNewGameBox.m_bCancelled)
                m_oNewGameBox.Hide();
        }
    }
    xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
    xCUIWindow* const pFocus = pMgr ? pMgr->GetFocus() : nullptr;
    // The info line is rebuilt only when the focus moves to another window, not in every frame.
    if (pFocus == m_pLastFocused)
        return;
    m_pLastFocused = pFocus;
    if (!m_pContinueInfo)
        return;
    if (pFocus && xShortcutNumber(pFocus->GetIdentifier()) != 0)
    {
        xCTString<char> sInfo("Debug shortcut to '"_xs);
        // The fallback is empty here, unlike in ButtonClicked: a shortcut with no name in the ini
        // file shows empty quotes, though a click on it still uses the table.
        sInfo.AddStr(xKmGetCheckpointFromIni(pFocus->GetIdentifier(), xCTStr<char>()));
        sInfo.AddStr("'"_xs);
        m_pContinueInfo->SetTitle(sInfo);
        m_pContinueInfo->_SetVisible(true, false);
    }
    else
        m_pContinueInfo->_SetVisible(false, false);
}

void xCKmNewResumeGs::ButtonClicked(xC2dElementEvent& event)
{
    xCTStr<char> const sId = event.GetId();
    // Going back sets no flag, so OnExit has nothing to pass on.
    if (sId == GetBackId())
        StartHiding();
    if (sId == c_sContinue)
    {
        xCKmGame::AddInputDisabledFramesCount(c_uInputDisabledFrames);
        m_bStart = true;
        m_bFromProgress = true;
        AskPopThisStateRec();
    }
    else if (sId == c_sNewGame)
    {
        xCKmGame::AddInputDisabledFramesCount(c_uInputDisabledFrames);
        // With a save to lose, the click only shows the question, and m_bNewGame waits for a yes
        // in PreUpdate. With none, the choice is final at once.
        if (xHasProgress())
            m_oNewGameBox.Show();
        else
        {
            m_bNewGame = true;
            AskPopThisStateRec();
        }
    }
    else if (unsigned const uShortcut = xShortcutNumber(sId); uShortcut != 0)
    {
        // The shortcut number counts from 1 and the table from 0: "NEW_SAVE3" falls back to entry
        // 2, "C4-1-Attic-Hall.xb". Numbers 1 to 6 match the table's six entries.
        m_sCheckpoint = xKmGetCheckpointFromIni(sId, xCTStr<char>(c_aszShortcutSaves[uShortcut - 1]));
        m_bStart = true;
        m_bFromProgress = false;
        AskPopThisStateRec();
    }
}

void xCKmNewResumeGs::OnChildPoping(xSTime const& time)
{
    xIKmWindowDescGs::OnChildPoping(time);
    if (xKmSku::IsTablet())
        xKmFlushResouces(true);
    xIGameState const* const pChild = GetChild();
    // When an OK message closes over the open question, the question takes the focus again, so the
    // player can go on answering it.
    if (pChild && pChild->GetClassId() == c_uOkMessageId && m_oNewGameBox.IsVisible())
        m_oNewGameBox.SetFocusToDefault();
}

void xCKmNewResumeGs::OnExit(xSTime const& time)
{
    if (xCKmMainMenuGs* const pMenu = _GetParentMainMenu())
    {
        // A new game wins over a start if both flags are set. For a start, the empty name stands
        // for the progress save, and only that case waits for the player files.
        if (m_bNewGame)
            pMenu->OnNewGameConfirmed();
        else if (m_bStart)
            pMenu->StartGame(m_bFromProgress ? xCTStr<char>() : xCTStr<char>(m_sCheckpoint), m_bFromProgress);
    }
    m_oNewGameBox.Destroy();
    xIKmWindowDescGs::OnExit(time);
}
