// The layouters' arithmetic. Integer divisions truncate toward zero; only
// visible children take part unless a kind says otherwise.
#include "Common/UI/xUILayouter.h"

#include "Common/UI/xUIWindow.h"

#include <algorithm>
#include <cstdint>

namespace
{
// One const object per kind of layout, handed out through the xIUILayouter references defined
// further down. The layout methods are const and keep their cursors in locals, so one object can
// serve many windows.
xCUILayouterNull const s_oNull;
xCUILayouterBoundChildren const s_oBoundChildren;
xCUILayouterVertMini const s_oVertMini;
xCUILayouterHorzEqual const s_oHorzEqual;
xCUILayouterHorzFlow const s_oHorzFlow;
xCUILayouterVertFlow const s_oVertFlow;
// The second argument picks the child that takes the spare width: from 0 it counts from the front,
// below 0 from the back, so -1 is the last child and -2 the one before it.
xCUILayouterHorzMini const s_oExpandLast(xCUILayouterHorzMini::c_uNoRight, -1);
xCUILayouterHorzMini const s_oExpandPreLast(xCUILayouterHorzMini::c_uNoRight, -2);
xCUILayouterHorzMini const s_oExpandFirst(xCUILayouterHorzMini::c_uNoRight, 0);
xCUILayouterHorzMini const s_oExpandSecond(xCUILayouterHorzMini::c_uNoRight, 1);
xCUILayouterHorzMini const s_oExpandThird(xCUILayouterHorzMini::c_uNoRight, 2);

// The width left between the inner margins: 100 with margins of 4 and 4 gives 92. It is not held
// at 0, so margins wider than the window give a negative result.
xInt32 ClientWidth(xCUIWindow const& w)
{
    return w.GetWidth() - w.GetInnerMargin().m_i32Left - w.GetInnerMargin().m_i32Right;
}
xInt32 ClientHeight(xCUIWindow const& w)
{
    return w.GetHeight() - w.GetInnerMargin().m_i32Top - w.GetInnerMargin().m_i32Bottom;
}
// The least width the window asks for itself, inner margins included: minimums of 80 and 60 with
// margins of 4 and 4 give 88. The layouters that use it take it as a floor under the space their
// children need.
xInt32 MinClientTermX(xCUIWindow const& w)
{
    return w.GetInnerMargin().m_i32Left + std::max(w.GetMinInternalClientSize().m_iX, w.GetMinClientSize().m_iX) +
           w.GetInnerMargin().m_i32Right;
}
xInt32 MinClientTermY(xCUIWindow const& w)
{
    return w.GetInnerMargin().m_i32Top + std::max(w.GetMinInternalClientSize().m_iY, w.GetMinClientSize().m_iY) +
           w.GetInnerMargin().m_i32Bottom;
}
// The caller passes in the child's minimum size, so that one CalcMinSizeWithChildren result serves
// both this and OuterHeight.
xInt32 OuterWidth(xCUIWindow const& c, xCInt2 const& m)
{
    return c.GetOuterMargin().m_i32Left + m.m_iX + c.GetOuterMargin().m_i32Right;
}
xInt32 OuterHeight(xCUIWindow const& c, xCInt2 const& m)
{
    return c.GetOuterMargin().m_i32Top + m.m_iY + c.GetOuterMargin().m_i32Bottom;
}
// Places visible children one after another along the flow axis (x when
// bHorz), starting a new line once a child would pass iLimit; a line is as
// thick as its thickest child.
void FlowChildren(xCUIWindow& window, xInt32 iLimit, bool bHorz)
{
    xInt32 iPos = 0, iLineStart = 0, iLineSize = 0;
    for (xCUIWindow* pChild = window.GetChildren().GetFirst(); pChild; pChild = pChild->GetNext())
    {
        if (!pChild->IsVisible())
            continue;
        xCInt2 const m = pChild->CalcMinSizeWithChildren();
        xInt32 const iAlong = bHorz ? OuterWidth(*pChild, m) : OuterHeight(*pChild, m);
        xInt32 const iAcross = bHorz ? OuterHeight(*pChild, m) : OuterWidth(*pChild, m);
        iLineSize = std::max(iLineSize, iAcross);
        // A child that ends exactly on the limit stays on the line: 60 and 40 fit into 100, 60 and
        // 41 do not.
        bool const bWrap = iPos + iAlong > iLimit;
        if (bWrap)
        {
            iLineStart += iLineSize;
            iPos = 0;
        }
        // The flow position and the line start swap roles here, which lets one loop build both
        // rows and columns.
        xInt32 const iX = bHorz ? iPos : iLineStart;
        xInt32 const iY = bHorz ? iLineStart : iPos;
        // Only the position is set; the child's size is left as it is. The position lies inside
        // the outer margins, while iPos below advances by the size with the margins.
        pChild->_SetLaidOutPosition(
            xCInt2(iX + pChild->GetOuterMargin().m_i32Left, iY + pChild->GetOuterMargin().m_i32Top));
        // The thickness of the new line starts from the child that opened it, so the line before
        // has no effect on later steps.
        if (bWrap)
            iLineSize = iAcross;
        iPos += iAlong;
    }
}
} // namespace

xIUILayouter const& xIUILayouter::Null = s_oNull;
xIUILayouter const& xIUILayouter::BoundChildren = s_oBoundChildren;
xIUILayouter const& xIUILayouter::VertMini = s_oVertMini;
xIUILayouter const& xIUILayouter::HorzEqual = s_oHorzEqual;
xIUILayouter const& xIUILayouter::HorzFlow = s_oHorzFlow;
xIUILayouter const& xIUILayouter::VertFlow = s_oVertFlow;
xCUILayouterHorzMini const g_oLayouterHorzMini;
xIUILayouter const& xIUILayouter::HorzMini = g_oLayouterHorzMini;
xIUILayouter const& xIUILayouter::HorzMiniExpandLast = s_oExpandLast;
xIUILayouter const& xIUILayouter::HorzMiniExpandPreLast = s_oExpandPreLast;
xIUILayouter const& xIUILayouter::HorzMiniExpandFirst = s_oExpandFirst;
xIUILayouter const& xIUILayouter::HorzMiniExpandSecond = s_oExpandSecond;
xIUILayouter const& xIUILayouter::HorzMiniExpandThird = s_oExpandThird;

// Makes children follow the window's right and bottom edges, by how far each edge has moved since
// the last layout rectangle. If the width grows from 200 to 250 at the same position, iDx is 50: a
// child attached only on the right moves by 50, one attached left and right becomes 50 wider, and
// one attached only on the left stays.
void xIUILayouter::HandleAttach(xCUIWindow& window) const
{
    if (window.GetChildCount() == 0)
        return;
    xCIntRect const& rNow = window.GetRect();
    xCIntRect const& rLast = window.GetLastLayoutRect();
    // Sums in 64 bits, saturated: damaged layout data can place windows at the ends of the range.
    auto const Sat = [](xInt64 i) { return xInt32(i < INT32_MIN ? INT32_MIN : (i > INT32_MAX ? INT32_MAX : i)); };
    xInt32 const iDx = Sat((xInt64(rNow.m_i2TopLeft.m_iX) + rNow.m_i2Size.m_iX) -
                           (xInt64(rLast.m_i2TopLeft.m_iX) + rLast.m_i2Size.m_iX));
    xInt32 const iDy = Sat((xInt64(rNow.m_i2TopLeft.m_iY) + rNow.m_i2Size.m_iY) -
                           (xInt64(rLast.m_i2TopLeft.m_iY) + rLast.m_i2Size.m_iY));
    // With both edges where they were, no child is touched, so repeated layouts do not add up.
    if (iDx == 0 && iDy == 0)
        return;
    // A stretched child may relayout; the list itself does not change.
    for (xCUIWindow* pChild = window.GetChildren().GetFirst(); pChild; pChild = pChild->GetNext())
    {
        unsigned const uAttach = pChild->GetAttach();
        if (uAttach == 0)
            continue;
        // The two axes are handled apart, so a child can stretch in one and move in the other.
        // Left or Top alone needs no work, since positions count from the window's top-left
        // corner.
        if (iDx != 0 && (uAttach & xSUIWindowAttach::Right))
        {
            if (uAttach & xSUIWindowAttach::Left)
                pChild->SetWidth(Sat(xInt64(pChild->GetWidth()) + iDx));
            else
                pChild->SetPosition(xCInt2(Sat(xInt64(pChild->GetPosition().m_iX) + iDx), pChild->GetPosition().m_iY));
        }
        if (iDy != 0 && (uAttach & xSUIWindowAttach::Bottom))
        {
            if (uAttach & xSUIWindowAttach::Top)
                pChild->SetHeight(Sat(xInt64(pChild->GetHeight()) + iDy));
            else
                pChild->SetPosition(xCInt2(pChild->GetPosition().m_iX, Sat(xInt64(pChild->GetPosition().m_iY) + iDy)));
        }
    }
}

void xIUILayouter::ModifyWindowSizeNoNotify(xCUIWindow& window, xCInt2 const& size) const
{
    window._SetSizeNoNotify(size);
}

// Reports the client size the window has now, so the children have no influence on it.
xCInt2 xCUILayouterNull::CalcChildrenSize(xCUIWindow& window) const
{
    return xCInt2(ClientWidth(window), ClientHeight(window));
}

void xCUILayouterNull::LayoutChildren(xCUIWindow& window) const
{
    // Children keep their places except for what their attach flags ask.
    HandleAttach(window);
}

// The larger of the two minimums on each axis, held at 0 so that a negative minimum cannot produce
// a negative size.
xCInt2 xCUILayouterBoundChildren::OwnMinimum(xCUIWindow const& window)
{
    return xCInt2(std::max(0, std::max(window.GetMinInternalClientSize().m_iX, window.GetMinClientSize().m_iX)),
                  std::max(0, std::max(window.GetMinInternalClientSize().m_iY, window.GetMinClientSize().m_iY)));
}

// Finds the size that reaches the far edge of each visible child, from the positions and sizes
// they have now and not from their minimums. The window's own minimum is the starting value, so
// children can only enlarge the result.
xCInt2 xCUILayouterBoundChildren::CalcChildrenSize(xCUIWindow& window) const
{
    xCInt2 const oOwn = OwnMinimum(window);
    xInt32 iWidth = oOwn.m_iX;
    xInt32 iHeight = oOwn.m_iY;
    for (xCUIWindow const& rChild : window.GetChildren())
    {
        if (!rChild.IsVisible())
            continue;
        xCUIMargin const& rMargin = rChild.GetOuterMargin();
        // Both margins are added past the child's position: x 30, width 50 and margins of 5 and 5
        // ask for 90.
        iWidth = std::max(iWidth, rChild.GetPosition().m_iX + rChild.GetWidth() + rMargin.m_i32Left + rMargin.m_i32Right);
        iHeight = std::max(iHeight, rChild.GetPosition().m_iY + rChild.GetHeight() + rMargin.m_i32Top + rMargin.m_i32Bottom);
    }
    return xCInt2(iWidth, iHeight);
}

void xCUILayouterBoundChildren::LayoutChildren(xCUIWindow& window) const
{
    HandleAttach(window);
}

// A stack is as wide as its widest visible child and as high as all of them together, outer
// margins included. Outer heights of 25 and 30 give 55, unless the window's own minimum is larger.
xCInt2 xCUILayouterVertMini::CalcChildrenSize(xCUIWindow& window) const
{
    xInt32 iWidth = 0, iHeight = 0;
    for (xCUIWindow const* const pChild : window._GetChildOrder())
        if (xCUIWindow const& rChild = *pChild; rChild.IsVisible())
        {
            xCInt2 const m = rChild.CalcMinSizeWithChildren();
            iWidth = std::max(iWidth, OuterWidth(rChild, m));
            iHeight += OuterHeight(rChild, m);
        }
    return xCInt2(std::max(iWidth, MinClientTermX(window)), std::max(iHeight, MinClientTermY(window)));
}

void xCUILayouterVertMini::LayoutChildren(xCUIWindow& window) const
{
    window._PrefetchChildren();
    xInt32 const iClientWidth = ClientWidth(window);
    xInt32 iY = 0;
    xCTVector<xCUIWindow*> const& rOrder = window._GetChildOrder();
    for (unsigned i = 0; i < rOrder.GetCount(); ++i)
    {
        xCUIWindow* const pChild = rOrder[i];
        if (!pChild->IsVisible())
            continue;
        xCUIMargin const& rMargin = pChild->GetOuterMargin();
        xCInt2 const m = pChild->CalcMinSizeWithChildren();
        iY += rMargin.m_i32Top;
        // Each child gets the client width less its side margins and its own minimum height. With
        // a client width of 200, side margins of 5, top 2, bottom 3 and a minimum height of 20,
        // the first child lies at (5, 2) with 190 by 20, and iY ends at 25 for the next one.
        pChild->_SetLaidOutRectByMinSizes(xCInt2(rMargin.m_i32Left, iY),
                                          xCInt2(iClientWidth - rMargin.m_i32Left - rMargin.m_i32Right, m.m_iY));
        // The child's rectangle has to be set first, because layouters work from the size the
        // window has at that moment.
        pChild->_LayoutPlacedChildren();
        iY += m.m_iY + rMargin.m_i32Bottom;
    }
}

// The counterpart of the vertical stack: outer widths add up and the largest outer height counts.
// LayoutChildren calls this as well to find the spare width, so a change here also changes how far
// the expanding child grows.
xCInt2 xCUILayouterHorzMini::CalcChildrenSize(xCUIWindow& window) const
{
    xInt32 iWidth = 0, iHeight = 0;
    for (xCUIWindow const* const pChild : window._GetChildOrder())
        if (xCUIWindow const& rChild = *pChild; rChild.IsVisible())
        {
            xCInt2 const m = rChild.CalcMinSizeWithChildren();
            iWidth += OuterWidth(rChild, m);
            iHeight = std::max(iHeight, OuterHeight(rChild, m));
        }
    return xCInt2(std::max(iWidth, MinClientTermX(window)), std::max(iHeight, MinClientTermY(window)));
}

void xCUILayouterHorzMini::LayoutChildren(xCUIWindow& window) const
{
    window._PrefetchChildren();
    xInt32 const iClientWidth = ClientWidth(window);
    xInt32 const iClientHeight = ClientHeight(window);
    // The spare width is what the client area has beyond the computed need: 300 against 240 leaves
    // 60. Too little room gives 0, so the expanding child does not go below its minimum.
    xInt32 const iExtra = m_iExpandIndex == c_iNoExpand ? 0 : std::max(0, iClientWidth - CalcChildrenSize(window).m_iX);
    int const iCount = int(window.GetChildCount());
    // With 4 children, -1 becomes 3 and -2 becomes 2. Hidden children count too, and an index that
    // meets no visible child leaves the spare width unused.
    int const iExpand = m_iExpandIndex == c_iNoExpand ? -1 : (m_iExpandIndex >= 0 ? m_iExpandIndex : iCount + m_iExpandIndex);
    xInt32 iCursor = 0;
    bool bRightToLeft = false;
    xCTVector<xCUIWindow*> const& rOrder = window._GetChildOrder();
    for (int i = 0; unsigned(i) < rOrder.GetCount(); ++i)
    {
        xCUIWindow* const pChild = rOrder[unsigned(i)];
        if (!pChild->IsVisible())
            continue;
        // From this child on, the row is filled from the right edge toward the left. The first
        // child of that group therefore ends up outermost, and the later ones stand to its left.
        if (unsigned(i) == m_uRightIndex)
        {
            iCursor = iClientWidth;
            bRightToLeft = true;
        }
        xCUIMargin const& rMargin = pChild->GetOuterMargin();
        xCInt2 const m = pChild->CalcMinSizeWithChildren();
        // Going left in a client width of 300, a child 50 wide with a right margin of 4 lies at
        // 246; with a left margin of 6 the cursor then stands at 240.
        xInt32 const iX = bRightToLeft ? iCursor - m.m_iX - rMargin.m_i32Right : iCursor + rMargin.m_i32Left;
        xInt32 const iWidth = m.m_iX + (i == iExpand ? iExtra : 0);
        // Half of the free height goes above the child, on top of its upper margin: 41 against 20
        // gives 10, since the division drops the remainder. A child higher than the client area
        // gets a negative share and starts further up.
        xInt32 const iY = rMargin.m_i32Top + (iClientHeight - m.m_iY) / 2;
        pChild->_SetLaidOutRectByMinSizes(xCInt2(iX, iY), xCInt2(iWidth, m.m_iY - rMargin.m_i32Top - rMargin.m_i32Bottom));
        pChild->_LayoutPlacedChildren();
        iCursor = bRightToLeft ? iX - rMargin.m_i32Left : iX + iWidth + rMargin.m_i32Right;
    }
}

xCInt2 xCUILayouterHorzEqual::CalcChildrenSize(xCUIWindow& window) const
{
    xInt32 iLargest = 0, iHeight = 0;
    for (xCUIWindow const& rChild : window.GetChildren())
        if (rChild.IsVisible())
        {
            xCInt2 const m = rChild.CalcMinSizeWithChildren();
            iLargest = std::max(iLargest, m.m_iX);
            iHeight = std::max(iHeight, OuterHeight(rChild, m));
        }
    // The count includes hidden children, as it does for the cells in LayoutChildren; the two must
    // agree, or the visible children get cells of another width than was asked for.
    return xCInt2(std::max(iLargest * xInt32(window.GetChildCount()), MinClientTermX(window)),
                  std::max(iHeight, MinClientTermY(window)));
}

void xCUILayouterHorzEqual::LayoutChildren(xCUIWindow& window) const
{
    xInt32 const iClientWidth = ClientWidth(window);
    xInt32 const iClientHeight = ClientHeight(window);
    unsigned const uCount = window.GetChildCount();
    // The check avoids a division by zero in a window without children. A remainder stays free at
    // the right: 100 over 3 children gives cells of 33 and leaves 1.
    xInt32 const iCell = uCount ? iClientWidth / xInt32(uCount) : iClientWidth;
    xInt32 iCursor = 0;
    for (xCUIWindow* pChild = window.GetChildren().GetFirst(); pChild; pChild = pChild->GetNext())
    {
        // A hidden child does not move the cursor though it counted for the cell width: with 3
        // children on 300 and the middle one hidden, the others stand at 0 and 100 and the last
        // 100 stay empty.
        if (!pChild->IsVisible())
            continue;
        xCUIMargin const& rMargin = pChild->GetOuterMargin();
        // Children fill the cell and the client height less their margins; their minimum sizes are
        // not asked for here.
        pChild->_SetLaidOutRectByMinSizes(xCInt2(iCursor + rMargin.m_i32Left, rMargin.m_i32Top),
                                          xCInt2(iCell - rMargin.m_i32Left - rMargin.m_i32Right,
                                                 iClientHeight - rMargin.m_i32Top - rMargin.m_i32Bottom));
        iCursor += iCell;
    }
}

xCInt2 xCUILayouterHorzFlow::CalcChildrenSize(xCUIWindow& window) const
{
    xInt32 const iClientWidth = ClientWidth(window);
    xInt32 iStoredWidth = 0, iStoredHeight = 0, iRowWidth = 0, iRowHeight = 0, iLast = 0;
    for (xCUIWindow const& rChild : window.GetChildren())
    {
        if (!rChild.IsVisible())
            continue;
        xCInt2 const m = rChild.CalcMinSizeWithChildren();
        xInt32 const iOuterWidth = OuterWidth(rChild, m);
        xInt32 const iOuterHeight = OuterHeight(rChild, m);
        iLast = iOuterHeight;
        // The same test on the same width as in FlowChildren, so measuring and placing break the
        // rows at the same children. A change to one has to be made in the other.
        if (iRowWidth + iOuterWidth > iClientWidth)
        {
            iStoredWidth = iRowWidth - iOuterWidth;
            iStoredHeight += iRowHeight;
            iRowWidth = 0;
            iRowHeight = 0;
        }
        iRowHeight = std::max(iRowHeight, iOuterHeight);
        iRowWidth += iOuterWidth;
    }
    xInt32 const iMinWidth = std::max(window.GetMinClientSize().m_iX, window.GetMinInternalClientSize().m_iX);
    xInt32 const iMinHeight = std::max(window.GetMinClientSize().m_iY, window.GetMinInternalClientSize().m_iY);
    return xCInt2(std::max(iMinWidth, std::max(iStoredWidth, iRowWidth)), std::max(iMinHeight, iStoredHeight + iLast));
}

void xCUILayouterHorzFlow::LayoutChildren(xCUIWindow& window) const
{
    FlowChildren(window, ClientWidth(window), true);
}

xCInt2 xCUILayouterVertFlow::CalcChildrenSize(xCUIWindow& window) const
{
    // The column limit is the window's full height with the inner margins, the same value that
    // LayoutChildren hands to FlowChildren.
    xInt32 const iHeight = window.GetHeight();
    xInt32 iFinishedWidth = 0, iFinishedHeight = 0, iColumnHeight = 0, iColumnWidth = 0, iLast = 0;
    for (xCUIWindow const& rChild : window.GetChildren())
    {
        if (!rChild.IsVisible())
            continue;
        xCInt2 const m = rChild.CalcMinSizeWithChildren();
        xInt32 const iOuterWidth = OuterWidth(rChild, m);
        xInt32 const iOuterHeight = OuterHeight(rChild, m);
        iLast = iOuterWidth;
        if (iColumnHeight + iOuterHeight > iHeight)
        {
            iFinishedWidth += iColumnWidth;
            iFinishedHeight = iColumnHeight;
            iColumnHeight = 0;
            iColumnWidth = iOuterWidth;
        }
        else
        {
            iColumnHeight += iOuterHeight;
            iColumnWidth = std::max(iColumnWidth, iOuterWidth);
        }
    }
    // The window's own minimum with its inner margins is the floor on both axes, which also covers
    // a window with no visible children.
    return xCInt2(std::max(iFinishedWidth + iLast, MinClientTermX(window)),
                  std::max(std::max(iFinishedHeight, iColumnHeight), MinClientTermY(window)));
}

void xCUILayouterVertFlow::LayoutChildren(xCUIWindow& window) const
{
    // Columns run downward and new ones open to the right: at a height of 100, three children with
    // outer heights of 40 and outer widths of 30 put the third at x 30, since 80 and 40 pass the
    // limit.
    FlowChildren(window, window.GetHeight(), false);
}
