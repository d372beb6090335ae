// A material override: what a placed object changes of one material slot
// (a forced pass, vertex and pixel parameters, another material) without
// touching the shared material.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Render/Shading/xShaderParamSet.h"

class xCMaterial;
class xCMetaClass;
class xCRenderPass;
class xIMetaClass;

class xCMaterialOverride
{
    xMETA_CLASS(xCMaterialOverride, xCNullClass, 0x02648B2F);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCMaterialOverride();
    xCMaterialOverride(xCMaterialOverride const&) = delete;
    xCMaterialOverride& operator=(xCMaterialOverride const&) = delete;
    virtual ~xCMaterialOverride();

    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;

    // Empties both parameter sets.
    void Clear();
    // No forced pass and no parameter; the override material plays no part.
    bool IsEmpty() const { return !m_pForcedPass && m_oVxParams.IsEmpty() && m_oPxParams.IsEmpty(); }
    bool IsNotEmpty() const { return !IsEmpty(); }

    // Read by no part of the renderer; the owner's.
    xUInt32 m_u32Word0 = 0;
    // Non-zero: the draw's key takes the first user shader feature.
    xUInt32 m_u32UserFeature = 0;
    xCRenderPass* m_pForcedPass = nullptr;
    xCShaderParamSet m_oVxParams;
    xCShaderParamSet m_oPxParams;
    xCTResourcePtr<xCMaterial> m_pMaterial;
};
