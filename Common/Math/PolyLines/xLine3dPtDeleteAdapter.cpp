// Removing one point of a poly-line in the 3-D editor.
#include "Common/Math/PolyLines/xLine3dPtDeleteAdapter.h"

#include "Common/Basis/Values/xSubject.h"
#include "Common/Math/PolyLines/xLine3d.h"

void xCLine3dPtDeleteAdapter::Delete(xCSubject const& subject) const
{
    if (xCLine3d* pLine = xCLine3d::_GetSubjectLine(subject, 1))
        pLine->RemovePoint(subject.GetAdapterIndex());
}
