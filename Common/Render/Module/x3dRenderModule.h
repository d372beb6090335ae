// The render module of 3-D back ends: the base plus the per-draw transform,
// camera and fog parameters every 3-D shader receives.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Module/xRenderModule.h"

class xI3dRenderModule : public xIRenderModule
{
    xMETA_ABSTRACT_CLASS(xI3dRenderModule, xIRenderModule, 0x019E94E2);

public:
    xI3dRenderModule() = default;
    ~xI3dRenderModule() override = default;

    // LoadModuleResources and FreeModuleResources add the transform and
    // camera parameter sets once shader parameter sets exist.
    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    // The world, normal and projection transforms, the lights, the eye and
    // the fog of one draw.
    void ApplyPrimitiveParams(xCMaterial const& material, xCDrawPrimitiveEx const& primitive,
                              xCRenderContext const& context, xCRenderEffect& effect) override;
};
