// The node-graph panel's pointer: pan and zoom, hovering, pressing plugs and
// nodes, banding, links, moving and sizing nodes, editing plug values.
#include "Common/UI/Values/x2dGraphPanel.h"

#include "Common/Input/xInputKeys.h"
#include "Common/Input/xInputModule.h"
#include "Common/Render/Graphs/x2dGraph.h"
#include "Common/Render/Graphs/x2dGraphConnector.h"
#include "Common/Render/Graphs/x2dGraphPlugTypes.h"
#include "Common/UI/xUIEvents.h"
#include "Common/UI/xUIWindowMgr.h"

#include <cmath>

namespace
{
// Turns each mouse event into view changes, selection, links and edits of the attached graph, and
// tells the listener. One event runs through fixed stages: pan and zoom, hit-testing, press, link
// check, release, dragging, plug value, keys. Later stages rely on what earlier ones set, so their
// order matters. An active plug and a node selection exclude each other after a press on a plug,
// and that decides whether a drag makes a link or moves nodes. The painter reads the state left
// here.
constexpr float c_fHitMargin = 5.0f;

// Reads the key's current state from the input module, as the mouse event brings just position and
// buttons.
bool _xHeld(unsigned key) { return xCInputModule::GetKeyState(key).IsPressed(); }

// Edges count as inside. A node at x = 100 with width 50 accepts 95 to 155, so a plug sitting on
// its border can be hit from outside. The margin is in graph units and thus grows on screen with
// the zoom.
bool _xInWidened(xCVec2 const& pos, xCVec2 const& size, xCVec2 const& point)
{
    return point.m_fX >= pos.m_fX - c_fHitMargin && point.m_fX <= pos.m_fX + size.m_fX + c_fHitMargin &&
           point.m_fY >= pos.m_fY - c_fHitMargin && point.m_fY <= pos.m_fY + size.m_fY + c_fHitMargin;
}

// Inputs are tried before outputs, and the first hit wins. The target is a square of 5 units to
// each side of the plug's centre, whatever size the plug is drawn.
xI2dGraphPlug* _xPlugAt(xI2dGraphNode const& node, xCVec2 const& point)
{
    for (xCTVector<xI2dGraphPlug*> const* pList : {&node.m_vpInPlugs, &node.m_vpOutPlugs})
        for (xI2dGraphPlug* pPlug : *pList)
        {
            xCVec2 const v = pPlug->GetPosition();
            if (std::fabs(point.m_fX - v.m_fX) <= c_fHitMargin && std::fabs(point.m_fY - v.m_fY) <= c_fHitMargin)
                return pPlug;
        }
    return nullptr;
}
} // namespace

void xC2dGraphPanel::GraphPanel_OnMouseEvent(xCUIEvent& event)
{
    // The callback runs as the walk enters the panel, before any window has
    // taken the pointer this frame: a window that holds it (a capture) is not
    // the panel.
    xCUIWindowMgr* const pMgr = GetMgr();
    // With no window manager, or no window reported under the pointer, the panel counts as hit.
    xCUIWindow const* const pOver = pMgr ? pMgr->MouseIsOverWindowThisFrame() : this;
    xCInt2 const& p = event.m_i2Position;
    _OnPointer(xCVec2(float(p.m_iX), float(p.m_iY)) - m_v2Scroll, event.m_oButtons, !pOver || pOver == this);
}

void xC2dGraphPanel::_OnPointer(xCVec2 const& p, xCUIMouseBtnStatus const& status, bool overPanel)
{
    if (!m_pGraph)
        return;
    if (!overPanel)
    {
        // Leaving the panel gives up a band without selecting anything. The position is still
        // recorded, so coming back does not produce one big jump.
        m_bBanding = false;
        m_v2LastPointer = p;
        return;
    }
    xCUISingleMouseBtnStatus const& rLeft = status.m_aButtons[xCUIMouseBtnStatus::Left];
    xCUISingleMouseBtnStatus const& rRight = status.m_aButtons[xCUIMouseBtnStatus::Right];
    xCUISingleMouseBtnStatus const& rMiddle = status.m_aButtons[xCUIMouseBtnStatus::Middle];
    // The step is in window units, not yet divided by the zoom.
    xCVec2 const d = p - m_v2LastPointer;
    bool const bMoved = d.m_fX != 0.0f || d.m_fY != 0.0f;
    bool const bShift = _xHeld(xSInputKey::KEY_Shift);
    // Kept for the painter, which draws the link in progress while the button is down.
    m_bLeftDown = rLeft.m_bDown;

    // Pan and zoom, about the graph's origin.
    bool bPanning = false;
    if (!_xHeld(xSInputKey::KEY_Alt))
    {
        if (rMiddle.m_bDown)
        {
            // The position arrives with the scroll taken off. If the pointer goes from 100 to 110,
            // the scroll becomes 10; at 115 the position reads 105, and measured from the kept 100
            // that gives the right step of 5. Storing 110 would give -5.
            m_v2Scroll += d;
            m_pGraph->AutoComputePosAndSize();
            bPanning = true;
        }
        if (_xHeld(xSInputKey::KEY_MouseWheelUp))
        {
            // One step up and one step down cancel out, as 1.25 × 0.8 = 1.
            m_fZoom *= 1.25f;
            m_pGraph->AutoComputePosAndSize();
        }
        else if (_xHeld(xSInputKey::KEY_MouseWheelDown))
        {
            m_fZoom *= 0.8f;
            m_pGraph->AutoComputePosAndSize();
        }
    }

    // What lies under the pointer: the last node first, a higher draw layer
    // wins; the graph's own plugs count but the graph is never the node.
    xCVec2 const g(p.m_fX / m_fZoom, p.m_fY / m_fZoom);
    xI2dGraphNode* pHoveredNode = nullptr;
    xI2dGraphPlug* pHoveredPlug = nullptr;
    xCTVector<xI2dGraphNode*> const& vpNodes = m_pGraph->GetNodes();
    for (unsigned u = vpNodes.GetCount(); u-- > 0;)
    {
        xI2dGraphNode* const pNode = vpNodes[u];
        if (!_xInWidened(pNode->m_v2Pos, pNode->m_v2Size, g))
            continue;
        // Walking backwards with a strict comparison means that of two nodes in the same layer the
        // later one, which is painted on top, wins.
        if (!pHoveredNode || pNode->GetDrawLayer() > pHoveredNode->GetDrawLayer())
            pHoveredNode = pNode;
        // The plug is searched apart from the node and ignores draw layers, so it may belong to
        // another node than the hovered one.
        if (!pHoveredPlug)
            pHoveredPlug = _xPlugAt(*pNode, g);
    }
    // The graph's own plugs come after those of its nodes, so a node's plug in the same place is
    // preferred.
    if (!pHoveredPlug && _xInWidened(m_pGraph->m_v2Pos, m_pGraph->m_v2Size, g))
        pHoveredPlug = _xPlugAt(*m_pGraph, g);
    // The listener hears of a change of plug, not of every move over the same one.
    if (pHoveredPlug != m_pHoveredPlug)
    {
        m_pHoveredPlug = pHoveredPlug;
        if (m_pListener)
            m_pListener->OnHoveredPlugChanged(pHoveredPlug);
    }
    m_pHoveredNode = pHoveredNode;

    // A left press takes the plug under it (or none).
    xI2dGraphPlug* pNotifiedActive = m_pActivePlug;
    if (rLeft.m_bPressed)
    {
        // Remembered for the whole drag: a press that began on a node must not start a band later.
        m_pPressedNode = pHoveredNode;
        if (pHoveredPlug)
        {
            if (!m_vpSelection.IsEmpty())
            {
                m_vpSelection.Clear();
                if (m_pListener)
                    m_pListener->OnSelectionChanged(nullptr);
            }
            if (m_pActivePlug)
            {
                m_pActivePlug = nullptr;
                if (m_pListener)
                    m_pListener->OnActivePlugChanged(nullptr);
            }
            // This tracks what the listener was last told. It has just heard null, so pressing the
            // plug that was already active is still reported again further down.
            pNotifiedActive = nullptr;
        }
        m_pActivePlug = pHoveredPlug;
    }

    // A link from the active plug to the one under the pointer. A plug is
    // never linked to itself.
    m_bLinkValid = false;
    // Reset on each event, so a connector named for an earlier target is not removed by mistake.
    m_pReplacedConnector = nullptr;
    if (m_pActivePlug && pHoveredPlug && m_pActivePlug != pHoveredPlug)
        m_bLinkValid = !m_pListener || m_pListener->CanConnect(*m_pActivePlug, *pHoveredPlug, m_pReplacedConnector);

    if (rLeft.m_bDown && !m_bBanding && !m_pPressedNode && !m_pActivePlug && bMoved)
    {
        // The band starts at the first move after a press on empty ground, so a plain click makes
        // none.
        m_bBanding = true;
        m_v2BandStart = p;
    }

    // Releases, and a plain left press on a node: band, link or selection.
    bool const bReleased = rLeft.m_bReleased || rRight.m_bReleased;
    // A plain press selects at once, so the same gesture can go on to drag the node. A Shift-press
    // waits for the release, where it toggles the node.
    bool const bNodePress = rLeft.m_bPressed && pHoveredNode && !pHoveredPlug && !bShift && !m_bBanding;
    bool bBandEnded = false;
    if (bReleased || bNodePress)
    {
        if (m_bBanding)
        {
            m_bBanding = false;
            // Keeps the release that ends the band from also snapping the nodes it has just
            // selected.
            bBandEnded = true;
            // With Shift held, the band adds to the selection; nodes already in it are not added
            // twice.
            if (!bShift)
                m_vpSelection.Clear();
            xCVec2 const a(m_v2BandStart.m_fX / m_fZoom, m_v2BandStart.m_fY / m_fZoom);
            for (xI2dGraphNode* pNode : vpNodes)
                if (_IsNodeInRect(*pNode, a, g) && m_vpSelection.Find(pNode) == xCt::uMax)
                    m_vpSelection.AddCopy(pNode);
        }
        else if (m_bLinkValid && !m_pGraph->FindConnector(*m_pActivePlug, *pHoveredPlug) &&
                 !m_pGraph->FindConnector(*pHoveredPlug, *m_pActivePlug))
        {
            // The old link goes before the new one is added, so the plug is not fed twice in
            // between.
            if (m_pReplacedConnector)
                m_pGraph->RemoveConnector(*m_pReplacedConnector);
            m_pReplacedConnector = nullptr;
            // The link runs from the plug that gives to the one that takes.
            bool const bActiveTakes = m_pActivePlug->IsInput() != (m_pActivePlug->GetNode() == m_pGraph);
            // A node's input takes and its output gives. For the graph's own plugs it is the other
            // way round inside the graph: its input gives and its output takes. Dragging from
            // either end therefore yields the same link.
            xC2dGraphConnector* const pConnector = bActiveTakes ? m_pGraph->AddConnector(*pHoveredPlug, *m_pActivePlug)
                                                                : m_pGraph->AddConnector(*m_pActivePlug, *pHoveredPlug);
            if (m_pListener)
            {
                m_pListener->OnConnectorAdded(*pConnector);
                m_pListener->OnGraphModified();
            }
            m_pActivePlug = nullptr;
        }
        else if (!pHoveredPlug || pHoveredPlug != m_pActivePlug)
        {
            // Reached when the release is not on the active plug itself; a click on a plug thus
            // leaves it active. The change is reported below.
            m_pActivePlug = nullptr;
            if (pHoveredNode)
            {
                unsigned const uAt = m_vpSelection.Find(pHoveredNode);
                // A plain click on a node that is already selected changes nothing, so a group can
                // be dragged by any of its members.
                if (!bShift && uAt == xCt::uMax)
                {
                    m_vpSelection.Clear();
                    m_vpSelection.AddCopy(pHoveredNode);
                }
                else if (bShift && uAt != xCt::uMax)
                    m_vpSelection.Remove(uAt);
                else if (bShift)
                    m_vpSelection.AddCopy(pHoveredNode);
                if (m_pListener)
                    m_pListener->OnSelectionChanged(nullptr);
            }
            else if (!m_vpSelection.IsEmpty())
            {
                m_vpSelection.Clear();
                if (m_pListener)
                    m_pListener->OnSelectionChanged(nullptr);
            }
        }
    }

    // Moving (left) or sizing (right) the selected nodes; snapped on release.
    if (!m_bBanding && !bBandEnded && !m_pActivePlug &&
        (rLeft.m_bDown || rRight.m_bDown || rLeft.m_bReleased || rRight.m_bReleased))
    {
        // The event that brings the press does not drag, since its step belongs to the movement
        // before the button went down.
        bool const bDrag = bMoved && ((rLeft.m_bDown && !rLeft.m_bPressed) || (rRight.m_bDown && !rRight.m_bPressed));
        bool bNodesMoved = false;
        // Dividing by the zoom keeps nodes under the pointer: 20 window units at zoom 2 are 10
        // graph units.
        xCVec2 const v2Step(d.m_fX / m_fZoom, d.m_fY / m_fZoom);
        for (xI2dGraphNode* pNode : m_vpSelection)
        {
            if (pNode == m_pGraph)
                continue;
            if (bDrag)
            {
                (rRight.m_bDown ? pNode->m_v2Size : pNode->m_v2Pos) += v2Step;
                bNodesMoved = true;
            }
            // Nodes follow the pointer freely and meet the grid here: 37.9 is cut to 37 and snaps
            // to 32. The right button snaps the size, the left the position.
            if (rRight.m_bReleased)
                pNode->m_v2Size = _Snap(pNode->m_v2Size);
            else if (rLeft.m_bReleased)
                pNode->m_v2Pos = _Snap(pNode->m_v2Pos);
        }
        if (bNodesMoved && m_pListener)
            m_pListener->OnNodesMoved();
        // The graph's bounds are worked out once at the end of the gesture, after snapping, not at
        // each step.
        if (bReleased)
            m_pGraph->AutoComputePosAndSize();
    }

    // One call reports the net result of press and release, however often the pointer was changed
    // above.
    if (m_pActivePlug != pNotifiedActive && m_pListener)
        m_pListener->OnActivePlugChanged(m_pActivePlug);

    // The right button drags the active plug's value.
    if (rRight.m_bDown && m_pActivePlug && bMoved)
    {
        bool bChanged = false;
        if (auto* const pFloat = dynamic_cast<xC2dGraphPlugFloat*>(m_pActivePlug))
        {
            // 500 window units to the right or 1000 down add 1, at any zoom; a step of 50 right
            // and 100 down adds 0.1 + 0.1 = 0.2.
            float fValue = pFloat->m_tDefaultValue + d.m_fX / 500.0f + d.m_fY / 1000.0f;
            // With Shift the value goes to the nearest quarter: 0.6 becomes 2.4, then 2, then 0.5.
            if (bShift)
                fValue = std::round(fValue * 4.0f) / 4.0f;
            bChanged = fValue != pFloat->m_tDefaultValue;
            pFloat->m_tDefaultValue = fValue;
        }
        else if (auto* const pBool = dynamic_cast<xC2dGraphPlugBool*>(m_pActivePlug); pBool && d.m_fX != 0.0f)
        {
            // The direction alone decides, not the distance: right sets true, left sets false.
            // Purely vertical moves are ignored.
            bool const bValue = d.m_fX > 0.0f;
            bChanged = bValue != pBool->m_tDefaultValue;
            pBool->m_tDefaultValue = bValue;
        }
        if (bChanged && m_pListener)
        {
            m_pListener->OnPlugValueChanged(*m_pActivePlug);
            m_pListener->OnGraphModified();
        }
    }

    if (rLeft.m_bDoubleClick && pHoveredNode && m_pListener)
        m_pListener->OnNodeDoubleClicked(*pHoveredNode);

    if (m_pActivePlug)
    {
        xCInputKeyState const& rUp = xCInputModule::GetKeyState(xSInputKey::KEY_PageUp);
        xCInputKeyState const& rDown = xCInputModule::GetKeyState(xSInputKey::KEY_PageDown);
        xI2dGraphNode* const pOwner = m_pActivePlug->GetNode();
        bool bMovedPlug = false;
        // A stroke that something else has already eaten this frame is ignored. If both keys are
        // struck, up wins.
        if (pOwner && rUp.IsJustStroke() && !rUp.IsEatenThisFrame())
            bMovedPlug = pOwner->MovePlugUp(*m_pActivePlug);
        else if (pOwner && rDown.IsJustStroke() && !rDown.IsEatenThisFrame())
            bMovedPlug = pOwner->MovePlugDown(*m_pActivePlug);
        // A plug that could not move, for which the node returns false, is not reported as a
        // change.
        if (bMovedPlug && m_pListener)
            m_pListener->OnGraphModified();
    }

    // Kept while panning, so that the view follows the pointer.
    if (!bPanning)
        m_v2LastPointer = p;
}

bool xC2dGraphPanel::_IsNodeInRect(xI2dGraphNode const& node, xCVec2 const& a, xCVec2 const& b)
{
    // The corners may come in any order, since a band can be dragged any way. Touching edges
    // count: between (0, 0) and (100, 100), a node at (20, 20) of size 80 by 80 is inside, and one
    // 81 wide is not.
    float const fX0 = a.m_fX < b.m_fX ? a.m_fX : b.m_fX, fX1 = a.m_fX < b.m_fX ? b.m_fX : a.m_fX;
    float const fY0 = a.m_fY < b.m_fY ? a.m_fY : b.m_fY, fY1 = a.m_fY < b.m_fY ? b.m_fY : a.m_fY;
    return node.m_v2Pos.m_fX >= fX0 && node.m_v2Pos.m_fY >= fY0 && node.m_v2Pos.m_fX + node.m_v2Size.m_fX <= fX1 &&
           node.m_v2Pos.m_fY + node.m_v2Size.m_fY <= fY1;
}
