// The splitter window.
#include "Common/UI/Editor/xUISplitterWindow.h"
#include "Common/UI/Editor/xUISizerPointer.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/Editor/xUISizeableWindow.h"
#include "Common/UI/xUILayouter.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"

#include <algorithm>

// Lays out two panes with a draggable bar between them. The mode picks the axis and the pane that
// keeps its size; the other pane takes whatever the client area has left. The kept pane's own
// width or height is the only record of the split, so mode changes, drags and collapses all set
// that size and then call UpdatePanesSize to place everything. A change in the window's size runs
// the same layout with the kept size untouched.
xREGISTER_CLASS(xCUISplitterWindow);

xCUISplitterWindow::xCUISplitterWindow()
{
    // No margin: the hit test and the drawing both count from the window's corner and the first
    // pane's size, which needs client and window coordinates to coincide.
    m_oInnerMargin = xCUIMargin();
    m_hBar = xCTexture::Request(g_rrSizeableWindowBorderResizeX.GetReference(), xCRscRequest::Default);
    m_pPane1 = AddLayoutWindow(xIUILayouter::Null);
    m_pPane1->SetWidth(200);
    m_pPane2 = AddLayoutWindow(xIUILayouter::Null);
    m_pPane2->SetWidth(200);
    // Runs once both panes are in place, as the layout returns early while either is null.
    UpdatePanesSize();
}

xCUISplitterWindow::~xCUISplitterWindow() = default;

xIMetaClass* xCUISplitterWindow::GetMetaClass() const
{
    return xCTRegisterClass<xCUISplitterWindow>::ms_pMetaClass;
}

xUInt32 xCUISplitterWindow::GetClassId() const
{
    return c_u32MetaClassId;
}

xCUIWindow* xCUISplitterWindow::GetKeptPane() const
{
    // The first pane is the left or top one in every mode, so keeping the right or bottom side
    // means keeping the second.
    return m_eMode == ESplitterMode::eRightKept || m_eMode == ESplitterMode::eBottomKept ? m_pPane2 : m_pPane1;
}

xInt32 xCUISplitterWindow::_GetKeptSize() const
{
    xCUIWindow const* const pKept = GetKeptPane();
    return _IsSideBySide() ? pKept->GetWidth() : pKept->GetHeight();
}

// Changes the kept pane alone. The other pane and the bar's place are stale until UpdatePanesSize
// runs, so callers follow up with it.
void xCUISplitterWindow::_SetKeptSize(xInt32 size)
{
    xCUIWindow* const pKept = GetKeptPane();
    if (_IsSideBySide())
        pKept->SetWidth(size);
    else
        pKept->SetHeight(size);
}

void xCUISplitterWindow::SetSplitterMode(ESplitterMode::Type mode, xInt32 size)
{
    // The mode has to be set first, because the choice of image, the kept pane and the axis
    // measured below depend on it.
    m_eMode = mode;
    xCTResourcePtr<xCTexture> const hBar = xCTexture::Request(
        (_IsSideBySide() ? g_rrSizeableWindowBorderResizeX : g_rrSizeableWindowBorderResizeY).GetReference(),
        xCRscRequest::Default);
    m_hBar = hBar;
    // The panes' own layouter answers their current size, which would keep
    // the pane from ever shrinking: the floor is what its children reach.
    xCInt2 const i2Required = xIUILayouter::BoundChildren.CalcChildrenSize(*GetKeptPane());
    // Asking for 100 when the children reach 150 gives 150. The floor applies to this call only; a
    // collapse sets the size to 0 directly.
    _SetKeptSize(std::max(size, _IsSideBySide() ? i2Required.m_iX : i2Required.m_iY));
    UpdatePanesSize();
}

void xCUISplitterWindow::UpdatePanesSize()
{
    if (!m_pPane1 || !m_pPane2)
        return;
    xCInt2 const i2Client = GetClientSize();
    xInt32 const cw = i2Client.m_iX;
    xInt32 const ch = i2Client.m_iY;
    xCUIWindow& p1 = *m_pPane1;
    xCUIWindow& p2 = *m_pPane2;
    // The first pane is placed before the second, whose position is derived from it.
    switch (m_eMode)
    {
    case ESplitterMode::eLeftKept:
        p1.SetPosition(xCInt2(0, 0));
        p1.SetHeight(ch);
        p2.SetPosition(xCInt2(p1.GetPosition().m_iX + p1.GetWidth() + c_iBar, 0));
        p2.SetHeight(ch);
        // The rest of the client width: with a client of 500 and a kept 200, the second pane
        // starts one bar after 200 and ends at 500.
        p2.SetWidth(cw - p1.GetWidth() - c_iBar);
        break;
    case ESplitterMode::eRightKept:
        p1.SetPosition(xCInt2(0, 0));
        p1.SetHeight(ch);
        // This width must be set before the second pane's position is computed from it. With a
        // client of 500 and a kept 200 it is 300 less the bar, which puts the second pane at 300.
        p1.SetWidth(cw - p2.GetWidth() - c_iBar);
        p2.SetPosition(xCInt2(p1.GetPosition().m_iX + p1.GetWidth() + c_iBar, 0));
        p2.SetHeight(ch);
        break;
    case ESplitterMode::eBottomKept:
        p1.SetPosition(xCInt2(0, 0));
        p1.SetWidth(cw);
        // As in the right-kept case, the first pane's height comes first because the second pane's
        // position depends on it.
        p1.SetHeight(ch - p2.GetHeight() - c_iBar);
        p2.SetPosition(xCInt2(0, p1.GetPosition().m_iY + p1.GetHeight() + c_iBar));
        p2.SetWidth(cw);
        break;
    case ESplitterMode::eTopKept:
        p1.SetPosition(xCInt2(0, 0));
        p1.SetWidth(cw);
        p2.SetPosition(xCInt2(0, p1.GetPosition().m_iY + p1.GetHeight() + c_iBar));
        p2.SetWidth(cw);
        p2.SetHeight(ch - p1.GetHeight() - c_iBar);
        break;
    }
}

void xCUISplitterWindow::ToggleCollapse()
{
    xInt32 const iSize = _GetKeptSize();
    // From 200 a first toggle remembers 200 and sets 0, and the next one restores 200. A pane
    // already at 0 does not overwrite the remembered size.
    if (iSize <= 0)
        _SetKeptSize(m_iRememberedSize);
    else
    {
        m_iRememberedSize = iSize;
        _SetKeptSize(0);
    }
    UpdatePanesSize();
}

bool xCUISplitterWindow::IsMouseOverSizer(xCInt2 const& point) const
{
    // The bar directly follows the first pane in every mode, so the test does not need to know
    // which pane is kept. Both ends are exclusive.
    if (_IsSideBySide())
        return m_pPane1->GetWidth() < point.m_iX && point.m_iX < m_pPane1->GetWidth() + c_iBar;
    return m_pPane1->GetHeight() < point.m_iY && point.m_iY < m_pPane1->GetHeight() + c_iBar;
}

void xCUISplitterWindow::_EndDrag()
{
    // The double-click path gets here without a drag as well, and then there is no stolen mouse to
    // give back.
    if (m_bDragging)
        UnStealMouse();
    m_bDragging = false;
}

void xCUISplitterWindow::OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status)
{
    switch (xUiSizerPointerStep(*this, IsMouseOverSizer(position), _IsSideBySide(), position, status, m_bDragging, m_i2Anchor,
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
    xInt32 const iDx = position.m_iX - m_i2Anchor.m_iX;
    xInt32 const iDy = position.m_iY - m_i2Anchor.m_iY;
    // Stays false when the pointer moves only along the bar, which spares a new layout.
    bool bChanged = false;
    switch (m_eMode)
    {
    case ESplitterMode::eLeftKept:
    case ESplitterMode::eRightKept:
        if (iDx != 0)
        {
            // A kept right pane shrinks when the bar moves right: from 200, a move of 10 gives
            // 190, while a kept left pane would grow to 210.
            _SetKeptSize(_GetKeptSize() + (m_eMode == ESplitterMode::eLeftKept ? iDx : -iDx));
            bChanged = true;
        }
        break;
    case ESplitterMode::eTopKept:
    case ESplitterMode::eBottomKept:
        if (iDy != 0)
        {
            // The same rule downwards: a move down enlarges a kept top pane and shrinks a kept
            // bottom one.
            _SetKeptSize(_GetKeptSize() + (m_eMode == ESplitterMode::eTopKept ? iDy : -iDy));
            bChanged = true;
        }
        break;
    }
    if (bChanged)
        UpdatePanesSize();
    // The raw position is enough, since a drag moves the panes but not this window, so its client
    // origin stays fixed.
    m_i2Anchor = position;
}

void xCUISplitterWindow::OnDragEvent(xCUIDragEvent& event)
{
    xCUIWindow::OnDragEvent(event);
    xCUIWindowMgr* const pMgr = GetMgr();
    if (pMgr && pMgr->GrabDragData().IsRunning() && _GetKeptSize() <= c_iBar && IsMouseOverSizer(event.m_i2Position))
        ToggleCollapse();
}

void xCUISplitterWindow::OnSizeChanged(xCIntRect const& previous)
{
    xCUILayoutWindow::OnSizeChanged(previous);
    // The kept pane holds its size and the other absorbs the difference: widening from 500 to 600
    // with a kept left pane adds 100 to the right one.
    UpdatePanesSize();
}

void xCUISplitterWindow::DrawWithChildren(xCUiDrawer& drawer)
{
    xCUIWindow::DrawWithChildren(drawer);
    drawer.Enable2dClipping(drawer.m_hView, drawer.m_oClipRect);
    xCInt2 const& o = drawer.m_i2Origin;
    if (_IsSideBySide())
    {
        // The bar fills the gap that the layout leaves after the first pane, over the full height
        // of the window.
        xInt32 const x = o.m_iX + m_pPane1->GetWidth();
        xUIDrawResizeBar(drawer, m_hBar, xCInt2(x, o.m_iY), xCInt2(x + c_iBar, o.m_iY + GetHeight()), false);
    }
    else
    {
        xInt32 const y = o.m_iY + m_pPane1->GetHeight();
        xUIDrawResizeBar(drawer, m_hBar, xCInt2(o.m_iX, y), xCInt2(o.m_iX + GetWidth(), y + c_iBar), true);
    }
}
