// How the 3-D editor picks one grid point of a height map: a small cube
// around it.
#pragma once

#include "Common/Basis/Editing/xMetaAdapterImpl.h"
#include "Common/Math/Editing/xPick3dAccess.h"

class xCHeightMapPtPick3dAdapter : public xCTMetaAdapterImpl<xIPick3dAccess, xIPick3dAccess>
{
public:
    using xIPick3dAccess::GetBoundingBox;
    // The local box is the cube point +- 0.2 (the inverted box for an index past
    // the last height); the transform is left as given.
    void GetBoundingBox(xCSubject const& subject, xCOBox3& box) const override;
};
