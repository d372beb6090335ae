// Picking a whole poly-line in the 3-D editor.
#include "Common/Math/PolyLines/xLine3dPick3dAdapter.h"

#include "Common/Math/PolyLines/xLine3d.h"
#include "Common/Math/Volumes/xOBox3.h"

// Turns the subject's poly-line into the box used for picking it, with the inverted box as the
// refusal.
void xCLine3dPick3dAdapter::GetBoundingBox(xCSubject const& subject, xCOBox3& box) const
{
    xCLine3d const* pLine = xCLine3d::_GetSubjectLine(subject);
    // ComputeBoundingBox is virtual, so a derived line can supply its own bounds here.
    if (pLine && pLine->IsVisible() && pLine->IsPickable())
        pLine->ComputeBoundingBox(box.m_b3Box);
    else
        box.m_b3Box = xCBox3::Inverted;
}
