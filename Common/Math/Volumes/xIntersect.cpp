// Line intersections.
#include "Common/Math/Volumes/xIntersect.h"

#include "Common/Math/Volumes/xOArc3.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"

#include <cmath>

namespace
{
// The crossing of the line a-b with the plane through centre of unit normal
// u, and the ring test there; P receives the crossing point.
xBool _xIntersect_Ring(xCVec3 const& a, xCVec3 const& b, xCVec3 const& centre, xCVec3 const& u, xFloat radius,
                       xFloat thickness, xFloat& t, xCVec3& p)
{
    // How far a to b travels along the normal. Near zero the line runs parallel to the plane, and
    // t and p stay unwritten.
    xFloat const fDen = u.Dot(b) - u.Dot(a);
    if (std::fabs(fDen) < 1e-6f)
        return false;
    // Not limited to 0 ... 1: the crossing may lie beyond either end of a-b.
    t = (u.Dot(centre) - u.Dot(a)) / fDen;
    p = a * (1.0f - t) + b * t;
    xFloat const fSquare = (p - centre).GetSquareNorm();
    // Compared squared, so thickness must not exceed radius: a negative inner radius would square
    // to a positive bound.
    xFloat const fIn = radius - thickness, fOut = radius + thickness;
    return fIn * fIn <= fSquare && fSquare <= fOut * fOut;
}
} // namespace

namespace xIntersect
{
xBool LineSphere(xCVec3 const& a, xCVec3 const& b, xCVec3 const& c, xFloat r, xCVec3* out1, xCVec3* out2)
{
    xCVec3 const vD = b - a;
    xFloat const fA = vD.GetSquareNorm();
    xFloat const fB = 2.0f * vD.Dot(a - c);
    xFloat const fK = a.GetSquareNorm() + c.GetSquareNorm() - 2.0f * a.Dot(c) - r * r;
    xFloat const fDisc = fB * fB - 4.0f * fA * fK;
    if (std::fabs(fA) < 3e-6f || fDisc < 0.0f)
        return false;
    if (!out1 && !out2)
    {
        // The first comparison puts a inside or on the sphere, the second puts the exit at or
        // before b.
        xFloat const fEnd = 2.0f * fA + fB;
        return fB * fB <= fDisc && fDisc <= fEnd * fEnd;
    }
    if (!out2)
    {
        // The midpoint of the two roots, which is the point of the line nearest c. True is
        // returned even if it falls off the segment and out1 keeps its old value.
        xFloat const fT = -fB / (2.0f * fA);
        if (0.0f <= fT && fT < 1.0f)
            *out1 = a + vD * fT;
        return true;
    }
    xFloat const fS = std::sqrt(fDisc);
    // The larger root. From (-3, 0, 0) to (5, 0, 0) against the unit sphere at the origin, it is
    // 0.5, giving (1, 0, 0), and the entry at 0.25 gives (-1, 0, 0). An exit exactly at b is
    // refused.
    xFloat const fExit = (fS - fB) / (2.0f * fA);
    if (!(0.0f <= fExit && fExit < 1.0f))
        return false;
    if (out1)
        *out1 = a + vD * fExit;
    *out2 = a + vD * ((-fB - fS) / (2.0f * fA));
    return true;
}

xBool LineCircle(xCVec3 const& a, xCVec3 const& b, xCVec3 const& centre, xCVec3 const& normal, xFloat radius,
                 xFloat thickness, xFloat& t)
{
    xCVec3 vP;
    // The scale of the normal cancels out of t; the unit length is there so the parallel cutoff
    // means the same for any normal, which must not be zero.
    return _xIntersect_Ring(a, b, centre, normal / normal.GetNorm(), radius, thickness, t, vP);
}

xBool LineArc(xCVec3 const& a, xCVec3 const& b, xCOArc3 const& arc, xFloat thickness, xFloat& t)
{
    xCVec3 const vU = arc.m_v3CosAxis.Cross(arc.m_v3SinAxis).GetNormalized();
    xCVec3 vP;
    if (!_xIntersect_Ring(a, b, arc.m_v3Center, vU, arc.m_fRadius, thickness, t, vP))
        return false;
    xCVec3 const vQ = vP - arc.m_v3Center;
    // Measured from the cosine axis towards the sine axis, in -pi ... pi. t is already written by
    // now, even if the angle test fails.
    xFloat const fAngle = std::atan2(vQ.Dot(arc.m_v3SinAxis), vQ.Dot(arc.m_v3CosAxis));
    return arc.m_fStartAngle <= fAngle && fAngle <= arc.m_fEndAngle;
}

xBool LineLine(xCVec2 const& a0, xCVec2 const& a1, xCVec2 const& b0, xCVec2 const& b1, xCVec2& out)
{
    xCVec2 const vDa = a1 - a0, vDb = b1 - b0;
    xFloat const fG = vDa.Cross(vDb);
    if (-1e-6f < fG && fG < 1e-6f)
        return false;
    xCVec2 const vAB = b0 - a0;
    // Solves a0 + vDa × s = b0 + vDb × u. For (0, 0)-(2, 0) and (1, -1)-(1, 1), the divisor is 4
    // and both parameters are 0.5, meeting at (1, 0).
    xFloat const fS = vAB.Cross(vDb) / fG;
    xFloat const fU = vAB.Cross(vDa) / fG;
    // The slack applies to the parameters, so in distance it grows with each segment's length.
    if (!(-1e-6f < fS && fS < 1.000001f && -1e-6f < fU && fU < 1.000001f))
        return false;
    out = b0 + vDb * fU;
    return true;
}

xBool AABox_Cone(xCVec3 const&, xCVec3 const&, xCVec3 const&, xCVec3 const&, xFloat, xFloat)
{
    return false;
}
} // namespace xIntersect
