// A view: the resource that gives a render pipeline its pixel size and, when
// drawn off screen, its render target. The view owns its pipeline; the
// platform engine marks the main render window's view.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Math/Values/xUInt2.h"

class xCMetaClass;
class xCRenderPipeline;
class xCRenderTarget;
class xCResourceRef;
class xCRscRequest;

class xCGfxView : public xIResource
{
    xMETA_CLASS(xCGfxView, xIResource, 0x000016B9u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // A view of the view library into a counted handle.
    static xCTResourcePtr<xCGfxView> Request(xCResourceRef const& reference, xCRscRequest const& request);

    xCGfxView();
    // Destroys the pipeline and releases the off-screen target.
    ~xCGfxView() override;

    // Through the render module; false without one.
    bool Install() override;
    bool Uninstall() override;
    // Installs again; then the resource's own reinstall.
    bool ReinstallAfterHardwareContextRestored() override;

    // Takes the pipeline (null: none), destroying the previous one.
    void SetRenderPipeline(xCRenderPipeline* pipeline);
    xCRenderPipeline* GetRenderPipeline() const { return m_pRenderPipeline; }

    // Nothing when the size is the current one; otherwise an off-screen
    // target follows the new size.
    void SetSize(xCUInt2 const& size);
    xCUInt2 const& GetSize() const { return m_u2PixelSize; }
    // Height divided by width.
    float GetRatio() const { return float(m_u2PixelSize.m_uY) / float(m_u2PixelSize.m_uX); }

    // A new dynamic target of the view's size in place of any previous one:
    // an RGBA8 colour texture and, with depth, a depth texture.
    void CreateOffScreenRt(bool withDepth);
    // Null unless the view is drawn off screen.
    xCTResourcePtr<xCRenderTarget> const& GetOffScreenRt() const { return m_hOffScreenRt; }
    bool HasOffScreenRt() const { return !m_hOffScreenRt.IsNull(); }

    bool IsMainWindowView() const { return m_bMainWindowView; }
    void SetMainWindowView(bool main) { m_bMainWindowView = main; }

private:
    // Stored with the view; nothing reads it.
    [[maybe_unused]] bool m_bUnused = false;
    bool m_bMainWindowView = false;
    xCRenderPipeline* m_pRenderPipeline = nullptr;
    xCTResourcePtr<xCRenderTarget> m_hOffScreenRt;
    xCUInt2 m_u2PixelSize;
};

extern xCTLibrary<xCGfxView> g_oGfxViewLibrary;
