// Moving a whole height map in the 3-D editor.
#include "Common/Math/HeightMaps/xHeightMapMove3dAdapter.h"

#include "Common/Math/HeightMaps/xHeightMap.h"

void xCHeightMapMove3dAdapter::Move(xCSubject const& subject, xCVec3 const& displacement) const
{
    if (xCHeightMap* pMap = xCHeightMap::_GetSubjectMap(subject))
        pMap->m_v3Corner += displacement;
}
