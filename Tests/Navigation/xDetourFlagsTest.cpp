// The flag labels in folder names, the mixed flag colours, presets on marks,
// the flag set's bits and the stored forms of flag sets and area marks.
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Common/Navigation/Detour/xDetourAreaMark.h"
#include "Common/Navigation/Detour/xDetourFlagSet.h"
#include "Common/Navigation/Detour/xDetourFlags.h"
#include "Common/Navigation/Detour/xDetourTriangleBuilder.h"
#include "Common/Navigation/Game/xDetourAreaMarkGoCpt.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Kernel/Values/xColor4u.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Puts the manager back as the library starts it.
class xDetourFlagsTest : public testing::Test
{
protected:
    // The flag manager is one global object, so a label, colour, visibility or preset set by one
    // test would reach the next. googletest runs this after a failed assertion too. It also
    // rebuilds the labels after the test that shuts the manager down and leaves them empty.
    void TearDown() override
    {
        static char const* const c_aszLabels[] = {"Flag 0", "Flag 1", "Flag 2", "Flag 3", "Flag 4", "Flag 5"};
        // The position in both arrays is the flag's index, and flag i has the bit 1 << i. Red at
        // index 2 is therefore the colour of 0x04, which the colour tests rely on.
        static xCColor const c_acColors[] = {xColors::Blue, xColors::Green,  xColors::Red,
                                             xColors::Cyan, xColors::Purple, xColors::Yellow};
        for (unsigned i = 0; i < c_uDetourFlagsCount; ++i)
        {
            g_oDetourFlagsMgr.SetFlagLabel(i, xCTStr<char>(c_aszLabels[i]));
            g_oDetourFlagsMgr.SetFlagColor(i, c_acColors[i]);
            g_oDetourFlagsMgr.SetFlagVisible(i, true);
        }
        // The drop-down test expects an empty list at its start, so presets must not outlive the
        // test that added them.
        g_oDetourFlagsMgr.m_vAreaFlagsPresets.Clear();
    }
};

// Compares with a tolerance because mixed colours come out of float arithmetic. Alpha is compared
// too, since mixing changes it.
void ExpectColor(xCColor const& actual, xCColor const& expected)
{
    EXPECT_NEAR(actual.m_fR, expected.m_fR, 1e-6f);
    EXPECT_NEAR(actual.m_fG, expected.m_fG, 1e-6f);
    EXPECT_NEAR(actual.m_fB, expected.m_fB, 1e-6f);
    EXPECT_NEAR(actual.m_fA, expected.m_fA, 1e-6f);
}

// The smallest concrete builder. The folder test calls just the inherited
// TryComputeFlagsFromGoFolderName, so Build can stay empty.
class xCFolderBuilder : public xIDetourMeshTileTriangleBuilder
{
public:
    void Build(xCParamInDetourTriangleBuilder&, xCParamOutDetourTriangleBuilder&) override {}
};
} // namespace

TEST_F(xDetourFlagsTest, StartsWithNumberedLabelsAndTheSixColours)
{
    EXPECT_EQ(g_oDetourFlagsMgr.GetFlagLabel(0), "Flag 0");
    EXPECT_EQ(g_oDetourFlagsMgr.GetFlagLabel(5), "Flag 5");
    ExpectColor(g_oDetourFlagsMgr.GetFlagColor(2), xColors::Red);
    ExpectColor(g_oDetourFlagsMgr.GetFlagColor(5), xColors::Yellow);
    EXPECT_TRUE(g_oDetourFlagsMgr.GetFlagVisible(3));

    g_oDetourFlagsMgr.AddAreaFlagsPreset("Door"_xs, "icons/door.png"_xs, 7, 0x02, 0x02);
    // Shutdown drops the labels as well as the presets. The preset added just before makes the
    // check on the empty list meaningful.
    g_oDetourFlagsMgr.Shutdown();
    EXPECT_TRUE(g_oDetourFlagsMgr.GetFlagLabel(0).IsEmpty());
    EXPECT_TRUE(g_oDetourFlagsMgr.GetAreaFlagsPresets().IsEmpty());
}

TEST_F(xDetourFlagsTest, FolderNamesGiveTheFlagsWhoseLabelsTheyHold)
{
    char const* const aszLabels[] = {"Walkable", "Obstructed", "Obstructed 2", "Obstructed 3"};
    for (unsigned i = 0; i < 4; ++i)
        g_oDetourFlagsMgr.SetFlagLabel(i, xCTStr<char>(aszLabels[i]));
    // Flags 4 and 5 get labels that occur in none of the names below. They must not be empty, as
    // an empty label would set its bit in each accepted name.
    g_oDetourFlagsMgr.SetFlagLabel(4, "Unused 4"_xs);
    g_oDetourFlagsMgr.SetFlagLabel(5, "Unused 5"_xs);

    struct xSCase
    {
        char const* m_szName;
        bool m_bAnswer;
        // The byte expected after the call. A refused name leaves it at the 0xAA it started with,
        // while an accepted name replaces it, even when no label matches.
        unsigned char m_uFlags;
    };
    // "Obstructed 2" also holds "Obstructed"; the byte starts cleared.
    xSCase const aCases[] = {
        {"Detour_Obstructed 2", true, 0x06},
        {"Detour_Walkable", true, 0x01},
        {"Detour_", true, 0x00},
        {"Walkable", false, 0xAA},
        {"detour_Walkable", false, 0xAA},
    };
    xCFolderBuilder oBuilder;
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szName);
        // A start value with bits set tells "cleared" from "left alone": "Detour_" ends at 0x00
        // and "Walkable" stays at 0xAA. "Detour_Obstructed 2" holds labels 1 and 2, so it gives
        // 0x02 | 0x04 = 0x06.
        unsigned char uFlags = 0xAA;
        EXPECT_EQ(oBuilder.TryComputeFlagsFromGoFolderName(xCTStr<char>(c.m_szName), uFlags), c.m_bAnswer);
        EXPECT_EQ(uFlags, c.m_uFlags);
    }

    // An empty label occurs in every name.
    g_oDetourFlagsMgr.SetFlagLabel(5, ""_xs);
    unsigned char uFlags = 0;
    EXPECT_TRUE(oBuilder.TryComputeFlagsFromGoFolderName("Detour_Walkable"_xs, uFlags));
    // Flag 0 comes from "Walkable" and flag 5 from the empty label: 0x01 | 0x20 = 0x21.
    EXPECT_EQ(uFlags, 0x21);
}

TEST_F(xDetourFlagsTest, MixedColoursAverageTheSetFlagsAlphaIncluded)
{
    // No set flag gives opaque black, so there is no division by a count of zero to show up in the
    // result.
    ExpectColor(_xDetourComputeColorDefault(0), xCColor(0.0f, 0.0f, 0.0f, 1.0f));
    // Flags 0 and 1 are blue (0, 0, 1) and green (0, 1, 0). Halving their sum gives 0.5 in both
    // channels, and the alpha also ends at 0.5 rather than 1.
    ExpectColor(_xDetourComputeColorDefault(0x03), xCColor(0.0f, 0.5f, 0.5f, 0.5f));
    // Bits 6 and 7 are no flags.
    ExpectColor(g_oDetourFlagsMgr.ComputeColor(0xC3, 0xFF), xCColor(0.0f, 0.5f, 0.5f, 0.5f));
    // The second argument masks the first: 0x03 & 0x01 leaves flag 0, hence plain blue with full
    // alpha.
    ExpectColor(g_oDetourFlagsMgr.ComputeColor(0x03, 0x01), xCColor(0.0f, 0.0f, 1.0f, 1.0f));
    ExpectColor(xCDetourFlagSet(0xFF).ComputeColor(), _xDetourComputeColorDefault(0x3F));

    // The debug drawing's colour: alpha scaled, red in the low byte.
    xCColor4u const oPacked(_xDetourAreaToCol(0x44, 255));
    // 0x44 holds bits 2 and 6. Bit 6 is dropped before the mix, so the result is pure red and not
    // a half-strength red.
    EXPECT_EQ(oPacked.m_u8R, 255);
    EXPECT_EQ(oPacked.m_u8G, 0);
    EXPECT_EQ(oPacked.m_u8B, 0);
    xCColor4u const oHalf(_xDetourAreaToCol(0x04, 51));
    // 51 of 255 is a fifth, which passes through a float alpha and back to a byte, so a difference
    // of one step is allowed.
    EXPECT_NEAR(oHalf.m_u8A, 51, 1);
}

TEST_F(xDetourFlagsTest, PresetsSetFlagsAndMaskOnlyWhenKnown)
{
    // The arguments after the icon are the identifier 7, the flags 0x02 and the mask 0x06. The
    // mark starts with other values, so a copy from the preset can be seen.
    g_oDetourFlagsMgr.AddAreaFlagsPreset("Door"_xs, "icons/door.png"_xs, 7, 0x02, 0x06);
    xCDetourAreaMarkBase oMark;
    oMark.m_u8Flags = 0x01;
    oMark.m_u8FlagsMask = 0x01;

    // An unknown identifier is not stored: the mark ends as custom, 0xFFFFFFFF, and its own flags
    // stay.
    oMark.SetFlagsPresetId(8);
    EXPECT_EQ(oMark.m_uFlagsPresetId, 0xFFFFFFFFu);
    EXPECT_EQ(oMark.m_u8Flags, 0x01);

    oMark.SetFlagsPresetId(7);
    EXPECT_EQ(oMark.m_uFlagsPresetId, 7u);
    EXPECT_EQ(oMark.m_u8Flags, 0x02);
    EXPECT_EQ(oMark.m_u8FlagsMask, 0x06);

    // Custom again: the preset's values stay as the mark's own.
    oMark.SetFlagsPresetId(0xFFFFFFFFu);
    EXPECT_EQ(oMark.m_uFlagsPresetId, 0xFFFFFFFFu);
    EXPECT_EQ(oMark.m_u8Flags, 0x02);
    EXPECT_EQ(oMark.m_u8FlagsMask, 0x06);
}

// The editor's preset drop-down: the manager's presets in order, then the
// custom entry; none at all without presets; an unknown identifier says so.
TEST_F(xDetourFlagsTest, ThePresetDropDownListsThePresetsThenCustom)
{
    xCTVector<xSDetourFlagsPresetEntry> vEntries;
    xDetourListFlagsPresetEntries(vEntries);
    EXPECT_TRUE(vEntries.IsEmpty());

    g_oDetourFlagsMgr.AddAreaFlagsPreset("Door"_xs, "icons/door.png"_xs, 9, 0x02, 0x06);
    // The identifiers are added as 9 and then 7, so the list below shows the order of adding and
    // not a sorted one.
    g_oDetourFlagsMgr.AddAreaFlagsPreset("Hole"_xs, "icons/hole.png"_xs, 7, 0x00, 0x3F);
    xDetourListFlagsPresetEntries(vEntries);
    // Two presets and the custom entry. The assertion stops the test before the indexing below
    // could run past the end.
    ASSERT_EQ(vEntries.GetCount(), 3u);
    EXPECT_EQ(vEntries[0].m_uId, 9u);
    EXPECT_STREQ(vEntries[0].m_sLabel.Sz(), "Door");
    EXPECT_STREQ(vEntries[0].m_sIconPath.Sz(), "icons/door.png");
    EXPECT_EQ(vEntries[1].m_uId, 7u);
    EXPECT_EQ(vEntries[2].m_uId, 0xFFFFFFFFu);
    EXPECT_STREQ(vEntries[2].m_sLabel.Sz(), "Custom");
    EXPECT_STREQ(vEntries[2].m_sIconPath.Sz(), xIcons::UiClear.Sz());
    EXPECT_STREQ(xDetourFlagsPresetEntry(12).m_sLabel.Sz(), "Unknown (12)");

    // The flags are edited only while they are custom.
    xCDetourAreaMarkGoCpt oCpt;
    // A fresh component's mark has no preset and so counts as custom.
    EXPECT_TRUE(oCpt.Ui_AreFlagsEditable());
    oCpt.GrabAreaMark().SetFlagsPresetId(9);
    EXPECT_FALSE(oCpt.Ui_AreFlagsEditable());
}

TEST(xDetourFlagSetTest, BitsStayWithinTheSixFlags)
{
    xCDetourFlagSet oSet;
    oSet.SetFlag(1, true);
    // Bit 8 lies outside the six flags: setting it does nothing, and reading bit 9 below gives
    // false.
    oSet.SetFlag(8, true);
    EXPECT_EQ(oSet.GetFlags(), 0x02);
    EXPECT_TRUE(oSet.GetFlag(1));
    EXPECT_FALSE(oSet.GetFlag(9));
    // The flip stays inside the mask 0x3F: 0x02 ^ 0x3F = 0x3D, with bits 6 and 7 still clear.
    oSet.FlipAllFlags();
    EXPECT_EQ(oSet.GetFlags(), 0x3D);
    // Of 0xC1 only bit 0 is a flag, so 0x3D ^ 0x01 = 0x3C.
    oSet.FlipFlags(xCDetourFlagSet(0xC1));
    EXPECT_EQ(oSet.GetFlags(), 0x3C);
    oSet.SetAllTrue();
    EXPECT_EQ(oSet.GetFlags(), 0x3F);
    oSet.SetFlag(0, false);
    EXPECT_EQ(oSet.GetFlags(), 0x3E);
    oSet.SetAllFalse();
    EXPECT_EQ(oSet.GetFlags(), 0);
    // Stored as given.
    oSet.SetFlags(0xC0);
    // SetFlags does not mask, unlike the calls above. A reader of GetFlags can therefore meet bits
    // 6 and 7 and has to ignore them itself.
    EXPECT_EQ(oSet.GetFlags(), 0xC0);
}

TEST(xDetourFlagSetTest, StoresVersionByteAndSpareFromVersionOne)
{
    xCTestRecordSerializer oSaver(true);
    xCDetourFlagSet oSet(0x05);
    ASSERT_TRUE(oSet.Serialize(oSaver, nullptr));
    // The three tokens are the version, the flag byte and the spare value.
    ASSERT_EQ(oSaver.GetTokens().size(), 3u);
    EXPECT_EQ(oSaver.GetTokens()[0].m_u64Value, 1u);
    EXPECT_EQ(oSaver.GetTokens()[1].m_u64Value, 5u);

    // Version 0 ends after the byte.
    xCTestRecordSerializer oLoader(false);
    oLoader.AddUInt(0);
    // Tokens are read back in the order they are added, so the byte must follow the version. A
    // read of the spare value would find nothing left here.
    oLoader.Add({xCTestRecordSerializer::eUChar, "", 0x21});
    xCDetourFlagSet oRead;
    ASSERT_TRUE(oRead.Serialize(oLoader, nullptr));
    EXPECT_EQ(oRead.GetFlags(), 0x21);
    EXPECT_TRUE(oLoader.IsAtEnd());
}

TEST(xDetourAreaMarkTest, StoredFormRoundTripsAndOldVersionsKeepTheirDefaults)
{
    xCDetourAreaMarkBase oMark;
    oMark.m_b3Box = xCBox3(xCVec3(1.0f, 2.0f, 3.0f), xCVec3(4.0f, 5.0f, 6.0f));
    // The values from here on differ from a new mark's defaults (no preset, mask 0x3F, extended by
    // the radius), so a member that is not stored shows up after loading.
    oMark.m_uFlagsPresetId = 12;
    oMark.m_u8Flags = 0x04;
    oMark.m_u8FlagsMask = 0x0C;
    oMark.m_iPriority = -3;
    oMark.m_bExtendByRadius = false;
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oMark.Serialize(oSaver, nullptr));
    // The same serializer now plays back the tokens it has just recorded.
    oSaver.StartLoading();
    xCDetourAreaMarkBase oRead;
    ASSERT_TRUE(oRead.Serialize(oSaver, nullptr));
    EXPECT_EQ(oRead.m_b3Box, oMark.m_b3Box);
    EXPECT_EQ(oRead.m_uFlagsPresetId, 12u);
    EXPECT_EQ(oRead.m_u8Flags, 0x04);
    EXPECT_EQ(oRead.m_u8FlagsMask, 0x0C);
    EXPECT_EQ(oRead.m_iPriority, -3);
    EXPECT_FALSE(oRead.m_bExtendByRadius);

    // Version 0: box and flags only; the rest keeps its defaults.
    xCTestRecordSerializer oOld(false);
    oOld.AddUInt(0);
    for (float f : {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f})
        oOld.AddFloat(f);
    // The flag set has a version of its own inside the mark: version 1, the byte 0x08 and the
    // spare. The mark's version 0 above does not govern it.
    oOld.AddUInt(1);
    oOld.Add({xCTestRecordSerializer::eUChar, "", 0x08});
    oOld.Add({xCTestRecordSerializer::eUChar, "", 0});
    xCDetourAreaMarkBase oZero;
    ASSERT_TRUE(oZero.Serialize(oOld, nullptr));
    EXPECT_TRUE(oOld.IsAtEnd());
    EXPECT_EQ(oZero.m_u8Flags, 0x08);
    EXPECT_EQ(oZero.m_u8FlagsMask, 0x3F);
    EXPECT_EQ(oZero.m_uFlagsPresetId, 0xFFFFFFFFu);
    EXPECT_TRUE(oZero.m_bExtendByRadius);

    // A version from the future is refused.
    xCTestRecordSerializer oFuture(false);
    oFuture.AddUInt(5);
    xCDetourAreaMarkBase oNone;
    EXPECT_FALSE(oNone.Serialize(oFuture, nullptr));
}

TEST(xDetourAreaMarkTest, WorldBoundsFollowTheTransformAndPriorityOrders)
{
    xCMatrix4 oTransform;
    oTransform.SetTranslation(xCVec3(10.0f, 0.0f, 0.0f));
    xCDetourAreaMarkBase oMark;
    oMark.m_b3Box = xCBox3(xCVec3(-1.0f, 0.0f, -1.0f), xCVec3(1.0f, 2.0f, 1.0f));
    // The mark keeps a pointer to the matrix, so the matrix has to outlive its use by the mark.
    oMark.m_pm4Transform = &oTransform;
    // A mark with a transform does not count as axis aligned, even when that transform merely
    // moves it.
    EXPECT_FALSE(oMark.IsAxisAligned());
    xCBox3 oBounds;
    oMark.ComputeWorldBounds(oBounds);
    // The box from -1 to 1 in x moves by 10 and becomes 9 to 11; y and z stay.
    EXPECT_EQ(oBounds, xCBox3(xCVec3(9.0f, 0.0f, -1.0f), xCVec3(11.0f, 2.0f, 1.0f)));

    xCDetourAreaMarkBase oLater;
    oLater.m_iPriority = 2;
    EXPECT_EQ(xCDetourAreaMarkBase::CompareByPriority(oMark, oLater), -1);
    EXPECT_EQ(xCDetourAreaMarkBase::CompareByPriority(oLater, oMark), 1);
    // Equal priorities compare as 0, as a three-way comparison for sorting needs.
    EXPECT_EQ(xCDetourAreaMarkBase::CompareByPriority(oMark, oMark), 0);
    EXPECT_TRUE(xCDetourAreaMarkBase::HasLessPriority(oMark, oLater));
    EXPECT_FALSE(xCDetourAreaMarkBase::HasLessPriority(oLater, oMark));
}

TEST(xDetourAreaMarkTest, DrawsItsBoxUnderItsTransformInTheWrittenFlagsColour)
{
    xCMatrix4 oTransform;
    oTransform.SetTranslation(xCVec3(0.0f, 0.0f, 5.0f));
    xCDetourAreaMarkBase oMark;
    oMark.m_b3Box = xCBox3(xCVec3(-1.0f), xCVec3(1.0f));
    oMark.m_pm4Transform = &oTransform;
    oMark.m_u8Flags = 0x03;
    // The colour follows flags and mask together: 0x03 & 0x02 = 0x02, so flag 0's blue must not be
    // mixed in.
    oMark.m_u8FlagsMask = 0x02;
    xRenderTest::xCRecordingImRenderer oRenderer;
    // White is none of the flag colours, so the check on green shows that the mark replaces the
    // caller's colour.
    xCImDrawOpt oOptions(xColors::White);
    oMark.DebugDraw(oRenderer, oOptions);
    ASSERT_FALSE(oRenderer.m_aCalls.empty());
    xRenderTest::xSDrawCall const& rCall = oRenderer.m_aCalls.front();
    EXPECT_EQ(rCall.m_sName, "DrawOBox");
    // The box itself stays local; its place in the world goes to the renderer through the matrix.
    EXPECT_EQ(rCall.m_m4Matrix.GetTranslation(), xCVec3(0.0f, 0.0f, 5.0f));
    // Only flag 1 is written: its colour alone.
    ExpectColor(rCall.m_oOpt.m_oColor, xColors::Green);
}
