// The render-window manager: creates, lists and removes the render windows.
// The engine is the one manager; constructing it makes it the one returned
// by GrabSingleRenderWindowMgr.
#pragma once

#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Math/Values/xUInt2.h"

class xCUIWindowMgr;
class xIRenderWindow;

class xIRenderWindowMgr : public xCTSingleton<xIRenderWindowMgr>
{
public:
    xIRenderWindowMgr() = default;
    virtual ~xIRenderWindowMgr() = default;
    xIRenderWindowMgr(xIRenderWindowMgr const&) = delete;
    xIRenderWindowMgr& operator=(xIRenderWindowMgr const&) = delete;

    // A new window with its own desktop in the window manager. The flags
    // and the title are the back end's to use; secondary is false for the
    // main window.
    virtual xIRenderWindow* AddRenderWindow(xCUIWindowMgr& windowMgr, xCUInt2 const& size, bool fullScreen,
                                            xCTStr<char> const& title, bool onScreenDevice, bool secondary) = 0;
    virtual void RemoveRenderWindow(xIRenderWindow& window) = 0;
    // Removes the window later in the frame, at a safe point.
    virtual void AsyncRemoveRenderWindow(xIRenderWindow& window) = 0;
    virtual unsigned GetRenderWindowCount() const = 0;
    // Null when there is none.
    virtual xIRenderWindow* GetFirstRenderWindow() const = 0;

    static xIRenderWindowMgr* GrabSingleRenderWindowMgr() { return GetInstance(); }
};
