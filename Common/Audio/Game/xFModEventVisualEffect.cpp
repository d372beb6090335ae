// The FMOD event sub-effect.
#include "Common/Audio/Game/xFModEventVisualEffect.h"

#include "Common/Audio/FMod/xFMod.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Render/Scene/x3dGraphNode.h"

// Plays one event instance as part of a visual effect. The setting holds the event and names the
// runtime class; the runtime takes the event from its setting and the position from the node it is
// attached to. Attach must therefore come before Start, and SetTransform moves the instance
// afterwards. The setting initialises the event after loading and terminates it on destruction,
// while the runtime owns only the instance.
xREGISTER_CLASS(xCFModEventVisualEffectSetting);
xREGISTER_CLASS(xCFModEventVisualEffect);

void xCFModEventVisualEffectSetting::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("FMod event VFX"_xs).Icon(xIcons::FMod).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x0D1AC5E5, m_oEvent);
}

xCFModEventVisualEffectSetting::~xCFModEventVisualEffectSetting()
{
    if (m_oEvent.IsInitialized())
        m_oEvent.Terminate();
}

bool xCFModEventVisualEffectSetting::Serialize(xISerializer& serializer)
{
    if (!xIVisualEffectSetting::Serialize(serializer) ||
        !serializer.Serialize(static_cast<xISerializable&>(m_oEvent), "m_oEvent"))
        return false;
    // The test keeps a second load into the same setting from initialising the event twice; the
    // destructor terminates it once.
    if (!serializer.IsSaving() && !m_oEvent.IsInitialized())
        m_oEvent.Initialize();
    return true;
}

xIMetaClass* xCFModEventVisualEffectSetting::GetRuntimeClass() const
{
    return xCTRegisterClass<xCFModEventVisualEffect>::MetaClass();
}

void xCFModEventVisualEffectSetting::DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer,
                                                 xCDebugDrawInfo const& info) const
{
    m_oEvent.DebugDraw(matrix.GetTranslation(), renderer, info);
}

void xCFModEventVisualEffectSetting::ComputeWorldBoxAt(xCMatrix4 const& matrix, xCOBox3& box) const
{
    float const fRadius = m_oEvent.GetDesc() ? m_oEvent.GetRadiusMax() : 0.0f;
    // An unreadable radius gives a point rather than a box past the world.
    float const fHalf = fRadius > 0.0f && fRadius < 3.4e38f ? fRadius : 0.0f;
    box.m_m4Transform = matrix;
    xCVec3 const v3Centre = box.m_b3Box.GetCenter();
    // Only the box's centre is kept and its old size is dropped: centre (0, 1, 0) and radius 5
    // give (-5, -4, -5) to (5, 6, 5).
    box.m_b3Box = xCBox3(v3Centre - xCVec3(fHalf), v3Centre + xCVec3(fHalf));
}

void xCFModEventVisualEffect::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Visual effect sound"_xs).Icon(xIcons::Sound).Version(1, 0);
}

void xCFModEventVisualEffect::Detach()
{
    m_pNode = nullptr;
    m_oInstance.TryStop(true);
}

void xCFModEventVisualEffect::SetTransform(xCMatrix4 const& matrix) { m_oInstance.Update3d(matrix.GetTranslation()); }

void xCFModEventVisualEffect::Start(xSTime const&)
{
    // The cast is unchecked: it relies on this runtime being paired with the setting whose
    // GetRuntimeClass names it.
    xCFModEventVisualEffectSetting const* const pSetting =
        static_cast<xCFModEventVisualEffectSetting const*>(m_pSettings);
    // The position is the attached node's: unattached, there is no place to play at.
    if (!m_pNode || !pSetting)
        return;
    pSetting->m_oEvent.TryStartXdInstance(m_oInstance, m_pNode->GetWorldMatrix().GetTranslation());
}

void xCFModEventVisualEffect::DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info) const
{
    // A 2-D event has no distances to show. Position and distances are read from the playing event
    // itself, so the circles show its actual values and not the setting's.
    if (!m_oInstance.HasEvent() || m_oInstance.m_b2d)
        return;
    FMOD::Event& rEvent = *m_oInstance.m_pEvent;
    xCVec3 v3Pos;
    xFMod::GetEvent3dAttributes(rEvent, v3Pos);
    renderer.DrawSphereCircle(v3Pos, xFMod::GetEvent3dMinDistance(rEvent), info.m_oDrawOpt);
    renderer.DrawSphereCircle(v3Pos, xFMod::GetEvent3dMaxDistance(rEvent), info.m_oDrawOpt);
}
