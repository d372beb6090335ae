// What the game's cinematic blocs reach through their cinematic: the game
// scene its context holds and that scene's current hero (either may be absent).
#pragma once

class xCKmGameScene;
class xCKmHeroGo;
class xICineBloc;

xCKmGameScene* xKmGetCineScene(xICineBloc const& bloc);
xCKmHeroGo* xKmGetCineHero(xICineBloc const& bloc);
// Durations and speeds read from level data: anything not finite or negative is 0.
float xKmSaneDuration(float value);
