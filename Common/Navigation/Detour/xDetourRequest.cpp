// Path requests: states, profiles, the search with its smoothing, the
// re-sampling on polygon heights and the walking arithmetic.
#include "Common/Navigation/Detour/xDetourRequest.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"

#include <algorithm>
#include <cmath>

// Binds a request to a mesh, searches it with Detour and keeps the result as a corridor of
// polygons and a fixed array of points that followers walk. Initialize sets up the query and
// registers with the mesh; FindPath then goes from nearest polygons to corridor to straight path,
// drops repeated points, sets the state and may re-sample the points on polygon heights.
// ComputeMove and CalcultateComputePosition take the cursor from the caller, so one path can serve
// several walkers. The profile supplies the search extents and the filter with its area costs.
xREGISTER_CLASS(xCDetourRequestProfile);

namespace
{
constexpr float c_fEpsilon = 1e-7f;
constexpr float c_fQuarterPi = 0.7853982f;
constexpr float c_fSampleStep = 2.0f;

struct xSStateInfo
{
    char const* m_szLabel;
    xCColor m_oColor;
};

xSStateInfo const c_aStates[xSDetourRequestState::Count] = {
    {"NotAvailable", xColors::Red},
    {"Available", xColors::Yellow},
    {"PathNotFound", xColors::Orange},
    {"PathFound", xColors::Green},
    {"PathFoundNearEnd", xColors::Red},
};

bool IsFinite(xCVec3 const& v) { return std::isfinite(v.m_fX) && std::isfinite(v.m_fY) && std::isfinite(v.m_fZ); }

bool SetExtentIfValid(xCVec3& target, xCVec3 const& extent)
{
    // Written as a negated test so that NaN, for which each comparison is false, is refused as
    // well; the old extent then stays. Zero is accepted.
    if (!(extent.m_fX >= 0.0f && extent.m_fY >= 0.0f && extent.m_fZ >= 0.0f))
        return false;
    target = extent;
    return true;
}
} // namespace

char const* xSDetourRequestState::GetLabel(unsigned state)
{
    return state < Count ? c_aStates[state].m_szLabel : nullptr;
}

xCColor xSDetourRequestState::GetColor(unsigned state)
{
    return state < Count ? c_aStates[state].m_oColor : xColors::Black;
}

void xCDetourRequestProfile::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Request Profile"_xs).Icon(xIcons::PathFinding);
    auto& rStart = xMETA_PROPERTY(oClass, 0x0E41DA8Au, Ui_GetExtendMaxStartPoint, Ui_SetExtendMaxStartPoint);
    rStart.SetLabel("Start distance max"_xs);
    rStart.SetUnit(xCUnit::M);
    rStart.SetHelp("The distance maximum to find a polygon\nIf you set it to 0\nStart point must be on polygon"_xs);
    auto& rEnd = xMETA_PROPERTY(oClass, 0x0E41DA8Bu, Ui_GetExtendMaxEndPoint, Ui_SetExtendMaxEndPoint);
    rEnd.SetLabel("End distance max"_xs);
    rEnd.SetUnit(xCUnit::M);
    rEnd.SetHelp("The distance maximum to find a polygon\nIf you set it to 0\nEnd point must be on polygon"_xs);
}

void xCDetourRequestProfile::SetCostArea(unsigned area, float cost)
{
    // The filter does not check the index itself, so an area out of range is dropped here.
    if (area < c_uAreaCount)
        m_oFilter.setAreaCost(int(area), cost);
}

void xCDetourRequestProfile::Ui_SetExtendMaxStartPoint(xCVec3 const& extent) { SetExtentIfValid(m_v3StartExtent, extent); }

void xCDetourRequestProfile::Ui_SetExtendMaxEndPoint(xCVec3 const& extent) { SetExtentIfValid(m_v3EndExtent, extent); }

bool xCDetourRequestProfile::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    if (!m_v3StartExtent.Serialize(serializer, nullptr) || !m_v3EndExtent.Serialize(serializer, nullptr))
        return false;
    unsigned short uInclude = m_oFilter.getIncludeFlags();
    unsigned short uExclude = m_oFilter.getExcludeFlags();
    if (!serializer.Serialize(uInclude, nullptr) || !serializer.Serialize(uExclude, nullptr))
        return false;
    m_oFilter.setIncludeFlags(uInclude);
    m_oFilter.setExcludeFlags(uExclude);
    bool const bSaving = serializer.IsSaving();
    for (unsigned i = 0; i < c_uAreaCount; ++i)
    {
        float fCost = m_oFilter.getAreaCost(int(i));
        if (!serializer.Serialize(fCost, nullptr))
            return false;
        if (bSaving)
            continue;
        // The search is not meant for negative costs.
        if (!std::isfinite(fCost) || fCost < 0.0f)
        {
            xLog(xSLogLevel::Warn, "xDetour", "Request profile: area %u has cost %g, kept 1.0", i, double(fCost));
            fCost = 1.0f;
        }
        m_oFilter.setAreaCost(int(i), fCost);
    }
    return true;
}

// The shift at distance s from a corner rounded with radius r. It falls from about 0.293 * r at
// the corner to 0 at s = r; r = 1 and s = 0.5 give 1 - cos(22.5 degrees), about 0.076. r must not
// be 0, and the callers see to that.
float _xCompensationCoeff(float s, float r) { return r * (1.0f - std::cos((1.0f - s / r) * c_fQuarterPi)); }

xCDetourRequest::xCDetourRequest()
{
    for (xCVec3& rPoint : m_av3Points)
        rPoint = xCVec3(1.0f, 1.0f, 1.0f);
}

xCDetourRequest::~xCDetourRequest()
{
    if (m_pNavMesh)
        m_pNavMesh->UnregisterRequest(*this);
    if (m_pQuery)
        dtFreeNavMeshQuery(m_pQuery);
}

bool xCDetourRequest::Initialize(xCDetourNavMeshByTiles& navMesh)
{
    dtNavMesh* const pNavMesh = navMesh.GetNavMesh();
    if (!pNavMesh)
        return false;
    // Kept in a local until init has succeeded, so a failed first try leaves m_pQuery null.
    dtNavMeshQuery* pQuery = m_pQuery ? m_pQuery : dtAllocNavMeshQuery();
    if (!pQuery)
        return false;
    // A query kept on this mesh is ready as it is: every search clears the
    // nodes it uses. 65,536 nodes, as first meant, fail on this library.
    bool const bReady = pQuery == m_pQuery && pQuery->getAttachedNavMesh() == pNavMesh;
    if (!bReady && dtStatusFailed(pQuery->init(pNavMesh, xDetourClampQueryNodes(65536))))
    {
        // A new query is freed; one kept from before is set up again on its old mesh, so that the
        // earlier binding can go on.
        if (pQuery != m_pQuery)
            dtFreeNavMeshQuery(pQuery);
        else if (m_pNavMesh && m_pNavMesh->GetNavMesh())
            pQuery->init(m_pNavMesh->GetNavMesh(), xDetourClampQueryNodes(65536));
        return false;
    }
    m_pQuery = pQuery;
    // Registering only on a change of mesh keeps a repeated Initialize from entering the request
    // twice.
    if (m_pNavMesh != &navMesh)
    {
        if (m_pNavMesh)
            m_pNavMesh->UnregisterRequest(*this);
        m_pNavMesh = &navMesh;
        navMesh.RegisterRequest(*this);
    }
    m_eState = xSDetourRequestState::Available;
    return true;
}

void xCDetourRequest::Terminate()
{
    if (m_pNavMesh)
        m_pNavMesh->UnregisterRequest(*this);
    // The query stays allocated for a later Initialize; with m_pNavMesh null, FindPath refuses to
    // search.
    m_pNavMesh = nullptr;
    ClearFoundPath();
    m_eState = xSDetourRequestState::NotAvailable;
}

void xCDetourRequest::TerminateIfAvailable()
{
    if (m_eState != xSDetourRequestState::NotAvailable)
        Terminate();
}

bool xCDetourRequest::FindPath(xCVec3 const& start, xCVec3 const& end, xCDetourRequestProfile const& profile,
                               bool withPolyHeight)
{
    // Cleared before any test, so a failed search cannot leave the previous path behind.
    m_vuCorridor.Clear();
    m_uPointCount = 0;
    // An unbound request stays not available.
    if (!m_pQuery || !m_pNavMesh)
        return false;
    m_eState = xSDetourRequestState::PathNotFound;
    if (!IsFinite(start) || !IsFinite(end))
        return false;
    dtQueryFilter const& rFilter = profile.GetFilter();
    dtPolyRef uStart = 0, uEnd = 0;
    dtStatus uStatus = m_pQuery->findNearestPoly(&start.m_fX, &profile.m_v3StartExtent.m_fX, &rFilter, &uStart, nullptr);
    // Detour reports success with reference 0 when no polygon lies within the extent, so both are
    // tested.
    if (!dtStatusSucceed(uStatus) || !uStart)
        return false;
    uStatus = m_pQuery->findNearestPoly(&end.m_fX, &profile.m_v3EndExtent.m_fX, &rFilter, &uEnd, nullptr);
    if (!dtStatusSucceed(uStatus) || !uEnd)
        return false;

    dtPolyRef auPolys[c_uMaxPoints];
    int iPolys = 0;
    // For an unreachable end Detour returns DT_SUCCESS together with DT_PARTIAL_RESULT; the masked
    // compare below refuses that mix. DT_BUFFER_TOO_SMALL is not in the mask, so a corridor cut at
    // c_uMaxPoints polygons still goes on.
    uStatus = m_pQuery->findPath(uStart, uEnd, &start.m_fX, &end.m_fX, &rFilter, auPolys, &iPolys, int(c_uMaxPoints));
    // A partial path is no path.
    if ((uStatus & (DT_SUCCESS | DT_PARTIAL_RESULT | DT_INVALID_PARAM)) != DT_SUCCESS || iPolys < 1)
        return false;
    m_vuCorridor.AddCopyRange(auPolys, unsigned(iPolys));

    float afStraight[c_uMaxPoints * 3];
    unsigned char au8Flags[c_uMaxPoints];
    int iStraight = 0;
    uStatus = m_pQuery->findStraightPath(&start.m_fX, &end.m_fX, auPolys, iPolys, afStraight, au8Flags, nullptr,
                                         &iStraight, int(c_uMaxPoints), DT_STRAIGHTPATH_AREA_CROSSINGS |
                                                                            DT_STRAIGHTPATH_ALL_CROSSINGS);
    if (!dtStatusSucceed(uStatus) || iStraight < 2)
        return false;

    m_av3Points[0] = xCVec3(afStraight[0], afStraight[1], afStraight[2]);
    unsigned uCount = 1;
    for (int i = 1; i < iStraight; ++i)
    {
        xCVec3 const v3Point(afStraight[i * 3], afStraight[i * 3 + 1], afStraight[i * 3 + 2]);
        // Compared with the last point kept, not the last one read: A, A, B becomes A, B. A
        // repeated point would make a segment without direction.
        xCVec3 const v3Delta = v3Point - m_av3Points[uCount - 1];
        if (std::fabs(v3Delta.m_fX) <= c_fEpsilon && std::fabs(v3Delta.m_fY) <= c_fEpsilon &&
            std::fabs(v3Delta.m_fZ) <= c_fEpsilon && v3Delta.GetSquareNorm() <= 1e-14f)
            continue;
        m_av3Points[uCount] = v3Point;
        m_au8PointFlags[uCount] = au8Flags[i];
        ++uCount;
    }
    if (uCount == 1)
    {
        // Start and end coincide; a second point still gives walkers one segment to stand on.
        int const iLast = iStraight - 1;
        m_av3Points[1] = xCVec3(afStraight[iLast * 3], afStraight[iLast * 3 + 1], afStraight[iLast * 3 + 2]);
        uCount = 2;
    }
    m_uPointCount = uCount;
    xCVec3 const& rLast = m_av3Points[uCount - 1];
    // findStraightPath clamps the end to the last polygon and copies it unchanged when it lies
    // inside, so exact equality separates reaching the end from stopping near it.
    m_eState = (rLast.m_fX == end.m_fX && rLast.m_fY == end.m_fY && rLast.m_fZ == end.m_fZ)
                   ? xSDetourRequestState::PathFound
                   : xSDetourRequestState::PathFoundNearEnd;
    // Comes after the state because re-sampling keeps the first and last point, so the verdict
    // stays valid.
    if (withPolyHeight)
        ComputePathWithPolyHeight();
    return true;
}

void xCDetourRequest::ComputePathWithPolyHeight()
{
    if (!m_pNavMesh || m_uPointCount == 0)
        return;
    if (m_uPointCount == 1)
    {
        m_av3Points[1] = m_av3Points[0];
        m_au8PointFlags[1] = 0;
        m_uPointCount = 2;
        return;
    }
    xCVec3 const v3Start = m_av3Points[0];
    xCVec3 const v3End = m_av3Points[m_uPointCount - 1];
    // Samples gather in their own buffer because ComputeMove still reads m_av3Points in the loop.
    xCVec3 av3Samples[c_uMaxHeightSamples];
    unsigned uSamples = 0;
    xCVec3 const v3Extent(1.0f, 1.0f, 1.0f);
    float fDistance = c_fSampleStep;
    unsigned k = 0;
    // The distance along the path to corner k, the end of segment k.
    float fCornerDistance = _GetSegmentLength(0);
    xCVec3 v3Ref = v3Start;
    for (;;)
    {
        bool const bReached = (_GetSegmentLength(k) < fDistance && (v3Ref - m_av3Points[k + 1]).GetNorm() < c_fSampleStep) ||
                              fDistance > fCornerDistance;
        if (bReached)
        {
            ++k;
            if (k + 1 >= m_uPointCount - 1)
                break;
            fCornerDistance += _GetSegmentLength(k);
            v3Ref = v3Start;
            continue;
        }
        float fL = _GetSegmentLength(0), fT = 0.0f;
        unsigned uK = 0;
        // Each sample is measured afresh from the start. On a path of four points with segments 3,
        // 5 and 4, distance 4 uses up segment 0 and ends on segment 1 with offset 1, so fU = 0.2.
        ComputeMove(fDistance, fL, fT, uK);
        float const fU = fT / std::max(fL, c_fEpsilon);
        xCVec3 const v3Sample = m_av3Points[uK] * (1.0f - fU) + m_av3Points[uK + 1] * fU;
        v3Ref = v3Sample;
        // A sample for which GetPolyPosFromPosition fails adds no point; the distance still
        // advances.
        xCVec3 v3OnPoly;
        // Samples stop where start, samples and end would outgrow the path.
        if (uSamples < c_uMaxHeightSamples && m_pNavMesh->GetPolyPosFromPosition(v3Sample, v3Extent, v3OnPoly))
            av3Samples[uSamples++] = v3OnPoly;
        fDistance += c_fSampleStep;
    }
    m_av3Points[0] = v3Start;
    for (unsigned i = 0; i < uSamples; ++i)
        m_av3Points[i + 1] = av3Samples[i];
    // Start and end keep their straight-path heights; three samples make five points.
    m_av3Points[uSamples + 1] = v3End;
    m_uPointCount = uSamples + 2;
    // The former corners' flags describe none of the new points.
    for (unsigned i = 0; i < c_uMaxPoints; ++i)
        m_au8PointFlags[i] = 0;
}

float xCDetourRequest::_GetSegmentLength(unsigned k) const
{
    if (k + 1 >= c_uMaxPoints)
        return 0.0f;
    return (m_av3Points[k + 1] - m_av3Points[k]).GetNorm();
}

xCVec3 xCDetourRequest::ComputeFoundPathSegmentDir(unsigned k, xCVec3 const& fallback) const
{
    if (k + 1 >= c_uMaxPoints)
        return fallback;
    xCVec3 const v3Delta = m_av3Points[k + 1] - m_av3Points[k];
    float const fSquare = v3Delta.GetSquareNorm();
    return fSquare < c_fEpsilon ? fallback : v3Delta * (1.0f / std::sqrt(fSquare));
}

xCVec3 xCDetourRequest::_SegmentDir(int k) const
{
    return ComputeFoundPathSegmentDir(unsigned(k), xCVec3(1.0f, 0.0f, 0.0f));
}

float xCDetourRequest::GetPathLength() const
{
    float fLength = 0.0f;
    for (unsigned k = 0; k + 1 < m_uPointCount; ++k)
        fLength += _GetSegmentLength(k);
    return fLength;
}

// Uses up the rest of the current segment, then whole segments, until the distance fits. With
// lengths 3 and 5, offset 1 and distance 4, two units finish segment 0 and the other two give
// offset 2 on segment 1. A negative distance moves back no further than the start of the current
// segment.
void xCDetourRequest::ComputeMove(float distance, float& length, float& offset, unsigned& segment) const
{
    unsigned const uLast = m_uPointCount >= 2 ? m_uPointCount - 2 : 0;
    float fRemaining = length - offset;
    while (distance > fRemaining)
    {
        if (segment >= uLast)
        {
            // Past the end the cursor stops with its offset equal to the length, the form IsAtEnd
            // tests for.
            offset = length;
            segment = uLast;
            length = std::max(length, c_fEpsilon);
            return;
        }
        ++segment;
        distance -= fRemaining;
        length = _GetSegmentLength(segment);
        fRemaining = length;
        if (length <= 0.0f)
            break;
    }
    // A zero-length segment would leave the offset beyond its length.
    offset = std::clamp(length - (fRemaining - distance), 0.0f, std::max(length, 0.0f));
    // Keeps the divisor above zero and passes the L < c_fEpsilon test in
    // CalcultateComputePosition, which would otherwise return the origin on a zero-length segment.
    length = std::max(length, c_fEpsilon);
}

xCVec3 xCDetourRequest::PredictPosition(float distance, float radius, float length, float offset,
                                        unsigned segment) const
{
    ComputeMove(distance, length, offset, segment);
    return CalcultateComputePosition(radius, length, offset, segment);
}

xCVec3 xCDetourRequest::CalcultateComputePosition(float radius, float& length, float& offset,
                                                  unsigned& segment) const
{
    float const L = length, t = offset;
    unsigned const k = segment;
    if (L < c_fEpsilon || k + 1 >= c_uMaxPoints)
        return xCVec3(0.0f, 0.0f, 0.0f);
    float const u = t / L;
    xCVec3 B = m_av3Points[k] * (1.0f - u) + m_av3Points[k + 1] * u;
    if (radius > c_fEpsilon)
    {
        xCVec3 const D = _SegmentDir(int(k));
        // Half of this segment at most, and below also half of the neighbour: both sides of a
        // corner then reach the same R, so the curve has no jump there.
        float const rr = std::min(radius, L * 0.5f);
        if (k > 0)
        {
            float R = std::min(rr, 0.5f * _GetSegmentLength(k - 1));
            if (t < R)
            {
                xCVec3 const Dp = _SegmentDir(int(k) - 1);
                if (R == 0.0f)
                    R = 0.01f;
                float const a = _xCompensationCoeff(t, R);
                // Shifts the point back against the incoming direction and along the outgoing one.
                // At a right angle with R = 1 the corner moves by 0.293 on each axis, onto the
                // circle of radius 1 that touches both segments.
                B = B - Dp * a + D * a;
            }
        }
        // The last segment has no corner ahead; testing the count first keeps the subtraction from
        // wrapping.
        if (m_uPointCount >= 2 && k < m_uPointCount - 2)
        {
            float R = std::min(rr, 0.5f * _GetSegmentLength(k + 1));
            if (L - t < R)
            {
                xCVec3 const Dn = _SegmentDir(int(k) + 1);
                if (R == 0.0f)
                    R = 0.01f;
                float const a = _xCompensationCoeff(L - t, R);
                B = B + Dn * a - D * a;
            }
        }
    }
    return B;
}

void xCDetourRequest::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info, bool points) const
{
    // A failed search leaves the count at 0, so there is nothing to draw.
    if (m_uPointCount == 0)
        return;
    renderer.DrawLine3d(xCTBuffer<xCVec3 const>(m_av3Points, m_uPointCount), xCImDrawOpt(info.m_oDrawOpt, xColors::Red));
    if (!points)
        return;
    xCImDrawOpt const oBrown(xColors::Brown);
    for (unsigned i = 0; i < m_uPointCount; ++i)
    {
        xCVec3 const& p = m_av3Points[i];
        renderer.DrawSphere(p, 0.1f, oBrown);
        renderer.DrawLine(p - xCVec3(0.0f, 1.0f, 0.0f), p + xCVec3(0.0f, 1.0f, 0.0f), oBrown);
    }
}
