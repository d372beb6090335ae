// How the 3-D editor draws one segment of a poly-line: a wide line, only
// while the segment is highlighted or selected.
#pragma once

#include "Common/Basis/Editing/xAccess.h"
#include "Common/Basis/Editing/xMetaAdapterImpl.h"

class xCLine3dSegmentDraw3dAdapter : public xCTMetaAdapterImpl<xIDraw3dAccess, xIDraw3dAccess>
{
public:
    void Draw(xCSubject const& subject, xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
};
