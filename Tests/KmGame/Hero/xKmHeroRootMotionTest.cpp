// The hero's root motion: off by default; when his animation logic plays with
// it the animation's step moves him in his body's frame, locks and death keep
// him in place, and a step faster than 6 m/s is a jump without velocity.
#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Game/Saves/xKmProfile.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"

#include <functional>
#include <vector>

namespace
{
class xCKmHeroRootMotionTest : public xCKmHeroTest
{
protected:
    void TearDown() override
    {
        m_vClips.clear();
        xCKmHeroTest::TearDown();
    }
    // Every idle alternate: a looping second whose root bone walks 1 m along +Z.
    void GiveIdleARootWalk()
    {
        xCTResourcePtr<xCAnimation> p = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        xCAnimationTrack& rTrack = p->_AddTrack("Bip01"_xs);
        rTrack.AddEndKey(0.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3(0.0f, 0.0f, 0.0f)), false);
        rTrack.AddEndKey(1.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3(0.0f, 0.0f, 1.0f)), false);
        p->RecomputeDuration();
        m_vClips.push_back(p);
        xCAnimaticsGroup& rIdle = *m_pHero->m_oAnimLogic.GrabAnimaticGroup(xSKmHeroAnimatic::eIdle);
        if (rIdle.GetAlternateCount() == 0)
            rIdle.AddAlternate();
        rIdle.GetAlternate(0)->m_pAnimation = p;
    }
    std::vector<xCTResourcePtr<xCAnimation>> m_vClips;
};
} // namespace

TEST_F(xCKmHeroRootMotionTest, OffByDefaultTheAnimationsRootStepMovesNothing)
{
    GiveIdleARootWalk();
    Start();
    EXPECT_FALSE(m_pHero->m_oAnimLogic.m_bEnableRootMotion);
    EXPECT_FALSE(m_pHero->m_oAnimLogic.HasRootMotionEnabled());
    xCVec3 const v3Start = m_pHero->m_v3CurPos;
    Step(15);
    xExpectNearVec(m_pHero->m_v3CurPos, v3Start, 1e-5f);
}

TEST_F(xCKmHeroRootMotionTest, WithRootMotionTheIdleStepWalksHimAlongHisFacing)
{
    GiveIdleARootWalk();
    m_pHero->m_oAnimLogic.m_bEnableRootMotion = true;
    Start();
    ASSERT_TRUE(m_pHero->m_oAnimLogic.HasRootMotionEnabled());
    Step(2);
    xCVec3 const v3Start = m_pHero->m_v3CurPos;
    Step(15);
    // 1 m/s of the clip along the body's +Z, which faces -Z in the world.
    xCVec3 const v3Moved = m_pHero->m_v3CurPos - v3Start;
    EXPECT_NEAR(v3Moved.m_fZ, -0.5f, 0.02f);
    EXPECT_NEAR(v3Moved.m_fX, 0.0f, 1e-3f);
    EXPECT_NEAR(v3Moved.m_fY, 0.0f, 1e-4f);
}

TEST_F(xCKmHeroRootMotionTest, TheStepTurnsWithTheBodyAndLocksOrDeathKeepHimInPlace)
{
    struct xSCase
    {
        char const* m_szWhat;
        std::function<void(xCKmHeroGo&, xCKmGameScene&)> m_fnPrepare;
        bool m_bMoves;
    } const aCases[] = {
        {"free", [](xCKmHeroGo&, xCKmGameScene&) {}, true},
        {"stashed", [](xCKmHeroGo& h, xCKmGameScene&) { h.Stash(); }, false},
        {"reading panel", [](xCKmHeroGo& h, xCKmGameScene&) { h.SetRootMotionDisabledByPanel(true); }, false},
        {"journal", [](xCKmHeroGo& h, xCKmGameScene&) { h.SetRootMotionDisabledByJournal(true); }, false},
        {"panel given back",
         [](xCKmHeroGo& h, xCKmGameScene&) {
             h.SetRootMotionDisabledByPanel(true);
             h.SetRootMotionDisabledByPanel(false);
             h.SetRootMotionDisabledByPanel(false);
         },
         true},
        {"dead", [](xCKmHeroGo&, xCKmGameScene& s) { s.SetSanity(0.0f); }, false},
    };
    float const dt = c_fHeroTestFrame;
    // A tenth of a turn to the left and 2 cm forward in the body's frame.
    xCQuaternion const qTurn = xKmYawRotation(0.1f);
    xCVec3 const v3Step(0.0f, 0.0f, 0.02f);
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        if (&c != aCases)
        {
            TearDown();
            SetUp();
        }
        Start();
        c.m_fnPrepare(*m_pHero, *m_pScene);
        xCVec3 const v3Base(0.5f, 0.0f, 3.5f);
        float fYaw = m_pHero->GetRotAngleXZ();
        float const fYaw0 = fYaw;
        xCKmHeroGo::xSRootMotionMove const oMove = m_pHero->_ApplyRootMotion(dt, v3Base, v3Step, qTurn, fYaw);
        EXPECT_FALSE(oMove.m_bJumped);
        if (c.m_bMoves)
        {
            // Facing -Z, his forward is -z.
            xExpectNearVec(oMove.m_v3NewPos, v3Base + xCVec3(0.0f, 0.0f, -0.02f), 1e-5f);
            xExpectNearVec(oMove.m_v3Velocity, xCVec3(0.0f, 0.0f, -0.02f / dt), 1e-3f);
            // -pi + 0.1, wrapped.
            EXPECT_NEAR(fYaw, xKmWrapAngle(fYaw0 + 0.1f), 1e-5f);
        }
        else
        {
            xExpectNearVec(oMove.m_v3NewPos, v3Base, 1e-6f);
            xExpectNearVec(oMove.m_v3Velocity, xCVec3::Null, 1e-6f);
            EXPECT_FLOAT_EQ(fYaw, fYaw0);
        }
    }
}

TEST_F(xCKmHeroRootMotionTest, AStepFasterThanSixMetresASecondJumpsFromTheCurrentPlace)
{
    m_pHero->m_bUsePhysicCharacter = true;
    Start({Floor()});
    ASSERT_NE(m_pHero->GetPhysicCharacter(), nullptr);
    float const dt = c_fHeroTestFrame;
    float fYaw = m_pHero->GetRotAngleXZ();
    xCVec3 const v3Cur = m_pHero->m_v3CurPos;
    // A base elsewhere (the character's place) shows which one the jump starts from.
    xCVec3 const v3Base = v3Cur + xCVec3(1.0f, 0.0f, 0.0f);
    // Exactly at the limit: still a walk.
    xCKmHeroGo::xSRootMotionMove const oWalk =
        m_pHero->_ApplyRootMotion(dt, v3Base, xCVec3(0.0f, 0.0f, 0.19f), xCQuaternion::Identity, fYaw);
    EXPECT_FALSE(oWalk.m_bJumped);
    xExpectNearVec(oWalk.m_v3NewPos, v3Base + xCVec3(0.0f, 0.0f, -0.19f), 1e-5f);
    // 0.3 m in a 1/30 s frame is 9 m/s.
    xCKmHeroGo::xSRootMotionMove const oJump =
        m_pHero->_ApplyRootMotion(dt, v3Base, xCVec3(0.0f, 0.0f, 0.3f), xCQuaternion::Identity, fYaw);
    EXPECT_TRUE(oJump.m_bJumped);
    xExpectNearVec(oJump.m_v3NewPos, v3Cur + xCVec3(0.0f, 0.0f, -0.3f), 1e-5f);
    xExpectNearVec(oJump.m_v3Velocity, xCVec3::Null, 1e-6f);
    xCVec3 const v3Character = m_pHero->GetPhysicCharacter()->GetPosition();
    EXPECT_NEAR(v3Character.m_fX, oJump.m_v3NewPos.m_fX, 1e-3f);
    EXPECT_NEAR(v3Character.m_fZ, oJump.m_v3NewPos.m_fZ, 1e-3f);
}
