// Navigation debug drawing: the library-named whole-mesh drawing and links,
// the tiled mesh, tile and link drawing, bounding-volume trees,
// quantisation and the tile-data converter.
#include "Common/Navigation/Detour/xDetourNavDebugDraw.h"

#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Common/Navigation/Detour/xDetourDebugDraw.h"
#include "Common/Navigation/Detour/xDetourMeshTile.h"
#include "Common/Navigation/Detour/xDetourNavMesh.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Detour/xDetourOffMeshLink.h"

#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The mesh's own tile accessors, constant.
dtMeshTile const* TileAt(dtNavMesh const& mesh, int i) { return mesh.getTile(i); }

// Detail triangle indices run over two arrays: those below the polygon's vertex count name its own
// corners, the rest its extra detail vertices, counted from vertBase. With vertCount 5 and
// vertBase 40, index 3 is the polygon's fourth corner and index 7 is detail vertex 42, whose
// floats start at 126.
float const* DetailVertex(dtMeshTile const& tile, dtPoly const& poly, dtPolyDetail const& detail, unsigned char index)
{
    if (index < poly.vertCount)
        return &tile.verts[poly.verts[index] * 3];
    return &tile.detailVerts[(detail.vertBase + (index - poly.vertCount)) * 3];
}

} // namespace

// Goes to hue, saturation and lightness, moves the lightness and converts back, so the hue stays
// while the shade changes. Pure green (0, 1, 0) gives lightness 0.5, saturation 1 and hue 2 / 6; a
// delta of 0.04 then asks for that hue at lightness 0.54. A negative delta darkens.
xCColor xDetourRaiseLightness(xCColor const& color, float delta)
{
    float const r = color.m_fR, g = color.m_fG, b = color.m_fB;
    float const fMax = std::fmax(r, std::fmax(g, b)), fMin = std::fmin(r, std::fmin(g, b));
    float const l = (fMax + fMin) * 0.5f;
    float h = 0.0f, s = 0.0f;
    // A grey has equal components and keeps hue and saturation 0; the hue divisions by d would
    // otherwise be by zero.
    if (fMax > fMin)
    {
        float const d = fMax - fMin;
        s = l > 0.5f ? d / (2.0f - fMax - fMin) : d / (fMax + fMin);
        // The largest component picks the sector and the other two the offset within it. When red
        // leads and blue exceeds green the offset is negative, so 6 is added: (1, 0, 0.5) gives
        // -0.5 + 6 = 5.5, a hue of about 0.917.
        if (fMax == r)
            h = (g - b) / d + (g < b ? 6.0f : 0.0f);
        else if (fMax == g)
            h = (b - r) / d + 2.0f;
        else
            h = (r - g) / d + 4.0f;
        h /= 6.0f;
    }
    float const fL = l + delta < 0.0f ? 0.0f : (l + delta > 1.0f ? 1.0f : l + delta);
    xCColor oOut = color;
    oOut.SetFromHSL(h, s, fL);
    return oOut;
}

namespace
{
// Appends the detail triangles of the tile's ground polygons to what the mesh already holds. Each
// triangle gets three vertices of its own instead of shared ones, so that neighbouring triangles
// can differ in colour. With a null colour the vertex colours stay as SetVertexCount gives them.
void AppendPolygonTriangles(dtMeshTile const& tile, xSTriangleMesh& mesh, xCColor const* color)
{
    for (int p = 0; p < tile.header->polyCount; ++p)
    {
        dtPoly const& rPoly = tile.polys[p];
        // Detour stores detail meshes for ground polygons but not for off-mesh connections, so the
        // type has to be tested before p indexes that array.
        if (rPoly.getType() != DT_POLYTYPE_GROUND || !tile.detailMeshes)
            continue;
        dtPolyDetail const& rDetail = tile.detailMeshes[p];
        for (int k = 0; k < rDetail.triCount; ++k)
        {
            // Four bytes per triangle: three vertex indices, then edge flags that are not used
            // here.
            unsigned char const* t = &tile.detailTris[(rDetail.triBase + k) * 4];
            unsigned const uBase = mesh.GetNbVertices();
            xSVertex* const pVerts = mesh.SetVertexCount(uBase + 3) + uBase;
            // Five shades repeat along a polygon's triangles, from +0 to +0.08 lightness and back
            // to +0 at the sixth, which keeps adjacent triangles apart to the eye.
            xCColor const oColor = color ? xDetourRaiseLightness(*color, 0.02f * float(k % 5)) : xColors::White;
            for (int v = 0; v < 3; ++v)
            {
                float const* pf = DetailVertex(tile, rPoly, rDetail, t[v]);
                pVerts[v].m_v3Position = xCVec3(pf[0], pf[1], pf[2]);
                if (color)
                    pVerts[v].m_oColor = oColor;
            }
            unsigned const uTri = mesh.GetNbTriangles();
            mesh.SetTriangleCount(uTri + 1)[uTri].Set(uBase, uBase + 1, uBase + 2);
        }
    }
}
} // namespace

// Walks the tile slots and gives each used one a triangle batch, then up to two line batches, each
// inside its own begin and end pair.
void duDebugDrawNavMesh(duDebugDraw* dd, dtNavMesh const& mesh, unsigned char, bool innerBoundaries,
                        bool outerBoundaries)
{
    if (!dd)
        return;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
    {
        dtMeshTile const* const pTile = TileAt(mesh, i);
        if (!pTile || !pTile->header)
            continue;
        dtMeshTile const& rTile = *pTile;
        dd->begin(DU_DRAW_TRIS);
        for (int p = 0; p < rTile.header->polyCount; ++p)
        {
            dtPoly const& rPoly = rTile.polys[p];
            if (rPoly.getType() != DT_POLYTYPE_GROUND || !rTile.detailMeshes)
                continue;
            unsigned int const uColor = dd->areaToCol(rPoly.getArea());
            dtPolyDetail const& rDetail = rTile.detailMeshes[p];
            for (int k = 0; k < rDetail.triCount; ++k)
            {
                unsigned char const* t = &rTile.detailTris[(rDetail.triBase + k) * 4];
                for (int v = 0; v < 3; ++v)
                    dd->vertex(DetailVertex(rTile, rPoly, rDetail, t[v]), uColor);
            }
        }
        dd->end();
        // Inner lines come first, thin and faint, then the thicker outline. An edge between two
        // polygons of the tile is drawn twice, once from each side. An edge that Detour marks as a
        // portal to an adjacent tile also has a non-zero neighbour entry and counts as inner,
        // whether or not that tile is loaded.
        for (bool bInner : {true, false})
        {
            if (bInner ? !innerBoundaries : !outerBoundaries)
                continue;
            dd->begin(DU_DRAW_LINES, bInner ? 1.5f : 2.5f);
            unsigned int const uColor = bInner ? duRGBA(0, 48, 64, 32) : duRGBA(0, 48, 64, 220);
            for (int p = 0; p < rTile.header->polyCount; ++p)
            {
                dtPoly const& rPoly = rTile.polys[p];
                if (rPoly.getType() != DT_POLYTYPE_GROUND)
                    continue;
                for (int j = 0, n = rPoly.vertCount; j < n; ++j)
                {
                    // Shared edges are inner ones; edges without a neighbour are the outline.
                    if ((rPoly.neis[j] != 0) != bInner)
                        continue;
                    dd->vertex(&rTile.verts[rPoly.verts[j] * 3], uColor);
                    // The modulo closes the ring: with 4 corners, edge 3 runs from corner 3 to
                    // corner 0.
                    dd->vertex(&rTile.verts[rPoly.verts[(j + 1) % n] * 3], uColor);
                }
            }
            dd->end();
        }
    }
}

// Reads the connections stored in the tiles, not Detour's links, so a connection is drawn even
// when one of its ends did not attach to a polygon.
void duDebugDrawNavMeshLinks(duDebugDraw* dd, dtNavMesh const& mesh)
{
    if (!dd)
        return;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
    {
        dtMeshTile const* const pTile = TileAt(mesh, i);
        if (!pTile || !pTile->header)
            continue;
        for (int c = 0; c < pTile->header->offMeshConCount; ++c)
        {
            dtOffMeshConnection const& rCon = pTile->offMeshCons[c];
            dtPoly const& rPoly = pTile->polys[rCon.poly];
            dd->begin(DU_DRAW_LINES, 1.0f);
            dd->vertex(&rCon.pos[0], rPoly.flags & 0xFF);
            dd->vertex(&rCon.pos[3], rPoly.flags & 0xFF);
            dd->end();
        }
    }
}

// Turns the tree's 16-bit bounds back into world space: divided by the quantisation factor, then
// added to the tile's minimum. With a factor of 4, a stored 10 lies 2.5 units from the minimum. A
// tile built without a tree has a null bvTree and draws nothing.
void xDetourDebugDrawNavMeshTileBVTree(xCImRenderer const& renderer, dtMeshTile const& tile)
{
    if (!tile.header || !tile.bvTree)
        return;
    float const f = tile.header->bvQuantFactor;
    // The negated comparison refuses NaN as well; the factor is a divisor below.
    if (!(f > 0.0f) || !std::isfinite(f))
        return;
    xCVec3 const v3Min(tile.header->bmin[0], tile.header->bmin[1], tile.header->bmin[2]);
    for (int i = 0; i < tile.header->bvNodeCount; ++i)
    {
        dtBVNode const& rNode = tile.bvTree[i];
        // Inner nodes carry a negative escape offset in i, so what remains are the leaves, which
        // stand for polygons.
        if (rNode.i < 0)
            continue;
        renderer.DrawAABox(v3Min + xCVec3(rNode.bmin[0] / f, rNode.bmin[1] / f, rNode.bmin[2] / f),
                           v3Min + xCVec3(rNode.bmax[0] / f, rNode.bmax[1] / f, rNode.bmax[2] / f),
                           xCImDrawOpt(xColors::Purple));
    }
}

void xDetourDebugDrawNavMeshBVTree(xCImRenderer const& renderer, dtNavMesh const& mesh)
{
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (dtMeshTile const* const pTile = TileAt(mesh, i); pTile && pTile->header)
            xDetourDebugDrawNavMeshTileBVTree(renderer, *pTile);
}

// The even minimum and odd maximum leave the box at least one step wide on each axis, even for a
// single point. With bmin 0 and factor 4, a position of 2.6 inside the bounds gives q = 10.4 and
// the range 10 to 11; 2.85 gives q = 11.4 and the range 10 to 13.
void xDetourQuantize(xCVec3 const& position, float factor, xCVec3 const& bmin, xCVec3 const& bmax, xUInt16* qmin,
                     xUInt16* qmax)
{
    if (!(factor > 0.0f) || !std::isfinite(factor))
    {
        for (int i = 0; i < 3; ++i)
            qmin[i] = 1, qmax[i] = 0;
        return;
    }
    float const afP[3] = {position.m_fX, position.m_fY, position.m_fZ};
    float const afMin[3] = {bmin.m_fX, bmin.m_fY, bmin.m_fZ}, afMax[3] = {bmax.m_fX, bmax.m_fY, bmax.m_fZ};
    for (int i = 0; i < 3; ++i)
    {
        float fP = afP[i] < afMin[i] ? afMin[i] : (afP[i] > afMax[i] ? afMax[i] : afP[i]);
        double q = double(fP - afMin[i]) * double(factor);
        // 65534 is the highest q whose maximum still fits 16 bits: 65534 + 1 = 65535, which is
        // already odd. The clamp has to come before the casts, because converting a double outside
        // the integer's range is undefined.
        q = q < 0.0 ? 0.0 : (q > 65534.0 ? 65534.0 : q);
        qmin[i] = xUInt16(xUInt32(q) & 0xFFFEu);
        qmax[i] = xUInt16(xUInt32(q + 1.0) | 1u);
    }
}

// Undoes xDetourQuantize except for its rounding. The factor must be the same non-zero one, since
// it is used as a divisor as it comes.
void xDetourDequantize(xUInt16 const* q, float factor, xCVec3 const& bmin, xCVec3& out)
{
    out = xCVec3(bmin.m_fX + float(q[0]) / factor, bmin.m_fY + float(q[1]) / factor, bmin.m_fZ + float(q[2]) / factor);
}

// Reads the stored bytes without a Detour mesh: the header, then vertices of 12 bytes, then
// polygons of 32. Values go through memcpy because the buffer need not be aligned for them. The
// refusals come before the mesh is touched. Accepted data gives true even when its counts are 0.
bool xDetourBuildTriangleMeshFromMeshData(unsigned char const* data, int size, xSTriangleMesh& mesh)
{
    constexpr int c_iHeader = 100, c_iPoly = 32;
    if (!data || size < c_iHeader)
        return false;
    xInt32 aiHead[2];
    std::memcpy(aiHead, data, sizeof(aiHead));
    if (aiHead[0] != 0x444E4156 || aiHead[1] != 7)
        return false;
    // Vertex and polygon counts of the version-7 header, checked against the size.
    xInt32 iPolys = 0, iVerts = 0;
    std::memcpy(&iPolys, data + 24, 4);
    std::memcpy(&iVerts, data + 28, 4);
    // The sum is made in 64 bits: 200 million vertices of 12 bytes would already overflow an int.
    // It covers the vertices and polygons, the sections read below, and not those stored after
    // them.
    if (iPolys < 0 || iVerts < 0 ||
        xInt64(c_iHeader) + xInt64(iVerts) * 12 + xInt64(iPolys) * c_iPoly > xInt64(size))
        return false;
    unsigned const uBase = mesh.GetNbVertices();
    xSVertex* const pVerts = mesh.SetVertexCount(uBase + unsigned(iVerts)) + uBase;
    for (int v = 0; v < iVerts; ++v)
    {
        float af[3];
        std::memcpy(af, data + c_iHeader + v * 12, 12);
        pVerts[v].m_v3Position = xCVec3(af[0], af[1], af[2]);
    }
    unsigned char const* pPolys = data + c_iHeader + iVerts * 12;
    for (int p = 0; p < iPolys; ++p)
    {
        xUInt16 au16Verts[6];
        std::memcpy(au16Verts, pPolys + p * c_iPoly + 4, sizeof(au16Verts));
        unsigned char const uCount = pPolys[p * c_iPoly + 30];
        // A fan around corner 0: 5 corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4), and a polygon
        // of 2 corners gives none. The limit of 6 keeps a larger stored count from reading past
        // au16Verts.
        for (int j = 2; j < uCount && j < 6; ++j)
        {
            // An index outside the vertices drops this triangle alone; the rest of the fan goes
            // on.
            if (au16Verts[0] >= iVerts || au16Verts[j - 1] >= iVerts || au16Verts[j] >= iVerts)
                continue;
            unsigned const uTri = mesh.GetNbTriangles();
            mesh.SetTriangleCount(uTri + 1)[uTri].Set(uBase + au16Verts[0], uBase + au16Verts[j - 1],
                                                      uBase + au16Verts[j]);
        }
    }
    return true;
}

// Replaces the mesh's content, so without a navigation mesh the result is empty.
void xCDetourNavMeshByTiles::BuildDebugDrawTriangleMesh(xSTriangleMesh& mesh) const
{
    mesh.ClearContent();
    if (!m_pNavMesh)
        return;
    xCColor const oGreen = xColors::Green;
    dtNavMesh const& rMesh = *m_pNavMesh;
    for (int i = 0; i < rMesh.getMaxTiles(); ++i)
        if (dtMeshTile const* const pTile = TileAt(rMesh, i); pTile && pTile->header)
            AppendPolygonTriangles(*pTile, mesh, &oGreen);
}

void xCDetourMeshTile::DebugDraw(xCImRenderer const&, dtNavMesh const& mesh)
{
    if (!m_bDebugMeshDirty)
        return;
    // Cleared before the lookup, so a tile that Detour does not hold caches an empty mesh and is
    // not looked up again until the flag is set anew. A change of m_uTileRef or of the tile's data
    // has to set it.
    m_bDebugMeshDirty = false;
    m_oDebugMesh.ClearContent();
    // Detour returns null for a reference to a tile that was since removed, because its salt no
    // longer matches.
    dtMeshTile const* const pTile = m_uTileRef ? mesh.getTileByRef(m_uTileRef) : nullptr;
    if (pTile && pTile->header)
        AppendPolygonTriangles(*pTile, m_oDebugMesh, nullptr);
}

// Rebuilds the cached triangles when dirty, then draws the cache. Code that changes the Detour
// mesh has to raise the flag, as _Reset and RemoveTile0 do, or the old triangles stay on screen.
void xCDetourNavMesh::DebugDraw(xCImRenderer const& renderer)
{
    if (m_bDebugMeshDirty)
    {
        m_bDebugMeshDirty = false;
        m_oDebugMesh.ClearContent();
        xCColor const oDarkBlue = xColors::DarkBlue;
        if (m_pNavMesh)
            for (int i = 0; i < m_pNavMesh->getMaxTiles(); ++i)
                if (dtMeshTile const* const pTile = TileAt(*m_pNavMesh, i); pTile && pTile->header)
                    AppendPolygonTriangles(*pTile, m_oDebugMesh, &oDarkBlue);
    }
    if (m_oDebugMesh.GetNbTriangles() > 0)
        renderer.DrawTriangleMesh(m_oDebugMesh, xCImDrawOpt::DefaultValues);
}

void xCDetourNavMeshByTiles::DebugDraw(xCImRenderer const& renderer)
{
    if (!m_pNavMesh)
        return;
    // The cache is refreshed even while m_bDrawNavMesh is off.
    if (m_bDebugMeshDirty)
    {
        m_bDebugMeshDirty = false;
        BuildDebugDrawTriangleMesh(m_oDebugPolyMesh);
    }
    // The cached triangles just decide whether there is something to draw; the drawing below walks
    // the Detour mesh again. A mesh without ground triangles therefore shows no off-mesh
    // connections either.
    if (m_oDebugPolyMesh.GetNbTriangles() == 0 || !m_bDrawNavMesh)
        return;
    xCDetourDebugDraw oDraw(renderer, m_fDrawOffset, false);
    duDebugDrawNavMesh(&oDraw, *m_pNavMesh, 0, m_bDrawInnerBoundaries, true);
    duDebugDrawNavMeshLinks(&oDraw, *m_pNavMesh);
}

void xCDetourNavMeshByTiles::DrawPoly(xCImRenderer const& renderer, xCImDrawOpt const& options, unsigned polyRef,
                                      bool drawUnion) const
{
    std::vector<xCVec3> vPoints;
    dtMeshTile const* pTile = nullptr;
    dtPoly const* pPoly = nullptr;
    if (m_pNavMesh && GetTileAndPolyByRef(polyRef, pTile, pPoly) && pTile && pPoly)
    {
        xCVec3 const v3Min(pTile->header->bmin[0], pTile->header->bmin[1], pTile->header->bmin[2]);
        xCVec3 const v3Max(pTile->header->bmax[0], pTile->header->bmax[1], pTile->header->bmax[2]);
        // The cell size serves for the height as well as for x and z, and must not be 0.
        float const fFactor = 1.0f / m_fCellSize;
        xCBox3 oUnion = xCBox3::Inverted;
        for (int v = 0; v < pPoly->vertCount; ++v)
        {
            float const* pf = &pTile->verts[pPoly->verts[v] * 3];
            xCVec3 const p(pf[0], pf[1], pf[2]);
            xUInt16 au16Min[3], au16Max[3];
            xDetourQuantize(p, fFactor, v3Min, v3Max, au16Min, au16Max);
            xCVec3 a, b;
            xDetourDequantize(au16Min, fFactor, v3Min, a);
            xDetourDequantize(au16Max, fFactor, v3Min, b);
            renderer.DrawAABox(a, b, xCImDrawOpt(xColors::LightGray));
            oUnion.Extend(a, b);
            // The outline is lifted by twice the draw offset, while the boxes stay at the true
            // position.
            vPoints.push_back(p + xCVec3(0.0f, 2.0f * m_fDrawOffset, 0.0f));
        }
        if (drawUnion)
            renderer.DrawAABox(oUnion, xCImDrawOpt(xColors::Yellow));
    }
    // A reference that could not be resolved arrives here with an empty buffer.
    renderer.DrawPolygon(xCTBuffer<xCVec3 const>(vPoints.data(), unsigned(vPoints.size())), options);
}

// Sets up a query for this one call and hands each polygon found to DrawPoly with its union box.
// The colour comes from the polygon's place in the result; the options argument is not used.
void xCDetourNavMeshByTiles::DrawPolysWithPositionAndExtend(xCBox3 const& box, xCImRenderer const& renderer,
                                                            xCImDrawOpt const&) const
{
    if (!m_pNavMesh)
        return;
    dtNavMeshQuery oQuery;
    if (dtStatusFailed(oQuery.init(m_pNavMesh, 256)))
        return;
    // Detour takes a centre and half sizes, each as three consecutive floats, so the pointers
    // below rely on y and z following x in xCVec3.
    xCVec3 const v3Centre = box.GetCenter(), v3Half = box.GetExtent() * 0.5f;
    std::vector<dtPolyRef> vRefs(c_iMaxPolysInBounds);
    int iCount = 0;
    dtQueryFilter const& oFilter = xDetourDefaultFilter();
    // Polygons beyond c_iMaxPolysInBounds are cut off without a failure.
    if (dtStatusFailed(oQuery.queryPolygons(&v3Centre.m_fX, &v3Half.m_fX, &oFilter, vRefs.data(), &iCount,
                                            c_iMaxPolysInBounds)))
        return;
    for (int i = 0; i < iCount; ++i)
        DrawPoly(renderer, xCImDrawOpt(xCColor(42.5f * float(i), 0.0f, 255.0f * float(i) / 6.0f, 1.0f)), vRefs[size_t(i)],
                 true);
}

// The box is computed from the tile's index and the configuration, so it needs a built grid. A
// tile with an owner also gets its index as a label at the top centre. The debug polygon does not
// depend on the bounds switch.
void xCDetourMeshTile::DebugDraw(xCImRenderer const& renderer, xCDetourNavMeshByTiles const& navMesh) const
{
    if (navMesh.m_bGridBuilt && navMesh.m_bDrawTileBounds)
    {
        xCBox3 oBox;
        ComputeWorldAABBox(oBox, navMesh.GetConfig());
        if (m_pOwner)
        {
            std::string const sLabel = std::to_string(m_i2Index.m_iX) + " ; " + std::to_string(m_i2Index.m_iY);
            renderer.DrawFacing3dText(xCTStr<char>(sLabel.c_str()), xCTResourcePtr<xCFont>(),
                                      xCVec3(oBox.GetCenterX(), oBox.m_v3Max.m_fY, oBox.GetCenterZ()), 1.0f,
                                      xColors::Red);
        }
        renderer.DrawAABox(oBox, xCImDrawOpt(GetStateColor(navMesh)));
    }
    DrawPoly(renderer, navMesh);
}

// The order of the tests decides. Inserted in the current generation is green before anything else
// counts, and empty is cyan whatever the generation. With the mesh at generation 4, a non-empty
// tile with m_bOwnBuild set that was built at 3 is yellow, even while inserted; built at 4 but not
// inserted, it is orange.
xCColor xCDetourMeshTile::GetStateColor(xCDetourNavMeshByTiles const& navMesh) const
{
    bool const bCurrent = m_iBuildGeneration == navMesh.m_iBuildGeneration;
    if (m_bInserted && bCurrent)
        return xColors::Green;
    if (!m_bOwnBuild)
        return xColors::Red;
    if (m_bEmpty)
        return xColors::Cyan;
    if (bCurrent && m_bBuilt)
        return xColors::Orange;
    if (bCurrent || !m_bBuilt)
        return xColors::Purple;
    return xColors::Yellow;
}

void xCDetourMeshTile::DrawPoly(xCImRenderer const& renderer, xCDetourNavMeshByTiles const& navMesh) const
{
    dtNavMesh const* const pMesh = navMesh.GetNavMesh();
    dtMeshTile const* pTile = nullptr;
    dtPoly const* pPoly = nullptr;
    // Detour refuses a reference into a removed tile, so an outdated m_uDebugPolyRef draws
    // nothing.
    if (!m_bInserted || !pMesh || !m_uDebugPolyRef ||
        dtStatusFailed(pMesh->getTileAndPolyByRef(m_uDebugPolyRef, &pTile, &pPoly)) || !pTile || !pPoly)
        return;
    std::vector<xCVec3> vPoints;
    for (int v = 0; v < pPoly->vertCount; ++v)
    {
        float const* pf = &pTile->verts[pPoly->verts[v] * 3];
        vPoints.emplace_back(pf[0], pf[1], pf[2]);
    }
    xCImDrawOpt const oOpt(m_cDebugColor);
    // The polygon of an off-mesh connection has two vertices and shows as points.
    if (vPoints.size() <= 2)
        renderer.DrawPoints(xCTBuffer<xCVec3 const>(vPoints.data(), unsigned(vPoints.size())), oOpt);
    else if (vPoints.size() == 3)
        renderer.DrawTriangle(vPoints[0], vPoints[1], vPoints[2], oOpt);
    else if (vPoints.size() == 4)
        renderer.DrawQuad(vPoints[0], vPoints[1], vPoints[2], vPoints[3], oOpt);
    else
        renderer.DrawPolygon(xCTBuffer<xCVec3 const>(vPoints.data(), unsigned(vPoints.size())), oOpt);
}

// Lying outside the grid wins over being added. A link added to another mesh is purple here, not
// green.
xCColor xCDetourOffMeshLink::GetDebugColor(xCDetourNavMeshByTiles const& navMesh) const
{
    if (!IsInGrid(navMesh))
        return xColors::Red;
    return IsAddedToMesh() && m_pNavMesh == &navMesh ? xColors::Green : xColors::Purple;
}

// Two circles mark the ends, and a third about the midpoint has half the link's length as its
// radius: ends 6 units apart give 3. All are lifted by the draw offset plus 0.1.
void xCDetourOffMeshLink::DebugDraw(xCImRenderer const& renderer, xCDetourNavMeshByTiles const& navMesh) const
{
    xCVec3 const v3Up(0.0f, navMesh.m_fDrawOffset + 0.1f, 0.0f);
    xCVec3 const a = m_v3StartPosition + v3Up, b = m_v3EndPosition + v3Up;
    float const fRadius = m_bUseRadius ? m_fRadius : navMesh.m_fAgentRadius;
    renderer.DrawCircle(a, fRadius, xCVec3(0.0f, 1.0f, 0.0f), xCImDrawOpt(xColors::LightBlue));
    renderer.DrawCircle(b, fRadius, xCVec3(0.0f, 1.0f, 0.0f), xCImDrawOpt(xColors::DarkBlue));
    xCVec3 const d = b - a;
    float const fLength = d.GetNorm();
    // Ends that coincide give no direction to normalise, so the x axis stands in; the radius is
    // then close to 0.
    xCVec3 const u = fLength > 1e-7f ? d / fLength : xCVec3(1.0f, 0.0f, 0.0f);
    renderer.DrawCircle((a + b) * 0.5f, fLength * 0.5f, u, xCVec3(0.0f, 1.0f, 0.0f),
                        xCImDrawOpt(GetDebugColor(navMesh)));
}
