// Scheduled visual effects: the settings and their binding of a copy, the
// playing copy with its update step, and the pool of copies.
#include "Common/Effects/Vfx/xScheduledVfx.h"

#include "Common/Animation/Blocs/xStickTimeBloc.h"
#include "Common/Animation/Blocs/xVfxControlCineBloc.h"
#include "Common/Animation/Blocs/xVfxEventCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Vfx/xVisualEffectParticle.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Scheduling/xArrayScheduleStep.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Render/Scene/x3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"

// Plays visual effects along cinematic time lines and reuses the copies that have finished.
// StartNew picks or builds a copy, places it and starts it; Start rewinds the time line player and
// joins the scheduler, whose step calls _UpdateCallback until the player stops. A new copy is
// filled by SynchronizeRuntime, runtimes first and time line second, since the control blocs are
// bound to those runtimes. The end callbacks run from Stop or from the step, whichever ends the
// play, and are then cleared. Setup must come before StartNew, and Teardown deletes the copies.
xREGISTER_CLASS(xCScheduledVfxSettings);
xREGISTER_CLASS(xCScheduledVfx);
xREGISTER_CLASS(xCScheduledVfxPool);

// The effects' cine-bloc classes are registered through reflection like the
// others: nothing is left to do when the classes start or stop.
void _xInitTermScheduledVfxSettingsCineBlocClasses(bool) {}

namespace
{
xCGlobalFunction const s_oInitTermScheduledVfxSettingsCineBlocClasses(
    &_xInitTermScheduledVfxSettingsCineBlocClasses, xSGlobalFunctionPriority::eReflectionStaticConstructors + 1,
    "_xInitTermScheduledVfxSettingsCineBlocClasses");
} // namespace

namespace
{
using xTUpdateStep = xCTArrayScheduleStep<xCScheduledVfx, &xCScheduledVfx::_UpdateCallback>;

// Finds the first runtime of one exact class.
class xCRuntimeByTypeFinder final : public xIRsRuntimeTraverser
{
public:
    explicit xCRuntimeByTypeFinder(xIMetaClass const& type) : m_rType(type) {}
    bool Traverse(xIRsRuntime& runtime) override
    {
        // The class must match exactly, so a runtime of a derived class is passed over; true lets
        // the walk go on.
        if (runtime.GetMetaClass() != &m_rType)
            return true;
        m_pFound = &runtime;
        return false;
    }

    xIRsRuntime* m_pFound = nullptr;

private:
    xIMetaClass const& m_rType;
};
} // namespace

// ---------------------------------------------------------------------------
// Settings

void xCScheduledVfxSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // Minor 1 is the version that Serialize tests for the loop flag. Another saved field needs a
    // higher minor and its own test, or older data would be misread.
    oClass.Label("Scheduled VFX Settings"_xs).Version(1, 1);
    xMETA_ATTRIBUTE(oClass, 0x07AEF777, m_oSetting).SetLabel("VFX"_xs);
    xMETA_ATTRIBUTE(oClass, 0x07AEF778, m_oCine).SetLabel("Scheduling"_xs);
    xMETA_ATTRIBUTE(oClass, 0x07AEF779, m_bLoop).SetLabel("Loop"_xs);
}

bool xCScheduledVfxSettings::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer) ||
        !serializer.Serialize(static_cast<xISerializable&>(m_oSetting), "m_oSetting") ||
        !serializer.Serialize(static_cast<xISerializable&>(m_oCine), "m_oCine"))
        return false;
    // Saving always writes the flag. Data loaded at version 1.0 gives false here, so the function
    // succeeds without reading and m_bLoop keeps its value.
    bool const bLooped =
        serializer.IsSaving() || serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() >= 1;
    return !bLooped || serializer.Serialize(m_bLoop, "m_bLoop");
}

void xCScheduledVfxSettings::SynchronizeRuntime(xCScheduledVfx& vfx) const
{
    // The pool comes first because ResolveVfx below is given this pool to bind the control blocs;
    // the sub-effects must have their runtimes by then.
    m_oSetting.SynchronizeRuntimePool(vfx.GrabPool());
    _HandleCinematicSync(vfx);
}

void xCScheduledVfxSettings::_HandleCinematicSync(xCScheduledVfx& vfx) const
{
    xCCinematic& rCine = vfx.GrabCinematic();
    // Unloading comes before the copy, while the blocs that loaded the data are still in place.
    rCine.UnloadBlocsData();
    rCine.CopyFrom(m_oCine);
    rCine.LoadBlocsData();
    // The flag is only stored here; Start hands it to the player, so a change takes effect at the
    // next start.
    vfx.SetLoop(m_bLoop);
    // The class id is compared exactly, which makes the casts valid. Blocs with another id get no
    // binding.
    for (xICineBloc* pBloc : rCine.m_vpBlocs)
    {
        xUInt32 const uClassId = pBloc->GetClassId();
        if (uClassId == xCVfxEventCineBloc::c_u32MetaClassId)
            static_cast<xCVfxEventCineBloc*>(pBloc)->ResolveNotified(vfx);
        else if (uClassId == xCVfxControlCineBloc::c_u32MetaClassId)
            static_cast<xCVfxControlCineBloc*>(pBloc)->ResolveVfx(m_oSetting, vfx.GrabPool());
    }
}

// Expects empty settings: nothing is cleared first, so a second call would add another bloc and
// another sub-effect of the same name.
void xCScheduledVfxSettings::CreateDefaultParticleSetup()
{
    m_oCine.SetDuration(1.0f);
    m_bLoop = true;
    xCVfxControlCineBloc* const pBloc = new xCVfxControlCineBloc();
    pBloc->m_fStartTime = 0.0f;
    pBloc->SetDuration(1.0f);
    pBloc->SetVfxName("Particle1"_xs);
    m_oCine.AddBloc(*pBloc);
    xCVisualEffectParticleSetting* const pSetting = new xCVisualEffectParticleSetting();
    // Must equal the name given to the bloc above, because control blocs find their sub-effect by
    // name.
    pSetting->SetName("Particle1"_xs);
    pSetting->CreateDefaultSphereBillboardSetup();
    m_oSetting.AddSetting(*pSetting);
}

// ---------------------------------------------------------------------------
// One playing copy

xCScheduledVfx::xCScheduledVfx() = default;

// The scheduler was given a reference to this copy, so the step must be left before the memory
// goes. The end callbacks are not run here.
xCScheduledVfx::~xCScheduledVfx() { _UnregUpdate(false); }

xIMetaClass* xCScheduledVfx::GetMetaClass() const { return xCTRegisterClass<xCScheduledVfx>::MetaClass(); }

void xCScheduledVfx::OnGameNamedEvent(xCGameNamedEvent const& event)
{
    if (!m_oNamedEventCall.IsEmpty())
        m_oNamedEventCall(event);
}

void xCScheduledVfx::Start(xSTime const&)
{
    m_oCine.m_oPlayer.Restart(m_bLoop, 0.0f, false);
    // This is the only place that joins the step. Attaching a node after Start does not register
    // the copy, so attach first.
    _RegUpdate();
}

void xCScheduledVfx::_RegUpdate()
{
    // Starting a copy that already plays rewinds its time line but keeps the single registration.
    if (m_bRegistered)
        return;
    xI3dGraphNode* const pNode = m_oPool.GetNode();
    xCSceneGraph* const pGraph = pNode ? pNode->GetSceneGraph() : nullptr;
    xCScheduler* const pScheduler = pGraph ? pGraph->GrabScheduler() : nullptr;
    if (!pScheduler)
        return;
    xTUpdateStep::RegisterToSchedulerT<xTUpdateStep>(*pScheduler, *this, xCTStr<char>(), c_iUpdatePriority,
                                                     c_u32UpdateStepId, false);
    // Kept so that _UnregUpdate leaves the same scheduler even if the pool's node has changed or
    // gone by then. Priority and step id must match there too.
    m_pScheduler = pScheduler;
    m_bRegistered = true;
}

void xCScheduledVfx::_UnregUpdate(bool)
{
    if (!m_bRegistered)
        return;
    xTUpdateStep::UnregisterFromScheduler(*m_pScheduler, *this, c_iUpdatePriority, c_u32UpdateStepId, false);
    m_pScheduler = nullptr;
    m_bRegistered = false;
}

void xCScheduledVfx::_CallEndCalls()
{
    // A callback may add callbacks: indices stay valid where iterators would not.
    for (unsigned i = 0; i < m_vEndCalls.GetCount(); ++i)
    {
        // Called through a copy, because a callback that adds another may move the vector's
        // storage during its own call. The count is read again each turn, so an added callback
        // runs in this same pass: two callbacks, one of which adds a third, make three calls.
        xTEndCall const oCall = m_vEndCalls[i];
        oCall(*this);
    }
    m_vEndCalls.Clear();
}

void xCScheduledVfx::Stop(bool immediate)
{
    // A copy whose time line ended by itself has already run its end callbacks in the step, so
    // they are not run again.
    if (IsStarted())
    {
        // The player stops before the callbacks run, so a callback that calls Stop again skips
        // this block instead of recursing.
        m_oCine.m_oPlayer.Stop();
        _UnregUpdate(false);
        _CallEndCalls();
    }
    // Done even when the time line is over: particles left to finish their lives can still be cut
    // by Stop(true).
    m_oPool.Stop(immediate);
}

// A request that matches the present state does nothing: a repeated start does not rewind the time
// line, and a stop after the end does not reach the pool.
void xCScheduledVfx::StartStop(bool start, xSTime const& time, bool immediate)
{
    if (start)
    {
        if (!IsStarted())
            Start(time);
    }
    else if (IsStarted())
        Stop(immediate);
}

void xCScheduledVfx::SetTransform(xCMatrix4 const& matrix)
{
    m_oPool.SetTransform(matrix);
    m_m4Transform = matrix;
}

void xCScheduledVfx::Detach()
{
    Stop(true);
    m_oPool.Detach();
    m_oCine.UnloadBlocsData();
}

void xCScheduledVfx::SetContext(xCGameLevel* level, xCGameScene* scene)
{
    m_pLevel = level;
    m_pScene = scene;
    m_oPool.SetContextScene(scene);
}

// Returns the first runtime of exactly this class in walk order, or null. The walk also enters the
// runtimes inside a particle sub-effect.
xIRsRuntime* xCScheduledVfx::FindRuntimeByType(xIMetaClass const& type)
{
    xCRuntimeByTypeFinder oFinder(type);
    m_oPool.TraverseRuntimes(oFinder);
    return oFinder.m_pFound;
}

bool xCScheduledVfx::ContainsBlocEvent(xCTStr<char> const& name) const
{
    for (xICineBloc const* pBloc : m_oCine.m_vpBlocs)
        if (pBloc->GetClassId() == xCVfxEventCineBloc::c_u32MetaClassId && pBloc->m_sBlocName.Equals(name))
            return true;
    return false;
}

bool xCScheduledVfx::ContainsStickTimeBlocEvent(xCTStr<char> const& name) const
{
    // Here the name compared is the event sent on unstick, not the bloc's own name as in
    // ContainsBlocEvent.
    for (xICineBloc const* pBloc : m_oCine.m_vpBlocs)
        if (pBloc->GetClassId() == xCStickTimeBloc::c_u32MetaClassId &&
            static_cast<xCStickTimeBloc const*>(pBloc)->m_sUnstickEventName.Equals(name))
            return true;
    return false;
}

void xCScheduledVfx::DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info) const
{
    if (info.m_bHighlighted || info.m_bSelected || (info.m_bRunTimeState && IsStarted()))
        m_oPool.DebugDraw(renderer, info);
}

void xCScheduledVfx::_UpdateCallback(xSTime const& time)
{
    if (IsStarted())
    {
        m_oCine.m_oPlayer.Update(time);
        // Still playing, so the step stays. If something called Stop during the update, the copy
        // has already left the step and its callbacks are cleared, so the two calls below do
        // nothing.
        if (IsStarted())
            return;
    }
    // Each sub-effect was stopped, without immediate end, by its control bloc's exit.
    _UnregUpdate(false);
    // Runs after the step is left, so a callback that starts the copy again gets a new
    // registration that nothing here removes.
    _CallEndCalls();
}

// ---------------------------------------------------------------------------
// The pool of copies

xIMetaClass* xCScheduledVfxPool::GetMetaClass() const { return xCTRegisterClass<xCScheduledVfxPool>::MetaClass(); }

// Only pointers are kept, so the settings and the node must live until Teardown. Copies already in
// the list are not rebuilt.
void xCScheduledVfxPool::Setup(xCScheduledVfxSettings const& settings, xI3dGraphNode& defaultNode,
                               xCGameLevel* level, xCGameScene* scene)
{
    m_pSettings = &settings;
    m_pDefaultNode = &defaultNode;
    m_pLevel = level;
    m_pScene = scene;
}

xCScheduledVfx* xCScheduledVfxPool::StartNew(xCMatrix4 const& matrix, xSTime const& time,
                                            xIRsRuntimeTraverser* traverser, xI3dGraphNode* node)
{
    xI3dGraphNode* const pTarget = node ? node : m_pDefaultNode;
    if (!m_pSettings || !pTarget)
        return nullptr;
    xCScheduledVfx* pVfx = nullptr;
    for (xCScheduledVfx* pCandidate : m_vpVfx)
    {
        // Only the time line counts: a copy is free once its player has stopped, even if its last
        // particles are still alive.
        if (pCandidate->IsStarted())
            continue;
        pVfx = pCandidate;
        if (pVfx->GetPool().GetNode() != pTarget)
        {
            // Only the pool leaves the old node; the copy's own Detach would also unload the
            // blocs' data.
            if (pVfx->GetPool().GetNode())
                pVfx->GrabPool().Detach();
            pVfx->Attach(*pTarget);
        }
        break;
    }
    if (!pVfx)
    {
        pVfx = new xCScheduledVfx();
        // Scene and node are set before SynchronizeRuntime, so RuntimeAdd can pass them to the
        // runtimes as they join.
        pVfx->SetContext(m_pLevel, m_pScene);
        pVfx->Attach(*pTarget);
        m_vpVfx.AddCopy(pVfx);
        m_pSettings->SynchronizeRuntime(*pVfx);
    }
    // The pool does not remember a matrix for runtimes that join later, so this follows the
    // synchronization.
    pVfx->SetTransform(matrix);
    // The traverser sees the runtimes placed but not yet started by this call, so it can still
    // adjust them.
    if (traverser)
        pVfx->TraverseRuntimes(*traverser);
    pVfx->Start(time);
    // Clears the tag of the copy's previous use; a caller that wants one sets it on the returned
    // copy.
    pVfx->m_uTag = 0;
    return pVfx;
}

void xCScheduledVfxPool::StopAll(bool immediate)
{
    for (xCScheduledVfx* pVfx : m_vpVfx)
        pVfx->Stop(immediate);
}

void xCScheduledVfxPool::StopAndDetachByTag(unsigned tag, bool immediate)
{
    for (xCScheduledVfx* pVfx : m_vpVfx)
    {
        // Copies that were never given a tag have 0, so passing 0 selects them.
        if (pVfx->m_uTag != tag)
            continue;
        pVfx->Stop(immediate);
        if (pVfx->GetPool().GetNode())
            pVfx->Detach();
    }
}

void xCScheduledVfxPool::StopAndFreeAll()
{
    for (xCScheduledVfx* pVfx : m_vpVfx)
    {
        // Stopped even without a node, so that the end callbacks of a playing copy run before it
        // is deleted.
        pVfx->Stop(true);
        if (pVfx->GetPool().GetNode())
            pVfx->Detach();
        delete pVfx;
    }
    m_vpVfx.Clear();
}

void xCScheduledVfxPool::Teardown()
{
    // The copies go first, while the settings and the default node are still set. Afterwards
    // StartNew returns null until the next Setup.
    StopAndFreeAll();
    m_pSettings = nullptr;
    m_pDefaultNode = nullptr;
    m_pLevel = nullptr;
    m_pScene = nullptr;
}

void xCScheduledVfxPool::DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info) const
{
    for (xCScheduledVfx const* pVfx : m_vpVfx)
        pVfx->DebugDraw(renderer, info);
}
