// Moving a whole poly-line in the 3-D editor.
#include "Common/Math/PolyLines/xLine3dMove3dAdapter.h"

#include "Common/Math/PolyLines/xLine3d.h"

void xCLine3dMove3dAdapter::Move(xCSubject const& subject, xCVec3 const& displacement) const
{
    if (xCLine3d* pLine = xCLine3d::_GetSubjectLine(subject))
        pLine->Translate(displacement);
}
