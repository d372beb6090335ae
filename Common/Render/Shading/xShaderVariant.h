// A shader variant: the program compiled from a shader's source for one
// variant key, with the uniforms the back end found in it. Variants are
// dynamic resources of their own library; the editor's use lists record
// which keys of a shader are known to be used.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Render/Shading/xShaderCompileParam.h"
#include "Common/Render/Shading/xShaderParamSet.h"

class xCMetaClass;
class xCShader;

class xCShaderVariant : public xIResource
{
    xMETA_CLASS(xCShaderVariant, xIResource, 0x02638B9F);

public:
    // The folder of the use lists, under the resource root.
    static constexpr char const* c_szShaderUseFolder = "_ShaderUse/";
    static constexpr char const* c_szShaderUseExtension = ".ShaderUse";

    static void StaticConstructor(xCMetaClass& meta);

    xCShaderVariant();
    ~xCShaderVariant() override;

    // A new dynamic variant of the shader for the key, installed when its
    // lock is released; empty when the library gives none.
    static xCTResourcePtr<xCShaderVariant> Request(xCShader& shader, xCShaderCompileParam const& key);

    // Installs; a failure is retried with lower shadow qualities while the
    // key has a shadow bit, and the last failure leaves the default state.
    void Unlock() override;
    bool ReinstallAfterHardwareContextRestored() override;
    // Nothing to compile without a shader.
    bool Install() override;
    bool Uninstall() override;
    bool LoadFromEntry() override;
    void LoadDefault() override;
    void Unload() override;
    bool UsesCooking() const override;
    bool LoadFromCooking(xCTStr<char> const& path) override;

    xCShaderParamSet const& UiGetParams() const { return m_oUniforms; }
    // Filled by the back end when it installs the variant.
    xCShaderParamSet& GrabUniforms() { return m_oUniforms; }

    // The key the program is compiled with: lower than the asked one when a
    // shadow quality had to be given up.
    xCShaderCompileParam const& GetKey() const { return m_oKey; }
    void SetKey(xCShaderCompileParam const& key) { m_oKey = key; }
    xCShader* GetShader() const { return m_pShader; }
    void SetShader(xCShader* shader) { m_pShader = shader; }

    // The keys listed for the shader's file name in the use folder, in
    // listing order.
    static void GetShaderUseVariants(xCTStr<char> const& shaderPath, xCTVector<unsigned long long>& keys);
    // The source shader's keys listed again under the destination name
    // (with the normal-map bit under "-copyshaderaddnormal"); existing
    // entries are kept.
    static void ShaderVariantsUseCopy(xCTStr<char> const& sourcePath, xCTStr<char> const& destinationName);

private:
    xCShaderParamSet m_oUniforms;
    xCShaderCompileParam m_oKey;
    xCShader* m_pShader;
};

extern xCTLibrary<xCShaderVariant> g_oShaderVariantLibrary;
