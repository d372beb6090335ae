// The particle sub-effect.
#include "Common/Effects/Vfx/xVisualEffectParticle.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Render/Scene/x3dGraphNode.h"

// Turns the calls made to a sub-effect into work on one emitter object. The setting names the
// runtime class that plays it, and OnSettingsChanged fills the emitter's inner effect from that
// setting. Attaching concerns the emitter object, while placing goes to the effect inside it.
xREGISTER_CLASS(xCVisualEffectParticleSetting);
xREGISTER_CLASS(xCVisualEffectParticle);

void xCVisualEffectParticleSetting::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("VFX Particle"_xs).Icon(xIcons::Particle);
    xMETA_ATTRIBUTE(oClass, 0x081D4107, m_oEffectSetting);
}

bool xCVisualEffectParticleSetting::Serialize(xISerializer& serializer)
{
    return xIVisualEffectSetting::Serialize(serializer) &&
           serializer.Serialize(static_cast<xISerializable&>(m_oEffectSetting), "m_oEffectSetting");
}

xIMetaClass* xCVisualEffectParticleSetting::GetRuntimeClass() const
{
    // OnSettingsChanged casts its settings back to this setting class, so the two classes must
    // stay paired.
    return xCTRegisterClass<xCVisualEffectParticle>::MetaClass();
}

void xCVisualEffectParticleSetting::DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer,
                                                xCDebugDrawInfo const& info) const
{
    m_oEffectSetting.DebugDrawAt(matrix, renderer, info);
}

void xCVisualEffectParticleSetting::ComputeWorldBoxAt(xCMatrix4 const& matrix, xCOBox3& box) const
{
    m_oEffectSetting.ComputeWorldBoxAt(matrix, box);
}

void xCVisualEffectParticle::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Visual effect particle"_xs);
}

// The emitter is a member and dies with this runtime, so the node must let go of it first.
xCVisualEffectParticle::~xCVisualEffectParticle() { Detach(); }

void xCVisualEffectParticle::OnSettingsChanged()
{
    // Without settings the inner effect is left as it is.
    if (xCVisualEffectParticleSetting const* const pSetting = static_cast<xCVisualEffectParticleSetting const*>(m_pSettings))
        pSetting->m_oEffectSetting.SynchronizeRuntimePool(m_oEmitter.m_oEffect);
}

void xCVisualEffectParticle::Attach(xI3dGraphNode& node) { node.AttachObject(m_oEmitter); }

void xCVisualEffectParticle::Detach()
{
    // The emitter itself knows its node, so a second Detach, or one without an Attach, finds null
    // and does nothing.
    if (xI3dGraphNode* const pNode = m_oEmitter.GetNode())
        pNode->DetachObject(m_oEmitter);
}

void xCVisualEffectParticle::SetTransform(xCMatrix4 const& matrix) { m_oEmitter.m_oEffect.SetTransform(matrix); }

void xCVisualEffectParticle::Start(xSTime const& time)
{
    m_oEmitter.SetAllowAutoEmit(true);
    m_oEmitter.StartEmit(time);
}

void xCVisualEffectParticle::Stop(bool immediate) { m_oEmitter.StopAutoEmit(immediate); }

void xCVisualEffectParticle::DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info) const
{
    // The node is null while the emitter is not attached.
    m_oEmitter.m_oEffect.DebugDraw(renderer, info, m_oEmitter.GetNode());
}

void xCVisualEffectParticle::SetContextScene(xCGameScene* scene) { m_oEmitter.m_pScene = scene; }

bool xCVisualEffectParticle::TraverseRuntimes(xIRsRuntimeTraverser& traverser)
{
    // A false from the traverser ends the walk before the inner runtimes, so a search for this
    // class stops here.
    return traverser.Traverse(*this) && m_oEmitter.m_oEffect.TraverseRuntimes(traverser);
}
