// Emptying the render libraries that materials fill, for tests and
// benchmarks that load materials and shaders from a resource root.
#pragma once

#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderVariant.h"

#include <initializer_list>

// Empties the libraries of materials and what they hold, holders first:
// materials, shaders, variants, textures.
inline void xTestClearMaterialLibraries()
{
    for (xILibrary* pLibrary : std::initializer_list<xILibrary*>{&g_oMaterialLibrary, &g_oShaderLibrary,
                                                                 &g_oShaderVariantLibrary, &g_oTextureLibrary})
    {
        g_oLibraryManager.FlushPendingResources(true);
        pLibrary->Clear();
    }
    g_oLibraryManager.FlushPendingResources(true);
}

