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

// The hero's cinematic animation as the blocs drive it. The hero's own
// operations of these names come with his cinematic actions; until then
// these reach his animation logic, and what it cannot do is logged.
class xCAnimation;
class xCAnimPlayParam;
class xCExternalAnimaticsGroup;
class xCResourceRef;
void xKmHeroPlayCinematicAnimatic(xCKmHeroGo& hero, xCExternalAnimaticsGroup& group, xCAnimPlayParam const& params,
                                  bool rootMotionUsesPhysic);
void xKmHeroPlayCinematicAnimatic(xCKmHeroGo& hero, xCResourceRef const& animation, xCAnimPlayParam const& params);
void xKmHeroStopCinematicAnim(xCKmHeroGo& hero);
void xKmHeroSetCinematicAnimPose(xCKmHeroGo& hero, xCAnimation const& animation, bool rootMotion, float time);
void xKmHeroPlayFacialAnim(xCKmHeroGo& hero, xCAnimation const& animation);
void xKmHeroStopFacialAnim(xCKmHeroGo& hero);
