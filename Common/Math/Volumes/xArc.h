// The plain arc: a radius and the angles (radians) where it starts and ends.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCArc
{
public:
    constexpr xCArc() = default;
    constexpr xCArc(xFloat radius, xFloat startAngle, xFloat endAngle)
        : m_fRadius(radius), m_fStartAngle(startAngle), m_fEndAngle(endAngle)
    {
    }

    xFloat m_fRadius = 0.0f;
    xFloat m_fStartAngle = 0.0f;
    xFloat m_fEndAngle = 0.0f;
};
