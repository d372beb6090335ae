// Lumel maps start zeroed and count their valid lumels; the baker's own random
// stream replays lrand48's draws for a seed.
#include "Common/Render/Lightmap/xLmLumelMap.h"
#include "Common/Render/Lightmap/xLmRandom48.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Checks the lumel grid by its size, initial contents and row-by-row layout, and the random stream
// by running it in step with the C library's generator.
TEST(xLmLumelMapTest, EmptyMapsHaveNoLumelsAndCountNone)
{
    struct
    {
        int m_iWidth;
        int m_iHeight;
    } const aCases[] = {{0, 0}, {0, 5}, {5, 0}, {-3, 4}};
    // A zero or negative side leaves the map empty: -3 by 4 must give 0 lumels, not -12 turned
    // into a huge unsigned count.
    for (auto const& c : aCases)
    {
        xCLmLumelMap const oMap(c.m_iWidth, c.m_iHeight);
        EXPECT_EQ(oMap.m_voLumels.GetCount(), 0u) << c.m_iWidth << "x" << c.m_iHeight;
        EXPECT_EQ(oMap.ComputeValidLumelsCount(), 0u);
    }
    EXPECT_EQ(xCLmLumelMap().ComputeValidLumelsCount(), 0u);
}

TEST(xLmLumelMapTest, NewLumelsAreZeroedAndOnlyValidOnesCount)
{
    xCLmLumelMap oMap(3, 2);
    ASSERT_EQ(oMap.m_voLumels.GetCount(), 6u);
    for (xCLmLumel const& oLumel : oMap.m_voLumels)
    {
        EXPECT_FALSE(oLumel.m_bValid);
        EXPECT_EQ(oLumel.m_v3Position, xCVec3::Null);
        EXPECT_EQ(oLumel.m_v3Normal, xCVec3::Null);
        EXPECT_EQ(oLumel.m_cColor, xCColor(0.0f, 0.0f, 0.0f, 0.0f));
    }
    // Lumels lie row by row, so with a width of 3 the lumel (2, 1) is index 1 * 3 + 2 = 5 and (0,
    // 1) is index 3.
    oMap.Get(2, 1).m_bValid = true;
    oMap.Get(0, 1).m_bValid = true;
    EXPECT_TRUE(oMap.m_voLumels[5].m_bValid);
    EXPECT_TRUE(oMap.m_voLumels[3].m_bValid);
    EXPECT_EQ(oMap.ComputeValidLumelsCount(), 2u);
}

TEST(xLmRandom48Test, ReplaysTheSystemGeneratorForASeed)
{
    for (xInt32 iSeed : {0, 1, 12345, -7})
    {
        xCLmRandom48 oStream(iSeed);
        // srand48 sets process-wide state, so it is called again for each seed right before the
        // draws, and both generators then advance one step per comparison.
        srand48(iSeed);
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(oStream.Draw(), xInt32(lrand48())) << iSeed << " draw " << i;
    }
    xCLmRandom48 oCentered;
    for (int i = 0; i < 1000; ++i)
    {
        // The range is half-open: -0.5 may come up, 0.5 may not.
        float const f = oCentered.DrawCentered();
        ASSERT_GE(f, -0.5f);
        ASSERT_LT(f, 0.5f);
    }
}
