// The game report display: keeps one game report per kind of game check and
// opens a render window of its own in which the reports are meant to be
// shown. The window opens empty: this engine has no report views, so the
// content windows are never made and their slots only get cleared. Debug and
// editor code that runs the game checks fills the reports.
#pragma once

#include "Common/Game/Framework/xGameCheck.h"

class xCGameReport;
class xCUIWindow;
class xIRenderWindow;

class xCGameReportDisplay
{
public:
    static constexpr unsigned c_uReportCount = 3;

    xCGameReportDisplay();
    // Takes its closing callback off the window it still has.
    ~xCGameReportDisplay();
    xCGameReportDisplay(xCGameReportDisplay const&) = delete;
    xCGameReportDisplay& operator=(xCGameReportDisplay const&) = delete;

    // The report of a check kind (one of the three).
    xCGameReport& GrabReport(xSGameCheck::EType kind);
    xCGameReport const& GetReport(xSGameCheck::EType kind) const;

    // Brings the display's window to the front, or opens a new one in the
    // window manager of the main render window's desktop; nothing without a
    // main window, a desktop or a manager.
    void Show();
    xIRenderWindow* GetRenderWindow() const { return m_pRenderWindow; }

    // The window closes: the content windows go, and the window is forgotten
    // (the engine may destroy it).
    void _ClosingRenderWindow(xIRenderWindow& window);
    // No report views: nothing to make or destroy.
    void _CreateWindows() {}
    void _DestroyWindows() {}

private:
    xIRenderWindow* m_pRenderWindow = nullptr;
    xCUIWindow* m_apContentWindows[c_uReportCount] = {nullptr, nullptr, nullptr};
    xCGameReport* m_pReports;
};
