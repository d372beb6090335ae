// The pause menu over the play state: resume, the settings screens, the
// collection and the journal, and quitting to the main menu after a question.
#pragma once

#include "Common/Input/xInputKeyAction.h"
#include "Common/Kernel/Memory/xSingleton.h"
#include "Game/Menus/xKmWindowDescGs.h"
#include "Game/Menus/xKmYesNoBox.h"

class xCKmFModEventMixGo;

class xCKmPauseGs : public xIKmWindowDescGs, public xCTSingleton<xCKmPauseGs>
{
    xMETA_CLASS(xCKmPauseGs, xIKmWindowDescGs, xKmClassId("xCKmPauseGs"));

public:
    // The pad's Start button.
    static constexpr unsigned c_uPauseKey = 103;

    xCKmPauseGs();

    // The mix applied while the menu is open (none: null).
    void Init(xCKmFModEventMixGo* mix) { m_pPauseMix = mix; }

    void OnEnter(xSTime const& time) override;
    void OnExit(xSTime const& time) override;
    void PreUpdate(xSTime const& time) override;
    void OnChildPoping(xSTime const& time) override;
    void ButtonClicked(xC2dElementEvent& event) override;

    xCKmYesNoBox& GrabQuitBox() { return m_oQuitBox; }
    xCInputKeyAction& GrabPauseAction() { return m_oPauseAction; }
    xCKmFModEventMixGo* GetPauseMix() const { return m_pPauseMix; }

private:
    xCKmFModEventMixGo* m_pPauseMix = nullptr;
    xCKmYesNoBox m_oQuitBox;
    xCInputKeyAction m_oPauseAction;
};
