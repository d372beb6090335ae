// Triangle mesh building: topology for the caller to fill, 2-D quads, the
// debug and proxy shapes, and appending whole meshes.
#include "Common/Math/Meshes/xTriangleMesh.h"

#include "Common/Math/Volumes/xBox2.h"
#include "Common/Math/Meshes/xIcosahedron.h"
#include "Common/Math/Values/xMatrix4.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr xFloat c_fDegToRad = 0.017453292f;
// Normals, tangents and binormals shorter than this stay as transformed.
constexpr xFloat c_fMinSquareNorm = 3e-6f;

// The test is on the squared length, so the cut-off is a length of about 0.0017. A zero normal, as
// AddVertices leaves it, comes back unchanged instead of being divided by its own zero length.
xCVec3 _xNormalizedIfLong(xCVec3 const& v)
{
    return v.GetSquareNorm() > c_fMinSquareNorm ? v.GetNormalized() : v;
}
} // namespace

// The caller fills four corners per quad in order round its outline; both triangles run along the
// diagonal from corner 0 to corner 2. With 10 vertices already present, the second quad starts at
// 14 and gives (14, 15, 16) and (16, 17, 14).
xSVertex* xSTriangleMesh::AddQuads(unsigned count)
{
    m_bStripKept = false;
    // Read before AddVertices, which changes the count; the new indices start here.
    unsigned const uBase = GetNbVertices();
    xSVertex* const pFirst = AddVertices(4 * count);
    for (unsigned k = 0; k < count; ++k)
    {
        unsigned const q = uBase + 4 * k;
        m_voTriangles.AddCopy(xSTriangle(q, q + 1, q + 2));
        m_voTriangles.AddCopy(xSTriangle(q + 2, q + 3, q));
    }
    return pFirst;
}

// Takes the same corner order as AddQuads but swaps two indices in each triangle, so the quad
// faces the other way without the caller reordering its vertices.
xSVertex* xSTriangleMesh::AddBackfaceQuads(unsigned count)
{
    m_bStripKept = false;
    unsigned const uBase = GetNbVertices();
    xSVertex* const pFirst = AddVertices(4 * count);
    for (unsigned k = 0; k < count; ++k)
    {
        unsigned const q = uBase + 4 * k;
        m_voTriangles.AddCopy(xSTriangle(q, q + 2, q + 1));
        m_voTriangles.AddCopy(xSTriangle(q + 2, q, q + 3));
    }
    return pFirst;
}

xSVertex* xSTriangleMesh::AddFan(unsigned count)
{
    m_bStripKept = false;
    unsigned const uBase = GetNbVertices();
    xSVertex* const pFirst = AddVertices(count);
    // The bound is written as i + 2 < count because count - 2 would wrap round for an unsigned
    // count below 2. Five vertices give three triangles, (0, 1, 2), (0, 2, 3) and (0, 3, 4),
    // counted from uBase.
    for (unsigned i = 0; i + 2 < count; ++i)
        m_voTriangles.AddCopy(xSTriangle(uBase, uBase + i + 1, uBase + i + 2));
    return pFirst;
}

// Vertices come in pairs, and each quad shares its second pair with the next quad. The triangles
// pointer must have room for two entries per quad, or four when double-sided, where each triangle
// is followed by its own reverse. start is a vertex index, not a position in the triangle list.
void xSTriangleMesh::_FillStripTriangles(xSTriangle* triangles, unsigned start, unsigned count, bool doubleSided) const
{
    for (unsigned i = 0; i < count; ++i)
    {
        // With start 10, quad 1 begins at 12 and uses vertices 12 to 15; quad 0 used 10 to 13.
        unsigned const a = start + 2 * i;
        if (doubleSided)
        {
            *triangles++ = xSTriangle(a, a + 1, a + 2);
            *triangles++ = xSTriangle(a + 2, a + 1, a);
            *triangles++ = xSTriangle(a + 2, a + 1, a + 3);
            *triangles++ = xSTriangle(a + 3, a + 1, a + 2);
        }
        else
        {
            *triangles++ = xSTriangle(a, a + 1, a + 2);
            *triangles++ = xSTriangle(a + 2, a + 1, a + 3);
        }
    }
}

xSVertex* xSTriangleMesh::AddStrip(unsigned count, bool doubleSided)
{
    m_bStripKept = false;
    unsigned const uBase = GetNbVertices();
    // A row of count quads has count + 1 pairs of vertices: 3 quads take 8 vertices and 6
    // triangles, or 12 when double-sided.
    xSVertex* const pFirst = AddVertices(2 * count + 2);
    unsigned const uTriangles = (doubleSided ? 4 : 2) * count;
    xSTriangle* const pTriangles = m_voTriangles.InsertN(m_voTriangles.GetCount(), uTriangles);
    _FillStripTriangles(pTriangles, uBase, count, doubleSided);
    return pFirst;
}

xSVertex* xSTriangleMesh::SetAsStrip(unsigned count, bool doubleSided)
{
    // Runs even when the triangles are kept, since the caller needs the vertices to write to in
    // both cases.
    xSVertex* const pVertices = SetVertexCount(2 * count + 2);
    unsigned const uTriangles = (doubleSided ? 4 : 2) * count;
    // Builders rebuilding a strip of the same shape every frame rewrite only its vertices.
    if (m_bStripKept && m_uStripQuads == count && m_bStripDoubleSided == doubleSided &&
        m_voTriangles.GetCount() == uTriangles)
        return pVertices;
    // The strip replaces the whole mesh content, so its indices start at vertex 0.
    _FillStripTriangles(SetTriangleCount(uTriangles), 0, count, doubleSided);
    // Recorded only once the triangles are in place. A second call for 4 single-sided quads then
    // finds its 8 triangles and returns early, while 4 double-sided quads need 16 and are written
    // anew.
    m_bStripKept = true;
    m_uStripQuads = count;
    m_bStripDoubleSided = doubleSided;
    return pVertices;
}

// The quad lies in the plane z = 0, with corners running min-min, max-min, max-max, min-max before
// rotation. The angle is in radians and turns from +X towards +Y: with a half size of (2, 1) and a
// quarter turn, the offset (-2, -1) becomes (1, -2). Only positions are written, so normal,
// texture coordinate and colour stay zero until the caller sets them.
xSVertex* xSTriangleMesh::Add2dQuadXY(xCVec2 const& centre, xCVec2 const& halfSize, xFloat angle)
{
    m_bStripKept = false;
    unsigned const uBase = GetNbVertices();
    xSVertex* const pFirst = AddVertices(4);
    xCVec2 const av2Offsets[4] = {{-halfSize.m_fX, -halfSize.m_fY},
                                  {halfSize.m_fX, -halfSize.m_fY},
                                  {halfSize.m_fX, halfSize.m_fY},
                                  {-halfSize.m_fX, halfSize.m_fY}};
    xFloat const fCos = angle != 0.0f ? std::cos(angle) : 1.0f;
    xFloat const fSin = angle != 0.0f ? std::sin(angle) : 0.0f;
    for (unsigned i = 0; i < 4; ++i)
    {
        xCVec2 const& o = av2Offsets[i];
        if (angle == 0.0f)
            pFirst[i].m_v3Position = xCVec3(centre.m_fX + o.m_fX, centre.m_fY + o.m_fY, 0.0f);
        else
            pFirst[i].m_v3Position = xCVec3(centre.m_fX + o.m_fX * fCos - o.m_fY * fSin,
                                            centre.m_fY + o.m_fX * fSin + o.m_fY * fCos, 0.0f);
    }
    m_voTriangles.AddCopy(xSTriangle(uBase, uBase + 1, uBase + 2));
    m_voTriangles.AddCopy(xSTriangle(uBase + 2, uBase + 3, uBase));
    return pFirst;
}

xSVertex* xSTriangleMesh::Add2dQuadXY(xCVec2 const& centre, xCVec2 const& halfSize, xCBox2 const& textureRect,
                                      xFloat angle)
{
    m_bStripKept = false;
    // The texture coordinates below rely on the corner order of this overload. They are tied to
    // corners, not to positions, so the image turns with the quad.
    xSVertex* const pFirst = Add2dQuadXY(centre, halfSize, angle);
    xCVec2 const& a = textureRect.m_v2Min;
    xCVec2 const& b = textureRect.m_v2Max;
    pFirst[0].m_v2TexCoord = xCVec2(a.m_fX, a.m_fY);
    pFirst[1].m_v2TexCoord = xCVec2(b.m_fX, a.m_fY);
    pFirst[2].m_v2TexCoord = xCVec2(b.m_fX, b.m_fY);
    pFirst[3].m_v2TexCoord = xCVec2(a.m_fX, b.m_fY);
    return pFirst;
}

void xSTriangleMesh::AddIcosahedron(xCVec3 const& centre, xFloat radius, xCColor const& color)
{
    m_bStripKept = false;
    unsigned const uBase = GetNbVertices();
    xCTBuffer<xCVec3 const> const oVertices = xIcosahedron::GetVertices();
    xSVertex* const pFirst = AddVertices(oVertices.GetCount());
    for (unsigned i = 0; i < oVertices.GetCount(); ++i)
    {
        pFirst[i].m_v3Position = centre + oVertices[i] * radius;
        pFirst[i].m_oColor = color;
    }
    // The shared table counts from 0, so each index is moved past the vertices already in the
    // mesh: with uBase 20, index 3 becomes 23.
    for (xSTriangle const& t : xIcosahedron::GetTriangles())
        m_voTriangles.AddCopy(xSTriangle(t.m_uA + uBase, t.m_uB + uBase, t.m_uC + uBase));
}

void xSTriangleMesh::BuildIcosahedron(xCVec3 const& centre, xFloat radius, xCColor const& color)
{
    // Drops the vertex layers along with the geometry; bone names survive. The other Build methods
    // start the same way.
    ClearContent();
    AddIcosahedron(centre, radius, color);
}

// The new vertices are the top pole, the bottom pole, then the rings from top to bottom, each with
// slices vertices. Only positions are set. With 8 slices and 3 stacks that makes 26 vertices and
// 48 triangles. At least one stack is required because both caps are joined to a ring.
void xSTriangleMesh::AddSphere(xCVec3 const& centre, xFloat radius, unsigned slices, unsigned stacks)
{
    m_bStripKept = false;
    unsigned const b = GetNbVertices();
    xSVertex* const pFirst = AddVertices(slices * stacks + 2);
    pFirst[0].m_v3Position = xCVec3(centre.m_fX, centre.m_fY + radius, centre.m_fZ);
    pFirst[1].m_v3Position = xCVec3(centre.m_fX, centre.m_fY - radius, centre.m_fZ);
    // stacks counts the rings between the poles, hence the + 1: three stacks put rings at 45, 90
    // and 135 degrees from the top.
    xFloat const fThetaStep = 180.0f / xFloat(stacks + 1);
    xFloat const fPhiStep = 360.0f / xFloat(slices);
    for (unsigned k = 1; k <= stacks; ++k)
    {
        xFloat const fTheta = xFloat(k) * fThetaStep * c_fDegToRad;
        xFloat const fRing = std::fabs(std::sin(fTheta) * radius);
        xFloat const fY = centre.m_fY + std::cos(fTheta) * radius;
        for (unsigned j = 0; j < slices; ++j)
        {
            xFloat const fPhi = xFloat(j) * fPhiStep * c_fDegToRad;
            pFirst[2 + (k - 1) * slices + j].m_v3Position =
                xCVec3(centre.m_fX + fRing * std::cos(fPhi), fY, centre.m_fZ + fRing * std::sin(fPhi));
        }
    }
    // Index of vertex j in ring k, where k counts from 1. The modulo closes the ring without a
    // duplicate seam vertex: with b = 0 and 8 slices, R(2, 8) is 10, the same as R(2, 0).
    auto const R = [&](unsigned k, unsigned j) { return b + 2 + (k - 1) * slices + j % slices; };
    // Joins each ring to the one below it. A single ring has no such band, and the sphere is then
    // made of the two caps alone.
    for (unsigned k = 1; k < stacks; ++k)
        for (unsigned j = 0; j < slices; ++j)
        {
            m_voTriangles.AddCopy(xSTriangle(R(k, j), R(k, j + 1), R(k + 1, j + 1)));
            m_voTriangles.AddCopy(xSTriangle(R(k, j), R(k + 1, j + 1), R(k + 1, j)));
        }
    // The caps walk their rings in opposite directions so that both are counter-clockwise seen
    // from outside.
    for (unsigned j = 0; j < slices; ++j)
    {
        m_voTriangles.AddCopy(xSTriangle(b, R(1, j + 1), R(1, j)));
        m_voTriangles.AddCopy(xSTriangle(b + 1, R(stacks, j), R(stacks, j + 1)));
    }
}

void xSTriangleMesh::BuildSphere(xCVec3 const& centre, xFloat radius, unsigned slices, unsigned stacks)
{
    ClearContent();
    AddSphere(centre, radius, slices, stacks);
}

// Corners 0 to 3 are the bottom and 4 to 7 the top, in the same order round the Y axis. With
// ownCaps the eight positions are stored twice, first for the sides and then for the caps, because
// in the side layout all four corners of a cap share one v. Normals stay zero.
void xSTriangleMesh::AddBox(xCVec3 const& min, xCVec3 const& max, xCColor const& color, bool ownCaps)
{
    m_bStripKept = false;
    unsigned const b = GetNbVertices();
    xSVertex* const v = AddVertices(ownCaps ? 16 : 8);
    // With own caps the texture coordinates are in units of length, so a texture repeats at the
    // same scale on every face; otherwise each side covers one whole texture unit.
    xFloat const sx = ownCaps ? max.m_fX - min.m_fX : 1.0f;
    xFloat const sy = ownCaps ? max.m_fY - min.m_fY : 1.0f;
    xFloat const sz = ownCaps ? max.m_fZ - min.m_fZ : 1.0f;
    xCVec3 const av3Corners[8] = {{min.m_fX, min.m_fY, min.m_fZ}, {min.m_fX, min.m_fY, max.m_fZ},
                                  {max.m_fX, min.m_fY, max.m_fZ}, {max.m_fX, min.m_fY, min.m_fZ},
                                  {min.m_fX, max.m_fY, min.m_fZ}, {min.m_fX, max.m_fY, max.m_fZ},
                                  {max.m_fX, max.m_fY, max.m_fZ}, {max.m_fX, max.m_fY, min.m_fZ}};
    // Going round the box, u rises over two sides and falls back over the other two, so it closes
    // without a seam vertex. For a box of size (2, 3, 4) with own caps, u at the four corners is
    // 0, 4, 6, 2, and each side still spans its own width.
    xCVec2 const av2Sides[8] = {{0.0f, 0.0f}, {sz, 0.0f}, {sz + sx, 0.0f}, {sx, 0.0f},
                                {0.0f, sy},   {sz, sy},   {sz + sx, sy},   {sx, sy}};
    xCVec2 const av2Caps[4] = {{0.0f, 0.0f}, {sz, 0.0f}, {sz, sx}, {0.0f, sx}};
    for (unsigned i = 0; i < (ownCaps ? 16u : 8u); ++i)
    {
        v[i].m_v3Position = av3Corners[i % 8];
        v[i].m_v2TexCoord = i < 8 ? av2Sides[i] : av2Caps[i % 4];
        v[i].m_oColor = color;
    }
    // First vertex used by the caps: the second set of eight, or the shared set when there is
    // none. The first four triangles below are the bottom and top, the other eight the sides.
    unsigned const c = ownCaps ? b + 8 : b;
    xSTriangle const aoTriangles[12] = {
        {c, c + 3, c + 2},     {c, c + 2, c + 1},     {c + 4, c + 5, c + 6}, {c + 4, c + 6, c + 7},
        {b, b + 1, b + 5},     {b, b + 5, b + 4},     {b + 3, b, b + 4},     {b + 3, b + 4, b + 7},
        {b + 2, b + 3, b + 7}, {b + 2, b + 7, b + 6}, {b + 1, b + 2, b + 6}, {b + 1, b + 6, b + 5},
    };
    m_voTriangles.AddCopyRange(aoTriangles, 12);
}

void xSTriangleMesh::BuildBox(xCVec3 const& min, xCVec3 const& max, xCColor const& color, bool ownCaps)
{
    ClearContent();
    AddBox(min, max, color, ownCaps);
}

void xSTriangleMesh::AddCenteredBox(xCVec3 const& size, xCColor const& color, bool ownCaps)
{
    AddBox(-size * 0.5f, size * 0.5f, color, ownCaps);
}

void xSTriangleMesh::BuildCenteredBox(xCVec3 const& size, xCColor const& color, bool ownCaps)
{
    ClearContent();
    AddCenteredBox(size, color, ownCaps);
}

// An open tube round the Y axis, centred on the origin, built on a single-sided strip. AddStrip
// supplies sides + 1 pairs, so the loop includes i == sides: that last pair lies on the first one
// again but has vertices of its own. Six sides make 14 vertices and 12 triangles.
void xSTriangleMesh::AddTube(xFloat radius, xFloat halfHeight, unsigned sides, xCColor const& color)
{
    xSVertex* const v = AddStrip(sides, false);
    xFloat const fStep = 6.2831855f / xFloat(sides);
    for (unsigned i = 0; i <= sides; ++i)
    {
        xFloat const fAlpha = xFloat(i) * fStep;
        xFloat const fSin = std::sin(fAlpha);
        xFloat const fCos = std::cos(fAlpha);
        for (unsigned k = 0; k < 2; ++k)
        {
            xSVertex& rVertex = v[2 * i + k];
            rVertex.m_v3Position = xCVec3(fSin * radius, k ? halfHeight : -halfHeight, fCos * radius);
            rVertex.m_v3Normal = xCVec3(fSin, 0.0f, fCos);
            rVertex.m_oColor = color;
        }
    }
}

void xSTriangleMesh::AddMesh(xSTriangleMesh const& other, bool skipLayers)
{
    m_bStripKept = false;
    if (&other == this)
    {
        // The source must not change while it is read.
        xSTriangleMesh oCopy;
        // The layers are cloned too, since the call below may need to copy them.
        oCopy.CopyFrom(other, false);
        AddMesh(oCopy, skipLayers);
        return;
    }
    unsigned const b = GetNbVertices();
    unsigned const n = other.GetNbVertices();
    if (!skipLayers && GetNbVertexLayers() != other.GetNbVertexLayers())
        for (xIVertexLayer const* pLayer : other.m_vpVertexLayers)
            if (!FindVeryexLayer(pLayer->GetName()))
                if (xIVertexLayer* const pNew = pLayer->CloneVertexLayer(false))
                {
                    // A new layer first gets one element for each vertex already here. It must
                    // join the list before SetVertexCount below, which then extends it together
                    // with the others.
                    pNew->SetVerticesCount(b);
                    m_vpVertexLayers.AddCopy(pNew);
                }
    SetVertexCount(b + n);
    unsigned const uTriangles = GetNbTriangles();
    SetTriangleCount(uTriangles + other.GetNbTriangles());
    for (unsigned i = 0; i < n; ++i)
        m_voVertices[b + i] = other.m_voVertices[i];
    // Indices move up by the old vertex count: with 100 vertices here, the other's (0, 1, 2)
    // becomes (100, 101, 102).
    for (unsigned i = 0; i < other.GetNbTriangles(); ++i)
    {
        xSTriangle const& t = other.m_voTriangles[i];
        m_voTriangles[uTriangles + i] = xSTriangle(t.m_uA + b, t.m_uB + b, t.m_uC + b);
    }
    if (!skipLayers)
        for (xIVertexLayer const* pLayer : other.m_vpVertexLayers)
        {
            // Layers are paired by name here, so the two meshes may hold them in different orders.
            // A layer that finds no partner is passed over.
            xIVertexLayer* const pMine = FindVeryexLayer(pLayer->GetName());
            // Layers of different element types cannot be copied into each other.
            if (pMine && pMine->GetDataElementSize() == pLayer->GetDataElementSize())
                pMine->CopyElementFrom(b, *pLayer, 0, n);
        }
    // The names are replaced, not merged, and no bone index is renumbered, so both meshes have to
    // number their bones alike.
    m_vsBoneNames.CopyFrom(other.m_vsBoneNames.GetData(), other.m_vsBoneNames.GetCount());
}

void xSTriangleMesh::AddMesh(xSTriangleMesh const& other, xCMatrix4 const& m, bool skipLayers)
{
    m_bStripKept = false;
    xCMatrix4 oNormal;
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale.
    // Doubling X turns the normal (1, 1, 0) into (0.5, 1, 0), which is then brought back to unit
    // length.
    oNormal.InvertTranspose3x3(m);
    unsigned const b = GetNbVertices();
    AddMesh(other, skipLayers);
    unsigned const uEnd = GetNbVertices();
    // Only the appended range from b to uEnd is transformed; b therefore had to be read before
    // AddMesh and uEnd after it.
    for (unsigned i = b; i < uEnd; ++i)
    {
        xSVertex& v = m_voVertices[i];
        v.m_v3Position = m.TransformPoint(v.m_v3Position);
        v.m_v3Normal = _xNormalizedIfLong(oNormal.TransformVector(v.m_v3Normal));
    }
    if (skipLayers)
        return;
    for (xCTStr<char> const& sName : {xIVertexLayer::c_sNameTangent, xIVertexLayer::c_sNameBinormal})
    {
        xIVertexLayer* const pLayer = FindVeryexLayer(sName);
        // The cast below is valid only for three-float elements, so a layer of another element
        // size under this name is left as copied.
        if (!pLayer || pLayer->GetDataElementSize() != sizeof(xCVec3))
            continue;
        xCVec3* const pData = static_cast<xCVec3*>(pLayer->GrabDataBuffer());
        for (unsigned i = b; i < uEnd; ++i)
            pData[i] = _xNormalizedIfLong(oNormal.TransformVector(pData[i]));
    }
}

// Appends vertices and triangles only: the other's layers and bone names are not copied, though
// this mesh's own layers are still resized by SetVertexCount.
void xSTriangleMesh::FastAddMesh(xSTriangleMesh const& other, xCMatrix4 const& m)
{
    m_bStripKept = false;
    if (&other == this)
    {
        xSTriangleMesh oCopy;
        // Layers are skipped because nothing below reads them.
        oCopy.CopyFrom(other, true);
        FastAddMesh(oCopy, m);
        return;
    }
    unsigned const b = GetNbVertices();
    unsigned const n = other.GetNbVertices();
    unsigned const uTriangles = GetNbTriangles();
    SetVertexCount(b + n);
    SetTriangleCount(uTriangles + other.GetNbTriangles());
    // A raw copy works because a vertex is just twelve floats. The test keeps memcpy from being
    // called with the pointers of empty lists.
    if (n)
        std::memcpy(static_cast<void*>(m_voVertices.GetData() + b), other.m_voVertices.GetData(), n * sizeof(xSVertex));
    for (unsigned i = 0; i < other.GetNbTriangles(); ++i)
    {
        xSTriangle const& t = other.m_voTriangles[i];
        m_voTriangles[uTriangles + i] = xSTriangle(t.m_uA + b, t.m_uB + b, t.m_uC + b);
    }
    xSVertex* const v = m_voVertices.GetData() + b;
    // Without rotation each position needs only a scale and an offset, and the normals stay as
    // copied. With scale 2 and translation (5, 0, 0), the point (1, 1, 1) goes to (7, 2, 2).
    if (m.IsRotationIdentity())
    {
        xCVec3 const v3Translation = m.GetTranslation();
        xCVec3 const v3Scale(m.GetRow(0).GetNorm(), m.GetRow(1).GetNorm(), m.GetRow(2).GetNorm());
        // The exact comparison only picks the shorter path; a scale that misses 1 by rounding goes
        // through the multiplication.
        bool const bUnit = v3Scale.m_fX == 1.0f && v3Scale.m_fY == 1.0f && v3Scale.m_fZ == 1.0f;
        for (unsigned i = 0; i < n; ++i)
        {
            xCVec3& p = v[i].m_v3Position;
            if (bUnit)
                p += v3Translation;
            else
                p = xCVec3(p.m_fX * v3Scale.m_fX, p.m_fY * v3Scale.m_fY, p.m_fZ * v3Scale.m_fZ) + v3Translation;
        }
        return;
    }
    for (unsigned i = 0; i < n; ++i)
    {
        v[i].m_v3Position = m.TransformPoint(v[i].m_v3Position);
        // Uses the matrix itself rather than the inverse transpose, which keeps normals
        // perpendicular under rotation and uniform scale. For uneven scale combined with rotation,
        // use the AddMesh overload that takes a matrix.
        v[i].m_v3Normal = _xNormalizedIfLong(m.TransformVector(v[i].m_v3Normal));
    }
}
