// Where the launcher meets the game's EGL calls. The launcher defines
// eglCreateWindowSurface and eglSwapBuffers itself (exported, so the game
// library's calls bind to them) and forwards both to the real EGL:
// - the game hands its ANativeWindow to EGL, as on the device; on X11 EGL's
//   native window is the X window, so the launcher's window is swapped in;
// - every swap of a window surface after its first (the glue's clear of the
//   new window) is one of the game's frames: counted, and read back when a
//   screenshot is wanted; once the run's frames are all shown no more are;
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
// The run shows at most frameLimit of the game's frames (0: no limit). With
// capture on, every frame shown is read back into one buffer, so that the
// last one is there however the run ends.
void SetFrameCapture(bool capture, unsigned frameLimit);
// The run is over: later swaps (the shut-down's black frames: the glue
// clears on focus loss) are neither shown, counted nor captured.
void EndFrames();
// The game's frames shown so far; none before the game has started.
unsigned GetFrameCount();
// An eventfd counted up at the first frame shown and, with the gate on, at
// each one, made at the first call (-1 when none could be): the launcher's
// wait for input ends as such a frame comes.
int GetFrameShownFd();

struct xSFrame
{
    uint32_t m_u32Width = 0;
    uint32_t m_u32Height = 0;
    // RGBA, rows top to bottom.
    std::vector<uint8_t> m_vPixels;
};
// The last captured frame; false when none was.
bool TakeCapturedFrame(xSFrame& frame);

// Frames read back as they are shown, whatever the limit, each kept until
// taken (in order: the frame's number and its picture).
void SetListedFrameCapture(std::vector<unsigned> const& frames);
bool TakeListedFrame(unsigned& number, xSFrame& frame);

// With the gate on, the game's thread waits after each frame it shows until
// the launcher lets that frame go (it has played what was due before the
// next), so a script meets the same frames on every run. Opened, frames pass
// (the launcher waits on the game in a life-cycle call); closed again, the
// frames shown so far count as let go.
void SetFrameGate(bool on);
void ReleaseFrames(unsigned upTo);
void OpenFrameGate(bool open);
} // namespace xLauncher
