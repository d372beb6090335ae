// A render window: the platform window that shows a view. The base turns
// pointer positions into view coordinates, casts picking rays from a camera,
// keeps the focus flag with its signals, the title, the pixel size and the
// mouse state the engine refreshes each frame; the back end implements the
// rest.
#pragma once

#include "Common/Kernel/Application/xCallSignal.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Values/xVec2.h"

class xC2dDrawer;
class xCCamera;
class xCGfxView;
class xCMatrix4;
class xCScreenProjection;
class xCUIWindow;
class xCVec3;
class xCViewProjection;
struct xSNotifyProcessParam;
namespace xPlatform
{
class xCustomCursor;
}

class xIRenderWindow;

// The notice a render window gives when the user asks to close it: a
// callback sets the cancel flag to keep the window open.
class xIRenderWindowClosing
{
public:
    explicit xIRenderWindowClosing(xIRenderWindow& window) : m_rWindow(window) {}

    xIRenderWindow& m_rWindow;
    bool m_bCancel = false;
};

class xIRenderWindow
{
public:
    using xCWindowSignal = xCTCallSafeSignal1<xIRenderWindow&>;
    using xCClosingNoticeSignal = xCTCallSafeSignal1<xIRenderWindowClosing&>;

    xIRenderWindow() = default;
    virtual ~xIRenderWindow() = default;
    xIRenderWindow(xIRenderWindow const&) = delete;
    xIRenderWindow& operator=(xIRenderWindow const&) = delete;

    virtual bool IsFocused() const = 0;
    virtual xCGfxView* GetGfxView() const = 0;
    virtual xCUIWindow* GetDesktop() const = 0;
    virtual void _ClearDesktop() = 0;
    virtual xCInt2 GetOuterScreenPos() const = 0;
    virtual void SetOuterScreenPos(xCInt2 const& position) = 0;
    virtual void BringToFront() = 0;
    virtual void SetPixelSize(xCUInt2 const& size) = 0;
    virtual xCUInt2 GetOuterSize() const = 0;
    virtual void GetOuterMargins(xCUInt2& leftTop, xCUInt2& rightBottom) const = 0;
    virtual void SetTitle(xCTStr<char> const& title) { m_sTitle.Assign(title); }
    virtual void Render() = 0;
    virtual void Flush() = 0;
    virtual void PrepareBuffer() {}
    virtual void SwapBuffer() = 0;
    // Makes the window the target of the following draws.
    virtual void SetCurrent() = 0;
    virtual bool IsCurrent() const = 0;
    virtual void* GetSystemHandle() const = 0;
    // No platform here has a separate context handle: a fatal stop.
    virtual void* GetSystemContextHandle() const;
    virtual void SetDefaultCustomCursor(xPlatform::xCustomCursor*) {}
    virtual void SetIconFromFile(xCTStr<char> const&) {}
    virtual void DisplayProgress(xSNotifyProcessParam const&) {}

    // Pixel (0, 0) is (-1, 1) and (width, height) is (1, -1).
    xCVec2 GetScreenToViewCoords(xCVec2 const& pixel) const;
    // The camera's operations for this window's pixel size.
    bool ComputeViewProjection(xCCamera const& camera, xCViewProjection& out) const;
    void ComputeViewProjectionMatrix(xCCamera const& camera, xCMatrix4& out) const;
    bool ComputeScreenProjection(xCCamera const& camera, xCScreenProjection& out) const;
    // The picking ray through a pixel from the near to the far plane; an
    // orthographic camera gives its central axis whatever the pixel. False
    // when the camera cannot be unprojected.
    bool GetRayFromScreenCoordinates(xCCamera const& camera, xCVec2 const& pixel, xCVec3& start, xCVec3& end) const;
    // The same through a point in view coordinates (-1..1).
    bool GetRayFromViewCoordinates(xCCamera const& camera, xCVec2 const& viewPoint, xCVec3& start, xCVec3& end) const;
    // Confines the cursor to the window's inner rectangle, or frees it.
    void ClipMouseToCurrentPos(bool clip);

    // Set or clear the focus flag, then tell the signal's callbacks in order.
    void _GainFocus();
    void _LooseFocus();

    xCWindowSignal& GrabClosingSignal() { return m_oClosingSignal; }
    // Asked before a close the user requested (the back end then closes or
    // not); a close on removal is never asked.
    xCClosingNoticeSignal& GrabClosingNoticeSignal() { return m_oClosingNoticeSignal; }
    // Tells the closing notice's callbacks in order; false when one cancelled.
    bool _AskClose()
    {
        xIRenderWindowClosing oNotice(*this);
        m_oClosingNoticeSignal.Notify(oNotice);
        return !oNotice.m_bCancel;
    }
    xCWindowSignal& GrabFocusLostSignal() { return m_oFocusLostSignal; }
    xCWindowSignal& GrabFocusGainedSignal() { return m_oFocusGainedSignal; }
    bool HasFocusFlag() const { return m_bFocused; }
    xCTString<char> const& GetTitle() const { return m_sTitle; }
    xCUInt2 const& GetPixelSize() const { return m_oSize; }

    xCInt2 m_oMousePos;
    xCInt2 m_oPrevMousePos;
    xCInt2 m_oMouseDelta;
    // The platform window keeps it equal to its view's size.
    xCUInt2 m_oSize;

private:
    bool m_bFocused = false;
    // Stored; nothing notifies the first and the last list.
    xCWindowSignal m_oFirstSignal;
    xCWindowSignal m_oClosingSignal;
    xCWindowSignal m_oFocusLostSignal;
    xCWindowSignal m_oFocusGainedSignal;
    xCWindowSignal m_oLastSignal;
    xCClosingNoticeSignal m_oClosingNoticeSignal;
    xCTString<char> m_sTitle;
};

// What a progress display draws with while a blocking load runs: the window,
// its 2-D drawer and the display's values, kept as given.
class xCRenderWindowProgress
{
public:
    xCRenderWindowProgress(xIRenderWindow& window, xC2dDrawer& drawer, float value1, float value2, xInt64 value3,
                           xInt64 value4)
        : m_pWindow(&window), m_pDrawer(&drawer), m_fValue1(value1), m_fValue2(value2), m_i64Value3(value3),
          m_i64Value4(value4)
    {
    }

    xIRenderWindow* m_pWindow;
    xC2dDrawer* m_pDrawer;
    float m_fValue1;
    float m_fValue2;
    xInt64 m_i64Value3;
    xInt64 m_i64Value4;
};
