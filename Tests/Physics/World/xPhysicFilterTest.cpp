// Filters compare by group and mask, take presets by id, store and load their
// forms, and flag colours mix with clamping; a physics object passes on only
// real changes of its activation and filter.
#include "Common/Physics/Bullet/xBulletPhysicModule.h"
#include "Common/Physics/World/xPhysicFilter.h"
#include "Common/Physics/World/xPhysicFlagsMgr.h"
#include "Common/Physics/World/xPhysicObject.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <vector>

// The tests check filters, flag sets, the flags manager and the physics object's change detection
// without a physics world. Filters look their presets up in the global g_oDefaultPhysicFlagsMgr,
// so each test that registers a preset there also shuts the manager down. The stored forms are
// checked by recording a save, replacing the token values and loading them into a new object. The
// last test counts the calls that get through to the overridable side of a physics object.
TEST(xPhysicFilterTest, PresetsAndEquality)
{
    xCPhysicFilter oFilter(0x0001, 0x0002);
    EXPECT_EQ(oFilter.m_uPresetId, xCPhysicFilter::c_uNoPreset);
    g_oDefaultPhysicFlagsMgr.AddFilterPreset("Wall"_xs, "Wall"_xs, 77, 0x0008, 0x00F0);
    // No preset 78 is registered, so the lookup finds nothing and the group and mask stay at
    // 0x0001 and 0x0002.
    oFilter.SetPreset(78);
    EXPECT_EQ(oFilter, xCPhysicFilter(0x0001, 0x0002));
    oFilter.SetPreset(77);
    EXPECT_EQ(oFilter.m_uPresetId, 77u);
    EXPECT_EQ(oFilter, xCPhysicFilter(0x0008, 0x00F0));
    // The preset id is not compared.
    EXPECT_EQ(oFilter, xCPhysicFilter(0x0008, 0x00F0));
    // Going back to no preset changes only the id. The group and mask keep the bits that preset 77
    // gave them.
    oFilter.SetPreset(xCPhysicFilter::c_uNoPreset);
    EXPECT_EQ(oFilter.m_uPresetId, xCPhysicFilter::c_uNoPreset);
    EXPECT_EQ(oFilter.m_uGroup, 0x0008);
    // The manager is global and outlives the test, and a later test registers id 77 again with
    // other bits.
    g_oDefaultPhysicFlagsMgr.Shutdown();
    EXPECT_EQ(g_oDefaultPhysicFlagsMgr.GetFilterPresetCount(), 0u);
    g_oDefaultPhysicFlagsMgr.SetFlagLabel(1, "Ground"_xs);
    EXPECT_EQ(g_oDefaultPhysicFlagsMgr.GetFlagLabel(1), "Ground"_xs);
}

TEST(xPhysicFilterTest, FlagSetsAndColours)
{
    xCPhysicFlagSet oSet;
    // The set has 16 flags, numbered 0 to 15. Index 16 is ignored and does not wrap round to flag
    // 0.
    oSet.SetFlag(16, true);
    EXPECT_EQ(oSet.m_uFlags, 0);
    oSet.SetFlag(15, true);
    // Flag 15 is the highest bit: 1 << 15 = 0x8000.
    EXPECT_EQ(oSet.m_uFlags, 0x8000);
    // A manager of its own keeps this test apart from labels set on the global one, so flag 15
    // still has its generated label.
    xCPhysicFlagsMgr const oMgr;
    EXPECT_EQ(oMgr.GetFlagLabel(15), "Flag 15"_xs);
    xCColor const oNone = oMgr.ComputeColor(0);
    // No flags gives opaque black, not a transparent colour.
    EXPECT_EQ(oNone.m_fA, 1.0f);
    EXPECT_EQ(oNone.m_fR + oNone.m_fG + oNone.m_fB, 0.0f);
    xCColor const oBlue = oMgr.ComputeColor(0x0001);
    EXPECT_EQ(oBlue.m_fB, 1.0f);
    // Red and green share alpha 1: clamped to 1, then halved.
    xCColor const oMix = oMgr.ComputeColor(0x0006);
    EXPECT_FLOAT_EQ(oMix.m_fR, 0.5f);
    EXPECT_FLOAT_EQ(oMix.m_fG, 0.5f);
    EXPECT_FLOAT_EQ(oMix.m_fA, 0.5f);
}

namespace
{
// The values a filter saves, as a loader's tokens with the given values.
void FillLoader(xCTestRecordSerializer& oLoader, std::vector<unsigned long long> const& values, unsigned count)
{
    // This filter only supplies tokens of the right kinds in the right order. Its values are
    // overwritten below.
    xCPhysicFilter oSaved(0x0004, 0x0008);
    xCTestRecordSerializer oSaver(true);
    oSaved.Serialize(oSaver, nullptr);
    std::vector<xCTestRecordSerializer::xSToken> vTokens = oSaver.GetValues();
    // The saved values are a flag for the preset id, the id, the group and the mask. For {0, 4, 8}
    // the indices 0, 1, 2 take tokens 0, 2, 3, which leaves out the id. The count must not exceed
    // the number of values, and a smaller one cuts the stream short.
    for (unsigned i = 0; i < count; ++i)
    {
        // A missing preset id: the group and mask move up one place.
        xCTestRecordSerializer::xSToken oToken = vTokens[values.size() == 3 && i > 0 ? i + 1 : i];
        oToken.m_u64Value = values[i];
        oLoader.Add(oToken);
    }
    oLoader.StartLoading();
}
} // namespace

TEST(xPhysicFilterTest, StoredFormsTakeADefinedPresetAndSkipAnAbsentId)
{
    xCPhysicFilter const oSaved(0x0004, 0x0008);
    xCTestRecordSerializer oSaver(true);
    // Serialize both saves and loads, so it needs an object that is not const.
    xCPhysicFilter oCopy = oSaved;
    ASSERT_TRUE(oCopy.Serialize(oSaver, nullptr));
    std::vector<xCTestRecordSerializer::xSToken> const vSaved = oSaver.GetValues();
    ASSERT_EQ(vSaved.size(), 4u);
    EXPECT_EQ(vSaved[0].m_u64Value, 1u);
    // A save writes the id even when there is no preset. Only a load meets the form without one.
    EXPECT_EQ(vSaved[1].m_u64Value, xCPhysicFilter::c_uNoPreset);
    EXPECT_EQ(vSaved[2].m_u64Value, 0x0004u);
    EXPECT_EQ(vSaved[3].m_u64Value, 0x0008u);

    // The preset's bits differ from the stored 0x0004 and 0x0008, so the result shows which source
    // won. It is registered after the last assertion that could leave the test early, so the
    // Shutdown at the end is reached.
    g_oDefaultPhysicFlagsMgr.AddFilterPreset("Door"_xs, "Door"_xs, 77, 0x0010, 0x0020);
    struct xSCase
    {
        char const* m_szWhat;
        std::vector<unsigned long long> m_vValues;
        unsigned m_uCount;
        xUInt32 m_uPresetBefore;
        bool m_bResult;
        xUInt32 m_uPreset;
        xUInt16 m_uGroup, m_uMask;
    } const aCases[] = {
        {"no preset stored keeps the one it had", {0, 0x0004, 0x0008}, 3, 55, true, 55, 0x0004, 0x0008},
        {"a defined preset wins over the stored values", {1, 77, 0x0004, 0x0008}, 4, 1, true, 77, 0x0010, 0x0020},
        {"an undefined preset keeps the stored values", {1, 99, 0x0004, 0x0008}, 4, 1, true, 99, 0x0004, 0x0008},
        {"a cut after the preset id fails with the id read", {1, 99, 0, 0}, 2, 1, false, 99, 0, 0},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        xCTestRecordSerializer oLoader(false);
        FillLoader(oLoader, c.m_vValues, c.m_uCount);
        xCPhysicFilter oLoaded;
        // The id is set directly and not through SetPreset, so no preset is looked up and the
        // group and mask stay as constructed.
        oLoaded.m_uPresetId = c.m_uPresetBefore;
        EXPECT_EQ(oLoaded.Serialize(oLoader, nullptr), c.m_bResult);
        EXPECT_EQ(oLoaded.m_uPresetId, c.m_uPreset);
        EXPECT_EQ(oLoaded.m_uGroup, c.m_uGroup);
        EXPECT_EQ(oLoaded.m_uMask, c.m_uMask);
    }
    g_oDefaultPhysicFlagsMgr.Shutdown();
}

TEST(xPhysicFilterTest, AFlagSetStoresItsFlagsBetweenTwoIgnoredValues)
{
    xCPhysicFlagSet oSet(0x00F0);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSet.Serialize(oSaver, nullptr));
    std::vector<xCTestRecordSerializer::xSToken> vTokens = oSaver.GetValues();
    ASSERT_EQ(vTokens.size(), 3u);
    EXPECT_EQ(vTokens[0].m_u64Value, 0u);
    EXPECT_EQ(vTokens[1].m_u64Value, 0x00F0u);
    EXPECT_EQ(vTokens[2].m_u64Value, 0u);
    // The outer values become non-zero so that a load which used them would give other flags than
    // 0x8001.
    vTokens[0].m_u64Value = 5;
    vTokens[1].m_u64Value = 0x8001;
    vTokens[2].m_u64Value = 9;
    xCTestRecordSerializer oLoader(false);
    for (xCTestRecordSerializer::xSToken const& rToken : vTokens)
        oLoader.Add(rToken);
    oLoader.StartLoading();
    xCPhysicFlagSet oLoaded;
    EXPECT_TRUE(oLoaded.Serialize(oLoader, nullptr));
    EXPECT_EQ(oLoaded.m_uFlags, 0x8001);
    // The last value is ignored but still read, which keeps whatever follows a flag set in its
    // place.
    EXPECT_TRUE(oLoader.IsAtEnd());
}

namespace
{
// Counts what reaches the implementation's side.
class xCCountingPhysicObject : public xIPhysicObject
{
public:
    // The base version still runs, so the object behaves as it would without the counter.
    void _Activate(bool active) override
    {
        xIPhysicObject::_Activate(active);
        ++m_iActivations;
    }
    void _SetFilter(xCPhysicFilter const& filter) override
    {
        xIPhysicObject::_SetFilter(filter);
        ++m_iFilters;
    }
    int m_iActivations = 0;
    int m_iFilters = 0;
};
} // namespace

TEST(xPhysicFilterTest, OnlyChangesReachAPhysicsObjectsImplementation)
{
    xCCountingPhysicObject oObject;
    oObject.Activate(true);
    EXPECT_EQ(oObject.m_iActivations, 0) << "already active";
    // The first call changes the state and is passed on. The second finds the object inactive
    // already, so the count stays at 1.
    oObject.Activate(false);
    oObject.Activate(false);
    EXPECT_EQ(oObject.m_iActivations, 1);
    EXPECT_FALSE(oObject.IsActive());

    // A new object's filter has group and mask 0, so these bits are equal to it and only the id
    // differs.
    xCPhysicFilter oSameBits(0x0000, 0x0000);
    oSameBits.m_uPresetId = 5;
    oObject.SetFilter(oSameBits);
    EXPECT_EQ(oObject.m_iFilters, 0) << "the preset id alone is no change";
    // The filter was turned down as a whole, so id 5 was not stored either.
    EXPECT_EQ(oObject.GetFilter().m_uPresetId, xCPhysicFilter::c_uNoPreset);
    xCPhysicFilter oOther(0x0002, 0xFFFF);
    oOther.m_uPresetId = 7;
    oObject.SetFilter(oOther);
    EXPECT_EQ(oObject.m_iFilters, 1);
    EXPECT_EQ(oObject.GetFilter().m_uPresetId, 7u) << "the whole filter is copied";
    // DefaultDynamic has group 0x0002 and mask 0xFFFF, and the two compare equal although this
    // filter carries id 7.
    EXPECT_EQ(oObject.GetFilter(), xCPhysicFilter::DefaultDynamic);
}
