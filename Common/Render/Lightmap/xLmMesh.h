// The mesh side of the light-map baker: a source mesh copied in as corners and
// triangles, cut into flat charts, packed per sub-mesh into a lumel map and
// rasterised into lumels; every corner gets its light-map coordinates. Edge
// collapses simplify the same records into replayable levels. One thread.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Render/Lightmap/xLmRandom48.h"

class xCLmLumelMap;
// The surface material's identity, compared by address only.
class xCLmMaterial;

// The signed dominant axis of a normal.
struct xSLmAxe
{
    enum EType
    {
        ePosX,
        eNegX,
        ePosY,
        eNegY,
        ePosZ,
        eNegZ,
    };
    // 0, 1 or 2 for x, y, z: the sign dropped.
    static int GetIndex(EType axe) { return int(axe) >> 1; }
};

// x when |x| > |y|, else y; z when |z| is at least the chosen one; with its sign.
xSLmAxe::EType xGetAxe(xCVec3 const& n);

// One corner of the source mesh with its attributes.
struct xCLmCorner
{
    xCVec3 m_v3Position;
    xCVec3 m_v3Normal;
    // Written by CreateMesh.
    xCVec2 m_v2LightmapUv;
    // Carried with the corner, never read by the baker.
    xUInt32 m_au32Attributes[6] = {};
    xCTVector<xCVec2> m_vv2Attributes;
    xCTVector<int> m_viAttributes;
    xCTVector<float> m_vfAttributes;
    // The vertex made for this corner.
    int m_iVertex = 0;
};

struct xCLmVertex
{
    xCVec3 m_v3Position;
    // The triangles that use the vertex.
    xCTVector<int> m_viTriangles;
    float m_fCollapseCost = 0.0f;
    // -1: none.
    int m_iCollapseTarget = -1;
    bool m_bRemoved = false;
};

struct xCLmTriangle
{
    int m_aiVertices[3] = {0, 0, 0};
    int m_aiCorners[3] = {0, 0, 0};
    // Unit face normal; zero for a degenerate triangle.
    xCVec3 m_v3Normal;
    int m_iChart = -1;
    // Debug colour of its group, then of its chart.
    xCColor m_cColor{1.0f, 1.0f, 1.0f, 1.0f};
    int m_iGroup = -1;
    xCLmMaterial* m_pMaterial = nullptr;
    // Sub-mesh key; the caller may set it on a new triangle.
    int m_iKey = 0;
    bool m_bRemoved = false;
};

// One boundary edge of a chart, two vertex indices.
struct xCLmChartEdge
{
    int m_iA = 0;
    int m_iB = 0;
};

struct xCLmChart
{
    xCColor m_cColor;
    xCTVector<int> m_viTriangles;
    // Edges of its triangles not shared with a merged partner.
    xCTVector<xCLmChartEdge> m_voEdges;
    float m_fArea = 0.0f;
    float m_fPerimeter = 0.0f;
    // Of the cheapest allowed merge; 1e8: none.
    float m_fMergeCost = 1e8f;
    // -1: none.
    int m_iMergePartner = -1;
    int m_iGroup = -1;
    xCVec3 m_v3MeanNormal;
    xCVec3 m_v3LeastNormal;
    xCVec3 m_v3MostNormal;
    xSLmAxe::EType m_eAxe = xSLmAxe::ePosX;
    // Chart coordinates, snapped to the lumel grid with the margins.
    float m_fMinU = 0.0f;
    float m_fMinV = 0.0f;
    float m_fMaxU = 0.0f;
    float m_fMaxV = 0.0f;
    // Top-left lumel in its sub-mesh's lumel map.
    int m_iPlaceX = 0;
    int m_iPlaceY = 0;
};

// One recorded collapse, undone and replayed by corner swaps.
struct xCLmEdgeCollapse
{
    // The surviving triangles whose corner changed, with the corner each had and got.
    xCTVector<int> m_viTriangles;
    xCTVector<int> m_viOldCorners;
    xCTVector<int> m_viNewCorners;
    int m_iRemovedTriangle0 = -1;
    // -1 when the edge had one triangle.
    int m_iRemovedTriangle1 = -1;
};

struct xCLmTriangleInfo
{
    int m_aiCorners[3] = {0, 0, 0};
    xCLmMaterial* m_pMaterial = nullptr;
    int m_iKey = 0;
};

// The triangles of one key with their charts and lumel map.
struct xCLmSubMesh
{
    xCLmSubMesh() = default;
    xCLmSubMesh(xCLmSubMesh const&) = delete;
    xCLmSubMesh& operator=(xCLmSubMesh const&) = delete;
    ~xCLmSubMesh();

    // Each once, in order of first use.
    xCTVector<int> m_viCharts;
    // In index order.
    xCTVector<int> m_viTriangles;
    // One triangle-info list per level.
    xCTVector<xCTVector<xCLmTriangleInfo>> m_voLevels;
    // Owned: it lives as long as the mesh, so a bake must end first. Null when
    // the charts did not fit the largest map.
    xCLmLumelMap* m_pLumelMap = nullptr;
    // Set when the charts did not fit: the sub-mesh has no lumels to bake.
    bool m_bUnmapped = false;
    xCLmMaterial* m_pMaterial = nullptr;
    int m_iKey = 0;
};

class xCLmMesh
{
public:
    // The side of the largest square lumel map a sub-mesh may take.
    static constexpr int c_iMaxMapSide = 1004;
    // The side of the page the light-map coordinates address.
    static constexpr float c_fPageSide = 1024.0f;

    xCLmMesh();
    xCLmMesh(xCLmMesh const&) = delete;
    xCLmMesh& operator=(xCLmMesh const&) = delete;
    ~xCLmMesh();

    // --- Input and records ---
    // Appends a copy with a new vertex of its own: corners are never welded.
    void AddCorner(xCLmCorner const& corner);
    // Appends a triangle of key 0 and computes its normal; one naming a corner
    // the mesh does not have is refused with a logged error.
    void AddTriangle(unsigned c0, unsigned c1, unsigned c2, xCLmMaterial* material);
    // The seed of the debug-colour stream.
    void SetRandomSeed(xInt32 seed) { m_oRandom.Seed(seed); }
    // Edge length of one lumel in mesh units (0.025 at construction).
    void SetLumelSize(float size) { m_fLumelSize = size; }
    float GetLumelSize() const { return m_fLumelSize; }

    xCTVector<xCLmTriangle>& GetTriangles() { return m_voTriangles; }
    xCTVector<xCLmTriangle> const& GetTriangles() const { return m_voTriangles; }
    xCTVector<xCLmCorner> const& GetCorners() const { return m_voCorners; }
    xCTVector<xCLmVertex> const& GetVertices() const { return m_voVertices; }
    xCTVector<xCLmChart> const& GetCharts() const { return m_voCharts; }
    xCTVector<xCLmEdgeCollapse> const& GetEdgeCollapses() const { return m_voEdgeCollapses; }
    xCTVector<xCLmSubMesh*> const& GetSubMeshes() const { return m_vpSubMeshes; }
    int GetCollapseCursor() const { return m_iCollapseCursor; }
    int GetLodCount() const { return m_iLodCount; }
    // Triangles too thin for a normal, counted as they are added.
    unsigned GetDegenerateTrianglesCount() const { return m_uDegenerateTriangles; }
    // Lumels left invalid by Build because their sample was not finite.
    unsigned GetSkippedLumelsCount() const { return m_uSkippedLumels; }
    // Sub-meshes left without a lumel map by the last Build.
    unsigned GetUnmappedSubMeshesCount() const { return m_uUnmappedSubMeshes; }

    // FloodFill, ComputeCharts, MergeCharts, CreateMesh: false when a sub-mesh got no lumel map.
    bool Build();

    // Normal = normalise((p1 - p0) × (p2 - p0)), zero when degenerate.
    void ComputeNormal(xCLmTriangle& t);
    void ComputeNormals();

    // --- Adjacency ---
    xCVec3& VertexPosition(int v) { return m_voVertices[unsigned(v)].m_v3Position; }
    float GetTriangleArea(int t) const;
    // The slot (0, 1, 2) of vertex v in triangle t, or -1.
    int GetVertexIdx(int t, int v) const;
    // The first vertex of t, in slot order, that is neither a nor b; -1 if none.
    int GetOppositeVertex(int t, int a, int b) const;
    // The first two triangles found in both a's and b's lists; -1 where missing.
    bool GetTriangles(int a, int b, int& t0, int& t1) const;
    // Of the edge's first two triangles, the one that is not t; -1 when t is neither or the other is missing.
    int GetOppositeTriangle(int t, int a, int b) const;
    void GetNeighbours(int v, xCTVector<int>& out) const;
    void GetNeighboursTriangles(int t, xCTVector<int>& out) const;
    // The other triangle across each edge, slots 0-1, 1-2, 2-0.
    void GetAdjacentTriangles(int t, xCTVector<int>& out) const;
    // Takes t out of its vertices' triangle lists.
    void RemoveTriangleRefs(int t);

    // --- Charts ---
    void FloodFill();
    void ComputeCharts();
    void MergeCharts();
    void ComputeChartsCosts();
    void ComputeChartCost(int c);
    void GetAdjacentCharts(int c, xCTVector<int>& out) const;
    // The chart across the edge u-v from c (inside: c's triangle), or -1.
    int GetOppositeChart(int c, int u, int v, int& inside, int& outside) const;
    float GetMergeChartCost(int a, int b) const;
    bool CanMergeChart(int a, int b) const;
    // The chart with the cheapest merge, or -1 after recomputing every cost.
    int GetBestChartToMerge();
    void MergeChart(int a, int b, xCLmChart& out) const;
    // Area and perimeter of the merge only.
    void MergeChart2(int a, int b, xCLmChart& out) const;
    void ComputeNormalsMerge(int a, int b, xCLmChart& out) const;
    float GetChartArea(xCLmChart const& chart) const;
    float GetChartPerimeter(xCLmChart const& chart) const;
    int GetIndexEdgeInChart(xCLmChart const& chart, int u, int v) const;
    // Gives every chart its own copies of its corners.
    void ComputeChartsCorners();

    // --- Sub-meshes, packing and rasterising ---
    // False when a sub-mesh's charts did not fit the largest map.
    bool CreateMesh();
    // One level of the triangles that are not removed.
    bool ComputeLODS(xCTVector<xCTVector<xCLmTriangleInfo>>& levels) const;
    // False when the charts did not fit; the sub-mesh is marked unmapped.
    bool ComputeLumelMap(xCLmSubMesh* sub);
    void ComputeMinMax(int c);
    void ComputeLightmapUv(int c);
    void ComputeLightmap(int c, xCLmLumelMap* map);
    // The chart's rectangle in lumels: W and H.
    int GetChartWidth(int c) const;
    int GetChartHeight(int c) const;

    // --- Edge collapse ---
    float ComputeEdgeCollapseCost(int u, int v) const;
    bool CanCollapse(int u, int v) const;
    int GetCornerForCollapse(int t, int u, int v) const;
    void ComputeEdgeCostAtVertex(int u);
    void ComputeAllEdgeCollapseCosts();
    int MinimumCostEdge() const;
    bool EdgeCollapse(int u, int v);
    void UpdateNormalsAtVertex(int v);
    void UpdateEdgeCollapseCostsAt(int v);
    // Simplifies as far as possible, records it all and restores the full mesh.
    void CollapseEdge();
    // Re-applies the oldest recorded collapse not applied.
    bool Collapse();
    // Undoes the most recently re-applied collapse.
    bool Split();

private:
    xCColor _DrawDebugColor();
    float _GetEdgeLength(xCLmChartEdge const& edge) const;
    // GetOppositeChart of each of c's edges, kept while no triangle near them changes chart.
    xCTVector<int> const& _GetOpposites(int c) const;
    void _InvalidateOppositesAround(int t);
    void _ResetOpposites() const;
    void _ResetChartCaches();
    // u, v of a point in the projection of a chart's axis.
    static xCVec2 _Project(xCVec3 const& p, int axisIndex);
    void _UndoCollapse(xCLmEdgeCollapse const& record);

    xCTVector<xCLmTriangle> m_voTriangles;
    xCTVector<xCLmCorner> m_voCorners;
    xCTVector<xCLmVertex> m_voVertices;
    xCTVector<xCLmChart> m_voCharts;
    // Newest first.
    xCTVector<xCLmEdgeCollapse> m_voEdgeCollapses;
    // Owned.
    xCTVector<xCLmSubMesh*> m_vpSubMeshes;
    // The recorded collapses, from the front, that are not applied.
    int m_iCollapseCursor = 0;
    float m_fLumelSize = 0.025f;
    int m_iLodCount = 0;

    // Chart building caches: the opposite chart of every edge, per chart, and
    // each chart's merge cost (1e8 without a partner) for the cheapest-merge scan.
    mutable xCTVector<xCTVector<int>> m_vviOpposites;
    mutable xCTVector<bool> m_vbOppositesValid;
    xCTVector<float> m_vfMergeKeys;
    xCTVector<float> m_vfBlockMins;

    xCLmRandom48 m_oRandom;
    unsigned m_uDegenerateTriangles = 0;
    unsigned m_uSkippedLumels = 0;
    unsigned m_uUnmappedSubMeshes = 0;
};
