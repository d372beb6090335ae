// The immediate-mode module's animated spheres and the debug-draw flags.
#include "Common/Math/Drawing/xImRenderModule.h"

#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xDebugDrawFlagsMgr.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestMath.h"

#include <gtest/gtest.h>

namespace
{
// Each call builds a new xSTime and increments it once, so the module sees delta as this step
// alone and no running clock carries over from one call to the next.
void _Step(xCImRenderModule& module, float delta)
{
    xSTime oTime;
    oTime.Increment(delta);
    module.Update(oTime);
}
} // namespace

TEST(xImRenderModuleTest, AnAnimatedSphereMovesAndGrowsOverItsDurationThenGoes)
{
    xCImRenderModule* const pModule = xCImRenderModule::GetInstance();
    ASSERT_NE(pModule, nullptr) << "the module is a global made at load";
    // The module is one global shared by the tests, so spheres added elsewhere may still be alive.
    // A huge step outlasts them and gives the test an empty list to start from.
    _Step(*pModule, 1e6f);
    ASSERT_TRUE(pModule->GetSpheres().IsEmpty());

    // One sphere goes in through the renderer's static call and the other through the module, and
    // both must reach the same list. After 0.5 of its 1.0 duration the purple one is halfway:
    // position (2, 1, 0) and radius 1 + (3 - 1) x 0.5 = 2.
    xCImRenderer::AddAnimatedSphere(xCVec3(0, 0, 0), xCVec3(4, 2, 0), 1.0f, 3.0f, 1.0f, xColors::Purple);
    pModule->AddAnimatedSphere(xCVec3::Null, xCVec3::Null, 1.0f, 1.0f, 0.25f, xColors::Red);
    xRenderTest::xCRecordingImRenderer oRenderer;
    _Step(*pModule, 0.5f);
    pModule->Draw(oRenderer);
    ASSERT_EQ(oRenderer.m_aPrimitives.size(), 1u) << "the short sphere is past its duration";
    xRenderTest::xSDrawCall const& rSphere = oRenderer.m_aPrimitives[0];
    EXPECT_EQ(rSphere.m_sName, "DrawSphere");
    ExpectVecNear(rSphere.m_m4Matrix.GetTranslation(), xCVec3(2, 1, 0));
    EXPECT_FLOAT_EQ(rSphere.m_afValues[0], 2.0f);
    EXPECT_EQ(rSphere.m_oColor, xColors::Purple);

    // 0.5 + 0.5 is exactly 1.0 in float, so this lands on the duration itself and pins the limit
    // as inclusive. Only the further 0.01 removes the sphere.
    _Step(*pModule, 0.5f);
    EXPECT_EQ(pModule->GetSpheres().GetCount(), 1u) << "at its duration the sphere is still drawn";
    _Step(*pModule, 0.01f);
    EXPECT_TRUE(pModule->GetSpheres().IsEmpty());
}

TEST(xImRenderModuleTest, ASphereOfNoDurationIsDrawnAtItsEnd)
{
    xCImRenderModule* const pModule = xCImRenderModule::GetInstance();
    _Step(*pModule, 1e6f);
    // With no duration, elapsed over duration would be 0 / 0, so the end position and the end
    // radius are expected. The draw comes before any step because the first step already removes
    // the sphere.
    pModule->AddAnimatedSphere(xCVec3::Null, xCVec3(1, 0, 0), 1.0f, 2.0f, 0.0f, xColors::Red);
    xRenderTest::xCRecordingImRenderer oRenderer;
    pModule->Draw(oRenderer);
    ASSERT_EQ(oRenderer.m_aPrimitives.size(), 1u);
    ExpectVecNear(oRenderer.m_aPrimitives[0].m_m4Matrix.GetTranslation(), xCVec3(1, 0, 0));
    EXPECT_EQ(oRenderer.m_aPrimitives[0].m_afValues[0], 2.0f);
    _Step(*pModule, 0.01f);
    EXPECT_TRUE(pModule->GetSpheres().IsEmpty());
}

TEST(xDebugDrawFlagsMgrTest, FreshFlagsLabelsAndTheEndsOfTheRange)
{
    xCDebugDrawFlagsMgr oFlags;
    // The rows sit on the borders between kinds of flag: 0 to 3 are allowed and named, 4 and 15
    // are refused with a numbered label, 16 and 31 have an empty label, and 32 is the first index
    // out of range.
    struct
    {
        unsigned m_uFlag;
        bool m_bAllowed;
        char const* m_szLabel;
    } const aCases[] = {{0, true, "Graphic"}, {1, true, "Physic"},   {2, true, "AllPhysic"}, {3, true, "NavMesh"},
                        {4, false, "Flag 4"}, {15, false, "Flag 15"}, {16, false, ""},        {31, false, ""},
                        {32, false, ""}};
    for (auto const& c : aCases)
    {
        EXPECT_EQ(oFlags.GetFlagAllowed(c.m_uFlag), c.m_bAllowed) << c.m_uFlag;
        EXPECT_STREQ(oFlags.GetFlagLabel(c.m_uFlag).Sz(), c.m_szLabel) << c.m_uFlag;
    }
    // Flags 4 and 20 are in range and keep what is set. Flags 32 and 40 are not, so those two
    // calls must change nothing, and the getters still answer false and an empty label.
    oFlags.SetFlagAllowed(4, true);
    oFlags.SetFlagLabel(20, "Sound");
    oFlags.SetFlagAllowed(32, true);
    oFlags.SetFlagLabel(40, "Ghost");
    EXPECT_TRUE(oFlags.GetFlagAllowed(4));
    EXPECT_STREQ(oFlags.GetFlagLabel(20).Sz(), "Sound");
    EXPECT_FALSE(oFlags.GetFlagAllowed(32)) << "a flag beyond the 32 stays refused";
    EXPECT_STREQ(oFlags.GetFlagLabel(40).Sz(), "");

    oFlags.Shutdown();
    for (unsigned i = 0; i < xCDebugDrawFlagsMgr::c_uFlagsCount; ++i)
        EXPECT_STREQ(oFlags.GetFlagLabel(i).Sz(), "") << i;
    EXPECT_TRUE(oFlags.GetFlagAllowed(0)) << "shutting down empties only the labels";
    // The global manager is a separate object, so shutting down the local one leaves its labels in
    // place.
    EXPECT_STREQ(g_oDefaultDebugDrawFlagsMgr.GetFlagLabel(2).Sz(), "AllPhysic");
}
