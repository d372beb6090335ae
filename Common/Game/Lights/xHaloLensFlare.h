// The halo: a lens-flare element drawn as one quad around the projected
// source, its world radius driven by the emission's intensity and by how
// straight the source points at the camera.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Lights/xLensFlareRsRuntime.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Curves/xRamp.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"

class xCHaloLensFlareSettings : public xILensFlareRsSettings
{
    xMETA_CLASS(xCHaloLensFlareSettings, xILensFlareRsSettings, 0x07E5EA6Bu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCHaloLensFlareSettings();
    ~xCHaloLensFlareSettings() override;

    // Size, material, texture, colour, aspect, offset, rotation, then by
    // minor the intensity ramp, the texture clamp, the angle ramp; the
    // references load after reading.
    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    xIMetaClass* GetRuntimeClass() const override;

    // The game drives a flare this way; runtimes read the settings at every build.
    void SetSize(float size) { m_fSize = size; }
    void SetColor(xCColor const& color) { m_oColor = color; }
    // Intensity ramp at the intensity clamped to 0..1, times the size, times
    // the angle ramp at the angle value clamped to 0..1.
    // Inline: every halo asks it at every build.
    float GetDynamicSize(float intensity, float angle) const
    {
        return m_oIntensityToRadius.EvalAt(_Clamp01(intensity)) * m_fSize * m_oAngleToRadius.EvalAt(_Clamp01(angle));
    }
    static float _Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

    xCResourceRef const& GetMaterialRef() const { return m_oMaterialRef; }
    xCResourceRef const& GetTextureRef() const { return m_oTextureRef; }
    void SetMaterialRef(xCResourceRef const& reference);
    void SetTextureRef(xCResourceRef const& reference);
    xCTResourcePtr<xCMaterial> const& GetMaterial() const { return m_pMaterial; }
    xCTResourcePtr<xCTexture> const& GetTexture() const { return m_pTexture; }
    // Loaded handles given directly (the references stay); runtimes take
    // them at their next settings change.
    void SetLoadedMaterialAndTexture(xCTResourcePtr<xCMaterial> const& material,
                                     xCTResourcePtr<xCTexture> const& texture);

    float m_fSize = 1.0f;
    float m_fAspectRatio = 1.0f;
    xCColor m_oColor = xCColor(1.0f, 1.0f, 1.0f, 1.0f);
    xCVec3 m_v3WorldOffset = xCVec3(0.0f, 0.0f, 0.0f);
    float m_fRotation = 0.0f;
    xCFloatRamp m_oIntensityToRadius;
    xCFloatRamp m_oAngleToRadius;
    xCVec2 m_v2TextureClamp = xCVec2(1.0f, 1.0f);

private:
    void _LoadResources();

    xCResourceRef m_oMaterialRef;
    xCResourceRef m_oTextureRef;
    xCTResourcePtr<xCMaterial> m_pMaterial;
    xCTResourcePtr<xCTexture> m_pTexture;
};

class xCHaloLensFlareRuntime : public xILensFlareRsRuntime
{
    xMETA_CLASS(xCHaloLensFlareRuntime, xILensFlareRsRuntime, 0x07E5EAC4u);

public:
    // Builds in runs: a batch's halos one after the other in one call.
    xCHaloLensFlareRuntime();
    // Takes the settings' material and texture.
    void OnSettingsChanged() override;
    // Final: the run builder stands for it.
    void BuildMesh(xSTriangleMesh& mesh, xCMatrix4 const& viewProj, xCCamera const& camera, float aspect,
                   xCTResourcePtr<xCRenderTarget> const& depth, bool depthTest) const final;
    // The run builder: the halos from first on, as their BuildMesh would.
    static xILensRenderQuad const* _BuildRun(xILensRenderQuad const& first, xSTriangleMesh& mesh,
                                             xCMatrix4 const& viewProj, xCCamera const& camera, float aspect,
                                             xCTResourcePtr<xCRenderTarget> const& depth, bool depthTest);

    // The halo of settings for these parameters (those of the emission step).
    static void BuildHalo(xCHaloLensFlareSettings const& settings, xSLensFlareEmissionParam const& param,
                          xSTriangleMesh& mesh, xCMatrix4 const& viewProj, xCCamera const& camera, float aspect,
                          xCTResourcePtr<xCRenderTarget> const& depth, bool depthTest,
                          xILensFlareRsRuntime const& occlusion);
};
