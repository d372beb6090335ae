// The node-graph panel's painting: the graph's background, notes, links,
// nodes and plugs, then the highlights, the band and the link being made.
#include "Common/UI/Values/x2dGraphPanel.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Render/Graphs/x2dGraph.h"
#include "Common/Render/Graphs/x2dGraphConnector.h"
#include "Common/Render/Graphs/x2dGraphPlug.h"
#include "Common/Render/Graphs/xNoteGraphNode.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUIEvents.h"
#include "Common/UI/xUiDrawer.h"

#include <algorithm>
#include <cstring>

namespace
{
// Paints the attached graph in graph units from the state that the pointer code leaves behind:
// hovered and active plug, selection, band and link in progress. The paint callback sets the
// drawer's scale and translation, draws the graph back to front, lays the highlights on top and
// then puts the drawer back as it was. Link drawing narrows step by step from connector to plug
// pair to bare points and tangents, so that a half-made link to the pointer shares the same curve.
// Painting changes nothing in the panel but its texture cache.
constexpr float c_fNoteBand = 16.0f;
xCColor const c_oNoteFill(0.8f, 0.8f, 1.0f, 0.1f);
xCColor const c_oShadow(0.0f, 0.0f, 0.0f, 0.25f);

// These are just names; _Texture requests the textures themselves when they are first drawn.
xCResourceRef const c_rrGrid("Editor"_xs, "Icon/Grid64.png"_xs, nullptr);
xCResourceRef const c_rrNodeFrame("Editor"_xs, "Icon/node-split-bg.png"_xs, nullptr);
xCResourceRef const c_rrPlugDisc("Editor"_xs, "Icon/node-plug-bg.png"_xs, nullptr);

// The colour comes in by value, so shared constants such as xColors::Green keep their own alpha.
xCColor WithAlpha(xCColor colour, float alpha)
{
    colour.m_fA = alpha;
    return colour;
}

// The cast cuts towards zero: 7.9 becomes 7 and -7.9 becomes -7.
xCInt2 ToInt(xCVec2 const& v) { return xCInt2(xInt32(v.m_fX), xInt32(v.m_fY)); }
} // namespace

xCTResourcePtr<xCTexture> const& xC2dGraphPanel::_Texture(unsigned which) const
{
    // The order here fixes the meaning of the index: 0 grid, 1 node frame, 2 plug disc. The index
    // is not checked and must stay below 3. The cache is mutable because painting is const.
    xCResourceRef const* const apRefs[3] = {&c_rrGrid, &c_rrNodeFrame, &c_rrPlugDisc};
    if (m_ahTextures[which].IsNull())
        m_ahTextures[which] = xCTexture::Request(*apRefs[which], *xCRscRequest::UiIcon);
    return m_ahTextures[which];
}

void xC2dGraphPanel::_DrawPlugLine(xCUiDrawer& drawer, xCVec2 const& p1, xCVec2 const& v1, xCVec2 const& p2,
                                   xCVec2 const& v2, xCColor const& colour, bool shadow, bool bold) const
{
    // One call draws either the shadow or the coloured line, never both, so that a caller can lay
    // down all shadows before any line.
    xCVec2 aPoints[10];
    _ComputeLinkCurve(p1, v1, p2, v2, aPoints);
    float const fWidth = bold ? 5.0f : 2.0f;
    if (shadow)
    {
        // Dividing by the zoom keeps the shadow one unit away on screen: at zoom 2 the offset is
        // 0.5 graph units, which the drawer scales back to 1.
        xCVec2 const vOffset(1.0f / m_fZoom, 1.0f / m_fZoom);
        xCVec2 aShadow[10];
        for (unsigned u = 0; u < 10; ++u)
            aShadow[u] = aPoints[u] + vOffset;
        drawer.Draw2DLineStrip(aShadow, 9, fWidth + 1.0f, c_oShadow);
        drawer.Draw2DArrow(aShadow[8], aShadow[9], 5.0f, fWidth + 1.0f, c_oShadow);
        return;
    }
    drawer.Draw2DLineStrip(aPoints, 9, fWidth, colour);
    // The arrow lies along the curve's last step, so it points the way the link enters its target.
    drawer.Draw2DArrow(aPoints[8], aPoints[9], 5.0f, fWidth, colour);
}

void xC2dGraphPanel::_ComputeLinkCurve(xCVec2 const& p1, xCVec2 const& v1, xCVec2 const& p2, xCVec2 const& v2,
                                       xCVec2 (&points)[10])
{
    // The Catmull-Rom segment from p1 to p2 whose outer points are p1 + v1 and p2 + v2.
    xCVec2 const p0 = p1 + v1, p3 = p2 + v2;
    // The coefficients of p1 + a1·t + a2·t² + a3·t³. The slope at p1 is (p2 - p1 - v1) / 2 and at
    // p2 (p2 - p1 + v2) / 2, so v1 bends the start away from itself while v2 pulls the end along.
    xCVec2 const a1 = p2 * 0.5f - p0 * 0.5f;
    xCVec2 const a2 = p0 - p1 * 2.5f + p2 * 2.0f - p3 * 0.5f;
    xCVec2 const a3 = p1 * 1.5f - p0 * 0.5f - p2 * 1.5f + p3 * 0.5f;
    for (unsigned k = 0; k < 10; ++k)
    {
        // Dividing by 9 puts the ten points on both ends exactly: t = 0 gives p1 and t = 1 gives
        // p2. From x = 0 to x = 90 with zero tangents the coefficients are 45, 135 and -90, which
        // add up to 90.
        float const t = float(k) / 9.0f;
        points[k] = p1 + (a1 + (a2 + a3 * t) * t) * t;
    }
}

void xC2dGraphPanel::_DrawPlugLine(xCUiDrawer& drawer, xI2dGraphPlug const& source, xI2dGraphPlug const& target,
                                   xCColor const& colour, bool shadow, bool bold) const
{
    // Each end picks its border point and tangent by looking at the centre of the other plug, so
    // links change sides as nodes are moved around each other.
    xCVec2 const vSource = source.GetPosition(), vTarget = target.GetPosition();
    _DrawPlugLine(drawer, source.GetBestBorderPosition(vTarget), source.GetBestTangent(vTarget),
                  target.GetBestBorderPosition(vSource), target.GetBestTangent(vSource), colour, shadow, bold);
}

void xC2dGraphPanel::_DrawPlugLine(xCUiDrawer& drawer, xC2dGraphConnector const& connector, xCColor const& colour,
                                   bool shadow) const
{
    // A connector with an end missing is skipped, which lets callers pass connectors unchecked.
    if (connector.m_pSource && connector.m_pDestination)
        _DrawPlugLine(drawer, *connector.m_pSource, *connector.m_pDestination, colour, shadow, false);
}

void xC2dGraphPanel::_DrawPlug(xCUiDrawer& drawer, xI2dGraphPlug const& plug) const
{
    // Plugs with this mark in their name stand out at twice the size and in red, whatever their
    // own colour.
    bool const bObsolete = std::strstr(plug.m_sName.Sz(), "_OBSOLETE_") != nullptr;
    xCVec2 const vSize = bObsolete ? plug.GetSize() * 2.0f : plug.GetSize();
    xCVec2 const vPos = plug.GetPosition();
    // A plug's position is its centre, so the corner lies half a size back.
    xCVec2 const vCorner = vPos - vSize * 0.5f;
    drawer.Draw2DTexure(_Texture(2), vCorner, vCorner + vSize, bObsolete ? xColors::Red : plug.GetColor(), true);
    // While a link is being dragged, every named plug shows its label, so that the user can read
    // the possible targets. Otherwise labels appear on the hovered node and on the graph's own
    // plugs.
    bool const bLinking = m_bLeftDown && m_pActivePlug && m_pActivePlug != m_pHoveredPlug;
    bool const bLabelled = plug.GetNode() == m_pGraph || plug.GetNode() == m_pHoveredNode || bLinking;
    if (!bLabelled || plug.m_sName.IsEmpty())
        return;
    // The name alone needs no text of its own.
    xCTString<char> sLabel;
    if (!plug.m_sComment.IsEmpty())
    {
        sLabel = plug.m_sName;
        sLabel.AddStr("\n  "_xs);
        sLabel.AddStr(plug.m_sComment);
    }
    xCTString<char> const& rLabel = plug.m_sComment.IsEmpty() ? plug.m_sName : sLabel;
    // Right of outputs, left of inputs, centred on the plug.
    float const fSide = 200.0f;
    bool const bRight = !plug.IsInput();
    // The text box is 200 by 200. For a plug of size 10 at (100, 50), an output's box starts at x
    // = 110 and an input's runs from -110 to 90, right-aligned; both span y from -50 to 150,
    // centred on the plug.
    xCVec2 const vLabel(bRight ? vPos.m_fX + vSize.m_fX : vPos.m_fX - vSize.m_fX - fSide, vPos.m_fY - fSide * 0.5f);
    drawer.Draw2DTextInRect(rLabel, vLabel, xCVec2(fSide, fSide), bRight ? xEGfxAlign::Left : xEGfxAlign::Right,
                            xEGfxAlign::Center, xColors::Black, drawer.GetFont(), 1.0f, false);
}

void xC2dGraphPanel::_DrawNode(xCUiDrawer& drawer, xI2dGraphNode const& node) const
{
    xCInt2 const oTopLeft = ToInt(node.m_v2Pos), oBottomRight = ToInt(node.m_v2Pos + node.m_v2Size);
    drawer.Draw2DSplitStretchBitmap(_Texture(1), xCInt2(0, 0), xCInt2(9, 17), xCInt2(21, 21), xCInt2(32, 32), oTopLeft,
                                    oBottomRight, node.GetDrawColor());
    // The node's picture, a square under its name band, when the node is large enough.
    if (xCTexture* const pPicture = dynamic_cast<xCTexture*>(node.m_pHandle.Get()))
    {
        // For a 128 by 96 node at the origin the side is 96 - 30 = 66 and the centre (64, 56), so
        // the picture spans y from 23 to 89, clear of the 16-unit name band. A node 31 units high
        // or less shows none.
        float const fSide = std::min(node.m_v2Size.m_fX, node.m_v2Size.m_fY) - 30.0f;
        if (fSide > 1.0f)
        {
            xCVec2 const vCentre(node.m_v2Pos.m_fX + node.m_v2Size.m_fX * 0.5f,
                                 node.m_v2Pos.m_fY + c_fNoteBand + (node.m_v2Size.m_fY - c_fNoteBand) * 0.5f);
            xCVec2 const vHalf(fSide * 0.5f, fSide * 0.5f);
            // The drawer takes a resource pointer, so the plain one from the cast is wrapped for
            // the call.
            xCTResourcePtr<xCTexture> hPicture;
            hPicture.Set(pPicture);
            drawer.Draw2DTexure(hPicture, ToInt(vCentre - vHalf), ToInt(vCentre + vHalf), xColors::White, true);
        }
    }
    drawer.Draw2DTextInRect(node.m_sName, node.m_v2Pos, xCVec2(node.m_v2Size.m_fX, c_fNoteBand), xEGfxAlign::Center,
                            xEGfxAlign::Left, xColors::Black, drawer.GetFont(), 1.0f, false);
    // Plugs come last so that they lie over the frame and the picture.
    for (xCTVector<xI2dGraphPlug*> const* pList : {&node.m_vpInPlugs, &node.m_vpOutPlugs})
        for (xI2dGraphPlug const* pPlug : *pList)
            _DrawPlug(drawer, *pPlug);
}

void xC2dGraphPanel::_DrawGraph(xCUiDrawer& drawer) const
{
    // The caller must have checked that a graph is attached.
    xC2dGraph const& rGraph = *m_pGraph;
    // The background, its texture laid one texel a graph unit.
    xCVec2 const vEnd = rGraph.m_v2Pos + rGraph.m_v2Size;
    drawer.Draw2DTexure(_Texture(0), rGraph.m_v2Pos, vEnd, ToInt(rGraph.m_v2Pos), ToInt(vEnd), m_oBackgroundTint, true);
    drawer.Draw2DLineRect(rGraph.m_v2Pos, rGraph.m_v2Size, 1.0f, xColors::Black);
    // Notes go first, so links and nodes lie over them. Their title sits in a band above the
    // rectangle, and their plugs are not drawn.
    for (xI2dGraphNode const* pNode : rGraph.GetNodes())
        if (pNode->GetClassId() == xCNoteGraphNode::c_u32MetaClassId)
        {
            drawer.Draw2DRect(pNode->m_v2Pos, pNode->m_v2Size, c_oNoteFill);
            drawer.Draw2DLineRect(pNode->m_v2Pos, pNode->m_v2Size, 1.0f, xColors::Gray);
            drawer.Draw2DTextInRect(pNode->m_sName, pNode->m_v2Pos - xCVec2(0.0f, c_fNoteBand),
                                    xCVec2(pNode->m_v2Size.m_fX, c_fNoteBand), xEGfxAlign::Center, xEGfxAlign::Center,
                                    xColors::Black, drawer.GetFont(), 1.0f, false);
        }
    // All shadows are drawn before the first coloured line, so no link's shadow darkens another
    // link. The nodes that follow cover the lines where they cross.
    for (bool bShadow : {true, false})
        for (xC2dGraphConnector const& rConnector : rGraph.GetConnectors())
            _DrawPlugLine(drawer, rConnector,
                          rConnector.m_pSource ? rConnector.m_pSource->GetColor() : xColors::Black, bShadow);
    for (xI2dGraphNode const* pNode : rGraph.GetNodes())
        if (pNode->GetClassId() != xCNoteGraphNode::c_u32MetaClassId)
            _DrawNode(drawer, *pNode);
    for (xCTVector<xI2dGraphPlug*> const* pList : {&rGraph.m_vpInPlugs, &rGraph.m_vpOutPlugs})
        for (xI2dGraphPlug const* pPlug : *pList)
            _DrawPlug(drawer, *pPlug);
}

void xC2dGraphPanel::DrawNodeHilight(xCUiDrawer& drawer, xI2dGraphNode const& node, xCColor const& colour) const
{
    // For the graph itself the outline is all; a fill would tint the whole view.
    drawer.Draw2DLineRect(node.m_v2Pos, node.m_v2Size, 2.0f, colour);
    if (&node == m_pGraph)
        return;
    drawer.Draw2DRect(node.m_v2Pos, node.m_v2Size, WithAlpha(colour, 0.1f));
    // The node's links are drawn again in the highlight colour, over the nodes that hid parts of
    // them. A link with both ends on the node is drawn once.
    for (xC2dGraphConnector const& rConnector : m_pGraph->GetConnectors())
        if ((rConnector.m_pSource && rConnector.m_pSource->GetNode() == &node) ||
            (rConnector.m_pDestination && rConnector.m_pDestination->GetNode() == &node))
            _DrawPlugLine(drawer, rConnector, colour, false);
}

void xC2dGraphPanel::GraphPanel_OnPaint(xCUIPaintEvent& event)
{
    xCUiDrawer& drawer = *event.m_pDrawer;
    // The window's own background first, as without a paint callback.
    xCUILayoutWindow::Draw(drawer);
    if (!m_pGraph)
        return;
    // Kept so that whatever is painted next with this drawer finds its own scale and translation.
    // The early return above comes before any change and needs no restoring.
    float const fScale = drawer.GetScale();
    xCVec2 const vTranslation = drawer.GetTranslation();
    drawer.SetScale(m_fZoom);
    // With client origin (10, 20), scroll (5, 5) and zoom 2, graph point (100, 50) lands at (215,
    // 125).
    drawer.SetTranslation(
        xCVec2(float(drawer.m_i2ClientOrigin.m_iX), float(drawer.m_i2ClientOrigin.m_iY)) + m_v2Scroll);
    _DrawGraph(drawer);

    // A selected node under the pointer is left to the green pass below, so it is not outlined
    // twice.
    if (m_pHoveredNode && m_vpSelection.Find(m_pHoveredNode) == xCt::uMax)
        DrawNodeHilight(drawer, *m_pHoveredNode, xColors::Gray);
    for (xI2dGraphNode const* pNode : m_vpSelection)
        DrawNodeHilight(drawer, *pNode, xColors::Green);

    if (m_bBanding)
    {
        // Band start and pointer are kept with the scroll taken off but still zoomed, so dividing
        // by the zoom gives graph units.
        xCVec2 const a(m_v2BandStart.m_fX / m_fZoom, m_v2BandStart.m_fY / m_fZoom);
        xCVec2 const b(m_v2LastPointer.m_fX / m_fZoom, m_v2LastPointer.m_fY / m_fZoom);
        // The band can be dragged in any direction: from (200, 100) to (50, 300) at zoom 1 gives
        // the corners (50, 100) and (200, 300).
        xCVec2 const vMin(a.m_fX < b.m_fX ? a.m_fX : b.m_fX, a.m_fY < b.m_fY ? a.m_fY : b.m_fY);
        xCVec2 const vMax(a.m_fX < b.m_fX ? b.m_fX : a.m_fX, a.m_fY < b.m_fY ? b.m_fY : a.m_fY);
        drawer.Draw2DLineRect(vMin, vMax - vMin, 1.0f, xColors::Green);
        drawer.Draw2DRect(vMin, vMax - vMin, WithAlpha(xColors::Green, 0.1f));
        // A preview of what the release will select, made with the same test that the pointer code
        // uses.
        for (xI2dGraphNode const* pNode : m_pGraph->GetNodes())
            if (_IsNodeInRect(*pNode, a, b))
            {
                drawer.Draw2DLineRect(pNode->m_v2Pos, pNode->m_v2Size, 1.0f, xColors::Green);
                drawer.Draw2DRect(pNode->m_v2Pos, pNode->m_v2Size, WithAlpha(xColors::Green, 0.3f));
            }
    }

    if (xI2dGraphPlug const* const pActive = m_pActivePlug)
    {
        xCVec2 const vSize = pActive->GetSize();
        drawer.Draw2DLineRect(pActive->GetPosition() - vSize * 0.5f, vSize, 1.0f, xColors::Green);
        if (m_bLeftDown)
        {
            xCVec2 const vPointer(m_v2LastPointer.m_fX / m_fZoom, m_v2LastPointer.m_fY / m_fZoom);
            // The free end has no tangent, as there is no plug there yet. The line turns bold once
            // the link may be made.
            _DrawPlugLine(drawer, pActive->GetBestBorderPosition(vPointer), pActive->GetBestTangent(vPointer), vPointer,
                          xCVec2(0.0f, 0.0f), pActive->GetColor(), false, m_bLinkValid);
            // Shows in grey the link that already feeds the hovered plug, unless it comes from the
            // active plug itself.
            xI2dGraphPlug const* const pOld =
                m_bLinkValid && m_pHoveredPlug ? m_pGraph->FindSourceOfPlug(*m_pHoveredPlug) : nullptr;
            if (pOld && pOld != pActive)
                _DrawPlugLine(drawer, *pOld, *m_pHoveredPlug, xColors::LightGray, false, false);
        }
        else
            for (xC2dGraphConnector const& rConnector : m_pGraph->GetConnectors())
                if (rConnector.Uses(*pActive))
                    _DrawPlugLine(drawer, rConnector, xColors::Green, false);
        // Drawn last, so the value stays readable over the links.
        if (pActive->IsInput())
            drawer.Draw2DText(pActive->GetDefaultValueAsString(), pActive->GetPosition() + xCVec2(1.0f, 1.0f),
                              xColors::Black, drawer.GetFont(), 1.0f);
    }
    drawer.SetScale(fScale);
    drawer.SetTranslation(vTranslation);
}
