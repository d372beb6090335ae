// The window that shows one node graph. What the graph means is left to the
// owner's listener: it decides which links and deletions are allowed and is
// told of every change. Graph point g shows at client origin + scroll +
// zoom × g.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/UI/xUILayoutWindow.h"

class xC2dGraph;
class xC2dGraphConnector;
class xI2dGraphNode;
class xI2dGraphPlug;
class xCTexture;
class xCUiDrawer;
class xCUIEvent;
class xCUIPaintEvent;

class xI2dGraphPanelListener
{
public:
    virtual ~xI2dGraphPanelListener() = default;

    // Slots in order; the fourth and the thirteenth are not called by the panel.
    virtual bool CanConnect(xI2dGraphPlug const& from, xI2dGraphPlug const& to, xC2dGraphConnector const*& replaced) = 0;
    virtual void OnConnectorAdded(xC2dGraphConnector const& connector) = 0;
    virtual void OnConnectorRemoved(xI2dGraphPlug const& source, xI2dGraphPlug const& target) = 0;
    virtual void _Unused4() {}
    virtual bool CanDeletePlug(xI2dGraphPlug const& plug) = 0;
    virtual bool CanDeleteNode(xI2dGraphNode const& node) = 0;
    virtual void OnNodeDoubleClicked(xI2dGraphNode& node) = 0;
    virtual void OnNodesDeleted() = 0;
    virtual void OnHoveredPlugChanged(xI2dGraphPlug* plug) = 0;
    virtual void OnActivePlugChanged(xI2dGraphPlug* plug) = 0;
    virtual void OnSelectionChanged(void* unused) = 0;
    virtual void OnGraphAttached(xC2dGraph& graph) = 0;
    virtual void _Unused13() {}
    virtual void OnPlugValueChanged(xI2dGraphPlug& plug) = 0;
    virtual void OnGraphModified() = 0;
    virtual void OnNodesMoved() = 0;
};

class xC2dGraphPanel : public xCUILayoutWindow
{
    xMETA_CLASS(xC2dGraphPanel, xCUILayoutWindow, 0x06CA56D1);

public:
    static void StaticConstructor(xCMetaClass& meta);
    // Moves and resizes snap to this grid on release.
    static constexpr xInt32 c_iSnap = 16;

    xC2dGraphPanel();

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void OnParentChanged() override;
    // Painting (x2dGraphPanelPaint.cpp), the window's paint callback: in graph
    // units, the drawer scaled by the zoom and moved to the client origin plus
    // the scroll.
    void GraphPanel_OnPaint(xCUIPaintEvent& event);
    void DrawNodeHilight(xCUiDrawer& drawer, xI2dGraphNode const& node, xCColor const& colour) const;
    // The ten points of a link's curve from p1 (tangent v1) to p2 (tangent v2).
    static void _ComputeLinkCurve(xCVec2 const& p1, xCVec2 const& v1, xCVec2 const& p2, xCVec2 const& v2,
                                  xCVec2 (&points)[10]);
    // The pointer (x2dGraphPanelPointer.cpp), the window's mouse callback: the
    // event's position is in the panel's own coordinates.
    void GraphPanel_OnMouseEvent(xCUIEvent& event);
    // The same with the position less the scroll, and whether the pointer is
    // over the panel rather than a window above it.
    void _OnPointer(xCVec2 const& position, xCUIMouseBtnStatus const& status, bool overPanel);

    void SetListener(xI2dGraphPanelListener* listener) { m_pListener = listener; }
    xI2dGraphPanelListener* GetListener() const { return m_pListener; }
    void AttachCurrentGraph(xC2dGraph& graph);
    void DetachCurrentGraph() { m_pGraph = nullptr; }
    xC2dGraph* GetGraph() const { return m_pGraph; }
    void AutoComputePosAndSize();

    void SetSelectedNode(xI2dGraphNode& node);
    void ClearSelection();
    xCTVector<xI2dGraphNode*> const& GetSelection() const { return m_vpSelection; }
    xI2dGraphPlug* GetActivePlug() const { return m_pActivePlug; }
    bool IsNodeInSelectingRect(xI2dGraphNode const& node) const;

    // Edits (x2dGraphPanelEdit.cpp). Delete: with an active plug, its incoming
    // link first, else the plug itself unless it feeds a link; otherwise the
    // selected nodes the listener lets go.
    void DeleteSelected();
    // The selected nodes and the links between them as a clipboard text;
    // false with no graph or nothing selected.
    bool CopySelectedToText(xCTString<char>& text) const;
    bool CopySelected() const;
    // The text's graph's nodes join the attached graph, selected and moved by
    // (16, 16), with the links among them. A text whose root object is not a
    // graph builds nothing (the class is read from its tables first).
    bool PasteFromClipboard();
    bool PasteFromText(xCTStr<char> const& text);
    // The graph as a text file, whole or not at all.
    bool SaveGraphToFile(xCTStr<char> const& path) const;
    // Into the attached graph; a file that does not read as a graph of its
    // class leaves it as it was (logged, false), as does a panel without one.
    bool LoadGraphFromFile(xCTStr<char> const& path);

    // What a press on a plug and a Shift-press on a node do to the state.
    void _SetActivePlug(xI2dGraphPlug* plug) { m_pActivePlug = plug; }
    void _AddToSelection(xI2dGraphNode& node)
    {
        if (m_vpSelection.Find(&node) == xCt::uMax)
            m_vpSelection.AddCopy(&node);
    }

    // Window position relative to the client origin to graph units.
    xCVec2 GetScreenToLocalPos(xCVec2 const& position) const;
    float GetZoom() const { return m_fZoom; }
    void SetZoom(float zoom) { m_fZoom = zoom; }
    xCVec2 const& GetScroll() const { return m_v2Scroll; }
    void SetScroll(xCVec2 const& scroll) { m_v2Scroll = scroll; }

    // Truncated, then to the nearest multiple of 16 with halves away from
    // zero; magnitudes below 9 become 0.
    static float _Snap(float coordinate);
    static xCVec2 _Snap(xCVec2 const& v) { return xCVec2(_Snap(v.m_fX), _Snap(v.m_fY)); }

private:
    void _DropActivePlug();
    void _DrawGraph(xCUiDrawer& drawer) const;
    void _DrawNode(xCUiDrawer& drawer, xI2dGraphNode const& node) const;
    void _DrawPlug(xCUiDrawer& drawer, xI2dGraphPlug const& plug) const;
    void _DrawPlugLine(xCUiDrawer& drawer, xC2dGraphConnector const& connector, xCColor const& colour,
                       bool shadow) const;
    void _DrawPlugLine(xCUiDrawer& drawer, xI2dGraphPlug const& source, xI2dGraphPlug const& target,
                       xCColor const& colour, bool shadow, bool bold) const;
    void _DrawPlugLine(xCUiDrawer& drawer, xCVec2 const& p1, xCVec2 const& v1, xCVec2 const& p2, xCVec2 const& v2,
                       xCColor const& colour, bool shadow, bool bold) const;
    // The grid, the node frame and the plug disc, requested on first use.
    xCTResourcePtr<xCTexture> const& _Texture(unsigned which) const;
    // Wholly inside the rectangle of the two corners (graph units).
    static bool _IsNodeInRect(xI2dGraphNode const& node, xCVec2 const& a, xCVec2 const& b);

    xC2dGraph* m_pGraph = nullptr;
    xI2dGraphPanelListener* m_pListener = nullptr;
    xCTVector<xI2dGraphNode*> m_vpSelection;
    xI2dGraphPlug* m_pActivePlug = nullptr;
    xCVec2 m_v2LastPointer{0.0f, 0.0f};
    bool m_bLinkValid = false;
    // The link the listener asked to replace by the one being made.
    xC2dGraphConnector const* m_pReplacedConnector = nullptr;
    xI2dGraphPlug* m_pHoveredPlug = nullptr;
    xI2dGraphNode* m_pHoveredNode = nullptr;
    xI2dGraphNode* m_pPressedNode = nullptr;
    bool m_bLeftDown = false;
    float m_fZoom = 1.0f;
    xCVec2 m_v2Scroll{0.0f, 0.0f};
    xCColor m_oBackgroundTint{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_bBanding = false;
    xCVec2 m_v2BandStart{0.0f, 0.0f};
    mutable xCTResourcePtr<xCTexture> m_ahTextures[3];
};
