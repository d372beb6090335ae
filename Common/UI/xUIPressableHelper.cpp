// The click detection shared by the buttons.
#include "Common/UI/xUIPressableHelper.h"

// Folds the buttons in use into one state and reports a click for a release while armed. A resting
// pointer with nothing down or released returns early and changes nothing.
bool xCUIPressableHelper::OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status)
{
    bool bDown = false, bPressed = false, bReleased = false;
    for (int i : {int(xCUIMouseBtnStatus::Left), int(xCUIMouseBtnStatus::Right)})
    {
        if (!(i == xCUIMouseBtnStatus::Left ? m_bUseLeft : m_bUseRight))
            continue;
        xCUISingleMouseBtnStatus const& rButton = status.m_aButtons[i];
        bDown |= rButton.m_bDown;
        bPressed |= rButton.m_bPressed;
        bReleased |= rButton.m_bReleased;
    }
    if (!bDown && !bReleased && position == m_i2LastPosition)
        return false;
    m_i2LastPosition = position;
    m_bHovered = true;
    if (bPressed)
    {
        m_bPressed = true;
        m_bArmed = true;
    }
    if (bDown && m_bPressed)
        m_bArmed = true;
    if (!bReleased)
        return false;
    // The release ends the press even when it makes no click, so coming back later with a button
    // held does not arm.
    m_bPressed = false;
    if (!m_bArmed)
        return false;
    m_bArmed = false;
    return true;
}

void xCUIPressableHelper::OnMouseQuit()
{
    m_bArmed = false;
    m_bHovered = false;
}
