// A camera: position, look-at point, required up vector and projection.
// Only what the game base uses yet; the rest of the scene camera (fog,
// forced matrix, projections) joins with the scene objects.
#pragma once

#include "Common/Math/Values/xVec3.h"

class xCCamera
{
public:
    xCCamera();

    void SetPos(xCVec3 const& position) { m_vPos = position; }
    // With recomputeDistance the target distance becomes the distance to the
    // position (a tiny positive value when they meet).
    void SetLookAt(xCVec3 const& lookAt, bool recomputeDistance);
    void SetRequiredUp(xCVec3 const& up) { m_vRequiredUp = up; }

    xCVec3 const& GetPos() const { return m_vPos; }
    xCVec3 const& GetLookAt() const { return m_vLookAt; }
    xCVec3 const& GetRequiredUp() const { return m_vRequiredUp; }
    float GetTargetDistance() const { return m_fTargetDistance; }

    // The view and left directions in the horizontal plane, normalised.
    xCVec3 GetAtDirFlat() const;
    xCVec3 GetLeftDirFlat() const;

    float m_fFov = 70.0f;
    float m_fNear = 0.1f;
    float m_fFar = 5000.0f;
    bool m_bOrtho = false;
    float m_fOrthoHeight = 50.0f;
    float m_fAspectRatio = 0.0f;

private:
    xCVec3 m_vLookAt;
    xCVec3 m_vPos;
    xCVec3 m_vRequiredUp;
    float m_fTargetDistance = 1.0f;
};
