// The GL ES render module of this build, created by the GL engine as its
// platform module: the GLSL side. Shader variants are compiled from their
// sources (or loaded from the local program-binary cache), bound with their
// parameters, and meshes, tank buffers and full-screen quads are drawn.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Gl/xGlProgramBinaryCache.h"
#include "Common/Gl/xGlProgramShares.h"
#include "Common/Gl/xGlRenderModule.h"
#include "Common/Gl/xGlVxBuffer.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"

class xCGlTank;
class xGlslShaderInfo;

class xCGlslRenderModule : public xIGlRenderModule
{
    xMETA_CLASS(xCGlslRenderModule, xIGlRenderModule, 0x019DAAE6);

public:
    static constexpr unsigned c_uTextureUnitTableSize = 2048;
    static constexpr unsigned c_uMaxBones = 48;
    static constexpr char const* c_szPrecisionHeader =
        "#ifdef GL_FRAGMENT_PRECISION_HIGH\n    precision highp float;\n#else\n    precision mediump float;\n#endif\n";

    xCGlslRenderModule();
    ~xCGlslRenderModule() override;

    // Clears the bound program, builds the device identifier, reads "Render"
    // UseLocalBinaryCache (with it the binary formats and the cache folder)
    // and empties the texture-unit table.
    void InitializeModule() override;
    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    // The full-screen quad's buffer goes with the module's resources or the context.
    void FreeModuleResources() override;
    void HardwareContextLost() override;
    // A layer's draws keep their vertex input from one to the next
    // (xGlVertexInput); its end leaves none.
    void PrepareRender(xIRenderLayer& layer, xCGfxView& view) override;
    void EndRender(xIRenderLayer& layer, xCGfxView& view) override;

    bool InstallShaderVariant(xCShaderVariant& variant) override;
    bool UninstallShaderVariant(xCShaderVariant& variant) override;
    void BindShaderVariant(xCShaderVariant& variant) override;
    void UnBindShaderVariant(xCShaderVariant& variant) override;
    void ApplyParamsToShaderVariant(xCShaderVariant& variant, xCShaderParamSet const& set,
                                    xCParamApplyHint const& hint) override;
    void RenderFullScreenQuad(xCUInt2 const& size, float depth) override;
    // A mesh primitive through DrawMesh, a particle tank through DrawParticles.
    void DrawPrimitive(xCDrawPrimitiveEx const& primitive, xCRenderContext* context, xCRenderEffect* effect) override;
    // A tank's record (xCGlTank) in its renderer slot.
    bool InstallParticleTank(xCParticleTank& tank) override;
    bool UninstallParticleTank(xCParticleTank& tank) override;
    bool InstallTrailTank(xCTrailTank& tank) override;
    bool UninstallTrailTank(xCTrailTank& tank) override;
    // The tank's quads built for the context's base eye (in the tank's
    // space) when needed, then drawn as triangles.
    virtual void DrawParticles(xCDrawPrimitiveEx const& primitive, xCRenderContext& context);
    // The primitive's mesh buffer with the streams its material asks for.
    virtual void DrawMesh(xCDrawPrimitiveEx const& primitive, xCRenderEffect* effect);
    // Compiles one source (a vertex shader when the flag is set) with the
    // defines; the sources are the include folders.
    bool EdTryCompileShader(xCTStr<char> const& name, xCShaderCompileParamOut const& defines,
                            xCTBuffer<xCTStr<char> const> const& sources, bool flag) override;
    xCTStr<char> GetShaderExtension() const override;

    // The mesh buffer's streams bound to the bound program's attributes (those
    // whose required flags are among the buffer flags; "inSkinWeights" without
    // its stream reads zero), the palette uploaded to "boneMatrix" when given,
    // and its triangles drawn.
    void DrawMeshBuffer(xCMeshBuffer const& buffer, xUInt32 bufferFlags, xCTBuffer<xCMatrix4 const> const* palette);
    // The skinning palette of a draw: at most 48 slots, slot i the pose's
    // matrix b times bone b's inverse bind pose for b = boneIndices[i]; a
    // slot of index -1 (or out of range) is the identity.
    // The draw's palette from its bone matrices, mapping and skeleton; false
    // when the draw is not skinned or the skinning access is missing.
    bool _BuildDrawPalette(xCDrawPrimitive const& primitive);
    static void BuildBonePalette(xCTBuffer<xCMatrix4 const> const& pose, xCTBuffer<xInt32 const> const& boneIndices,
                                 xCTBuffer<xCMatrix4 const> const& inverseBindPoses, xCTVector<xCMatrix4>& palette);
    // One draw of a tank of n particles: rebuilds its write slot through the
    // filler (52-byte vertices, 16- or 32-bit indices) unless a persistent
    // tank may reuse what it holds, then draws it.
    using xTParticleFiller = void (*)(void* context, xUInt8* vertices, void* indices, unsigned indexSize);
    void DrawTank(xCGlTank& tank, unsigned particles, bool persistent, bool needRebuild, xTParticleFiller filler,
                  void* context);

    // Compiles one GL shader object from a source file with the defines.
    bool _CompileShader(xUInt32 shader, xCTStr<char> const& path, xCTBuffer<xCTString<char> const> const& includeFolders,
                        char const* const* defines);
    void LinkProgram(xCShaderVariant& variant, xGlslShaderInfo& info);

    // "#define " + each argument without its "-D", every "=" a space.
    static xCTString<char> BuildDefineText(char const* const* defines);
    xCGlProgramBinaryCache const& GetBinaryCache() const { return m_oBinaryCache; }
    xCGlProgramShares const& GetProgramShares() const { return m_oProgramShares; }
    xCTVector<int> const& GetAvailableBinaryFormats() const { return m_viAvailableBinaryFormats; }

    xUInt32 GetBoundProgram() const { return m_u32BoundProgram; }
    xGlslShaderInfo* GetBoundShaderInfo() const { return m_pBoundShaderInfo; }
    static xGlslShaderInfo* GetShaderInfo(xCShaderVariant const& variant);
    // -1 (no unit) for a location past the table.
    xInt32 GetTextureUnit(unsigned location) const
    {
        return location < c_uTextureUnitTableSize ? m_ai32TextureUnits[location] : -1;
    }

private:
    void _ClearTextureUnits();
    void BuildAvailableBinaryFormatCache();
    // One stream of the 52-byte interlaced vertex, by its attribute's slot
    // (xGlslShaderInfo::EInterlaced); the location is the bound program's.
    void _BindVertexStream(unsigned attribute, xUInt32 floats, xUInt32 offset, xUInt32& arrays);
    // The source text of a shader file with its includes expanded.
    bool _CompileText(xUInt32 shader, xCTStr<char> const& path, xCTString<char> const& text, char const* const* defines);
    bool _LoadFromCache(xCShaderVariant& variant, xCGlProgramBinaryKey const& key);
    void _SaveToCache(xGlslShaderInfo const& info, xCGlProgramBinaryKey const& key);
    bool _Preprocess(xCTStr<char> const& path, xCTBuffer<xCTString<char> const> const& includeFolders,
                     char const* const* defines, xCTString<char>& text);

    xCTVector<int> m_viAvailableBinaryFormats;
    xCGlProgramBinaryCache m_oBinaryCache;
    xCGlProgramShares m_oProgramShares;
    xUInt32 m_u32BoundProgram = 0;
    xGlslShaderInfo* m_pBoundShaderInfo = nullptr;
    xUInt32 m_u32NextTextureUnit = 0;
    xInt32 m_ai32TextureUnits[c_uTextureUnitTableSize];
    xInt32 m_i32HighestTableIndex = 0;
    // The skinning palette of the current draw, kept to reuse its storage.
    xCTVector<xCMatrix4> m_vm4Palette;
    xCTVector<xInt32> m_vi32IdentityBones;
    // The full-screen quad, filled again only when its depth changes.
    xCGlVxBuffer m_oQuadBuffer;
    float m_fQuadDepth = 0.0f;
};

// The info log of a shader (when it is at least 2 characters long) or of a
// program (at least 1), at most 2048 characters; else the text is emptied.
void xGetShaderLog(xUInt32 shader, xCTString<char>& text);
void xGetProgramLog(xUInt32 program, xCTString<char>& text);
