// A camera's inverted view × projection matrix, which turns points in
// normalised device coordinates back into world points.
#pragma once

#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"

class xCViewProjection
{
public:
    xCViewProjection() = default;
    explicit xCViewProjection(xCMatrix4 const& invViewProjection) : m_oInvViewProjection(invViewProjection) {}

    // (p.x, p.y, depth) in device coordinates, transformed with the division by w.
    xCVec3 ProjectViewPoint(xCVec2 const& p, xFloat depth) const
    {
        return m_oInvViewProjection.TransformPointH(xCVec3(p.m_fX, p.m_fY, depth));
    }

    xCMatrix4 m_oInvViewProjection;
};
