// libFuzzer target: any bytes as a stored tiled mesh or mesh tile (the first
// byte: bit 0 text ".xt" rather than binary ".xb", bit 1 a tile rather than
// a mesh). A loaded tile is linked into the fixed 2 x 2 mesh, inserted,
// queried once and rebuilt around; a loaded mesh is prepared as on
// registration, its stored tiles and a freshly built one are linked,
// inserted and queried once.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Fuzz/xNavMeshFuzzFixture.h"
#include "Tests/Support/xStartReflection.h"

#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
bool Load(xISerializable& main, bool text, uint8_t const* data, size_t size)
{
    if (text)
    {
        // The text needs its terminator.
        std::string const sText(reinterpret_cast<char const*>(data), size);
        xCMemoryTextStream oStream;
        oStream.WriteLine(xCTStr<char>(sText.data(), unsigned(sText.size())));
        return xISerializable::LoadContentFromTextStream(main, oStream);
    }
    xCMemoryBinaryStream oStream;
    if (size > 0)
        std::memcpy(oStream.SetEmptyBuffer(unsigned(size)), data, size);
    return xISerializable::LoadContentFromBinaryStream(main, oStream);
}

// One query of each kind the navigation code makes on a mesh.
void Query(xCDetourNavMeshByTiles const& mesh)
{
    xCBox3 oBox;
    mesh.FindTileBoundsWithPosition(xCVec3(2.4f, 0.0f, 2.4f), oBox);
    xCTVector<xCDetourMeshTile*> vpTiles;
    mesh.FindTilesInBounds(xCVec3(0.0f), xCVec3(9.6f, 0.0f, 9.6f), vpTiles);
    for (xCDetourMeshTile const* pTile : vpTiles)
        pTile->GetPolyNumber();
    dtNavMesh const* const pNavMesh = mesh.GetNavMesh();
    if (!pNavMesh)
        return;
    dtNavMeshQuery oQuery;
    if (dtStatusFailed(oQuery.init(pNavMesh, 256)))
        return;
    dtQueryFilter oFilter;
    float const afStart[3] = {1.0f, 0.0f, 1.0f};
    float const afEnd[3] = {8.0f, 0.0f, 8.0f};
    float const afExtent[3] = {5.0f, 5.0f, 5.0f};
    dtPolyRef uStart = 0, uEnd = 0;
    float afNearest[3];
    oQuery.findNearestPoly(afStart, afExtent, &oFilter, &uStart, afNearest);
    oQuery.findNearestPoly(afEnd, afExtent, &oFilter, &uEnd, afNearest);
    if (!uStart || !uEnd)
        return;
    float fHeight = 0.0f;
    xDetourGetPolyHeight(oQuery, uStart, afStart, fHeight);
    xDetourClosestPointOnPoly(oQuery, uStart, afStart, afNearest);
    dtPolyRef auPath[64];
    int iCount = 0;
    oQuery.findPath(uStart, uEnd, afStart, afEnd, &oFilter, auPath, &iCount, 64);
}

void RunTile(xCDetourMeshTile& tile)
{
    xCDetourNavMeshByTiles oMesh;
    xNavMeshFuzz::SetUpMesh(oMesh);
    // As a tile object does when it registers.
    tile.m_bInserted = false;
    tile.LinkTile(oMesh);
    tile.InsertInNavMesh(oMesh);
    Query(oMesh);
    oMesh.RebuildTilesAtPosition(xCVec3(2.4f, 0.0f, 2.4f));
    tile.RemoveFromNavMesh(oMesh);
    tile.UnlinkTile(oMesh);
}

void RunMesh(xCDetourNavMeshByTiles& mesh)
{
    std::vector<xCDetourMeshTile*> vpStored;
    for (xCDetourMeshTile* pTile : mesh.m_vpOwnedTiles)
        vpStored.push_back(pTile);
    mesh.RefreshConfig();
    mesh.InitForLoad();
    mesh.BuildGrid();
    xCDetourMeshTile oFresh;
    vpStored.push_back(&oFresh);
    oFresh.LinkTile(mesh);
    xNavMeshFuzz::BuildTile(mesh, oFresh);
    for (xCDetourMeshTile* pTile : vpStored)
    {
        pTile->m_bInserted = false;
        pTile->LinkTile(mesh);
        pTile->InsertInNavMesh(mesh);
    }
    Query(mesh);
    for (xCDetourMeshTile* pTile : vpStored)
    {
        pTile->RemoveFromNavMesh(mesh);
        pTile->UnlinkTile(mesh);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xStartReflectionForTests();
    _xInitTermDetourMemory(true);
    _xDetourInstallAssertHooks();
    xFuzzQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    if (size < 1)
        return 0;
    bool const bText = (data[0] & 1) != 0;
    if (data[0] & 2)
    {
        xCDetourMeshTile oTile;
        if (Load(oTile, bText, data + 1, size - 1))
            RunTile(oTile);
    }
    else
    {
        xCDetourNavMeshByTiles oMesh;
        if (Load(oMesh, bText, data + 1, size - 1))
            RunMesh(oMesh);
    }
    return 0;
}
