// The native window on the host: a handle of the launcher's window system
// (what EGL takes as its native window) and the buffer format set on it.
#include <android/native_window.h>

#include "xHost/xHostAndroid.h"

struct ANativeWindow
{
    void* m_pHandle;
    int32_t m_i32Format;
    int32_t m_i32Width;
    int32_t m_i32Height;
};

ANativeWindow* xHost::CreateNativeWindow(void* handle, int32_t width, int32_t height)
{
    return new ANativeWindow{handle, 0, width, height};
}

void xHost::SetNativeWindowSize(ANativeWindow* window, int32_t width, int32_t height)
{
    if (!window)
        return;
    window->m_i32Width = width;
    window->m_i32Height = height;
}

void xHost::DestroyNativeWindow(ANativeWindow* window)
{
    delete window;
}

void* xHost::GetNativeWindowHandle(ANativeWindow const* window)
{
    return window ? window->m_pHandle : nullptr;
}

int32_t xHost::GetNativeWindowFormat(ANativeWindow const* window)
{
    return window ? window->m_i32Format : 0;
}

extern "C" int32_t ANativeWindow_setBuffersGeometry(ANativeWindow* window, int32_t width, int32_t height, int32_t format)
{
    if (!window || width < 0 || height < 0)
        return -1;
    window->m_i32Format = format;
    return 0;
}

extern "C" int32_t ANativeWindow_getWidth(ANativeWindow* window)
{
    return window ? window->m_i32Width : -1;
}

extern "C" int32_t ANativeWindow_getHeight(ANativeWindow* window)
{
    return window ? window->m_i32Height : -1;
}
