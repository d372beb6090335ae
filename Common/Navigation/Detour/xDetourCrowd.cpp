// The agent crowd over the world's single mesh, and the world's crowd list.
#include "Common/Navigation/Detour/xDetourCrowd.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Common/Navigation/Detour/xDetourNavMesh.h"
#include "Common/Navigation/Detour/xDetourWorld.h"

#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstring>

// Wraps the Detour crowd simulation: a world creates a crowd, Init binds it to the world's single
// mesh, agents are added through small handles, and Update advances them all by one time step. A
// handle holds just its crowd pointer and an index, so positions and targets are read from and
// sent to the library's own agent slot. Without a successful Init the crowd still exists, but its
// agents get index -1 and moving them reports failure. The settings object holds the library's
// parameter struct directly, so it is passed to the library without conversion.
xREGISTER_CLASS(xCDetourCrowdAgentSettings);

void xCDetourCrowdAgentSettings::StaticConstructor(xCMetaClass& meta)
{
    // The limits set here belong to the properties; the setters themselves store whatever value
    // they are given. Height, the update flags and the avoidance type are serialized but have no
    // property.
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Detour crowd agent settings"_xs).Icon(xIcons::PathFinding);
    auto& rAcc = xMETA_PROPERTY(oClass, 0x03C1F735u, GetAccelerationMax, SetAccelerationMax);
    rAcc.SetLabel("Maximum acceleration"_xs);
    rAcc.SetUnit(xCUnit::M_S2);
    rAcc.Clamp(0.01f, 100.0f);
    auto& rSpeed = xMETA_PROPERTY(oClass, 0x03C1F734u, GetSpeedMax, SetSpeedMax);
    rSpeed.SetLabel("Maximum speed"_xs);
    rSpeed.SetUnit(xCUnit::M_S);
    rSpeed.Clamp(0.01f, 50.0f);
    auto& rRadius = xMETA_PROPERTY(oClass, 0x0E41E6E2u, GetRadius, SetRadius);
    rRadius.SetLabel("Radius"_xs);
    rRadius.SetUnit(xCUnit::M);
    rRadius.Clamp(0.01f, 10.0f);
    auto& rRange = xMETA_PROPERTY(oClass, 0x0E41E6E3u, GetCollisionQueryRange, SetCollisionQueryRange);
    rRange.SetLabel("Collision query range"_xs);
    rRange.SetUnit(xCUnit::M);
    rRange.SetMin(0.01f);
    rRange.SetHelp("How close a collision element must be before it is considered for avoidance."_xs);
    auto& rOpt = xMETA_PROPERTY(oClass, 0x0E41E6E4u, GetPathOptimizationRange, SetPathOptimizationRange);
    rOpt.SetLabel("Path optimization range"_xs);
    rOpt.SetUnit(xCUnit::M);
    rOpt.Clamp(0.01f, 100.0f);
    auto& rSep = xMETA_PROPERTY(oClass, 0x0E41E6E5u, GetSeparationWeight, SetSeparationWeight);
    rSep.SetLabel("Separation weight"_xs);
    rSep.SetMin(0.0f);
    rSep.SetHelp("How aggressive avoiding collisions with this agent should be."_xs);
}

xCDetourCrowdAgentSettings::xCDetourCrowdAgentSettings()
{
    // Clearing the whole struct first gives fields that are not listed below a defined zero.
    std::memset(&m_oParams, 0, sizeof(m_oParams));
    m_oParams.radius = 1.0f;
    m_oParams.height = 2.0f;
    m_oParams.maxAcceleration = 8.0f;
    m_oParams.maxSpeed = 3.5f;
    m_oParams.collisionQueryRange = 5.0f;
    m_oParams.pathOptimizationRange = 30.0f;
    m_oParams.separationWeight = 2.0f;
    m_oParams.updateFlags = 0;
    // This indexes the avoidance presets that xCDetourCrowd::Init installs, so 3 selects the last
    // one: 7 divisions, 3 rings, depth 3.
    m_oParams.obstacleAvoidanceType = 3;
    m_oParams.queryFilterType = 0;
    m_oParams.userData = nullptr;
}

bool xCDetourCrowdAgentSettings::Serialize(xISerializer& serializer)
{
    dtCrowdAgentParams& p = m_oParams;
    // The order is the stored layout, and the chain stops at the first failure, leaving later
    // fields unread. The query filter type and user data are not stored.
    return xISerializable::Serialize(serializer) && serializer.Serialize(p.radius, "radius") &&
           serializer.Serialize(p.height, "height") && serializer.Serialize(p.maxAcceleration, "maxAcceleration") &&
           serializer.Serialize(p.maxSpeed, "maxSpeed") &&
           serializer.Serialize(p.collisionQueryRange, "collisionQueryRange") &&
           serializer.Serialize(p.pathOptimizationRange, "pathOptimizationRange") &&
           serializer.Serialize(p.separationWeight, "separationWeight") &&
           serializer.Serialize(p.updateFlags, "updateFlags") &&
           serializer.Serialize(p.obstacleAvoidanceType, "obstacleAvoidanceType");
}

// The allocation can yield null, which is why Init tests m_pCrowd before using it.
xCDetourCrowd::xCDetourCrowd(xCDetourWorld& world) : m_pWorld(&world), m_pCrowd(dtAllocCrowd()) {}

xCDetourCrowd::~xCDetourCrowd() { dtFreeCrowd(m_pCrowd); }

void xCDetourCrowd::Init(xCDetourCrowdAgentSettings const& settings, unsigned maxAgents)
{
    // The settings are kept by pointer, not copied, so they must outlive the crowd or stay valid
    // until Term. They are recorded even when the set-up below fails.
    m_pSettings = &settings;
    m_uMaxAgents = maxAgents;
    if (!m_pWorld || !m_pWorld->m_pSingleNavMesh || !m_pCrowd)
        return;
    // The settings' radius becomes the largest agent radius the library plans for. The library
    // keeps a pointer to the mesh, which must therefore outlive its use by this crowd.
    if (!m_pCrowd->init(int(maxAgents), settings.GetRadius(), &m_pWorld->m_pSingleNavMesh->GrabNavMesh()))
        return;
    m_bInitialized = true;
    static constexpr xUInt8 c_au8Presets[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    // Preset 0 serves as a template so that the weights not overwritten below keep the library's
    // defaults. This has to follow init, which fills in those defaults.
    dtObstacleAvoidanceParams oParams = *m_pCrowd->getObstacleAvoidanceParams(0);
    for (int i = 0; i < 4; ++i)
    {
        oParams.velBias = 0.5f;
        oParams.adaptiveDivs = c_au8Presets[i][0];
        oParams.adaptiveRings = c_au8Presets[i][1];
        oParams.adaptiveDepth = c_au8Presets[i][2];
        m_pCrowd->setObstacleAvoidanceParams(i, &oParams);
    }
}

void xCDetourCrowd::Term()
{
    // Without settings, the AddAgent overload that relies on them does nothing.
    m_pSettings = nullptr;
    m_uMaxAgents = 0;
}

void xCDetourCrowd::Update(xSTime const& time)
{
    if (m_bInitialized)
        m_pCrowd->update(time.m_fDelta, nullptr);
}

void xCDetourCrowd::AddAgent(xCDetourCrowdAgent& agent, xCVec3 const& position)
{
    if (m_pSettings)
        AddAgent(agent, *m_pSettings, position);
}

void xCDetourCrowd::AddAgent(xCDetourCrowdAgent& agent, xCDetourCrowdAgentSettings const& settings,
                             xCVec3 const& position)
{
    agent.m_pCrowd = this;
    // The library reads three consecutive floats from m_fX and copies the parameters. It returns
    // -1 when no slot is free, so a handle can name this crowd and still not be added; IsAdded
    // tells the difference.
    agent.m_iIndex = m_bInitialized ? m_pCrowd->addAgent(&position.m_fX, &settings.GetParams()) : -1;
}

void xCDetourCrowd::RemoveAgent(xCDetourCrowdAgent& agent)
{
    if (m_bInitialized && agent.m_iIndex >= 0)
        m_pCrowd->removeAgent(agent.m_iIndex);
    // The handle is reset even if there was no slot to release, so a second removal is harmless.
    agent.m_pCrowd = nullptr;
    agent.m_iIndex = -1;
}

dtCrowdAgent const* xCDetourCrowdAgent::GetDtAgent() const
{
    // A null result covers an agent without a crowd, one that got no slot, and an uninitialised
    // crowd; the other agent methods rely on this single test. The pointer refers to the crowd's
    // own slot and should not be kept after RemoveAgent.
    if (!m_pCrowd || m_iIndex < 0 || !m_pCrowd->IsInitialized())
        return nullptr;
    return m_pCrowd->GrabDtCrowd().getAgent(m_iIndex);
}

xCVec3 xCDetourCrowdAgent::GetCurrentPosition() const
{
    dtCrowdAgent const* const pAgent = GetDtAgent();
    return pAgent ? xCVec3(pAgent->npos[0], pAgent->npos[1], pAgent->npos[2]) : xCVec3::Null;
}

bool xCDetourCrowdAgent::SetMoveTarget(xCVec3 const& target)
{
    if (!GetDtAgent() || !m_pCrowd->GetWorld() || !m_pCrowd->GetWorld()->m_pSingleNavMesh)
        return false;
    // The query lives for this call alone, so its node pool is allocated and freed on every new
    // target.
    dtNavMeshQuery oQuery;
    if (dtStatusFailed(oQuery.init(&m_pCrowd->GetWorld()->m_pSingleNavMesh->GetNavMesh(),
                                   xDetourClampQueryNodes(xCDetourCrowd::c_iTargetQueryNodes))))
        return false;
    // These are half sizes: a target at (10, 0, 10) is searched from 5 to 15 in x and z, and from
    // -5 to 5 in y.
    float const afExtents[3] = {5.0f, 5.0f, 5.0f};
    dtQueryFilter const& oFilter = xDetourDefaultFilter();
    dtPolyRef uRef = 0;
    float afNearest[3] = {};
    // The search can succeed without finding a polygon, so the reference is tested as well.
    // Returning here leaves the agent's earlier target in force.
    if (!dtStatusSucceed(oQuery.findNearestPoly(&target.m_fX, afExtents, &oFilter, &uRef, afNearest)) || !uRef)
        return false;
    // Every target is requested (the crowd replaces the one before).
    m_u8PendingTarget = m_pCrowd->GrabDtCrowd().requestMoveTarget(m_iIndex, uRef, afNearest) ? 1 : 0;
    return m_u8PendingTarget != 0;
}

bool xCDetourCrowdAgent::ClearMoveTarget()
{
    if (!GetDtAgent())
        return false;
    // The pending mark is dropped whether or not the library accepts the reset.
    m_u8PendingTarget = 0;
    return m_pCrowd->GrabDtCrowd().resetMoveTarget(m_iIndex);
}

xCDetourCrowd* xCDetourWorld::CreateCrowd(xCDetourCrowdAgentSettings const& settings, unsigned maxAgents)
{
    xCDetourCrowd* const pCrowd = new xCDetourCrowd(*this);
    // The outcome of Init is not reported: a crowd that could not be initialised is still listed
    // and returned, and callers can ask IsInitialized.
    pCrowd->Init(settings, maxAgents);
    m_oCrowds.AddFirst(*pCrowd);
    return pCrowd;
}

void xCDetourWorld::DestroyCrowd(xCDetourCrowd& crowd)
{
    // The list is checked first, so a crowd that is not in this world's list is not unlinked from
    // it.
    if (crowd.GetList() == &m_oCrowds)
        m_oCrowds.Remove(crowd);
    crowd.Term();
    crowd._ClearWorld();
    // Agent handles hold a raw pointer to the crowd, so they must be removed before this; the
    // reference itself is dead afterwards.
    delete &crowd;
}
