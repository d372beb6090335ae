// The two readings of a particle's age that every effector shares.
#pragma once

#include "Common/Render/Geometry/xParticleTank.h"

// 0 at emission, 1 at death; a particle without a positive initial life is
// taken as at its end instead of giving a fraction that is not a number.
inline float xParticleLifeFraction(xCParticleTankSprite const& particle)
{
    return particle.m_fLifeTime > 0.0f ? 1.0f - particle.m_fLife / particle.m_fLifeTime : 1.0f;
}

// True during the one effector pass after the emission, which writes both
// lives with the same value.
inline bool xIsParticleNewlyBorn(xCParticleTankSprite const& particle)
{
    return particle.m_fLife == particle.m_fLifeTime;
}
