// The tile pipeline: the input's triangles and marks through Recast into
// Detour tile data, and the masked marking over the compact heightfield.
#include "Common/Navigation/Detour/xDetourBuildTileMesh.h"

#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Navigation/Detour/xDetourFlags.h"
#include "Common/Navigation/Detour/xDetourMeshTile.h"
#include "Common/Navigation/Detour/xDetourNavMeshConfig.h"
#include "Common/Navigation/Detour/xDetourTriangleBuilder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>

#include <cmath>
#include <vector>

namespace
{
constexpr char const* c_szTag = "xDetour";
// The largest heightfield a tile build allocates, in cells.
constexpr xInt64 c_iMaxTileCells = 1024 * 1024;

// The cell of a coordinate, kept within [-1, limit] before the conversion.
int CellOf(float value, float origin, float size, int limit)
{
    // Rounds down, not towards zero: with origin 10 and size 0.5, 11.3 gives 2.6 and cell 2, while
    // 9.9 gives -0.2 and cell -1, outside the grid.
    float const f = std::floor((value - origin) / size);
    // The negated test also catches NaN, which fails every comparison and so ends as -1.
    if (!(f > -1.0f))
        return -1;
    // The limit is compared as a float, since converting a float beyond the range of int is
    // undefined. For x and z the limit is the grid's size, one past its last cell, so callers can
    // tell that a value lies outside.
    return f > float(limit) ? limit : int(f);
}

// Works on one column; miny and maxy are inclusive and count in cells of height. Null spans are
// skipped, so no mark opens blocked ground. A mark that clears all bits of a span makes it null
// itself, and later marks then pass it by.
void MarkSpans(rcCompactHeightfield& chf, int x, int z, int miny, int maxy, xUInt8 value, xUInt8 mask)
{
    rcCompactCell const& rCell = chf.cells[x + z * chf.width];
    for (unsigned i = rCell.index, n = rCell.index + rCell.count; i < n; ++i)
    {
        int const iY = chf.spans[i].y;
        if (iY < miny || iY > maxy || chf.areas[i] == RC_NULL_AREA)
            continue;
        // Only bits in the mask change: area 0x05 with mask 0x03 and value 0x02 keeps 0x04 and
        // becomes 0x06.
        chf.areas[i] = xUInt8((chf.areas[i] & ~mask) | (value & mask));
    }
}

// Counts the edges crossed by a ray from the point towards greater x; an odd number means inside.
// It works for either winding and for concave shapes.
bool PointInPolyXZ(float const* verts, int count, float x, float z)
{
    bool bInside = false;
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        float const* a = verts + i * 3;
        float const* b = verts + j * 3;
        // An edge counts only when its ends lie on different sides of z. This keeps the divisor
        // from being 0 for edges along x, and a corner shared by two edges is not counted twice
        // when the outline passes through it.
        if (((a[2] > z) != (b[2] > z)) && (x < (b[0] - a[0]) * (z - a[2]) / (b[2] - a[2]) + a[0]))
            bInside = !bInside;
    }
    return bInside;
}

// Owns the Recast objects of one build, whatever step fails.
struct xSRecastBuild
{
    rcHeightfield* m_pHf = nullptr;
    rcCompactHeightfield* m_pChf = nullptr;
    rcContourSet* m_pCset = nullptr;
    rcPolyMesh* m_pPmesh = nullptr;
    rcPolyMeshDetail* m_pDmesh = nullptr;

    // The library's free functions accept null, so a build that stopped early releases just what
    // it had made.
    ~xSRecastBuild()
    {
        rcFreeHeightField(m_pHf);
        rcFreeCompactHeightfield(m_pChf);
        rcFreeContourSet(m_pCset);
        rcFreePolyMesh(m_pPmesh);
        rcFreePolyMeshDetail(m_pDmesh);
    }
};

// Gives every failed step the same empty result, with the step's name in the log. BuildTileMesh
// also returns an empty result without a log when there is nothing to build.
xSDetourTileData Fail(char const* step)
{
    xLog(xSLogLevel::Warn, c_szTag, "Tile build failed: %s", step);
    return {};
}

} // namespace

void xDetourApplyAreaMark(rcContext& context, xCDetourAreaMarkBase const& mark, float grow, rcCompactHeightfield& chf)
{
    xCBox3 oBox = mark.m_b3Box;
    // The box grows in its own space, before the transform, so the margin turns with it. Heights
    // are not grown.
    if (mark.m_bExtendByRadius)
    {
        oBox.m_v3Min.m_fX -= grow;
        oBox.m_v3Min.m_fZ -= grow;
        oBox.m_v3Max.m_fX += grow;
        oBox.m_v3Max.m_fZ += grow;
    }
    // The test compares the matrix pointer, not its values: an identity matrix stored elsewhere
    // takes the polygon path. The paths differ at the rim, as the box marks each cell it touches
    // and the polygon only cells whose centre it holds.
    if (mark.IsAxisAligned())
    {
        float const afMin[3] = {oBox.m_v3Min.m_fX, oBox.m_v3Min.m_fY, oBox.m_v3Min.m_fZ};
        float const afMax[3] = {oBox.m_v3Max.m_fX, oBox.m_v3Max.m_fY, oBox.m_v3Max.m_fZ};
        xDetourMarkBoxAreaMasked(context, afMin, afMax, mark.m_u8Flags, mark.m_u8FlagsMask, chf);
        return;
    }
    xCMatrix4 const& rTransform = *mark.m_pm4Transform;
    // The corners go round the rectangle in order; swapping two would make the outline cross
    // itself and leave parts unmarked.
    xCVec3 const av3Corners[4] = {xCVec3(oBox.m_v3Min.m_fX, 0.0f, oBox.m_v3Min.m_fZ),
                                  xCVec3(oBox.m_v3Max.m_fX, 0.0f, oBox.m_v3Min.m_fZ),
                                  xCVec3(oBox.m_v3Max.m_fX, 0.0f, oBox.m_v3Max.m_fZ),
                                  xCVec3(oBox.m_v3Min.m_fX, 0.0f, oBox.m_v3Max.m_fZ)};
    float afPoly[12];
    for (int i = 0; i < 4; ++i)
    {
        xCVec3 const v3 = rTransform.TransformPoint(av3Corners[i]);
        afPoly[i * 3 + 0] = v3.m_fX;
        afPoly[i * 3 + 1] = 0.0f;
        afPoly[i * 3 + 2] = v3.m_fZ;
    }
    // Heights come from the translation alone: at y 10, a box from -1 to 2 marks 9 to 12 whatever
    // the matrix's rotation or scale.
    float const fY = rTransform.GetTranslation().m_fY;
    xDetourMarkConvexPolyAreaMasked(context, afPoly, 4, fY + oBox.m_v3Min.m_fY, fY + oBox.m_v3Max.m_fY,
                                    mark.m_u8Flags, mark.m_u8FlagsMask, chf);
}

void xDetourMarkBoxAreaMasked(rcContext&, float const* bmin, float const* bmax, xUInt8 value, xUInt8 mask,
                              rcCompactHeightfield& chf)
{
    // Both ends are rounded down and inclusive, so cells the box covers only in part are marked
    // too.
    int const iMinX = CellOf(bmin[0], chf.bmin[0], chf.cs, chf.width);
    int const iMaxX = CellOf(bmax[0], chf.bmin[0], chf.cs, chf.width);
    int const iMinZ = CellOf(bmin[2], chf.bmin[2], chf.cs, chf.height);
    int const iMaxZ = CellOf(bmax[2], chf.bmin[2], chf.cs, chf.height);
    int const iMinY = CellOf(bmin[1], chf.bmin[1], chf.ch, 0xFFFF);
    int const iMaxY = CellOf(bmax[1], chf.bmin[1], chf.ch, 0xFFFF);
    // A greatest cell of -1 means the box ends before the grid, and a least cell equal to the
    // width or height means it begins past it. Without this test the clipping below would still
    // see an empty range, but a box under the floor is refused here as well.
    if (iMaxX < 0 || iMinX >= chf.width || iMaxZ < 0 || iMinZ >= chf.height || iMaxY < 0)
        return;
    // Ranges are cut to the grid before cells are indexed: on a grid 72 wide, -1 to 72 becomes 0
    // to 71.
    for (int z = iMinZ < 0 ? 0 : iMinZ, zEnd = iMaxZ < chf.height ? iMaxZ : chf.height - 1; z <= zEnd; ++z)
        for (int x = iMinX < 0 ? 0 : iMinX, xEnd = iMaxX < chf.width ? iMaxX : chf.width - 1; x <= xEnd; ++x)
            MarkSpans(chf, x, z, iMinY, iMaxY, value, mask);
}

void xDetourMarkConvexPolyAreaMasked(rcContext&, float const* verts, int vertCount, float hmin, float hmax,
                                     xUInt8 value, xUInt8 mask, rcCompactHeightfield& chf)
{
    if (vertCount < 3)
        return;
    // Element 0 is x and element 1 is z; the vertices' y is not read, as the height range comes
    // from hmin and hmax.
    float afMin[2] = {verts[0], verts[2]};
    float afMax[2] = {verts[0], verts[2]};
    for (int i = 1; i < vertCount; ++i)
    {
        afMin[0] = std::fmin(afMin[0], verts[i * 3]);
        afMin[1] = std::fmin(afMin[1], verts[i * 3 + 2]);
        afMax[0] = std::fmax(afMax[0], verts[i * 3]);
        afMax[1] = std::fmax(afMax[1], verts[i * 3 + 2]);
    }
    int const iMinX = CellOf(afMin[0], chf.bmin[0], chf.cs, chf.width);
    int const iMaxX = CellOf(afMax[0], chf.bmin[0], chf.cs, chf.width);
    int const iMinZ = CellOf(afMin[1], chf.bmin[2], chf.cs, chf.height);
    int const iMaxZ = CellOf(afMax[1], chf.bmin[2], chf.cs, chf.height);
    int const iMinY = CellOf(hmin, chf.bmin[1], chf.ch, 0xFFFF);
    int const iMaxY = CellOf(hmax, chf.bmin[1], chf.ch, 0xFFFF);
    if (iMaxX < 0 || iMinX >= chf.width || iMaxZ < 0 || iMinZ >= chf.height || iMaxY < 0)
        return;
    // The bounding rectangle only limits how many cells are tested; the outline decides which are
    // marked.
    for (int z = iMinZ < 0 ? 0 : iMinZ, zEnd = iMaxZ < chf.height ? iMaxZ : chf.height - 1; z <= zEnd; ++z)
        for (int x = iMinX < 0 ? 0 : iMinX, xEnd = iMaxX < chf.width ? iMaxX : chf.width - 1; x <= xEnd; ++x)
        {
            // A cell belongs to the shape when its centre does.
            float const fX = chf.bmin[0] + (float(x) + 0.5f) * chf.cs;
            float const fZ = chf.bmin[2] + (float(z) + 0.5f) * chf.cs;
            if (PointInPolyXZ(verts, vertCount, fX, fZ))
                MarkSpans(chf, x, z, iMinY, iMaxY, value, mask);
        }
}

// Each step hands its Recast object to the next through oBuild, and the order matters: filters,
// erosion and marks change areas that the regions, contours and polygons are then made from.
xSDetourTileData xCDetourMeshTile::BuildTileMesh(xCParamInBuildTileMesh const& in, xCDetourNavMeshConfig const& config,
                                                 xCParamOutDetourTriangleBuilder const& input)
{
    xDetourContect oContext;
    // A copy of the settings, completed below with the grid size and the bounds of this tile.
    rcConfig oConfig = config.GetRcConfig();

    // 1. and 3. The input meshes under their transforms, merged straight into
    // the flat arrays Recast takes (positions only: it reads nothing else).
    // Triangles with an index past their mesh or a vertex that is not finite
    // are left out.
    std::vector<float> vfVerts;
    std::vector<int> viTris;
    std::vector<xUInt8> vu8Flags;
    // Runs on over the triangles of all meshes, as the flag bytes form one list in that order. A
    // null mesh takes no bytes from it.
    unsigned uFlag = 0;
    viTris.reserve(size_t(input.m_vu8TriangleFlags.GetCount()) * 3u);
    vu8Flags.reserve(input.m_vu8TriangleFlags.GetCount());
    for (unsigned i = 0; i < input.m_vpMeshes.GetCount(); ++i)
    {
        xSTriangleMesh const* const pMesh = input.m_vpMeshes[i];
        xCMatrix4 const* const pTransform = i < input.m_vpTransforms.GetCount() ? input.m_vpTransforms[i] : nullptr;
        if (!pMesh)
            continue;
        bool const bIdentity = !pTransform || pTransform == &xCMatrix4::Identity;
        // Shifts a mesh's indexes into the merged array: after a mesh of 8 vertices, index 2 of
        // the next becomes 10.
        unsigned const uBase = unsigned(vfVerts.size() / 3);
        unsigned const uCount = pMesh->GetNbVertices();
        // Vertices that are not finite keep their place, so indexes need no remapping; the
        // triangles using them are dropped below.
        vfVerts.resize(vfVerts.size() + size_t(uCount) * 3u);
        std::vector<xUInt8> vbFinite(uCount);
        xCTVector<xSVertex> const& rVertices = pMesh->GetVertices();
        for (unsigned v = 0; v < uCount; ++v)
        {
            xCVec3 const p = bIdentity ? rVertices[v].m_v3Position : pTransform->TransformPoint(rVertices[v].m_v3Position);
            float* const pf = &vfVerts[(size_t(uBase) + v) * 3u];
            pf[0] = p.m_fX;
            pf[1] = p.m_fY;
            pf[2] = p.m_fZ;
            vbFinite[v] = std::isfinite(p.m_fX) && std::isfinite(p.m_fY) && std::isfinite(p.m_fZ);
        }
        for (xSTriangle const& rTri : pMesh->GetTriangles())
        {
            // A triangle without a flag byte gets 0, which blocks.
            xUInt8 const u8Flags = uFlag < input.m_vu8TriangleFlags.GetCount() ? input.m_vu8TriangleFlags[uFlag] : 0;
            // Advances before the triangle can be skipped; otherwise each later triangle would
            // take its neighbour's flags.
            ++uFlag;
            if (rTri.m_uA >= uCount || rTri.m_uB >= uCount || rTri.m_uC >= uCount || !vbFinite[rTri.m_uA] ||
                !vbFinite[rTri.m_uB] || !vbFinite[rTri.m_uC])
                continue;
            viTris.push_back(int(uBase + rTri.m_uA));
            viTris.push_back(int(uBase + rTri.m_uB));
            viTris.push_back(int(uBase + rTri.m_uC));
            vu8Flags.push_back(u8Flags);
        }
    }
    // A tile without triangles is an ordinary case, so it ends here without a warning and before
    // any Recast allocation.
    if (vu8Flags.empty() || !in.m_pfTileMin || !in.m_pfTileMax)
        return {};

    // 2. The heightfield over the tile and its border.
    if (oConfig.tileSize <= 0 || oConfig.borderSize < 0 || oConfig.tileSize > 65535 || oConfig.borderSize > 65535 ||
        xInt64(oConfig.tileSize + 2 * oConfig.borderSize) * (oConfig.tileSize + 2 * oConfig.borderSize) > c_iMaxTileCells)
        return Fail("tile size");
    // A tile of 64 cells with a border of 4 gives 72 by 72. The cap above admits sides up to 1024,
    // and its limits of 65,535 are tested first so that the sum cannot overflow an int.
    oConfig.width = oConfig.height = oConfig.tileSize + 2 * oConfig.borderSize;
    // Detour's polygons hold at most six vertices.
    if (oConfig.maxVertsPerPoly < 3 || oConfig.maxVertsPerPoly > DT_VERTS_PER_POLYGON)
        return Fail("vertices per polygon");
    // Written as negated comparisons so that NaN is refused along with zero and negative sizes.
    if (!(oConfig.cs > 0.0f) || !(oConfig.ch > 0.0f) || !std::isfinite(oConfig.cs) || !std::isfinite(oConfig.ch))
        return Fail("cell size");
    // The border lets erosion and regions at the tile's edge see the ground beyond it. It widens x
    // and z only.
    float const fBorder = float(oConfig.borderSize) * oConfig.cs;
    oConfig.bmin[0] = in.m_pfTileMin[0] - fBorder;
    oConfig.bmin[1] = in.m_pfTileMin[1];
    oConfig.bmin[2] = in.m_pfTileMin[2] - fBorder;
    oConfig.bmax[0] = in.m_pfTileMax[0] + fBorder;
    oConfig.bmax[1] = in.m_pfTileMax[1];
    oConfig.bmax[2] = in.m_pfTileMax[2] + fBorder;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(oConfig.bmin[i]) || !std::isfinite(oConfig.bmax[i]))
            return Fail("tile bounds");
    // Declared before the first allocation, so each return below releases what exists by then.
    xSRecastBuild oBuild;
    oBuild.m_pHf = rcAllocHeightfield();
    if (!oBuild.m_pHf || !rcCreateHeightfield(&oContext, *oBuild.m_pHf, oConfig.width, oConfig.height, oConfig.bmin,
                                              oConfig.bmax, oConfig.cs, oConfig.ch))
        return Fail("heightfield");

    // 3. Walkable triangles take their flag byte.
    {
        int const iVertCount = int(vfVerts.size() / 3);
        int const iTriCount = int(vu8Flags.size());
        // Starts at 0, the null area: the next call sets only triangles flat enough to walk on, so
        // steep ones stay blocked whatever their flags.
        std::vector<xUInt8> vu8Areas(size_t(iTriCount), 0);
        rcMarkWalkableTriangles(&oContext, oConfig.walkableSlopeAngle, vfVerts.data(), iVertCount, viTris.data(),
                                iTriCount, vu8Areas.data());
        // Bits 6 and 7 are no flags: a blocking byte never turns walkable.
        for (int t = 0; t < iTriCount; ++t)
            if (vu8Areas[t] == RC_WALKABLE_AREA)
                vu8Areas[t] = xUInt8(vu8Flags[t] & c_u8DetourFlagsMask);

        // 4.
        if (!rcRasterizeTriangles(&oContext, vfVerts.data(), iVertCount, viTris.data(), vu8Areas.data(), iTriCount,
                                  *oBuild.m_pHf, oConfig.walkableClimb))
            return Fail("rasterisation");
    }

    // 5. and 6.
    rcFilterLowHangingWalkableObstacles(&oContext, oConfig.walkableClimb, *oBuild.m_pHf);
    // The filter before this one can make spans walkable again, while this and the next take
    // walkability away, so they must judge its result. All three come before the compact
    // heightfield, which keeps walkable spans only.
    rcFilterLedgeSpans(&oContext, oConfig.walkableHeight, oConfig.walkableClimb, *oBuild.m_pHf);
    rcFilterWalkableLowHeightSpans(&oContext, oConfig.walkableHeight, *oBuild.m_pHf);
    oBuild.m_pChf = rcAllocCompactHeightfield();
    if (!oBuild.m_pChf || !rcBuildCompactHeightfield(&oContext, oConfig.walkableHeight, oConfig.walkableClimb,
                                                     *oBuild.m_pHf, *oBuild.m_pChf))
        return Fail("compact heightfield");
    rcFreeHeightField(oBuild.m_pHf);
    // Without the reset the destructor would free the heightfield a second time.
    oBuild.m_pHf = nullptr;

    // 7. and 8.
    if (!rcErodeWalkableArea(&oContext, oConfig.walkableRadius, *oBuild.m_pChf))
        return Fail("erosion");
    // The distance erosion has just removed, in world units: 2 cells of 0.3 give 0.6. Ground
    // closed by a mark gets no erosion of its own, and growing the mark makes up for it.
    float const fGrow = float(oConfig.walkableRadius) * oConfig.cs;
    // Marks apply in list order, so where two overlap the later one decides the bits in its mask.
    for (xCDetourAreaMarkBase const& rMark : input.m_vAreaMarks)
        xDetourApplyAreaMark(oContext, rMark, fGrow, *oBuild.m_pChf);

    // 9. to 12.
    if (!rcBuildRegionsMonotone(&oContext, *oBuild.m_pChf, oConfig.borderSize, oConfig.minRegionArea,
                                oConfig.mergeRegionArea))
        return Fail("regions");
    // Regions do not cross a change of area, so each contour, and later each polygon, carries a
    // single flag byte.
    oBuild.m_pCset = rcAllocContourSet();
    // The flag splits long edges along walls only; edges between regions are left whole.
    if (!oBuild.m_pCset || !rcBuildContours(&oContext, *oBuild.m_pChf, oConfig.maxSimplificationError,
                                            oConfig.maxEdgeLen, *oBuild.m_pCset, RC_CONTOUR_TESS_WALL_EDGES))
        return Fail("contours");
    oBuild.m_pPmesh = rcAllocPolyMesh();
    if (!oBuild.m_pPmesh || !rcBuildPolyMesh(&oContext, *oBuild.m_pCset, oConfig.maxVertsPerPoly, *oBuild.m_pPmesh))
        return Fail("polygon mesh");
    // Without detail sampling this library version's detail build writes out
    // of bounds; Detour then makes the detail triangles from the polygons.
    bool const bDetail = oConfig.detailSampleDist > 0.0f;
    // When this is skipped m_pDmesh stays null, so the parameters below must depend on the same
    // condition.
    if (bDetail)
    {
        oBuild.m_pDmesh = rcAllocPolyMeshDetail();
        if (!oBuild.m_pDmesh || !rcBuildPolyMeshDetail(&oContext, *oBuild.m_pPmesh, *oBuild.m_pChf,
                                                       oConfig.detailSampleDist, oConfig.detailSampleMaxError,
                                                       *oBuild.m_pDmesh))
            return Fail("detail mesh");
    }

    // 13. The six flag bits are the polygon's flags and its area.
    rcPolyMesh& rPmesh = *oBuild.m_pPmesh;
    // rcBuildPolyMesh leaves the flags at 0, and Detour's default filter rejects a polygon without
    // flags, so without this copy queries would find nothing.
    for (int i = 0; i < rPmesh.npolys; ++i)
        rPmesh.flags[i] = rPmesh.areas[i];
    // Erosion, filters or marks can leave no walkable ground. dtCreateNavMeshData would refuse
    // such a mesh; returning here keeps that from being logged as a failure.
    if (rPmesh.nverts == 0)
        return {};

    // 14.
    dtNavMeshCreateParams oParams{};
    // The parameters only point into oBuild and the input, which must both outlive the call that
    // copies them into the tile data.
    oParams.verts = rPmesh.verts;
    oParams.vertCount = rPmesh.nverts;
    oParams.polys = rPmesh.polys;
    oParams.polyAreas = rPmesh.areas;
    oParams.polyFlags = rPmesh.flags;
    oParams.polyCount = rPmesh.npolys;
    oParams.nvp = rPmesh.nvp;
    if (bDetail)
    {
        rcPolyMeshDetail const& rDmesh = *oBuild.m_pDmesh;
        oParams.detailMeshes = rDmesh.meshes;
        oParams.detailVerts = rDmesh.verts;
        oParams.detailVertsCount = rDmesh.nverts;
        oParams.detailTris = rDmesh.tris;
        oParams.detailTriCount = rDmesh.ntris;
    }
    xSDetourMeshLinksInfo const& rLinks = in.m_oLinks;
    // The count is held to the arrays' size: 300 becomes 256, and a negative one becomes 0.
    int const iLinks = rLinks.m_iCount < 0 ? 0 : (rLinks.m_iCount > c_iDetourMaxOffMeshLinks ? c_iDetourMaxOffMeshLinks : rLinks.m_iCount);
    if (iLinks > 0)
    {
        oParams.offMeshConVerts = rLinks.m_afVerts;
        oParams.offMeshConRad = rLinks.m_afRadii;
        oParams.offMeshConFlags = rLinks.m_au16Flags;
        oParams.offMeshConAreas = rLinks.m_au8Areas;
        oParams.offMeshConDir = rLinks.m_au8Dirs;
        oParams.offMeshConUserID = rLinks.m_au32UserIds;
        oParams.offMeshConCount = iLinks;
    }
    oParams.tileX = in.m_iTileX;
    oParams.tileY = in.m_iTileY;
    oParams.tileLayer = 0;
    // The bounds come from the polygon mesh because Recast has taken the border off there and its
    // vertices are relative to them; those in oConfig still include the border.
    rcVcopy(oParams.bmin, rPmesh.bmin);
    rcVcopy(oParams.bmax, rPmesh.bmax);
    // The height is the whole number of cells turned back into world units, 10 cells of 0.2 giving
    // 2.0, while radius and climb are the configured values before rounding.
    oParams.walkableHeight = oConfig.ch * float(oConfig.walkableHeight);
    oParams.walkableRadius = config.m_fWalkableRadius;
    oParams.walkableClimb = config.m_fWalkableClimb;
    oParams.cs = oConfig.cs;
    oParams.ch = oConfig.ch;
    // The tree lets box queries skip most polygons of a tile instead of testing each one.
    oParams.buildBvTree = true;
    // The block comes from Detour's allocator, not from oBuild, so it outlives this call and
    // passes to the caller with its size.
    unsigned char* pData = nullptr;
    int iSize = 0;
    if (!dtCreateNavMeshData(&oParams, &pData, &iSize) || !pData)
        return Fail("navigation data");
    // 15. The Recast objects go with oBuild.
    return {iSize, pData};
}
