// The root of the GPU timer tree: built at load as "Root" with no parent,
// timers made under it join it in order and leave it when destroyed, and
// without a result of its own it reports the sum of its children.
#include "Common/Render/Pipeline/xGpuTimer.h"

#include <gtest/gtest.h>

TEST(xGpuTimerRootTest, TheRootIsNamedRootAndGathersTheTimersMadeUnderIt)
{
    xCGpuTimer& rRoot = xCGpuTimer::ms_oRoot;
    EXPECT_EQ(rRoot.GetName(), "Root"_xs);
    EXPECT_EQ(rRoot.GetParent(), nullptr);
    // Nothing of the engine hangs a timer under it.
    unsigned const uBefore = rRoot.GetChildren().GetCount();
    EXPECT_EQ(uBefore, 0u);

    // The root's own measure is kept and put back: other tests may have run frames.
    double const dRootMs = rRoot.m_dResultMs;
    bool const bRootReady = rRoot.m_bResultReady;
    rRoot.m_dResultMs = 0.0;
    rRoot.m_bResultReady = true;
    {
        xCGpuTimer oScene("Scene"_xs, &rRoot);
        xCGpuTimer oUi("Ui"_xs, &rRoot);
        ASSERT_EQ(rRoot.GetChildren().GetCount(), uBefore + 2);
        EXPECT_EQ(rRoot.GetChildren().GetLast(), &oUi);
        EXPECT_EQ(oScene.GetParent(), &rRoot);
        for (xCGpuTimer* pChild : {&oScene, &oUi})
        {
            pChild->m_bResultReady = true;
            pChild->m_dResultMs = pChild == &oScene ? 1.5 : 0.25;
        }
        EXPECT_FLOAT_EQ(rRoot.GetResultRecMs(), 1.75f);
        // A measure of its own stands for the root.
        rRoot.m_dResultMs = 3.0;
        EXPECT_FLOAT_EQ(rRoot.GetResultRecMs(), 3.0f);
        rRoot.m_dResultMs = 0.0;
    }
    EXPECT_EQ(rRoot.GetChildren().GetCount(), uBefore);
    rRoot.m_dResultMs = dRootMs;
    rRoot.m_bResultReady = bRootReady;
}
