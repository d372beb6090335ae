// Lending shadow layers to lights for one frame and taking them back.
#include "Common/Render/Pipeline/xShadowLayerCache.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Render/Draw/xRenderLight.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Scene/x3dLightBase.h"

#include <typeinfo>

namespace
{
// The sampler modes of a shadow map whose light lights, or does not light,
// what lies outside the map.
constexpr xSTextureUvClampMode::Type c_eClampLightOutside = xSTextureUvClampMode::Type(2);
constexpr xSTextureUvClampMode::Type c_eClampDarkOutside = xSTextureUvClampMode::Type(3);
} // namespace

void xCShadowLayerUse::Render(xCRenderPipeline& pipeline, xCGfxView const& view)
{
    m_bBusy = true;
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    for (xCShadowRenderLayer& rLayer : m_oLayers)
    {
        rLayer.Render(pipeline, view);
        if (xCTexture* const pTexture = rLayer.GetSurface().m_pTexture.Get())
            if (pModule && !pModule->DecompressDepth(*pTexture))
                xFATAL_STOP();
    }
    m_bBusy = false;
}

void xCShadowLayerUse::PostRender(xCRenderPipeline& pipeline, xCGfxView const& view)
{
    for (xCShadowRenderLayer& rLayer : m_oLayers)
        rLayer.PostRender(pipeline, view);
}

void xCShadowLayerUse::AddPrimitive(xCDrawPrimitive const& primitive)
{
    m_bBusy = true;
    for (xCShadowRenderLayer& rLayer : m_oLayers)
        rLayer.AddObject(primitive);
    m_bBusy = false;
}

xCShadowLayerCache::~xCShadowLayerCache()
{
    Dealloc();
}

void xCShadowLayerCache::Dealloc()
{
    while (xCShadowRenderLayer* const pLayer = m_oFree.GetFirst())
    {
        m_oFree.Remove(*pLayer);
        delete pLayer;
    }
    m_uCreatedCount = 0;
}

xCShadowRenderLayer* xCShadowLayerCache::_NewLayer() const
{
    xIMetaClass const* pClass = m_pLayerClass;
    if (!pClass)
        pClass = xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(xCShadowRenderLayer));
    if (pClass && pClass->CanCreateObjects())
        if (void* const pObject = pClass->CreateObject())
            return static_cast<xCShadowRenderLayer*>(pObject);
    return new xCShadowRenderLayer();
}

xCShadowRenderLayer* xCShadowLayerCache::GetUnusedShadowLayer(xCShadowRenderLayerSpecs const& specs,
                                                              xCShadowLayerUse& use)
{
    xCShadowRenderLayer* pLayer = nullptr;
    for (xCShadowRenderLayer& rFree : m_oFree)
        if (specs.Fit(xCShadowRenderLayerSpecs(rFree.GetSurface().m_uMapSizeFactor)))
        {
            pLayer = &rFree;
            break;
        }
    if (pLayer)
        m_oFree.Remove(*pLayer);
    else if (m_uCreatedCount < m_uMaxLayers)
    {
        pLayer = _NewLayer();
        ++m_uCreatedCount;
        pLayer->OnSetUserDataFromPipeline(m_pUserData);
        pLayer->CreateShadow(_MapSize(), specs);
    }
    else if ((pLayer = m_oFree.GetFirst()) != nullptr)
    {
        // Every layer exists, none of this factor is free: a free one of
        // another factor is rebuilt, so that no factor starves the others.
        m_oFree.Remove(*pLayer);
        pLayer->CreateShadow(_MapSize(), specs);
    }
    if (pLayer)
        use.GrabLayers().AddFirst(*pLayer);
    return pLayer;
}

bool xCShadowLayerCache::CreateOrDeleteShadowLayer(xCRenderPipeline& pipeline, xC3dLightBase& light,
                                                   xCRenderLight& renderLight, xCCamera* camera,
                                                   xCGfxView const& view, xCShadowLayerUse& use)
{
    xCShadowRenderLayer* const pLayer = GetUnusedShadowLayer(xCShadowRenderLayerSpecs(light.m_uShadowMapFactor), use);
    if (!pLayer)
    {
        renderLight.m_pShadow = nullptr;
        renderLight.m_bHasShadow = false;
        return false;
    }
    xCShadowSurface& rSurface = pLayer->GrabSurface();
    if (xCTexture* const pTexture = rSurface.m_pTexture.Get())
    {
        xSTextureUvClampMode::Type const eMode = renderLight.m_bLightOutOfShadow ? c_eClampLightOutside
                                                                                 : c_eClampDarkOutside;
        // A change reinstalls the texture: only when it differs.
        if (pTexture->GetUvClampMode() != eMode)
        {
            xCRscLocker oLock(*pTexture);
            pTexture->SetUvClampMode(eMode);
        }
    }
    pLayer->Setup(camera, &renderLight);
    pLayer->SetOutput(true);
    renderLight.m_pShadow = &rSurface;
    renderLight.m_bHasShadow = true;
    pLayer->Update(pipeline, view);
    return true;
}

void xCShadowLayerCache::RecclaimShadowLayers(xCShadowLayerUse& use)
{
    // Layers were lent to the front of the use: taking them from its back
    // puts the first light's layer first again.
    xCTNodeList<xCShadowRenderLayer>& rLent = use.GrabLayers();
    while (xCShadowRenderLayer* const pLayer = rLent.GetLast())
    {
        rLent.Remove(*pLayer);
        // Casters of a layer that did not render this frame are dropped.
        pLayer->GrabPass().ForceClearObjectLists();
        pLayer->Setup(nullptr, nullptr);
        m_oFree.AddLast(*pLayer);
    }
}

void xCShadowLayerCache::PostUpdate()
{
    if (!m_bUserDataChanged)
        return;
    for (xCShadowRenderLayer& rLayer : m_oFree)
        rLayer.OnSetUserDataFromPipeline(m_pUserData);
    m_bUserDataChanged = false;
}
