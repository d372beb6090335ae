// The standard free-camera manipulation: orbit, look around, pan, fly and
// zoom a camera with the mouse, the modifiers or the first pad, easing the
// camera towards where the input puts it. One process-wide state is shared
// by every camera it drives.
#pragma once

#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"

struct xSTime;

// What the manipulation reads and moves of a camera; the game's camera
// class implements it (or adapts to it).
class xIFreeCameraAccess
{
public:
    virtual ~xIFreeCameraAccess() = default;
    virtual xCVec3 GetPos() const = 0;
    virtual xCVec3 GetLookAt() const = 0;
    virtual void SetPos(xCVec3 const& position) = 0;
    virtual void SetLookAt(xCVec3 const& point, bool recomputeTargetDistance) = 0;
    virtual bool IsOrthographic() const = 0;
    virtual float GetOrthographicHeight() const = 0;
    virtual void SetOrthographicHeight(float height) = 0;
    // The first two rows of the camera-to-world matrix.
    virtual void GetRightAndUpAxes(xCVec3& right, xCVec3& up) const = 0;
    virtual void SetRequiredUp(xCVec3 const& up) = 0;
};

class xCFreeCameraManipulation
{
public:
    // mouseMove: the render window's last mouse move, or null for the input
    // module's pointer delta. padFreeCamera: the game's pad-free-camera flag.
    static void Apply(xIFreeCameraAccess& camera, xSTime const& time, xCVec2 const* mouseMove, bool padFreeCamera);
    // Desired points from the camera; current ones too unless keepTransition.
    static void ForcePosition(xIFreeCameraAccess const& camera, bool keepTransition);
    // Desired and current points at once (a game's construction).
    static void ResetTo(xCVec3 const& eye, xCVec3 const& target);

    static constexpr float c_fMaxLatitude = 1.5607964f;

    inline static xCVec3 ms_vDesiredEye{10.0f, 10.0f, 10.0f};
    inline static xCVec3 ms_vCurrentEye{10.0f, 10.0f, 10.0f};
    inline static xCVec3 ms_vDesiredTarget{0.0f, 0.0f, 0.0f};
    inline static xCVec3 ms_vCurrentTarget{0.0f, 0.0f, 0.0f};
    inline static bool ms_bHorizontalMoves = true;
    inline static float ms_fDistanceGain = 100.0f;
    inline static float ms_fBaseSpeed = 25.0f;
    inline static float ms_fPadSensitivity = 3.0f;
    inline static float ms_fPadDistanceGain = 4.0f;
    inline static float ms_fPadBaseSpeed = 0.2f;
};

// 0 below the dead zone, then an ease-in from 0 to 1 at full deflection.
float xNormalizeDeadZone(float value, float deadZone);
