// A blinking rectangle tools put over a window to point it out; once faded
// out it queues itself for deletion.
#pragma once

#include "Common/UI/xUILayoutWindow.h"

class xCUIHighlightWindow : public xCUILayoutWindow
{
public:
    xCUIHighlightWindow();

    void DrawWithChildren(xCUiDrawer& drawer) override;
    // Shows at once with a random alpha and fade, then fades out.
    void Blink();

    xCColor m_oColor;
    float m_fBlinkDuration = 0.2f;
    float m_fBlinkRandomExtra = 0.2f;
};
