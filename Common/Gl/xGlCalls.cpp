// The GL table filled with the device's functions.
#include "Common/Gl/xGlCalls.h"

#include <EGL/egl.h>

namespace
{
// Builds the table of device GL functions, taking the ES 2.0 ones by address and looking the ES
// 3.0 ones up by name, and starts the active table from it.
xSGlCalls MakeRealCalls()
{
    xSGlCalls oCalls{};
#define xGL_CALL_REAL(xRet, xName, xParams, xArgs) oCalls.m_pf##xName = &gl##xName;
    xGL_CALL_LIST(xGL_CALL_REAL)
#undef xGL_CALL_REAL
#define xGL_CALL_LOOKUP(xRet, xName, xParams, xArgs)                                                                  \
    oCalls.m_pf##xName = reinterpret_cast<xRet(*) xParams>(eglGetProcAddress("gl" #xName));
    xGL_CALL_LIST_ES3(xGL_CALL_LOOKUP)
#undef xGL_CALL_LOOKUP
    return oCalls;
}
} // namespace

xSGlCalls const& xGl::GetRealCalls()
{
    static xSGlCalls const s_oReal = MakeRealCalls();
    return s_oReal;
}

// A copy, so replacing entries leaves the device's table intact.
xSGlCalls xGl::g_oCalls = xGl::GetRealCalls();

xSGlCalls& xGl::GrabCalls()
{
    return g_oCalls;
}
