// Filters compare by group and mask, take presets by id, and flag colours mix
// with clamping.
#include "Common/Physics/Bullet/xBulletPhysicModule.h"
#include "Common/Physics/World/xPhysicFilter.h"
#include "Common/Physics/World/xPhysicFlagsMgr.h"

#include <gtest/gtest.h>

TEST(xPhysicFilterTest, PresetsAndEquality)
{
    xCPhysicFilter oFilter(0x0001, 0x0002);
    EXPECT_EQ(oFilter.m_uPresetId, xCPhysicFilter::c_uNoPreset);
    g_oDefaultPhysicFlagsMgr.AddFilterPreset("Wall"_xs, "Wall"_xs, 77, 0x0008, 0x00F0);
    oFilter.SetPreset(78);
    EXPECT_EQ(oFilter, xCPhysicFilter(0x0001, 0x0002));
    oFilter.SetPreset(77);
    EXPECT_EQ(oFilter.m_uPresetId, 77u);
    EXPECT_EQ(oFilter, xCPhysicFilter(0x0008, 0x00F0));
    // The preset id is not compared.
    EXPECT_EQ(oFilter, xCPhysicFilter(0x0008, 0x00F0));
    oFilter.SetPreset(xCPhysicFilter::c_uNoPreset);
    EXPECT_EQ(oFilter.m_uPresetId, xCPhysicFilter::c_uNoPreset);
    EXPECT_EQ(oFilter.m_uGroup, 0x0008);
    g_oDefaultPhysicFlagsMgr.Shutdown();
    EXPECT_EQ(g_oDefaultPhysicFlagsMgr.GetFilterPresetCount(), 0u);
    g_oDefaultPhysicFlagsMgr.SetFlagLabel(1, "Ground"_xs);
    EXPECT_EQ(g_oDefaultPhysicFlagsMgr.GetFlagLabel(1), "Ground"_xs);
}

TEST(xPhysicFilterTest, FlagSetsAndColours)
{
    xCPhysicFlagSet oSet;
    oSet.SetFlag(16, true);
    EXPECT_EQ(oSet.m_uFlags, 0);
    oSet.SetFlag(15, true);
    EXPECT_EQ(oSet.m_uFlags, 0x8000);
    xCPhysicFlagsMgr const oMgr;
    EXPECT_EQ(oMgr.GetFlagLabel(15), "Flag 15"_xs);
    xCColor const oNone = oMgr.ComputeColor(0);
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
