// The names of the slots that shader graphs share: outputs, inputs and
// uniforms, and the pixel graph's nine outputs in their canonical order.
#pragma once

// Names shader graph slots once, so that code which declares a slot and code which looks it up can
// share one constant instead of repeating the string. The constants are inline, so including files
// can share one definition of each. The array at the end gathers the pixel graph's outputs by
// pointing at these same constants, and its order is independent of the order of declaration.
inline constexpr char c_szSlotOutDiffuse[] = "outDiffuse";
inline constexpr char c_szSlotOutNormal[] = "outNormal";
inline constexpr char c_szSlotOutSpec[] = "outSpec";
inline constexpr char c_szSlotOutEmissive[] = "outEmissive";
inline constexpr char c_szSlotOutClr[] = "outClr";
inline constexpr char c_szSlotSpecExponent[] = "specExponent";
inline constexpr char c_szSlotOutAlpha[] = "outAlpha";
inline constexpr char c_szSlotOutMrt2[] = "outMrt2";
inline constexpr char c_szSlotOutMrt3[] = "outMrt3";
inline constexpr char c_szSlotOutMrt4[] = "outMrt4";

inline constexpr char c_szSlotInLocalPos[] = "inLocalPos";
inline constexpr char c_szSlotInUVs[] = "inUVs";
inline constexpr char c_szSlotInUV2s[] = "inUV2s";
inline constexpr char c_szSlotInWorldPos[] = "inWorldPos";
inline constexpr char c_szSlotInNormal3[] = "inNormal3";
inline constexpr char c_szSlotInTangent3[] = "inTangent3";
inline constexpr char c_szSlotInBinormal3[] = "inBinormal3";
inline constexpr char c_szSlotInColor[] = "inColor";
inline constexpr char c_szSlotInBlind0[] = "inBlind0";
inline constexpr char c_szSlotInTexture[] = "inTexture";
inline constexpr char c_szSlotInZBuff[] = "inZBuff";
inline constexpr char c_szSlotInBlurTexture[] = "inBlurTexture";
inline constexpr char c_szSlotInPixSize[] = "inPixSize";

inline constexpr char c_szSlotScreenSize[] = "ScreenSize";
inline constexpr char c_szSlotInvViewProj[] = "InvViewProj";
inline constexpr char c_szSlotViewProj[] = "ViewProj";

// Sizes the array below, so the two change together: a tenth name without a new count does not
// compile, while a count of ten with nine names leaves a null last entry. Index 4, for example, is
// "specExponent".
inline constexpr unsigned c_uPixelShaderGraphOutputCount = 9;
// "outClr" is the post-effect graph's and not among them.
inline constexpr char const* c_aszPixelShaderGraphOutputs[c_uPixelShaderGraphOutputCount] = {
    c_szSlotOutDiffuse, c_szSlotOutNormal,  c_szSlotOutSpec, c_szSlotOutEmissive, c_szSlotSpecExponent,
    c_szSlotOutAlpha,   c_szSlotOutMrt2,    c_szSlotOutMrt3, c_szSlotOutMrt4};
