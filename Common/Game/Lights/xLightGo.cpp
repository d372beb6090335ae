// The three placed light kinds: registration, transforms passed to the
// component, stored forms and script methods.
#include "Common/Game/Lights/xLightGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Registers the directional, spot and omni light objects with the reflection system and implements
// their lifecycle. Each object embeds its own light component, hands it to the base class and adds
// it to its component list. The placed transform lives in the base's initial position and
// rotation; the initial setters store it and push it to the component at once, and registration
// pushes it again. Saving and loading run the base part first and the component second, so both
// directions must keep that order.
xREGISTER_CLASS(xCDirectionnalLightGo);
xREGISTER_CLASS(xCSpotLightGo);
xREGISTER_CLASS(xCOmniLightGo);

namespace
{
// The cast picks the component's serializable base explicitly, so the serializer handles it as an
// embedded object, not through a pointer.
bool _SerializeComponent(xISerializer& serializer, xCGoComponent& component)
{
    return serializer.Serialize(static_cast<xISerializable&>(component), nullptr);
}
} // namespace

// Directional.

void xCDirectionnalLightGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Directional light"_xs).Version(1, 0).Icon(xIcons::DirLight);
    xMETA_METHOD(oClass, 119979736u, Sc_SetShadowNear, "Distance"_xs);
    xMETA_METHOD(oClass, 119979737u, Sc_SetShadowFar, "Distance"_xs);
}

// Bases are constructed before members, so the base constructor receives a reference to a
// component that does not exist yet and may only keep it. The component is added in the body, once
// it has been constructed.
xCDirectionnalLightGo::xCDirectionnalLightGo() : xCBaseLightGo(m_oLight) { AddExistingComponent(m_oLight, "Directional"_xs); }

xCDirectionnalLightGo::~xCDirectionnalLightGo() = default;

bool xCDirectionnalLightGo::Serialize(xISerializer& serializer)
{
    return xCBaseLightGo::Serialize(serializer) && _SerializeComponent(serializer, m_oLight);
}

// Values that loading wrote straight into the initial fields never went through the setters, so
// they reach the component here.
void xCDirectionnalLightGo::OnGameRegister()
{
    xCBaseLightGo::OnGameRegister();
    m_oLight.SetTranslation(m_vInitialPos);
    m_oLight.SetOrientation(m_qInitialRot);
}

void xCDirectionnalLightGo::SetInitialPos(xCVec3 const& pos)
{
    m_vInitialPos = pos;
    m_oLight.SetTranslation(pos);
}

void xCDirectionnalLightGo::SetInitialRot(xCQuaternion const& rot)
{
    m_qInitialRot = rot;
    m_oLight.SetOrientation(rot);
}

// Spot.

void xCSpotLightGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Spot light"_xs).Version(1, 0).Icon(xIcons::SpotLight);
    xMETA_METHOD(oClass, 134399046u, Sc_SetDistanceFalloff, "Distance"_xs);
    xMETA_METHOD(oClass, 119974736u, Sc_SetDistance, "Distance"_xs);
    xMETA_METHOD(oClass, 119979740u, Sc_SetAngleMin, "Angle"_xs).SetHelp("In degrees"_xs);
    xMETA_METHOD(oClass, 119979741u, Sc_SetAngleMax, "Angle"_xs).SetHelp("In degrees"_xs);
}

xCSpotLightGo::xCSpotLightGo() : xCBaseLightGo(m_oLight)
{
    AddExistingComponent(m_oLight, "Spot"_xs);
    // The directional constructor makes no such call; the spot and omni lights both opt out of
    // game updates.
    SetGameUpdatable(false);
}

xCSpotLightGo::~xCSpotLightGo() = default;

bool xCSpotLightGo::Serialize(xISerializer& serializer)
{
    return xCBaseLightGo::Serialize(serializer) && _SerializeComponent(serializer, m_oLight);
}

void xCSpotLightGo::OnGameRegister()
{
    xCBaseLightGo::OnGameRegister();
    m_oLight.SetTranslation(m_vInitialPos);
    m_oLight.SetOrientation(m_qInitialRot);
}

void xCSpotLightGo::SetInitialPos(xCVec3 const& pos)
{
    m_vInitialPos = pos;
    m_oLight.SetTranslation(pos);
}

void xCSpotLightGo::SetInitialRot(xCQuaternion const& rot)
{
    m_qInitialRot = rot;
    m_oLight.SetOrientation(rot);
}

// Omni.

void xCOmniLightGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Omni light"_xs).Version(1, 0).Icon(xIcons::OmniLight);
    xMETA_METHOD(oClass, 119979735u, Sc_SetFalloff, "Distance"_xs);
    xMETA_METHOD(oClass, 127733961u, Sc_SetRadius, "Distance"_xs);
}

xCOmniLightGo::xCOmniLightGo() : xCBaseLightGo(m_oLight)
{
    AddExistingComponent(m_oLight, "Omni"_xs);
    SetGameUpdatable(false);
}

xCOmniLightGo::~xCOmniLightGo() = default;

bool xCOmniLightGo::Serialize(xISerializer& serializer)
{
    return xCBaseLightGo::Serialize(serializer) && _SerializeComponent(serializer, m_oLight);
}

// Only the position is pushed: an omni light shines the same in all directions, so the stored
// rotation has no use in the component.
void xCOmniLightGo::OnGameRegister()
{
    xCBaseLightGo::OnGameRegister();
    m_oLight.SetTranslation(m_vInitialPos);
}

void xCOmniLightGo::SetInitialPos(xCVec3 const& pos)
{
    m_vInitialPos = pos;
    m_oLight.SetTranslation(pos);
}
