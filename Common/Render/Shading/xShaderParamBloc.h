// Shader parameter blocs: a group of parameters defined once (the
// definition, registered with the bloc manager) and instantiated per
// parameter set (the bloc values).
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Memory/xRefCountObject.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Render/Shading/xShaderParamSet.h"

class xCMetaClass;

class xCShaderParamBlocDef : public xISerializable
{
    xMETA_CLASS(xCShaderParamBlocDef, xISerializable, 0x0DCDD9F5);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCShaderParamBlocDef() = default;
    xCShaderParamBlocDef(xCShaderParamBlocDef const&) = delete;
    xCShaderParamBlocDef& operator=(xCShaderParamBlocDef const&) = delete;

    void Configure(xCTStr<char> const& name, unsigned int uid);
    void SetRegisterIndex(unsigned int index) { m_u32RegisterIndex = index; }

    // The embedded set of the bloc's parameters with their default values.
    bool Serialize(xISerializer& serializer) override;

    xCShaderParamSet& GrabParams() { return m_oParams; }
    xCShaderParamSet const& GetParams() const { return m_oParams; }
    xUInt32 GetUid() const { return m_u32Uid; }
    xUInt32 GetRegisterIndex() const { return m_u32RegisterIndex; }
    xCTString<char> const& GetName() const { return m_sName; }
    xCRefCountObject& GrabRefCount() { return m_oRefCount; }

private:
    // Through which bloc values may hold the definition.
    xCRefCountObject m_oRefCount;
    xCShaderParamSet m_oParams;
    xUInt32 m_u32Uid = 0;
    xUInt32 m_u32RegisterIndex = 0;
    xCTString<char> m_sName;
};

class xCShaderParamBlocValues : public xISerializable
{
    xMETA_CLASS(xCShaderParamBlocValues, xISerializable, 0x0DCDD9F6);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCShaderParamBlocValues() = default;
    xCShaderParamBlocValues(xCShaderParamBlocValues const&) = delete;
    xCShaderParamBlocValues& operator=(xCShaderParamBlocValues const&) = delete;

    // Uid and register index of the definition, and copies of its parameters
    // in place of the ones held.
    void _SetDef(xCShaderParamBlocDef const& definition);
    // Opens the parameters for writing.
    xCShaderParamSet& LockSet();
    // Closes them; the stamp takes the render module's render counter.
    void UnlockSet();

    bool Serialize(xISerializer& serializer) override;

    xCShaderParamSet const& GetParams() const { return m_oParams; }
    xUInt32 GetUid() const { return m_u32Uid; }
    xUInt32 GetRegisterIndex() const { return m_u32RegisterIndex; }
    bool IsLocked() const { return m_bLocked; }
    xUInt32 GetUnlockStamp() const { return m_u32UnlockStamp; }
    // The definition an owner keeps with the values; null unless set.
    xCShaderParamBlocDef const* GetDefinition() const { return m_pDefinition; }
    void SetDefinition(xCShaderParamBlocDef const* definition) { m_pDefinition = definition; }

private:
    xCShaderParamBlocDef const* m_pDefinition = nullptr;
    xUInt32 m_u32Uid = 0;
    xCShaderParamSet m_oParams;
    bool m_bLocked = false;
    xUInt32 m_u32UnlockStamp = 0;
    xUInt32 m_u32RegisterIndex = 0;
};
