// A GL ES context of the test program on Mesa, with no window: a pbuffer on
// the surfaceless platform, made at the first use and current from then on.
// Recreate stands for the device losing and giving back its context.
#pragma once

#include <EGL/egl.h>
#include <cstdint>
#include <vector>

class xCGlTestContext
{
public:
    static constexpr int c_iWidth = 64;
    static constexpr int c_iHeight = 64;

    // The program's context, made current; null when EGL gives none.
    static xCGlTestContext* Get();

    // Destroys the context and its surface, then makes new ones.
    bool Recreate();
    void Destroy();
    bool Create();
    bool IsCurrent() const { return m_oContext != EGL_NO_CONTEXT; }

    // RGBA of one pixel of the bound framebuffer, y from the bottom.
    static std::uint32_t ReadPixel(int x, int y);

private:
    EGLDisplay m_oDisplay = EGL_NO_DISPLAY;
    EGLConfig m_oConfig = nullptr;
    EGLContext m_oContext = EGL_NO_CONTEXT;
    EGLSurface m_oSurface = EGL_NO_SURFACE;
};
