// Triangle mesh processing: welding, face and vertex removal, normals,
// tangents and binormals, baked lighting, vertex and edge splitting.
#include "Common/Math/Meshes/xTriangleMesh.h"

#include "Common/Kernel/Values/xRandom48.h"
#include "Common/Math/PolyLines/xLine3d.h"
#include "Common/Math/Meshes/xSkinningVertexLayer.h"
#include "Common/Math/Meshes/xVec3VertexLayer.h"

#include <cmath>

namespace
{
// The limit is compared with a squared length, so it stands for a real length of about 0.0017.
constexpr xFloat c_fMinSquareNorm = 3e-6f;

// Vectors at or below the limit, zero included, come back unchanged, so nothing is divided by a
// length near zero. ComputeTangentBinormals relies on this for faces whose texture coordinates
// span no area.
xCVec3 _xNormalizedIfLong(xCVec3 const& v)
{
    return v.GetSquareNorm() > c_fMinSquareNorm ? v.GetNormalized() : v;
}

// The layer under the name when it holds 3-D vectors, else a new one.
xCVec3VertexLayer* _xFindOrAddVec3Layer(xSTriangleMesh& mesh, xCTStr<char> const& name)
{
    xIVertexLayer* const pFound = mesh.FindVeryexLayer(name);
    if (xCVec3VertexLayer* const pLayer = dynamic_cast<xCVec3VertexLayer*>(pFound))
        return pLayer;
    return mesh.AddVertexLayerT<xCVec3VertexLayer>(name);
}
} // namespace

// Compacts the vertices in place: slots 0 to uKept - 1 hold the distinct ones, and each further
// vertex is either mapped to an equal kept one or moved down to the next slot. The vertices A B A
// C give the map 0 1 0 2, three kept and a return value of 1. A triangle whose corners fall
// together stays in the list; RemoveEmptyFaces with a positive area can drop it afterwards.
unsigned xSTriangleMesh::WeldCoincident()
{
    m_bStripKept = false;
    unsigned const uCount = GetNbVertices();
    // Without a skinning layer the vertices alone decide. With one, two equal vertices stay apart
    // when their bones or weights differ, as merging them would change how the mesh deforms.
    xCSkinningVertexLayer const* const pSkinning =
        dynamic_cast<xCSkinningVertexLayer const*>(FindVeryexLayer(xIVertexLayer::c_sNameSkinning));
    xCTVector<unsigned> vuMap;
    vuMap.SetLength(uCount, true);
    unsigned uKept = 0;
    for (unsigned c = 0; c < uCount; ++c)
    {
        unsigned uMatch = xCt::uMax;
        // Searches the kept vertices linearly, so the time grows with the square of the count on a
        // mesh with few duplicates. The skinning test reads slot k, which means CopyVertexByIndex
        // has to carry the layer entries along with the vertex.
        for (unsigned k = 0; k < uKept; ++k)
            if (m_voVertices[k] == m_voVertices[c] && (!pSkinning || (*pSkinning)[k] == (*pSkinning)[c]))
            {
                uMatch = k;
                break;
            }
        if (uMatch == xCt::uMax)
        {
            // uKept never passes c, so the copy overwrites only a slot that has already been
            // mapped.
            if (uKept != c)
                CopyVertexByIndex(uKept, c);
            uMatch = uKept++;
        }
        vuMap[c] = uMatch;
    }
    // Shrinking has to wait until the loop is done, because the loop still reads vertices above
    // uKept.
    SetVertexCount(uKept);
    // Indices at or beyond the old count have no entry in the map and stay as they are.
    for (xSTriangle& t : m_voTriangles)
        for (unsigned k = 0; k < 3; ++k)
            if (t[k] < uCount)
                t[k] = vuMap[t[k]];
    return uCount - uKept;
}

// Half the length of the cross product of two edges. Legs of 3 and 4 at a right angle give a cross
// product of length 12 and an area of 6.
xFloat xSTriangleMesh::GetTriangleArea(unsigned i) const
{
    xSTriangle const& t = m_voTriangles[i];
    xCVec3 const& p0 = m_voVertices[t.m_uA].m_v3Position;
    return (m_voVertices[t.m_uB].m_v3Position - p0).Cross(m_voVertices[t.m_uC].m_v3Position - p0).GetNorm() * 0.5f;
}

// Fills each gap with the last triangle, so the order of the list changes. The comparison is
// strict: a minArea of 0 removes nothing, not even a face of zero area. Vertices are left alone,
// and those that lose their last face can go through RemoveUnusedVertices.
unsigned xSTriangleMesh::RemoveEmptyFaces(xFloat minArea)
{
    m_bStripKept = false;
    unsigned const uStart = GetNbTriangles();
    unsigned uCount = uStart;
    unsigned i = 0;
    while (i < uCount)
    {
        // i stays put after a removal because the triangle moved in has not been tested yet. With
        // triangles 1 and 4 of five empty, slot 1 first receives 4, then 3, and the list ends as 0
        // 3 2.
        if (GetTriangleArea(i) < minArea)
            m_voTriangles[i] = m_voTriangles[--uCount];
        else
            ++i;
    }
    SetTriangleCount(uCount);
    return uStart - uCount;
}

unsigned xSTriangleMesh::RemoveUnusedVertices()
{
    m_bStripKept = false;
    unsigned const uCount = GetNbVertices();
    xCTVector<unsigned> vuMap;
    vuMap.SetLength(uCount, true);
    // In this pass the map is only a set of marks: 1 for a vertex that some triangle uses, 0 for
    // the rest.
    for (xSTriangle const& t : m_voTriangles)
        for (unsigned k = 0; k < 3; ++k)
            if (t[k] < uCount)
                vuMap[t[k]] = 1;
    unsigned uUsed = 0;
    // Replaces each mark by the new index, which works in one array since entry i is read before
    // it is written. With vertices 0, 2 and 4 of five in use, they become 0, 1 and 2 and the
    // method returns 2. Entries of unused vertices remain 0 but are never looked up, as no
    // triangle refers to them.
    for (unsigned i = 0; i < uCount; ++i)
        if (vuMap[i])
        {
            m_voVertices[uUsed] = m_voVertices[i];
            vuMap[i] = uUsed++;
        }
    m_voVertices.SetLength(uUsed, true);
    for (xSTriangle& t : m_voTriangles)
        for (unsigned k = 0; k < 3; ++k)
            if (t[k] < uCount)
                t[k] = vuMap[t[k]];
    return uCount - uUsed;
}

// The three weights 1 - f, f(1 - u) and fu add up to 1 and none is negative, so the point lies in
// the triangle. For e = 0.25 and u = 0.5, f is 0.5 and the weights are 0.5, 0.25 and 0.25.
xCVec3 xSTriangleMesh::GetRandomPointOnTriangle(unsigned i) const
{
    xSTriangle const& t = m_voTriangles[i];
    xFloat const e = xFloat(xRandom48() % 1000) * 0.001f;
    // The square root spreads the points evenly over the area. Using e directly would crowd them
    // near the first corner, where the triangle is narrow.
    xFloat const f = std::sqrt(e);
    xFloat const u = xFloat(xRandom48() % 1000) * 0.001f;
    return m_voVertices[t.m_uA].m_v3Position * (1.0f - f) + m_voVertices[t.m_uB].m_v3Position * (f * (1.0f - u)) +
           m_voVertices[t.m_uC].m_v3Position * (f * u);
}

// Adds the unit normal of each face to its three corners and normalises the sums, so a small face
// counts as much as a large one. The winding decides the side: normals follow (B - A) x (C - A).
// Vertices that share a position but not an index are not smoothed together.
void xSTriangleMesh::GenerateNormals()
{
    // The old normals must be cleared first because the faces add to this field.
    for (xSVertex& v : m_voVertices)
        v.m_v3Normal = xCVec3(0.0f, 0.0f, 0.0f);
    for (xSTriangle const& t : m_voTriangles)
    {
        xCVec3 const& p0 = m_voVertices[t.m_uA].m_v3Position;
        xCVec3 const n =
            (m_voVertices[t.m_uB].m_v3Position - p0).Cross(m_voVertices[t.m_uC].m_v3Position - p0).GetNormalized();
        for (unsigned k = 0; k < 3; ++k)
            m_voVertices[t[k]].m_v3Normal += n;
    }
    for (xSVertex& v : m_voVertices)
        v.m_v3Normal.SelfNormalize();
}

// Builds a tangent and a binormal for each face from its edges and texture coordinates, sums them
// at the corners and normalises the sums. The vertex normals take no part, so the results are not
// made perpendicular to them.
void xSTriangleMesh::ComputeTangentBinormals()
{
    xCVec3VertexLayer* const pTangents = _xFindOrAddVec3Layer(*this, xIVertexLayer::c_sNameTangent);
    xCVec3VertexLayer* const pBinormals = _xFindOrAddVec3Layer(*this, xIVertexLayer::c_sNameBinormal);
    unsigned const uCount = GetNbVertices();
    // A layer that already existed still holds its former values, and the loop below only adds.
    for (unsigned i = 0; i < uCount; ++i)
        (*pTangents)[i] = (*pBinormals)[i] = xCVec3(0.0f, 0.0f, 0.0f);
    for (xSTriangle const& t : m_voTriangles)
    {
        xSVertex const& v0 = m_voVertices[t.m_uA];
        xSVertex const& v1 = m_voVertices[t.m_uB];
        xSVertex const& v2 = m_voVertices[t.m_uC];
        xCVec3 const e1 = v1.m_v3Position - v0.m_v3Position;
        xCVec3 const e2 = v2.m_v3Position - v0.m_v3Position;
        xFloat const du1 = v1.m_v2TexCoord.m_fX - v0.m_v2TexCoord.m_fX;
        xFloat const dv1 = v1.m_v2TexCoord.m_fY - v0.m_v2TexCoord.m_fY;
        xFloat const du2 = v2.m_v2TexCoord.m_fX - v0.m_v2TexCoord.m_fX;
        xFloat const dv2 = v2.m_v2TexCoord.m_fY - v0.m_v2TexCoord.m_fY;
        // There is no division by the texture area, since only the direction survives normalising;
        // the sign therefore follows the winding in texture space. With e1 = (1,0,0) for one step
        // in u and e2 = (0,1,0) for one step in v, T is (-1,0,0) and B is (0,1,0). Mirrored
        // texture coordinates flip both.
        xCVec3 const T = _xNormalizedIfLong(e2 * dv1 - e1 * dv2);
        xCVec3 const B = _xNormalizedIfLong(e2 * du1 - e1 * du2);
        for (unsigned k = 0; k < 3; ++k)
        {
            (*pTangents)[t[k]] += T;
            (*pBinormals)[t[k]] += B;
        }
    }
    // Faces with opposing directions can cancel out at a shared vertex; such a short sum is stored
    // as it is.
    for (unsigned i = 0; i < uCount; ++i)
    {
        (*pTangents)[i] = _xNormalizedIfLong((*pTangents)[i]);
        (*pBinormals)[i] = _xNormalizedIfLong((*pBinormals)[i]);
    }
}

// Bakes the light into the vertex colours by multiplying them in place, so a second call darkens
// or lights the result of the first. Alpha is not touched. Neither the normals nor the direction
// are normalised here, so their lengths scale the light.
void xSTriangleMesh::ApplyVertexColorLighting(xCColor const& ambient, xCColor const& light, xCVec3 const& direction)
{
    for (xSVertex& v : m_voVertices)
    {
        xFloat const d = v.m_v3Normal.Dot(direction);
        xCColor& c = v.m_oColor;
        xFloat* const apfOwn[3] = {&c.m_fR, &c.m_fG, &c.m_fB};
        xFloat const afAmbient[3] = {ambient.m_fR, ambient.m_fG, ambient.m_fB};
        xFloat const afLight[3] = {light.m_fR, light.m_fG, light.m_fB};
        for (unsigned k = 0; k < 3; ++k)
        {
            xFloat const fOwn = *apfOwn[k];
            xFloat fValue = fOwn * afAmbient[k];
            // direction points the way the light travels, hence a negative dot product means that
            // the vertex faces the light. An own value of 0.5 with ambient 0.2, light 1 and d =
            // -0.5 gives 0.1 + 0.25 = 0.35.
            if (d < 0.0f)
            {
                fValue += fOwn * afLight[k] * -d;
                fValue = fValue > 1.0f ? 1.0f : fValue;
            }
            *apfOwn[k] = fValue;
        }
    }
}

// Gives every triangle three vertices of its own: triangle i ends up with 3i, 3i + 1 and 3i + 2. A
// quad of 4 vertices and 2 triangles grows to 6 vertices. Vertices that no triangle used are not
// carried over.
void xSTriangleMesh::SplitVertices()
{
    m_bStripKept = false;
    xSTriangleMesh oOld;
    // The old content moves to a temporary mesh, because the new vertices are written while the
    // old ones are still being read.
    oOld.m_voVertices.TransferFrom(m_voVertices);
    oOld.m_voTriangles.TransferFrom(m_voTriangles);
    oOld.m_vpVertexLayers.TransferFrom(m_vpVertexLayers);
    // The layers are put in place before the vertices are sized and copied, so that both steps
    // find them.
    for (xIVertexLayer const* pLayer : oOld.m_vpVertexLayers)
        if (xIVertexLayer* const pNew = pLayer->CloneVertexLayer(false))
            m_vpVertexLayers.AddCopy(pNew);
    unsigned const uTriangles = oOld.GetNbTriangles();
    SetVertexCount(3 * uTriangles);
    SetTriangleCount(uTriangles);
    for (unsigned i = 0; i < uTriangles; ++i)
    {
        xSTriangle const& t = oOld.m_voTriangles[i];
        for (unsigned k = 0; k < 3; ++k)
            CopyVertexByIndex(3 * i + k, oOld, t[k]);
        m_voTriangles[i] = xSTriangle(3 * i, 3 * i + 1, 3 * i + 2);
    }
}

// Marks the vertices of each triangle and stops at the first one that an earlier triangle already
// marked. Vertices without a triangle do not matter, and a mesh without triangles counts as split.
bool xSTriangleMesh::ComputeIsMeshFullySplitted() const
{
    xCTVector<xUInt8> vuUsed;
    vuUsed.SetLength(GetNbVertices(), true);
    for (xSTriangle const& t : m_voTriangles)
    {
        if (vuUsed[t.m_uA] || vuUsed[t.m_uB] || vuUsed[t.m_uC])
            return false;
        vuUsed[t.m_uA] = vuUsed[t.m_uB] = vuUsed[t.m_uC] = 1;
    }
    return true;
}

// Cuts each triangle that has the edge a-b, in either direction, into two that meet at v.
// Splitting edge 1-2 of triangle (0, 1, 2) at vertex 3 gives (0, 1, 3) in its place and (0, 3, 2)
// at the end of the list, both with the old winding.
void xSTriangleMesh::SplitEdge(unsigned a, unsigned b, unsigned v)
{
    m_bStripKept = false;
    // The count is taken once, so the halves appended below are not visited again.
    unsigned const uCount = GetNbTriangles();
    for (unsigned i = 0; i < uCount; ++i)
    {
        // A copy, not a reference: the slot is overwritten and the list may move in memory when it
        // grows.
        xSTriangle const t = m_voTriangles[i];
        for (unsigned k = 0; k < 3; ++k)
        {
            unsigned const e = t[k];
            unsigned const d = t[(k + 1) % 3];
            if (!((e == a && d == b) || (e == b && d == a)))
                continue;
            unsigned const h = t[(k + 2) % 3];
            m_voTriangles[i] = xSTriangle(h, e, v);
            m_voTriangles.AddCopy(xSTriangle(h, v, d));
            break;
        }
    }
}

void xSTriangleMesh::SplitEdge(unsigned a, unsigned b, xCVec3 const& position)
{
    m_bStripKept = false;
    // The index is read before the vertex is appended, which makes it the index of the new vertex.
    // The vertex is added even if no triangle has the edge.
    unsigned const v = GetNbVertices();
    AddVertices(1)->m_v3Position = position;
    SplitEdge(a, b, v);
}

// Returns how far along a-b the point lies as a fraction, or -1 when it is not on the segment. For
// a = (0,0,0) and b = (10,0,0), the point (3,0,0) gives 0.3, while (5,1,0) gives a cosine of about
// -0.92 and so -1.
xFloat PointOnSegment(xCVec3 const& p, xCVec3 const& a, xCVec3 const& b)
{
    xFloat const L = (b - a).GetNorm();
    xFloat const da = (p - a).GetNorm();
    xFloat const db = (p - b).GetNorm();
    // The distance tests come first and keep the divisions from meeting zero: at an end point the
    // other distance equals L, and on a segment of no length nothing is below L. The 0.99 allows a
    // bend of about 8 degrees between the two directions.
    if (db < L && da < L && std::fabs(((p - a) / da).Dot((p - b) / db)) > 0.99f)
        return da / L;
    return -1.0f;
}

// Cuts the edges that pass through the point. Each cut also handles the other triangles on that
// edge; when the loop reaches them, their halves already have a corner at p, for which
// PointOnSegment answers -1. The return value is the triangle count on entry.
unsigned xSTriangleMesh::SplitEdgesAtPoint(xCVec3 const& p)
{
    unsigned const uCount = GetNbTriangles();
    for (unsigned i = 0; i < uCount; ++i)
    {
        xSTriangle const t = m_voTriangles[i];
        for (unsigned k = 0; k < 3; ++k)
        {
            unsigned const e = t[k];
            unsigned const d = t[(k + 1) % 3];
            xFloat const f = PointOnSegment(p, m_voVertices[e].m_v3Position, m_voVertices[d].m_v3Position);
            if (f < 0.0f)
                continue;
            // Close to a corner no cut is made, which avoids sliver triangles. On an edge of
            // length 10, a point 0.05 from its start has f = 0.005 and leaves the triangle whole.
            if (f > 0.01f && f < 0.99f)
                SplitEdge(e, d, p);
            break;
        }
    }
    return uCount;
}

void xSTriangleMesh::CreateExtrusion(xCLine3d const& profile, xCLine3d const& path, EExtrudeType type,
                                     xCVec3 const& centre)
{
    m_bStripKept = false;
    CreateExtrusion(profile.GetPoints(), path.GetPoints(), type, centre);
}

// Sweeps the profile along the path into a grid with one row of w vertices for each path point. A
// closed square profile of 5 points on a path of 3 points has w = 4, which gives 12 vertices and
// 16 triangles. The texture coordinates are the lengths covered so far along the path and along
// the profile.
void xSTriangleMesh::CreateExtrusion(xCTBuffer<xCVec3 const> const& profile, xCTBuffer<xCVec3 const> const& path,
                                     EExtrudeType type, xCVec3 const& centre)
{
    m_bStripKept = false;
    unsigned const m = profile.GetCount();
    unsigned const n = path.GetCount();
    if (m == 0 || n == 0)
    {
        SetVertexCount(0);
        SetTriangleCount(0);
        return;
    }
    // A profile whose last point repeats the first is closed: the repeated point gets no vertex,
    // and the faces wrap round to column 0. A closed path keeps its last row, so its seam has two
    // rows of vertices.
    bool const bClosedProfile = profile[0] == profile[m - 1];
    unsigned const w = bClosedProfile ? m - 1 : m;
    bool const bClosedPath = path[0] == path[n - 1];
    SetVertexCount(n * w);
    SetTriangleCount(2 * (m - 1) * (n - 1));

    xFloat fPathLength = 0.0f;
    for (unsigned i = 0; i < n; ++i)
    {
        xCVec3 const& q = path[i];
        if (i > 0)
            fPathLength += (q - path[i - 1]).GetNorm();
        xCVec3 v3Across;
        if (type == eExtrudeAlongPath)
        {
            xCVec3 d;
            // Inner points take their direction from both neighbours. On a closed path the last
            // point repeats the first, so both ends use the neighbours across the seam and their
            // rows line up.
            if (i > 0 && i + 1 < n)
                d = path[i + 1] - path[i - 1];
            else if (bClosedPath && n > 2)
                d = path[1] - path[n - 2];
            else
                d = i == 0 ? path[n > 1 ? 1 : 0] - path[0] : path[n - 1] - path[n - 2];
            // The cross product with the y axis is horizontal. A path along +z gives (-1, 0, 0),
            // and as the position subtracts it, a positive profile x lands at positive x.
            v3Across = d.GetNormalized().Cross(xCVec3(0.0f, 1.0f, 0.0f));
        }
        xCVec3 const r = q - centre;
        xFloat fProfileLength = 0.0f;
        for (unsigned j = 0; j < w; ++j)
        {
            xCVec3 const& p = profile[j];
            if (j > 0)
                fProfileLength += (p - profile[j - 1]).GetNorm();
            xSVertex& v = m_voVertices[i * w + j];
            if (type == eExtrudeTranslate)
                v.m_v3Position = q + p;
            else if (type == eExtrudeRadial)
            {
                // Profile x moves the point away from the centre and profile y raises it. With the
                // centre at the origin, path point (2,0,0) and profile point (1,3,0) give (3,3,0).
                // A path point must not coincide with the centre, as the distance is a divisor.
                xFloat const fLength = r.GetNorm();
                v.m_v3Position = xCVec3(q.m_fX + p.m_fX * r.m_fX / fLength, q.m_fY + p.m_fY,
                                        q.m_fZ + p.m_fX * r.m_fZ / fLength);
            }
            else if (type == eExtrudeAlongPath)
                v.m_v3Position = xCVec3(q.m_fX - p.m_fX * v3Across.m_fX, q.m_fY + p.m_fY, q.m_fZ - p.m_fX * v3Across.m_fZ);
            v.m_v2TexCoord = xCVec2(fPathLength, fProfileLength);
        }
    }
    // A single profile point equals itself and counts as closed, so there are no columns and no
    // faces to write.
    if (m < 2)
        return;
    xSTriangle* t = m_voTriangles.GetData();
    for (unsigned i = 1; i < n; ++i)
    {
        unsigned const r0 = (i - 1) * w;
        unsigned const r1 = i * w;
        for (unsigned k = 0; k + 1 < m; ++k)
        {
            // Only the last quad of a closed profile wraps: with w = 4, k = 3 joins column 3 to
            // column 0.
            unsigned const k1 = bClosedProfile ? (k + 1) % w : k + 1;
            *t++ = xSTriangle(r0 + k, r1 + k, r0 + k1);
            *t++ = xSTriangle(r0 + k1, r1 + k, r1 + k1);
        }
    }
}
