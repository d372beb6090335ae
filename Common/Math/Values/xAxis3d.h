// The signed world axes: Right (+X), Up (+Y), At (+Z) and their opposites,
// with their labels and unit vectors, and the helpers that snap a vector to
// the axis it is most aligned with.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec3.h"

namespace xAxis3d
{
// The opposite of an axis a is (a + 3) modulo 6. A fixed underlying type:
// a stored value out of range reads as that value, not as undefined.
enum EType : xUInt
{
    Right = 0,
    Up,
    At,
    Left,
    Bottom,
    Back
};
inline constexpr xUInt c_uCount = 6;

inline constexpr EType GetOpposite(EType a)
{
    return EType((xUInt(a) + 3u) % c_uCount);
}

// The signed axis of the component of largest magnitude; a set sign bit
// (-0 included) gives the negative axis.
EType GetMaxAxis(xCVec3 const& v);
// The index 0, 1 or 2 of the component of largest magnitude.
xUInt GetAbsMaxAxis(xCVec3 const& v);
// Right or Left when |v.a| > |v.b|, else At or Back: a plays X and b plays Z.
EType PlaneSnap(xCVec3 const& v, xCVec3 const& a, xCVec3 const& b);
// PlaneSnap in the world's XZ plane.
EType WorldPlaneSnap(xCVec3 const& v);
// Which of |a[axis]|, |b[axis]|, |c[axis]| is largest (0, 1 or 2; the first of
// equal values wins). first is not used.
xUInt GetAbsMaxAlongAxis(xUInt axis, xCVec3 const& first, xCVec3 const& a, xCVec3 const& b, xCVec3 const& c);
// The signed axis of the frame (right, up, at) most aligned with v; of equally
// aligned axes the lower value wins.
EType Snap(xCVec3 const& v, xCVec3 const& right, xCVec3 const& up, xCVec3 const& at);
} // namespace xAxis3d

inline constexpr char const* c_asz3Axis3dLabels[xAxis3d::c_uCount] = {"Right", "Up", "At", "Left", "Bottom", "Back"};

inline constexpr xCVec3 c_av3Axis3d[xAxis3d::c_uCount] = {
    xCVec3(1.0f, 0.0f, 0.0f),  xCVec3(0.0f, 1.0f, 0.0f),  xCVec3(0.0f, 0.0f, 1.0f),
    xCVec3(-1.0f, 0.0f, 0.0f), xCVec3(0.0f, -1.0f, 0.0f), xCVec3(0.0f, 0.0f, -1.0f),
};
