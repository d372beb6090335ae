// GL render windows: clear, flush and swap on the activity's surface.
#include "Common/Render/Gl/xGlRenderWindow.h"

#include "Platform/Android/xAndroidEngine.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

xCGlRenderWindow::xCGlRenderWindow()
{
    m_oSize = xCUInt2(xUInt(xAndroid::GetWindowWidth()), xUInt(xAndroid::GetWindowHeight()));
}

void xCGlRenderWindow::Draw()
{
    m_oSize = xCUInt2(xUInt(xAndroid::GetWindowWidth()), xUInt(xAndroid::GetWindowHeight()));
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void xCGlRenderWindow::FlushAndSwap()
{
    glFlush();
    eglSwapBuffers(xAndroid::GetDisplay(), xAndroid::GetSurface());
}
