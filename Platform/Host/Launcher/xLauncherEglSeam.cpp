// The launcher's definitions of eglCreateWindowSurface and eglSwapBuffers,
// forwarding to the next definition (the real EGL).
#include "Platform/Host/Launcher/xLauncherEglSeam.h"

#include "Platform/Host/Launcher/xLauncherLibraries.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <dlfcn.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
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
bool g_bEnded = false;
// Surfaces made and not swapped yet: the glue clears a new window once.
std::vector<EGLSurface> g_vNewSurfaces;
// The last frame read back, rows bottom to top as GL gives them; the buffer
// is reused from frame to frame.
bool g_bCaptured = false;
xLauncher::xSFrame g_oFrame;
// The frames to read back as they come, and those read and not taken.
std::vector<unsigned> g_vListedFrames;
std::deque<std::pair<unsigned, xLauncher::xSFrame>> g_dListed;
// The frame gate: the last frame let go of, and whether it is open.
std::condition_variable g_oReleased;
bool g_bGate = false;
bool g_bGateOpen = false;
unsigned g_uReleased = 0;
int g_iFrameShownFd = -1;
// A launcher that no longer answers must not hold the game forever.
constexpr int c_iGateTimeoutS = 5;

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

// On the GL thread, before the swap: the back buffer is the frame. False
// when it could not be read.
bool Capture(EGLDisplay display, EGLSurface surface, xLauncher::xSFrame& frame)
{
    EGLint iWidth = 0, iHeight = 0;
    if (!eglQuerySurface(display, surface, EGL_WIDTH, &iWidth) || !eglQuerySurface(display, surface, EGL_HEIGHT, &iHeight) ||
        iWidth <= 0 || iHeight <= 0)
        return false;
    frame.m_vPixels.resize(std::size_t(iWidth) * 4u * std::size_t(iHeight));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GLES guarantees RGBA with unsigned bytes, not RGB.
    glReadPixels(0, 0, iWidth, iHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.m_vPixels.data());
    frame.m_u32Width = uint32_t(iWidth);
    frame.m_u32Height = uint32_t(iHeight);
    // A failed read may have left the buffer half written.
    return glGetError() == GL_NO_ERROR;
}

// GL's first row is the bottom one.
void FlipRows(xLauncher::xSFrame& frame)
{
    std::size_t const uRow = std::size_t(frame.m_u32Width) * 4u;
    auto const itPixels = frame.m_vPixels.begin();
    for (std::size_t y = 0; y < frame.m_u32Height / 2; ++y)
        std::swap_ranges(itPixels + std::ptrdiff_t(y * uRow), itPixels + std::ptrdiff_t((y + 1) * uRow),
                         itPixels + std::ptrdiff_t((frame.m_u32Height - 1 - y) * uRow));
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

void EndFrames()
{
    {
        std::lock_guard<std::mutex> const oLock(g_oProtect);
        g_bEnded = true;
    }
    g_oReleased.notify_all();
}

unsigned GetFrameCount()
{
    std::lock_guard<std::mutex> const oLock(g_oProtect);
    return g_uFrames;
}

int GetFrameShownFd()
{
    std::lock_guard<std::mutex> const oLock(g_oProtect);
    if (g_iFrameShownFd < 0)
        g_iFrameShownFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return g_iFrameShownFd;
}

bool TakeCapturedFrame(xSFrame& frame)
{
    std::lock_guard<std::mutex> const oLock(g_oProtect);
    if (!g_bCaptured)
        return false;
    frame = std::move(g_oFrame);
    g_oFrame = xSFrame();
    g_bCaptured = false;
    FlipRows(frame);
    return true;
}

void SetListedFrameCapture(std::vector<unsigned> const& frames)
{
    std::lock_guard<std::mutex> const oLock(g_oProtect);
    g_vListedFrames = frames;
}

bool TakeListedFrame(unsigned& number, xSFrame& frame)
{
    std::lock_guard<std::mutex> const oLock(g_oProtect);
    if (g_dListed.empty())
        return false;
    number = g_dListed.front().first;
    frame = std::move(g_dListed.front().second);
    g_dListed.pop_front();
    FlipRows(frame);
    return true;
}

void SetFrameGate(bool on)
{
    {
        std::lock_guard<std::mutex> const oLock(g_oProtect);
        g_bGate = on;
        g_uReleased = g_uFrames;
    }
    g_oReleased.notify_all();
}

void ReleaseFrames(unsigned upTo)
{
    {
        std::lock_guard<std::mutex> const oLock(g_oProtect);
        g_uReleased = std::max(g_uReleased, upTo);
    }
    g_oReleased.notify_all();
}

void OpenFrameGate(bool open)
{
    {
        std::lock_guard<std::mutex> const oLock(g_oProtect);
        g_bGateOpen = open;
        if (!open)
            g_uReleased = std::max(g_uReleased, g_uFrames);
    }
    g_oReleased.notify_all();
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
    if (pSurface != EGL_NO_SURFACE)
    {
        // A destroyed surface's handle may come back for a new one.
        std::lock_guard<std::mutex> const oLock(g_oProtect);
        if (std::find(g_vNewSurfaces.begin(), g_vNewSurfaces.end(), pSurface) == g_vNewSurfaces.end())
            g_vNewSurfaces.push_back(pSurface);
    }
    return pSurface;
}

extern "C" EGLBoolean EGLAPIENTRY eglSwapBuffers(EGLDisplay display, EGLSurface surface)
{
    static xTSwapBuffers const s_pfReal = FindReal<xTSwapBuffers>("eglSwapBuffers");
    {
        std::unique_lock<std::mutex> oLock(g_oProtect);
        if (g_bEnded || (g_uFrameLimit != 0 && g_uFrames >= g_uFrameLimit))
            return EGL_TRUE;
        auto const itNew = std::find(g_vNewSurfaces.begin(), g_vNewSurfaces.end(), surface);
        if (itNew != g_vNewSurfaces.end())
        {
            g_vNewSurfaces.erase(itNew);
            oLock.unlock();
            // What the context's creation loaded as well.
            xLauncher::KeepLoadedLibraries();
            return s_pfReal(display, surface);
        }
        unsigned const uFrame = g_uFrames + 1;
        // Every frame: a run ended early (Ctrl-C, SIGTERM) keeps its last one.
        if (g_bCapture)
            g_bCaptured = Capture(display, surface, g_oFrame);
        if (std::find(g_vListedFrames.begin(), g_vListedFrames.end(), uFrame) != g_vListedFrames.end())
        {
            xLauncher::xSFrame oFrame;
            if (Capture(display, surface, oFrame))
                g_dListed.emplace_back(uFrame, std::move(oFrame));
            else
                std::fprintf(stderr, "kestrelmoor: frame %u could not be read back\n", uFrame);
        }
    }
    EGLBoolean const bSwapped = s_pfReal(display, surface);
    if (bSwapped)
    {
        std::unique_lock<std::mutex> oLock(g_oProtect);
        unsigned const uFrame = ++g_uFrames;
        // The launcher waits on the first frame, and on each behind the gate.
        if (g_iFrameShownFd >= 0 && (uFrame == 1 || g_bGate))
        {
            uint64_t const u64One = 1;
            ssize_t const iWritten = write(g_iFrameShownFd, &u64One, sizeof(u64One));
            static_cast<void>(iWritten);
        }
        if (g_bGate && !g_oReleased.wait_for(oLock, std::chrono::seconds(c_iGateTimeoutS), [uFrame] {
                return g_bEnded || g_bGateOpen || g_uReleased >= uFrame || !g_bGate;
            }))
            std::fprintf(stderr, "kestrelmoor: frame %u was not let go within %d s: the game goes on\n", uFrame,
                         c_iGateTimeoutS);
    }
    return bSwapped;
}
