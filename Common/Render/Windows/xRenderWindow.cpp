// Render windows: view coordinates, picking rays and focus.
#include "Common/Render/Windows/xRenderWindow.h"

#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Math/Volumes/xScreenProjection.h"
#include "Common/Math/Volumes/xViewProjection.h"
#include "Common/Render/Cameras/xCamera.h"

namespace
{
// The depth of the near plane after projection: perspective projections map
// depth to -1..1, orthographic ones to 0..1.
float _NearDepth(xCCamera const& camera)
{
    return camera.IsOrthographic() ? 0.0f : -1.0f;
}
} // namespace

void* xIRenderWindow::GetSystemContextHandle() const
{
    xFATAL_STOP();
    return nullptr;
}

xCVec2 xIRenderWindow::GetScreenToViewCoords(xCVec2 const& pixel) const
{
    float const fWidth = float(m_oSize.m_uX);
    float const fHeight = float(m_oSize.m_uY);
    // Y is flipped because pixels count downwards and view coordinates upwards. In an 800 by 600
    // window, pixel (200, 150) gives x = 400 / 800 - 1 = -0.5 and y = 900 / 600 - 1 = 0.5. Nothing
    // clamps, so a pixel outside the window lands beyond -1..1. Both sizes must be non-zero.
    return xCVec2(2.0f * pixel.m_fX / fWidth - 1.0f, 2.0f * (fHeight - pixel.m_fY) / fHeight - 1.0f);
}

bool xIRenderWindow::ComputeViewProjection(xCCamera const& camera, xCViewProjection& out) const
{
    return camera.ComputeViewProjection(out, m_oSize);
}

void xIRenderWindow::ComputeViewProjectionMatrix(xCCamera const& camera, xCMatrix4& out) const
{
    camera.ComputeViewProjectionMatrix(m_oSize, out);
}

bool xIRenderWindow::ComputeScreenProjection(xCCamera const& camera, xCScreenProjection& out) const
{
    return camera.ComputeScreenProjection(out, m_oSize);
}

bool xIRenderWindow::GetRayFromScreenCoordinates(xCCamera const& camera, xCVec2 const& pixel, xCVec3& start,
                                                 xCVec3& end) const
{
    if (camera.IsOrthographic())
    {
        // Needs no unprojection, so this branch cannot fail. Near and far are distances along the
        // view direction from the camera's position.
        xCVec3 const vDir = camera.GetAtDir();
        start = camera.GetPos() + vDir * camera.GetNear();
        end = camera.GetPos() + vDir * camera.GetFar();
        return true;
    }
    xCScreenProjection oProjection;
    // A false return leaves start and end as the caller passed them.
    if (!ComputeScreenProjection(camera, oProjection))
        return false;
    // Orthographic cameras have already returned, so the near depth here is -1.
    start = oProjection.ProjectScreenPoint(pixel, _NearDepth(camera));
    end = oProjection.ProjectScreenPoint(pixel, 1.0f);
    return true;
}

bool xIRenderWindow::GetRayFromViewCoordinates(xCCamera const& camera, xCVec2 const& viewPoint, xCVec3& start,
                                               xCVec3& end) const
{
    xCViewProjection oProjection;
    if (!ComputeViewProjection(camera, oProjection))
        return false;
    // Orthographic cameras come through here too, unlike in GetRayFromScreenCoordinates, so the
    // near depth may be 0 as well as -1. The far depth is 1 for both kinds.
    start = oProjection.ProjectViewPoint(viewPoint, _NearDepth(camera));
    end = oProjection.ProjectViewPoint(viewPoint, 1.0f);
    return true;
}

void xIRenderWindow::ClipMouseToCurrentPos(bool clip)
{
    // The platform confines the cursor to the window it shows in.
    if (clip)
        xPlatform::EnableCursorClip();
    else
        xPlatform::DisableCursorClip();
}

void xIRenderWindow::_GainFocus()
{
    // Set before the signal, so a callback that reads HasFocusFlag sees the new state. The old
    // value is not tested: a repeated call notifies again.
    m_bFocused = true;
    m_oFocusGainedSignal.Notify(*this);
}

void xIRenderWindow::_LooseFocus()
{
    m_bFocused = false;
    m_oFocusLostSignal.Notify(*this);
}
