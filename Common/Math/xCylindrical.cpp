// Cylindrical coordinates to Cartesian ones.
#include "Common/Math/xCylindrical.h"

#include "Common/Math/xVec3.h"

#include <cmath>

void xCVec3::Set(xCCylindrical const& c)
{
    Set(std::sin(c.m_fLongitude) * c.m_fRadius, c.m_fHeight, std::cos(c.m_fLongitude) * c.m_fRadius);
}
