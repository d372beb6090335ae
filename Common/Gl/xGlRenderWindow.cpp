// GL render windows: desktop, view, state cache and the swap of the
// activity's surface.
#include "Common/Gl/xGlRenderWindow.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Engine/xEngine.h"
#include "Common/Kernel/Diagnostics/xDeviceLog.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIWindow.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Platform/Android/xAndroidEgl.h"
#include "Platform/Android/xAndroidEngine.h"

namespace
{
// Changes together with g_pCurrentGlStates, in SetCurrent and in the destructor, so the current
// window and the state cache that draws go through belong together.
xCGlRenderWindow* g_pCurrentGlRenderWindow = nullptr;

xCUInt2 ActivityWindowSize()
{
    return xCUInt2(xUInt(xAndroid::GetWindowWidth()), xUInt(xAndroid::GetWindowHeight()));
}
} // namespace

xCGlRenderWindow* xCGlRenderWindow::GetCurrent()
{
    return g_pCurrentGlRenderWindow;
}

xCGlRenderWindow::xCGlRenderWindow() = default;

// Close goes first, so its callbacks still find the desktop and the view in place.
xCGlRenderWindow::~xCGlRenderWindow()
{
    Close();
    _ClearDesktop();
    if (g_pCurrentGlRenderWindow == this)
    {
        g_pCurrentGlRenderWindow = nullptr;
        // m_oStates dies with the window, so the global pointer must leave it here; the fallback
        // cache keeps it from being null.
        g_pCurrentGlStates = _GetFallbackGlStates();
    }
}

void xCGlRenderWindow::Create(xCUIWindowMgr& windowMgr, xCUInt2 const&, bool, xCTStr<char> const&, bool, bool)
{
    m_oSize = ActivityWindowSize();
    m_pDesktop = windowMgr._AddDesktop(*this);
    // m_oSize already holds this size, so a later OnResize with it returns early: the desktop and
    // the view must get it here.
    m_pDesktop->SetSize(xInt32(m_oSize.m_uX), xInt32(m_oSize.m_uY), true);
    xCGlRenderWindow* const pPrevious = g_pCurrentGlRenderWindow;
    SetCurrent();
    m_hView = xCGfxView::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    if (xCGfxView* const pView = m_hView.Get())
    {
        pView->SetSize(m_oSize);
        // A view draws through its pipeline: the window's gets an empty one
        // for the game to set up.
        if (!pView->GetRenderPipeline())
            pView->SetRenderPipeline(new xCRenderPipeline());
    }
    // The new window was current only while its view was made. The first window finds no previous
    // one and stays current.
    if (pPrevious && pPrevious != this)
        pPrevious->SetCurrent();
}

bool xCGlRenderWindow::IsFocused() const
{
    return xAndroid::HasFocus();
}

xCUIWindow* xCGlRenderWindow::GetDesktop() const
{
    return m_pDesktop;
}

void xCGlRenderWindow::_ClearDesktop()
{
    if (xCUIDesktop* const pDesktop = m_pDesktop)
    {
        // Nulled before the manager is called, so GetDesktop gives null during the removal and a
        // second call, such as the destructor's, skips it.
        m_pDesktop = nullptr;
        pDesktop->GetMgr()->_RemoveDesktop(pDesktop);
    }
    m_hView = xCTResourcePtr<xCGfxView>();
}

void xCGlRenderWindow::SwapBuffer()
{
    xIEngine const* const pEngine = xIEngine::GetInstance();
    // Without an engine instance the swap still goes ahead; only an engine that is quitting stops
    // it.
    if (!m_bPresent || (pEngine && pEngine->IsQuitting()))
        return;
    // The table's entry is the launcher's own definition on the host, which sees every frame.
    if (!xAndroid::GetEglCalls().m_pfSwapBuffers(xAndroid::GetDisplay(), xAndroid::GetSurface()))
        xAndroid::LogErrorMsg("Failed to swap buffers.\n");
    // Depth is undefined after a swap: a clear that waits for it has no use.
    xCGlWindowDepthClear::Drop();
}

void xCGlRenderWindow::SetCurrent()
{
    if (g_pCurrentGlRenderWindow == this)
        return;
    // No EGL or GL call is made: later state changes are merely compared with this window's cache.
    g_pCurrentGlRenderWindow = this;
    g_pCurrentGlStates = &m_oStates;
}

bool xCGlRenderWindow::IsCurrent() const
{
    return g_pCurrentGlRenderWindow == this;
}

void xCGlRenderWindow::OnResize(xCUInt2 const& size)
{
    // At 1280 x 720, a call with 0 x 720 or 1280 x 720 stops here, while 720 x 1280 goes on to the
    // view and the desktop.
    if (size.m_uX == 0 || size.m_uY == 0 || size == m_oSize)
        return;
    m_oSize = size;
    if (xCGfxView* const pView = m_hView.Get())
        pView->SetSize(size);
    if (m_pDesktop)
        m_pDesktop->SetSize(xInt32(size.m_uX), xInt32(size.m_uY), true);
}

void xCGlRenderWindow::Close()
{
    // m_bClosing stops a close from inside a callback, m_bClosed a later one, such as the
    // destructor's after an explicit Close.
    if (m_bClosing || m_bClosed)
        return;
    m_bClosing = true;
    GrabClosingSignal().Notify(*this);
    m_bClosing = false;
    m_bClosed = true;
}
