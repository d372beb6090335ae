// The scene graph: the container of everything a view can draw, and the
// schedule step that brings it up to date once per frame. In editor mode it
// runs a scheduler of its own for the objects attached to it.
#pragma once

#include "Common/Kernel/Scheduling/xScheduleStep.h"
#include "Common/Kernel/Scheduling/xScheduler.h"

class xCViewRenderLayer;

class xCSceneGraph : public xIScheduleStep
{
public:
    static constexpr int c_iStepPriority = -21000;

    xCSceneGraph();
    xCSceneGraph(xCSceneGraph const&) = delete;
    xCSceneGraph& operator=(xCSceneGraph const&) = delete;

    // Runs the own scheduler in editor mode; otherwise the owner runs the
    // scheduler the graph points at.
    void StepRun(xSTime const& time) override;
    // Runs the own scheduler whatever the mode.
    void UpdateFromEditor(xSTime const& time);

    // Points the scheduler at the graph's own one.
    void SetEditorMode() { m_pScheduler = &m_oOwnScheduler; }
    bool IsEditorMode() const { return m_pScheduler == &m_oOwnScheduler; }
    // Where attached objects register their per-frame steps; null until
    // the owner sets it or editor mode is on.
    xCScheduler* GrabScheduler() const { return m_pScheduler; }
    void SetScheduler(xCScheduler* scheduler) { m_pScheduler = scheduler; }

    // Told by view layers that start or stop drawing this graph.
    void AttachViewRenderLayer(xCViewRenderLayer&) {}
    void DetachViewRenderLayer(xCViewRenderLayer&) {}

private:
    xCScheduler* m_pScheduler = nullptr;
    xCScheduler m_oOwnScheduler;
};
