// The positioning-node finder test object.
#include "Common/Samples/xGpnTestGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Samples/xSamples.h"

#include <cmath>
#include <cstdlib>

namespace
{
// Indexed by the test id, so the order here must follow the enumeration.
constexpr xCTStr<char> c_asLabels[xSGpnTestId::eCount] = {"GpnAround"_xs, "GpnInCone"_xs, "GpnInLine"_xs,
                                                          "GpnInOBox"_xs, "GpnGetClosest"_xs};
constexpr xCTStr<char> c_sNoneLabel = "(None)"_xs;
constexpr xCTStr<char> c_sNoLabel = ""_xs;
xCVec3 const c_v3Up(0.0f, 1.0f, 0.0f);

// NaN and infinity fail the finite test; zero passes.
bool IsUsableRadius(float r) { return std::isfinite(r) && r >= 0.0f; }

// An angle of a full turn from one draw, as the spawn loop takes it.
float DrawTurn() { return float(lrand48() % 1000) * 0.001f * 6.2831855f; }
} // namespace

// eNone is answered here because the int overload knows only the ids of the table.
xCTStr<char> const& xSGpnTestId::GetLabel(EType id) { return id == eNone ? c_sNoneLabel : GetLabel(int(id)); }

xCTStr<char> const& xSGpnTestId::GetLabel(int id)
{
    // Any id outside the table gets the empty label, so a stray stored value cannot index past the
    // end.
    return id >= 0 && id < eCount ? c_asLabels[id] : c_sNoLabel;
}

void xCGpnTestGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Gpn Finder Test"_xs).Version(1, 0);
    xSamplesSetTestCategory(meta);
    xMETA_ATTRIBUTE(oClass, 0x0E41D9C2u, m_iGpnTestId).SetLabel("Test Type"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0E41D9C3u, m_fGpnRadius);
    xMETA_ATTRIBUTE(oClass, 0x0E41D9C4u, m_uGpnCount);
    xMETA_ATTRIBUTE(oClass, 0x0E41D9C5u, m_fGpnSpawnRadius);
    xMETA_ATTRIBUTE(oClass, 0x0E41D9C6u, m_fAroundRadiusMin);
    xMETA_ATTRIBUTE(oClass, 0x0E41D9C7u, m_fAroundRadiusMax);
    // This is the full opening angle in radians; GameUpdate halves it for the search.
    xMETA_ATTRIBUTE(oClass, 0x0E41D9C8u, m_fConeAngle).SetUnit(xCUnit::Rad);
}

xCGpnTestGo::xCGpnTestGo()
{
    m_oRoot.m_iKind = c_iRootId;
    SetGameUpdatable(true);
}

// Covers an object destroyed without GameStop. After GameStop the list is empty, so nothing is
// deleted twice.
xCGpnTestGo::~xCGpnTestGo() { _DestroySpawned(); }

bool xCGpnTestGo::Serialize(xISerializer& serializer)
{
    // The stored order differs from the order of registration above and must be kept for existing
    // data.
    return xCPosRotGo::Serialize(serializer) && serializer.Serialize(m_uGpnCount, "m_uGpnCount") &&
           serializer.Serialize(m_fGpnRadius, "m_fGpnRadius") &&
           serializer.Serialize(m_fGpnSpawnRadius, "m_fGpnSpawnRadius") &&
           serializer.Serialize(m_iGpnTestId, "m_iGpnTestId") &&
           serializer.Serialize(m_fAroundRadiusMin, "m_fAroundRadiusMin") &&
           serializer.Serialize(m_fAroundRadiusMax, "m_fAroundRadiusMax") &&
           serializer.Serialize(m_fConeAngle, "m_fConeAngle");
}

void xCGpnTestGo::GameStart()
{
    xCPosRotGo::GameStart();
    xUInt32 uCount = xSamplesCheckSpawnCount(m_uGpnCount, "xCGpnTestGo");
    // The radii are checked only when there is something to spawn, so a count of 0 gives no
    // warning about them.
    if (uCount && (!IsUsableRadius(m_fGpnRadius) || !IsUsableRadius(m_fGpnSpawnRadius)))
    {
        xLog(xSLogLevel::Warn, c_szSamplesTag, "xCGpnTestGo: radius %g or spawn radius %g unusable, no node spawned",
             double(m_fGpnRadius), double(m_fGpnSpawnRadius));
        uCount = 0;
    }
    xCVec3 const v3Origin = GetInitialPos();
    for (xUInt32 i = 0; i < uCount; ++i)
    {
        xCGlobalPositioningNode* const pNode = new xCGlobalPositioningNode();
        // The list owns the node from here on; _DestroySpawned deletes what it holds.
        m_vpSpawned.AddCopy(pNode);
        // The angle is drawn before the distance, and swapping the two draws would change the
        // layout a given seed produces.
        float const fTheta = DrawTurn();
        // The factor runs from 0 to 0.999. Draws of 250 and 500 with a spawn radius of 4 give a
        // quarter turn and a distance of 2, so the node lands about 2 along x from the origin, at
        // the same height.
        float const fR = m_fGpnSpawnRadius * (float(lrand48() % 1000) * 0.001f);
        pNode->m_iKind = 0;
        pNode->SetRadius(m_fGpnRadius);
        pNode->SetPosition(v3Origin + xCVec3(std::sin(fTheta) * fR, 0.0f, std::cos(fTheta) * fR));
        m_oRoot.AttachChild(*pNode);
    }
}

void xCGpnTestGo::GameStop()
{
    // The found list points at spawned nodes, so it is emptied before they are deleted.
    m_vpFound.Clear();
    _DestroySpawned();
    xCPosRotGo::GameStop();
}

void xCGpnTestGo::_DestroySpawned()
{
    for (xCGlobalPositioningNode* pNode : m_vpSpawned)
    {
        // Each node leaves the root's tree before it is deleted, so the root keeps no pointer to
        // freed memory.
        pNode->Detach();
        delete pNode;
    }
    m_vpSpawned.Clear();
}

void xCGpnTestGo::GameUpdate(xSTime const& time)
{
    xCPosRotGo::GameUpdate(time);
    // The results last for one update only. Test types without a branch below leave the list
    // empty.
    m_vpFound.ClearKeepingStorage();
    xCVec3 const P = GetPos(), D = GetRot().ComputeAt();
    // The search takes the half angle, so an m_fConeAngle of 1.0 is passed as 0.5, while DebugDraw
    // hands the full angle to DrawFlatYCone.
    if (m_iGpnTestId == xSGpnTestId::eGpnInCone)
        m_oRoot.GetAllGpnInCone(m_vpFound, nullptr, nullptr, P, D, m_fAroundRadiusMin, m_fAroundRadiusMax,
                                m_fConeAngle * 0.5f, false);
    else if (m_iGpnTestId == xSGpnTestId::eGpnAround)
    {
        // A minimum of zero or less selects the overload without an inner radius.
        if (m_fAroundRadiusMin > 0.0f)
            m_oRoot.GetAllGpnAroundPos(m_vpFound, nullptr, nullptr, P, m_fAroundRadiusMin, m_fAroundRadiusMax, false);
        else
            m_oRoot.GetAllGpnAroundPos(m_vpFound, nullptr, nullptr, P, m_fAroundRadiusMax, false);
    }
}

void xCGpnTestGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    m_oRoot.DebugDraw(renderer, info, xColors::White, true);
    xCVec3 const P = GetPos(), D = GetRot().ComputeAt();
    xCImDrawOpt const oRed(xColors::Red);
    if (m_iGpnTestId == xSGpnTestId::eGpnInCone)
    {
        // The inner arc appears only for a positive, finite minimum; the outer one needs just a
        // usable maximum.
        if (m_fAroundRadiusMin > 0.0f && IsUsableRadius(m_fAroundRadiusMin))
            renderer.DrawFlatYCone(P, D, xColors::Red, m_fAroundRadiusMin, m_fConeAngle);
        if (IsUsableRadius(m_fAroundRadiusMax))
            renderer.DrawFlatYCone(P, D, xColors::Red, m_fAroundRadiusMax, m_fConeAngle);
    }
    else if (m_iGpnTestId == xSGpnTestId::eGpnAround)
    {
        if (m_fAroundRadiusMin > 0.0f && IsUsableRadius(m_fAroundRadiusMin))
            renderer.DrawCircle(P, m_fAroundRadiusMin, c_v3Up, oRed);
        if (IsUsableRadius(m_fAroundRadiusMax))
            renderer.DrawCircle(P, m_fAroundRadiusMax, c_v3Up, oRed);
    }
    // These are the nodes of the latest GameUpdate, drawn in red after the whole tree was drawn in
    // white.
    for (xCGlobalPositioningNode const* pNode : m_vpFound)
        renderer.DrawCircle(pNode->m_v3Position, pNode->m_fRadius, c_v3Up, oRed);
}
