// Parameter sets reaching the render module: an extended set and its blocs
// applied through a render effect, the unlock stamp of bloc values, and the
// module's bloc manager freed with the module's resources.
#include "Common/Render/Draw/xRenderEffect.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Shading/xShaderParamBloc.h"
#include "Common/Render/Shading/xShaderParamSetEx.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

using xRenderTest::xCRecordingRenderModule;

namespace
{
class xShaderParamApplyTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    // The effect's variant: the recording module records its address and key.
    xCShaderVariant m_oVariant;
    xCShaderVariant* GetVariant() { return &m_oVariant; }
};
} // namespace

TEST_F(xShaderParamApplyTest, AnExtendedSetAppliesItsOwnParametersThenEachBloc)
{
    xCRecordingRenderModule oModule;
    xCRenderEffect oEffect;
    oEffect._SetVariant(GetVariant());

    xCShaderParamBlocDef oFog;
    oFog.GrabParams().AddParamFloat("u_fogDensity");
    oFog.GrabParams().AddParamVec4("u_fogColor");
    xCShaderParamSetEx oSet;
    oSet.AddBloc(oFog);

    // An empty own set is not handed over; the bloc's set is, once.
    oSet.Apply(oEffect, true);
    ASSERT_EQ(oModule.Count("ApplyParamsToShaderVariant"), 1u);
    xRenderTest::xSRenderCall const* const pCall = oModule.Find("ApplyParamsToShaderVariant");
    ASSERT_EQ(pCall->m_apObjects.size(), 2u);
    EXPECT_EQ(pCall->m_apObjects[0], GetVariant());
    EXPECT_EQ(pCall->m_apObjects[1], &oSet.GetBlocs()[0]->GetParams());
    // Kind 2, the flag negated.
    EXPECT_EQ(pCall->m_afValues, (std::vector<float>{2.0f, 0.0f}));

    oModule.ClearCalls();
    oSet.AddParamInt("u_own");
    oSet.Apply(oEffect, false);
    ASSERT_EQ(oModule.Count("ApplyParamsToShaderVariant"), 2u);
    EXPECT_EQ(oModule.m_aCalls[0].m_apObjects[1], &oSet);
    EXPECT_EQ(oModule.m_aCalls[0].m_afValues, (std::vector<float>{2.0f, 1.0f}));
    EXPECT_EQ(oModule.m_aCalls[1].m_apObjects[1], &oSet.GetBlocs()[0]->GetParams());

    // Without a variant there is nothing to upload to.
    oModule.ClearCalls();
    xCRenderEffect oUnset;
    oSet.Apply(oUnset, true);
    EXPECT_EQ(oModule.Count("ApplyParamsToShaderVariant"), 0u);
}

TEST_F(xShaderParamApplyTest, UnlockingStampsTheRenderCounter)
{
    xCShaderParamBlocValues oValues;
    oValues.LockSet();
    oValues.UnlockSet();
    EXPECT_EQ(oValues.GetUnlockStamp(), 0u) << "no render module, no stamp";

    xCRecordingRenderModule oModule;
    xCGfxView oView;
    oModule.BeginRenderingOnView(oView);
    oModule.BeginRenderingOnView(oView);
    oValues.LockSet().AddParamFloat("u_a");
    EXPECT_TRUE(oValues.IsLocked());
    oValues.UnlockSet();
    EXPECT_FALSE(oValues.IsLocked());
    EXPECT_EQ(oValues.GetUnlockStamp(), 3u);
}

TEST_F(xShaderParamApplyTest, TheModulesBlocManagerIsFreedWithItsResources)
{
    xCRecordingRenderModule oModule;
    xCShaderParamBlocManager& rManager = oModule.GrabBlocManager();
    rManager.RegisterNewDef("Fog"_xs, 1);
    rManager.RegisterNewDef("Sky"_xs, 2);
    oModule.FreeModuleResources();
    EXPECT_EQ(rManager.GetCount(), 0u);
    EXPECT_EQ(rManager.RegisterNewDef("Next"_xs, 3)->GetRegisterIndex(), 2u);
}
