// The parameter list of a material definition: owned definition parameters
// in list order, and the value exchange with a shader parameter set by name.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Render/Materials/xMaterialDefParam.h"

class xCShaderParamSet;

// True when the name starts with the shader user prefix "u_".
bool xIsShaderUserName(xCTStr<char> const& name);

class xCMaterialDefParamList : public xISerializable, public xIMaterialDefNotifiable
{
    xMETA_CLASS(xCMaterialDefParamList, xISerializable, 0x0C8DBCAB);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCMaterialDefParamList() = default;
    // Owns its parameters: never copied.
    xCMaterialDefParamList(xCMaterialDefParamList const&) = delete;
    xCMaterialDefParamList& operator=(xCMaterialDefParamList const&) = delete;
    ~xCMaterialDefParamList() override;

    // The parameters as object pointers; loading makes the list their owner.
    bool Serialize(xISerializer& serializer) override;
    void NotifyParamListChange() override;

    void CleanAllParams();
    // Exact, case-sensitive.
    xCMaterialDefParam* _FindParamDef(xCTStr<char> const& name) const;
    // Appends the parameter, which the list owns and is told by from now on.
    void AddParam(xCMaterialDefParam& param);

    // Empties the set, then gives it one shader parameter per definition
    // parameter, with its value. A second parameter of a name held under
    // another type is skipped, logged.
    void UpdateToParamSet(xCShaderParamSet& set) const;
    // Rebuilds the list from the set's parameters (all, or the user ones),
    // then takes their values.
    void UpdateFromParamSet(xCShaderParamSet const& set, bool all);
    // Each parameter of the same name and type takes the set's value; no
    // notification.
    void UpdateValuesFromParamSet(xCShaderParamSet const& set);

    xCTVector<xCMaterialDefParam*> const& GetParams() const { return m_vpParams; }
    xIMaterialDefNotifiable* GetOwner() const { return m_pOwner; }
    void SetOwner(xIMaterialDefNotifiable* owner) { m_pOwner = owner; }

private:
    xCTVector<xCMaterialDefParam*> m_vpParams;
    // Not owned.
    xIMaterialDefNotifiable* m_pOwner = nullptr;
};
