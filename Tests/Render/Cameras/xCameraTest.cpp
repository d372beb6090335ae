// The camera: its frame and view, roll, projections with and without fog,
// unprojection failure, derived directions, the settings records' reflection
// the fog's stored form and the debug drawing.
#include "Common/Render/Cameras/xCamera.h"

#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Volumes/xScreenProjection.h"
#include "Common/Math/Volumes/xViewProjection.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestMath.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(xCameraTest, TheDefaultCameraLooksAtTheOriginFromTenTenTen)
{
    xCCamera const oCamera;
    // These three are stored values and are compared exactly; the view results below come out of
    // matrix arithmetic and get a tolerance.
    EXPECT_EQ(oCamera.GetPos(), xCVec3(10.0f, 10.0f, 10.0f));
    EXPECT_EQ(oCamera.GetLookAt(), xCVec3::Null);
    EXPECT_EQ(oCamera.GetRequiredUp(), xCVec3::UnitY);
    xCMatrix4 oView;
    oCamera.ComputeViewMatrix(oView);
    // The camera looks along its -Z: the target is √300 ahead.
    ExpectVecNear(oView.TransformPoint(xCVec3::Null), xCVec3(0.0f, 0.0f, -17.320508f));
    // Up stays up on screen.
    EXPECT_GT(oView.TransformVector(xCVec3::UnitY).m_fY, 0.0f);
}

TEST(xCameraTest, AnUpParallelToTheViewKeepsTheIdentityRotation)
{
    xCCamera oCamera;
    oCamera.SetPos(xCVec3(1.0f, 5.0f, 2.0f));
    // Eye and target share x = 1 and z = 2, so the view direction is (0, -8, 0), parallel to the
    // default up +Y. Their cross product is zero and gives no right axis to build a rotation from.
    oCamera.SetLookAt(xCVec3(1.0f, -3.0f, 2.0f), true);
    xCMatrix4 oCameraToWorld;
    oCamera.ComputeInvertedViewMatrix(oCameraToWorld);
    xCMatrix4 oExpected;
    // With the translation alone set, the expected rotation is that of a default-constructed
    // matrix. The comparison is exact, so even a tiny rotation error would fail.
    oExpected.SetTranslation(xCVec3(1.0f, 5.0f, 2.0f));
    EXPECT_EQ(oCameraToWorld, oExpected);
}

TEST(xCameraTest, RollUpIsExactlyUpAtZeroAndTiltsRightOtherwise)
{
    // Straight down, where a roll frame cannot be built from +Y.
    EXPECT_EQ(xCCamera::ComputeRollUp(0.0f, xCVec3(0.0f, 10.0f, 0.0f), xCVec3::Null), xCVec3::UnitY);
    // Looking along -Z, a quarter turn puts up on the view's right (+X).
    ExpectVecNear(xCCamera::ComputeRollUp(1.5707964f, xCVec3::Null, xCVec3(0.0f, 0.0f, -1.0f)), xCVec3::UnitX);
    // Degenerate frames give unit vectors, never a stop.
    for (xCVec3 const& rTarget : {xCVec3(0.0f, -1.0f, 0.0f), xCVec3::Null})
    {
        // The first target lies straight below the eye, parallel to +Y; the second is the eye
        // itself, a direction of length zero. The angle is nonzero so that the zero-roll answer
        // checked above cannot stand in for either case.
        xCVec3 const vUp = xCCamera::ComputeRollUp(0.3f, xCVec3::Null, rTarget);
        EXPECT_NEAR(vUp.GetNorm(), 1.0f, 1e-5f);
    }
}

TEST(xCameraTest, ProjectionAspectComesFromTheViewportUnlessSet)
{
    // An aspect of 0 means not set, and the viewport decides: 1280 / 720 = 1.7777778. A set aspect
    // wins over the viewport, even over 100 x 900, whose own ratio would be 0.111.
    struct xSCase
    {
        float m_fAspect;
        xCUInt2 m_oViewport;
        float m_fExpected;
    } const aCases[] = {{0.0f, xCUInt2(1280, 720), 1.7777778f}, {1.5f, xCUInt2(1280, 720), 1.5f},
                        {1.5f, xCUInt2(100, 900), 1.5f}};
    for (xSCase const& rCase : aCases)
    {
        xCCamera oCamera;
        oCamera.SetAspectRatio(rCase.m_fAspect);
        xCMatrix4 oProjection;
        oCamera.ComputeProjectionMatrix(rCase.m_oViewport, oProjection);
        // A perspective matrix holds cot(fov / 2) at [1][1] and the same value divided by the
        // aspect at [0][0]. Their quotient gives the aspect back whatever the field of view is.
        EXPECT_NEAR(oProjection.m_aafM[1][1] / oProjection.m_aafM[0][0], rCase.m_fExpected, 1e-6f) << rCase.m_fAspect;
    }
}

TEST(xCameraTest, FogClipsTheFarPlaneOfTheProjectionOnlyWhenAsked)
{
    xCCamera oCamera;
    oCamera.GrabFogSettings().m_bEnabled = true;
    xCUInt2 const oViewport(1280, 720);
    // 70 degrees in radians, about 1.2217. The expected matrices take their numbers from the
    // camera's defaults, which this test leaves alone: near 0.1, far 5000 and fog far 400.
    // Changing a default breaks the comparisons below.
    float const fFov = 70.0f * 0.017453292f;
    xCMatrix4 oNear, oFar, oView, oViewFar;
    oNear.PerspectiveRH(fFov, 1280.0f / 720.0f, 0.1f, 400.0f, false);
    oFar.PerspectiveRH(fFov, 1280.0f / 720.0f, 0.1f, 5000.0f, false);
    oCamera.ComputeViewMatrix(oView);
    oViewFar.Mul(oFar, oView);

    xCMatrix4 oProjection, oViewProjection;
    oCamera.ComputeProjectionMatrix(oViewport, oProjection, true, true);
    EXPECT_EQ(oProjection, oNear);
    // The third argument alone differs from the call before, so it is the one that lets the fog
    // shorten the far plane.
    oCamera.ComputeProjectionMatrix(oViewport, oProjection, false, true);
    EXPECT_EQ(oProjection, oFar);
    // With the same two trailing flags the combined matrix keeps the far plane at 5000, where the
    // plain projection went to 400. A caller cannot assume that both matrices share a far plane.
    oCamera.ComputeViewProjectionMatrix(oViewport, oViewProjection, true, true);
    EXPECT_EQ(oViewProjection, oViewFar);
    EXPECT_EQ(oCamera.GetBestFarUsingFog(), 400.0f);

    // Fog off: the camera's far, even with a nearer fog far.
    oCamera.GrabFogSettings().m_bEnabled = false;
    EXPECT_EQ(oCamera.GetBestFarUsingFog(), 5000.0f);
    // The third argument is true again, yet the far plane stays at 5000: asking for the fog has no
    // effect while it is disabled.
    oCamera.ComputeProjectionMatrix(oViewport, oProjection, true, true);
    EXPECT_EQ(oProjection, oFar);
}

TEST(xCameraTest, ForcedMatrixUntilTheEyeMovesAndTheDistanceFloor)
{
    xCCamera oCamera;
    xCMatrix4 oForced;
    oForced.SetTranslation(xCVec3(0.0f, 0.0f, -3.0f));
    oCamera.SetForcedMatrix(oForced);
    xCMatrix4 oView, oCameraToWorld;
    oCamera.ComputeViewMatrix(oView);
    EXPECT_EQ(oView, oForced);
    oCamera.ComputeInvertedViewMatrix(oCameraToWorld);
    // The forced view shifts the world by -3 along z, so its inverse puts the eye at +3.
    ExpectVecNear(oCameraToWorld.GetTranslation(), xCVec3(0.0f, 0.0f, 3.0f));

    // The position is set to the value it already has. That is enough to drop the forced matrix:
    // the call ends it, not a change of value.
    oCamera.SetPos(oCamera.GetPos());
    EXPECT_FALSE(oCamera.IsForced());
    oCamera.SetLookAt(oCamera.GetPos(), true);
    // Eye and target coincide, so the true distance is 0. The floor of 1e-7 keeps a division by
    // the distance defined.
    EXPECT_EQ(oCamera.GetTargetDistance(), 1e-7f);
    // On target: the identity rotation at the eye.
    oCamera.ComputeInvertedViewMatrix(oCameraToWorld);
    EXPECT_TRUE(oCameraToWorld.IsRotationIdentity());
}

TEST(xCameraTest, AViewThatCannotBeInvertedLeavesTheScreenProjectionAlone)
{
    xCCamera oCamera;
    // A zero matrix has determinant 0 and therefore no inverse.
    oCamera.SetForcedMatrix(c_oTestZeroMatrix);
    xCScreenProjection oScreen;
    xCViewProjection oView;
    EXPECT_FALSE(oCamera.ComputeScreenProjection(oScreen, xCUInt2(800, 600)));
    // Still the value of a fresh object. Had the width been written before the failure was
    // noticed, this would be 1 / 800 = 0.00125.
    EXPECT_EQ(oScreen.m_fInvWidth, 0.0f);
    EXPECT_FALSE(oCamera.ComputeViewProjection(oView, xCUInt2(800, 600)));

    xCCamera const oDefault;
    ASSERT_TRUE(oDefault.ComputeScreenProjection(oScreen, xCUInt2(800, 600)));
    EXPECT_EQ(oScreen.m_fInvWidth, 1.0f / 800.0f);
    EXPECT_EQ(oScreen.m_fInvHeight, 1.0f / 600.0f);
}

TEST(xCameraTest, FlatDirectionsFollowTheCamerasOwnUp)
{
    xCCamera oCamera;
    oCamera.SetPos(xCVec3(0.0f, 1.0f, 0.0f));
    oCamera.SetLookAt(xCVec3(0.0f, 0.0f, 1.0f), true);
    // Worked through: the view is (0, -1, 1), and up x view = (1, 1, 0) x (0, -1, 1) = (1, -1,
    // -1). Dropping y and normalising gives the left direction (0.7071, 0, -0.7071) expected
    // below, while the view without its y is +Z.
    oCamera.SetRequiredUp(xCVec3(1.0f, 1.0f, 0.0f));
    ExpectVecNear(oCamera.GetAtDirFlat(), xCVec3::UnitZ);
    // With world +Y it would be +X; the rolled up vector turns it.
    ExpectVecNear(oCamera.GetLeftDirFlat(), xCVec3(0.70710678f, 0.0f, -0.70710678f));

    // Straight down: unit fallbacks, no stop.
    oCamera.SetRequiredUp(xCVec3::UnitY);
    // The view is now (0, -6, 0); without its y nothing is left to normalise. The checks ask for
    // unit length and leave open which way the fallback points.
    oCamera.SetLookAt(xCVec3(0.0f, -5.0f, 0.0f), true);
    EXPECT_NEAR(oCamera.GetAtDirFlat().GetNorm(), 1.0f, 1e-6f);
    EXPECT_NEAR(oCamera.GetLeftDirFlat().GetNorm(), 1.0f, 1e-6f);
}

TEST(xCameraTest, ReflectedIdentitiesAndFogFields)
{
    xStartReflectionForTests();
    xCCamera const oCamera;
    EXPECT_EQ(oCamera.GetClassId(), 0x0000168Fu);
    ASSERT_NE(oCamera.GetMetaClass(), nullptr);
    EXPECT_TRUE(oCamera.GetMetaClass()->GetAttributes().IsEmpty());
    ASSERT_NE(xCTRegisterClass<xCClearSettings>::MetaClass(), nullptr);
    EXPECT_EQ(xCTRegisterClass<xCClearSettings>::MetaClass()->GetId(), 0x0446F184u);

    xIMetaClass const* const pFog = xCTRegisterClass<xCFogSettings>::MetaClass();
    ASSERT_NE(pFog, nullptr);
    EXPECT_EQ(pFog->GetId(), 0x00001691u);
    // Row i is compared with attribute i, so the order of registration counts as well as the ids
    // and names.
    struct
    {
        xUInt32 m_u32Id;
        char const* m_szName;
        char const* m_szLabel;
    } const aFields[] = {{42236184, "m_bEnabled", "Enabled"},
                         {42236185, "m_fNear", "Near"},
                         {42236186, "m_fFar", "Far"},
                         {42236187, "m_cColor", "Color"}};
    // Stops here on a wrong count, since the loop indexes four attributes.
    ASSERT_EQ(pFog->GetAttributes().GetCount(), 4u);
    for (unsigned i = 0; i < 4; ++i)
    {
        xIMetaAttribute const* const pField = pFog->GetAttributes()[i];
        EXPECT_EQ(pField->GetId(), aFields[i].m_u32Id);
        EXPECT_EQ(pField->GetName(), xCTStr<char>(aFields[i].m_szName));
        EXPECT_EQ(pField->GetLabel(), xCTStr<char>(aFields[i].m_szLabel));
    }
}

TEST(xCameraTest, FogStoredFormAndEveryFailingPart)
{
    xCFogSettings oFog;
    oFog.m_cColor = xCColor(0.5f, 0.25f, 1.0f, 1.0f);
    oFog.m_fNear = 10.0f;
    oFog.m_fFar = 90.0f;
    oFog.m_bEnabled = true;
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oFog.Serialize(oSaver, "fog"));
    // Near, far and the enabled flag sit at 5, 6 and 7 after a leading unsigned 0, which leaves 1
    // to 4 for the colour. The flag is stored last although it is the first reflected field.
    std::vector<xCTestRecordSerializer::xSToken> const vValues = oSaver.GetValues();
    ASSERT_EQ(vValues.size(), 8u);
    EXPECT_EQ(vValues[0].m_eKind, xCTestRecordSerializer::eUInt);
    EXPECT_EQ(vValues[0].m_u64Value, 0u);
    EXPECT_EQ(vValues[5].m_dValue, 10.0);
    EXPECT_EQ(vValues[6].m_dValue, 90.0);
    EXPECT_EQ(vValues[7].m_eKind, xCTestRecordSerializer::eBool);

    oSaver.StartLoading();
    // A fresh record has a fog far of 400, so a load that reads nothing would not pass the check
    // for 90.
    xCFogSettings oLoaded;
    ASSERT_TRUE(oLoaded.Serialize(oSaver, "fog"));
    EXPECT_EQ(oLoaded.m_cColor, oFog.m_cColor);
    EXPECT_EQ(oLoaded.m_fFar, 90.0f);
    EXPECT_TRUE(oLoaded.m_bEnabled);

    // One round for each of the eight stored values, with a new serializer so that no count
    // carries over. A result ignored inside Serialize would show up as the index printed with the
    // failure.
    for (unsigned uFail = 0; uFail < 8; ++uFail)
    {
        xCTestRecordSerializer oFailing(true);
        oFailing.FailAt(uFail);
        EXPECT_FALSE(oFog.Serialize(oFailing, "fog")) << uFail;
    }
}

TEST(xCameraTest, DebugDrawingShowsTheViewAsYellowArrowsAndItsFrustum)
{
    xCCamera oCamera;
    // The default eye (10, 10, 10) now looks along -Z at a target 10 units away. Such an
    // axis-aligned view gives whole numbers, which lets the arrow ends be compared exactly.
    oCamera.SetLookAt(xCVec3(10.0f, 10.0f, 0.0f), true);
    oCamera.SetNear(0.5f);
    oCamera.SetFar(40.0f);
    xRenderTest::xCRecordingImRenderer oRenderer;
    oCamera.DebugDraw(oRenderer, xCDebugDrawInfo());
    ASSERT_EQ(oRenderer.m_aCalls.size(), 3u);
    xRenderTest::xSDrawCall const& rAhead = oRenderer.m_aCalls[0];
    xRenderTest::xSDrawCall const& rToTarget = oRenderer.m_aCalls[1];
    EXPECT_EQ(rAhead.m_sName, "DrawArrow");
    // Start point, then end point: this arrow is one unit long and ends at z = 9, while the next
    // one runs all the way to the target at z = 0.
    EXPECT_EQ(rAhead.m_afValues, (std::vector<float>{10, 10, 10, 10, 10, 9, 0.3f}));
    EXPECT_EQ(rAhead.m_oColor, xColors::Yellow);
    EXPECT_EQ(rToTarget.m_afValues, (std::vector<float>{10, 10, 10, 10, 10, 0, 0.3f}));
    EXPECT_EQ(rToTarget.m_oColor, xColors::Yellow);

    xRenderTest::xSDrawCall const& rFrustum = oRenderer.m_aCalls[2];
    EXPECT_EQ(rFrustum.m_sName, "DrawFrustumPose");
    EXPECT_EQ(rFrustum.m_oColor, xColors::White);
    ExpectVecNear(rFrustum.m_m4Matrix.GetTranslation(), oCamera.GetPos());
    ExpectVecNear(rFrustum.m_m4Matrix.GetAt(), xCVec3(0.0f, 0.0f, -1.0f));
    // Near, far, aspect and field of view in radians come first. No viewport takes part in the
    // drawing and the aspect is not set, so 16 / 9 is used.
    std::vector<float> const afExpected = {0.5f, 40.0f, 1.7777777f, 70.0f * 0.017453292f, 0.0f};
    ASSERT_EQ(rFrustum.m_afValues.size(), afExpected.size());
    for (size_t i = 0; i < afExpected.size(); ++i)
        EXPECT_FLOAT_EQ(rFrustum.m_afValues[i], afExpected[i]) << i;
}
