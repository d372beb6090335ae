// The fixed-function states a render pass applies before its draws: depth
// test and write, blending, scissor rectangle and polygon offset.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

// Depth test modes; any value not listed tests greater or equal.
struct xSZTestMode
{
    enum Type : xUInt32
    {
        eOff = 0,
        eLess = 1,
        eLessEqual = 2,
        eGreater = 3,
        eEqual = 5
    };
};

struct xSBlendMode
{
    enum Type : xUInt32
    {
        eNone = 0,
        // Source alpha, one minus source alpha.
        eAlpha = 1,
        // Source alpha, one.
        eAdditive = 2,
        eOneOne = 3
    };
};

class xCRenderStates
{
public:
    // Back to the defaults; the scissor rectangle is kept.
    void Reset();

    // Scissor is on only with a non-zero width or height.
    bool IsScissorEnabled() const { return m_u32ScissorWidth != 0 || m_u32ScissorHeight != 0; }
    // Offset is on only when the factor or the units are non-zero.
    bool IsPolygonOffsetEnabled() const { return m_fPolygonOffsetFactor != 0.0f || m_fPolygonOffsetUnits != 0.0f; }

    xUInt32 m_u32ZTestMode = xSZTestMode::eOff;
    bool m_bZWrite = false;
    // Carried with the states; nothing reads it.
    bool m_bSpareFlag = true;
    xUInt32 m_u32BlendMode = xSBlendMode::eNone;
    xUInt32 m_u32BlendEquation = 0;
    xInt32 m_i32ScissorX = 0;
    xInt32 m_i32ScissorY = 0;
    xUInt32 m_u32ScissorWidth = 0;
    xUInt32 m_u32ScissorHeight = 0;
    float m_fPolygonOffsetFactor = 0.0f;
    float m_fPolygonOffsetUnits = 0.0f;
};
