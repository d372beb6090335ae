// A render layer that reads other layers of its pipeline: its inputs render
// before it. A bare dependant layer only groups its inputs.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Render/Pipeline/xRenderLayer.h"

class xCDependantRenderLayer : public xIRenderLayer
{
    xMETA_CLASS(xCDependantRenderLayer, xIRenderLayer, 0x0507F533u);

public:
    xCDependantRenderLayer();
    // A copy is a fresh default layer.
    xCDependantRenderLayer(xCDependantRenderLayer const&) : xCDependantRenderLayer() {}
    xCDependantRenderLayer& operator=(xCDependantRenderLayer const&) = delete;

    // Each input gets a level below this layer's own, the first input the
    // lowest, then orders its own inputs in turn. A layer reached again
    // through its own inputs is a cycle: logged, and not followed.
    void ComputeOrdering(xCTBuffer<xIRenderLayer* const> const& layers,
                         xCTBuffer<xUInt32> const& levels) const override;
    // A bare dependant layer only groups its inputs.
    void Render(xCRenderPipeline&, xCGfxView const&) override {}

    // Inputs are not owned and must belong to the same pipeline.
    void AddInputDependency(xIRenderLayer& layer) { m_vInputs.AddCopy(&layer); }
    // The index must exist.
    void ModifyInputDependency(unsigned index, xIRenderLayer& layer) { m_vInputs[index] = &layer; }
    xIRenderLayer* GetInputDependency(unsigned index) const { return m_vInputs[index]; }
    unsigned GetInputDependencyCount() const { return m_vInputs.GetCount(); }

private:
    xCTVector<xIRenderLayer*> m_vInputs;
    // Set while its inputs are being ordered.
    mutable bool m_bOrdering = false;
};
