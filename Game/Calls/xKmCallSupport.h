// What the game's level calls share: the game scene of the signal that holds
// a call, and the atom their level checks name.
#pragma once

class xCKmGameScene;
class xIGameAtom;
class xIGameCall;

// The scene the call's signal is registered in, when it is the game's scene.
xCKmGameScene* xKmGetCallScene(xIGameCall const& call);
// The given atom, else the owner of the call's pointers (null without one).
xIGameAtom const* xKmGetCallCheckSource(xIGameCall const& call, xIGameAtom const* source);
