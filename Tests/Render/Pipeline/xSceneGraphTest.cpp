// The scene graph's step: its own scheduler runs only in editor mode, or
// when the editor updates the graph.
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Pipeline/xSceneGraph.h"

#include <gtest/gtest.h>

namespace
{
// Counts its runs, so m_uRuns alone tells whether the graph's own scheduler was stepped.
class xCCountingStep : public xIScheduleStep
{
public:
    xCCountingStep() : xIScheduleStep(0, "count"_xs) {}
    void StepRun(xSTime const&) override { ++m_uRuns; }
    unsigned m_uRuns = 0;
};
} // namespace

TEST(xSceneGraphTest, OwnSchedulerRunsInEditorModeOrFromTheEditor)
{
    xCSceneGraph oGraph;
    EXPECT_EQ(oGraph.GetPriority(), -21000);
    EXPECT_EQ(oGraph.GrabScheduler(), nullptr);
    oGraph.SetEditorMode();
    ASSERT_NE(oGraph.GrabScheduler(), nullptr);
    xCCountingStep oStep;
    oGraph.GrabScheduler()->AddStep(oStep);

    xCScheduler oSceneScheduler;
    oGraph.SetScheduler(&oSceneScheduler);
    xSTime const oTime{};
    // SetScheduler has ended the earlier editor mode, so this step leaves oStep at 0.
    oGraph.StepRun(oTime);
    EXPECT_EQ(oStep.m_uRuns, 0u);
    oGraph.UpdateFromEditor(oTime);
    EXPECT_EQ(oStep.m_uRuns, 1u);

    oGraph.SetEditorMode();
    oGraph.StepRun(oTime);
    EXPECT_EQ(oStep.m_uRuns, 2u);
    // oStep is destroyed before oGraph, being declared later, so it must leave the graph's
    // scheduler first.
    oGraph.GrabScheduler()->RemoveStep(oStep);
}
