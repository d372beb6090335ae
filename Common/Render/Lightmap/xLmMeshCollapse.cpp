// The light-map mesh's edge collapses: cheapest-first simplification recorded
// as corner swaps, so that it can be undone and replayed step by step.
#include "Common/Render/Lightmap/xLmMesh.h"

namespace
{
constexpr float c_fNoCollapse = 1e8f;
// Below any computed cost, as those are sums of areas times squares. It marks the vertex but
// starts no collapse, because MinimumCostEdge passes over vertices without a target.
constexpr float c_fIsolatedCost = -0.01f;

// The first slot of t holding from becomes to.
void SwapCorner(xCLmTriangle& t, int from, int to)
{
    for (int& rCorner : t.m_aiCorners)
        if (rCorner == from)
        {
            rCorner = to;
            return;
        }
}
} // namespace

// Sums, over the triangles around u, the area times the squared distance that the move goes along
// the normal. A move of 2 straight along the normal of a triangle of area 3 costs 12; a move
// within its plane costs nothing. The cost of u to v generally differs from v to u.
float xCLmMesh::ComputeEdgeCollapseCost(int u, int v) const
{
    xCVec3 const v3Move = m_voVertices[unsigned(v)].m_v3Position - m_voVertices[unsigned(u)].m_v3Position;
    float fCost = 0.0f;
    for (int t : m_voVertices[unsigned(u)].m_viTriangles)
    {
        float const fDot = m_voTriangles[unsigned(t)].m_v3Normal.Dot(v3Move);
        fCost += GetTriangleArea(t) * fDot * fDot;
    }
    return fCost;
}

// Stricter than EdgeCollapse: each edge around u needs two triangles, which keeps border vertices
// in place, and each triangle at u needs a matching corner at v, which keeps seams together.
bool xCLmMesh::CanCollapse(int u, int v) const
{
    int t0 = -1;
    int t1 = -1;
    GetTriangles(u, v, t0, t1);
    if (t0 < 0 || t1 < 0)
        return false;
    xCLmVertex const& rU = m_voVertices[unsigned(u)];
    if (rU.m_viTriangles.IsEmpty())
        return false;
    xCTVector<int> viNeighbours;
    GetNeighbours(u, viNeighbours);
    for (int w : viNeighbours)
    {
        GetTriangles(u, w, t0, t1);
        if (t0 < 0 || t1 < 0)
            return false;
    }
    for (int t : rU.m_viTriangles)
        if (GetCornerForCollapse(t, u, v) < 0)
            return false;
    return true;
}

// Looks for the triangle on edge u-v that uses the same corner at u as t does, and returns its
// corner at v. If t has corner 12 at u and t1 has 12 at u and 20 at v, the answer is 20. If t has
// 13 there, across a seam, it is -1.
int xCLmMesh::GetCornerForCollapse(int t, int u, int v) const
{
    int t0 = -1;
    int t1 = -1;
    GetTriangles(u, v, t0, t1);
    if (t0 < 0)
        return -1;
    // A border edge has one triangle; naming it twice lets the loop below serve both cases.
    if (t1 < 0)
        t1 = t0;
    int const iSlot = GetVertexIdx(t, u);
    if (iSlot < 0)
        return -1;
    int const iCorner = m_voTriangles[unsigned(t)].m_aiCorners[iSlot];
    for (int iShared : {t0, t1})
    {
        xCLmTriangle const& rShared = m_voTriangles[unsigned(iShared)];
        int const iSlotU = GetVertexIdx(iShared, u);
        int const iSlotV = GetVertexIdx(iShared, v);
        if (iSlotU >= 0 && iSlotV >= 0 && rShared.m_aiCorners[iSlotU] == iCorner)
            return rShared.m_aiCorners[iSlotV];
    }
    return -1;
}

void xCLmMesh::ComputeEdgeCostAtVertex(int u)
{
    xCLmVertex& rU = m_voVertices[unsigned(u)];
    // Cleared first, so that a vertex with no allowed collapse ends without a target.
    rU.m_iCollapseTarget = -1;
    xCTVector<int> viNeighbours;
    GetNeighbours(u, viNeighbours);
    if (viNeighbours.IsEmpty())
    {
        rU.m_fCollapseCost = c_fIsolatedCost;
        return;
    }
    rU.m_fCollapseCost = c_fNoCollapse;
    for (int w : viNeighbours)
    {
        if (m_voVertices[unsigned(w)].m_bRemoved || !CanCollapse(u, w))
            continue;
        float const fCost = ComputeEdgeCollapseCost(u, w);
        if (fCost < rU.m_fCollapseCost)
        {
            rU.m_fCollapseCost = fCost;
            rU.m_iCollapseTarget = w;
        }
    }
}

void xCLmMesh::ComputeAllEdgeCollapseCosts()
{
    for (unsigned v = 0; v < m_voVertices.GetCount(); ++v)
        if (!m_voVertices[v].m_bRemoved)
            ComputeEdgeCostAtVertex(int(v));
}

// Returns the vertex to collapse, not an edge: the other end is its m_iCollapseTarget. Equal costs
// go to the lowest index, and -1 means nothing is left to collapse.
int xCLmMesh::MinimumCostEdge() const
{
    int iBest = -1;
    for (unsigned v = 0; v < m_voVertices.GetCount(); ++v)
    {
        xCLmVertex const& rVertex = m_voVertices[v];
        if (rVertex.m_bRemoved || rVertex.m_iCollapseTarget == -1)
            continue;
        if (iBest < 0 || rVertex.m_fCollapseCost < m_voVertices[unsigned(iBest)].m_fCollapseCost)
            iBest = int(v);
    }
    return iBest;
}

bool xCLmMesh::EdgeCollapse(int u, int v)
{
    int t0 = -1;
    int t1 = -1;
    GetTriangles(u, v, t0, t1);
    if (t0 < 0)
        return false;
    // Each triangle once: one that uses u twice is listed twice, and a second
    // pass would read the corner it was just given.
    xCTVector<int> viOfU;
    for (int t : m_voVertices[unsigned(u)].m_viTriangles)
        viOfU.AddCopyIfNotFound(t);
    // A seam corner with no counterpart at v would leave a triangle without a
    // corner: refuse before changing anything.
    for (int t : viOfU)
        if (t != t0 && t != t1 && GetCornerForCollapse(t, u, v) < 0)
            return false;

    xCLmEdgeCollapse oRecord;
    // Corners are swapped while u still has its triangles, because GetCornerForCollapse looks up
    // edge u-v afresh each time. t0 and t1 are left out and keep the corners it reads.
    for (int t : viOfU)
    {
        if (t == t0 || t == t1)
            continue;
        int const iSlot = GetVertexIdx(t, u);
        int const iNew = GetCornerForCollapse(t, u, v);
        oRecord.m_viTriangles.AddCopy(t);
        oRecord.m_viOldCorners.AddCopy(m_voTriangles[unsigned(t)].m_aiCorners[iSlot]);
        oRecord.m_viNewCorners.AddCopy(iNew);
        m_voTriangles[unsigned(t)].m_aiCorners[iSlot] = iNew;
    }
    RemoveTriangleRefs(t0);
    m_voTriangles[unsigned(t0)].m_bRemoved = true;
    if (t1 >= 0)
    {
        RemoveTriangleRefs(t1);
        m_voTriangles[unsigned(t1)].m_bRemoved = true;
    }
    oRecord.m_iRemovedTriangle0 = t0;
    oRecord.m_iRemovedTriangle1 = t1;

    xCLmVertex& rU = m_voVertices[unsigned(u)];
    // One slot for each listing: a triangle listed twice under u gets both its slots renamed, one
    // per pass.
    for (int t : rU.m_viTriangles)
        for (int& rVertex : m_voTriangles[unsigned(t)].m_aiVertices)
            if (rVertex == u)
            {
                rVertex = v;
                break;
            }
    xCTVector<int>& viOfV = m_voVertices[unsigned(v)].m_viTriangles;
    for (int t : m_voVertices[unsigned(u)].m_viTriangles)
        viOfV.AddCopyIfNotFound(t);
    m_voVertices[unsigned(u)].m_bRemoved = true;

    // Normals first: the costs are computed from them.
    UpdateNormalsAtVertex(v);
    UpdateEdgeCollapseCostsAt(v);
    // Newest first: collapses A, B, C are stored as C, B, A. CollapseEdge, Collapse and Split all
    // count on this order.
    m_voEdgeCollapses.InsertCopy(0, oRecord);
    return true;
}

void xCLmMesh::UpdateNormalsAtVertex(int v)
{
    for (int t : m_voVertices[unsigned(v)].m_viTriangles)
        ComputeNormal(m_voTriangles[unsigned(t)]);
}

void xCLmMesh::UpdateEdgeCollapseCostsAt(int v)
{
    xCTVector<int> viSet;
    GetNeighbours(v, viSet);
    viSet.AddCopyIfNotFound(v);
    // Fixed before the loop, as viSet grows inside it. Otherwise the update would spread from two
    // rings around v to everything connected to it.
    unsigned const uRing = viSet.GetCount();
    for (unsigned i = 0; i < uRing; ++i)
    {
        xCTVector<int> viAround;
        GetNeighbours(viSet[i], viAround);
        for (int w : viAround)
            viSet.AddCopyIfNotFound(w);
    }
    for (int w : viSet)
        ComputeEdgeCostAtVertex(w);
}

// Restores corners and the triangles' removed flags, not vertex indices. Records must be undone
// newest first: if one changed 5 to 8 and the next 8 to 11, undoing the older one first finds no 8
// and leaves the triangle at 8.
void xCLmMesh::_UndoCollapse(xCLmEdgeCollapse const& record)
{
    for (unsigned i = 0; i < record.m_viTriangles.GetCount(); ++i)
        SwapCorner(m_voTriangles[unsigned(record.m_viTriangles[i])], record.m_viNewCorners[i], record.m_viOldCorners[i]);
    m_voTriangles[unsigned(record.m_iRemovedTriangle0)].m_bRemoved = false;
    if (record.m_iRemovedTriangle1 >= 0)
        m_voTriangles[unsigned(record.m_iRemovedTriangle1)].m_bRemoved = false;
}

void xCLmMesh::CollapseEdge()
{
    // EdgeCollapse overwrites vertex indices without recording them, so they are kept here and put
    // back after the undo.
    xCTVector<int> viSaved;
    viSaved.SetLength(m_voTriangles.GetCount() * 3, true);
    for (unsigned t = 0; t < m_voTriangles.GetCount(); ++t)
        for (unsigned i = 0; i < 3; ++i)
            viSaved[t * 3 + i] = m_voTriangles[t].m_aiVertices[i];

    ComputeAllEdgeCollapseCosts();
    unsigned const uBefore = m_voEdgeCollapses.GetCount();
    // Ends because each success removes a vertex, and after a refusal the vertex gets either a
    // target that passes CanCollapse or none.
    for (;;)
    {
        int const u = MinimumCostEdge();
        if (u < 0)
            break;
        // A target can go stale when a collapse outside the updated rings takes
        // the edge's triangles: recompute it and go on, rather than stop early.
        if (!EdgeCollapse(u, m_voVertices[unsigned(u)].m_iCollapseTarget))
            ComputeEdgeCostAtVertex(u);
    }
    // The records of this call are the newest, at the front, and all applied.
    unsigned const uNew = m_voEdgeCollapses.GetCount() - uBefore;
    for (unsigned i = 0; i < uNew; ++i)
        _UndoCollapse(m_voEdgeCollapses[i]);

    for (unsigned t = 0; t < m_voTriangles.GetCount(); ++t)
        for (unsigned i = 0; i < 3; ++i)
            m_voTriangles[t].m_aiVertices[i] = viSaved[t * 3 + i];
    // Records from the cursor to the end are applied, so a cursor at the count means none. With 3
    // records, Collapse moves it to 2 and applies record 2, the oldest; Split undoes record 2 and
    // moves it back to 3.
    m_iCollapseCursor = int(m_voEdgeCollapses.GetCount());
    // The collapses recomputed normals for moved triangles; with the old vertices back, these have
    // to be computed again.
    ComputeNormals();
}

bool xCLmMesh::Collapse()
{
    if (m_iCollapseCursor <= 0)
        return false;
    --m_iCollapseCursor;
    xCLmEdgeCollapse const& rRecord = m_voEdgeCollapses[unsigned(m_iCollapseCursor)];
    for (unsigned i = 0; i < rRecord.m_viTriangles.GetCount(); ++i)
        SwapCorner(m_voTriangles[unsigned(rRecord.m_viTriangles[i])], rRecord.m_viOldCorners[i],
                   rRecord.m_viNewCorners[i]);
    m_voTriangles[unsigned(rRecord.m_iRemovedTriangle0)].m_bRemoved = true;
    if (rRecord.m_iRemovedTriangle1 >= 0)
        m_voTriangles[unsigned(rRecord.m_iRemovedTriangle1)].m_bRemoved = true;
    return true;
}

bool xCLmMesh::Split()
{
    if (m_iCollapseCursor >= int(m_voEdgeCollapses.GetCount()))
        return false;
    _UndoCollapse(m_voEdgeCollapses[unsigned(m_iCollapseCursor)]);
    ++m_iCollapseCursor;
    return true;
}
