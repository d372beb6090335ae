// How the 3-D editor removes one segment of a poly-line: both its points go.
#pragma once

#include "Common/Basis/Editing/xAccess.h"
#include "Common/Basis/Editing/xMetaAdapterImpl.h"

class xCLine3dSegmentDeleteAdapter : public xCTMetaAdapterImpl<xIDeleteAccess, xIDeleteAccess>
{
public:
    void Delete(xCSubject const& subject) const override;
};
