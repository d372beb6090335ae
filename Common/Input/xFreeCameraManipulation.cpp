// The standard free-camera manipulation, read from this frame's keys, pointer
// and first pad.
#include "Common/Input/xFreeCameraManipulation.h"

#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Values/xSpherical.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Drives a camera through two pairs of points, the desired and the current eye and target, which
// all cameras share. Apply first takes over any move made to the camera from outside, then turns
// mouse, key and pad input into changes of the desired points, and last eases the current points
// after them and hands those to the camera. Orthographic height is the exception: it is set on the
// camera at once, without easing. ResetTo and ForcePosition set the points from outside Apply.
constexpr float c_fPi = std::numbers::pi_v<float>;
constexpr float c_fTwoPi = 2.0f * c_fPi;
constexpr float c_fDeadZone = 0.2f;
// Just above 0.01 in single precision: the eye must stay 0.1 from the target.
constexpr float c_fMinEyeTargetSquare = 0.010000001f;

bool _xPressed(unsigned key)
{
    return g_aInputKeyStates[key].IsPressed();
}

bool _xStroke(unsigned key)
{
    return g_aInputKeyStates[key].IsJustStroke();
}

float _xAxis(xSInputPadAxis::EType axis)
{
    return xCInputModule::GetFirstPadState().m_aAxes[axis].m_fValue;
}

float _xN(xSInputPadAxis::EType axis)
{
    return xNormalizeDeadZone(_xAxis(axis), c_fDeadZone);
}

// Tests the raw axis values, so a stick at rest leaves the mouse values in place instead of
// overwriting them with zeros.
bool _xAnyAbove(std::initializer_list<xSInputPadAxis::EType> axes)
{
    for (xSInputPadAxis::EType eAxis : axes)
        if (std::fabs(_xAxis(eAxis)) > c_fDeadZone)
            return true;
    return false;
}

// Turns an offset by the yaw and pitch, the latitude kept off the poles.
xCVec3 _xRotateOffset(xCVec3 const& offset, float yaw, float pitch)
{
    xCSpherical oSpherical;
    oSpherical.Set(offset);
    // 100 units of yaw turn the offset by 0.5 radian; fmod keeps the angle within one turn however
    // long the input lasts.
    oSpherical.m_fLongitude = std::fmod(oSpherical.m_fLongitude - 0.005f * yaw, c_fTwoPi);
    // The limit lies about 0.01 radian short of a quarter turn.
    oSpherical.m_fLatitude = std::clamp(oSpherical.m_fLatitude + 0.005f * pitch,
                                        -xCFreeCameraManipulation::c_fMaxLatitude,
                                        xCFreeCameraManipulation::c_fMaxLatitude);
    xCVec3 v;
    v.Set(oSpherical);
    return v;
}

// Moves current towards desired; answers whether current differed.
bool _xEase(xCVec3& current, xCVec3 const& desired, float dt, float baseSpeed, float distanceGain)
{
    if (current == desired)
        return false;
    float const fD = (desired - current).GetNorm();
    // The base speed closes the last stretch in finite time, while the square root speeds up long
    // moves. With a distance of 4, dt 0.016, base 25 and gain 100, the step is 0.016 * 225 = 3.6;
    // 0.4 remains, so fK is 0.1 and current covers nine tenths of the way.
    float const fRemaining = fD - dt * (baseSpeed + distanceGain * std::sqrt(fD));
    if (fRemaining <= 0.0f)
        current = desired;
    else
    {
        float const fK = fRemaining / fD;
        current = desired * (1.0f - fK) + current * fK;
    }
    return true;
}
} // namespace

float xNormalizeDeadZone(float value, float deadZone)
{
    // Negative values also give 0, which is why callers read each stick direction as its own axis
    // and subtract the opposite one.
    if (value < deadZone)
        return 0.0f;
    float const fT = (value - deadZone) / (1.0f - deadZone);
    // The angle runs from -pi to -pi/2, so the result climbs from 0 to 1, slowly at first. A value
    // of 0.6 with a dead zone of 0.2 gives fT 0.5 and a result of about 0.29. The clamp holds
    // values above full deflection at 1.
    float const fV = 1.0f + std::cos((1.0f - fT) * -c_fPi + fT * (-c_fPi / 2.0f));
    return std::clamp(fV, 0.0f, 1.0f);
}

void xCFreeCameraManipulation::ResetTo(xCVec3 const& eye, xCVec3 const& target)
{
    ms_vDesiredEye = ms_vCurrentEye = eye;
    ms_vDesiredTarget = ms_vCurrentTarget = target;
}

void xCFreeCameraManipulation::ForcePosition(xIFreeCameraAccess const& camera, bool keepTransition)
{
    ms_vDesiredEye = camera.GetPos();
    ms_vDesiredTarget = camera.GetLookAt();
    // Making both pairs equal leaves _xEase no distance to cover, so the camera does not glide.
    if (!keepTransition)
    {
        ms_vCurrentEye = ms_vDesiredEye;
        ms_vCurrentTarget = ms_vDesiredTarget;
    }
}

void xCFreeCameraManipulation::Apply(xIFreeCameraAccess& camera, xSTime const& time, xCVec2 const* mouseMove,
                                     bool padFreeCamera)
{
    // A fresh press of a modifier drops any unfinished easing, so the new gesture starts from
    // where the camera is now.
    if (_xStroke(xSInputKey::KEY_Alt) || _xStroke(xSInputKey::KEY_Ctrl))
        ResetTo(camera.GetPos(), camera.GetLookAt());

    xCVec2 const vMouse = mouseMove ? *mouseMove : xCInputModule::GetMousePosState().m_vDelta;
    bool const bLeft = _xPressed(xSInputKey::KEY_MouseButtonLeft);
    bool const bMiddle = _xPressed(xSInputKey::KEY_MouseButtonMiddle);
    bool const bRight = _xPressed(xSInputKey::KEY_MouseButtonRight);
    bool const bOrtho = camera.IsOrthographic();

    // Pan and zoom steps grow with this distance; the floor of 1 keeps them from dying out when
    // the eye is close to the target.
    float const fD = std::max((ms_vDesiredEye - ms_vDesiredTarget).GetNorm(), 1.0f);

    xCVec3 const vLookAt = camera.GetLookAt();
    xCVec3 const vPos = camera.GetPos();
    // A difference means something else moved the camera, or another camera is being driven. Both
    // points of the pair are replaced, or the easing would pull the camera back to its old place.
    if (vLookAt != ms_vCurrentTarget)
        ms_vDesiredTarget = ms_vCurrentTarget = vLookAt;
    if (vPos != ms_vCurrentEye)
        ms_vDesiredEye = ms_vCurrentEye = vPos;

    bool bActive = _xPressed(xSInputKey::KEY_Alt) || bMiddle;
    if (bActive)
    {
        // These stay set after the keys are released, so the rest of a move eases at the speed of
        // the device that began it.
        ms_fDistanceGain = 100.0f;
        ms_fBaseSpeed = 25.0f;
    }

    // The same mouse move feeds turning, panning and forward motion; the flags below decide which
    // of them takes effect. Pad input may then replace the values.
    float fYaw = vMouse.m_fX;
    float fPitch = vMouse.m_fY;
    xCVec2 vPan = vMouse;
    float fForward = vMouse.m_fY;
    // Mouse panning scales with distance: 100 units of mouse move at distance 10 shift the view by
    // 100 * 10 * 0.005 = 5.
    float fPanGain = 0.005f;
    float fPanScale = fD;
    bool bPanAllowed = bMiddle;
    bool bForwardAllowed = bRight;
    bool bLookAround = false;
    bool bPadActive = false;
    bool bHorizontal = false;

    if (padFreeCamera)
    {
        if (_xStroke(xSInputKey::KEY_PadButton4))
        {
            // Both speeds change by one factor, which keeps their proportion: 4 and 0.2 become 6
            // and 0.3.
            ms_fPadDistanceGain *= 1.5f;
            ms_fPadBaseSpeed *= 1.5f;
        }
        else if (_xStroke(xSInputKey::KEY_PadButton5))
        {
            ms_fPadDistanceGain /= 1.5f;
            ms_fPadBaseSpeed /= 1.5f;
        }
        else if (_xStroke(xSInputKey::KEY_PadButton8))
            ms_bHorizontalMoves = !ms_bHorizontalMoves;
        else if (_xStroke(xSInputKey::KEY_PadButton3))
            ms_fPadSensitivity *= 1.2f;
        else if (_xStroke(xSInputKey::KEY_PadButton0))
            ms_fPadSensitivity /= 1.2f;

        float const fSens = ms_fPadSensitivity;
        if (_xAnyAbove({xSInputPadAxis::RightStickUp, xSInputPadAxis::RightStickDown, xSInputPadAxis::RightStickLeft,
                        xSInputPadAxis::RightStickRight}))
        {
            // At full deflection and sensitivity 3 this is 15, a turn of 0.075 radian per call.
            fYaw = (_xN(xSInputPadAxis::RightStickRight) - _xN(xSInputPadAxis::RightStickLeft)) * 5.0f * fSens;
            fPitch = (_xN(xSInputPadAxis::RightStickUp) - _xN(xSInputPadAxis::RightStickDown)) * 5.0f * fSens;
            bLookAround = true;
            bActive = true;
        }
        bool bMoved = false;
        if (_xAnyAbove({xSInputPadAxis::LeftStickLeft, xSInputPadAxis::LeftStickRight, xSInputPadAxis::TriggerLeft,
                        xSInputPadAxis::TriggerRight}))
        {
            // Left minus right, because the pan below runs along the negated right axis.
            vPan = xCVec2((_xN(xSInputPadAxis::LeftStickLeft) - _xN(xSInputPadAxis::LeftStickRight)) * fSens,
                          (_xN(xSInputPadAxis::TriggerRight) - _xN(xSInputPadAxis::TriggerLeft)) * fSens);
            bPanAllowed = true;
            bActive = true;
            bPadActive = true;
            bMoved = true;
        }
        else
            bPadActive = bLookAround;
        if (_xAnyAbove({xSInputPadAxis::LeftStickUp, xSInputPadAxis::LeftStickDown}))
        {
            // Down minus up, so pushing the stick up gives a negative value, which moves eye and
            // target forward below.
            fForward = (_xN(xSInputPadAxis::LeftStickDown) - _xN(xSInputPadAxis::LeftStickUp)) * fSens;
            bForwardAllowed = true;
            bActive = true;
            bPadActive = true;
            bMoved = true;
        }
        bHorizontal = ms_bHorizontalMoves && bMoved;
        fPanGain = 0.1f;
        fPanScale = 1.0f;
        if (bPadActive)
        {
            // Replaces the mouse speeds that an Alt or middle-button press may have set above.
            ms_fDistanceGain = ms_fPadDistanceGain;
            ms_fBaseSpeed = ms_fPadBaseSpeed;
        }
    }

    bool bChanged = false;
    if (bLeft && !bOrtho && bActive)
    {
        // Orbit turns the eye about the target; looking around, below, turns the target about the
        // eye.
        ms_vDesiredEye = ms_vDesiredTarget + _xRotateOffset(ms_vDesiredEye - ms_vDesiredTarget, fYaw, fPitch);
        bChanged = true;
    }
    if (bLookAround)
    {
        ms_vDesiredTarget = ms_vDesiredEye + _xRotateOffset(ms_vDesiredTarget - ms_vDesiredEye, fYaw, fPitch);
        bChanged = true;
    }
    if (bPanAllowed)
    {
        float const fScale = bOrtho ? camera.GetOrthographicHeight() : fPanScale;
        xCVec3 vRight;
        xCVec3 vCameraUp;
        camera.GetRightAndUpAxes(vRight, vCameraUp);
        xCVec3 vSide = -vRight;
        xCVec3 vUp = vCameraUp;
        if (bHorizontal)
        {
            vSide.m_fY = 0.0f;
            vSide = vSide.GetNormalized();
            vUp = xCVec3::UnitY;
        }
        xCVec3 const vMove = (vSide * vPan.m_fX + vUp * vPan.m_fY) * (fScale * fPanGain);
        // Eye and target shift together, so the view direction and distance stay as they were.
        ms_vDesiredEye += vMove;
        ms_vDesiredTarget += vMove;
        bChanged = true;
    }

    xCVec3 vDir = vLookAt - vPos;
    // Eye and target in one place give no direction, so a fixed axis stands in before normalising.
    vDir = vDir.GetSquareNorm() < 1e-7f ? xCVec3::UnitZ : vDir.GetNormalized();
    if (bHorizontal)
    {
        vDir.m_fY = 0.0f;
        vDir = vDir.GetNormalized();
    }

    if (bForwardAllowed && bActive)
    {
        float const fT = 0.1f * fForward;
        if (bOrtho)
            camera.SetOrthographicHeight(std::max(camera.GetOrthographicHeight() + fT, 1.0f));
        else if (bPadActive)
        {
            ms_vDesiredEye -= vDir * fT;
            ms_vDesiredTarget -= vDir * fT;
        }
        else
        {
            // A negative step nears the target and is cut to leave 0.1: with fD 2 and fT -3 it
            // becomes -1.9. As fD is never below 1, the cut alone does not hold back an eye that
            // is closer than that; the dot product test does.
            float fStep = fT;
            if (fD + fT < 0.1f)
                fStep = 0.1f - fD;
            xCVec3 const vNewEye = ms_vDesiredEye - vDir * fStep;
            // Towards the target only while the eye stays in front of the look-at point.
            if (fStep >= 0.0f || vDir.Dot(vNewEye - vLookAt) < 0.0f)
                ms_vDesiredEye = vNewEye;
        }
        bChanged = true;
    }

    if (bActive)
    {
        float fFactor = 0.0f;
        if (_xPressed(xSInputKey::KEY_MouseWheelUp))
            fFactor = 0.75f;
        else if (_xPressed(xSInputKey::KEY_MouseWheelDown))
            fFactor = 1.25f;
        // The wheel scales the distance, so 10 becomes 7.5 or 12.5. With fD at least 1, it brings
        // the eye no nearer than 0.75.
        if (fFactor != 0.0f)
        {
            if (bOrtho)
                camera.SetOrthographicHeight(std::max(camera.GetOrthographicHeight() * fFactor, 1.0f));
            else
                ms_vDesiredEye = ms_vDesiredTarget - vDir * (fD * fFactor);
            bChanged = true;
        }
    }

    // The target is eased before the eye, because the distance check below needs this call's
    // target.
    if (_xEase(ms_vCurrentTarget, ms_vDesiredTarget, time.m_fDelta, ms_fBaseSpeed, ms_fDistanceGain))
    {
        camera.SetLookAt(ms_vCurrentTarget, false);
        bChanged = true;
    }
    if (_xEase(ms_vCurrentEye, ms_vDesiredEye, time.m_fDelta, ms_fBaseSpeed, ms_fDistanceGain))
    {
        // When the eye is held back, the camera keeps its old position, and the next call takes
        // the eye points from there again.
        if ((ms_vCurrentEye - ms_vCurrentTarget).GetSquareNorm() > c_fMinEyeTargetSquare)
            camera.SetPos(ms_vCurrentEye);
        bChanged = true;
    }
    if (bChanged)
        camera.SetRequiredUp(xCVec3::UnitY);
}
