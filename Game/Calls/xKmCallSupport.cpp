// The scene and check source of a game call.
#include "Game/Calls/xKmCallSupport.h"

#include "Common/Game/Logic/xGameCallSignal.h"
#include "Game/Scene/xKmGameScene.h"

// Looks up a call's scene and check source through its owning signal; without a signal both are
// null, except that a source passed in is returned before the signal is asked.
xCKmGameScene* xKmGetCallScene(xIGameCall const& call)
{
    xCGameCallSignal const* const pSignal = call.GetOwningSignal();
    return pSignal ? dynamic_cast<xCKmGameScene*>(pSignal->GetScene()) : nullptr;
}

xIGameAtom const* xKmGetCallCheckSource(xIGameCall const& call, xIGameAtom const* source)
{
    if (source)
        return source;
    xCGameCallSignal const* const pSignal = call.GetOwningSignal();
    return pSignal ? pSignal->TryGetGoPtrOwnerAsGameAtom() : nullptr;
}
