// The shader and layer unit's globals, in their order of construction.
#include "Common/Render/Shading/xShaderGlobals.h"

namespace
{
// Defines load-time globals that name shaders and uniforms: references to shader files in one
// shared archive, and identifiers built once from uniform names. They are constructed from top to
// bottom and destroyed in reverse order. C++ leaves the order between source files open, so
// another file's load-time code cannot count on them being ready. The archive name is constexpr
// and needs no such care.
xCGfxId const s_oTimeId("time");
} // namespace

xCTGlobalResourceRef<xCShader> g_oShadowShaderRef(0, c_sShaderArchive, "shadow.px.xt"_xs);
xCTGlobalResourceRef<xCShader> g_rrPrepassLightsOmni(0, c_sShaderArchive, "PrepassLightsOmni.px.xt"_xs);

// The index equals the digit in the name, so g_aoFxTextureIds[3] is "FxTexture3" and
// g_aoFxTextureDepthIds[3] is "FxTextureDepth3".
xCGfxId const g_aoFxTextureIds[8] = {"FxTexture0", "FxTexture1", "FxTexture2", "FxTexture3",
                                     "FxTexture4", "FxTexture5", "FxTexture6", "FxTexture7"};
xCGfxId const g_aoFxTextureDepthIds[8] = {"FxTextureDepth0", "FxTextureDepth1", "FxTextureDepth2",
                                          "FxTextureDepth3", "FxTextureDepth4", "FxTextureDepth5",
                                          "FxTextureDepth6", "FxTextureDepth7"};

xCTGlobalResourceRef<xCShader> g_rrIbFinalCombine16(0, c_sShaderArchive, "IbFinalCombine16.px.xt"_xs);
xCTGlobalResourceRef<xCShader> g_rrIbFinalCombine16Alpha(0, c_sShaderArchive, "IbFinalCombine16Alpha.px.xt"_xs);
xCTGlobalResourceRef<xCShader> g_rrIbCombinePass16(0, c_sShaderArchive, "IbCombinePass16.px.xt"_xs);
xCTGlobalResourceRef<xCShader> g_rrIbDownSample16(0, c_sShaderArchive, "IbDownSample16.px.xt"_xs);
xCTGlobalResourceRef<xCShader> g_rrIbHorizontalBlurFx(0, c_sShaderArchive, "IbHorizontalBlurFx.px.xt"_xs);
xCTGlobalResourceRef<xCShader> g_rrIbVerticalBlurFx(0, c_sShaderArchive, "IbVerticalBlurFx.px.xt"_xs);
xCTGlobalResourceRef<xCShader> g_rrIdDirectCopyShader(0, c_sShaderArchive, "DirectCopy.px.xt"_xs);

// A const at namespace scope is local to its source file by default; the extern declarations in
// the header make these visible elsewhere.
xCGfxId const g_oLightsPosArrayId("lightsPosArray");
xCGfxId const g_oLightsColorArrayId("lightsColorArray");
xCGfxId const g_oLightsConfigArrayId("lightsConfigArray");
xCGfxId const g_oLightsConfig2ArrayId("lightsConfig2Array");
xCGfxId const g_oLightsDirArrayId("lightsDirArray");
xCGfxId const g_oShadowMapSizeArrayId("shadowMapSizeArray");
xCGfxId const g_oDirectShadowMatrixsId("gDirectShadowMatrixs");
xCGfxId const g_oDirectShadowNearSplitsId("gDirectShadowNearSplits");
xCGfxId const g_oDirectShadowFarSplitsId("gDirectShadowFarSplits");
// Same indexing here: slot 2 gives "shadowMatrix2" and, below, "shadowTexture2".
xCGfxId const g_aoShadowMatrixIds[4] = {"shadowMatrix0", "shadowMatrix1", "shadowMatrix2", "shadowMatrix3"};
xCGfxId const g_aoShadowTextureIds[4] = {"shadowTexture0", "shadowTexture1", "shadowTexture2", "shadowTexture3"};
