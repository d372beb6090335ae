// The light renderer: registration, stored form and the lights it places.
#include "Common/Effects/Renderers/x3dLightParticleRenderer.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Common/Render/Scene/x3dOmniLight.h"

#include <cmath>

// Turns particles into omni lights that live in the scene graph. Render pairs each tank slot with
// the light at the same index in m_vpLights, creates what is missing, then places, sizes or
// detaches the lights from the particle data and the settings. The renderer owns the lights, yet
// the graph may delete one first; the light's destructor then calls back so that its slot becomes
// null. An immediate Stop, an Update with nothing living, deactivation and destruction all come
// down to ClearAll.
xREGISTER_CLASS(xC3dLightParticleRendererSettings);
xREGISTER_CLASS(xC3dLightParticleRenderer);

namespace
{
constexpr char c_szTag[] = "x3dLightParticleRenderer";

// A particle without width counts as dead too, as its light would have a range of zero.
bool _IsAlive(xCParticleTankSprite const& r) { return r.m_fLife > 0.0f && r.m_v2HalfSize.m_fX > 0.0f; }

// The renderer's light: the graph that holds it may destroy it first.
class xCParticleLight final : public xC3dOmniLight
{
public:
    explicit xCParticleLight(xC3dLightParticleRenderer& owner) : m_pOwner(&owner) {}
    ~xCParticleLight() override
    {
        if (m_pOwner)
            m_pOwner->_ForgetLight(*this);
    }
    xC3dLightParticleRenderer* m_pOwner;
};

// Clears the owner first, so that the destructor does not call _ForgetLight on the list ClearAll
// is walking. The cast holds because Render puts only xCParticleLight objects into that list.
void _DestroyOwned(xC3dOmniLight& light)
{
    static_cast<xCParticleLight&>(light).m_pOwner = nullptr;
    light.DetachFromParent();
    delete &light;
}
} // namespace

void xC3dLightParticleRendererSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Light"_xs).Icon(xIcons::OmniLight).Version(1, 2);
}

bool xC3dLightParticleRendererSettings::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // Saving writes the newest layout, so this 2 goes with the minor in StaticConstructor. Minors
    // 1 and 2 are read alike.
    xUInt32 const uMinor = bSaving ? 2u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xI3dParticleRendererSetting::Serialize(serializer))
        return false;
    if (!bSaving && uMinor == 0)
    {
        bool bDropped = false;
        if (!serializer.Serialize(bDropped, ""))
            return false;
    }
    int iMax = m_iMaxLights;
    if (!serializer.Serialize(m_fDiffuseIntensity, "") || !serializer.Serialize(m_fAmbientIntensity, "") ||
        !serializer.Serialize(m_fRangeFactor, "") || !serializer.Serialize(m_fMinRangeRatio, "") ||
        !serializer.Serialize(iMax, ""))
        return false;
    m_iMaxLights = iMax;
    if ((bSaving || uMinor >= 1) && !serializer.Serialize(m_bDeferred, ""))
        return false;
    if (!bSaving)
    {
        bool bDamaged = false;
        // The replacements equal the members' initial values: 1 for range factor and diffuse
        // intensity, 0 for the other two. A file with such values is logged, yet still loads.
        for (float* pValue : {&m_fDiffuseIntensity, &m_fAmbientIntensity, &m_fRangeFactor, &m_fMinRangeRatio})
            if (!std::isfinite(*pValue))
            {
                *pValue = pValue == &m_fRangeFactor || pValue == &m_fDiffuseIntensity ? 1.0f : 0.0f;
                bDamaged = true;
            }
        if (bDamaged)
            xLog(xSLogLevel::Error, c_szTag, "light values that are not numbers were read: defaults taken");
    }
    return true;
}

xIMetaClass* xC3dLightParticleRendererSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dLightParticleRenderer>::MetaClass();
}

xC3dLightParticleRenderer::~xC3dLightParticleRenderer() { ClearAll(); }

void xC3dLightParticleRenderer::ClearAll()
{
    for (xC3dOmniLight* pLight : m_vpLights)
        if (pLight)
            _DestroyOwned(*pLight);
    m_vpLights.Clear();
}

void xC3dLightParticleRenderer::_ForgetLight(xC3dOmniLight const& light)
{
    // The slot is emptied, not removed: removal would shift later lights onto other particles'
    // slots. Render fills the gap with a new light.
    for (xC3dOmniLight*& rpLight : m_vpLights)
        if (rpLight == &light)
            rpLight = nullptr;
}

void xC3dLightParticleRenderer::Stop(bool immediate)
{
    // Without immediate the lights stay until Update finds no living particle.
    if (immediate)
        ClearAll();
}

void xC3dLightParticleRenderer::Update(xCParticleTank const& tank, xSTime const&)
{
    if (tank.m_uLivingCount == 0)
        ClearAll();
}

bool xC3dLightParticleRenderer::Render(xIDrawPrimitiveHandler&, xI3dGraphNode& node, xCParticlesEmitter3dObject& object)
{
    auto const* const pSetting = static_cast<xC3dLightParticleRendererSettings const*>(m_pSettings);
    if (!pSetting)
        return false;
    // Positions in a local effect are relative to the node; otherwise they are placed in the
    // world, so the lights hang under the root.
    xI3dGraphNode* pParent = &node;
    if (!object.GetUseLocalTransform() && node.GetRootNode())
        pParent = node.GetRootNode();
    xCParticleTank const& rTank = object.GetTank();
    unsigned const uSlots = rTank.GetSlotCount();
    while (m_vpLights.GetCount() < uSlots)
        m_vpLights.AddCopy(nullptr);
    for (unsigned i = 0; i < uSlots; ++i)
        if (!m_vpLights[i])
        {
            m_vpLights[i] = new xCParticleLight(*this);
            pParent->AttachChild(*m_vpLights[i]);
        }
    xCParticleTankSprite const* const pParticles = rTank.GetParticles();
    int iLit = 0;
    for (unsigned i = 0; i < uSlots; ++i)
    {
        // Past the maximum the later slots are not visited: their lights keep their state.
        if (iLit >= pSetting->m_iMaxLights)
            break;
        xCParticleTankSprite const& r = pParticles[i];
        xC3dOmniLight& rLight = *m_vpLights[i];
        if (!_IsAlive(r))
        {
            // Detached but kept, so the slot's next particle takes the same light again without an
            // allocation.
            rLight.DetachFromParent();
            continue;
        }
        // The parent differs after a detach, or when the object's local transform setting has
        // changed since the last frame.
        if (rLight.GetParent() != pParent)
        {
            rLight.DetachFromParent();
            pParent->AttachChild(rLight);
        }
        rLight.SetTranslation(r.m_v3Pos);
        rLight.m_fDiffuseIntensity = pSetting->m_fDiffuseIntensity;
        rLight.m_fAmbientIntensity = pSetting->m_fAmbientIntensity;
        // With half width 2, size scale 1.5 and range factor 1 the light reaches 3; a minimum
        // ratio of 0.25 then puts m_fDistMin at 0.75.
        rLight.m_fDistMax = pSetting->m_fRangeFactor * r.m_v2HalfSize.m_fX * r.m_fSizeScale;
        rLight.m_fDistMin = rLight.m_fDistMax * pSetting->m_fMinRangeRatio;
        rLight.m_cColor = r.m_cColor;
        rLight.m_bDeferred = pSetting->m_bDeferred;
        ++iLit;
    }
    return true;
}

void xC3dLightParticleRenderer::DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const&, xI3dGraphNode const*) const
{
    // Lights detached for dead slots are skipped.
    for (xC3dOmniLight const* pLight : m_vpLights)
        if (pLight && pLight->GetParent())
            renderer.DrawSphereCircle(pLight->GetWorldMatrix().GetTranslation(), pLight->m_fDistMax,
                                      xCImDrawOpt::DefaultValues);
}
