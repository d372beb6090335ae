// A render window on the GL ES back end: the activity's EGL window surface.
#pragma once

#include "Common/Render/Windows/xRenderWindow.h"

class xCGlRenderWindow : public xIRenderWindow
{
public:
    xCGlRenderWindow();

    // Clears the frame to black: no view draws into it yet.
    void Draw() override;
    void FlushAndSwap() override;
};
