// A render window: the surface a view is drawn into, with the mouse state the
// engine refreshes each frame and the desktop window of its user interface.
#pragma once

#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xUInt2.h"

class xCUIWindow;
class xCCamera;
class xCVec2;
class xCVec3;

class xIRenderWindow
{
public:
    xIRenderWindow() = default;
    virtual ~xIRenderWindow() = default;
    xIRenderWindow(xIRenderWindow const&) = delete;
    xIRenderWindow& operator=(xIRenderWindow const&) = delete;

    virtual bool IsFocused() const { return true; }
    // Makes the window's surface the target of the following GL calls.
    virtual void MakeCurrent() {}
    // Draws the window's views, then shows the frame.
    virtual void Draw() {}
    virtual void FlushAndSwap() {}
    virtual void SetTitle(xCTStr<char> const& title) { m_sTitle.Assign(title); }
    virtual void DisplayProgress(float) {}
    // The picking ray of a screen point: false when the camera cannot
    // project (no camera support in this window yet).
    virtual bool GetRayFromScreenCoordinates(xCCamera const& camera, xCVec2 const& point, xCVec3& nearPoint,
                                             xCVec3& farPoint) const;

    xCUIWindow* GetDesktop() const { return m_pDesktop; }
    void SetDesktop(xCUIWindow* desktop) { m_pDesktop = desktop; }
    void _ClearDesktop() { m_pDesktop = nullptr; }
    xCTString<char> const& GetTitle() const { return m_sTitle; }

    xCInt2 m_oMousePos;
    xCInt2 m_oPrevMousePos;
    xCInt2 m_oMouseDelta;
    xCUInt2 m_oSize;

private:
    xCUIWindow* m_pDesktop = nullptr;
    xCTString<char> m_sTitle;
};
