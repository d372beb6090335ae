// What the effector tests share: a small tank whose records a case fills,
// a setting bound to its runtime, and one update with a chosen step.
#pragma once

#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

namespace xParticleTest
{
// A tank of count living particles at rest at the origin, each with the
// given lives.
class xCSmallTank
{
public:
    explicit xCSmallTank(unsigned count = 1, float life = 1.0f, float lifeTime = 1.0f)
    {
        for (unsigned i = 0; i < count; ++i)
        {
            m_oTank.RequestParticle(xCVec3(0.0f, 0.0f, 0.0f), 1.0f);
            At(i).m_fLife = life;
            At(i).m_fLifeTime = lifeTime;
        }
    }
    xCParticleTankSprite& At(unsigned index) { return m_oTank.GrabParticles()[index]; }
    void Update(xI3dParticleEffector& effector, float delta = 0.0f, xCParticleTankSprite const* parent = nullptr)
    {
        xIPartEffectorCtx oContext;
        oContext.m_oTime.m_fDelta = delta;
        oContext.m_pParentParticle = parent;
        effector.UpdateTank(m_oTank, oContext);
    }

    xCParticleTank m_oTank;
};

// A setting and its runtime, bound as a pool binds them.
template <class xTSettings, class xTRuntime>
class xCTBound
{
public:
    xCTBound() { xStartReflectionForTests(); }
    xTRuntime& Bind()
    {
        m_oRuntime.SetSettings(m_oSettings);
        return m_oRuntime;
    }

    xTSettings m_oSettings;
    xTRuntime m_oRuntime;
};

inline void ExpectVec3(xCVec3 const& actual, xCVec3 const& expected, char const* reason)
{
    EXPECT_NEAR(actual.m_fX, expected.m_fX, 1e-4f) << reason;
    EXPECT_NEAR(actual.m_fY, expected.m_fY, 1e-4f) << reason;
    EXPECT_NEAR(actual.m_fZ, expected.m_fZ, 1e-4f) << reason;
}
} // namespace xParticleTest
