// How the 3-D editor picks one point of a poly-line: a small cube around
// it, refused when the line is hidden or not pickable.
#pragma once

#include "Common/Basis/Editing/xMetaAdapterImpl.h"
#include "Common/Math/Editing/xPick3dAccess.h"

class xCLine3dPtPick3dAdapter : public xCTMetaAdapterImpl<xIPick3dAccess, xIPick3dAccess>
{
public:
    using xIPick3dAccess::GetBoundingBox;
    // The local box is the cube point +- 0.2, or the inverted box when refused
    // (also for an index past the last point); the transform is left as given.
    void GetBoundingBox(xCSubject const& subject, xCOBox3& box) const override;
};
