// The pointer's first steps over a window with a draggable sizer (the
// sizeable and splitter windows): over the sizer a double click toggles the
// collapse and ends any drag, and a press starts a drag from the pointer.
#pragma once

#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/UI/xUIWindow.h"

enum class xEUiSizerStep
{
    eWindow, // no drag: the window's own pointer handling applies
    eDone,   // handled: a toggle, or the end of a drag
    eDrag    // a drag goes on with the button down
};

// toggle() collapses or expands, endDrag() gives the mouse back and clears dragging.
template <class TToggle, class TEndDrag>
xEUiSizerStep xUiSizerPointerStep(xCUIWindow& window, bool overSizer, bool across, xCInt2 const& position,
                                  xCUIMouseBtnStatus const& status, bool& dragging, xCInt2& anchor, TToggle&& toggle,
                                  TEndDrag&& endDrag)
{
    xCUISingleMouseBtnStatus const& rLeft = status.m_aButtons[xCUIMouseBtnStatus::Left];
    if (overSizer)
    {
        if (rLeft.m_bDoubleClick)
        {
            toggle();
            endDrag();
            xPlatform::SetCursorType(xPlatform::xCursor::eDefault);
            return xEUiSizerStep::eDone;
        }
        xPlatform::SetCursorType(xPlatform::xCursor::EType(across ? 3 : 4));
        if (rLeft.m_bPressed)
        {
            window.SetFocus();
            window.StealMouse();
            anchor = position;
            dragging = true;
        }
    }
    if (!dragging)
        return xEUiSizerStep::eWindow;
    if (!rLeft.m_bDown)
    {
        endDrag();
        return xEUiSizerStep::eDone;
    }
    return xEUiSizerStep::eDrag;
}
