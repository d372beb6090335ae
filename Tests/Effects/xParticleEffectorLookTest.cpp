// The ramp, constant and fade effectors over a small tank: what each writes
// at a life fraction, the margins of the size kinds, the camera fade and the
// constant-colour traverser.
#include "Common/Effects/Effectors/Look/x3dParticleEffectorAlphaRamp.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorApplyParentColor.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorApplyParentSpeed.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorColorConstant.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorColorRamp.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorFadeNearCam.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorFadeNearCamSettings.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorFadeWithLife.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorSizeConstant.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorSizeRamp.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorSubImageIndex.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Tests/Effects/xParticleEffectorFixture.h"

#include <cmath>
#include <memory>

using namespace xParticleTest;

// Checks one update at a time: a setting is bound to its runtime, a small tank is filled by hand,
// UpdateTank runs and the particle fields are read back. Life counts down, so the fraction that
// drives the ramps is 1 - life / lifetime. Several runtimes read their setting at update time, and
// a test may change it after Bind; the constant colour instead works from its own copy, refreshed
// by OnSettingsChanged. Margins are asked of the setting directly and need neither runtime nor
// tank.
TEST(xParticleEffectorLookTest, RampsAndFadeWriteTheValueAtTheLifeFraction)
{
    // Half-way through a life of 2 (life 1 left): the default colour ramp is
    // half red and half transparent.
    xCTBound<xC3dParticleEffectorColorRampSettings, xC3dParticleEffectorColorRamp> oColor;
    xCSmallTank oTank(1, 1.0f, 2.0f);
    oTank.Update(oColor.Bind());
    xCColor const c = oTank.At(0).m_cColor;
    EXPECT_NEAR(c.m_fR, 0.5f, 1e-5f);
    EXPECT_NEAR(c.m_fG, 0.0f, 1e-5f);
    EXPECT_NEAR(c.m_fB, 0.0f, 1e-5f);
    EXPECT_NEAR(c.m_fA, 0.5f, 1e-5f);

    struct xSCase
    {
        // Remaining life, initial life and the expected alpha: 0.3 / 1.2 gives 0.25. With an
        // initial life of 0 there is no share to compute and the result must be 0.
        float m_fLife, m_fLifeTime, m_fAlpha;
        char const* m_szReason;
    };
    // The fade is the remaining share of life, whatever alpha was there.
    for (xSCase const& rCase : {xSCase{0.3f, 1.2f, 0.25f, "a quarter of the life left"},
                                xSCase{1.2f, 1.2f, 1.0f, "newly born is opaque"},
                                xSCase{0.5f, 0.0f, 0.0f, "no initial life counts as dead, not as NaN"}})
    {
        xCTBound<xC3dParticleEffectorFadeWithLifeSettings, xC3dParticleEffectorFadeWithLife> oFade;
        xCSmallTank oFadeTank(1, rCase.m_fLife, rCase.m_fLifeTime);
        // Starting from 0.7 tells replacing from multiplying: in the first case a product would
        // give 0.175 instead of 0.25.
        oFadeTank.At(0).m_cColor.m_fA = 0.7f;
        oFadeTank.Update(oFade.Bind());
        EXPECT_NEAR(oFadeTank.At(0).m_cColor.m_fA, rCase.m_fAlpha, 1e-5f) << rCase.m_szReason;
    }

    // The default sub-image ramp runs 0 to 7 and is not rounded.
    xCTBound<xC3dParticleEffectorSubImageIndexSettings, xC3dParticleEffectorSubImageIndex> oIndex;
    xCSmallTank oIndexTank(1, 1.0f, 2.0f);
    oIndexTank.Update(oIndex.Bind());
    // Fraction 0.5 of 7 is 3.5. The fractional part is kept in the particle, so a reader of this
    // field cannot take it for a whole index.
    EXPECT_NEAR(oIndexTank.At(0).m_fSubImage, 3.5f, 1e-5f);

    xCTBound<xC3dParticleEffectorAlphaRampSettings, xC3dParticleEffectorAlphaRamp> oAlpha;
    // Life 1 of 4 is fraction 0.75. The expected 0.25 lies on a straight line from 1 at birth to
    // this key of 0 at death.
    oAlpha.m_oSettings.m_oAlphaOverTime.SetOrInsertAt(1.0f, 0.0f);
    xCSmallTank oAlphaTank(1, 1.0f, 4.0f);
    oAlphaTank.Update(oAlpha.Bind());
    EXPECT_NEAR(oAlphaTank.At(0).m_cColor.m_fA, 0.25f, 1e-5f);
}

TEST(xParticleEffectorLookTest, SizeKindsSetTheHalfSizeAndReplaceTheMargin)
{
    // Keys 0 -> 2, 1 -> 0, aspect 2: at f 0.25 the size is 1.5; the margin is
    // the largest key stretched by the aspect.
    xCTBound<xC3dParticleEffectorSizeRampSettings, xC3dParticleEffectorSizeRamp> oRamp;
    oRamp.m_oSettings.m_oSizeOverTime.SetOrInsertAt(0.0f, 2.0f);
    oRamp.m_oSettings.m_oSizeOverTime.SetOrInsertAt(1.0f, 0.0f);
    oRamp.m_oSettings.m_fAspectRatio = 2.0f;
    xCSmallTank oTank(1, 3.0f, 4.0f);
    oTank.Update(oRamp.Bind());
    // Life 3 of 4 is fraction 0.25, and 2 falling to 0 gives 1.5 there. X takes the size as it is,
    // Y takes it times the aspect: 1.5 x 2 = 3.
    EXPECT_NEAR(oTank.At(0).m_v2HalfSize.m_fX, 1.5f, 1e-5f);
    EXPECT_NEAR(oTank.At(0).m_v2HalfSize.m_fY, 3.0f, 1e-5f);
    // The incoming 9 is dropped, not combined by a maximum: the largest key 2 times the aspect 2
    // gives 4.
    EXPECT_FLOAT_EQ(oRamp.m_oSettings.ModifyParticlesHalfSizeMargin(9.0f), 4.0f);

    // The constant is multiplied by the size factor; its margin is not.
    xCTBound<xC3dParticleEffectorSizeConstantSettings, xC3dParticleEffectorSizeConstant> oConstant;
    oConstant.m_oSettings.m_fSize = 0.5f;
    // The factor belongs to the particle: 0.5 x 2 = 1 on both axes. The same tank is used again,
    // so this also shows the ramp's 1.5 and 3 being overwritten.
    oTank.At(0).m_fSizeScale = 2.0f;
    oTank.Update(oConstant.Bind());
    EXPECT_FLOAT_EQ(oTank.At(0).m_v2HalfSize.m_fX, 1.0f);
    EXPECT_FLOAT_EQ(oTank.At(0).m_v2HalfSize.m_fY, 1.0f);
    // A ramp then a constant: the last one's margin wins.
    float const fMargin =
        oConstant.m_oSettings.ModifyParticlesHalfSizeMargin(oRamp.m_oSettings.ModifyParticlesHalfSizeMargin(0.1f));
    // The calls nest in effector order: 0.1 goes into the ramp, which answers 4, and the constant
    // turns that into 0.5. Swapping the two would give 4.
    EXPECT_FLOAT_EQ(fMargin, 0.5f);

    // An empty ramp: the magnitude of its largest value.
    oRamp.m_oSettings.m_oSizeOverTime.Clear();
    // Back to 1 because the margin is multiplied by the aspect: FLT_MAX times the earlier 2 would
    // overflow to infinity.
    oRamp.m_oSettings.m_fAspectRatio = 1.0f;
    EXPECT_FLOAT_EQ(oRamp.m_oSettings.ModifyParticlesHalfSizeMargin(0.0f), FLT_MAX);
}

namespace
{
// Adds nothing to xIGame. The fade finds its camera through the scene's game, so the test needs a
// game object to put behind the scene.
class xCFadeTestGame : public xIGame
{
};
} // namespace

TEST(xParticleEffectorLookTest, FadeNearCameraScalesTheAlphaInsideTheBand)
{
    xCTBound<xC3dParticleEffectorFadeNearCamSettings, xC3dParticleEffectorFadeNearCam> oFade;
    xCFadeTestGame oGame;
    // Declared after the game, so it is destroyed before it and does not outlive the game it was
    // given.
    auto pScene = std::make_unique<xCGameScene>();
    pScene->_SetGame(oGame);
    oGame.GrabCamera().SetPos(xCVec3(10.0f, 0.0f, 0.0f));
    // The node sits at x 10, so the camera is at its origin in node space.
    xCMatrix4 m4World = xCMatrix4::Identity;
    // This matrix has to be applied for the distances below to hold. Measured without it, the
    // particles would all lie 10 or more from the camera, beyond the band, and none would fade.
    m4World.m_aafM[3][0] = 10.0f;
    xCSmallTank oTank(4);
    // The default band is 1 to 3, so distance 2 gives (2 - 1) / (3 - 1) = 0.5. Both ends are
    // covered: 1 is already fully faded and 3 is already untouched.
    float const aDistances[] = {2.0f, 0.5f, 3.0f, 1.0f};
    float const aAlphas[] = {0.5f, 0.0f, 1.0f, 0.0f};
    char const* const aszReasons[] = {"half-way through [1, 3]", "inside the minimum", "at the maximum, untouched",
                                      "at the minimum, faded out"};
    for (unsigned i = 0; i < 4; ++i)
        oTank.At(i).m_v3Pos = xCVec3(0.0f, aDistances[i], 0.0f);
    // Built by hand because the small tank's Update fills in just the time step and the parent,
    // while this effector also needs the world matrix and the scene.
    xIPartEffectorCtx oContext;
    oContext.m_pWorldMatrix = &m4World;
    oContext.m_pScene = pScene.get();
    oFade.Bind().UpdateTank(oTank.m_oTank, oContext);
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_NEAR(oTank.At(i).m_cColor.m_fA, aAlphas[i], 1e-5f) << aszReasons[i];

    // Without a scene, or with a scene that has no game, nothing changes.
    oTank.At(0).m_cColor.m_fA = 1.0f;
    oContext.m_pScene = nullptr;
    oFade.m_oRuntime.UpdateTank(oTank.m_oTank, oContext);
    // Particle 0 still sits half-way through the band, so a fade that ran would have brought this
    // 1 down to 0.5.
    EXPECT_EQ(oTank.At(0).m_cColor.m_fA, 1.0f);
    // The scene pointer is valid again but leads to no game, hence to no camera: a second case,
    // separate from the null scene.
    pScene->_ClearGame();
    oContext.m_pScene = pScene.get();
    oFade.m_oRuntime.UpdateTank(oTank.m_oTank, oContext);
    EXPECT_EQ(oTank.At(0).m_cColor.m_fA, 1.0f);
}

TEST(xParticleEffectorLookTest, ParentKindsReadTheParentParticle)
{
    xCParticleTankSprite oParent;
    oParent.m_v3Speed = xCVec3(2.0f, 4.0f, 0.0f);
    oParent.m_cColor = xCColor(0.5f, 1.0f, 0.0f, 0.5f);
    xCTBound<xC3dParticleEffectorApplyParentSpeedSettings, xC3dParticleEffectorApplyParentSpeed> oSpeed;
    oSpeed.m_oSettings.m_fFactor = 0.5f;
    xCSmallTank oTank(2);
    // Life 0.5 of 1 makes this one the older particle. Particle 0 keeps life equal to lifetime,
    // which is what counts as newly born.
    oTank.At(1).m_fLife = 0.5f;
    oTank.At(0).m_v3Speed = oTank.At(1).m_v3Speed = xCVec3(0.0f, 0.0f, 9.0f);
    oTank.Update(oSpeed.Bind(), 0.1f, nullptr);
    ExpectVec3(oTank.At(0).m_v3Speed, xCVec3(0.0f, 0.0f, 9.0f), "no parent, nothing changes");
    oTank.Update(oSpeed.m_oRuntime, 0.1f, &oParent);
    ExpectVec3(oTank.At(0).m_v3Speed, xCVec3(1.0f, 2.0f, 0.0f), "newly born takes half the parent's speed");
    ExpectVec3(oTank.At(1).m_v3Speed, xCVec3(0.0f, 0.0f, 9.0f), "an older particle is left alone");
    // Changed without another Bind, as the runtime reads the flag when it updates. The speed (1,
    // 2, 0) from the previous update gains another (1, 2, 0). Particle 0 still counts as newly
    // born because the effector does not age it, whatever the time step.
    oSpeed.m_oSettings.m_bAdd = true;
    oTank.Update(oSpeed.m_oRuntime, 0.1f, &oParent);
    ExpectVec3(oTank.At(0).m_v3Speed, xCVec3(2.0f, 4.0f, 0.0f), "added to the speed it has");

    xCTBound<xC3dParticleEffectorApplyParentColorSettings, xC3dParticleEffectorApplyParentColor> oColor;
    oTank.Update(oColor.Bind(), 0.1f, &oParent);
    EXPECT_FLOAT_EQ(oTank.At(0).m_cColor.m_fR, 0.5f);
    EXPECT_FLOAT_EQ(oTank.At(0).m_cColor.m_fB, 0.0f);
    EXPECT_FLOAT_EQ(oTank.At(0).m_cColor.m_fA, 0.5f);
}

TEST(xParticleEffectorLookTest, ConstantColorTraverserRecoloursOnlyColorConstants)
{
    xCTBound<xC3dParticleEffectorColorConstantSettings, xC3dParticleEffectorColorConstant> oConstant;
    xCTBound<xC3dParticleEffectorColorRampSettings, xC3dParticleEffectorColorRamp> oOther;
    xC3dParticleEffectorColorConstant& rRuntime = oConstant.Bind();
    // Bind has copied the setting's default red into the runtime. The update writes this copy,
    // which is what the traverser can replace without touching the setting.
    EXPECT_EQ(rRuntime.m_cColorInUse, xCColor(1.0f, 0.0f, 0.0f, 1.0f));
    xCColor const cBlue(0.0f, 0.0f, 1.0f, 1.0f);
    xC3dParticleEffectorConstantColorTraverser oTraverser(cBlue);
    EXPECT_TRUE(oTraverser.Traverse(rRuntime));
    // A colour ramp is not a colour constant, yet the answer is still true.
    EXPECT_TRUE(oTraverser.Traverse(oOther.Bind()));
    xCSmallTank oTank;
    oTank.Update(rRuntime);
    EXPECT_EQ(oTank.At(0).m_cColor, cBlue);
    // The next synchronisation gives back the setting's colour.
    rRuntime.OnSettingsChanged();
    // OnSettingsChanged restores the runtime's copy alone; the particle stays blue until this
    // update writes it.
    oTank.Update(rRuntime);
    EXPECT_EQ(oTank.At(0).m_cColor, xCColor(1.0f, 0.0f, 0.0f, 1.0f));
}
