// The quad-trees: partitionings that split the ground plane (X and Z) into
// cells of four sub-cells as agents gather. xCQuadTree2 files agents as 2-D
// rectangles in X and Z; xCQuadTree3 keeps their 3-D boxes and lets every
// cell track the vertical extent of what it holds. Both share one
// implementation, told apart by its parameter.
//
// A leaf splits in Update when it holds 9 agents or more and lies at depth
// 11 or less (the root is depth 0); a cell merges its empty sub-cells back
// when it holds 7 agents or fewer itself. Traversal callbacks may move,
// (de)activate or destroy agents, the one given included: every list is a
// safe list. Game thread only.
//
// Agents that straddle a cell's centre lines stay in that cell, so the cells
// near the root hold a number of agents that grows with the square root of
// the total. Beside its safe lists every cell keeps the boxes of its active
// agents in one compact array in list order, and two rectangles that hold
// them: a query reads the array, not the agents, and skips a cell whose
// rectangles it does not meet.
#pragma once

#include "Common/Kernel/Memory/xFreeAllocator.h"
#include "Common/Kernel/Containers/xSafeNodeList.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Volumes/xBox2.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xPartitioning.h"
#include "Common/Math/Volumes/xQuadTreeQuarter.h"

#include <limits>
#include <type_traits>

class xCHugePageHeap;
template <bool t_b3d>
class _xCTQuadTree;
template <bool t_b3d>
class _xCTQuadTreeCell;
template <bool t_b3d>
class _xCTQuadTreeTraverser;

template <bool t_b3d>
using _xTQuadTreeBox = std::conditional_t<t_b3d, xCBox3, xCBox2>;

template <bool t_b3d>
class _xCTQuadTreeAgent : public xIPartitioningAgent, public xCTSafeNode<_xCTQuadTreeAgent<t_b3d>, 0>
{
public:
    using xCBox = _xTQuadTreeBox<t_b3d>;
    using xCTree = _xCTQuadTree<t_b3d>;
    using xCCell = _xCTQuadTreeCell<t_b3d>;

    // Inactive and unplaced, its box every component -FLT_MAX.
    _xCTQuadTreeAgent(xCTree& tree, xUInt32 type) : xIPartitioningAgent(type), m_pTree(&tree) {}
    ~_xCTQuadTreeAgent() override = default;

    // Re-files the agent; the 2-D agent does nothing when its X/Z rectangle
    // stays the same.
    void UpdateBoundingAlignedBox(xCBox3 const& box) override;
    void UpdateBoundingBox(xCBox3 const& box, xCMatrix4 const& m) override;
    void UpdateBoundingSphere(xCVec3 const& centre, xFloat radius) override;
    // The box's corners, in the debug colour, its lightness halved while inactive.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    void Activate() override;
    void Deactivate() override;

    xCTree& GetTree() const { return *m_pTree; }
    // Null until the agent is placed by its first box.
    xCCell* GetCell() const { return m_pCell; }
    // The 2-D box holds X and Z.
    xCBox const& GetBox() const { return m_oBox; }
    bool IsActive() const { return m_bActive; }

private:
    friend class _xCTQuadTree<t_b3d>;
    friend class _xCTQuadTreeCell<t_b3d>;
    friend class _xCTQuadTreeTraverser<t_b3d>;

    xCTree* m_pTree;
    xCCell* m_pCell = nullptr;
    xCBox m_oBox = xCBox::MinFloat;
    bool m_bActive = false;
    // While active and placed: its entry in its cell's box array.
    unsigned m_uSlot = 0;
    // Where that array lay when the agent last got its entry, null while it
    // lay in the cell itself: a query from the agent starts loading it
    // together with the cell. Only a hint.
    void const* m_pEntriesHint = nullptr;
};

template <bool t_b3d>
class _xCTQuadTreeCell
{
public:
    using xCBox = _xTQuadTreeBox<t_b3d>;
    using xCTree = _xCTQuadTree<t_b3d>;
    using xCAgent = _xCTQuadTreeAgent<t_b3d>;
    using xCAgentList = xCTSafeNodeList<xCAgent, 0>;
    using xCTraverser = _xCTQuadTreeTraverser<t_b3d>;

    // A leaf without active lists; its box is zero, with an empty vertical
    // extent in 3-D.
    _xCTQuadTreeCell(xCTree& tree, _xCTQuadTreeCell* parent, xSQuadTreeQuarter::EType quarter);
    ~_xCTQuadTreeCell();
    _xCTQuadTreeCell(_xCTQuadTreeCell const&) = delete;
    _xCTQuadTreeCell& operator=(_xCTQuadTreeCell const&) = delete;

    xCTree& GetTree() const { return *m_pTree; }
    _xCTQuadTreeCell* GetParent() const { return m_pParent; }
    // Null for a leaf or a quarter past the four.
    _xCTQuadTreeCell* GetSubCell(xSQuadTreeQuarter::EType quarter) const;
    bool HasSubCells() const { return m_pSubCells != nullptr; }
    // The 3-D box's Y range is the vertical extent of the agents held here and below.
    xCBox const& GetBox() const { return m_oBox; }
    xSQuadTreeQuarter::EType GetQuarter() const { return m_eQuarter; }
    xCAgentList& GrabInactiveAgents() { return m_oInactiveAgents; }
    // type must be below the tree's type count.
    xCAgentList& GrabActiveAgents(xUInt32 type) { return m_pActiveAgents[type]; }
    // The agents held by this cell itself, active or not.
    unsigned GetOwnAgentCount() const;
    // Here and below, as the last Update counted them.
    unsigned GetTotalAgentCount() const { return m_uTotalCount; }
    // The centre of the cell's rectangle, as X and Z.
    xCVec2 GetCenterXZ() const;

    // From start up to the first cell whose box holds box (the root at most).
    static _xCTQuadTreeCell& FindCellUpward(_xCTQuadTreeCell& start, xCBox const& box);
    // From start down while one sub-cell wholly holds box.
    static _xCTQuadTreeCell& FindCellDownward(_xCTQuadTreeCell& start, xCBox const& box);
    static _xCTQuadTreeCell& FindAppropriateCell(_xCTQuadTreeCell& start, xCBox const& box);

    // Into the list of the agent's state: active lists by type, else inactive.
    void AddAgent(xCAgent& agent);
    void RemoveAgent(xCAgent& agent);
    void ActivateAgent(xCAgent& agent);
    void DeactivateAgent(xCAgent& agent);

    // Splits the leaf and moves down every agent wholly inside one quarter.
    void CreateSubCells();
    // Frees the sub-cells, which must hold no agent.
    void DestroySubCells();
    void CreateActiveAgentsLists();
    void DestroyActiveAgentsLists();
    void _SetActiveAgentsLists(xCAgentList* lists, unsigned count);

    // 3-D: widens the vertical extent here and above.
    void UpdateYBoundsAdd(xFloat minY, xFloat maxY) requires(t_b3d);
    // 3-D: marks here and above for the recomputation of the next Update.
    void UpdateYBoundsRemoval() requires(t_b3d);
    bool IsExtentChanged() const { return m_bExtentChanged; }
    bool IsExtentToRecompute() const { return m_bExtentToRecompute; }

    // The reshaping pass; returns the agents here and below.
    unsigned _Update(unsigned depth);
    // Reports the overlapping agents of this cell's lists.
    void _VisitLists(xCTraverser& traverser);
    // The same, once the query meets the rectangles.
    void _VisitEntries(xCTraverser& traverser);
    // This cell's lists, then its sub-cells', depth first.
    void _VisitDownward(xCTraverser& traverser);
    // The ancestors' lists, nearest first, skipping those noted as out of reach.
    void _VisitAncestors(xCTraverser& traverser);
    // Starts loading what a visit reads here.
    void _Prefetch() const;
    // And what a query from here reads: the noted ancestors, the first entries' agents.
    void _PrefetchAll() const;
    // Starts loading the newest entries of a busy cell's block.
    void _PrefetchBlock() const;
    // Starts loading the noted ancestors, while they are up to date.
    void _PrefetchNotedAncestors(xCTree const& tree) const;
    void _DebugDraw(xCImRenderer const& renderer, unsigned depth) const;

private:
    friend class _xCTQuadTree<t_b3d>;

    // The entries of four active agents, lane by lane: their boxes, then
    // their types and agents, so that a hit's type and agent lie beside its
    // box (the next line of a 2-D group). A hole, left by an agent that went,
    // and a lane past the last have a NaN minimum X: they overlap nothing.
    struct xSBoxGroupY
    {
    };
    struct xSBoxGroupY3
    {
        xFloat m_afMinY[4], m_afMaxY[4];
    };
    struct alignas(t_b3d ? 16 : 64) xSBoxGroup : std::conditional_t<t_b3d, xSBoxGroupY3, xSBoxGroupY>
    {
        xFloat m_afMinX[4], m_afMinZ[4], m_afMaxX[4], m_afMaxZ[4];
        xUInt32 m_auTypes[4];
        xCAgent* m_apAgents[4];
    };
    // Empty at first: each minimum above its maximum.
    struct xSRect
    {
        xFloat m_fMinX = std::numeric_limits<xFloat>::infinity();
        xFloat m_fMinZ = std::numeric_limits<xFloat>::infinity();
        xFloat m_fMaxX = -std::numeric_limits<xFloat>::infinity();
        xFloat m_fMaxZ = -std::numeric_limits<xFloat>::infinity();
    };

    void _RecomputeExtent() requires(t_b3d);
    // Reports, from slot from down, the overlapping agents of the type.
    void _ScanEntries(xCTraverser& traverser, xUInt32 type, unsigned from);
    void _AddEntry(xCAgent& agent);
    void _DropEntry(xCAgent& agent);
    void _UpdateEntry(xCAgent& agent);
    // Widens the rectangle the entry in slot belongs to.
    void _Bound(unsigned slot);
    bool _EntryMeets(xCBox const& query, unsigned slot) const;
    xUInt32& _EntryType(unsigned slot) const { return m_pBoxGroups[slot / 4].m_auTypes[slot % 4]; }
    xCAgent*& _EntryAgent(unsigned slot) const { return m_pBoxGroups[slot / 4].m_apAgents[slot % 4]; }
    // Closes the holes, when no traversal runs, and makes the rectangles exact.
    void _TidyEntries();
    // The entries' block out of the tree's huge-page regions, into the heap.
    void _MoveEntriesToHeap();
    // Notes the ancestors whose rectangles meet what this cell's agents can reach.
    void _NoteMeetingAncestors();

    // The box's rectangle, and its centre with it.
    void _SetRectXZ(xFloat minX, xFloat minZ, xFloat maxX, xFloat maxZ);

    // What a visit reads comes first and together, so that a query waits for
    // a few lines of a cell at once. The first line is all a visit reads of a
    // cell whose rectangles the query misses: the rectangles, where the
    // entries are, the sub-cells and the centre. Then the noted ancestors,
    // which only the query's own cell reads, then the first entries.
    //
    // The entries across the X centre line, and the others.
    alignas(64) xSRect m_oAcrossXRect;
    xSRect m_oOthersRect;
    // The entries of the active agents, the newest last, with holes. The
    // first four are held here, more in one block.
    xSBoxGroup* m_pBoxGroups;
    // Four, allocated together, indexed by quarter; null for a leaf.
    _xCTQuadTreeCell* m_pSubCells = nullptr;
    // The centre of the box's rectangle.
    xFloat m_fCentreX = 0.0f;
    xFloat m_fCentreZ = 0.0f;
    unsigned m_uEntryCount = 0;
    // Bit t for type t, bit 31 for the types from 31 up: the types that may have entries.
    xUInt32 m_uTypeMask = 0;
    // The ancestors a query from here must read, nearest first: those whose
    // rectangles met this cell's box (widened to infinity on the sides it
    // shares with the root, which agents may cross) when the tree's entry
    // change count was m_u64AncestorsAt - 1. A query box lies in its cell's
    // box, so the others cannot hold an overlap. Until an entry changes,
    // queries skip the deep cells they would otherwise wait for.
    static constexpr unsigned c_uNotedAncestors = 6;
    xUInt64 m_u64AncestorsAt = 0;
    // Past c_uNotedAncestors: too many to note, queries walk them all.
    unsigned m_uNotedAncestors = 0;
    _xCTQuadTreeCell* m_apNotedAncestors[c_uNotedAncestors];
    xSBoxGroup m_oLocalBoxes;
    xCBox m_oBox;

    xCTree* m_pTree;
    _xCTQuadTreeCell* m_pParent;
    xSQuadTreeQuarter::EType m_eQuarter;
    xCAgentList m_oInactiveAgents;
    xCAgentList* m_pActiveAgents = nullptr;
    unsigned m_uTotalCount = 0;
    unsigned m_uHoleCount = 0;
    unsigned m_uEntryCapacity = 4;
    // The rectangles may be wider than their entries.
    bool m_bRectsLoose = false;
    // Only the 3-D tree sets them.
    bool m_bExtentChanged = false;
    bool m_bExtentToRecompute = false;
};

template <bool t_b3d>
class _xCTQuadTreeTraverser : public xIPartitioningTraverser
{
public:
    using xCBox = _xTQuadTreeBox<t_b3d>;
    using xCTree = _xCTQuadTree<t_b3d>;
    using xCAgent = _xCTQuadTreeAgent<t_b3d>;

    // Bound to tree (null: to none); empty filter, no query.
    explicit _xCTQuadTreeTraverser(xCTree* tree) : m_pTree(tree) {}

    // agent must be a placed agent of this traverser's tree. Reports the
    // overlapping agents held by agent's cell, its descendants and its
    // ancestors (borders touching count).
    void TraverseAgentNearbies(xFCallback callback, xIPartitioningAgent const& agent, void* userData) override;

    xCTree* GetTree() const { return m_pTree; }
    // -FLT_MAX everywhere between traversals.
    xCBox const& GetQueryBox() const { return m_oQueryBox; }
    // Null between traversals.
    xCAgent const* GetQueryAgent() const { return m_pQueryAgent; }

private:
    friend class _xCTQuadTree<t_b3d>;
    friend class _xCTQuadTreeCell<t_b3d>;

    xCBox m_oQueryBox = xCBox::MinFloat;
    xCTree* m_pTree;
    xCAgent const* m_pQueryAgent = nullptr;
};

template <bool t_b3d>
class _xCTQuadTree : public xIPartitioning
{
public:
    using xCBox = _xTQuadTreeBox<t_b3d>;
    using xCCell = _xCTQuadTreeCell<t_b3d>;
    using xCAgent = _xCTQuadTreeAgent<t_b3d>;
    using xCAgentList = xCTSafeNodeList<xCAgent, 0>;
    using xCTraverser = _xCTQuadTreeTraverser<t_b3d>;

    // Agent types run from 0 to typeCount - 1. The root rectangle starts at zero.
    explicit _xCTQuadTree(unsigned int typeCount);
    // Agents and traversers must have been destroyed.
    ~_xCTQuadTree() override;

    // X and Z of the root; call it before agents are placed.
    void SetRootBounding(xCBox2 const& rect);

    unsigned GetAgentCount() const override { return m_uAgentCount; }
    xIPartitioningAgent* CreateAgent(unsigned int type, xIPartitioningAgent* source) override;
    void DestroyAgent(xIPartitioningAgent& agent) override;
    xIPartitioningTraverser* CreateTraverser() override;
    void DestroyTraverser(xIPartitioningTraverser& traverser) override;
    void Update() override;
    // Every cell as a box.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    // Binds or unbinds a traverser made elsewhere.
    void AddTraverser(xCTraverser& traverser) requires(!t_b3d) { traverser.m_pTree = this; }
    void RemoveTraverser(xCTraverser& traverser) requires(!t_b3d) { traverser.m_pTree = nullptr; }

    // Frees every cell below the root; no agent may be held below it.
    void Clear();
    // The huge-page regions that hold the cells and entry blocks of a big
    // tree: none until it holds c_uLargeTreeAgents agents, none after Clear.
    unsigned GetHugePageRegionCount() const;
    static constexpr unsigned c_uLargeTreeAgents = 16384;

    unsigned GetTypeCount() const { return m_uTypeCount; }
    xCCell& GrabRoot() { return m_oRoot; }
    xCCell const& GetRoot() const { return m_oRoot; }
    xCAgentList const& GetUnplacedAgents() const { return m_oUnplacedAgents; }
    // A marker for observers: the 2-D tree holds 1 while one runs, the 3-D
    // tree counts them.
    unsigned GetTraversalsInProgress() const { return m_uTraversals; }

    // Blocks of cells, each with its active lists.
    xCCell* _NewCells(unsigned count);
    void _DeleteCells(xCCell* cells, unsigned count);
    xCAgentList* _NewActiveAgentsLists();
    void _DeleteActiveAgentsLists(xCAgentList* lists);
    // Blocks of cells and of entries, aligned to 64 at most; a big tree's
    // come from its huge-page regions.
    void* _NewBlock(unsigned size, unsigned alignment);
    void _DeleteBlock(void* block, unsigned size);

private:
    friend class _xCTQuadTreeAgent<t_b3d>;
    friend class _xCTQuadTreeCell<t_b3d>;
    friend class _xCTQuadTreeTraverser<t_b3d>;

    void _PlaceAgent(xCAgent& agent);
    void _Refile(xCAgent& agent);
    void _DropLargeHeapIfEmpty();

    unsigned m_uTypeCount;
    unsigned m_uAgentCount = 0;
    // Declared before the root, which gives its lists back to them.
    xCFreeAllocatorProxy m_oAgentsPool;
    xCFreeAllocatorProxy m_oListsPool;
    // Made with the first block a big tree takes, gone with the last.
    xCHugePageHeap* m_pLargeHeap = nullptr;
    xCCell m_oRoot;
    xCAgentList m_oUnplacedAgents;
    unsigned m_uTraversals = 0;
    // Traversals running, nested ones included: box arrays keep their slots meanwhile.
    unsigned m_uWalks = 0;
    // Counts the changes of every cell's entries, which callbacks may make.
    xUInt64 m_u64EntryChanges = 0;
};

using xCQuadTree2 = _xCTQuadTree<false>;
using xCQuadTree2Cell = _xCTQuadTreeCell<false>;
using xCQuadTree2Agent = _xCTQuadTreeAgent<false>;
using xCQuadTree2Traverser = _xCTQuadTreeTraverser<false>;
using xCQuadTree3 = _xCTQuadTree<true>;
using xCQuadTree3Cell = _xCTQuadTreeCell<true>;
using xCQuadTree3Agent = _xCTQuadTreeAgent<true>;
using xCQuadTree3Traverser = _xCTQuadTreeTraverser<true>;

extern template class _xCTQuadTreeAgent<false>;
extern template class _xCTQuadTreeAgent<true>;
extern template class _xCTQuadTreeCell<false>;
extern template class _xCTQuadTreeCell<true>;
extern template class _xCTQuadTreeTraverser<false>;
extern template class _xCTQuadTreeTraverser<true>;
extern template class _xCTQuadTree<false>;
extern template class _xCTQuadTree<true>;
