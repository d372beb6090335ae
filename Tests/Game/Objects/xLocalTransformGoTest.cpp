// The local transform: the target's placement from the pivot and the offset,
// the offset setters, activation with and without a target, the shared step
// and the resets of stop and start.
#include "Common/Game/Lights/xGoCptLight.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Objects/xLocalTransformGo.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Game/Objects/xGameObjectTestSupport.h"
#include "Tests/Support/xTestMath.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The sine and cosine of 45 degrees. A turn by an angle a uses sin(a/2) and cos(a/2) in its
// quaternion, so 90 degrees about Y has this value in both y and w, with x and z zero.
constexpr float c_fHalfSqrt2 = 0.70710678f;
constexpr xCQuaternion c_qQuarterTurnY(0.0f, c_fHalfSqrt2, 0.0f, c_fHalfSqrt2);

class xCLocalTransformTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }

    // The level is filled here but not yet given to the scene. That leaves each test free to add
    // and set up objects before it calls Start.
    void SetUp() override
    {
        m_pScene = std::make_unique<xCGameScene>();
        m_pLevel = std::make_unique<xCGameLevel>();
        m_pTarget = new xCPlacedTestGo("Target");
        m_pLevel->AddGameObject(*m_pTarget);
    }
    // The order matters: the game is stopped while its levels are still in place, the levels are
    // then taken out, and the scene goes before the level it was given by reference.
    void TearDown() override
    {
        // Some tests never call Start, so there may be nothing to stop.
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        // Ends only because each RemoveLevel takes the first level out of the list, so GetFirst
        // comes to return null.
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        m_pScene.reset();
        m_pLevel.reset();
    }

    // The target is given by name rather than by pointer, so a test can name an object that is
    // added later, the pivot itself, or nothing at all. The returned reference lets the test
    // finish the setup before Start.
    xCLocalTransformGo& AddPivot(xCVec3 const& pos, xCQuaternion const& rot, char const* target = "Target")
    {
        xCLocalTransformGo* const pPivot = new xCLocalTransformGo();
        pPivot->SetInitialPos(pos);
        pPivot->SetInitialRot(rot);
        pPivot->m_pLocalTransformedGo.SetTargetName(xCTStr<char>(target));
        m_pLevel->AddGameObject(*pPivot);
        return *pPivot;
    }
    // Settings that the start reads, such as m_bActiveOnStart and the initial offset, have to be
    // made before this call.
    void Start()
    {
        m_pScene->AddLevel(*m_pLevel, true);
        m_pScene->GameStart();
    }
    // One game update, 0.016 further in time. The offset setters only change the pivot; the tests
    // look for the result on the target after a Frame.
    void Frame()
    {
        m_oTime.Increment(0.016f);
        m_pScene->_GameUpdate(m_oTime);
    }
    // Looks the step up by its exact priority, the lowest int, and its id. The tests use it to see
    // whether the scheduler still holds the step that the active pivots share.
    bool HasStep() const
    {
        return m_pScene->GetScheduler().FindSingleStepByPriorityAndId(std::numeric_limits<int>::min(), 120071812u) !=
               nullptr;
    }

    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    // A plain pointer to the object SetUp added to m_pLevel; the tests read it only before
    // TearDown.
    xCPlacedTestGo* m_pTarget = nullptr;
    xSTime m_oTime;
};
} // namespace

// Expected position is the pivot's position plus the turned offset. For the second case, (0,0,1)
// turns into (1,0,0), and with the pivot at (1,0,0) the target stands at (2,0,0).
TEST_F(xCLocalTransformTest, TargetStandsAtTheOffsetInThePivotFrame)
{
    // The pivot turned a quarter about Y: local +Z is world +X, local +Y stays up.
    struct
    {
        xCVec3 m_vLocal;
        xCVec3 m_vExpected;
    } const aCases[] = {
        {xCVec3(0.0f, 2.0f, 0.0f), xCVec3(1.0f, 2.0f, 0.0f)},
        {xCVec3(0.0f, 0.0f, 1.0f), xCVec3(2.0f, 0.0f, 0.0f)},
    };
    std::vector<xCPlacedTestGo*> vTargets;
    std::vector<xCLocalTransformGo*> vPivots;
    for (auto const& rCase : aCases)
    {
        // The size is read before the push, so the names are Target0 and Target1. They differ from
        // the fixture's own "Target", and each pivot drives its own object.
        std::string const sName = "Target" + std::to_string(vTargets.size());
        vTargets.push_back(new xCPlacedTestGo(sName.c_str()));
        m_pLevel->AddGameObject(*vTargets.back());
        vPivots.push_back(&AddPivot(xCVec3(1.0f, 0.0f, 0.0f), c_qQuarterTurnY, sName.c_str()));
        vPivots.back()->m_bActiveOnStart = true;
        (void)rCase;
    }
    Start();
    Frame();
    // Set while the game runs, since a stop and start brings the offset back to its initial value.
    for (std::size_t i = 0; i < vPivots.size(); ++i)
        vPivots[i]->SetCurLocalTranslation(aCases[i].m_vLocal);
    Frame();
    for (std::size_t i = 0; i < vPivots.size(); ++i)
    {
        ExpectVecNear(vTargets[i]->m_v3Pos, aCases[i].m_vExpected);
        // No local rotation was set, so the target simply takes the pivot's rotation.
        EXPECT_EQ(vTargets[i]->m_qRot, c_qQuarterTurnY);
    }
}

TEST_F(xCLocalTransformTest, ScriptedTranslationReplacesOneComponent)
{
    xCLocalTransformGo& rPivot = AddPivot(xCVec3(1.0f, 0.0f, 0.0f), c_qQuarterTurnY);
    rPivot.m_bActiveOnStart = true;
    Start();
    Frame();
    // X and Z of the offset stay zero: pivot (1,0,0) plus (0,2,0) gives (1,2,0), as the Y axis is
    // not moved by the turn.
    rPivot.Sc_SetLocalTranslationY(2.0f);
    Frame();
    ExpectVecNear(m_pTarget->m_v3Pos, xCVec3(1.0f, 2.0f, 0.0f));
}

TEST_F(xCLocalTransformTest, RotationSetterKeepsTheOtherEulerAngles)
{
    // The pivot's own rotation plays no part.
    xCLocalTransformGo& rPivot = AddPivot(xCVec3::Null, c_qQuarterTurnY);
    rPivot.SetCurLocalRotation(xCVec3(0.3f, 0.1f, -0.4f));
    // The angles are read back from the quaternion, not taken from the literals above, so that
    // they carry the same rounding as the angles the setter keeps.
    xCVec3 const vBefore = rPivot.GetCurLocalRotation().ComputeEuler();
    // The scripted setter takes degrees while the Euler vectors are in radians, hence the
    // conversion in the expected value.
    rPivot.Sc_SetLocalRotationY(90.0f);
    xCQuaternion qExpected;
    qExpected.SetFromEuler(xCVec3(vBefore.m_fX, 90.0f * xCLocalTransformGo::c_fDegToRad, vBefore.m_fZ));
    // At 90 degrees about Y, X and Z can't be told apart in the read-back angles, so the rotations
    // themselves are compared.
    EXPECT_EQ(rPivot.GetCurLocalRotation(), qExpected);
    // Away from the Y singularity the angles read back as set.
    rPivot.SetCurLocalRotation(xCVec3(0.3f, 0.1f, -0.4f));
    rPivot.Sc_SetLocalRotationY(20.0f);
    xCVec3 const vAfter = rPivot.GetCurLocalRotation().ComputeEuler();
    EXPECT_NEAR(vAfter.m_fX, vBefore.m_fX, 1e-4f);
    EXPECT_NEAR(vAfter.m_fY, 20.0f * xCLocalTransformGo::c_fDegToRad, 1e-4f);
    EXPECT_NEAR(vAfter.m_fZ, vBefore.m_fZ, 1e-4f);
}

TEST_F(xCLocalTransformTest, ActivationNeedsATargetThatIsNotItself)
{
    xCLocalTransformGo& rLost = AddPivot(xCVec3::Null, xCQuaternion::Identity, "Nobody");
    xCLocalTransformGo& rSelf = AddPivot(xCVec3::Null, xCQuaternion::Identity, "Self");
    // The pivot now bears the name it aims at, so its reference leads back to itself.
    rSelf.SetGoName("Self"_xs);
    Start();
    rLost.Sc_Activate();
    rSelf.Sc_Activate();
    // The second way of activating must refuse the self-target as well.
    rSelf.Sc_SetActive(true);
    EXPECT_FALSE(rLost.Sc_IsActive());
    EXPECT_FALSE(rSelf.Sc_IsActive());
    EXPECT_FALSE(HasStep());
    rSelf.SetCurLocalTranslation(xCVec3(0.0f, 0.0f, 1.0f));
    Frame();
    // Had the pivot driven itself, the offset would have moved it to (0,0,1).
    EXPECT_EQ(rSelf.GetPos(), xCVec3::Null);
}

TEST_F(xCLocalTransformTest, ObjectsShareOneStepThatGoesWithTheLast)
{
    xCLocalTransformGo& rA = AddPivot(xCVec3::Null, xCQuaternion::Identity);
    xCLocalTransformGo& rB = AddPivot(xCVec3::Null, xCQuaternion::Identity);
    Start();
    rA.Sc_Activate();
    // Toggling activates here because the pivot did not ask to be active on start.
    rB.Sc_ToggleActivation();
    ASSERT_TRUE(rA.Sc_IsActive() && rB.Sc_IsActive());
    auto const* pStep = m_pScene->GetScheduler().FindSingleStepByPriorityAndId(std::numeric_limits<int>::min(),
                                                                               120071812u);
    ASSERT_NE(pStep, nullptr);
    // One pivot is still active, so the step must stay; it goes only when rB is switched off too.
    rA.Sc_SetActive(false);
    EXPECT_TRUE(HasStep());
    rB.Sc_Deactivate();
    EXPECT_FALSE(HasStep());
    EXPECT_FALSE(rB.Sc_IsActive());
}

TEST_F(xCLocalTransformTest, StopAndStartRestoreTheInitialOffset)
{
    xCLocalTransformGo& rPivot = AddPivot(xCVec3::Null, xCQuaternion::Identity);
    rPivot.m_v3InitLocalTranslation = xCVec3(0.0f, 1.0f, 0.0f);
    rPivot.m_bActiveOnStart = true;
    Start();
    // These change only the current offset. If they outlived the stop, the target would end up at
    // X = 5 with a turn about Z.
    rPivot.Sc_SetLocalTranslationX(5.0f);
    rPivot.Sc_SetLocalRotationZ(45.0f);
    m_pScene->GameStop();
    EXPECT_FALSE(rPivot.Sc_IsActive());
    EXPECT_FALSE(HasStep());
    m_pScene->GameStart();
    EXPECT_EQ(rPivot.GetCurLocalTranslation(), xCVec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(rPivot.GetCurLocalRotation(), xCQuaternion::Identity);
    Frame();
    // The second start has also made the pivot active again, otherwise this frame would not place
    // the target.
    EXPECT_EQ(m_pTarget->m_v3Pos, xCVec3(0.0f, 1.0f, 0.0f));
}

TEST_F(xCLocalTransformTest, TurningThePivotRewritesOnlyTheTargetRotation)
{
    xCLocalTransformGo& rPivot = AddPivot(xCVec3::Null, xCQuaternion::Identity);
    rPivot.m_v3InitLocalTranslation = xCVec3(0.0f, 0.0f, 1.0f);
    rPivot.m_bActiveOnStart = true;
    Start();
    Frame();
    ASSERT_EQ(m_pTarget->m_v3Pos, xCVec3(0.0f, 0.0f, 1.0f));
    m_pTarget->m_vCur.clear();
    // Registered after the first frame, so m_vCur records only the changes that the later frames
    // make.
    m_pTarget->RegisterTransformChangedCallbacks(xCTCall1<unsigned>(m_pTarget, &xCPlacedTestGo::OnInit),
                                                 xCTCall1<unsigned>(m_pTarget, &xCPlacedTestGo::OnCur), true);
    // A position worked out afresh in the turned frame would be (1,0,0), not (0,0,1).
    rPivot.SetRot(c_qQuarterTurnY);
    Frame();
    // The position written once is kept though the pivot's frame has turned.
    EXPECT_EQ(m_pTarget->m_v3Pos, xCVec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(m_pTarget->m_qRot, c_qQuarterTurnY);
    EXPECT_EQ(m_pTarget->m_vCur, std::vector<unsigned>{xCGameObject::c_uRotChanged});
    // An unchanged value marks nothing.
    rPivot.SetRot(c_qQuarterTurnY);
    rPivot.SetPos(xCVec3::Null);
    Frame();
    // Still the single entry from the turn: setting equal values led to no further write to the
    // target.
    EXPECT_EQ(m_pTarget->m_vCur.size(), 1u);
}

TEST_F(xCLocalTransformTest, StoredFormResetsTheCurrentOffset)
{
    xCLocalTransformGo oSaved;
    oSaved.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    oSaved.m_pLocalTransformedGo.SetTargetName("Target"_xs);
    oSaved.m_v3InitLocalTranslation = xCVec3(0.0f, 4.0f, 0.0f);
    oSaved.m_qInitLocalRotation = c_qQuarterTurnY;
    oSaved.m_bActiveOnStart = true;
    // Differs from the initial offset on purpose: a loaded copy must show (0,4,0), which proves
    // that the current value is not carried over.
    oSaved.SetCurLocalTranslation(xCVec3(9.0f, 9.0f, 9.0f));
    xSTestRoundTrip const oCopies = xTestRoundTrip(oSaved);
    ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        xCLocalTransformGo const& oLoaded = *static_cast<xCLocalTransformGo*>(pCopy);
        EXPECT_EQ(oLoaded.GetInitialPos(), xCVec3(1.0f, 2.0f, 3.0f));
        EXPECT_STREQ(oLoaded.m_pLocalTransformedGo.GetTargetName().Sz(), "Target");
        EXPECT_TRUE(oLoaded.m_bActiveOnStart);
        EXPECT_EQ(oLoaded.GetCurLocalTranslation(), xCVec3(0.0f, 4.0f, 0.0f));
        EXPECT_EQ(oLoaded.GetCurLocalRotation(), c_qQuarterTurnY);
    }
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}

TEST_F(xCLocalTransformTest, ADrivenLightIsDrawnWhereThisFrameHasPutIt)
{
    xCOmniLightGo* const pLight = new xCOmniLightGo();
    pLight->SetGoName("Lamp"_xs);
    m_pLevel->AddGameObject(*pLight);
    xCLocalTransformGo& rPivot = AddPivot(xCVec3(1.0f, 0.0f, 0.0f), xCQuaternion::Identity, "Lamp");
    rPivot.m_bActiveOnStart = true;
    Start();
    Frame();
    ASSERT_NE(pLight->GetLightCpt().GetLight(), nullptr);
    rPivot.SetCurLocalTranslation(xCVec3(0.0f, 3.0f, 0.0f));
    // One frame must carry the offset all the way to the light's matrix. A light lagging a frame
    // behind would still be at (1,0,0) instead of (1,3,0).
    Frame();
    // The step runs after the graph's: the graph is brought up to date before drawing.
    ExpectVecNear(pLight->GetLightCpt().GetLight()->GetWorldMatrix().GetTranslation(), xCVec3(1.0f, 3.0f, 0.0f));
}
