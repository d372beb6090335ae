// The real EGL and GL calls behind the glue's table.
#include "Platform/Android/xAndroidEgl.h"

namespace
{
// Keeps two tables of EGL and GL functions, a constant one with the real calls and a changeable
// copy handed out by reference, so a replaced entry takes effect at the next call made through it.
EGLSurface CreateWindowSurface(EGLDisplay display, EGLConfig config, ANativeWindow* window, EGLint const* attributes)
{
    return eglCreateWindowSurface(display, config, reinterpret_cast<EGLNativeWindowType>(window), attributes);
}

// The entries are positional and must follow the member order of xSEglCalls; two with the same
// signature would swap unnoticed.
constexpr xAndroid::xSEglCalls c_oRealCalls = {
    &eglGetDisplay,  &eglInitialize,     &eglChooseConfig,
    &eglGetConfigAttrib, &CreateWindowSurface, &eglCreateContext, &eglMakeCurrent, &eglQuerySurface,
    &eglDestroyContext, &eglDestroySurface, &eglTerminate,      &eglSwapBuffers, &glClearColor,
    &glClear,        &glDisable,         &eglSwapInterval,
};

xAndroid::xSEglCalls g_oCalls = c_oRealCalls;
} // namespace

xAndroid::xSEglCalls& xAndroid::GetEglCalls()
{
    return g_oCalls;
}

xAndroid::xSEglCalls const& xAndroid::GetRealEglCalls()
{
    return c_oRealCalls;
}
