// The node-graph panel: attaching, selection and the graph coordinates.
#include "Common/UI/Values/x2dGraphPanel.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Graphs/x2dGraph.h"
#include "Common/UI/xUIEvents.h"
#include "Common/UI/xUILayouter.h"

#include <cmath>

// Shows one graph at a time and keeps the selection, the active plug and the mapping from screen
// to graph coordinates. Attaching a graph makes the graph itself the selected item, and later
// calls replace or clear that selection. An optional listener is told of changes after the panel's
// own fields are updated, so it can read the new state from the panel. Scroll and zoom are shared
// by the coordinate conversions.
xREGISTER_CLASS(xC2dGraphPanel);

void xC2dGraphPanel::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Graph panel"_xs);
}

xC2dGraphPanel::xC2dGraphPanel()
{
    // The panel takes its size from its parent in OnParentChanged, so the layouter and automatic
    // sizing are switched off to keep them from competing with it.
    SetLayouter(xIUILayouter::Null);
    m_oInnerMargin = xCUIMargin();
    m_oOuterMargin = xCUIMargin();
    m_bAutoWidth = false;
    m_bAutoHeight = false;
    m_oOnPaint = xCTCall1<xCUIPaintEvent&>(this, &xC2dGraphPanel::GraphPanel_OnPaint);
    m_oOnMouse = xCTCall1<xCUIEvent&>(this, &xC2dGraphPanel::GraphPanel_OnMouseEvent);
}

xIMetaClass* xC2dGraphPanel::GetMetaClass() const
{
    return xCTRegisterClass<xC2dGraphPanel>::ms_pMetaClass;
}

xUInt32 xC2dGraphPanel::GetClassId() const
{
    return c_u32MetaClassId;
}

// Fills the parent's inner area: a parent of 800 by 600 with margins of 10 on all sides gives 780
// by 580. When the panel is detached, it keeps its last size.
void xC2dGraphPanel::OnParentChanged()
{
    xCUILayoutWindow::OnParentChanged();
    xCUIWindow* const pParent = GetParent();
    if (!pParent)
        return;
    xCUIMargin const& m = pParent->GetInnerMargin();
    xCInt2 const oSize(pParent->GetWidth() - m.m_i32Left - m.m_i32Right,
                       pParent->GetHeight() - m.m_i32Top - m.m_i32Bottom);
    SetPosition(xCInt2(0, 0));
    if (oSize != GetSize())
    {
        // The old rectangle must be read before the size is set, because OnSizeChanged receives
        // it. An unchanged size sends no notification.
        xCIntRect const oPrevious = GetRect();
        _SetSizeNoNotify(oSize);
        OnSizeChanged(oPrevious);
    }
}

void xC2dGraphPanel::AttachCurrentGraph(xC2dGraph& graph)
{
    // Attaching the current graph again does nothing: the selection stays and the listener hears
    // nothing.
    if (m_pGraph == &graph)
        return;
    m_pGraph = &graph;
    // The listener learns of the graph before positions are computed and before the selection
    // changes, so during these two calls the old selection is still in place.
    if (m_pListener)
    {
        m_pListener->OnGraphAttached(graph);
        m_pListener->OnGraphModified();
    }
    graph.AutoComputePosAndSize();
    // The list is rebuilt only if the graph is not already its sole entry; the listener is
    // notified in both cases.
    if (!(m_vpSelection.GetCount() == 1 && m_vpSelection[0] == &graph))
    {
        m_vpSelection.Clear();
        m_vpSelection.AddCopy(&graph);
    }
    if (m_pListener)
        m_pListener->OnSelectionChanged(nullptr);
}

void xC2dGraphPanel::AutoComputePosAndSize()
{
    if (m_pGraph)
        m_pGraph->AutoComputePosAndSize();
}

void xC2dGraphPanel::SetSelectedNode(xI2dGraphNode& node)
{
    // Replaces the whole selection with this node; there is no adding to it here. Selecting the
    // same node again still notifies the listener.
    if (!(m_vpSelection.GetCount() == 1 && m_vpSelection[0] == &node))
    {
        m_vpSelection.Clear();
        m_vpSelection.AddCopy(&node);
    }
    if (m_pListener)
        m_pListener->OnSelectionChanged(nullptr);
}

void xC2dGraphPanel::_DropActivePlug()
{
    if (!m_pActivePlug)
        return;
    // Cleared before the listener is called, so a nested call finds no plug and returns at once.
    m_pActivePlug = nullptr;
    if (m_pListener)
        m_pListener->OnActivePlugChanged(nullptr);
}

void xC2dGraphPanel::ClearSelection()
{
    // An already empty selection sends no notification, but the active plug is dropped either way.
    if (!m_vpSelection.IsEmpty())
    {
        m_vpSelection.Clear();
        if (m_pListener)
            m_pListener->OnSelectionChanged(nullptr);
    }
    _DropActivePlug();
}

// False unless a band is being dragged. The scroll is already out of the corners, so dividing by
// the zoom is enough: 100 at zoom 2 becomes 50.
bool xC2dGraphPanel::IsNodeInSelectingRect(xI2dGraphNode const& node) const
{
    // The band's corners are pointer positions less the scroll.
    return m_bBanding && _IsNodeInRect(node, xCVec2(m_v2BandStart.m_fX / m_fZoom, m_v2BandStart.m_fY / m_fZoom),
                                       xCVec2(m_v2LastPointer.m_fX / m_fZoom, m_v2LastPointer.m_fY / m_fZoom));
}

// The scroll is in screen units and so comes off before the division: position 300 with scroll 100
// at zoom 2 gives 100. The zoom must not be zero.
xCVec2 xC2dGraphPanel::GetScreenToLocalPos(xCVec2 const& position) const
{
    return xCVec2((position.m_fX - m_v2Scroll.m_fX) / m_fZoom, (position.m_fY - m_v2Scroll.m_fY) / m_fZoom);
}

float xC2dGraphPanel::_Snap(float coordinate)
{
    // Converting NaN or infinity to an integer is undefined, so both become 0.
    if (!std::isfinite(coordinate))
        return 0.0f;
    long long const iValue = (long long)coordinate;
    // Rounding works on the magnitude, so opposite coordinates snap to opposite results. The
    // fraction is already cut off: -8.9 becomes -8, its magnitude 8 is below 9, and the result is
    // 0.
    long long const iMagnitude = iValue < 0 ? -iValue : iValue;
    if (iMagnitude < 9)
        return 0.0f;
    // Adding half a step before the truncating division rounds to the nearest multiple of c_iSnap
    // instead of always down.
    long long const iSnapped = (iMagnitude + c_iSnap / 2) / c_iSnap * c_iSnap;
    return float(iValue < 0 ? -iSnapped : iSnapped);
}
