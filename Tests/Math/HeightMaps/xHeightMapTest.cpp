// Height maps: grid set-up and clamping, positions and bilinear queries, and
// the stored forms (float vector in 1.0 data, raw block since 1.1).
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Basis/Reflection/xTypedPtr.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/HeightMaps/xHeightMap.h"
#include "Common/Math/HeightMaps/xHeightMapPick3dAdapter.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

namespace
{
// Checks a height grid against a ramp whose heights equal their indices, so an expected height can
// be read off the index and the corner. The fixture starts reflection once, builds the ramp, and
// can write it field by field in the older layout. Loading goes through a helper that declares a
// stored class version, which decides the form in which the heights are read. The storage tests
// record a map, possibly after damaging its fields, and load the record into a default map. The
// other tests query a map directly, through its meta class or through the pick adapter.
class xHeightMapTest : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite, so reflection is up before the class is
    // looked up by its id or its meta class is asked for.
    static void SetUpTestSuite()
    {
        xStartReflectionForTests();
    }

    // 2 x 2 tiles of size (2, 1) at (10, 1, 20); heights 0 1 2 / 3 4 5 / 6 7 8.
    static xCHeightMap MakeRamp()
    {
        // Two tiles on an axis have three grid points, so the map holds 3 x 3 = 9 heights.
        xCHeightMap oMap(xCVec2(2.0f, 1.0f), xCUInt2(2, 2));
        // The corner's y is not zero, so a query that forgot to add it to the stored height would
        // be off by 1.
        oMap.m_v3Corner.Set(10.0f, 1.0f, 20.0f);
        // Heights run along x first, so index = x + 3 * z. The value at a grid point is therefore
        // x + 3 * z as well, a plane that bilinear interpolation reproduces.
        for (xUInt i = 0; i < 9; ++i)
            oMap.m_vfHeights[i] = xFloat(i);
        return oMap;
    }

    // Writes the fields as 1.0 data did: the heights as a float vector.
    static void RecordVersion10(xCTestRecordSerializer& record, xCHeightMap& map)
    {
        // The order of these calls is the stored layout and has to match the order in which the
        // map reads its fields. The four fields before the heights take 3 + 2 + 2 + 2 = 9 values,
        // at indices 0 to 8.
        xSTSerialize<xCVec3>::Serialize(record, map.m_v3Corner, nullptr);
        xSTSerialize<xCVec2>::Serialize(record, map.m_v2Size, nullptr);
        xSTSerialize<xCVec2>::Serialize(record, map.m_v2TileSize, nullptr);
        xSTSerialize<xCUInt2>::Serialize(record, map.m_u2TilesCount, nullptr);
        // The vector writes its own length first, at index 9, and then its elements. The newer
        // form has its count at the same index but follows it with a single block.
        xSTSerialize<xCTVector<xFloat>>::Serialize(record, map.m_vfHeights, nullptr);
    }

    // Replays a record into the map as if it had been saved by class version 1.minor. The version
    // entry has to be in place before Serialize runs, because the form of the heights depends on
    // it.
    static bool LoadWithVersion(xCTestRecordSerializer& record, xCHeightMap& map, xUInt32 minor)
    {
        record.StartLoading();
        record.PushLoadInfo();
        record.AddLoadedClassInfo(0x002442C8, "xCHeightMap"_xs, xSClassInfo(1, minor));
        // The result is kept rather than returned at once, so that the load info is popped after a
        // refused load too.
        bool const bResult = map.Serialize(record);
        record.PopLoadInfo();
        return bResult;
    }
};
} // namespace

// Follows one map through its setters. Each step relies on the tile size and tile counts left by
// the step before, so the order of the blocks matters.
TEST_F(xHeightMapTest, DefaultAndSetUp)
{
    xCHeightMap oMap;
    EXPECT_EQ(oMap.GetTileSize(), xCVec2(1.0f, 1.0f));
    EXPECT_EQ(oMap.GetTilesCount(), xCUInt2(4, 4));
    // Four tiles an axis need five points an axis, hence 5 x 5 = 25 heights.
    EXPECT_EQ(oMap.m_vfHeights.GetCount(), 25u);
    EXPECT_EQ(oMap.GetSize(), xCVec2(4.0f, 4.0f));

    // A tile side has a lower limit of 0.1, applied to each axis on its own: the 0 is raised and
    // the 5 is kept. The total size follows at once, 4 * 0.1 = 0.4 and 4 * 5 = 20.
    oMap.SetTileSize(xCVec2(0.0f, 5.0f));
    EXPECT_EQ(oMap.GetTileSize(), xCVec2(0.1f, 5.0f));
    EXPECT_EQ(oMap.GetSize(), xCVec2(0.4f, 20.0f));

    // An odd height is planted so that the loop below would notice if changing the tile counts
    // kept old values.
    oMap.m_vfHeights[3] = 9.0f;
    // At least one tile is kept on each axis, so (0, 3) becomes (1, 3). That gives (1 + 1) * (3 +
    // 1) = 8 points, each set to the given height.
    oMap.SetTilesCount(xCUInt2(0, 3), 2.0f);
    EXPECT_EQ(oMap.GetTilesCount(), xCUInt2(1, 3));
    ASSERT_EQ(oMap.m_vfHeights.GetCount(), 8u);
    for (xFloat f : oMap.m_vfHeights)
        EXPECT_EQ(f, 2.0f);
    // The limited tile size from before is still in force: 1 * 0.1 and 3 * 5.
    EXPECT_EQ(oMap.GetSize(), xCVec2(0.1f, 15.0f));

    // This call takes no fill height. The grid grows from 8 to 9 points, and the last one, which
    // did not exist before, reads 0.
    oMap._UiSetTilesCount(xCUInt2(2, 2));
    EXPECT_EQ(oMap.m_vfHeights.GetCount(), 9u);
    EXPECT_EQ(oMap.m_vfHeights[8], 0.0f);

    // The target starts with another tile size, tile count and corner, so the checks below hold
    // only if CopyFrom replaces them along with the heights.
    xCHeightMap oCopy(xCVec2(3.0f, 3.0f), xCUInt2(1, 1));
    oCopy.CopyFrom(MakeRamp());
    EXPECT_EQ(oCopy.GetSize(), xCVec2(4.0f, 2.0f));
    EXPECT_EQ(oCopy.m_vfHeights[7], 7.0f);
    EXPECT_EQ(oCopy.m_v3Corner, xCVec3(10.0f, 1.0f, 20.0f));
}

TEST_F(xHeightMapTest, PointsAndBounds)
{
    xCHeightMap const oMap = MakeRamp();
    // Index 7 on a 2 x 2 grid (rows of 3) is grid point (1, 2).
    EXPECT_EQ(oMap.GetPoint(7u), xCVec3(12.0f, 8.0f, 22.0f));
    // The two overloads have to agree: x = 10 + 1 * 2, y = 1 + 7 and z = 20 + 2 * 1.
    EXPECT_EQ(oMap.GetPoint(xCUInt2(1, 2)), xCVec3(12.0f, 8.0f, 22.0f));
    // The second component of the result carries z: 20 + 1 * 1 = 21, beside x = 10 + 2 * 2 = 14.
    EXPECT_EQ(oMap.GetPointXZ(xCUInt2(2, 1)), xCVec2(14.0f, 21.0f));

    // The default grid has five points a row, so index 7 is now (2, 1) instead of (1, 2). This
    // ties the row length to the tile count along x.
    xCHeightMap oSquare;
    for (xUInt i = 0; i < 25; ++i)
        oSquare.m_vfHeights[i] = xFloat(i);
    EXPECT_EQ(oSquare.GetPoint(7u), xCVec3(2.0f, 7.0f, 1.0f));

    xCBox3 oBox;
    // The vertical extent comes from the lowest and highest stored heights, shifted by the corner:
    // 1 + 0 and 1 + 8.
    oMap.ComputeBoundingBox(oBox);
    EXPECT_EQ(oBox.m_v3Min, xCVec3(10.0f, 1.0f, 20.0f));
    EXPECT_EQ(oBox.m_v3Max, xCVec3(14.0f, 9.0f, 22.0f));
}

// Clamping at and beyond the edges, on each axis.
TEST_F(xHeightMapTest, UpdatePositionClampsAsStated)
{
    xCHeightMap const oMap = MakeRamp();
    // One query with the cell, the fractions within that cell and the clamped flag it must give.
    struct xSCase
    {
        xCVec2 m_v2XZ;
        xUInt32 m_u32CellX, m_u32CellZ;
        xFloat m_fX, m_fZ;
        bool m_bClamped;
    };
    // In the last case x is (12.5 - 10) / 2 = 1.25, which is cell 1 with fraction 0.25. On the far
    // edge the result is the last cell with fraction 1, not cell 2 with fraction 0, because the
    // corners one step further would lie outside the grid. That exact edge already counts as
    // clamped, while the near corner does not.
    xSCase const aCases[] = {
        {{10.0f, 20.0f}, 0, 0, 0.0f, 0.0f, false},   // the corner
        {{14.0f, 21.0f}, 1, 1, 1.0f, 0.0f, true},    // exactly corner.x + size.x
        {{13.0f, 22.0f}, 1, 1, 0.5f, 1.0f, true},    // exactly corner.z + size.z
        {{9.0f, 21.5f}, 0, 1, 0.0f, 0.5f, true},     // before x
        {{11.0f, 19.0f}, 0, 0, 0.5f, 0.0f, true},    // before z
        {{100.0f, 100.0f}, 1, 1, 1.0f, 1.0f, true},  // far beyond both
        {{12.5f, 21.25f}, 1, 1, 0.25f, 0.25f, false},
    };
    for (xSCase const& r : aCases)
    {
        SCOPED_TRACE(testing::Message() << r.m_v2XZ.m_fX << ", " << r.m_v2XZ.m_fY);
        xCHeightMapPosition oPos;
        EXPECT_EQ(oMap.UpdatePosition(oPos, r.m_v2XZ), r.m_bClamped);
        EXPECT_EQ(oPos.m_u32CellX, r.m_u32CellX);
        EXPECT_EQ(oPos.m_u32CellZ, r.m_u32CellZ);
        EXPECT_FLOAT_EQ(oPos.m_fFractionX, r.m_fX);
        EXPECT_FLOAT_EQ(oPos.m_fFractionZ, r.m_fZ);
        // The corners are the cell's own point, its neighbour along x, and the same two one row of
        // 3 further along z. For cell (1, 1) they are 4, 5, 7 and 8, and 8 is the last height
        // there is.
        xUInt32 const uFirst = r.m_u32CellX + r.m_u32CellZ * 3;
        EXPECT_EQ(oPos.m_au32Corners[0], uFirst);
        EXPECT_EQ(oPos.m_au32Corners[1], uFirst + 1);
        EXPECT_EQ(oPos.m_au32Corners[2], uFirst + 3);
        EXPECT_EQ(oPos.m_au32Corners[3], uFirst + 4);
    }
}

TEST_F(xHeightMapTest, BilinearQueries)
{
    // Height = x index + 3 z index: slope 1 / 2 along x (tile 2) and 3 along z.
    xCHeightMap const oMap = MakeRamp();
    xCHeightMapPosition oPos;
    // This is the middle of cell (0, 0): (11 - 10) / 2 = 0.5 and (20.5 - 20) / 1 = 0.5.
    oMap.UpdatePosition(oPos, xCVec2(11.0f, 20.5f));
    // The terms are the corner's y, half a step along x (0.5 * 1) and half a step along z (0.5 *
    // 3), 3 in total.
    EXPECT_FLOAT_EQ(oMap.ComputeHeight(oPos), 1.0f + 0.5f + 1.5f);
    EXPECT_EQ(oMap.ComputePositionXZ(oPos), xCVec2(11.0f, 20.5f));
    // The slope is height per unit of length, not per tile, and its second component is the one
    // along z.
    xCVec2 const v2Slope = oMap.ComputeSlope(oPos);
    EXPECT_FLOAT_EQ(v2Slope.m_fX, 0.5f);
    EXPECT_FLOAT_EQ(v2Slope.m_fY, 3.0f);
    xCVec3 const v3Normal = oMap.ComputeNormal(oPos);
    EXPECT_NEAR(v3Normal.GetNorm(), 1.0f, 1e-6f);
    // (1, 0.5, 0) and (0, 3, 1) lie in the ramp's plane, so a right normal is perpendicular to
    // both, whatever its length.
    EXPECT_NEAR(v3Normal.Dot(xCVec3(1.0f, 0.5f, 0.0f)), 0.0f, 1e-6f);
    EXPECT_NEAR(v3Normal.Dot(xCVec3(0.0f, 3.0f, 1.0f)), 0.0f, 1e-6f);
    xCVec3 v3AlongX, v3AlongZ;
    oMap.ComputeTangents(oPos, v3AlongX, v3AlongZ);
    // Ratios are compared because the tangents are scaled to unit length, which changes their
    // components but not the rise over the run.
    EXPECT_NEAR(v3AlongX.m_fY / v3AlongX.m_fX, 0.5f, 1e-6f);
    EXPECT_NEAR(v3AlongZ.m_fY / v3AlongZ.m_fZ, 3.0f, 1e-5f);
    EXPECT_NEAR(v3AlongZ.GetNorm(), 1.0f, 1e-6f);

    // With equal heights the normal has to be exactly vertical, so this comparison allows no
    // rounding error.
    xCHeightMap const oFlat;
    oFlat.UpdatePosition(oPos, xCVec2(1.3f, 2.7f));
    EXPECT_EQ(oFlat.ComputeNormal(oPos), xCVec3(0.0f, 1.0f, 0.0f));
}

// Saves the ramp and loads it into a default map of 4 x 4 tiles, so a field that was not read
// would keep a value that differs.
TEST_F(xHeightMapTest, RoundTripThroughBothFormats)
{
    xCHeightMap oMap = MakeRamp();
    for (bool bBinary : {true, false})
    {
        SCOPED_TRACE(bBinary ? "binary" : "text");
        xCHeightMap oRead;
        if (bBinary)
        {
            xCMemoryBinaryStream oStream;
            ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(oMap, oStream));
            // Writing leaves the stream at its end, so it has to be rewound before the same stream
            // is read.
            oStream.SeekToBeginning();
            ASSERT_TRUE(xISerializable::LoadContentFromBinaryStream(oRead, oStream));
        }
        else
        {
            xCMemoryTextStream oOut;
            ASSERT_TRUE(xISerializable::SaveContentToTextStream(oMap, oOut));
            xCMemoryTextStream oIn;
            // The text goes through a "%s" format, so a percent sign in the content would be
            // copied and not taken as a format directive.
            oIn.PrintF("%s", oOut.GetContent().Sz());
            ASSERT_TRUE(xISerializable::LoadContentFromTextStream(oRead, oIn)) << oOut.GetContent().Sz();
        }
        EXPECT_EQ(oRead.m_v3Corner, oMap.m_v3Corner);
        EXPECT_EQ(oRead.GetSize(), oMap.GetSize());
        EXPECT_EQ(oRead.GetTileSize(), oMap.GetTileSize());
        EXPECT_EQ(oRead.GetTilesCount(), oMap.GetTilesCount());
        // An assertion and not an expectation: the loop below indexes nine heights and must not
        // run on a shorter vector.
        ASSERT_EQ(oRead.m_vfHeights.GetCount(), 9u);
        for (xUInt i = 0; i < 9; ++i)
            EXPECT_EQ(oRead.m_vfHeights[i], oMap.m_vfHeights[i]);
    }
}

// 1.1 data and what is written now: an unnamed count, then one raw block.
TEST_F(xHeightMapTest, BothStoredFormsLoad)
{
    xCHeightMap oMap = MakeRamp();
    {
        xCTestRecordSerializer oRecord(true);
        ASSERT_TRUE(oMap.Serialize(oRecord));
        auto const vValues = oRecord.GetValues();
        // Corner 3, size 2, tile size 2 and tile counts 2 make nine values, followed by the count
        // at index 9 and the block at index 10.
        ASSERT_EQ(vValues.size(), 3u + 2 + 2 + 2 + 2);
        EXPECT_EQ(vValues[9].m_u64Value, 9u);
        EXPECT_EQ(vValues[10].m_sName, "Bytes");
        xCHeightMap oRead;
        ASSERT_TRUE(LoadWithVersion(oRecord, oRead, 1));
        EXPECT_EQ(oRead.m_vfHeights.GetCount(), 9u);
        EXPECT_EQ(oRead.m_vfHeights[5], 5.0f);
        // Being at the end shows that the reader took the whole record, not merely that the values
        // it took were right.
        EXPECT_TRUE(oRecord.IsAtEnd());
    }
    {
        xCTestRecordSerializer oRecord(true);
        RecordVersion10(oRecord, oMap);
        // The same index holds a length in both forms, but here the vector wrote it under a name
        // of its own.
        EXPECT_EQ(oRecord.GetValues()[9].m_sName, "Vector.Length");
        xCHeightMap oRead;
        // Minor version 0 selects the float vector. The values are the same as in the block above,
        // so only the form differs.
        ASSERT_TRUE(LoadWithVersion(oRecord, oRead, 0));
        ASSERT_EQ(oRead.m_vfHeights.GetCount(), 9u);
        EXPECT_EQ(oRead.m_vfHeights[8], 8.0f);
        EXPECT_EQ(oRead.m_v3Corner, oMap.m_v3Corner);
        EXPECT_TRUE(oRecord.IsAtEnd());
    }
}

// A loaded grid whose heights, tiles or size disagree is refused, in either form.
TEST_F(xHeightMapTest, InconsistentDataIsRefused)
{
    struct xSCase
    {
        char const* m_szWhat;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*m_pDamage)(xCHeightMap&);
    };
    // The case without tiles is built so that the height count still fits: (0 + 1) * (8 + 1) = 9.
    // Comparing counts alone would let it through. A thousand tiles along x would need 1001 * 3 =
    // 3003 heights, a tile side of 0.01 is under the 0.1 limit, and a size of 7 contradicts 2
    // tiles of 1.
    xSCase const aCases[] = {
        {"too few heights", [](xCHeightMap& m) { m.m_vfHeights.RemoveLast(); }},
        {"too many tiles", [](xCHeightMap& m) { m.m_u2TilesCount.m_uX = 1000; }},
        {"no tiles", [](xCHeightMap& m) { m.m_u2TilesCount = xCUInt2(0, 8); }},
        {"tiny tile", [](xCHeightMap& m) { m.m_v2TileSize.m_fX = 0.01f; }},
        {"wrong size", [](xCHeightMap& m) { m.m_v2Size.m_fY = 7.0f; }},
    };
    for (xSCase const& r : aCases)
    {
        for (xUInt32 uMinor : {0u, 1u})
        {
            SCOPED_TRACE(testing::Message() << r.m_szWhat << ", 1." << uMinor);
            xCHeightMap oDamaged = MakeRamp();
            // The damage is written straight into the fields, since the setters would limit the
            // values and keep the grid consistent.
            r.m_pDamage(oDamaged);
            xCTestRecordSerializer oRecord(true);
            if (uMinor == 0)
                RecordVersion10(oRecord, oDamaged);
            else
                ASSERT_TRUE(oDamaged.Serialize(oRecord));
            xCHeightMap oRead;
            EXPECT_FALSE(LoadWithVersion(oRecord, oRead, uMinor));
        }
    }
    // A truncated stream fails too.
    xCHeightMap oMap = MakeRamp();
    xCTestRecordSerializer oRecord(true);
    ASSERT_TRUE(oMap.Serialize(oRecord));
    // The nine field values come first in the record, so a failure at 10 falls within the stored
    // heights: the grid has been read by then, but the load must still report false.
    oRecord.FailAt(10);
    xCHeightMap oRead;
    EXPECT_FALSE(LoadWithVersion(oRecord, oRead, 1));
}

TEST_F(xHeightMapTest, Registration)
{
    xIMetaClass const* pClass = xCMetaClassLister::GrabInstance().TryFindMetaClass(0x002442C8);
    ASSERT_NE(pClass, nullptr);
    EXPECT_STREQ(pClass->GetLabel().Sz(), "Heightmap");
    // This is the version under which the class is registered now, and its minor number 1 goes
    // with the raw block form.
    EXPECT_EQ(pClass->GetVersion(), xCVersion(1, 1));
    // The lister returns the general interface. Looking up fields needs the fuller class, hence
    // the checked cast.
    xCMetaClass const* pFull = dynamic_cast<xCMetaClass const*>(pClass);
    ASSERT_NE(pFull, nullptr);
    EXPECT_STREQ(pFull->FindField(0x002442CE, false)->GetLabel().Sz(), "Tile size");
    EXPECT_STREQ(pFull->FindField(0x002442CF, false)->GetLabel().Sz(), "Tiles count");
    EXPECT_STREQ(pFull->FindField(0x002442CD, false)->GetName().Sz(), "m_vfHeights");
}

TEST_F(xHeightMapTest, PickAdapterGivesTheBounds)
{
    xCHeightMap oMap = MakeRamp();
    // The adapter is handed a subject, not a map. The typed pointer pairs the map's address with
    // its meta class, so that the map can be recovered from the subject.
    xCSubject const oSubject(xCVariant(xCTypedPtr(&oMap, xCTRegisterClass<xCHeightMap>::MetaClass())), nullptr, 0);
    xCOBox3 oBox;
    xCHeightMapPick3dAdapter().GetBoundingBox(oSubject, oBox);
    // The inner box equals what ComputeBoundingBox gives for the ramp, corner height included.
    EXPECT_EQ(oBox.m_b3Box, xCBox3(xCVec3(10.0f, 1.0f, 20.0f), xCVec3(14.0f, 9.0f, 22.0f)));
}
