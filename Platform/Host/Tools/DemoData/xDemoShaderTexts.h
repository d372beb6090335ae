// The GLSL ES 1.00 sources of the demo data's shaders (the render module
// puts the defines and the version in front of them).
#pragma once

namespace xDemoData
{
// Position times "modelViewProj"; the world position, the normal in the
// world and the texture coordinates go to the pixel shader.
inline constexpr char c_szDefaultVertexShader[] = R"(attribute vec3 position;
attribute vec3 normal;
attribute vec2 inUVs;
uniform mat4 modelViewProj;
uniform mat4 world;
uniform mat4 normalWorld;
varying vec3 vWorldPos;
varying vec3 vNormal;
varying vec2 vUVs;
void main()
{
    vWorldPos = (world * vec4(position, 1.0)).xyz;
    vNormal = (normalWorld * vec4(normal, 0.0)).xyz;
    vUVs = inUVs;
    gl_Position = modelViewProj * vec4(position, 1.0);
}
)";

// The default vertex shader's outputs from positions and normals skinned by
// the bone palette (the pose of each bone times its inverse bind pose). A
// mesh without skin weights (the render module gives it zero weights) keeps
// its own positions and normals, with the default vertex shader's results,
// so still and skinned meshes of one lighting draw with one program.
inline constexpr char c_szSkinnedVertexShader[] = R"(attribute vec3 position;
attribute vec3 normal;
attribute vec2 inUVs;
attribute vec4 inSkinWeights;
attribute vec4 inSkinIndices;
uniform mat4 modelViewProj;
uniform mat4 world;
uniform mat4 normalWorld;
uniform mat4 boneMatrix[48];
varying vec3 vWorldPos;
varying vec3 vNormal;
varying vec2 vUVs;
void main()
{
    vec4 p = vec4(position, 1.0);
    vec4 n = vec4(normal, 0.0);
    vec4 sp = vec4(0.0);
    vec4 sn = vec4(0.0);
    for (int i = 0; i < 4; ++i)
    {
        mat4 bone = boneMatrix[int(inSkinIndices[i])];
        sp += inSkinWeights[i] * (bone * p);
        sn += inSkinWeights[i] * (bone * n);
    }
    if (inSkinWeights == vec4(0.0))
    {
        sp = p;
        sn = n;
    }
    sp = vec4(sp.xyz, 1.0);
    vWorldPos = (world * sp).xyz;
    vNormal = (normalWorld * vec4(sn.xyz, 0.0)).xyz;
    vUVs = inUVs;
    gl_Position = modelViewProj * sp;
}
)";

// The colour times the texel, lit per pixel by up to four lights: each adds
// its colour times (ambient + diffuse x attenuation x N.L), the attenuation
// falling linearly from 1 at its near distance to 0 at its far one. A spot
// (kinds 1, 4 and 5) lights inside its cone only, fading over its outer
// fifth; a light with a shadow map lights only what its map sees. More than
// four lights reaching the draw light it by the first four; with none, a
// surface keeps a trace of its colour, so an unlit room stays dark.
inline constexpr char c_szDiffusePixelShader[] = R"(precision mediump float;
uniform vec4 u_color;
uniform sampler2D u_diffuse;
varying highp vec3 vWorldPos;
varying vec3 vNormal;
varying vec2 vUVs;
#if SH_LIGHTS >= 1 && SH_LIGHTS <= 5
uniform vec3 lightsPosArray[4];
uniform vec4 lightsColorArray[4];
uniform vec4 lightsConfigArray[4];
uniform vec4 lightsDirArray[4];
#if SH_SHADOW0 == 1
uniform highp mat4 shadowMatrix0;
uniform highp sampler2D shadowTexture0;
#endif
#if SH_SHADOW1 == 1
uniform highp mat4 shadowMatrix1;
uniform highp sampler2D shadowTexture1;
#endif
#if SH_SHADOW2 == 1
uniform highp mat4 shadowMatrix2;
uniform highp sampler2D shadowTexture2;
#endif
#if SH_SHADOW3 == 1
uniform highp mat4 shadowMatrix3;
uniform highp sampler2D shadowTexture3;
#endif
vec3 lightTerm(int i, vec3 n, float spot, float lit)
{
    vec4 config = lightsConfigArray[i];
    vec3 toLight = lightsPosArray[i] - vWorldPos;
    float d = length(toLight);
    vec3 l = toLight / max(d, 0.0001);
    float att = clamp((config.y - d) / (config.y - config.x), 0.0, 1.0);
    float lambert = max(dot(n, l), 0.0);
    if (spot > 0.5)
    {
        float cosAngle = lightsDirArray[i].w;
        att *= smoothstep(cosAngle, mix(cosAngle, 1.0, 0.2), dot(-l, normalize(lightsDirArray[i].xyz)));
    }
    return lightsColorArray[i].rgb * (config.z + lit * config.w * att * lambert);
}
// The map holds the nearest depth the light sees, in the depth of its own
// projection; what lies a little behind it is in shadow. Its depths crowd
// near 1 (the projection's near plane is a thousandth of its far one), so
// they are read and compared at high precision.
float shadowTerm(highp mat4 toMap, highp sampler2D map)
{
    highp vec4 at = toMap * vec4(vWorldPos, 1.0);
    if (at.w <= 0.0)
        return 0.0;
    highp vec3 p = at.xyz / at.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0)
        return 0.0;
    highp float nearest = texture2D(map, p.xy).r;
    return p.z - 0.0002 <= nearest ? 1.0 : 0.0;
}
#endif
#define SPOT(k) ((k) == 1 || (k) == 4 || (k) == 5 ? 1.0 : 0.0)
void main()
{
    vec4 base = u_color * texture2D(u_diffuse, vUVs);
#if SH_LIGHTS >= 1 && SH_LIGHTS <= 5
    vec3 n = normalize(vNormal);
    vec3 light = vec3(0.0);
    float lit = 1.0;
#if SH_SHADOW0 == 1
    lit = shadowTerm(shadowMatrix0, shadowTexture0);
#endif
    light += lightTerm(0, n, SPOT(SH_LIGHT0), lit);
#if SH_LIGHTS >= 2
    lit = 1.0;
#if SH_SHADOW1 == 1
    lit = shadowTerm(shadowMatrix1, shadowTexture1);
#endif
    light += lightTerm(1, n, SPOT(SH_LIGHT1), lit);
#endif
#if SH_LIGHTS >= 3
    lit = 1.0;
#if SH_SHADOW2 == 1
    lit = shadowTerm(shadowMatrix2, shadowTexture2);
#endif
    light += lightTerm(2, n, SPOT(SH_LIGHT2), lit);
#endif
#if SH_LIGHTS >= 4
    lit = 1.0;
#if SH_SHADOW3 == 1
    lit = shadowTerm(shadowMatrix3, shadowTexture3);
#endif
    light += lightTerm(3, n, SPOT(SH_LIGHT3), lit);
#endif
    gl_FragColor = vec4(base.rgb * light, base.a);
#elif SH_LIGHTS == 7
    gl_FragColor = base;
#else
    gl_FragColor = vec4(base.rgb * 0.03, base.a);
#endif
}
)";

// The shadow maps' casters: only their depth counts, skinned by the bone
// palette as the skinned vertex shader skins (a mesh without skin weights
// where it stands), so skinned and still casters draw with one program.
inline constexpr char c_szShadowVertexShader[] = R"(attribute vec3 position;
attribute vec4 inSkinWeights;
attribute vec4 inSkinIndices;
uniform mat4 boneMatrix[48];
uniform mat4 modelViewProj;
void main()
{
    vec4 p = vec4(position, 1.0);
    vec4 sp = vec4(0.0);
    for (int i = 0; i < 4; ++i)
        sp += inSkinWeights[i] * (boneMatrix[int(inSkinIndices[i])] * p);
    if (inSkinWeights != vec4(0.0))
        p = vec4(sp.xyz, 1.0);
    gl_Position = modelViewProj * p;
}
)";

inline constexpr char c_szShadowPixelShader[] = R"(precision mediump float;
void main()
{
    gl_FragColor = vec4(1.0);
}
)";

// The flat colour of the built-in materials.
inline constexpr char c_szEmissiveColorPixelShader[] = R"(precision mediump float;
uniform vec4 u_color;
void main()
{
    gl_FragColor = u_color;
}
)";

// The game pipeline's full-screen passes: the black-and-white post effect
// and the final copy (the room bench's plain program draws the final copy
// too, under the anti-aliasing and old-film defines).
// The full-screen quad's corners in clip space, with their texture coordinates.
inline constexpr char c_szQuadVertexShader[] = R"(attribute vec3 position;
attribute vec2 inUVs;
varying vec2 vUVs;
void main()
{
    vUVs = inUVs;
    gl_Position = vec4(position, 1.0);
}
)";

inline constexpr char c_szCopyPixelShader[] = R"(precision mediump float;
uniform sampler2D FxTexture0;
varying vec2 vUVs;
void main()
{
    gl_FragColor = texture2D(FxTexture0, vUVs);
}
)";

// The picture as it is: the parameters are declared, and weigh nothing.
inline constexpr char c_szBwPixelShader[] = R"(precision mediump float;
uniform sampler2D FxTexture0;
uniform sampler2D u_maskblack;
uniform float u_outline_presence;
uniform float u_bw_bias;
varying vec2 vUVs;
void main()
{
    vec4 picture = texture2D(FxTexture0, vUVs);
    float unused = 0.0 * (u_outline_presence + u_bw_bias + texture2D(u_maskblack, vUVs).r);
    gl_FragColor = vec4(picture.rgb + vec3(unused), picture.a);
}
)";
// The black-and-white picture of the editions with a ghost glow layer: the
// scene as it is, plus the glow the layer drew over its red clear (its red
// channel falls as the glow covers it; green and blue carry the glow's own).
inline constexpr char c_szBwGlowPixelShader[] = R"(precision mediump float;
uniform sampler2D FxTexture0;
uniform sampler2D FxTexture1;
uniform sampler2D u_maskblack;
uniform float u_outline_presence;
uniform float u_bw_bias;
varying vec2 vUVs;
void main()
{
    vec4 picture = texture2D(FxTexture0, vUVs);
    vec4 glow = texture2D(FxTexture1, vUVs);
    float unused = 0.0 * (u_outline_presence + u_bw_bias + texture2D(u_maskblack, vUVs).r);
    vec3 added = vec3(0.4 * (1.0 - glow.r), glow.g, glow.b);
    gl_FragColor = vec4(min(picture.rgb + added, vec3(1.0)) + vec3(unused), picture.a);
}
)";

// The ghost's glow shell, drawn into the glow layer: its colour's green and
// blue at its alpha, the shell's rims (seen edge on) strongest.
inline constexpr char c_szGlowPixelShader[] = R"(precision mediump float;
uniform vec4 u_color;
varying vec3 vWorldPos;
varying vec3 vNormal;
varying vec2 vUVs;
void main()
{
    gl_FragColor = vec4(0.0, u_color.g, u_color.b, u_color.a);
}
)";
// The game's final copy with its two switches, each variant written with the
// defines of its own in front: KM_FXAA smooths the edges (a luma-directed
// blur along each edge, kept within the neighbourhood's luma range), and
// KM_OLD_FILM darkens the corners as an old lens does, the same on every
// channel (black stays black) and with nothing that moves with time, so one
// scene gives one picture whatever the frames' timing; the middle, where the
// screens put their texts, keeps its pixels.
inline constexpr char c_szFinalCopyPixelShader[] = R"(precision mediump float;
uniform sampler2D FxTexture0;
uniform vec2 ScreenSize;
varying vec2 vUVs;
float Luma(vec3 c)
{
    return dot(c, vec3(0.299, 0.587, 0.114));
}
vec3 Texel(vec2 uv)
{
    return texture2D(FxTexture0, uv).rgb;
}
#ifdef KM_FXAA
vec3 Smoothed(vec2 uv)
{
    vec2 px = ScreenSize;
    float lNW = Luma(Texel(uv + vec2(-1.0, -1.0) * px));
    float lNE = Luma(Texel(uv + vec2(1.0, -1.0) * px));
    float lSW = Luma(Texel(uv + vec2(-1.0, 1.0) * px));
    float lSE = Luma(Texel(uv + vec2(1.0, 1.0) * px));
    vec3 centre = Texel(uv);
    float lM = Luma(centre);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (lMax - lMin < max(0.0312, lMax * 0.125))
        return centre;
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * px;
    vec3 near = 0.5 * (Texel(uv - dir / 6.0) + Texel(uv + dir / 6.0));
    vec3 wide = 0.5 * near + 0.25 * (Texel(uv - dir * 0.5) + Texel(uv + dir * 0.5));
    float lWide = Luma(wide);
    return lWide < lMin || lWide > lMax ? near : wide;
}
#else
vec3 Smoothed(vec2 uv)
{
    return Texel(uv);
}
#endif
void main()
{
    vec3 colour = Smoothed(vUVs);
#ifdef KM_OLD_FILM
    vec2 fromCentre = vUVs - vec2(0.5);
    float vignette = 1.0 - 0.08 * smoothstep(0.55, 0.75, length(fromCentre));
    colour *= vignette;
#endif
    gl_FragColor = vec4(colour, texture2D(FxTexture0, vUVs).a);
}
)";
// The separable Gaussian blurs along KM_BLUR_AXIS: nine taps, each an offset
// in texture coordinates (x) and a weight (y) of "PixelParams".
inline constexpr char c_szGaussianBlurPixelShader[] = R"(precision mediump float;
uniform sampler2D FxTexture0;
uniform vec4 PixelParams[9];
varying vec2 vUVs;
void main()
{
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 9; ++i)
        sum += texture2D(FxTexture0, vUVs + KM_BLUR_AXIS * PixelParams[i].x) * PixelParams[i].y;
    gl_FragColor = sum;
}
)";
} // namespace xDemoData
