// The hero's path of tap-to-move: the request to the navigation world and
// the follower over its path, made with the first tap and kept by the hero.
#pragma once

#include "Common/Navigation/Detour/xDetourPathFollow.h"
#include "Common/Navigation/Detour/xDetourRequest.h"

struct xSKmHeroTapPath
{
    xCDetourRequest m_oPathfindingRequest;
    xCDetourPathFollow m_oPathfindingFollow;
};
