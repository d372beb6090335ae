// What the later engine modules plug into the platform layer: the release
// and reinstall of GPU resources around a lost window (library manager, 2-D
// and 3-D render modules, GL state cache) and the audio pause. Unset hooks
// are skipped.
#pragma once

namespace xAndroid
{
struct xSPlatformHooks
{
    // Resource type 1 is the graphics context.
    void (*m_pfLibraryContextLost)(int type);
    void (*m_pf2dContextLost)();
    void (*m_pf3dContextLost)();
    // Resets the GL state cache and initialises it again.
    void (*m_pfGlStateReset)();
    void (*m_pf2dContextRestored)();
    void (*m_pf3dContextRestored)();
    void (*m_pfLibraryContextRestored)(int type);
    // Pauses or resumes the audio module's master event category.
    void (*m_pfSetSoundPaused)(bool paused);
};

xSPlatformHooks& GetPlatformHooks();
} // namespace xAndroid
