// How the 3-D editor draws one point of a poly-line: a small cube and a
// ring on the ground around it.
#pragma once

#include "Common/Basis/Editing/xAccess.h"
#include "Common/Basis/Editing/xMetaAdapterImpl.h"

class xCLine3dPtDraw3dAdapter : public xCTMetaAdapterImpl<xIDraw3dAccess, xIDraw3dAccess>
{
public:
    // Nothing when the line is hidden.
    void Draw(xCSubject const& subject, xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
};
