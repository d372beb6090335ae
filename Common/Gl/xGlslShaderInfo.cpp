// Installed shader variants: their uniforms and attribute locations.
#include "Common/Gl/xGlslShaderInfo.h"

#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlVxBuffer.h"
#include "Common/Render/Shading/xGfxId.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderParam.h"
#include "Common/Render/Shading/xShaderVariant.h"

#include <cstring>

namespace
{
// Reads a linked GL program back into the renderer's own form: active uniforms become typed
// parameters in the variant's set, and vertex inputs become stored locations. One table ties each
// input name to a mesh stream and the buffer flags it needs, and its row order is also the index
// order of the stored locations. Both readers need the program name and the link result set
// beforehand and read nothing from a missing or failed program. A serial taken at construction
// tags each cached uniform location with the record that wrote it.
constexpr xSGlBindParam c_aoBindParams[xSGlBindParam::c_uCount] = {
    {"position", xCGlMeshBuffer::ePosition, 0},
    {"normal", xCGlMeshBuffer::eNormal, 0},
    {"inUVs", xCGlMeshBuffer::eUVs, 0},
    {"inUV2s", xCGlMeshBuffer::eUV2s, 0},
    {"inTangent", xCGlMeshBuffer::eTangent, xSGlBindParam::eTangentSpace},
    {"inBinormal", xCGlMeshBuffer::eBinormal, xSGlBindParam::eTangentSpace},
    {"inColor", xCGlMeshBuffer::eColor, xSGlBindParam::eColors},
    {"inSkinWeights", xCGlMeshBuffer::eSkinWeights, xSGlBindParam::eSkinning},
    {"inSkinIndices", xCGlMeshBuffer::eSkinIndices, xSGlBindParam::eSkinning},
    {"inBlind0", xCGlMeshBuffer::eBlind0, 0},
};

// Starts at 1, so 0 is handed out only if the 32-bit counter wraps.
xUInt32 g_u32NextSerial = 1;

xIShaderParam* AddUniform(xCShaderParamSet& set, xCGfxId const& id, GLenum type, GLint size)
{
    unsigned const uSize = unsigned(size);
    bool const bArray = size > 1;
    // The two branches of each conditional return different parameter classes, so one is cast to
    // the shared base to give the expression a type.
    switch (type)
    {
    case GL_FLOAT: return bArray ? static_cast<xIShaderParam*>(set.AddParamFloatArray(id, uSize)) : set.AddParamFloat(id);
    case GL_FLOAT_VEC2: return bArray ? static_cast<xIShaderParam*>(set.AddParamVec2Array(id, uSize)) : set.AddParamVec2(id);
    case GL_FLOAT_VEC3: return bArray ? static_cast<xIShaderParam*>(set.AddParamVec3Array(id, uSize)) : set.AddParamVec3(id);
    case GL_FLOAT_VEC4: return bArray ? static_cast<xIShaderParam*>(set.AddParamVec4Array(id, uSize)) : set.AddParamVec4(id);
    case GL_FLOAT_MAT4:
        return bArray ? static_cast<xIShaderParam*>(set.AddParamMatrix4Array(id, uSize)) : set.AddParamMatrix4(id);
    case GL_SAMPLER_2D:
        return bArray ? static_cast<xIShaderParam*>(set.AddParamTextureArray(id, uSize)) : set.AddParamTexture(id);
    case GL_SAMPLER_CUBE:
        // Arrays of cube maps have no parameter kind: such a uniform is left out.
        return bArray ? nullptr : set.AddParamCubeMapTexture(id);
    // Ints, bools and any other type without a case above become int parameters.
    default: return bArray ? static_cast<xIShaderParam*>(set.AddParamIntArray(id, uSize)) : set.AddParamInt(id);
    }
}
} // namespace

xCTBuffer<xSGlBindParam const> xSGlBindParam::GetAllParams()
{
    return xCTBuffer<xSGlBindParam const>(c_aoBindParams, c_uCount);
}

xUInt32 xSGlBindParam::ComputeBufferFlags(xCMaterial const& material, bool skinned)
{
    // A skinned draw whose material uses the tangent basis but no vertex colour gives 0x1 | 0x4 =
    // 0x5.
    return (material.m_bUsesTbnInput ? eTangentSpace : 0u) | (material.m_bUsesVertexColor ? eColors : 0u) |
           (skinned ? eSkinning : 0u);
}

xGlslShaderInfo::xGlslShaderInfo() : m_u32Serial(g_u32NextSerial++)
{
    for (xInt32& i32Location : m_ai32AttribLocations)
        i32Location = 0;
    for (xInt32& i32Location : m_ai32InterlacedLocations)
        i32Location = -1;
}

void xGlslShaderInfo::ReadUniformsFromProgram(xCShaderVariant& variant)
{
    xCShaderParamSet& rSet = variant.GrabUniforms();
    // Cleared before the check, so a missing or failed program leaves an empty set instead of the
    // previous parameters.
    rSet.Clear();
    if (m_u32Program == 0 || m_bLinkFailed)
        return;
    xGl::UseProgram(m_u32Program);
    GLint iCount = 0;
    xGl::GetProgramiv(m_u32Program, GL_ACTIVE_UNIFORMS, &iCount);
    for (GLint i = 0; i < iCount; ++i)
    {
        GLchar acName[512] = {};
        GLsizei iLength = 0;
        GLint iSize = 0;
        GLenum eType = 0;
        xGl::GetActiveUniform(m_u32Program, GLuint(i), 511, &iLength, &iSize, &eType, acName);
        // GL reports an array by its first element: "weights[0]" is cut to "weights", which then
        // serves as the parameter id and for the location query.
        if (char* const pBracket = std::strchr(acName, '['))
            *pBracket = 0;
        xCGfxId const oId{xCTStr<char>(acName)};
        xIShaderParam* const pParam = AddUniform(rSet, oId, eType, iSize);
        if (!pParam)
            continue;
        GLint const iLocation = xGl::GetUniformLocation(m_u32Program, acName);
        // Shifted by one so that GL's -1 for "no location" is stored as 0; location 4 is stored as
        // 5.
        pParam->GrabBackEndCache()[0] = xUInt32(iLocation + 1);
        pParam->GrabBackEndCache()[1] = m_u32Serial;
    }
    xGl::UseProgram(0);
}

void xGlslShaderInfo::ReadLocationsFromProgram()
{
    if (m_u32Program == 0 || m_bLinkFailed)
        return;
    for (unsigned i = 0; i < xSGlBindParam::c_uCount; ++i)
        m_ai32AttribLocations[i] = xGl::GetAttribLocation(m_u32Program, c_aoBindParams[i].m_szName);
    // The order must match EInterlaced, which indexes the result: colour comes before the UVs
    // here, unlike in the table above.
    static constexpr char const* c_aszInterlaced[eInterlacedCount] = {"position", "normal", "inColor", "inUVs"};
    for (unsigned i = 0; i < eInterlacedCount; ++i)
        m_ai32InterlacedLocations[i] = xGl::GetAttribLocation(m_u32Program, c_aszInterlaced[i]);
}
