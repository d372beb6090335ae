// How the 3-D editor raises or lowers one grid point of a height map.
#pragma once

#include "Common/Basis/Editing/xMetaAdapterImpl.h"
#include "Common/Math/Editing/xTransform3dAccess.h"

class xCHeightMapPtMove3dAdapter : public xCTMetaAdapterImpl<xIMove3dAccess, xIMove3dAccess>
{
public:
    // Y only: a grid point moves vertically.
    xCAxisFreedom GetFreedom(xCSubject const& subject) const override;
    // Only the displacement's y counts: the height changes.
    void Move(xCSubject const& subject, xCVec3 const& displacement) const override;
};
