// What a shadowed light's render light points to: the depth texture a
// shadow layer rendered for it this frame and the matrix from world space
// to that texture's coordinates and depth.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Resources/xTexture.h"

class xCShadowSurface
{
public:
    xCTResourcePtr<xCTexture> m_pTexture;
    // World to shadow texture coordinates.
    xCMatrix4 m_m4Matrix;
    bool m_bCullFrontFaces = false;
    unsigned m_uMapSizeFactor = 1;
};
