// Sprite sheets read from ini files, and the frames of their animations.
#include "Common/Effects/Sprites/xSpriteSheet.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
class xSpriteSheetTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
    }
    // Loads a sheet from the text, written to a file.
    void Load(xCSpriteSheet& sheet, std::string const& text)
    {
        std::string const sPath = Path("sheet.ini");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before LoadFromPath opens it.
        std::ofstream(sPath) << text;
        ASSERT_TRUE(sheet.LoadFromPath(xCTStr<char>(sPath.c_str())));
    }
};
} // namespace

TEST_F(xSpriteSheetTest, NamesAreReadUntilTheFirstGapAndBadFramesAreZero)
{
    xCSpriteSheet oSheet;
    Load(oSheet, "[Animations]\nAnim0Name=walk\nAnim0Start=3\nAnim0End=x7\nAnim2Name=run\nAnim2Start=1\n");
    // Anim1Name is missing, so reading stops there and "run" is not reached although it has a
    // name.
    ASSERT_EQ(oSheet.GetAnims().GetCount(), 1u);
    xCSpriteAnimDef const& rWalk = oSheet.GetAnims().begin()->m_tValue;
    EXPECT_STREQ(rWalk.m_sName.Sz(), "walk");
    EXPECT_EQ(rWalk.m_iStart, 3);
    // The stored end "x7" is no number and becomes 0, not 7.
    EXPECT_EQ(rWalk.m_iEnd, 0);
}

TEST_F(xSpriteSheetTest, TheFirstOfEqualNamesGivesItsRangeAndOtherNamesNothing)
{
    xCSpriteSheet oSheet;
    Load(oSheet, "[Animations]\nAnim0Name=a\nAnim0Start=1\nAnim0End=4\nAnim1Name=a\nAnim1Start=5\nAnim1End=8\n");
    struct xSCase
    {
        char const* m_szName;
        int m_iStart, m_iEnd;
    };
    // Anim0 and Anim1 share the name "a", and the first wins with 1..4 over 5..8. The other names
    // match nothing and keep 0..9, the range of a new definition; "A" fails because case counts.
    for (xSCase const& rCase : {xSCase{"a", 1, 4}, xSCase{"", 0, 9}, xSCase{"b", 0, 9}, xSCase{"A", 0, 9}})
    {
        xCSpriteAnimDef oDef;
        oDef.m_sName = xCTStr<char>(rCase.m_szName);
        // A rate other than the default shows whether ApplySettings touches more than the range.
        oDef.m_fFps = 12.0f;
        oSheet.ApplySettings(oDef);
        EXPECT_EQ(oDef.m_iStart, rCase.m_iStart) << rCase.m_szName;
        EXPECT_EQ(oDef.m_iEnd, rCase.m_iEnd) << rCase.m_szName;
        EXPECT_EQ(oDef.m_fFps, 12.0f);
    }
    oSheet.Unload();
    EXPECT_TRUE(oSheet.GetAnims().IsEmpty());
    EXPECT_TRUE(oSheet.GetPath().IsEmpty());
}

TEST_F(xSpriteSheetTest, AMissingFileIsAnEmptySheet)
{
    xCSpriteSheet oSheet;
    // The load reports success even though no file exists; the caller sees just an empty list.
    EXPECT_TRUE(oSheet.LoadFromPath(xCTStr<char>(Path("none.ini").c_str())));
    EXPECT_TRUE(oSheet.GetAnims().IsEmpty());
}

TEST_F(xSpriteSheetTest, ASheetOfTooManyNamesKeepsTheBound)
{
    std::string sText = "[Animations]\n";
    // The names are numbered without a gap, so only the bound can end the reading.
    for (unsigned i = 0; i < xCSpriteSheet::c_uMaxAnims + 5; ++i)
        sText += "Anim" + std::to_string(i) + "Name=n" + std::to_string(i) + "\n";
    xCSpriteSheet oSheet;
    Load(oSheet, sText);
    EXPECT_EQ(oSheet.GetAnims().GetCount(), xCSpriteSheet::c_uMaxAnims);
}

TEST(xSpriteAnimDefTest, FramesFollowTimeRateAndLooping)
{
    struct xSCase
    {
        int m_iStart, m_iEnd;
        bool m_bLoop;
        float m_fTime;
        float m_fFrame;
        bool m_bFinished;
    };
    // The rows use the default rate, which they fix at 25 frames a second: 0.5 s gives frame 12,
    // and the ten frames 0 to 9 last 10 / 25 = 0.4 s. At 0.41 s frame 10 is held at 9 and the
    // animation is over; a looping one is not finished in any row.
    xSCase const aCases[] = {
        {0, 9, true, 0.5f, 2.0f, false},   // 12 mod 10
        {0, 9, false, 0.41f, 9.0f, true},  // past 0.4 s
        {0, 9, false, 0.39f, 9.0f, false}, // frame 9 of 10, not yet over
        {4, 6, true, 0.2f, 6.0f, false},   // frame 5, mod 3, from 4
        {5, 2, true, 1.0f, 5.0f, false},   // an end below the start shows the start
        {0, 9, true, -1.0f, 0.0f, false},  // before the start
    };
    for (xSCase const& c : aCases)
    {
        xCSpriteAnimDef oDef;
        oDef.m_iStart = c.m_iStart;
        oDef.m_iEnd = c.m_iEnd;
        oDef.m_bLoop = c.m_bLoop;
        EXPECT_EQ(oDef.ComputeOffset(c.m_fTime), c.m_fFrame) << c.m_iStart << ".." << c.m_iEnd << " at " << c.m_fTime;
        EXPECT_EQ(oDef.IsFinished(c.m_fTime), c.m_bFinished) << c.m_iStart << ".." << c.m_iEnd << " at " << c.m_fTime;
    }
}

TEST(xSpriteAnimDefTest, OlderRecordsKeepTheDefaultsOfWhatTheyLack)
{
    // Version 1 ends after the first flag, version 2 adds the name and version 3 the horizontal
    // flip. The values must be added in the order in which Serialize reads them.
    for (int iVersion : {1, 2, 3})
    {
        xCTestRecordSerializer oLoader(false);
        oLoader.AddInt(iVersion);
        oLoader.AddFloat(10.0f);
        oLoader.AddInt(2);
        oLoader.AddInt(5);
        oLoader.AddBool(false);
        if (iVersion > 1)
            oLoader.AddString("idle");
        if (iVersion >= 3)
            oLoader.AddBool(true);
        xCSpriteAnimDef oDef;
        ASSERT_TRUE(oDef.Serialize(oLoader, ""));
        // Fails if a version reads fewer fields than its record holds.
        EXPECT_TRUE(oLoader.IsAtEnd());
        EXPECT_EQ(oDef.m_iEnd, 5);
        EXPECT_STREQ(oDef.m_sName.Sz(), iVersion > 1 ? "idle" : "");
        EXPECT_EQ(oDef.m_bHorizontalFlip, iVersion >= 3);
    }
}
