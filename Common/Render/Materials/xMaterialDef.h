// The material definition: the editing face of one material. It mirrors the
// material's render settings and lists the shader's user parameters, and
// pushes every change into the material it drives at once.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xTriBool.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Render/Materials/xMaterialDefParamList.h"

class xCMaterial;
class xCShader;
class xCTexture;
class xIShaderParam;

// Told after a definition rebuilt its parameter list.
class xIMaterialDefChangeListener
{
public:
    virtual void OnMaterialDefChanged() = 0;

protected:
    ~xIMaterialDefChangeListener() = default;
};

class xCMaterialDef : public xISerializable, public xIMaterialDefNotifiable
{
    xMETA_CLASS(xCMaterialDef, xISerializable, 0x040E5276);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCMaterialDef();
    // Drives one material: never copied.
    xCMaterialDef(xCMaterialDef const&) = delete;
    xCMaterialDef& operator=(xCMaterialDef const&) = delete;
    ~xCMaterialDef() override;

    // Version 1.12; fields a stored minor version lacks keep their values.
    bool Serialize(xISerializer& serializer) override;
    // Pushes the definition into the displayed material.
    void NotifyParamListChange() override;

    void UpdateMaterialFromDefinition() const;
    void UpdateDefinitionFromMaterial();
    // Made (a dynamic material given the definition) when there is none.
    xCTResourcePtr<xCMaterial>& GetDisplayedMaterial();
    void SetDisplayedMaterial(xCTResourcePtr<xCMaterial> const& material);
    // The parameters of the shader's source graph, or of its default variant
    // when the source is not a graph.
    void BuildCompleteShaderParamList(xCShader& shader);
    void UpdateParamListFromShader();
    bool Ui_ScanShaderParams();
    bool Ui_SetToMaterial();
    // An empty reference selects "shaders"/"u_Diffuse.px.xt"; parameters
    // shared with the former shader keep their values.
    void Ui_SetShaderRef(xCResourceRef const& reference);
    static xIShaderParam* FindShaderParam(xCTResourcePtr<xCShader> const& shader, xCTStr<char> const& name);
    // Writes the displayed material as a "*.mat.xt" file where the reference
    // points; false when the file cannot be written or the path leaves the
    // resource tree.
    bool SaveMaterialToDisk(xCResourceRef const& reference);

    void Ui_SetShowAllParams(bool value);
    void Ui_SetUsesTbnInput(bool value);
    void Ui_SetUsesVertexColor(bool value);
    void Ui_SetDoubleSided(bool value);
    void Ui_SetSelfIllum(bool value);
    void Ui_SetWireframe(bool value);
    void Ui_SetFogAllowed(bool value);
    void Ui_SetSpecExponentMul(float value);
    void Ui_SetSpecIntensityMul(float value);
    // Each component: below 2 gives 1, 16 or more gives 16.
    void Ui_SetUvGridSize(xCUInt2 const& size);
    void Ui_SetAlphaMode(int mode);
    void Ui_SetTexCoord1Mode(int mode);
    void Ui_SetTexCoord2Mode(int mode);
    void Ui_SetCastsShadows(xCTriBool value);
    void Ui_SetReceivesShadows(xCTriBool value);
    void Ui_SetForceRenderPassName(xCTString<char> const& name);

    xCResourceRef const& GetShaderRef() const { return m_oShaderRef; }
    xCResourceRef const& GetTextureRef() const { return m_oTextureRef; }
    xCMaterialDefParamList& GrabParamList() { return m_oParamList; }
    xCMaterialDefParamList const& GetParamList() const { return m_oParamList; }
    xCTResourcePtr<xCMaterial> const& GetDisplayedMaterialHandle() const { return m_pDisplayedMaterial; }
    void SetChangeListener(xIMaterialDefChangeListener* listener) { m_pChangeListener = listener; }

    bool GetShowAllParams() const { return m_bShowAllParams; }
    bool GetUsesTbnInput() const { return m_bUsesTbnInput; }
    bool GetUsesVertexColor() const { return m_bUsesVertexColor; }
    bool GetDoubleSided() const { return m_bDoubleSided; }
    bool GetSelfIllum() const { return m_bSelfIllum; }
    bool GetWireframe() const { return m_bWireframe; }
    bool GetFogAllowed() const { return m_bFogAllowed; }
    float GetSpecExponentMul() const { return m_fSpecExponentMul; }
    float GetSpecIntensityMul() const { return m_fSpecIntensityMul; }
    xCUInt2 const& GetUvGridSize() const { return m_u2UvGridSize; }
    int GetAlphaMode() const { return m_iAlphaMode; }
    int GetTexCoord1Mode() const { return m_iTexCoord1Mode; }
    int GetTexCoord2Mode() const { return m_iTexCoord2Mode; }
    xCTriBool GetCastsShadows() const { return m_oCastsShadows; }
    xCTriBool GetReceivesShadows() const { return m_oReceivesShadows; }
    xCTString<char> const& GetForceRenderPassName() const { return m_sForceRenderPassName; }

private:
    // The shader's parameter list rebuilt, then the values exchanged with
    // the material's set.
    void _RebuildFromShaderOf(xCMaterial& material);
    void _NotifyChangeListener() const;

    // Stored, used by nothing else.
    xCTResourceRef<xCTexture> m_oTextureRef;
    xCTResourceRef<xCShader> m_oShaderRef;
    xCMaterialDefParamList m_oParamList;
    bool m_bShowAllParams = false;
    bool m_bUsesTbnInput = false;
    bool m_bUsesVertexColor = true;
    bool m_bDoubleSided = false;
    bool m_bSelfIllum = false;
    bool m_bWireframe = false;
    bool m_bFogAllowed = true;
    float m_fSpecExponentMul = 1.0f;
    float m_fSpecIntensityMul = 1.0f;
    xCUInt2 m_u2UvGridSize;
    int m_iAlphaMode = 0;
    int m_iTexCoord1Mode = 1;
    int m_iTexCoord2Mode = 1;
    xCTriBool m_oCastsShadows;
    xCTriBool m_oReceivesShadows;
    xCTString<char> m_sForceRenderPassName;
    xCTResourcePtr<xCMaterial> m_pDisplayedMaterial;
    // Not owned.
    xIMaterialDefChangeListener* m_pChangeListener = nullptr;
};
