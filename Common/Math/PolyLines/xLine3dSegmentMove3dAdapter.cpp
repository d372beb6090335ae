// Moving one segment of a poly-line in the 3-D editor.
#include "Common/Math/PolyLines/xLine3dSegmentMove3dAdapter.h"

#include "Common/Basis/Values/xSubject.h"
#include "Common/Math/PolyLines/xLine3d.h"

void xCLine3dSegmentMove3dAdapter::Move(xCSubject const& subject, xCVec3 const& displacement) const
{
    xCLine3d* pLine = xCLine3d::_GetSubjectLine(subject, 2);
    if (!pLine)
        return;
    xUInt const i = subject.GetAdapterIndex();
    pLine->m_vv3Points[i] += displacement;
    pLine->m_vv3Points[i + 1] += displacement;
}
