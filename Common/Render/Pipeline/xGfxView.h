// A view: the resource that gives a render pipeline its pixel size. The view
// owns its pipeline; the platform engine marks the main render window's view.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Math/Values/xUInt2.h"

class xCMetaClass;
class xCRenderPipeline;

class xCGfxView : public xIResource
{
    xMETA_CLASS(xCGfxView, xIResource, 0x000016B9u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGfxView();
    // Destroys the pipeline.
    ~xCGfxView() override;

    // Takes the pipeline (null: none), destroying the previous one.
    void SetRenderPipeline(xCRenderPipeline* pipeline);
    xCRenderPipeline* GetRenderPipeline() const { return m_pRenderPipeline; }

    // Nothing when the size is the current one.
    void SetSize(xCUInt2 const& size);
    xCUInt2 const& GetSize() const { return m_u2PixelSize; }
    // Height divided by width.
    float GetRatio() const { return float(m_u2PixelSize.m_uY) / float(m_u2PixelSize.m_uX); }

    bool IsMainWindowView() const { return m_bMainWindowView; }
    void SetMainWindowView(bool main) { m_bMainWindowView = main; }

private:
    // Stored with the view; nothing reads it.
    [[maybe_unused]] bool m_bUnused = false;
    bool m_bMainWindowView = false;
    xCRenderPipeline* m_pRenderPipeline = nullptr;
    xCUInt2 m_u2PixelSize;
};

extern xCTLibrary<xCGfxView> g_oGfxViewLibrary;
