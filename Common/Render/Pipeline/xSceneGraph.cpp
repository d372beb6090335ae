// The scene graph's frame step.
#include "Common/Render/Pipeline/xSceneGraph.h"

xCSceneGraph::xCSceneGraph() : xIScheduleStep(c_iStepPriority, "Schedule step"_xs) {}

void xCSceneGraph::StepRun(xSTime const& time)
{
    // Outside editor mode the owner runs the scheduler, so running it here too would step its
    // objects twice.
    if (IsEditorMode())
        m_oOwnScheduler.Run(time);
}

void xCSceneGraph::UpdateFromEditor(xSTime const& time) { m_oOwnScheduler.Run(time); }
