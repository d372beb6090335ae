// The render-resource unit: the classes it queues at load, in load order,
// then its own globals in their order. The libraries of the resources are
// built together in xRenderLibraries.cpp; the other globals of the
// resources (texture presets, font references and suffixes, the materials'
// global parameters) stay with their classes. The game objects of this
// group (lights, lens flares, meshes) queue themselves from their own units
// in Common/Game, which this layer does not see.
#include "Common/Render/xRenderResourceUnit.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Module/x2dRenderModule.h"
#include "Common/Render/Pipeline/xDeferredLightsRenderLayer.h"
#include "Common/Render/Pipeline/xPostFxRenderLayer.h"
#include "Common/Render/Resources/xImageProcessor.h"
#include "Common/Render/Shading/xGfxId.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xMaterialOverride.h"
#include "Common/Render/Text/xFont.h"

// The layers of the group before the effects unit.
xREGISTER_CLASS(xCPostFxRenderLayer);
xREGISTER_CLASS(xCDeferredLightsRenderLayer);
// The resource classes this unit initialises.
xREGISTER_CLASS(xCMaterialOverride);
xREGISTER_CLASS(xCMaterial);
xREGISTER_CLASS(xIImageProcessor);

xCTStr<char> const c_asAnimationKeyFormatNames[2] = {"Plain"_xs, "F2A2"_xs};

namespace
{
// Each unit builds its own.
[[maybe_unused]] xCGfxId const s_oTimeId("time");
} // namespace

// The fonts' shared scratch of glyph quads, empty until a text is laid out.
xCTVector<xC2dUvRect> g_voFontQuads;
