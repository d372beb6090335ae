// How the 3-D editor picks a whole height map: by its bounds.
#pragma once

#include "Common/Math/Editing/xPick3dAccess.h"

class xCHeightMapPick3dAdapter : public xCTMetaAdapterImpl<xIPick3dAccess, xIPick3dAccess>
{
public:
    using xIPick3dAccess::GetBoundingBox;
    // The local box is the map's bounds; the transform is left as the caller prepared it.
    void GetBoundingBox(xCSubject const& subject, xCOBox3& box) const override;
};
