// A camera's inverted view × projection matrix with the inverse screen size,
// which turns pixels and a depth back into world points.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"

class xCScreenProjection
{
public:
    xCScreenProjection() : m_fInvWidth(0.0f), m_fInvHeight(0.0f) {}
    // invWidth and invHeight are 1 / the screen size in pixels.
    xCScreenProjection(xCMatrix4 const& invViewProjection, xFloat invWidth, xFloat invHeight)
        : m_oInvViewProjection(invViewProjection), m_fInvWidth(invWidth), m_fInvHeight(invHeight)
    {
    }

    // Pixel rows grow downwards and device y upwards: pixel (0, 0) is device
    // (-1, 1), the top-left corner.
    xCVec3 ProjectScreenPoint(xFloat x, xFloat y, xFloat depth) const;
    xCVec3 ProjectScreenPoint(xCVec2 const& pixel, xFloat depth) const
    {
        return ProjectScreenPoint(pixel.m_fX, pixel.m_fY, depth);
    }
    xCVec3 ProjectScreenPoint(xCInt2 const& pixel, xFloat depth) const
    {
        return ProjectScreenPoint(xFloat(pixel.m_iX), xFloat(pixel.m_iY), depth);
    }

    xCMatrix4 m_oInvViewProjection;
    xFloat m_fInvWidth;
    xFloat m_fInvHeight;
};
