// The sound sub-effect.
#include "Common/Effects/Vfx/xVisualEffectSound.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Render/Scene/x3dGraphNode.h"

// Ties a sound description to a visual effect. The setting registers its description after loading
// and unregisters it on destruction; the runtime reads that description through m_pSettings. A
// position runs from SetTransform into m_v3LocalPos and through the node's world matrix to the
// sound instance. Start needs the node, the scene and the settings, so Attach and SetContextScene
// have to come before it.
xREGISTER_CLASS(xCVisualEffectSoundSetting);
xREGISTER_CLASS(xCVisualEffectSound);

void xCVisualEffectSoundSetting::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("VFX Sound"_xs).Icon(xIcons::Sound);
    xMETA_ATTRIBUTE(oClass, 0x081D4107, m_oSoundDesc);
}

xCVisualEffectSoundSetting::~xCVisualEffectSoundSetting() { m_oSoundDesc.GameUnregister(); }

bool xCVisualEffectSoundSetting::Serialize(xISerializer& serializer)
{
    // A failure in the base part ends the chain: the description is then not serialized and the
    // result is false.
    return xIVisualEffectSetting::Serialize(serializer) &&
           serializer.Serialize(static_cast<xISerializable&>(m_oSoundDesc), "m_oSoundDesc");
}

void xCVisualEffectSoundSetting::OnPostLoad(xISerializerPostLoad& serializer)
{
    xIVisualEffectSetting::OnPostLoad(serializer);
    m_oSoundDesc.GameRegister();
}

xIMetaClass* xCVisualEffectSoundSetting::GetRuntimeClass() const
{
    return xCTRegisterClass<xCVisualEffectSound>::MetaClass();
}

void xCVisualEffectSound::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Visual effect sound"_xs);
}

xCVisualEffectSound::~xCVisualEffectSound() { m_oInstance.Stop(); }

xCSoundDesc const* xCVisualEffectSound::_GetDesc() const
{
    // The cast is unchecked: it relies on this runtime being paired with its own setting class, as
    // GetRuntimeClass names it.
    xCVisualEffectSoundSetting const* const pSetting = static_cast<xCVisualEffectSoundSetting const*>(m_pSettings);
    return pSetting ? &pSetting->m_oSoundDesc : nullptr;
}

void xCVisualEffectSound::Detach()
{
    if (!m_pNode)
        return;
    m_oInstance.Stop();
    m_pNode = nullptr;
}

void xCVisualEffectSound::SetTransform(xCMatrix4 const& matrix)
{
    xCSoundDesc const* const pDesc = _GetDesc();
    // The return also skips the store below, so a transform that comes before node and scene
    // leaves m_v3LocalPos as it was.
    if (!m_pNode || !m_pScene || !pDesc || pDesc->Get2d())
        return;
    m_v3LocalPos = matrix.GetTranslation();
    // With a node moved to (5, 0, 0) and not turned, a local (0, 1, 0) sounds at (5, 1, 0).
    m_oInstance.UpdatePos(m_pNode->GetWorldMatrix().TransformPoint(m_v3LocalPos));
}

void xCVisualEffectSound::Start(xSTime const&)
{
    xCSoundDesc const* const pDesc = _GetDesc();
    if (!m_pNode || !m_pScene || !pDesc)
        return;
    float const fNow = m_pScene->GetGameTime().m_fTotal;
    if (pDesc->Get2d())
        pDesc->Play2d(fNow, 0, &m_oInstance);
    else
        pDesc->Play3d(m_pNode->GetWorldMatrix().TransformPoint(m_v3LocalPos), fNow, 0, &m_oInstance);
}

void xCVisualEffectSound::Stop(bool) { m_oInstance.Stop(); }

void xCVisualEffectSound::DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const&) const
{
    xCImDrawOpt const oOpt(xColors::LightBlue);
    renderer.DrawSphereCircle(m_oInstance.m_v3Position, m_oInstance.m_fMinDistance, oOpt);
    renderer.DrawSphereCircle(m_oInstance.m_v3Position, m_oInstance.m_fMaxDistance, oOpt);
}
