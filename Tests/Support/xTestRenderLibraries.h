// Empties the render-resource libraries a test or benchmark filled, holders
// before what they hold, with the pending releases flushed between them.
#pragma once

#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderVariant.h"

#include <initializer_list>

inline void xTestClearRenderLibraries()
{
    for (xILibrary* pLibrary : std::initializer_list<xILibrary*>{&g_oMaterialLibrary, &g_oShaderLibrary,
                                                                  &g_oShaderVariantLibrary, &g_oRenderTargetLibrary,
                                                                  &g_oTextureLibrary})
    {
        g_oLibraryManager.FlushPendingResources(true);
        pLibrary->Clear();
    }
    g_oLibraryManager.FlushPendingResources(true);
}
