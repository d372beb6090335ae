// The lens-flare samples of the demo data: the shader that draws lens quads
// given in device coordinates, and in the archive "samples" the default lens
// material (additive) with the soft glow texture drawn here.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"

#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderParamSet.h"
#include "Common/Render/Shading/xShaderParamTypes.h"

#include <algorithm>
#include <cmath>

namespace xDemoData
{
namespace
{
// Two steps share the names below: AddLensEntries registers the shader, texture and material
// entries, and WriteLensSamples fills those same entries. The material ties the set together,
// naming the shader entry and binding the texture to the pixel shader's sampler. An entry added to
// one method therefore needs its counterpart in the other.
constexpr char c_szLensShader[] = "u_LensFlare.px.xt";
constexpr char c_szLensVertex[] = "u_LensFlare.gl.vx";
constexpr char c_szLensPixel[] = "u_LensFlare.gl.px";

// The lens layer builds its quads in device coordinates: no transform.
constexpr char c_szLensVertexShader[] = R"(attribute vec3 position;
attribute vec2 inUVs;
attribute vec4 inColor;
varying vec2 vUVs;
varying vec4 vColor;
void main()
{
    vUVs = inUVs;
    vColor = inColor;
    gl_Position = vec4(position.xy, 0.0, 1.0);
}
)";

// GLSL ES has no default float precision in fragment shaders, so the first line is required. The
// two varyings must keep the names and types the vertex shader gives them.
constexpr char c_szLensPixelShader[] = R"(precision mediump float;
uniform sampler2D u_texture;
varying vec2 vUVs;
varying vec4 vColor;
void main()
{
    gl_FragColor = texture2D(u_texture, vUVs) * vColor;
}
)";

constexpr unsigned c_uGlowSize = 64;
} // namespace

void AddLensEntries(xCDemoDataTree& tree)
{
    for (char const* szShader : {c_szLensShader, c_szLensVertex, c_szLensPixel})
        tree.AddEntry(c_szShaders, szShader, ".gen", true);
    tree.AddEntry(c_szSamples, c_szLensTexture);
    tree.AddEntry(c_szSamples, c_szLensMaterial);
}

bool WriteLensSamples(xCDemoDataTree& tree)
{
    if (!tree.WriteEntryFile(c_szShaders, c_szLensShader, std::string()) ||
        !tree.WriteEntryFile(c_szShaders, c_szLensVertex, c_szLensVertexShader) ||
        !tree.WriteEntryFile(c_szShaders, c_szLensPixel, c_szLensPixelShader))
        return false;
    // A warm white glow, its alpha falling off smoothly to 0 at the rim.
    float const fHalf = float(c_uGlowSize) / 2.0f;
    if (!tree.WriteCookedTexture(c_szSamples, c_szLensTexture, c_uGlowSize, c_uGlowSize,
                                 [&](unsigned x, unsigned y, xUInt8* rgba) {
                                     // The half-pixel shift samples texel centres, which keeps the
                                     // glow symmetric: columns 0 and 63 give -0.984 and 0.984.
                                     float const fDx = (float(x) + 0.5f - fHalf) / fHalf;
                                     float const fDy = (float(y) + 0.5f - fHalf) / fHalf;
                                     // The clamp keeps the corners clear. At texel (0, 0) the
                                     // distance is about 1.39, and the negative remainder of -0.39
                                     // would square to a visible alpha of 39.
                                     float const fFall = std::max(0.0f, 1.0f - std::sqrt(fDx * fDx + fDy * fDy));
                                     rgba[0] = 255;
                                     rgba[1] = 240;
                                     rgba[2] = 200;
                                     // Squaring steepens the falloff: texel (31, 31) gets 244,
                                     // while (47, 31), about halfway out, gets 68.
                                     rgba[3] = xUInt8(std::lround(255.0f * fFall * fFall));
                                 }))
        return false;
    xCMaterial oMaterial;
    oMaterial.SetShaderRef(xCResourceRef(xCTStr<char>(c_szShaders), xCTStr<char>(c_szLensShader), nullptr));
    oMaterial.SetAlphaMode(xCMaterial::AlphaMode::Additive);
    // Without culling, the winding order of the lens quads does not matter.
    oMaterial.SetFaceCulling(xSFaceCulling::eNone);
    oMaterial.m_bFogAllowed = false;
    // The parameter name must equal the sampler uniform in the pixel shader.
    oMaterial.GrabParams().AddParamTexture(xCGfxId("u_texture"))->SetValue(xCTexture::Request(
        xCResourceRef(xCTStr<char>(c_szSamples), xCTStr<char>(c_szLensTexture), nullptr), xCRscRequest::Default));
    return tree.WriteText(c_szSamples, c_szLensMaterial, oMaterial) &&
           tree.WriteCooked(c_szSamples, c_szLensMaterial, *xTGetMetaClassOf<xCMaterial>(), oMaterial);
}
} // namespace xDemoData
