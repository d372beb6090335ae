// The global script object, its function reference and its game call.
#include "Common/Game/Scripts/xGlobalScriptGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Application/xGlobalFunctionPriority.h"
#include "Common/Kernel/Diagnostics/xLog.h"

// Lets a game signal run a named function of a script that a placed object owns. A call travels
// from xCGlobalScriptCall through its delegate to the resolved object's script component. The
// delegate has to be prepared in steps: joining a signal gives its reference an owner, game
// registration resolves the target, and unregistration and leaving the signal undo this. While no
// target is resolved, a call from a signal does nothing. Scripts and editors reach the classes
// through the metadata built in the StaticConstructor methods.
xREGISTER_CLASS(xCGlobalScriptGo);
xREGISTER_CLASS(xCGlobalScriptDelegate);
xREGISTER_CLASS(xCGlobalScriptCall);

namespace
{
constexpr char const* c_szTag = "xGlobalScriptGo";

// Nothing uses this object by name. Its construction during static initialisation is what passes
// on the function, its priority and its name.
xCGlobalFunction const s_oInitTermScriptPSPad(&_xInitTermScriptPSPad, xSGlobalFunctionPriority::eUtilities,
                                               "_xInitTermScriptPSPad");
} // namespace

void _xInitTermScriptPSPad(bool) {}

// The empty body is enough. A call to a symbol of this unit makes the linker take the unit from a
// static library, and the static registrations above come with it.
void _xForceLoadScriptGame() {}

void xCGlobalScriptGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Global script"_xs).Version(1, 0).Icon(xIcons::Script);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Code());
    xMETA_METHOD(oClass, 0x0292BB0Eu, Sc_EnableScript, "Enabled"_xs).SetLabel("Enable or disable script"_xs);
    xMETA_METHOD(oClass, 0x0292BB39u, Sc_IsScriptEnabled).SetHelp("Get whether script is enabled"_xs);
    auto& rSet = xMETA_METHOD(oClass, 0x0299AFB7u, Sc_SetIntScriptValue, "VariableName"_xs, "Value"_xs);
    rSet.SetHelp("Set an integer value in the script"_xs);
    // The argument is labelled only if GrabArgument finds it. Index 0 is VariableName, in the
    // order of the names given to xMETA_METHOD above.
    if (xCMetaArgument* const pName = rSet.GrabArgument(0))
        pName->SetLabel("Name of the integer value"_xs);
    auto& rGet = xMETA_METHOD(oClass, 0x0299AFB8u, Sc_GetIntScriptValue, "VariableName"_xs);
    rGet.SetHelp("Get an integer value from the script"_xs);
    if (xCMetaArgument* const pName = rGet.GrabArgument(0))
        pName->SetLabel("Name of the integer value"_xs);
}

// The component is a member and not a separate allocation, so it lives exactly as long as this
// object; here it is only made known to the object's component handling.
xCGlobalScriptGo::xCGlobalScriptGo() { AddExistingComponent(m_oScript, xCTStr<char>()); }

bool xCGlobalScriptGo::Serialize(xISerializer& serializer)
{
    // The order is part of the saved format, so loading depends on it. If the base fields fail, &&
    // stops and the component is not touched. The cast selects the Serialize of the xISerializable
    // interface.
    return xIImmaterialGo::Serialize(serializer) && serializer.Serialize(static_cast<xISerializable&>(m_oScript), "");
}

bool xCGlobalScriptGo::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    return xIImmaterialGo::OnLoadingChangedClassHierarchy(info);
}

void xCGlobalScriptGo::BuildShortName(xCTString<char>& name) const
{
    // Without a script there is no path to show, so the name of the base class is used.
    if (m_oScript.m_oScript.IsEmpty())
    {
        xIImmaterialGo::BuildShortName(name);
        return;
    }
    name = m_oScript.m_oScript.GetPath();
}

void xCGlobalScriptGo::Sc_SetIntScriptValue(char const* VariableName, int Value)
{
    // A null name is passed on as an empty string, as in the getter below, so the context never
    // receives a string built from null.
    m_oScript.GrabContext().SetMemberVar(VariableName ? xCTStr<char>(VariableName) : xCTStr<char>(), Value);
}

int xCGlobalScriptGo::Sc_GetIntScriptValue(char const* VariableName) const
{
    return m_oScript.GetContext().GetIntMemberVar(VariableName ? xCTStr<char>(VariableName) : xCTStr<char>());
}

void xCGlobalScriptDelegate::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Global script delegate"_xs).Icon(xIcons::Script);
    xMETA_ATTRIBUTE(oClass, 0x000020A8u, m_pGo).SetLabel("Global script"_xs);
    xMETA_ATTRIBUTE(oClass, 0x000020A9u, m_sFunction).SetLabel("Function"_xs);
}

void xCGlobalScriptDelegate::Initialize(xIGoPtrOwner& owner)
{
    // The name is copied first and set again last. Whatever narrowing the type and changing the
    // owner do to the reference, it ends up with the target name it had before, for example one
    // just loaded.
    xCTString<char> const sName(m_pGo.GetTargetName());
    // Without a registered metaclass the target type is not narrowed, but owner and name are still
    // set.
    if (xIMetaClass const* const pClass = xCTRegisterClass<xCGlobalScriptGo>::MetaClass())
        m_pGo.SpecializeTargetType(*pClass);
    m_pGo._SetOwner(&owner);
    m_pGo.SetTargetName(sName);
}

// m_sFunction is kept, while the target name is gone. A later Initialize preserves the name it
// finds, so it doesn't bring the old target back; the name must be set again.
void xCGlobalScriptDelegate::Terminate()
{
    m_pGo._SetOwner(nullptr);
    m_pGo.ClearTargetName();
}

bool xCGlobalScriptDelegate::TryInvoke()
{
    if (!CanInvoke())
        return false;
    // CanInvoke has checked that GetResolved is not null, so it is used directly. The result of
    // ExecuteMemberFunction is dropped: true means the script was asked to run the function, not
    // that it succeeded.
    m_pGo.GetResolved()->GrabScript().ExecuteMemberFunction(m_sFunction, false);
    return true;
}

void xCGlobalScriptDelegate::Invoke()
{
    // Only the target is checked here. An empty function name, which TryInvoke refuses, is passed
    // on to the script.
    xCGlobalScriptGo* const pTarget = m_pGo.GetResolved();
    if (!pTarget)
    {
        xLog(xSLogLevel::Warn, c_szTag, "the script function %s of %s is called without its object", m_sFunction.Sz(),
             m_pGo.GetTargetName().Sz());
        return;
    }
    pTarget->GrabScript().ExecuteMemberFunction(m_sFunction, true);
}

void xCGlobalScriptDelegate::BuildLabel(xCTString<char>& label) const
{
    // The parts are appended, so the caller should pass an empty string. Target "Gate" and
    // function "Open" give "Gate->Open"; with both empty just "->" remains, which
    // xCGlobalScriptCall::BuildShortName looks for.
    label.AddStr(m_pGo.GetTargetName());
    label.AddStr("->"_xs);
    label.AddStr(m_sFunction);
}

bool xCGlobalScriptDelegate::Serialize(xISerializer& serializer, char const*)
{
    // The name parameter is ignored. If the function name fails, the reference is not processed.
    return serializer.Serialize(m_sFunction, "") && m_pGo.Serialize(serializer, "");
}

void xCGlobalScriptCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Invoke script function"_xs).Icon(xIcons::Script);
    xMETA_ATTRIBUTE(oClass, 0x00002047u, m_oDelegate);
}

bool xCGlobalScriptCall::Serialize(xISerializer& serializer)
{
    return xIGameCall::Serialize(serializer) && m_oDelegate.Serialize(serializer, "");
}

void xCGlobalScriptCall::BuildShortName(xCTString<char>& name) const
{
    xCTString<char> sLabel;
    m_oDelegate.BuildLabel(sLabel);
    // A bare arrow means that neither target nor function is set, so the general name of the call
    // is used. If one of them is set the label is kept, for example "->Open".
    if (sLabel.Equals("->"_xs))
    {
        xIGameCall::BuildShortName(name);
        return;
    }
    name = sLabel;
}

// TryInvoke rather than Invoke: a missing target is passed over without a log entry, and the
// result is dropped.
void xCGlobalScriptCall::Call() { m_oDelegate.TryInvoke(); }

void xCGlobalScriptCall::AddedToSignal(xCSerializableCallSignal0 const& signal)
{
    xIGameCall::AddedToSignal(signal);
    // Tested after the base class has handled the addition. The call itself becomes the owner
    // through its relay base, so the reference answers through this object until Terminate takes
    // the owner away.
    if (GetOwningSignal())
        m_oDelegate.Initialize(static_cast<xIGoPtrOwnerRelay&>(*this));
}

void xCGlobalScriptCall::RemovingFromSignal(xCSerializableCallSignal0 const& signal)
{
    // The reverse order of AddedToSignal: the delegate is released first, while the base class has
    // not yet processed the removal and the owning signal can still be asked for.
    if (GetOwningSignal())
        m_oDelegate.Terminate();
    xIGameCall::RemovingFromSignal(signal);
}
