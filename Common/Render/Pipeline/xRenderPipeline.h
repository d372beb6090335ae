// A render pipeline draws one view: it owns its layers, in the order they
// were added, and keeps the render order computed from the output layers and
// their inputs. Every view owns one.
#pragma once

#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Containers/xPair.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

class xCGfxView;
class xIMetaClass;
class xIRenderLayer;
class xCRenderPass;
class xCSceneGraph;
class xCShadowLayerCache;

class xCRenderPipeline
{
public:
    xCRenderPipeline();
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

    // A name without "." is a pass of any view layer; "layer.pass" the pass
    // of the first layer of that name, or, without such a layer, the pass
    // of the first alternate name equal to the whole name. Null otherwise.
    xCRenderPass* FindRenderPassByName(xCTStr<char> const& name) const;
    // Another name for a pass; duplicates are kept and the first wins.
    void AddAlternatePassName(xCTStr<char> const& name, xCRenderPass& pass);

    // Changes whenever a layer joins or leaves, and differs between any two
    // pipelines ever built: a pass found in a pipeline is still there while
    // its stamp is unchanged.
    xUInt32 GetStamp() const { return m_u32Stamp; }

    // The non-empty layer names in layer order; with the flag only those of
    // view layers.
    void ListLayerNames(xCTVector<xCTString<char>>& names, bool onlyViewLayers) const;
    // Every view layer's "layer.pass" names, in layer order.
    void ListRenderPassNames(xCTVector<xCTString<char>>& names) const;

    // The frame: every layer updates (in layer order), then the layers of
    // the render order render. The order is never recomputed here.
    void Render(xCGfxView& view);
    void _Update(xCGfxView& view);
    void _Render(xCGfxView& view);

    // Rebuilds the render order: inputs before the layers that read them;
    // a layer that is no output and that no output reads is left out.
    void _ComputeLayersOrdering();

    xCTVector<xIRenderLayer*> const& GetLayers() const { return m_vLayers; }
    xCTNodeList<xIRenderLayer> const& GetRenderOrder() const { return m_oRenderOrder; }

    void SetDefaultSceneGraph(xCSceneGraph* graph) { m_pDefaultSceneGraph = graph; }
    xCSceneGraph* GetDefaultSceneGraph() const { return m_pDefaultSceneGraph; }
    xUInt32 GetFrameCounter() const { return m_u32FrameCounter; }

    // The shadow layer cache the view layers share; its post-update runs
    // after every layer updated.
    xCShadowLayerCache& GrabShadowLayerCache() { return *m_pShadowCache; }
    xCShadowLayerCache const& GetShadowLayerCache() const { return *m_pShadowCache; }

private:
    xCSceneGraph* m_pDefaultSceneGraph = nullptr;
    xCTVector<xIRenderLayer*> m_vLayers;
    xCTNodeList<xIRenderLayer> m_oRenderOrder;
    xUInt32 m_u32FrameCounter = 0;
    xUInt32 m_u32Stamp;
    xCTVector<xCTPair<xCTString<char>, xCRenderPass*>> m_voAlternatePassNames;
    // Owned; destroyed after the layers, which give back what they borrowed.
    xCShadowLayerCache* m_pShadowCache;
};
