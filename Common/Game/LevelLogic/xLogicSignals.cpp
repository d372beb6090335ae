// The signal lists of the placed logic objects.
#include "Common/Game/LevelLogic/xLogicSignals.h"

#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/Game/Objects/xGameObject.h"

namespace
{
// The objects list their signals from const members (checks are const);
// the signals themselves are never const objects.
xCGameCallSignal& _Grab(xCGameCallSignal const* signal) { return *const_cast<xCGameCallSignal*>(signal); }
} // namespace

void xLogicSignals::Register(xCGameObject const& owner, xTList signals)
{
    // An owner outside a scene leaves its signals unregistered. Unregister asks each signal before
    // releasing it, so it can still be called for such an owner.
    xCGameScene* const pScene = owner.GetScene();
    if (!pScene)
        return;
    for (xCGameCallSignal const* pSignal : signals)
        _Grab(pSignal).OnGameRegister(*pScene);
}

void xLogicSignals::PostRegister(xTList signals)
{
    // Calls each listed signal without asking whether it was registered, unlike Unregister.
    for (xCGameCallSignal const* pSignal : signals)
        _Grab(pSignal).OnPostGameRegister();
}

void xLogicSignals::Unregister(xTList signals)
{
    for (xCGameCallSignal const* pSignal : signals)
        if (pSignal->IsGameRegistered())
            _Grab(pSignal).OnGameUnregister();
}

void xLogicSignals::Check(xCGameObject const& owner, xSGameCheck::EType kind, xCGameReport& report, xTList signals)
{
    for (xCGameCallSignal const* pSignal : signals)
        _Grab(pSignal).GameCheck(kind, report, &owner);
}

bool xLogicSignals::Serialize(xISerializer& serializer, xCGameCallSignal& signal)
{
    if (!signal.Serialize(serializer, ""))
        return false;
    // The fix-up needs a signal that was read in full, so a failed read returns before it, and
    // saving skips it.
    if (!serializer.IsSaving())
        signal.PostLoad();
    return true;
}

// Does not look at the call count. Fire tests it first and is the cheaper entry for signals that
// are often empty.
void xLogicSignals::FireNow(xCGameCallSignal const& signal, xCGameObject const& sender)
{
    _Grab(&signal).Call(xCGameCallSignalInfo(sender));
}
