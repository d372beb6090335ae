// The material resource: the shader that draws a surface, the parameters
// it reads and the fixed-function state that goes with it. Materials live
// in one library and load from "*.mat.xt" text files; setters between Lock
// and Unlock mark what changed, and Unlock reinstalls an installed one.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xTriBool.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderParamSet.h"
#include "Common/Render/Shading/xShaderParamSetEx.h"

class xCArchiveEntry;
class xCGfxId;
class xCMetaClass;
class xCRenderPass;
class xCRenderPipeline;
class xCShaderCompileParam;

struct xSFaceCulling
{
    enum EType : xUInt32
    {
        eNone = 0,
        eFront = 1,
        eBack = 2
    };
};

class xCMaterial : public xIResource
{
    xMETA_CLASS(xCMaterial, xIResource, 0x000016BEu);

public:
    struct AlphaMode
    {
        // 3 is not used: a stored 3 loads as Opaque.
        enum Type : xUInt32
        {
            Opaque = 0,
            Binary = 1,
            Blend = 2,
            Additive = 4
        };
    };
    struct TexCoordMode
    {
        enum Type : xUInt32
        {
            None = 0,
            Mesh = 1,
            Screen = 2
        };
    };
    // Change flags, set only when a value changes (the shader always).
    enum : xUInt32
    {
        eCastsShadowsChanged = 0x02,
        eShaderChanged = 0x08,
        eFaceCullingChanged = 0x20,
        eAlphaModeChanged = 0x40,
        eReceivesShadowChanged = 0x80,
        eTexCoordModeChanged = 0x100
    };
    static constexpr xUInt16 c_uVersionMinor = 17;
    static constexpr unsigned c_uTexCoordChannels = 4;

    static void StaticConstructor(xCMetaClass& meta);

    xCMaterial();
    ~xCMaterial() override;

    // The library's material of the reference.
    static xCTResourcePtr<xCMaterial> Request(xCResourceRef const& reference, xCRscRequest const& request);
    // A new dynamic material holding a copy of the referenced one's values.
    static xCTResourcePtr<xCMaterial> RequestClone(xCResourceRef const& reference, xCRscRequest const& request);
    // Reloads every loaded material of the library.
    static void _ReInstanciateAllMaterials();

    static xCTStr<char> GetAlphaModeLabel(xUInt32 mode);
    static xCTStr<char> GetTexCoordModeLabel(xUInt32 mode);

    bool Serialize(xISerializer& serializer) override;
    void Lock() override;
    void InvalidateAllLockFlags() override;
    void Unlock() override;
    void GetDependantResources(xCTVector<xCResourceRef>& references) override;
    bool Install() override;
    bool Uninstall() override;
    // Reads the entry's text file, root object "Material".
    bool LoadFromEntry() override;
    // The purple emissive material, casting and receiving no shadow.
    void LoadDefault() override;
    void Unload() override;
    bool UsesCooking() const override { return true; }
    // The binary form.
    bool LoadFromCooking(xCTStr<char> const& path) override;
    // No shader, no parameters.
    void Clear();

    xCMaterial& SetFaceCulling(xSFaceCulling::EType culling);
    xCMaterial& SetAlphaMode(AlphaMode::Type mode);
    xCMaterial& SetTexCoordMode(TexCoordMode::Type mode, unsigned channel);
    xCMaterial& SetCastsShadows(xCTriBool value);
    xCMaterial& SetReceivesShadow(xCTriBool value);
    // The reference's shader, with a fresh parameter set; nothing when the
    // reference is the current one. No change flag.
    void SetShaderRef(xCResourceRef const& reference);
    // The render module's file of the name in the archive "shaders".
    void SetShaderName(xCTStr<char> const& name);

    // Whether the shader's variant of the key has a uniform of the id;
    // false without a shader. A variant made for the question is not kept.
    bool IsParameterPresentInShader(xCGfxId const& id, xCShaderCompileParam const& key) const;
    // The loaded shader's archive entry, or null.
    xCArchiveEntry* GetShaderEntry() const;

    // The pass of the forced name in the pipeline, kept while the pipeline
    // stays as it was; null for an empty name (no search).
    xCRenderPass* GetForceRenderPass(xCRenderPipeline const& pipeline);
    // Non-zero, and nothing changed, when the name is the current one.
    int SetForceRenderPassName(xCTStr<char> const& name);
    xCTString<char> const& GetForceRenderPassName() const { return m_sForceRenderPassName; }

    // Every texture parameter's texture clamped to its edge.
    void SetAllTextureClampModeEdge();

    xUInt32 GetChangeFlags() const { return m_u32ChangeFlags; }
    xSFaceCulling::EType GetFaceCulling() const { return m_eFaceCulling; }
    AlphaMode::Type GetAlphaMode() const { return m_eAlphaMode; }
    TexCoordMode::Type GetTexCoordMode(unsigned channel) const { return m_aeTexCoordModes[channel & 3u]; }
    xCTriBool GetCastsShadows() const { return m_oCastsShadows; }
    xCTriBool GetReceivesShadow() const { return m_oReceivesShadow; }
    xCResourceRef const& GetShaderRef() const { return m_oShaderRef; }
    xCShader* GetShader() const { return m_pShader.Get(); }
    xCShaderParamSet& GrabParams() { return m_oParams; }
    xCShaderParamSet const& GetParams() const { return m_oParams; }

    xCResourceRef const& UiGetShader() const { return m_oShaderRef; }
    float GetSpecExponentMul() const { return m_fSpecExponentMul; }
    void UiSetSpecExponentMul(float value);
    float GetSpecIntensityMul() const { return m_fSpecIntensityMul; }
    void UiSetSpecIntensityMul(float value);
    int UiGetFaceCulling() const { return int(m_eFaceCulling); }
    // 0 to 2; no change flag.
    void UiSetFaceCulling(int culling);

    xCUInt2 const& GetUvGridSize() const { return m_u2UvGridSize; }
    void SetUvGridSize(xCUInt2 const& size) { m_u2UvGridSize = size; }
    void SetSpecMultipliers(float exponent, float intensity)
    {
        m_fSpecExponentMul = exponent;
        m_fSpecIntensityMul = intensity;
    }

    bool m_bSelfIlluminated = false;
    bool m_bWireframe = false;
    bool m_bFogAllowed = true;
    bool m_bUsesTbnInput = false;
    bool m_bUsesVertexColor = true;

    // Applied by the render module after every material.
    static xCShaderParamSetEx ms_oGlobalParams;

private:
    // The shader of the reference, through the shader library.
    void _RequestShader();
    bool _SerializeOldFields(xISerializer& serializer, xUInt32 minor, xCTString<char>& oldPixelShader);
    // Old shader names and paths into the current reference form.
    void _RepairShaderRef(xUInt32 minor, xCTString<char>& oldPixelShader);
    // Out-of-range stored values back to defined ones.
    void _RepairLoadedValues();

    xUInt32 m_u32ChangeFlags = 0;
    xCRenderPass* m_pForcedPass = nullptr;
    // The stamp of the pipeline the pass was found in.
    xUInt32 m_u32ForcedPassStamp = 0;
    float m_fSpecExponentMul = 1.0f;
    float m_fSpecIntensityMul = 1.0f;
    xCUInt2 m_u2UvGridSize;
    xSFaceCulling::EType m_eFaceCulling = xSFaceCulling::eBack;
    AlphaMode::Type m_eAlphaMode = AlphaMode::Opaque;
    TexCoordMode::Type m_aeTexCoordModes[c_uTexCoordChannels] = {TexCoordMode::Mesh, TexCoordMode::None,
                                                                 TexCoordMode::None, TexCoordMode::None};
    xCResourceRef m_oShaderRef;
    xCTResourcePtr<xCShader> m_pShader;
    xCShaderParamSet m_oParams;
    xCTriBool m_oCastsShadows;
    xCTriBool m_oReceivesShadow;
    xCTString<char> m_sForceRenderPassName;
};

extern xCTLibrary<xCMaterial> g_oMaterialLibrary;
