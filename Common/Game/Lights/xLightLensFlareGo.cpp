// The light lens flare, its shared lens layer, and the lens-flare settings object.
#include "Common/Game/Lights/xLightLensFlareGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Engine/xEngine.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Lights/xBaseLightGo.h"
#include "Common/Game/Lights/xGoCptLight.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xLensRenderLayer.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Windows/xRenderWindow.h"

// Draws a lens flare at a referenced light and manages the one render layer that all registered
// flares share. Registering resolves the light and joins the layer; unregistering or destruction
// leaves it. A global count decides when the layer is created and deleted, and a flag in each
// object keeps that count balanced. While the flare is in use, its pool calls back into the object
// for the light's current position, facing and intensity. The settings object only exposes and
// stores its settings group.
xREGISTER_CLASS(xCLightLensFlareGo);
xREGISTER_CLASS(xCLensFlareSettingsGo);

unsigned g_uLightLensFlareCount = 0;
xCLensRenderLayer* g_pLightLensFlareLayer = nullptr;

// Walks engine, main window, view and pipeline, and gives null as soon as one link is absent, so
// callers must test the result.
xCRenderPipeline* _GetRenderPripeline()
{
    xIEngine const* const pEngine = xIEngine::GetInstance();
    xIRenderWindow const* const pWindow = pEngine ? pEngine->GetMainRenderWindow() : nullptr;
    xCGfxView const* const pView = pWindow ? pWindow->GetGfxView() : nullptr;
    return pView ? pView->GetRenderPipeline() : nullptr;
}

void xCLightLensFlareGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Light lens flare"_xs).Version(1, 0).Icon(xIcons::Light);
    xIGameObject::SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Render());
    meta.SetItemFlags(xSMetaItemFlag::eObsolete, true);
}

xCLightLensFlareGo::xCLightLensFlareGo() : m_oLight(*this, xSGoPtrContext::eDefault)
{
    AddExistingComponent(m_oLensFlare, "Lens flare"_xs);
    // The callback holds a raw pointer to this object. The component that owns the pool is a
    // member, so the two end together.
    m_oLensFlare.GrabPool().SetEmissionCallback(
        xCLensFlareRuntimePool::xTEmissionCallback(this, &xCLightLensFlareGo::_ComputeEmissionParam));
}

// Covers an object destroyed without having been unregistered; otherwise the count would stay too
// high and the layer would never be deleted.
xCLightLensFlareGo::~xCLightLensFlareGo()
{
    if (m_bInLayer)
        _UnregisterFromLayer();
}

bool xCLightLensFlareGo::Serialize(xISerializer& serializer)
{
    return xCGameObject::Serialize(serializer) && m_oLight.Serialize(serializer, nullptr) &&
           serializer.Serialize(static_cast<xISerializable&>(m_oLensFlare), nullptr);
}

void xCLightLensFlareGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    m_oLight._TryToResolve();
    _RegisterToLayer();
}

void xCLightLensFlareGo::OnPostGameRegister()
{
    xCGameObject::OnPostGameRegister();
    m_oLight.SceneChanged();
}

void xCLightLensFlareGo::OnGameUnregister()
{
    // The flare leaves the shared layer while the object is still registered, and the base class
    // is unregistered last, in the reverse order of OnGameRegister.
    _UnregisterFromLayer();
    m_oLight.Unresolve();
    xCGameObject::OnGameUnregister();
}

// Reads the light at each call, so the flare follows a light that moves or changes intensity.
// Without a resolved light the parameters keep the values the caller gave them.
void xCLightLensFlareGo::_ComputeEmissionParam(xSLensFlareEmissionParam& param)
{
    xCBaseLightGo const* const pLight = m_oLight.GetResolved();
    if (!pLight)
        return;
    param.m_v3Position = pLight->GetPos();
    param.m_v3Direction = pLight->GetRot().ComputeAt();
    param.m_fIntensity = pLight->GetLightCpt().GetDiffuseIntensity();
}

// The flag makes a repeated call harmless. With two flares, the first takes the count from 0 to 1
// and creates the layer; the second takes it to 2 and only attaches to it.
void xCLightLensFlareGo::_RegisterToLayer()
{
    if (m_bInLayer)
        return;
    m_bInLayer = true;
    if (g_uLightLensFlareCount++ == 0)
    {
        g_pLightLensFlareLayer = new xCLensRenderLayer();
        // The camera comes from the game of the first flare to register; later flares leave it as
        // it is.
        if (xIGame* const pGame = GetGame())
            g_pLightLensFlareLayer->SetCamera(&pGame->GrabCamera());
        // Tools and tests run without a main window: the layer is shared all the same.
        if (xCRenderPipeline* const pPipeline = _GetRenderPripeline())
        {
            pPipeline->AddLayer(*g_pLightLensFlareLayer);
            // Drawn only once it is in the pipeline's render order.
            pPipeline->_ComputeLayersOrdering();
        }
    }
    m_oLensFlare.SetLayer(g_pLightLensFlareLayer);
}

void xCLightLensFlareGo::_UnregisterFromLayer()
{
    if (!m_bInLayer)
        return;
    m_bInLayer = false;
    // Detached before the count is tested, because the layer may be deleted below and the
    // component must not keep a pointer to it.
    m_oLensFlare.SetLayer(nullptr);
    // With two flares, the first to leave takes the count from 2 to 1 and stops here; the second
    // reaches 0 and takes the layer down.
    if (--g_uLightLensFlareCount != 0)
        return;
    // Out of the pipeline it joined, whichever is the main one now.
    if (xCRenderPipeline* const pPipeline = g_pLightLensFlareLayer->GetPipeline())
        pPipeline->RemoveLayer(*g_pLightLensFlareLayer);
    delete g_pLightLensFlareLayer;
    // Null again, matching the count of 0, so the next registration starts with a new layer.
    g_pLightLensFlareLayer = nullptr;
}

void xCLensFlareSettingsGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Lens flare settings"_xs).Version(1, 0).Icon("Editor/Icon/icon-lens-setting.png"_xs);
    xIGameObject::SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Render());
    xMETA_ATTRIBUTE(oClass, 876548u, m_oSettingsGroup).SetLabel("Settings"_xs);
}

xCLensFlareSettingsGo::xCLensFlareSettingsGo() = default;

bool xCLensFlareSettingsGo::Serialize(xISerializer& serializer)
{
    return xCGameObject::Serialize(serializer) &&
           serializer.Serialize(static_cast<xISerializable&>(m_oSettingsGroup), nullptr);
}
