// Effectors inside a running effect: an inactive one is skipped by the
// update but still given the transform and the generator, and a seeded
// effect with one effector of each family repeats exactly.
#include "Common/Effects/Effectors/Look/x3dParticleEffectorColorRamp.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorSizeConstant.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorForcePosition.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorGravityPoint.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorMoveToOrigin.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorRandomForce.h"
#include "Common/Effects/Effectors/Orient/x3dParticleEffectorRandomOrient.h"
#include "Common/Effects/Effectors/Orient/x3dParticleEffectorSelfRotate.h"
#include "Common/Effects/Effectors/xParticleColorAlphaMode.h"
#include "Common/Effects/Emitters/x3dParticleEmitterBox.h"
#include "Common/Game/Framework/xRsRuntimePool.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Tests/Effects/xParticleTestFixture.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Runs effectors inside a whole effect instead of one at a time. The tests attach the fixture and
// add settings to its effect setting before calling Bind, then reach the runtimes through the
// object's effect. From there a test either starts and steps the emission or sets a transform and
// draws. The collector walks the bound runtimes and keeps the effectors, so a test can look at
// objects that the effect itself holds.
class xCEffectorCollector : public xIRsRuntimeTraverser
{
public:
    // The cast gives null for a runtime of another kind, such as the box emitter, which is then
    // passed over. The result is true in both cases, so meeting a non-effector looks no different
    // to the caller.
    bool Traverse(xIRsRuntime& runtime) override
    {
        if (auto* pEffector = dynamic_cast<xI3dParticleEffector*>(&runtime))
            m_vpEffectors.push_back(pEffector);
        return true;
    }
    // Borrowed pointers in the order of the traversal. They are valid while the bound effect keeps
    // its runtimes.
    std::vector<xI3dParticleEffector*> m_vpEffectors;
};

// Makes a heap setting for a cube of side 2 around the origin. The burst and the rate are both
// non-zero so that stepping the effect yields particles to check. The tests pass it straight to
// AddSetting and do not delete it.
xC3dParticleEmitterBoxSettings* NewBox()
{
    auto* const pBox = new xC3dParticleEmitterBoxSettings();
    pBox->m_oExtent = xCBox3(xCVec3(-1, -1, -1), xCVec3(1, 1, 1));
    pBox->m_fEmissionRate = 60.0f;
    pBox->m_uEmissionBurst = 10;
    return pBox;
}

using xParticleEffectorEffectTest = xParticleTest::xCEmitterFixture;
} // namespace

TEST_F(xParticleEffectorEffectTest, AnInactiveEffectorIsSkippedButStillReached)
{
    Attach();
    m_oSetting.m_oEmitSettings.AddSetting(*NewBox());
    auto* const pSize = new xC3dParticleEffectorSizeConstantSettings();
    pSize->m_fSize = 5.0f;
    // Switched off before Bind, so the runtime is inactive from its first step.
    pSize->m_bActive = false;
    auto* const pOrigin = new xC3dParticleEffectorMoveToOriginSettings();
    pOrigin->m_bActive = false;
    m_oSetting.m_oEffectorSettings.AddSetting(*pSize);
    m_oSetting.m_oEffectorSettings.AddSetting(*pOrigin);
    m_oSetting.m_uSeed = 42;
    Bind();
    xCEffectorCollector oCollector;
    m_pObject->GrabEffect().TraverseRuntimes(oCollector);
    // An ASSERT, because the lines below index elements 0 and 1.
    ASSERT_EQ(oCollector.m_vpEffectors.size(), 2u);
    // Read before StartEmit, to be compared with the generator found after the emission has begun.
    xCRandom* const pShared = oCollector.m_vpEffectors[0]->GetRandom();

    m_pObject->StartEmit(m_oTime);
    Step();
    // With no living particle the loop below would pass without checking anything.
    ASSERT_GT(m_pObject->GetLivingParticleCount(), 0u);
    for (unsigned i = 0; i < m_pObject->GetLivingParticleCount(); ++i)
        EXPECT_NE(m_pObject->GetParticle(i).m_v2HalfSize.m_fX, 5.0f) << "the inactive size constant did not run";
    for (xI3dParticleEffector* pEffector : oCollector.m_vpEffectors)
    {
        EXPECT_FALSE(pEffector->IsActive());
        EXPECT_NE(pEffector->GetRandom(), pShared) << "the seeded effect's generator reaches it";
    }
    xCMatrix4 m4Moved = xCMatrix4::Identity;
    // Row 3 of the matrix holds the translation, so this moves the effect by 7 along z.
    m4Moved.m_aafM[3][2] = 7.0f;
    m_pObject->GrabEffect().SetTransform(m4Moved);
    // The static_cast checks nothing. It relies on the traversal giving effectors in the order
    // their settings were added, with the origin kind second.
    EXPECT_EQ(static_cast<xC3dParticleEffectorMoveToOrigin*>(oCollector.m_vpEffectors[1])->m_v3Origin.m_fZ, 7.0f);
    // The margin computation reaches inactive settings too.
    EXPECT_FLOAT_EQ(m_oSetting.ComputeParticlesHalfSizeMargin(), 5.0f);
}

// Both passes use the same bound object, so state left behind by the first pass, in an effector or
// in the generator, would show up as a difference in the second dump.
TEST_F(xParticleEffectorEffectTest, ASeededEffectWithEachFamilyRepeats)
{
    Attach();
    m_oSetting.m_oEmitSettings.AddSetting(*NewBox());
    auto* const pForce = new xC3dParticleEffectorRandomForceSettings();
    pForce->m_v3Force = xCVec3(0.0f, 1.0f, 0.0f);
    pForce->m_v3ForceBias = xCVec3(1.0f, 1.0f, 1.0f);
    auto* const pOrient = new xC3dParticleEffectorRandomOrientSettings();
    pOrient->m_v3AngleMax = xCVec3(1.0f, 2.0f, 3.0f);
    m_oSetting.m_oEffectorSettings.AddSetting(*new xC3dParticleEffectorColorRampSettings());
    m_oSetting.m_oEffectorSettings.AddSetting(*pForce);
    m_oSetting.m_oEffectorSettings.AddSetting(*pOrient);
    m_oSetting.m_oEffectorSettings.AddSetting(*new xC3dParticleEffectorSelfRotateSettings());
    m_oSetting.m_uSeed = 42;
    Bind();
    std::string asDumps[2];
    for (std::string& rDump : asDumps)
    {
        // Particles surviving from the first pass would otherwise be dumped again with those of
        // the second.
        m_pObject->ClearParticles();
        m_pObject->StartEmit(m_oTime);
        for (int i = 0; i < 5; ++i)
            Step();
        rDump = xParticleTest::DumpTank(m_pObject->GetTank());
    }
    // Two empty dumps would also compare equal, so the text is first shown to hold something.
    EXPECT_FALSE(asDumps[0].empty());
    EXPECT_EQ(asDumps[0], asDumps[1]);
}

// The effect's debug drawing reaches its active effectors only.
TEST_F(xParticleEffectorEffectTest, TheEffectDrawsItsActiveEffectorsOnly)
{
    // No emitter is added and nothing is stepped: the star depends on the transform, not on
    // particles.
    Attach();
    auto* const pActive = new xC3dParticleEffectorGravityPointSettings();
    auto* const pInactive = new xC3dParticleEffectorForcePositionSettings();
    pInactive->m_bActive = false;
    m_oSetting.m_oEffectorSettings.AddSetting(*pActive);
    m_oSetting.m_oEffectorSettings.AddSetting(*pInactive);
    Bind();
    xCMatrix4 m4Moved = xCMatrix4::Identity;
    m4Moved.m_aafM[3][0] = 4.0f;
    m_pObject->GrabEffect().SetTransform(m4Moved);
    xRenderTest::xCRecordingImRenderer oRenderer;
    m_pObject->GrabEffect().DebugDraw(oRenderer, xCDebugDrawInfo(), nullptr);
    std::vector<xRenderTest::xSDrawCall> vStars;
    // Filtering by name leaves out whatever else the effect draws. The force position also draws
    // this star when asked, so a second entry would betray the inactive one.
    for (xRenderTest::xSDrawCall const& rCall : oRenderer.m_aCalls)
        if (rCall.m_sName == "DrawLightStar")
            vStars.push_back(rCall);
    ASSERT_EQ(vStars.size(), 1u) << "the gravity point's star, not the inactive force position's";
    // The 4 is the x translation set above, so the transform reached the effector before it drew.
    EXPECT_EQ(vStars[0].GetPoint(0).m_fX, 4.0f);
}

// Value 3 is the first one past the labels and gives a null pointer, not an empty string, so a
// caller has to test the result before using it as text.
TEST(xParticleColorAlphaModeTest, LabelsByValue)
{
    EXPECT_STREQ(xSParticleColorAlphaMode::GetLabel(0), "Opaque");
    EXPECT_STREQ(xSParticleColorAlphaMode::GetLabel(1), "Fade with life");
    EXPECT_STREQ(xSParticleColorAlphaMode::GetLabel(2), "Color ramp");
    EXPECT_EQ(xSParticleColorAlphaMode::GetLabel(3), nullptr);
}
