// A message with one "OK" button, on top of any screen: the owner creates it
// with its window, shows it, calls Update every frame and reads validated or
// cancelled.
#pragma once

#include "Common/Kernel/Application/xCall.h"
#include "Game/Menus/xKmBox.h"

class xCKmOkBox : public xIKmBox
{
public:
    using xTCancelTest = xCTCall1<xCKmOkBox&, bool>;

    xCKmOkBox();

    // Built hidden under parent from "Hud/ScOk.level.xt".
    void Create(xCUIWindow& parent);
    void Destroy();
    // Fades in with the focus on "OK"; the answers are cleared.
    void Show();
    // Fades out, gives the focus back and clears the answers.
    void Hide();
    // Cancel (key, or the cancel test) sets cancelled; validate with "OK"
    // focused sets validated. The frame of Show reads nothing.
    void Update();
    // A click on "OK": validated, without a sound.
    void _OnButtonClick(xC2dElementEvent& event);

    bool HasAnswer() const { return m_bValidated || m_bCancelled; }
    xCUIWindow* GetOkButton() const { return m_pOk; }

    bool m_bValidated = false;
    xTCancelTest m_oCancelTest;

private:
    xCUIWindow* m_pOk = nullptr;
};
