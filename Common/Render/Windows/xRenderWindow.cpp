// Render window defaults.
#include "Common/Render/Windows/xRenderWindow.h"

bool xIRenderWindow::GetRayFromScreenCoordinates(xCCamera const&, xCVec2 const&, xCVec3&, xCVec3&) const
{
    return false;
}
