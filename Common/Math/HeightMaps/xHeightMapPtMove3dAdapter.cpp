// Raising or lowering one grid point of a height map in the 3-D editor.
#include "Common/Math/HeightMaps/xHeightMapPtMove3dAdapter.h"

#include "Common/Basis/Values/xSubject.h"
#include "Common/Math/HeightMaps/xHeightMap.h"

xCAxisFreedom xCHeightMapPtMove3dAdapter::GetFreedom(xCSubject const&) const { return xCAxisFreedom::Y; }

void xCHeightMapPtMove3dAdapter::Move(xCSubject const& subject, xCVec3 const& displacement) const
{
    if (xCHeightMap* pMap = xCHeightMap::_GetSubjectPointMap(subject))
        pMap->m_vfHeights[subject.GetAdapterIndex()] += displacement.m_fY;
}
