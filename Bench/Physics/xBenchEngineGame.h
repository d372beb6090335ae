// The game of the physics benchmarks: it answers the sphere-physics engine
// it is given.
#pragma once

#include "Common/Engine/xGame.h"

class xCPhysicEngine;

class xCBenchEngineGame : public xIGame
{
public:
    xCPhysicEngine* _GetPhysicEngine() override { return m_pEngine; }
    xCPhysicEngine* m_pEngine = nullptr;
};
