// The adapter unit: the allocation hooks, the node clamp, the refusals the
// library lacks, the area colour of debug drawers and the query calls.
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Common/Navigation/Detour/xDetourAlloc.h"
#include "Common/Navigation/Detour/xDetourFlags.h"
#include "Tests/Navigation/xDetourTestFixtures.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/RecastAlloc.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace xDetourTest;

namespace
{
// A drawer that draws nothing: only its area colour is looked at.
class xCSilentDebugDraw : public xCDetourDebugDrawBase
{
public:
    // The empty overrides fill in the drawing interface so that the class can be created.
    // areaToCol is not overridden, so the test reaches the inherited one.
    void depthMask(bool) override {}
    void texture(bool) override {}
    void begin(duDebugDrawPrimitives, float) override {}
    void vertex(float const*, unsigned int) override {}
    void vertex(float, float, float, unsigned int) override {}
    void vertex(float const*, unsigned int, float const*) override {}
    void vertex(float, float, float, unsigned int, float, float) override {}
    void end() override {}
};
} // namespace

TEST(xDetourAdapterTest, AllocationsGoThroughTheEngineAndRefuseWhatItCannotTake)
{
    void* pBlock = xDetour::DtAlloc(64, DT_ALLOC_TEMP);
    ASSERT_NE(pBlock, nullptr);
    xDetour::DtFree(pBlock);
    // Freeing null must be harmless, as it is with the standard free.
    xDetour::DtFree(nullptr);
    // A size above the engine's 32-bit allocations exists only where size_t is wider.
    if constexpr (sizeof(std::size_t) > sizeof(xUInt))
    {
        // The cast comes before the addition, so the sum is formed in the wider type. Cut down to
        // 32 bits it would be 0, and the caller would get a tiny block for a huge request; hence
        // the refusal.
        std::size_t const uTooLarge = std::size_t(xCt::uMax) + 1;
        EXPECT_EQ(xDetour::DtAlloc(uTooLarge, DT_ALLOC_PERM), nullptr);
        // The test environment installed the hooks into both libraries.
        EXPECT_EQ(dtAlloc(uTooLarge, DT_ALLOC_PERM), nullptr);
        EXPECT_EQ(rcAlloc(uTooLarge, RC_ALLOC_PERM), nullptr);
        // The shut-down call leaves them in place.
        _xInitTermDetourMemory(false);
        // If the defaults came back at this point, blocks handed out earlier would be freed by a
        // different allocator from the one that made them.
        EXPECT_EQ(dtAlloc(uTooLarge, DT_ALLOC_PERM), nullptr);
        EXPECT_EQ(rcAlloc(uTooLarge, RC_ALLOC_PERM), nullptr);
    }
}

TEST(xDetourAdapterTest, QueryNodesAreClampedToWhatTheLibraryTakes)
{
    // Detour numbers its query nodes with 16 bits and its init refuses more than 65535.
    EXPECT_EQ(xDetourClampQueryNodes(65536), 65535);
    // The lower end is 1, so a count of 0 still gives a usable query.
    EXPECT_EQ(xDetourClampQueryNodes(0), 1);
    EXPECT_EQ(xDetourClampQueryNodes(2048), 2048);
    dtNavMeshQuery oQuery;
    xSTestTiledMesh oMesh(xCBox3(xCVec3(0.0f, -1.0f, 0.0f), xCVec3(4.8f, 3.0f, 4.8f)));
    ASSERT_NE(oMesh.m_oMesh.GetNavMesh(), nullptr);
    // No tile is built: init needs only a mesh that is set up. The unclamped 65536 would fail
    // here.
    EXPECT_TRUE(dtStatusSucceed(oQuery.init(oMesh.m_oMesh.GetNavMesh(), xDetourClampQueryNodes(65536))));
}

TEST(xDetourAdapterTest, MeshParametersTheLibraryWouldMisuseAreRefused)
{
    // Every ordered comparison with this value is false, so a simple range check would let it
    // through.
    float const fNan = std::numeric_limits<float>::quiet_NaN();
    struct xSCase
    {
        char const* m_szWhat;
        dtNavMeshParams m_oParams;
    };
    // Each row spoils one aspect of the parameters that are accepted at the end of the test; the
    // tile width row sets both sides to 0.
    xSCase const aCases[] = {
        {"no tiles", {{0.0f, 0.0f, 0.0f}, 4.8f, 4.8f, 0, 1024}},
        {"no polygons", {{0.0f, 0.0f, 0.0f}, 4.8f, 4.8f, 4, 0}},
        {"no tile width", {{0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 4, 1024}},
        {"origin not a number", {{fNan, 0.0f, 0.0f}, 4.8f, 4.8f, 4, 1024}},
    };
    for (xSCase const& c : aCases)
    {
        // A new mesh for each row, so no earlier attempt can influence the next.
        dtNavMesh oMesh;
        EXPECT_FALSE(xDetourInitNavMesh(oMesh, c.m_oParams)) << c.m_szWhat;
    }
    dtNavMesh oMesh;
    // The same values with nothing spoilt succeed, so the refusals above come from the spoilt
    // fields.
    EXPECT_TRUE(xDetourInitNavMesh(oMesh, {{0.0f, 0.0f, 0.0f}, 4.8f, 4.8f, 4, 1024}));
}

TEST(xDetourAdapterTest, DebugDrawersColourAreasByTheirFlags)
{
    xCSilentDebugDraw oDraw;
    EXPECT_EQ(oDraw.areaToCol(0x02), _xDetourAreaToCol(0x02, 255));
    // Bits 6 and 7 do not colour.
    EXPECT_EQ(oDraw.areaToCol(0xC1), _xDetourAreaToCol(0x01, 255));
}

TEST(xDetourAdapterTest, PolygonHeightAndNearestPointGoThroughTheQuery)
{
    xSTestTiledMesh oMesh(xCBox3(xCVec3(0.0f, -1.0f, 0.0f), xCVec3(4.8f, 3.0f, 4.8f)));
    // The quad lies at height 0.5 and reaches past the 4.8 tile on all sides, so the middle of the
    // tile is well away from any border.
    oMesh.m_oBuilder.AddMesh(MakeQuad(-5.0f, -5.0f, 10.0f, 10.0f, 0.5f), 0x01);
    // The tile has to be queued before the build; the count of 1 then confirms that it was
    // inserted.
    oMesh.AddTile(0, 0);
    ASSERT_EQ(oMesh.BuildAndInsertAll(), 1);
    dtNavMeshQuery oQuery;
    ASSERT_TRUE(dtStatusSucceed(oQuery.init(oMesh.m_oMesh.GetNavMesh(), 256)));
    dtQueryFilter oFilter;
    // The middle of the tile, 0.5 above the surface. The extent of 2 searches heights from -1 to 3
    // and so includes it.
    float const afCentre[3] = {2.4f, 1.0f, 2.4f};
    float const afExtent[3] = {1.0f, 2.0f, 1.0f};
    dtPolyRef uRef = 0;
    float afNearest[3];
    ASSERT_TRUE(dtStatusSucceed(oQuery.findNearestPoly(afCentre, afExtent, &oFilter, &uRef, afNearest)));
    // findNearestPoly reports success even when it finds no polygon and then leaves the reference
    // at 0, so the status alone is not enough.
    ASSERT_NE(uRef, 0u);
    float fHeight = 0.0f;
    ASSERT_TRUE(xDetourGetPolyHeight(oQuery, uRef, afCentre, fHeight));
    // The build rounds heights to its cells, hence the wide tolerance.
    EXPECT_NEAR(fHeight, 0.5f, 0.25f);
    float afClosest[3];
    ASSERT_TRUE(xDetourClosestPointOnPoly(oQuery, uRef, afCentre, afClosest));
    // The point is already above the polygon, so its x is kept.
    EXPECT_NEAR(afClosest[0], 2.4f, 1e-3f);
    // Reference 0 names no polygon, and the failure is reported through the return value.
    EXPECT_FALSE(xDetourGetPolyHeight(oQuery, 0, afCentre, fHeight));
}
