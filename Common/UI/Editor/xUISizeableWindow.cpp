// The sizeable window.
#include "Common/UI/Editor/xUISizeableWindow.h"
#include "Common/UI/Editor/xUISizerPointer.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUILayouter.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"

#include <algorithm>

// Resizes, collapses and docks a window by one edge, whose side is held in m_eSide. That side
// decides the hit test, the axis that counts as the size and where the bar is drawn, and the inner
// margin has to match it, so changes go through SetDraggableSizerSide. Pointer updates first pass
// xUiSizerPointerStep, which handles toggles and the start and end of a drag; only a running drag
// reaches the resizing code. The size from before a collapse is remembered so that a later
// expansion can bring it back.
xREGISTER_CLASS(xCUISizeableWindow);

xCTGlobalResourceRef<xCTexture> g_rrSizeableWindowBorderResizeX(0, "Editor"_xs, "Ui/border_resize_x.png"_xs);
xCTGlobalResourceRef<xCTexture> g_rrSizeableWindowBorderResizeY(0, "Editor"_xs, "Ui/border_resize_y.png"_xs);

// Both branches use the same source points with x and y swapped, so the flag has to match the
// orientation of the image passed in.
void xUIDrawResizeBar(xCUiDrawer& drawer, xCTResourcePtr<xCTexture> const& texture, xCInt2 const& from,
                      xCInt2 const& to, bool vertical)
{
    // The source points come first, the destination after them.
    if (vertical)
        drawer.Draw2DSplitStretchBitmap(texture, xCInt2(0, 0), xCInt2(20, 5), xCInt2(31, 6), xCInt2(32, 7), from, to,
                                        xColors::White);
    else
        drawer.Draw2DSplitStretchBitmap(texture, xCInt2(0, 0), xCInt2(5, 20), xCInt2(6, 31), xCInt2(7, 32), from, to,
                                        xColors::White);
}

xCUISizeableWindow::xCUISizeableWindow()
{
    SetLayouter(xIUILayouter::Null);
    // Matches the initial side, eRight. Both images are requested up front, so a later change of
    // side needs no new request.
    m_oInnerMargin = xCUIMargin(0, 0, c_iSizer, 0);
    m_hResizeX = xCTexture::Request(g_rrSizeableWindowBorderResizeX.GetReference(), xCRscRequest::Default);
    m_hResizeY = xCTexture::Request(g_rrSizeableWindowBorderResizeY.GetReference(), xCRscRequest::Default);
}

xCUISizeableWindow::~xCUISizeableWindow() = default;

xIMetaClass* xCUISizeableWindow::GetMetaClass() const
{
    return xCTRegisterClass<xCUISizeableWindow>::ms_pMetaClass;
}

xUInt32 xCUISizeableWindow::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUISizeableWindow::SetDraggableSizerSide(EBorder side)
{
    m_eSide = side;
    // Replaces all four margins: the strip gets its 8 pixels on the chosen side and the other
    // three become 0.
    SetInnerMargin(xCUIMargin(side == eLeft ? c_iSizer : 0, side == eTop ? c_iSizer : 0, side == eRight ? c_iSizer : 0,
                              side == eBottom ? c_iSizer : 0));
}

void xCUISizeableWindow::Dock(EBorder border, xInt32 size, xInt32 offset)
{
    // The window fills the parent's extent from the offset on. In a parent of 800 by 600, docking
    // left with size 200 and offset 30 gives y = 30 and a size of 200 by 570. Without a parent the
    // extent counts as 0.
    xCInt2 const i2Parent = m_pParent ? m_pParent->GetSize() : xCInt2(0, 0);
    xCInt2 i2Position = GetPosition();
    if (border == eLeft || border == eRight)
    {
        i2Position.m_iY = offset;
        SetPosition(i2Position);
        SetSize(size, i2Parent.m_iY - offset, true);
    }
    else
    {
        i2Position.m_iX = offset;
        SetPosition(i2Position);
        SetSize(i2Parent.m_iX - offset, size, true);
    }
    // The sizer goes on the edge facing away from the docked border, the one edge that is free to
    // move. The attachment names that border and both ends of the other axis.
    switch (border)
    {
    case eLeft:
        MoveToLeft(false);
        SetDraggableSizerSide(eRight);
        SetAttach(xSUIWindowAttach::TopBottom | xSUIWindowAttach::Left);
        break;
    case eRight:
        MoveToRight(false);
        SetDraggableSizerSide(eLeft);
        SetAttach(xSUIWindowAttach::TopBottom | xSUIWindowAttach::Right);
        break;
    case eTop:
        MoveToTop(false);
        SetDraggableSizerSide(eBottom);
        SetAttach(xSUIWindowAttach::Top | xSUIWindowAttach::LeftRight);
        break;
    case eBottom:
        MoveToBottom(false);
        SetDraggableSizerSide(eTop);
        SetAttach(xSUIWindowAttach::Bottom | xSUIWindowAttach::LeftRight);
        break;
    }
}

void xCUISizeableWindow::ToggleCollapse()
{
    bool const bAcross = _IsAcross();
    xInt32 const iOld = _GetAxisSize();
    xInt32 iNew;
    // Only a size above the bare strip is remembered, so collapsing by a drag down to 8 leaves the
    // older remembered size in place.
    if (iOld >= c_iSizer + 1)
    {
        m_iRememberedSize = iOld;
        iNew = c_iSizer;
    }
    else
    {
        xCInt2 const i2Required = CalcRequiredChildrenSize();
        // The larger of the children's need and the remembered size wins, with 25 as the floor. A
        // need of 120 and a remembered 200 give 200; a need of 10 with nothing remembered gives
        // 25.
        iNew = std::max(bAcross ? i2Required.m_iX : i2Required.m_iY, m_iRememberedSize);
        if (iNew <= c_iMinExpanded)
            iNew = c_iMinExpanded;
    }
    if (bAcross)
        SetWidth(iNew);
    else
        SetHeight(iNew);
    // The edge opposite the sizer stays where it was.
    if (m_eSide == eLeft || m_eSide == eTop)
    {
        // Collapsing a left-sizer window from 200 to 8 moves it right by 192, and expanding it
        // again moves it back by the same amount.
        xCInt2 i2Position = GetPosition();
        (m_eSide == eLeft ? i2Position.m_iX : i2Position.m_iY) += iOld - iNew;
        SetPosition(i2Position);
    }
}

void xCUISizeableWindow::Collapse()
{
    if (!IsCollapsed())
        ToggleCollapse();
}

void xCUISizeableWindow::UnCollapse()
{
    if (IsCollapsed())
        ToggleCollapse();
}

bool xCUISizeableWindow::IsMouseOverSizer(xCInt2 const& point) const
{
    // With the strip on the left or top, the client origin lies just behind it, so the strip has
    // coordinates -8 to 0. On the right or bottom it is the last pixels of the window: at a width
    // of 200, x from 193 to 199.
    switch (m_eSide)
    {
    case eLeft: return point.m_iX >= -c_iSizer && point.m_iX <= 0;
    case eRight: return point.m_iX > GetWidth() - c_iSizer && point.m_iX < GetWidth();
    case eTop: return point.m_iY >= -c_iSizer && point.m_iY <= 0;
    case eBottom: return point.m_iY > GetHeight() - c_iSizer && point.m_iY < GetHeight();
    }
    return false;
}

void xCUISizeableWindow::_EndDrag()
{
    // A double click ends the drag even when none is running, so the mouse is given back only if a
    // drag had taken it.
    if (m_bDragging)
        UnStealMouse();
    m_bDragging = false;
}

void xCUISizeableWindow::OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status)
{
    switch (xUiSizerPointerStep(*this, IsMouseOverSizer(position), _IsAcross(), position, status, m_bDragging, m_i2Anchor,
                                [this]() { ToggleCollapse(); }, [this]() { _EndDrag(); }))
    {
    case xEUiSizerStep::eWindow:
        xCUIWindow::OnMouseOver(position, status);
        return;
    case xEUiSizerStep::eDone:
        return;
    case xEUiSizerStep::eDrag:
        break;
    }
    // Deltas are counted from the previous update, since the anchor moves along at the end. On the
    // press itself the anchor equals the position, so nothing changes yet.
    xInt32 iDx = position.m_iX - m_i2Anchor.m_iX;
    xInt32 iDy = position.m_iY - m_i2Anchor.m_iY;
    xCInt2 i2Anchor = position;
    switch (m_eSide)
    {
    case eRight:
        if (iDx != 0)
            SetWidth(std::max(GetWidth() + iDx, c_iSizer));
        break;
    case eBottom:
        if (iDy != 0)
            SetHeight(std::max(GetHeight() + iDy, c_iSizer));
        break;
    case eLeft:
        if (iDx != 0)
        {
            // The limit keeps the width at 8 or more while the right edge stays put. With a width
            // of 200 and the anchor at -4, a pointer at -14 gives iDx = -10: the window moves 10
            // left and becomes 210 wide. The same point is then at -4 in the new client
            // coordinates, which is what the anchor becomes.
            iDx = std::min(iDx, GetWidth() - c_iSizer);
            xInt32 const iWidth = GetWidth();
            SetPosition(xCInt2(GetPosition().m_iX + iDx, GetPosition().m_iY));
            SetWidth(iWidth - iDx);
            // The client origin moved with the window.
            i2Anchor.m_iX -= iDx;
        }
        break;
    case eTop:
        if (iDy != 0)
        {
            // Same scheme as for the left side, with the bottom edge staying put.
            iDy = std::min(iDy, GetHeight() - c_iSizer);
            xInt32 const iHeight = GetHeight();
            SetPosition(xCInt2(GetPosition().m_iX, GetPosition().m_iY + iDy));
            SetHeight(iHeight - iDy);
            i2Anchor.m_iY -= iDy;
        }
        break;
    }
    m_i2Anchor = i2Anchor;
}

void xCUISizeableWindow::OnDragEvent(xCUIDragEvent& event)
{
    xCUIWindow::OnDragEvent(event);
    xCUIWindowMgr* const pMgr = GetMgr();
    // An expansion gives at least 25 pixels, so the window no longer counts as collapsed and
    // further events of the same drag do not toggle it back.
    if (pMgr && pMgr->GrabDragData().IsRunning() && IsCollapsed())
        ToggleCollapse();
}

void xCUISizeableWindow::DrawWithChildren(xCUiDrawer& drawer)
{
    // The children come first so that the bar ends up on top of them.
    xCUIWindow::DrawWithChildren(drawer);
    drawer.Enable2dClipping(drawer.m_hView, drawer.m_oClipRect);
    xCInt2 const& o = drawer.m_i2Origin;
    xInt32 const w = GetWidth();
    xInt32 const h = GetHeight();
    switch (m_eSide)
    {
    case eLeft: xUIDrawResizeBar(drawer, m_hResizeX, o, xCInt2(o.m_iX + c_iSizer, o.m_iY + h), false); break;
    case eRight:
        xUIDrawResizeBar(drawer, m_hResizeX, xCInt2(o.m_iX + w - c_iSizer, o.m_iY), xCInt2(o.m_iX + w, o.m_iY + h), false);
        break;
    case eTop: xUIDrawResizeBar(drawer, m_hResizeY, o, xCInt2(o.m_iX + w, o.m_iY + c_iSizer), true); break;
    case eBottom:
        xUIDrawResizeBar(drawer, m_hResizeY, xCInt2(o.m_iX, o.m_iY + h - c_iSizer), xCInt2(o.m_iX + w, o.m_iY + h), true);
        break;
    }
}
