// A render module that records every call it receives, in order, for the
// tests and benchmarks of the rendering core: the call's name, the addresses
// of its object arguments, its numbers, the uploaded parameters and the
// variant key. It becomes the render-module singleton while it lives and
// gives the slot back to the previous module when it dies. The base keeps
// its own behaviour (render counter, queries, resources, step).
#pragma once

#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Module/x3dRenderModule.h"
#include "Common/Render/Shading/xShaderCompileParam.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace xRenderTest
{
// One uploaded parameter: its render identifier, its name and its value as floats.
struct xSParamUpload
{
    xUInt32 m_u32Id = 0;
    std::string m_sName;
    std::vector<float> m_afValues;
};

struct xSRenderCall
{
    std::string m_sName;
    // The addresses of the object arguments, in argument order (null for a null pointer).
    std::vector<void const*> m_apObjects;
    // The numbers, in argument order; a bool is 0 or 1, a colour r, g, b, a.
    std::vector<float> m_afValues;
    // ApplyParamsToShaderVariant: the parameters the reader found modified.
    std::vector<xSParamUpload> m_aParams;
    // Shader-variant calls: the variant's key.
    unsigned long long m_u64Key = 0;
    // SetModelView and SetProjection.
    xCMatrix4 m_m4Matrix;
};

// Keeps the previous singleton: built before the render module base takes
// the slot, destroyed after the base gave it up, when it puts it back.
struct xSPreviousRenderModule
{
    xSPreviousRenderModule() : m_pPrevious(xIRenderModule::GetInstance()) {}
    ~xSPreviousRenderModule()
    {
        xIRenderModule** const ppSlot = xCTSingleton<xIRenderModule>::_GrabPointer();
        if (!*ppSlot)
            *ppSlot = m_pPrevious;
    }
    xSPreviousRenderModule(xSPreviousRenderModule const&) = delete;
    xSPreviousRenderModule& operator=(xSPreviousRenderModule const&) = delete;

    xIRenderModule* m_pPrevious;
};

class xCRecordingRenderModule : private xSPreviousRenderModule, public xI3dRenderModule
{
public:
    // Appends the parameters of the set whose modified flag is set, in the
    // set's order. Installed by tests that build parameter sets.
    using xTParamReader = std::function<void(xCShaderParamSet const& set, std::vector<xSParamUpload>& out)>;
    // Gives the variant's uniform set one parameter per declared name; the
    // default filler makes them four-float parameters.
    using xTUniformFiller = std::function<void(xCShaderVariant& variant, std::vector<std::string> const& uniforms)>;

    xCRecordingRenderModule() = default;

    std::vector<xSRenderCall> m_aCalls;
    // New renderers record their calls (an xCRecordingImRenderer) when set.
    bool m_bRecordingImRenderers = false;

    // The names of the calls in order.
    std::vector<std::string> GetNames() const;
    unsigned Count(std::string const& name) const;
    // The first call with the name, or null.
    xSRenderCall const* Find(std::string const& name) const;
    void ClearCalls() { m_aCalls.clear(); }

    void SetParamReader(xTParamReader reader) { m_pfParamReader = std::move(reader); }
    void SetUniformFiller(xTUniformFiller filler) { m_pfUniformFiller = std::move(filler); }
    // The uniforms every installed variant is given.
    void DeclareUniforms(std::vector<std::string> uniforms) { m_asUniforms = std::move(uniforms); }
    // InstallShaderVariant answers false for a variant of this key.
    void FailKey(xCShaderCompileParam const& key) { m_aFailedKeys.push_back(key); }
    void ClearFailedKeys() { m_aFailedKeys.clear(); }
    // The value ReadRenderTargetDepth reads.
    void SetDepth(float depth) { m_fDepth = depth; }

    xCTStr<char> GetName() const override { return "Recording render module"_xs; }
    void ConfigFileModified() override;
    void InitializeModule() override;
    void LoadModuleResources() override;
    void FreeModuleResources() override;
    void TerminateModule() override;
    void HardwareContextLost() override;
    void HardwareContextRestored() override;
    bool CompileShader(xCTStr<char> const& sourceName, xCTStr<char> const& text,
                       xSCompileShaderParams const& params) override;
    bool InstallTexture(xCTexture& texture) override;
    bool UninstallTexture(xCTexture& texture) override;
    bool InstallCubeMapTexture(xCCubeMapTexture& texture) override;
    bool UninstallCubeMapTexture(xCCubeMapTexture& texture) override;
    bool InstallParticleTank(xCParticleTank& tank) override;
    bool UninstallParticleTank(xCParticleTank& tank) override;
    bool InstallTrailTank(xCTrailTank& tank) override;
    bool UninstallTrailTank(xCTrailTank& tank) override;
    bool InstallMeshBuffer(xCMeshBuffer& buffer) override;
    bool UninstallMeshBuffer(xCMeshBuffer& buffer) override;
    bool InstallMaterial(xCMaterial& material) override;
    bool UninstallMaterial(xCMaterial& material) override;
    bool InstallRenderTarget(xCRenderTarget& target) override;
    bool UninstallRenderTarget(xCRenderTarget& target) override;
    bool DecompressDepth(xCTexture& texture) override;
    bool InstallShader(xCShader& shader) override;
    bool UninstallShader(xCShader& shader) override;
    // Fails the chosen keys; otherwise fills the variant's uniforms.
    bool InstallShaderVariant(xCShaderVariant& variant) override;
    bool UninstallShaderVariant(xCShaderVariant& variant) override;
    bool InstallMesh(xCMesh& mesh) override;
    bool UninstallMesh(xCMesh& mesh) override;
    bool InstallGeometry(xCGeometry& geometry) override;
    bool UninstallGeometry(xCGeometry& geometry) override;
    bool InstallGfxView(xCGfxView& view) override;
    bool UninstallGfxView(xCGfxView& view) override;
    void BeginRenderingOnView(xCGfxView& view) override;
    void EndRenderingOnView(xCGfxView& view) override;
    void BeginRenderingUiOnView(xCUInt2 const& size) override;
    void EndRenderingUiOnView() override;
    void BeginQuery(xCRenderQueryParams& query, bool flag) override;
    void EndQuery(xCRenderQueryParams& query) override;
    bool IsQueryReady(xCRenderQueryParams& query) override;
    xUInt32 GetQueryValue(xCRenderQueryParams& query) override;
    xUInt32 CancelQuery(xCRenderQueryParams& query) override;
    void StartGpuTimer(xCGpuTimer& timer) override;
    void StopGpuTimer(xCGpuTimer& timer) override;
    void GetGpuTimerResults(xCGpuTimer& timer) override;
    void FlushCommandBuffer() override;
    void ApplyParamsToShaderVariant(xCShaderVariant& variant, xCShaderParamSet const& set,
                                    xCParamApplyHint const& hint) override;
    void InternalDrawTriangleMesh(xSTriangleMesh const& mesh, float size, xCTBuffer<xUInt16 const> const& indices,
                                  xCSkeleton const* skeleton, xCTBuffer<xCMatrix4 const> const& boneMatrices,
                                  xCMeshBuffer const* meshBuffer, xCColor const& color) override;
    void DrawPrimitive(xCDrawPrimitiveEx const& primitive, xCRenderContext* context, xCRenderEffect* effect) override;
    void SetRenderTarget(xCRenderTarget* target) override;
    void ApplyMaterial(xCMaterial const& material, xCRenderEffect& effect) override;
    void UnApplyMaterial(xCMaterial const& material) override;
    void ApplyPrimitiveParams(xCMaterial const& material, xCDrawPrimitiveEx const& primitive,
                              xCRenderContext const& context, xCRenderEffect& effect) override;
    void UnApplyPrimitiveParams(xCMaterial const& material, xCDrawPrimitiveEx const& primitive,
                                xCRenderEffect& effect) override;
    // Depth test, depth write, blend mode and equation, scissor x, y, width,
    // height, offset factor and units.
    void ApplyRenderStates(xCRenderStates const& states) override;
    void SetModelView(xCMatrix4 const& matrix) override;
    void SetProjection(xCMatrix4 const& matrix) override;
    void PolygonOffsetFill(float factor, float units) override;
    void ReadRenderTargetDepth(xCRenderTarget const& target, xCUInt2 const& pixel, float& depth) override;
    void Clear(xCColor const& color, bool clearColor, bool clearDepth, bool clearStencil) override;
    void PrepareRender(xIRenderLayer& layer, xCGfxView& view) override;
    void EndRender(xIRenderLayer& layer, xCGfxView& view) override;
    void BindShaderVariant(xCShaderVariant& variant) override;
    void UnBindShaderVariant(xCShaderVariant& variant) override;
    void FillCaps(xSRenderModuleCaps& caps) override;
    xCImRenderer* CreateNewRenderer() override;
    bool GetTextureBufferFromVideoMemory(xCTexture& texture, void* buffer, xUInt32 size) override;
    bool TakeScreenShotToMemory(xCTVector<xUInt8>& pixels, xCUInt2& size) override;
    void RenderFullScreenQuad(xCUInt2 const& size, float depth) override;
    bool EdTryCompileShader(xCTStr<char> const& name, xCShaderCompileParamOut const& defines,
                            xCTBuffer<xCTStr<char> const> const& sources, bool flag) override;

private:
    xSRenderCall& _Record(char const* name, std::initializer_list<void const*> objects = {},
                          std::initializer_list<float> values = {});
    static unsigned long long _KeyOf(xCShaderVariant const& variant);

    xTParamReader m_pfParamReader;
    xTUniformFiller m_pfUniformFiller;
    std::vector<std::string> m_asUniforms;
    std::vector<xCShaderCompileParam> m_aFailedKeys;
    float m_fDepth = 0.0f;
};
} // namespace xRenderTest
