// The script component: drives a script context for its game object. The
// script is loaded when the object registers, receives the game, the scene,
// the level, the object and its parameters, and its functions run at game
// start, every step, game stop and termination while it is loaded.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xTextStream.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Game/Scripts/xScriptContext.h"
#include "Common/Kernel/Containers/xVector.h"

class xCScriptVar;
class xIScriptParameter;
struct xSTime;

class xCScriptGoCpt : public xCGoComponent
{
    xMETA_CLASS(xCScriptGoCpt, xCGoComponent, 0x014FF21Bu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCScriptGoCpt() = default;
    // The copy holds copies of the parameters, not the source's.
    xCScriptGoCpt(xCScriptGoCpt const& other);
    xCScriptGoCpt& operator=(xCScriptGoCpt const&) = delete;
    ~xCScriptGoCpt() override;

    // The script reference; from minor 1 the initial flag, from minor 2 the
    // parameters (the former ones deleted first), from minor 3 the option.
    bool Serialize(xISerializer& serializer) override;
    // "xCGoCptScript" loads as this class.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;

    void InitScript();
    void TerminateScript();
    // Starts an idle component or stops an active one; nothing otherwise.
    void SetEnabled(bool enable);
    // Forwards to the context, whatever its flags.
    bool ExecuteMemberFunction(xCTStr<char> const& name, bool flag);
    // Runs "Event<name>" while loaded and not in error.
    void NotifyEvent(xCTStr<char> const& name, bool flag);
    void Sc_ExecuteMethod(char const* name);

    xIScriptParameter* FindParam(xCTStr<char> const& name) const;
    void ClearParams();
    // Rebuilds the parameters from the script's members; true when the list changed.
    bool CreateScripParam();
    bool CreateParamIfNeeded(xCScriptVar const& member);
    // Hands the overridden parameters to the script.
    void ApplyScripParams();

    // Each step while in the step: "GameUpdate" with the step time.
    void _GameUpdate(xSTime const& time);

    bool IsActive() const { return m_bActive; }
    bool IsRunning() const { return m_bRunning; }
    bool IsInStep() const { return m_bInStep; }
    bool AreParamsPending() const { return m_bParamsPending; }
    xCScriptContext& GrabContext() { return m_oContext; }
    xCScriptContext const& GetContext() const { return m_oContext; }
    xCTVector<xIScriptParameter*> const& GetParams() const { return m_vpParams; }
    // The list's owner adds and removes parameters with these.
    xCTVector<xIScriptParameter*>& GrabParams() { return m_vpParams; }

    xCTResourceRef<xCTextStream> m_oScript;
    bool m_bInitiallyEnabled = true;
    bool m_bContextOption = false;

private:
    // Loaded and not in error.
    bool _CanRun() const { return m_oContext.IsLoaded() && !m_oContext.HasError(); }
    bool _HoldsLoadedScript() const;
    void _ReplaceParam(unsigned index, xIScriptParameter* parameter);
    void _RemoveParam(unsigned index);
    void _JoinStep();
    void _LeaveStep();

    xCTVector<xIScriptParameter*> m_vpParams;
    xCTResourcePtr<xCTextStream> m_hScript;
    xCScriptContext m_oContext;
    bool m_bActive = false;
    bool m_bRunning = false;
    bool m_bParamsPending = false;
    bool m_bInStep = false;
};
