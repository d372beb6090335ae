// The particle-effect component: its stored form, its emitter object's life
// and the plays, stops and instant emissions it passes on.
#include "Common/Effects/Game/xGoCptParticleEffect.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"

// Plays one particle setting through an emitter object that exists only while the component is
// registered in a scene. Registration builds a node under the scene root, hangs the emitter on it
// and fills the emitter's effect from the setting; unregistration or destruction frees both. The
// setting and the transform live in the component, so they outlast the emitter and are handed to
// the next one. Plays, stops and emissions go straight to the emitter and do nothing while there
// is none.
xREGISTER_CLASS(xCGoCptParticleEffect);

namespace
{
constexpr char c_szTag[] = "xGoCptParticleEffect";

xCMatrix4 _Matrix(xCVec3 const& pos, xCQuaternion const& rot)
{
    xCMatrix4 m4;
    m4.SetOrientation(rot);
    m4.SetTranslation(pos);
    return m4;
}
} // namespace

void xCGoCptParticleEffect::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Particle component"_xs).Version(1, 1);
    xMETA_ATTRIBUTE(oClass, 0x05D13E1A, m_oParticleSetting).SetLabel("Settings"_xs);
    xMETA_METHOD(oClass, 0x05D13E3C, UiTestEmitOneFrame).SetLabel("Emit one"_xs);
}

// The node and emitter pointers are not taken over and keep their null defaults, so two components
// never own the same emitter. A setting that fails to copy is logged and the construction still
// completes.
xCGoCptParticleEffect::xCGoCptParticleEffect(xCGoCptParticleEffect const& other)
    : xCGoComponent(other), m_m4Transform(other.m_m4Transform)
{
    if (!xISerializable::CopyValues(m_oParticleSetting, other.m_oParticleSetting))
        xLog(xSLogLevel::Error, c_szTag, "the particle setting could not be copied");
}

xCGoCptParticleEffect::~xCGoCptParticleEffect() { _Destroy(); }

bool xCGoCptParticleEffect::Serialize(xISerializer& serializer)
{
    if (!xCGoComponent::Serialize(serializer))
        return false;
    // Data of minor 0 holds a bool and a float between the base class and the setting. They are
    // read and thrown away so that the setting is read from its right place: minor 0 reads base,
    // bool, float, setting, while minor 1 reads base, setting.
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() == 0)
    {
        bool bDropped = false;
        float fDropped = 0.0f;
        if (!serializer.Serialize(bDropped, "") || !serializer.Serialize(fDropped, ""))
            return false;
    }
    return serializer.Serialize(m_oParticleSetting, "");
}

void xCGoCptParticleEffect::OnGameRegister()
{
    xCGoComponent::OnGameRegister();
    xCGameScene* const pScene = GetScene();
    // An emitter that already exists makes a repeated registration harmless: a second pair would
    // overwrite the pointers and leak the first.
    if (!pScene || m_pEmitter)
        return;
    m_pNode = new xCBasic3dGraphNode();
    pScene->GrabSceneGraph().GrabRootNode().AttachChild(*m_pNode);
    m_pEmitter = new xCParticlesEmitter3dObject();
    m_pNode->AttachObject(*m_pEmitter);
    m_oParticleSetting.SynchronizeRuntimePool(m_pEmitter->GrabEffect());
    m_pEmitter->GrabEffect().SetTransform(m_m4Transform);
    // The new emitter stays quiet until Play allows automatic emission.
    m_pEmitter->SetAllowAutoEmit(false);
    m_pEmitter->m_pScene = pScene;
}

void xCGoCptParticleEffect::OnGameUnregister()
{
    _Destroy();
    xCGoComponent::OnGameUnregister();
}

// Runs from both unregistration and the destructor; the pointers are nulled, so the second run
// finds nothing to free.
void xCGoCptParticleEffect::_Destroy()
{
    if (m_pEmitter)
    {
        // The emitter leaves the node before it is deleted, since a node destroys the objects
        // still attached to it and would free this one twice.
        if (m_pNode && m_pEmitter->GetNode() == m_pNode)
            m_pNode->DetachObject(*m_pEmitter);
        delete m_pEmitter;
        m_pEmitter = nullptr;
    }
    delete m_pNode;
    m_pNode = nullptr;
}

void xCGoCptParticleEffect::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCGoComponent::DebugDraw(renderer, info);
    if (m_pEmitter)
        m_pEmitter->GetEffect().DebugDraw(const_cast<xCImRenderer&>(renderer), info, m_pNode);
}

void xCGoCptParticleEffect::SetTransform(xCMatrix4 const& transform)
{
    // Stored even without an emitter; registration passes it on later.
    m_m4Transform = transform;
    if (m_pEmitter)
        m_pEmitter->GrabEffect().SetTransform(transform);
}

void xCGoCptParticleEffect::Play(xSTime const& time)
{
    if (!m_pEmitter)
        return;
    m_pEmitter->SetAllowAutoEmit(true);
    m_pEmitter->StartEmit(time);
}

// Ends automatic emission but leaves the living particles alone; StopImmediate also clears them.
void xCGoCptParticleEffect::Stop()
{
    if (m_pEmitter)
        m_pEmitter->SetAllowAutoEmit(false);
}

void xCGoCptParticleEffect::StopImmediate()
{
    if (!m_pEmitter)
        return;
    m_pEmitter->SetAllowAutoEmit(false);
    m_pEmitter->ClearParticles();
}

void xCGoCptParticleEffect::EmitInstantAt(xCVec3 const& pos, xCQuaternion const& rot, xSTime const& time) const
{
    if (!m_pEmitter)
        return;
    // Only the effect's transform changes, not the stored one, so the effect keeps this place
    // until SetTransform, a settings change or a new registration sends another.
    m_pEmitter->GrabEffect().SetTransform(_Matrix(pos, rot));
    m_pEmitter->StartEmit(time);
    m_pEmitter->ManualEmit(time);
}

void xCGoCptParticleEffect::EmitInstantAt(xCVec3 const& pos, xSTime const& time) const
{
    EmitInstantAt(pos, xCQuaternion::Identity, time);
}

void xCGoCptParticleEffect::SetVisible(bool visible)
{
    if (m_pNode)
        m_pNode->SetVisible(visible);
}

void xCGoCptParticleEffect::GetWorldBox(xCBox3& box) const
{
    if (!m_pEmitter)
    {
        box = xCBox3::Inverted;
        return;
    }
    m_pEmitter->GetEffect().GetWorldBox(box);
}

void xCGoCptParticleEffect::UiTestEmitOneFrame()
{
    xCGameObject const* const pOwner = GetOwner();
    if (!m_pEmitter || !pOwner || !GetScene())
        return;
    // The test uses the owner's initial placement rather than the stored transform, and takes its
    // time from the scene, hence the check for one above.
    EmitInstantAt(pOwner->GetInitialPos(), pOwner->GetInitialRot(), GetScene()->GetGameTime());
}

void xCGoCptParticleEffect::UiOnParticleSettingsChanged(xIRsSettingsGroup&)
{
    if (!m_pEmitter)
        return;
    // Whatever group changed, the whole setting is synchronised again, followed by the stored
    // transform, as at registration.
    m_oParticleSetting.SynchronizeRuntimePool(m_pEmitter->GrabEffect());
    m_pEmitter->GrabEffect().SetTransform(m_m4Transform);
}
