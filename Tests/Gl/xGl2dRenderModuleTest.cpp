// The GL 2-D module: its calls on the recording GL table (one draw per quad
// batch, the clip's scissor, lines, the programs across a lost context), and
// its quads and a font's glyphs on Mesa, read back at known pixels.
#include "Common/Gl/xGl2dRenderModule.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Resources/xImage.h"
#include "Common/Render/Resources/xImageProcessor.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Tests/Support/xGlRecorder.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFont.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
using xR = xCGlRecorder;

// Runs the 2-D module against a recorder of GL calls instead of a real context. Each test starts
// with the module loaded, a view of 200 x 100 pixels and an empty call list, so the expected
// scissors and clip coordinates below all follow from that size.
class xGl2dRenderModuleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The pointer is global but refers to a member of this fixture, so TearDown has to point
        // it elsewhere before the fixture is destroyed.
        g_pCurrentGlStates = &m_oStates;
        m_oStates.ResetInternalStates();
        m_oRecorder.m_mAttribLocations = {{"vPosition", 0}, {"vColor", 1}, {"vTexCoord", 2}};
        m_oModule.LoadModuleResources();
        m_oModule.SetViewSize(xCUInt2(200, 100));
        // Drops whatever the load and the view size recorded, so that a test counts only the calls
        // it causes itself.
        m_oRecorder.Clear();
    }
    void TearDown() override
    {
        // The module is freed while its recorder and its states are still in place; only then does
        // the global pointer go back to the fallback states.
        m_oModule.FreeModuleResources();
        g_pCurrentGlStates = _GetFallbackGlStates();
    }

    // Takes a position and a size, while the quad stores two corners: Rect(10, 10, 20, 20, c)
    // spans 10 to 30 on both axes. The texture cell is the whole texture.
    static xC2dUvRect Rect(float x, float y, float w, float h, xCColor const& colour)
    {
        xC2dUvRect oRect;
        oRect.SetUvCell(0.0f, 0.0f, 1.0f, 1.0f);
        oRect.m_v2Min = xCVec2(x, y);
        oRect.m_v2Max = xCVec2(x + w, y + h);
        oRect.m_oColor = colour;
        return oRect;
    }

    // The order of declaration matters: members are destroyed in reverse, so the module goes first
    // and the recorder last.
    xCGlRecorder m_oRecorder;
    xCGlStates m_oStates;
    xCGl2dRenderModule m_oModule;
};
} // namespace

TEST_F(xGl2dRenderModuleTest, PixelsMapToClipSpaceFromTheTopLeftCorner)
{
    struct xSCase
    {
        xCVec2 m_v2Pixel;
        xCVec2 m_v2Clip;
    };
    // On the 200 x 100 view, x maps to 2x / 200 - 1 and y to 1 - 2y / 100, which turns the y axis
    // over. Pixel (100, 25) gives 0 and 1 - 0.5 = 0.5.
    for (xSCase const& rCase : {xSCase{xCVec2(0, 0), xCVec2(-1, 1)}, xSCase{xCVec2(200, 100), xCVec2(1, -1)},
                                xSCase{xCVec2(100, 25), xCVec2(0, 0.5f)}})
    {
        xCVec2 const v2 = g_m2WorldViewProjMatrix2d.TransformPoint(rCase.m_v2Pixel);
        EXPECT_FLOAT_EQ(v2.m_fX, rCase.m_v2Clip.m_fX);
        EXPECT_FLOAT_EQ(v2.m_fY, rCase.m_v2Clip.m_fY);
    }
    // The model matrix applies before the projection.
    m_oModule.SetMatrix(xCMatrix2(1, 0, 0, 1, 100, 50));
    // The matrix shifts by (100, 50), half the view, so the pixel origin lands in the centre,
    // which is clip (0, 0). Applied after the projection instead, the same shift would give (99,
    // 51).
    xCVec2 const v2 = g_m2WorldViewProjMatrix2d.TransformPoint(xCVec2(0, 0));
    EXPECT_FLOAT_EQ(v2.m_fX, 0.0f);
    EXPECT_FLOAT_EQ(v2.m_fY, 0.0f);
}

TEST_F(xGl2dRenderModuleTest, AQuadBatchIsOneDrawOfSixVerticesAQuad)
{
    std::vector<xC2dUvRect> vRects;
    for (unsigned i = 0; i < 100; ++i)
        vRects.push_back(Rect(float(i), 0.0f, 1.0f, 1.0f, xCColor(1, 1, 1, 1)));
    m_oModule.Draw2DTexures(xCTResourcePtr<xCTexture>(), vRects.data(), 100, true);
    // Two triangles a quad make 100 x 6 = 600 vertices in a single call. The null texture does not
    // stop the draw, which uses the texture-colour program.
    EXPECT_EQ(m_oRecorder.Filter({"glDrawArrays"}), std::vector<std::string>{xR::Call("glDrawArrays", GL_TRIANGLES, 0, 600)});
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glUseProgram", m_oModule.GetTextureColorShader().GetProgram())));

    // Past one batch's capacity the quads go on in further draws.
    m_oRecorder.Clear();
    // Ten quads more than one batch holds: the first draw is full, the second carries the
    // remaining 10 x 6 = 60 vertices and starts at vertex 0 again.
    unsigned const uMany = xC2dQuadVertices::c_uMaxQuads + 10;
    vRects.resize(uMany, Rect(0, 0, 1, 1, xCColor(1, 1, 1, 1)));
    m_oModule.Draw2DTexures(xCTResourcePtr<xCTexture>(), vRects.data(), uMany, false);
    EXPECT_EQ(m_oRecorder.Filter({"glDrawArrays"}),
              (std::vector<std::string>{xR::Call("glDrawArrays", GL_TRIANGLES, 0, int(6 * xC2dQuadVertices::c_uMaxQuads)),
                                        xR::Call("glDrawArrays", GL_TRIANGLES, 0, 60)}));
}

// The texture's split-alpha flag picks the program that reads alpha from below.
TEST_F(xGl2dRenderModuleTest, TheSplitAlphaFlagChoosesTheProgram)
{
    xCTexture oTexture;
    xC2dUvRect const oRect = Rect(0, 0, 1, 1, xCColor(1, 1, 1, 1));
    // The same texture object is drawn with the flag off and then on, so the program has to be
    // chosen at each draw from the flag's present value.
    for (bool bSplit : {false, true})
    {
        oTexture.SetProcessorOutputFlags(bSplit ? xSImageProcessorOutput::eAlphaInLowerHalf : 0u);
        m_oRecorder.Clear();
        m_oModule.Draw2DTexures(xCTResourcePtr<xCTexture>(&oTexture), &oRect, 1, true);
        xCGlInternalShader const& rExpected =
            bSplit ? m_oModule.GetSplitAlphaShader() : m_oModule.GetTextureColorShader();
        EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glUseProgram", rExpected.GetProgram()))) << bSplit;
    }
}

TEST_F(xGl2dRenderModuleTest, ClippingScissorsInGlCoordinatesClampedToTheView)
{
    struct xSCase
    {
        xCInt2 m_i2Pos;
        xCInt2 m_i2Size;
        std::vector<std::string> m_vsScissor;
        bool m_bDraws;
    };
    // The scissor starts one pixel further left and lower than the clip and is one larger each
    // way, before it is clamped. For (5, 5) size 10 the left is 5 - 1 = 4, the bottom 100 - 5 - 10
    // - 1 = 84 and the size 11. For (-20, 90) size 50 the range is x -21 to 30 and y -41 to 10,
    // clamped to 0, 0, 30, 10. For x = 300 nothing of the view is left.
    xSCase const aCases[] = {
        {xCInt2(5, 5), xCInt2(10, 10), {xR::Call("glScissor", 4, 84, 11, 11)}, true},
        // Partly outside: clamped to the view.
        {xCInt2(-20, 90), xCInt2(50, 50), {xR::Call("glScissor", 0, 0, 30, 10)}, true},
        // Wholly outside: no scissor, nothing drawn until clipping ends.
        {xCInt2(300, 5), xCInt2(10, 10), {}, false},
    };
    xCTResourcePtr<xCGfxView> const hNoView;
    for (xSCase const& rCase : aCases)
    {
        m_oRecorder.Clear();
        m_oModule.Enable2dClipping(hNoView, rCase.m_i2Pos, rCase.m_i2Size);
        EXPECT_EQ(m_oRecorder.Filter({"glScissor"}), rCase.m_vsScissor) << rCase.m_i2Pos.m_iX;
        // The quad at the origin is submitted even where it lies outside the scissor: the module
        // holds back draws only when the clip misses the whole view, and leaves the rest to GL.
        m_oModule.Draw2DRect(xCVec2(0, 0), xCVec2(10, 10), xCColor(1, 0, 0, 1));
        EXPECT_EQ(m_oRecorder.Count("glDrawArrays"), rCase.m_bDraws ? 1u : 0u) << rCase.m_i2Pos.m_iX;
        m_oModule.Disable2dClipping();
        // The count below must cover only the draw made after clipping has ended, which has to go
        // through even after the clip that blocked everything.
        m_oRecorder.Clear();
        m_oModule.Draw2DRect(xCVec2(0, 0), xCVec2(10, 10), xCColor(1, 0, 0, 1));
        EXPECT_EQ(m_oRecorder.Count("glDrawArrays"), 1u) << "after clipping ends";
    }
}

TEST_F(xGl2dRenderModuleTest, TheUiPassSizesTheViewOfTheTwoDimensionalModule)
{
    xCGlslRenderModule oRender;
    oRender.SetWindowSize(xCUInt2(64, 64));
    // The pass is given a size other than the window's 64 x 64, so the checks tell the two apart.
    // The module under test is not handed over here, yet its view changes from 200 x 100 to the
    // size of the pass.
    oRender.BeginRenderingUiOnView(xCUInt2(48, 32));
    EXPECT_EQ(m_oModule.GetViewSize().m_uX, 48u);
    EXPECT_EQ(m_oModule.GetViewSize().m_uY, 32u);
    // Only the last viewport counts, since setting up the window may have recorded one of its own.
    EXPECT_EQ(m_oRecorder.Filter({"glViewport"}).back(), xR::Call("glViewport", 0, 0, 48, 32));
}

TEST_F(xGl2dRenderModuleTest, LinesDrawEachSegmentAndAStripOfOnePointNothing)
{
    xCVec2 const av2Points[3] = {xCVec2(0, 0), xCVec2(10, 0), xCVec2(10, 10)};
    // A strip of n points has n - 1 segments, so one point gives none.
    m_oModule.Draw2DLineStrip(av2Points, 1, 2.0f, xCColor(1, 1, 1, 1));
    EXPECT_EQ(m_oRecorder.Count("glDrawArrays"), 0u);
    m_oModule.Draw2DLineStrip(av2Points, 3, 2.0f, xCColor(1, 1, 1, 1));
    // Three points give two segments, each its own GL_LINES draw of two vertices with the width
    // set before it. The recorder was not cleared after the one-point strip, so this exact list
    // also shows that the strip set no line width.
    EXPECT_EQ(m_oRecorder.Filter({"glLineWidth", "glDrawArrays"}),
              (std::vector<std::string>{xR::Call("glLineWidth", 2.0f), xR::Call("glDrawArrays", GL_LINES, 0, 2),
                                        xR::Call("glLineWidth", 2.0f), xR::Call("glDrawArrays", GL_LINES, 0, 2)}));
}

TEST_F(xGl2dRenderModuleTest, ALostContextRebuildsTheProgramsWithoutDeletingTheOldOnes)
{
    // Asking whether a program is loaded builds it if it has not been tried yet. These two checks
    // therefore give the module two live programs to lose, while the colour program is still
    // unbuilt.
    ASSERT_TRUE(m_oModule.GetTextureColorShader().IsLoaded());
    ASSERT_TRUE(m_oModule.GetSplitAlphaShader().IsLoaded());
    m_oRecorder.Clear();
    m_oModule.HardwareContextLost();
    EXPECT_TRUE(m_oRecorder.GetCalls().empty()) << "no GL call while the context is gone";
    // While the context is gone the question must answer no, and not start a build as it would on
    // a loaded module.
    EXPECT_FALSE(m_oModule.GetTextureColorShader().IsLoaded());
    m_oModule.HardwareContextRestored();
    EXPECT_EQ(m_oRecorder.Count("glCreateProgram"), 0u) << "each program is rebuilt on its first use";
    EXPECT_TRUE(m_oModule.GetTextureColorShader().IsLoaded());
    EXPECT_TRUE(m_oModule.GetSplitAlphaShader().IsLoaded());
    EXPECT_TRUE(m_oModule.GetColorShader().IsLoaded());
    EXPECT_EQ(m_oRecorder.Count("glCreateProgram"), 3u);
    // The old programs went with their context. A new context may hand out the same numbers again,
    // so deleting by an old number could destroy a program that was just built.
    EXPECT_EQ(m_oRecorder.Count("glDeleteProgram"), 0u);
}

// The load compiles nothing: a draw builds the program it draws with, once,
// and the others wait for their own first use.
TEST_F(xGl2dRenderModuleTest, ADrawBuildsOnlyItsOwnProgramOnce)
{
    // SetUp has already loaded the module, so it is freed and loaded again with an empty recorder
    // to see what a load does by itself.
    m_oModule.FreeModuleResources();
    m_oRecorder.Clear();
    m_oModule.LoadModuleResources();
    EXPECT_EQ(m_oRecorder.Count("glCompileShader"), 0u);
    xC2dUvRect const oRect = Rect(0, 0, 10, 10, xCColor(1, 1, 1, 1));
    m_oModule.Draw2DTexures(xCTResourcePtr<xCTexture>(), &oRect, 1, true);
    m_oModule.Draw2DRect(xCVec2(0, 0), xCVec2(10, 10), xCColor(1, 0, 0, 1));
    // The textured quad and the plain rectangle share one program, the texture-colour one, so the
    // two draws cost one program with its vertex and its fragment shader.
    EXPECT_EQ(m_oRecorder.Count("glCreateProgram"), 1u);
    EXPECT_EQ(m_oRecorder.Count("glCompileShader"), 2u);
    EXPECT_EQ(m_oRecorder.Count("glDrawArrays"), 2u);
    // A clipped-away draw builds nothing either.
    m_oRecorder.Clear();
    m_oModule.Enable2dClipping(xCTResourcePtr<xCGfxView>(), xCInt2(0, 0), xCInt2(0, 0));
    m_oModule.Draw2DTexures(xCTResourcePtr<xCTexture>(), &oRect, 1, true);
    m_oModule.Disable2dClipping();
    EXPECT_EQ(m_oRecorder.Count("glCreateProgram"), 0u);
    // Asking for the colour program is its first use, and the one build this causes shows that
    // none of the draws above needed it.
    EXPECT_TRUE(m_oModule.GetColorShader().IsLoaded());
    EXPECT_EQ(m_oRecorder.Count("glCreateProgram"), 1u);
}

// Each built-in program's link, whether it links or not, is followed at once
// by the compiler's release, so that the driver may free its compiler's memory.
TEST_F(xGl2dRenderModuleTest, EachProgramsLinkIsFollowedByTheCompilersRelease)
{
    // The recorder reports this value as the result of the link. Each round frees and reloads the
    // module, because a program already built or already failed would not be linked again.
    for (GLint const iLinked : {GL_TRUE, GL_FALSE})
    {
        m_oModule.FreeModuleResources();
        m_oRecorder.m_iLinkStatus = iLinked;
        m_oModule.LoadModuleResources();
        // Emptied between the load and the question that triggers the build, so the calls checked
        // below belong to this one program.
        m_oRecorder.Clear();
        EXPECT_EQ(m_oModule.GetTextureColorShader().IsLoaded(), iLinked == GL_TRUE);
        EXPECT_EQ(m_oRecorder.CallAfter("glLinkProgram"), xR::Call("glReleaseShaderCompiler")) << iLinked;
        EXPECT_EQ(m_oRecorder.Count("glReleaseShaderCompiler"), 1u) << iLinked;
    }
    m_oRecorder.m_iLinkStatus = GL_TRUE;
}

TEST_F(xGl2dRenderModuleTest, AProgramThatDoesNotLinkStaysUnloadedAndDrawsNothing)
{
    m_oModule.FreeModuleResources();
    m_oRecorder.Clear();
    m_oRecorder.m_iLinkStatus = GL_FALSE;
    m_oModule.LoadModuleResources();
    EXPECT_FALSE(m_oModule.GetTextureColorShader().IsLoaded());
    // The program object that failed to link is deleted at once and does not linger until the
    // module is freed.
    EXPECT_EQ(m_oRecorder.Count("glDeleteProgram"), 1u);
    m_oRecorder.Clear();
    // The rectangle uses the texture-colour program, the one that has just failed, so it is left
    // out without an error and without a new build.
    m_oModule.Draw2DRect(xCVec2(0, 0), xCVec2(10, 10), xCColor(1, 0, 0, 1));
    EXPECT_EQ(m_oRecorder.Count("glDrawArrays"), 0u);
    EXPECT_EQ(m_oRecorder.Count("glCreateProgram"), 0u) << "a failed program is not tried again on every draw";
    // The next load tries it again.
    m_oRecorder.m_iLinkStatus = GL_TRUE;
    // Loading again is enough to forget the failure; no free is needed in between. The build
    // itself waits for the draw below.
    m_oModule.LoadModuleResources();
    m_oModule.Draw2DRect(xCVec2(0, 0), xCVec2(10, 10), xCColor(1, 0, 0, 1));
    EXPECT_EQ(m_oRecorder.Count("glDrawArrays"), 1u);
}

// An opaque black quad on the built-in black texture over a window that holds
// its opaque black clear alone leaves the picture as it is: it is not drawn.
// Any other colour, texture, clear or blend result, or a window drawn on
// since its clear (here by a white quad), keeps the draw.
TEST_F(xGl2dRenderModuleTest, OpaqueBlackOverTheBlackClearAloneIsNotDrawn)
{
    xStartReflectionForTests();
    xCGlslRenderModule oRender;
    oRender.SetWindowSize(xCUInt2(200, 100));
    oRender.LoadModuleResources();
    xCTResourcePtr<xCTexture> const hBlack = oRender.GetBuiltInTexture(xIRenderModule::eTextureBlack);
    xCTResourcePtr<xCTexture> const hGrey = oRender.GetBuiltInTexture(xIRenderModule::eTextureGrey);
    ASSERT_FALSE(hBlack.IsNull());
    // What happens between the clear and the black quads, to make the window differ from a plain
    // black clear or to make the quads have an effect beyond their colour.
    enum EBefore
    {
        eNothing,
        eWhiteQuad,
        eDepthWritten,
        eSubtraction
    };
    struct xSCase
    {
        char const* m_szName;
        xCColor m_cClear;
        bool m_bGrey;
        float m_fAlpha;
        bool m_bBlend;
        EBefore m_eBefore;
        // Counts the draws since the clear, with the white quad included where there is one.
        unsigned m_uDraws;
    };
    xSCase const aCases[] = {
        {"black over the black clear", xCColor(0, 0, 0, 1), false, 1.0f, true, eNothing, 0},
        {"unblended", xCColor(0, 0, 0, 1), false, 1.0f, false, eNothing, 0},
        {"translucent: blends the clear's alpha", xCColor(0, 0, 0, 1), false, 0.5f, true, eNothing, 1},
        {"a grey texture", xCColor(0, 0, 0, 1), true, 1.0f, true, eNothing, 1},
        {"a transparent clear", xCColor(0, 0, 0, 0), false, 1.0f, true, eNothing, 1},
        {"a grey clear", xCColor(0.5f, 0.5f, 0.5f, 1), false, 1.0f, true, eNothing, 1},
        {"a quad drawn since the clear", xCColor(0, 0, 0, 1), false, 1.0f, true, eWhiteQuad, 2},
        {"depth written", xCColor(0, 0, 0, 1), false, 1.0f, true, eDepthWritten, 1},
        {"a blend equation other than the sum", xCColor(0, 0, 0, 1), false, 1.0f, true, eSubtraction, 1},
    };
    for (xSCase const& rCase : aCases)
    {
        // The states outlive a case: without the reset, the depth test or the blend equation of
        // one case would carry on into the next and keep its draw for the wrong reason.
        m_oStates.ResetInternalStates();
        oRender.SetRenderTarget(nullptr);
        oRender.Clear(rCase.m_cClear, true, true, false);
        if (rCase.m_eBefore == eWhiteQuad)
            m_oModule.Draw2DRect(xCVec2(0, 0), xCVec2(10, 10), xCColor(1, 1, 1, 1));
        if (rCase.m_eBefore == eDepthWritten)
        {
            // GL writes depth only while the depth test is enabled, so both are switched on. The
            // black quads would then change the depth buffer although the colour stays the same.
            m_oStates.SetZTest(1);
            m_oStates.SetDepthWrite(true);
        }
        if (rCase.m_eBefore == eSubtraction)
            m_oStates.SetBlendEquation(xSBlendEquation::eSubtract);
        m_oRecorder.Clear();
        // Black times any tint is black, so the second quad's 0.3, 0.2, 0.1 does not matter and
        // only its alpha can. Both quads form one batch: a single translucent quad keeps the whole
        // draw, the opaque one included.
        xC2dUvRect const aoRects[2] = {Rect(0, 0, 200, 100, xCColor(1, 1, 1, 1)),
                                       Rect(10, 10, 20, 20, xCColor(0.3f, 0.2f, 0.1f, rCase.m_fAlpha))};
        m_oModule.Draw2DTexures(rCase.m_bGrey ? hGrey : hBlack, aoRects, 2, rCase.m_bBlend);
        // The recorder was emptied after the white quad, so that quad is taken off the expected
        // number: 2 - 1 = 1 draw for the black quads.
        EXPECT_EQ(m_oRecorder.Count("glDrawArrays"), rCase.m_uDraws - (rCase.m_eBefore == eWhiteQuad ? 1u : 0u))
            << rCase.m_szName;
    }
    // A framebuffer bound in between holds what it holds.
    xCRenderTarget oTarget;
    oRender.SetRenderTarget(nullptr);
    oRender.Clear(xCColor(0, 0, 0, 1), true, false, false);
    // Going to the target and back is enough to end the knowledge of a black window, although
    // nothing is drawn or cleared in between. The black quad that follows would be left out
    // without this switch.
    oRender.SetRenderTarget(&oTarget);
    oRender.SetRenderTarget(nullptr);
    m_oRecorder.Clear();
    xC2dUvRect const oRect = Rect(0, 0, 200, 100, xCColor(1, 1, 1, 1));
    m_oModule.Draw2DTexures(hBlack, &oRect, 1, true);
    EXPECT_EQ(m_oRecorder.Count("glDrawArrays"), 1u) << "after another framebuffer";
    oRender.UninstallRenderTarget(oTarget);
    oRender.FreeModuleResources();
}

// The window's depth clear waits for the first draw on the window that
// tests depth (a UI frame draws none, nor a scene drawn into a target) and is
// issued once, before it, whole (no scissor, depth written) whatever the
// states then. A target's depth is cleared at once.
TEST_F(xGl2dRenderModuleTest, TheWindowsDepthClearWaitsForADrawThatTestsDepth)
{
    xCGlslRenderModule oRender;
    oRender.SetWindowSize(xCUInt2(200, 100));
    // One depth clear for two draws: the first draw issues it and the second finds nothing
    // waiting.
    std::vector<std::string> const vDepthTested = {
        xR::Call("glClear", unsigned(GL_DEPTH_BUFFER_BIT)), xR::Call("glDrawArrays", GL_TRIANGLES, 0, 6),
        xR::Call("glDrawArrays", GL_TRIANGLES, 0, 6)};
    std::vector<std::string> const vFilter = {"glClear", "glDrawArrays", "glBindFramebuffer"};

    oRender.SetRenderTarget(nullptr);
    // The colour part is issued here, before the recorder is emptied, and the depth part stays
    // waiting. That is why the lists below show a clear of depth alone.
    oRender.Clear(xCColor(0, 0, 0, 1), true, true, false);
    m_oRecorder.Clear();
    m_oModule.Draw2DRect(xCVec2(0, 0), xCVec2(10, 10), xCColor(1, 1, 1, 1));
    EXPECT_EQ(m_oRecorder.Filter(vFilter), std::vector<std::string>{xR::Call("glDrawArrays", GL_TRIANGLES, 0, 6)})
        << "a draw without depth test clears no depth";
    m_oStates.SetZTest(xSZTestMode::eOff + 1);
    // A GL depth clear obeys both the depth mask and the scissor. With writing off and a small
    // scissor set, the waiting clear would do nothing, or clear only that rectangle, unless both
    // are lifted around it.
    m_oStates.SetDepthWrite(false);
    m_oStates.EnableScisors(1, 2, 3, 4);
    m_oRecorder.Clear();
    m_oModule.Draw2DRect(xCVec2(0, 0), xCVec2(10, 10), xCColor(1, 1, 1, 1));
    m_oModule.Draw2DRect(xCVec2(0, 0), xCVec2(10, 10), xCColor(1, 1, 1, 1));
    EXPECT_EQ(m_oRecorder.Filter(vFilter), vDepthTested);
    // The states are undone in the reverse order of the change: writing on, scissor off, clear,
    // scissor on, writing off.
    EXPECT_EQ(m_oRecorder.Filter({"glDepthMask", "glDisable", "glEnable", "glClear"}),
              (std::vector<std::string>{xR::Call("glDepthMask", GLboolean(GL_TRUE)), xR::Call("glDisable", GL_SCISSOR_TEST),
                                        xR::Call("glClear", unsigned(GL_DEPTH_BUFFER_BIT)),
                                        xR::Call("glEnable", GL_SCISSOR_TEST), xR::Call("glDepthMask", GLboolean(GL_FALSE))}))
        << "the scissor and depth writing stay as they were around the clear";
    m_oStates.DisableScisors();
    m_oStates.SetZTest(xSZTestMode::eOff);

    // It keeps waiting while a target is drawn into, and comes before the
    // window's first depth-tested draw after it.
    xCRenderTarget oTarget;
    oRender.Clear(xCColor(0, 0, 0, 1), true, true, false);
    m_oRecorder.Clear();
    oRender.SetRenderTarget(&oTarget);
    // The switch binds and does not clear. The target records framebuffer 0 just as the window
    // does, so in these lists the order of the binds tells the two apart, not the number.
    EXPECT_EQ(m_oRecorder.Filter(vFilter), std::vector<std::string>{xR::Call("glBindFramebuffer", GL_FRAMEBUFFER, 0u)});
    m_oRecorder.Clear();
    oRender.Clear(xCColor(0, 0, 0, 1), true, true, false);
    m_oStates.SetZTest(xSZTestMode::eOff + 1);
    // This draw tests depth, but in the target, so it must not set off the window's waiting clear.
    m_oModule.Draw2DRect(xCVec2(0, 0), xCVec2(10, 10), xCColor(1, 1, 1, 1));
    oRender.SetRenderTarget(nullptr);
    m_oModule.Draw2DRect(xCVec2(0, 0), xCVec2(10, 10), xCColor(1, 1, 1, 1));
    EXPECT_EQ(m_oRecorder.Filter(vFilter),
              (std::vector<std::string>{xR::Call("glClear", unsigned(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)),
                                        xR::Call("glDrawArrays", GL_TRIANGLES, 0, 6),
                                        xR::Call("glBindFramebuffer", GL_FRAMEBUFFER, 0u),
                                        xR::Call("glClear", unsigned(GL_DEPTH_BUFFER_BIT)),
                                        xR::Call("glDrawArrays", GL_TRIANGLES, 0, 6)}))
        << "a target's depth is cleared with its colour; the window's waits";
    // A swap drops a clear still waiting.
    oRender.Clear(xCColor(0, 0, 0, 1), true, true, false);
    oRender.SetRenderTarget(&oTarget);
    // Drops the clear while the target is bound, before any window draw could have issued it.
    xCGlWindowDepthClear::Drop();
    oRender.SetRenderTarget(nullptr);
    m_oRecorder.Clear();
    // The depth test is still on from above, so a clear still waiting would be recorded ahead of
    // this draw.
    m_oModule.Draw2DRect(xCVec2(0, 0), xCVec2(10, 10), xCColor(1, 1, 1, 1));
    EXPECT_EQ(m_oRecorder.Filter(vFilter), std::vector<std::string>{xR::Call("glDrawArrays", GL_TRIANGLES, 0, 6)});
    m_oStates.SetZTest(xSZTestMode::eOff);
    oRender.SetRenderTarget(nullptr);
    oRender.UninstallRenderTarget(oTarget);
}

namespace
{
// The module on the test program's Mesa context, 64 x 64.
class xGl2dRenderModuleMesaTest : public testing::Test
{
protected:
    // Needs a real context and skips the test without one. The asserts at the end make the driver
    // build the two textured programs, so a shader it rejects stops the test here and not as a
    // wrong pixel later.
    void SetUp() override
    {
        m_pContext = xCGlTestContext::Get();
        if (!m_pContext)
            GTEST_SKIP() << "no EGL context on this machine";
        xStartReflectionForTests();
        g_pCurrentGlStates = &m_oStates;
        m_oStates.ResetInternalStates();
        m_oStates.Init();
        m_oRender.InitializeModule();
        m_oRender.SetWindowSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        m_oWhite.Lock();
        m_oWhite.SetDimensions(xCUInt2(2, 2));
        m_oWhite.SetPixelFormat(xSTexturePixelFormat::eRGBA8);
        m_oWhite.AllocatePixels();
        // Two by two texels of four bytes make 16, all 0xFF: opaque white, so a quad drawn with
        // this texture shows its own colour unchanged.
        std::memset(m_oWhite.GetPixels(), 0xFF, 16);
        ASSERT_TRUE(m_oRender.InstallTexture(m_oWhite));
        m_o2d.LoadModuleResources();
        ASSERT_TRUE(m_o2d.GetTextureColorShader().IsLoaded());
        ASSERT_TRUE(m_o2d.GetSplitAlphaShader().IsLoaded());
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a skip in SetUp, and then nothing has been loaded or
        // installed that could be freed.
        if (!m_pContext)
            return;
        m_o2d.FreeModuleResources();
        m_oRender.UninstallTexture(m_oWhite);
        g_pCurrentGlStates = _GetFallbackGlStates();
    }

    // The pixel is packed with red in the top byte, then green, blue and alpha; 0xFF0000FF is
    // opaque red. Alpha is not compared, and each colour may be off by up to 3 for rounding.
    static bool Near(std::uint32_t rgba, int r, int g, int b)
    {
        return std::abs(int(rgba >> 24) - r) <= 3 && std::abs(int((rgba >> 16) & 0xFF) - g) <= 3 &&
               std::abs(int((rgba >> 8) & 0xFF) - b) <= 3;
    }

    xCGlTestContext* m_pContext = nullptr;
    xCGlStates m_oStates;
    xCGlslRenderModule m_oRender;
    xCGl2dRenderModule m_o2d;
    xCTexture m_oWhite;
};
} // namespace

TEST_F(xGl2dRenderModuleMesaTest, QuadsShowTheirColoursWherePlacedFromTheTopLeft)
{
    m_oRender.SetRenderTarget(nullptr);
    m_oRender.Clear(xCColor(0, 0, 0, 1), true, true, false);
    m_oRender.BeginRenderingUiOnView(xCUInt2(64, 64));
    m_o2d.SetViewSize(xCUInt2(64, 64));
    xCTResourcePtr<xCTexture> const hWhite(&m_oWhite);
    xC2dUvRect aoRects[2];
    aoRects[0].SetUvCell(0, 0, 1, 1);
    aoRects[0].m_v2Min = xCVec2(0, 0);
    aoRects[0].m_v2Max = xCVec2(16, 8);
    aoRects[0].m_oColor = xCColor(1, 0, 0, 1);
    aoRects[1] = aoRects[0];
    aoRects[1].m_v2Min = xCVec2(40, 48);
    aoRects[1].m_v2Max = xCVec2(64, 64);
    aoRects[1].m_oColor = xCColor(0, 1, 0, 1);
    m_o2d.Draw2DTexures(hWhite, aoRects, 2, true);
    // A clipped rectangle keeps only its clip.
    m_o2d.Enable2dClipping(xCTResourcePtr<xCGfxView>(), xCInt2(33, 17), xCInt2(7, 7));
    // The clip at (33, 17) of size 7 becomes a scissor covering x 32 to 40 and, from the top, y 17
    // to 25. The quad spans 24 to 56 by 8 to 40, so (36, 20) shows blue, while (28, 12) is inside
    // the quad but outside the clip and stays black.
    xC2dUvRect oBlue = aoRects[0];
    oBlue.m_v2Min = xCVec2(24, 8);
    oBlue.m_v2Max = xCVec2(56, 40);
    oBlue.m_oColor = xCColor(0, 0, 1, 1);
    m_o2d.Draw2DTexures(hWhite, &oBlue, 1, false);
    m_o2d.Disable2dClipping();
    m_oRender.EndRenderingUiOnView();
    // Waits until the drawing is complete before the pixels are read.
    xGl::Finish();

    // ReadPixel counts y from the bottom.
    EXPECT_TRUE(Near(xCGlTestContext::ReadPixel(2, 63 - 2), 255, 0, 0)) << "top-left";
    // Near the far corner (16, 8) of the red quad, so a quad drawn too small would miss it; the
    // next probe at x = 20 lies just past its right edge.
    EXPECT_TRUE(Near(xCGlTestContext::ReadPixel(14, 63 - 6), 255, 0, 0));
    EXPECT_TRUE(Near(xCGlTestContext::ReadPixel(20, 63 - 2), 0, 0, 0)) << "right of the red quad";
    EXPECT_TRUE(Near(xCGlTestContext::ReadPixel(60, 2), 0, 255, 0)) << "bottom-right";
    EXPECT_TRUE(Near(xCGlTestContext::ReadPixel(36, 63 - 20), 0, 0, 255)) << "inside the clip";
    EXPECT_TRUE(Near(xCGlTestContext::ReadPixel(28, 63 - 12), 0, 0, 0)) << "clipped away";
}

TEST_F(xGl2dRenderModuleMesaTest, AMonospaceFontsGlyphCellsLandWhereLayoutPutThem)
{
    // A page of eight texels, two each of red, green, blue and white: A, B
    // and C are two texels wide and one high, advance four and sit one below
    // the top of a line of three.
    xCTexture oPage;
    oPage.Lock();
    oPage.SetDimensions(xCUInt2(8, 1));
    oPage.SetPixelFormat(xSTexturePixelFormat::eRGBA8);
    oPage.AllocatePixels();
    xUInt8 const au8Colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    // Dividing by two gives each colour two neighbouring texels: 0 and 1 red, 2 and 3 green, and
    // so on.
    for (unsigned uTexel = 0; uTexel < 8; ++uTexel)
        std::memcpy(oPage.GetPixels() + 4 * uTexel, au8Colours[uTexel / 2], 4);
    ASSERT_TRUE(m_oRender.InstallTexture(oPage));
    // The cells start at texels 0, 2 and 4, so each glyph shows exactly one colour. No glyph uses
    // the white texels, so white on screen would mean a wrong cell.
    std::vector<xSTestGlyph> const vGlyphs = {
        {'A', 0, 0, 2, 1, 0, 1, 4}, {'B', 2, 0, 2, 1, 0, 1, 4}, {'C', 4, 0, 2, 1, 0, 1, 4}};
    xCFont oFont;
    ASSERT_TRUE(xLoadTestFont(oFont, xTestFontDescriptor(3, 2, vGlyphs), xCUInt2(8, 1)));
    oFont._SetTexture(xCTResourcePtr<xCTexture>(&oPage));

    m_oRender.SetRenderTarget(nullptr);
    m_oRender.Clear(xCColor(0, 0, 0, 1), true, true, false);
    m_oRender.BeginRenderingUiOnView(xCUInt2(64, 64));
    m_o2d.SetViewSize(xCUInt2(64, 64));
    // At scale 4 each glyph is an 8 × 4 cell, 8 pixels from the next.
    xCFontDrawSettings const oSettings(xColors::White, 4.0f);
    m_o2d._DrawTxt("AB\nC"_xs, 4.0f, 2.0f, oFont, oSettings);
    m_oRender.EndRenderingUiOnView();
    xGl::Finish();

    // The layout is built a second time with the same text, position and settings as the draw, and
    // its quads say where to probe the picture. The buffer has room for four; the line break
    // yields no quad, so three are filled.
    xC2dUvRect aoQuads[4];
    xCTBuffer<xC2dUvRect> oBuffer(aoQuads, 4);
    unsigned uCount = 0;
    oFont.BuildRects(oBuffer, uCount, "AB\nC"_xs, 4.0f, 2.0f, oSettings);
    ASSERT_EQ(uCount, 3u);
    // From the top at 2, one line of 3 x 4 = 12 pixels and the glyph's offset of 1 x 4 = 4 give y
    // = 18; x returns to the starting 4.
    EXPECT_EQ(aoQuads[2].m_v2Min, xCVec2(4, 2 + 12 + 4)) << "C starts the second line";
    for (unsigned i = 0; i < uCount; ++i)
    {
        EXPECT_EQ(aoQuads[i].m_v2Max - aoQuads[i].m_v2Min, xCVec2(8, 4));
        // ReadPixel counts y from the bottom.
        int const iX = int(aoQuads[i].m_v2Min.m_fX) + 4;
        // The middle of the 8 x 4 cell. A spans x 4 to 12 and y 6 to 10, so it is read at (8, 8)
        // from the top, which is y = 63 - 8 = 55 from the bottom.
        int const iY = 63 - (int(aoQuads[i].m_v2Min.m_fY) + 2);
        xUInt8 const* const pColour = au8Colours[i];
        EXPECT_TRUE(Near(xCGlTestContext::ReadPixel(iX, iY), pColour[0], pColour[1], pColour[2])) << "glyph " << i;
        // The advance is 4 x 4 = 16 pixels and the cell 8 wide, so 8 to the right of the middle
        // falls in the gap: for A it is x = 16, between 12 and B's start at 20.
        EXPECT_TRUE(Near(xCGlTestContext::ReadPixel(iX + 8, iY), 0, 0, 0)) << "right of glyph " << i;
        // Adding to y moves up, since it counts from the bottom: for A this is row 4 from the top,
        // above the cell that starts at 6.
        EXPECT_TRUE(Near(xCGlTestContext::ReadPixel(iX, iY + 4), 0, 0, 0)) << "above glyph " << i;
    }
    // The font lets go of the page before the page is uninstalled.
    oFont._SetTexture(xCTResourcePtr<xCTexture>());
    m_oRender.UninstallTexture(oPage);
}

TEST_F(xGl2dRenderModuleMesaTest, AQuadDrawnAfterAMeshInstallShows)
{
    // A mesh install leaves no vertex buffer bound that the quad's client
    // pointers would be read from.
    xCMeshBuffer oBox;
    oBox.GrabTriMesh().BuildBox(xCVec3(-1, -1, -1), xCVec3(1, 1, 1), xColors::White, true);
    ASSERT_TRUE(m_oRender.InstallMeshBuffer(oBox));
    // Starts at -1 so that a query that writes nothing cannot pass for the expected 0.
    GLint iBound = -1;
    xGl::GetIntegerv(GL_ARRAY_BUFFER_BINDING, &iBound);
    EXPECT_EQ(iBound, 0);

    m_oRender.SetRenderTarget(nullptr);
    m_oRender.Clear(xCColor(0, 0, 0, 1), true, true, false);
    m_oRender.BeginRenderingUiOnView(xCUInt2(64, 64));
    m_o2d.SetViewSize(xCUInt2(64, 64));
    // Even with a buffer bound by other code, the 2-D draw reads its own vertices.
    GLuint uStray = 0;
    xGl::GenBuffers(1, &uStray);
    xGl::BindBuffer(GL_ARRAY_BUFFER, uStray);
    // While a buffer is bound to GL_ARRAY_BUFFER, GL takes a vertex pointer as an offset into that
    // buffer. This one holds 64 bytes of undefined content, so a draw that left it bound would not
    // fill the view with red.
    xGl::BufferData(GL_ARRAY_BUFFER, 64, nullptr, GL_STATIC_DRAW);
    xC2dUvRect oRed;
    oRed.SetUvCell(0, 0, 1, 1);
    oRed.m_v2Min = xCVec2(0, 0);
    oRed.m_v2Max = xCVec2(64, 64);
    oRed.m_oColor = xCColor(1, 0, 0, 1);
    m_o2d.Draw2DTexures(xCTResourcePtr<xCTexture>(&m_oWhite), &oRed, 1, true);
    m_oRender.EndRenderingUiOnView();
    xGl::Finish();
    // The quad covers the whole view, so the centre and a pixel next to the top-left corner must
    // both be red.
    EXPECT_TRUE(Near(xCGlTestContext::ReadPixel(32, 32), 255, 0, 0));
    EXPECT_TRUE(Near(xCGlTestContext::ReadPixel(1, 62), 255, 0, 0));
    xGl::DeleteBuffers(1, &uStray);
    m_oRender.UninstallMeshBuffer(oBox);
}

// A texture cooked through the split-alpha processor keeps its colour above
// and its alpha below; drawn blended over black, its transparent column lets
// the black through and no grey lower half shows.
TEST_F(xGl2dRenderModuleMesaTest, ASplitAlphaTextureDrawsItsLowerHalfAsAlpha)
{
    xCImage oImage;
    ASSERT_TRUE(oImage.SetSize(xCUInt2(2, 8)));
    for (unsigned uRow = 0; uRow < 8; ++uRow)
    {
        // Both columns have the same red and differ only in alpha, so a black right column can
        // come from the alpha alone.
        oImage.GetPixels()[2 * uRow] = xCColor4u(255, 0, 0, 255);
        oImage.GetPixels()[2 * uRow + 1] = xCColor4u(255, 0, 0, 0);
    }
    xSImageProcessorOutput oOutput;
    // The processor doubles the height from 8 to 16 rows to make room for the alpha, and reports
    // in its output the flags the texture needs.
    xCSplitAlphaChannelYImageProcessor().ProcessFullImage(oImage, xSImageProcessorParams(), oOutput);
    ASSERT_EQ(oImage.GetSize(), xCUInt2(2, 16));
    xCTexture oTexture;
    oTexture.Lock();
    oTexture.SetDimensions(xCUInt2(2, 16));
    oTexture.SetPixelFormat(xSTexturePixelFormat::eRGBA8);
    oTexture.AllocatePixels();
    std::memcpy(oTexture.GetPixels(), &oImage.GetPixels()[0], 2 * 16 * 4);
    // The flags are taken from the processor's output and not set by hand, so the test covers the
    // whole path from the processor to the choice of the split-alpha program.
    oTexture.SetProcessorOutputFlags(oOutput.m_u32Flags);
    ASSERT_TRUE(oTexture.IsSplitAlphaChannelY());
    ASSERT_TRUE(m_oRender.InstallTexture(oTexture));

    m_oRender.SetRenderTarget(nullptr);
    m_oRender.Clear(xCColor(0, 0, 0, 1), true, true, false);
    m_oRender.BeginRenderingUiOnView(xCUInt2(64, 64));
    m_o2d.SetViewSize(xCUInt2(64, 64));
    xC2dUvRect oRect;
    oRect.SetUvCell(0, 0, 1, 1);
    oRect.m_v2Min = xCVec2(0, 0);
    oRect.m_v2Max = xCVec2(64, 64);
    oRect.m_oColor = xCColor(1, 1, 1, 1);
    // Blending has to be on: without it the transparent column would show its red.
    m_o2d.Draw2DTexures(xCTResourcePtr<xCTexture>(&oTexture), &oRect, 1, true);
    m_oRender.EndRenderingUiOnView();
    xGl::Finish();

    // ReadPixel counts y from the bottom; each probe well inside its column.
    for (int iY : {16, 48})
    {
        // The rows at 16 and 48 lie a quarter and three quarters of the way down. If the whole
        // texture were stretched over the quad, 48 would fall into the stored alpha rows. The
        // columns 8 and 56 keep away from x = 32, where the two texels meet and filtering may mix
        // them.
        EXPECT_TRUE(Near(xCGlTestContext::ReadPixel(8, 63 - iY), 255, 0, 0)) << "opaque column, y " << iY;
        EXPECT_TRUE(Near(xCGlTestContext::ReadPixel(56, 63 - iY), 0, 0, 0)) << "transparent column, y " << iY;
    }
    m_oRender.UninstallTexture(oTexture);
}
