// Which quarter of a split point wholly holds a box.
#include "Common/Math/Volumes/xQuadTreeQuarter.h"

#include "Common/Math/Volumes/xBox2.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Values/xVec2.h"

namespace
{
// X picks the pair of quarters, then Z the one within it; straddling either split line ends in
// eNone. With the split at X 10, a box from 10 to 12 is high, but one from 4 to 10 is neither.
xSQuadTreeQuarter::EType _xGetQuarter(xFloat minX, xFloat maxX, xFloat minZ, xFloat maxZ, xCVec2 const& split)
{
    xUInt32 uQuarter;
    if (minX >= split.m_fX)
        uQuarter = xSQuadTreeQuarter::eHighXLowZ;
    else if (maxX < split.m_fX)
        uQuarter = xSQuadTreeQuarter::eLowXLowZ;
    else
        return xSQuadTreeQuarter::eNone;
    // Each high-Z value is one above its low-Z partner, so eHighXLowZ (2) becomes eHighXHighZ (3);
    // renumbering the enum would break this.
    if (minZ >= split.m_fY)
        ++uQuarter;
    else if (!(maxZ < split.m_fY))
        return xSQuadTreeQuarter::eNone;
    return xSQuadTreeQuarter::EType(uQuarter);
}
} // namespace

xSQuadTreeQuarter::EType xGetQuadQuater(xCBox2 const& box, xCVec2 const& split)
{
    return _xGetQuarter(box.m_v2Min.m_fX, box.m_v2Max.m_fX, box.m_v2Min.m_fY, box.m_v2Max.m_fY, split);
}

xSQuadTreeQuarter::EType xGetQuadQuater(xCBox3 const& box, xCVec2 const& split)
{
    return _xGetQuarter(box.m_v3Min.m_fX, box.m_v3Max.m_fX, box.m_v3Min.m_fZ, box.m_v3Max.m_fZ, split);
}
