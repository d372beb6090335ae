// The follow-path component: travel on the scene's step, turning back,
// wrapping round and stopping at the ends, the speed's reflected bounds and
// the stored form.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Game/Objects/xGoCptFollowPath.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Game/Objects/xGameObjectTestSupport.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Steps the component by hand through GameUpdate and checks distance, direction and point after a
// run. The fixture links it to a test scene and an owner and registers it; Run then sets the
// scene's delta and makes the matching number of updates. Registering again puts the component
// back at the start, heading forwards, and the tests rely on that between cases. The last two
// tests leave stepping aside and look at the stored values. The length below is that of a new
// component's path, one side of 1 and one of sqrt(2).
float const c_fDefaultLength = 1.0f + std::sqrt(2.0f);

class xCFollowPathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        m_oOwner._SetScene(xTestScene());
        m_oOwner.AddExistingComponent(m_oFollow, "follow"_xs);
        // The second link is the scene that supplies the step; registration comes last, once scene
        // and owner are known.
        m_oFollow._SetLinks(nullptr, xTestScene(), &m_oOwner);
        m_oFollow.OnGameRegister();
    }
    void TearDown() override { m_oFollow.OnGameUnregister(); }
    // Steps of the scene's delta; the argument's delta is another on purpose.
    void Run(float seconds, float delta = 0.1f)
    {
        m_oServices.m_fDelta = delta;
        xSTime oTime;
        // A component that used this 100 second step would miss the expected distances by far.
        oTime.Increment(100.0f);
        // Rounding keeps the count right when a quotient such as 1.2 / 0.1 lands just below 12.
        for (int i = 0, n = int(std::lround(seconds / delta)); i < n; ++i)
            m_oFollow.GameUpdate(oTime);
    }
    static void ExpectNear(xCVec3 const& actual, xCVec3 const& expected)
    {
        // The tolerance covers the rounding that adds up over many small steps.
        EXPECT_NEAR(actual.m_fX, expected.m_fX, 1e-4f);
        EXPECT_NEAR(actual.m_fY, expected.m_fY, 1e-4f);
        EXPECT_NEAR(actual.m_fZ, expected.m_fZ, 1e-4f);
    }

    xCTestSceneServices m_oServices;
    xCPlacedTestGo m_oOwner{"owner"};
    xCGoCptFollowPath m_oFollow;
};
} // namespace

TEST_F(xCFollowPathTest, PingPongTurnsBackAtTheEnd)
{
    EXPECT_NEAR(m_oFollow.GetPathLength(), c_fDefaultLength, 1e-5f);
    // At the default speed of 2 a step covers 0.2. Twelve steps reach 2.4, the thirteenth is cut
    // to the end at 2.4142 and turns, and the last two go back 0.4; the overshoot is dropped, not
    // reflected.
    Run(1.5f);
    EXPECT_EQ(m_oFollow.GetDirection(), -1);
    float const fTurned = m_oFollow.GetDistance();
    EXPECT_NEAR(fTurned, c_fDefaultLength - 0.4f, 1e-4f);
    ExpectNear(m_oFollow.GetCurrentPoint(), m_oFollow.m_oPath.ComputePositionAtLength(fTurned));
    Run(0.5f);
    EXPECT_NEAR(m_oFollow.GetDistance(), fTurned - 1.0f, 1e-4f) << "it moves back towards the start";
    // Five steps lead from 1.0142 to 0.0142, the sixth stops at 0 and turns, and six more give
    // 1.2.
    Run(1.2f);
    EXPECT_EQ(m_oFollow.GetDirection(), 1) << "and turns again at the start";
    EXPECT_NEAR(m_oFollow.GetDistance(), 1.2f, 1e-4f);
}

TEST_F(xCFollowPathTest, TheEndsWrapStopOrHoldByTheFlags)
{
    m_oFollow.SetPingPong(false);
    m_oFollow.SetSpeed(1.0f);
    // A single large step: the forward wrap keeps the excess of 0.3.
    Run(c_fDefaultLength + 0.3f, c_fDefaultLength + 0.3f);
    EXPECT_NEAR(m_oFollow.GetDistance(), 0.3f, 1e-4f) << "passing the end restarts";
    ExpectNear(m_oFollow.GetCurrentPoint(), xCVec3(0.3f, 0.0f, 0.0f));

    // Backwards (after a ping-pong turn) past the start jumps to the end.
    m_oFollow.OnGameRegister();
    m_oFollow.SetPingPong(true);
    // Reaching the end exactly is enough to turn.
    Run(c_fDefaultLength, c_fDefaultLength);
    ASSERT_EQ(m_oFollow.GetDirection(), -1);
    m_oFollow.SetPingPong(false);
    // The step leads to -0.5, which becomes the full length; the excess is not carried over as it
    // is going forwards.
    Run(c_fDefaultLength + 0.5f, c_fDefaultLength + 0.5f);
    EXPECT_FLOAT_EQ(m_oFollow.GetDistance(), m_oFollow.GetPathLength());
    ExpectNear(m_oFollow.GetCurrentPoint(), xCVec3(0.0f, 1.0f, 0.0f));

    m_oFollow.OnGameRegister();
    m_oFollow.SetLoop(false);
    m_oFollow.SetPingPong(true);
    for (int i = 0; i < 3; ++i)
    {
        // The third step passes 2.4142 and is held at the end; the later rounds push against it.
        Run(3.0f, 1.0f);
        ExpectNear(m_oFollow.GetCurrentPoint(), xCVec3(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(m_oFollow.GetDirection(), 1) << "without loop the direction never changes";
    }

    m_oFollow.OnGameRegister();
    m_oFollow.SetSpeed(0.0f);
    Run(1.0f);
    ExpectNear(m_oFollow.GetCurrentPoint(), xCVec3(0.0f, 0.0f, 0.0f));
}

TEST_F(xCFollowPathTest, WithoutASceneStepNothingMoves)
{
    m_oFollow._SetLinks(nullptr, nullptr, &m_oOwner);
    Run(1.0f);
    EXPECT_EQ(m_oFollow.GetDistance(), 0.0f);
}

TEST_F(xCFollowPathTest, TheSpeedIsBoundedThroughReflectionOnly)
{
    xIMetaField const* const pSpeed = m_oFollow.GetMetaClass()->FindField(20174461u, false);
    ASSERT_NE(pSpeed, nullptr);
    struct
    {
        // The field's bounds are 0 and 100, so 150 is cut to 100, -3 rises to 0 and 42 passes
        // unchanged.
        float m_fSet, m_fStored;
    } const aCases[] = {{150.0f, 100.0f}, {-3.0f, 0.0f}, {42.0f, 42.0f}};
    for (auto const& rCase : aCases)
    {
        xCVariant oValue;
        oValue.ConstructCopy(rCase.m_fSet);
        ASSERT_TRUE(pSpeed->SetValue(&m_oFollow, oValue, xCt::uMax, 0));
        EXPECT_EQ(m_oFollow.GetSpeed(), rCase.m_fStored) << rCase.m_fSet;
    }
    // The setter stores what it is given, for code that wants a speed beyond the reflected bounds.
    m_oFollow.SetSpeed(150.0f);
    EXPECT_EQ(m_oFollow.GetSpeed(), 150.0f);
}

TEST_F(xCFollowPathTest, TheStoredFormKeepsPathFlagsAndSpeed)
{
    m_oFollow.m_oPath.AddPoint(xCVec3(5.0f, 5.0f, 5.0f));
    // Speed and loop differ from their defaults, so a value lost in storing would show.
    m_oFollow.SetSpeed(7.0f);
    m_oFollow.SetLoop(false);
    xSTestRoundTrip const oCopies = xTestRoundTrip(m_oFollow);
    ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        auto const& rCopy = static_cast<xCGoCptFollowPath const&>(*pCopy);
        EXPECT_EQ(rCopy.GetSpeed(), 7.0f);
        EXPECT_FALSE(rCopy.GetLoop());
        EXPECT_TRUE(rCopy.GetPingPong());
        // The default path has points 0 to 2, so the added one is at index 3.
        EXPECT_EQ(rCopy.m_oPath.GetPoint(3), xCVec3(5.0f, 5.0f, 5.0f));
    }
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}
