// How the 3-D editor copies one point of a poly-line: the copy goes in
// before the point.
#pragma once

#include "Common/Basis/Editing/xAccess.h"
#include "Common/Basis/Editing/xMetaAdapterImpl.h"
#include "Common/Basis/Values/xSubject.h"

class xCLine3dPtDuplicateAdapter : public xCTMetaAdapterImpl<xIDuplicateAccess, xIDuplicateAccess>
{
public:
    // The subject of the copy (same line, aspect and index); an empty subject
    // when the index is past the last point.
    xCSubject Duplicate(xCSubject const& subject) const override;
};
