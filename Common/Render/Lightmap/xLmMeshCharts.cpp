// The light-map mesh's charts: flood-fill groups, one chart per triangle,
// cheapest-first merging inside a group, then corners split per chart.
#include "Common/Render/Lightmap/xLmMesh.h"

#include <algorithm>

namespace
{
// Stands for "no partner" in costs, keys and block minima alike. Searches start from it and
// compare with <, so a real cost of 1e8 or more is never chosen either.
constexpr float c_fNoMerge = 1e8f;
constexpr float c_fMaxMergedArea = 3.5e7f;
constexpr float c_fFourPi = 12.566371f;
constexpr float c_fMinSqNormal = 1e-12f;
// Charts a block of the cheapest-merge scan.
constexpr unsigned c_uKeyBlock = 64;

// Perimeter squared over 4 pi times the area: 1 for a disc, 1.27 for a square, 1.99 for a 1 by 4
// strip. Zero area with some perimeter gives infinity.
float Compactness(float perimeter, float area)
{
    return perimeter * perimeter / (c_fFourPi * area);
}
} // namespace

// The order is fixed: ComputeCharts copies the groups FloodFill numbers, MergeCharts gives each
// chart its own corners, and CreateMesh writes light-map coordinates into those corners. Triangle
// normals must be set beforehand. False means that at least one sub-mesh got no lumel map; the
// others are still built.
bool xCLmMesh::Build()
{
    FloodFill();
    ComputeCharts();
    MergeCharts();
    return CreateMesh();
}

// Grows each group from a seed over shared edges, with an explicit stack. A neighbour joins when
// its axe, material and key equal those of the triangle it is reached from, so they are the same
// throughout a group.
void xCLmMesh::FloodFill()
{
    unsigned const uCount = m_voTriangles.GetCount();
    // vbVisited spans all groups and only serves to find the next seed. vbMember covers the group
    // being filled and is what stops the walk, so it is cleared for each group.
    xCTVector<bool> vbVisited;
    xCTVector<bool> vbMember;
    vbVisited.SetLength(uCount, true);
    vbMember.SetLength(uCount, true);
    xCTVector<int> viStack;
    int iGroup = 0;
    unsigned uSeed = 0;
    for (;;)
    {
        while (uSeed < uCount && vbVisited[uSeed])
            ++uSeed;
        if (uSeed == uCount)
            return;
        std::fill(vbMember.begin(), vbMember.end(), false);
        xCColor const cColor = _DrawDebugColor();
        viStack.AddCopy(int(uSeed));
        while (!viStack.IsEmpty())
        {
            int const f = viStack[viStack.GetCount() - 1];
            viStack.RemoveLast();
            // Marked when popped, not when pushed, so two neighbours may both push a triangle. The
            // second pop is harmless: by then the neighbours it could push are members.
            vbVisited[unsigned(f)] = true;
            vbMember[unsigned(f)] = true;
            xCLmTriangle& rFace = m_voTriangles[unsigned(f)];
            // Tested after the marks, or the seed search would stop at this triangle for ever. A
            // removed seed still uses up a group number, so the numbers can have gaps.
            if (rFace.m_bRemoved)
                continue;
            rFace.m_cColor = cColor;
            rFace.m_iGroup = iGroup;
            xSLmAxe::EType const eAxe = xGetAxe(rFace.m_v3Normal);
            for (int i = 0; i < 3; ++i)
            {
                int const a = rFace.m_aiVertices[i];
                int const b = rFace.m_aiVertices[(i + 1) % 3];
                int t0 = -1;
                int t1 = -1;
                GetTriangles(a, b, t0, t1);
                int n = -1;
                if (t0 == f)
                    n = t1;
                else if (t1 == f)
                    n = t0;
                else
                    continue;
                if (n < 0 || vbMember[unsigned(n)])
                    continue;
                xCLmTriangle const& rNext = m_voTriangles[unsigned(n)];
                if (xGetAxe(rNext.m_v3Normal) != eAxe || rNext.m_pMaterial != rFace.m_pMaterial ||
                    rNext.m_iKey != rFace.m_iKey)
                    continue;
                // Turns away a neighbour without a third point: across edge 4-7, a triangle of
                // vertices 4, 7, 4 lies wholly on the edge and has no area.
                bool bOnEdge = true;
                for (int iVertex : rNext.m_aiVertices)
                    bOnEdge = bOnEdge && (iVertex == a || iVertex == b);
                if (bOnEdge)
                    continue;
                viStack.AddCopy(n);
            }
        }
        ++iGroup;
    }
}

// Chart numbers are not triangle numbers: with triangle 1 removed, triangle 2 gets chart 1. Costs
// wait until the loop is over, because finding a chart's neighbours reads m_iChart of the
// triangles across its edges.
void xCLmMesh::ComputeCharts()
{
    for (unsigned t = 0; t < m_voTriangles.GetCount(); ++t)
    {
        if (m_voTriangles[t].m_bRemoved)
            continue;
        int const iChart = int(m_voCharts.GetCount());
        xCLmChart& rChart = m_voCharts.Add();
        rChart.m_cColor = _DrawDebugColor();
        xCLmTriangle& rTriangle = m_voTriangles[t];
        rChart.m_viTriangles.AddCopy(int(t));
        for (int i = 0; i < 3; ++i)
        {
            xCLmChartEdge& rEdge = rChart.m_voEdges.Add();
            rEdge.m_iA = rTriangle.m_aiVertices[i];
            rEdge.m_iB = rTriangle.m_aiVertices[(i + 1) % 3];
        }
        rChart.m_fArea = GetTriangleArea(int(t));
        rChart.m_fPerimeter = GetChartPerimeter(rChart);
        rChart.m_iGroup = rTriangle.m_iGroup;
        rChart.m_v3MeanNormal = rTriangle.m_v3Normal;
        rChart.m_v3LeastNormal = rTriangle.m_v3Normal;
        rChart.m_v3MostNormal = rTriangle.m_v3Normal;
        rChart.m_eAxe = xGetAxe(rTriangle.m_v3Normal);
        rTriangle.m_iChart = iChart;
        rTriangle.m_cColor = rChart.m_cColor;
    }
    // Must come before the costs: ComputeChartCost stores a key only if the key array already
    // reaches the chart.
    _ResetChartCaches();
    ComputeChartsCosts();
}

void xCLmMesh::ComputeChartsCosts()
{
    for (unsigned c = 0; c < m_voCharts.GetCount(); ++c)
        ComputeChartCost(int(c));
}

// Picks the cheapest adjacent chart as partner; on a tie the first one found stays. A NaN cost
// fails the comparison and is passed over. A chart emptied by a merge ends with no partner and a
// key of 1e8, so it is not picked again.
void xCLmMesh::ComputeChartCost(int c)
{
    xCLmChart& rChart = m_voCharts[unsigned(c)];
    rChart.m_fMergeCost = c_fNoMerge;
    rChart.m_iMergePartner = -1;
    if (!rChart.m_viTriangles.IsEmpty())
    {
        xCTVector<int> viAdjacent;
        GetAdjacentCharts(c, viAdjacent);
        for (int a : viAdjacent)
        {
            float const fCost = GetMergeChartCost(c, a);
            if (fCost < rChart.m_fMergeCost)
            {
                rChart.m_fMergeCost = fCost;
                rChart.m_iMergePartner = a;
            }
        }
    }
    if (unsigned(c) >= m_vfMergeKeys.GetCount())
        return;
    m_vfMergeKeys[unsigned(c)] = rChart.m_iMergePartner != -1 ? rChart.m_fMergeCost : c_fNoMerge;
    // Chart 130 falls in block 2, keys 128 to 191, cut short at the end of the array. The whole
    // block is scanned again because the key may have risen, and then the old minimum no longer
    // holds.
    unsigned const uBlock = unsigned(c) / c_uKeyBlock;
    unsigned const uEnd = std::min(m_vfMergeKeys.GetCount(), (uBlock + 1) * c_uKeyBlock);
    float fMin = c_fNoMerge;
    for (unsigned i = uBlock * c_uKeyBlock; i < uEnd; ++i)
        fMin = std::min(fMin, m_vfMergeKeys[i]);
    m_vfBlockMins[uBlock] = fMin;
}

// Adds to out without clearing it, skipping charts already there. The order follows c's edge list,
// which settles ties in ComputeChartCost.
void xCLmMesh::GetAdjacentCharts(int c, xCTVector<int>& out) const
{
    // The chart across an edge is its opposite chart: both need the edge's two
    // triangles, one of them in c, the other in a chart that is not c. A chart's
    // triangles all share its group.
    xCLmChart const& rChart = m_voCharts[unsigned(c)];
    xCTVector<int> viRejected;
    for (int d : _GetOpposites(c))
    {
        if (d < 0)
            continue;
        if (m_voCharts[unsigned(d)].m_iGroup == rChart.m_iGroup)
        {
            if (out.Find(d) == xCt::uMax && viRejected.Find(d) == xCt::uMax)
                out.AddCopy(d);
        }
        else
            viRejected.AddCopyIfNotFound(d);
    }
}

// With triangle 5 in chart 2 and triangle 9 in chart 6 on the edge, asking for chart 2 gives
// inside 5, outside 9 and returns 6. The result is -1 for a border edge, an edge within c, or one
// that c has no part in.
int xCLmMesh::GetOppositeChart(int c, int u, int v, int& inside, int& outside) const
{
    int t0 = -1;
    int t1 = -1;
    GetTriangles(u, v, t0, t1);
    if (t0 < 0 || t1 < 0)
        return -1;
    if (m_voTriangles[unsigned(t0)].m_iChart == c)
    {
        inside = t0;
        outside = t1;
    }
    else if (m_voTriangles[unsigned(t1)].m_iChart == c)
    {
        inside = t1;
        outside = t0;
    }
    else
        return -1;
    if (unsigned(outside) >= m_voTriangles.GetCount())
        return -1;
    int const d = m_voTriangles[unsigned(outside)].m_iChart;
    return d == c ? -1 : d;
}

// A chart is later projected along its single m_eAxe, so charts of different axes cannot share
// one.
bool xCLmMesh::CanMergeChart(int a, int b) const
{
    return m_voCharts[unsigned(a)].m_eAxe == m_voCharts[unsigned(b)].m_eAxe;
}

// Negative when merging improves the shape. Two right triangles with legs of 1 have compactness
// 1.855 each, the square they form 1.273, so the first term is (1.273 - 1.855) / 1.273 = -0.457.
// Two unit squares side by side give +0.111.
float xCLmMesh::GetMergeChartCost(int a, int b) const
{
    if (!CanMergeChart(a, b))
        return c_fNoMerge;
    xCLmChart oMerged;
    MergeChart2(a, b, oMerged);
    if (oMerged.m_fArea > c_fMaxMergedArea)
        return c_fNoMerge;
    xCLmChart const& rA = m_voCharts[unsigned(a)];
    xCLmChart const& rB = m_voCharts[unsigned(b)];
    float const fMerged = Compactness(oMerged.m_fPerimeter, oMerged.m_fArea);
    float const fParts = std::max(Compactness(rA.m_fPerimeter, rA.m_fArea), Compactness(rB.m_fPerimeter, rB.m_fArea));
    float const fBend = 1.0f - rA.m_v3MeanNormal.Dot(rB.m_v3MeanNormal);
    // The bend term grows with the area: mean normals 10 degrees apart give fBend 0.0152, which
    // adds 0.023 at area 100 but 2.3 at area 10000. Large charts therefore merge only when nearly
    // flat.
    return (fMerged - fParts) / fMerged + oMerged.m_fArea * fBend * fBend;
}

// A trial merge that fills in area and perimeter and nothing else, cheap enough to run for each
// candidate pair. Its perimeter must follow the same rule as MergeChart, or costs would be judged
// on another outline than the one built.
void xCLmMesh::MergeChart2(int a, int b, xCLmChart& out) const
{
    xCLmChart const& rA = m_voCharts[unsigned(a)];
    xCLmChart const& rB = m_voCharts[unsigned(b)];
    out.m_fArea = rA.m_fArea + rB.m_fArea;
    out.m_fPerimeter = rA.m_fPerimeter + rB.m_fPerimeter;
    xCTVector<int> const& viOfA = _GetOpposites(a);
    // Opposites run parallel to the edge list. A shared edge is taken off once from each side: two
    // triangles of perimeter 3.414 sharing a side of 1.414 leave 6.828 - 2.828 = 4.
    for (unsigned i = 0; i < rA.m_voEdges.GetCount(); ++i)
        if (viOfA[i] == b)
            out.m_fPerimeter -= _GetEdgeLength(rA.m_voEdges[i]);
    xCTVector<int> const& viOfB = _GetOpposites(b);
    for (unsigned i = 0; i < rB.m_voEdges.GetCount(); ++i)
        if (viOfB[i] == a)
            out.m_fPerimeter -= _GetEdgeLength(rB.m_voEdges[i]);
}

// Starts as a copy of a, so group, colour, axe and normals are a's until ComputeNormalsMerge runs.
// The triangles of b go after those of a, which MergeCharts relies on. out must be neither chart a
// nor b, since its edges are cleared before theirs are read.
void xCLmMesh::MergeChart(int a, int b, xCLmChart& out) const
{
    xCLmChart const& rA = m_voCharts[unsigned(a)];
    xCLmChart const& rB = m_voCharts[unsigned(b)];
    out = rA;
    out.m_fArea = rA.m_fArea + rB.m_fArea;
    out.m_fPerimeter = rA.m_fPerimeter + rB.m_fPerimeter;
    out.m_viTriangles.AddCopyRange(rB.m_viTriangles.GetData(), rB.m_viTriangles.GetCount());
    out.m_voEdges.Clear();
    auto const AddEdges = [&](xCLmChart const& from, int self, int other) {
        xCTVector<int> const& viOpposites = _GetOpposites(self);
        for (unsigned i = 0; i < from.m_voEdges.GetCount(); ++i)
        {
            if (viOpposites[i] != other)
                out.m_voEdges.AddCopy(from.m_voEdges[i]);
            else
                out.m_fPerimeter -= _GetEdgeLength(from.m_voEdges[i]);
        }
    };
    AddEdges(rA, a, b);
    AddEdges(rB, b, a);
}

// Reads b's area and normals after MergeCharts has emptied b's lists, so emptying a chart must
// leave those fields alone.
void xCLmMesh::ComputeNormalsMerge(int a, int b, xCLmChart& out) const
{
    xCLmChart const& rB = m_voCharts[unsigned(b)];
    // out may be chart a itself: read its normals before writing.
    xCVec3 const aCandidates[4] = {out.m_v3LeastNormal, out.m_v3MostNormal, rB.m_v3LeastNormal, rB.m_v3MostNormal};
    (void)a;
    out.m_v3MeanNormal = (out.m_v3MeanNormal * out.m_fArea + rB.m_v3MeanNormal * rB.m_fArea)
                             .GetNormalizedOr(c_fMinSqNormal, xCVec3::Null);
    // Least is the candidate furthest from the new mean, most the nearest: dots of 0.99, 0.97, 1.0
    // and 0.95 make the third the most and the fourth the least. Only the former extremes are
    // compared, not each triangle's normal.
    float fLeast = aCandidates[0].Dot(out.m_v3MeanNormal);
    float fMost = fLeast;
    out.m_v3LeastNormal = aCandidates[0];
    out.m_v3MostNormal = aCandidates[0];
    for (unsigned i = 1; i < 4; ++i)
    {
        float const fDot = aCandidates[i].Dot(out.m_v3MeanNormal);
        if (fDot < fLeast)
        {
            fLeast = fDot;
            out.m_v3LeastNormal = aCandidates[i];
        }
        if (fDot > fMost)
        {
            fMost = fDot;
            out.m_v3MostNormal = aCandidates[i];
        }
    }
}

float xCLmMesh::GetChartArea(xCLmChart const& chart) const
{
    float fArea = 0.0f;
    for (int t : chart.m_viTriangles)
        fArea += GetTriangleArea(t);
    return fArea;
}

// Gives the outline because the edge list holds outline edges only: a new chart has its triangle's
// three, and MergeChart drops the shared ones.
float xCLmMesh::GetChartPerimeter(xCLmChart const& chart) const
{
    float fPerimeter = 0.0f;
    for (xCLmChartEdge const& rEdge : chart.m_voEdges)
        fPerimeter += _GetEdgeLength(rEdge);
    return fPerimeter;
}

// Matches either direction, since the two triangles at an edge may name its ends in opposite
// order.
int xCLmMesh::GetIndexEdgeInChart(xCLmChart const& chart, int u, int v) const
{
    for (unsigned i = 0; i < chart.m_voEdges.GetCount(); ++i)
    {
        xCLmChartEdge const& rEdge = chart.m_voEdges[i];
        if ((rEdge.m_iA == u && rEdge.m_iB == v) || (rEdge.m_iA == v && rEdge.m_iB == u))
            return int(i);
    }
    return -1;
}

int xCLmMesh::GetBestChartToMerge()
{
    // The keys mirror each chart's cost, 1e8 without a partner, with the least
    // of every block: the first block holding the least key, then its first chart.
    int iBest = -1;
    float fBest = c_fNoMerge;
    unsigned uBest = 0;
    for (unsigned b = 0; b < m_vfBlockMins.GetCount(); ++b)
        if (m_vfBlockMins[b] < fBest)
        {
            fBest = m_vfBlockMins[b];
            uBest = b;
        }
    if (fBest < c_fNoMerge)
    {
        // Starts over from 1e8: left at the block's minimum, the strict comparison would find no
        // chart at all.
        fBest = c_fNoMerge;
        unsigned const uEnd = std::min(m_vfMergeKeys.GetCount(), (uBest + 1) * c_uKeyBlock);
        for (unsigned c = uBest * c_uKeyBlock; c < uEnd; ++c)
            if (m_vfMergeKeys[c] < fBest)
            {
                fBest = m_vfMergeKeys[c];
                iBest = int(c);
            }
    }
    if (iBest < 0)
        ComputeChartsCosts();
    return iBest;
}

// Each pass empties one chart for good, so the loop ends after fewer merges than there are charts.
// Chart indices do not shift, because emptied charts stay in the array.
void xCLmMesh::MergeCharts()
{
    // Charts made by hand, without ComputeCharts, start their caches here.
    if (m_vfMergeKeys.GetCount() != m_voCharts.GetCount())
    {
        _ResetChartCaches();
        ComputeChartsCosts();
    }
    xCTVector<int> viTouched;
    for (;;)
    {
        int const a = GetBestChartToMerge();
        if (a < 0)
            break;
        int const b = m_voCharts[unsigned(a)].m_iMergePartner;
        viTouched.Clear();
        // Neighbours are collected before the merge, while b still has edges. Their costs and
        // partners may refer to a or b and have to be computed again.
        GetAdjacentCharts(a, viTouched);
        xCTVector<int> viOfB;
        GetAdjacentCharts(b, viOfB);
        for (int d : viOfB)
            viTouched.AddCopyIfNotFound(d);

        xCLmChart oMerged;
        MergeChart(a, b, oMerged);
        // Taken before the move below: if a has 3 triangles and b has 2, entries 3 and 4 of the
        // merged list are the ones to rename.
        unsigned const uFromB = m_voCharts[unsigned(a)].m_viTriangles.GetCount();
        xCLmChart& rA = m_voCharts[unsigned(a)];
        rA = std::move(oMerged);
        // a's own triangles name it already: rename b's.
        for (unsigned i = uFromB; i < rA.m_viTriangles.GetCount(); ++i)
        {
            xCLmTriangle& rTriangle = m_voTriangles[unsigned(rA.m_viTriangles[i])];
            rTriangle.m_iChart = a;
            rTriangle.m_cColor = rA.m_cColor;
            // Charts next to b have cached b as their opposite; without this they would go on
            // offering an empty chart as partner.
            _InvalidateOppositesAround(rA.m_viTriangles[i]);
        }
        m_vbOppositesValid[unsigned(a)] = false;
        m_vbOppositesValid[unsigned(b)] = false;
        xCLmChart& rB = m_voCharts[unsigned(b)];
        rB.m_viTriangles.Clear();
        rB.m_voEdges.Clear();
        ComputeNormalsMerge(a, b, m_voCharts[unsigned(a)]);
        // a and b are in the list unless the edge search was one-sided; without
        // them a stale partner would be merged again for ever.
        viTouched.AddCopyIfNotFound(a);
        viTouched.AddCopyIfNotFound(b);
        // Last, because costs read the new chart numbers, the cleared opposites and the merged
        // normals.
        for (int d : viTouched)
            ComputeChartCost(d);
    }
    // Corners are split once the charts are final. The vertex costs follow, since CanCollapse
    // compares corner indices and these have just changed.
    ComputeChartsCorners();
    for (unsigned v = 0; v < m_voVertices.GetCount(); ++v)
        if (!m_voVertices[v].m_bRemoved)
            ComputeEdgeCostAtVertex(int(v));
}

// Gives each chart its own copies of the corners it uses, so that light-map coordinates can differ
// between charts: a corner shared by charts 0 and 3 becomes two entries.
void xCLmMesh::ComputeChartsCorners()
{
    xCTVector<xCLmCorner> voCorners;
    xCTVector<int> viVertices;
    xCTVector<bool> vbListed;
    vbListed.SetLength(m_voVertices.GetCount(), true);
    // Old corner to new one, for the chart at hand; viMapped lists what to reset.
    xCTVector<int> viMap;
    viMap.SetLength(m_voCorners.GetCount(), true);
    std::fill(viMap.begin(), viMap.end(), -1);
    xCTVector<int> viMapped;
    // Slots already given a new corner, three bits a triangle: a triangle listed
    // twice by one vertex, or using one vertex twice, is still mapped once a slot.
    xCTVector<xUInt8> vu8Done;
    vu8Done.SetLength(m_voTriangles.GetCount(), true);
    // Turns an old index into a new one in place. A second call on the same slot would read the
    // new index as an old one, which is what the done bits prevent.
    auto const MapCorner = [&](int& corner) {
        int& rMapped = viMap[unsigned(corner)];
        if (rMapped < 0)
        {
            rMapped = int(voCorners.GetCount());
            voCorners.AddCopy(m_voCorners[unsigned(corner)]);
            viMapped.AddCopy(corner);
        }
        corner = rMapped;
    };
    for (unsigned c = 0; c < m_voCharts.GetCount(); ++c)
    {
        xCLmChart const& rChart = m_voCharts[c];
        // Every chart with triangles: one left out would keep indices into the old list.
        if (rChart.m_viTriangles.IsEmpty())
            continue;
        for (int iVertex : viVertices)
            vbListed[unsigned(iVertex)] = false;
        viVertices.Clear();
        for (int t : rChart.m_viTriangles)
            for (int iVertex : m_voTriangles[unsigned(t)].m_aiVertices)
                if (!vbListed[unsigned(iVertex)])
                {
                    vbListed[unsigned(iVertex)] = true;
                    viVertices.AddCopy(iVertex);
                }
        // Forgetting the previous chart's mapping is what makes the next chart get copies of its
        // own. Undoing only the listed entries keeps the cost in line with the chart, not the
        // mesh.
        for (int iOld : viMapped)
            viMap[unsigned(iOld)] = -1;
        viMapped.Clear();
        for (int iVertex : viVertices)
            for (int t : m_voVertices[unsigned(iVertex)].m_viTriangles)
            {
                xCLmTriangle& rTriangle = m_voTriangles[unsigned(t)];
                if (rTriangle.m_iChart != int(c))
                    continue;
                int iSlot = 0;
                // Finds the first slot that holds the vertex and is not yet mapped: with bits 010
                // set and the vertex in slots 1 and 2, it stops at 2.
                while (iSlot < 3 && (rTriangle.m_aiVertices[iSlot] != iVertex || (vu8Done[unsigned(t)] >> iSlot & 1u)))
                    ++iSlot;
                if (iSlot == 3)
                    continue;
                vu8Done[unsigned(t)] = xUInt8(vu8Done[unsigned(t)] | 1u << iSlot);
                MapCorner(rTriangle.m_aiCorners[iSlot]);
            }
        // A vertex whose list lost a triangle (an undone simplification keeps
        // the simplified lists) leaves its slot: map it all the same.
        for (int t : rChart.m_viTriangles)
            for (int iSlot = 0; iSlot < 3; ++iSlot)
                if (!(vu8Done[unsigned(t)] >> iSlot & 1u))
                {
                    vu8Done[unsigned(t)] = xUInt8(vu8Done[unsigned(t)] | 1u << iSlot);
                    MapCorner(m_voTriangles[unsigned(t)].m_aiCorners[iSlot]);
                }
    }
    m_voCorners = std::move(voCorners);
}

float xCLmMesh::_GetEdgeLength(xCLmChartEdge const& edge) const
{
    return (m_voVertices[unsigned(edge.m_iA)].m_v3Position - m_voVertices[unsigned(edge.m_iB)].m_v3Position).GetNorm();
}

// Filled on demand, entry i belonging to edge i. Whoever changes a chart's edges, or the chart of
// a triangle next to them, must clear the valid flag. The reference lasts only until the table is
// resized.
xCTVector<int> const& xCLmMesh::_GetOpposites(int c) const
{
    if (m_vbOppositesValid.GetCount() != m_voCharts.GetCount())
        _ResetOpposites();
    xCTVector<int>& viOpposites = m_vviOpposites[unsigned(c)];
    if (!m_vbOppositesValid[unsigned(c)])
    {
        xCLmChart const& rChart = m_voCharts[unsigned(c)];
        viOpposites.SetLength(rChart.m_voEdges.GetCount(), true);
        int iInside = -1;
        int iOutside = -1;
        for (unsigned i = 0; i < rChart.m_voEdges.GetCount(); ++i)
            viOpposites[i] = GetOppositeChart(c, rChart.m_voEdges[i].m_iA, rChart.m_voEdges[i].m_iB, iInside, iOutside);
        m_vbOppositesValid[unsigned(c)] = true;
    }
    return viOpposites;
}

void xCLmMesh::_InvalidateOppositesAround(int t)
{
    // Every edge of t starts at one of its vertices: the charts of the
    // triangles around them hold all the edges that can see t.
    for (int iVertex : m_voTriangles[unsigned(t)].m_aiVertices)
        for (int iAround : m_voVertices[unsigned(iVertex)].m_viTriangles)
        {
            int const iChart = m_voTriangles[unsigned(iAround)].m_iChart;
            if (iChart >= 0)
                m_vbOppositesValid[unsigned(iChart)] = false;
        }
}

void xCLmMesh::_ResetOpposites() const
{
    m_vviOpposites.SetLength(m_voCharts.GetCount(), true);
    m_vbOppositesValid.SetLength(m_voCharts.GetCount(), true);
    std::fill(m_vbOppositesValid.begin(), m_vbOppositesValid.end(), false);
}

void xCLmMesh::_ResetChartCaches()
{
    _ResetOpposites();
    m_vfMergeKeys.SetLength(m_voCharts.GetCount(), true);
    std::fill(m_vfMergeKeys.begin(), m_vfMergeKeys.end(), c_fNoMerge);
    // Rounds up: 128 charts make 2 blocks, 130 make 3.
    m_vfBlockMins.SetLength((m_voCharts.GetCount() + c_uKeyBlock - 1) / c_uKeyBlock, true);
    std::fill(m_vfBlockMins.begin(), m_vfBlockMins.end(), c_fNoMerge);
}
