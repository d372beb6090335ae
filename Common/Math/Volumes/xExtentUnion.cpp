// Extent unions: containment, clamping, penetration, rays, random points,
// bounds, resizing, debug drawing and the stored form.
#include "Common/Math/Volumes/xExtentUnion.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xCone.h"
#include "Common/Math/Volumes/xGeometry.h"
#include "Common/Math/Volumes/xIntersect.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <algorithm>
#include <cmath>

// Each operation switches on m_iKind and uses that kind's sizes alone, with the box as the default
// branch. Points are taken in the local frame, where the origin is the middle of the extent and Y
// its axis; callers with a matrix either bring the point into that frame or carry the result out
// of it. The sizes of the kinds not in force stay stored, so a change of kind brings them back as
// they were last set.
xREGISTER_CLASS(xCExtentUnion);

namespace
{
// Lengths and angles up to this size count as zero, mostly to keep them out of a division.
constexpr xFloat c_fTinySize = 1e-7f;
constexpr xFloat c_fHalfPi = 1.57079633f;

// Keeps a size shrunk by a negative margin from passing below zero. The radius tests square their
// radius, so radius 1 with margin -3 would otherwise act like radius 2.
xFloat _xPositive(xFloat v)
{
    return std::max(0.0f, v);
}

xFloat _xLengthXZ(xCVec3 const& p)
{
    return std::sqrt(p.m_fX * p.m_fX + p.m_fZ * p.m_fZ);
}

// The base radius of a cone of half height h seen under the half angle a.
xFloat _xConeBaseRadius(xFloat a, xFloat h)
{
    // The full height is 2h: half height 1 under pi/4 gives a base radius of 2. The angle has to
    // stay below pi/2, where the tangent has no finite value.
    return 2.0f * h * std::tan(a);
}

// The scale factor of a radius about the Y axis: the one of x and z that
// departs most from 1.
xFloat _xRadialScale(xCVec3 const& s)
{
    // For x = 0.5 and z = 1.2 the departures are 0.5 and 0.2, so 0.5 is taken. On a tie z wins.
    return std::fabs(s.m_fX - 1.0f) > std::fabs(s.m_fZ - 1.0f) ? s.m_fX : s.m_fZ;
}

// Pulls an outside point straight towards the centre: (3, 0, 4) with r = 1 has squared length 25
// and is scaled by 0.2 to (0.6, 0, 0.8). Here and in the two clamps below, p is read before out is
// written, so both may name the same vector.
void _xClampSphere(xCVec3& out, xCVec3 const& p, xFloat r)
{
    if (r <= c_fTinySize)
    {
        out = xCVec3::Null;
        return;
    }
    xFloat const fSq = p.GetSquareNorm();
    out = fSq <= r * r ? p : p * (r / std::sqrt(fSq));
}

void _xClampCylinder(xCVec3& out, xCVec3 const& p, xFloat radius, xFloat halfHeight)
{
    // std::clamp needs a low bound no higher than the high one, so halfHeight has to be zero or
    // more. The margin form of ClampPoint ensures this with _xPositive.
    xFloat const fY = std::clamp(p.m_fY, -halfHeight, halfHeight);
    if (radius <= c_fTinySize)
    {
        out = xCVec3(0.0f, fY, 0.0f);
        return;
    }
    xFloat const fSq = p.m_fX * p.m_fX + p.m_fZ * p.m_fZ;
    // The height is already clamped on its own, so only x and z are scaled here. The root is taken
    // only of a value above radius squared, hence never of zero. With radius 1 and half height 2,
    // (3, 5, 4) ends at (0.6, 2, 0.8).
    xFloat const fScale = fSq <= radius * radius ? 1.0f : radius / std::sqrt(fSq);
    out = xCVec3(p.m_fX * fScale, fY, p.m_fZ * fScale);
}

void _xClampBox(xCVec3& out, xCVec3 const& p, xCVec3 const& e)
{
    out = xCVec3(std::clamp(p.m_fX, -e.m_fX, e.m_fX), std::clamp(p.m_fY, -e.m_fY, e.m_fY),
                 std::clamp(p.m_fZ, -e.m_fZ, e.m_fZ));
}

// The margin form of ComputeRandomPoint passes evenly as true and the plain form passes false, so
// a margin of 0 does not give the same distribution as the plain call.
xCVec3 _xRandomInSphere(xCRandom& rnd, xFloat radius, bool evenly)
{
    xFloat const fYaw = rnd.GetFloatAroundZero(c_fHalfPi);
    xFloat const fPitch = rnd.GetFloatAroundZero(c_fHalfPi);
    xFloat const fU = rnd.GetUnit();
    // The volume within a distance grows with its cube, so the cube root spreads the distance
    // evenly by volume: fU = 0.125 gives half the radius, which encloses an eighth of the sphere.
    // The other branch crowds points towards the centre: fU = 0.5 gives an eighth of the radius.
    xFloat const fDistance = evenly ? radius * xFloat(std::pow(double(fU), 0.3333333432674408)) : radius * fU * fU * fU;
    return xCVec3(std::sin(fYaw) * std::cos(fPitch), std::sin(fPitch), std::cos(fYaw) * std::cos(fPitch)) * fDistance;
}

xCVec3 _xRandomInCylinder(xCRandom& rnd, xFloat radius, xFloat halfHeight, bool evenly)
{
    xFloat const fYaw = rnd.GetFloatAroundZero(c_fHalfPi);
    xFloat const fU = rnd.GetUnit();
    xFloat const fY = rnd.GetFloatAroundZero(halfHeight);
    // A disc's area grows with the square of the distance, hence a square root here instead of a
    // cube root: fU = 0.25 gives half the radius, which encloses a quarter of the disc. Squaring
    // fU crowds points towards the axis instead.
    xFloat const fDistance = evenly ? radius * std::sqrt(fU) : radius * fU * fU;
    return xCVec3(std::sin(fYaw) * fDistance, fY, std::cos(fYaw) * fDistance);
}

xCVec3 _xRandomInBox(xCRandom& rnd, xCVec3 const& e)
{
    // Separate statements fix the order of the draws as x, y, z. As constructor arguments they
    // could be evaluated in any order, and the same seed could then give different points on
    // different compilers.
    xFloat const fX = rnd.GetFloatAroundZero(e.m_fX);
    xFloat const fY = rnd.GetFloatAroundZero(e.m_fY);
    xFloat const fZ = rnd.GetFloatAroundZero(e.m_fZ);
    return xCVec3(fX, fY, fZ);
}

// One size; makePositive clears the sign of the value read.
bool _xSerializeSize(xISerializer& serializer, xFloat& value, char const* name, bool makePositive)
{
    if (!serializer.Serialize(value, name))
        return false;
    if (makePositive)
        value = std::fabs(value);
    return true;
}
} // namespace

char const* xSExtent::GetLabel(unsigned kind)
{
    // Indexed by xSExtent::EType, so the order has to follow the enum. Serialize relies on the
    // null for other values to recognise an invalid kind.
    static char const* const s_apLabels[eCount] = {"Box", "Sphere", "Cylinder", "Cone"};
    return kind < eCount ? s_apLabels[kind] : nullptr;
}

// Every size gets a value, even those not in force, because SetKind can put any of them to use
// without setting it. The other constructors delegate here for the same reason.
xCExtentUnion::xCExtentUnion()
    : m_v3BoxHalfExtent(xCVec3::UnitAll), m_fSphereRadius(0.0f), m_fCylinderRadius(0.0f), m_fCylinderHalfHeight(0.0f),
      m_fConeHalfAngle(0.0f), m_fConeHalfHeight(0.0f), m_iKind(xSExtent::eBox)
{
}

xCExtentUnion::xCExtentUnion(xCVec3 const& halfExtent) : xCExtentUnion()
{
    SetBox(halfExtent);
}

xCExtentUnion::xCExtentUnion(xFloat radius) : xCExtentUnion()
{
    // Clears the unit box left by the default constructor, so that a later SetKind to the box
    // gives a box of no size instead of one of half extent 1.
    m_v3BoxHalfExtent = xCVec3::Null;
    SetSphere(radius);
}

xCExtentUnion::xCExtentUnion(xFloat radius, xFloat halfHeight) : xCExtentUnion()
{
    m_v3BoxHalfExtent = xCVec3::Null;
    SetCylinder(radius, halfHeight);
}

// Like the other three setters, it changes the sizes of its own kind and the kind, and leaves the
// remaining sizes alone.
void xCExtentUnion::SetBox(xCVec3 const& halfExtent)
{
    m_v3BoxHalfExtent = halfExtent;
    m_iKind = xSExtent::eBox;
}

void xCExtentUnion::SetSphere(xFloat radius)
{
    m_fSphereRadius = radius;
    m_iKind = xSExtent::eSphere;
}

void xCExtentUnion::SetCylinder(xFloat radius, xFloat halfHeight)
{
    m_fCylinderRadius = radius;
    m_fCylinderHalfHeight = halfHeight;
    m_iKind = xSExtent::eCylinder;
}

// The angle, in radians, comes first. Both arguments are plain floats, so swapping them still
// compiles.
void xCExtentUnion::SetCone(xFloat halfAngle, xFloat halfHeight)
{
    m_fConeHalfAngle = halfAngle;
    m_fConeHalfHeight = halfHeight;
    m_iKind = xSExtent::eCone;
}

xFloat xCExtentUnion::GetHalfHeight() const
{
    switch (m_iKind)
    {
    case xSExtent::eSphere: return m_fSphereRadius;
    case xSExtent::eCylinder: return m_fCylinderHalfHeight;
    case xSExtent::eCone: return m_fConeHalfHeight;
    default: return m_v3BoxHalfExtent.m_fY;
    }
}

xBool xCExtentUnion::ContainsPoint(xCVec3 const& p) const
{
    switch (m_iKind)
    {
    case xSExtent::eSphere: return p.GetSquareNorm() <= m_fSphereRadius * m_fSphereRadius;
    case xSExtent::eCylinder:
        return std::fabs(p.m_fY) <= m_fCylinderHalfHeight &&
               p.m_fX * p.m_fX + p.m_fZ * p.m_fZ <= m_fCylinderRadius * m_fCylinderRadius;
    case xSExtent::eCone:
    {
        // The apex sits at y = -half height and the cone opens upwards, so fD is the height above
        // the apex. With half height 1 and half angle pi/4, the point (0.5, 0, 0) has fD = 1 and
        // is seen under atan2(0.5, 1) = 0.46, below 0.785, so it is inside.
        xFloat const fD = m_fConeHalfHeight + p.m_fY;
        return 0.0f <= fD && fD <= 2.0f * m_fConeHalfHeight && m_fConeHalfAngle >= std::atan2(_xLengthXZ(p), fD);
    }
    default:
        // The strict comparison means a box with a zero half extent contains nothing, whereas a
        // sphere of radius 0 still contains its centre.
        return std::fabs(p.m_fX) < m_v3BoxHalfExtent.m_fX && std::fabs(p.m_fY) < m_v3BoxHalfExtent.m_fY &&
               std::fabs(p.m_fZ) < m_v3BoxHalfExtent.m_fZ;
    }
}

xBool xCExtentUnion::ContainsPoint(xCVec3 const& p, xCMatrix4 const& m) const
{
    return ContainsPoint(m.OrthoNormInvTransformPoint(p));
}

xBool xCExtentUnion::ContainsPoint(xCVec3 const& p, xFloat margin) const
{
    switch (m_iKind)
    {
    case xSExtent::eSphere:
    {
        xFloat const fR = _xPositive(m_fSphereRadius + margin);
        return p.GetSquareNorm() <= fR * fR;
    }
    case xSExtent::eCylinder:
    {
        xFloat const fR = _xPositive(m_fCylinderRadius + margin);
        // The height needs no _xPositive because it is not squared: a negative sum already fails
        // against the absolute value.
        return std::fabs(p.m_fY) <= m_fCylinderHalfHeight + margin && p.m_fX * p.m_fX + p.m_fZ * p.m_fZ <= fR * fR;
    }
    case xSExtent::eCone:
    {
        xFloat const fD = m_fConeHalfHeight + p.m_fY;
        // Moves the base plane by margin and also cuts the tip, because the side test below shifts
        // the apex further than that. Under pi/6 a margin of 0.5 shifts the apex back by 0.5 / 0.5
        // = 1, yet points more than 0.5 below the real apex are refused here.
        if (fD < -margin || fD > 2.0f * m_fConeHalfHeight + margin)
            return false;
        // Such a thin cone is treated as its axis alone, which also keeps the sine below from
        // being a zero divisor.
        if (m_fConeHalfAngle <= c_fTinySize)
            return p.m_fX * p.m_fX + p.m_fZ * p.m_fZ <= margin * margin;
        // The apex moves back along the axis so that the side moves out by margin.
        return m_fConeHalfAngle >= std::atan2(_xLengthXZ(p), fD + margin / std::sin(m_fConeHalfAngle));
    }
    default:
        return std::fabs(p.m_fX) < m_v3BoxHalfExtent.m_fX + margin &&
               std::fabs(p.m_fY) < m_v3BoxHalfExtent.m_fY + margin &&
               std::fabs(p.m_fZ) < m_v3BoxHalfExtent.m_fZ + margin;
    }
}

void xCExtentUnion::ClampPoint(xCVec3& out, xCVec3 const& p) const
{
    switch (m_iKind)
    {
    case xSExtent::eSphere: _xClampSphere(out, p, m_fSphereRadius); break;
    case xSExtent::eCylinder: _xClampCylinder(out, p, m_fCylinderRadius, m_fCylinderHalfHeight); break;
    case xSExtent::eCone: break;
    default: _xClampBox(out, p, m_v3BoxHalfExtent); break;
    }
}

void xCExtentUnion::ClampPoint(xCVec3& out, xCVec3 const& p, xFloat margin) const
{
    switch (m_iKind)
    {
    case xSExtent::eSphere: _xClampSphere(out, p, _xPositive(m_fSphereRadius + margin)); break;
    case xSExtent::eCylinder:
        _xClampCylinder(out, p, _xPositive(m_fCylinderRadius + margin), _xPositive(m_fCylinderHalfHeight + margin));
        break;
    case xSExtent::eCone: break;
    default:
    {
        xCVec3 const& e = m_v3BoxHalfExtent;
        // Each axis stops at zero by itself: half extents (2, 0.5, 3) with margin -1 become (1, 0,
        // 2), and points are clamped onto that flat rectangle. ContainsPoint with the same margin
        // accepts no point at all there.
        _xClampBox(out, p,
                   xCVec3(_xPositive(e.m_fX + margin), _xPositive(e.m_fY + margin), _xPositive(e.m_fZ + margin)));
        break;
    }
    }
}

xFloat xCExtentUnion::ComputePenetration(xCVec3 const& p) const
{
    xCVec3 n;
    return ComputePenetrationAndNormal(p, n);
}

xFloat xCExtentUnion::ComputePenetrationAndNormal(xCVec3 const& p, xCVec3& n) const
{
    switch (m_iKind)
    {
    case xSExtent::eSphere:
    {
        xFloat const fLength = p.GetNorm();
        // The centre has no direction of its own, so up is chosen instead of dividing by a length
        // near zero.
        n = fLength <= c_fTinySize ? xCVec3::UnitY : p / fLength;
        return m_fSphereRadius - fLength;
    }
    case xSExtent::eCylinder:
    {
        xFloat const fR = _xLengthXZ(p);
        xFloat const fCap = m_fCylinderHalfHeight - std::fabs(p.m_fY);
        xFloat const fSide = m_fCylinderRadius - fR;
        // The smaller depth decides the face, and a tie goes to the side. Outside, depths are
        // negative and the face exceeded by more wins: with radius 1 and half height 1, (2, 4, 0)
        // has cap -3 and side -1 and returns -3, which is not the straight distance to the rim.
        if (fCap < fSide)
        {
            n = xCVec3(0.0f, p.m_fY >= 0.0f ? 1.0f : -1.0f, 0.0f);
            return fCap;
        }
        n = fR <= c_fTinySize ? xCVec3::UnitX : xCVec3(p.m_fX / fR, 0.0f, p.m_fZ / fR);
        return fSide;
    }
    case xSExtent::eCone:
    {
        xFloat const fD = m_fConeHalfHeight + p.m_fY;
        // At or below the apex the depth is simply the height relative to it, zero or negative,
        // and the way out is down.
        if (fD <= 0.0f)
        {
            n = xCVec3(0.0f, -1.0f, 0.0f);
            return fD;
        }
        xFloat const fT = 2.0f * m_fConeHalfHeight - fD;
        if (fT > 0.0f)
        {
            xFloat const fR = _xLengthXZ(p);
            // Distance from the apex times the sine of the angle left to the side gives the
            // perpendicular distance to the side, negative once the point is outside it. On the
            // axis at fD = 1 under pi/4 that is sin(pi/4) = 0.707.
            xFloat const fSide = std::sqrt(fD * fD + fR * fR) * std::sin(m_fConeHalfAngle - std::atan2(fR, fD));
            if (fSide < fT)
            {
                xFloat const fCos = std::cos(m_fConeHalfAngle);
                // On the axis every side direction is as near: take +X.
                xFloat const fX = fR <= c_fTinySize ? fCos : p.m_fX * fCos / fR;
                xFloat const fZ = fR <= c_fTinySize ? 0.0f : p.m_fZ * fCos / fR;
                n = xCVec3(fX, fSide * std::sin(m_fConeHalfAngle), fZ);
                return fSide;
            }
        }
        // Reached when the base disc is at least as near as the side, or when the point is level
        // with or above the base, where fT is zero or negative.
        n = xCVec3::UnitY;
        return fT;
    }
    default:
    {
        xCVec3 const& e = m_v3BoxHalfExtent;
        xFloat const afDepth[3] = {e.m_fX - std::fabs(p.m_fX), e.m_fY - std::fabs(p.m_fY), e.m_fZ - std::fabs(p.m_fZ)};
        // Picks the axis with the smallest depth. X wins a tie with y, and z wins a tie with
        // either, so the centre of a cube answers +Z.
        xUInt uAxis = afDepth[1] < afDepth[0] ? 1 : 0;
        if (afDepth[2] <= afDepth[uAxis])
            uAxis = 2;
        n = xCVec3::Null;
        n[uAxis] = p[uAxis] >= 0.0f ? 1.0f : -1.0f;
        return afDepth[uAxis];
    }
    }
}

xBool xCExtentUnion::IntersectsRay(xCVec3 const& from, xCVec3 const& to, xCVec3* hit) const
{
    switch (m_iKind)
    {
    case xSExtent::eSphere:
    {
        xCVec3 vExit, vEntry;
        if (!xIntersect::LineSphere(from, to, xCVec3::Null, m_fSphereRadius, &vExit, &vEntry))
            return false;
        // The two points are compared by distance instead of relying on their order, so hit
        // receives the one nearer to from. The pointer may be null, and nothing is written to it
        // when the answer is false.
        if (hit)
            *hit = (vExit - from).GetSquareNorm() < (vEntry - from).GetSquareNorm() ? vExit : vEntry;
        return true;
    }
    case xSExtent::eCylinder:
    case xSExtent::eCone: return false;
    default:
    {
        xFloat fT = 0.0f;
        if (!xGeometry::SegmentIntersectsAABox(from, to, -m_v3BoxHalfExtent, m_v3BoxHalfExtent, &fT))
            return false;
        // fT is used as a fraction of the way, 0 at from and 1 at to, and not as a distance.
        if (hit)
            *hit = from + (to - from) * fT;
        return true;
    }
    }
}

void xCExtentUnion::ComputeRandomPoint(xCVec3& out, xCRandom& rnd) const
{
    switch (m_iKind)
    {
    case xSExtent::eSphere: out = _xRandomInSphere(rnd, m_fSphereRadius, false); break;
    case xSExtent::eCylinder: out = _xRandomInCylinder(rnd, m_fCylinderRadius, m_fCylinderHalfHeight, false); break;
    case xSExtent::eCone: break;
    default: out = _xRandomInBox(rnd, m_v3BoxHalfExtent); break;
    }
}

void xCExtentUnion::ComputeRandomPoint(xCVec3& out, xCRandom& rnd, xFloat margin) const
{
    switch (m_iKind)
    {
    case xSExtent::eSphere: out = _xRandomInSphere(rnd, _xPositive(m_fSphereRadius + margin), true); break;
    case xSExtent::eCylinder:
        out = _xRandomInCylinder(rnd, _xPositive(m_fCylinderRadius + margin),
                                 _xPositive(m_fCylinderHalfHeight + margin), true);
        break;
    case xSExtent::eCone: break;
    default:
    {
        xCVec3 const& e = m_v3BoxHalfExtent;
        out = _xRandomInBox(
            rnd, xCVec3(_xPositive(e.m_fX + margin), _xPositive(e.m_fY + margin), _xPositive(e.m_fZ + margin)));
        break;
    }
    }
}

void xCExtentUnion::ComputeBounding(xCBox3& b) const
{
    switch (m_iKind)
    {
    case xSExtent::eSphere: b = xCBox3(xCVec3(-m_fSphereRadius), xCVec3(m_fSphereRadius)); break;
    case xSExtent::eCylinder:
    {
        xCVec3 const v(m_fCylinderRadius, m_fCylinderHalfHeight, m_fCylinderRadius);
        b = xCBox3(-v, v);
        break;
    }
    case xSExtent::eCone:
    {
        // The origin is halfway up the axis, so the box is symmetric although the cone is not:
        // half height 2 and a tangent of 0.5 give base radius 2 and a box of ±(2, 2, 2).
        xFloat const fA = _xConeBaseRadius(m_fConeHalfAngle, m_fConeHalfHeight);
        xCVec3 const v(fA, m_fConeHalfHeight, fA);
        b = xCBox3(-v, v);
        break;
    }
    default: b = xCBox3(-m_v3BoxHalfExtent, m_v3BoxHalfExtent); break;
    }
}

void xCExtentUnion::ExtendBounding(xCBox3& b) const
{
    xCBox3 oLocal;
    ComputeBounding(oLocal);
    b.Extend(oLocal);
}

void xCExtentUnion::ExtendBounding(xCBox3& b, xCMatrix4 const& m) const
{
    // A sphere looks the same under any rotation, so it skips the general path. A cube of half
    // size 1 turned by 45 degrees reaches out to 1.41, while the sphere inside it still reaches
    // only 1.
    if (m_iKind == xSExtent::eSphere)
    {
        xCVec3 const vR(m_fSphereRadius);
        b.Extend(m.GetTranslation() - vR, m.GetTranslation() + vR);
        return;
    }
    xCBox3 oLocal;
    ComputeBounding(oLocal);
    b.Extend(m, oLocal);
}

// Stopping at zero loses the original size, so a shrink cannot always be undone: radius 1 inflated
// by -3 and then by 3 ends at 3.
void xCExtentUnion::Inflate(xFloat m)
{
    switch (m_iKind)
    {
    case xSExtent::eSphere: m_fSphereRadius = _xPositive(m_fSphereRadius + m); break;
    case xSExtent::eCylinder:
        m_fCylinderHalfHeight = _xPositive(m_fCylinderHalfHeight + m);
        m_fCylinderRadius = _xPositive(m_fCylinderRadius + m);
        break;
    case xSExtent::eCone: break;
    default:
    {
        xCVec3& e = m_v3BoxHalfExtent;
        e = xCVec3(_xPositive(e.m_fX + m), _xPositive(e.m_fY + m), _xPositive(e.m_fZ + m));
        break;
    }
    }
}

void xCExtentUnion::Scale(xCVec3 const& s)
{
    switch (m_iKind)
    {
    case xSExtent::eSphere:
    {
        xCVec3 const vChange = s - xCVec3::UnitAll;
        // A sphere has room for one factor only, so it takes the axis whose scale departs most
        // from 1, the earlier axis on a tie. For (1.2, 0.5, 1) the changes are 0.2, -0.5 and 0,
        // and the radius is halved.
        xFloat fChange = vChange.m_fX;
        if (std::fabs(vChange.m_fY) > std::fabs(fChange))
            fChange = vChange.m_fY;
        if (std::fabs(vChange.m_fZ) > std::fabs(fChange))
            fChange = vChange.m_fZ;
        m_fSphereRadius *= 1.0f + fChange;
        break;
    }
    case xSExtent::eCylinder:
        m_fCylinderHalfHeight *= s.m_fY;
        m_fCylinderRadius *= _xRadialScale(s);
        break;
    case xSExtent::eCone:
    {
        // Kept in a local because the base radius on the next line still needs the old half height
        // and angle.
        xFloat const fHalfHeight = s.m_fY * m_fConeHalfHeight;
        xFloat const fBaseRadius = _xConeBaseRadius(m_fConeHalfAngle, m_fConeHalfHeight) * _xRadialScale(s);
        // The angle is rebuilt from the scaled base radius and full height. Half height 1 under
        // pi/4 has base radius 2; doubling only y gives atan2(2, 4) = 0.46, a narrower cone on the
        // same base.
        m_fConeHalfAngle = std::atan2(fBaseRadius, 2.0f * fHalfHeight);
        m_fConeHalfHeight = fHalfHeight;
        break;
    }
    default:
        m_v3BoxHalfExtent =
            xCVec3(m_v3BoxHalfExtent.m_fX * s.m_fX, m_v3BoxHalfExtent.m_fY * s.m_fY, m_v3BoxHalfExtent.m_fZ * s.m_fZ);
        break;
    }
}

void xCExtentUnion::DebugDraw3d(xCImRenderer const& r, xCMatrix4 const& m, xCImDrawOpt const& opt) const
{
    switch (m_iKind)
    {
    case xSExtent::eSphere: r.DrawSphere(m, m_fSphereRadius, opt); break;
    case xSExtent::eCylinder:
        r.DrawCylinder(m_fCylinderRadius, m_fCylinderHalfHeight, -m_fCylinderHalfHeight, m, opt);
        break;
    case xSExtent::eCone:
    {
        xCVec3 const vUp = m.GetUp();
        // The drawn cone is described from its apex and by its full height, hence the step back by
        // the half height along m's up axis and the factor 2.
        xCCone const oCone(m.GetTranslation() - vUp * m_fConeHalfHeight, vUp, 2.0f * m_fConeHalfHeight,
                           m_fConeHalfAngle);
        r.DrawCone(oCone, opt);
        break;
    }
    default: r.DrawOBox(xCBox3(-m_v3BoxHalfExtent, m_v3BoxHalfExtent), m, opt); break;
    }
}

void xCExtentUnion::DebugDraw2d(xCImRenderer const& r, xCMatrix4 const& m, xCImDrawOpt const& opt) const
{
    switch (m_iKind)
    {
    case xSExtent::eSphere: r.DrawCircle(m.GetTranslation(), m_fSphereRadius, m.GetUp(), opt); break;
    case xSExtent::eCylinder: r.DrawCircle(m.GetTranslation(), m_fCylinderRadius, m.GetUp(), opt); break;
    case xSExtent::eCone:
        // Draws the full base radius at the middle of the cone, so the circle shows its widest
        // reach and not its cross-section at that height.
        r.DrawCircle(m.GetTranslation(), _xConeBaseRadius(m_fConeHalfAngle, m_fConeHalfHeight), m.GetUp(), opt);
        break;
    default:
    {
        xFloat const fX = m_v3BoxHalfExtent.m_fX, fZ = m_v3BoxHalfExtent.m_fZ;
        // The rectangle lies at mid-height, y = 0, and the fifth point repeats the first to close
        // the outline.
        xCVec3 av3Points[5] = {xCVec3(-fX, 0.0f, fZ), xCVec3(-fX, 0.0f, -fZ), xCVec3(fX, 0.0f, -fZ),
                               xCVec3(fX, 0.0f, fZ), xCVec3(-fX, 0.0f, fZ)};
        m.TransformPoints(av3Points, av3Points, 5);
        r.DrawLine3d(xCTBuffer<xCVec3 const>(av3Points, 5), opt);
        break;
    }
    }
}

void xCExtentUnion::DebugDraw(xCImRenderer const& r, xCMatrix4 const& m, xCImDrawOpt const& opt, xBool in3d) const
{
    if (in3d)
        DebugDraw3d(r, m, opt);
    else
        DebugDraw2d(r, m, opt);
}

bool xCExtentUnion::Serialize(xISerializer& serializer, char const*)
{
    bool const bSaving = serializer.IsSaving();
    // Stays 0 when loading data of minor version 5 or lower, which has no such flag, and so asks
    // for the signs to be cleared: a stored radius of -2 loads as 2. Saving writes 1.
    unsigned int uNonNegative = bSaving ? 1u : 0u;
    if ((bSaving || serializer.GetFileVersion().GetMinor() > 5) && !serializer.Serialize(uNonNegative, nullptr))
        return false;
    // Loading starts from a kind that has no label, so a value the read did not set would be
    // refused below.
    int iKind = bSaving ? m_iKind : xSExtent::eCount;
    if (!serializer.Serialize(iKind, nullptr))
        return false;
    if (!bSaving)
    {
        // The cast turns a negative kind into a very large one, so a single check refuses both
        // ends. It runs before m_iKind is assigned, so a refused kind leaves the extent unchanged.
        if (xSExtent::GetLabel(unsigned(iKind)) == nullptr)
        {
            char const* const pSource = serializer.GetDebugDataSourceName().Sz();
            xLog(xSLogLevel::Error, "xExtentUnion", "xCExtentUnion: unknown extent kind %d in %s", iKind,
                 pSource ? pSource : "?");
            return false;
        }
        m_iKind = iKind;
    }
    // Older data could hold negative sizes meaning the same sizes.
    bool const bMakePositive = !bSaving && uNonNegative == 0;
    // When loading, this is the kind just read, so the assignment above has to come first. Only
    // that kind's sizes follow in the data; the others keep their present values. A failure from
    // here on leaves the new kind in place, possibly with some sizes still old.
    switch (m_iKind)
    {
    case xSExtent::eSphere:
        if (!_xSerializeSize(serializer, m_fSphereRadius, "Sphere radius", bMakePositive))
            return false;
        break;
    case xSExtent::eCylinder:
        if (!_xSerializeSize(serializer, m_fCylinderRadius, "Cylinder radius", bMakePositive) ||
            !_xSerializeSize(serializer, m_fCylinderHalfHeight, "Cylinder half height", bMakePositive))
            return false;
        break;
    case xSExtent::eCone:
        if (!_xSerializeSize(serializer, m_fConeHalfAngle, "Cone half angle", bMakePositive) ||
            !_xSerializeSize(serializer, m_fConeHalfHeight, "Cone half height", bMakePositive))
            return false;
        break;
    default:
        if (!xSTSerialize<xCVec3>::Serialize(serializer, m_v3BoxHalfExtent, nullptr))
            return false;
        if (bMakePositive)
            m_v3BoxHalfExtent.Set(std::fabs(m_v3BoxHalfExtent.m_fX), std::fabs(m_v3BoxHalfExtent.m_fY),
                                  std::fabs(m_v3BoxHalfExtent.m_fZ));
        break;
    }
    return true;
}
