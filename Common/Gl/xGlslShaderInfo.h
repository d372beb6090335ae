// The GL record of an installed shader variant (its shaders, its program and
// the locations of the ten vertex attributes) and the attribute table that
// binds mesh streams to the shaders' inputs.
#pragma once

#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCMaterial;
class xCShaderVariant;
struct xSGlSharedProgram;

// One vertex attribute of the shaders: its name, the mesh-buffer stream that
// feeds it and the buffer flags a draw needs for it.
struct xSGlBindParam
{
    enum EFlags : xUInt32
    {
        eTangentSpace = 0x1,
        eColors = 0x2,
        eSkinning = 0x4
    };
    static constexpr unsigned c_uCount = 10;

    char const* m_szName;
    unsigned m_uStream;
    xUInt32 m_u32RequiredFlags;

    static xCTBuffer<xSGlBindParam const> GetAllParams();
    // The flags of a draw with the material, skinned or not.
    static xUInt32 ComputeBufferFlags(xCMaterial const& material, bool skinned);
};

class xGlslShaderInfo
{
public:
    xGlslShaderInfo();

    // The variant's uniform set from the program's active uniforms.
    void ReadUniformsFromProgram(xCShaderVariant& variant);
    void ReadLocationsFromProgram();

    xUInt32 m_u32PixelShader = 0;
    xUInt32 m_u32VertexShader = 0;
    xUInt32 m_u32Program = 0;
    // The program's entry among the module's shared programs (null for a
    // program of the record's own): the program goes with its last user.
    xSGlSharedProgram* m_pShared = nullptr;
    bool m_bLinkFailed = false;
    xInt32 m_ai32AttribLocations[xSGlBindParam::c_uCount];
    // The inputs of the interlaced vertex of tanks and full-screen quads.
    enum EInterlaced : unsigned
    {
        ePosition = 0,
        eNormal = 1,
        eColor = 2,
        eUvs = 3,
        eInterlacedCount = 4
    };
    xInt32 m_ai32InterlacedLocations[eInterlacedCount];
    // Unique per install: parameters' location caches are keyed by it, so a
    // GL program name reused after a delete or a restore finds no stale cache.
    xUInt32 m_u32Serial;
};
