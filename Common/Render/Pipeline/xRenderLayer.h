// A render layer: one step of a render pipeline, with its name, its pipeline,
// its render target (none: the window's back buffer) kept sized to the view,
// and the output flag that makes the pipeline render it even when no other
// layer reads it. The node links the layer into its pipeline's render order.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Resources/xTexturePixelFormat.h"

class xCGfxView;
class xCRenderPipeline;
class xCTexture;
class xIMetaClass;

class xIRenderLayer : public xCTNodeListNode<xIRenderLayer>
{
    xMETA_ABSTRACT_CLASS(xIRenderLayer, xCNullClass, 0x048278CBu);

public:
    xIRenderLayer() = default;
    // A copy takes nothing from its source.
    xIRenderLayer(xIRenderLayer const&) : xIRenderLayer() {}
    xIRenderLayer& operator=(xIRenderLayer const&) = delete;
    // Leaves the render order it is still in.
    virtual ~xIRenderLayer();

    // The meta class registered for the layer's dynamic type, and its id.
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;

    // Lowers the levels of the layers this one reads below its own; the
    // levels are parallel to the pipeline's layers.
    virtual void ComputeOrdering(xCTBuffer<xIRenderLayer* const> const& layers, xCTBuffer<xUInt32> const& levels) const;
    virtual void _SetPipeline(xCRenderPipeline* pipeline) { m_pPipeline = pipeline; }
    virtual void AddedToPipeline() {}
    virtual void RemovingFromToPipeline() {}
    // Every frame, for every layer: keeps the target's size (a callback
    // first, else the size ratio; neither: the size stays).
    virtual void Update(xCRenderPipeline& pipeline, xCGfxView const& view);
    // Every frame, for every layer in render order, after all the updates
    // and before the first render: choices that need the whole frame known.
    virtual void PrepareFrame(xCRenderPipeline&, xCGfxView const&) {}
    virtual void Render(xCRenderPipeline& pipeline, xCGfxView const& view) = 0;
    virtual void PostRender(xCRenderPipeline&, xCGfxView const&) {}

    // For the frame, the layer whose target this one draws into (null: its
    // own): set by a later layer that would only pass the picture on.
    void SetDrawInto(xIRenderLayer* layer) { m_pDrawInto = layer; }
    xIRenderLayer* GetDrawInto() const { return m_pDrawInto; }
    xIRenderLayer& GrabDrawLayer() { return m_pDrawInto ? *m_pDrawInto : *this; }

    // A new dynamic target replaces the layer's: a fixed size, or the
    // view's size times a positive size ratio; count colour buffers of the
    // format, with or without a depth buffer.
    void CreateColorOnlyRt(xCUInt2 const& size, xSTexturePixelFormat::Type format, unsigned count);
    void CreateColorAndDepthRt(xCUInt2 const& size, xSTexturePixelFormat::Type format, unsigned count);
    void CreateColorOnlyRt(xCGfxView const& view, xSTexturePixelFormat::Type format, unsigned count);
    void CreateColorAndDepthRt(xCGfxView const& view, xSTexturePixelFormat::Type format, unsigned count);
    // Colour buffer i in formats[i], and a depth buffer.
    void CreateColorsAndDepthRt(xCGfxView const& view, xSTexturePixelFormat::Type const* formats, unsigned count);
    void CreateEmptyRt(xCGfxView const& view);
    // At the colour texture's size, on the two given textures.
    void CreateLinkedColorAndDepth(xCGfxView const& view, xCTexture& color, xCTexture& depth);
    // The view's size, scaled by a positive size ratio.
    xCUInt2 ComputeTargetSize(xCGfxView const& view) const;

    xCTResourcePtr<xCRenderTarget> const& GetRenderTarget() const { return m_pRenderTarget; }
    void SetRenderTarget(xCTResourcePtr<xCRenderTarget> const& target) { m_pRenderTarget = target; }
    // Receives the view's size and writes the target's.
    using xTSizeCall = xCTCall2<xCUInt2 const&, xCUInt2&>;
    void SetSizeCall(xTSizeCall const& call) { m_oSizeCall = call; }

    void SetName(xCTStr<char> const& name) { m_sName = name; }
    xCTString<char> const& GetName() const { return m_sName; }
    xCRenderPipeline* GetPipeline() const { return m_pPipeline; }

    bool IsOutput() const { return m_bOutput; }
    void SetOutput(bool output) { m_bOutput = output; }

    // When positive, the layer's target follows the view's size times this.
    float GetSizeRatio() const { return m_fSizeRatio; }
    void SetSizeRatio(float ratio) { m_fSizeRatio = ratio; }
    bool GetRoundUp() const { return m_bRoundUp; }
    void SetRoundUp(bool roundUp) { m_bRoundUp = roundUp; }

    void* GetUserData() const { return m_pUserData; }
    void SetUserData(void* userData) { m_pUserData = userData; }

private:
    // A fresh target of that size, locked while build fills it.
    template <class F>
    void _CreateRt(xCUInt2 const& size, F&& build);

    xCTResourcePtr<xCRenderTarget> m_pRenderTarget;
    float m_fSizeRatio = 0.0f;
    bool m_bRoundUp = false;
    xTSizeCall m_oSizeCall;
    bool m_bOutput = false;
    xCRenderPipeline* m_pPipeline = nullptr;
    xIRenderLayer* m_pDrawInto = nullptr;
    void* m_pUserData = nullptr;
    xCTString<char> m_sName;
};
