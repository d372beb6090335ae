// Tiled meshes and their tiles: grid capacities and refusals, linking,
// builds, ring rebuilds, failed inserts, checks on tile data, and the
// stored forms of meshes and tiles, old ones included.
#include "Common/Kernel/Application/xPlatform.h"
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Tests/Navigation/xDetourTestFixtures.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <recastnavigation/DetourAlloc.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace xDetourTest;

namespace
{
// A box of nx by nz tiles of 4.8 m (16 cells of 0.3 m).
xCBox3 TilesBox(int nx, int nz)
{
    // TilesBox(3, 2) spans 14.4 m in x and 9.6 m in z. The height from -1 to 3 leaves room below
    // and above a floor at 0.
    return xCBox3(xCVec3(0.0f, -1.0f, 0.0f), xCVec3(4.8f * float(nx), 3.0f, 4.8f * float(nz)));
}

// A mesh of nx by nz tiles on one floor of flag 0x01, every tile linked.
struct xSFloorMesh : xSTestTiledMesh
{
    // The floor reaches 5 m past the box on each side, so that outer tiles also find geometry in
    // the border around them. The tiles are linked here but not built; a test builds them itself
    // or calls BuildAndInsertAll.
    xSFloorMesh(int nx, int nz) : xSTestTiledMesh(TilesBox(nx, nz))
    {
        m_oBuilder.AddMesh(MakeQuad(-5.0f, -5.0f, 4.8f * float(nx) + 5.0f, 4.8f * float(nz) + 5.0f, 0.0f), 0x01);
        AddAllTiles();
    }
};

// Target of the mesh's grid callback. It counts how often a grid was really laid out, as opposed
// to how often BuildGrid was called.
struct xSGridCounter
{
    void Count() { ++m_iCalls; }
    int m_iCalls = 0;
};

class xDetourMeshTileNameTest : public testing::Test
{
protected:
    // The application name is shared by the whole process, so a name left behind would change how
    // later tests load old tiles.
    void TearDown() override { xPlatform::SetApplicationName(xCTStr<char>("XEngine", true, true)); }
};
} // namespace

TEST(xDetourPolyCountTest, CapacitiesShareNineteenBits)
{
    struct xSCase
    {
        int m_iTiles, m_iPolys;
    };
    // The tile count is rounded up to a power of two, and the bits it needs are taken from 19. Six
    // tiles round to 8, which is 3 bits, and leave 1 << 16 polygons; nine round to 16 and leave 1
    // << 15. One tile more than 1 << 19 leaves no bits, and the answer is 0.
    for (xSCase const& c : {xSCase{0, 1 << 19}, xSCase{1, 1 << 19}, xSCase{6, 1 << 16}, xSCase{8, 1 << 16},
                            xSCase{9, 1 << 15}, xSCase{1 << 19, 1}, xSCase{(1 << 19) + 1, 0}})
        EXPECT_EQ(_xDetourComputePolyCountMax(c.m_iTiles, 12), c.m_iPolys) << c.m_iTiles;
}

TEST(xDetourNavMeshByTilesTest, GridCapacitiesFollowTheTileCount)
{
    struct xSCase
    {
        int m_iX, m_iZ, m_iMaxTiles, m_iMaxPolys;
    };
    // 5 x 5 = 25 tiles round up to 32, which takes 5 of the 19 bits and leaves 1 << 14 polygons
    // for a tile.
    for (xSCase const& c : {xSCase{3, 2, 8, 1 << 16}, xSCase{1, 1, 1, 1 << 19}, xSCase{5, 5, 32, 1 << 14}})
    {
        SCOPED_TRACE(testing::Message() << c.m_iX << " x " << c.m_iZ);
        xSTestTiledMesh oMesh(TilesBox(c.m_iX, c.m_iZ));
        xCDetourNavMeshByTiles const& r = oMesh.m_oMesh;
        EXPECT_EQ(r.m_iTilesCountX, c.m_iX);
        EXPECT_EQ(r.m_iTilesCountY, c.m_iZ);
        EXPECT_EQ(r.m_iMaxTiles, c.m_iMaxTiles);
        EXPECT_EQ(r.m_iMaxPolysPerTile, c.m_iMaxPolys);
        // The library took it, and the grid has its spare entry.
        EXPECT_TRUE(r.m_bGridBuilt);
        ASSERT_NE(r.GetNavMesh(), nullptr);
        EXPECT_EQ(r.GetNavMesh()->getMaxTiles(), c.m_iMaxTiles);
        // The grid's storage follows the real count and not the rounded one: 3 x 2 tiles give 7
        // entries, while the Detour mesh has room for 8.
        EXPECT_EQ(r.GetTiles().GetCount(), unsigned(c.m_iX * c.m_iZ + 1));
    }
}

TEST(xDetourNavMeshByTilesTest, DefaultSettingsDeriveTheConfiguration)
{
    xCDetourNavMeshByTiles oMesh;
    // A fresh mesh has no tile capacity yet: it counts as one tile.
    oMesh.RefreshConfig();
    EXPECT_EQ(oMesh.m_iMaxPolysPerTile, 1 << 19);
    rcConfig const& c = oMesh.GetConfig().GetRcConfig();
    // The configuration holds whole cells, while the getters give metres: 10 cells for 2.0 m and 4
    // cells for 0.8 m both mean a cell height of 0.2 m.
    EXPECT_EQ(c.walkableHeight, 10);
    EXPECT_NEAR(oMesh.GetConfig().GetDesiredWalkableHeight(), 2.0f, 1e-6f);
    EXPECT_EQ(c.walkableClimb, 4);
    EXPECT_NEAR(oMesh.GetConfig().GetWalkableClimb(), 0.8f, 1e-6f);
    // Across the ground the cell is 0.3 m, so 2 cells make the radius of 0.6 m. The border of 5
    // cells has to be wider than the radius, or erosion at a tile's edge would reach into the
    // tile.
    EXPECT_EQ(c.walkableRadius, 2);
    EXPECT_NEAR(oMesh.GetConfig().GetWalkableRadius(), 0.6f, 1e-6f);
    EXPECT_EQ(c.borderSize, 5);
    EXPECT_EQ(c.tileSize, 16);
    EXPECT_EQ(c.minRegionArea, 64);
    EXPECT_EQ(c.mergeRegionArea, 400);
    EXPECT_NEAR(c.detailSampleDist, 1.8f, 1e-6f);
    EXPECT_NEAR(c.detailSampleMaxError, 0.2f, 1e-6f);

    // A small sample distance becomes exactly 0 rather than 0.8 * 0.3 = 0.24. Recast takes 0 as no
    // extra height samples.
    oMesh.m_fDetailSampleDist = 0.8f;
    oMesh.RefreshConfig();
    EXPECT_EQ(oMesh.GetConfig().GetRcConfig().detailSampleDist, 0.0f);

    // One tile over the whole box, written back into the setting.
    oMesh.m_b3WorldBounds = TilesBox(3, 2);
    oMesh.m_bAutoTileSize = true;
    oMesh.RefreshConfig();
    // The longer side decides: 3 * 4.8 m = 14.4 m, and 14.4 / 0.3 = 48 cells.
    EXPECT_EQ(oMesh.m_iTileSize, 48);
}

TEST(xDetourNavMeshByTilesTest, BadGridsAreRefusedWithAnError)
{
    float const fNan = std::numeric_limits<float>::quiet_NaN();
    struct xSCase
    {
        char const* m_szWhat;
        xCBox3 m_oBounds;
        int m_iTileSize;
    };
    // The cases fail for different reasons. A box of 1000 m at 0.3 m a tile needs over 3000 tiles
    // a side, some 11 million in all. The last case has tiles of 16 * 0.000001 m, about 63 a side
    // and under 4000 in all, so it passes the limit on the count and is refused for its width.
    xSCase const aCases[] = {
        {"non-finite bounds", xCBox3(xCVec3(0.0f, 0.0f, fNan), xCVec3(10.0f, 1.0f, 10.0f)), 16},
        {"negative tile size", TilesBox(2, 2), -16},
        {"more than 2^19 tiles", xCBox3(xCVec3(0.0f), xCVec3(1000.0f, 1.0f, 1000.0f)), 1},
        // Every query would visit a million of these tiles per metre squared.
        {"tiles a hair wide", xCBox3(xCVec3(0.0f), xCVec3(0.001f, 1.0f, 0.001f)), 0},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        // The capture starts before the mesh is made, because the fixture lays out the grid while
        // it is being constructed and the error is logged then.
        xCLogCapture oLog;
        // A tile size of 0 stands for a cell of a micrometre.
        xSTestTiledMesh oMesh(c.m_oBounds, c.m_iTileSize ? c.m_iTileSize : 16, c.m_iTileSize ? 0.3f : 1e-6f);
        // A refusal leaves nothing half made: no grid flag, no Detour mesh and no tile storage.
        // Callers can test any one of the three.
        EXPECT_FALSE(oMesh.m_oMesh.m_bGridBuilt);
        EXPECT_EQ(oMesh.m_oMesh.GetNavMesh(), nullptr);
        EXPECT_TRUE(oMesh.m_oMesh.GetTiles().IsEmpty());
        EXPECT_FALSE(oLog.GetLines().empty());
    }
}

TEST(xDetourNavMeshByTilesTest, TheGridIsLaidOutAgainOnlyWithoutInsertedTiles)
{
    xSFloorMesh oMesh(2, 1);
    xSGridCounter oCounter;
    // Attached after construction, so the first layout is not counted.
    oMesh.m_oMesh.m_oOnGridBuilt = xCTCall0<void>(&oCounter, &xSGridCounter::Count);
    xCDetourMeshTile& rTile = *oMesh.m_vpTiles[0];
    rTile.BuildTile(oMesh.m_oMesh, xCDetourNavMeshBuildInfo());
    ASSERT_TRUE(rTile.InsertInNavMesh(oMesh.m_oMesh));
    EXPECT_EQ(oMesh.m_oMesh.GetInsertedTileCount(), 1);

    oMesh.m_oMesh.BuildGrid();
    // With a tile still inserted, BuildGrid leaves the grid alone. Laying it out would take away
    // the Detour mesh that holds the tile's polygons.
    EXPECT_EQ(oCounter.m_iCalls, 0);
    EXPECT_GT(rTile.GetPolyNumber(), 0);

    // Removing the last inserted tile is what allows the next BuildGrid to go through.
    rTile.RemoveFromNavMesh(oMesh.m_oMesh);
    EXPECT_EQ(oMesh.m_oMesh.GetInsertedTileCount(), 0);
    EXPECT_EQ(rTile.GetPolyNumber(), 0);
    oMesh.m_oMesh.BuildGrid();
    EXPECT_EQ(oCounter.m_iCalls, 1);
    // The tiles link themselves again into the new grid.
    EXPECT_EQ(oMesh.m_oMesh.GetTiles()[0], nullptr);
}

TEST(xDetourNavMeshByTilesTest, TilesLinkOnlyStrictlyInsideTheGrid)
{
    xSTestTiledMesh oMesh(TilesBox(3, 2));
    oMesh.m_oBuilder.AddMesh(MakeQuad(-5.0f, -5.0f, 20.0f, 20.0f, 0.0f), 0x01);
    // A tile's slot is y * width + x, so (2, 1) in a grid three wide is 1 * 3 + 2 = 5.
    xCDetourMeshTile& rInside = oMesh.AddTile(2, 1);
    EXPECT_EQ(oMesh.m_oMesh.GetTiles()[5], &rInside);
    // (3, 0) lies at the grid's width: its index would alias (0, 1).
    xCDetourMeshTile& rEdge = oMesh.AddTile(3, 0);
    xCDetourMeshTile& rBelow = oMesh.AddTile(0, -1);
    EXPECT_EQ(oMesh.m_oMesh.GetTiles()[3], nullptr);
    // Find answers with a value at or above the count when the entry is not there, so this says
    // that the edge tile is nowhere in the grid.
    EXPECT_GE(oMesh.m_oMesh.GetTiles().Find(&rEdge), oMesh.m_oMesh.GetTiles().GetCount());

    for (xCDetourMeshTile* pTile : {&rEdge, &rBelow})
    {
        // True here means that nothing failed, not that a tile was built. Callers who need to know
        // must ask IsBuilt.
        EXPECT_TRUE(pTile->BuildTile(oMesh.m_oMesh, xCDetourNavMeshBuildInfo()));
        EXPECT_FALSE(pTile->IsBuilt());
        EXPECT_FALSE(pTile->m_bOwnBuild);
    }
    EXPECT_EQ(oMesh.m_oMesh.GetBuiltTileCount(), 0);

    // Unlinking clears both directions, the grid's slot and the tile's owner, so neither side
    // keeps a pointer to the other.
    rInside.UnlinkTile(oMesh.m_oMesh);
    EXPECT_EQ(oMesh.m_oMesh.GetTiles()[5], nullptr);
    EXPECT_EQ(rInside.GetOwner(), nullptr);
}

TEST(xDetourNavMeshByTilesTest, ATileWithoutInputStaysUnbuiltAndUncounted)
{
    xSTestTiledMesh oMesh(TilesBox(2, 2));
    xCDetourMeshTile& rTile = oMesh.AddTile(1, 1);
    // The builder has no mesh to give. It is asked once, and an empty answer counts as success
    // with an empty tile.
    EXPECT_TRUE(rTile.BuildTile(oMesh.m_oMesh, xCDetourNavMeshBuildInfo()));
    EXPECT_EQ(oMesh.m_oBuilder.m_iCalls, 1);
    EXPECT_TRUE(rTile.IsEmpty());
    EXPECT_FALSE(rTile.IsBuilt());
    EXPECT_EQ(oMesh.m_oMesh.GetBuiltTileCount(), 0);
    // A tile without data cannot be inserted, even though its build returned true.
    EXPECT_FALSE(rTile.InsertInNavMesh(oMesh.m_oMesh));
    // The builder was asked for the tile's own box.
    EXPECT_EQ(oMesh.m_oBuilder.m_vTileBounds[0], xCBox3(xCVec3(4.8f, -1.0f, 4.8f), xCVec3(9.6f, 3.0f, 9.6f)));

    // Without a grid nothing is built at all.
    xCDetourNavMeshByTiles oNoGrid;
    // Compare the tiles outside the grid above, whose build returns true. A mesh without a grid is
    // a failure and returns false.
    xCDetourMeshTile oLoose;
    EXPECT_FALSE(oLoose.BuildTile(oNoGrid, xCDetourNavMeshBuildInfo()));
}

TEST(xDetourNavMeshByTilesTest, ReadyInputAndTheChessboardReachTheBuild)
{
    xSFloorMesh oMesh(1, 1);
    xCDetourMeshTile& rTile = *oMesh.m_vpTiles[0];
    // Squares of 2 m: the odd ones carry flag 5 over the floor's flag 0.
    rTile.m_bChessBoard = true;
    rTile.m_uChessBoardSize = 2;
    rTile.BuildTile(oMesh.m_oMesh, xCDetourNavMeshBuildInfo());
    ASSERT_TRUE(rTile.InsertInNavMesh(oMesh.m_oMesh));
    // ReadPolys takes a pointer to non-const bytes, hence the cast.
    std::vector<xSPoly> const vPolys = ReadPolys(const_cast<unsigned char*>(rTile.GetData()), rTile.GetDataSize());
    bool bOdd = false, bEven = false;
    for (xSPoly const& rPoly : vPolys)
    {
        // Flag 5 is 0x20. An odd square adds it to the floor's 0x01 and gives 0x21, while an even
        // square keeps 0x01.
        bOdd |= rPoly.m_uFlags == 0x21;
        bEven |= rPoly.m_uFlags == 0x01;
    }
    EXPECT_TRUE(bOdd);
    EXPECT_TRUE(bEven);

    // Ready input replaces the builder's.
    rTile.RemoveFromNavMesh(oMesh.m_oMesh);
    // The order matters: the tile leaves the Detour mesh first, and its data is destroyed
    // afterwards, since the inserted tile refers to that data.
    rTile.DestroyTile(oMesh.m_oMesh);
    xCParamOutDetourTriangleBuilder oReady;
    auto pFloor = MakeQuad(-5.0f, -5.0f, 10.0f, 10.0f, 0.0f);
    oReady.AddMesh(*pFloor, xCMatrix4::Identity, 0x04);
    xCDetourNavMeshBuildInfo oInfo;
    oInfo.m_pInput = &oReady;
    int const iCalls = oMesh.m_oBuilder.m_iCalls;
    rTile.BuildTile(oMesh.m_oMesh, oInfo);
    // An unchanged count shows that the builder was not asked at all, rather than asked and
    // overruled. The flag 0x04 below could come from the ready input alone.
    EXPECT_EQ(oMesh.m_oBuilder.m_iCalls, iCalls);
    for (xSPoly const& rPoly : ReadPolys(const_cast<unsigned char*>(rTile.GetData()), rTile.GetDataSize()))
        EXPECT_EQ(rPoly.m_uFlags, 0x04);
    // The input is cleared by the build.
    EXPECT_TRUE(oReady.IsEmpty());
}

TEST(xDetourNavMeshByTilesTest, RebuildingAroundAPositionTakesAtMostThreeByThreeTiles)
{
    xSFloorMesh oMesh(5, 5);
    EXPECT_EQ(oMesh.BuildAndInsertAll(), 25);
    EXPECT_EQ(oMesh.m_oMesh.GetBuiltTileCount(), 25);
    struct xSCase
    {
        float m_fX, m_fZ;
        int m_iTiles;
    };
    // The middle of tile (2, 2), of corner tile (0, 0), and far outside.
    for (xSCase const& c : {xSCase{12.0f, 12.0f, 9}, xSCase{1.0f, 1.0f, 4}, xSCase{100.0f, 100.0f, 0}})
    {
        SCOPED_TRACE(testing::Message() << c.m_fX << ", " << c.m_fZ);
        int const iCalls = oMesh.m_oBuilder.m_iCalls;
        xCTVector<xCDetourMeshTile*> vpRing;
        // The box is a single point, so the neighbours come from the search itself and not from
        // the size of the box.
        oMesh.m_oMesh.FindTilesInBounds(xCVec3(c.m_fX, 0.0f, c.m_fZ), xCVec3(c.m_fX, 0.0f, c.m_fZ), vpRing);
        EXPECT_EQ(int(vpRing.GetCount()), c.m_iTiles);
        EXPECT_EQ(oMesh.m_oMesh.RebuildTilesAtPosition(xCVec3(c.m_fX, 0.0f, c.m_fZ)), c.m_iTiles);
        // The builder's counter runs on over the cases, so the difference is the number of tiles
        // built in this one.
        EXPECT_EQ(oMesh.m_oBuilder.m_iCalls - iCalls, c.m_iTiles);
        // A rebuild takes the old tile out and puts the new one in. If it missed a step, these
        // counts would drift from 25.
        EXPECT_EQ(oMesh.m_oMesh.GetBuiltTileCount(), 25);
        EXPECT_EQ(oMesh.m_oMesh.GetInsertedTileCount(), 25);
    }

    xCBox3 oBox;
    ASSERT_TRUE(oMesh.m_oMesh.FindTileBoundsWithPosition(xCVec3(12.0f, 0.0f, 12.0f), oBox));
    EXPECT_NEAR(oBox.m_v3Min.m_fX, 14.4f, 1e-4f);
    EXPECT_NEAR(oBox.m_v3Min.m_fZ, 14.4f, 1e-4f);
    EXPECT_EQ(oMesh.m_oMesh.RebuildTiles(xCTBuffer<xCDetourMeshTile* const>(&oMesh.m_oMesh.m_vpTiles[0], 2)), 2);
}

TEST(xDetourNavMeshByTilesTest, RebuildableMeshesRebuildTheirTilesOnARefresh)
{
    xSFloorMesh oMesh(2, 2);
    oMesh.m_oMesh.m_bRebuildable = true;
    oMesh.BuildAndInsertAll();
    int const iCalls = oMesh.m_oBuilder.m_iCalls;
    // 0.9 m over cells of 0.3 m makes 3 cells, so the tiles built for 2 cells are out of date.
    oMesh.m_oMesh.m_fAgentRadius = 0.9f;
    // The tiles are inserted, and a plain BuildGrid would leave them as they are. For a
    // rebuildable mesh this call rebuilds the four tiles for the new settings.
    oMesh.m_oMesh.AutoBuildGrid();
    EXPECT_EQ(oMesh.m_oBuilder.m_iCalls - iCalls, 4);
    EXPECT_EQ(oMesh.m_oMesh.GetConfig().GetRcConfig().walkableRadius, 3);
    EXPECT_EQ(oMesh.m_oMesh.GetInsertedTileCount(), 4);
    for (auto& pTile : oMesh.m_vpTiles)
        EXPECT_EQ(pTile->m_iBuildGeneration, oMesh.m_oMesh.m_iBuildGeneration);
}

TEST(xDetourNavMeshByTilesTest, AFailedInsertFreesItsDataOnceAndForgetsIt)
{
    // Two tiles of the same index: the second cannot take the occupied place.
    xSFloorMesh oMesh(1, 1);
    xCDetourMeshTile& rFirst = *oMesh.m_vpTiles[0];
    // A new tile has the index (0, 0), the same as the one already linked.
    xCDetourMeshTile oSecond;
    rFirst.BuildTile(oMesh.m_oMesh, xCDetourNavMeshBuildInfo());
    oSecond.BuildTile(oMesh.m_oMesh, xCDetourNavMeshBuildInfo());
    ASSERT_TRUE(rFirst.InsertInNavMesh(oMesh.m_oMesh));
    // Detour refuses a second tile at the same place. This failure comes from the library, after
    // the checks on the data have passed.
    EXPECT_FALSE(oSecond.InsertInNavMesh(oMesh.m_oMesh));
    // The tile still counts as built although its data is gone, so IsBuilt alone does not promise
    // that GetData is non-null.
    EXPECT_TRUE(oSecond.IsBuilt());
    EXPECT_EQ(oSecond.GetData(), nullptr);
    EXPECT_EQ(oSecond.GetDataSize(), 0);
    EXPECT_EQ(oMesh.m_oMesh.GetInsertedTileCount(), 1);
    // Destroying and a later destructor must not free it again.
    oSecond.DestroyTile(oMesh.m_oMesh);
    EXPECT_FALSE(oSecond.IsBuilt());
    // Both tiles were counted when they were built, and destroying the second takes its share away
    // again.
    EXPECT_EQ(oMesh.m_oMesh.GetBuiltTileCount(), 1);
}

TEST(xDetourNavMeshByTilesTest, DamagedTileDataIsRefusedBeforeTheLibrarySeesIt)
{
    xSFloorMesh oMesh(1, 1);
    // A mark in the middle splits the floor into several polygons.
    oMesh.m_oBuilder.m_vMarks.push_back(xCDetourAreaMarkBase());
    oMesh.m_oBuilder.m_vMarks.back().m_b3Box = xCBox3(xCVec3(1.5f, -1.0f, 1.5f), xCVec3(3.0f, 1.0f, 3.0f));
    oMesh.m_oBuilder.m_vMarks.back().m_u8Flags = 0x02;
    xCDetourMeshTile& rTile = *oMesh.m_vpTiles[0];
    rTile.BuildTile(oMesh.m_oMesh, xCDetourNavMeshBuildInfo());
    ASSERT_GT(rTile.GetDataSize(), int(sizeof(dtMeshHeader)));
    // The intact bytes, from which each damaged version below starts.
    std::vector<unsigned char> const vGood(rTile.GetData(), rTile.GetData() + rTile.GetDataSize());
    // A last argument of 0 sets no limit on the polygons: the same data is refused further down
    // with a limit one below its count.
    EXPECT_TRUE(xDetourCheckTileData(vGood.data(), int(vGood.size()), 0));

    struct xSCase
    {
        char const* m_szWhat;
        void (*m_pfDamage)(dtMeshHeader&);
        // Bytes to cut from the end of the data. -1 is a marker for a size one byte short of the
        // header.
        int m_iCut;
    };
    xSCase const aCases[] = {
        {"magic", [](dtMeshHeader& h) { h.magic = 0x12345678; }, 0},
        {"version", [](dtMeshHeader& h) { h.version = 8; }, 0},
        {"negative polygons", [](dtMeshHeader& h) { h.polyCount = -1; }, 0},
        {"polygons beyond the data", [](dtMeshHeader& h) { h.polyCount += 1000; }, 0},
        {"no link room", [](dtMeshHeader& h) { h.maxLinkCount = 0; }, 0},
        {"off-mesh base past the polygons", [](dtMeshHeader& h) { h.offMeshBase = h.polyCount + 1; }, 0},
        {"truncated", [](dtMeshHeader&) {}, 4},
        {"header only", [](dtMeshHeader&) {}, -1},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        std::vector<unsigned char> vData = vGood;
        dtMeshHeader oHeader;
        // The header is copied out and back, since a byte buffer may not be accessed as a header
        // in place without care for alignment and aliasing.
        std::memcpy(&oHeader, vData.data(), sizeof(oHeader));
        c.m_pfDamage(oHeader);
        std::memcpy(vData.data(), &oHeader, sizeof(oHeader));
        int const iSize = c.m_iCut < 0 ? int(sizeof(dtMeshHeader)) - 1 : int(vData.size()) - c.m_iCut;
        // Written into the tile's own buffer, which has room because the length stays the same.
        // The last two cases change the size and not the bytes, so the buffer ends the loop
        // intact, and the later insert relies on this. A case that alters bytes must not go last.
        std::memcpy(rTile.m_pData, vData.data(), vData.size());
        rTile.m_iDataSize = iSize;
        xCLogCapture oLog;
        EXPECT_FALSE(rTile.InsertInNavMesh(oMesh.m_oMesh));
        EXPECT_TRUE(rTile.IsBuilt());
        // Data refused by the check stays with the tile, unlike data that the library refused,
        // which is freed.
        EXPECT_NE(rTile.GetData(), nullptr);
        EXPECT_FALSE(oLog.GetLines().empty());
        rTile.m_iDataSize = int(vGood.size());
    }
    // A polygon vertex out of range.
    std::vector<unsigned char> vData = vGood;
    dtMeshHeader oHeader;
    std::memcpy(&oHeader, vData.data(), sizeof(oHeader));
    // Detour lays out a tile as header, vertices, polygons, links and detail meshes, each part
    // padded to a multiple of 4 bytes. A vertex is three floats, 12 bytes, so the polygons start
    // after both padded parts.
    size_t const uPolys = ((sizeof(dtMeshHeader) + 3) & ~size_t(3)) + ((12u * size_t(oHeader.vertCount) + 3) & ~size_t(3));
    dtPoly oPoly;
    std::memcpy(&oPoly, vData.data() + uPolys, sizeof(oPoly));
    // Valid indices run from 0 to vertCount - 1, so vertCount is the first one out of range.
    oPoly.verts[0] = static_cast<unsigned short>(oHeader.vertCount);
    std::memcpy(vData.data() + uPolys, &oPoly, sizeof(oPoly));
    EXPECT_FALSE(xDetourCheckTileData(vData.data(), int(vData.size()), 0));
    // A polygon without detail triangles: the library's nearest point needs one.
    vData = vGood;
    // Goes on from the polygons over the padded polygon and link parts to the first detail record.
    size_t const uDetail = uPolys + ((sizeof(dtPoly) * size_t(oHeader.polyCount) + 3) & ~size_t(3)) +
                           ((sizeof(dtLink) * size_t(oHeader.maxLinkCount) + 3) & ~size_t(3));
    dtPolyDetail oDetail;
    std::memcpy(&oDetail, vData.data() + uDetail, sizeof(oDetail));
    ASSERT_GT(oDetail.triCount, 0);
    oDetail.triCount = 0;
    std::memcpy(vData.data() + uDetail, &oDetail, sizeof(oDetail));
    EXPECT_FALSE(xDetourCheckTileData(vData.data(), int(vData.size()), 0));
    // A vertex far beyond any level.
    vData = vGood;
    float const fFar = 1e30f;
    // Overwrites the x of the first vertex, which directly follows the padded header. The value is
    // finite, so a test for NaN or infinity would not catch it.
    std::memcpy(vData.data() + ((sizeof(dtMeshHeader) + 3) & ~size_t(3)), &fFar, sizeof(fFar));
    EXPECT_FALSE(xDetourCheckTileData(vData.data(), int(vData.size()), 0));
    // More polygons than the mesh gives a tile.
    ASSERT_GT(oHeader.polyCount, 1);
    // The data is intact here; one polygon more than the limit is enough for a refusal.
    EXPECT_FALSE(xDetourCheckTileData(vGood.data(), int(vGood.size()), oHeader.polyCount - 1));

    EXPECT_TRUE(rTile.InsertInNavMesh(oMesh.m_oMesh));

    // A passed check holds for the same data and limit only: a smaller
    // polygon limit or another size is checked again.
    rTile.RemoveFromNavMesh(oMesh.m_oMesh);
    ASSERT_FALSE(rTile.IsInserted());
    int const iLimit = oMesh.m_oMesh.m_iMaxPolysPerTile;
    // The bytes have passed before, so a remembered result would let them through. The smaller
    // limit must cause a new check.
    oMesh.m_oMesh.m_iMaxPolysPerTile = oHeader.polyCount - 1;
    {
        xCLogCapture oLog;
        EXPECT_FALSE(rTile.InsertInNavMesh(oMesh.m_oMesh));
        // The limit goes back first, so that the second refusal can come from the size alone.
        oMesh.m_oMesh.m_iMaxPolysPerTile = iLimit;
        rTile.m_iDataSize = int(sizeof(dtMeshHeader)) - 1;
        EXPECT_FALSE(rTile.InsertInNavMesh(oMesh.m_oMesh));
        EXPECT_FALSE(oLog.GetLines().empty());
    }
    rTile.m_iDataSize = int(vGood.size());
    // With limit and size restored the same tile goes in again, so the refusals have left no mark
    // on it.
    EXPECT_TRUE(rTile.InsertInNavMesh(oMesh.m_oMesh));
}

TEST(xDetourNavMeshByTilesTest, SavedAndLoadedTilesInsertAgainWithTheirPolygons)
{
    xSFloorMesh oMesh(2, 2);
    oMesh.m_oBuilder.m_vMarks.push_back(xCDetourAreaMarkBase());
    xCDetourAreaMarkBase& rMark = oMesh.m_oBuilder.m_vMarks.back();
    // The mark covers the two tiles with x below 4.8 and not the other two, so the stored polygons
    // do not all carry the same flags.
    rMark.m_b3Box = xCBox3(xCVec3(0.0f, -1.0f, 0.0f), xCVec3(4.8f, 3.0f, 9.6f));
    rMark.m_u8Flags = 0x04;
    rMark.m_u8FlagsMask = 0x04;
    // Without the extension the mark ends at the tile border and does not reach into the
    // neighbouring tiles.
    rMark.m_bExtendByRadius = false;
    ASSERT_EQ(oMesh.BuildAndInsertAll(), 4);

    xSTestRoundTrip const oMeshTrip = xTestRoundTrip(oMesh.m_oMesh);
    ASSERT_TRUE(oMeshTrip.m_bText);
    ASSERT_TRUE(oMeshTrip.m_bBinary);
    for (bool bText : {true, false})
    {
        SCOPED_TRACE(bText ? "text" : "binary");
        auto& rLoaded = static_cast<xCDetourNavMeshByTiles&>(*(bText ? oMeshTrip.m_pFromText : oMeshTrip.m_pFromBinary));
        EXPECT_EQ(rLoaded.m_iMaxTiles, 4);
        EXPECT_EQ(rLoaded.m_iTilesCountX, 2);
        // As the mesh objects do on registration.
        rLoaded.RefreshConfig();
        // The Detour mesh is not part of the stored form. It is made again from the loaded
        // settings, which is why the configuration is refreshed first.
        rLoaded.InitForLoad();
        ASSERT_NE(rLoaded.GetNavMesh(), nullptr);
        rLoaded.m_iBuiltTileCount = 0;
        for (auto& pTile : oMesh.m_vpTiles)
        {
            xSTestRoundTrip const oTileTrip = xTestRoundTrip(*pTile);
            ASSERT_TRUE(oTileTrip.m_bText && oTileTrip.m_bBinary);
            auto& rTile = static_cast<xCDetourMeshTile&>(*(bText ? oTileTrip.m_pFromText : oTileTrip.m_pFromBinary));
            EXPECT_TRUE(rTile.IsBuilt());
            EXPECT_TRUE(rTile.IsInserted());
            EXPECT_FALSE(rTile.m_bChessBoard);
            EXPECT_EQ(rTile.GetIndex().m_iX, pTile->GetIndex().m_iX);
            // As the tile objects do on registration.
            rTile.m_bInserted = false;
            rTile.LinkTile(rLoaded);
            ASSERT_TRUE(rTile.InsertInNavMesh(rLoaded));
            EXPECT_EQ(rTile.GetPolyNumber(), pTile->GetPolyNumber());
            std::vector<xSPoly> const vBefore = ReadPolys(pTile->m_pData, pTile->m_iDataSize);
            dtMeshTile const* pLoadedTile = rLoaded.GetNavMesh()->getTileByRef(rTile.m_uTileRef);
            ASSERT_NE(pLoadedTile, nullptr);
            // Asserted, because the loop below indexes the loaded polygons by the saved ones'
            // count.
            ASSERT_EQ(int(vBefore.size()), pLoadedTile->header->polyCount);
            for (size_t i = 0; i < vBefore.size(); ++i)
                EXPECT_EQ(pLoadedTile->polys[i].flags, vBefore[i].m_uFlags);
            // Taken out, unlinked and then destroyed, in this order, so that the loaded mesh keeps
            // no pointer to a tile that is gone.
            rTile.RemoveFromNavMesh(rLoaded);
            rTile.UnlinkTile(rLoaded);
            xTestDestroyObjects({oTileTrip.m_pFromText, oTileTrip.m_pFromBinary});
        }
    }
    xTestDestroyObjects({oMeshTrip.m_pFromText, oMeshTrip.m_pFromBinary});
}

TEST_F(xDetourMeshTileNameTest, OldTilesTakeTheChessboardFromTheApplicationName)
{
    xCDetourMeshTile oTile;
    oTile.m_bBuilt = true;
    // Allocated with Detour's allocator, because tile data belongs to it and is released with
    // dtFree rather than delete.
    oTile.m_pData = static_cast<unsigned char*>(dtAlloc(8, DT_ALLOC_PERM));
    oTile.m_iDataSize = 8;
    std::memset(oTile.m_pData, 7, 8);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oTile.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> const vTokens = oSaver.GetTokens();

    for (char const* szName : {"Tvorn", "Kestrel"})
    {
        SCOPED_TRACE(szName);
        xPlatform::SetApplicationName(xCTStr<char>(szName));
        // Minor 6: one more boolean first, no chessboard fields at the end.
        xCTestRecordSerializer oLoader(false);
        oLoader.AddBool(true);
        // Leaves out the last three tokens. The sum i + 3 avoids the unsigned wrap that size() - 3
        // would have on a shorter list.
        for (size_t i = 0; i + 3 < vTokens.size(); ++i)
            oLoader.Add(vTokens[i]);
        ASSERT_TRUE(xTestLoadAsMinor(oLoader, oTile, xCDetourMeshTile::c_u32MetaClassId, 6));
        xCDetourMeshTile oRead;
        ASSERT_TRUE(oRead.Serialize(oLoader));
        EXPECT_TRUE(oLoader.IsAtEnd());
        // The stored bytes are the same for both names, so the difference in the loaded flag comes
        // from the application name alone.
        EXPECT_EQ(oRead.m_bChessBoard, std::string(szName) == "Tvorn");
        ASSERT_EQ(oRead.GetDataSize(), 8);
        // The last byte shows that the data after the size was read from the right place; a shift
        // by one token would lose it.
        EXPECT_EQ(oRead.GetData()[7], 7);
    }
}

TEST(xDetourMeshTileTest, StoredDataSizesAreCapped)
{
    // The first size past the limit, and the largest int.
    for (int iSize : {c_iDetourMaxTileDataSize + 1, 0x7FFFFFFF})
    {
        xCTestRecordSerializer oLoader(false);
        // In this version seven booleans come before the data size.
        for (int i = 0; i < 7; ++i)
            oLoader.AddBool(false);
        oLoader.AddInt(iSize);
        xCLogCapture oLog;
        xCDetourMeshTile oTile;
        ASSERT_TRUE(xTestLoadAsMinor(oLoader, oTile, xCDetourMeshTile::c_u32MetaClassId, 8));
        EXPECT_FALSE(oTile.Serialize(oLoader));
        // Refused before a buffer is attached, so a damaged size cannot make the tile allocate
        // that much.
        EXPECT_EQ(oTile.GetData(), nullptr);
        EXPECT_TRUE(oLog.Has("Tile data of " + std::to_string(iSize) + " bytes refused"));
    }
}

TEST(xDetourNavMeshByTilesStoredTest, OldMeshesDropTheirOffMeshBlockAndOwnTheirTiles)
{
    xCDetourNavMeshByTiles oMesh;
    // The odd value is the last float of the box, so its token marks where the world bounds end. A
    // float holds 12345 exactly, which makes the search by equality below work.
    oMesh.m_b3WorldBounds = xCBox3(xCVec3(0.0f), xCVec3(1.0f, 1.0f, 12345.0f));
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oMesh.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> const vTokens = oSaver.GetTokens();
    size_t uBounds = 0;
    while (uBounds < vTokens.size() && !(vTokens[uBounds].m_eKind == xCTestRecordSerializer::eFloat &&
                                         vTokens[uBounds].m_dValue == 12345.0))
        ++uBounds;
    // If the value were not found, the copies below would run past the tokens.
    ASSERT_LT(uBounds, vTokens.size());

    // Minor 3: the old capacity after the cell size and the off-mesh block
    // after the world bounds, whose count must be sane.
    for (long long iCount : {-1LL, 100000LL})
    {
        xCTestRecordSerializer oLoader(false);
        oLoader.Add(vTokens[0]);
        oLoader.AddInt(4);
        // Copies up to and including the last float of the bounds; the off-mesh count comes
        // directly after it.
        for (size_t i = 1; i <= uBounds; ++i)
            oLoader.Add(vTokens[i]);
        // One count is negative and the other too large, so both ends of the check are tried.
        oLoader.AddInt(iCount);
        ASSERT_TRUE(xTestLoadAsMinor(oLoader, oMesh, xCDetourNavMeshByTiles::c_u32MetaClassId, 3));
        xCLogCapture oLog;
        xCDetourNavMeshByTiles oRead;
        EXPECT_FALSE(oRead.Serialize(oLoader)) << iCount;
        EXPECT_FALSE(oLog.GetLines().empty());
    }

    // Minor 8: the tiles come inside the mesh, which then frees them.
    xCTestRecordSerializer oLoader(false);
    oLoader.Add(vTokens[0]);
    oLoader.AddInt(4);
    for (size_t i = 1; i <= uBounds; ++i)
        oLoader.Add(vTokens[i]);
    oLoader.AddUInt(2);
    // Plain new, since the mesh that loads the pointer takes the tile over and deletes it.
    xCDetourMeshTile* pStored = new xCDetourMeshTile();
    oLoader.AddPointer(pStored);
    // An empty slot is stored as a null pointer and must keep its place in the loaded grid, so the
    // count below stays 2.
    oLoader.AddPointer(nullptr);
    for (size_t i = uBounds + 1; i < vTokens.size(); ++i)
        oLoader.Add(vTokens[i]);
    ASSERT_TRUE(xTestLoadAsMinor(oLoader, oMesh, xCDetourNavMeshByTiles::c_u32MetaClassId, 8));
    // Held by pointer so that the mesh's destruction can be set off at a chosen point below.
    auto pRead = std::make_unique<xCDetourNavMeshByTiles>();
    ASSERT_TRUE(pRead->Serialize(oLoader));
    // The old capacity of 4 is read to get past it and then dropped.
    EXPECT_EQ(pRead->m_iMaxTiles, 0);
    ASSERT_EQ(pRead->GetTiles().GetCount(), 2u);
    EXPECT_EQ(pRead->GetTiles()[0], pStored);
    EXPECT_TRUE(pRead->m_bEnabledAtStart);
    // The sanitizer build sees the tile leak unless the mesh frees it.
    pRead.reset();
}

TEST(xDetourNavMeshByTilesTest, CountsOfDamagedDataWalkOnlyTheGridsStorage)
{
    xSFloorMesh oMesh(2, 2);
    ASSERT_EQ(oMesh.BuildAndInsertAll(), 4);
    // Counts as a damaged file may hold them, beside a grid of five entries.
    oMesh.m_oMesh.m_iTilesCountX = 0x7FFFFFFF;
    // The product of both counts overflows an int, so code that trusts them could neither size nor
    // bound its walk. The grid's own storage still has 2 * 2 + 1 entries.
    oMesh.m_oMesh.m_iTilesCountY = 0x7FFFFFFF;
    xCTVector<xCDetourMeshTile*> vpRing;
    // These bounds are far outside the range of an int as tile numbers too, so they must be
    // limited before or while being converted.
    oMesh.m_oMesh.FindTilesInBounds(xCVec3(-1e30f), xCVec3(1e30f), vpRing);
    EXPECT_LE(vpRing.GetCount(), 4u);
    xCBox3 oBox;
    // No result is expected here; the call merely has to return without reading outside the grid.
    oMesh.m_oMesh.FindTileBoundsWithPosition(xCVec3(1e30f), oBox);
    // A tile far out would need a grid of billions of entries: not linked.
    xCDetourMeshTile oFar;
    // With the damaged width the slot would be 1000 * 0x7FFFFFFF + 1000000, over two million
    // million, although the index lies inside the claimed grid.
    oFar.SetIndex(xCInt2(1000000, 1000));
    oFar.LinkTile(oMesh.m_oMesh);
    EXPECT_EQ(oMesh.m_oMesh.GetTiles().GetCount(), 5u);
    oFar.UnlinkTile(oMesh.m_oMesh);
    // The true counts go back before the fixture takes down its tiles and mesh.
    oMesh.m_oMesh.m_iTilesCountX = 2;
    oMesh.m_oMesh.m_iTilesCountY = 2;
}

TEST(xDetourNavMeshByTilesTest, AnAnchoredMeshLaysOutItsGridWhenItsBoundsChange)
{
    xCVec3 const v3Anchor(100.0f, 0.0f, 50.0f);
    xCDetourNavMeshByTiles oMesh;
    // The mesh keeps a pointer to the anchor, which is declared first and so outlives it.
    oMesh.SetAnchor(&v3Anchor);
    oMesh.m_bAutoBuildGrid = true;
    int const iGeneration = oMesh.m_iBuildGeneration;
    oMesh.SetLocalBounds(TilesBox(3, 2));
    // A rise of exactly one shows that the change of bounds laid out the grid once, without a call
    // to BuildGrid.
    EXPECT_EQ(oMesh.m_iBuildGeneration, iGeneration + 1);
    EXPECT_TRUE(oMesh.m_bGridBuilt);
    EXPECT_EQ(oMesh.m_iTilesCountX, 3);
    EXPECT_EQ(oMesh.m_iTilesCountY, 2);
    // The world bounds are the local ones moved by the anchor: (0, -1, 0) + (100, 0, 50).
    EXPECT_EQ(oMesh.m_b3WorldBounds.m_v3Min, xCVec3(100.0f, -1.0f, 50.0f));
    xCVec3 v3Min, v3Max;
    oMesh.ComputeWorldBounds(v3Min, v3Max);
    // 100 + 3 * 4.8 = 114.4.
    EXPECT_NEAR(v3Max.m_fX, 114.4f, 1e-4f);
    // The Detour mesh starts at the world bounds' minimum.
    ASSERT_NE(oMesh.GetNavMesh(), nullptr);
    EXPECT_EQ(oMesh.GetNavMesh()->getParams()->orig[0], 100.0f);
    EXPECT_NEAR(oMesh.GetNavMesh()->getParams()->tileWidth, 4.8f, 1e-5f);

    // Without an anchor the outputs stay as they were.
    xCDetourNavMeshByTiles oLoose;
    xCVec3 v3Kept(7.0f);
    // The same variable serves as both outputs, so a write to either one would show.
    oLoose.ComputeWorldBounds(v3Kept, v3Kept);
    EXPECT_EQ(v3Kept, xCVec3(7.0f));
}
