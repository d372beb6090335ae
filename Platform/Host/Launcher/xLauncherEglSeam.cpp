// The launcher's definitions of eglCreateWindowSurface and eglSwapBuffers,
// forwarding to the next definition (the real EGL).
#include "Platform/Host/Launcher/xLauncherEglSeam.h"

#include "Platform/Host/Launcher/xLauncherLibraries.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace
{
using xTCreateWindowSurface = EGLSurface (*)(EGLDisplay, EGLConfig, EGLNativeWindowType, EGLint const*);
using xTSwapBuffers = EGLBoolean (*)(EGLDisplay, EGLSurface);

std::mutex g_oProtect;
ANativeWindow* g_pWindow = nullptr;
unsigned long g_uXWindow = 0;
bool g_bCapture = false;
unsigned g_uFrameLimit = 0;
unsigned g_uFrames = 0;
bool g_bCaptured = false;
xLauncher::xSFrame g_oFrame;

template <typename T>
T FindReal(char const* name)
{
    void* const pReal = dlsym(RTLD_NEXT, name);
    if (!pReal)
    {
        std::fprintf(stderr, "kestrelmoor: the real %s is missing: %s\n", name, dlerror());
        std::abort();
    }
    return reinterpret_cast<T>(pReal);
}

void Capture(EGLDisplay display, EGLSurface surface)
{
    EGLint iWidth = 0, iHeight = 0;
    if (!eglQuerySurface(display, surface, EGL_WIDTH, &iWidth) || !eglQuerySurface(display, surface, EGL_HEIGHT, &iHeight) ||
        iWidth <= 0 || iHeight <= 0)
        return;
    std::size_t const uRow = std::size_t(iWidth) * 4u;
    // One frame-sized buffer: read, turned upright in place, then kept. The
    // frame kept so far stays until the new one is read.
    std::vector<uint8_t> vPixels(uRow * std::size_t(iHeight));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GLES guarantees RGBA with unsigned bytes, not RGB.
    glReadPixels(0, 0, iWidth, iHeight, GL_RGBA, GL_UNSIGNED_BYTE, vPixels.data());
    if (glGetError() != GL_NO_ERROR)
        return;
    // GL's first row is the bottom one.
    for (EGLint y = 0; y < iHeight / 2; ++y)
        std::swap_ranges(vPixels.begin() + std::ptrdiff_t(std::size_t(y) * uRow),
                         vPixels.begin() + std::ptrdiff_t(std::size_t(y + 1) * uRow),
                         vPixels.begin() + std::ptrdiff_t(std::size_t(iHeight - 1 - y) * uRow));
    g_oFrame.m_u32Width = uint32_t(iWidth);
    g_oFrame.m_u32Height = uint32_t(iHeight);
    g_oFrame.m_vPixels = std::move(vPixels);
    g_bCaptured = true;
}
} // namespace

namespace xLauncher
{
void SetSeamWindow(ANativeWindow* window, unsigned long xWindow)
{
    std::lock_guard<std::mutex> const oLock(g_oProtect);
    g_pWindow = window;
    g_uXWindow = xWindow;
}

void SetFrameCapture(bool capture, unsigned frameLimit)
{
    std::lock_guard<std::mutex> const oLock(g_oProtect);
    g_bCapture = capture;
    g_uFrameLimit = frameLimit;
}

void EndFrameCapture()
{
    std::lock_guard<std::mutex> const oLock(g_oProtect);
    g_bCapture = false;
}

unsigned GetFrameCount()
{
    std::lock_guard<std::mutex> const oLock(g_oProtect);
    return g_uFrames;
}

bool TakeCapturedFrame(xSFrame& frame)
{
    std::lock_guard<std::mutex> const oLock(g_oProtect);
    if (!g_bCaptured)
        return false;
    frame = std::move(g_oFrame);
    g_oFrame = xSFrame();
    g_bCaptured = false;
    return true;
}
} // namespace xLauncher

extern "C" EGLSurface EGLAPIENTRY eglCreateWindowSurface(EGLDisplay display, EGLConfig config, EGLNativeWindowType window,
                                                        EGLint const* attributes)
{
    static xTCreateWindowSurface const s_pfReal = FindReal<xTCreateWindowSurface>("eglCreateWindowSurface");
    {
        std::lock_guard<std::mutex> const oLock(g_oProtect);
        if (g_pWindow && window == reinterpret_cast<EGLNativeWindowType>(g_pWindow))
            window = EGLNativeWindowType(g_uXWindow);
    }
    EGLSurface const pSurface = s_pfReal(display, config, window, attributes);
    // The display is initialised: its driver is loaded.
    xLauncher::KeepLoadedLibraries();
    return pSurface;
}

extern "C" EGLBoolean EGLAPIENTRY eglSwapBuffers(EGLDisplay display, EGLSurface surface)
{
    static xTSwapBuffers const s_pfReal = FindReal<xTSwapBuffers>("eglSwapBuffers");
    {
        std::lock_guard<std::mutex> const oLock(g_oProtect);
        unsigned const uFrame = g_uFrames + 1;
        if (g_bCapture && (g_uFrameLimit == 0 || uFrame == g_uFrameLimit))
            Capture(display, surface);
    }
    EGLBoolean const bSwapped = s_pfReal(display, surface);
    {
        std::lock_guard<std::mutex> const oLock(g_oProtect);
        ++g_uFrames;
    }
    return bSwapped;
}
