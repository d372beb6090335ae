// The light-map mesh's records, input, normals and adjacency queries.
#include "Common/Render/Lightmap/xLmMesh.h"

#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Lightmap/xLmLumelMap.h"

#include <cmath>

namespace
{
// Below this squared length a normal is taken for none.
constexpr float c_fMinSqNormal = 1e-12f;
} // namespace

// Ties go to y over x and to z over both, so a zero normal gives ePosZ. For (-0.8, 0.6, 0) the
// axis is 0 and the negative sign adds 1: eNegX.
xSLmAxe::EType xGetAxe(xCVec3 const& n)
{
    float const fAbsX = std::fabs(n.m_fX);
    float const fAbsY = std::fabs(n.m_fY);
    int iAxis = fAbsX > fAbsY ? 0 : 1;
    float fAbs = iAxis == 0 ? fAbsX : fAbsY;
    if (std::fabs(n.m_fZ) >= fAbs)
        iAxis = 2;
    bool const bNegative = n[xUInt(iAxis)] < 0.0f;
    return xSLmAxe::EType(iAxis * 2 + (bNegative ? 1 : 0));
}

// Defined here because the header only forward-declares the lumel map, and delete needs the
// complete type to run its destructor.
xCLmSubMesh::~xCLmSubMesh()
{
    delete m_pLumelMap;
}

xCLmMesh::xCLmMesh() = default;

xCLmMesh::~xCLmMesh()
{
    for (xCLmSubMesh* pSub : m_vpSubMeshes)
        delete pSub;
}

void xCLmMesh::AddCorner(xCLmCorner const& corner)
{
    xCLmCorner& rCorner = m_voCorners.AddCopy(corner);
    // The count before the append is the new vertex's index, so this comes before Add.
    rCorner.m_iVertex = int(m_voVertices.GetCount());
    m_voVertices.Add().m_v3Position = corner.m_v3Position;
}

void xCLmMesh::AddTriangle(unsigned c0, unsigned c1, unsigned c2, xCLmMaterial* material)
{
    unsigned const uCorners = m_voCorners.GetCount();
    // Checked before anything is appended, so a refused triangle leaves no vertex reference
    // behind.
    if (c0 >= uCorners || c1 >= uCorners || c2 >= uCorners)
    {
        xLog(xSLogLevel::Error, "xLmMesh", "triangle (%u, %u, %u) refused: the mesh has %u corners", c0, c1, c2, uCorners);
        return;
    }
    int const iTriangle = int(m_voTriangles.GetCount());
    xCLmTriangle& rTriangle = m_voTriangles.Add();
    unsigned const auCorners[3] = {c0, c1, c2};
    for (unsigned i = 0; i < 3; ++i)
    {
        rTriangle.m_aiCorners[i] = int(auCorners[i]);
        rTriangle.m_aiVertices[i] = m_voCorners[auCorners[i]].m_iVertex;
    }
    rTriangle.m_pMaterial = material;
    // A vertex named by two slots gets the index twice; RemoveTriangleRefs also goes slot by slot,
    // one entry each.
    for (int iVertex : rTriangle.m_aiVertices)
        m_voVertices[unsigned(iVertex)].m_viTriangles.AddCopy(iTriangle);
    ComputeNormal(rTriangle);
    if (rTriangle.m_v3Normal == xCVec3::Null)
        ++m_uDegenerateTriangles;
}

// The cross product is as long as twice the area. Perpendicular legs of 0.0005 give 2.5e-7,
// squared 6.25e-14, which is under the limit and yields zero.
void xCLmMesh::ComputeNormal(xCLmTriangle& t)
{
    xCVec3 const& p0 = m_voCorners[unsigned(t.m_aiCorners[0])].m_v3Position;
    xCVec3 const& p1 = m_voCorners[unsigned(t.m_aiCorners[1])].m_v3Position;
    xCVec3 const& p2 = m_voCorners[unsigned(t.m_aiCorners[2])].m_v3Position;
    t.m_v3Normal = (p1 - p0).Cross(p2 - p0).GetNormalizedOr(c_fMinSqNormal, xCVec3::Null);
}

void xCLmMesh::ComputeNormals()
{
    for (xCLmTriangle& rTriangle : m_voTriangles)
        ComputeNormal(rTriangle);
}

// Reads vertex positions where ComputeNormal reads corners, so moving a vertex through
// VertexPosition changes the area but not the normal.
float xCLmMesh::GetTriangleArea(int t) const
{
    xCLmTriangle const& rTriangle = m_voTriangles[unsigned(t)];
    xCVec3 const& p0 = m_voVertices[unsigned(rTriangle.m_aiVertices[0])].m_v3Position;
    xCVec3 const& p1 = m_voVertices[unsigned(rTriangle.m_aiVertices[1])].m_v3Position;
    xCVec3 const& p2 = m_voVertices[unsigned(rTriangle.m_aiVertices[2])].m_v3Position;
    return 0.5f * (p0 - p2).Cross(p1 - p2).GetNorm();
}

int xCLmMesh::GetVertexIdx(int t, int v) const
{
    xCLmTriangle const& rTriangle = m_voTriangles[unsigned(t)];
    for (int i = 0; i < 3; ++i)
        if (rTriangle.m_aiVertices[i] == v)
            return i;
    return -1;
}

int xCLmMesh::GetOppositeVertex(int t, int a, int b) const
{
    for (int iVertex : m_voTriangles[unsigned(t)].m_aiVertices)
        if (iVertex != a && iVertex != b)
            return iVertex;
    return -1;
}

// Matches come in the order of a's list. The result is true even when nothing matches, so callers
// must test t0 and t1 for -1.
bool xCLmMesh::GetTriangles(int a, int b, int& t0, int& t1) const
{
    t0 = -1;
    t1 = -1;
    xCTVector<int> const& viA = m_voVertices[unsigned(a)].m_viTriangles;
    xCTVector<int> const& viB = m_voVertices[unsigned(b)].m_viTriangles;
    for (int iA : viA)
        for (int iB : viB)
        {
            if (iA != iB)
                continue;
            if (t0 < 0)
                t0 = iA;
            else
            {
                t1 = iA;
                return true;
            }
        }
    return true;
}

// With triangles 4, 7 and 9 found in that order, 4 gives 7 and 7 gives 4, but 9 gives -1, just as
// a border edge does.
int xCLmMesh::GetOppositeTriangle(int t, int a, int b) const
{
    int t0 = -1;
    int t1 = -1;
    GetTriangles(a, b, t0, t1);
    if (t0 == t)
        return t1;
    if (t1 == t)
        return t0;
    return -1;
}

// Appends to out without clearing it; the duplicate check is needed because neighbouring triangles
// around v share vertices.
void xCLmMesh::GetNeighbours(int v, xCTVector<int>& out) const
{
    for (int iTriangle : m_voVertices[unsigned(v)].m_viTriangles)
        for (int iVertex : m_voTriangles[unsigned(iTriangle)].m_aiVertices)
            if (iVertex != v)
                out.AddCopyIfNotFound(iVertex);
}

// Since t is in its own vertices' lists, it lands in out as well.
void xCLmMesh::GetNeighboursTriangles(int t, xCTVector<int>& out) const
{
    for (int iVertex : m_voTriangles[unsigned(t)].m_aiVertices)
        for (int iTriangle : m_voVertices[unsigned(iVertex)].m_viTriangles)
            out.AddCopyIfNotFound(iTriangle);
}

void xCLmMesh::GetAdjacentTriangles(int t, xCTVector<int>& out) const
{
    xCLmTriangle const& rTriangle = m_voTriangles[unsigned(t)];
    for (int i = 0; i < 3; ++i)
    {
        int const iOther = GetOppositeTriangle(t, rTriangle.m_aiVertices[i], rTriangle.m_aiVertices[(i + 1) % 3]);
        // Border edges add nothing, so a position in out does not identify the edge.
        if (iOther >= 0)
            out.AddCopy(iOther);
    }
}

void xCLmMesh::RemoveTriangleRefs(int t)
{
    for (int iVertex : m_voTriangles[unsigned(t)].m_aiVertices)
    {
        if (iVertex < 0)
            continue;
        xCTVector<int>& viTriangles = m_voVertices[unsigned(iVertex)].m_viTriangles;
        // An index already gone is passed over, so a repeated call changes nothing.
        unsigned const uIndex = viTriangles.Find(t);
        if (uIndex != xCt::uMax)
            viTriangles.Remove(uIndex);
    }
}

xCColor xCLmMesh::_DrawDebugColor()
{
    // The remainder is at most 254, which keeps components below 0.5 (254 / 512 is about 0.496).
    // Separate statements fix the draw order, which constructor arguments in parentheses would
    // not.
    float const fR = float(m_oRandom.Draw() % 255) / 512.0f;
    float const fG = float(m_oRandom.Draw() % 255) / 512.0f;
    float const fB = float(m_oRandom.Draw() % 255) / 512.0f;
    return xCColor(fR, fG, fB, 1.0f);
}

// Drops the axis coordinate and takes the other two in cyclic order: (1, 2, 3) gives (2, 3) for
// axis 0, (3, 1) for axis 1 and (1, 2) for axis 2.
xCVec2 xCLmMesh::_Project(xCVec3 const& p, int axisIndex)
{
    return xCVec2(p[xUInt((axisIndex + 1) % 3)], p[xUInt((axisIndex + 2) % 3)]);
}
