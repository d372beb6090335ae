// The four sub-cells of a quad-tree cell, and the rule that says which one
// wholly holds a box: high on an axis when the box's minimum is at or above
// the split point, low when its maximum is below it.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCBox2;
class xCBox3;
class xCVec2;

struct xSQuadTreeQuarter
{
    enum EType : xUInt32
    {
        eLowXLowZ = 0,
        eLowXHighZ = 1,
        eHighXLowZ = 2,
        eHighXHighZ = 3,
        // The root cell, and a box that straddles a split line.
        eNone = 4,
    };
};

// split holds X and Z. The 2-D box holds X and Z too; the 3-D box's Y is not read.
xSQuadTreeQuarter::EType xGetQuadQuater(xCBox2 const& box, xCVec2 const& split);
xSQuadTreeQuarter::EType xGetQuadQuater(xCBox3 const& box, xCVec2 const& split);
