// The path follower: a segment cursor over a request's path.
#include "Common/Navigation/Detour/xDetourPathFollow.h"

#include "Common/Navigation/Detour/xDetourRequest.h"

#include <algorithm>
#include <cmath>

namespace
{
// Holds a cursor of segment index, segment length and offset, and leaves the distance and rounding
// arithmetic for positions to the request it points to. Initialize must come first: until then the
// segment is -1, Move does nothing and the position queries return the origin. Move writes the
// cursor back, while PredictPosition works on copies. The length is cached, so a changed path
// needs a fresh start of the cursor.
constexpr float c_fEpsilon = 1e-7f;
xCVec3 const c_v3UnitX(1.0f, 0.0f, 0.0f);
} // namespace

void xCDetourPathFollow::Clear()
{
    m_pRequest = nullptr;
    m_fLength = -1.0f;
    m_fOffset = -1.0f;
    m_iSegment = -1;
}

void xCDetourPathFollow::Initialize(xCDetourRequest const& request)
{
    m_pRequest = &request;
    MoveBackToStart();
}

void xCDetourPathFollow::MoveBackToStart()
{
    if (!m_pRequest)
        return;
    m_iSegment = 0;
    m_fOffset = 0.0f;
    m_fLength = m_pRequest->_GetSegmentLength(0);
}

bool xCDetourPathFollow::HasFoundPath() const { return m_pRequest && m_pRequest->GetPointCount() != 0; }

void xCDetourPathFollow::Move(float distance)
{
    if (!m_pRequest || m_iSegment < 0)
        return;
    unsigned uSegment = unsigned(m_iSegment);
    m_pRequest->ComputeMove(distance, m_fLength, m_fOffset, uSegment);
    m_iSegment = xInt32(uSegment);
}

xCVec3 xCDetourPathFollow::ComputePosition(float radius)
{
    if (!m_pRequest || m_iSegment < 0)
        return xCVec3(0.0f, 0.0f, 0.0f);
    unsigned uSegment = unsigned(m_iSegment);
    return m_pRequest->CalcultateComputePosition(radius, m_fLength, m_fOffset, uSegment);
}

xCVec3 xCDetourPathFollow::ComputeTangent(float radius) const
{
    if (!m_pRequest || m_iSegment < 0)
        return c_v3UnitX;
    unsigned const k = unsigned(m_iSegment);
    // N is unsigned, so the test below needs N >= 2 before it uses N - 2, the last segment, which
    // has no corner ahead.
    unsigned const N = m_pRequest->GetPointCount();
    float const L = m_fLength, t = m_fOffset;
    xCVec3 const D = m_pRequest->ComputeFoundPathSegmentDir(k, c_v3UnitX);
    if (radius <= c_fEpsilon)
        return D;
    // Half the segment at most, so the two corner zones cannot overlap: length 4 and radius 3 give
    // 2.
    float const R = std::min(radius, L * 0.5f);
    xCVec3 T;
    if (k > 0 && t < R)
    {
        xCVec3 const Dp = m_pRequest->ComputeFoundPathSegmentDir(k - 1, c_v3UnitX);
        // The previous direction weighs one half at the corner and nothing at distance R: R = 2
        // and t = 1 give 0.25. The other branch mirrors this, so both sides of a corner agree on
        // the direction.
        float const w = 0.5f - (t / R) * 0.5f;
        T = Dp * w + D * (1.0f - w);
    }
    else if (N >= 2 && k < N - 2 && L - t < R)
    {
        xCVec3 const Dn = m_pRequest->ComputeFoundPathSegmentDir(k + 1, c_v3UnitX);
        float const w = 0.5f - ((L - t) / R) * 0.5f;
        T = Dn * w + D * (1.0f - w);
    }
    else
        return D;
    float const fSquare = T.GetSquareNorm();
    // At a full turn back the two halves cancel and nothing is left to normalise, hence the fixed
    // direction.
    return fSquare <= 3e-6f ? c_v3UnitX : T * (1.0f / std::sqrt(fSquare));
}

xCVec3 xCDetourPathFollow::PredictPosition(float distance, float radius) const
{
    if (!m_pRequest || m_iSegment < 0)
        return xCVec3(0.0f, 0.0f, 0.0f);
    return m_pRequest->PredictPosition(distance, radius, m_fLength, m_fOffset, unsigned(m_iSegment));
}

xCVec3 xCDetourPathFollow::GetStartPosition() const
{
    return m_pRequest ? m_pRequest->GetPoint(0) : xCVec3(0.0f, 0.0f, 0.0f);
}

xCVec3 xCDetourPathFollow::GetEndPosition() const
{
    if (!m_pRequest || m_pRequest->GetPointCount() == 0)
        return xCVec3(0.0f, 0.0f, 0.0f);
    return m_pRequest->GetPoint(m_pRequest->GetPointCount() - 1);
}

bool xCDetourPathFollow::IsAtStart() const { return m_fOffset == 0.0f && m_iSegment == 0; }

bool xCDetourPathFollow::IsAtEnd() const
{
    // Exact equality can be used because ComputeMove copies the length into the offset when the
    // path runs out; with 5 points the last segment is 3.
    return m_pRequest && m_iSegment >= 0 && m_fOffset == m_fLength &&
           m_pRequest->GetPointCount() == unsigned(m_iSegment) + 2;
}

bool xCDetourPathFollow::IsCurrentSegmentAnOffmeshLink() const
{
    return m_pRequest && m_iSegment >= 0 && m_pRequest->GetSegmentFlags(unsigned(m_iSegment)) == 4;
}

float xCDetourPathFollow::_GetSegmentLength(unsigned k) const
{
    return m_pRequest ? m_pRequest->_GetSegmentLength(k) : 0.0f;
}
