// The method game call.
#include "Common/Game/Logic/xGoDelegateCall.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Logic/xGameCallSignal.h"

// Lets a signal invoke a stored method reference without arguments, ignoring its result and
// whether it ran. Joining a signal hands the signal's owner to the reference, the game
// registration callbacks resolve and unresolve it, and leaving the signal terminates it.
xREGISTER_CLASS(xCGoDelegateCall);

void xCGoDelegateCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Invoke GO method"_xs).Version(1, 0).Icon(xIcons::Script);
    xMETA_ATTRIBUTE(oClass, 0x2046, m_oDelegate);
}

bool xCGoDelegateCall::Serialize(xISerializer& serializer)
{
    return xIGameCall::Serialize(serializer) && m_oDelegate.Serialize(serializer, "");
}

void xCGoDelegateCall::Call() { m_oDelegate.TryInvoke(xCTBuffer<xCVariant>(), nullptr); }

void xCGoDelegateCall::BuildShortName(xCTString<char>& name) const
{
    // Cleared first so that the emptiness test below sees only what BuildLabel produced, not the
    // caller's old text.
    name = xCTStr<char>();
    m_oDelegate.BuildLabel(name);
    if (name.IsEmpty())
        xIGameCall::BuildShortName(name);
}

void xCGoDelegateCall::AddedToSignal(xCSerializableCallSignal0 const& signal)
{
    xIGameCall::AddedToSignal(signal);
    // Without a signal, or with a signal that has no owner, the reference is not initialised here.
    if (xCGameCallSignal* const pSignal = GetOwningSignal(); pSignal && pSignal->GetOwner())
        m_oDelegate.Initialize(*pSignal->GetOwner());
}

void xCGoDelegateCall::RemovingFromSignal(xCSerializableCallSignal0 const& signal)
{
    // Comes before the base call, mirroring AddedToSignal, where the base call comes first.
    if (GetOwningSignal())
        m_oDelegate.Terminate();
    xIGameCall::RemovingFromSignal(signal);
}

void xCGoDelegateCall::GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source)
{
    if (kind != xSGameCheck::ePreStart)
        return;
    xCGameCallSignal const* const pSignal = GetOwningSignal();
    // A source given by the caller wins; otherwise the signal's owner is reported, or null when
    // there is no signal.
    xIGameAtom const* const pSource = source ? source : (pSignal ? pSignal->TryGetGoPtrOwnerAsGameAtom() : nullptr);
    m_oDelegate.GameCheck(kind, report, pSource, xCTStr<char>());
}
