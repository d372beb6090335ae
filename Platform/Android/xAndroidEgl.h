// The EGL and GL calls the activity glue makes, through one table so that
// tests can stand in for a display. The table starts with the real calls.
#pragma once

#include <EGL/egl.h>
#include <GLES2/gl2.h>

struct ANativeWindow;

namespace xAndroid
{
struct xSEglCalls
{
    EGLDisplay (*m_pfGetDisplay)(EGLNativeDisplayType display);
    EGLBoolean (*m_pfInitialize)(EGLDisplay display, EGLint* major, EGLint* minor);
    EGLBoolean (*m_pfChooseConfig)(EGLDisplay display, EGLint const* attributes, EGLConfig* configs, EGLint size,
                                   EGLint* count);
    EGLBoolean (*m_pfGetConfigAttrib)(EGLDisplay display, EGLConfig config, EGLint attribute, EGLint* value);
    // The device's window is EGL's native window.
    EGLSurface (*m_pfCreateWindowSurface)(EGLDisplay display, EGLConfig config, ANativeWindow* window,
                                          EGLint const* attributes);
    EGLContext (*m_pfCreateContext)(EGLDisplay display, EGLConfig config, EGLContext shared, EGLint const* attributes);
    EGLBoolean (*m_pfMakeCurrent)(EGLDisplay display, EGLSurface draw, EGLSurface read, EGLContext context);
    EGLBoolean (*m_pfQuerySurface)(EGLDisplay display, EGLSurface surface, EGLint attribute, EGLint* value);
    EGLBoolean (*m_pfDestroyContext)(EGLDisplay display, EGLContext context);
    EGLBoolean (*m_pfDestroySurface)(EGLDisplay display, EGLSurface surface);
    EGLBoolean (*m_pfTerminate)(EGLDisplay display);
    EGLBoolean (*m_pfSwapBuffers)(EGLDisplay display, EGLSurface surface);
    void (*m_pfClearColor)(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
    void (*m_pfClear)(GLbitfield mask);
    void (*m_pfDisable)(GLenum capability);
    // The render back end's swap interval ("VSync").
    EGLBoolean (*m_pfSwapInterval)(EGLDisplay display, EGLint interval);
};

// The table in use; entries may be replaced (tests, the host launcher).
xSEglCalls& GetEglCalls();
// The real EGL and GL calls.
xSEglCalls const& GetRealEglCalls();
} // namespace xAndroid
