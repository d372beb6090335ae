// GL render windows: clear, flush and swap on the activity's surface.
#include "Common/Render/Gl/xGlRenderWindow.h"

#include "Platform/Android/xAndroidEngine.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

namespace
{
xCGlRenderWindow* s_pCurrentWindow = nullptr;
} // namespace

xCGlRenderWindow::xCGlRenderWindow()
{
    m_oSize = xCUInt2(xUInt(xAndroid::GetWindowWidth()), xUInt(xAndroid::GetWindowHeight()));
}

xCGlRenderWindow::~xCGlRenderWindow()
{
    if (s_pCurrentWindow == this)
        s_pCurrentWindow = nullptr;
}

bool xCGlRenderWindow::IsFocused() const
{
    return xAndroid::HasFocus();
}

void xCGlRenderWindow::Render()
{
    m_oSize = xCUInt2(xUInt(xAndroid::GetWindowWidth()), xUInt(xAndroid::GetWindowHeight()));
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void xCGlRenderWindow::Flush()
{
    glFlush();
}

void xCGlRenderWindow::SwapBuffer()
{
    eglSwapBuffers(xAndroid::GetDisplay(), xAndroid::GetSurface());
}

void xCGlRenderWindow::SetCurrent()
{
    s_pCurrentWindow = this;
}

bool xCGlRenderWindow::IsCurrent() const
{
    return s_pCurrentWindow == this;
}
