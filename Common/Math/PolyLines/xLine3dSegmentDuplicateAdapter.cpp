// Copying one segment of a poly-line in the 3-D editor.
#include "Common/Math/PolyLines/xLine3dSegmentDuplicateAdapter.h"

#include "Common/Math/PolyLines/xLine3d.h"

xCSubject xCLine3dSegmentDuplicateAdapter::Duplicate(xCSubject const& subject) const
{
    xCLine3d* pLine = xCLine3d::_GetSubjectLine(subject, 2);
    if (!pLine)
        return xCSubject();
    xUInt const i = subject.GetAdapterIndex();
    // Taken before the insertions change the point list.
    xCVec3 const v3First = pLine->GetPoint(i);
    xCVec3 const v3Second = pLine->GetPoint(i + 1);
    pLine->InsertPoint(i + 1, v3Second);
    pLine->InsertPoint(i + 1, v3First);
    return xCLine3d::_MakeSubject(subject, i + 1);
}
