// One surface sample of a light-map sub-mesh, in the mesh's own space.
#pragma once

#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xVec3.h"

struct xCLmLumel
{
    xCVec3 m_v3Position;
    // Unit normal, interpolated from the corner normals.
    xCVec3 m_v3Normal;
    // Lies on a chart's triangle or copies a neighbour that does; only valid lumels are lit.
    bool m_bValid = false;
    // Debug colour of the chart that covers it.
    xCColor m_cColor;
    // The sampled triangle, an index in the mesh's triangle list.
    int m_iTriangle = 0;
};
