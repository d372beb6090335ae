// The advanced lens-flare element: a quad that slides along the line from
// the screen centre through the projected source as the view turns, faded
// by the emission and incidence angles.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Lights/xLensFlareRsRuntime.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Curves/xRamp.h"
#include "Common/Math/Values/xVec2.h"

class xISerializer;

class xCAdvancedLensRenderQuadParam
{
    xMETA_CLASS(xCAdvancedLensRenderQuadParam, xCNullClass, 0x0000D3D7u);

public:
    // The version of the stored form.
    static constexpr xUInt32 c_u32Version = 5;

    static void StaticConstructor(xCMetaClass& meta);

    xCAdvancedLensRenderQuadParam();
    xCAdvancedLensRenderQuadParam(xCAdvancedLensRenderQuadParam const& other);
    xCAdvancedLensRenderQuadParam& operator=(xCAdvancedLensRenderQuadParam const& other);
    virtual ~xCAdvancedLensRenderQuadParam();
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const { return c_u32MetaClassId; }

    // Its own version (written as 5), then the fields of that version; a
    // version above 5 is logged and leaves the defaults. Values out of their
    // ranges are clamped after reading.
    bool Serialize(xISerializer& serializer, char const* name);

    // Steps 2 to 10 of the element: appends one quad, or nothing.
    void BuildMesh(xSTriangleMesh& mesh, xCMatrix4 const& viewProj, xCCamera const& camera, float aspect,
                   xSLensFlareEmissionParam const& param, bool unused) const;

    xCResourceRef const& GetMaterialRef() const { return m_oMaterialRef; }
    xCResourceRef const& GetTextureRef() const { return m_oTextureRef; }
    void SetMaterialRef(xCResourceRef const& reference);
    void SetTextureRef(xCResourceRef const& reference);
    xCTResourcePtr<xCMaterial> const& GetMaterial() const { return m_pMaterial; }
    xCTResourcePtr<xCTexture> const& GetTexture() const { return m_pTexture; }
    // Loaded handles given directly (the references stay).
    void SetLoadedMaterialAndTexture(xCTResourcePtr<xCMaterial> const& material,
                                     xCTResourcePtr<xCTexture> const& texture);
    // Every ranged field into its range (NaN to its default).
    void ClampValues();

    float m_fImageRotation = 0.0f;
    float m_fRotationOffset = 0.0f;
    float m_fDispersal = 1.0f;
    float m_fScreenHalfHeight = 0.2f;
    float m_fWidthHeightRatio = 1.0f;
    float m_fEmissionAngleMax;
    xCFloatRamp m_oEmissionAngleIntensity;
    float m_fIncidenceAngleMax;
    xCFloatRamp m_oIncidenceAngleIntensity;
    xCColor m_cColor = xCColor(1.0f, 1.0f, 1.0f, 1.0f);
    xCVec2 m_v2TextureClamp = xCVec2(1.0f, 1.0f);

private:
    void _LoadResources();

    xCResourceRef m_oMaterialRef;
    xCResourceRef m_oTextureRef;
    xCTResourcePtr<xCMaterial> m_pMaterial;
    xCTResourcePtr<xCTexture> m_pTexture;
};

class xCAdvancedLensFlareSettings : public xILensFlareRsSettings
{
    xMETA_CLASS(xCAdvancedLensFlareSettings, xILensFlareRsSettings, 0x04BEBF2Eu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    xIMetaClass* GetRuntimeClass() const override;

    xCAdvancedLensRenderQuadParam m_oParam;
};

class xCAdvancedLensFlareRuntime : public xILensFlareRsRuntime
{
    xMETA_CLASS(xCAdvancedLensFlareRuntime, xILensFlareRsRuntime, 0x04BEBF2Du);

public:
    // Takes the quad parameters' material and texture.
    void OnSettingsChanged() override;
    void BuildMesh(xSTriangleMesh& mesh, xCMatrix4 const& viewProj, xCCamera const& camera, float aspect,
                   xCTResourcePtr<xCRenderTarget> const& depth, bool depthTest) const override;
};
