// Picking one grid point of a height map in the 3-D editor.
#include "Common/Math/HeightMaps/xHeightMapPtPick3dAdapter.h"

#include "Common/Basis/Values/xSubject.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/HeightMaps/xHeightMap.h"
#include "Common/Math/Volumes/xOBox3.h"

// Gives the picker a cube around the subject's grid point, or an inverted box when there is no
// such point.
void xCHeightMapPtPick3dAdapter::GetBoundingBox(xCSubject const& subject, xCOBox3& box) const
{
    xCHeightMap const* pMap = xCHeightMap::_GetSubjectPointMap(subject);
    if (!pMap)
    {
        box.m_b3Box = xCBox3::Inverted;
        return;
    }
    xCVec3 const v3Point = pMap->GetPoint(subject.GetAdapterIndex());
    // Twice as wide as the cube drawn for the point, so near misses still pick it.
    box.m_b3Box = xCBox3(v3Point - xCVec3(0.2f), v3Point + xCVec3(0.2f));
}
