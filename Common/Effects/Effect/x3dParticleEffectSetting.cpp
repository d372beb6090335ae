// The particle effect setting: registration, stored form, synchronisation
// and the default sphere of billboards.
#include "Common/Effects/Effect/x3dParticleEffectSetting.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/x3dParticleEffect.h"
#include "Common/Effects/Emitters/x3dParticleEmitterPoint.h"
#include "Common/Effects/Renderers/x3dBillboardParticleRenderer.h"
#include "Common/Render/Shading/xMaterial.h"

// Describes a particle effect as three settings groups with pre-warm, seed and local-transform
// values, and loads, saves, edits and applies that description. SynchronizeRuntimePool carries it
// over to a running effect by handing over the setting itself and then matching each of the
// effect's pools to its group. Box, drawing and margin queries hold no result here: they are
// worked out from the groups on each call.
xREGISTER_CLASS(xC3dParticleEffectSetting);

void xC3dParticleEffectSetting::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Particle setting"_xs).Version(1, 4);
    xMETA_ATTRIBUTE(oClass, 0x04DD7B61, m_oEmitSettings).SetLabel("Emitters"_xs);
    xMETA_ATTRIBUTE(oClass, 0x04DD7B55, m_oEffectorSettings).SetLabel("Effectors"_xs);
    xMETA_ATTRIBUTE(oClass, 0x04DD7B63, m_oRenderSettings).SetLabel("Renderers"_xs);
    xMETA_PROPERTY(oClass, 0x06B502FD, GetPreWarm, UiSetPreWarm).SetLabel("Pre-Warm"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0BCE5121, m_bUseLocalTransform);
    auto& rSeed = xMETA_PROPERTY(oClass, 0x06B502FE, GetSeed, UiSetSeed);
    rSeed.SetLabel("Seed"_xs);
    rSeed.SetHelp("Set to zero to not force any seed"_xs);
}

bool xC3dParticleEffectSetting::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // Saving takes the newest minor, so every field below is written; the 4 has to stay equal to
    // the minor in Version(1, 4). Loading takes the minor of the stored data: with 2, pre-warm is
    // read while the seed and the local-transform flag keep the values they had.
    xUInt32 const uMinor = bSaving ? 4u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xISerializable::Serialize(serializer))
        return false;
    // Data of minor 0 holds one more bool ahead of the groups. It is read and dropped only to move
    // the serializer on to the first group.
    if (!bSaving && uMinor == 0)
    {
        bool bDropped = false;
        if (!serializer.Serialize(bDropped, ""))
            return false;
    }
    // The stored order is effectors, emitters, renderers, which differs from the order of
    // registration above. Swapping two of these calls would make existing data load into the wrong
    // group.
    if (!serializer.Serialize(m_oEffectorSettings, "") || !serializer.Serialize(m_oEmitSettings, "") ||
        !serializer.Serialize(m_oRenderSettings, ""))
        return false;
    if (uMinor >= 2 && !serializer.Serialize(m_bPreWarm, ""))
        return false;
    if (uMinor >= 3 && !serializer.Serialize(m_uSeed, ""))
        return false;
    // Data below minor 4 ends before this flag and still counts as a success; a fresh setting then
    // keeps its default of true.
    return uMinor < 4 || serializer.Serialize(m_bUseLocalTransform, "");
}

xIMetaClass* xC3dParticleEffectSetting::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffect>::MetaClass();
}

void xC3dParticleEffectSetting::SynchronizeRuntimePool(xC3dParticleEffect& effect) const
{
    effect.SetSettings(*this);
    m_oEffectorSettings.SynchronizeRuntimePool(effect.m_oEffectors);
    m_oEmitSettings.SynchronizeRuntimePool(effect.m_oEmitters);
    m_oRenderSettings.SynchronizeRuntimePool(effect.m_oRenderers);
}

void xC3dParticleEffectSetting::ComputeWorldBoxAt(xCMatrix4 const& matrix, xCOBox3& box) const
{
    // Only emitters shape the box. The extent that comes from particle size is answered separately
    // by ComputeParticlesHalfSizeMargin.
    m_oEmitSettings.ComputeWorldBoxAt(matrix, box);
}

void xC3dParticleEffectSetting::DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer,
                                            xCDebugDrawInfo const& info) const
{
    m_oEffectorSettings.DebugDrawAt(matrix, renderer, info);
    m_oEmitSettings.DebugDrawAt(matrix, renderer, info);
    m_oRenderSettings.DebugDrawAt(matrix, renderer, info);
}

float xC3dParticleEffectSetting::ComputeParticlesHalfSizeMargin() const
{
    // Starting at zero means that an effect without emitters enters the effector pass with 0, and
    // that a negative emitter margin is ignored.
    float fMargin = 0.0f;
    for (xIRsSettings const* pSettings : m_oEmitSettings.GetSettings())
    {
        float const fEmitter = static_cast<xI3dParticleEmitterSetting const*>(pSettings)->ComputeParticlesHalfSizeMargin();
        if (fEmitter > fMargin)
            fMargin = fEmitter;
    }
    // Each effector receives the result of the one before it, so list order can change the
    // outcome. Emitter margins of 0.25 and 0.5 send 0.5 to the first effector, and its answer goes
    // to the second.
    for (xIRsSettings const* pSettings : m_oEffectorSettings.GetSettings())
        fMargin = static_cast<xI3dParticleEffectorSetting const*>(pSettings)->ModifyParticlesHalfSizeMargin(fMargin);
    return fMargin;
}

void xC3dParticleEffectSetting::CreateDefaultSphereBillboardSetup()
{
    // Neither group is cleared first, so existing settings stay beside the new ones. Both objects
    // are passed on by reference and are not deleted here.
    auto* const pEmitter = new xC3dParticleEmitterPointSettings();
    pEmitter->m_fRandomRadius = 0.25f;
    pEmitter->m_oInitSize = xCFloatInterval(0.25f, 0.5f);
    pEmitter->m_v3SpeedMean = xCVec3(0.0f, 0.0f, 5.0f);
    pEmitter->m_v3SpeedBias = xCVec3(1.0f, 1.0f, 1.0f);
    m_oEmitSettings.AddSetting(*pEmitter);
    auto* const pRenderer = new xI3dBillboardParticleRendererSettings();
    pRenderer->m_bActive = true;
    pRenderer->Ui_SetMaterialRef(
        xCResourceRef("samples"_xs, "Materials/default_particle.mat.xt"_xs, xTGetMetaClassOf<xCMaterial>()));
    m_oRenderSettings.AddSetting(*pRenderer);
}

void xC3dParticleEffectSetting::UiSetPreWarm(bool preWarm)
{
    // The value is stored before the notification, so a listener that reads it back during the
    // call gets the new one.
    m_bPreWarm = preWarm;
    NotifyValueModified();
}

void xC3dParticleEffectSetting::UiSetSeed(xUInt32 seed)
{
    m_uSeed = seed;
    NotifyValueModified();
}
