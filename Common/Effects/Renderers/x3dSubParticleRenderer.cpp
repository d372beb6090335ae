// The sub-effect renderer: registration, stored form and the nested
// emitter objects it places on the particles.
#include "Common/Effects/Renderers/x3dSubParticleRenderer.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Scene/x3dGraphNode.h"

// Keeps one nested emitter per particle slot and attaches it to a scene node, so nothing goes to
// the primitive handler. Render first fits the emitters, random numbers and particle copies to the
// tank's slot count, then walks the slots to attach, place, start or quiet the emitters. Those
// from vanished slots are pooled and used again before a new one is built. A node may destroy an
// attached emitter, so emitter and renderer point at each other and the link must be cut from
// whichever side goes first.
xREGISTER_CLASS(xC3dSubParticleRendererSettings);
xREGISTER_CLASS(xC3dSubParticleRenderer);

namespace
{
// Both tests must pass: a particle with life left but a half width of 0 counts as dead, and its
// emitter is quieted.
bool _IsAlive(xCParticleTankSprite const& r) { return r.m_fLife > 0.0f && r.m_v2HalfSize.m_fX > 0.0f; }

// The renderer's emitter: the node that holds it may destroy it first.
class xCSubEmitter final : public xCParticlesEmitter3dObject
{
public:
    explicit xCSubEmitter(xC3dSubParticleRenderer& owner) : m_pOwner(&owner) {}
    ~xCSubEmitter() override
    {
        if (m_pOwner)
            m_pOwner->_ForgetEmitter(*this);
    }
    xC3dSubParticleRenderer* m_pOwner;
};

void _Destroy(xCParticlesEmitter3dObject& object)
{
    // Clearing the owner first keeps the destructor from calling _ForgetEmitter, which would
    // change the lists ClearAll is walking. The cast holds because Render fills those lists with
    // xCSubEmitter objects only.
    static_cast<xCSubEmitter&>(object).m_pOwner = nullptr;
    // Leaving the node before the delete keeps the node from holding a pointer to a destroyed
    // object.
    if (xI3dGraphNode* const pNode = object.GetNode())
        pNode->DetachObject(object);
    delete &object;
}
} // namespace

void xC3dSubParticleRendererSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Sub particle Fx"_xs).Icon(xIcons::Particle).Version(1, 1);
    xMETA_ATTRIBUTE(oClass, 0x06D3AB08, m_bForceAttachToWorld);
    xMETA_ATTRIBUTE(oClass, 0x06D3AB09, m_oParticleSetting);
}

bool xC3dSubParticleRendererSettings::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    if (!xI3dParticleRendererSetting::Serialize(serializer))
        return false;
    // Saving writes the flag, while loading reads it only from minor 1 on. With minor 0 data the
    // effect setting comes next and the flag keeps its value, false in a new object.
    if ((bSaving || serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() >= 1) &&
        !serializer.Serialize(m_bForceAttachToWorld, ""))
        return false;
    return serializer.Serialize(m_oParticleSetting, "");
}

xIMetaClass* xC3dSubParticleRendererSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dSubParticleRenderer>::MetaClass();
}

xC3dSubParticleRenderer::~xC3dSubParticleRenderer() { ClearAll(); }

void xC3dSubParticleRenderer::ClearAll()
{
    for (xCParticlesEmitter3dObject* pEmitter : m_vpSubEmitters)
        if (pEmitter)
            _Destroy(*pEmitter);
    m_vpSubEmitters.Clear();
    for (xCParticlesEmitter3dObject* pEmitter : m_vpPool)
        _Destroy(*pEmitter);
    m_vpPool.Clear();
    m_vuRandoms.Clear();
    // The copies go after the emitters, which point at them through m_pParentParticle.
    for (xCParticleTankSprite* pParent : m_vpParents)
        delete pParent;
    m_vpParents.Clear();
}

void xC3dSubParticleRenderer::_ForgetEmitter(xCParticlesEmitter3dObject const& emitter)
{
    // The slot is nulled and not removed, so the later slots still match their particles; Render
    // gives a living particle there another emitter.
    for (xCParticlesEmitter3dObject*& rpEmitter : m_vpSubEmitters)
        if (rpEmitter == &emitter)
            rpEmitter = nullptr;
    // Counting down keeps the indexes still to be visited valid when Remove shortens the pool.
    for (unsigned i = m_vpPool.GetCount(); i-- > 0;)
        if (m_vpPool[i] == &emitter)
            m_vpPool.Remove(i);
}

void xC3dSubParticleRenderer::Stop(bool immediate)
{
    if (immediate)
        ClearAll();
}

void xC3dSubParticleRenderer::Update(xCParticleTank const& tank, xSTime const&)
{
    if (tank.m_uLivingCount != 0)
        return;
    // Emitters stay in their slots and are only barred from emitting by themselves; Render allows
    // it again once a living particle takes the slot.
    for (xCParticlesEmitter3dObject* pEmitter : m_vpSubEmitters)
        if (pEmitter)
            pEmitter->SetAllowAutoEmit(false);
}

bool xC3dSubParticleRenderer::Render(xIDrawPrimitiveHandler&, xI3dGraphNode& node, xCParticlesEmitter3dObject& object)
{
    auto const* const pSetting = static_cast<xC3dSubParticleRendererSettings const*>(m_pSettings);
    if (!pSetting)
        return false;
    xCParticleTank const& rTank = object.GetTank();
    unsigned const uSlots = rTank.GetSlotCount();
    // Slots that went: their emitters wait in the pool, in slot order.
    for (unsigned i = uSlots; i < m_vpSubEmitters.GetCount(); ++i)
        if (xCParticlesEmitter3dObject* const pEmitter = m_vpSubEmitters[i])
        {
            if (xI3dGraphNode* const pNode = pEmitter->GetNode())
                pNode->DetachObject(*pEmitter);
            m_vpPool.AddCopy(pEmitter);
        }
    // The list is cut only after the loop above has pooled the emitters, as these pointers are
    // what ClearAll needs to delete them.
    while (m_vpSubEmitters.GetCount() > uSlots)
        m_vpSubEmitters.Remove(m_vpSubEmitters.GetCount() - 1);
    while (m_vpParents.GetCount() > uSlots)
    {
        delete m_vpParents[m_vpParents.GetCount() - 1];
        m_vpParents.Remove(m_vpParents.GetCount() - 1);
    }
    while (m_vuRandoms.GetCount() > uSlots)
        m_vuRandoms.Remove(m_vuRandoms.GetCount() - 1);
    while (m_vpSubEmitters.GetCount() < uSlots)
        m_vpSubEmitters.AddCopy(nullptr);
    while (m_vpParents.GetCount() < uSlots)
        m_vpParents.AddCopy(new xCParticleTankSprite());
    while (m_vuRandoms.GetCount() < uSlots)
        m_vuRandoms.AddCopy(0u);

    xCParticleTankSprite const* const pParticles = rTank.GetParticles();
    for (unsigned j = 0; j < uSlots; ++j)
    {
        xCParticleTankSprite const& r = pParticles[j];
        xCParticlesEmitter3dObject*& rpEmitter = m_vpSubEmitters[j];
        if (!_IsAlive(r))
        {
            if (rpEmitter)
                rpEmitter->SetAllowAutoEmit(false);
            m_vuRandoms[j] = 0;
            continue;
        }
        if (!rpEmitter)
        {
            xI3dGraphNode* pParent = &node;
            if (pSetting->m_bForceAttachToWorld && node.GetRootNode())
                pParent = node.GetRootNode();
            if (!m_vpPool.IsEmpty())
            {
                rpEmitter = m_vpPool[m_vpPool.GetCount() - 1];
                m_vpPool.Remove(m_vpPool.GetCount() - 1);
            }
            else
            {
                rpEmitter = new xCSubEmitter(*this);
                rpEmitter->m_pScene = object.m_pScene;
            }
            pParent->AttachObject(*rpEmitter);
            m_vuRandoms[j] = 0;
            *m_vpParents[j] = r;
            // Done only when an emitter enters a slot. One that waited in a dead slot is taken up
            // again without this step.
            pSetting->m_oParticleSetting.SynchronizeRuntimePool(rpEmitter->GrabEffect());
        }
        if (!rpEmitter->GetAllowAutoEmit())
            rpEmitter->SetAllowAutoEmit(true);
        *m_vpParents[j] = r;
        rpEmitter->m_pParentParticle = m_vpParents[j];
        xCMatrix4 m4;
        // Under the root the emitter no longer inherits the node's placement, so it is applied
        // here. With the node moved by (10, 0, 0) and a particle at (1, 0, 0), the
        // attached-to-world emitter gets (11, 0, 0) and the other gets (1, 0, 0).
        m4.SetTranslation(pSetting->m_bForceAttachToWorld ? node.GetWorldMatrix().TransformPoint(r.m_v3Pos) : r.m_v3Pos);
        rpEmitter->GrabEffect().SetTransform(m4);
        if (r.m_uRandom != m_vuRandoms[j])
        {
            bool bKnown = false;
            // A number still held by another slot means the particle only changed places, so
            // emission is not started again. With stored numbers 7 and 9, a 9 arriving in slot 0
            // is found in slot 1 and merely recorded, while a 12 is found nowhere and starts its
            // emitter.
            for (unsigned k = 0; k < uSlots && !bKnown; ++k)
                bKnown = m_vuRandoms[k] == r.m_uRandom;
            if (!bKnown)
                rpEmitter->StartEmit(xSTime::Null);
            m_vuRandoms[j] = r.m_uRandom;
            *m_vpParents[j] = r;
        }
    }
    return true;
}

void xC3dSubParticleRenderer::DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info, xI3dGraphNode const* node) const
{
    for (xCParticlesEmitter3dObject const* pEmitter : m_vpSubEmitters)
        if (pEmitter && pEmitter->GetAllowAutoEmit())
            pEmitter->GetEffect().DebugDraw(renderer, info, node);
}
