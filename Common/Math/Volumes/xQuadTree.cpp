// The quad-trees' cells, agents, traversers and reshaping, for both the 2-D
// and the 3-D tree.
#include "Common/Math/Volumes/xQuadTree.h"

#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"

#include <algorithm>
#include <cmath>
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
// Smaller active lists are always walked.
constexpr unsigned c_uIndexedListCount = 4;
// Sorted views kept on the stack of a visit; more go to the heap.
constexpr unsigned c_uLocalCandidates = 32;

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

template <class TBox>
bool _xOverlapsXZ(TBox const& q, TBox const& a)
{
    return _xMaxX(q) >= _xMinX(a) && _xMaxZ(q) >= _xMinZ(a) && _xMaxX(a) >= _xMinX(q) && _xMaxZ(a) >= _xMinZ(q);
}

// Borders touching count.
bool _xOverlaps(xCBox2 const& q, xCBox2 const& a)
{
    return _xOverlapsXZ(q, a);
}
bool _xOverlaps(xCBox3 const& q, xCBox3 const& a)
{
    return _xOverlapsXZ(q, a) && q.m_v3Max.m_fY >= a.m_v3Min.m_fY && a.m_v3Max.m_fY >= q.m_v3Min.m_fY;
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
    : m_pTree(&tree), m_pParent(parent), m_oBox(_xEmptyCellBox<xCBox>()), m_eQuarter(quarter)
{
}

template <bool t_b3d>
_xCTQuadTreeCell<t_b3d>::~_xCTQuadTreeCell()
{
    DestroySubCells();
    DestroyActiveAgentsLists();
    delete[] m_pIndexes;
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_Changed()
{
    ++m_u64Version;
    ++m_pTree->m_u64Changes;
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
    return xCVec2((_xMinX(m_oBox) + _xMaxX(m_oBox)) / 2.0f, (_xMinZ(m_oBox) + _xMaxZ(m_oBox)) / 2.0f);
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
    _Changed();
    agent.m_u64Stamp = ++m_pTree->m_u64Stamps;
    agent.m_pCell = this;
    if (agent.m_bActive)
        m_pActiveAgents[agent.GetType()].AddHead(agent);
    else
        m_oInactiveAgents.AddHead(agent);
    if constexpr (t_b3d)
        UpdateYBoundsAdd(agent.m_oBox.m_v3Min.m_fY, agent.m_oBox.m_v3Max.m_fY);
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::RemoveAgent(xCAgent& agent)
{
    _Changed();
    if (agent.m_bActive)
        m_pActiveAgents[agent.GetType()].Remove(agent);
    else
        m_oInactiveAgents.Remove(agent);
    agent.m_pCell = nullptr;
    if constexpr (t_b3d)
        UpdateYBoundsRemoval();
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::ActivateAgent(xCAgent& agent)
{
    _Changed();
    agent.m_u64Stamp = ++m_pTree->m_u64Stamps;
    m_pActiveAgents[agent.GetType()].AddHead(agent);
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::DeactivateAgent(xCAgent& agent)
{
    _Changed();
    agent.m_u64Stamp = ++m_pTree->m_u64Stamps;
    m_oInactiveAgents.AddHead(agent);
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::CreateSubCells()
{
    if (m_pSubCells)
        return;
    _Changed();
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
        _xSetRect(oSub.m_oBox, aafRects[q][0], aafRects[q][1], aafRects[q][2], aafRects[q][3]);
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
    m_uTotalCount = uOwn + uBelow;
    return m_uTotalCount;
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_WalkList(xCTraverser& traverser, xCAgentList& list, xUInt64 stamp)
{
    for (typename xCAgentList::xCIterator it(list); xCAgent* pAgent = it.Next();)
        if (pAgent->m_u64Stamp < stamp && pAgent != traverser.m_pQueryAgent &&
            _xOverlaps(traverser.m_oQueryBox, pAgent->m_oBox))
            traverser.m_pCallback(traverser, *pAgent);
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_BuildIndex(xSListIndex& index, xCAgentList& list)
{
    index.m_vAcrossX.Clear();
    index.m_vOthers.Clear();
    index.m_fAcrossXExtent = 0.0f;
    index.m_fOthersExtent = 0.0f;
    index.m_fAcrossXMinX = index.m_fOthersMinZ = c_fFloatMax;
    index.m_fAcrossXMaxX = index.m_fOthersMaxZ = -c_fFloatMax;
    index.m_bUnsortable = false;
    xFloat const fCx = GetCenterXZ().m_fX;
    for (typename xCAgentList::xCIterator it(list); xCAgent* pAgent = it.Next();)
    {
        xCBox const& b = pAgent->m_oBox;
        xSIndexEntry const oEntry{_xMinX(b), _xMinZ(b), _xMaxX(b), _xMaxZ(b), pAgent->m_u64Stamp, pAgent};
        if (oEntry.m_fMinX != oEntry.m_fMinX || oEntry.m_fMinZ != oEntry.m_fMinZ || oEntry.m_fMaxX != oEntry.m_fMaxX ||
            oEntry.m_fMaxZ != oEntry.m_fMaxZ)
            index.m_bUnsortable = true;
        if (oEntry.m_fMinX < fCx && oEntry.m_fMaxX >= fCx)
        {
            index.m_fAcrossXExtent = std::max(index.m_fAcrossXExtent, oEntry.m_fMaxZ - oEntry.m_fMinZ);
            index.m_fAcrossXMinX = std::min(index.m_fAcrossXMinX, oEntry.m_fMinX);
            index.m_fAcrossXMaxX = std::max(index.m_fAcrossXMaxX, oEntry.m_fMaxX);
            index.m_vAcrossX.AddCopy(oEntry);
        }
        else
        {
            index.m_fOthersExtent = std::max(index.m_fOthersExtent, oEntry.m_fMaxX - oEntry.m_fMinX);
            index.m_fOthersMinZ = std::min(index.m_fOthersMinZ, oEntry.m_fMinZ);
            index.m_fOthersMaxZ = std::max(index.m_fOthersMaxZ, oEntry.m_fMaxZ);
            index.m_vOthers.AddCopy(oEntry);
        }
    }
    if (index.m_bUnsortable)
        return;
    std::sort(index.m_vAcrossX.begin(), index.m_vAcrossX.end(),
              [](xSIndexEntry const& a, xSIndexEntry const& b) { return a.m_fMinZ < b.m_fMinZ; });
    std::sort(index.m_vOthers.begin(), index.m_vOthers.end(),
              [](xSIndexEntry const& a, xSIndexEntry const& b) { return a.m_fMinX < b.m_fMinX; });
    index.m_vfAcrossXKeys.Clear();
    index.m_vfOthersKeys.Clear();
    for (xSIndexEntry const& e : index.m_vAcrossX)
        index.m_vfAcrossXKeys.AddCopy(e.m_fMinZ);
    for (xSIndexEntry const& e : index.m_vOthers)
        index.m_vfOthersKeys.AddCopy(e.m_fMinX);
    index.m_bBuilt = true;
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_VisitIndexed(xCTraverser& traverser, xSListIndex const& index, xCAgentList& list)
{
    struct xSCandidate
    {
        xUInt64 m_u64Stamp;
        xCAgent* m_pAgent;
    };
    xSCandidate aLocal[c_uLocalCandidates];
    xCTVector<xSCandidate> vMore;
    unsigned uCount = 0;
    xCBox const& q = traverser.m_oQueryBox;
    xFloat const qMinX = _xMinX(q), qMinZ = _xMinZ(q), qMaxX = _xMaxX(q), qMaxZ = _xMaxZ(q);
    auto const Add = [&](xSIndexEntry const& e) {
        if (e.m_fMaxX < qMinX || e.m_fMinX > qMaxX || e.m_fMaxZ < qMinZ || e.m_fMinZ > qMaxZ)
            return;
        xSCandidate const oCandidate{e.m_u64Stamp, e.m_pAgent};
        if (uCount < c_uLocalCandidates)
            aLocal[uCount] = oCandidate;
        else
            vMore.AddCopy(oCandidate);
        ++uCount;
    };
    // An entry overlapping the query starts at most its list's largest extent
    // before the query's minimum; the margin covers the rounding of that bound.
    auto const Scan = [&](xCTVector<xSIndexEntry> const& entries, xCTVector<xFloat> const& keys, xFloat extent,
                          xFloat qMin, xFloat qMax) {
        xFloat const fBound = qMin - extent - (std::fabs(qMin) + extent) * 1e-5f;
        xFloat const* const pKeys = keys.GetData();
        unsigned const uKeys = keys.GetCount();
        // The first key not below the bound, without branches to mispredict.
        xFloat const* pBase = pKeys;
        for (unsigned n = uKeys; n > 1;)
        {
            unsigned const uHalf = n / 2;
            pBase = pBase[uHalf - 1] < fBound ? pBase + uHalf : pBase;
            n -= uHalf;
        }
        unsigned u = unsigned(pBase - pKeys) + (uKeys && *pBase < fBound ? 1u : 0u);
        for (; u < uKeys && pKeys[u] <= qMax; ++u)
            Add(entries[u]);
    };
    if (qMaxX >= index.m_fAcrossXMinX && qMinX <= index.m_fAcrossXMaxX)
        Scan(index.m_vAcrossX, index.m_vfAcrossXKeys, index.m_fAcrossXExtent, qMinZ, qMaxZ);
    if (qMaxZ >= index.m_fOthersMinZ && qMinZ <= index.m_fOthersMaxZ)
        Scan(index.m_vOthers, index.m_vfOthersKeys, index.m_fOthersExtent, qMinX, qMaxX);
    if (uCount == 0)
        return;
    // In the list's order: the latest joined first.
    xSCandidate* const pFirst = uCount <= c_uLocalCandidates ? aLocal : nullptr;
    if (!pFirst)
    {
        for (unsigned i = c_uLocalCandidates; i-- > 0;)
            vMore.AddCopy(aLocal[i]);
    }
    xSCandidate* const pBegin = pFirst ? pFirst : vMore.GetData();
    xSCandidate* const pEnd = pBegin + uCount;
    std::sort(pBegin, pEnd, [](xSCandidate const& a, xSCandidate const& b) { return a.m_u64Stamp > b.m_u64Stamp; });
    xUInt64 const u64Changes = m_pTree->m_u64Changes;
    for (xSCandidate const* pCandidate = pBegin; pCandidate != pEnd; ++pCandidate)
    {
        xCAgent& rAgent = *pCandidate->m_pAgent;
        if (&rAgent == traverser.m_pQueryAgent)
            continue;
        // The entry held the 2-D box already; the 3-D box has its heights too.
        if constexpr (t_b3d)
            if (!_xOverlaps(q, rAgent.m_oBox))
                continue;
        traverser.m_pCallback(traverser, rAgent);
        // The callback changed the tree: the rest of the list is walked as it
        // stands now, from where the walk had come.
        if (m_pTree->m_u64Changes != u64Changes)
        {
            _WalkList(traverser, list, pCandidate->m_u64Stamp);
            return;
        }
    }
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_VisitList(xCTraverser& traverser, xUInt32 type)
{
    xCAgentList& rList = m_pActiveAgents[type];
    unsigned const uCount = rList.GetCount();
    if (uCount < c_uIndexedListCount)
    {
        _WalkList(traverser, rList, ~xUInt64(0));
        return;
    }
    if (!m_pIndexes)
        m_pIndexes = new xSListIndex[m_pTree->GetTypeCount()];
    xSListIndex& rIndex = m_pIndexes[type];
    if (rIndex.m_u64Version != m_u64Version)
    {
        rIndex.m_u64Version = m_u64Version;
        rIndex.m_uWalks = 0;
        rIndex.m_bBuilt = false;
    }
    if (!rIndex.m_bBuilt)
    {
        // A list that keeps changing is walked: sorting it would cost more.
        unsigned uWalksBeforeSorting = 0;
        for (unsigned u = uCount; u; u >>= 1)
            ++uWalksBeforeSorting;
        if (rIndex.m_bUnsortable || ++rIndex.m_uWalks < uWalksBeforeSorting)
        {
            _WalkList(traverser, rList, ~xUInt64(0));
            return;
        }
        _BuildIndex(rIndex, rList);
        if (!rIndex.m_bBuilt)
        {
            _WalkList(traverser, rList, ~xUInt64(0));
            return;
        }
    }
    _VisitIndexed(traverser, rIndex, rList);
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_VisitLists(xCTraverser& traverser)
{
    unsigned const uTypeCount = m_pTree->GetTypeCount();
    xCTVector<xUInt32> const& vuFilter = traverser.GetTypeFilter();
    if (vuFilter.IsEmpty())
    {
        for (unsigned uType = 0; uType < uTypeCount; ++uType)
            _VisitList(traverser, uType);
        return;
    }
    // By index: a callback may change the filter.
    for (unsigned i = 0; i < vuFilter.GetCount(); ++i)
        if (vuFilter[i] < uTypeCount)
            _VisitList(traverser, vuFilter[i]);
}

template <bool t_b3d>
void _xCTQuadTreeCell<t_b3d>::_VisitDownward(xCTraverser& traverser)
{
    _VisitLists(traverser);
    if (!m_pSubCells)
        return;
    // Everything below a high quarter starts at or above the centre line and
    // everything below a low one ends under it, wherever the root lies: a
    // quarter the query box cannot reach across the line holds no overlap.
    xCVec2 const vCentre = GetCenterXZ();
    xCBox const& q = traverser.m_oQueryBox;
    bool const abReachX[2] = {_xMinX(q) < vCentre.m_fX, _xMaxX(q) >= vCentre.m_fX};
    bool const abReachZ[2] = {_xMinZ(q) < vCentre.m_fY, _xMaxZ(q) >= vCentre.m_fY};
    for (unsigned uQuarter = 0; uQuarter < 4; ++uQuarter)
        if (abReachX[uQuarter >> 1] && abReachZ[uQuarter & 1])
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

    _xCTQuadTreeCell<t_b3d>* const pStart = oQuery.GetCell();
    pStart->_VisitDownward(*this);
    for (_xCTQuadTreeCell<t_b3d>* pCell = pStart->GetParent(); pCell; pCell = pCell->GetParent())
        pCell->_VisitLists(*this);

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
      m_oListsPool(unsigned(std::max(1u, typeCount) * sizeof(xCAgentList))), m_oCellsPool(4 * sizeof(xCCell)),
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
    m_oCellsPool.Clear();
}

template <bool t_b3d>
void _xCTQuadTree<t_b3d>::SetRootBounding(xCBox2 const& rect)
{
    m_oRoot.m_oBox = _xEmptyCellBox<xCBox>();
    _xSetRect(m_oRoot.m_oBox, rect.m_v2Min.m_fX, rect.m_v2Min.m_fY, rect.m_v2Max.m_fX, rect.m_v2Max.m_fY);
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
}

template <bool t_b3d>
typename _xCTQuadTree<t_b3d>::xCCell* _xCTQuadTree<t_b3d>::_NewCells(unsigned count)
{
    void* const pBlock = !t_b3d && count == 4 ? m_oCellsPool.Allocate()
                                              : xCBasicAllocator::Allocate(count * sizeof(xCCell), alignof(xCCell));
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
    if (!t_b3d && count == 4)
        m_oCellsPool.Deallocate(cells);
    else
        xCBasicAllocator::Deallocate(cells);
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
    // The box moved within its cell: the cell's sorted views are out of date.
    oCell._Changed();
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
