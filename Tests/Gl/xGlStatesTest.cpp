// The GL state cache and the render-state operations of the GL module, on
// the recording GL table: one table of transitions against the GL calls
// they issue.
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Render/Draw/xRenderEffect.h"
#include "Common/Render/Draw/xRenderStates.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Tests/Support/xGlRecorder.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
using xCCalls = std::vector<std::string>;
using xR = xCGlRecorder;

// Drives the render module and the state cache through small changes of state and compares the GL
// calls that come out with an exact expected list. Helpers build the states, a table pairs an
// optional starting state with an action, and one parameterised body runs each row against a fresh
// cache. Control goes from the module to the cache named by the global g_pCurrentGlStates, and
// from there to the recorder. A test that points this global at its own cache has to hand it back
// before that cache dies.
xCRenderStates States(xUInt32 zTest, bool zWrite, xUInt32 blend)
{
    xCRenderStates oStates;
    oStates.m_u32ZTestMode = zTest;
    oStates.m_bZWrite = zWrite;
    oStates.m_u32BlendMode = blend;
    return oStates;
}

struct xSTransition
{
    // Also becomes the suffix of the test's name, so googletest needs it to be unique within the
    // table and made of letters, digits and underscores.
    char const* m_szName;
    // Brings the cache to the state before the transition (not recorded).
    std::function<void(xCGlslRenderModule&)> m_fBefore;
    std::function<void(xCGlslRenderModule&)> m_fAction;
    // The full list in order. An empty list, as in SameClearColour, means that the action must not
    // reach GL at all.
    xCCalls m_vsExpected;
};

class xGlStatesTest : public ::testing::TestWithParam<xSTransition>
{
protected:
    // The pointer is set first so that the module finds this cache. A row without a preparing
    // function starts from what Init leaves: FirstStatesAfterInit expects glEnable for blending
    // but no glBlendFunc, because the alpha function is already in force.
    void SetUp() override
    {
        g_pCurrentGlStates = &m_oStates;
        m_oStates.ResetInternalStates();
        m_oStates.Init();
    }
    // A depth clear can stay pending after a row such as ClearDepthOnly, outside the fixture's own
    // members, so it is dropped before the next test. The global goes back to the fallback cache
    // while m_oStates still exists; left alone, it would point into a destroyed fixture.
    void TearDown() override
    {
        xCGlWindowDepthClear::Drop();
        g_pCurrentGlStates = _GetFallbackGlStates();
    }

    xCGlRecorder m_oRecorder;
    xCGlStates m_oStates;
    xCGlslRenderModule m_oModule;
};

// The scissor and offset values all differ, so two swapped arguments would show in the recorded
// call. Depth mode 2 is expected to arrive as GL_LEQUAL.
xCRenderStates ScissorAndOffset()
{
    xCRenderStates oStates = States(2, true, xSBlendMode::eAlpha);
    oStates.m_i32ScissorX = 1;
    oStates.m_i32ScissorY = 2;
    oStates.m_u32ScissorWidth = 30;
    oStates.m_u32ScissorHeight = 40;
    oStates.m_fPolygonOffsetFactor = -1.0f;
    oStates.m_fPolygonOffsetUnits = -2.0f;
    return oStates;
}
} // namespace

TEST_P(xGlStatesTest, IssuesOnlyTheChanges)
{
    xSTransition const& rCase = GetParam();
    // An empty std::function throws when called, so rows with nullptr here skip the step.
    if (rCase.m_fBefore)
        rCase.m_fBefore(m_oModule);
    // Drops what SetUp and the preparing function issued. Without this their calls would head the
    // list compared below.
    m_oRecorder.Clear();
    rCase.m_fAction(m_oModule);
    EXPECT_EQ(m_oRecorder.GetCalls(), rCase.m_vsExpected);
}

// Rows expect differences only. AdditiveToOneOne starts with blending already on, so just
// glBlendFunc is due and no glEnable; BlendOff expects a lone glDisable and leaves the function as
// it was. A new row has to name its calls in the order in which they are issued.
INSTANTIATE_TEST_SUITE_P(
    Transitions, xGlStatesTest,
    ::testing::Values(
        // Scissor and offset are the only calls made again for the same states.
        xSTransition{"SameStatesTwice",
                     [](xCGlslRenderModule& m) { m.ApplyRenderStates(ScissorAndOffset()); },
                     [](xCGlslRenderModule& m) { m.ApplyRenderStates(ScissorAndOffset()); },
                     {xR::Call("glScissor", 1, 2, 30, 40), xR::Call("glPolygonOffset", -1.0f, -2.0f)}},
        xSTransition{"FirstStatesAfterInit", nullptr,
                     [](xCGlslRenderModule& m) { m.ApplyRenderStates(ScissorAndOffset()); },
                     {xR::Call("glEnable", GL_DEPTH_TEST), xR::Call("glDepthFunc", GL_LEQUAL),
                      xR::Call("glDepthMask", GLboolean(GL_TRUE)), xR::Call("glEnable", GL_SCISSOR_TEST),
                      xR::Call("glScissor", 1, 2, 30, 40), xR::Call("glEnable", GL_POLYGON_OFFSET_FILL),
                      xR::Call("glPolygonOffset", -1.0f, -2.0f), xR::Call("glEnable", GL_BLEND)}},
        xSTransition{"AdditiveToOneOne",
                     [](xCGlslRenderModule& m) { m.ApplyRenderStates(States(0, false, xSBlendMode::eAdditive)); },
                     [](xCGlslRenderModule& m) { m.ApplyRenderStates(States(0, false, xSBlendMode::eOneOne)); },
                     {xR::Call("glBlendFunc", GL_ONE, GL_ONE)}},
        xSTransition{"OneOneToAlpha",
                     [](xCGlslRenderModule& m) { m.ApplyRenderStates(States(0, false, xSBlendMode::eOneOne)); },
                     [](xCGlslRenderModule& m) { m.ApplyRenderStates(States(0, false, xSBlendMode::eAlpha)); },
                     {xR::Call("glBlendFunc", GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)}},
        xSTransition{"BlendOff",
                     [](xCGlslRenderModule& m) { m.ApplyRenderStates(States(0, false, xSBlendMode::eAdditive)); },
                     [](xCGlslRenderModule& m) { m.ApplyRenderStates(States(0, false, xSBlendMode::eNone)); },
                     {xR::Call("glDisable", GL_BLEND)}},
        // Mode 4, and any value not listed, tests greater or equal.
        xSTransition{"DepthMode4", nullptr,
                     [](xCGlslRenderModule& m) { m.ApplyRenderStates(States(4, false, 0)); },
                     {xR::Call("glEnable", GL_DEPTH_TEST), xR::Call("glDepthFunc", GL_GEQUAL)}},
        xSTransition{"DepthMode77", nullptr,
                     [](xCGlslRenderModule& m) { m.ApplyRenderStates(States(77, false, 0)); },
                     {xR::Call("glEnable", GL_DEPTH_TEST), xR::Call("glDepthFunc", GL_GEQUAL)}},
        xSTransition{"DepthOff", [](xCGlslRenderModule& m) { m.ApplyRenderStates(States(1, false, 0)); },
                     [](xCGlslRenderModule& m) { m.ApplyRenderStates(States(0, false, 0)); },
                     {xR::Call("glDisable", GL_DEPTH_TEST)}},
        xSTransition{"BlendEquationMax", nullptr,
                     [](xCGlslRenderModule& m) {
                         // All other fields keep their defaults. Just one call is expected, so
                         // those defaults have to match what Init left in the cache.
                         xCRenderStates oStates;
                         oStates.m_u32BlendEquation = xSBlendEquation::eMax;
                         m.ApplyRenderStates(oStates);
                     },
                     {xR::Call("glBlendEquation", GL_MAX)}},
        // Clear with both flags false still applies the default states, depth writing on.
        xSTransition{"ClearNothing", nullptr,
                     [](xCGlslRenderModule& m) { m.Clear(xCColor(1, 0, 0, 1), false, false, false); },
                     {xR::Call("glDepthMask", GLboolean(GL_TRUE))}},
        // The window's depth clear waits for a draw that tests depth.
        xSTransition{"ClearColourAndDepth",
                     [](xCGlslRenderModule& m) { m.Clear(xCColor(1, 0, 0, 1), false, false, false); },
                     [](xCGlslRenderModule& m) { m.Clear(xCColor(1, 0, 0, 1), true, true, true); },
                     {xR::Call("glClearColor", 1.0f, 0.0f, 0.0f, 1.0f), xR::Call("glClear", unsigned(GL_COLOR_BUFFER_BIT))}},
        xSTransition{"ClearDepthOnly", nullptr,
                     [](xCGlslRenderModule& m) { m.Clear(xCColor(), false, true, false); },
                     {xR::Call("glDepthMask", GLboolean(GL_TRUE))}},
        xSTransition{"CullFrontThenBackThenNone", nullptr,
                     [](xCGlslRenderModule&) {
                         // The first mode needs both glEnable and glCullFace, the second just a
                         // new glCullFace, the repeat nothing, and the last a glDisable: four
                         // calls for four requests, but not one each.
                         g_pCurrentGlStates->SetFaceCulling(xSFaceCulling::eFront);
                         g_pCurrentGlStates->SetFaceCulling(xSFaceCulling::eBack);
                         g_pCurrentGlStates->SetFaceCulling(xSFaceCulling::eBack);
                         g_pCurrentGlStates->SetFaceCulling(xSFaceCulling::eNone);
                     },
                     {xR::Call("glEnable", GL_CULL_FACE), xR::Call("glCullFace", GL_FRONT),
                      xR::Call("glCullFace", GL_BACK), xR::Call("glDisable", GL_CULL_FACE)}},
        xSTransition{"PolygonOffsetZeroDisables",
                     [](xCGlslRenderModule& m) { m.PolygonOffsetFill(1.0f, 0.0f); },
                     [](xCGlslRenderModule& m) { m.PolygonOffsetFill(0.0f, 0.0f); },
                     {xR::Call("glDisable", GL_POLYGON_OFFSET_FILL)}},
        xSTransition{"ZeroScissorRectDisables",
                     [](xCGlslRenderModule&) { g_pCurrentGlStates->EnableScisors(0, 0, 5, 5); },
                     [](xCGlslRenderModule&) {
                         // A width and height of 0 turn the scissor test off. The second, equal
                         // request has to stay silent, as the test is already disabled.
                         g_pCurrentGlStates->EnableScisorsRect(3, 3, 0, 0);
                         g_pCurrentGlStates->EnableScisorsRect(3, 3, 0, 0);
                     },
                     {xR::Call("glDisable", GL_SCISSOR_TEST)}},
        xSTransition{"SameClearColour", [](xCGlslRenderModule&) { g_pCurrentGlStates->SetClearColor(xCColor(0, 0, 1, 1)); },
                     [](xCGlslRenderModule&) { g_pCurrentGlStates->SetClearColor(xCColor(0, 0, 1, 1)); }, {}},
        // The UI pass: window framebuffer, viewport, alpha blending on, depth off.
        xSTransition{"UiPass", [](xCGlslRenderModule& m) { m.ApplyRenderStates(States(2, true, xSBlendMode::eAdditive)); },
                     [](xCGlslRenderModule& m) {
                         // The preparing state had additive blending and depth on, so the depth
                         // test, the depth mask and the blend function each change here, while
                         // blending itself is already enabled and needs no call.
                         m.SetWindowSize(xCUInt2(640, 360));
                         m.BeginRenderingUiOnView(xCUInt2(320, 180));
                     },
                     {xR::Call("glBindFramebuffer", GL_FRAMEBUFFER, 0u), xR::Call("glViewport", 0, 0, 640, 360),
                      xR::Call("glViewport", 0, 0, 320, 180), xR::Call("glDisable", GL_DEPTH_TEST),
                      xR::Call("glDepthMask", GLboolean(GL_FALSE)),
                      xR::Call("glBlendFunc", GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)}}),
    [](::testing::TestParamInfo<xSTransition> const& info) { return std::string(info.param.m_szName); });

// A new context: the cache is reset and initialised, so it agrees with GL
// (blending off, alpha function, depth writing off) before the first draw.
TEST(xGlStatesInit, ResetAndInitIssueTheDefaults)
{
    xCGlRecorder oRecorder;
    xCGlStates oStates;
    oStates.ResetInternalStates();
    oStates.Init();
    // The defaults are sent to GL and not merely assumed: a cache that disagreed with the context
    // would later skip a call that is needed.
    EXPECT_EQ(oRecorder.GetCalls(), (xCCalls{xR::Call("glBlendFunc", GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA),
                                             xR::Call("glDisable", GL_BLEND), xR::Call("glDepthMask", GLboolean(GL_FALSE))}));
    EXPECT_FALSE(oStates.IsDepthWrite());
    EXPECT_FALSE(oStates.IsBlending());
    EXPECT_FALSE(oStates.IsAlphaTest());
    // Culling has no call in the list above, so the cache holds this value without telling GL.
    EXPECT_EQ(oStates.GetFaceCulling(), xSFaceCulling::eNone);
}

// The module initialises the cache of the first context itself.
TEST(xGlStatesInit, TheFirstContextIsInitialised)
{
    xCGlRecorder oRecorder;
    xCGlStates oStates;
    // Has to precede InitializeModule, which prepares the cache found through this pointer. The
    // test calls no Init of its own, so the glDisable looked for below comes from the module.
    g_pCurrentGlStates = &oStates;
    xCGlslRenderModule oModule;
    oModule.InitializeModule();
    EXPECT_FALSE(oStates.IsBlending());
    EXPECT_FALSE(oStates.IsDepthWrite());
    EXPECT_TRUE(oRecorder.Contains(xR::Call("glDisable", GL_BLEND)));
    // The checks above are EXPECT, which do not return on failure, so this line is still reached
    // and the global does not keep the address of a dead local.
    g_pCurrentGlStates = _GetFallbackGlStates();
}

// Materials: wireframe is bookkeeping, alpha test follows the binary alpha
// mode, culling goes through the cache; un-applying clears wireframe.
TEST(xGlStatesMaterial, ApplyAndUnApply)
{
    xCGlRecorder oRecorder;
    xCGlStates oStates;
    g_pCurrentGlStates = &oStates;
    oStates.Init();
    xCGlslRenderModule oModule;
    xCRenderEffect oEffect;
    xCMaterial oMaterial;
    oMaterial.SetFaceCulling(xSFaceCulling::eFront);
    oMaterial.SetAlphaMode(xCMaterial::AlphaMode::Binary);
    oRecorder.Clear();
    oModule.ApplyMaterial(oMaterial, oEffect);
    EXPECT_TRUE(oStates.IsAlphaTest());
    EXPECT_FALSE(oStates.IsWireframe());
    // The alpha test flag has changed in the cache, yet no call for it is expected: both calls
    // belong to culling.
    EXPECT_EQ(oRecorder.GetCalls(), (xCCalls{xR::Call("glEnable", GL_CULL_FACE), xR::Call("glCullFace", GL_FRONT)}));
    oMaterial.m_bWireframe = true;
    oMaterial.SetFaceCulling(xSFaceCulling::eNone);
    oModule.ApplyMaterial(oMaterial, oEffect);
    EXPECT_TRUE(oStates.IsWireframe());
    EXPECT_EQ(oStates.GetFaceCulling(), xSFaceCulling::eNone);
    // The material still has m_bWireframe set, so the flag falls because of the un-applying and
    // not because the material changed.
    oModule.UnApplyMaterial(oMaterial);
    EXPECT_FALSE(oStates.IsWireframe());
    g_pCurrentGlStates = _GetFallbackGlStates();
}
