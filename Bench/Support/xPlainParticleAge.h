// The plain benchmarks' particle ageing: records whose life runs out are
// swapped out, the others turn and move; the bounds, grown by the margin,
// are those of the particles left.
#pragma once

#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Geometry/xParticleTank.h"

#include <vector>

inline void xPlainAgeParticles(std::vector<xCParticleTankSprite>& particles, xCBox3& bounds, float delta, float margin)
{
    bounds = xCBox3::Inverted;
    for (size_t i = particles.size(); i-- > 0;)
    {
        xCParticleTankSprite& p = particles[i];
        if (p.m_fLife <= delta + 0.0001f)
        {
            p = particles.back();
            particles.pop_back();
            continue;
        }
        p.m_fLife -= delta;
        p.m_fRotAngle += delta * p.m_fRotSpeed;
        p.m_v3Pos = p.m_v3Pos + p.m_v3Speed * delta;
        bounds.Extend(p.m_v3Pos);
    }
    if (!particles.empty())
    {
        bounds.m_v3Min = bounds.m_v3Min - xCVec3(margin, margin, margin);
        bounds.m_v3Max = bounds.m_v3Max + xCVec3(margin, margin, margin);
    }
}
