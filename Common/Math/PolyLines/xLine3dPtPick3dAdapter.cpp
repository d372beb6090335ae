// Picking one point of a poly-line in the 3-D editor.
#include "Common/Math/PolyLines/xLine3dPtPick3dAdapter.h"

#include "Common/Basis/Values/xSubject.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/PolyLines/xLine3d.h"
#include "Common/Math/Volumes/xOBox3.h"

// Builds the pick box of the point at the subject's adapter index, under the same visibility rule
// as its drawing plus the pickable flag.
void xCLine3dPtPick3dAdapter::GetBoundingBox(xCSubject const& subject, xCOBox3& box) const
{
    xCLine3d const* pLine = xCLine3d::_GetSubjectLine(subject, 1);
    if (!pLine || !pLine->IsVisible() || !pLine->IsPickable())
    {
        box.m_b3Box = xCBox3::Inverted;
        return;
    }
    xCVec3 const& v3Point = pLine->GetPoint(subject.GetAdapterIndex());
    // Edges of 0.4, twice those of the cube drawn for the point, so a near miss still hits.
    box.m_b3Box = xCBox3(v3Point - xCVec3(0.2f), v3Point + xCVec3(0.2f));
}
