// Moving one point of a poly-line in the 3-D editor.
#include "Common/Math/PolyLines/xLine3dPtMove3dAdapter.h"

#include "Common/Basis/Values/xSubject.h"
#include "Common/Math/PolyLines/xLine3d.h"

void xCLine3dPtMove3dAdapter::Move(xCSubject const& subject, xCVec3 const& displacement) const
{
    if (xCLine3d* pLine = xCLine3d::_GetSubjectLine(subject, 1))
        pLine->m_vv3Points[subject.GetAdapterIndex()] += displacement;
}
