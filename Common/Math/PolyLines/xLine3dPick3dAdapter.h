// How the 3-D editor picks a whole poly-line: by its bounds, refused when
// the line is hidden or not pickable.
#pragma once

#include "Common/Math/Editing/xPick3dAccess.h"

class xCLine3dPick3dAdapter : public xCTMetaAdapterImpl<xIPick3dAccess, xIPick3dAccess>
{
public:
    using xIPick3dAccess::GetBoundingBox;
    // The local box is the line's bounds, or the inverted box when refused;
    // the transform is left as the caller prepared it.
    void GetBoundingBox(xCSubject const& subject, xCOBox3& box) const override;
};
