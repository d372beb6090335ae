// The footstep bloc: the ground of the hero's zone, ground 17 outside every
// zone, the foot and the scuff it asks for.
#include "Game/Story/xKmFootStepCineBloc.h"

#include "Tests/KmGame/Story/xKmStoryTestSupport.h"
#include "Tests/KmGame/xKmSceneFakes.h"

namespace
{
// Settings that record the steps asked of them.
class xCStepSettings : public xCFakeSettings
{
public:
    struct xSStep
    {
        unsigned m_uGround;
        bool m_bScuff;
        xCVec3 m_v3Position;
    };
    // The rotation is left unnamed because it is not recorded.
    void PlayFootStep(unsigned ground, bool scuff, xCVec3 const& position, xCQuaternion const&) const override
    {
        m_vSteps.push_back({ground, scuff, position});
    }
    // Mutable because PlayFootStep() is const and still has to append.
    mutable std::vector<xSStep> m_vSteps;
};

class xCStoneZone : public xCFakeGroundZone
{
public:
    // Any kind other than 17 would do, so that a step in the zone differs from one outside.
    unsigned GetGroundKind() const override { return 13; }
};

class xCKmFootStepCineBlocTest : public xCKmStoryTest
{
protected:
    void SetUp() override
    {
        xCKmStoryTest::SetUp();
        // The base fixture's settings make way for the recording ones; TearDown() swaps them back
        // before the base tears down.
        m_pScene->UnregisterGameSettings(*m_pSettings);
        m_pScene->RegisterGameSettings(m_oSteps);
        // The feet differ in the sign of x, so the recorded position tells which foot was used.
        Hero().m_v3LeftFootPos = xCVec3(-1.0f, 0.0f, 0.0f);
        Hero().m_v3RightFootPos = xCVec3(1.0f, 0.0f, 0.0f);
    }
    void TearDown() override
    {
        // The test's zone is a local of its body and already gone here, so the scene's pointer to
        // it is cleared first.
        m_pScene->SetCurrentGroundZone(nullptr);
        m_pScene->UnregisterGameSettings(m_oSteps);
        m_pScene->RegisterGameSettings(*m_pSettings);
        xCKmStoryTest::TearDown();
    }
    xCStepSettings m_oSteps;
};
} // namespace

TEST_F(xCKmFootStepCineBlocTest, AStepSoundsOnTheZonesGroundOrOnGround17OutsideEveryZone)
{
    Add(0.1f, new xCKmFootStepCineBloc);
    auto& rRight = Add(0.3f, new xCKmFootStepCineBloc);
    rRight.m_bIsLeftFoot = false;
    rRight.m_bIsScuff = true;
    Play();
    // At 0.2 s only the bloc at 0.1 s has been passed, with no zone set. The next step reaches 0.4
    // s and passes the one at 0.3 s, now on stone.
    Step(0.2f);
    xCStoneZone oStone;
    m_pScene->SetCurrentGroundZone(&oStone);
    Step(0.2f);
    ASSERT_EQ(m_oSteps.m_vSteps.size(), 2u);
    EXPECT_EQ(m_oSteps.m_vSteps[0].m_uGround, 17u);
    EXPECT_FALSE(m_oSteps.m_vSteps[0].m_bScuff);
    EXPECT_EQ(m_oSteps.m_vSteps[0].m_v3Position, xCVec3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_oSteps.m_vSteps[1].m_uGround, 13u);
    EXPECT_TRUE(m_oSteps.m_vSteps[1].m_bScuff);
    EXPECT_EQ(m_oSteps.m_vSteps[1].m_v3Position, xCVec3(1.0f, 0.0f, 0.0f));
    // Without a hero no step sounds.
    m_pScene->SetHero(nullptr);
    // Playing again from the start passes both blocs within 0.5 s, so an unchanged count of 2
    // shows that neither asked for a step.
    m_pCine->GetPlayer().Restart(false, 0.0f, true);
    Step(0.5f);
    EXPECT_EQ(m_oSteps.m_vSteps.size(), 2u);
    m_pScene->SetHero(m_pHero.get());
}
