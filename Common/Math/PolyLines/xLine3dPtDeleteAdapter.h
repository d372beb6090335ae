// How the 3-D editor removes one point of a poly-line.
#pragma once

#include "Common/Basis/Editing/xAccess.h"
#include "Common/Basis/Editing/xMetaAdapterImpl.h"

class xCLine3dPtDeleteAdapter : public xCTMetaAdapterImpl<xIDeleteAccess, xIDeleteAccess>
{
public:
    void Delete(xCSubject const& subject) const override;
};
