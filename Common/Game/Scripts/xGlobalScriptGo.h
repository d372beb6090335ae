// The global script object, a placed object owning one script component;
// the reference that names one of its script functions, and the game call
// that runs it.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Game/Scripts/xScriptGoCpt.h"
#include "Common/Kernel/Strings/xString.h"

class xCGlobalScriptGo : public xIImmaterialGo
{
    xMETA_CLASS(xCGlobalScriptGo, xIImmaterialGo, 0x0250E11Cu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGlobalScriptGo();
    xCGlobalScriptGo(xCGlobalScriptGo const&) = delete;
    xCGlobalScriptGo& operator=(xCGlobalScriptGo const&) = delete;

    // The game object's fields, then the component embedded.
    bool Serialize(xISerializer& serializer) override;
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    // The script's path when it has one.
    void BuildShortName(xCTString<char>& name) const override;

    void Sc_EnableScript(bool Enabled) { m_oScript.SetEnabled(Enabled); }
    bool Sc_IsScriptEnabled() const { return m_oScript.IsActive(); }
    void Sc_SetIntScriptValue(char const* VariableName, int Value);
    int Sc_GetIntScriptValue(char const* VariableName) const;

    xCScriptGoCpt& GrabScript() { return m_oScript; }
    xCScriptGoCpt const& GetScript() const { return m_oScript; }

private:
    xCScriptGoCpt m_oScript;
};

// A function of a global script object, by name.
class xCGlobalScriptDelegate
{
    xMETA_CLASS(xCGlobalScriptDelegate, xCNullClass, 0x00002092u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGlobalScriptDelegate() = default;
    xCGlobalScriptDelegate(xCGlobalScriptDelegate const&) = delete;
    xCGlobalScriptDelegate& operator=(xCGlobalScriptDelegate const&) = delete;

    // The reference answers through the owner, for global script objects;
    // its target name is kept.
    void Initialize(xIGoPtrOwner& owner);
    // An empty reference without owner.
    void Terminate();
    void Resolve() { m_pGo._TryToResolve(); }
    void Unresolve() { m_pGo.Unresolve(); }
    bool CanInvoke() const { return m_pGo.GetResolved() && !m_sFunction.IsEmpty(); }
    // Runs the function (flag false) when it can; whether it did.
    bool TryInvoke();
    // Runs the function (flag true); without a target, logs and does nothing.
    void Invoke();
    // "<target>-><function>".
    void BuildLabel(xCTString<char>& label) const;
    // The function, then the reference.
    bool Serialize(xISerializer& serializer, char const* name);

    xCTGoPtr<xCGlobalScriptGo> m_pGo;
    xCTString<char> m_sFunction;
};

class xCGlobalScriptCall : public xIGameCall
{
    xMETA_CLASS(xCGlobalScriptCall, xIGameCall, 0x0000202Du);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGlobalScriptCall() = default;
    xCGlobalScriptCall(xCGlobalScriptCall const&) = delete;
    xCGlobalScriptCall& operator=(xCGlobalScriptCall const&) = delete;

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    // Nothing without a resolved target or a function name.
    void Call() override;
    void AddedToSignal(xCSerializableCallSignal0 const& signal) override;
    void RemovingFromSignal(xCSerializableCallSignal0 const& signal) override;
    void OnGameRegister() override { m_oDelegate.Resolve(); }
    void OnGameUnregister() override { m_oDelegate.Unresolve(); }

    xCGlobalScriptDelegate m_oDelegate;
};

// The script unit's start-up and shut-down function: nothing to do.
void _xInitTermScriptPSPad(bool init);
// Called by the game's globals so that the script unit is linked in.
void _xForceLoadScriptGame();
