// The outline pass and its scene context: volume placement, the mask handed
// to the post effect and the eased outline strength.
#include "Game/Render/xKmOutlineBlit.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/UI/xUIWindow.h"
#include "Common/Render/Scene/xGraphic3dObject.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderCompileParam.h"
#include "Common/Render/Shading/xShaderUserUniforms.h"
#include "Game/App/xKmGame.h"
#include "Game/Scene/xKmGameScene.h"

#include <cmath>

// Turns the lights of a scene into a mask that tells the post effect where outlines show, and
// works out how strongly they show. After each game update the scene context has Process collect
// lights and the hero's own volume into a fixed set of slots and attach them to a private scene
// graph. Render later draws that graph and hands the resulting texture to the game. The context
// moves a linear fade up or down by whether a slot was filled, then eases it into the outline
// force. Nothing is placed until Initialize has succeeded, and settings for single lights sit in a
// vector sorted by light address.
xREGISTER_CLASS(xCOutlineBlitSceneContext);

// The first pass to initialize takes this and later ones do not displace it. Only the pass it
// points to clears it, in Shutdown; it owns nothing.
xCKmOutlineBlit* g_pCurrentBlit = nullptr;

// Twelve slots, each a 3-D object on a node of its own under the root of a
// graph of the pass's own; the words ahead are kept zero.
struct _xSKmOutlineBlitData
{
    // The graph destroys what its root still holds: the placed slots, which
    // are members here, come off it first. Then the graph, the nodes and the
    // objects go, each array from its last.
    ~_xSKmOutlineBlitData()
    {
        // A slot without a parent was not placed or was already taken off by CleanSceneGraph, so
        // it is passed over.
        for (unsigned u = 0; u < xCKmOutlineBlit::c_uSlotCount; ++u)
            if (m_aoNodes[u].GetParent())
            {
                m_aoNodes[u].DetachObject(m_aoObjects[u]);
                m_oGraph.GrabRootNode().DetachChild(m_aoNodes[u]);
            }
    }
    xUInt32 m_au32Words[xCKmOutlineBlit::c_uSlotCount] = {};
    xCGraphic3dObject m_aoObjects[xCKmOutlineBlit::c_uSlotCount];
    xCBasic3dGraphNode m_aoNodes[xCKmOutlineBlit::c_uSlotCount];
    // Declared last so that it is destroyed first; moved above the nodes, it would outlive them.
    xCSceneGraph m_oGraph;
};

namespace
{
constexpr char c_szTag[] = "xKmOutlineBlit";
xCResourceRef const c_rrOmniVolume("PostFx"_xs, "OmniLight.fbx"_xs, nullptr);
xCResourceRef const c_rrSpotVolume("PostFx"_xs, "SpotLight.fbx"_xs, nullptr);

xCTResourcePtr<xCTexture> BuiltIn(xIRenderModule::EBuiltInTexture texture)
{
    xIRenderModule const* const pModule = xIRenderModule::GetInstance();
    return pModule ? pModule->GetBuiltInTexture(texture) : xCTResourcePtr<xCTexture>();
}
// A volume the data lacks is said once and left out: its slots draw nothing.
xCTResourcePtr<xCGeometry> RequestVolume(xCResourceRef const& reference)
{
    xCArchiveManager* const pArchives = g_oLibraryManager.GetArchiveManager();
    // The archive is asked first, so a missing volume gives an empty pointer instead of a request
    // that cannot be met.
    if (pArchives && pArchives->FindArchiveEntry(reference))
        return xCGeometry::Request(reference, xCRscRequest::Default);
    // One flag serves both volumes and every pass: if both are missing, only the first is
    // reported.
    static bool s_bLogged = false;
    if (!s_bLogged)
        xLogText(xSLogLevel::Warn, c_szTag, "the data has no outline volumes: lights reveal no outline");
    s_bLogged = true;
    return xCTResourcePtr<xCGeometry>();
}
} // namespace

xCSceneGraph* xCKmOutlineBlit::GetSceneGraph() const { return m_pData ? &m_pData->m_oGraph : nullptr; }

// Undoes the attaching at the end of Process. It relies on m_uUsedSlots still being the number of
// slots attached there, so nothing else may change that count in between. Dropping the geometry
// also releases the slots' hold on the volumes.
void xCKmOutlineBlit::CleanSceneGraph()
{
    if (m_pData)
        for (unsigned u = 0; u < m_uUsedSlots; ++u)
        {
            m_pData->m_aoNodes[u].DetachObject(m_pData->m_aoObjects[u]);
            m_pData->m_oGraph.GrabRootNode().DetachChild(m_pData->m_aoNodes[u]);
            m_pData->m_aoObjects[u].SetGeometry(xCTResourcePtr<xCGeometry>());
        }
    m_uUsedSlots = 0;
}

// The last step of Initialize and the only place that sets m_bInitialized, so a failure before it
// keeps Process from placing anything.
void xCKmOutlineBlit::_InitializeSlots()
{
    if (!m_pData)
        m_pData = new _xSKmOutlineBlitData();
    m_oOverride.m_pMaterial = m_pMaterial;
    m_uUsedSlots = 0;
    m_bInitialized = true;
    if (!g_pCurrentBlit)
        g_pCurrentBlit = this;
}

// Does nothing once it has succeeded. A lost context leaves m_bInitializePending set, and Process
// calls again each time until the context is back; a shader without the texture parameter leaves
// it clear, so Process does not retry.
void xCKmOutlineBlit::Initialize()
{
    if (m_bInitialized)
        return;
    // Without a renderer there is no shader to ask and nothing to draw.
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    if (!pModule)
        return;
    // No context: no shader can be built to ask; the first frame after the
    // restore does it.
    m_bInitializePending = pModule->IsHardwareContextLost();
    if (m_bInitializePending)
        return;
    m_pMaterial = xCMaterial::Request(c_rrDynamicResourceRef, xCRscRequest::DefaultMaterial);
    xCMaterial* const pMaterial = m_pMaterial.Get();
    if (pMaterial)
        pMaterial->SetShaderName("u_DiffuseVxColor"_xs);
    if (!pMaterial || !pMaterial->IsParameterPresentInShader(c_uDiffuseTexture, xCShaderCompileParam()))
    {
        xLogText(xSLogLevel::Warn, c_szTag, "the outline volumes' shader has no \"u_diffuse\": no outline is drawn");
        m_pMaterial.Release();
        return;
    }
    pMaterial->GrabParams().AddParamTexture(c_uDiffuseTexture);
    pMaterial->GrabParams().SetParamTexture(c_uDiffuseTexture.GetId(), BuiltIn(xIRenderModule::eTextureWhite));
    // Additive volumes can be drawn in any order with the same sum, so the slots need no sorting.
    pMaterial->SetAlphaMode(xCMaterial::AlphaMode::Additive);
    // With both faces drawn, a volume still covers the picture when the camera stands inside it.
    pMaterial->SetFaceCulling(xSFaceCulling::eNone);
    m_pOmniVolume = RequestVolume(c_rrOmniVolume);
    m_pSpotVolume = RequestVolume(c_rrSpotVolume);
    _InitializeSlots();
}

void xCKmOutlineBlit::Shutdown()
{
    // Cleared even if the pass was not initialized, so a later Process does not bring it back to
    // life.
    m_bInitializePending = false;
    if (!m_bInitialized)
        return;
    // Must run before the delete, as it reaches the nodes through m_pData.
    CleanSceneGraph();
    delete m_pData;
    m_pData = nullptr;
    m_oOverride.m_pMaterial.Release();
    m_pMaterial.Release();
    m_pOmniVolume.Release();
    m_pSpotVolume.Release();
    m_bInitialized = false;
    if (g_pCurrentBlit == this)
        g_pCurrentBlit = nullptr;
}

void xCKmOutlineBlit::GameStart(xCKmGame& game)
{
    // Render needs this pointer both to draw and to pass on the mask; before this call it does
    // neither.
    m_pGame = &game;
    Initialize();
}

// Only stores the choice; the game receives it at the next Render. eNone changes the kind and
// leaves the texture alone.
void xCKmOutlineBlit::SetMask(EMask kind)
{
    m_eMask = kind;
    if (kind == EMask::eWhite)
        m_pMask = BuiltIn(xIRenderModule::eTextureWhite);
    else if (kind == EMask::eBlack)
        m_pMask = BuiltIn(xIRenderModule::eTextureBlack);
}

bool xCKmOutlineBlit::_Place(unsigned limit, bool spot, xCVec3 const& position, xCQuaternion const& rotation,
                             xCVec3 const& scale)
{
    // The limit is how the hero's slot stays free: lights pass 11 of the 12 slots when there is a
    // hero volume, the hero passes 12. With 14 lights the first 11 are placed, 3 are dropped and
    // the hero gets index 11.
    if (m_uUsedSlots >= limit)
    {
        // More volumes than slots: the rest are counted, and said once.
        if (m_uDroppedVolumes++ == 0)
            xLog(xSLogLevel::Warn, c_szTag, "more outline volumes than the %u slots: the rest are not drawn",
                 c_uSlotCount);
        return false;
    }
    xSKmOutlineSlot& rSlot = m_aoSlots[m_uUsedSlots++];
    rSlot.m_bSpot = spot;
    rSlot.m_vPosition = position;
    rSlot.m_qRotation = rotation;
    rSlot.m_vScale = scale;
    return true;
}

// Works in two stages: it first describes the volumes in m_aoSlots, then attaches one node for
// each. The returned count is what PostGameUpdate takes as the outline being active.
unsigned xCKmOutlineBlit::Process(xCKmGameScene& scene, xCTBuffer<xCGameObject* const> const& objects)
{
    CleanSceneGraph();
    if (m_bInitializePending)
        Initialize();
    if (!m_bInitialized)
        return 0;
    xIKmSceneHero* const pHero = scene.GetHero();
    xIKmSceneGameSettings* const pSettings = scene.GetGameSettings();
    // The hero's volume keeps the last slot whatever the lights take.
    bool const bHeroVolume = pHero && pSettings;
    unsigned const uLightSlots = bHeroVolume ? c_uSlotCount - 1 : c_uSlotCount;
    for (xCGameObject* pObject : objects)
    {
        if (!pObject || !pObject->IsVisible())
            continue;
        // The ids are compared exactly, so a class derived from these lights with an id of its own
        // is skipped. The casts below depend on this test.
        xUInt32 const uClass = pObject->GetClassId();
        bool const bSpot = uClass == xCSpotLightGo::c_u32MetaClassId;
        if (!bSpot && uClass != xCOmniLightGo::c_u32MetaClassId)
            continue;
        xCBaseLightGo const& rLight = static_cast<xCBaseLightGo const&>(*pObject);
        if (!rLight.IsCameraEnabled() || !rLight.GetLightCpt().GetForceRenderLayerName().IsEmpty())
            continue;
        xCVec3 vPosition = rLight.GetPos();
        // A light's own settings may replace its position, and the offset is added either way:
        // position (1, 0, 0) with offset (0, 2, 0) gives (1, 2, 0).
        if (xCKmOutlineBlitSettings const* const pOwn = FindSettings(rLight))
        {
            if (!pOwn->m_bEnabled)
                continue;
            if (pOwn->m_bUsePosition)
                vPosition = pOwn->m_vPosition;
            vPosition += pOwn->m_vOffset;
            // A radius of its own makes even a spot light a plain sphere, ignoring its angle,
            // distance and rotation.
            if (pOwn->m_bUseRadius)
            {
                _Place(uLightSlots, false, vPosition, xCQuaternion::Identity,
                       xCVec3(pOwn->m_fRadius, pOwn->m_fRadius, pOwn->m_fRadius));
                continue;
            }
        }
        xCVec3 vScale;
        xCQuaternion qRotation = xCQuaternion::Identity;
        if (bSpot)
        {
            xCSpotLightGo const& rSpot = static_cast<xCSpotLightGo const&>(rLight);
            float const fDistance = static_cast<xCGoCptSpotLight const&>(rSpot.GetLightCpt()).GetDistance();
            // The angle is in radians, as std::tan expects. Distance 10 and an angle of pi/4 give
            // a width of 10 and a scale of (10, 10, 5).
            float const fWidth = fDistance * std::tan(rSpot.GetAngleMax());
            vScale = xCVec3(fWidth, fWidth, 0.5f * fDistance);
            qRotation = rSpot.GetRot();
        }
        else
        {
            float const fRadius = static_cast<xCGoCptOmniLight const&>(rLight.GetLightCpt()).GetRadius();
            vScale = xCVec3(fRadius, fRadius, fRadius);
        }
        _Place(uLightSlots, bSpot, vPosition, qRotation, vScale);
    }
    if (bHeroVolume)
    {
        if (pHero->GetRequiresOutline())
        {
            // The revealed sphere is the hand light's radius times the oversize factor: 2 times
            // 1.5 gives 3. A product of 0 takes no slot.
            float const fRadius = pHero->GetHandLightRadius() * pSettings->GetHandLightRevealOverSize();
            if (fRadius != 0.0f)
                _Place(c_uSlotCount, false, pHero->GetHandLightPosition(), xCQuaternion::Identity, xCVec3(fRadius, fRadius, fRadius));
        }
        else
        {
            // Otherwise a standing volume surrounds the hero, centred 1 above the scene position
            // and three times as tall as wide: size 0.5 gives a scale of (0.5, 1.5, 0.5).
            float const fSize = pSettings->GetHandLightPermanentSize();
            if (fSize != 0.0f)
                _Place(c_uSlotCount, false, pHero->GetScenePosition() + xCVec3(0.0f, 1.0f, 0.0f), xCQuaternion::Identity,
                       xCVec3(fSize, 3.0f * fSize, fSize));
        }
    }
    for (unsigned u = 0; u < m_uUsedSlots; ++u)
    {
        xSKmOutlineSlot const& rSlot = m_aoSlots[u];
        xCGraphic3dObject& rObject = m_pData->m_aoObjects[u];
        xCBasic3dGraphNode& rNode = m_pData->m_aoNodes[u];
        rObject.SetGeometry(rSlot.m_bSpot ? m_pSpotVolume : m_pOmniVolume);
        // All slots point at the one override, so they share the material set in _InitializeSlots.
        rObject.GrabOverrides().SetAll(&m_oOverride);
        rNode.SetTranslation(rSlot.m_vPosition);
        rNode.SetRotation(rSlot.m_qRotation);
        rNode.SetScale(rSlot.m_vScale);
        rNode.AttachObject(rObject);
        m_pData->m_oGraph.GrabRootNode().AttachChild(rNode);
    }
    // Render does not draw without slots, so the texture of an earlier frame would otherwise be
    // handed on as the mask.
    if (m_uUsedSlots == 0)
        SetMask(EMask::eBlack);
    return m_uUsedSlots;
}

// Drawing needs a filled slot, a view with a pipeline and a game; handing over needs only the
// game, so with no slot filled the mask chosen by SetMask still gets through.
void xCKmOutlineBlit::Render(xCViewRenderLayer& layer, xCTResourcePtr<xCGfxView> const& view)
{
    xCGfxView* const pView = view.Get();
    if (m_uUsedSlots > 0 && m_pData && pView && pView->GetRenderPipeline() && m_pGame)
    {
        // The layer is given the address of this member, so the camera is refreshed before each
        // drawing. The free camera wins while it is enabled.
        m_oCamera = m_pGame->IsFreeCamEnabled() ? m_pGame->GetFreeCamera() : m_pGame->GrabCamera();
        // Additive volumes need a black ground: whatever no volume covers then stays black, like
        // the mask of an empty frame.
        layer.SetClearColor(xColors::Black);
        layer.SetUseOwnClearColor(true);
        layer.SetCamera(&m_oCamera);
        layer.SetSceneGraph(&m_pData->m_oGraph);
        if (xCUIWindow const* const pDesktop = m_pGame->GetDesktop())
            layer.SetForcedSize(xCUInt2(unsigned(pDesktop->GetSize().m_iX), unsigned(pDesktop->GetSize().m_iY)));
        // Runs after Process has placed the nodes and before they are drawn, with a null time.
        m_pData->m_oGraph.UpdateFromEditor(xSTime::Null);
        pView->GetRenderPipeline()->Render(*pView);
        if (xCRenderTarget const* const pTarget = layer.GetRenderTarget().Get())
            m_pMask = pTarget->GetColor(0);
        // The mask is now a rendered texture, neither of the built-in ones.
        m_eMask = EMask::eNone;
    }
    if (m_pGame)
        m_pGame->SetPostFxOutlineMask(m_pMask);
}

// Binary search that needs m_voSettings sorted by address; it returns the first entry not below
// the light, or the count if there is none. With addresses 10, 20, 20, 30, looking for 20 gives 1,
// for 25 gives 3 and for 40 gives 4.
unsigned xCKmOutlineBlit::_FirstNotBelow(xCBaseLightGo const* light) const
{
    unsigned uLow = 0, uHigh = m_voSettings.GetCount();
    while (uLow < uHigh)
    {
        unsigned const uMiddle = (uLow + uHigh) / 2;
        // By address: < on unrelated pointers is unspecified.
        if (reinterpret_cast<xUIntPtr>(m_voSettings[uMiddle].m_pLight) < reinterpret_cast<xUIntPtr>(light))
            uLow = uMiddle + 1;
        else
            uHigh = uMiddle;
    }
    return uLow;
}

// A light may be registered more than once; the new entry goes behind its older ones, so the
// oldest stays in effect. Entries hold the bare address, so a light must be unregistered before it
// is destroyed.
void xCKmOutlineBlit::RegisterSettings(xCBaseLightGo& light, xCKmOutlineBlitSettings const& settings)
{
    // After every entry of a light not greater.
    unsigned uIndex = _FirstNotBelow(&light);
    while (uIndex < m_voSettings.GetCount() && m_voSettings[uIndex].m_pLight == &light)
        ++uIndex;
    m_voSettings.InsertCopy(uIndex, xSLightSettings{&light, settings});
}

// Removes one entry, the oldest, after which the next registration of that light takes effect. A
// light without entries is ignored.
void xCKmOutlineBlit::UnRegisterSettings(xCBaseLightGo& light)
{
    unsigned const uIndex = _FirstNotBelow(&light);
    if (uIndex < m_voSettings.GetCount() && m_voSettings[uIndex].m_pLight == &light)
        m_voSettings.Remove(uIndex);
}

bool xCKmOutlineBlit::HasRegisteredSettings(xCBaseLightGo& light) const { return FindSettings(light) != nullptr; }

// The pointer leads into the vector, so it must not be kept across a register or unregister call,
// which can move the entries.
xCKmOutlineBlitSettings const* xCKmOutlineBlit::FindSettings(xCBaseLightGo const& light) const
{
    unsigned const uIndex = _FirstNotBelow(&light);
    return uIndex < m_voSettings.GetCount() && m_voSettings[uIndex].m_pLight == &light
               ? &m_voSettings[uIndex].m_oSettings
               : nullptr;
}

void xCOutlineBlitSceneContext::StaticConstructor(xCMetaClass&) {}

xIMetaClass* xCOutlineBlitSceneContext::GetMetaClass() const
{
    return xCTRegisterClass<xCOutlineBlitSceneContext>::ms_pMetaClass;
}

xUInt32 xCOutlineBlitSceneContext::GetClassId() const { return c_u32MetaClassId; }

void xCOutlineBlitSceneContext::PostGameUpdate(xSTime const& step)
{
    xCKmGameScene* const pScene = dynamic_cast<xCKmGameScene*>(GetScene());
    if (!pScene || !pScene->IsStarted() || pScene->GetDisplayOnly())
        return;
    xCKmOutlineBlit& rBlit = pScene->GrabOutlineBlit();
    xCKmGame* const pGame = rBlit.GetGame();
    int const iOverride = pScene->GetOutlineOverrideCount();
    // A positive count forces the full outline, a negative one forces none. Lights are not looked
    // at and the stored fade is not touched, so fading resumes from its old value once the count
    // is back at 0.
    if (iOverride != 0)
    {
        rBlit.SetMask(iOverride > 0 ? xCKmOutlineBlit::EMask::eWhite : xCKmOutlineBlit::EMask::eBlack);
        pScene->SetOutlineActive(true);
        pScene->SetOutlineForce(iOverride > 0 ? 1.0f : 0.0f);
        if (pGame)
            pGame->SetPostFxOutlineForce(iOverride > 0 ? 1.0f : 0.0f);
        return;
    }

    xCTBuffer<xCGameObject* const> oObjects(pScene->GetGameObjects());
    // Unless all lights are asked for, only the level of the requested camera counts, or of the
    // current one if none is requested. Without a camera or level the whole scene's objects stay
    // in use.
    if (pScene->GetOutlineUsesAllLightsCount() < 1)
        if (xCCameraSceneContext const* const pCameras = pScene->GetCameraContext())
        {
            xCCameraGameObject const* pCamera = pCameras->GetRequestedCamera();
            if (!pCamera)
                pCamera = pCameras->GetCurrentCamera();
            if (pCamera && pCamera->GetLevel())
                oObjects = xCTBuffer<xCGameObject* const>(pCamera->GetLevel()->GetGameObjects());
        }
    // Has to come before the fade, whose direction is read from this flag.
    pScene->SetOutlineActive(rBlit.Process(*pScene, oObjects) > 0);

    float fMin = 0.0f, fMax = 1.0f, fTime = 1.0f, fLimit = 1.0f;
    if (xIKmSceneGameSettings const* const pSettings = pScene->GetGameSettings())
    {
        xCFloatInterval const oInterval = pSettings->GetOutlineMinMax();
        fMin = oInterval.GetMin();
        fMax = oInterval.GetMax();
        fTime = pSettings->GetOutlineFadeTime();
        // The sanity limit applies only while the last flow was negative; otherwise the limit of 1
        // has no effect.
        if (pSettings->GetOutlineUsesSanityInShadows() && pScene->GetLastSanityFlow() < 0.0f)
            fLimit = pSettings->GetOutlineValueForSanity(pScene->GetSanityRatio());
    }
    // Written as a negation so that a NaN is caught along with 0 and negative times. The tiny time
    // makes the fade all but immediate: a step of 0.016 already moves it by 1.6, clamped to the
    // end.
    if (!(fTime > 0.0f))
        fTime = 0.01f;
    // With a fade time of 2 and a step of 0.5 the fade moves by 0.25: from 0.4 up to 0.65 when
    // active, down to 0.15 when not.
    float fFade = pScene->GetOutlineFade() + (pScene->GetOutlineActive() ? 1.0f : -1.0f) * step.m_fDelta / fTime;
    fFade = fFade < 0.0f ? 0.0f : fFade > 1.0f ? 1.0f : fFade;
    // The limit cuts the fade at once instead of easing it down, and the cut value is stored, so a
    // later rise starts from there.
    if (fLimit < fFade)
        fFade = fLimit;
    // The linear value is stored, not the eased one, or the easing would be applied again on top
    // of itself every frame.
    pScene->SetOutlineFade(fFade);
    // Half a cosine wave gives a slow start and end: a fade of 0 gives 0, 0.25 about 0.15, 0.5
    // gives 0.5 and 1 gives 1. The clamp below takes care of rounding at the ends.
    float fEase = (std::cos((1.0f - fFade) * -3.14159265f) + 1.0f) * 0.5f;
    fEase = fEase < 0.0f ? 0.0f : fEase > 1.0f ? 1.0f : fEase;
    // Blends between the settings' bounds: 0.2 and 0.8 with an ease of 0.5 give 0.5. A minimum
    // above 0 therefore keeps some outline force even when fully faded.
    float const fForce = (1.0f - fEase) * fMin + fEase * fMax;
    pScene->SetOutlineForce(fForce);
    if (pGame)
        pGame->SetPostFxOutlineForce(fForce);
}
