// The velocity-obstacle test agent.
#include "Common/Samples/xRVOTestAgentGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Scheduling/xArrayScheduleStep.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Editing/xPosRotMetaAspect.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Navigation/Steering/xSteering.h"
#include "Common/Samples/xRVOTestSceneGo.h"
#include "Common/Samples/xSamples.h"

#include <cmath>

namespace
{
using xTDynamicStep = xCTArrayScheduleStep<xCRVOTestAgentGo, &xCRVOTestAgentGo::_DynamicUpdate>;
using xTGpnStep = xCTArrayScheduleStep<xCRVOTestAgentGo, &xCRVOTestAgentGo::_GpnUpdate>;
// The normal of the drawn circles, which therefore lie flat in the X-Z plane.
xCVec3 const c_v3Up(0.0f, 1.0f, 0.0f);
} // namespace

void xCRVOTestAgentGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("RVO Test Agent"_xs).Version(1, c_uMinor);
    xSamplesSetTestCategory(meta);
    xIMetaField const& rTarget = xMETA_ATTRIBUTE(oClass, 0x00060ACCu, m_v3Target);
    // The editor's handle on the target: its position alone.
    xCPosRotMetaAspect* const pTarget = new xCPosRotMetaAspect();
    pTarget->SetFromFields(&rTarget, nullptr, xCVec3(1.0f, 1.0f, 1.0f));
    pTarget->SetLabel("Target"_xs);
    meta.RegisterAspect(*pTarget, 0, xCTStr<char>());
}

xCRVOTestAgentGo::xCRVOTestAgentGo() { SetGameUpdatable(true); }

xCRVOTestAgentGo::~xCRVOTestAgentGo()
{
    // Either condition alone is enough, since an agent that found no test scene can still be in
    // the scheduler steps. Leaving both here keeps the scheduler and the node tree from holding on
    // to a destroyed agent.
    if (m_bInSteps || m_pTestScene)
        GameStop();
}

bool xCRVOTestAgentGo::Serialize(xISerializer& serializer)
{
    xUInt16 const m = xSamplesMinor(serializer, c_u32MetaClassId, c_uMinor);
    if (!xCPosRotGo::Serialize(serializer))
        return false;
    float fDropped = 0.0f;
    // Old values are read only to step over them. Minor 3 data runs steering, two floats, target,
    // three floats; minor 4 ends at the target; minor 5 holds the target alone.
    if (m <= 4)
    {
        xCSteeringDef oOld;
        if (!serializer.Serialize(oOld, nullptr) || !serializer.Serialize(fDropped, nullptr) ||
            !serializer.Serialize(fDropped, nullptr))
            return false;
    }
    if (!m_v3Target.Serialize(serializer, "m_v3Target"))
        return false;
    if (m == 3)
        for (int i = 0; i < 3; ++i)
            if (!serializer.Serialize(fDropped, nullptr))
                return false;
    return true;
}

void xCRVOTestAgentGo::GameStart()
{
    xCPosRotGo::GameStart();
    // The simulation moves its own copy of the position, starting again from the initial one at
    // each start; the steps never write the object's placement.
    m_v3Position = GetInitialPos();
    m_v3CurrentVelocity = m_v3IntegratedVelocity = xCVec3::Null;
    m_oNode.SetRadius(1.0f);
    m_oNode.SetVelocity(xCVec3::Null);
    m_oNode.SetPosition(m_v3Position);
    xCGameScene* const pScene = GetScene();
    // The search is by the test scene's class id, which is what the static_cast relies on.
    if (pScene)
        if (xCGameObject* const pFound = pScene->FindGameObjectByType(xCRVOTestSceneGo::c_u32MetaClassId))
            m_pTestScene = static_cast<xCRVOTestSceneGo*>(pFound);
    // Without a test scene there is no solver. The steps are still joined below, but
    // _DynamicUpdate then returns at once and the agent stays where it is.
    if (m_pTestScene)
    {
        m_pTestScene->GrabRoot().AttachChild(m_oNode);
        m_pSolver = std::make_unique<xCRVOResult>();
        m_pSolver->SetSettings(m_pTestScene->m_oRVOSettings);
        m_pSolver->m_v3Position = m_oNode.m_v3Position;
        // Radius and top speed are handed over once, here. A change to the scene's radius during
        // play reaches the agent at its next start, while _DynamicUpdate reads steering weight and
        // stopping speed afresh each time.
        m_pSolver->m_fRadius = m_pTestScene->m_fRadius;
        m_pSolver->SetVelocityMax(m_pTestScene->m_fVelocityMax);
        m_oNode.SetRadius(m_pTestScene->m_fRadius);
    }
    if (pScene)
    {
        xCScheduler& rScheduler = pScene->GrabScheduler();
        xTDynamicStep::RegisterToSchedulerT<xTDynamicStep>(rScheduler, *this, xCTStr<char>(), c_iDynamicPriority,
                                                          c_uStepId, false);
        xTGpnStep::RegisterToSchedulerT<xTGpnStep>(rScheduler, *this, xCTStr<char>(), c_iGpnPriority, c_uStepId,
                                                  false);
        m_bInSteps = true;
    }
}

void xCRVOTestAgentGo::GameStop()
{
    if (m_bInSteps)
        if (xCGameScene* const pScene = GetScene())
        {
            // Priority, id and flag match those given at registration, so that the same entries
            // are found again.
            xTGpnStep::UnregisterFromScheduler(pScene->GrabScheduler(), *this, c_iGpnPriority, c_uStepId, false);
            xTDynamicStep::UnregisterFromScheduler(pScene->GrabScheduler(), *this, c_iDynamicPriority, c_uStepId,
                                                   false);
        }
    m_bInSteps = false;
    if (m_pTestScene)
    {
        if (m_pSolver)
            m_pSolver->ClearResult();
        m_pSolver.reset();
        // Takes the node out of the shared tree, so the remaining agents no longer gather it as an
        // obstacle.
        m_oNode.Detach();
        m_pTestScene = nullptr;
    }
    xCPosRotGo::GameStop();
}

// Turns the wish to arrive at the target into a velocity the solver accepts, then steers and
// integrates. It writes nothing to the node: other agents read the state published by the last
// _GpnUpdate, so the order in which agents run does not change the result.
void xCRVOTestAgentGo::_DynamicUpdate(xSTime const& time)
{
    if (!m_pTestScene || !m_pSolver)
        return;
    xCRVOTestSceneGo const& rScene = *m_pTestScene;
    m_v3DesiredVelocity = xComputeArrivalSpeedTo(m_v3Position, m_v3Target, rScene.m_fVelocityMax,
                                                 rScene.m_oTargetSteering.m_fRadius);
    // The solver needs this frame's position and velocities before it computes obstacles and picks
    // a velocity.
    m_pSolver->m_v3Position = m_v3Position;
    m_pSolver->SetCurrentVelocity(m_v3CurrentVelocity);
    m_pSolver->SetTargetVelocity(m_v3DesiredVelocity);
    m_vpNodes.ClearKeepingStorage();
    rScene.GetRoot().GetAllGpn(m_vpNodes, nullptr, nullptr);
    m_pSolver->ClearResult();
    m_pSolver->ComputeObstacles(m_vpNodes);
    xCVec3 const v3Best = m_pSolver->ComputeBestVelocity();
    // With best velocity (3, 0, 0), current (1, 0, 0) and weight 2, steering is (4, 0, 0). A step
    // of 0.1 s raises the speed to 1.4 and moves the agent by 0.14. Weight times step should stay
    // below 1, or the velocity overshoots the best one.
    m_v3Steering = (v3Best - m_v3CurrentVelocity) * rScene.m_oTargetSteering.m_fWeight;
    float const dt = time.m_fDelta;
    m_v3IntegratedVelocity += m_v3Steering * dt;
    // Uses the velocity just updated, not the one from the start of the frame.
    m_v3Position += m_v3IntegratedVelocity * dt;
    m_v3CurrentVelocity = m_v3IntegratedVelocity;
    // Height is left out, so vertical motion alone counts as stopped. With a limit of 0.1, (0.03,
    // 0, 0.04) has speed 0.05 and stops; (0.3, 0, 0.4) has 0.5 and does not.
    float const fFlat = std::sqrt(m_v3CurrentVelocity.m_fX * m_v3CurrentVelocity.m_fX +
                                  m_v3CurrentVelocity.m_fZ * m_v3CurrentVelocity.m_fZ);
    m_bStopped = fFlat <= rScene.m_fMaxSpeedToStop;
}

void xCRVOTestAgentGo::_GpnUpdate(xSTime const&)
{
    // A stopped agent is marked as having no velocity, but its position is still published so that
    // it stays in the others' view.
    if (m_bStopped)
        m_oNode.m_bHasVelocity = false;
    else
        m_oNode.SetVelocity(m_v3CurrentVelocity);
    m_oNode.SetPosition(m_v3Position);
}

void xCRVOTestAgentGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    // The pointer is set only between GameStart and GameStop, so nothing is drawn outside that
    // time.
    if (!m_pTestScene)
        return;
    xCVec3 const v3Initial = GetInitialPos();
    renderer.DrawCircle(v3Initial, m_pTestScene->m_fRadius, c_v3Up, xCImDrawOpt(xColors::Blue));
    renderer.DrawCircle(m_v3Target, 0.5f, c_v3Up, xCImDrawOpt(xColors::LightBlue));
    if (!m_pSolver || !info.m_bSelected)
        return;
    xCVec3 const P = m_oNode.m_bHasPosition ? m_oNode.m_v3Position : v3Initial;
    m_pSolver->DebugDraw(renderer);
    if (!info.m_bRunTimeState)
    {
        renderer.DrawLine(v3Initial, m_v3Target, xCImDrawOpt(xColors::Blue));
        return;
    }
    if (m_oNode.m_bHasPosition)
        renderer.DrawLine(P, m_v3Target, xCImDrawOpt(xColors::Blue));
    renderer.DrawLine(P, P + m_v3Steering, xCImDrawOpt(xColors::Green));
    renderer.DrawLine(P, P + m_v3IntegratedVelocity, xCImDrawOpt(xColors::Red));
}
