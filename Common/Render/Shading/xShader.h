// The shader resource: named after a shader source file, never drawn with
// itself. It keeps its variants in a table sorted by variant key and
// creates a variant the first time a key is asked for.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Render/Shading/xShaderCompileParam.h"
#include "Common/Render/Shading/xShaderVariant.h"

class xCMetaClass;
class xCResourceRef;
class xCRscRequest;

class xCShader : public xIResource
{
    xMETA_CLASS(xCShader, xIResource, 0x02637F6E);

public:
    // One variant of the table: the key it was asked for and the variant.
    struct xSVariantEntry
    {
        unsigned long long m_u64Key = 0;
        xCTResourcePtr<xCShaderVariant> m_pVariant;
    };

    static void StaticConstructor(xCMetaClass& meta);

    xCShader();
    ~xCShader() override;

    // The shader of the reference from the shader library; empty when the
    // library gives nothing.
    static xCTResourcePtr<xCShader> Request(xCResourceRef const& reference, xCRscRequest const& request);

    // The handle of the key's variant, made (and compiled) when the table
    // has none; valid until the table changes. A shader without archive
    // entry compiles every key as the default key.
    xCTResourcePtr<xCShaderVariant>& GetVariant(xCShaderCompileParam const& key) { return _GetVariant(key); }
    xCTResourcePtr<xCShaderVariant>& _GetVariant(xCShaderCompileParam const& key);
    // The key's variant when the table has one (none made), else null.
    xCShaderVariant* FindVariant(xCShaderCompileParam const& key) const;

    void ClearAllVariants();
    // Forgets the key's variant (its program goes once no handle holds it).
    void ReleaseVariant(xCShaderCompileParam const& key);
    // Every uniform of every variant reset and flagged.
    void SetAllVariantModified();
    xCTVector<xSVariantEntry> const& GetVariants() const { return m_voVariants; }

    void Unlock() override;
    void GetDependantResources(xCTVector<xCResourceRef>& references) override;
    bool Install() override;
    bool Uninstall() override;
    // The shader reads nothing itself: variants read the source when installed.
    bool LoadFromEntry() override;
    void LoadDefault() override;
    void Unload() override;
    bool UsesCooking() const override;
    bool LoadFromCooking(xCTStr<char> const& path) override;

    // Set by nothing in this build.
    static xCTCall1<xCShaderVariant&> s_oVariantCookCall;

private:
    // The index of the key's entry, or of the place it would take.
    unsigned _LowerBound(unsigned long long key) const;

    xCTVector<xSVariantEntry> m_voVariants;
};

extern xCTLibrary<xCShader> g_oShaderLibrary;

// Start-up function of the shader unit; does nothing either way.
void _xShaderAdditionnalRscDependencies(bool start);
