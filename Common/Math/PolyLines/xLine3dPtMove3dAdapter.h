// How the 3-D editor moves one point of a poly-line.
#pragma once

#include "Common/Basis/Editing/xMetaAdapterImpl.h"
#include "Common/Math/Editing/xTransform3dAccess.h"

class xCLine3dPtMove3dAdapter : public xCTMetaAdapterImpl<xIMove3dAccess, xIMove3dAccess>
{
public:
    void Move(xCSubject const& subject, xCVec3 const& displacement) const override;
};
