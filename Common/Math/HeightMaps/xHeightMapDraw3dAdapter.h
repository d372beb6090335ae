// How the 3-D editor draws a whole height map: its grid lines.
#pragma once

#include "Common/Basis/Editing/xAccess.h"
#include "Common/Basis/Editing/xMetaAdapterImpl.h"

class xCHeightMapDraw3dAdapter : public xCTMetaAdapterImpl<xIDraw3dAccess, xIDraw3dAccess>
{
public:
    void Draw(xCSubject const& subject, xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
};
