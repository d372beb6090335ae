// The particle emitter 3-D object: emission, the update step of its scene
// graph, sleeping while unseen, and the renderers' insertion.
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Effects/Effect/x3dParticleEffectSetting.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Kernel/Scheduling/xArrayScheduleStep.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Scene/x3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Shading/xMaterial.h"

// Runs a particle effect on the inherited tank from a step in the scene graph's scheduler.
// Starting, emitting or changing auto emission joins the step, or marks the join as pending until
// a graph with a scheduler is there; the step then emits, updates the tank and copies its box to
// the object. The object leaves the step by itself once the tank is empty and auto emission is
// off. Drawing feeds back into updating: a renderer that draws records the current view count, and
// a pre-warmed effect whose record grows too old skips its updates.
xREGISTER_CLASS(xCParticlesEmitter3dObject);

namespace
{
using xTUpdateStep = xCTArrayScheduleStep<xCParticlesEmitter3dObject, &xCParticlesEmitter3dObject::_UpdateNodeCallback>;

xUInt32 _ViewCounter()
{
    xIRenderModule const* const pModule = xIRenderModule::GetInstance();
    return pModule ? pModule->GetRenderCounter() : 0u;
}

template <class T, class F>
void _ForEach(xCRsRuntimePool const& pool, F&& visit)
{
    // The cast is unchecked, so the pool must hold only runtimes of type T.
    for (xIRsRuntime* pRuntime : pool.GetRuntimes())
        visit(*static_cast<T*>(pRuntime));
}
} // namespace

void xCParticlesEmitter3dObject::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Particle emitter"_xs);
}

xCParticlesEmitter3dObject::xCParticlesEmitter3dObject()
{
    xCParticleTank& rTank = GrabTank();
    rTank.SetMaxParticleSize(0.5f);
    // The size was set on the tank directly, not through the holder's SetMaxParticleSize, so the
    // bounds must be taken by hand.
    _TakeTankBounds();
    rTank.m_iCompact = 1;
}

xCParticlesEmitter3dObject::~xCParticlesEmitter3dObject() { _LeaveUpdate(); }

void xCParticlesEmitter3dObject::AttachedToNode(xI3dGraphNode& node) { xCPartHolder3dObject::AttachedToNode(node); }

void xCParticlesEmitter3dObject::DetachingFromNode() { xCPartHolder3dObject::DetachingFromNode(); }

void xCParticlesEmitter3dObject::AttachedToGraph(xCSceneGraph& graph)
{
    xCPartHolder3dObject::AttachedToGraph(graph);
    xC3dParticleEffectSetting const* const pSetting = m_oEffect.GetEffectSetting();
    float const fMargin = pSetting ? pSetting->ComputeParticlesHalfSizeMargin() : 0.0f;
    xCParticleTank& rTank = GrabTank();
    // A smaller margin is kept; the bounds shrink at the next update.
    if (rTank.m_uLivingCount != 0 && fMargin > rTank.m_fMaxParticleSize)
        rTank.SetMaxParticleSize(fMargin);
    rTank.m_fMaxParticleSize = fMargin;
    _TakeTankBounds();
    if (m_bRegisterPending)
    {
        // Cleared before joining, because _JoinUpdate sets it again when the graph has no
        // scheduler.
        m_bRegisterPending = false;
        _JoinUpdate();
    }
}

void xCParticlesEmitter3dObject::DetachingFromGraph()
{
    // Leaving comes before the base call, while the graph can still be reached to find the
    // scheduler. With the pending flag cleared too, attaching to another graph does not by itself
    // resume updates.
    _LeaveUpdate();
    m_bRegisterPending = false;
    xCPartHolder3dObject::DetachingFromGraph();
}

void xCParticlesEmitter3dObject::StartEmit(xSTime const& time)
{
    // Tested before _JoinUpdate, which may refresh the view count and so end the sleep.
    if (!IsSleeping())
        m_oEffect.StartEmit(*this, time);
    _JoinUpdate();
}

void xCParticlesEmitter3dObject::ManualEmit(xSTime const& time)
{
    Emit(time);
    _JoinUpdate();
}

void xCParticlesEmitter3dObject::StopAutoEmit(bool immediate)
{
    if (m_bAllowAutoEmit)
    {
        m_bAllowAutoEmit = false;
        // The step is still needed after emission stops: it ages the remaining particles and
        // leaves the scheduler when the last one is gone.
        _JoinUpdate();
    }
    m_oEffect.Stop(immediate);
    if (immediate)
        ClearParticles();
}

void xCParticlesEmitter3dObject::AutoEmit(xSTime const& time)
{
    if (!m_bAllowAutoEmit)
        return;
    m_oEffect.AutoEmit(*this, time);
    // Does nothing when called from the step itself; it matters when AutoEmit is called directly
    // on an object that is not registered.
    _JoinUpdate();
    _TakeTankBoundsIfChanged();
}

void xCParticlesEmitter3dObject::Emit(xSTime const& time)
{
    m_oEffect.Emit(*this, time);
    _TakeTankBounds();
}

void xCParticlesEmitter3dObject::UpdateTank(xSTime const& time)
{
    xIPartEffectorCtx oContext;
    oContext.m_oTime = time;
    oContext.m_pParentParticle = m_pParentParticle;
    oContext.m_pWorldMatrix = GetNode() ? &GetNode()->GetWorldMatrix() : nullptr;
    oContext.m_pScene = m_pScene;
    xCParticleTank& rTank = GrabTank();
    // Effectors run before positions and lives advance, so they see the particles as the last step
    // or this step's emission left them.
    m_oEffect.UpdateTank(rTank, oContext);
    if (rTank.m_uLivingCount != 0)
        rTank.UpdateParticlePositionAndLife(time);
    // With auto emission allowed, an empty tank stays in the step, since the next call may fill it
    // again.
    if (rTank.m_uLivingCount == 0 && !m_bAllowAutoEmit)
    {
        // Once more on the empty tank, then the object has nothing left to do.
        m_oEffect.UpdateTank(rTank, oContext);
        _LeaveUpdate();
        m_bRegisterPending = false;
    }
    _TakeTankBoundsIfChanged();
}

void xCParticlesEmitter3dObject::SetAllowAutoEmit(bool allow)
{
    if (allow == m_bAllowAutoEmit)
        return;
    m_bAllowAutoEmit = allow;
    _JoinUpdate();
}

void xCParticlesEmitter3dObject::InsertToPipeline2(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node)
{
    if (m_oEffect.m_oRenderers.GetRuntimes().IsEmpty() || GetLivingParticleCount() == 0)
        return;
    _ForEach<xI3dParticleRenderer>(m_oEffect.m_oRenderers, [&](xI3dParticleRenderer& r) {
        // Only a renderer that reports drawing refreshes the view count. Sleeping is not tested
        // here, so particles left in the tank can still be drawn and thereby wake the object.
        if (r.IsActive() && r.Render(handler, node, *this))
            m_uLastDrawnFrame = _ViewCounter();
    });
}

bool xCParticlesEmitter3dObject::RegisterUpdate()
{
    _JoinUpdate();
    return true;
}

bool xCParticlesEmitter3dObject::UnregisterUpdate(bool)
{
    _LeaveUpdate();
    m_bRegisterPending = false;
    return false;
}

void xCParticlesEmitter3dObject::WakeUp() { m_uLastDrawnFrame = _ViewCounter(); }

bool xCParticlesEmitter3dObject::IsSleeping() const
{
    xC3dParticleEffectSetting const* const pSetting = m_oEffect.GetEffectSetting();
    // The unsigned difference stays right when the counter wraps. Last drawn at view 10, the
    // object is awake at 15 (difference 5) and asleep at 16 (difference 6). Effects without
    // pre-warming never sleep.
    return pSetting && pSetting->m_bPreWarm && xUInt32(_ViewCounter() - m_uLastDrawnFrame) > c_u32SleepViews;
}

void xCParticlesEmitter3dObject::_UpdateNodeCallback(xSTime const& time)
{
    if (IsSleeping())
        return;
    // Both calls are virtual, so a derived emitter's versions run here. Emitting first lets new
    // particles take part in this step's update.
    AutoEmit(time);
    UpdateTank(time);
    _TakeTankBounds();
}

void xCParticlesEmitter3dObject::_JoinUpdate()
{
    if (m_bRegistered)
        return;
    // Joining counts as being seen, so a pre-warmed effect gets its first updates before it can
    // fall asleep.
    m_uLastDrawnFrame = _ViewCounter();
    xCSceneGraph* const pGraph = GetNode() ? GetNode()->GetSceneGraph() : nullptr;
    xCScheduler* const pScheduler = pGraph ? pGraph->GrabScheduler() : nullptr;
    if (!pScheduler)
    {
        m_bRegisterPending = true;
        return;
    }
    xTUpdateStep::RegisterToSchedulerT<xTUpdateStep>(*pScheduler, *this, xCTStr<char>(), c_iUpdatePriority,
                                                     c_u32UpdateStepId, false);
    m_bRegistered = true;
}

void xCParticlesEmitter3dObject::_LeaveUpdate()
{
    if (!m_bRegistered)
        return;
    // The node may already be gone, so the object's own graph serves as the second way to the
    // scheduler.
    xCSceneGraph* const pGraph = GetNode() ? GetNode()->GetSceneGraph() : GetSceneGraph();
    if (xCScheduler* const pScheduler = pGraph ? pGraph->GrabScheduler() : nullptr)
        xTUpdateStep::UnregisterFromScheduler(*pScheduler, *this, c_iUpdatePriority, c_u32UpdateStepId, false);
    // Cleared even when no scheduler was found, so that a later _JoinUpdate can register again.
    m_bRegistered = false;
}

void xCParticlesEmitter3dObject::_TakeTankBoundsIfChanged()
{
    if (!(GetTank().GetBBox() == GetLocalBounds()))
        _TakeTankBounds();
}
