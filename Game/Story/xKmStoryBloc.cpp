// The cinematic's scene and hero as the game's blocs see them.
#include "Game/Story/xKmStoryBloc.h"

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Animation/Cinematics/xCinematic.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Game/xKmGameScene.h"

#include <cmath>

xCKmGameScene* xKmGetCineScene(xICineBloc const& bloc)
{
    xCCinematic const* const pCinematic = bloc.GetCinematic();
    return pCinematic ? dynamic_cast<xCKmGameScene*>(pCinematic->m_oContext.m_pScene) : nullptr;
}

xCKmHeroGo* xKmGetCineHero(xICineBloc const& bloc)
{
    xCKmGameScene const* const pScene = xKmGetCineScene(bloc);
    return pScene ? dynamic_cast<xCKmHeroGo*>(pScene->GetHero()) : nullptr;
}

float xKmSaneDuration(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }

namespace
{
void _xKmLogMissingHeroOperation(char const* operation)
{
    xLog(xSLogLevel::Info, "KmStory", "the hero has no %s yet: nothing is done", operation);
}
} // namespace

void xKmHeroPlayCinematicAnimatic(xCKmHeroGo& hero, xCExternalAnimaticsGroup& group, xCAnimPlayParam const& params,
                                  bool rootMotionUsesPhysic)
{
    (void)rootMotionUsesPhysic;
    hero.m_oAnimLogic.PlayExternalAnimatic(group, params);
}

void xKmHeroPlayCinematicAnimatic(xCKmHeroGo& hero, xCResourceRef const& animation, xCAnimPlayParam const& params)
{
    hero.m_oAnimLogic.BlendAnimatic(animation, params);
}

void xKmHeroStopCinematicAnim(xCKmHeroGo& hero) { hero.m_oAnimLogic.StopCinematicAnim(); }

void xKmHeroSetCinematicAnimPose(xCKmHeroGo&, xCAnimation const&, bool, float)
{
    _xKmLogMissingHeroOperation("SetCinematicAnimPose");
}

void xKmHeroPlayFacialAnim(xCKmHeroGo&, xCAnimation const&) { _xKmLogMissingHeroOperation("PlayFacialAnim"); }

void xKmHeroStopFacialAnim(xCKmHeroGo&) { _xKmLogMissingHeroOperation("StopFacialAnim"); }
