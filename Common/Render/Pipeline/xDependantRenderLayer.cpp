// The dependant layer's ordering rule.
#include "Common/Render/Pipeline/xDependantRenderLayer.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"

xREGISTER_CLASS(xCDependantRenderLayer);

namespace
{
unsigned FindLayer(xCTBuffer<xIRenderLayer* const> const& layers, xIRenderLayer const* layer)
{
    for (unsigned i = 0; i < layers.GetCount(); ++i)
        if (layers[i] == layer)
            return i;
    return xCt::uMax;
}
} // namespace

xCDependantRenderLayer::xCDependantRenderLayer() { SetName("Render layer"_xs); }

void xCDependantRenderLayer::ComputeOrdering(xCTBuffer<xIRenderLayer* const> const& layers,
                                             xCTBuffer<xUInt32> const& levels) const
{
    if (m_bOrdering)
    {
        xLog(xSLogLevel::Error, "xDependantRenderLayer", "the layer \"%s\" is an input of itself: cycle not followed",
             GetName().Sz());
        return;
    }
    unsigned const uSelf = FindLayer(layers, this);
    if (uSelf == xCt::uMax)
        return;
    xUInt32 const u32Count = m_vInputs.GetCount();
    for (xUInt32 i = 0; i < u32Count; ++i)
    {
        unsigned const uInput = FindLayer(layers, m_vInputs[i]);
        if (uInput == xCt::uMax)
            continue;
        // Unsigned on purpose: levels only go down from all ones.
        xUInt32 const u32Level = levels[uSelf] + i - 1u - u32Count;
        if (u32Level < levels[uInput])
            levels[uInput] = u32Level;
    }
    // An input outside the pipeline may be destroyed already: only the
    // pipeline's own layers are asked (one outside would order nothing).
    m_bOrdering = true;
    for (xIRenderLayer* const pInput : m_vInputs)
        if (FindLayer(layers, pInput) != xCt::uMax)
            pInput->ComputeOrdering(layers, levels);
    m_bOrdering = false;
}
