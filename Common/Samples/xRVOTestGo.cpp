// The standalone velocity-obstacle test object.
#include "Common/Samples/xRVOTestGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Samples/xSamples.h"

#include <cmath>
#include <cstdlib>

namespace
{
// Gives 0 to 0.999 in steps of a thousandth and never reaches 1: a draw of 4321 leaves 321 and
// gives 0.321. lrand48 is never negative, so neither is the result.
float DrawUnit() { return float(lrand48() % 1000) * 0.001f; }
// Turns away NaN, infinities and negative values; zero passes.
bool IsUsable(float value) { return std::isfinite(value) && value >= 0.0f; }
} // namespace

void xCRVOTestGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("RVO Test"_xs).Version(1, c_uMinor);
    xSamplesSetTestCategory(meta);
    xMETA_ATTRIBUTE(oClass, 0x0E41D9CCu, m_fGpnRadius);
    xMETA_ATTRIBUTE(oClass, 0x0E41D9CDu, m_uGpnCount);
    xMETA_ATTRIBUTE(oClass, 0x0E41D9CEu, m_fGpnSpawnRadius);
    xMETA_ATTRIBUTE(oClass, 0x0E41D9CFu, m_fGpnSpeed);
    xMETA_ATTRIBUTE(oClass, 0x0E41D9D0u, m_fTestMaxSpeed);
    xMETA_ATTRIBUTE(oClass, 0x0E41D9D1u, m_fTestTargetSpeed);
    xMETA_ATTRIBUTE(oClass, 0x0E41D9D2u, m_fTestCurSpeed);
    xMETA_ATTRIBUTE(oClass, 0x0E41D9D3u, m_oRVOSettings);
}

xCRVOTestGo::xCRVOTestGo()
{
    SetGameUpdatable(true);
    m_oSolver.SetSettings(m_oRVOSettings);
}

xCRVOTestGo::~xCRVOTestGo()
{
    _DestroySpawned();
    // The agent node is a member and is not deleted, but it has to leave the tree while both it
    // and the root still exist.
    m_oAgentNode.Detach();
}

bool xCRVOTestGo::Serialize(xISerializer& serializer)
{
    xUInt16 const m = xSamplesMinor(serializer, c_u32MetaClassId, c_uMinor);
    if (!xCPosRotGo::Serialize(serializer) || !serializer.Serialize(m_uGpnCount, "m_uGpnCount") ||
        !serializer.Serialize(m_fGpnRadius, "m_fGpnRadius") ||
        !serializer.Serialize(m_fGpnSpawnRadius, "m_fGpnSpawnRadius") ||
        !serializer.Serialize(m_fGpnSpeed, "m_fGpnSpeed") || !serializer.Serialize(m_oRVOSettings, "m_oRVOSettings"))
        return false;
    // Fields newer than the data keep the values they have; on a new object read from minor 1, the
    // current speed stays 1.0.
    if (m >= 1 && (!serializer.Serialize(m_fTestMaxSpeed, "m_fTestMaxSpeed") ||
                   !serializer.Serialize(m_fTestTargetSpeed, "m_fTestTargetSpeed")))
        return false;
    if (m >= 2 && !serializer.Serialize(m_fTestCurSpeed, "m_fTestCurSpeed"))
        return false;
    // The settings may have changed their grids.
    if (!serializer.IsSaving())
        m_oSolver.SetSettings(m_oRVOSettings);
    return true;
}

void xCRVOTestGo::GameStart()
{
    xCPosRotGo::GameStart();
    xUInt32 uCount = xSamplesCheckSpawnCount(m_uGpnCount, "xCRVOTestGo");
    // The speed may be negative, which merely reverses the heading, but it must be finite.
    // Unusable values cancel the spawning only: the agent is still attached and set up below.
    if (uCount && (!IsUsable(m_fGpnRadius) || !IsUsable(m_fGpnSpawnRadius) || !std::isfinite(m_fGpnSpeed)))
    {
        xLog(xSLogLevel::Warn, c_szSamplesTag, "xCRVOTestGo: radius, spawn radius or speed unusable, no node spawned");
        uCount = 0;
    }
    xCVec3 const v3Origin = GetInitialPos();
    for (xUInt32 i = 0; i < uCount; ++i)
    {
        xCGlobalPositioningNode* const pNode = new xCGlobalPositioningNode();
        // Recorded at once, because _DestroySpawned frees exactly the nodes in this list.
        m_vpSpawned.AddCopy(pNode);
        // The order of the draws matters: for the same random sequence, swapping them would give
        // another layout.
        float const fTheta = DrawUnit() * 6.2831855f;
        float const fR = m_fGpnSpawnRadius * DrawUnit();
        pNode->m_iKind = 0;
        pNode->SetRadius(m_fGpnRadius);
        // Angle 0 points along +Z. Draws of 0.25 and 0.5 with a spawn radius of 10 give a quarter
        // turn and distance 5, so the offset is about (5, 0, 0). Even distances, not even areas,
        // make the nodes denser near the centre.
        pNode->SetPosition(v3Origin + xCVec3(std::sin(fTheta) * fR, 0.0f, std::cos(fTheta) * fR));
        float const fPhi = DrawUnit() * 6.2831855f;
        pNode->SetVelocity(xCVec3(std::sin(fPhi) * m_fGpnSpeed, 0.0f, std::cos(fPhi) * m_fGpnSpeed));
        m_oRoot.AttachChild(*pNode);
    }
    m_oRoot.AttachChild(m_oAgentNode);
    ApplySettings();
}

// Runs at the start and again every frame, so fields edited during play take effect in the next
// update. Both agent velocities point along the object's initial heading and differ only in speed.
void xCRVOTestGo::ApplySettings()
{
    xCVec3 const f = GetInitialRot().ComputeAt();
    m_oAgentNode.SetVelocity(f * m_fTestCurSpeed);
    m_oAgentNode.SetRadius(m_fGpnRadius);
    m_oAgentNode.SetPosition(GetInitialPos());
    m_oSolver.SetVelocityMax(m_fTestMaxSpeed);
    m_oSolver.SetCurrentVelocity(f * m_fTestCurSpeed);
    m_oSolver.SetTargetVelocity(f * m_fTestTargetSpeed);
    // Copied from the node, so the node's position has to be set first.
    m_oSolver.m_v3Position = m_oAgentNode.m_v3Position;
    m_oSolver.m_fRadius = m_fGpnRadius;
}

void xCRVOTestGo::GameUpdate(xSTime const& time)
{
    xCPosRotGo::GameUpdate(time);
    ApplySettings();
    m_oSolver.ClearResult();
    m_vpNodes.ClearKeepingStorage();
    m_oRoot.GetAllGpn(m_vpNodes, nullptr, nullptr);
    m_oSolver.ComputeObstacles(m_vpNodes);
    // The returned velocity is not used, as nothing moves here; the solver is kept for DebugDraw.
    m_oSolver.ComputeBestVelocity();
}

void xCRVOTestGo::GameStop()
{
    // The last result is dropped before the nodes it was computed from are deleted.
    m_oSolver.ClearResult();
    _DestroySpawned();
    m_oAgentNode.Detach();
    xCPosRotGo::GameStop();
}

void xCRVOTestGo::_DestroySpawned()
{
    for (xCGlobalPositioningNode* pNode : m_vpSpawned)
    {
        // Detached before deletion, so the root is not left with a child that is gone.
        pNode->Detach();
        delete pNode;
    }
    // Emptying the list makes a second call do nothing, as when the destructor runs after
    // GameStop.
    m_vpSpawned.Clear();
}

void xCRVOTestGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    m_oRoot.DebugDraw(renderer, info, xColors::White, true);
    m_oSolver.DebugDraw(renderer);
}
