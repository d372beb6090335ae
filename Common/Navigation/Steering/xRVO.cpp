// Sampled reciprocal velocity obstacles: the settings' stored form, the
// obstacles, the scoring of the cells and the refining grids.
#include "Common/Navigation/Steering/xRVO.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xGeometryXZ.h"
#include "Common/Navigation/Steering/xGlobalPositioningNode.h"

#include <cmath>

xREGISTER_CLASS(xCRVOSettings);

namespace
{
constexpr char const* c_szTag = "RVO";

float Clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }
float FlatLength(xCVec3 const& v) { return std::sqrt(v.m_fX * v.m_fX + v.m_fZ * v.m_fZ); }
xCVec3 Flat(xCVec3 const& v) { return xCVec3(v.m_fX, 0.0f, v.m_fZ); }
} // namespace

void xCRVOSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("RVO settings"_xs).Version(1, c_uMinor);
    oClass.Category("Weight"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0E41CF22u, m_fPenetrationWeight);
    xMETA_ATTRIBUTE(oClass, 0x0E41CF23u, m_fTOIWeight);
    xMETA_ATTRIBUTE(oClass, 0x0E41CF24u, m_fSideWeight);
    xMETA_ATTRIBUTE(oClass, 0x0E41CF25u, m_fDVelWeight);
    xMETA_ATTRIBUTE(oClass, 0x0E41CF26u, m_fDCurVelWeight);
    xMETA_ATTRIBUTE(oClass, 0x0E41CF27u, m_fDNormVelWeight);
    oClass.Category("Setup"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0E41CF28u, m_uCellSideCount).SetMin(xUInt32(2));
    xMETA_ATTRIBUTE(oClass, 0x0E41CF29u, m_fBiasRatio);
    xMETA_ATTRIBUTE(oClass, 0x0E41CF2Au, m_uAdaptiveIteration).SetMin(xUInt32(1));
    xMETA_ATTRIBUTE(oClass, 0x0E41CF2Bu, m_fVelocityScale).SetMin(c_fMinVelocityScale);
}

bool xCRVOSettings::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt16 const m = bSaving ? c_uMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xISerializable::Serialize(serializer))
        return false;
    float fDropped = 0.0f;
    if (!bSaving && (m == 2 || m == 3) && !serializer.Serialize(fDropped, nullptr))
        return false;
    if (m > 6 && !serializer.Serialize(m_fPenetrationWeight, "m_fPenetrationWeight"))
        return false;
    if (m > 2 && (!serializer.Serialize(m_fTOIWeight, "m_fTOIWeight") ||
                  !serializer.Serialize(m_fSideWeight, "m_fSideWeight") ||
                  !serializer.Serialize(m_fDVelWeight, "m_fDVelWeight")))
        return false;
    if (m > 5 && !serializer.Serialize(m_fDCurVelWeight, "m_fDCurVelWeight"))
        return false;
    if (m > 7 && !serializer.Serialize(m_fDNormVelWeight, "m_fDNormVelWeight"))
        return false;
    if (m > 3)
    {
        if (!serializer.Serialize(m_uCellSideCount, "m_uCellSideCount"))
            return false;
        bool bDropped = false;
        if (m > 4 ? !serializer.Serialize(m_fBiasRatio, "m_fBiasRatio") : !serializer.Serialize(bDropped, nullptr))
            return false;
        if (!serializer.Serialize(m_uAdaptiveIteration, "m_uAdaptiveIteration"))
            return false;
    }
    if (m > 8 && !serializer.Serialize(m_fVelocityScale, "m_fVelocityScale"))
        return false;
    if (bSaving)
        return true;
    // A damaged file must not ask for unbounded grids.
    if (m_uCellSideCount < 2 || m_uCellSideCount > c_uMaxCellSideCount || m_uAdaptiveIteration < 1 ||
        m_uAdaptiveIteration > c_uMaxAdaptiveIteration)
        xLog(xSLogLevel::Warn, c_szTag, "RVO grid of %u cells by %u steps brought within the limits", m_uCellSideCount,
             m_uAdaptiveIteration);
    m_uCellSideCount = m_uCellSideCount < 2 ? 2 : (m_uCellSideCount > c_uMaxCellSideCount ? c_uMaxCellSideCount : m_uCellSideCount);
    m_uAdaptiveIteration = m_uAdaptiveIteration < 1 ? 1
                           : (m_uAdaptiveIteration > c_uMaxAdaptiveIteration ? c_uMaxAdaptiveIteration
                                                                             : m_uAdaptiveIteration);
    if (!(m_fVelocityScale >= c_fMinVelocityScale))
        m_fVelocityScale = c_fMinVelocityScale;
    return true;
}

void xCRVOResultSample::SetCellSideCount(unsigned count)
{
    if (count != m_uCount || m_voCells.GetCount() != count * count)
    {
        m_uCount = count;
        m_voCells.Clear();
        m_voCells.SetLength(count * count, true);
    }
    m_iHalfX = m_iHalfZ = int(std::floor(float(int(count) - 1) * 0.5f));
    ClearResult();
}

bool xCRVOResultSample::IsCoordValid(int x, int z) const
{
    int const ix = x + m_iHalfX, iz = z + m_iHalfZ;
    return ix >= 0 && ix < int(m_uCount) && iz >= 0 && iz < int(m_uCount);
}

void xCRVOResultSample::ClearResult()
{
    for (xCRVOResultCell& rCell : m_voCells)
        rCell.Clear();
    m_fMaxTotal = 0.0f;
}

void xCRVOResultSample::DebugDrawCell(xCImRenderer const& renderer, unsigned index, float height) const
{
    xCRVOResultCell const& c = m_voCells[index];
    if (c.m_bInvalid)
        return;
    xCVec3 p = ComputeCellPosition(GetCellCoord(index));
    p.m_fY = height;
    float const h = m_fCellSize * 0.5f;
    xCColor oColor(0.0f, 0.0f, 0.0f, 1.0f);
    if (m_fMaxTotal > 1e-7f)
        oColor = xCColor((c.m_fTOI + c.m_fPenetration) / m_fMaxTotal, (c.m_fDVel + c.m_fDCurVel + c.m_fDNormVel) / m_fMaxTotal,
                         c.m_fSide / m_fMaxTotal, 1.0f);
    renderer.DrawQuad(p + xCVec3(-h, 0, -h), p + xCVec3(h, 0, -h), p + xCVec3(h, 0, h), p + xCVec3(-h, 0, h),
                      xCImDrawOpt(oColor));
}

void xCRVOResultSample::DebugDraw(xCImRenderer const& renderer, float height) const
{
    for (unsigned i = 0; i < m_voCells.GetCount(); ++i)
        DebugDrawCell(renderer, i, height);
}

void xCRVOResult::SetSettings(xCRVOSettings const& settings)
{
    m_pSettings = &settings;
    _SizeSamples();
}

void xCRVOResult::_SizeSamples()
{
    unsigned const uCount = m_pSettings ? m_pSettings->m_uAdaptiveIteration : 0;
    if (m_voSamples.GetCount() != uCount)
        m_voSamples.SetLength(uCount, true);
}

void xCRVOResult::ClearResult()
{
    for (xCRVOResultSample& rSample : m_voSamples)
        rSample.ClearResult();
}

void xCRVOResult::ComputeObstacles(xCTVector<xCGlobalPositioningNode const*>& nodes)
{
    m_uObstacleCount = 0;
    for (xCGlobalPositioningNode const* pNode : nodes)
    {
        if (m_uObstacleCount >= c_uMaxObstacles)
            break;
        if (pNode && ComputeObstacleTOI(m_aoObstacles[m_uObstacleCount], *pNode))
            ++m_uObstacleCount;
    }
}

bool xCRVOResult::ComputeObstacleTOI(xCRVOObstacle& obstacle, xCGlobalPositioningNode const& node) const
{
    if (!node.m_bHasRadius || !node.m_bHasPosition)
        return false;
    xCVec3 const d = Flat(node.m_v3Position - m_v3Position);
    float const D = FlatLength(d);
    if (!(D > 1e-7f))
        return false;
    float const R = m_fRadius + node.m_fRadius;
    xCVec3 const n = d / D;
    xCVec3 const w = node.m_bHasVelocity ? (node.m_v3Velocity + m_v3TargetVelocity) * 0.5f : xCVec3::Null;
    obstacle.m_pNode = &node;
    obstacle.m_v3Apex = m_v3Position + w;
    obstacle.m_v3Centre = node.m_v3Position + w;
    xCVec3 const t = m_v3Position + m_v3TargetVelocity - obstacle.m_v3Apex;
    obstacle.m_fSide = n.m_fX * t.m_fZ - n.m_fZ * t.m_fX > 0.0f ? -1.0f : 1.0f;
    obstacle.m_v3Dir = n;
    obstacle.m_v3Perp = xCVec3(-n.m_fZ, 0.0f, n.m_fX);
    obstacle.m_fAngle = 2.0f * std::asin(Clamp(R / D, -1.0f, 1.0f));
    obstacle.m_fDistance = D;
    obstacle.m_fRadius = R;
    return true;
}

void xCRVOResult::ComputeResultSampleCell(xCRVOResultSample& sample, unsigned index)
{
    xCRVOResultCell& rCell = sample.m_voCells[index];
    rCell.Clear();
    xCVec3 const P = sample.ComputeCellPosition(sample.GetCellCoord(index));
    float const V = m_fVelocityMax;
    if (FlatLength(P - m_v3Position) > V + sample.m_fCellSize)
        return;
    xCRVOSettings const& S = *m_pSettings;
    float fMinTOI = 1.5f, fPenetration = 0.0f, fSide = 0.0f;
    xCVec3 const v3Agent = Flat(m_v3Position);
    for (unsigned i = 0; i < m_uObstacleCount; ++i)
    {
        xCRVOObstacle const& o = m_aoObstacles[i];
        xCVec3 v = Flat(P - m_v3Position);
        if (o.m_pNode->m_bHasVelocity)
            v = xCVec3(2.0f * v.m_fX - o.m_pNode->m_v3Velocity.m_fX - m_v3CurrentVelocity.m_fX, 0.0f,
                       2.0f * v.m_fZ - o.m_pNode->m_v3Velocity.m_fZ - m_v3CurrentVelocity.m_fZ);
        float t0 = 0.0f, t1 = 0.0f;
        if (xGeometryXZ::SweepCircleCircle(v3Agent, m_fRadius, v, Flat(o.m_pNode->m_v3Position), o.m_pNode->m_fRadius,
                                           t0, t1))
        {
            fMinTOI = t0 < fMinTOI ? t0 : fMinTOI;
            if (t0 < 0.0f && t1 > 0.0f)
                fPenetration += t1;
        }
        float const a = 2.0f * o.m_v3Dir.Dot(v);
        float const b = 2.0f * o.m_fSide * o.m_v3Perp.Dot(v);
        float const s = a < b ? a : b;
        if (s > 0.0f)
            fSide += s < 1.0f ? s : 1.0f;
    }
    if (m_uObstacleCount > 0)
        fSide /= float(m_uObstacleCount);
    rCell.m_fPenetration = fPenetration * S.m_fPenetrationWeight;
    rCell.m_fTOI = (1.5f - fMinTOI) / 1.5f * S.m_fTOIWeight;
    rCell.m_fSide = fSide * S.m_fSideWeight;
    rCell.m_fDVel = (P - (m_v3Position + m_v3TargetVelocity)).GetNorm() / (2.0f * V) * S.m_fDVelWeight;
    rCell.m_fDCurVel = (P - (m_v3Position + m_v3CurrentVelocity)).GetNorm() / (2.0f * V) * S.m_fDCurVelWeight;
    rCell.m_fDNormVel = std::fabs(m_v3TargetVelocity.GetNorm() - (P - m_v3Position).GetNorm()) / V * S.m_fDNormVelWeight;
    rCell.m_fTotal = rCell.m_fPenetration + rCell.m_fTOI + rCell.m_fSide + rCell.m_fDVel + rCell.m_fDCurVel +
                     rCell.m_fDNormVel;
    rCell.m_bInvalid = false;
    if (sample.m_fMaxTotal < rCell.m_fTotal)
        sample.m_fMaxTotal = rCell.m_fTotal;
}

void xCRVOResult::ComputeResultSample(xCRVOResultSample& sample)
{
    for (unsigned i = 0; i < sample.m_voCells.GetCount(); ++i)
        ComputeResultSampleCell(sample, i);
}

xCVec3 xCRVOResult::ComputeBestVelocity()
{
    _SizeSamples();
    m_v3BestVelocity = m_v3TargetVelocity;
    if (m_uObstacleCount == 0 || !m_pSettings || m_voSamples.IsEmpty())
        return m_v3TargetVelocity / _Scale();
    xCRVOSettings const& S = *m_pSettings;
    unsigned const n = S.m_uCellSideCount;
    float fSize = 2.0f * m_fVelocityMax / float(n) * S.m_fBiasRatio;
    xCVec3 v3Centre = m_v3Position + m_v3TargetVelocity * (1.0f - S.m_fBiasRatio);
    for (unsigned s = 0; s < m_voSamples.GetCount(); ++s)
    {
        xCRVOResultSample& rSample = m_voSamples[s];
        rSample.SetCellSideCount(n);
        rSample.m_fCellSize = fSize;
        rSample.m_v3Centre = v3Centre;
        ComputeResultSample(rSample);
        unsigned uBest = 0;
        bool bFound = false;
        for (unsigned i = 0; i < rSample.m_voCells.GetCount(); ++i)
            if (!rSample.m_voCells[i].m_bInvalid && (!bFound || rSample.m_voCells[i].m_fTotal < rSample.m_voCells[uBest].m_fTotal))
            {
                uBest = i;
                bFound = true;
            }
        xCVec3 const P = rSample.ComputeCellPosition(rSample.GetCellCoord(uBest));
        m_v3BestVelocity = P - m_v3Position;
        fSize *= 0.5f;
        v3Centre = P;
    }
    return m_v3BestVelocity / _Scale();
}

void xCRVOResult::DebugDraw(xCImRenderer const& renderer) const
{
    for (unsigned i = 0; i < m_voSamples.GetCount(); ++i)
        m_voSamples[i].DebugDraw(renderer, -0.1f + 0.02f * float(i));
    xCVec3 const v3Up(0.0f, 1.0f, 0.0f);
    renderer.DrawFlatArrow(m_v3Position, m_v3Position + m_v3TargetVelocity, v3Up, xColors::Cyan, 0.05f, 0.5f, 0.5f);
    renderer.DrawFlatArrow(m_v3Position, m_v3Position + m_v3BestVelocity, v3Up, xColors::Red, 0.05f, 0.5f, 0.5f);
    renderer.DrawCircle(m_v3Position, m_fVelocityMax, v3Up, xCImDrawOpt(xColors::White));
}

void xCRVOResult::DebugDrawObstacle(xCImRenderer const& renderer, xCRVOObstacle const& obstacle) const
{
    renderer.DrawFlatYCone(obstacle.m_v3Apex, obstacle.m_v3Dir, xColors::Red, 100.0f, obstacle.m_fAngle);
    renderer.DrawCircle(obstacle.m_v3Centre, obstacle.m_fRadius, xCVec3(0.0f, 1.0f, 0.0f), xCImDrawOpt(xColors::Red));
}
