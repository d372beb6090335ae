// How the 3-D editor copies one segment of a poly-line: copies of its two
// points go in between them, so the copy lies inside the segment.
#pragma once

#include "Common/Basis/Editing/xAccess.h"
#include "Common/Basis/Editing/xMetaAdapterImpl.h"
#include "Common/Basis/Values/xSubject.h"

class xCLine3dSegmentDuplicateAdapter : public xCTMetaAdapterImpl<xIDuplicateAccess, xIDuplicateAccess>
{
public:
    // The subject of the copied segment (index + 1); an empty subject when the
    // index is past the last segment.
    xCSubject Duplicate(xCSubject const& subject) const override;
};
