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
#include "Common/Navigation/Steering/xGlobalPositioningNode.h"

#include <cmath>
#if defined(__SSE__)
#include <xmmintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

// Chooses a velocity that steers an agent clear of nearby nodes while staying close to the one it
// wants. Settings go in first, because the velocity setters multiply by their scale; then
// position, radius and velocities, then ComputeObstacles, which reads them, and last
// ComputeBestVelocity. That call gathers the obstacle terms once, scores a coarse grid of
// candidates four cells at a time, and centres a finer grid on the cheapest cell, once per sample.
// Nodes and settings are held by pointer and must outlive the scoring.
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

// Saving and loading run the same sequence, so a new field needs a higher c_uMinor and its own
// test on m. A field that a file predates keeps the value the object already has. A version 4 file
// yields three weights, the cell count, a discarded bool and the iteration count.
bool xCRVOSettings::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt16 const m = bSaving ? c_uMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xISerializable::Serialize(serializer))
        return false;
    // Versions 2 and 3 hold a float that no member takes; it is read and dropped so that the next
    // read starts in the right place.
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
        // Version 4 has a bool where later ones have the bias ratio.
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
    // The negated comparison also catches NaN. Velocities are divided by this scale, so it must
    // not reach zero.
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
    // The offset of coordinate 0. A count of 7 gives 3 and coordinates -3 to 3; an even count has
    // one more on the positive side, so 4 gives 1 and coordinates -1 to 2.
    m_iHalfX = m_iHalfZ = int(std::floor(float(int(count) - 1) * 0.5f));
    ClearResult();
}

// GetCellIndex makes no range test, so a coordinate that may lie off the grid needs this one
// first.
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

// Velocities already stored are not rescaled when the scale changes; set them again after this
// call.
void xCRVOResult::SetSettings(xCRVOSettings const& settings)
{
    m_pSettings = &settings;
    _SizeSamples();
}

// ComputeBestVelocity calls this again, so an iteration count edited after SetSettings still takes
// effect.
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

// A rejected node does not advance the count, so the next one reuses its slot. Once
// c_uMaxObstacles are accepted the rest are ignored, so the order of the list decides which are
// kept.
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

// Returns false, with the obstacle untouched, for a node without radius or position, or with its
// centre on the agent's, where no direction exists.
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
    // Shifting the cone by the mean of both velocities shares the avoidance between the two. A
    // node without a velocity leaves the apex at the agent.
    xCVec3 const w = node.m_bHasVelocity ? (node.m_v3Velocity + m_v3TargetVelocity) * 0.5f : xCVec3::Null;
    obstacle.m_pNode = &node;
    obstacle.m_v3Apex = m_v3Position + w;
    obstacle.m_v3Centre = node.m_v3Position + w;
    xCVec3 const t = m_v3Position + m_v3TargetVelocity - obstacle.m_v3Apex;
    // The sign is opposite to the side on which the target velocity passes the node. With the node
    // along +x and t = (1, 0, 0.5) the cross product is 0.5, so the side is -1 and _ScoreCells
    // charges motion towards negative z.
    obstacle.m_fSide = n.m_fX * t.m_fZ - n.m_fZ * t.m_fX > 0.0f ? -1.0f : 1.0f;
    obstacle.m_v3Dir = n;
    obstacle.m_v3Perp = xCVec3(-n.m_fZ, 0.0f, n.m_fX);
    // The full opening: R 1 at D 2 gives 60 degrees. Overlapping circles have R / D above 1, and
    // the clamp then holds the cone at 180 degrees instead of NaN.
    obstacle.m_fAngle = 2.0f * std::asin(Clamp(R / D, -1.0f, 1.0f));
    obstacle.m_fDistance = D;
    obstacle.m_fRadius = R;
    return true;
}

// Inputs must not be negative; _ScoreCells puts zero in the lanes of a miss.
xCRVOResult::xTLanes xCRVOResult::_LaneSqrt(xTLanes v)
{
#if defined(__SSE__)
    return xTLanes(_mm_sqrt_ps(__m128(v)));
#elif defined(__aarch64__)
    return xTLanes(vsqrtq_f32(float32x4_t(v)));
#else
    for (unsigned l = 0; l < c_uLanes; ++l)
        v[l] = std::sqrt(v[l]);
    return v;
#endif
}

// Runs after ComputeObstacles and before _ScoreCells. Position, radius and velocity are read from
// the nodes afresh, while direction and side stay as ComputeObstacles left them.
void xCRVOResult::_GatherObstacleTerms()
{
    for (unsigned i = 0; i < m_uObstacleCount; ++i)
    {
        xCRVOObstacle const& o = m_aoObstacles[i];
        xCGlobalPositioningNode const& rNode = *o.m_pNode;
        xSObstacleTerms& t = m_aoTerms[i];
        t.m_fGX = rNode.m_v3Position.m_fX - m_v3Position.m_fX;
        t.m_fGZ = rNode.m_v3Position.m_fZ - m_v3Position.m_fZ;
        float const fR = m_fRadius + rNode.m_fRadius;
        t.m_fC = (t.m_fGX * t.m_fGX + t.m_fGZ * t.m_fGZ) - fR * fR;
        t.m_bVelocity = rNode.m_bHasVelocity;
        t.m_fVX = rNode.m_v3Velocity.m_fX;
        t.m_fVZ = rNode.m_v3Velocity.m_fZ;
        t.m_fDirX = o.m_v3Dir.m_fX;
        t.m_fDirZ = o.m_v3Dir.m_fZ;
        t.m_fPerpX = o.m_v3Perp.m_fX;
        t.m_fPerpZ = o.m_v3Perp.m_fZ;
        t.m_fSide2 = 2.0f * o.m_fSide;
    }
    m_fTargetSpeed = m_v3TargetVelocity.GetNorm();
    m_v3PositionPlusTarget = m_v3Position + m_v3TargetVelocity;
    m_v3PositionPlusCurrent = m_v3Position + m_v3CurrentVelocity;
}

// Needs settings and freshly gathered terms. A lower total is better. The sample's highest total
// is raised here but not reset, so the caller zeroes it before a new pass.
void xCRVOResult::_ScoreCells(xCRVOResultSample& sample, unsigned first, unsigned count)
{
    unsigned const uCells = sample.m_voCells.GetCount();
    if (first >= uCells || count == 0)
        return;
    // A grid of 49 cells ends with a group that starts at 48 and has one real lane; the other
    // three are computed but not written back.
    unsigned uLanes = uCells - first < c_uLanes ? uCells - first : c_uLanes;
    uLanes = count < uLanes ? count : uLanes;
    // The cells' velocities, flat; a short group repeats its last cell.
    xTLanes vfVX, vfVZ;
    float afPX[c_uLanes], afPZ[c_uLanes];
    for (unsigned l = 0; l < c_uLanes; ++l)
    {
        xCInt2 const c = sample.GetCellCoord(first + (l < uLanes ? l : uLanes - 1));
        afPX[l] = sample.m_v3Centre.m_fX + float(c.m_iX) * sample.m_fCellSize;
        afPZ[l] = sample.m_v3Centre.m_fZ + float(c.m_iY) * sample.m_fCellSize;
        vfVX[l] = afPX[l] - m_v3Position.m_fX;
        vfVZ[l] = afPZ[l] - m_v3Position.m_fZ;
    }
    // Each lane runs the obstacles in their order with the operations of a
    // single cell, so the lanes' sums are those of one cell at a time.
    xTLanes const vfZero = {0.0f, 0.0f, 0.0f, 0.0f}, vfOne = {1.0f, 1.0f, 1.0f, 1.0f};
    xTLanes const vfTwo = vfOne + vfOne, vfMinSpeed = vfOne * 1e-4f;
    xTLanes vfMinTOI = vfOne * 1.5f, vfPenetration = vfZero, vfSide = vfZero;
    xTLanes const vfCurX = vfOne * m_v3CurrentVelocity.m_fX, vfCurZ = vfOne * m_v3CurrentVelocity.m_fZ;
    for (unsigned i = 0; i < m_uObstacleCount; ++i)
    {
        xSObstacleTerms const& o = m_aoTerms[i];
        xTLanes vx = vfVX, vz = vfVZ;
        if (o.m_bVelocity)
        {
            // 2v - node - current is twice the candidate's offset from the mean of the two
            // velocities, so each side is taken to make half of the change.
            vx = vfTwo * vfVX - o.m_fVX - vfCurX;
            vz = vfTwo * vfVZ - o.m_fVZ - vfCurZ;
        }
        // The sweep of the agent's circle along v against the node's; the
        // values of a miss are dropped.
        xTLanes const fF = vx * vx + vz * vz;
        // Contact is at the roots of fF t^2 - 2 fK t + m_fC = 0. A node 3 ahead with summed radii
        // 1 and relative speed 2 gives C 8, F 4, K 6 and fD 4, so t0 is (6 - 2) / 4 = 1.
        xTLanes const fK = o.m_fGX * vx + o.m_fGZ * vz;
        xTLanes const fD = fK * fK - o.m_fC * fF;
        // A relative speed near zero counts as a miss because fF is the divisor below; a negative
        // fD means the circles never touch.
        xTMask const bHit = ~(fF < vfMinSpeed) & ~(fD < vfZero);
        xTLanes const fS = _LaneSqrt(bHit ? fD : vfZero);
        xTLanes const t0 = (fK - fS) / fF;
        vfMinTOI = (bHit & (t0 < vfMinTOI)) ? t0 : vfMinTOI;
        // The far root only where the agent may be inside the node, which is rare.
        xTMask const bInside = bHit & (t0 < vfZero) & (fK + fS > vfZero);
        // Adds the time until the agent is out again, so the short way out is cheaper. With
        // centres 0.5 apart, summed radii 1 and speed 1, heading towards the node takes 1.5 and
        // heading away 0.5.
        if (bInside[0] | bInside[1] | bInside[2] | bInside[3])
        {
            xTLanes const t1 = (fK + fS) / fF;
            vfPenetration += (bInside & (t1 > vfZero)) ? t1 : vfZero;
        }
        // The smaller of the advance towards the node and the motion to the charged side, held in
        // 0 to 1. Moving away, or passing on the other side, makes one of them negative and costs
        // nothing.
        xTLanes const a = vfTwo * (o.m_fDirX * vx + o.m_fDirZ * vz);
        xTLanes const b = o.m_fSide2 * (o.m_fPerpX * vx + o.m_fPerpZ * vz);
        xTLanes const fMin = a < b ? a : b;
        xTLanes const fPositive = fMin > vfZero ? fMin : vfZero;
        vfSide += fPositive < vfOne ? fPositive : vfOne;
    }
    // The costs, lane by lane in the operations of a single cell.
    xCRVOSettings const& S = *m_pSettings;
    float const V = m_fVelocityMax;
    xTLanes vfPX, vfPZ;
    for (unsigned l = 0; l < c_uLanes; ++l)
        vfPX[l] = afPX[l], vfPZ[l] = afPZ[l];
    xTLanes const vfReach = _LaneSqrt(vfVX * vfVX + vfVZ * vfVZ);
    // The side cost is averaged over the obstacles, whereas penetration adds up.
    if (m_uObstacleCount > 0)
        vfSide /= float(m_uObstacleCount);
    // The distances to the target and current velocities keep the agent's height.
    auto const Norm = [](xTLanes dx, float dy, xTLanes dz) { return _LaneSqrt(dx * dx + dy * dy + dz * dz); };
    xCVec3 const& rToTarget = m_v3PositionPlusTarget;
    xCVec3 const& rToCurrent = m_v3PositionPlusCurrent;
    xTLanes const vfPen = vfPenetration * S.m_fPenetrationWeight;
    // No contact within 1.5 costs nothing, and contact now costs the full weight. With the default
    // weight of 2.5, contact at 1 costs about 0.83.
    xTLanes const vfTOI = (1.5f - vfMinTOI) / 1.5f * S.m_fTOIWeight;
    xTLanes const vfSideCost = vfSide * S.m_fSideWeight;
    // Two level velocities of length up to V differ by at most 2V, which makes the distance a
    // fraction before it is weighted.
    xTLanes const vfDVel =
        Norm(vfPX - rToTarget.m_fX, -rToTarget.m_fY, vfPZ - rToTarget.m_fZ) / (2.0f * V) * S.m_fDVelWeight;
    xTLanes const vfDCurVel =
        Norm(vfPX - rToCurrent.m_fX, -rToCurrent.m_fY, vfPZ - rToCurrent.m_fZ) / (2.0f * V) * S.m_fDCurVelWeight;
    xTLanes const vfSpeedGap = m_fTargetSpeed - Norm(vfVX, -m_v3Position.m_fY, vfVZ);
    // The magnitude: the sign bit cleared.
    xTLanes const vfAbsGap = xTLanes(xTMask(vfSpeedGap) & 0x7FFFFFFF);
    xTLanes const vfDNormVel = vfAbsGap / V * S.m_fDNormVelWeight;
    xTLanes const vfTotal = vfPen + vfTOI + vfSideCost + vfDVel + vfDCurVel + vfDNormVel;
    for (unsigned l = 0; l < uLanes; ++l)
    {
        xCRVOResultCell& rCell = sample.m_voCells[first + l];
        // Cells more than one cell size beyond the top speed become invalid and cannot be chosen.
        // The margin shrinks as the grids get finer.
        if (vfReach[l] > V + sample.m_fCellSize)
        {
            rCell.Clear();
            continue;
        }
        rCell.m_fPenetration = vfPen[l];
        rCell.m_fTOI = vfTOI[l];
        rCell.m_fSide = vfSideCost[l];
        rCell.m_fDVel = vfDVel[l];
        rCell.m_fDCurVel = vfDCurVel[l];
        rCell.m_fDNormVel = vfDNormVel[l];
        rCell.m_fTotal = vfTotal[l];
        rCell.m_bInvalid = false;
        if (sample.m_fMaxTotal < rCell.m_fTotal)
            sample.m_fMaxTotal = rCell.m_fTotal;
    }
}

void xCRVOResult::ComputeResultSampleCell(xCRVOResultSample& sample, unsigned index)
{
    _GatherObstacleTerms();
    _ScoreCells(sample, index, 1);
}

void xCRVOResult::ComputeResultSample(xCRVOResultSample& sample)
{
    _GatherObstacleTerms();
    for (unsigned i = 0; i < sample.m_voCells.GetCount(); i += c_uLanes)
        _ScoreCells(sample, i, c_uLanes);
}

// Returns the winner in the caller's units, while m_v3BestVelocity keeps the scaled one, so
// GetBestVelocity differs from the result when the scale is not 1.
xCVec3 xCRVOResult::ComputeBestVelocity()
{
    _SizeSamples();
    m_v3BestVelocity = m_v3TargetVelocity;
    if (m_uObstacleCount == 0 || !m_pSettings || m_voSamples.IsEmpty())
        return m_v3TargetVelocity / _Scale();
    xCRVOSettings const& S = *m_pSettings;
    unsigned const n = S.m_uCellSideCount;
    // The bias ratio shrinks the first grid and slides it towards the target velocity. With top
    // speed 7, 7 cells and ratio 0.7 the cells are 1.4 wide; a target of 5 along x puts the centre
    // 1.5 from the agent, and the cells run from -2.7 to 5.7. A ratio of 1 centres the grid on
    // standing still.
    float fSize = 2.0f * m_fVelocityMax / float(n) * S.m_fBiasRatio;
    xCVec3 v3Centre = m_v3Position + m_v3TargetVelocity * (1.0f - S.m_fBiasRatio);
    _GatherObstacleTerms();
    for (unsigned s = 0; s < m_voSamples.GetCount(); ++s)
    {
        xCRVOResultSample& rSample = m_voSamples[s];
        // Every cell is scored below: the grid is only resized, not cleared.
        if (rSample.m_uCount != n || rSample.m_voCells.GetCount() != n * n)
            rSample.SetCellSideCount(n);
        rSample.m_fMaxTotal = 0.0f;
        rSample.m_fCellSize = fSize;
        rSample.m_v3Centre = v3Centre;
        for (unsigned i = 0; i < rSample.m_voCells.GetCount(); i += c_uLanes)
            _ScoreCells(rSample, i, c_uLanes);
        // The first valid cell of the lowest total.
        unsigned uBest = 0;
        bool bFound = false;
        for (unsigned i = 0; i < rSample.m_voCells.GetCount(); ++i)
        {
            xCRVOResultCell const& rCell = rSample.m_voCells[i];
            if (!rCell.m_bInvalid && (!bFound || rCell.m_fTotal < rSample.m_voCells[uBest].m_fTotal))
            {
                uBest = i;
                bFound = true;
            }
        }
        xCVec3 const P = rSample.ComputeCellPosition(rSample.GetCellCoord(uBest));
        m_v3BestVelocity = P - m_v3Position;
        // The winner becomes coordinate 0 of the next grid, so it competes again unless the
        // tighter reach limit drops it. Three steps from 1.4 use 1.4, 0.7 and 0.35.
        fSize *= 0.5f;
        v3Centre = P;
    }
    return m_v3BestVelocity / _Scale();
}

// Each finer grid is lifted by 0.02 to show above the one it refines. The arrows and the circle
// use scaled velocities.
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
