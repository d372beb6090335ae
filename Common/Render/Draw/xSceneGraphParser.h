// The scene-graph parser: what a view layer's 3-D objects insert their draw
// primitives into. It routes each primitive to the pass its material forces
// or offers it to the auto passes in order, culling it first; it may serve
// the passes of several layers.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Render/Draw/xDrawPrimitiveHandler.h"

class xCRenderPass;
class xCRenderPipeline;
class xCShadowLayerUse;
class xCViewRenderLayer;
class xIMetaClass;
class xIRenderCuller;

class xCSceneGraphParser : public xIDrawPrimitiveHandler
{
    xMETA_CLASS(xCSceneGraphParser, xCNullClass, 0x0D02CABEu);

public:
    xCSceneGraphParser() = default;
    // A copy is a fresh parser.
    xCSceneGraphParser(xCSceneGraphParser const&) : xCSceneGraphParser() {}
    xCSceneGraphParser& operator=(xCSceneGraphParser const&) = delete;

    // Casters first reach the shadow layers, unculled; then the forced
    // pass (dropped when it is another layer's and the parser is bound) or
    // the accepting auto passes, each until an exclusive one took it.
    bool _InsertPrimitive(xCDrawPrimitive const& primitive) override;
    xCRenderLightConfig const* GetLightConfig() const override { return m_pLightConfig; }
    xCMaterial* GetErrorMaterial() const override { return m_pErrorMaterial; }
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;

    // At the front or the end; a pass of another layer unbinds the parser.
    void RegisterAutoPass(xCRenderPass& pass, bool atFront);
    xCTVector<xCRenderPass*> const& GetAutoPasses() const { return m_vAutoPasses; }

    // Null when it serves the passes of several layers.
    xCViewRenderLayer* GetLayer() const { return m_pLayer; }
    void SetLayer(xCViewRenderLayer* layer) { m_pLayer = layer; }
    void SetLightConfig(xCRenderLightConfig const* config) { m_pLightConfig = config; }
    void SetErrorMaterial(xCMaterial* material) { m_pErrorMaterial = material; }
    xCRenderPipeline* GetPipeline() const { return m_pPipeline; }
    void SetPipeline(xCRenderPipeline* pipeline) { m_pPipeline = pipeline; }
    // Null culls nothing.
    xIRenderCuller* GetCuller() const { return m_pCuller; }
    void SetCuller(xIRenderCuller* culler) { m_pCuller = culler; }
    // The shadow layers that casters reach, null for none.
    void SetShadowLayerUse(xCShadowLayerUse* use) { m_pShadowUse = use; }
    xCShadowLayerUse* GetShadowLayerUse() const { return m_pShadowUse; }

private:
    bool _IsCulled(xCDrawPrimitive const& primitive) const;

    xCViewRenderLayer* m_pLayer = nullptr;
    xCShadowLayerUse* m_pShadowUse = nullptr;
    xCRenderLightConfig const* m_pLightConfig = nullptr;
    xCMaterial* m_pErrorMaterial = nullptr;
    xCRenderPipeline* m_pPipeline = nullptr;
    xIRenderCuller* m_pCuller = nullptr;
    xCTVector<xCRenderPass*> m_vAutoPasses;
};
