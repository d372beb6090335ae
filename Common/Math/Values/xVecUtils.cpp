// Nearest points on segments, dead zones and vector smoothing.
#include "Common/Math/Values/xVecUtils.h"

#include "Common/Kernel/Values/xMathUtils.h"

#include <cmath>

// Projects a point onto a segment with one dot product, clamped at both ends, and applies dead
// zones and smoothing to vectors one component at a time. xGetSegmentNearestPointLerp gives just
// the clamped parameter, while xGetSegmentNearestPoint works it out again and also yields the
// point and the part that holds it. The smoothing overloads with a single rate spread it over a
// vector and go on to the per-component ones, which call the scalar function.
xFloat xGetSegmentNearestPointLerp(xCVec3 const& a, xCVec3 const& b, xCVec3 const& p)
{
    xCVec3 const vAB = b - a;
    xFloat const t = vAB.Dot(p - a);
    if (t <= 0.0f)
        return 0.0f;
    // A segment with a equal to b has t = 0 and has already answered 0, so its zero length never
    // becomes the divisor.
    xFloat const fSquare = vAB.GetSquareNorm();
    if (t > fSquare)
        return 1.0f;
    return t / fSquare;
}

xSSegmentPart::EType xGetSegmentNearestPoint(xCVec3 const& a, xCVec3 const& b, xCVec3 const& p, xCVec3& out)
{
    xCVec3 const vAB = b - a;
    xFloat const t = vAB.Dot(p - a);
    xFloat const fSquare = vAB.GetSquareNorm();
    xFloat const u = t <= 0.0f ? 0.0f : (t > fSquare ? 1.0f : t / fSquare);
    if (u == 0.0f)
    {
        out = a;
        return xSSegmentPart::Start;
    }
    // t equal to fSquare gives exactly 1 too, so a p level with b counts as End.
    if (u == 1.0f)
    {
        out = b;
        return xSSegmentPart::End;
    }
    // With a (0,0,0), b (4,0,0) and p (1,3,0), t is 4 and fSquare 16, so u is 0.25 and out is
    // (1,0,0).
    out = a * (1.0f - u) + b * u;
    return xSSegmentPart::Interior;
}

namespace
{
xFloat _DeadZone(xFloat v, xFloat r)
{
    return std::fabs(v) <= r ? 0.0f : v;
}
} // namespace

xCVec2 xDeadZone0(xCVec2 const& v, xFloat r)
{
    return xCVec2(_DeadZone(v.m_fX, r), _DeadZone(v.m_fY, r));
}

xCVec2 xDeadZone0(xCVec2 const& v, xCVec2 const& r)
{
    return xCVec2(_DeadZone(v.m_fX, r.m_fX), _DeadZone(v.m_fY, r.m_fY));
}

xCVec2 xSmoothTimeLerp(xCVec2 const& from, xCVec2 const& to, xFloat rate, xFloat dt, xFloat eps)
{
    return xSmoothTimeLerp(from, to, xCVec2(rate, rate), dt, eps);
}

xCVec3 xSmoothTimeLerp(xCVec3 const& from, xCVec3 const& to, xFloat rate, xFloat dt, xFloat eps)
{
    return xSmoothTimeLerp(from, to, xCVec3(rate), dt, eps);
}

xCVec2 xSmoothTimeLerp(xCVec2 const& from, xCVec2 const& to, xCVec2 const& rates, xFloat dt, xFloat eps)
{
    return xCVec2(xSmoothTimeLerp(from.m_fX, to.m_fX, rates.m_fX, dt, eps),
                  xSmoothTimeLerp(from.m_fY, to.m_fY, rates.m_fY, dt, eps));
}

xCVec3 xSmoothTimeLerp(xCVec3 const& from, xCVec3 const& to, xCVec3 const& rates, xFloat dt, xFloat eps)
{
    return xCVec3(xSmoothTimeLerp(from.m_fX, to.m_fX, rates.m_fX, dt, eps),
                  xSmoothTimeLerp(from.m_fY, to.m_fY, rates.m_fY, dt, eps),
                  xSmoothTimeLerp(from.m_fZ, to.m_fZ, rates.m_fZ, dt, eps));
}
