// Where the launcher meets the game's EGL calls. The launcher defines
// eglCreateWindowSurface and eglSwapBuffers itself (exported, so the game
// library's calls bind to them) and forwards both to the real EGL:
// - the game hands its ANativeWindow to EGL, as on the device; on X11 EGL's
//   native window is the X window, so the launcher's window is swapped in;
// - every swap is a frame: counted, and the back buffer read before it is
//   shown when a screenshot is wanted;
// - the GL stack's libraries are kept loaded to the end (see
//   xLauncherLibraries.h) once EGL has loaded them.
#pragma once

#include <cstdint>
#include <vector>

struct ANativeWindow;

namespace xLauncher
{
// The window the launcher offers and the X window behind it.
void SetSeamWindow(ANativeWindow* window, unsigned long xWindow);
// With capture on, the frame at the limit is captured, or every frame when
// there is no limit (0): reading back every frame is slow.
void SetFrameCapture(bool capture, unsigned frameLimit);
// Keeps the frame captured so far: the black frames of the shut-down (the
// glue clears on focus loss) are not the game's last frame.
void EndFrameCapture();
unsigned GetFrameCount();

struct xSFrame
{
    uint32_t m_u32Width = 0;
    uint32_t m_u32Height = 0;
    // RGBA, rows top to bottom.
    std::vector<uint8_t> m_vPixels;
};
// The last captured frame; false when none was.
bool TakeCapturedFrame(xSFrame& frame);
} // namespace xLauncher
