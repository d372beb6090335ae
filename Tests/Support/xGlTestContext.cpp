// The test program's GL context on Mesa's surfaceless platform.
#include "Tests/Support/xGlTestContext.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>

// Brings up one windowless GL ES context at the first use and hands out the same object
// afterwards. The setup runs once: display, then config, then Create. Its result is kept, so a
// failed first attempt is not retried. Recreate and Destroy keep that display and config and
// replace or drop only the context and surface. After Destroy, Get returns null until Create or
// Recreate succeeds.
xCGlTestContext* xCGlTestContext::Get()
{
    static xCGlTestContext s_oContext;
    static bool const s_bMade = [] {
        auto const pfGetPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!pfGetPlatformDisplay)
            return false;
        s_oContext.m_oDisplay = pfGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint iMajor = 0;
        EGLint iMinor = 0;
        if (s_oContext.m_oDisplay == EGL_NO_DISPLAY || !eglInitialize(s_oContext.m_oDisplay, &iMajor, &iMinor))
            return false;
        EGLint const aiAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,     8,               EGL_GREEN_SIZE,      8,
                                       EGL_BLUE_SIZE,    8,               EGL_ALPHA_SIZE,      8,
                                       EGL_DEPTH_SIZE,   16,              EGL_NONE};
        EGLint iCount = 0;
        // eglChooseConfig can succeed with no matching config, so the count is checked too.
        if (!eglChooseConfig(s_oContext.m_oDisplay, aiAttributes, &s_oContext.m_oConfig, 1, &iCount) || iCount < 1)
            return false;
        eglBindAPI(EGL_OPENGL_ES_API);
        return s_oContext.Create();
    }();
    return s_bMade && s_oContext.IsCurrent() ? &s_oContext : nullptr;
}

bool xCGlTestContext::Create()
{
    EGLint const aiContext[] = {EGL_CONTEXT_CLIENT_VERSION, 3, EGL_NONE};
    m_oContext = eglCreateContext(m_oDisplay, m_oConfig, EGL_NO_CONTEXT, aiContext);
    EGLint const aiSurface[] = {EGL_WIDTH, c_iWidth, EGL_HEIGHT, c_iHeight, EGL_NONE};
    m_oSurface = eglCreatePbufferSurface(m_oDisplay, m_oConfig, aiSurface);
    // One object may exist when the other failed; Destroy handles either case and resets both
    // handles, so IsCurrent turns false.
    if (m_oContext == EGL_NO_CONTEXT || m_oSurface == EGL_NO_SURFACE ||
        !eglMakeCurrent(m_oDisplay, m_oSurface, m_oSurface, m_oContext))
    {
        Destroy();
        return false;
    }
    return true;
}

void xCGlTestContext::Destroy()
{
    // EGL puts off destroying a context or surface that is still current, so both are released
    // first.
    eglMakeCurrent(m_oDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_oSurface != EGL_NO_SURFACE)
        eglDestroySurface(m_oDisplay, m_oSurface);
    if (m_oContext != EGL_NO_CONTEXT)
        eglDestroyContext(m_oDisplay, m_oContext);
    m_oSurface = EGL_NO_SURFACE;
    m_oContext = EGL_NO_CONTEXT;
}

bool xCGlTestContext::Recreate()
{
    Destroy();
    return Create();
}

std::uint32_t xCGlTestContext::ReadPixel(int x, int y)
{
    std::uint8_t au8Pixel[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, au8Pixel);
    // Red goes to the top byte and alpha to the lowest, so opaque red reads as 0xFF0000FF.
    return std::uint32_t(au8Pixel[0]) << 24 | std::uint32_t(au8Pixel[1]) << 16 | std::uint32_t(au8Pixel[2]) << 8 |
           au8Pixel[3];
}
