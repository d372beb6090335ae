// How the 3-D editor moves a whole height map: by its corner.
#pragma once

#include "Common/Basis/Editing/xMetaAdapterImpl.h"
#include "Common/Math/Editing/xTransform3dAccess.h"

class xCHeightMapMove3dAdapter : public xCTMetaAdapterImpl<xIMove3dAccess, xIMove3dAccess>
{
public:
    void Move(xCSubject const& subject, xCVec3 const& displacement) const override;
};
