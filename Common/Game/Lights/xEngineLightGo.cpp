// The engine light: registration, placement of its three lights and its
// stored form with the components older files lack.
#include "Common/Game/Lights/xEngineLightGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Volumes/xOBox3.h"

// Holds one position and one rotation for three light components and copies them down: the
// position to all three, the rotation to the spot and the directional. The setters copy at once,
// whereas Serialize only fills the fields, so loaded values reach the lights when OnGameRegister
// runs.
xREGISTER_CLASS(xCLightGo);

namespace
{
constexpr xUInt16 c_uCurrentMinor = 3;
constexpr float c_fHalfSide = 0.25f;
} // namespace

void xCLightGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Engine light"_xs).Version(1, c_uCurrentMinor).Icon(xIcons::OmniLight);
    meta.SetItemFlags(xSMetaItemFlag::eObsolete, true);
}

xCLightGo::xCLightGo()
{
    AddExistingComponent(m_oOmni, "Omni light"_xs);
    AddExistingComponent(m_oSpot, "Spot light"_xs);
    AddExistingComponent(m_oDirectional, "Directional light"_xs);
    m_oSpot.SetVisibleOnStart(false);
    m_oDirectional.SetVisibleOnStart(false);
    SetGameUpdatable(false);
}

xCLightGo::~xCLightGo() = default;

bool xCLightGo::Serialize(xISerializer& serializer)
{
    if (!xCGameObject::Serialize(serializer))
        return false;
    // Each block exists from its minor on, in the order it is stored, so blocks must not be
    // swapped. Minor 1, for example, yields position, omni and spot, while the rotation and the
    // directional keep their current state.
    xUInt16 const uMinor =
        serializer.IsSaving() ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!m_v3InitialPos.Serialize(serializer, nullptr) ||
        !serializer.Serialize(static_cast<xISerializable&>(m_oOmni), nullptr))
        return false;
    if (uMinor >= 1)
    {
        if (!serializer.Serialize(static_cast<xISerializable&>(m_oSpot), nullptr))
            return false;
    }
    else
    {
        // Minor 0 has no spot, so it must not appear: its start flag is cleared, and a spot that
        // is already registered and has its light is hidden immediately.
        m_oSpot.SetVisibleOnStart(false);
        if (m_oSpot.IsRegistered() && m_oSpot.GetLight())
            m_oSpot.Hide();
    }
    if (uMinor >= 2 && !m_qInitialRot.Serialize(serializer, nullptr))
        return false;
    return uMinor < 3 || serializer.Serialize(static_cast<xISerializable&>(m_oDirectional), nullptr);
}

void xCLightGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    _PlaceLights();
    _TurnLights();
}

void xCLightGo::_PlaceLights()
{
    m_oOmni.SetTranslation(m_v3InitialPos);
    m_oSpot.SetTranslation(m_v3InitialPos);
    m_oDirectional.SetTranslation(m_v3InitialPos);
}

void xCLightGo::_TurnLights()
{
    // The omni is left out because it shines alike in all directions.
    m_oSpot.SetOrientation(m_qInitialRot);
    m_oDirectional.SetOrientation(m_qInitialRot);
}

void xCLightGo::SetInitialPos(xCVec3 const& pos)
{
    m_v3InitialPos = pos;
    _PlaceLights();
}

void xCLightGo::SetInitialRot(xCQuaternion const& rot)
{
    m_qInitialRot = rot;
    _TurnLights();
}

void xCLightGo::GetWorldOBox(xCOBox3& box) const
{
    box.m_m4Transform = xCMatrix4::Identity;
    // The position goes into the transform and the box stays centred on the origin: at x = 3 it
    // spans 2.75 to 3.25. The rotation is not applied.
    box.m_m4Transform.SetTranslation(m_v3InitialPos);
    box.m_b3Box = xCBox3(xCVec3(-c_fHalfSide, -c_fHalfSide, -c_fHalfSide), xCVec3(c_fHalfSide, c_fHalfSide, c_fHalfSide));
}
