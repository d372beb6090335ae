// The virtual-stick component: the dead zone of each form, the view- and
// object-related directions, the camera the game lends, the debug arrow and
// the stored form.
#include "Common/Engine/xGame.h"
#include "Common/Game/Objects/xGoCptVirtualStick.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Feeds fixed stick positions to the component and checks the flat directions it computes from
// them. SetStick writes a position, LookingAlong builds a camera, and the component combines the
// two; the resulting vector holds world X in its first part and world Z in its second. Up on the
// stick is negative Y. The game class adds nothing to its base and is there to lend the component
// a camera when a caller passes none.
class xCStickTestGame : public xIGame
{
};

// From the origin, looking at the point and looking along the vector are the same thing.
xCCamera LookingAlong(xCVec3 const& direction)
{
    xCCamera oCamera;
    oCamera.SetPos(xCVec3(0.0f, 0.0f, 0.0f));
    oCamera.SetLookAt(direction, true);
    return oCamera;
}

class xCVirtualStickTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }
    // Writes the position straight into the stick and marks it as set, so that the tests need no
    // input device.
    void SetStick(float x, float y)
    {
        m_oStick.m_oStick.m_bPositionSet = true;
        m_oStick.m_oStick.m_vPosition = xCVec2(x, y);
    }
    xCGoCptVirtualStick m_oStick;
};

void ExpectVec2(xCVec2 const& actual, float x, float y)
{
    EXPECT_NEAR(actual.m_fX, x, 1e-5f);
    EXPECT_NEAR(actual.m_fY, y, 1e-5f);
}
} // namespace

TEST_F(xCVirtualStickTest, TheAbsoluteFormCutsEachComponentTheOthersTheCircle)
{
    xCCamera const oAhead = LookingAlong(xCVec3(0.0f, 0.0f, -1.0f));
    struct
    {
        float m_fX, m_fY;
        // The expected value keeps its full size and sign: 0.5 stays 0.5 and is not rescaled from
        // the edge of the dead zone.
        xCVec2 m_vAbsolute;
        // Tells whether the circle lets the input through. The default radius is 0.4, so the
        // squared length has to exceed 0.16.
        bool m_bViewMoves;
    } const aCases[] = {
        {0.3f, 0.3f, xCVec2(0.0f, 0.0f), true}, // 0.18 > 0.16: outside the circle
        {0.5f, 0.1f, xCVec2(0.5f, 0.0f), true},
        {0.4f, 0.0f, xCVec2(0.0f, 0.0f), false}, // on the edge: no input
        {0.0f, 0.0f, xCVec2(0.0f, 0.0f), false},
        {-0.9f, 0.6f, xCVec2(-0.9f, 0.6f), true},
    };
    for (auto const& rCase : aCases)
    {
        SetStick(rCase.m_fX, rCase.m_fY);
        ExpectVec2(m_oStick.GetAbsolutePosition(), rCase.m_vAbsolute.m_fX, rCase.m_vAbsolute.m_fY);
        xCVec2 const vView = m_oStick.ComputeViewRelatedPosition(oAhead);
        // The heading of 0.7 is arbitrary: a rotation cannot turn a nonzero vector into zero or
        // the reverse.
        xCVec2 const vObject = m_oStick.ComputeObjectRelatedFlatPosition(oAhead, 0.7f);
        EXPECT_EQ(vView.m_fX != 0.0f || vView.m_fY != 0.0f, rCase.m_bViewMoves) << rCase.m_fX << ", " << rCase.m_fY;
        EXPECT_EQ(vObject.m_fX != 0.0f || vObject.m_fY != 0.0f, rCase.m_bViewMoves) << rCase.m_fX << ", " << rCase.m_fY;
    }
}

TEST_F(xCVirtualStickTest, UpOnTheStickIsAheadOfTheCamera)
{
    struct
    {
        // The last case has a slanted view. Its flat part must be brought back to length 1, or up
        // on the stick would give about 0.707 instead of 1.
        xCVec3 m_vLook;
        float m_fX, m_fY;
        xCVec2 m_vExpected;
    } const aCases[] = {
        {xCVec3(0.0f, 0.0f, -1.0f), 0.0f, -1.0f, xCVec2(0.0f, -1.0f)},
        {xCVec3(0.0f, 0.0f, -1.0f), 1.0f, 0.0f, xCVec2(1.0f, 0.0f)}, // right of the camera is +X
        {xCVec3(1.0f, 0.0f, 0.0f), 0.0f, -1.0f, xCVec2(1.0f, 0.0f)},
        {xCVec3(0.0f, -5.0f, -5.0f), 0.0f, -1.0f, xCVec2(0.0f, -1.0f)}, // looking down at an angle
    };
    for (auto const& rCase : aCases)
    {
        SetStick(rCase.m_fX, rCase.m_fY);
        ExpectVec2(m_oStick.ComputeViewRelatedPosition(LookingAlong(rCase.m_vLook)), rCase.m_vExpected.m_fX,
                   rCase.m_vExpected.m_fY);
    }
}

TEST_F(xCVirtualStickTest, AViewStraightDownStaysFinite)
{
    // The input has length 1, since 0.36 + 0.64 = 1, and the result must keep that length.
    SetStick(0.6f, -0.8f);
    // Straight up or down, the view has no horizontal part, so normalising its flat direction
    // without a fallback would divide by zero.
    for (float fY : {-1.0f, 1.0f})
    {
        xCCamera const oCamera = LookingAlong(xCVec3(0.0f, fY, 0.0f));
        xCVec2 const vView = m_oStick.ComputeViewRelatedPosition(oCamera);
        xCVec2 const vObject = m_oStick.ComputeObjectRelatedFlatPosition(oCamera, 1.0f);
        EXPECT_TRUE(std::isfinite(vView.m_fX) && std::isfinite(vView.m_fY));
        EXPECT_TRUE(std::isfinite(vObject.m_fX) && std::isfinite(vObject.m_fY));
        EXPECT_NEAR(vView.m_fX * vView.m_fX + vView.m_fY * vView.m_fY, 1.0f, 1e-4f);
    }
}

TEST_F(xCVirtualStickTest, TheObjectFormTurnsTheViewDirectionByTheHeading)
{
    // With this camera the view direction equals the stick, (0.6, -0.8).
    xCCamera const oAhead = LookingAlong(xCVec3(0.0f, 0.0f, -1.0f));
    SetStick(0.6f, -0.8f);
    xCVec2 const vView = m_oStick.ComputeViewRelatedPosition(oAhead);
    // At heading 0 the object form is the view direction with X mirrored, (-0.6, -0.8).
    ExpectVec2(m_oStick.ComputeObjectRelatedFlatPosition(oAhead, 0.0f), -vView.m_fX, vView.m_fY);
    float const fAngle = 0.5f;
    // The mirrored vector is then rotated by the heading: for 0.5 this gives about (-0.910,
    // -0.414), still of length 1.
    ExpectVec2(m_oStick.ComputeObjectRelatedFlatPosition(oAhead, fAngle),
               -vView.m_fX * std::cos(fAngle) + vView.m_fY * std::sin(fAngle),
               vView.m_fX * std::sin(fAngle) + vView.m_fY * std::cos(fAngle));
}

TEST_F(xCVirtualStickTest, TheGameLendsItsFreeCameraInFreeCameraModeButTheArrowKeepsTheGameCamera)
{
    xCStickTestGame oGame;
    oGame.GrabCamera() = LookingAlong(xCVec3(0.0f, 0.0f, -1.0f));
    m_oStick._SetLinks(&oGame, nullptr, nullptr);
    SetStick(0.0f, -1.0f);
    ExpectVec2(m_oStick.ComputeViewRelatedPosition(), 0.0f, -1.0f);

    // The free camera starts with the view along -Z. GrabCamera still gives the game camera
    // afterwards, so turning that one to +X leaves the stick's result as it was.
    oGame.EnableFreeCam(true, true);
    oGame.GrabCamera() = LookingAlong(xCVec3(1.0f, 0.0f, 0.0f));
    ExpectVec2(m_oStick.ComputeViewRelatedPosition(), 0.0f, -1.0f);

    xRenderTest::xCRecordingImRenderer oRenderer;
    xCImDrawOpt const oOpt(xCImDrawOpt::DefaultValues, xColors::Green);
    m_oStick.DebugDraw3d(oRenderer, xCVec3(1.0f, 0.0f, 2.0f), 2.0f, oOpt);
    ASSERT_EQ(oRenderer.m_aCalls.size(), 2u);
    EXPECT_EQ(oRenderer.m_aCalls[0].m_sName, "DrawCircleAxes");
    EXPECT_EQ(oRenderer.m_aCalls[0].GetPoint(0), xCVec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(oRenderer.m_aCalls[0].GetPoint(1), xCVec3::UnitX);
    EXPECT_EQ(oRenderer.m_aCalls[0].GetPoint(2), xCVec3::UnitZ);
    EXPECT_EQ(oRenderer.m_aCalls[1].m_sName, "DrawArrow");
    // The tip is the centre plus the radius times the direction: 1 + 2 * 1 = 3 in X and 2 + 2 * 0
    // = 2 in Z.
    xCVec3 const vTip = oRenderer.m_aCalls[1].GetPoint(1);
    EXPECT_NEAR(vTip.m_fX, 3.0f, 1e-5f) << "the game camera looks along +X";
    EXPECT_NEAR(vTip.m_fZ, 2.0f, 1e-5f);
    EXPECT_EQ(oRenderer.m_aCalls[1].m_oColor, xColors::Green);
    // The game is a local and ends before the fixture's stick, so the link must not outlive this
    // test.
    m_oStick._SetLinks(nullptr, nullptr, nullptr);
}

TEST_F(xCVirtualStickTest, TheStoredFormKeepsTheStickAndTheDeadZone)
{
    // The value differs from the default and is exact in binary, so the copies can be compared
    // without a tolerance.
    m_oStick.m_fDeadZone = 0.25f;
    m_oStick.m_oStick.SetLeftStick(false);
    xSTestRoundTrip const oCopies = xTestRoundTrip(m_oStick);
    ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        // The class is checked first because the cast below does not check it.
        ASSERT_EQ(pCopy->GetClassId(), 0x0167202Du);
        auto const& rCopy = static_cast<xCGoCptVirtualStick const&>(*pCopy);
        EXPECT_EQ(rCopy.m_fDeadZone, 0.25f);
        EXPECT_FALSE(rCopy.m_oStick.IsLeftStick());
    }
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}
