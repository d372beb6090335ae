// The camera side of a draw: the frustum, the eye, the view and projection
// matrices, the fog, the layer's user data and the switches that say which
// per-draw parameters a draw receives.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xFrustum.h"

class xCFogSettings;

class xCRenderContext
{
public:
    // Identity matrices, a frustum of zero planes, every switch off.
    xCRenderContext() = default;
    // The frustum of view then projection, the eye at the view's inverse,
    // the base eye equal to the view, every switch on.
    xCRenderContext(xCMatrix4 const& view, xCMatrix4 const& projection);

    // The matrix becomes the base eye view and its inverse the base eye
    // world matrix; the current view is left as it is.
    void SetOriginalEyeView(xCMatrix4 const& view);

    // The eye position: the translation of the inverse view.
    xCVec3 GetEyePosition() const { return m_m4InvView.GetTranslation(); }

    xCFrustum m_oFrustum;
    xCMatrix4 m_m4BaseEyeView;
    xCMatrix4 m_m4BaseEyeWorld;
    xCMatrix4 m_m4View;
    xCMatrix4 m_m4Projection;
    // View, then projection.
    xCMatrix4 m_m4ViewProjection;
    xCMatrix4 m_m4InvView;
    // The camera's fog, null when none.
    xCFogSettings const* m_pFogSettings = nullptr;
    // Null for ordinary passes; non-null selects the first user shader feature.
    void* m_pUserData = nullptr;
    // Variant selection gives lit variants.
    bool m_bLightsAllowed = false;
    // The material override's parameter sets are applied.
    bool m_bObjectParams = false;
    // Eye position, fog, lights and pixel-override sets are uploaded.
    bool m_bLightingParams = false;
    // Carried and copied; read by nothing in the renderer.
    xUInt32 m_au32Spare[3] = {0, 0, 0};
};
