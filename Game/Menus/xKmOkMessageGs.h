// The message state of an OK box: the pad messages and any "press OK" notice.
#pragma once

#include "Game/Menus/xKmMessageGs.h"
#include "Game/Menus/xKmOkBox.h"

class xCKmOkMessageGs : public xIKmMessageGs
{
    xMETA_CLASS(xCKmOkMessageGs, xIKmMessageGs, xKmClassId("xCKmOkMessageGs"));

public:
    xCKmOkMessageGs() = default;
    // The box goes under parent (the game's desktop when null); exit is
    // called with the state when it leaves the stack.
    xCKmOkMessageGs(xCUIWindow* parent, xTExitCall const& exit);
    ~xCKmOkMessageGs() override;

    // The box built again and shown.
    void OnEnter(xSTime const& time) override;
    // The exit callback first, then the box hidden and destroyed.
    void OnExit(xSTime const& time) override;
    void PreUpdate(xSTime const& time) override;

    // Destroys the box's windows, creates them again under the desktop window and shows the box.
    void RecreateBox();
    // The box read; an answer hides it, and the state asks to leave once it has the focus.
    void _UpdateBox();

    xCKmOkBox& GrabBox() { return m_oBox; }
    // Whether an answer came and the state waits for the focus to leave.
    bool IsAnswered() const { return m_bAnswered; }

private:
    xCKmOkBox m_oBox;
};
