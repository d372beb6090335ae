// The names of user uniforms: their prefix and the two that materials and
// vertex colours use.
#pragma once

#include "Common/Kernel/Strings/xStr.h"

inline constexpr xCTStr<char> g_uShaderUserPrefix = "u_"_xs;
inline constexpr xCTStr<char> c_uDiffuseVxColor = "u_DiffuseVxColor"_xs;
inline constexpr xCTStr<char> c_uDiffuseTexture = "u_diffuse"_xs;
