// Copying one point of a poly-line in the 3-D editor.
#include "Common/Math/PolyLines/xLine3dPtDuplicateAdapter.h"

#include "Common/Math/PolyLines/xLine3d.h"

xCSubject xCLine3dPtDuplicateAdapter::Duplicate(xCSubject const& subject) const
{
    xCLine3d* pLine = xCLine3d::_GetSubjectLine(subject, 1);
    if (!pLine)
        return xCSubject();
    xUInt const i = subject.GetAdapterIndex();
    // Taken before the insertion changes the point list.
    xCVec3 const v3Copy = pLine->GetPoint(i);
    pLine->InsertPoint(i, v3Copy);
    return xCLine3d::_MakeSubject(subject, i);
}
