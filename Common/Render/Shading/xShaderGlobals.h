// The shader and layer unit's load-time globals: the engine's own shader
// references in the archive "shaders", and the render identifiers of the
// post-effect textures and of the light and shadow uniforms.
#pragma once

#include "Common/Basis/Resources/xGlobalResourceRef.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Render/Shading/xGfxId.h"
#include "Common/Render/Shading/xShader.h"

// The archive of every shader named by its file.
inline constexpr xCTStr<char> c_sShaderArchive = "shaders"_xs;

extern xCTGlobalResourceRef<xCShader> g_oShadowShaderRef;
extern xCTGlobalResourceRef<xCShader> g_rrPrepassLightsOmni;
extern xCTGlobalResourceRef<xCShader> g_rrIbFinalCombine16;
extern xCTGlobalResourceRef<xCShader> g_rrIbFinalCombine16Alpha;
extern xCTGlobalResourceRef<xCShader> g_rrIbCombinePass16;
extern xCTGlobalResourceRef<xCShader> g_rrIbDownSample16;
extern xCTGlobalResourceRef<xCShader> g_rrIbHorizontalBlurFx;
extern xCTGlobalResourceRef<xCShader> g_rrIbVerticalBlurFx;
extern xCTGlobalResourceRef<xCShader> g_rrIdDirectCopyShader;

// "FxTexture0" to "FxTexture7" and "FxTextureDepth0" to "FxTextureDepth7".
extern xCGfxId const g_aoFxTextureIds[8];
extern xCGfxId const g_aoFxTextureDepthIds[8];
// The name of the infinite blur's final combine.
inline constexpr xCTStr<char> c_sIbFinalCombine16 = "Ib/FinalCombine16"_xs;

// Per-draw light uniforms.
extern xCGfxId const g_oLightsPosArrayId;
extern xCGfxId const g_oLightsColorArrayId;
extern xCGfxId const g_oLightsConfigArrayId;
extern xCGfxId const g_oLightsConfig2ArrayId;
extern xCGfxId const g_oLightsDirArrayId;
extern xCGfxId const g_oShadowMapSizeArrayId;
// Directional shadows.
extern xCGfxId const g_oDirectShadowMatrixsId;
extern xCGfxId const g_oDirectShadowNearSplitsId;
extern xCGfxId const g_oDirectShadowFarSplitsId;
// "shadowMatrix0" to "shadowMatrix3" and "shadowTexture0" to "shadowTexture3".
extern xCGfxId const g_aoShadowMatrixIds[4];
extern xCGfxId const g_aoShadowTextureIds[4];
