// The cinematic's scene and hero as the game's blocs see them.
#include "Game/Story/xKmStoryBloc.h"

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Animation/Cinematics/xCinematic.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Scene/xKmGameScene.h"

#include <cmath>

// Walks from a bloc to its cinematic, to the game scene in that cinematic's context and on to the
// scene's hero, giving null once a link is absent or of another type. Durations that are NaN,
// infinite or negative become 0.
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
