// Drawing one point of a poly-line in the 3-D editor.
#include "Common/Math/PolyLines/xLine3dPtDraw3dAdapter.h"

#include "Common/Basis/Values/xSubject.h"
#include "Common/Math/PolyLines/xLine3d.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"

// Marks the point at the subject's adapter index with a box and a circle, both centred on it.
void xCLine3dPtDraw3dAdapter::Draw(xCSubject const& subject, xCImRenderer const& renderer,
                                   xCDebugDrawInfo const& info) const
{
    // The span of 1 makes an index past the last point come back as null, so GetPoint below needs
    // no range check.
    xCLine3d const* pLine = xCLine3d::_GetSubjectLine(subject, 1);
    if (!pLine || !pLine->IsVisible())
        return;
    xCVec3 const& v3Point = pLine->GetPoint(subject.GetAdapterIndex());
    // Half-size 0.1 gives edges of 0.2: a point at x = 1 spans 0.9 to 1.1.
    renderer.DrawAABox(v3Point - xCVec3(0.1f), v3Point + xCVec3(0.1f), info.m_oDrawOpt);
    renderer.DrawCircle(v3Point, 0.5f, xCVec3::UnitY, info.m_oDrawOpt);
}
