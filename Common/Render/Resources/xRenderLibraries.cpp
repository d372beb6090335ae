// The libraries of the render resources, in one unit so that they are built
// in this order and destroyed in the reverse one: each is destroyed after
// every library whose resources hold its resources (geometries hold meshes,
// meshes hold buffers and materials, materials hold shaders and textures,
// shaders hold their variants).
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Resources/xCubeMapTexture.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderVariant.h"

xCTLibrary<xCTexture> g_oTextureLibrary;
xCTLibrary<xCCubeMapTexture> g_oCCubeMapTextureLibrary;
xCTLibrary<xCRenderTarget> g_oRenderTargetLibrary;
xCTLibrary<xCShaderVariant> g_oShaderVariantLibrary(false);
xCTLibrary<xCShader> g_oShaderLibrary(true);
xCTLibrary<xCMaterial> g_oMaterialLibrary(true, xCRscRequest::DefaultMaterial);
xCTLibrary<xCMeshBuffer> g_oMeshBufferLibrary;
xCTLibrary<xCMesh> g_oMeshLibrary;
xCTLibrary<xCGeometry> g_oGeometryLibrary;
