// The render context's construction.
#include "Common/Render/Draw/xRenderContext.h"

// Derives the combined matrix, the frustum cut from it and the inverse view from one view and
// projection; SetOriginalEyeView can later replace the base eye pair alone.
xCRenderContext::xCRenderContext(xCMatrix4 const& view, xCMatrix4 const& projection)
    : m_m4View(view), m_m4Projection(projection), m_bLightsAllowed(true), m_bObjectParams(true),
      m_bLightingParams(true)
{
    m_m4ViewProjection.Mul(projection, view);
    m_oFrustum.ComputePlanesFromMatrix(m_m4ViewProjection);
    m_m4InvView.Invert(view);
    SetOriginalEyeView(view);
}

void xCRenderContext::SetOriginalEyeView(xCMatrix4 const& view)
{
    m_m4BaseEyeView = view;
    m_m4BaseEyeWorld.Invert(view);
}
