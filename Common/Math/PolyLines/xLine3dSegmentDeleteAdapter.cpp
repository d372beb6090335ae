// Removing one segment of a poly-line in the 3-D editor.
#include "Common/Math/PolyLines/xLine3dSegmentDeleteAdapter.h"

#include "Common/Basis/Values/xSubject.h"
#include "Common/Math/PolyLines/xLine3d.h"

void xCLine3dSegmentDeleteAdapter::Delete(xCSubject const& subject) const
{
    xCLine3d* pLine = xCLine3d::_GetSubjectLine(subject, 2);
    if (!pLine)
        return;
    // The second end point has moved down into the first one's place.
    pLine->RemovePoint(subject.GetAdapterIndex());
    pLine->RemovePoint(subject.GetAdapterIndex());
}
