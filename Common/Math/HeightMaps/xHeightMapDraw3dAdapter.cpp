// Drawing a whole height map in the 3-D editor.
#include "Common/Math/HeightMaps/xHeightMapDraw3dAdapter.h"

#include "Common/Math/HeightMaps/xHeightMap.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"

#include <algorithm>

void xCHeightMapDraw3dAdapter::Draw(xCSubject const& subject, xCImRenderer const& renderer,
                                    xCDebugDrawInfo const& info) const
{
    xCHeightMap const* pMap = xCHeightMap::_GetSubjectMap(subject);
    // A grid whose heights do not match its tiles has no lines to draw.
    if (!pMap || !pMap->IsValid())
        return;
    xUInt const uX = pMap->m_u2TilesCount.m_uX;
    xUInt const uZ = pMap->m_u2TilesCount.m_uY;
    xCTVector<xCVec3> vPoints;
    vPoints.SetLength(std::max(uX, uZ) + 1, true);
    for (xUInt i = 0; i <= uX; ++i)
    {
        for (xUInt j = 0; j <= uZ; ++j)
            vPoints[j] = pMap->GetPoint(xCUInt2(i, j));
        renderer.DrawLine3d(xCTBuffer<xCVec3 const>(vPoints.GetData(), uZ + 1), info.m_oDrawOpt);
    }
    for (xUInt j = 0; j <= uZ; ++j)
    {
        for (xUInt i = 0; i <= uX; ++i)
            vPoints[i] = pMap->GetPoint(xCUInt2(i, j));
        renderer.DrawLine3d(xCTBuffer<xCVec3 const>(vPoints.GetData(), uX + 1), info.m_oDrawOpt);
    }
}
