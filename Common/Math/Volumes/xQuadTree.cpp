// The quad-trees' cells, agents, traversers and reshaping, for both the 2-D
// and the 3-D tree.
#include "Common/Math/Volumes/xQuadTree.h"

#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Memory/xHugePageHeap.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace
{
// A leaf splits at this many agents of its own, unless it is too deep.
constexpr unsigned c_uSplitCount = 9;
constexpr unsigned c_uDeepestSplitDepth = 11;
// A cell merges its empty sub-cells back at this many agents of its own or fewer.
constexpr unsigned c_uMergeCount = 7;
constexpr xFloat c_fFloatMax = 3.4028235e38f;
constexpr xFloat c_fAgentCornerSize = 0.25f;
// Overlapping entries a visit notes on the stack; with more it reads the array once per type.
constexpr unsigned c_uLocalHits = 32;
// The newest groups of a busy cell a visit starts loading together.
constexpr unsigned c_uPrefetchGroups = 4;
// What a query starts loading of its cell's entries before it reads the
// cell: two groups, a leaf's eight entries.
constexpr unsigned c_uHintedBytes = 256;
// The box groups of a busy cell start on a cache line: a 2-D group is two,
// its boxes, then its types and agents.
constexpr unsigned c_uBoxGroupsAlignment = 64;

// X and Z of either box: the 2-D box holds Z in its second coordinate.
xFloat _xMinX(xCBox2 const& b)
{
    return b.m_v2Min.m_fX;
}
xFloat _xMinZ(xCBox2 const& b)
{
    return b.m_v2Min.m_fY;
}
xFloat _xMaxX(xCBox2 const& b)
{
    return b.m_v2Max.m_fX;
}
xFloat _xMaxZ(xCBox2 const& b)
{
    return b.m_v2Max.m_fY;
}
xFloat _xMinX(xCBox3 const& b)
{
    return b.m_v3Min.m_fX;
}
xFloat _xMinZ(xCBox3 const& b)
{
    return b.m_v3Min.m_fZ;
}
xFloat _xMaxX(xCBox3 const& b)
{
    return b.m_v3Max.m_fX;
}
xFloat _xMaxZ(xCBox3 const& b)
{
    return b.m_v3Max.m_fZ;
}

// The rectangle in X and Z; the 3-D box keeps its Y range.
void _xSetRect(xCBox2& b, xFloat minX, xFloat minZ, xFloat maxX, xFloat maxZ)
{
    b.Set(minX, minZ, maxX, maxZ);
}
void _xSetRect(xCBox3& b, xFloat minX, xFloat minZ, xFloat maxX, xFloat maxZ)
{
    b.m_v3Min.m_fX = minX;
    b.m_v3Min.m_fZ = minZ;
    b.m_v3Max.m_fX = maxX;
    b.m_v3Max.m_fZ = maxZ;
}

// Four lanes, as the compilers' vector extensions give them on every target.
typedef xFloat xTFloat4 __attribute__((vector_size(16), aligned(4)));
typedef xInt32 xTMask4 __attribute__((vector_size(16), aligned(4)));

xTFloat4 _xLoad(xFloat const (&values)[4])
{
    xTFloat4 v;
    std::memcpy(&v, values, sizeof(v));
    return v;
}
xTFloat4 _xSplat(xFloat f)
{
    return xTFloat4{f, f, f, f};
}

// Bit l set for a true lane l (lanes are 0 or all ones).
unsigned _xLaneBits(xTMask4 m)
{
#if defined(__SSE__)
    return unsigned(__builtin_ia32_movmskps(reinterpret_cast<xTFloat4>(m)));
#else
    return unsigned((m[0] & 1) | (m[1] & 2) | (m[2] & 4) | (m[3] & 8));
#endif
}

// For each set of true lanes, those lanes from the highest down, the rest
// padding: a group's hits, newest first, in one store.
struct xSLaneOrder
{
    xUInt32 m_auLanes[16][4];
    // The count of true lanes: not every target counts bits in one instruction.
    xUInt8 m_auCounts[16];
};
constexpr xSLaneOrder _xMakeLaneOrder()
{
    xSLaneOrder o{};
    for (unsigned m = 0; m < 16; ++m)
    {
        unsigned n = 0;
        for (unsigned l = 4; l-- > 0;)
            if ((m >> l) & 1u)
                o.m_auLanes[m][n++] = l;
        o.m_auCounts[m] = xUInt8(n);
    }
    return o;
}
alignas(16) constexpr xSLaneOrder c_oLaneOrder = _xMakeLaneOrder();
typedef xUInt32 xTUInt4 __attribute__((vector_size(16), aligned(4)));

// A rectangle's minimum X and Z, then its maximum X and Z.
template <class TRect>
xTFloat4 _xLoadRect(TRect const& r)
{
    static_assert(sizeof(TRect) == sizeof(xTFloat4));
    xTFloat4 v;
    std::memcpy(&v, &r, sizeof(v));
    return v;
}

template <class TBox>
bool _xHoldsXZ(TBox const& cell, TBox const& b)
{
    return _xMinX(b) >= _xMinX(cell) && _xMaxX(b) <= _xMaxX(cell) && _xMinZ(b) >= _xMinZ(cell) &&
           _xMaxZ(b) <= _xMaxZ(cell);
}

// The cell box holds b, borders included; the 3-D cell also by its vertical extent.
bool _xHolds(xCBox2 const& cell, xCBox2 const& b)
{
    return _xHoldsXZ(cell, b);
}
bool _xHolds(xCBox3 const& cell, xCBox3 const& b)
{
    return _xHoldsXZ(cell, b) && b.m_v3Min.m_fY >= cell.m_v3Min.m_fY && b.m_v3Max.m_fY <= cell.m_v3Max.m_fY;
}

// The same hue and saturation at half the lightness; alpha is kept.
xCColor _xHalveLightness(xCColor const& c)
{
    xFloat const fMax = std::max({c.m_fR, c.m_fG, c.m_fB});
    xFloat const fMin = std::min({c.m_fR, c.m_fG, c.m_fB});
    xFloat const fLightness = (fMax + fMin) / 2.0f;
    xFloat const fDelta = fMax - fMin;
    xFloat fHue = 0.0f;
    xFloat fSaturation = 0.0f;
    if (fDelta > 0.0f)
    {
        fSaturation = fLightness > 0.5f ? fDelta / (2.0f - fMax - fMin) : fDelta / (fMax + fMin);
        if (fMax == c.m_fR)
            fHue = (c.m_fG - c.m_fB) / fDelta + (c.m_fG < c.m_fB ? 6.0f : 0.0f);
        else if (fMax == c.m_fG)
            fHue = (c.m_fB - c.m_fR) / fDelta + 2.0f;
        else
            fHue = (c.m_fR - c.m_fG) / fDelta + 4.0f;
        fHue /= 6.0f;
    }
    xCColor oResult = c;
    oResult.SetFromHSL(fHue, fSaturation, fLightness / 2.0f);
    return oResult;
}

// Empty vertical extent, zero rectangle.
template <class TBox>
TBox _xEmptyCellBox()
{
    if constexpr (std::is_same_v<TBox, xCBox3>)
        return xCBox3(xCVec3(0.0f, c_fFloatMax, 0.0f), xCVec3(0.0f, -c_fFloatMax, 0.0f));
    else
        return xCBox2::Null;
}
} // namespace

// ---------------------------------------------------------------------------
// Agents.

template <bool t_b3d>
void _xCTQuadTreeAgent<t_b3d>::UpdateBoundingAlignedBox(xCBox3 const& box)
{
    if constexpr (t_b3d)
        m_oBox = box;
    else
    {
        if (m_oBox.EqualsXZ(box))
            return;
        m_oBox.SetFromXZ(box);
    }
    m_pTree->_Refile(*this);
}

template <bool t_b3d>
void _xCTQuadTreeAgent<t_b3d>::UpdateBoundingBox(xCBox3 const& box, xCMatrix4 const& m)
{
    xCBox3 oBounds;
    oBounds.Transform(m, box.m_v3Min, box.m_v3Max);
    UpdateBoundingAlignedBox(oBounds);
}

template <bool t_b3d>
void _xCTQuadTreeAgent<t_b3d>::UpdateBoundingSphere(xCVec3 const& centre, xFloat radius)
{
    xCVec3 const vRadius(radius);
    UpdateBoundingAlignedBox(xCBox3(centre - vRadius, centre + vRadius));
}

template <bool t_b3d>
void _xCTQuadTreeAgent<t_b3d>::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const&) const
{
    xCImDrawOpt const oOpt(xCImDrawOpt::DefaultValues, m_bActive ? GetDebugColor() : _xHalveLightness(GetDebugColor()));
    if constexpr (t_b3d)
        renderer.DrawAABoxCorners(m_oBox.m_v3Min, m_oBox.m_v3Max, c_fAgentCornerSize, oOpt);
    else
        renderer.DrawAABoxCorners(xCVec3(_xMinX(m_oBox), -1.0f, _xMinZ(m_oBox)),
                                  xCVec3(_xMaxX(m_oBox), 1.0f, _xMaxZ(m_oBox)), c_fAgentCornerSize, oOpt);
}

template <bool t_b3d>
void _xCTQuadTreeAgent<t_b3d>::Activate()
{
    if (m_bActive)
        return;
    m_bActive = true;
    if (m_pCell)
        m_pCell->ActivateAgent(*this);
}

template <bool t_b3d>
void _xCTQuadTreeAgent<t_b3d>::Deactivate()
{
    if (!m_bActive)
        return;
    m_bActive = false;
    if (m_pCell)
        m_pCell->DeactivateAgent(*this);
}

// ---------------------------------------------------------------------------
// Cells.

template <bool t_b3d>
_xCTQuadTreeCell<t_b3d>::_xCTQuadTreeCell(xCTree& tree, _xCTQuadTreeCell* parent, xSQuadTreeQuarter::EType quarter)
    : m_pBoxGroups(&m_oLocalBoxes), m_oBox(_xEmptyCellBox<xCBox>()), m_pTree(&tree), m_pParent(parent), m_eQuarter(quarter)
{
    for (xFloat& f : m_oLocalBoxes.m_afMinX)
        f = std::numeric_limits<xFloat>::quiet_NaN();
}

template <bool t_b3d>
_xCTQuadTreeCell<t_b3d>::~_xCTQuadTreeCell()
{
    DestroySubCells();
    DestroyActiveAgentsLists();
    if (m_pBoxGroups != &m_oLocalBoxes)
        m_pTree->_DeleteBlock(m_pBoxGroups, m_uEntryCapacity / 4 * unsigned(sizeof(xSBoxGroup)));
}

template <bool t_b3d>
_xCTQuadTreeCell<t_b3d>* _xCTQuadTreeCell<t_b3d>::GetSubCell(xSQuadTreeQuarter::EType quarter) const
{
    if (!m_pSubCells || quarter >= xSQuadTreeQuarter::eNone)
        return nullptr;
    return &m_pSubCells[quarter];
}

template <bool t_b3d>
unsigned _xCTQuadTreeCell<t_b3d>::GetOwnAgentCount() const
{
    unsigned uCount = m_oInactiveAgents.GetCount();
    if (m_pActiveAgents)
        for (unsigned uType = 0; uType < m_pTree->GetTypeCount(); ++uType)
            uCount += m_pActiveAgents[uType].GetCount();
    return uCount;
}

template <bool t_b3d>
xCVec2 _xCTQuadTreeCell<t_b3d>::GetCenterXZ() const
{
    return xCVec2(m_fCentreX, m_fCentreZ);
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_SetRectXZ(xFloat minX, xFloat minZ, xFloat maxX, xFloat maxZ)
{
    _xSetRect(m_oBox, minX, minZ, maxX, maxZ);
    m_fCentreX = (_xMinX(m_oBox) + _xMaxX(m_oBox)) / 2.0f;
    m_fCentreZ = (_xMinZ(m_oBox) + _xMaxZ(m_oBox)) / 2.0f;
}

template <bool t_b3d>
_xCTQuadTreeCell<t_b3d>& _xCTQuadTreeCell<t_b3d>::FindCellUpward(_xCTQuadTreeCell& start, xCBox const& box)
{
    _xCTQuadTreeCell* pCell = &start;
    while (pCell->m_pParent && !_xHolds(pCell->m_oBox, box))
        pCell = pCell->m_pParent;
    return *pCell;
}

template <bool t_b3d>
_xCTQuadTreeCell<t_b3d>& _xCTQuadTreeCell<t_b3d>::FindCellDownward(_xCTQuadTreeCell& start, xCBox const& box)
{
    _xCTQuadTreeCell* pCell = &start;
    while (pCell->m_pSubCells)
    {
        xSQuadTreeQuarter::EType const eQuarter = xGetQuadQuater(box, pCell->GetCenterXZ());
        if (eQuarter == xSQuadTreeQuarter::eNone)
            break;
        pCell = &pCell->m_pSubCells[eQuarter];
    }
    return *pCell;
}

template <bool t_b3d>
_xCTQuadTreeCell<t_b3d>& _xCTQuadTreeCell<t_b3d>::FindAppropriateCell(_xCTQuadTreeCell& start, xCBox const& box)
{
    return FindCellDownward(FindCellUpward(start, box), box);
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::AddAgent(xCAgent& agent)
{
    // A split moves agents down without removing them first.
    if (agent.m_pCell && agent.m_bActive)
        agent.m_pCell->_DropEntry(agent);
    agent.m_pCell = this;
    if (agent.m_bActive)
    {
        m_pActiveAgents[agent.GetType()].AddHead(agent);
        _AddEntry(agent);
    }
    else
        m_oInactiveAgents.AddHead(agent);
    if constexpr (t_b3d)
        UpdateYBoundsAdd(agent.m_oBox.m_v3Min.m_fY, agent.m_oBox.m_v3Max.m_fY);
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::RemoveAgent(xCAgent& agent)
{
    if (agent.m_bActive)
    {
        m_pActiveAgents[agent.GetType()].Remove(agent);
        _DropEntry(agent);
    }
    else
        m_oInactiveAgents.Remove(agent);
    agent.m_pCell = nullptr;
    if constexpr (t_b3d)
        UpdateYBoundsRemoval();
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::ActivateAgent(xCAgent& agent)
{
    m_pActiveAgents[agent.GetType()].AddHead(agent);
    _AddEntry(agent);
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::DeactivateAgent(xCAgent& agent)
{
    _DropEntry(agent);
    m_oInactiveAgents.AddHead(agent);
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::CreateSubCells()
{
    if (m_pSubCells)
        return;
    m_pSubCells = m_pTree->_NewCells(4);
    xFloat const fMinX = _xMinX(m_oBox), fMinZ = _xMinZ(m_oBox), fMaxX = _xMaxX(m_oBox), fMaxZ = _xMaxZ(m_oBox);
    xCVec2 const vCentre = GetCenterXZ();
    xFloat const fCx = vCentre.m_fX, fCz = vCentre.m_fY;
    xFloat const aafRects[4][4] = {
        {fMinX, fMinZ, fCx, fCz}, {fMinX, fCz, fCx, fMaxZ}, {fCx, fMinZ, fMaxX, fCz}, {fCx, fCz, fMaxX, fMaxZ}};
    for (unsigned q = 0; q < 4; ++q)
    {
        _xCTQuadTreeCell& oSub = m_pSubCells[q];
        oSub.m_pParent = this;
        oSub.m_eQuarter = xSQuadTreeQuarter::EType(q);
        oSub._SetRectXZ(aafRects[q][0], aafRects[q][1], aafRects[q][2], aafRects[q][3]);
    }
    auto const MoveDown = [this, &vCentre](xCAgentList& list) {
        for (typename xCAgentList::xCIterator it(list); xCAgent* pAgent = it.Next();)
        {
            xSQuadTreeQuarter::EType const eQuarter = xGetQuadQuater(pAgent->m_oBox, vCentre);
            if (eQuarter != xSQuadTreeQuarter::eNone)
                m_pSubCells[eQuarter].AddAgent(*pAgent);
        }
    };
    for (unsigned uType = 0; uType < m_pTree->GetTypeCount(); ++uType)
        MoveDown(m_pActiveAgents[uType]);
    MoveDown(m_oInactiveAgents);
    if constexpr (t_b3d)
    {
        // Widened from empty, the new extents are exact. Left marked, they
        // would stop later marks from reaching this cell, which the running
        // Update is about to clear.
        for (unsigned q = 0; q < 4; ++q)
            m_pSubCells[q].m_bExtentToRecompute = false;
    }
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::DestroySubCells()
{
    if (!m_pSubCells)
        return;
    m_pTree->_DeleteCells(m_pSubCells, 4);
    m_pSubCells = nullptr;
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::CreateActiveAgentsLists()
{
    if (!m_pActiveAgents)
        _SetActiveAgentsLists(m_pTree->_NewActiveAgentsLists(), m_pTree->GetTypeCount());
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::DestroyActiveAgentsLists()
{
    if (!m_pActiveAgents)
        return;
    m_pTree->_DeleteActiveAgentsLists(m_pActiveAgents);
    m_pActiveAgents = nullptr;
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_SetActiveAgentsLists(xCAgentList* lists, unsigned)
{
    m_pActiveAgents = lists;
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::UpdateYBoundsAdd(xFloat minY, xFloat maxY) requires(t_b3d)
{
    // Some compilers instantiate constrained members with the class: keep the
    // 2-D instance empty.
    if constexpr (!t_b3d)
        return;
    else
    {
        m_bExtentChanged = true;
        for (_xCTQuadTreeCell* pCell = this; pCell; pCell = pCell->m_pParent)
        {
            bool bChanged = false;
            if (minY < pCell->m_oBox.m_v3Min.m_fY)
            {
                pCell->m_oBox.m_v3Min.m_fY = minY;
                bChanged = true;
            }
            if (maxY > pCell->m_oBox.m_v3Max.m_fY)
            {
                pCell->m_oBox.m_v3Max.m_fY = maxY;
                bChanged = true;
            }
            // A cell marked already has its ancestors marked: the next Update fixes them.
            if (!bChanged || pCell->m_bExtentToRecompute)
                return;
            pCell->m_bExtentToRecompute = true;
        }
    }
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::UpdateYBoundsRemoval() requires(t_b3d)
{
    m_bExtentChanged = true;
    for (_xCTQuadTreeCell* pCell = this; pCell && !pCell->m_bExtentToRecompute; pCell = pCell->m_pParent)
        pCell->m_bExtentToRecompute = true;
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_RecomputeExtent() requires(t_b3d)
{
    if constexpr (t_b3d)
    {
        xFloat fMinY = c_fFloatMax, fMaxY = -c_fFloatMax;
        auto const Extend = [&fMinY, &fMaxY](xCBox3 const& box) {
            fMinY = std::min(fMinY, box.m_v3Min.m_fY);
            fMaxY = std::max(fMaxY, box.m_v3Max.m_fY);
        };
        auto const ExtendByList = [&Extend](xCAgentList& list) {
            for (typename xCAgentList::xCIterator it(list); xCAgent* pAgent = it.Next();)
                Extend(pAgent->m_oBox);
        };
        ExtendByList(m_oInactiveAgents);
        for (unsigned uType = 0; uType < m_pTree->GetTypeCount(); ++uType)
            ExtendByList(m_pActiveAgents[uType]);
        if (m_pSubCells)
            for (unsigned q = 0; q < 4; ++q)
                Extend(m_pSubCells[q].m_oBox);
        m_oBox.m_v3Min.m_fY = fMinY;
        m_oBox.m_v3Max.m_fY = fMaxY;
        m_bExtentToRecompute = false;
    }
}

template <bool t_b3d>
unsigned _xCTQuadTreeCell<t_b3d>::_Update(unsigned depth)
{
    unsigned const uOwn = GetOwnAgentCount();
    unsigned uBelow = 0;
    if (m_pSubCells)
    {
        for (unsigned q = 0; q < 4; ++q)
            uBelow += m_pSubCells[q]._Update(depth + 1);
        if (uOwn <= c_uMergeCount && uBelow == 0)
            DestroySubCells();
    }
    else if (depth <= c_uDeepestSplitDepth && uOwn >= c_uSplitCount)
        CreateSubCells();
    if constexpr (t_b3d)
    {
        // Sub-cells come first, so a recomputed cell reads their fresh extents.
        if (m_bExtentToRecompute)
            _RecomputeExtent();
        m_bExtentChanged = false;
    }
    _TidyEntries();
    m_uTotalCount = uOwn + uBelow;
    return m_uTotalCount;
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_Bound(unsigned slot)
{
    xSBoxGroup const& g = m_pBoxGroups[slot / 4];
    unsigned const l = slot % 4;
    xFloat const fMinX = g.m_afMinX[l], fMinZ = g.m_afMinZ[l], fMaxX = g.m_afMaxX[l], fMaxZ = g.m_afMaxZ[l];
    xFloat const fCx = m_fCentreX;
    xSRect& r = fMinX < fCx && fMaxX >= fCx ? m_oAcrossXRect : m_oOthersRect;
    // A NaN widens nothing: its entry overlaps nothing either.
    r.m_fMinX = fMinX < r.m_fMinX ? fMinX : r.m_fMinX;
    r.m_fMinZ = fMinZ < r.m_fMinZ ? fMinZ : r.m_fMinZ;
    r.m_fMaxX = fMaxX > r.m_fMaxX ? fMaxX : r.m_fMaxX;
    r.m_fMaxZ = fMaxZ > r.m_fMaxZ ? fMaxZ : r.m_fMaxZ;
}

template <bool t_b3d>
bool _xCTQuadTreeCell<t_b3d>::_EntryMeets(xCBox const& q, unsigned slot) const
{
    xSBoxGroup const& g = m_pBoxGroups[slot / 4];
    unsigned const l = slot % 4;
    bool bMeets = _xMaxX(q) >= g.m_afMinX[l] && _xMaxZ(q) >= g.m_afMinZ[l] && g.m_afMaxX[l] >= _xMinX(q) &&
                  g.m_afMaxZ[l] >= _xMinZ(q);
    if constexpr (t_b3d)
        bMeets = bMeets && q.m_v3Max.m_fY >= g.m_afMinY[l] && g.m_afMaxY[l] >= q.m_v3Min.m_fY;
    return bMeets;
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_UpdateEntry(xCAgent& agent)
{
    ++m_pTree->m_u64EntryChanges;
    xSBoxGroup& g = m_pBoxGroups[agent.m_uSlot / 4];
    unsigned const l = agent.m_uSlot % 4;
    xCBox const& b = agent.m_oBox;
    g.m_afMinX[l] = _xMinX(b);
    g.m_afMinZ[l] = _xMinZ(b);
    g.m_afMaxX[l] = _xMaxX(b);
    g.m_afMaxZ[l] = _xMaxZ(b);
    if constexpr (t_b3d)
    {
        g.m_afMinY[l] = b.m_v3Min.m_fY;
        g.m_afMaxY[l] = b.m_v3Max.m_fY;
    }
    _Bound(agent.m_uSlot);
    // Its rectangle still holds the old box.
    m_bRectsLoose = true;
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_AddEntry(xCAgent& agent)
{
    if (m_uEntryCount == m_uEntryCapacity)
    {
        if (m_uHoleCount * 2 >= m_uEntryCount && m_uHoleCount > 0 && m_pTree->m_uWalks == 0)
            _TidyEntries();
        else
        {
            // Capacities are multiples of four: whole groups.
            unsigned const uCapacity = m_uEntryCapacity * 2;
            auto* const pGroups = static_cast<xSBoxGroup*>(
                m_pTree->_NewBlock(uCapacity / 4 * unsigned(sizeof(xSBoxGroup)), c_uBoxGroupsAlignment));
            xFloat const fNaN = std::numeric_limits<xFloat>::quiet_NaN();
            for (unsigned i = 0; i < uCapacity / 4; ++i)
                for (unsigned l = 0; l < 4; ++l)
                    pGroups[i].m_afMinX[l] = fNaN;
            std::memcpy(static_cast<void*>(pGroups), m_pBoxGroups, m_uEntryCapacity / 4 * sizeof(xSBoxGroup));
            if (m_pBoxGroups != &m_oLocalBoxes)
                m_pTree->_DeleteBlock(m_pBoxGroups, m_uEntryCapacity / 4 * unsigned(sizeof(xSBoxGroup)));
            m_pBoxGroups = pGroups;
            for (unsigned i = 0; i < m_uEntryCount; ++i)
                if (xCAgent* const pAgent = _EntryAgent(i))
                    pAgent->m_pEntriesHint = pGroups;
            m_uEntryCapacity = uCapacity;
        }
    }
    agent.m_uSlot = m_uEntryCount++;
    // Entries held in the cell itself come with the cell's own lines.
    agent.m_pEntriesHint = m_pBoxGroups == &m_oLocalBoxes ? nullptr : m_pBoxGroups;
    _EntryType(agent.m_uSlot) = agent.GetType();
    _EntryAgent(agent.m_uSlot) = &agent;
    m_uTypeMask |= 1u << std::min(agent.GetType(), 31u);
    bool const bLoose = m_bRectsLoose;
    _UpdateEntry(agent);
    m_bRectsLoose = bLoose;
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_DropEntry(xCAgent& agent)
{
    ++m_pTree->m_u64EntryChanges;
    m_pBoxGroups[agent.m_uSlot / 4].m_afMinX[agent.m_uSlot % 4] = std::numeric_limits<xFloat>::quiet_NaN();
    _EntryAgent(agent.m_uSlot) = nullptr;
    ++m_uHoleCount;
    m_bRectsLoose = true;
    // Trailing holes go at once, unless a traversal may still read their slots.
    if (m_pTree->m_uWalks == 0)
        while (m_uEntryCount > 0 && !_EntryAgent(m_uEntryCount - 1))
        {
            --m_uEntryCount;
            --m_uHoleCount;
        }
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_TidyEntries()
{
    if (m_pTree->m_uWalks != 0 || (!m_bRectsLoose && m_uHoleCount == 0))
        return;
    m_oAcrossXRect = xSRect();
    m_oOthersRect = xSRect();
    m_uTypeMask = 0;
    unsigned uKept = 0;
    for (unsigned i = 0; i < m_uEntryCount; ++i)
    {
        xCAgent* const pAgent = _EntryAgent(i);
        if (!pAgent)
            continue;
        if (uKept != i)
        {
            xSBoxGroup const& from = m_pBoxGroups[i / 4];
            xSBoxGroup& to = m_pBoxGroups[uKept / 4];
            unsigned const f = i % 4, t = uKept % 4;
            to.m_afMinX[t] = from.m_afMinX[f];
            to.m_afMinZ[t] = from.m_afMinZ[f];
            to.m_afMaxX[t] = from.m_afMaxX[f];
            to.m_afMaxZ[t] = from.m_afMaxZ[f];
            if constexpr (t_b3d)
            {
                to.m_afMinY[t] = from.m_afMinY[f];
                to.m_afMaxY[t] = from.m_afMaxY[f];
            }
            _EntryType(uKept) = _EntryType(i);
            _EntryAgent(uKept) = pAgent;
            pAgent->m_uSlot = uKept;
        }
        m_uTypeMask |= 1u << std::min(_EntryType(uKept), 31u);
        _Bound(uKept);
        ++uKept;
    }
    for (unsigned i = uKept; i < m_uEntryCount; ++i)
        m_pBoxGroups[i / 4].m_afMinX[i % 4] = std::numeric_limits<xFloat>::quiet_NaN();
    m_uEntryCount = uKept;
    m_uHoleCount = 0;
    m_bRectsLoose = false;
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_MoveEntriesToHeap()
{
    xCHugePageHeap const* const pHeap = m_pTree->m_pLargeHeap;
    if (m_pBoxGroups == &m_oLocalBoxes || !pHeap || !pHeap->Owns(m_pBoxGroups))
        return;
    unsigned const uBytes = m_uEntryCapacity / 4 * unsigned(sizeof(xSBoxGroup));
    auto* const pGroups = static_cast<xSBoxGroup*>(xCBasicAllocator::Allocate(uBytes, c_uBoxGroupsAlignment));
    std::memcpy(static_cast<void*>(pGroups), m_pBoxGroups, uBytes);
    m_pTree->_DeleteBlock(m_pBoxGroups, uBytes);
    m_pBoxGroups = pGroups;
    for (unsigned i = 0; i < m_uEntryCount; ++i)
        if (xCAgent* const pAgent = _EntryAgent(i))
            pAgent->m_pEntriesHint = pGroups;
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_ScanEntries(xCTraverser& traverser, xUInt32 type, unsigned from)
{
    // Downward from the newest: the list's order from its head. Entries added
    // by a callback lie above from and are not reached; the block may move.
    for (unsigned i = from; i-- > 0;)
        if (_EntryMeets(traverser.m_oQueryBox, i) && _EntryType(i) == type &&
            _EntryAgent(i) != traverser.m_pQueryAgent)
            traverser.m_pCallback(traverser, *_EntryAgent(i));
}

template <bool t_b3d>
[[gnu::always_inline]] inline void _xCTQuadTreeCell<t_b3d>::_VisitLists(xCTraverser& traverser)
{
    // The rectangles hold every entry, and never a NaN: each lane tests one
    // side of both (borders touching count), the other bound of a lane holding
    // for any rectangle. Most visits end here, without a call.
    xCBox const& q = traverser.m_oQueryBox;
    xFloat const fInf = std::numeric_limits<xFloat>::infinity();
    xTFloat4 const vBelow{_xMaxX(q), _xMaxZ(q), fInf, fInf};
    xTFloat4 const vAbove{-fInf, -fInf, _xMinX(q), _xMinZ(q)};
    xTFloat4 const vAcross = _xLoadRect(m_oAcrossXRect);
    xTFloat4 const vOthers = _xLoadRect(m_oOthersRect);
    unsigned const uAcross = _xLaneBits((vAcross <= vBelow) & (vAcross >= vAbove));
    unsigned const uOthers = _xLaneBits((vOthers <= vBelow) & (vOthers >= vAbove));
    if (uAcross == 0xFu || uOthers == 0xFu)
        _VisitEntries(traverser);
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_VisitEntries(xCTraverser& traverser)
{
    xCBox const& q = traverser.m_oQueryBox;
    // One pass finds the overlapping entries of every type, newest first,
    // four at a time.
    unsigned auSlots[c_uLocalHits + 4];
    unsigned uHits = 0;
    xTFloat4 const vQMinX = _xSplat(_xMinX(q)), vQMinZ = _xSplat(_xMinZ(q));
    xTFloat4 const vQMaxX = _xSplat(_xMaxX(q)), vQMaxZ = _xSplat(_xMaxZ(q));
    // The query's own entry, where it lies here, reports nothing: its lane is
    // dropped, so it costs no read of the types and agents. An active placed
    // agent's slot holds it until an entry changes.
    xCAgent const* const pQuery = traverser.m_pQueryAgent;
    unsigned uOwnGroup = ~0u, uOwnKept = 0xFu;
    if (pQuery && pQuery->m_pCell == this && pQuery->m_bActive)
    {
        uOwnGroup = pQuery->m_uSlot / 4;
        uOwnKept = 0xFu & ~(1u << (pQuery->m_uSlot % 4));
    }
    for (unsigned uGroup = (m_uEntryCount + 3) / 4; uGroup-- > 0 && uHits < c_uLocalHits;)
    {
        xSBoxGroup const& g = m_pBoxGroups[uGroup];
        xTMask4 vMeets = (_xLoad(g.m_afMinX) <= vQMaxX) & (_xLoad(g.m_afMinZ) <= vQMaxZ) &
                         (_xLoad(g.m_afMaxX) >= vQMinX) & (_xLoad(g.m_afMaxZ) >= vQMinZ);
        if constexpr (t_b3d)
            vMeets &= (_xLoad(g.m_afMinY) <= _xSplat(q.m_v3Max.m_fY)) & (_xLoad(g.m_afMaxY) >= _xSplat(q.m_v3Min.m_fY));
        unsigned const uLanes = _xLaneBits(vMeets) & (uGroup == uOwnGroup ? uOwnKept : 0xFu);
        // Four slots are written, the hits kept, without a branch: the array
        // has room for four past the limit.
        xTUInt4 vLanes;
        std::memcpy(&vLanes, c_oLaneOrder.m_auLanes[uLanes], sizeof(vLanes));
        vLanes += uGroup * 4;
        std::memcpy(auSlots + uHits, &vLanes, sizeof(vLanes));
        uHits += c_oLaneOrder.m_auCounts[uLanes];
    }
    bool bScan = uHits >= c_uLocalHits;
    if (uHits == 0)
        return;
    unsigned const uTypeCount = traverser.m_pTree->GetTypeCount();
    xCTVector<xUInt32> const& vuFilter = traverser.GetTypeFilter();
    bool const bAllTypes = vuFilter.IsEmpty();
    // By index: a callback may change the filter.
    for (unsigned uIndex = 0; bAllTypes ? uIndex < uTypeCount : uIndex < vuFilter.GetCount(); ++uIndex)
    {
        xUInt32 const uType = bAllTypes ? uIndex : vuFilter[uIndex];
        if (uType >= uTypeCount || !(m_uTypeMask & (1u << std::min(uType, 31u))))
            continue;
        if (bScan)
        {
            _ScanEntries(traverser, uType, m_uEntryCount);
            continue;
        }
        xUInt64 const u64Changes = traverser.m_pTree->m_u64EntryChanges;
        for (unsigned h = 0; h < uHits; ++h)
        {
            unsigned const uSlot = auSlots[h];
            xCAgent* const pAgent = _EntryAgent(uSlot);
            if (_EntryType(uSlot) != uType || pAgent == traverser.m_pQueryAgent)
                continue;
            traverser.m_pCallback(traverser, *pAgent);
            // The callback changed some entries: the rest is read as it stands.
            if (traverser.m_pTree->m_u64EntryChanges != u64Changes)
            {
                _ScanEntries(traverser, uType, uSlot);
                bScan = true;
                break;
            }
        }
    }
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_NoteMeetingAncestors()
{
    xCBox const& oRoot = m_pTree->m_oRoot.m_oBox;
    xFloat const fInf = std::numeric_limits<xFloat>::infinity();
    xFloat const fMinX = _xMinX(m_oBox), fMinZ = _xMinZ(m_oBox), fMaxX = _xMaxX(m_oBox), fMaxZ = _xMaxZ(m_oBox);
    // Sub-cells copy their parent's sides exactly: equality finds the root's.
    xSRect oReach;
    oReach.m_fMinX = fMinX == _xMinX(oRoot) ? -fInf : fMinX;
    oReach.m_fMinZ = fMinZ == _xMinZ(oRoot) ? -fInf : fMinZ;
    oReach.m_fMaxX = fMaxX == _xMaxX(oRoot) ? fInf : fMaxX;
    oReach.m_fMaxZ = fMaxZ == _xMaxZ(oRoot) ? fInf : fMaxZ;
    auto const Meets = [&oReach](xSRect const& r) {
        return oReach.m_fMaxX >= r.m_fMinX && oReach.m_fMaxZ >= r.m_fMinZ && r.m_fMaxX >= oReach.m_fMinX &&
               r.m_fMaxZ >= oReach.m_fMinZ;
    };
    unsigned uCount = 0;
    for (_xCTQuadTreeCell* pCell = m_pParent; pCell; pCell = pCell->m_pParent)
    {
        if (!Meets(pCell->m_oAcrossXRect) && !Meets(pCell->m_oOthersRect))
            continue;
        if (uCount == c_uNotedAncestors)
        {
            ++uCount;
            break;
        }
        m_apNotedAncestors[uCount++] = pCell;
    }
    m_uNotedAncestors = uCount;
    m_u64AncestorsAt = m_pTree->m_u64EntryChanges + 1;
}

namespace
{
// Every cache line from one byte up to (not including) another.
inline void _xPrefetchRange(void const* from, void const* to)
{
    char const* const pFrom = static_cast<char const*>(from);
    char const* const pTo = static_cast<char const*>(to);
    for (char const* p = pFrom; p < pTo; p += 64)
        __builtin_prefetch(p);
    __builtin_prefetch(pTo - 1);
}
} // namespace

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_Prefetch() const
{
    // The first line, then the first entries.
    __builtin_prefetch(&m_oAcrossXRect);
    _xPrefetchRange(&m_oLocalBoxes, &m_oLocalBoxes + 1);
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_PrefetchBlock() const
{
    if (m_pBoxGroups == &m_oLocalBoxes || m_uEntryCount == 0)
        return;
    // The newest entries, which a visit reads first.
    unsigned const uGroups = (m_uEntryCount + 3) / 4;
    unsigned const uFrom = uGroups > c_uPrefetchGroups ? uGroups - c_uPrefetchGroups : 0;
    _xPrefetchRange(m_pBoxGroups + uFrom, m_pBoxGroups + uGroups);
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_PrefetchAll() const
{
    // From the first rectangle to the first entries.
    _xPrefetchRange(&m_oAcrossXRect, &m_oLocalBoxes + 1);
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_PrefetchNotedAncestors(xCTree const& tree) const
{
    // Their lines come in while this cell and its sub-cells are visited.
    if (m_u64AncestorsAt != tree.m_u64EntryChanges + 1 || m_uNotedAncestors > c_uNotedAncestors)
        return;
    for (unsigned i = 0; i < m_uNotedAncestors; ++i)
        m_apNotedAncestors[i]->_Prefetch();
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_VisitAncestors(xCTraverser& traverser)
{
    xCTree& oTree = *traverser.m_pTree;
    if (m_u64AncestorsAt != oTree.m_u64EntryChanges + 1)
        _NoteMeetingAncestors();
    // The parent lies on a line the noted walk does not read.
    _xCTQuadTreeCell* pWalk = nullptr;
    if (m_uNotedAncestors > c_uNotedAncestors)
        pWalk = m_pParent;
    else
    {
        unsigned const uCount = m_uNotedAncestors;
        // Independent loads: start them all before the visits need them.
        for (unsigned i = 0; i < uCount; ++i)
            m_apNotedAncestors[i]->_Prefetch();
        // Then the blocks of the busy ones, whose addresses come with those lines.
        for (unsigned i = 0; i < uCount; ++i)
            m_apNotedAncestors[i]->_PrefetchBlock();
        xUInt64 const u64Changes = oTree.m_u64EntryChanges;
        unsigned i = 0;
        for (; i < uCount; ++i)
        {
            _xCTQuadTreeCell* const pCell = m_apNotedAncestors[i];
            pCell->_VisitLists(traverser);
            // A callback changed some entries: the cells above are read as they stand.
            if (oTree.m_u64EntryChanges != u64Changes)
            {
                pWalk = pCell->m_pParent;
                break;
            }
        }
        if (i == uCount)
            return;
    }
    for (_xCTQuadTreeCell* pCell = pWalk; pCell; pCell = pCell->m_pParent)
        pCell->_VisitLists(traverser);
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_VisitDownward(xCTraverser& traverser)
{
    // Everything below a high quarter starts at or above the centre line and
    // everything below a low one ends under it, wherever the root lies: a
    // quarter the query box cannot reach across the line holds no overlap.
    xCVec2 const vCentre = GetCenterXZ();
    xCBox const& q = traverser.m_oQueryBox;
    bool const abReachX[2] = {_xMinX(q) < vCentre.m_fX, _xMaxX(q) >= vCentre.m_fX};
    bool const abReachZ[2] = {_xMinZ(q) < vCentre.m_fY, _xMaxZ(q) >= vCentre.m_fY};
    bool abReach[4];
    for (unsigned uQuarter = 0; uQuarter < 4; ++uQuarter)
        abReach[uQuarter] = abReachX[uQuarter >> 1] && abReachZ[uQuarter & 1];
    _PrefetchBlock();
    // The sub-cells' lines come in while this cell's lists are read.
    if (m_pSubCells)
        for (unsigned uQuarter = 0; uQuarter < 4; ++uQuarter)
            if (abReach[uQuarter])
                m_pSubCells[uQuarter]._Prefetch();
    _VisitLists(traverser);
    // Read again: a callback may have reshaped the tree.
    if (!m_pSubCells)
        return;
    for (unsigned uQuarter = 0; uQuarter < 4; ++uQuarter)
        if (abReach[uQuarter])
            m_pSubCells[uQuarter]._VisitDownward(traverser);
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_DebugDraw(xCImRenderer const& renderer, unsigned depth) const
{
    if constexpr (t_b3d)
    {
        if (m_oBox.m_v3Max.m_fY - m_oBox.m_v3Min.m_fY <= 0.0f)
            renderer.DrawAABox(xCVec3(_xMinX(m_oBox), -0.1f, _xMinZ(m_oBox)),
                               xCVec3(_xMaxX(m_oBox), 0.1f, _xMaxZ(m_oBox)), xCImDrawOpt(xColors::Gray));
        else
            renderer.DrawAABox(m_oBox, xCImDrawOpt(xColors::LightGray));
    }
    else
    {
        xFloat const fDepth = xFloat(depth);
        renderer.DrawAABox(xCVec3(_xMinX(m_oBox), -fDepth * 0.5f, _xMinZ(m_oBox)),
                           xCVec3(_xMaxX(m_oBox), fDepth * 0.5f + 10.0f, _xMaxZ(m_oBox)),
                           xCImDrawOpt(xColors::LightGray));
    }
    if (m_pSubCells)
        for (unsigned q = 0; q < 4; ++q)
            m_pSubCells[q]._DebugDraw(renderer, depth + 1);
}

// ---------------------------------------------------------------------------
// Traversers.

template <bool t_b3d>
void _xCTQuadTreeTraverser<t_b3d>::TraverseAgentNearbies(xFCallback callback, xIPartitioningAgent const& agent,
                                                         void* userData)
{
    xCAgent const& oQuery = static_cast<xCAgent const&>(agent);
    // An unplaced query agent has no box to look around.
    if (!m_pTree || !callback || !oQuery.GetCell())
        return;
    m_pCallback = callback;
    m_pUserData = userData;
    xCTree& oTree = *m_pTree;
    if constexpr (t_b3d)
        ++oTree.m_uTraversals;
    else
        oTree.m_uTraversals = 1;
    m_oQueryBox = oQuery.GetBox();
    m_pQueryAgent = &oQuery;
    ++oTree.m_uWalks;

    _xCTQuadTreeCell<t_b3d>* const pStart = oQuery.GetCell();
    // The cell's first entries, with its lines rather than after them.
    if (oQuery.m_pEntriesHint)
        _xPrefetchRange(oQuery.m_pEntriesHint, static_cast<char const*>(oQuery.m_pEntriesHint) + c_uHintedBytes);
    pStart->_PrefetchAll();
    pStart->_PrefetchNotedAncestors(oTree);
    pStart->_VisitDownward(*this);
    pStart->_VisitAncestors(*this);

    --oTree.m_uWalks;
    m_oQueryBox = xCBox::MinFloat;
    m_pQueryAgent = nullptr;
    if constexpr (t_b3d)
    {
        m_pCallback = nullptr;
        m_pUserData = nullptr;
        --oTree.m_uTraversals;
    }
    else
        oTree.m_uTraversals = 0;
}

// ---------------------------------------------------------------------------
// Trees.

template <bool t_b3d>
_xCTQuadTree<t_b3d>::_xCTQuadTree(unsigned int typeCount)
    : m_uTypeCount(typeCount), m_oAgentsPool(sizeof(xCAgent)),
      m_oListsPool(unsigned(std::max(1u, typeCount) * sizeof(xCAgentList))),
      m_oRoot(*this, nullptr, xSQuadTreeQuarter::eNone)
{
    m_oRoot.CreateActiveAgentsLists();
}

template <bool t_b3d>
_xCTQuadTree<t_b3d>::~_xCTQuadTree()
{
    m_oRoot.DestroySubCells();
    m_oRoot.DestroyActiveAgentsLists();
    m_oAgentsPool.Clear();
    m_oListsPool.Clear();
}

template <bool t_b3d>
void _xCTQuadTree<t_b3d>::SetRootBounding(xCBox2 const& rect)
{
    // Cells note their ancestors against the root's sides.
    ++m_u64EntryChanges;
    m_oRoot.m_oBox = _xEmptyCellBox<xCBox>();
    m_oRoot._SetRectXZ(rect.m_v2Min.m_fX, rect.m_v2Min.m_fY, rect.m_v2Max.m_fX, rect.m_v2Max.m_fY);
}

template <bool t_b3d>
xIPartitioningAgent* _xCTQuadTree<t_b3d>::CreateAgent(unsigned int type, xIPartitioningAgent* source)
{
    void* const pBlock =
        t_b3d ? xCBasicAllocator::Allocate(sizeof(xCAgent), alignof(xCAgent)) : m_oAgentsPool.Allocate();
    xCAgent* const pAgent = ::new (pBlock) xCAgent(*this, type);
    ++m_uAgentCount;
    xCAgent* const pSource = static_cast<xCAgent*>(source);
    // A source never placed has no place to share: the agent waits for its box.
    if (pSource && pSource->m_pCell)
    {
        pAgent->m_oBox = pSource->m_oBox;
        pSource->m_pCell->AddAgent(*pAgent);
    }
    else
        m_oUnplacedAgents.AddHead(*pAgent);
    return pAgent;
}

template <bool t_b3d>
void _xCTQuadTree<t_b3d>::DestroyAgent(xIPartitioningAgent& agent)
{
    xCAgent& oAgent = static_cast<xCAgent&>(agent);
    --m_uAgentCount;
    if (oAgent.m_pCell)
        oAgent.m_pCell->RemoveAgent(oAgent);
    else
        m_oUnplacedAgents.Remove(oAgent);
    oAgent.~xCAgent();
    if constexpr (t_b3d)
        xCBasicAllocator::Deallocate(&oAgent);
    else
        m_oAgentsPool.Deallocate(&oAgent);
}

template <bool t_b3d>
xIPartitioningTraverser* _xCTQuadTree<t_b3d>::CreateTraverser()
{
    void* const pBlock = xCBasicAllocator::Allocate(sizeof(xCTraverser), alignof(xCTraverser));
    return ::new (pBlock) xCTraverser(this);
}

template <bool t_b3d>
void _xCTQuadTree<t_b3d>::DestroyTraverser(xIPartitioningTraverser& traverser)
{
    xCTraverser& oTraverser = static_cast<xCTraverser&>(traverser);
    oTraverser.m_pTree = nullptr;
    oTraverser.~xCTraverser();
    xCBasicAllocator::Deallocate(&oTraverser);
}

template <bool t_b3d>
void _xCTQuadTree<t_b3d>::Update()
{
    m_oRoot._Update(0);
}

template <bool t_b3d>
void _xCTQuadTree<t_b3d>::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const&) const
{
    m_oRoot._DebugDraw(renderer, 0);
}

template <bool t_b3d>
void _xCTQuadTree<t_b3d>::Clear()
{
    m_oRoot.DestroySubCells();
    // The last block out gives the regions back.
    m_oRoot._MoveEntriesToHeap();
}

template <bool t_b3d>
typename _xCTQuadTree<t_b3d>::xCCell* _xCTQuadTree<t_b3d>::_NewCells(unsigned count)
{
    // At the cells' alignment, which the pools do not give.
    void* const pBlock = _NewBlock(count * unsigned(sizeof(xCCell)), alignof(xCCell));
    xCCell* const pCells = static_cast<xCCell*>(pBlock);
    for (unsigned i = 0; i < count; ++i)
    {
        ::new (static_cast<void*>(pCells + i)) xCCell(*this, nullptr, xSQuadTreeQuarter::eNone);
        pCells[i].CreateActiveAgentsLists();
    }
    return pCells;
}

template <bool t_b3d>
void _xCTQuadTree<t_b3d>::_DeleteCells(xCCell* cells, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
        cells[i].~xCCell();
    _DeleteBlock(cells, count * unsigned(sizeof(xCCell)));
}

template <bool t_b3d>
void* _xCTQuadTree<t_b3d>::_NewBlock(unsigned size, unsigned alignment)
{
    static_assert(alignof(xCCell) <= xCHugePageHeap::c_uAlignment &&
                  c_uBoxGroupsAlignment <= xCHugePageHeap::c_uAlignment);
    // A small tree keeps the heap's blocks: a region would mostly stay empty.
    if (m_uAgentCount < c_uLargeTreeAgents || !xCHugePageHeap::AreRegionsAllowed())
        return xCBasicAllocator::Allocate(size, alignment);
    if (!m_pLargeHeap)
    {
        void* const pHeap = xCBasicAllocator::Allocate(sizeof(xCHugePageHeap), alignof(xCHugePageHeap));
        if (!pHeap)
            return xCBasicAllocator::Allocate(size, alignment);
        m_pLargeHeap = ::new (pHeap) xCHugePageHeap();
    }
    if (void* const pBlock = m_pLargeHeap->Allocate(size))
        return pBlock;
    _DropLargeHeapIfEmpty();
    return xCBasicAllocator::Allocate(size, alignment);
}

template <bool t_b3d>
void _xCTQuadTree<t_b3d>::_DeleteBlock(void* block, unsigned size)
{
    if (!m_pLargeHeap || !m_pLargeHeap->Owns(block))
    {
        xCBasicAllocator::Deallocate(block);
        return;
    }
    m_pLargeHeap->Deallocate(block, size);
    _DropLargeHeapIfEmpty();
}

template <bool t_b3d>
void _xCTQuadTree<t_b3d>::_DropLargeHeapIfEmpty()
{
    if (!m_pLargeHeap || m_pLargeHeap->GetBlockCount() != 0)
        return;
    m_pLargeHeap->~xCHugePageHeap();
    xCBasicAllocator::Deallocate(m_pLargeHeap);
    m_pLargeHeap = nullptr;
}

template <bool t_b3d>
unsigned _xCTQuadTree<t_b3d>::GetHugePageRegionCount() const
{
    return m_pLargeHeap ? m_pLargeHeap->GetRegionCount() : 0;
}

template <bool t_b3d>
typename _xCTQuadTree<t_b3d>::xCAgentList* _xCTQuadTree<t_b3d>::_NewActiveAgentsLists()
{
    if (m_uTypeCount == 0)
        return nullptr;
    void* const pBlock =
        t_b3d ? xCBasicAllocator::Allocate(m_uTypeCount * unsigned(sizeof(xCAgentList)), alignof(xCAgentList))
              : m_oListsPool.Allocate();
    xCAgentList* const pLists = static_cast<xCAgentList*>(pBlock);
    for (unsigned i = 0; i < m_uTypeCount; ++i)
        ::new (static_cast<void*>(pLists + i)) xCAgentList();
    return pLists;
}

template <bool t_b3d>
void _xCTQuadTree<t_b3d>::_DeleteActiveAgentsLists(xCAgentList* lists)
{
    if (!lists)
        return;
    for (unsigned i = 0; i < m_uTypeCount; ++i)
        lists[i].~xCAgentList();
    if constexpr (t_b3d)
        xCBasicAllocator::Deallocate(lists);
    else
        m_oListsPool.Deallocate(lists);
}

template <bool t_b3d>
void _xCTQuadTree<t_b3d>::_PlaceAgent(xCAgent& agent)
{
    m_oUnplacedAgents.Remove(agent);
    xCCell::FindCellDownward(m_oRoot, agent.m_oBox).AddAgent(agent);
}

template <bool t_b3d>
void _xCTQuadTree<t_b3d>::_Refile(xCAgent& agent)
{
    if (!agent.m_pCell)
    {
        _PlaceAgent(agent);
        return;
    }
    xCCell& oCell = xCCell::FindAppropriateCell(*agent.m_pCell, agent.m_oBox);
    if (&oCell != agent.m_pCell)
    {
        agent.m_pCell->RemoveAgent(agent);
        oCell.AddAgent(agent);
        return;
    }
    if (agent.m_bActive)
        oCell._UpdateEntry(agent);
    if constexpr (t_b3d)
        oCell.UpdateYBoundsAdd(agent.m_oBox.m_v3Min.m_fY, agent.m_oBox.m_v3Max.m_fY);
}

template class _xCTQuadTreeAgent<false>;
template class _xCTQuadTreeAgent<true>;
template class _xCTQuadTreeCell<false>;
template class _xCTQuadTreeCell<true>;
template class _xCTQuadTreeTraverser<false>;
template class _xCTQuadTreeTraverser<true>;
template class _xCTQuadTree<false>;
template class _xCTQuadTree<true>;
