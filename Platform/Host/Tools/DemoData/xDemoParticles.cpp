// The particle samples of the demo data: the shader that multiplies the
// "u_diffuse" texel by the vertex colour, and in the archive "samples" the
// default particle material (additive, unculled) on a soft round texture
// drawn here.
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
// Fills the demo tree in two stages: AddParticleEntries names three shader entries and two sample
// entries, and the two write functions produce their contents. The name constants tie the stages
// together, so a renamed entry is listed, written and referenced under one path. Both write
// functions return false at the first failure and leave the remaining entries unwritten.
constexpr char c_szVxColorShader[] = "u_DiffuseVxColor.px.xt";
constexpr char c_szVxColorVertex[] = "u_DiffuseVxColor.gl.vx";
constexpr char c_szVxColorPixel[] = "u_DiffuseVxColor.gl.px";

// Particle quads carry their colour per vertex.
constexpr char c_szVxColorVertexShader[] = R"(attribute vec3 position;
attribute vec2 inUVs;
attribute vec4 inColor;
uniform mat4 modelViewProj;
varying vec2 vUVs;
varying vec4 vColor;
void main()
{
    vUVs = inUVs;
    vColor = inColor;
    gl_Position = modelViewProj * vec4(position, 1.0);
}
)";

// GLSL ES gives fragment shaders no default float precision, so the first line is required. The
// varyings must match the vertex shader's in name and type.
constexpr char c_szVxColorPixelShader[] = R"(precision mediump float;
uniform sampler2D u_diffuse;
varying vec2 vUVs;
varying vec4 vColor;
void main()
{
    gl_FragColor = texture2D(u_diffuse, vUVs) * vColor;
}
)";

constexpr unsigned c_uParticleTextureSize = 32;
} // namespace

void AddParticleEntries(xCDemoDataTree& tree)
{
    for (char const* szShader : {c_szVxColorShader, c_szVxColorVertex, c_szVxColorPixel})
        tree.AddEntry(c_szShaders, szShader, ".gen", true);
    tree.AddEntry(c_szSamples, c_szParticleTexture);
    tree.AddEntry(c_szSamples, c_szParticleMaterial);
}

bool WriteParticleShaders(xCDemoDataTree& tree)
{
    // The ".px.xt" entry, the one the material refers to, is written empty; the GLSL text goes
    // into the two ".gl" entries.
    return tree.WriteEntryFile(c_szShaders, c_szVxColorShader, std::string()) &&
           tree.WriteEntryFile(c_szShaders, c_szVxColorVertex, c_szVxColorVertexShader) &&
           tree.WriteEntryFile(c_szShaders, c_szVxColorPixel, c_szVxColorPixelShader);
}

bool WriteParticleSamples(xCDemoDataTree& tree)
{
    // White, its alpha falling from 1 at the centre to 0 at the rim.
    float const fHalf = float(c_uParticleTextureSize) / 2.0f;
    if (!tree.WriteCookedTexture(c_szSamples, c_szParticleTexture, c_uParticleTextureSize, c_uParticleTextureSize,
                                 [&](unsigned x, unsigned y, xUInt8* rgba) {
                                     // The half moves the sample to the texel's centre, which
                                     // keeps the disc symmetric: x = 0 gives -0.96875 and x = 31
                                     // gives 0.96875.
                                     float const fDx = (float(x) + 0.5f - fHalf) / fHalf;
                                     float const fDy = (float(y) + 0.5f - fHalf) / fHalf;
                                     // The clamp must come before the squaring below. A corner
                                     // texel lies about 1.37 from the centre, and its -0.37
                                     // squared would give an alpha of 35 instead of 0.
                                     float const fFall = std::max(0.0f, 1.0f - std::sqrt(fDx * fDx + fDy * fDy));
                                     rgba[0] = rgba[1] = rgba[2] = 255;
                                     // Squaring softens the falloff: a fall of 0.5 gives alpha 64.
                                     // The four middle texels reach 233, since no texel centre
                                     // lies exactly at the middle.
                                     rgba[3] = xUInt8(std::lround(255.0f * fFall * fFall));
                                 }))
        return false;
    xCMaterial oMaterial;
    oMaterial.SetShaderRef(xCResourceRef(xCTStr<char>(c_szShaders), xCTStr<char>(c_szVxColorShader), nullptr));
    oMaterial.SetAlphaMode(xCMaterial::AlphaMode::Additive);
    oMaterial.SetFaceCulling(xSFaceCulling::eNone);
    // The parameter's name must equal the pixel shader's sampler uniform.
    oMaterial.GrabParams().AddParamTexture(xCGfxId("u_diffuse"))->SetValue(xCTexture::Request(
        xCResourceRef(xCTStr<char>(c_szSamples), xCTStr<char>(c_szParticleTexture), nullptr), xCRscRequest::Default));
    // The same material is stored under one path in two forms, text first; if that fails, the
    // cooked form is not attempted.
    return tree.WriteText(c_szSamples, c_szParticleMaterial, oMaterial) &&
           tree.WriteCooked(c_szSamples, c_szParticleMaterial, *xTGetMetaClassOf<xCMaterial>(), oMaterial);
}
} // namespace xDemoData
