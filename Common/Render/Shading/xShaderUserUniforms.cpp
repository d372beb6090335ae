// The user uniforms' render identifiers.
#include "Common/Render/Shading/xShaderUserUniforms.h"

xCGfxId const c_uDiffuseVxColor("u_DiffuseVxColor");
xCGfxId const c_uDiffuseTexture("u_diffuse");
