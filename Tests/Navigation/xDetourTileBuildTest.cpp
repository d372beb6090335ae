// The build configuration, the build input, the masked marking over a small
// compact heightfield, and the tile pipeline on floors and slopes.
#include "Common/Navigation/Detour/xDetourBuildTileMesh.h"
#include "Common/Navigation/Detour/xDetourNavMeshConfig.h"
#include "Tests/Navigation/xDetourTestFixtures.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <recastnavigation/DetourAlloc.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace xDetourTest;

namespace
{
// A compact heightfield of width x height cells of 1 m, one span per cell
// at the given height, all of one area; its arrays belong to the fixture.
class xCSmallHeightfield
{
public:
    // Cell i holds one span, and that span has index i too, so one index serves cells, spans and
    // areas alike. The vectors get their full size in the initializer list and are not resized
    // later, which keeps the raw pointers given to m_oChf valid.
    xCSmallHeightfield(int width, int height, unsigned short y, unsigned char area)
        : m_vCells(size_t(width * height)), m_vSpans(size_t(width * height)), m_vAreas(size_t(width * height), area)
    {
        m_oChf.width = width;
        m_oChf.height = height;
        m_oChf.cs = 1.0f;
        m_oChf.ch = 1.0f;
        for (int i = 0; i < width * height; ++i)
        {
            m_vCells[i].index = unsigned(i);
            m_vCells[i].count = 1;
            m_vSpans[i].y = y;
        }
        m_oChf.cells = m_vCells.data();
        m_oChf.spans = m_vSpans.data();
        m_oChf.areas = m_vAreas.data();
        m_oChf.spanCount = width * height;
    }
    // The body runs before the members are destroyed, so the pointers are already null when m_oChf
    // goes.
    ~xCSmallHeightfield()
    {
        // Recast's destructor frees what it holds: these are ours.
        m_oChf.cells = nullptr;
        m_oChf.spans = nullptr;
        m_oChf.areas = nullptr;
    }
    // Cells run row by row along x: with a width of 4, cell (2, 2) is index 10. There is no range
    // check, so x and z must lie inside the field.
    unsigned char& Area(int x, int z) { return m_vAreas[size_t(x + z * m_oChf.width)]; }

    rcCompactHeightfield m_oChf;
    std::vector<rcCompactCell> m_vCells;
    std::vector<rcCompactSpan> m_vSpans;
    std::vector<unsigned char> m_vAreas;
    xDetourContect m_oContext;
};

xCDetourAreaMarkBase Mark(xCBox3 const& box, xUInt8 value, xUInt8 mask)
{
    xCDetourAreaMarkBase oMark;
    oMark.m_b3Box = box;
    oMark.m_u8Flags = value;
    oMark.m_u8FlagsMask = mask;
    oMark.m_bExtendByRadius = false;
    return oMark;
}

// One tile of 16 cells at the origin of a mesh over (0, -1, 0) to (40, 3, 40).
struct xSOneTile
{
    // RefreshConfig has to follow this change to the bounds, and later changes to the mesh's
    // settings, because Build reads the derived configuration. m_oIn only points at m_afMin and
    // m_afMax, so a test can edit those arrays after construction and the next build sees it.
    xSOneTile()
    {
        m_oMesh.m_b3WorldBounds = xCBox3(xCVec3(0.0f, -1.0f, 0.0f), xCVec3(40.0f, 3.0f, 40.0f));
        m_oMesh.RefreshConfig();
        m_oIn.m_pfTileMin = m_afMin;
        m_oIn.m_pfTileMax = m_afMax;
    }
    ~xSOneTile() { dtFree(m_oData.m_pData); }

    // The previous result is freed first, while m_oInput keeps its meshes and marks, so a second
    // build sees what was added before plus any change. A build without data gives a null pointer,
    // which ReadPolys turns into an empty list.
    std::vector<xSPoly> Build()
    {
        dtFree(m_oData.m_pData);
        m_oData = xCDetourMeshTile::BuildTileMesh(m_oIn, m_oMesh.GetConfig(), m_oInput);
        return ReadPolys(m_oData.m_pData, m_oData.m_iSize);
    }
    // The flags of the polygon under (x, z), inserted in a mesh of its own.
    int FlagsAt(float x, float z)
    {
        dtNavMeshParams oParams{};
        oParams.tileWidth = oParams.tileHeight = 4.8f;
        oParams.maxTiles = 1;
        oParams.maxPolys = 1 << 12;
        dtNavMesh oMesh;
        dtTileRef uRef = 0;
        // -2 means there was no tile to ask, while -1 from the query means the tile is there but
        // has no polygon at the point, so a test for a hole cannot pass merely because the build
        // failed. The flags argument 0 leaves the data with m_oData, so later calls can insert it
        // again.
        if (!m_oData.m_pData || dtStatusFailed(oMesh.init(&oParams)) ||
            dtStatusFailed(oMesh.addTile(m_oData.m_pData, m_oData.m_iSize, 0, 0, &uRef)))
            return -2;
        // The name must be qualified: inside this struct the plain name finds the two-argument
        // member and the call would not compile.
        int const iFlags = xDetourTest::FlagsAt(oMesh, x, z);
        oMesh.removeTile(uRef, nullptr, nullptr);
        return iFlags;
    }

    xCDetourNavMeshByTiles m_oMesh;
    float m_afMin[3] = {0.0f, -1.0f, 0.0f};
    float m_afMax[3] = {4.8f, 3.0f, 4.8f};
    xCParamInBuildTileMesh m_oIn;
    xCParamOutDetourTriangleBuilder m_oInput;
    xSDetourTileData m_oData;
};
} // namespace

// Metres become whole cells of 0.3 m across and 0.2 m up, and the getters give back the rounded
// size. A climb of 0.5 m is 2.5 cells and kept as 2 (0.4 m), a height of 2.1 m is 10.5 cells and
// kept as 11 (2.2 m), a radius of 0.61 m is just over 2 cells and kept as 3 (0.9 m). In these
// cases the stored agent is no smaller and climbs no higher than the one asked for.
TEST(xDetourNavMeshConfigTest, DefaultsAndSettersRoundToCells)
{
    xCDetourNavMeshConfig oConfig;
    EXPECT_EQ(oConfig.GetNormalizedWalkableHeight(), 10u);
    EXPECT_EQ(oConfig.GetRcConfig().walkableClimb, 2);
    EXPECT_FLOAT_EQ(oConfig.GetWalkableClimb(), 0.4f);
    EXPECT_EQ(oConfig.GetRcConfig().walkableRadius, 2);
    EXPECT_EQ(oConfig.GetProbeWidthCount(), 7);
    EXPECT_EQ(oConfig.GetRcConfig().minRegionArea, 64);

    oConfig.SetWalkableClimb(0.5f);
    EXPECT_EQ(oConfig.GetRcConfig().walkableClimb, 2);
    EXPECT_NEAR(oConfig.GetWalkableClimb(), 0.4f, 1e-6f);
    oConfig.SetDesiredWalkableHeight(2.1f);
    EXPECT_EQ(oConfig.GetNormalizedWalkableHeight(), 11u);
    EXPECT_NEAR(oConfig.GetDesiredWalkableHeight(), 2.2f, 1e-6f);
    EXPECT_NEAR(oConfig.GetQuantizedWalkableHeight(), 2.2f, 1e-6f);
    oConfig.SetNormalizedWalkableHeight(3);
    EXPECT_NEAR(oConfig.GetDesiredWalkableHeight(), 0.6f, 1e-6f);
    oConfig.SetWalkableRadius(0.61f);
    EXPECT_EQ(oConfig.GetRcConfig().walkableRadius, 3);
    EXPECT_NEAR(oConfig.GetWalkableRadius(), 0.9f, 1e-6f);

    struct xSCase
    {
        float m_fSetting;
        float m_fStored;
    };
    // Below 0.9 cells there is no detail sampling.
    for (xSCase const& c : {xSCase{0.8f, 0.0f}, xSCase{0.89f, 0.0f}, xSCase{0.9f, 0.27f}, xSCase{6.0f, 1.8f}})
    {
        oConfig.SetDetailSampleDist(c.m_fSetting);
        EXPECT_NEAR(oConfig.GetRcConfig().detailSampleDist, c.m_fStored, 1e-6f) << c.m_fSetting;
    }
    for (xSCase const& c : {xSCase{-5.0f, 0.0f}, xSCase{30.0f, 30.0f}, xSCase{89.0f, 89.0f}, xSCase{120.0f, 89.0f}})
    {
        oConfig.SetWalkableSlopeAngle(c.m_fSetting);
        EXPECT_EQ(oConfig.GetWalkableSlopeAngle(), c.m_fStored) << c.m_fSetting;
    }
    // Zero is raised to a tiny positive width, as cell counts come from dividing by it.
    oConfig.SetProbeCellWidth(0.0f);
    EXPECT_EQ(oConfig.GetProbeCellWidth(), 1e-7f);
}

TEST(xDetourNavMeshConfigTest, StoredFormRoundTrips)
{
    xCDetourNavMeshConfig oConfig;
    oConfig.SetBounding(xCBox3(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(30.0f, 5.0f, 15.0f)));
    oConfig.SetWalkableSlopeAngle(30.0f);
    // A size other than 0, so that the 0 read from the copies proves the value was left out of the
    // stored form.
    oConfig.SetTileSize(32);
    xSTestRoundTrip const oTrip = xTestRoundTrip(oConfig);
    ASSERT_TRUE(oTrip.m_bText);
    ASSERT_TRUE(oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const& rCopy = static_cast<xCDetourNavMeshConfig const&>(*pCopy);
        EXPECT_EQ(rCopy.GetProbeWidthCount(), 100);
        EXPECT_EQ(rCopy.GetProbeHeightCount(), 50);
        EXPECT_EQ(rCopy.GetWalkableSlopeAngle(), 30.0f);
        EXPECT_FLOAT_EQ(rCopy.GetWalkableClimb(), 0.4f);
        // Tile and border sizes are derived again, never stored.
        EXPECT_EQ(rCopy.GetTileSize(), 0);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

TEST(xDetourMaskedMarkingTest, WritesOnlyTheMaskedBitsOfWalkableSpans)
{
    struct xSCase
    {
        // The expected byte is (area & ~mask) | value for spans whose area is not 0. With area
        // 0x05, value 0x00 and mask 0x04 only bit 2 is cleared, giving 0x01; with area 0x01, value
        // 0x02 and mask 0x03 both low bits are replaced, giving 0x02.
        unsigned char m_uArea, m_uValue, m_uMask, m_uExpected;
    };
    // Area 0 is not walkable and stays so.
    xSCase const aCases[] = {
        {0x01, 0x02, 0x02, 0x03}, {0x01, 0x02, 0x03, 0x02}, {0x00, 0x02, 0x02, 0x00},
        {0x3F, 0x00, 0x3F, 0x00}, {0x05, 0x00, 0x04, 0x01},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << int(c.m_uArea) << " " << int(c.m_uValue) << " " << int(c.m_uMask));
        xCSmallHeightfield oField(4, 4, 0, c.m_uArea);
        // On 1 m cells, 1.0 to 2.5 takes in cells 1 and 2 on both axes and leaves 0 and 3.
        float const afMin[3] = {1.0f, -1.0f, 1.0f};
        float const afMax[3] = {2.5f, 1.0f, 2.5f};
        xDetourMarkBoxAreaMasked(oField.m_oContext, afMin, afMax, c.m_uValue, c.m_uMask, oField.m_oChf);
        EXPECT_EQ(oField.Area(1, 1), c.m_uExpected);
        EXPECT_EQ(oField.Area(2, 2), c.m_uExpected);
        // Cells outside the box keep their area.
        EXPECT_EQ(oField.Area(0, 0), c.m_uArea);
        EXPECT_EQ(oField.Area(3, 3), c.m_uArea);
    }
}

TEST(xDetourMaskedMarkingTest, TheLaterOfTwoOverlappingMarksDecides)
{
    xCBox3 const oBox(xCVec3(0.0f, -1.0f, 0.0f), xCVec3(2.5f, 1.0f, 2.5f));
    for (bool bReversed : {false, true})
    {
        xCSmallHeightfield oField(4, 4, 0, 0x01);
        // Both marks cover the same two bits, so the second clears what the first wrote. From
        // 0x01, A gives 0x03 and then B gives 0x05; in the other order B gives 0x05 and then A
        // gives 0x03. Bit 0 is outside the mask and survives either way.
        xCDetourAreaMarkBase const oA = Mark(oBox, 0x02, 0x06);
        xCDetourAreaMarkBase const oB = Mark(oBox, 0x04, 0x06);
        xDetourApplyAreaMark(oField.m_oContext, bReversed ? oB : oA, 0.0f, oField.m_oChf);
        xDetourApplyAreaMark(oField.m_oContext, bReversed ? oA : oB, 0.0f, oField.m_oChf);
        EXPECT_EQ(oField.Area(1, 1), bReversed ? 0x03 : 0x05);
    }
}

TEST(xDetourMaskedMarkingTest, ARotatedMarkMarksItsRotatedFootprintWithinItsOwnHeights)
{
    // A box 2 m wide along x and 6 m long along z, turned a quarter about y
    // and placed at (5, 3, 5): it covers x 2 to 8, z 4 to 6.
    xCMatrix4 oTransform;
    oTransform.SetRotation(xCVec3(0.0f, 1.5707963f, 0.0f));
    oTransform.SetTranslation(xCVec3(5.0f, 3.0f, 5.0f));
    // In the box's own frame the heights are -3.5 to -2.5; the translation of 3 brings them to
    // -0.5 to 0.5, which holds spans at 0. Without the translation the box would lie below the
    // field and mark nothing.
    xCDetourAreaMarkBase oMark = Mark(xCBox3(xCVec3(-1.0f, -3.5f, -3.0f), xCVec3(1.0f, -2.5f, 3.0f)), 0x02, 0x02);
    // The mark stores only the address, so the matrix has to stay alive while the mark is applied.
    oMark.m_pm4Transform = &oTransform;

    xCSmallHeightfield oField(10, 10, 0, 0x01);
    xDetourApplyAreaMark(oField.m_oContext, oMark, 0.0f, oField.m_oChf);
    EXPECT_EQ(oField.Area(7, 5), 0x03);
    EXPECT_EQ(oField.Area(2, 4), 0x03);
    // Inside the box as it would lie unturned, outside as it lies.
    EXPECT_EQ(oField.Area(5, 7), 0x01);
    EXPECT_EQ(oField.Area(5, 2), 0x01);

    // Heights come from the translation plus the box: spans at 3 m lie above.
    xCSmallHeightfield oHigh(10, 10, 3, 0x01);
    xDetourApplyAreaMark(oHigh.m_oContext, oMark, 0.0f, oHigh.m_oChf);
    EXPECT_EQ(oHigh.Area(7, 5), 0x01);
}

TEST(xDetourBuildInputTest, MeshesCarryOneFlagBytePerTriangleAndOwnedOnesAreFreed)
{
    xCParamOutDetourTriangleBuilder oOut;
    EXPECT_TRUE(oOut.IsEmpty());
    auto pFloor = MakeQuad(0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    // Released from its unique_ptr because AddMeshToDelete hands it to the build input. pFloor
    // stays with the test and is not handed over, or it would be deleted twice.
    xSTriangleMesh* pOwned = MakeQuad(0.0f, 0.0f, 1.0f, 1.0f, 0.0f).release();
    xCMatrix4* pOwnedTransform = new xCMatrix4();
    oOut.AddMesh(*pFloor, xCMatrix4::Identity, 0x01);
    oOut.AddMesh(*pOwned, *pOwnedTransform, 0x02);
    oOut.AddMeshToDelete(pOwned, pOwnedTransform);
    oOut.AddTranformToDelete(new xCMatrix4());
    EXPECT_TRUE(oOut.IsNotEmpty());
    EXPECT_EQ(oOut.GetTrianglesCount(), 4u);
    ASSERT_EQ(oOut.m_vu8TriangleFlags.GetCount(), 4u);
    EXPECT_EQ(oOut.m_vu8TriangleFlags[1], 0x01);
    EXPECT_EQ(oOut.m_vu8TriangleFlags[2], 0x02);
    oOut.SetFlagToAllTriangles(0x04);
    EXPECT_EQ(oOut.m_vu8TriangleFlags[0], 0x04);

    oOut.AddMarkArea(xCBox3(xCVec3(0.0f), xCVec3(1.0f)), 0x02, 0x03);
    ASSERT_EQ(oOut.m_vAreaMarks.GetCount(), 1u);
    EXPECT_TRUE(oOut.m_vAreaMarks[0].IsAxisAligned());
    EXPECT_TRUE(oOut.m_vAreaMarks[0].m_bExtendByRadius);
    EXPECT_EQ(oOut.m_vAreaMarks[0].m_uFlagsPresetId, 0xFFFFFFFFu);

    // The sanitizer build sees a leak if the owned mesh or matrices survive.
    oOut.Clear();
    EXPECT_TRUE(oOut.IsEmpty());
    EXPECT_TRUE(oOut.m_vu8TriangleFlags.IsEmpty());
    // Clear empties the meshes and their flags but keeps the marks, so reusing an input for other
    // marks means clearing m_vAreaMarks separately.
    EXPECT_EQ(oOut.m_vAreaMarks.GetCount(), 1u);
}

TEST(xDetourBuildInputTest, AChessboardCoversTheBoxAndAlternates)
{
    xCParamInDetourTriangleBuilder oIn;
    xCParamOutDetourTriangleBuilder oOut;
    xCBox3 const oBox(xCVec3(0.0f, -1.0f, 0.0f), xCVec3(50.0f, 3.0f, 50.0f));
    oOut.AddChessBoardMarkAreas(oIn, oBox, 25.0f, 0x00, 0x20, 0x20, 0x20);
    ASSERT_EQ(oOut.m_vAreaMarks.GetCount(), 4u);
    for (xCDetourAreaMarkBase const& rMark : oOut.m_vAreaMarks)
    {
        // Column and row are recovered from the square's corner, so the check does not depend on
        // the order of the marks. A corner at (25, 0) gives i 1 and j 0, an odd sum and so 0x20;
        // (25, 25) gives an even sum and 0x00.
        int const i = int(rMark.m_b3Box.m_v3Min.m_fX / 25.0f);
        int const j = int(rMark.m_b3Box.m_v3Min.m_fZ / 25.0f);
        EXPECT_EQ(rMark.m_u8Flags, (i + j) % 2 ? 0x20 : 0x00);
        EXPECT_EQ(rMark.m_u8FlagsMask, 0x20);
        EXPECT_EQ(rMark.m_b3Box.m_v3Min.m_fY, -1.0f);
        EXPECT_EQ(rMark.m_b3Box.m_v3Max.m_fY, 3.0f);
    }
    // The last row and column stick out; a zero extent gives none.
    xCParamOutDetourTriangleBuilder oOdd;
    oOdd.AddChessBoardMarkAreas(oIn, xCBox3(xCVec3(0.0f), xCVec3(51.0f, 1.0f, 20.0f)), 25.0f, 20.0f, 0, 1, 1, 1);
    EXPECT_EQ(oOdd.m_vAreaMarks.GetCount(), 3u);
    xCParamOutDetourTriangleBuilder oFlat;
    oFlat.AddChessBoardMarkAreas(oIn, xCBox3(xCVec3(0.0f), xCVec3(0.0f, 1.0f, 20.0f)), 25.0f, 0, 1, 1, 1);
    EXPECT_TRUE(oFlat.m_vAreaMarks.IsEmpty());
}

TEST(xDetourBuildInputTest, MarksOfTheWorldMeetingTheTileAreCopiedInOrder)
{
    xSOneTile oTile;
    xCDetourMeshTile oMeshTile;
    xCParamInDetourTriangleBuilder oIn;
    oIn.Init(oTile.m_oMesh, oMeshTile);
    EXPECT_EQ(oIn.m_b3TileBounds, xCBox3(xCVec3(0.0f, -1.0f, 0.0f), xCVec3(4.8f, 3.0f, 4.8f)));

    // The radius (0.6 m) and a cell (0.3 m) reach 0.9 m beyond a mark.
    xCDetourAreaMark oNear, oFar, oInside;
    // The tile ends at x 4.8. This mark starts at 5.5, and 5.5 - 0.9 = 4.6 lies inside the tile;
    // without the radius even 5.5 - 0.3 = 5.2 stays outside, so the copy oFar is dropped.
    oNear.m_b3Box = xCBox3(xCVec3(5.5f, 0.0f, 1.0f), xCVec3(6.0f, 1.0f, 2.0f));
    oFar = oNear;
    oFar.m_bExtendByRadius = false;
    oInside.m_b3Box = xCBox3(xCVec3(1.0f, 0.0f, 1.0f), xCVec3(2.0f, 1.0f, 2.0f));
    oInside.m_u8Flags = 0x02;
    xCDetourAreaMark* const apMarks[] = {&oInside, &oFar, &oNear};
    xCParamOutDetourTriangleBuilder oOut;
    oOut.AddAllMarkAreasFromWord(oIn, xCTBuffer<xCDetourAreaMark* const>(apMarks, 3));
    ASSERT_EQ(oOut.m_vAreaMarks.GetCount(), 2u);
    EXPECT_EQ(oOut.m_vAreaMarks[0].m_u8Flags, 0x02);
    EXPECT_TRUE(oOut.m_vAreaMarks[1].m_bExtendByRadius);
}

TEST(xDetourTilePipelineTest, AFlatFloorBuildsPolygonsOfItsFlagByte)
{
    struct xSCase
    {
        // A Detour polygon packs its area into six bits, so the byte is cut to its low six: 0xC1
        // becomes 0x01, and 0xC0 becomes 0, which builds nothing. The flags and the area of a
        // polygon both carry the resulting value.
        xUInt8 m_uByte;
        bool m_bPolygons;
        xUInt8 m_uFlags;
    };
    // Bits 6 and 7 are dropped; a byte without flags is not walkable.
    xSCase const aCases[] = {{0x01, true, 0x01}, {0x05, true, 0x05}, {0xC1, true, 0x01}, {0x00, false, 0},
                             {0xC0, false, 0}};
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(int(c.m_uByte));
        xSOneTile oTile;
        auto pFloor = MakeQuad(0.0f, 0.0f, 10.0f, 10.0f, 0.0f);
        oTile.m_oInput.AddMesh(*pFloor, xCMatrix4::Identity, c.m_uByte);
        std::vector<xSPoly> const vPolys = oTile.Build();
        EXPECT_EQ(!vPolys.empty(), c.m_bPolygons);
        for (xSPoly const& rPoly : vPolys)
        {
            EXPECT_EQ(rPoly.m_uFlags, c.m_uFlags);
            EXPECT_EQ(rPoly.m_uArea, c.m_uFlags);
        }
    }
}

TEST(xDetourTilePipelineTest, SlopesBeyondTheLimitGiveNoPolygon)
{
    struct xSCase
    {
        float m_fRise;
        bool m_bPolygons;
    };
    // Over 20 m: 10 m rise is about 27 degrees, 30 m about 56 (limit 45).
    for (xSCase const& c : {xSCase{10.0f, true}, xSCase{30.0f, false}})
    {
        SCOPED_TRACE(c.m_fRise);
        xSOneTile oTile;
        // Inside the tile the slope runs from y -2.5 to -0.1 with a rise of 10 and from 2.5 to 9.7
        // with a rise of 30. The fixture's usual heights of -1 to 3 would cut off most of it, and
        // the steep case might then come out empty for the wrong reason.
        oTile.m_oMesh.m_b3WorldBounds = xCBox3(xCVec3(0.0f, -40.0f, 0.0f), xCVec3(40.0f, 40.0f, 40.0f));
        oTile.m_oMesh.RefreshConfig();
        oTile.m_afMin[1] = -40.0f;
        oTile.m_afMax[1] = 40.0f;
        auto pSlope = MakeQuad(-5.0f, -5.0f, 15.0f, 15.0f, -5.0f, c.m_fRise);
        oTile.m_oInput.AddMesh(*pSlope, xCMatrix4::Identity, 0x01);
        EXPECT_EQ(!oTile.Build().empty(), c.m_bPolygons);
    }
}

TEST(xDetourTilePipelineTest, ABlockingMarkCutsAHoleThatAnotherValueRefills)
{
    xSOneTile oTile;
    auto pFloor = MakeQuad(-5.0f, -5.0f, 15.0f, 15.0f, 0.0f);
    oTile.m_oInput.AddMesh(*pFloor, xCMatrix4::Identity, 0x01);
    xCBox3 const oBox(xCVec3(1.8f, -1.0f, 1.8f), xCVec3(3.0f, 1.0f, 3.0f));
    // Value 0 under mask 0x3F clears all six bits, and area 0 is not walkable, so the polygons
    // leave a gap. The point (2.4, 2.4) is the middle of the box, and (0.3, 0.3) stays outside
    // even after the box grows by the 0.6 m radius.
    oTile.m_oInput.AddMarkArea(oBox, 0x00, 0x3F);
    ASSERT_FALSE(oTile.Build().empty());
    EXPECT_EQ(oTile.FlagsAt(2.4f, 2.4f), -1);
    EXPECT_EQ(oTile.FlagsAt(0.3f, 0.3f), 0x01);

    // Built again with the mark's other value, the hole is walkable again.
    oTile.m_oInput.m_vAreaMarks.Clear();
    // With the full mask the value replaces the floor's 0x01 instead of joining it, so the result
    // is 0x02 and not 0x03. The floor is still in the input from the first build.
    oTile.m_oInput.AddMarkArea(oBox, 0x02, 0x3F);
    std::vector<xSPoly> const vPolys = oTile.Build();
    EXPECT_EQ(oTile.FlagsAt(2.4f, 2.4f), 0x02);
    EXPECT_EQ(oTile.FlagsAt(0.3f, 0.3f), 0x01);
}

TEST(xDetourTilePipelineTest, EmptyOrDamagedInputGivesNoData)
{
    xSOneTile oTile;
    EXPECT_TRUE(oTile.Build().empty());
    EXPECT_EQ(oTile.m_oData.m_pData, nullptr);

    // Indexes past the vertices and non-finite positions are left out.
    auto pBad = MakeQuad(-5.0f, -5.0f, 15.0f, 15.0f, 0.0f);
    pBad->SetTriangleCount(3)[2].Set(0, 1, 99);
    auto pNan = MakeQuad(-5.0f, -5.0f, 15.0f, 15.0f, 0.0f);
    // Vertex 1 is used only by triangle (0, 1, 2), so the quad's other half, (0, 2, 3), keeps
    // finite positions.
    pNan->SetVertexCount(4)[1].m_v3Position.m_fX = std::nanf("");
    oTile.m_oInput.AddMesh(*pBad, xCMatrix4::Identity, 0x01);
    oTile.m_oInput.AddMesh(*pNan, xCMatrix4::Identity, 0x01);
    EXPECT_FALSE(oTile.Build().empty());

    // A tile too large for any heightfield is refused, not allocated.
    oTile.m_oMesh.m_iTileSize = 100000;
    oTile.m_oMesh.RefreshConfig();
    // The meshes that just built are still in the input, so the size alone causes the refusal.
    // 100000 cells a side make 10,000,000,000 cells, more than a 32-bit int can count.
    EXPECT_TRUE(oTile.Build().empty());
}

TEST(xDetourTilePipelineTest, WithoutDetailSamplingTheFloorStillBuilds)
{
    xSOneTile oTile;
    oTile.m_oMesh.m_fDetailSampleDist = 0.8f;
    oTile.m_oMesh.RefreshConfig();
    ASSERT_EQ(oTile.m_oMesh.GetConfig().GetRcConfig().detailSampleDist, 0.0f);
    auto pFloor = MakeQuad(-5.0f, -5.0f, 15.0f, 15.0f, 0.0f);
    oTile.m_oInput.AddMesh(*pFloor, xCMatrix4::Identity, 0x01);
    // Bit 1 is added inside the box, so the floor splits into areas 0x01 and 0x03 and the build
    // without sampling also meets a border between areas.
    oTile.m_oInput.AddMarkArea(xCBox3(xCVec3(3.0f, -1.0f, 3.0f), xCVec3(6.0f, 1.0f, 6.0f)), 0x02, 0x02);
    EXPECT_FALSE(oTile.Build().empty());
}
