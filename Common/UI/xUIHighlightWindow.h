// A blinking rectangle tools put over a window to point it out; once faded
// out it queues itself for deletion.
#pragma once

#include "Common/UI/xUILayoutWindow.h"

#include <atomic>
#include <cstddef>

class xCUIHighlightWindow : public xCUILayoutWindow
{
public:
    xCUIHighlightWindow();

    // The highlights alive: a draw looks for faded ones only while there are any.
    static std::size_t GetLiveCount() { return ms_uLive.load(std::memory_order_relaxed); }

    void DrawWithChildren(xCUiDrawer& drawer) override;
    // Shows at once with a random alpha and fade, then fades out.
    void Blink();

    xCColor m_oColor;
    float m_fBlinkDuration = 0.2f;
    float m_fBlinkRandomExtra = 0.2f;

private:
    // Counts every construction, copies included, and every destruction.
    struct xSLive
    {
        xSLive() { ms_uLive.fetch_add(1, std::memory_order_relaxed); }
        xSLive(xSLive const&) : xSLive() {}
        xSLive& operator=(xSLive const&) = default;
        ~xSLive() { ms_uLive.fetch_sub(1, std::memory_order_relaxed); }
    };
    static inline std::atomic<std::size_t> ms_uLive{0};
    xSLive m_oLive;
};
