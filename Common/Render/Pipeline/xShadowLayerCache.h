// The shadow layers of a pipeline's view layers: the cache that creates
// them (at most four) and keeps the free ones, and the use, the layers lent
// to one view layer for the current frame.
#pragma once

#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Render/Pipeline/xShadowRenderLayer.h"

class xC3dLightBase;
class xCCamera;
class xCGfxView;
class xCRenderLight;
class xCRenderPipeline;
class xIMetaClass;

class xCShadowLayerUse
{
public:
    xCShadowLayerUse() = default;
    xCShadowLayerUse(xCShadowLayerUse const&) = delete;
    xCShadowLayerUse& operator=(xCShadowLayerUse const&) = delete;

    // Each lent layer renders, then its depth texture is decompressed; a
    // texture the back end cannot decompress is a fatal stop.
    void Render(xCRenderPipeline& pipeline, xCGfxView const& view);
    void PostRender(xCRenderPipeline& pipeline, xCGfxView const& view);
    // A caster reaches every lent layer.
    void AddPrimitive(xCDrawPrimitive const& primitive);
    void PostUpdate() {}

    bool IsEmpty() const { return m_oLayers.IsEmpty(); }
    bool IsBusy() const { return m_bBusy; }
    xCTNodeList<xCShadowRenderLayer>& GrabLayers() { return m_oLayers; }
    xCTNodeList<xCShadowRenderLayer> const& GetLayers() const { return m_oLayers; }

private:
    xCTNodeList<xCShadowRenderLayer> m_oLayers;
    bool m_bBusy = false;
};

class xCShadowLayerCache
{
public:
    static constexpr unsigned c_uDefaultMaxLayers = 4;
    // No default map size: each layer computes its own.
    static constexpr unsigned c_uNoMapSize = 0xFFFFFFFFu;

    xCShadowLayerCache() = default;
    xCShadowLayerCache(xCShadowLayerCache const&) = delete;
    xCShadowLayerCache& operator=(xCShadowLayerCache const&) = delete;
    // Deletes the free layers.
    ~xCShadowLayerCache();

    // The first free layer of the factor, else a new one while fewer than
    // the maximum exist, else a free layer of another factor rebuilt for
    // this one; it goes to the front of the use. Null when every layer is lent.
    xCShadowRenderLayer* GetUnusedShadowLayer(xCShadowRenderLayerSpecs const& specs, xCShadowLayerUse& use);
    // Lends the light a layer for this frame and updates it; without one the
    // render light has no shadow (false).
    bool CreateOrDeleteShadowLayer(xCRenderPipeline& pipeline, xC3dLightBase& light, xCRenderLight& renderLight,
                                   xCCamera* camera, xCGfxView const& view, xCShadowLayerUse& use);
    // The use's layers back on the free list, so that the next frame lends
    // each light the layer it had.
    void RecclaimShadowLayers(xCShadowLayerUse& use);
    // Hands changed user data to the free layers.
    void PostUpdate();

    // The class of the layers made from now on (null: xCShadowRenderLayer).
    void SetShadowLayerMetaClass(xIMetaClass* metaClass) { m_pLayerClass = metaClass; }
    xIMetaClass* GetShadowLayerMetaClass() const { return m_pLayerClass; }
    void SetShadowLayerUserData(void* userData)
    {
        m_pUserData = userData;
        m_bUserDataChanged = true;
    }
    void* GetShadowLayerUserData() const { return m_pUserData; }
    // Deletes the free layers; the created count starts again.
    void Dealloc();

    void SetMaxLayers(unsigned count) { m_uMaxLayers = count; }
    unsigned GetMaxLayers() const { return m_uMaxLayers; }
    void SetDefaultMapSize(unsigned size) { m_uDefaultMapSize = size; }
    unsigned GetCreatedCount() const { return m_uCreatedCount; }
    xCTNodeList<xCShadowRenderLayer> const& GetFreeLayers() const { return m_oFree; }

private:
    xCShadowRenderLayer* _NewLayer() const;
    unsigned _MapSize() const { return m_uDefaultMapSize == c_uNoMapSize ? 0u : m_uDefaultMapSize; }

    xIMetaClass* m_pLayerClass = nullptr;
    void* m_pUserData = nullptr;
    bool m_bUserDataChanged = false;
    xCTNodeList<xCShadowRenderLayer> m_oFree;
    unsigned m_uCreatedCount = 0;
    unsigned m_uMaxLayers = c_uDefaultMaxLayers;
    unsigned m_uDefaultMapSize = c_uNoMapSize;
};
