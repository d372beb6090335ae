// How the 3-D editor moves a whole poly-line.
#pragma once

#include "Common/Basis/Editing/xMetaAdapterImpl.h"
#include "Common/Math/Editing/xTransform3dAccess.h"

class xCLine3dMove3dAdapter : public xCTMetaAdapterImpl<xIMove3dAccess, xIMove3dAccess>
{
public:
    // Every point moves by the displacement.
    void Move(xCSubject const& subject, xCVec3 const& displacement) const override;
};
