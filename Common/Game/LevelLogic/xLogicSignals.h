// The signals of a placed logic object taken together: registered with the
// object's scene, post-registered, unregistered and checked in the order the
// object lists them.
#pragma once

#include "Common/Game/Framework/xGameCheck.h"
#include "Common/Game/Logic/xGameCallSignal.h"

#include <initializer_list>

class xCGameObject;
class xCGameReport;
class xISerializer;

namespace xLogicSignals
{
using xTList = std::initializer_list<xCGameCallSignal const*>;

// Nothing outside a scene.
void Register(xCGameObject const& owner, xTList signals);
void PostRegister(xTList signals);
// Only those still registered.
void Unregister(xTList signals);
// Each signal's calls checked with the owner as the checked atom.
void Check(xCGameObject const& owner, xSGameCheck::EType kind, xCGameReport& report, xTList signals);
// Fires the signal on the sender's behalf, at the sender's position.
void FireNow(xCGameCallSignal const& signal, xCGameObject const& sender);
// The same; a signal without calls (most, in a step) costs no call.
inline void Fire(xCGameCallSignal const& signal, xCGameObject const& sender)
{
    if (signal.GetGameCallCount() != 0)
        FireNow(signal, sender);
}
// One signal of a stored form, fixed up after loading.
bool Serialize(xISerializer& serializer, xCGameCallSignal& signal);
} // namespace xLogicSignals
