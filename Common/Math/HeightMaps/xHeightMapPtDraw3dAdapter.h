// How the 3-D editor draws one grid point of a height map: a small cube,
// only while the point is highlighted or selected.
#pragma once

#include "Common/Basis/Editing/xAccess.h"
#include "Common/Basis/Editing/xMetaAdapterImpl.h"

class xCHeightMapPtDraw3dAdapter : public xCTMetaAdapterImpl<xIDraw3dAccess, xIDraw3dAccess>
{
public:
    void Draw(xCSubject const& subject, xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
};
