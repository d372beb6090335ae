// The placed particle emitter and the placed particle holder.
#include "Common/Effects/Game/xBasicParticleGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Game/xBasicParticleHolderGo.h"
#include "Common/Game/Framework/xGameObjectEdition.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xOBox3.h"

// Two placed game objects show particles in different ways. The emitter stores its own position
// and rotation and copies them to a particle component, which it plays and stops. The holder hangs
// a particle holder on a scene graph node and reads its current position back from that node. Both
// apply their stored placement when they register with the game. The component, node and holder
// are members, so each object unhooks them before it is destroyed.
xREGISTER_CLASS(xCBasicParticleGo);
xREGISTER_CLASS(xCBasicParticleHolderGo);

void xCBasicParticleGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Basic particle emitter"_xs).Icon(xIcons::Particle).Version(1, 1);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Render());
    xMETA_PROPERTY(oClass, 0x0299A2E4, GetActiveEmission, SetActiveEmission).SetLabel("Activate emission"_xs);
    xMETA_METHOD(oClass, 0x0299A2E5, Sc_Emit).SetHelp("Emit particles during the configured time"_xs);
    xMETA_METHOD(oClass, 0x0299A2E6, Sc_StopEmit).SetLabel("Stop emission"_xs);
}

xCBasicParticleGo::xCBasicParticleGo()
{
    AddExistingComponent(m_oParticle, xCTStr<char>());
    m_oParticle.SetEmitsOnStart(true);
}

xCBasicParticleGo::~xCBasicParticleGo()
{
    // The component is a member: it leaves the object's lists before it goes.
    RemoveComponent(m_oParticle);
}

bool xCBasicParticleGo::Serialize(xISerializer& serializer)
{
    if (!xCGameObject::Serialize(serializer) || !serializer.Serialize(m_oParticle, ""))
        return false;
    // A file with minor version 0 ends after the component, so reading on would consume bytes that
    // belong to whatever follows. Position and rotation then keep the values they had. The version
    // is looked up on loading alone; saving writes both fields.
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() < 1)
        return true;
    return m_v3Pos.Serialize(serializer, "") && m_qRot.Serialize(serializer, "");
}

// Serialize fills the position and rotation fields directly, without the setters, so a loaded
// placement first reaches the component here.
void xCBasicParticleGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    m_oParticle.SetTranslation(GetPos());
    m_oParticle.SetRotation(GetRot());
}

void xCBasicParticleGo::SetPos(xCVec3 const& pos)
{
    m_v3Pos = pos;
    m_oParticle.SetTranslation(pos);
}

void xCBasicParticleGo::SetRot(xCQuaternion const& rot)
{
    m_qRot = rot;
    m_oParticle.SetRotation(rot);
}

void xCBasicParticleGo::SetVisible(bool visible)
{
    xCGameObject::SetVisible(visible);
    m_oParticle.SetVisible(visible);
}

void xCBasicParticleGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCGameObject::DebugDraw(renderer, info);
    // Without a class there is no icon to look up, and the drawing ends with the base class's
    // part.
    if (xIMetaClass const* const pClass = GetMetaClass())
        renderer.DrawIcon(*pClass, GetPos(), 0.0f, xEMetaIconType::eNormal);
}

void xCBasicParticleGo::GetWorldOBox(xCOBox3& box) const
{
    // An unregistered emitter reports the inverted box, which stands for no extent.
    if (IsRegistered())
        m_oParticle.GetWorldBox(box.m_b3Box);
    else
        box.m_b3Box = xCBox3::Inverted;
}

// The flag records the last value set through this property. Sc_Emit and Sc_StopEmit drive the
// component directly and leave the flag as it is, and Serialize does not store it.
void xCBasicParticleGo::SetActiveEmission(bool active)
{
    m_bActiveEmission = active;
    if (active)
        m_oParticle.Play();
    else
        m_oParticle.Stop();
}

void xCBasicParticleHolderGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Basic particle holder"_xs).Icon(xIcons::Particle);
    xIGameObject::SetMetaClassEdition(meta, xCGameObjectEdition::Internal());
}

xCBasicParticleHolderGo::xCBasicParticleHolderGo() = default;

// Covers a holder destroyed while still attached. After OnGameUnregister the same call finds the
// holder already off its node.
xCBasicParticleHolderGo::~xCBasicParticleHolderGo() { _Detach(); }

bool xCBasicParticleHolderGo::Serialize(xISerializer& serializer)
{
    if (!xCPosRotGo::Serialize(serializer) || !m_oHolder.Serialize(serializer, ""))
        return false;
    // The locals serve both directions: on saving they carry the node's values out, on loading
    // they are overwritten. The node changes only after all three have been read, so a load that
    // fails here leaves its transform untouched.
    xCQuaternion qRot = m_oNode.GetRotation();
    xCVec3 v3Scale = m_oNode.GetScale();
    xCVec3 v3Pos = m_oNode.GetTranslation();
    if (!qRot.Serialize(serializer, "") || !v3Scale.Serialize(serializer, "") || !v3Pos.Serialize(serializer, ""))
        return false;
    if (!serializer.IsSaving())
    {
        m_oNode.SetRotation(qRot);
        m_oNode.SetScale(v3Scale);
        m_oNode.SetTranslation(v3Pos);
    }
    return true;
}

void xCBasicParticleHolderGo::OnGameRegister()
{
    xCPosRotGo::OnGameRegister();
    if (xCGameScene* const pScene = GetScene())
    {
        // The parent test here and the node test below keep a repeated registration from attaching
        // the node or the holder twice.
        if (!m_oNode.GetParent())
            pScene->GrabSceneGraph().GrabRootNode().AttachChild(m_oNode);
        // The initial placement replaces the translation and rotation that Serialize gave the
        // node; the loaded scale stays in force.
        m_oNode.SetTranslation(m_v3InitialPos);
        m_oNode.SetRotation(m_qInitialRot);
        if (!m_oHolder.GetNode())
            m_oNode.AttachObject(m_oHolder);
    }
}

void xCBasicParticleHolderGo::OnGameUnregister()
{
    xCPosRotGo::OnGameUnregister();
    _Detach();
}

void xCBasicParticleHolderGo::_Detach()
{
    // Both are members: neither the node nor the root may destroy them.
    if (m_oHolder.GetNode())
        m_oNode.DetachObject(m_oHolder);
    m_oNode.DetachFromParent();
}

// A move before registration is dropped, because OnGameRegister places the node from the initial
// position anyway. SetRot follows the same rule.
void xCBasicParticleHolderGo::SetPos(xCVec3 const& pos)
{
    if (IsRegistered())
        m_oNode.SetTranslation(pos);
}

void xCBasicParticleHolderGo::SetRot(xCQuaternion const& rot)
{
    if (IsRegistered())
        m_oNode.SetRotation(rot);
}

// The base class takes the new starting place, then SetPos moves the node at once if the object is
// registered.
void xCBasicParticleHolderGo::SetInitialPos(xCVec3 const& pos)
{
    xCPosRotGo::SetInitialPos(pos);
    SetPos(pos);
}

void xCBasicParticleHolderGo::SetInitialRot(xCQuaternion const& rot)
{
    xCPosRotGo::SetInitialRot(rot);
    SetRot(rot);
}

void xCBasicParticleHolderGo::SetVisible(bool visible)
{
    xCPosRotGo::SetVisible(visible);
    m_oNode.SetVisible(visible);
}

void xCBasicParticleHolderGo::GetWorldOBox(xCOBox3& box) const
{
    if (!IsRegistered())
    {
        box.m_b3Box = xCBox3::Inverted;
        return;
    }
    // The holder's bounds are already in world space, so the transform is reset to its default
    // rather than taken from the node.
    box.m_m4Transform = xCMatrix4();
    box.m_b3Box = m_oHolder.GetWorldBounds();
}
