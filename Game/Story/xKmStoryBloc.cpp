// The cinematic's scene and hero as the game's blocs see them.
#include "Game/Story/xKmStoryBloc.h"

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Animation/Cinematics/xCinematic.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Game/Scene/xKmGameScene.h"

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
xCTResourcePtr<xCAnimation> _xKmHandleOf(xCAnimation const& animation)
{
    xCTResourcePtr<xCAnimation> hAnimation;
    hAnimation.Set(const_cast<xCAnimation*>(&animation));
    return hAnimation;
}
} // namespace

void xKmHeroPlayCinematicAnimatic(xCKmHeroGo& hero, xCExternalAnimaticsGroup& group, xCAnimPlayParam const& params,
                                  bool rootMotionUsesPhysic)
{
    hero.PlayCinematicAnimatic(group, params, rootMotionUsesPhysic);
}

void xKmHeroPlayCinematicAnimatic(xCKmHeroGo& hero, xCResourceRef const& animation, xCAnimPlayParam const& params)
{
    hero.PlayCinematicAnimatic(animation, params);
}

void xKmHeroStopCinematicAnim(xCKmHeroGo& hero) { hero.StopCinematicAnim(); }

void xKmHeroSetCinematicAnimPose(xCKmHeroGo& hero, xCAnimation const& animation, bool rootMotion, float time)
{
    hero.SetCinematicAnimPose(_xKmHandleOf(animation), rootMotion, time);
}

void xKmHeroPlayFacialAnim(xCKmHeroGo& hero, xCAnimation const& animation)
{
    hero.PlayFacialAnim(_xKmHandleOf(animation));
}

void xKmHeroStopFacialAnim(xCKmHeroGo& hero) { hero.StopFacialAnim(); }
