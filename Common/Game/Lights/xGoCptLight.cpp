// Light components: creation of the light on first showing, the settings
// forwarded to it, the shadow-casting rule, the override stack, the kinds'
// mapping onto their lights and the stored forms.
#include "Common/Game/Lights/xGoCptLight.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Drawing/xMetaIconType.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Text/xFont.h"
#include "Common/Render/Windows/xRenderSettings.h"

#include <cmath>
#include <cstring>

// Keeps light settings in components and mirrors them into scene-graph lights. The base class
// creates its light on the first Show: the kind's OnCreateLight prepares it, then
// CreateInSceneGraph copies the shared settings, attaches the node and sets m_pLight, which stays
// null until then. Base setters store the value first and write the light if there is one, so
// settings made or loaded earlier arrive at creation. The spot, omni and directional kinds hold
// their light as a member, so their own setters write it directly. Components also join a global
// list, through which a render settings change recomputes shadow casting.
xREGISTER_CLASS(xCGoCptLightBase);
xREGISTER_CLASS(xCGoCptSpotLight);
xREGISTER_CLASS(xCGoCptOmniLight);
xREGISTER_CLASS(xCGoCptDirectionnalLight);

namespace
{
// Every component alive, for a change of the render settings.
xCTNodeList<xCGoCptLightBase, 0u>& _AllLightComponents()
{
    // A function-local static is built on first use, so a component constructed during static
    // initialisation still finds a valid list.
    static xCTNodeList<xCGoCptLightBase, 0u> s_oList;
    return s_oList;
}

// The record's seven values as the light keeps them: direction, origin, half angle.
void _CopyShadowToLight(xC3dLightBaseShadow const& shadow, xC3dLightBase& light)
{
    // The order of these seven values is the layout the light expects: three for the direction,
    // three for the origin, one for the half angle.
    float const afValues[xC3dLightBase::c_uShadowOverrideValues] = {
        shadow.m_vDirection.m_fX, shadow.m_vDirection.m_fY, shadow.m_vDirection.m_fZ, shadow.m_vOrigin.m_fX,
        shadow.m_vOrigin.m_fY,    shadow.m_vOrigin.m_fZ,    shadow.m_fHalfAngle};
    static_assert(sizeof(afValues) == sizeof(light.m_au32ShadowOverride), "seven 32-bit values");
    // The bytes are copied unconverted, so the 32-bit slots hold the floats' bit patterns and not
    // rounded integers. The size check above stops the build if either side gains or loses a
    // value.
    std::memcpy(light.m_au32ShadowOverride, afValues, sizeof(afValues));
    light.m_bShadowOverrideActive = true;
}

// Two floats (near, far) of old files as a centre and a half width.
bool _SerializeNearFar(xISerializer& serializer, float& centre, float& halfWidth)
{
    // Both locals start at zero and are not filled from the outputs, so this suits loading; saving
    // through it would write two zeros. The callers go through it just for files older than their
    // current distance fields.
    float fNear = 0.0f, fFar = 0.0f;
    if (!serializer.Serialize(fNear, nullptr) || !serializer.Serialize(fFar, nullptr))
        return false;
    // Near 2 and far 10 give centre 6 and half width 4, and _UpdateDistances later turns these
    // back into 6 - 4 = 2 and 6 + 4 = 10.
    centre = (fNear + fFar) * 0.5f;
    halfWidth = (fFar - fNear) * 0.5f;
    return true;
}

// The spot's reach at a distance: the arrow along the axis and the circle
// where the cone meets the sphere of that radius.
void _DrawSpotReach(xCImRenderer const& renderer, xCVec3 const& apex, xCVec3 const& at, float distance, float angle,
                    xCImDrawOpt const& opt)
{
    renderer.DrawArrow(apex, apex + at * distance, 0.3f, opt);
    // The angle is measured from the axis, so a point on the cone's edge at this distance lies
    // distance * cos along the axis and distance * sin away from it. For distance 10 and 30
    // degrees the circle is centred about 8.66 along the axis with radius 5.
    renderer.DrawCircle(apex + at * (distance * std::cos(angle)), distance * std::sin(angle), at, opt);
}

// The cone's outline: four arcs of ten segments from the axis to the edge,
// the lines from the apex to their ends, the arrow and the closing circle.
void _DrawSpotCone(xCImRenderer const& renderer, xCMatrix4 const& world, float distance, float angle,
                   xCImDrawOpt const& opt)
{
    constexpr unsigned c_uSegments = 10;
    xCVec3 const vApex = world.GetTranslation();
    // The axes are normalised so that a scale in the world matrix does not stretch the drawn
    // distance.
    xCVec3 const vAt = world.GetAt().GetNormalized();
    xCVec3 const vRight = world.GetRight().GetNormalized();
    xCVec3 const vUp = world.GetUp().GetNormalized();
    for (xCVec3 const& vSide : {vRight, vUp, -vRight, -vUp})
    {
        // Ten segments need eleven points. Point 0 lies on the axis and point 10 at the full
        // angle, which puts it on the circle drawn by _DrawSpotReach.
        xCVec3 av3Arc[c_uSegments + 1];
        for (unsigned i = 0; i <= c_uSegments; ++i)
        {
            float const fAngle = angle * float(i) / float(c_uSegments);
            av3Arc[i] = vApex + (vAt * std::cos(fAngle) + vSide * std::sin(fAngle)) * distance;
        }
        renderer.DrawLine3d(xCTBuffer<xCVec3 const>(av3Arc, c_uSegments + 1), opt);
        renderer.DrawLine(vApex, av3Arc[c_uSegments], opt);
    }
    _DrawSpotReach(renderer, vApex, vAt, distance, angle, opt);
}
} // namespace

// Base.

void xCGoCptLightBase::StaticConstructor(xCMetaClass& meta)
{
    // Minor 15 matches the number Serialize uses when saving. A newly stored field needs both
    // raised together, and its own minor test in Serialize.
    xCMetaClassBuilder(meta).Label("Base light component"_xs).Version(1, 15).Icon(xIcons::Light);
}

xCGoCptLightBase::xCGoCptLightBase() { _AllLightComponents().AddLast(*this); }

// The list node base is default-constructed, not copied, so the copy does not inherit the source's
// links and joins the list by itself below. m_pLight is left out of the initialisers, so the copy
// does not take over the source's light. The shadow overrides do come along, with their owner
// pointers.
xCGoCptLightBase::xCGoCptLightBase(xCGoCptLightBase const& other)
    : xCGoComponent(other), xCTNodeListNode<xCGoCptLightBase, 0u>(), m_fSpecExponent(other.m_fSpecExponent),
      m_fSpecIntensity(other.m_fSpecIntensity), m_fAmbientIntensity(other.m_fAmbientIntensity),
      m_fDiffuseIntensity(other.m_fDiffuseIntensity), m_bVisibleOnStart(other.m_bVisibleOnStart),
      m_bDeferred(other.m_bDeferred), m_bCastsShadow(other.m_bCastsShadow),
      m_uQualityLevelToEnableShadow(other.m_uQualityLevelToEnableShadow), m_fShadowBiasBase(other.m_fShadowBiasBase),
      m_fShadowBiasBoostRatio(other.m_fShadowBiasBoostRatio), m_oShadowFaceCull(other.m_oShadowFaceCull),
      m_bLightOutOfShadow(other.m_bLightOutOfShadow), m_uShadowMapFactor(other.m_uShadowMapFactor),
      m_cColor(other.m_cColor), m_sForceRenderLayerName(other.m_sForceRenderLayerName),
      m_voShadowOverrides(other.m_voShadowOverrides)
{
    _AllLightComponents().AddLast(*this);
}

// Without this, RenderSettingsChanged would walk into a destroyed component.
xCGoCptLightBase::~xCGoCptLightBase() { _AllLightComponents().Remove(*this); }

// Components that have no light yet are visited too; RefreshShadowCasting does nothing for them,
// and their shadow flag is computed when the light is created.
void xCGoCptLightBase::RenderSettingsChanged()
{
    for (xCGoCptLightBase& rComponent : _AllLightComponents())
        rComponent.RefreshShadowCasting();
}

// The stream has no field names here, so the order of reads must stay as it is and each field old
// files contain must be consumed, even if its value is dropped. Saving takes the path of minor 15
// and skips the dropped fields. Values go into the members alone; the light receives them in
// CreateInSceneGraph.
bool xCGoCptLightBase::Serialize(xISerializer& serializer)
{
    if (!xCGoComponent::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    xUInt16 const uMinor = bSaving ? xUInt16(15) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xSTSerialize<xCColor>::Serialize(serializer, m_cColor, nullptr) || !serializer.Serialize(m_bVisibleOnStart, nullptr) ||
        !serializer.Serialize(m_fAmbientIntensity, nullptr) || !serializer.Serialize(m_fDiffuseIntensity, nullptr))
        return false;
    if (uMinor >= 2 && !serializer.Serialize(m_bCastsShadow, nullptr))
        return false;
    if (uMinor >= 3)
    {
        if (!serializer.Serialize(m_fSpecExponent, nullptr) || !serializer.Serialize(m_fSpecIntensity, nullptr))
            return false;
    }
    else if (!bSaving)
    {
        m_fSpecExponent = 10.0f;
        m_fSpecIntensity = 0.0f;
    }
    if (uMinor >= 4 && !serializer.Serialize(m_uShadowMapFactor, nullptr))
        return false;
    // Minor 5 has just this integer, minor 6 has the integer and the bool below, and minors 7 to
    // 11 have just the bool. Skipping either read would shift all the fields after it.
    if (!bSaving && (uMinor == 5 || uMinor == 6))
    {
        int iDropped = 0;
        if (!serializer.Serialize(iDropped, nullptr))
            return false;
    }
    if (!bSaving && uMinor >= 6 && uMinor <= 11)
    {
        bool bDropped = false;
        if (!serializer.Serialize(bDropped, nullptr))
            return false;
    }
    if (uMinor >= 8 && !serializer.Serialize(m_bLightOutOfShadow, nullptr))
        return false;
    if (uMinor >= 9 && !serializer.Serialize(m_sForceRenderLayerName, nullptr))
        return false;
    if (uMinor >= 10 && !serializer.Serialize(m_fShadowBiasBoostRatio, nullptr))
        return false;
    if (uMinor >= 11 && !m_oShadowFaceCull.Serialize(serializer, nullptr))
        return false;
    // Minors 10 to 12 do store a ratio, and it is read above to keep the stream in step, but its
    // value is replaced by 0. From minor 13 on the stored ratio is kept.
    if (!bSaving && uMinor <= 12)
        m_fShadowBiasBoostRatio = 0.0f;
    if (uMinor >= 14 && !serializer.Serialize(m_uQualityLevelToEnableShadow, nullptr))
        return false;
    if (uMinor >= 15 && !serializer.Serialize(m_bDeferred, nullptr))
        return false;
    return true;
}

// Show creates the light here if there is none. Hide does nothing without a light, so a component
// that starts hidden has none in the scene until something shows it.
void xCGoCptLightBase::OnGameRegister()
{
    xCGoComponent::OnGameRegister();
    if (m_bVisibleOnStart)
        Show();
    else
        Hide();
}

// The light leaves the scene graph before the base class unregisters the component. Registering
// again goes through Show and builds it anew, as m_pLight is null by then.
void xCGoCptLightBase::OnGameUnregister()
{
    if (m_pLight)
        DestroyInSceneGraph();
    xCGoComponent::OnGameUnregister();
}

// In a started scene the details are drawn for each component asked; before that, just for the
// highlighted or selected one. The scene may be null, hence the test before IsStarted.
bool xCGoCptLightBase::_DrawsDetails(xCDebugDrawInfo const& info) const
{
    return info.m_bHighlighted || info.m_bSelected || (GetScene() && GetScene()->IsStarted());
}

void xCGoCptLightBase::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCGoComponent::DebugDraw(renderer, info);
    if ((info.m_bHighlighted || info.m_bSelected) && !m_sForceRenderLayerName.IsEmpty() && GetOwner())
        renderer.DrawFacing3dText(m_sForceRenderLayerName, xCTResourcePtr<xCFont>(), GetOwner()->GetPos(), 1.0f,
                                  xColors::White);
}

xCVec3 xCGoCptLightBase::_GetOwnerInitialPos() const { return GetOwner() ? GetOwner()->GetInitialPos() : xCVec3::Null; }

// A null argument leaves that part of the node's transform as it is, which lets the kinds' setters
// move a light without turning it and the reverse.
void xCGoCptLightBase::_WriteNode(xC3dLightBase& light, xCVec3 const* position, xCQuaternion const* orientation)
{
    if (position)
        light.SetTranslation(*position);
    if (orientation)
        light.SetRotation(*orientation);
}

// The pattern for the setters that follow: the member is the lasting value and the light a copy of
// it. Writing the light alone would lose the change when the light is destroyed and created again.
void xCGoCptLightBase::SetColor(xCColor const& color)
{
    m_cColor = color;
    if (m_pLight)
        m_pLight->m_cColor = color;
}

void xCGoCptLightBase::SetAmbientIntensity(float intensity)
{
    m_fAmbientIntensity = intensity;
    if (m_pLight)
        m_pLight->m_fAmbientIntensity = intensity;
}

void xCGoCptLightBase::SetDiffuseIntensity(float intensity)
{
    m_fDiffuseIntensity = intensity;
    if (m_pLight)
        m_pLight->m_fDiffuseIntensity = intensity;
}

void xCGoCptLightBase::SetSpecExponent(float exponent)
{
    m_fSpecExponent = exponent;
    if (m_pLight)
        m_pLight->m_fSpecularExponent = exponent;
}

void xCGoCptLightBase::SetSpecIntensity(float intensity)
{
    m_fSpecIntensity = intensity;
    if (m_pLight)
        m_pLight->m_fSpecularIntensity = intensity;
}

void xCGoCptLightBase::SetShadowBiasBase(float bias)
{
    m_fShadowBiasBase = bias;
    if (m_pLight)
        m_pLight->m_fShadowBiasBase = bias;
}

void xCGoCptLightBase::SetShadowBiasBoostRatio(float ratio)
{
    m_fShadowBiasBoostRatio = ratio;
    if (m_pLight)
        m_pLight->m_fShadowBiasBoostRatio = ratio;
}

void xCGoCptLightBase::SetShadowMapFactor(unsigned factor)
{
    m_uShadowMapFactor = factor;
    if (m_pLight)
        m_pLight->m_uShadowMapFactor = factor;
}

void xCGoCptLightBase::SetIsDeferred(bool deferred)
{
    m_bDeferred = deferred;
    if (m_pLight)
        m_pLight->m_bDeferred = deferred;
}

void xCGoCptLightBase::SetShadowFaceCull(xCTriBool cull)
{
    m_oShadowFaceCull = cull;
    if (m_pLight)
        m_pLight->m_oShadowFaceCull = cull;
}

void xCGoCptLightBase::SetLightOutOfShadow(bool outOfShadow)
{
    m_bLightOutOfShadow = outOfShadow;
    // This setting is a flag on the graph node and not a plain field, so SetFlag is called just
    // when the state really differs.
    if (m_pLight && m_pLight->IsLightOutOfShadow() != outOfShadow)
        m_pLight->SetFlag(xI3dGraphNode::eFlagLightOutOfShadow, outOfShadow);
}

// The member holds the wish, while the light gets the result of _ComputeCastsShadow. Writing the
// member straight to the light would bypass that rule.
void xCGoCptLightBase::SetCastsShadow(bool casts)
{
    m_bCastsShadow = casts;
    RefreshShadowCasting();
}

void xCGoCptLightBase::SetQualityLevelToEnableshadow(unsigned level)
{
    m_uQualityLevelToEnableShadow = level;
    RefreshShadowCasting();
}

void xCGoCptLightBase::RefreshShadowCasting()
{
    if (m_pLight)
        m_pLight->m_bCastsShadow = _ComputeCastsShadow();
}

bool xCGoCptLightBase::GetShadowEnabledByQualityLevel() const
{
    return xCRenderSettings::Get().PassesQualityLevel(m_uQualityLevelToEnableShadow);
}

void xCGoCptLightBase::SetForceRenderLayerName(xCTStr<char> const& name)
{
    if (m_sForceRenderLayerName.Equals(name))
        return;
    m_sForceRenderLayerName = name;
    if (m_pLight)
        m_pLight->m_sForceRenderLayerName = name;
}

// Outside a game the value is just kept for OnGameRegister. In a game, once registered, it also
// shows or hides the light at once.
void xCGoCptLightBase::SetVisibleOnStart(bool visible)
{
    m_bVisibleOnStart = visible;
    if (IsRegistered() && GetGame())
        SetVisible(visible);
}

void xCGoCptLightBase::Show()
{
    if (!m_pLight)
    {
        // Creation already computes the shadow flag and sets the visibility, so the steps below
        // are for an existing light.
        CreateInSceneGraph(true);
        return;
    }
    // A settings change since the last showing reaches the light now.
    RefreshShadowCasting();
    m_pLight->SetVisible(true);
}

void xCGoCptLightBase::Hide()
{
    if (m_pLight)
        m_pLight->SetVisible(false);
}

void xCGoCptLightBase::SetVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

// False also before the first showing, when there is no light to ask.
bool xCGoCptLightBase::GetVisible() const { return m_pLight && m_pLight->IsVisible(); }

void xCGoCptLightBase::CreateInSceneGraph(bool visible)
{
    // The kind's own values come first, then the shared ones. A visibility set inside
    // OnCreateLight is therefore replaced by the argument further down.
    xC3dLightBase& rLight = OnCreateLight();
    // Must be set before _ApplyOverrideToLight at the end, which returns at once while the pointer
    // is null.
    m_pLight = &rLight;
    rLight.m_cColor = m_cColor;
    rLight.m_fAmbientIntensity = m_fAmbientIntensity;
    rLight.m_fDiffuseIntensity = m_fDiffuseIntensity;
    rLight.m_fSpecularIntensity = m_fSpecIntensity;
    rLight.m_fSpecularExponent = m_fSpecExponent;
    rLight.m_bCastsShadow = _ComputeCastsShadow();
    rLight.m_bDeferred = m_bDeferred;
    rLight.m_fShadowBiasBase = m_fShadowBiasBase;
    rLight.m_fShadowBiasBoostRatio = m_fShadowBiasBoostRatio;
    if (rLight.IsLightOutOfShadow() != m_bLightOutOfShadow)
        rLight.SetFlag(xI3dGraphNode::eFlagLightOutOfShadow, m_bLightOutOfShadow);
    rLight.m_uShadowMapFactor = m_uShadowMapFactor;
    rLight.m_sForceRenderLayerName = m_sForceRenderLayerName;
    rLight.SetVisible(visible);
    rLight.m_oShadowFaceCull = m_oShadowFaceCull;
    // A parent the light already has is respected; otherwise it goes under the scene's root node.
    // Without a scene it stays unattached.
    if (!rLight.GetParent() && GetScene())
        GetScene()->GrabSceneGraph().GrabRootNode().AttachChild(rLight);
    // Overrides may have been pushed while there was no light, so the top one is applied now. With
    // none, the active flag is cleared.
    _ApplyOverrideToLight();
}

// Detaches the node and then lets the kind dispose of it through OnDestroyLight; nothing is
// deleted here, since the light may be a member of the component. The pointer is cleared last, so
// m_pLight is still valid during that call. Calling this without a light is harmless.
void xCGoCptLightBase::DestroyInSceneGraph()
{
    xC3dLightBase* const pLight = m_pLight;
    if (!pLight)
        return;
    if (pLight->GetParent())
        pLight->DetachFromParent();
    OnDestroyLight(*pLight);
    m_pLight = nullptr;
}

void xCGoCptLightBase::_ApplyOverrideToLight()
{
    if (!m_pLight)
        return;
    // The entry added last wins. With no entries just the flag goes off; the seven values stay in
    // the light unused.
    if (m_voShadowOverrides.GetCount() == 0)
        m_pLight->m_bShadowOverrideActive = false;
    else
        _CopyShadowToLight(m_voShadowOverrides[m_voShadowOverrides.GetCount() - 1].m_oShadow, *m_pLight);
}

// Each call adds an entry, even for an owner that already has one, so an owner needs one
// ClearShadowOverride for each call made here. The new entry is on top, which is why it can be
// copied to the light directly.
void xCGoCptLightBase::SetShadowOverride(xC3dLightBaseShadow const& shadow, xISerializable* owner)
{
    xSShadowOvr& rEntry = m_voShadowOverrides.Add();
    rEntry.m_oShadow = shadow;
    rEntry.m_pOwner = owner;
    if (m_pLight)
        _CopyShadowToLight(shadow, *m_pLight);
}

// Removes one entry, the first that matches this owner, wherever it sits in the stack. With A set
// and then B, clearing B brings A's shadow back. An owner without an entry changes nothing.
void xCGoCptLightBase::ClearShadowOverride(xISerializable* owner)
{
    for (unsigned i = 0; i < m_voShadowOverrides.GetCount(); ++i)
        if (m_voShadowOverrides[i].m_pOwner == owner)
        {
            m_voShadowOverrides.Remove(i);
            _ApplyOverrideToLight();
            return;
        }
}

// Leaves the output untouched and returns false when there is no override, so the caller must
// check the result before using it.
bool xCGoCptLightBase::GetTopShadowOverride(xC3dLightBaseShadow& out) const
{
    if (m_voShadowOverrides.GetCount() == 0)
        return false;
    out = m_voShadowOverrides[m_voShadowOverrides.GetCount() - 1].m_oShadow;
    return true;
}

// Spot.

void xCGoCptSpotLight::StaticConstructor(xCMetaClass& meta)
{
    // Properties go through the getters and setters, so an edit gets the same clamping as a call
    // and reaches the light at once. Minor 3 matches the number used for saving in Serialize.
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Spot light component"_xs).Version(1, 3).Icon(xIcons::SpotLight);
    xMETA_PROPERTY(oClass, 22083940u, GetTranslation, SetTranslation).SetLabel("Position"_xs);
    auto& rDistance = xMETA_PROPERTY(oClass, 22083941u, GetDistance, SetDistance);
    rDistance.SetLabel("Distance"_xs);
    rDistance.SetUnit(xCUnit::M);
    auto& rFalloff = xMETA_PROPERTY(oClass, 22083942u, GetDistanceFalloff, SetDistanceFalloff);
    rFalloff.SetLabel("Distance falloff"_xs);
    rFalloff.SetUnit(xCUnit::M);
    auto& rAngle = xMETA_PROPERTY(oClass, 22084022u, GetAngleMax, SetAngleMax);
    rAngle.SetLabel("Angle max"_xs);
    rAngle.SetUnit(xCUnit::Rad);
    // The cap is 0.1 radians below a right angle (1.5707963). It belongs to the property;
    // SetAngleMax stores what it is given.
    rAngle.SetMax(1.4707963f);
    oClass.Category("Shadow"_xs);
    xMETA_PROPERTY(oClass, 110213903u, GetShadowOnly, SetShadowOnly);
    xMETA_PROPERTY(oClass, 239197257u, GetShadowAfterAllLights, SetShadowAfterAllLights);
    oClass.Category(xCTStr<char>());
}

// The light exists as long as the component does, so it is hidden until OnCreateLight puts it to
// use.
xCGoCptSpotLight::xCGoCptSpotLight() { m_oLight.SetVisible(false); }

// The copy gets a light of its own from the source's, and m_pLight is not passed on, so the copy
// goes through OnCreateLight when first shown.
xCGoCptSpotLight::xCGoCptSpotLight(xCGoCptSpotLight const& other)
    : xCGoCptLightBase(other), m_fDistance(other.m_fDistance), m_fDistanceFalloff(other.m_fDistanceFalloff),
      m_fAngleMin(other.m_fAngleMin), m_fAngleMax(other.m_fAngleMax), m_bShadowOnly(other.m_bShadowOnly),
      m_bShadowAfterAllLights(other.m_bShadowAfterAllLights), m_oLight(other.m_oLight),
      m_qOrientation(other.m_qOrientation), m_vTranslation(other.m_vTranslation)
{
}

// This has to happen here and not in the base destructor: by then the member light is gone and the
// virtual OnDestroyLight no longer reaches this class.
xCGoCptSpotLight::~xCGoCptSpotLight()
{
    if (m_pLight)
        DestroyInSceneGraph();
}

bool xCGoCptSpotLight::Serialize(xISerializer& serializer)
{
    if (!xCGoCptLightBase::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    xUInt16 const uMinor = bSaving ? xUInt16(3) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!serializer.Serialize(m_fAngleMin, nullptr) || !serializer.Serialize(m_fAngleMax, nullptr))
        return false;
    if (uMinor >= 3)
    {
        if (!serializer.Serialize(m_fDistance, nullptr) || !serializer.Serialize(m_fDistanceFalloff, nullptr))
            return false;
    }
    else if (!bSaving)
    {
        // Files before minor 3 hold near, far and then a vector with no use here. The || keeps
        // that order, and the vector must be read to reach the flags behind it.
        xCVec3 vDropped;
        if (!_SerializeNearFar(serializer, m_fDistance, m_fDistanceFalloff) || !vDropped.Serialize(serializer, nullptr))
            return false;
    }
    if (uMinor >= 1 && !serializer.Serialize(m_bShadowOnly, nullptr))
        return false;
    if (uMinor >= 2 && !serializer.Serialize(m_bShadowAfterAllLights, nullptr))
        return false;
    return true;
}

// Distance 10 with falloff 2 gives a range from 8 to 12. The two distance setters keep the falloff
// between 0 and the distance, so the lower end does not go below 0 through them.
void xCGoCptSpotLight::_UpdateDistances()
{
    m_oLight.m_fDistMin = m_fDistance - m_fDistanceFalloff;
    m_oLight.m_fDistMax = m_fDistance + m_fDistanceFalloff;
}

void xCGoCptSpotLight::_UpdateShadowMode()
{
    // The later-shadow mode wins when both flags are set; shadow-only counts just without it.
    m_oLight.m_iSpotMode = m_bShadowAfterAllLights ? 2 : (m_bShadowOnly ? 1 : 0);
}

// Brings the member light up to date with fields that loading may have changed without touching
// it. The position comes from the owner's initial one, and the orientation from the last
// SetOrientation.
xC3dLightBase& xCGoCptSpotLight::OnCreateLight()
{
    m_oLight.m_fAngleMax = m_fAngleMax;
    _UpdateDistances();
    xCVec3 const vPos = _GetOwnerInitialPos();
    _WriteNode(m_oLight, &vPos, &m_qOrientation);
    m_oLight.SetVisible(true);
    _UpdateShadowMode();
    return m_oLight;
}

void xCGoCptSpotLight::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    // Reads the member light and not m_pLight, so the icon can be drawn before the light has been
    // shown.
    xCMatrix4 const& rWorld = m_oLight.GetWorldMatrix();
    renderer.DrawIcon(*GetMetaClass(), rWorld.GetTranslation(), 0.0f, xEMetaIconType::eNormal);
    if (!_DrawsDetails(info))
        return;
    xCImDrawOpt const oOpt(info.m_oDrawOpt, m_cColor);
    _DrawSpotCone(renderer, rWorld, m_fDistance + m_fDistanceFalloff, m_fAngleMax, oOpt);
    // The cone above reaches to the far end of the falloff; this marks the near end. With no
    // falloff the two coincide and the second is left out.
    if (m_fDistanceFalloff != 0.0f)
        _DrawSpotReach(renderer, rWorld.GetTranslation(), rWorld.GetAt().GetNormalized(),
                       m_fDistance - m_fDistanceFalloff, m_fAngleMax, oOpt);
    renderer.DrawLightStar(rWorld.GetTranslation(), m_cColor, 0.1f, 0.2f, info.m_oDrawOpt);
}

// The light belongs to the component as a member, so it is hidden and not deleted, and can be used
// again by the next OnCreateLight.
void xCGoCptSpotLight::OnDestroyLight(xC3dLightBase& light) { light.SetVisible(false); }

void xCGoCptSpotLight::SetTranslation(xCVec3 const& translation)
{
    m_vTranslation = translation;
    _WriteNode(m_oLight, &translation, nullptr);
}

void xCGoCptSpotLight::SetOrientation(xCQuaternion const& orientation)
{
    m_qOrientation = orientation;
    _WriteNode(m_oLight, nullptr, &orientation);
}

void xCGoCptSpotLight::SetDistance(float distance)
{
    // The distance cannot go below the current falloff: with falloff 2, asking for 1 stores 2 and
    // gives a range from 0 to 4.
    m_fDistance = distance > m_fDistanceFalloff ? distance : m_fDistanceFalloff;
    _UpdateDistances();
}

// Clamped to between 0 and the current distance, so the order of calls matters. Going from
// distance 10 to distance 20 with falloff 15 needs SetDistance first; otherwise the falloff stops
// at 10.
void xCGoCptSpotLight::SetDistanceFalloff(float falloff)
{
    if (falloff <= 0.0f)
        m_fDistanceFalloff = 0.0f;
    else if (falloff >= m_fDistance)
        m_fDistanceFalloff = m_fDistance;
    else
        m_fDistanceFalloff = falloff;
    _UpdateDistances();
}

void xCGoCptSpotLight::SetAngleMax(float radians)
{
    m_fAngleMax = radians;
    m_oLight.m_fAngleMax = radians;
}

void xCGoCptSpotLight::SetShadowOnly(bool shadowOnly)
{
    m_bShadowOnly = shadowOnly;
    _UpdateShadowMode();
}

void xCGoCptSpotLight::SetShadowAfterAllLights(bool after)
{
    m_bShadowAfterAllLights = after;
    _UpdateShadowMode();
}

// Omni.

void xCGoCptOmniLight::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Omni light component"_xs).Version(1, 2).Icon(xIcons::OmniLight);
    xMETA_PROPERTY(oClass, 4233283u, GetTranslation, SetTranslation).SetLabel("Position"_xs);
    auto& rRadius = xMETA_PROPERTY(oClass, 4233212u, GetRadius, SetRadius);
    rRadius.SetLabel("Radius"_xs);
    rRadius.SetUnit(xCUnit::M);
    auto& rFalloff = xMETA_PROPERTY(oClass, 4233214u, GetFalloff, SetFalloff);
    rFalloff.SetLabel("Falloff"_xs);
    rFalloff.SetUnit(xCUnit::M);
    auto& rOffset = xMETA_PROPERTY(oClass, 20174675u, GetPosOffset, SetPosOffset);
    rOffset.SetLabel("Position offset"_xs);
    rOffset.SetUnit(xCUnit::M);
}

xCGoCptOmniLight::xCGoCptOmniLight() = default;

xCGoCptOmniLight::xCGoCptOmniLight(xCGoCptOmniLight const& other)
    : xCGoCptLightBase(other), m_oLight(other.m_oLight), m_vTranslation(other.m_vTranslation),
      m_vPosOffset(other.m_vPosOffset), m_fRadius(other.m_fRadius), m_fFalloff(other.m_fFalloff)
{
}

// Done while m_oLight still exists, as in the spot's destructor.
xCGoCptOmniLight::~xCGoCptOmniLight()
{
    if (m_pLight)
        DestroyInSceneGraph();
}

bool xCGoCptOmniLight::Serialize(xISerializer& serializer)
{
    if (!xCGoCptLightBase::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    xUInt16 const uMinor = bSaving ? xUInt16(2) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uMinor >= 2)
    {
        if (!serializer.Serialize(m_fRadius, nullptr) || !serializer.Serialize(m_fFalloff, nullptr))
            return false;
    }
    else if (!bSaving && !_SerializeNearFar(serializer, m_fRadius, m_fFalloff))
        return false;
    if (uMinor >= 1 && !m_vPosOffset.Serialize(serializer, nullptr))
        return false;
    return true;
}

// Lets files that name the class xCGoCptLight load as omni lights. The base class gets the first
// say, and the old name must stay spelled as those files have it.
bool xCGoCptOmniLight::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    if (xCGoCptLightBase::OnLoadingChangedClassHierarchy(info))
        return true;
    return info.HandleClassNameChange("xCGoCptLight"_xs, "xCGoCptOmniLight"_xs);
}

void xCGoCptOmniLight::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCGoCptLightBase::DebugDraw(renderer, info);
    xCVec3 const vPos = m_oLight.GetWorldMatrix().GetTranslation();
    renderer.DrawIcon(*GetMetaClass(), vPos, 0.0f, xEMetaIconType::eNormal);
    if (!_DrawsDetails(info))
        return;
    xCImDrawOpt const oOpt(info.m_oDrawOpt, m_cColor);
    renderer.DrawLightStar(vPos, m_cColor, 0.1f, 1.0f, info.m_oDrawOpt);
    // The outer circle is where the falloff ends, the inner one where it begins: radius 5 and
    // falloff 1 draw 6 and 4. Without a falloff one circle is enough.
    renderer.DrawSphereCircle(vPos, m_fRadius + m_fFalloff, oOpt);
    if (m_fFalloff != 0.0f)
        renderer.DrawSphereCircle(vPos, m_fRadius - m_fFalloff, oOpt);
}

void xCGoCptOmniLight::_UpdateDistances()
{
    m_oLight.m_fDistMin = m_fRadius - m_fFalloff;
    m_oLight.m_fDistMax = m_fRadius + m_fFalloff;
}

xC3dLightBase& xCGoCptOmniLight::OnCreateLight()
{
    _UpdateDistances();
    // The offset is added to the node's position alone. No orientation is written, as an omni
    // light has no direction to set.
    xCVec3 const vPos = _GetOwnerInitialPos() + m_vPosOffset;
    _WriteNode(m_oLight, &vPos, nullptr);
    return m_oLight;
}

void xCGoCptOmniLight::SetTranslation(xCVec3 const& translation)
{
    // Stored without the offset, so that the offset is not counted twice when the position is next
    // computed.
    m_vTranslation = translation;
    xCVec3 const vPos = translation + m_vPosOffset;
    _WriteNode(m_oLight, &vPos, nullptr);
}

void xCGoCptOmniLight::SetRadius(float radius)
{
    m_fRadius = radius;
    _UpdateDistances();
}

void xCGoCptOmniLight::SetFalloff(float falloff)
{
    m_fFalloff = falloff;
    _UpdateDistances();
}

void xCGoCptOmniLight::SetPosOffset(xCVec3 const& offset)
{
    m_vPosOffset = offset;
    // A new offset is applied from the owner's initial position, which also replaces a translation
    // set earlier.
    m_vTranslation = _GetOwnerInitialPos();
    xCVec3 const vPos = m_vTranslation + offset;
    _WriteNode(m_oLight, &vPos, nullptr);
}

// Directional.

void xCGoCptDirectionnalLight::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Directionnal light component"_xs).Version(1, 2).Icon(xIcons::DirLight);
}

xCGoCptDirectionnalLight::xCGoCptDirectionnalLight() = default;

xCGoCptDirectionnalLight::xCGoCptDirectionnalLight(xCGoCptDirectionnalLight const& other)
    : xCGoCptLightBase(other), m_oLight(other.m_oLight), m_vTranslation(other.m_vTranslation),
      m_qOrientation(other.m_qOrientation), m_fShadowExtent(other.m_fShadowExtent),
      m_fShadowNear(other.m_fShadowNear), m_fShadowFar(other.m_fShadowFar)
{
}

xCGoCptDirectionnalLight::~xCGoCptDirectionnalLight()
{
    if (m_pLight)
        DestroyInSceneGraph();
}

bool xCGoCptDirectionnalLight::Serialize(xISerializer& serializer)
{
    if (!xCGoCptLightBase::Serialize(serializer))
        return false;
    // Fields a file lacks keep the values the members already have: minor 0 has none of the three,
    // minor 1 just the extent.
    xUInt16 const uMinor =
        serializer.IsSaving() ? xUInt16(2) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uMinor >= 1 && !serializer.Serialize(m_fShadowExtent, nullptr))
        return false;
    if (uMinor >= 2 && (!serializer.Serialize(m_fShadowNear, nullptr) || !serializer.Serialize(m_fShadowFar, nullptr)))
        return false;
    return true;
}

void xCGoCptDirectionnalLight::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCMatrix4 const& rWorld = m_oLight.GetWorldMatrix();
    xCVec3 const vPos = rWorld.GetTranslation();
    renderer.DrawIcon(*GetMetaClass(), vPos, 0.0f, xEMetaIconType::eNormal);
    if (!_DrawsDetails(info))
        return;
    xCVec3 const vAt = rWorld.GetAt().GetNormalized();
    xCImDrawOpt const oOpt(info.m_oDrawOpt, m_cColor);
    renderer.DrawArrow(vPos, vPos + vAt, 0.3f, oOpt);
    renderer.DrawLightStar(vPos, m_cColor, 0.1f, 0.2f, info.m_oDrawOpt);
    // The rest shows the shadow volume. It follows the component's own switch, so it can be drawn
    // even when the quality level turns the shadow off.
    if (!m_bCastsShadow)
        return;
    xCVec3 const vNear = vPos + vAt * m_fShadowNear;
    renderer.DrawLine(vPos, vNear, oOpt);
    // The extent is the full width, so extent 20 reaches 10 to each side of the axis.
    float const fHalf = m_fShadowExtent * 0.5f;
    xCVec3 const vRight = rWorld.GetRight().GetNormalized() * fHalf;
    xCVec3 const vUp = rWorld.GetUp().GetNormalized() * fHalf;
    // Five points for four corners: the first is repeated to close the outline.
    xCVec3 const av3Square[5] = {vNear - vRight - vUp, vNear + vRight - vUp, vNear + vRight + vUp,
                                 vNear - vRight + vUp, vNear - vRight - vUp};
    renderer.DrawLine3d(xCTBuffer<xCVec3 const>(av3Square, 5), oOpt);
    // The box is given in the light's own space, with z running along its direction from near to
    // far, and the world matrix places it.
    renderer.DrawOBox(xCBox3(xCVec3(-fHalf, -fHalf, m_fShadowNear), xCVec3(fHalf, fHalf, m_fShadowFar)), rWorld, oOpt);
}

// The light takes these by position, extent then near then far, so the indices must not be
// reordered. The three setters below rewrite all of them, and OnCreateLight does so for values
// that were loaded.
void xCGoCptDirectionnalLight::_CopyShadowValues()
{
    m_oLight.m_afValues[0] = m_fShadowExtent;
    m_oLight.m_afValues[1] = m_fShadowNear;
    m_oLight.m_afValues[2] = m_fShadowFar;
}

xC3dLightBase& xCGoCptDirectionnalLight::OnCreateLight()
{
    xCVec3 const vPos = _GetOwnerInitialPos();
    _WriteNode(m_oLight, &vPos, &m_qOrientation);
    _CopyShadowValues();
    return m_oLight;
}

void xCGoCptDirectionnalLight::SetTranslation(xCVec3 const& translation)
{
    m_vTranslation = translation;
    _WriteNode(m_oLight, &translation, nullptr);
}

void xCGoCptDirectionnalLight::SetOrientation(xCQuaternion const& orientation)
{
    m_qOrientation = orientation;
    _WriteNode(m_oLight, nullptr, &orientation);
}

void xCGoCptDirectionnalLight::SetShadowExtent(float extent)
{
    m_fShadowExtent = extent;
    _CopyShadowValues();
}

void xCGoCptDirectionnalLight::SetShadowNear(float distance)
{
    m_fShadowNear = distance;
    _CopyShadowValues();
}

void xCGoCptDirectionnalLight::SetShadowFar(float distance)
{
    m_fShadowFar = distance;
    _CopyShadowValues();
}
