// The single navigation mesh: its one-piece Recast build and its stored form.
#include "Common/Navigation/Detour/xDetourNavMesh.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Common/Navigation/Detour/xDetourBuildTileMesh.h"
#include "Common/Navigation/Detour/xDetourNavDebugDraw.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <cstring>
#include <vector>

// Keeps one Detour mesh with the tile buffers behind it, and fills them from a Recast build over
// merged triangle meshes or from a stored stream. Both paths drop the old content through _Reset
// and pass finished data to _AddData, which records the buffer in m_vpData and gives it to Detour.
// Detour does not own the buffers, so they are freed here. A failed build ends in _InitEmpty, with
// a mesh that is initialised but has no polygons. Changes to the mesh raise the dirty flag its
// debug drawing reads.
xREGISTER_CLASS(xCDetourNavMesh);

namespace
{
constexpr char const* c_szTag = "DetourNavMesh";

// The Recast objects of one build, freed together.
struct xSSingleBuild
{
    // Serves the early returns of Build too. Objects not yet allocated, or already given back, are
    // null, which Recast's free functions accept.
    ~xSSingleBuild()
    {
        rcFreeHeightField(m_pHf);
        rcFreeCompactHeightfield(m_pChf);
        rcFreeContourSet(m_pCset);
        rcFreePolyMesh(m_pPmesh);
        rcFreePolyMeshDetail(m_pDmesh);
    }
    rcHeightfield* m_pHf = nullptr;
    rcCompactHeightfield* m_pChf = nullptr;
    rcContourSet* m_pCset = nullptr;
    rcPolyMesh* m_pPmesh = nullptr;
    rcPolyMeshDetail* m_pDmesh = nullptr;
};
} // namespace

void xCDetourNavMesh::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // Serialize branches on the minor version, so a change of the stored layout needs a higher
    // c_uMinor and a branch for the older data.
    oClass.Label("Detour nav mesh"_xs).Version(1, c_uMinor);
}

// _Reset frees the old mesh first, so m_pNavMesh has to be null before this call.
xCDetourNavMesh::xCDetourNavMesh() { _Reset(); }

// The mesh goes first because its tiles point into the buffers. It does not free them itself, as
// _AddData passes no ownership flag.
xCDetourNavMesh::~xCDetourNavMesh()
{
    dtFreeNavMesh(m_pNavMesh);
    for (unsigned char* pData : m_vpData)
        dtFree(pData);
}

// The fresh mesh has no tile slots until an init, so loops over getMaxTiles do nothing. Pointers
// to the old mesh or its data are invalid afterwards.
void xCDetourNavMesh::_Reset()
{
    dtFreeNavMesh(m_pNavMesh);
    for (unsigned char* pData : m_vpData)
        dtFree(pData);
    m_vpData.Clear();
    m_pNavMesh = dtAllocNavMesh();
    m_bDebugMeshDirty = true;
    m_bDebugHeightfieldDirty = true;
}

// Gives a fresh mesh one slot with no tile in it. An origin component that is not finite becomes
// 0, and a side that is not finite or not positive becomes 1: x from 5 to 5 gives width 1.
// Detour's tile grid lies in x and z, so the box's height is not used.
void xCDetourNavMesh::_InitEmpty(float const* bmin, float const* bmax)
{
    dtNavMeshParams oParams{};
    for (int i = 0; i < 3; ++i)
        oParams.orig[i] = std::isfinite(bmin[i]) ? bmin[i] : 0.0f;
    float const fW = bmax[0] - bmin[0], fH = bmax[2] - bmin[2];
    oParams.tileWidth = std::isfinite(fW) && fW > 0.0f ? fW : 1.0f;
    oParams.tileHeight = std::isfinite(fH) && fH > 0.0f ? fH : 1.0f;
    oParams.maxTiles = 1;
    oParams.maxPolys = 1;
    xDetourInitNavMesh(*m_pNavMesh, oParams);
}

// After false the buffer can belong to either side: data that fails the check stays with the
// caller, while data that Detour refuses is already in m_vpData. Callers tell the two apart by
// comparing the last entry with their pointer.
bool xCDetourNavMesh::_AddData(unsigned char* data, int size, bool first)
{
    if (!xDetourCheckTileData(data, size, 0))
        return false;
    m_vpData.AddCopy(data);
    // The first buffer sets the mesh up from its own header; addTile needs a mesh that is already
    // set up. Flags of 0 leave the memory to m_vpData.
    dtStatus const uStatus = first ? m_pNavMesh->init(data, size, 0) : m_pNavMesh->addTile(data, size, 0, 0, nullptr);
    if (dtStatusFailed(uStatus))
    {
        xLog(xSLogLevel::Error, c_szTag, "Detour refused the tile data (status 0x%x)", unsigned(uStatus));
        return false;
    }
    return true;
}

// Asks for polygons, not for a Detour init: after _InitEmpty this is false.
bool xCDetourNavMesh::IsInitialized() const { return GetPolyCount() > 0; }

int xCDetourNavMesh::GetPolyCount() const
{
    dtNavMesh const& rMesh = *m_pNavMesh;
    int iCount = 0;
    for (int i = 0; i < rMesh.getMaxTiles(); ++i)
        if (dtMeshTile const* pTile = rMesh.getTile(i); pTile && pTile->header)
            iCount += pTile->header->polyCount;
    return iCount;
}

void xCDetourNavMesh::RemoveTile0()
{
    // A mesh straight from _Reset has no slot to index.
    if (m_pNavMesh->getMaxTiles() < 1)
        return;
    dtMeshTile const* const pTile = static_cast<dtNavMesh const&>(*m_pNavMesh).getTile(0);
    if (!pTile || !pTile->header)
        return;
    unsigned char* pData = nullptr;
    int iSize = 0;
    // Detour hands the buffer back because it does not own it. The loop below frees it and drops
    // its entry together; a leftover entry would be freed again by the next _Reset.
    if (dtStatusFailed(m_pNavMesh->removeTile(m_pNavMesh->getTileRef(pTile), &pData, &iSize)))
        return;
    for (unsigned i = 0; i < m_vpData.GetCount(); ++i)
        if (m_vpData[i] == pData)
        {
            dtFree(pData);
            m_vpData.Remove(i);
            break;
        }
    m_bDebugMeshDirty = true;
}

// Runs the Recast steps over the merged input as a single tile. bOk carries success along: once it
// is false the later steps are skipped, and while it is true the objects they read exist. The old
// mesh is dropped at the start, so it is gone even when this returns false.
bool xCDetourNavMesh::Build(xCTBuffer<xSTriangleMesh const* const> meshes, xCTBuffer<xCMatrix4 const* const> transforms,
                            rcConfig const& config)
{
    _Reset();
    xDetourContect oContext;

    // 1. One mesh of every input under its transform.
    xSTriangleMesh oMerged;
    // Null meshes are skipped, and a missing or null transform counts as identity, so the
    // transforms may be fewer than the meshes.
    for (unsigned i = 0; i < meshes.GetCount(); ++i)
        if (meshes[i])
            oMerged.AddMesh(*meshes[i], i < transforms.GetCount() && transforms[i] ? *transforms[i] : xCMatrix4::Identity,
                            false);
    oMerged.ComputeVerticesBoundingBox(m_b3Bounds);

    std::vector<float> vfVerts;
    std::vector<int> viTris;
    unsigned const uVerts = oMerged.GetNbVertices();
    for (xSVertex const& rVertex : oMerged.GetVertices())
    {
        vfVerts.push_back(rVertex.m_v3Position.m_fX);
        vfVerts.push_back(rVertex.m_v3Position.m_fY);
        vfVerts.push_back(rVertex.m_v3Position.m_fZ);
    }
    // Recast reads the vertex array through these indices without a check, so a triangle with an
    // index out of range is left out.
    for (xSTriangle const& rTri : oMerged.GetTriangles())
        if (rTri.m_uA < uVerts && rTri.m_uB < uVerts && rTri.m_uC < uVerts)
        {
            viTris.push_back(int(rTri.m_uA));
            viTris.push_back(int(rTri.m_uB));
            viTris.push_back(int(rTri.m_uC));
        }
    int const iTris = int(viTris.size() / 3);
    // The grid is limited to 2^26 = 67,108,864 cells: 8192 by 8192 passes, 8193 by 8192 does not.
    // The 64-bit product keeps large sizes from wrapping past the test. DT_VERTS_PER_POLYGON is
    // the most corners a Detour polygon can store.
    bool const bConfig = config.width > 0 && config.height > 0 && config.cs > 0.0f && config.ch > 0.0f &&
                         xInt64(config.width) * config.height <= xInt64(1) << 26 && config.maxVertsPerPoly >= 3 &&
                         config.maxVertsPerPoly <= DT_VERTS_PER_POLYGON;
    if (iTris == 0 || !bConfig)
    {
        _InitEmpty(config.bmin, config.bmax);
        return false;
    }

    // 2. to 4.
    xSSingleBuild oBuild;
    oBuild.m_pHf = rcAllocHeightfield();
    if (!oBuild.m_pHf || !rcCreateHeightfield(&oContext, *oBuild.m_pHf, config.width, config.height, config.bmin,
                                              config.bmax, config.cs, config.ch))
    {
        _InitEmpty(config.bmin, config.bmax);
        return false;
    }
    // Starts as 0, Recast's null area; rcMarkWalkableTriangles changes just the triangles that are
    // flat enough.
    std::vector<unsigned char> vu8Areas(size_t(iTris), 0);
    rcMarkWalkableTriangles(&oContext, config.walkableSlopeAngle, vfVerts.data(), int(uVerts), viTris.data(), iTris,
                            vu8Areas.data());
    bool bOk = rcRasterizeTriangles(&oContext, vfVerts.data(), int(uVerts), viTris.data(), vu8Areas.data(), iTris,
                                    *oBuild.m_pHf, config.walkableClimb);
    if (bOk)
    {
        // This filter makes low obstacles walkable again, so it runs before the ledge filter,
        // whose removals it could otherwise undo.
        rcFilterLowHangingWalkableObstacles(&oContext, config.walkableClimb, *oBuild.m_pHf);
        rcFilterLedgeSpans(&oContext, config.walkableHeight, config.walkableClimb, *oBuild.m_pHf);
        rcFilterWalkableLowHeightSpans(&oContext, config.walkableHeight, *oBuild.m_pHf);
        oBuild.m_pChf = rcAllocCompactHeightfield();
        bOk = oBuild.m_pChf && rcBuildCompactHeightfield(&oContext, config.walkableHeight, config.walkableClimb,
                                                         *oBuild.m_pHf, *oBuild.m_pChf);
        rcFreeHeightField(oBuild.m_pHf);
        // The destructor of oBuild would free the heightfield a second time if the pointer stayed.
        oBuild.m_pHf = nullptr;
    }
    bOk = bOk && rcErodeWalkableArea(&oContext, config.walkableRadius, *oBuild.m_pChf);
    // 5.
    bOk = bOk && rcBuildRegionsMonotone(&oContext, *oBuild.m_pChf, 0, config.minRegionArea, config.mergeRegionArea);
    if (bOk)
    {
        oBuild.m_pCset = rcAllocContourSet();
        // The flag splits long edges along walls at maxEdgeLen; edges between regions are not
        // split for length.
        bOk = oBuild.m_pCset && rcBuildContours(&oContext, *oBuild.m_pChf, config.maxSimplificationError,
                                                config.maxEdgeLen, *oBuild.m_pCset, RC_CONTOUR_TESS_WALL_EDGES);
    }
    if (bOk)
    {
        oBuild.m_pPmesh = rcAllocPolyMesh();
        bOk = oBuild.m_pPmesh && rcBuildPolyMesh(&oContext, *oBuild.m_pCset, config.maxVertsPerPoly, *oBuild.m_pPmesh);
    }
    // This library's detail build needs a sample distance (see the tile pipeline).
    bool const bDetail = config.detailSampleDist > 0.0f;
    if (bOk && bDetail)
    {
        oBuild.m_pDmesh = rcAllocPolyMeshDetail();
        bOk = oBuild.m_pDmesh && rcBuildPolyMeshDetail(&oContext, *oBuild.m_pPmesh, *oBuild.m_pChf,
                                                       config.detailSampleDist, config.detailSampleMaxError,
                                                       *oBuild.m_pDmesh);
    }
    // 6.
    if (oBuild.m_pChf)
    {
        // Taken now because the compact heightfield is freed when Build returns. A build that
        // fails in a later step still leaves this picture.
        BuildDebugDrawCompactHeightField(m_oDebugHeightfieldMesh, *oBuild.m_pChf);
        m_bDebugHeightfieldDirty = false;
    }
    // bOk is tested first, since m_pPmesh can be null when it is false.
    if (!bOk || oBuild.m_pPmesh->npolys == 0 || oBuild.m_pPmesh->nverts == 0)
    {
        _InitEmpty(config.bmin, config.bmax);
        return false;
    }

    // 7. and 8.
    rcPolyMesh& rPmesh = *oBuild.m_pPmesh;
    // Detour's default filter passes a polygon when its flags share a bit with the include mask,
    // so flags of 0 would shut the polygon out of queries.
    for (int i = 0; i < rPmesh.npolys; ++i)
        rPmesh.flags[i] = 1;
    // Zeroed, so fields not set below, such as the off-mesh connections and the tile's grid
    // position, count as none or 0.
    dtNavMeshCreateParams oParams{};
    oParams.verts = rPmesh.verts;
    oParams.vertCount = rPmesh.nverts;
    oParams.polys = rPmesh.polys;
    oParams.polyAreas = rPmesh.areas;
    oParams.polyFlags = rPmesh.flags;
    oParams.polyCount = rPmesh.npolys;
    oParams.nvp = rPmesh.nvp;
    // Without a detail mesh these pointers stay null, and dtCreateNavMeshData triangulates the
    // polygons themselves.
    if (bDetail)
    {
        oParams.detailMeshes = oBuild.m_pDmesh->meshes;
        oParams.detailVerts = oBuild.m_pDmesh->verts;
        oParams.detailVertsCount = oBuild.m_pDmesh->nverts;
        oParams.detailTris = oBuild.m_pDmesh->tris;
        oParams.detailTriCount = oBuild.m_pDmesh->ntris;
    }
    rcVcopy(oParams.bmin, rPmesh.bmin);
    rcVcopy(oParams.bmax, rPmesh.bmax);
    // Fixed values in world units; the configuration's fields of the same names are cell counts
    // for the Recast steps above.
    oParams.walkableHeight = 2.0f;
    oParams.walkableRadius = 4.0f;
    oParams.walkableClimb = 0.9f;
    oParams.cs = config.cs;
    oParams.ch = config.ch;
    oParams.buildBvTree = true;

    // 9.
    unsigned char* pData = nullptr;
    int iSize = 0;
    if (!dtCreateNavMeshData(&oParams, &pData, &iSize) || !pData || !_AddData(pData, iSize, true))
    {
        // Frees a buffer that was turned away before it was recorded; a recorded one is freed by
        // _Reset below.
        if (pData && (m_vpData.IsEmpty() || m_vpData[m_vpData.GetCount() - 1] != pData))
            dtFree(pData);
        // Detour may have begun to initialise the mesh before it refused, so _InitEmpty gets a
        // fresh one.
        _Reset();
        _InitEmpty(config.bmin, config.bmax);
        return false;
    }
    m_bDebugMeshDirty = true;
    return true;
}

// The stored form is the slot count, then for each slot a size and that many bytes, with size 0
// for an unused slot. A stream whose slots are all empty loads with success and leaves the mesh
// without an init.
bool xCDetourNavMesh::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt16 const uMinor = bSaving ? c_uMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xISerializable::Serialize(serializer))
        return false;
    if (!bSaving && uMinor == 0)
    {
        bool bDropped = false;
        // Minor 0 has one more bool here; it must be read for the slot count to be found.
        if (!serializer.Serialize(bDropped, nullptr))
            return false;
    }
    if (bSaving)
    {
        int iCount = m_pNavMesh->getMaxTiles();
        if (!serializer.Serialize(iCount, nullptr))
            return false;
        dtNavMesh const& rMesh = *m_pNavMesh;
        for (int i = 0; i < iCount; ++i)
        {
            dtMeshTile const* const pTile = rMesh.getTile(i);
            int iSize = pTile && pTile->header && pTile->data ? pTile->dataSize : 0;
            if (!serializer.Serialize(iSize, nullptr))
                return false;
            if (iSize > 0 && !serializer.Serialize(pTile->data, unsigned(iSize), "pTileDtataSize"))
                return false;
        }
        return true;
    }

    _Reset();
    int iCount = 0;
    if (!serializer.Serialize(iCount, nullptr))
        return false;
    // Count and sizes come from the stream, so they are bounded before they drive the loop or an
    // allocation.
    if (iCount < 0 || iCount > c_iMaxStoredTiles)
    {
        xLog(xSLogLevel::Error, c_szTag, "A single mesh of %d tile slots refused", iCount);
        return false;
    }
    bool bInitialized = false;
    for (int i = 0; i < iCount; ++i)
    {
        int iSize = 0;
        if (!serializer.Serialize(iSize, nullptr))
            return false;
        if (iSize <= 0)
            continue;
        if (iSize > c_iDetourMaxTileDataSize)
        {
            xLog(xSLogLevel::Error, c_szTag, "Single-mesh tile data of %d bytes refused", iSize);
            _Reset();
            return false;
        }
        // Allocated with dtAlloc because m_vpData's buffers are released with dtFree.
        unsigned char* const pData = static_cast<unsigned char*>(dtAlloc(size_t(iSize), DT_ALLOC_PERM));
        if (!pData)
            return false;
        if (!serializer.Serialize(pData, unsigned(iSize), "pTileDtataSize"))
        {
            dtFree(pData);
            _Reset();
            return false;
        }
        // An empty first entry leaves the mesh uninitialised: later entries have nothing to join.
        if (i > 0 && !bInitialized)
        {
            // The bytes were read all the same, so the stream stands at the next slot. With sizes
            // 0 and 500, the second buffer ends here.
            dtFree(pData);
            continue;
        }
        if (!_AddData(pData, iSize, i == 0))
        {
            // The same split of ownership as in Build: an unrecorded buffer is freed here, a
            // recorded one by _Reset.
            if (m_vpData.IsEmpty() || m_vpData[m_vpData.GetCount() - 1] != pData)
                dtFree(pData);
            _Reset();
            return false;
        }
        bInitialized = true;
    }
    m_bDebugMeshDirty = true;
    m_bDebugHeightfieldDirty = true;
    return true;
}

// Adds a flat, cell-sized box for each span. Build calls this after erosion has set cells near
// walls to area 0, so on a successful build they show red like the other unwalkable ones.
void xCDetourNavMesh::BuildDebugDrawCompactHeightField(xSTriangleMesh& mesh, rcCompactHeightfield const& chf)
{
    mesh.ClearContent();
    for (int z = 0; z < chf.height; ++z)
        for (int x = 0; x < chf.width; ++x)
        {
            rcCompactCell const& rCell = chf.cells[x + z * chf.width];
            // The spans of one column lie in a row: index 12 and count 3 cover spans 12 to 14, and
            // count 0 adds nothing.
            for (unsigned i = rCell.index, uEnd = rCell.index + rCell.count; i < uEnd; ++i)
            {
                // One cell height above the span's floor: with bmin y 0, ch 0.2 and span y 4, the
                // box lies at 1.0.
                float const fY = chf.bmin[1] + float(chf.spans[i].y + 1) * chf.ch;
                float const fX0 = chf.bmin[0] + float(x) * chf.cs, fZ0 = chf.bmin[2] + float(z) * chf.cs;
                xCColor const& rBase = chf.areas[i] == 0 ? xColors::Red
                                       : chf.areas[i] == RC_WALKABLE_AREA ? xColors::Blue
                                                                          : xColors::Gray;
                // A checkerboard: even cells a little lighter.
                xCColor const rColor = (x + z) % 2 == 0 ? xDetourRaiseLightness(rBase, 0.1f) : rBase;
                mesh.AddBox(xCVec3(fX0, fY, fZ0), xCVec3(fX0 + chf.cs, fY, fZ0 + chf.cs), rColor, false);
            }
        }
}
