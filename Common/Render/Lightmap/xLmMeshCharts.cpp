// The light-map mesh's charts: flood-fill groups, one chart per triangle,
// cheapest-first merging inside a group, then corners split per chart.
#include "Common/Render/Lightmap/xLmMesh.h"

#include <algorithm>

namespace
{
constexpr float c_fNoMerge = 1e8f;
constexpr float c_fMaxMergedArea = 3.5e7f;
constexpr float c_fFourPi = 12.566371f;
constexpr float c_fMinSqNormal = 1e-12f;

float Compactness(float perimeter, float area)
{
    return perimeter * perimeter / (c_fFourPi * area);
}
} // namespace

bool xCLmMesh::Build()
{
    FloodFill();
    ComputeCharts();
    MergeCharts();
    return CreateMesh();
}

void xCLmMesh::FloodFill()
{
    unsigned const uCount = m_voTriangles.GetCount();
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
            vbVisited[unsigned(f)] = true;
            vbMember[unsigned(f)] = true;
            xCLmTriangle& rFace = m_voTriangles[unsigned(f)];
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
    ComputeChartsCosts();
}

void xCLmMesh::ComputeChartsCosts()
{
    for (unsigned c = 0; c < m_voCharts.GetCount(); ++c)
        ComputeChartCost(int(c));
}

void xCLmMesh::ComputeChartCost(int c)
{
    xCLmChart& rChart = m_voCharts[unsigned(c)];
    rChart.m_fMergeCost = c_fNoMerge;
    rChart.m_iMergePartner = -1;
    if (rChart.m_viTriangles.IsEmpty())
        return;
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

void xCLmMesh::GetAdjacentCharts(int c, xCTVector<int>& out) const
{
    xCLmChart const& rChart = m_voCharts[unsigned(c)];
    xCTVector<int> viRejected;
    for (xCLmChartEdge const& rEdge : rChart.m_voEdges)
    {
        int t0 = -1;
        int t1 = -1;
        GetTriangles(rEdge.m_iA, rEdge.m_iB, t0, t1);
        if (t0 < 0 || t1 < 0)
            continue;
        int iOutside = -1;
        if (m_voTriangles[unsigned(t1)].m_iChart == c)
            iOutside = t0;
        else if (m_voTriangles[unsigned(t0)].m_iChart == c)
            iOutside = t1;
        else
            continue;
        if (unsigned(iOutside) >= m_voTriangles.GetCount())
            continue;
        xCLmTriangle const& rOutside = m_voTriangles[unsigned(iOutside)];
        int const d = rOutside.m_iChart;
        if (d == c || d == -1)
            continue;
        if (rOutside.m_iGroup == rChart.m_iGroup)
        {
            if (out.Find(d) == xCt::uMax && viRejected.Find(d) == xCt::uMax)
                out.AddCopy(d);
        }
        else
            viRejected.AddCopyIfNotFound(d);
    }
}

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

bool xCLmMesh::CanMergeChart(int a, int b) const
{
    return m_voCharts[unsigned(a)].m_eAxe == m_voCharts[unsigned(b)].m_eAxe;
}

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
    return (fMerged - fParts) / fMerged + oMerged.m_fArea * fBend * fBend;
}

void xCLmMesh::MergeChart2(int a, int b, xCLmChart& out) const
{
    xCLmChart const& rA = m_voCharts[unsigned(a)];
    xCLmChart const& rB = m_voCharts[unsigned(b)];
    out.m_fArea = rA.m_fArea + rB.m_fArea;
    out.m_fPerimeter = rA.m_fPerimeter + rB.m_fPerimeter;
    int iInside = -1;
    int iOutside = -1;
    for (xCLmChartEdge const& rEdge : rA.m_voEdges)
        if (GetOppositeChart(a, rEdge.m_iA, rEdge.m_iB, iInside, iOutside) == b)
            out.m_fPerimeter -= (m_voVertices[unsigned(rEdge.m_iA)].m_v3Position -
                                 m_voVertices[unsigned(rEdge.m_iB)].m_v3Position)
                                    .GetNorm();
    for (xCLmChartEdge const& rEdge : rB.m_voEdges)
        if (GetOppositeChart(b, rEdge.m_iA, rEdge.m_iB, iInside, iOutside) == a)
            out.m_fPerimeter -= (m_voVertices[unsigned(rEdge.m_iA)].m_v3Position -
                                 m_voVertices[unsigned(rEdge.m_iB)].m_v3Position)
                                    .GetNorm();
}

void xCLmMesh::MergeChart(int a, int b, xCLmChart& out) const
{
    xCLmChart const& rA = m_voCharts[unsigned(a)];
    xCLmChart const& rB = m_voCharts[unsigned(b)];
    out = rA;
    out.m_fArea = rA.m_fArea + rB.m_fArea;
    out.m_fPerimeter = rA.m_fPerimeter + rB.m_fPerimeter;
    out.m_viTriangles.AddCopyRange(rB.m_viTriangles.GetData(), rB.m_viTriangles.GetCount());
    out.m_voEdges.Clear();
    int iInside = -1;
    int iOutside = -1;
    auto const AddEdges = [&](xCLmChart const& from, int self, int other) {
        for (xCLmChartEdge const& rEdge : from.m_voEdges)
        {
            if (GetOppositeChart(self, rEdge.m_iA, rEdge.m_iB, iInside, iOutside) != other)
                out.m_voEdges.AddCopy(rEdge);
            else
                out.m_fPerimeter -= (m_voVertices[unsigned(rEdge.m_iA)].m_v3Position -
                                     m_voVertices[unsigned(rEdge.m_iB)].m_v3Position)
                                        .GetNorm();
        }
    };
    AddEdges(rA, a, b);
    AddEdges(rB, b, a);
}

void xCLmMesh::ComputeNormalsMerge(int a, int b, xCLmChart& out) const
{
    xCLmChart const& rB = m_voCharts[unsigned(b)];
    // out may be chart a itself: read its normals before writing.
    xCVec3 const aCandidates[4] = {out.m_v3LeastNormal, out.m_v3MostNormal, rB.m_v3LeastNormal, rB.m_v3MostNormal};
    (void)a;
    out.m_v3MeanNormal = (out.m_v3MeanNormal * out.m_fArea + rB.m_v3MeanNormal * rB.m_fArea)
                             .GetNormalizedOr(c_fMinSqNormal, xCVec3::Null);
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

float xCLmMesh::GetChartPerimeter(xCLmChart const& chart) const
{
    float fPerimeter = 0.0f;
    for (xCLmChartEdge const& rEdge : chart.m_voEdges)
        fPerimeter +=
            (m_voVertices[unsigned(rEdge.m_iA)].m_v3Position - m_voVertices[unsigned(rEdge.m_iB)].m_v3Position).GetNorm();
    return fPerimeter;
}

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
    int iBest = -1;
    float fBest = c_fNoMerge;
    for (unsigned c = 0; c < m_voCharts.GetCount(); ++c)
    {
        xCLmChart const& rChart = m_voCharts[c];
        if (rChart.m_iMergePartner != -1 && rChart.m_fMergeCost < fBest)
        {
            fBest = rChart.m_fMergeCost;
            iBest = int(c);
        }
    }
    if (iBest < 0)
        ComputeChartsCosts();
    return iBest;
}

void xCLmMesh::MergeCharts()
{
    xCTVector<int> viTouched;
    for (;;)
    {
        int const a = GetBestChartToMerge();
        if (a < 0)
            break;
        int const b = m_voCharts[unsigned(a)].m_iMergePartner;
        viTouched.Clear();
        GetAdjacentCharts(a, viTouched);
        xCTVector<int> viOfB;
        GetAdjacentCharts(b, viOfB);
        for (int d : viOfB)
            viTouched.AddCopyIfNotFound(d);

        xCLmChart oMerged;
        MergeChart(a, b, oMerged);
        xCLmChart& rA = m_voCharts[unsigned(a)];
        rA = oMerged;
        for (int t : rA.m_viTriangles)
        {
            m_voTriangles[unsigned(t)].m_iChart = a;
            m_voTriangles[unsigned(t)].m_cColor = rA.m_cColor;
        }
        xCLmChart& rB = m_voCharts[unsigned(b)];
        rB.m_viTriangles.Clear();
        rB.m_voEdges.Clear();
        ComputeNormalsMerge(a, b, m_voCharts[unsigned(a)]);
        // a and b are in the list unless the edge search was one-sided; without
        // them a stale partner would be merged again for ever.
        viTouched.AddCopyIfNotFound(a);
        viTouched.AddCopyIfNotFound(b);
        for (int d : viTouched)
            ComputeChartCost(d);
    }
    ComputeChartsCorners();
    for (unsigned v = 0; v < m_voVertices.GetCount(); ++v)
        if (!m_voVertices[v].m_bRemoved)
            ComputeEdgeCostAtVertex(int(v));
}

void xCLmMesh::ComputeChartsCorners()
{
    xCTVector<xCLmCorner> voCorners;
    xCTVector<int> viVertices;
    xCTVector<int> viOld;
    xCTVector<int> viNew;
    // Slots already given a new corner, three bits a triangle: a triangle listed
    // twice by one vertex, or using one vertex twice, is still mapped once a slot.
    xCTVector<xUInt8> vu8Done;
    vu8Done.SetLength(m_voTriangles.GetCount(), true);
    for (unsigned c = 0; c < m_voCharts.GetCount(); ++c)
    {
        xCLmChart const& rChart = m_voCharts[c];
        // Every chart with triangles: one left out would keep indices into the old list.
        if (rChart.m_viTriangles.IsEmpty())
            continue;
        viVertices.Clear();
        for (int t : rChart.m_viTriangles)
            for (int iVertex : m_voTriangles[unsigned(t)].m_aiVertices)
                viVertices.AddCopyIfNotFound(iVertex);
        viOld.Clear();
        viNew.Clear();
        for (int iVertex : viVertices)
            for (int t : m_voVertices[unsigned(iVertex)].m_viTriangles)
            {
                xCLmTriangle& rTriangle = m_voTriangles[unsigned(t)];
                if (rTriangle.m_iChart != int(c))
                    continue;
                int iSlot = 0;
                while (iSlot < 3 && (rTriangle.m_aiVertices[iSlot] != iVertex || (vu8Done[unsigned(t)] >> iSlot & 1u)))
                    ++iSlot;
                if (iSlot == 3)
                    continue;
                vu8Done[unsigned(t)] = xUInt8(vu8Done[unsigned(t)] | 1u << iSlot);
                int const iCorner = rTriangle.m_aiCorners[iSlot];
                unsigned const uMapped = viOld.Find(iCorner);
                if (uMapped != xCt::uMax)
                    rTriangle.m_aiCorners[iSlot] = viNew[uMapped];
                else
                {
                    int const iNew = int(voCorners.GetCount());
                    voCorners.AddCopy(m_voCorners[unsigned(iCorner)]);
                    viOld.AddCopy(iCorner);
                    viNew.AddCopy(iNew);
                    rTriangle.m_aiCorners[iSlot] = iNew;
                }
            }
    }
    m_voCorners = std::move(voCorners);
}
