// Small helpers of the hero's units: yaw rotations and angles in the XZ
// plane, wrapping, and what the hero reads of the game's options.
#pragma once

#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"

#include <cmath>

class xCGameScene;

inline constexpr float c_fKmPi = 3.14159265f;

inline xCQuaternion xKmYawRotation(float yaw)
{
    return xCQuaternion(0.0f, std::sin(0.5f * yaw), 0.0f, std::cos(0.5f * yaw));
}

// The angle of a direction in the XZ plane, +-pi/2 by the sign of x when z is nearly 0.
inline float xKmAngleXZ(xCVec3 const& dir)
{
    if (std::abs(dir.m_fZ) < 1e-6f)
        return dir.m_fX >= 0.0f ? 0.5f * c_fKmPi : -0.5f * c_fKmPi;
    return std::atan2(dir.m_fX, dir.m_fZ);
}

inline float xKmYawOf(xCQuaternion const& rot) { return xKmAngleXZ(rot.ComputeAt()); }

// Into [-pi, pi).
inline float xKmWrapAngle(float angle)
{
    return angle - 2.0f * c_fKmPi * std::floor((angle + c_fKmPi) / (2.0f * c_fKmPi));
}

// Of the scene's game when it is the Kestrel Moor game: on, off and off without one.
bool xKmHeroMovesWithTouch(xCGameScene const* scene);
bool xKmHeroDeathRule(xCGameScene const* scene);
bool xKmHeroTankControls(xCGameScene const* scene);
