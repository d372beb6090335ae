// The mesh renderer: every living particle drawn as an instance of a
// geometry, placed by its position, velocity, rotation and size, with an
// optional material override per particle that carries its colour, life and
// size to the shader. Many plain single-mesh particles merge into one mesh.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Effects/Renderers/x3dParticleRenderer.h"
#include "Common/Game/Framework/xRsRuntimePool.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xTriBool.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Shading/xGfxId.h"

class xCFloatShaderParam;
class xCGeometry;
class xCMaterial;
class xCMaterialOverride;
class xCMeshBuffer;
class xCVec4ShaderParam;
class xCSerializationChangeInfo;

class xI3dMeshParticleRendererSettings : public xI3dParticleRendererSetting
{
    xMETA_CLASS(xI3dMeshParticleRendererSettings, xI3dParticleRendererSetting, 0x04BF64E0);

public:
    static constexpr unsigned c_uUserFlagCount = 4;

    static void StaticConstructor(xCMetaClass& meta);

    xI3dMeshParticleRendererSettings();
    ~xI3dMeshParticleRendererSettings() override;

    // By minor: geometry and orientation; axis and material (1); colour
    // name (2); user flags (3); life and size names and scaling (4).
    bool Serialize(xISerializer& serializer) override;
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    xIMetaClass* GetRuntimeClass() const override;

    xCResourceRef const& UiGetGeoRef() const { return m_oGeometryRef; }
    void UiSetGeoRef(xCResourceRef const& reference);
    xCResourceRef const& UiGetMatOverrideRef() const { return m_oMaterialRef; }
    void UiSetMatOverrideRef(xCResourceRef const& reference);
    bool GetOrientWithSpeed() const { return m_bOrientWithSpeed; }
    void UiSetOrientWithSpeed(bool orient);
    bool GetScaleWithSize() const { return m_bScaleWithSize; }
    void UiSetScaleWithSize(bool scale);
    xCVec3 const& GetRotationAxis() const { return m_v3RotationAxis; }
    void UiSetRotationAxis(xCVec3 const& axis);
    xCTString<char> const& GetMapColorToShader() const { return m_sColorParam; }
    void UiSetMapColorToShader(xCTString<char> const& name);
    xCTString<char> const& GetMapLifeToShader() const { return m_sLifeParam; }
    void UiSetMapLifeToShader(xCTString<char> const& name);
    xCTString<char> const& GetMapSizeToShader() const { return m_sSizeParam; }
    void UiSetMapSizeToShader(xCTString<char> const& name);
    void UiSetShaderUserFlags(xCTriBool const (&flags)[c_uUserFlagCount]);

    // Set in code (tests, tools): the loaded handles without references.
    void SetGeometry(xCTResourcePtr<xCGeometry> const& geometry);
    void SetMaterialOverride(xCTResourcePtr<xCMaterial> const& material);
    xCTResourcePtr<xCGeometry> const& GetGeometry() const { return m_pGeometry; }
    xCTResourcePtr<xCMaterial> const& GetMaterial() const { return m_pMaterial; }
    bool AreUserFlagsAllDefault() const;
    // Bit k for flag k set True.
    xUInt32 ComputeUserFlagWord() const;

    xCGfxId m_oColorParamId;
    xCGfxId m_oLifeParamId;
    xCGfxId m_oSizeParamId;
    xCTriBool m_aShaderUserFlag[c_uUserFlagCount];

private:
    void _LoadGeometry();
    void _LoadMaterial();

    xCResourceRef m_oGeometryRef;
    xCTResourcePtr<xCGeometry> m_pGeometry;
    bool m_bOrientWithSpeed = false;
    bool m_bScaleWithSize = false;
    xCVec3 m_v3RotationAxis{0.0f, 0.0f, 0.0f};
    xCResourceRef m_oMaterialRef;
    xCTResourcePtr<xCMaterial> m_pMaterial;
    xCTString<char> m_sColorParam;
    xCTString<char> m_sLifeParam;
    xCTString<char> m_sSizeParam;
};

class xI3dMeshParticleRenderer : public xI3dParticleRenderer
{
    xMETA_CLASS(xI3dMeshParticleRenderer, xI3dParticleRenderer, 0x04BF64E2);

public:
    xI3dMeshParticleRenderer();
    ~xI3dMeshParticleRenderer() override;

    // The base behaviour, then the setting's geometry.
    void OnSettingsChanged() override;
    bool Render(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node, xCParticlesEmitter3dObject& object) override;
    void Stop(bool immediate) override;
    void OnDeactivated() override { ClearAll(); }
    // The overrides and their parameters, and the merged mesh.
    void ClearAll();

    void SetGeometry(xCTResourcePtr<xCGeometry> const& geometry);
    xCTVector<xCMatrix4> const& GetMatrices() const { return m_vMatrices; }
    unsigned GetOverrideCount() const { return m_vpOverrides.GetCount(); }
    xCMaterialOverride const& GetOverride(unsigned index) const { return *m_vpOverrides[index]; }
    xCMeshBuffer* GetMergedMesh() const;
    xCBox3 const& GetMergedBounds() const { return m_oMergedBounds; }

private:
    xCTResourcePtr<xCGeometry> m_pGeometry;
    xCTVector<xCMatrix4> m_vMatrices;
    // Held apart: the parameter pointers point into them, and growing the
    // list must move none.
    xCTVector<xCMaterialOverride*> m_vpOverrides;
    xCTVector<xCVec4ShaderParam*> m_vpColorParams;
    xCTVector<xCFloatShaderParam*> m_vpLifeParams;
    xCTVector<xCFloatShaderParam*> m_vpSizeParams;
    xCTVector<xCBox3> m_vBounds;
    xCTResourcePtr<xCMeshBuffer> m_pMergedMesh;
    xCBox3 m_oMergedBounds = xCBox3::Inverted;
};

// Gives every mesh renderer it visits the geometry it was built with.
class xC3dMeshParticleRendererGeomTraverser : public xIRsRuntimeTraverser
{
public:
    explicit xC3dMeshParticleRendererGeomTraverser(xCTResourcePtr<xCGeometry> const& geometry);
    ~xC3dMeshParticleRendererGeomTraverser() override;
    bool Traverse(xIRsRuntime& runtime) override;

private:
    xCTResourcePtr<xCGeometry> m_pGeometry;
};
