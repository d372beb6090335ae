// Drawing a whole poly-line in the 3-D editor.
#include "Common/Math/PolyLines/xLine3dDraw3dAdapter.h"

#include "Common/Math/PolyLines/xLine3d.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"

// Resolves the subject to its poly-line and passes all its points to the renderer in one call; a
// subject that holds no poly-line draws nothing.
void xCLine3dDraw3dAdapter::Draw(xCSubject const& subject, xCImRenderer const& renderer,
                                 xCDebugDrawInfo const& info) const
{
    xCLine3d const* pLine = xCLine3d::_GetSubjectLine(subject);
    if (pLine && pLine->IsVisible())
        renderer.DrawLine3d(pLine->GetPoints(), info.m_oDrawOpt);
}
