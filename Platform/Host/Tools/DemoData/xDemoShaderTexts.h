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

// The colour times the texel, lit per pixel by up to four lights: each adds
// its colour times (ambient + diffuse x attenuation x N.L), the attenuation
// falling linearly from 1 at its near distance to 0 at its far one.
inline constexpr char c_szDiffusePixelShader[] = R"(precision mediump float;
uniform vec4 u_color;
uniform sampler2D u_diffuse;
varying vec3 vWorldPos;
varying vec3 vNormal;
varying vec2 vUVs;
#if SH_LIGHTS >= 1 && SH_LIGHTS <= 4
uniform vec3 lightsPosArray[4];
uniform vec4 lightsColorArray[4];
uniform vec4 lightsConfigArray[4];
#endif
void main()
{
    vec4 base = u_color * texture2D(u_diffuse, vUVs);
#if SH_LIGHTS >= 1 && SH_LIGHTS <= 4
    vec3 n = normalize(vNormal);
    vec3 light = vec3(0.0);
    for (int i = 0; i < SH_LIGHTS; ++i)
    {
        vec4 config = lightsConfigArray[i];
        vec3 toLight = lightsPosArray[i] - vWorldPos;
        float d = length(toLight);
        float att = clamp((config.y - d) / (config.y - config.x), 0.0, 1.0);
        float lambert = max(dot(n, toLight / max(d, 0.0001)), 0.0);
        light += lightsColorArray[i].rgb * (config.z + config.w * att * lambert);
    }
    gl_FragColor = vec4(base.rgb * light, base.a);
#else
    gl_FragColor = base;
#endif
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
// and the final copy (the room bench's plain program draws them too).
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
