// The abstract render pass of full-screen work: named "PostFX", it draws
// nothing itself and keeps four resource handles for the pass kinds that
// derive from it.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Render/Pipeline/xRenderPass.h"

class xIResource;

class xCPostFxRenderPass : public xCRenderPass
{
public:
    // The size is not kept.
    explicit xCPostFxRenderPass(xCUInt2 const& size);
    // Releases the handles, last first.
    ~xCPostFxRenderPass() override;

    void Render() override {}

    xCTResourcePtr<xIResource>& GrabResource(unsigned index) { return m_apResources[index & 3u]; }

private:
    xCTResourcePtr<xIResource> m_apResources[4];
};
