// The signed world axes: Right (+X), Up (+Y), At (+Z) and their opposites,
// with their labels and unit vectors.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/xVec3.h"

namespace xAxis3d
{
// The opposite of an axis a is (a + 3) modulo 6.
enum EType
{
    Right = 0,
    Up,
    At,
    Left,
    Bottom,
    Back
};
inline constexpr xUInt c_uCount = 6;
} // namespace xAxis3d

inline constexpr char const* c_asz3Axis3dLabels[xAxis3d::c_uCount] = {"Right", "Up", "At", "Left", "Bottom", "Back"};

inline constexpr xCVec3 c_av3Axis3d[xAxis3d::c_uCount] = {
    xCVec3(1.0f, 0.0f, 0.0f),  xCVec3(0.0f, 1.0f, 0.0f),  xCVec3(0.0f, 0.0f, 1.0f),
    xCVec3(-1.0f, 0.0f, 0.0f), xCVec3(0.0f, -1.0f, 0.0f), xCVec3(0.0f, 0.0f, -1.0f),
};
