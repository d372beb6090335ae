// The geometry, frustum, line and audio-listener test objects, drawn on the
// recording renderer: the colours of the answers, the frustum's line on a
// known quad, and the old stored form of the geometry test.
#include "Common/Audio/xNullAudioModule.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Samples/xAudioListenerTestGo.h"
#include "Common/Samples/xFrustumTestGo.h"
#include "Common/Samples/xGeomtryIntersectTestGo.h"
#include "Common/Samples/xLine3dTestGo.h"
#include "Tests/Physics/Game/xPhysicsGameTestSupport.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

using xRenderTest::xCRecordingImRenderer;
using xRenderTest::xSDrawCall;

namespace
{
// Alpha is left out, so a call drawn with another transparency still passes.
void ExpectColor(xCColor const& actual, xCColor const& expected)
{
    EXPECT_FLOAT_EQ(actual.m_fR, expected.m_fR);
    EXPECT_FLOAT_EQ(actual.m_fG, expected.m_fG);
    EXPECT_FLOAT_EQ(actual.m_fB, expected.m_fB);
}

void ExpectNear(xCVec3 const& a, xCVec3 const& b, float tolerance = 1e-4f)
{
    EXPECT_NEAR(a.m_fX, b.m_fX, tolerance);
    EXPECT_NEAR(a.m_fY, b.m_fY, tolerance);
    EXPECT_NEAR(a.m_fZ, b.m_fZ, tolerance);
}

// Returns copies in drawing order, so the index of a result tells which call of that name came
// first, and the result stays valid after the renderer is cleared.
std::vector<xSDrawCall> Calls(xCRecordingImRenderer const& r, char const* name)
{
    std::vector<xSDrawCall> aFound;
    for (xSDrawCall const& rCall : r.m_aCalls)
        if (rCall.m_sName == name)
            aFound.push_back(rCall);
    return aFound;
}
} // namespace

TEST(xGeomtryIntersectTestGoTest, TheColoursFollowTheSphereAgainstTheCone)
{
    struct xSCase
    {
        xCVec3 m_v3Centre;
        xCColor m_oCone, m_oSphere;
    };
    // Apart by default; a sphere centred on the apex meets the cone.
    xSCase const aCases[] = {{xCVec3(-1.0f, 0.0f, 0.0f), xColors::DarkBlue, xColors::DarkGreen},
                             {xCVec3(1.0f, 0.0f, 0.0f), xColors::Blue, xColors::Green}};
    for (xSCase const& rCase : aCases)
    {
        xCGeomtryIntersectTestGo oTest;
        oTest.m_oSphere2 = xCSphere(rCase.m_v3Centre, 1.0f);
        xCRecordingImRenderer oRenderer;
        oTest.DebugDraw(oRenderer, xCDebugDrawInfo());
        ASSERT_EQ(oRenderer.m_aCalls.size(), 2u);
        EXPECT_EQ(oRenderer.m_aCalls[0].m_sName, "DrawCone");
        ExpectColor(oRenderer.m_aCalls[0].m_oColor, rCase.m_oCone);
        EXPECT_EQ(oRenderer.m_aCalls[1].m_sName, "DrawSphere");
        ExpectColor(oRenderer.m_aCalls[1].m_oColor, rCase.m_oSphere);
    }
}

TEST(xGeomtryIntersectTestGoTest, TheFlagsAddTheBoundingVolumesInWhite)
{
    xCGeomtryIntersectTestGo oTest;
    // All three flags are on together, so the list of names below also fixes the order: each
    // bounding volume follows the shape it belongs to.
    oTest.m_bDisplayBoundingSphere1 = oTest.m_bDisplayBoundingAABox1 = oTest.m_bDisplayBoundingSphere2 = true;
    xCRecordingImRenderer oRenderer;
    oTest.DebugDraw(oRenderer, xCDebugDrawInfo());
    std::vector<std::string> aNames;
    for (xSDrawCall const& rCall : oRenderer.m_aCalls)
        aNames.push_back(rCall.m_sName);
    EXPECT_EQ(aNames, (std::vector<std::string>{"DrawCone", "DrawSphereCircle", "DrawAABox", "DrawSphere",
                                                "DrawSphereCircle"}));
    // "DrawSphereCircle" occurs twice. Index 4 is the sphere's own outline, as its centre (-1, 0,
    // 0) confirms; index 1 is the one around the cone.
    ExpectColor(oRenderer.m_aCalls[4].m_oColor, xColors::White);
    ExpectNear(oRenderer.m_aCalls[4].GetPoint(0), xCVec3(-1.0f, 0.0f, 0.0f));
}

// Minor 0 held the cone's sphere flag and one more, the sphere's outline.
TEST(xGeomtryIntersectTestGoTest, AMinorZeroFileGivesItsSecondFlagToTheSphereOutline)
{
    xCGeomtryIntersectTestGo oTest;
    // The lambda writes the base object, the cone and the sphere, and the two tokens stand for the
    // old flags. Their values differ, 0 then 1, so the checks can tell where each one went: the
    // second must reach the sphere's outline and leave the cone's box flag, which minor 0 did not
    // have, at false.
    ASSERT_TRUE(xLoadRecordedAsMinor(
        oTest, 0,
        [](xISerializer& saver) {
            xCGeomtryIntersectTestGo oBase;
            return oBase.xCGameObject::Serialize(saver) && oBase.m_oCone1.Serialize(saver, "") &&
                   oBase.m_oSphere2.Serialize(saver, "");
        },
        {xCTestRecordSerializer::xSToken(xCTestRecordSerializer::eBool, "", 0),
         xCTestRecordSerializer::xSToken(xCTestRecordSerializer::eBool, "", 1)}));
    EXPECT_FALSE(oTest.m_bDisplayBoundingSphere1);
    EXPECT_FALSE(oTest.m_bDisplayBoundingAABox1);
    EXPECT_TRUE(oTest.m_bDisplayBoundingSphere2);
}

// Eye (0, 0, 2) over the unit quad at the origin: the side planes meet the
// mirrored centre F = (0, 0, -2) at 1.6 from the axis and 1.2 below the quad.
TEST(xFrustumTestGoTest, TheLineRunsThroughTheQuadAndACrossBarOnEachSidePlane)
{
    xCFrustumTestGo oTest;
    oTest.m_v3EyePos = xCVec3(0.0f, 0.0f, 2.0f);
    // Five points close the quad, then each of the four sides adds a cross bar of three points and
    // the next corner: 5 + 4 · 4 = 21. The bars pass through the foot of the perpendicular from F
    // to the side plane. For the side y = 1 the plane is 2y + z = 2; F gives -2, so it is moved by
    // 4/5 of (2, 1) in y and z, from (0, -2) to (1.6, -1.2).
    xCVec3 const aExpected[] = {
        {-1, 1, 0},       {-1, -1, 0},       {1, -1, 0},       {1, 1, 0},         {-1, 1, 0},
        {-1, 1.6f, -1.2f}, {0, 1.6f, -1.2f},  {1, 1.6f, -1.2f},  {1, 1, 0},
        {1.6f, 1, -1.2f},  {1.6f, 0, -1.2f},  {1.6f, -1, -1.2f}, {1, -1, 0},
        {1, -1.6f, -1.2f}, {0, -1.6f, -1.2f}, {-1, -1.6f, -1.2f}, {-1, -1, 0},
        {-1.6f, -1, -1.2f}, {-1.6f, 0, -1.2f}, {-1.6f, 1, -1.2f}, {-1, 1, 0}};
    xCRecordingImRenderer oRenderer;
    oTest.DebugDraw(oRenderer, xCDebugDrawInfo());
    std::vector<xSDrawCall> const aLines = Calls(oRenderer, "DrawLine3d");
    ASSERT_EQ(aLines.size(), 1u);
    // Three floats for each point; checked first, so that GetPoint below stays within the recorded
    // values.
    ASSERT_EQ(aLines[0].m_afValues.size(), 3u * xCFrustumTestGo::c_uLinePointCount);
    for (unsigned i = 0; i < xCFrustumTestGo::c_uLinePointCount; ++i)
    {
        SCOPED_TRACE(i);
        ExpectNear(aLines[0].GetPoint(i), aExpected[i]);
    }
}

// The point is green outside the hidden volume, the box green wholly inside.
TEST(xFrustumTestGoTest, ThePointAndTheBoxTakeTheColoursOfTheirTests)
{
    struct xSCase
    {
        xCVec3 m_v3Point;
        xCBox3 m_b3Box;
        xCColor m_oPoint, m_oBox;
    };
    // Seen from the eye at z = 2, the hidden volume starts at the quad, z = 0, and widens below
    // it: its half width is (2 - z) / 2, so 1.4 at z = -0.8. This box reaches only 0.2 from the
    // axis and lies wholly inside.
    xCBox3 const b3Inside(xCVec3(-0.2f, -0.2f, -1.2f), xCVec3(0.2f, 0.2f, -0.8f));
    // Runs from z = -1 to z = 1 through the plane of the quad, so it is only partly hidden and
    // counts as not inside.
    xCBox3 const b3Across(xCVec3(-1.0f, -1.0f, -1.0f), xCVec3(1.0f, 1.0f, 1.0f));
    // The two tests use green in opposite senses. The point at z = 1 is between the eye and the
    // quad, so it is not hidden and is green; at z = -1 it is behind the quad and red.
    xSCase const aCases[] = {{xCVec3(0.0f, 0.0f, 1.0f), b3Across, xColors::Green, xColors::Red},
                             {xCVec3(0.0f, 0.0f, -1.0f), b3Inside, xColors::Red, xColors::Green}};
    for (xSCase const& rCase : aCases)
    {
        xCFrustumTestGo oTest;
        oTest.m_v3EyePos = xCVec3(0.0f, 0.0f, 2.0f);
        oTest.m_v3InsideTestedPoint = rCase.m_v3Point;
        oTest.m_b3InsideTestedBox = rCase.m_b3Box;
        xCRecordingImRenderer oRenderer;
        oTest.DebugDraw(oRenderer, xCDebugDrawInfo());
        std::vector<xSDrawCall> const aSpheres = Calls(oRenderer, "DrawSphere");
        ASSERT_EQ(aSpheres.size(), 2u);
        // Two spheres are drawn, told apart by their first value: 0.2 for the first and 0.1 for
        // the second, which is the tested point whose colour is checked.
        EXPECT_FLOAT_EQ(aSpheres[0].m_afValues[0], 0.2f);
        EXPECT_FLOAT_EQ(aSpheres[1].m_afValues[0], 0.1f);
        ExpectColor(aSpheres[1].m_oColor, rCase.m_oPoint);
        std::vector<xSDrawCall> const aBoxes = Calls(oRenderer, "DrawAABox");
        ASSERT_EQ(aBoxes.size(), 1u);
        ExpectColor(aBoxes[0].m_oColor, rCase.m_oBox);
    }
}

TEST(xFrustumTestGoTest, APlaneSetThatCannotBeBuiltDrawsNothing)
{
    xCFrustumTestGo oTest;
    // The eye on the line of the quad's left edge.
    oTest.m_v3EyePos = xCVec3(-1.0f, 0.0f, 0.0f);
    xCRecordingImRenderer oRenderer;
    oTest.DebugDraw(oRenderer, xCDebugDrawInfo());
    // Nothing at all is drawn, not even the spheres and the box, which do not need the planes for
    // their shape.
    EXPECT_TRUE(oRenderer.m_aCalls.empty());
    EXPECT_TRUE(oRenderer.m_aPrimitives.empty());
    EXPECT_EQ(_xCFrustmTestGo_GetEyeBoxHalfExtent(xCSubject()).m_fY, 0.1f);
}

TEST(xLine3dTestGoTest, TheLineStartsAsACircleOfTenPoints)
{
    xCLine3dTestGo oTest;
    ASSERT_EQ(oTest.m_oWorldLine.GetPointsCount(), 10u);
    for (unsigned i = 0; i < 10; ++i)
        EXPECT_NEAR(oTest.m_oWorldLine.GetPoint(i).GetNorm(), 1.0f, 1e-5f);
}

namespace
{
// A silent module that keeps the listener it is given.
class xCListenerAudioModule : public xCNullAudioModule
{
public:
    void Set3dListenner(xCVec3 const& pos, xCVec3 const& at, xCVec3 const& up, xCVec3 const& velocity) override
    {
        // The qualified call goes straight to xIAudioModule and passes over the null module's
        // level, so the getters used by the test return what was given here.
        xIAudioModule::Set3dListenner(pos, at, up, velocity);
    }
};
} // namespace

TEST(xAudioListenerTestGoTest, TheListenerStaysWhereTheObjectStoodAtGameStart)
{
    // Has to exist before GameStart. It is not passed to the object, which reaches the current
    // audio module by itself.
    xCListenerAudioModule oAudio;
    xCAudioListenerTestGo oTest;
    oTest.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    oTest.GameStart();
    // Moved after the start on purpose: the listener must still report (1, 2, 3), as its position
    // was handed over once, in GameStart.
    oTest.SetInitialPos(xCVec3(5.0f, 5.0f, 5.0f));
    ExpectNear(oAudio.GetListenerPos(), xCVec3(1.0f, 2.0f, 3.0f));
    // The "at" value is a direction and not a target point: for an object without rotation it is
    // the Z axis, whatever the position.
    ExpectNear(oAudio.GetListenerAt(), xCVec3(0.0f, 0.0f, 1.0f));
    ExpectNear(oAudio.GetListenerUp(), xCVec3(0.0f, 1.0f, 0.0f));
    oTest.GameStop();
    // The icon and the arrow, unless the object is drawn as it runs.
    xCRecordingImRenderer oRenderer;
    oTest.DebugDraw(oRenderer, xCDebugDrawInfo());
    ASSERT_EQ(Calls(oRenderer, "DrawArrow").size(), 1u);
    // The arrow's second point is 3 along Z from (5, 5, 5), so the drawing follows the moved
    // object although the listener did not.
    ExpectNear(Calls(oRenderer, "DrawArrow")[0].GetPoint(1), xCVec3(5.0f, 5.0f, 8.0f));
    EXPECT_EQ(Calls(oRenderer, "DrawIconItem").size(), 1u);
    xCDebugDrawInfo oRunning;
    oRunning.m_bRunTimeState = true;
    // The recorder keeps adding to its list; without this the arrow of the first drawing would
    // still be found.
    oRenderer.Clear();
    oTest.DebugDraw(oRenderer, oRunning);
    EXPECT_TRUE(Calls(oRenderer, "DrawArrow").empty());
}
