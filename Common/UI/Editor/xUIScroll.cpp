// The scroll bar arithmetic, the scroll proxy and the scroll window.
#include "Common/UI/Editor/xUIScroll.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Math/Values/xIntRect.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUILayouter.h"
#include "Common/UI/xUiDrawer.h"

// Turns pointer input and content sizes into scroll offsets and paints the matching bar. The
// static helpers map content, view and offset to fractions of a track and draw them, while the
// proxy changes the offset of the window it points to. The scroll window owns one proxy and feeds
// it: each draw measures the children, stores that size in the proxy and clamps the offset, so
// pointer handling between draws works with the size stored last. A drag steals the mouse on the
// press and gives it back on the release.
xREGISTER_CLASS(xCUIScrollWindow);

// The length share is content / (2 * content - view), which falls from 1 towards one half as the
// content grows, so the bar keeps at least about half the track. Content 1000 in a view of 200
// gives 1000 / 1800 = 0.556, a bar of 111 pixels.
bool xCUiScrollHelper::ComputeScrollInfo(xInt32 content, xInt32 view, xInt32 offset, xCUiScrollInfo& info)
{
    // Past this test 0 < view < content holds, so none of the divisors below can be zero.
    if (view >= content || view <= 0)
        return false;
    // Products in 64 bits: huge contents must not overflow.
    float const fSize = float(xInt64(content) * view) / float(2 * xInt64(content) - view) / float(view);
    xInt32 const iBar = xInt32(float(view) * fSize);
    info.m_fSize = fSize;
    // Valid offsets run from 0 down to view - content, and dividing by that negative span makes
    // the position 0 or more. In the example the lowest offset, -800, gives -800 * 89 / -800 = 89
    // pixels, 0.445 of the track, which puts the bar's end at the track's end.
    info.m_fPosition = float((xInt64(offset) * (view - iBar)) / (xInt64(view) - content)) / float(view);
    return true;
}

void xCUiScrollHelper::DrawVerticalScroll(xCUiDrawer& drawer, xCUiScrollInfo const& info, xCInt2 const& origin,
                                          xCInt2 const& size)
{
    xInt32 const iThick = GetScrollThickness();
    xCVec2 const v2Track(float(origin.m_iX + size.m_iX - iThick), float(origin.m_iY));
    xCVec2 const v2TrackSize(float(iThick), float(size.m_iY));
    drawer.Draw2DRect(v2Track, v2TrackSize, xColors::White);
    drawer.Draw2DLineRect(v2Track, v2TrackSize, 1.0f, xColors::Gray);
    // The start moves down 2 pixels and the length loses 2, so the bar still ends where the
    // fractions put it.
    xInt32 const iTop = xInt32(info.m_fPosition * float(size.m_iY)) + 2;
    xInt32 const iLength = xInt32(info.m_fSize * float(size.m_iY)) - 2;
    drawer.Draw2DRect(xCVec2(float(origin.m_iX + size.m_iX - 9), float(origin.m_iY + iTop)),
                      xCVec2(7.0f, float(iLength)), xColors::Gray);
}

void xCUiScrollHelper::DrawHorizontalScroll(xCUiDrawer& drawer, xCUiScrollInfo const& info, xCInt2 const& origin,
                                            xCInt2 const& size)
{
    xInt32 const iThick = GetScrollThickness();
    xCVec2 const v2Track(float(origin.m_iX), float(origin.m_iY + size.m_iY - iThick));
    xCVec2 const v2TrackSize(float(size.m_iX), float(iThick));
    drawer.Draw2DRect(v2Track, v2TrackSize, xColors::White);
    drawer.Draw2DLineRect(v2Track, v2TrackSize, 1.0f, xColors::Gray);
    // Here the length loses 3 against a shift of 2, so the bar ends one pixel before the point the
    // fractions give.
    xInt32 const iLeft = xInt32(info.m_fPosition * float(size.m_iX)) + 2;
    xInt32 const iLength = xInt32(info.m_fSize * float(size.m_iX)) - 3;
    drawer.Draw2DRect(xCVec2(float(origin.m_iX + iLeft), float(origin.m_iY + size.m_iY - 8)),
                      xCVec2(float(iLength), 8.0f), xColors::Gray);
}

namespace
{
// Keeps an offset between client - content and 0. With a client of 200 and content of 1000 the
// lower limit is -800, so -900 becomes -800 and 50 becomes 0. Content that fits allows only 0.
xInt32 ClampOffset(xInt32 offset, xInt32 client, xInt32 content)
{
    xInt32 const iMin = content > client ? client - content : 0;
    return offset < iMin ? iMin : offset > 0 ? 0 : offset;
}
} // namespace

void xCUiScrollProxy::ClampScroll()
{
    xCInt2 const i2Client = m_pWindow->GetClientSize();
    xCInt2 const& i2Offset = m_pWindow->GetScrollOffset();
    m_pWindow->SetScrollOffset(xCInt2(ClampOffset(i2Offset.m_iX, i2Client.m_iX, m_i2ContentSize.m_iX),
                                      ClampOffset(i2Offset.m_iY, i2Client.m_iY, m_i2ContentSize.m_iY)));
}

bool xCUiScrollProxy::HandleMouseOver(xCInt2 const& point, xCUIMouseBtnStatus const& status)
{
    xCUIWindow& rWindow = *m_pWindow;
    xInt32 const iHeight = rWindow.GetHeight();
    xCInt2 const i2Client = rWindow.GetClientSize();
    xInt32 const iContentHeight = m_i2ContentSize.m_iY;
    // Points past the client width lie in the right inner margin, where the bar is drawn.
    bool const bOverBar = point.m_iX > i2Client.m_iX;
    if (iContentHeight > iHeight && (bOverBar || m_bDragging))
        xPlatform::SetCursorType(xPlatform::xCursor::EType(1));
    xCUISingleMouseBtnStatus const& rLeft = status.m_aButtons[xCUIMouseBtnStatus::Left];
    if (rLeft.m_bPressed && !m_bDragging)
    {
        if (bOverBar)
        {
            rWindow.SetFocus();
            m_bDragging = true;
            rWindow.StealMouse();
        }
    }
    else if (status.m_iWheel != 0 && (rWindow.GetHasFocus() || rWindow.GetChildHasFocus()))
    {
        // One wheel unit moves a tenth of the window height, 30 pixels at a height of 300. A
        // negative count lowers the offset and so shows content further down.
        xCInt2 const& i2Offset = rWindow.GetScrollOffset();
        rWindow.SetScrollOffset(xCInt2(i2Offset.m_iX, i2Offset.m_iY + status.m_iWheel * (iHeight / 10)));
    }
    if (m_bDragging && iContentHeight > i2Client.m_iY)
    {
        xCUiScrollHelper::xCUiScrollInfo oInfo;
        // Offset 0 will do, as just the bar's length is used here.
        xCUiScrollHelper::ComputeScrollInfo(iContentHeight, i2Client.m_iY, 0, oInfo);
        // A bar nearly as long as the track leaves no pixel to divide by.
        xInt32 const iDivisor = xInt32((1.0f - oInfo.m_fSize) * float(iHeight));
        xCUIDesktop const* const pDesktop = rWindow.GetDesktop();
        if (iDivisor > 0 && pDesktop)
        {
            // The pointer's delta is scaled by hidden content over free track. With content 1000,
            // client 200 and height 210 the free track is 93 pixels, so a delta of 10 lowers the
            // offset by 8000 / 93 = 86.
            xInt32 const iDy = xInt32(pDesktop->GetPointerState().m_vDelta.m_fY);
            xCInt2 const& i2Offset = rWindow.GetScrollOffset();
            rWindow.SetScrollOffset(
                xCInt2(i2Offset.m_iX, i2Offset.m_iY - ((iContentHeight - i2Client.m_iY) * iDy) / iDivisor));
        }
    }
    // Runs without a drag too, and takes back what the wheel or the drag overshot.
    ClampScroll();
    if (!m_bDragging)
        return false;
    // The update with the release still returns true, because the drag state was tested before it
    // was cleared.
    if (rLeft.m_bReleased)
    {
        xPlatform::SetCursorType(xPlatform::xCursor::eDefault);
        m_bDragging = false;
        rWindow.UnStealMouse();
    }
    return true;
}

void xCUIScrollWindow::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Scroll window"_xs);
}

xCUIScrollWindow::xCUIScrollWindow() : m_oProxy(*this)
{
    // The right margin keeps the children's client area clear of the bar, and it is also the strip
    // the proxy's hit test relies on.
    m_oInnerMargin = xCUIMargin(0, 0, xCUiScrollHelper::GetScrollThickness(), xCUiScrollHelper::GetScrollThickness());
    SetLayouter(xIUILayouter::Null);
}

xIMetaClass* xCUIScrollWindow::GetMetaClass() const
{
    return xCTRegisterClass<xCUIScrollWindow>::ms_pMetaClass;
}

xUInt32 xCUIScrollWindow::GetClassId() const
{
    return c_u32MetaClassId;
}

xCInt2 xCUIScrollWindow::ComputeChildrenSize() const
{
    xCIntRect oUnion;
    bool bAny = false;
    for (xCUIWindow const& rChild : m_oChildren)
    {
        xCIntRect const& rRect = rChild.GetRect();
        if (rRect.IsEmpty())
            continue;
        if (bAny)
        {
            // The union is written into oUnion, so its old value is passed as a copy.
            xCIntRect const oPrevious = oUnion;
            oUnion.ComputeUnion(oPrevious, rRect);
        }
        else
            oUnion = rRect;
        bAny = true;
    }
    if (!bAny)
        return xCInt2(0, 0);
    // The corner is measured from the origin, so a gap before the first child counts: a lone child
    // at (10, 20) of size 100 by 50 gives (110, 70).
    return xCInt2(oUnion.m_i2TopLeft.m_iX + oUnion.m_i2Size.m_iX, oUnion.m_i2TopLeft.m_iY + oUnion.m_i2Size.m_iY);
}

void xCUIScrollWindow::OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status)
{
    // A wheel step outside a drag makes the proxy return false, so the base class still receives
    // that update.
    if (!m_oProxy.HandleMouseOver(position, status))
        xCUIWindow::OnMouseOver(position, status);
}

void xCUIScrollWindow::DrawWithChildren(xCUiDrawer& drawer)
{
    xCUIWindow::DrawWithChildren(drawer);
    m_oProxy.SetContentSize(ComputeChildrenSize());
    m_oProxy.ClampScroll();
    drawer.Enable2dClipping(drawer.m_hView, drawer.m_oClipRect);
    xInt32 const iClientHeight = GetClientSize().m_iY;
    xCUiScrollHelper::xCUiScrollInfo oInfo;
    if (xCUiScrollHelper::ComputeScrollInfo(m_oProxy.GetContentSize().m_iY, iClientHeight, m_i2ScrollOffset.m_iY, oInfo))
        xCUiScrollHelper::DrawVerticalScroll(drawer, oInfo, drawer.m_i2Origin, GetSize());
}

void xCUIScrollWindow::ScrollToTop()
{
    m_i2ScrollOffset.m_iY = 0;
    _TouchChildrenPlaces();
}

void xCUIScrollWindow::ScrollToBottom()
{
    m_oProxy.SetContentSize(ComputeChildrenSize());
    // Deliberately too far: with content 1000 and a client of 200, -1000 is clamped to -800 below,
    // and content that fits ends at 0. The children are measured afresh because they may have
    // changed since the last draw.
    m_i2ScrollOffset.m_iY = -m_oProxy.GetContentSize().m_iY;
    _TouchChildrenPlaces();
    m_oProxy.ClampScroll();
}
