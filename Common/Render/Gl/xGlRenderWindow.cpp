// GL render windows: clear, flush and swap on the activity's surface.
#include "Common/Render/Gl/xGlRenderWindow.h"

#include "Common/Render/Gl/xGlCalls.h"
#include "Common/Render/Gl/xGlRenderModule.h"
#include "Platform/Android/xAndroidEgl.h"
#include "Platform/Android/xAndroidEngine.h"

#include <EGL/egl.h>

namespace
{
// Tracks which window is current and clears, flushes and swaps the activity's surface for it. The
// current window and g_pCurrentGlStates are set together by SetCurrent, so GL state is cached per
// window.
xCGlRenderWindow* s_pCurrentWindow = nullptr;
} // namespace

xCGlRenderWindow::xCGlRenderWindow()
{
    m_oSize = xCUInt2(xUInt(xAndroid::GetWindowWidth()), xUInt(xAndroid::GetWindowHeight()));
}

xCGlRenderWindow::~xCGlRenderWindow()
{
    if (s_pCurrentWindow == this)
    {
        s_pCurrentWindow = nullptr;
        // The pointer leads into this window's m_oStates, so it would dangle once the window is
        // gone.
        g_pCurrentGlStates = _GetFallbackGlStates();
    }
}

bool xCGlRenderWindow::IsFocused() const
{
    return xAndroid::HasFocus();
}

void xCGlRenderWindow::Render()
{
    // Read again for each frame, so that a resized surface is followed.
    m_oSize = xCUInt2(xUInt(xAndroid::GetWindowWidth()), xUInt(xAndroid::GetWindowHeight()));
    // With no GL render module the frame is not cleared, though the size is already updated.
    xIGlRenderModule* const pModule = dynamic_cast<xIGlRenderModule*>(xIRenderModule::GetInstance());
    if (!pModule)
        return;
    pModule->SetWindowSize(m_oSize);
    pModule->SetRenderTarget(nullptr);
    pModule->Clear(xCColor(0.0f, 0.0f, 0.0f, 1.0f), true, true, false);
}

void xCGlRenderWindow::Flush()
{
    xGl::Flush();
}

void xCGlRenderWindow::SwapBuffer()
{
    // The table's entry is the launcher's own definition on the host, which sees every frame.
    xAndroid::GetEglCalls().m_pfSwapBuffers(xAndroid::GetDisplay(), xAndroid::GetSurface());
}

void xCGlRenderWindow::SetCurrent()
{
    s_pCurrentWindow = this;
    g_pCurrentGlStates = &m_oStates;
}

bool xCGlRenderWindow::IsCurrent() const
{
    return s_pCurrentWindow == this;
}
