// The orientation and legacy effectors over a small tank.
#include "Common/Effects/Effectors/Legacy/x3dParticleEffectorsOld.h"
#include "Common/Effects/Effectors/Orient/x3dParticleEffectorForceOrient.h"
#include "Common/Effects/Effectors/Orient/x3dParticleEffectorOrientWithSpeed.h"
#include "Common/Effects/Effectors/Orient/x3dParticleEffectorRandomOrient.h"
#include "Common/Effects/Effectors/Orient/x3dParticleEffectorSelfRotate.h"
#include "Common/Math/Curves/xRamp.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Tests/Effects/xParticleEffectorFixture.h"

using namespace xParticleTest;

// Runs the orientation effectors and the legacy colour, size and shrink effectors over a tank of
// one or two particles, then checks the axes, half sizes, angles and colours they leave. The
// settings-driven kinds go through xCTBound, which holds the settings next to their runtime:
// Bind() gives the runtime for the first update, and later updates use m_oRuntime directly. The
// legacy kinds take their parameters from public fields on the effector itself. Fields a test does
// not set keep the fixture's values, so an unchanged one shows that nothing was written.
TEST(xParticleEffectorOrientTest, OrientWithSpeedStretchesAlongTheMotion)
{
    xCTBound<xC3dParticleEffectorOrientWithSpeedSettings, xC3dParticleEffectorOrientWithSpeed> oOrient;
    xCSmallTank oTank;
    // The speed has length 5 (3, 4, 5), so its unit direction is (0, 0.6, 0.8). Half size x grows
    // fivefold, from 0.5 to 2.5, while y shrinks to a tenth, 0.05.
    oTank.At(0).m_v3Speed = xCVec3(0.0f, 3.0f, 4.0f);
    oTank.At(0).m_v2HalfSize = xCVec2(0.5f, 0.5f);
    oTank.Update(oOrient.Bind());
    EXPECT_EQ(oTank.At(0).m_uOrientMode, 1u);
    ExpectVec3(oTank.At(0).m_v3Axis1, xCVec3(0.0f, 0.6f, 0.8f), "unit direction of motion");
    EXPECT_NEAR(oTank.At(0).m_v2HalfSize.m_fX, 2.5f, 1e-5f);
    EXPECT_NEAR(oTank.At(0).m_v2HalfSize.m_fY, 0.05f, 1e-5f);

    // A ratio of 0 writes nothing, not even the mode; the copy is taken at
    // the synchronisation.
    oOrient.m_oSettings.UiSetSpeedRatio(0.0f);
    oOrient.m_oRuntime.OnSettingsChanged();
    xCSmallTank oStill;
    oStill.At(0).m_v3Speed = xCVec3(0.0f, 3.0f, 4.0f);
    oStill.Update(oOrient.m_oRuntime);
    EXPECT_EQ(oStill.At(0).m_uOrientMode, 0u);
    EXPECT_EQ(oStill.At(0).m_v2HalfSize.m_fX, 1.0f);
}

TEST(xParticleEffectorOrientTest, ForceOrientationSetsOrKeepsTheAxes)
{
    xCTBound<xC3dParticleEffectorForceOrientSettings, xC3dParticleEffectorForceOrient> oOrient;
    xCSmallTank oTank;
    // Unequal half sizes tell the two axes apart: x = 2 stretches the negated right axis to (-2,
    // 0, 0), y = 1 leaves the at axis at unit length.
    oTank.At(0).m_v2HalfSize = xCVec2(2.0f, 1.0f);
    oTank.Update(oOrient.Bind());
    EXPECT_EQ(oTank.At(0).m_uOrientMode, 2u);
    ExpectVec3(oTank.At(0).m_v3Axis1, xCVec3(-2.0f, 0.0f, 0.0f), "minus the right axis, by half size x");
    ExpectVec3(oTank.At(0).m_v3Axis0, xCVec3(0.0f, 0.0f, 1.0f), "the at axis, by half size y");

    // Local on init: an older particle keeps its directions as it grows,
    // even after the effect turned.
    oOrient.m_oSettings.m_bLocalOnInit = true;
    xCSmallTank oOld(1, 0.5f, 1.0f);
    // The axes start with lengths 1 and 0.5 against half sizes 2 and 1, so both have to be
    // rescaled while their directions stay.
    oOld.At(0).m_v3Axis1 = xCVec3(0.0f, 1.0f, 0.0f);
    oOld.At(0).m_v3Axis0 = xCVec3(0.0f, 0.0f, 0.5f);
    oOld.At(0).m_v2HalfSize = xCVec2(2.0f, 1.0f);
    // A quarter turn about z: the first row sends x to +y, the second y to -x. Minus the right
    // axis becomes (0, -1, 0), and half size 2 makes it (0, -2, 0) for the new particle below.
    xCMatrix4 const m4Turn(0.0f, 1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                           1.0f);
    oOrient.m_oRuntime.SetTransform(m4Turn);
    oOld.Update(oOrient.m_oRuntime);
    ExpectVec3(oOld.At(0).m_v3Axis1, xCVec3(0.0f, 2.0f, 0.0f), "brought to half size x");
    ExpectVec3(oOld.At(0).m_v3Axis0, xCVec3(0.0f, 0.0f, 1.0f), "brought to half size y");
    EXPECT_EQ(oOld.At(0).m_uOrientMode, 0u);
    // A newly born one takes the turned orientation.
    xCSmallTank oNew;
    oNew.At(0).m_v2HalfSize = xCVec2(2.0f, 1.0f);
    oNew.Update(oOrient.m_oRuntime);
    ExpectVec3(oNew.At(0).m_v3Axis1, xCVec3(0.0f, -2.0f, 0.0f), "the right axis turned with the effect");
}

TEST(xParticleEffectorOrientTest, RandomOrientationAndSelfRotation)
{
    xCTBound<xC3dParticleEffectorRandomOrientSettings, xC3dParticleEffectorRandomOrient> oRandom;
    xCSmallTank oTank(2);
    oTank.At(1).m_fLife = 0.5f;
    oTank.Update(oRandom.Bind());
    ExpectVec3(oTank.At(0).m_v3Axis1, xCVec3(-1.0f, 0.0f, 0.0f), "zero angles: minus right");
    ExpectVec3(oTank.At(0).m_v3Axis0, xCVec3(0.0f, 1.0f, 0.0f), "zero angles: up");
    ExpectVec3(oTank.At(1).m_v3Axis1, xCVec3(0.0f, 0.0f, 0.0f), "only newly born particles by default");

    xCTBound<xC3dParticleEffectorSelfRotateSettings, xC3dParticleEffectorSelfRotate> oSpin;
    xCSmallTank oSpinTank;
    oSpinTank.At(0).m_fRotSpeed = 1.0f;
    oSpinTank.Update(oSpin.Bind(), 0.5f);
    // The angle gains speed × delta × pi, here 1 × 0.5 × pi, so a speed of 1 is half a turn per
    // second.
    EXPECT_NEAR(oSpinTank.At(0).m_fRotAngle, 1.5707964f, 1e-5f);
    EXPECT_EQ(oSpinTank.At(0).m_fRotSpeed, 1.0f);
}

TEST(xParticleEffectorOrientTest, LegacyKindsMeasureAgeAgainstOneFixedLife)
{
    xCColorRamp oColors;
    oColors.SetOrInsertAt(0.0f, xCColor(0.0f, 0.0f, 0.0f, 0.0f));
    oColors.SetOrInsertAt(1.0f, xCColor(1.0f, 1.0f, 1.0f, 1.0f));
    xC3dParticleEffectorColorRampOld oColor;
    xCSmallTank oTank(2);
    oTank.At(0).m_fLife = 1.0f;
    oTank.At(1).m_fLife = 3.0f;
    // 0.25 matches no ramp value reached below, so a kept alpha cannot be mistaken for a written
    // one.
    oTank.At(0).m_cColor.m_fA = oTank.At(1).m_cColor.m_fA = 0.25f;
    // No ramp yet: no update.
    oTank.Update(oColor);
    EXPECT_EQ(oTank.At(0).m_cColor.m_fR, 1.0f);
    oColor.m_pRamp = &oColors;
    // An inverse of 0.5 means a fixed life of 2. Life 1 gives age 1 - 1 × 0.5 = 0.5; life 3 gives
    // 1 - 1.5 = -0.5, which reads the ramp at its start.
    oColor.m_fInvLife = 0.5f;
    oTank.Update(oColor);
    EXPECT_NEAR(oTank.At(0).m_cColor.m_fR, 0.5f, 1e-5f) << "the ramp at 0.5";
    EXPECT_NEAR(oTank.At(1).m_cColor.m_fR, 0.0f, 1e-5f) << "longer than the fixed life: the ramp at 0";
    EXPECT_EQ(oTank.At(0).m_cColor.m_fA, 0.25f) << "the alpha is kept without its flag";
    oColor.m_bWithAlpha = true;
    oTank.Update(oColor);
    EXPECT_NEAR(oTank.At(0).m_cColor.m_fA, 0.5f, 1e-5f);

    xC3dParticleModSizeWithLifeOld oShrink;
    oShrink.m_fInvLife = 0.5f;
    oShrink.m_fScale = 2.0f;
    oTank.Update(oShrink);
    EXPECT_FLOAT_EQ(oTank.At(0).m_v2HalfSize.m_fX, 1.0f);
    EXPECT_FLOAT_EQ(oTank.At(0).m_v2HalfSize.m_fY, 1.0f);

    xCFloatRamp oOne;
    oOne.SetOrInsertAt(0.0f, 1.0f);
    xC3dParticleEffectorSizeRampOld oSize;
    oSize.m_pRamp = &oOne;
    oSize.m_fScale = 3.0f;
    // The ramp has one key, so the differing ages do not matter: x is 1 × 3 = 3 and y is 3 × 0.5 =
    // 1.5.
    oSize.m_fAspectRatio = 0.5f;
    oTank.Update(oSize);
    for (unsigned i = 0; i < 2; ++i)
    {
        EXPECT_FLOAT_EQ(oTank.At(i).m_v2HalfSize.m_fX, 3.0f);
        EXPECT_FLOAT_EQ(oTank.At(i).m_v2HalfSize.m_fY, 1.5f);
    }
}
