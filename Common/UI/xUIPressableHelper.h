// Turns the pointer's hover and button status over a widget into clicks: a
// press arms it, leaving disarms it until the pointer comes back with the
// button still held, a release while armed is one click.
#pragma once

#include "Common/Math/Values/xInt2.h"
#include "Common/UI/xUIEvents.h"

#include <climits>

class xCUIPressableHelper
{
public:
    xCUIPressableHelper() = default;
    virtual ~xCUIPressableHelper() = default;

    // True for a completed click.
    virtual bool OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status);
    virtual void OnMouseQuit();

    bool IsArmed() const { return m_bArmed; }
    bool IsHovered() const { return m_bHovered; }

    bool m_bUseLeft = true;
    bool m_bUseRight = true;

private:
    // Set by a press, kept while the pointer leaves: a release after coming
    // back still clicks.
    bool m_bPressed = false;
    // Set while the pointer is over the widget with the press held.
    bool m_bArmed = false;
    bool m_bHovered = false;
    xCInt2 m_i2LastPosition{INT_MAX, INT_MAX};
};
