// The legacy emitter (emission from its points, its mean and bias values,
// its modifiers) and the two placed particle objects.
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Effects/Effectors/Legacy/x3dParticleEffectorsOld.h"
#include "Common/Effects/Game/xBasicParticleGo.h"
#include "Common/Effects/Game/xBasicParticleHolderGo.h"
#include "Common/Effects/Objects/xParticlesEmitterLegacy3dObject.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Tests the legacy emitter on its own, then the two placed particle objects in a scene. The first
// fixture holds a bare emitter and a clock: Step emits from the points without ageing the tank,
// and UpdateTank is called separately where modifiers matter. Random values come from a shared
// generator, seeded again before each emitter test so that runs repeat. The second fixture builds
// a scene and a level, and a test adds its object to the level before Start.
class xLegacyEmitterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        xCParticlesEmitterLegacy3dObject::GrabSharedRandom().SetSeed(1);
    }
    // Emits one step from the points and answers how many were made.
    unsigned Step(float delta = 1.0f / 60.0f)
    {
        // The difference is the number made only because nothing in this call ages the tank; a
        // particle dying in between would lower it, or even wrap it round.
        unsigned const uBefore = m_oEmitter.GetTank().m_uLivingCount;
        m_oTime.Increment(delta);
        m_oEmitter._EmitFromEmitPoints(m_oTime);
        return m_oEmitter.GetTank().m_uLivingCount - uBefore;
    }

    xCParticlesEmitterLegacy3dObject m_oEmitter;
    xSTime m_oTime;
};
} // namespace

TEST_F(xLegacyEmitterTest, ARateOfHundredCarriesItsRemainderOverTheSteps)
{
    m_oEmitter.AddEmitPoint(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 1.0f, 0.0f), true);
    unsigned uTotal = 0;
    for (int i = 0; i < 60; ++i)
    {
        // A rate of 100 over 60 steps owes about 1.67 a step. The first makes 1 and carries 0.67,
        // the next has 2.33, makes 2 and carries 0.33. Dropping the remainder would give 60 in all
        // instead of about 100.
        unsigned const uMade = Step();
        EXPECT_TRUE(uMade == 1 || uMade == 2) << "step " << i << " made " << uMade;
        uTotal += uMade;
    }
    EXPECT_NEAR(double(uTotal), 100.0, 2.0);
    xCParticleTankSprite const& r = m_oEmitter.GetTank().GetParticles()[0];
    EXPECT_EQ(r.m_v3Speed, xCVec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(r.m_v2HalfSize.m_fX, 0.5f);
    EXPECT_GE(r.m_fLife, 1.0f);
    EXPECT_LE(r.m_fLife, 5.0f);
    // The tank has not been updated, so the life left still equals the whole life.
    EXPECT_EQ(r.m_fLife, r.m_fLifeTime);
}

TEST_F(xLegacyEmitterTest, ASilentPointStartsWithoutABurstOnceItHasARate)
{
    m_oEmitter.AddEmitPoint(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 0.0f), true);
    m_oEmitter.m_oParticlePerSecond = xCFloatInterval(0.0f, 0.0f);
    // Ten minutes of silence.
    for (int i = 0; i < 36000; ++i)
        ASSERT_EQ(Step(), 0u);
    // If the emission clock had run on during the silence, 600 seconds at 100 would be due at
    // once, a burst of 60000. Only this step's share may come out.
    m_oEmitter.m_oParticlePerSecond = xCFloatInterval(100.0f, 100.0f);
    EXPECT_LE(Step(), 2u);
}

TEST_F(xLegacyEmitterTest, AnAbsurdRateIsHeldToTheFrameBoundWithoutCatchingUp)
{
    m_oEmitter.AddEmitPoint(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 0.0f), true);
    // One step at this rate owes about 17 billion particles, more than a 32-bit count can hold, so
    // the limit has to apply before any conversion to such a count.
    m_oEmitter.m_oParticlePerSecond = xCFloatInterval(1e12f, 1e12f);
    EXPECT_EQ(Step(), xI3dParticleEmitter::c_uMaxEmitPerFrame);
    // What was above the bound is dropped and not owed: at 60 a second the next step makes one
    // particle at most.
    m_oEmitter.m_oParticlePerSecond = xCFloatInterval(60.0f, 60.0f);
    EXPECT_LE(Step(), 1u);
}

TEST_F(xLegacyEmitterTest, AnAccelerationBiasTakesThreeUnusedDraws)
{
    // The same seed with and without the bias: three raw steps apart, and
    // the particle's own values drawn after them.
    xSParticlesEmitterEmitPoint& rPoint =
        m_oEmitter.AddEmitPoint(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 0.0f), true);
    // At this rate a step of 1/60 owes about one particle, which keeps the number of draws small
    // and equal in both runs.
    m_oEmitter.m_oParticlePerSecond = xCFloatInterval(60.0f, 60.0f);
    Step();
    xUInt32 const uPlain = xCParticlesEmitterLegacy3dObject::GrabSharedRandom().GetSeed();
    m_oEmitter.ClearParticles();
    // Puts the point back to where it was before the first run. A carried remainder could change
    // how many particles the second run makes, and with it the number of draws.
    rPoint.m_fEmitClock = 0.0f;
    rPoint.m_v3AccelBias = xCVec3(1.0f, 0.0f, 0.0f);
    xCParticlesEmitterLegacy3dObject::GrabSharedRandom().SetSeed(1);
    Step();
    // Continues from the state the plain run ended in. Three more raw draws must give the state of
    // the run with the bias, so taking out those draws would change every later random value.
    xCRandom oExpected(uPlain);
    for (int i = 0; i < 3; ++i)
        oExpected.GetRaw();
    EXPECT_EQ(xCParticlesEmitterLegacy3dObject::GrabSharedRandom().GetSeed(), oExpected.GetSeed());
}

TEST_F(xLegacyEmitterTest, MeansAndBiasesKeepEachOtherAndTheLeastBias)
{
    m_oEmitter.UISetParticleSizeMean(2.0f);
    // A bias of zero is raised to 0.001, so the interval never closes completely, while the mean
    // stays at 2.
    m_oEmitter.UISetParticleSizeBias(0.0f);
    EXPECT_FLOAT_EQ(m_oEmitter.UIGetParticleSizeMean(), 2.0f);
    EXPECT_NEAR(m_oEmitter.UIGetParticleSizeBias(), 0.001f, 1e-6f);
    m_oEmitter.UISetParticleLifeTimeBias(1.0f);
    m_oEmitter.UISetParticleLifeTimeMean(4.0f);
    // Mean and bias are kept as one interval: 4 minus 1 and 4 plus 1.
    EXPECT_EQ(m_oEmitter.m_oParticleLifeTime, xCFloatInterval(3.0f, 5.0f));
    m_oEmitter.UISetParticlePerSecondBias(-5.0f);
    // Around a mean of 100 the bias keeps what a float can hold.
    EXPECT_NEAR(m_oEmitter.UIGetParticlePerSecondBias(), 0.001f, 1e-5f);
    EXPECT_FLOAT_EQ(m_oEmitter.UIGetParticlePerSecondMean(), 100.0f);
}

TEST_F(xLegacyEmitterTest, ModifiersHoldTheirLifeAndFactors)
{
    xC3dParticleModSizeWithLifeOld& rSize = m_oEmitter.AddModifierSizeWithLife(2.0f, 3.0f);
    // The life is held as its inverse: 2 becomes 0.5 here, and 4 becomes 0.25 for the ramp below.
    EXPECT_FLOAT_EQ(rSize.m_fInvLife, 0.5f);
    EXPECT_FLOAT_EQ(rSize.m_fAspectRatio, 1.0f);
    EXPECT_FLOAT_EQ(rSize.m_fScale, 3.0f);
    xCFloatRamp oRamp;
    xC3dParticleEffectorSizeRampOld& rRamp = m_oEmitter.AddModifierSizeRamp(4.0f, &oRamp);
    // The modifier keeps the caller's address and not a copy, so the ramp must live as long as the
    // modifier is used.
    EXPECT_EQ(rRamp.m_pRamp, &oRamp);
    EXPECT_FLOAT_EQ(rRamp.m_fInvLife, 0.25f);
    EXPECT_EQ(m_oEmitter.GetModifiers().GetCount(), 2u);
}

TEST_F(xLegacyEmitterTest, PointsAreNewestFirstAndLeaveOneByOne)
{
    xSParticlesEmitterEmitPoint& rOld = m_oEmitter.AddEmitPoint(xCVec3(1.0f, 0.0f, 0.0f), xCVec3(), false);
    xSParticlesEmitterEmitPoint& rNew = m_oEmitter.AddEmitPoint(xCVec3(2.0f, 0.0f, 0.0f), xCVec3(), false);
    EXPECT_EQ(m_oEmitter.GetFirstEmitPoint(), &rNew);
    EXPECT_EQ(rNew.m_pNext, &rOld);
    // Both points were added inactive, so a step makes nothing until they are switched on.
    EXPECT_EQ(Step(), 0u);
    m_oEmitter.ActiveAllPoints(true);
    // The reference to the removed point is not used again after this call.
    m_oEmitter.RemoveEmitPoint(rNew);
    EXPECT_EQ(m_oEmitter.GetFirstEmitPoint(), &rOld);
    EXPECT_GT(Step(), 0u);
    // The two points differ in x, so a position of 1 shows that the older one did the emitting.
    EXPECT_EQ(m_oEmitter.GetTank().GetParticles()[0].m_v3Pos, xCVec3(1.0f, 0.0f, 0.0f));
}

namespace
{
// Holds a scene and a level for the placed objects. Start is left to each test, because some ask
// an object questions before it is registered or never register it at all.
class xBasicParticleObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        m_pScene = std::make_unique<xCGameScene>();
        m_pLevel = std::make_unique<xCGameLevel>();
    }
    void TearDown() override
    {
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        // Removal changes the list, so the first level is asked for each time. A scene that was
        // never given a level passes straight through.
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        m_pScene.reset();
        m_pLevel.reset();
    }
    void Start()
    {
        m_pScene->AddLevel(*m_pLevel, true);
        m_pScene->GameStart();
    }
    void Frame(float delta = 1.0f / 30.0f)
    {
        m_oTime.Increment(delta);
        m_pScene->_GameUpdate(m_oTime);
    }

    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    xSTime m_oTime;
};

// Looks at the x axis alone, which is enough for an empty box stored with its minimum above its
// maximum.
bool IsEmpty(xCBox3 const& box) { return box.m_v3Min.m_fX > box.m_v3Max.m_fX; }
} // namespace

TEST_F(xBasicParticleObjectTest, TheEmitterReportsABoxOnlyWhileRegisteredAndEmitsFromItsPlace)
{
    auto* const pGo = new xCBasicParticleGo();
    // The place is set before the object joins the level, so that registration can carry it to the
    // emitter.
    pGo->SetInitialPos(xCVec3(3.0f, 1.0f, 0.0f));
    xCOBox3 oBox;
    pGo->GetWorldOBox(oBox);
    EXPECT_TRUE(IsEmpty(oBox.m_b3Box));
    m_pLevel->AddGameObject(*pGo);
    Start();
    // The box from the first question is used again; it was empty, so the call must fill it now.
    pGo->GetWorldOBox(oBox);
    ASSERT_FALSE(IsEmpty(oBox.m_b3Box));
    EXPECT_NEAR(oBox.m_b3Box.GetCenterX(), 3.0f, 1e-5f);
    Frame();
    Frame();
    xCParticlesEmitterLegacy3dObject const* const pEmitter = pGo->GetParticle().GetEmitter();
    ASSERT_NE(pEmitter, nullptr);
    ASSERT_GT(pEmitter->GetTank().m_uLivingCount, 0u);
    // Within the position bias around the place, moved a step at most.
    EXPECT_NEAR(pEmitter->GetTank().GetParticles()[0].m_v3Pos.m_fX, 3.0f, 0.75f);
}

TEST_F(xBasicParticleObjectTest, TheEmitterDrawsItsClassIconAtItsPlace)
{
    xCBasicParticleGo oGo;
    oGo.SetInitialPos(xCVec3(3.0f, 1.0f, -2.0f));
    xRenderTest::xCRecordingImRenderer oRenderer;
    // The object is in no level here, so the icon has to be placed from the initial position
    // alone.
    oGo.DebugDraw(oRenderer, xCDebugDrawInfo());
    std::vector<xRenderTest::xSDrawCall> vIcons;
    for (xRenderTest::xSDrawCall const& rCall : oRenderer.m_aCalls)
        if (rCall.m_sName == "DrawIconItem")
            vIcons.push_back(rCall);
    ASSERT_EQ(vIcons.size(), 1u);
    // The cast makes both sides the address of the same base, as the icon is recorded by its meta
    // item.
    EXPECT_EQ(vIcons[0].m_pObject, static_cast<xIMetaItem const*>(xTGetMetaClassOf<xCBasicParticleGo>()));
    xCVec3 const v3At = vIcons[0].GetPoint(0);
    EXPECT_EQ(v3At.m_fX, 3.0f);
    EXPECT_EQ(v3At.m_fY, 1.0f);
    EXPECT_EQ(v3At.m_fZ, -2.0f);
}

TEST_F(xBasicParticleObjectTest, AHolderShowsItsSavedParticlesWhereTheyWere)
{
    xCBasicParticleHolderGo oSource;
    oSource.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    xCQuaternion qTurn;
    qTurn.SetFromEuler(xCVec3(0.0f, 0.5f, 0.0f));
    oSource.SetInitialRot(qTurn);
    // The node is set by hand as well as the initial place, because the source is never
    // registered.
    oSource.GrabNode().SetTranslation(xCVec3(1.0f, 2.0f, 3.0f));
    oSource.GrabNode().SetRotation(qTurn);
    oSource.GrabNode().SetScale(xCVec3(2.0f, 2.0f, 2.0f));
    oSource.GrabHolder().RequestParticle(xCVec3(0.0f, 1.0f, 0.0f), 0.25f);
    oSource.GrabHolder().RequestParticle(xCVec3(1.0f, 0.0f, 0.0f), 0.5f);

    xCTestRecordSerializer oStream(true);
    ASSERT_TRUE(oSource.Serialize(oStream));
    oStream.StartLoading();
    auto* const pLoaded = new xCBasicParticleHolderGo();
    ASSERT_TRUE(xTestLoadAsMinor(oStream, *pLoaded, 0, 0));
    ASSERT_TRUE(pLoaded->Serialize(oStream));
    // Everything written was also read; a field missing from the load would leave records over.
    EXPECT_TRUE(oStream.IsAtEnd());
    EXPECT_EQ(pLoaded->GrabHolder().GetLivingParticleCount(), 2u);
    // The scale is back before the object joins a scene. It is checked again after Start, as
    // registration places the node and must not reset it.
    EXPECT_EQ(pLoaded->GrabNode().GetScale(), xCVec3(2.0f, 2.0f, 2.0f));

    // The level takes the loaded object over, which is why it was made with new while the source
    // stays on the stack.
    m_pLevel->AddGameObject(*pLoaded);
    Start();
    EXPECT_EQ(pLoaded->GrabHolder().GetNode(), &pLoaded->GrabNode());
    EXPECT_EQ(pLoaded->GrabNode().GetParent(), &m_pScene->GrabSceneGraph().GrabRootNode());
    EXPECT_EQ(pLoaded->GetPos(), xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(pLoaded->GrabNode().GetRotation(), qTurn);
    EXPECT_EQ(pLoaded->GrabNode().GetScale(), xCVec3(2.0f, 2.0f, 2.0f));
    // Index 1 is the second request, whose half size was 0.5, so the order of the particles
    // survived too.
    EXPECT_EQ(pLoaded->GrabHolder().GetParticle(1).m_v2HalfSize.m_fX, 0.5f);
    xCOBox3 oBox;
    // Asked once while registered, so the final question starts from a used box and must empty it.
    pLoaded->GetWorldOBox(oBox);
    m_pScene->GameStop();
    // Takes the level out of the scene without destroying it, so the object can still be asked for
    // its box.
    m_pScene->RemoveLevel(*m_pLevel);
    pLoaded->GetWorldOBox(oBox);
    EXPECT_TRUE(IsEmpty(oBox.m_b3Box));
}

// The object runs its active modifiers in list order, and only on a step
// that advances living particles.
TEST_F(xLegacyEmitterTest, ActiveModifiersRunInListOrderOnAStepThatAdvances)
{
    xCColorRamp oRamp;
    // A single key: the test expects exactly this colour, whatever the particle's age.
    oRamp.SetOrInsertAt(0.0f, xCColor(1.0f, 0.0f, 0.0f, 0.25f));
    m_oEmitter.AddModifierFadeWithLife(1.0f);
    xC3dParticleEffectorColorRampOld& rColor = m_oEmitter.AddModifierColorRamp(1.0f, &oRamp);
    // With its alpha included the ramp overwrites what the fade wrote, so the final alpha tells
    // which of the two ran last.
    rColor.m_bWithAlpha = true;

    m_oEmitter.AddEmitPoint(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 1.0f, 0.0f), true);
    ASSERT_GT(Step(), 0u);
    // A reference, so each check below reads the current colour. It stays good because nothing is
    // emitted or removed after it.
    xCColor const& rFirst = m_oEmitter.GetTank().GetParticles()[0].m_cColor;
    // A step that does not advance leaves the emitted colour.
    m_oEmitter.UpdateTank(xSTime::Null);
    EXPECT_EQ(rFirst, xCColor(1.0f, 1.0f, 1.0f, 1.0f));

    xSTime oStep = m_oTime;
    // Set by hand, so both updates below advance by the same known amount.
    oStep.m_fDelta = 1.0f / 60.0f;
    m_oEmitter.UpdateTank(oStep);
    EXPECT_EQ(rFirst, xCColor(1.0f, 0.0f, 0.0f, 0.25f)) << "the ramp runs after the fade";
    rColor.SetActive(false);
    m_oEmitter.UpdateTank(oStep);
    // Two steps use about a thirtieth of the shortest life of 1 second, so the fade alone leaves
    // the alpha high. A value of 0.25 would mean that the ramp still wrote.
    EXPECT_GT(rFirst.m_fA, 0.5f) << "an inactive ramp writes nothing after the fade";
}
