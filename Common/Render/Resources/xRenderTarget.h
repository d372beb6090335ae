// The render target resource: a size, a colour texture and a depth texture
// that render layers draw into; the render module builds the back end's
// frame buffer on Install. Only one colour texture is supported: index 1 is
// the depth slot, indexes 2 and 3 stay empty.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Render/Resources/xTexture.h"

class xCGfxView;
class xCMetaClass;

class xCRenderTarget : public xIResource
{
    xMETA_CLASS(xCRenderTarget, xIResource, 0x0283040Cu);

public:
    static constexpr unsigned c_uTextureCount = 4;
    static constexpr unsigned c_uDepthIndex = 1;
    // Request bit that CreateDepth adds for the back end.
    static constexpr xUInt32 c_u32DepthRequestFlag = 0x400u;

    static void StaticConstructor(xCMetaClass& meta);

    xCRenderTarget();
    ~xCRenderTarget() override;

    static xCTResourcePtr<xCRenderTarget> Request(xCResourceRef const& reference, xCRscRequest const& request);

    // Stores the size and asks the back end for a new frame buffer.
    void Create(xCUInt2 const& size);
    // A new dynamic texture at the index (the default request when none is
    // given): render-target colour, no mips, the format, clamp to edge, the
    // target's size. Refused (logged) for an index of 4 or more.
    void CreateColor(xSTexturePixelFormat::Type format, unsigned index, xCRscRequest const* request = nullptr);
    // The same in the depth slot, render-target depth; the request gets
    // c_u32DepthRequestFlag when the flag is set.
    void CreateDepth(xSTexturePixelFormat::Type format, bool flag);
    void LinkColor(xCTResourcePtr<xCTexture> const& texture, unsigned index);
    void LinkColor(xCTexture& texture, unsigned index);
    void LinkDepth(xCTResourcePtr<xCTexture> const& texture);
    void LinkDepth(xCTexture& texture);
    // Under the texture's lock; nothing without a texture at the index.
    void ModifyColorClampMode(xSTextureUvClampMode::Type mode, unsigned index);

    // An empty handle for an index of 4 or more.
    xCTResourcePtr<xCTexture> const& GetColor(unsigned index) const;
    xCTResourcePtr<xCTexture> const& GetDepth() const { return m_apTextures[c_uDepthIndex]; }
    // 1 when colour 0 exists, else 0.
    unsigned GetColorCount() const { return m_apTextures[0].IsNull() ? 0u : 1u; }

    // False for the current size; otherwise resizes the target and its
    // textures (which drops their pixels).
    bool UpdateSizeIfNeeded(xCUInt2 const& size);
    // The view's size times the scale, truncated; with roundUp the size
    // first grows by the integer part of 1 ÷ scale − 1, so that no pixel of
    // the view is lost. False for a scale that is not above 0.
    bool UpdateSizeIfNeeded(xCGfxView const& view, float scale, bool roundUp);

    unsigned GetVideoMemorySize() const;

    void Unlock() override;
    bool ReinstallAfterHardwareContextRestored() override;
    bool Install() override;
    bool Uninstall() override;

    xCUInt2 const& GetSize() const { return m_u2Size; }
    bool GetNeedsCreation() const { return m_bNeedsCreation; }
    void SetNeedsCreation(bool needs) { m_bNeedsCreation = needs; }
    bool GetColorCreated() const { return m_bColorCreated; }
    bool GetDepthCreated() const { return m_bDepthCreated; }
    // The back end's frame buffer, written by the render module.
    xUInt32 GetGfxHandle() const { return m_u32GfxHandle; }
    void SetGfxHandle(xUInt32 handle) { m_u32GfxHandle = handle; }

private:
    bool _CheckIndex(unsigned index, char const* operation) const;
    // A new dynamic texture at the slot, of the kind and format, locked while it is set up.
    void _CreateTexture(unsigned index, xCTexture::EKind kind, xSTexturePixelFormat::Type format, xCRscRequest const& request);

    bool m_bNeedsCreation;
    bool m_bColorCreated;
    bool m_bDepthCreated;
    xUInt32 m_u32GfxHandle;
    xCUInt2 m_u2Size;
    xCTResourcePtr<xCTexture> m_apTextures[c_uTextureCount];
};

extern xCTLibrary<xCRenderTarget> g_oRenderTargetLibrary;
