// The user uniforms: their name prefix and the render identifiers of the
// two that materials and vertex colours use.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Render/Shading/xGfxId.h"

inline constexpr xCTStr<char> g_uShaderUserPrefix = "u_"_xs;
extern xCGfxId const c_uDiffuseVxColor; // "u_DiffuseVxColor"
extern xCGfxId const c_uDiffuseTexture; // "u_diffuse"
