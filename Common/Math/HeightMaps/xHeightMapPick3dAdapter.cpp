// Picking a whole height map in the 3-D editor.
#include "Common/Math/HeightMaps/xHeightMapPick3dAdapter.h"

#include "Common/Math/HeightMaps/xHeightMap.h"
#include "Common/Math/Volumes/xOBox3.h"

void xCHeightMapPick3dAdapter::GetBoundingBox(xCSubject const& subject, xCOBox3& box) const
{
    if (xCHeightMap const* pMap = xCHeightMap::_GetSubjectMap(subject))
        pMap->ComputeBoundingBox(box.m_b3Box);
}
