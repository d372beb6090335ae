// The game report display: its reports and its window's life.
#include "Common/Engine/xGameReportDisplay.h"

#include "Common/Engine/xEngine.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Windows/xRenderWindow.h"
#include "Common/UI/xUIWindow.h"

namespace
{
// Keeps an array of reports, one per check kind, and lends them out by reference, while a render
// window is opened only on demand. Show raises the window it already has, or asks the engine for a
// new one and hooks the window's closing signal. The closing callback unhooks itself and clears
// the pointer, so the next Show opens a fresh window. The destructor takes off the same hook if a
// window is still there, then frees the reports.
xCUInt2 const c_oWindowSize(800u, 600u);

unsigned _Index(xSGameCheck::EType kind)
{
    // As an unsigned value a negative kind would become huge, so one comparison covers both ends:
    // 0 to 2 pass, while 3 and above are logged and share report 0.
    unsigned const uKind = unsigned(kind);
    if (uKind < xCGameReportDisplay::c_uReportCount)
        return uKind;
    xLog(xSLogLevel::Error, "xGameReportDisplay", "no report of check kind %u: the pre-start report is used", uKind);
    return 0u;
}
} // namespace

xCGameReportDisplay::xCGameReportDisplay() : m_pReports(new xCGameReport[c_uReportCount]) {}

xCGameReportDisplay::~xCGameReportDisplay()
{
    // The signal's callback is bound to this object, so it has to come off before the object goes.
    if (m_pRenderWindow)
        m_pRenderWindow->GrabClosingSignal().Remove(
            xIRenderWindow::xCWindowSignal::xCCall(this, &xCGameReportDisplay::_ClosingRenderWindow));
    delete[] m_pReports;
}

xCGameReport& xCGameReportDisplay::GrabReport(xSGameCheck::EType kind) { return m_pReports[_Index(kind)]; }

xCGameReport const& xCGameReportDisplay::GetReport(xSGameCheck::EType kind) const
{
    return m_pReports[_Index(kind)];
}

void xCGameReportDisplay::Show()
{
    if (m_pRenderWindow)
    {
        m_pRenderWindow->BringToFront();
        return;
    }
    xIEngine* const pEngine = xIEngine::GetInstance();
    xIRenderWindow* const pMain = pEngine ? pEngine->GetMainRenderWindow() : nullptr;
    xCUIWindow* const pDesktop = pMain ? pMain->GetDesktop() : nullptr;
    if (!pDesktop || !pDesktop->GetMgr())
    {
        xLog(xSLogLevel::Warn, "xGameReportDisplay", "no main window with a desktop: the reports are not shown");
        return;
    }
    m_pRenderWindow = pEngine->AddRenderWindow(*pDesktop->GetMgr(), c_oWindowSize, false, xCTStr<char>(), true, false);
    if (m_pRenderWindow)
        m_pRenderWindow->GrabClosingSignal().Add(
            xIRenderWindow::xCWindowSignal::xCCall(this, &xCGameReportDisplay::_ClosingRenderWindow));
}

void xCGameReportDisplay::_ClosingRenderWindow(xIRenderWindow& window)
{
    for (xCUIWindow*& rpWindow : m_apContentWindows)
        rpWindow = nullptr;
    if (&window != m_pRenderWindow)
        return;
    window.GrabClosingSignal().Remove(
        xIRenderWindow::xCWindowSignal::xCCall(this, &xCGameReportDisplay::_ClosingRenderWindow));
    m_pRenderWindow = nullptr;
}
