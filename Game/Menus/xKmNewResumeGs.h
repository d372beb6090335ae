// The new-game / continue screen opened by the title page's "PLAY": it
// offers to continue the progress save or to start a new game (asking first
// when a save would be lost) and hands the choice to the main menu when it
// leaves, so that the game starts from the main menu's own state.
#pragma once

#include "Common/Kernel/Strings/xString.h"
#include "Game/Menus/xKmWindowDescGs.h"
#include "Game/Menus/xKmYesNoBox.h"

class xCKmMainMenuGs;
class xCUIWindow;

class xCKmNewResumeGs : public xIKmWindowDescGs
{
    xMETA_CLASS(xCKmNewResumeGs, xIKmWindowDescGs, xKmClassId("xCKmNewResumeGs"));

public:
    static constexpr unsigned c_uInputDisabledFrames = 10;

    xCKmNewResumeGs();

    void OnEnter(xSTime const& time) override;
    void OnExit(xSTime const& time) override;
    void PreUpdate(xSTime const& time) override;
    void OnChildPoping(xSTime const& time) override;
    void ButtonClicked(xC2dElementEvent& event) override;

    xCKmMainMenuGs* _GetParentMainMenu() const;
    void _RefreshContinueVisiblility();
    void _DeleteAnyCurrentSave();

    xCKmYesNoBox& GrabNewGameBox() { return m_oNewGameBox; }
    bool IsNewGame() const { return m_bNewGame; }
    bool IsStart() const { return m_bStart; }
    bool IsFromProgress() const { return m_bFromProgress; }
    xCTString<char> const& GetCheckpoint() const { return m_sCheckpoint; }

private:
    xCUIWindow* m_pLastFocused = nullptr;
    xCUIWindow* m_pContinueInfo = nullptr;
    xCUIWindow* m_pContinueGame = nullptr;
    xCUIWindow* m_pNewGame = nullptr;
    xCKmYesNoBox m_oNewGameBox;
    bool m_bNewGame = false;
    bool m_bStart = false;
    bool m_bFromProgress = false;
    xCTString<char> m_sCheckpoint;
};

xKM_KIND_ONLY_CLASS(xCKmNewResumeGs);
