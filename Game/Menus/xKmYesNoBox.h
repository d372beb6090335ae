// A question with "YES" and "NO" buttons, on top of any screen: the owner
// creates it with its window, shows it, calls Update every frame and reads
// yes, no or cancelled.
#pragma once

#include "Common/Kernel/Application/xCall.h"
#include "Game/Menus/xKmBox.h"

class xCKmYesNoBox : public xIKmBox
{
public:
    using xTCancelTest = xCTCall1<xCKmYesNoBox&, bool>;

    xCKmYesNoBox();

    // Built hidden under parent from "Hud/ScYesNoTablet.level.xt" while touch
    // input is active, else "Hud/ScYesNo.level.xt"; its veil fades in 0.25 s.
    void Create(xCUIWindow& parent);
    void Destroy();
    // Fades in with the focus on the default answer; the answers are cleared.
    void Show();
    void Hide();
    // Cancel sets cancelled (back sound); validate answers by the focused
    // button ("YES" validate sound, "NO" back sound); otherwise the pad moves
    // the focus. The frame of Show reads nothing.
    void Update();
    // A click answers without a sound.
    void _OnButtonClick(xC2dElementEvent& event);
    // "YES" when default-yes is set, else "NO".
    void SetFocusToDefault() const;
    void _RefreshLastFocus();

    bool HasAnswer() const { return m_bYes || m_bNo || m_bCancelled; }
    xCUIWindow* GetYesButton() const { return m_pYes; }
    xCUIWindow* GetNoButton() const { return m_pNo; }
    xCUIWindow* GetLastFocused() const { return m_pLastFocused; }

    bool m_bYes = false;
    bool m_bNo = false;
    bool m_bDefaultYes = false;
    xTCancelTest m_oCancelTest;

private:
    void _ClearAnswers();

    xCUIWindow* m_pYes = nullptr;
    xCUIWindow* m_pNo = nullptr;
    xCUIWindow* m_pLastFocused = nullptr;
};
