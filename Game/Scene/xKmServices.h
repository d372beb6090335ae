// Small services the game's objects share: the game and the scene an object
// or a component is registered in, the labels of the sound event categories
// and the test of the objects whose collision shapes become navigation
// geometry.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCGameObject;
class xCGoComponent;
class xCKmGameScene;
class xIGame;
class xIGameObject;

// Null while the object (or the component's object) is in no game.
xIGame* xKmGetGame(xCGameObject const& object);
xIGame* xKmGetGame(xCGoComponent const& component);
// The game scene the object (or the component's object) is in; null while it
// is in none, or in a scene of another kind.
xCKmGameScene* xKmGetScene(xCGameObject const& object);
xCKmGameScene* xKmGetScene(xCGoComponent const& component);

struct xSKmEventCategory
{
    enum EType : xUInt32
    {
        eMaster,
        eGame,
        eAmbient,
        eMusic,
        eCount,
    };

    // 0 the master category's name, then "game", "ambient", "music"; the empty
    // text beyond. Read on first use, so the audio module's name is built.
    static xCTStr<char> const& GetLabel(unsigned category);
};

// True when the object's class is exactly (by class id, so not a derived
// class) the save point, the static collision box or extent, the static
// collision mesh or the game's mesh object.
bool _xKmIsColGo(xIGameObject const& object);
