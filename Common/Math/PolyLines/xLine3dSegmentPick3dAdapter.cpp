// Picking one segment of a poly-line in the 3-D editor.
#include "Common/Math/PolyLines/xLine3dSegmentPick3dAdapter.h"

#include "Common/Basis/Values/xSubject.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/PolyLines/xLine3d.h"
#include "Common/Math/Volumes/xOBox3.h"

// Reads the segment's two end points as a contiguous pair, starting at the address of the point at
// the subject's adapter index. The 0.1 margin keeps an axis-aligned segment from giving a box
// without thickness.
void xCLine3dSegmentPick3dAdapter::GetBoundingBox(xCSubject const& subject, xCOBox3& box) const
{
    xCLine3d const* pLine = xCLine3d::_GetSubjectLine(subject, 2);
    if (!pLine || !pLine->IsVisible() || !pLine->IsPickable())
    {
        box.m_b3Box = xCBox3::Inverted;
        return;
    }
    xCBox3 oBounds;
    oBounds.Set(&pLine->GetPoint(subject.GetAdapterIndex()), 2);
    box.m_b3Box = xCBox3(oBounds.m_v3Min - xCVec3(0.1f), oBounds.m_v3Max + xCVec3(0.1f));
}
