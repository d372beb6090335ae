// Drawing one grid point of a height map in the 3-D editor.
#include "Common/Math/HeightMaps/xHeightMapPtDraw3dAdapter.h"

#include "Common/Basis/Values/xSubject.h"
#include "Common/Math/HeightMaps/xHeightMap.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"

// Draws a cube of half-size 0.1 around the subject's grid point, and leaves without looking up the
// map when the point is neither highlighted nor selected.
void xCHeightMapPtDraw3dAdapter::Draw(xCSubject const& subject, xCImRenderer const& renderer,
                                      xCDebugDrawInfo const& info) const
{
    if (!info.m_bHighlighted && !info.m_bSelected)
        return;
    xCHeightMap const* pMap = xCHeightMap::_GetSubjectPointMap(subject);
    if (!pMap)
        return;
    // _GetSubjectPointMap has already checked this index against the heights.
    xCVec3 const v3Point = pMap->GetPoint(subject.GetAdapterIndex());
    renderer.DrawAABox(v3Point - xCVec3(0.1f), v3Point + xCVec3(0.1f), xCImDrawOpt(info.m_oDrawOpt, info.m_oColor));
}
