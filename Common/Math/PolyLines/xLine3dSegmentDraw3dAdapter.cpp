// Drawing one segment of a poly-line in the 3-D editor.
#include "Common/Math/PolyLines/xLine3dSegmentDraw3dAdapter.h"

#include "Common/Basis/Values/xSubject.h"
#include "Common/Math/PolyLines/xLine3d.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"

// Draws a segment only while it is highlighted or selected, in the colour given by the draw
// information; otherwise it returns before looking up the line.
void xCLine3dSegmentDraw3dAdapter::Draw(xCSubject const& subject, xCImRenderer const& renderer,
                                        xCDebugDrawInfo const& info) const
{
    if (!info.m_bHighlighted && !info.m_bSelected)
        return;
    // The span of 2 requires both end points: with 4 points, index 2 passes and index 3 gives
    // null, so i + 1 below stays in range.
    xCLine3d const* pLine = xCLine3d::_GetSubjectLine(subject, 2);
    if (!pLine || !pLine->IsVisible())
        return;
    xUInt const i = subject.GetAdapterIndex();
    renderer.DrawLine(pLine->GetPoint(i), pLine->GetPoint(i + 1), 3.0f, info.m_oColor, info.m_oDrawOpt);
}
