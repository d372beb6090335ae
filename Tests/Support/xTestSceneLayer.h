// The "scene" view layer that tests and benchmarks draw through: an output
// layer of the pipeline, rendering through the camera set at the eye and
// looking at the origin, with the default passes when asked.
#pragma once

#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"

// "Opaque", "Transparent", "Additive" and the debug pass.
inline void xTestAddDefaultPasses(xCViewRenderLayer& layer)
{
    layer.AddDefaultOpaquePass();
    layer.AddDefaultTransparentPass();
    layer.AddDefaultAdditivePass();
    layer.AddDefaultImRenderOpaquePass();
}

inline xCViewRenderLayer& xTestAddSceneLayer(xCRenderPipeline& pipeline, xCCamera& camera, xCVec3 const& eye,
                                             bool defaultPasses)
{
    camera.SetPos(eye);
    camera.SetLookAt(xCVec3(0.0f, 0.0f, 0.0f), true);
    xCViewRenderLayer* const pScene = new xCViewRenderLayer();
    pScene->SetName("scene"_xs);
    pScene->SetOutput(true);
    pScene->SetCamera(&camera);
    if (defaultPasses)
        xTestAddDefaultPasses(*pScene);
    pipeline.AddLayer(*pScene);
    return *pScene;
}
