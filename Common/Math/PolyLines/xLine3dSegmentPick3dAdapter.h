// How the 3-D editor picks one segment of a poly-line: the bounds of its
// two points, refused when the line is hidden or not pickable.
#pragma once

#include "Common/Basis/Editing/xMetaAdapterImpl.h"
#include "Common/Math/Editing/xPick3dAccess.h"

class xCLine3dSegmentPick3dAdapter : public xCTMetaAdapterImpl<xIPick3dAccess, xIPick3dAccess>
{
public:
    using xIPick3dAccess::GetBoundingBox;
    // The local box is the segment's bounds grown by 0.1, or the inverted box
    // when refused (also for an index past the last segment); the transform is
    // left as given.
    void GetBoundingBox(xCSubject const& subject, xCOBox3& box) const override;
};
