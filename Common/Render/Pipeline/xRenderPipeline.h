// A render pipeline draws one view: it owns its layers, in the order they
// were added, and keeps the render order computed from the output layers and
// their inputs. Every view owns one.
#pragma once

#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

class xIMetaClass;
class xIRenderLayer;
class xCSceneGraph;

class xCRenderPipeline
{
public:
    xCRenderPipeline() = default;
    xCRenderPipeline(xCRenderPipeline const&) = delete;
    xCRenderPipeline& operator=(xCRenderPipeline const&) = delete;
    // Destroys every layer still in it.
    virtual ~xCRenderPipeline();

    // Appends the layer, gives it this pipeline, then tells it; the pipeline owns it.
    void AddLayer(xIRenderLayer& layer);
    // Tells the layer, takes the pipeline back from it and removes it; the
    // caller owns it again. The render order is left to be recomputed.
    void RemoveLayer(xIRenderLayer& layer);
    // The first layer whose name equals the text exactly, else null.
    xIRenderLayer* FindLayerByName(xCTStr<char> const& name) const;
    // The first layer whose meta class is exactly that one, else null.
    xIRenderLayer* FindLayerByType(xIMetaClass const& metaClass) const;

    // Rebuilds the render order: inputs before the layers that read them;
    // a layer that is no output and that no output reads is left out.
    void _ComputeLayersOrdering();

    xCTVector<xIRenderLayer*> const& GetLayers() const { return m_vLayers; }
    xCTNodeList<xIRenderLayer> const& GetRenderOrder() const { return m_oRenderOrder; }

    void SetDefaultSceneGraph(xCSceneGraph* graph) { m_pDefaultSceneGraph = graph; }
    xCSceneGraph* GetDefaultSceneGraph() const { return m_pDefaultSceneGraph; }
    xUInt32 GetFrameCounter() const { return m_u32FrameCounter; }

private:
    xCSceneGraph* m_pDefaultSceneGraph = nullptr;
    xCTVector<xIRenderLayer*> m_vLayers;
    xCTNodeList<xIRenderLayer> m_oRenderOrder;
    xUInt32 m_u32FrameCounter = 0;
};
