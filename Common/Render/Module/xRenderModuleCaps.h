// What a render back end reports of its device: the largest texture, four
// further limits (-1 when unknown) and the free video memory in bytes.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

struct xSRenderModuleCaps
{
    xInt32 m_i32MaxTextureSize = 8192;
    xInt32 m_i32MaxTextureCoords = -1;
    xInt32 m_i32MaxFragmentShaderTexturesSamples = -1;
    xInt32 m_i32MaxFragmentShaderUniforms = -1;
    xInt32 m_i32MaxVertexShaderUniforms = -1;
    xUInt64 m_u64VideoMemory = 0;
};
