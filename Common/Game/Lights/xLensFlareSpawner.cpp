// The lens-flare spawner: registration, stored form and its editor drawing.
#include "Common/Game/Lights/xLensFlareSpawner.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"

// Ties a placed object to the flare component it embeds: the component asks the object for its
// emission through a callback, and visibility and serialization are passed on to it. Outside run
// time the object draws itself as a sphere, an arrow and an icon.
xREGISTER_CLASS(xCLensFlareSpawner);

namespace
{
constexpr xCTStr<char> c_sIcon = "Editor/Icon/icon-lens-instance.png"_xs;
}

void xCLensFlareSpawner::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Lens flare"_xs).Version(1, 0).Icon(c_sIcon);
    xIGameObject::SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Render());
    xMETA_METHOD(oClass, 0x0C62007Du, Sc_Show);
    xMETA_METHOD(oClass, 0x0C62007Eu, Sc_Hide);
}

xCLensFlareSpawner::xCLensFlareSpawner()
{
    // The component is a member, so it is attached here, not allocated.
    AddExistingComponent(m_oLensFlare, ""_xs);
    // Bound to this object and read on demand, so moving or turning the spawner needs no further
    // call.
    m_oLensFlare.SetEmissionCallback(
        xCGoCptLensFlareRuntime::xTEmissionCallback(this, &xCLensFlareSpawner::_ComputeLensFlareEmissionParam));
}

xCLensFlareSpawner::~xCLensFlareSpawner() = default;

bool xCLensFlareSpawner::Serialize(xISerializer& serializer)
{
    // The order is the stored form, and a failure in the base part skips the component.
    return xCPosRotGo::Serialize(serializer) &&
           serializer.Serialize(static_cast<xISerializable&>(m_oLensFlare), nullptr);
}

void xCLensFlareSpawner::SetVisible(bool visible)
{
    xCPosRotGo::SetVisible(visible);
    m_oLensFlare.SetVisible(visible);
}

void xCLensFlareSpawner::_ComputeLensFlareEmissionParam(xSLensFlareEmissionParam& param)
{
    param.m_v3Position = GetPos();
    param.m_v3Direction = GetRot().ComputeAt();
    param.m_fIntensity = 1.0f;
}

void xCLensFlareSpawner::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    if (info.m_bRunTimeState)
        return;
    // The sphere shows the radius used for the occlusion query, and the arrow along the facing
    // scales with it.
    float const fRadius = m_oLensFlare.GetHelper().GetOcclusionRadius();
    xCVec3 const v3Pos = GetPos();
    xCImDrawOpt oOpt = info.m_oDrawOpt;
    renderer.DrawSphere(v3Pos, fRadius, oOpt);
    renderer.DrawArrow(v3Pos, v3Pos + GetRot().ComputeAt() * fRadius, 0.3f, oOpt);
    renderer.DrawIcon(c_sIcon, v3Pos, 0.0f, xColors::White);
}
