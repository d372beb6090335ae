// The trail, light and sub-effect renderers over a hand-filled tank: slots
// that change particle, parallel velocities, the light limit and range, the
// sub-emitter pool and dying parents; the three renderers' debug views.
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Effects/Emitters/x3dParticleEmitterPoint.h"
#include "Common/Effects/Renderers/x3dLightParticleRenderer.h"
#include "Common/Effects/Renderers/x3dSubParticleRenderer.h"
#include "Common/Effects/Renderers/x3dTrailParticleRenderer.h"
#include "Common/Render/Scene/x3dOmniLight.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Tests/Effects/xParticleTestFixture.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using xParticleTest::xCRecordingHandler;

class xParticleRenderersTest : public xParticleTest::xCEmitterFixture
{
protected:
    void SetUp() override
    {
        xCEmitterFixture::SetUp();
        Attach();
    }
    // A living particle in the next slot.
    xCParticleTankSprite& Add(xCVec3 const& pos, unsigned random)
    {
        xCParticleTank& rTank = m_pObject->GrabTank();
        unsigned const uSlot = rTank.RequestParticle(pos, 0.5f);
        xCParticleTankSprite& r = rTank.GrabParticles()[uSlot];
        r.m_fLife = r.m_fLifeTime = 1.0f;
        r.m_uRandom = random;
        return r;
    }
    template <class TRuntime, class TSetting>
    TRuntime& Bind(TSetting& setting)
    {
        auto& rRuntime = *new TRuntime();
        m_pObject->GrabEffect().m_oRenderers.Add(rRuntime);
        rRuntime.SetSettings(setting);
        return rRuntime;
    }
    xCRecordingHandler m_oHandler;
};
} // namespace

TEST_F(xParticleRenderersTest, ATrailRestartsForANewParticleAndKeepsItsSideAlongTheFront)
{
    xC3dTrailParticleRendererSettings oSetting;
    auto& rTrail = Bind<xC3dTrailParticleRenderer>(oSetting);
    EXPECT_FALSE(rTrail.Render(m_oHandler, *m_pNode, *m_pObject)) << "no material";
    oSetting.SetMaterial(xCMaterial::Request(c_rrDynamicResourceRef, xCRscRequest::DefaultMaterial));
    ASSERT_FALSE(oSetting.GetMaterial().IsNull());

    xCParticleTankSprite& r = Add(xCVec3(0.0f, 0.0f, 0.0f), 7);
    r.m_v3Speed = xCVec3(1.0f, 0.0f, 0.0f);
    rTrail.Render(m_oHandler, *m_pNode, *m_pObject);
    ASSERT_EQ(rTrail.GetEmitPoints().GetCount(), 1u);
    xCTrailEmitPoint* const pFirst = rTrail.GetEmitPoints()[0];
    ASSERT_NE(pFirst, nullptr);
    // Speed x front (0, 1, 0), scaled to the half size.
    EXPECT_EQ(pFirst->m_v3Side, xCVec3(0.0f, 0.0f, 0.5f));
    // Its debug view: a small sphere at each emit point.
    xRenderTest::xCRecordingImRenderer oDrawn;
    rTrail.DebugDraw(oDrawn, xCDebugDrawInfo(), nullptr);
    std::vector<xRenderTest::xSDrawCall> const vSpheres = oDrawn.GetPrimitives("DrawSphere");
    ASSERT_EQ(vSpheres.size(), 1u);
    EXPECT_FLOAT_EQ(vSpheres[0].m_afValues[0], 0.1f);
    EXPECT_EQ(vSpheres[0].m_m4Matrix.GetTranslation(), pFirst->m_v3Pos);
    r.m_v3Speed = xCVec3(0.0f, 3.0f, 0.0f);
    rTrail.Render(m_oHandler, *m_pNode, *m_pObject);
    EXPECT_EQ(rTrail.GetEmitPoints()[0]->m_v3Side, xCVec3(0.0f, 0.0f, 0.5f)) << "parallel: the side stays";
    // The same slot, another particle: the old trail goes at once.
    r.m_uRandom = 8;
    rTrail.Render(m_oHandler, *m_pNode, *m_pObject);
    EXPECT_EQ(rTrail.GrabTrails().GetTank().GetTrails().GetCount(), 1u);
    EXPECT_EQ(rTrail.GrabTrails().GetTank().GetReleasedCount(), 0u);
}

TEST_F(xParticleRenderersTest, LightsStopAtTheMaximumAndReachTheirRange)
{
    xC3dLightParticleRendererSettings oSetting;
    oSetting.m_fRangeFactor = 2.0f;
    oSetting.m_fMinRangeRatio = 0.25f;
    auto& rLights = Bind<xC3dLightParticleRenderer>(oSetting);
    for (unsigned i = 0; i < 30; ++i)
        Add(xCVec3(float(i), 0.0f, 0.0f), i + 1);
    // A dead slot among the first: it is not counted.
    m_pObject->GrabTank().GrabParticles()[3].m_v2HalfSize.m_fX = 0.0f;
    EXPECT_TRUE(rLights.Render(m_oHandler, *m_pNode, *m_pObject));
    EXPECT_TRUE(m_oHandler.m_aPrimitives.empty());
    xCTVector<xC3dOmniLight*> const& rAll = rLights.GetLights();
    ASSERT_EQ(rAll.GetCount(), 30u);
    EXPECT_EQ(rAll[0]->GetTranslation(), xCVec3(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(rAll[0]->m_fDistMax, 1.0f);
    EXPECT_FLOAT_EQ(rAll[0]->m_fDistMin, 0.25f);
    EXPECT_EQ(rAll[3]->GetParent(), nullptr);
    EXPECT_EQ(rAll[10]->GetTranslation(), xCVec3(10.0f, 0.0f, 0.0f)) << "the tenth lit";
    EXPECT_EQ(rAll[11]->GetTranslation(), xCVec3(0.0f, 0.0f, 0.0f)) << "not visited";
    // Its debug view: a circle of the maximum distance for each light in the graph, not the detached one.
    xRenderTest::xCRecordingImRenderer oDrawn;
    rLights.DebugDraw(oDrawn, xCDebugDrawInfo(), nullptr);
    ASSERT_EQ(oDrawn.m_aCalls.size(), 29u);
    EXPECT_EQ(oDrawn.m_aCalls[0].m_sName, "DrawSphereCircle");
    EXPECT_FLOAT_EQ(oDrawn.m_aCalls[0].m_afValues[3], 1.0f);
    // The fixture's graph goes with the lights on it: each is freed once.
}

TEST_F(xParticleRenderersTest, SubEmittersOfGoneSlotsArePooledAndReusedFirst)
{
    xC3dSubParticleRendererSettings oSetting;
    auto& rSub = Bind<xC3dSubParticleRenderer>(oSetting);
    for (unsigned i = 0; i < 8; ++i)
        Add(xCVec3(float(i), 0.0f, 0.0f), 100 + i);
    EXPECT_TRUE(rSub.Render(m_oHandler, *m_pNode, *m_pObject));
    ASSERT_EQ(rSub.GetSubEmitters().GetCount(), 8u);
    xCParticlesEmitter3dObject* const pSlot5 = rSub.GetSubEmitters()[5];
    xCParticlesEmitter3dObject* const pSlot7 = rSub.GetSubEmitters()[7];
    EXPECT_EQ(pSlot5->m_pParentParticle, &rSub.GetParentCopy(5));
    EXPECT_TRUE(pSlot5->GetAllowAutoEmit());

    // The tank keeps five slots.
    m_pObject->GrabTank().m_vParticles.Remove(7);
    m_pObject->GrabTank().m_vParticles.Remove(6);
    m_pObject->GrabTank().m_vParticles.Remove(5);
    m_pObject->GrabTank().m_uLivingCount = 5;
    rSub.Render(m_oHandler, *m_pNode, *m_pObject);
    EXPECT_EQ(rSub.GetSubEmitters().GetCount(), 5u);
    ASSERT_EQ(rSub.GetPool().GetCount(), 3u);
    EXPECT_EQ(pSlot5->GetNode(), nullptr);
    // Appended in slot order: the highest slot's emitter is taken first.
    EXPECT_EQ(rSub.GetPool()[0], pSlot5);
    EXPECT_EQ(rSub.GetPool()[2], pSlot7);
    // The parents still point at live copies after the lists changed size.
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_EQ(rSub.GetSubEmitters()[i]->m_pParentParticle, &rSub.GetParentCopy(i));

    xCParticlesEmitter3dObject* const pNewest = rSub.GetPool()[2];
    Add(xCVec3(9.0f, 0.0f, 0.0f), 200);
    rSub.Render(m_oHandler, *m_pNode, *m_pObject);
    EXPECT_EQ(rSub.GetSubEmitters()[5], pNewest);
    EXPECT_EQ(rSub.GetPool().GetCount(), 2u);

    // A dying parent: its sub-effect stops emitting, its particles live on.
    m_pObject->GrabTank().GrabParticles()[0].m_fLife = 0.0f;
    rSub.Render(m_oHandler, *m_pNode, *m_pObject);
    EXPECT_FALSE(rSub.GetSubEmitters()[0]->GetAllowAutoEmit());
    EXPECT_NE(rSub.GetSubEmitters()[0]->GetNode(), nullptr);
    // The graph goes with the sub-emitters on its node: each is freed once.
}

// The nested effect bursts once per parent particle: a slot that keeps its
// particle does not burst again, a slot whose particle was replaced (another
// random) does, and a particle that only moved to another slot does not.
TEST_F(xParticleRenderersTest, AReplacedParentRestartsItsSubEffectsBurst)
{
    xC3dSubParticleRendererSettings oSetting;
    auto* const pPoint = new xC3dParticleEmitterPointSettings();
    pPoint->m_uEmissionBurst = 4;
    pPoint->m_fEmissionRate = 0.0f;
    pPoint->m_oLifeTime = xCFloatInterval(100.0f, 100.0f);
    oSetting.m_oParticleSetting.m_oEmitSettings.AddSetting(*pPoint);
    auto& rSub = Bind<xC3dSubParticleRenderer>(oSetting);
    Add(xCVec3(0.0f, 0.0f, 0.0f), 7);
    Add(xCVec3(1.0f, 0.0f, 0.0f), 8);
    xCParticleTankSprite& rFirst = m_pObject->GrabTank().GrabParticles()[0];

    ASSERT_TRUE(rSub.Render(m_oHandler, *m_pNode, *m_pObject));
    ASSERT_EQ(rSub.GetSubEmitters().GetCount(), 2u);
    xCParticlesEmitter3dObject* const pEmitter = rSub.GetSubEmitters()[0];
    ASSERT_NE(pEmitter, nullptr);
    EXPECT_EQ(pEmitter->GetLivingParticleCount(), 4u);

    struct xSCase
    {
        char const* m_szName;
        unsigned m_uRandom;
        unsigned m_uLiving;
    } const aCases[] = {
        {"the same particle", 7, 4},
        {"a new particle", 9, 8},
        {"the same again", 9, 8},
        {"the other slot's particle", 8, 8},
        {"another new particle", 10, 12},
    };
    for (xSCase const& rCase : aCases)
    {
        rFirst.m_uRandom = rCase.m_uRandom;
        rSub.Render(m_oHandler, *m_pNode, *m_pObject);
        EXPECT_EQ(rSub.GetSubEmitters()[0], pEmitter) << rCase.m_szName << ": the slot keeps its emitter";
        EXPECT_EQ(pEmitter->GetLivingParticleCount(), rCase.m_uLiving) << rCase.m_szName;
        EXPECT_EQ(rSub.GetParentCopy(0).m_uRandom, rCase.m_uRandom) << rCase.m_szName;
    }
    EXPECT_EQ(rSub.GetSubEmitters()[1]->GetLivingParticleCount(), 4u) << "the other slot never burst again";

    // The debug view: the effect of each sub-emitter that still emits, here its point emitter's icon.
    auto const CountIcons = [&] {
        xRenderTest::xCRecordingImRenderer oDrawn;
        rSub.DebugDraw(oDrawn, xCDebugDrawInfo(), m_pNode);
        return oDrawn.GetPrimitives("DrawIconFile").size();
    };
    EXPECT_EQ(CountIcons(), 2u);
    rFirst.m_fLife = 0.0f;
    rSub.Render(m_oHandler, *m_pNode, *m_pObject);
    ASSERT_FALSE(pEmitter->GetAllowAutoEmit());
    EXPECT_EQ(CountIcons(), 1u) << "a sub-emitter of a dead parent is not drawn";
}
