// The script component: life cycle of its script, the parameter rules and
// the stored form.
#include "Common/Game/Scripts/xScriptGoCpt.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Reflection/xSharedMetaTypes.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Logic/xOwnedObjects.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Game/Scripts/xScriptParameter.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Time/xTime.h"

#include <cstring>

// Runs one script for a game object: it loads the text into a script context, hands it the engine
// objects and the stored parameters, and calls its functions by name. InitScript and
// TerminateScript bracket a loaded script; GameStart and GameStop bracket membership in the
// scene's step, from which _GameUpdate is called. Parameters flow both ways: CreateScripParam
// reads the script's members into the owned list m_vpParams, and ApplyScripParams writes the
// overridden ones back. Overrides wait for GameStart if the script is loaded before the scene has
// started, and m_bParamsPending records that wait.
xREGISTER_CLASS(xCScriptGoCpt);

namespace
{
using xTScriptStep = xCTGameAtomStep<xCScriptGoCpt, &xCScriptGoCpt::_GameUpdate, xGameAtomSteps::ScriptGoCpt>;

constexpr char const* c_szTag = "xScriptGoCpt";
// Both the registered class version and the layout that Serialize writes use this number. A new
// stored field needs a higher minor and its own minor test in Serialize, or older data would be
// read past its end.
constexpr xUInt16 c_uCurrentMinor = 3;
// A text member starting with the mark stands for an object reference. The prefix adds the colon
// that precedes a target name, as in "<GOPTR>:Door".
constexpr xCTStr<char> c_sGoPtrMark = "<GOPTR>"_xs;
constexpr xCTStr<char> c_sGoPtrPrefix = "<GOPTR>:"_xs;

// What a script member is, for the parameter rules.
enum class EMemberKind
{
    eInt,
    eFloat,
    eGoPtrText,
    eText,
    eOther
};

// Meta types are compared by address. A member without a type or value is eOther, which leaves an
// existing parameter alone and never creates one.
EMemberKind _Kind(xCScriptVar const& member)
{
    xIMetaType const* const pType = member.m_oValue.GetType();
    if (!pType || member.m_oValue.IsEmpty())
        return EMemberKind::eOther;
    if (pType == xTGetValueMetaTypeOf<int>())
        return EMemberKind::eInt;
    if (pType == xTGetValueMetaTypeOf<float>())
        return EMemberKind::eFloat;
    // Only the first 7 characters are compared, so "<GOPTR>" and "<GOPTR>:Door" are both
    // references, while "Door" is plain text.
    if (pType == xTGetValueMetaTypeOf<xCTString<char>>())
        return std::strncmp(member.m_oValue.GetPtr<xCTString<char>>()->Sz(), c_sGoPtrMark.Sz(), c_sGoPtrMark.GetLength()) == 0 ? EMemberKind::eGoPtrText
                                                                                   : EMemberKind::eText;
    return EMemberKind::eOther;
}

// These are the names InitScript sets on the script itself. They must match the names used there,
// or the engine's own objects would be offered as parameters.
bool _IsReserved(xCTStr<char> const& name)
{
    return name.Equals("game"_xs) || name.Equals("scene"_xs) || name.Equals("level"_xs) || name.Equals("go"_xs);
}

xCScriptVar const* _FindMember(xCTVector<xCScriptVar> const& members, xCTStr<char> const& name)
{
    for (xCScriptVar const& rMember : members)
        if (rMember.m_sName.Equals(name))
            return &rMember;
    return nullptr;
}

// The value parameter of class TParam for an integer, float or text member:
// made when missing (or of another class), refreshed unless overridden.
template <class TParam, class TValue>
bool _TakeValue(xCScriptGoCpt& component, xCTStr<char> const& name, TValue const& value, TValue TParam::*field)
{
    xCTVector<xIScriptParameter*>& rParams = component.GrabParams();
    xIScriptParameter* const pFound = component.FindParam(name);
    TParam* pParam = dynamic_cast<TParam*>(pFound);
    if (!pParam)
    {
        pParam = new TParam(name);
        bool bReplaced = false;
        // A parameter of the same name but another class is deleted and its slot reused, so the
        // list keeps its order. Only a name not found at all is appended.
        for (xIScriptParameter*& rSlot : rParams)
            if (rSlot == pFound && pFound)
            {
                xDestroyOwnedObject(rSlot);
                rSlot = pParam;
                bReplaced = true;
                break;
            }
        if (!bReplaced)
            rParams.AddCopy(pParam);
    }
    else if (pParam->m_bOverride)
        return false;
    pParam->*field = value;
    return true;
}
} // namespace

void xCScriptGoCpt::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Script component"_xs).Version(1, c_uCurrentMinor).Icon(xIcons::Text);
    xMETA_ATTRIBUTE(oClass, 43170637u, m_bInitiallyEnabled).SetLabel("Initially enabled"_xs);
    xMETA_METHOD(oClass, 41446129u, Sc_ExecuteMethod, "name"_xs);
}

// Only settings and parameters are copied. The context, the text handle and the state flags start
// at their defaults, so the copy is idle even if the source is running a script.
xCScriptGoCpt::xCScriptGoCpt(xCScriptGoCpt const& other)
    : xCGoComponent(other), m_oScript(other.m_oScript), m_bInitiallyEnabled(other.m_bInitiallyEnabled),
      m_bContextOption(other.m_bContextOption)
{
    for (xIScriptParameter* pParam : other.m_vpParams)
    {
        // A null entry, a failed clone or a clone of an unexpected class adds nothing to the list,
        // so the copy can hold fewer parameters than the source. Whatever the clone call left
        // behind is destroyed.
        xISerializable* pCopy = nullptr;
        if (pParam && xISerializable::CloneObject(*pParam, pCopy))
            if (xIScriptParameter* const pTyped = dynamic_cast<xIScriptParameter*>(pCopy))
            {
                m_vpParams.AddCopy(pTyped);
                continue;
            }
        xDestroyOwnedObject(pCopy);
    }
}

// The step refers to this object, so it is left before anything is torn down.
xCScriptGoCpt::~xCScriptGoCpt()
{
    _LeaveStep();
    ClearParams();
}

bool xCScriptGoCpt::Serialize(xISerializer& serializer)
{
    if (!xCGoComponent::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Saving uses the current minor, so every field is written; loading follows the minor found in
    // the data. Data of minor 2, for example, yields the reference, the initial flag and the
    // parameters, then returns true at the last line with the option still false.
    xUInt16 const uMinor = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!m_oScript.Serialize(serializer, ""))
        return false;
    if (!bSaving)
    {
        // Older data leaves the later fields at their defaults.
        m_bInitiallyEnabled = true;
        ClearParams();
        m_bContextOption = false;
    }
    if (uMinor >= 1 && !serializer.Serialize(m_bInitiallyEnabled, ""))
        return false;
    if (uMinor >= 2 && !xSerializeOwnedObjects(serializer, m_vpParams, "", false))
        return false;
    return uMinor < 3 || serializer.Serialize(m_bContextOption, "");
}

bool xCScriptGoCpt::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    // The rename is tried only when the base class has not handled the change.
    return xCGoComponent::OnLoadingChangedClassHierarchy(info) ||
           info.HandleClassNameChange("xCGoCptScript"_xs, "xCScriptGoCpt"_xs);
}

void xCScriptGoCpt::OnGameRegister()
{
    xCGoComponent::OnGameRegister();
    m_bActive = false;
    if (m_bInitiallyEnabled)
        InitScript();
}

void xCScriptGoCpt::OnPostGameRegister()
{
    xCGoComponent::OnPostGameRegister();
    // The editor shows the script's members as parameters once the objects are all there.
    if (GetScene() && GetScene()->IsEditing())
        CreateScripParam();
}

// The script's own "Terminate" function and the departure from the step come before the base class
// part, so both still find the component registered.
void xCScriptGoCpt::OnGameUnregister()
{
    if (m_bActive)
        TerminateScript();
    _LeaveStep();
    xCGoComponent::OnGameUnregister();
}

void xCScriptGoCpt::GameStart()
{
    xCGoComponent::GameStart();
    // The step is joined even when no script can run: _GameUpdate tests that each time, so a
    // script enabled later is updated without joining again.
    _JoinStep();
    m_bRunning = true;
    if (!_CanRun())
        return;
    // The overrides go in before "GameStart" runs, so the script's start code already sees them.
    if (m_bParamsPending)
    {
        ApplyScripParams();
        m_bParamsPending = false;
    }
    m_oContext.ExecuteMemberFunction("GameStart"_xs, false);
}

void xCScriptGoCpt::GameStop()
{
    xCGoComponent::GameStop();
    _LeaveStep();
    if (_CanRun())
        m_oContext.ExecuteMemberFunction("GameStop"_xs, false);
}

void xCScriptGoCpt::_GameUpdate(xSTime const& time)
{
    if (!m_bRunning || !_CanRun())
        return;
    // Both times are set anew before each call, so "GameUpdate" reads the values of the current
    // step.
    m_oContext.SetMemberVar("time_dt"_xs, time.m_fDelta);
    m_oContext.SetMemberVar("time_current"_xs, GetScene() ? GetScene()->GetGameTime().m_fTotal : time.m_fTotal);
    // A script without a "GameUpdate" function is asked once and then no more; m_bRunning stays
    // false until the next GameStart.
    if (!m_oContext.ExecuteMemberFunction("GameUpdate"_xs, false))
        m_bRunning = false;
}

void xCScriptGoCpt::InitScript()
{
    // Set before the early returns below: a component whose script is missing or fails to load
    // still counts as active, and SetEnabled(true) does not try again until it has been disabled.
    m_bActive = true;
    m_bParamsPending = false;
    // The option is in place before the context is initialized, so the language can read it during
    // loading.
    m_oContext.SetOption(m_bContextOption);
    if (!m_oScript.IsEmpty())
        m_hScript = xCTextStream::Request(m_oScript, xCRscRequest::Default);
    // Default content counts as a missing script. The warning is given only when a script was
    // named, since an empty reference is a valid setting.
    if (!m_hScript.Get() || m_hScript->IsDefaultContent())
    {
        if (!m_oScript.IsEmpty())
            xLog(xSLogLevel::Warn, c_szTag, "the script %s/%s is missing", m_oScript.GetArchiveName().Sz(),
                 m_oScript.GetPath().Sz());
        return;
    }
    m_oContext.Initialize();
    if (!m_oContext.LoadScriptFile(m_hScript->GetText(), xCTStr<char>()))
    {
        xLog(xSLogLevel::Warn, c_szTag, "the script %s/%s did not load", m_oScript.GetArchiveName().Sz(),
             m_oScript.GetPath().Sz());
        m_oContext.Terminate();
        return;
    }
    // The engine objects become members of the loaded script, so this must follow the load. Each
    // is set only if it exists.
    if (xIGame* const pGame = GetGame())
        m_oContext.SetMemberVar("game"_xs, static_cast<xISerializable&>(*pGame));
    if (xCGameScene* const pScene = GetScene())
        m_oContext.SetMemberVar("scene"_xs, xCTypedPtr(pScene, pScene->GetMetaClass()));
    xCGameObject* const pOwner = GetOwner();
    if (pOwner && pOwner->GetLevel())
        m_oContext.SetMemberVar("level"_xs, static_cast<xISerializable&>(*pOwner->GetLevel()));
    if (pOwner)
        m_oContext.SetMemberVar("go"_xs, static_cast<xISerializable&>(*pOwner));
    // In a started scene the overrides apply at once. Otherwise they wait for GameStart, which
    // also puts off resolving object references by name until then.
    if (GetScene() && GetScene()->IsStarted())
        ApplyScripParams();
    else
        m_bParamsPending = true;
}

// The order matters: "Terminate" needs a context that is still loaded, and the context is closed
// before the text is released.
void xCScriptGoCpt::TerminateScript()
{
    m_bActive = false;
    if (m_oContext.IsLoaded())
    {
        m_oContext.ExecuteMemberFunction("Terminate"_xs, false);
        m_oContext.Terminate();
    }
    m_hScript.Release();
}

void xCScriptGoCpt::SetEnabled(bool enable)
{
    if (m_bActive && !enable)
        TerminateScript();
    else if (!m_bActive && enable)
        InitScript();
}

bool xCScriptGoCpt::ExecuteMemberFunction(xCTStr<char> const& name, bool flag)
{
    return m_oContext.ExecuteMemberFunction(name, flag);
}

void xCScriptGoCpt::NotifyEvent(xCTStr<char> const& name, bool flag)
{
    if (!_CanRun())
        return;
    // The name "Hit" calls the script function "EventHit".
    xCTString<char> sFunction("Event"_xs);
    sFunction.AddStr(name);
    m_oContext.ExecuteMemberFunction(sFunction, flag);
}

void xCScriptGoCpt::Sc_ExecuteMethod(char const* name)
{
    // A null name becomes an empty one, so no string is built from a null pointer.
    m_oContext.ExecuteMemberFunction(name ? xCTStr<char>(name) : xCTStr<char>(), false);
}

// Returns the first match and skips null entries. The list keeps ownership, so the pointer is dead
// once that parameter is replaced or removed.
xIScriptParameter* xCScriptGoCpt::FindParam(xCTStr<char> const& name) const
{
    for (xIScriptParameter* pParam : m_vpParams)
        if (pParam && pParam->GetName().Equals(name))
            return pParam;
    return nullptr;
}

void xCScriptGoCpt::ClearParams() { xDestroyOwnedObjects(m_vpParams); }

void xCScriptGoCpt::_ReplaceParam(unsigned index, xIScriptParameter* parameter)
{
    xDestroyOwnedObject(m_vpParams[index]);
    m_vpParams[index] = parameter;
}

void xCScriptGoCpt::_RemoveParam(unsigned index)
{
    xDestroyOwnedObject(m_vpParams[index]);
    m_vpParams.Remove(index);
}

bool xCScriptGoCpt::_HoldsLoadedScript() const
{
    return m_oContext.IsLoaded() && !m_oScript.IsEmpty() && m_hScript.Get() && !m_hScript->IsDefaultContent();
}

// Works in two passes. The first drops parameters whose member is gone or has changed kind; the
// second creates missing ones and refreshes those not overridden. Without a loaded script nothing
// is touched, so stored parameters survive a script that fails to load.
bool xCScriptGoCpt::CreateScripParam()
{
    if (!_HoldsLoadedScript())
        return false;
    xCTVector<xCScriptVar> vMembers;
    m_oContext.ListMembers(vMembers);
    bool bChanged = false;
    for (unsigned i = 0; i < m_vpParams.GetCount();)
    {
        xIScriptParameter* const pParam = m_vpParams[i];
        xCScriptVar const* const pMember = pParam ? _FindMember(vMembers, pParam->GetName()) : nullptr;
        if (!pMember)
        {
            // The index stays put after a removal, because another entry has taken the slot.
            _RemoveParam(i);
            bChanged = true;
            continue;
        }
        bool bKeep = true;
        switch (_Kind(*pMember))
        {
        case EMemberKind::eInt:
            // A number that changed between int and float keeps its slot but loses its override
            // and value. If "speed" went from 5 to 5.5, the int parameter becomes a float one
            // holding 0, and the second pass sets it to 5.5.
            if (dynamic_cast<xCScriptParameterFloat*>(pParam))
            {
                // The new parameter takes its name from the old one before _ReplaceParam deletes
                // it.
                _ReplaceParam(i, new xCScriptParameterInt(pParam->GetName()));
                bChanged = true;
            }
            else
                bKeep = dynamic_cast<xCScriptParameterInt*>(pParam) != nullptr;
            break;
        case EMemberKind::eFloat:
            if (dynamic_cast<xCScriptParameterInt*>(pParam))
            {
                _ReplaceParam(i, new xCScriptParameterFloat(pParam->GetName()));
                bChanged = true;
            }
            else
                bKeep = dynamic_cast<xCScriptParameterFloat*>(pParam) != nullptr;
            break;
        case EMemberKind::eGoPtrText:
            bKeep = dynamic_cast<xCScriptParameterGoPtr*>(pParam) != nullptr;
            break;
        case EMemberKind::eText:
            bKeep = dynamic_cast<xCScriptParameterString*>(pParam) != nullptr;
            break;
        // Such a value says nothing about the parameter's class, so the parameter stays. A
        // reference member is in this state once ApplyScripParams has given it an object pointer.
        case EMemberKind::eOther:
            break;
        }
        if (!bKeep)
        {
            _RemoveParam(i);
            bChanged = true;
            continue;
        }
        ++i;
    }
    for (xCScriptVar const& rMember : vMembers)
        if (!_IsReserved(rMember.m_sName) && CreateParamIfNeeded(rMember))
            bChanged = true;
    return bChanged;
}

// The three value kinds share _TakeValue. References are handled here because they also need the
// owner object and a target name cut out of the text.
bool xCScriptGoCpt::CreateParamIfNeeded(xCScriptVar const& member)
{
    xCTStr<char> const sName = member.m_sName;
    switch (_Kind(member))
    {
    case EMemberKind::eInt:
        return _TakeValue<xCScriptParameterInt>(*this, sName, *member.m_oValue.GetPtr<int>(),
                                                &xCScriptParameterInt::m_iValue);
    case EMemberKind::eFloat:
        return _TakeValue<xCScriptParameterFloat>(*this, sName, *member.m_oValue.GetPtr<float>(),
                                                  &xCScriptParameterFloat::m_fValue);
    case EMemberKind::eText:
        return _TakeValue<xCScriptParameterString>(*this, sName, *member.m_oValue.GetPtr<xCTString<char>>(),
                                                   &xCScriptParameterString::m_sValue);
    case EMemberKind::eGoPtrText:
        break;
    case EMemberKind::eOther:
        return false;
    }
    bool bChanged = false;
    xIScriptParameter* const pFound = FindParam(sName);
    xCScriptParameterGoPtr* pParam = dynamic_cast<xCScriptParameterGoPtr*>(pFound);
    if (!pParam)
    {
        // Unlike in _TakeValue, a parameter of the wrong class is removed and the new one goes to
        // the end of the list.
        for (unsigned i = 0; pFound && i < m_vpParams.GetCount(); ++i)
            if (m_vpParams[i] == pFound)
            {
                _RemoveParam(i);
                break;
            }
        pParam = new xCScriptParameterGoPtr(sName);
        m_vpParams.AddCopy(pParam);
        bChanged = true;
    }
    // Set before the override test, so that an overridden reference can resolve too.
    pParam->SetOwnerGo(GetOwner());
    if (pParam->m_bOverride)
        return bChanged;
    xCTString<char> const& sValue = *member.m_oValue.GetPtr<xCTString<char>>();
    // "<GOPTR>:Door" has 12 characters, more than the prefix's 8, so the target is "Door".
    // "<GOPTR>" and "<GOPTR>:" carry no name and clear the target.
    bool const bNamed = xCTStr<char>(sValue).FindFirstIndex(c_sGoPtrPrefix) >= 0 && sValue.GetLength() > c_sGoPtrPrefix.GetLength();
    pParam->m_pValue.SetTargetName(bNamed ? xCTStr<char>(sValue.Sz() + c_sGoPtrPrefix.GetLength()) : xCTStr<char>());
    return true;
}

void xCScriptGoCpt::ApplyScripParams()
{
    for (xIScriptParameter* pParam : m_vpParams)
    {
        // Parameters that are not overridden are skipped, so the script keeps its own initial
        // values.
        if (!pParam || !pParam->m_bOverride)
            continue;
        xCTStr<char> const sName = pParam->GetName();
        if (xCScriptParameterFloat const* const pFloat = dynamic_cast<xCScriptParameterFloat*>(pParam))
            m_oContext.SetMemberVar(sName, pFloat->m_fValue);
        else if (xCScriptParameterString const* const pText = dynamic_cast<xCScriptParameterString*>(pParam))
            m_oContext.SetMemberVar(sName, xCTStr<char>(pText->m_sValue));
        else if (xCScriptParameterGoPtr* const pGoPtr = dynamic_cast<xCScriptParameterGoPtr*>(pParam))
        {
            pGoPtr->SetOwnerGo(GetOwner());
            xCGameObject* const pTarget = pGoPtr->m_pValue.TestResolve();
            // An unresolved target is passed as a null pointer typed as a game object, so the
            // script gets no object instead of its "<GOPTR>" text.
            m_oContext.SetMemberVar(sName, pTarget ? xCTypedPtr(pTarget, pTarget->GetMetaClass())
                                                   : xCTypedPtr(nullptr, xCTRegisterClass<xCGameObject>::MetaClass()));
        }
        else if (xCScriptParameterInt const* const pInt = dynamic_cast<xCScriptParameterInt*>(pParam))
            m_oContext.SetMemberVar(sName, pInt->m_iValue);
    }
}

void xCScriptGoCpt::_JoinStep()
{
    if (m_bInStep || !GetScene())
        return;
    // The result of Join is kept, so _LeaveStep never leaves a step that was not joined.
    m_bInStep = xTScriptStep::Join(GetScene()->GrabScheduler(), *this);
}

void xCScriptGoCpt::_LeaveStep()
{
    if (!m_bInStep)
        return;
    // Without a scene there is no scheduler to reach, and only the flag is cleared.
    if (GetScene())
        xTScriptStep::Leave(GetScene()->GrabScheduler(), *this);
    m_bInStep = false;
}
