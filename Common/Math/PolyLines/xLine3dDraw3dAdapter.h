// How the 3-D editor draws a whole poly-line.
#pragma once

#include "Common/Basis/Editing/xAccess.h"
#include "Common/Basis/Editing/xMetaAdapterImpl.h"

class xCLine3dDraw3dAdapter : public xCTMetaAdapterImpl<xIDraw3dAccess, xIDraw3dAccess>
{
public:
    // The line through its points with the draw information's options; nothing
    // when the line is hidden.
    void Draw(xCSubject const& subject, xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
};
