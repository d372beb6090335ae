// Script parameters: one named, typed value a script component keeps for a
// member variable of its script (an integer, a float, a text or an object
// reference). With the override flag set, the value replaces the script's
// own initial value of that member.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Strings/xString.h"

class xCGameObject;

// Registered under the name "Script parameter", which class tables of
// stored files hold: the identity is written by hand.
class xIScriptParameter : public xISerializable
{
public:
    using xThisType = xIScriptParameter;
    using xSuperType = xISerializable;
    static constexpr xUInt32 c_u32MetaClassId = 0x040C0AC4u;
    static constexpr bool c_bMetaClassAbstract = true;
    static constexpr xCTStr<char> _GetMetaClassName() { return "Script parameter"_xs; }

    static void StaticConstructor(xCMetaClass& meta);

    xIScriptParameter() = default;
    explicit xIScriptParameter(xCTStr<char> const& name) : m_sName(name) {}

    // The name, the override flag; the members add their value.
    bool Serialize(xISerializer& serializer) override;

    xCTString<char> const& GetName() const { return m_sName; }
    // The editor edits the value only while the override is on.
    bool UiEditionEnabled() const { return m_bOverride; }

    bool m_bOverride = false;

protected:
    xCTString<char> m_sName;
};

class xCScriptParameterInt : public xIScriptParameter
{
    xMETA_CLASS(xCScriptParameterInt, xIScriptParameter, 0x040C0B86u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCScriptParameterInt() = default;
    explicit xCScriptParameterInt(xCTStr<char> const& name) : xIScriptParameter(name) {}

    bool Serialize(xISerializer& serializer) override;

    int m_iValue = 0;
};

class xCScriptParameterFloat : public xIScriptParameter
{
    xMETA_CLASS(xCScriptParameterFloat, xIScriptParameter, 0x040C0B97u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCScriptParameterFloat() = default;
    explicit xCScriptParameterFloat(xCTStr<char> const& name) : xIScriptParameter(name) {}

    bool Serialize(xISerializer& serializer) override;

    float m_fValue = 0.0f;
};

class xCScriptParameterString : public xIScriptParameter
{
    xMETA_CLASS(xCScriptParameterString, xIScriptParameter, 0x040C1259u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCScriptParameterString() = default;
    explicit xCScriptParameterString(xCTStr<char> const& name) : xIScriptParameter(name) {}

    bool Serialize(xISerializer& serializer) override;

    xCTString<char> m_sValue;
};

// The reference resolves and offers targets as one held by the owner game
// object would; without an owner (just loaded) it finds nothing.
class xCScriptParameterGoPtr : public xIScriptParameter, public xIGoPtrOwner
{
    xMETA_CLASS(xCScriptParameterGoPtr, xIScriptParameter, 0x040C1BD0u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCScriptParameterGoPtr();
    explicit xCScriptParameterGoPtr(xCTStr<char> const& name);
    xCScriptParameterGoPtr(xCScriptParameterGoPtr const&) = delete;
    xCScriptParameterGoPtr& operator=(xCScriptParameterGoPtr const&) = delete;

    bool Serialize(xISerializer& serializer) override;

    xCTBuffer<xCGameObject* const> GetSelectableGoList(xCTStr<char> const& context) const override;
    xCGameObject* ResolveGo(xCTStr<char> const& name, xCTStr<char> const& context) const override;
    void GetAvaliableContexts(xIGoPtrOwnerContextLister& lister) const override;

    xCGameObject* GetOwnerGo() const { return m_pOwnerGo; }
    void SetOwnerGo(xCGameObject* owner) { m_pOwnerGo = owner; }

    xCTGoPtr<xCGameObject> m_pValue;

private:
    xCGameObject* m_pOwnerGo = nullptr;
};
