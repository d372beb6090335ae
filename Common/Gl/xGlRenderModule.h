// The GL ES render module's shading-language-free side: GL strings and
// capabilities, textures, cube maps, render targets and views, mesh buffers,
// render states through the state cache, clearing, the UI pass, screenshots
// and the (empty) queries. It initialises late, once the EGL context exists.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Render/Module/x3dRenderModule.h"
#include "Common/Render/Module/xRenderModuleCaps.h"

class xCGlTexture;
class xCGlMeshBuffer;

class xIGlRenderModule : public xI3dRenderModule
{
    xMETA_ABSTRACT_CLASS(xIGlRenderModule, xI3dRenderModule, 0x019EBC50);

public:
    static constexpr xUInt32 c_uDefaultQueryMaxWait = 10000;

    xIGlRenderModule();
    ~xIGlRenderModule() override;

    // "Render" QueryMaxWaitMicroSec and EnableGpuTiming; absent keys keep the current values.
    void ConfigFileModified() override;
    // The GL strings, "Render" QueryMaxWaitMicroSec, then the 3-D base.
    void InitializeModule() override;
    xCTStr<char> GetName() const override;
    // The module needs the EGL context: the engine initialises it in its graphics start-up.
    bool _HackLoadAfter() override { return true; }
    xIMetaClass* GetMetaClass() const override = 0;
    xUInt32 GetClassId() const override = 0;
    void HardwareContextLost() override;
    void HardwareContextRestored() override;

    bool InstallTexture(xCTexture& texture) override;
    bool UninstallTexture(xCTexture& texture) override;
    bool InstallCubeMapTexture(xCCubeMapTexture& texture) override;
    bool UninstallCubeMapTexture(xCCubeMapTexture& texture) override;
    bool InstallMeshBuffer(xCMeshBuffer& buffer) override;
    bool UninstallMeshBuffer(xCMeshBuffer& buffer) override;
    bool InstallRenderTarget(xCRenderTarget& target) override;
    bool UninstallRenderTarget(xCRenderTarget& target) override;
    bool InstallGfxView(xCGfxView& view) override;
    bool UninstallGfxView(xCGfxView& view) override;

    void BeginRenderingUiOnView(xCUInt2 const& size) override;
    void EndRenderingUiOnView() override;
    // No GPU queries: the value is 0 and the state 4.
    void BeginQuery(xCRenderQueryParams& query, bool flag) override;
    void EndQuery(xCRenderQueryParams& query) override;
    bool IsQueryReady(xCRenderQueryParams& query) override;
    xUInt32 GetQueryValue(xCRenderQueryParams& query) override;
    xUInt32 CancelQuery(xCRenderQueryParams& query) override;

    void SetRenderTarget(xCRenderTarget* target) override;
    void ApplyMaterial(xCMaterial const& material, xCRenderEffect& effect) override;
    void UnApplyMaterial(xCMaterial const& material) override;
    void ApplyRenderStates(xCRenderStates const& states) override;
    void PolygonOffsetFill(float factor, float units) override;
    // GL ES 2.0 reads no depth back: a pass of its own draws the depth
    // texel, packed into four bytes, into a 1 x 1 target and reads that.
    // The depth stays 1 (the far plane) for a target without a depth
    // texture, a pixel outside it, or a program that does not build.
    void ReadRenderTargetDepth(xCRenderTarget const& target, xCUInt2 const& pixel, float& depth) override;
    void Clear(xCColor const& color, bool clearColor, bool clearDepth, bool clearStencil) override;
    void PrepareRender(xIRenderLayer& layer, xCGfxView& view) override;
    void FillCaps(xSRenderModuleCaps& caps) override;
    void AppendFeed(xIInfoFeedParam& param) const override;
    // The GL immediate-mode renderer (xGlImRenderer.h).
    xCImRenderer* CreateNewRenderer() override;
    // The window's pixels, top row first, in RGB.
    bool TakeScreenShotToMemory(xCTVector<xUInt8>& pixels, xCUInt2& size) override;

    // Free video memory in kilobytes, from the memory extensions; false without them.
    virtual bool GetAvailableVideoMemory(xUInt32& kilobytes) const;

    // The size of the window's own framebuffer (the main view), for SetRenderTarget(null).
    void SetWindowSize(xCUInt2 const& size) { m_u2WindowSize = size; }
    xCUInt2 const& GetWindowSize() const { return m_u2WindowSize; }
    xCRenderTarget* GetCurrentRenderTarget() const { return m_pCurrentRt; }
    xUInt32 GetQueryMaxWait() const { return m_u32QueryMaxWait; }
    bool IsGpuTimingEnabled() const { return m_bGpuTiming; }
    bool IsBinaryCacheEnabled() const { return m_bBinaryCacheEnabled; }
    xCTString<char> const& GetRendererText() const { return m_sRenderer; }
    // GL_RENDERER.
    xCTStr<char> GetRendererName() const override { return m_sRenderer; }
    xCTString<char> const& GetVendorText() const { return m_sVendor; }
    xCTString<char> const& GetVersionText() const { return m_sVersion; }

    // The GL record of a texture, or null.
    static xCGlTexture* GetGlTexture(xCTexture const& texture);
    static xCGlMeshBuffer* GetGlMeshBuffer(xCMeshBuffer const& buffer);
    // The GL name to bind for a texture: 0 without a record. A render target's
    // texture gets its storage here, at its first use after an install.
    static xUInt32 GetGlTextureName(xCTexture const* texture);

    // The first time a context is current: the state cache is reset and initialised.
    static void InitStatesForNewContext();

protected:
    bool _HasExtension(char const* name) const;

    xSRenderModuleCaps m_oCaps;
    xUInt32 m_u32QueryMaxWait = c_uDefaultQueryMaxWait;
    bool m_bGpuTiming = false;
    bool m_bBinaryCacheEnabled = false;
    xCTString<char> m_sRenderer;
    xCTString<char> m_sVendor;
    xCTString<char> m_sVersion;
    xCUInt2 m_u2WindowSize;
    xCRenderTarget* m_pCurrentRt = nullptr;

private:
    // The depth read-back's program and 1 x 1 target, made at the first read.
    bool _PrepareDepthReader();
    void _ForgetDepthReader(bool deleteNames);
    xUInt32 m_u32DepthReadProgram = 0;
    xInt32 m_i32DepthReadPosition = -1;
    xInt32 m_i32DepthReadTexture = -1;
    xInt32 m_i32DepthReadUv = -1;
    xUInt32 m_u32DepthReadFramebuffer = 0;
    xUInt32 m_u32DepthReadColor = 0;
    bool m_bDepthReaderFailed = false;
};
