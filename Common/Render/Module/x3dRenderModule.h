// The render module of 3-D back ends: the base plus the per-draw transform,
// camera and fog parameters every 3-D shader receives, and the set the
// draw's lights fill.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Shading/xShaderParamSet.h"

class xCMatrix4ShaderParam;
class xCVec2ShaderParam;
class xCVec3ShaderParam;
class xCVec4ShaderParam;

class xI3dRenderModule : public xIRenderModule
{
    xMETA_ABSTRACT_CLASS(xI3dRenderModule, xIRenderModule, 0x019E94E2);

public:
    xI3dRenderModule() = default;
    ~xI3dRenderModule() override = default;

    // The base's resources, then "world", "normalWorld" and "modelViewProj"
    // in the transform set and "viewPos", "f2FogNearInvRange" and
    // "f4FogColor" in the camera set.
    void LoadModuleResources() override;
    // Empties the three sets first, then the base's.
    void FreeModuleResources() override;
    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    // The world, normal and projection transforms, the lights, the eye and
    // the fog of one draw, then the override's parameters; nothing for a
    // material without shader.
    void ApplyPrimitiveParams(xCMaterial const& material, xCDrawPrimitiveEx const& primitive,
                              xCRenderContext const& context, xCRenderEffect& effect) override;

    xCShaderParamSet const& GetTransformParams() const { return m_oTransformParams; }
    xCShaderParamSet const& GetCameraParams() const { return m_oCameraParams; }
    xCShaderParamSet const& GetLightsParams() const { return m_oLightsParams; }

private:
    xCShaderParamSet m_oTransformParams;
    xCShaderParamSet m_oCameraParams;
    xCShaderParamSet m_oLightsParams;
    xCMatrix4ShaderParam* m_pWorld = nullptr;
    xCMatrix4ShaderParam* m_pNormalWorld = nullptr;
    xCMatrix4ShaderParam* m_pModelViewProj = nullptr;
    xCVec3ShaderParam* m_pViewPos = nullptr;
    xCVec2ShaderParam* m_pFogNearInvRange = nullptr;
    xCVec4ShaderParam* m_pFogColor = nullptr;
};
