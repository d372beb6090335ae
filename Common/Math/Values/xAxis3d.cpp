// Snapping vectors to signed axes.
#include "Common/Math/Values/xAxis3d.h"

#include <cmath>

namespace xAxis3d
{
namespace
{
// The index of the largest of three magnitudes: y over x only when strictly
// larger, and z over the winner only when strictly larger than it.
xUInt _GetAbsMaxIndex(xFloat x, xFloat y, xFloat z)
{
    if (x < y)
        return y > z ? 1u : 2u;
    return x > z ? 0u : 2u;
}
} // namespace

EType GetMaxAxis(xCVec3 const& v)
{
    xUInt const uIndex = GetAbsMaxAxis(v);
    return EType(std::signbit(v[uIndex]) ? uIndex + 3u : uIndex);
}

xUInt GetAbsMaxAxis(xCVec3 const& v)
{
    return _GetAbsMaxIndex(std::fabs(v.m_fX), std::fabs(v.m_fY), std::fabs(v.m_fZ));
}

EType PlaneSnap(xCVec3 const& v, xCVec3 const& a, xCVec3 const& b)
{
    xFloat const fD = v.Dot(a);
    xFloat const fE = v.Dot(b);
    if (std::fabs(fD) > std::fabs(fE))
        return fD > 0.0f ? Right : Left;
    return fE > 0.0f ? At : Back;
}

EType WorldPlaneSnap(xCVec3 const& v)
{
    return PlaneSnap(v, c_av3Axis3d[Right], c_av3Axis3d[At]);
}

xUInt GetAbsMaxAlongAxis(xUInt axis, xCVec3 const&, xCVec3 const& a, xCVec3 const& b, xCVec3 const& c)
{
    xFloat const fA = std::fabs(a[axis]);
    xFloat const fB = std::fabs(b[axis]);
    xFloat const fC = std::fabs(c[axis]);
    xUInt uResult = 0;
    xFloat fBest = fA;
    if (fB > fBest)
    {
        uResult = 1;
        fBest = fB;
    }
    if (fC > fBest)
        uResult = 2;
    return uResult;
}

EType Snap(xCVec3 const& v, xCVec3 const& right, xCVec3 const& up, xCVec3 const& at)
{
    xFloat const afDots[3] = {v.Dot(right), v.Dot(up), v.Dot(at)};
    xUInt uBest = 0;
    xFloat fBest = afDots[0];
    for (xUInt i = 0; i < c_uCount; ++i)
    {
        xFloat const fDot = i < 3 ? afDots[i] : -afDots[i - 3];
        if (fDot > fBest)
        {
            uBest = i;
            fBest = fDot;
        }
    }
    return EType(uBest);
}
} // namespace xAxis3d
