// The GL immediate-mode renderer on the recording GL table: what each kind
// of request adds to the two counters against a unit frustum, that without
// the colour program nothing but mesh buffers reaches a GL draw, and the
// draw options in GL states; on Mesa, lines, boxes and triangle meshes read
// back at known pixels.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Gl/xGl2dRenderModule.h"
#include "Common/Gl/xGlImRenderer.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Volumes/xCylinder.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Resources/xIconMetaItemUserData.h"
#include "Common/Render/Resources/xTexture.h"
#include "Tests/Support/xGlPixelProbe.h"
#include "Tests/Support/xGlRecorder.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include <cstring>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

namespace
{
using xR = xCGlRecorder;

// Holds one renderer with its own state cache, plus the recorder whose call list the tests read.
// gtest builds a new fixture for each test, so the options in m_oOpt are back at their defaults
// every time, while the counters and the current-states pointer are globals that SetUp and
// TearDown must manage.
class xGlImRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        // The global now points into the fixture, which is destroyed after the test. TearDown puts
        // the fallback back, or later code would follow a dangling pointer.
        g_pCurrentGlStates = &m_oStates;
        m_oStates.ResetInternalStates();
        // The unit box in x and y, depth 0 to 1.
        m_oRenderer.m_oFrustum.ComputePlanesFromMatrix(xCMatrix4::Identity);
        // Both counters are globals and keep what earlier tests added. Zeroing them here lets a
        // test compare absolute values such as 4, then 5, then 6.
        g_uImrCount = 0;
        g_uImrCullCount = 0;
    }
    void TearDown() override { g_pCurrentGlStates = _GetFallbackGlStates(); }

    // A quad of two triangles around the origin, its box set.
    static void BuildQuad(xCMeshBuffer& buffer)
    {
        xSTriangleMesh& rMesh = buffer.GrabTriMesh();
        xSVertex* const pVertices = rMesh.SetVertexCount(4);
        float const afCorners[4][2] = {{-0.1f, -0.1f}, {0.1f, -0.1f}, {0.1f, 0.1f}, {-0.1f, 0.1f}};
        for (unsigned i = 0; i < 4; ++i)
            pVertices[i].m_v3Position = xCVec3(afCorners[i][0], afCorners[i][1], 0.5f);
        // The two triangles share the diagonal from corner 0 to corner 2.
        xSTriangle* const pTriangles = rMesh.SetTriangleCount(2);
        xInt32 const ai32Indices[6] = {0, 1, 2, 0, 2, 3};
        // Copies six 32-bit indices over two triangles, which relies on xSTriangle being exactly
        // three consecutive xInt32 values without padding.
        std::memcpy(static_cast<void*>(pTriangles), ai32Indices, sizeof(ai32Indices));
        // The box repeats the extremes of afCorners by hand and has no depth, since all corners
        // lie at z 0.5. Change the two together.
        buffer.SetBBox(xCBox3(xCVec3(-0.1f, -0.1f, 0.5f), xCVec3(0.1f, 0.1f, 0.5f)));
    }

    xCGlRecorder m_oRecorder;
    xCGlStates m_oStates;
    xCGlImRenderer m_oRenderer;
    xCImDrawOpt m_oOpt;
};

// A pure translation: matrices here keep the translation in row 3, so At(vOut) moves a shape by 10
// along x.
xCMatrix4 At(xCVec3 const& position)
{
    xCMatrix4 m = xCMatrix4::Identity;
    m.SetRow(3, position);
    return m;
}
} // namespace

TEST_F(xGlImRendererTest, RequestsAreCountedAndThoseOutsideTheFrustumCulled)
{
    // With x at 10 and the frustum ending at 1, no shape in the table is large enough to reach
    // back inside.
    xCVec3 const vIn(0.0f, 0.0f, 0.5f), vOut(10.0f, 0.0f, 0.5f);
    xCVec3 const vX(1, 0, 0), vY(0, 1, 0);
    xCImDrawOpt const& o = m_oOpt;
    xCGlImRenderer const& r = m_oRenderer;
    // The buffer lives on the stack and hEmpty refers to it. Locals are destroyed in reverse
    // order, so the handle goes first; keep them declared in this order.
    xCMeshBuffer oEmpty;
    xCTResourcePtr<xCMeshBuffer> const hEmpty(&oEmpty);
    struct xSCase
    {
        char const* m_szName;
        // The lambdas capture the locals above by reference, so the table must stay in the same
        // scope as its loop.
        std::function<void()> m_fDraw;
        // The expected g_uImrCount after this one draw. A culled request is counted as well, so a
        // shape outside expects 1 and 1, not 0 and 1.
        xUInt32 m_u32Count;
        xUInt32 m_u32Culled;
    };
    // Three kinds of row need care. The circle of radius 0 sits at vOut yet is not expected among
    // the culled. The oriented box has its own corners inside, x 0 to 0.1, and only its matrix
    // takes it to 10 to 10.1, so a cull test that ignored the matrix would fail. The single
    // triangle and the empty mesh buffer are expected to touch neither counter.
    xSCase const aCases[] = {
        {"sphere inside", [&] { r.DrawSphere(At(vIn), 0.1f, o); }, 1, 0},
        {"sphere outside", [&] { r.DrawSphere(At(vOut), 0.1f, o); }, 1, 1},
        {"circle of radius 0", [&] { r.DrawCircle(vOut, 0.0f, vX, vY, o); }, 1, 0},
        {"circle outside", [&] { r.DrawCircle(vOut, 0.5f, vX, vY, o); }, 1, 1},
        {"line inside", [&] { r.DrawLine(vIn, vIn + vX * 0.1f, o); }, 1, 0},
        {"box outside", [&] { r.DrawAABox(vOut, vOut + vX, o); }, 1, 1},
        {"oriented box moved outside", [&] { r.DrawOBox(vIn, vIn + vX * 0.1f, At(vOut), o); }, 1, 1},
        {"cylinder outside", [&] { r.DrawCylinder(xCCylinder(vOut, 0.2f, 0.1f, -0.1f), xCMatrix4::Identity, o); }, 1, 1},
        {"triangle", [&] { r.DrawTriangle({vIn, {}}, {vIn, {}}, {vIn, {}}, o); }, 0, 0},
        {"mesh buffer without triangles", [&] { r.DrawMeshBuffer(hEmpty, xCMatrix4::Identity, o); }, 0, 0},
    };
    for (xSCase const& rCase : aCases)
    {
        // Reset for each row, so that a wrong count shows under its own name and does not spill
        // into the rows after it.
        g_uImrCount = 0;
        g_uImrCullCount = 0;
        rCase.m_fDraw();
        EXPECT_EQ(g_uImrCount, rCase.m_u32Count) << rCase.m_szName;
        EXPECT_EQ(g_uImrCullCount, rCase.m_u32Culled) << rCase.m_szName;
    }
}

TEST_F(xGlImRendererTest, WithoutTheColourProgramOnlyMeshBuffersReachAGlDraw)
{
    // The precondition of the whole test: were the program still loaded from elsewhere in the
    // process, the zero draws expected below would be the wrong expectation. The assert stops here
    // instead of failing later with a misleading message.
    ASSERT_FALSE(g_oCGl2dRenderModule.GetColorShader().IsLoaded());
    xCVec3 const vIn(0.0f, 0.0f, 0.5f);
    m_oRenderer.DrawSphere(At(vIn), 0.1f, m_oOpt);
    m_oRenderer.DrawLine(vIn, vIn + xCVec3(0.1f, 0, 0), m_oOpt);
    m_oRenderer.DrawAABox(vIn, vIn + xCVec3(0.1f, 0.1f, 0.1f), m_oOpt);
    m_oRenderer.DrawCircle(vIn, 0.1f, xCVec3(1, 0, 0), xCVec3(0, 1, 0), m_oOpt);
    // The sum covers both draw entry points, so it does not matter which of them a shape would
    // have used.
    EXPECT_EQ(m_oRecorder.Count("glDrawArrays") + m_oRecorder.Count("glDrawElements"), 0u);
    // All four shapes are inside the frustum and are counted although nothing was drawn: the
    // counter tells requests, not GL draws.
    EXPECT_EQ(g_uImrCount, 4u);

    // A mesh buffer moved out of the frustum counts in both and draws nothing.
    xCMeshBuffer oQuad;
    BuildQuad(oQuad);
    xCTResourcePtr<xCMeshBuffer> const hQuad(&oQuad);
    // Empties the record so that the check for an empty call list below concerns the mesh buffer
    // draw alone.
    m_oRecorder.Clear();
    // The quad's x of -0.1 to 0.1 becomes 9.9 to 10.1.
    m_oRenderer.DrawMeshBuffer(hQuad, At(xCVec3(10, 0, 0)), m_oOpt);
    // The counters are not reset within this test: they go on from the four shapes above, to 5
    // requests with 1 culled, then to 6 with still 1 culled.
    EXPECT_EQ(g_uImrCount, 5u);
    EXPECT_EQ(g_uImrCullCount, 1u);
    // Stricter than counting draws: a culled buffer must not send even a state change to GL.
    EXPECT_TRUE(m_oRecorder.GetCalls().empty());
    // Inside, its options reach GL.
    m_oOpt.m_fLineWidth = 3.0f;
    m_oRenderer.DrawMeshBuffer(hQuad, xCMatrix4::Identity, m_oOpt);
    EXPECT_EQ(g_uImrCount, 6u);
    EXPECT_EQ(g_uImrCullCount, 1u);
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glLineWidth", 3.0f)));
    // The mesh buffer path is expected to leave texturing on in the cache, whereas
    // xApplyDrawOptions by itself leaves it off, as the next test checks.
    EXPECT_TRUE(m_oStates.IsTexture2d());
}

// Each row sets the options in its first three flags, applies them and compares the cache with the
// last three fields. The first two rows differ just in m_bAdditive, which shows that additive wins
// when both kinds of blending are asked for.
TEST_F(xGlImRendererTest, DrawOptionsGoThroughTheStateCacheAdditiveFirst)
{
    struct xSCase
    {
        char const* m_szName;
        bool m_bAdditive;
        bool m_bBlend;
        bool m_bDepthTest;
        bool m_bBlending;
        // Compared just for rows that blend; in the opaque row the value is a filler.
        bool m_bAdditiveState;
        // The z-test value the cache should report: 2 with the depth test asked for, 0 without it.
        xUInt32 m_u32ZTest;
    };
    xSCase const aCases[] = {
        {"additive over alpha", true, true, true, true, true, 2},
        {"alpha", false, true, true, true, false, 2},
        {"opaque without depth test", false, false, false, false, false, 0},
    };
    for (xSCase const& rCase : aCases)
    {
        // The cache is reset before the record is cleared, so calls made by the reset itself do
        // not stay in the record, and no state carries over from the row before.
        m_oStates.ResetInternalStates();
        m_oRecorder.Clear();
        xCImDrawOpt oOpt;
        oOpt.m_bAdditive = rCase.m_bAdditive;
        oOpt.m_bBlend = rCase.m_bBlend;
        oOpt.m_bDepthTest = rCase.m_bDepthTest;
        oOpt.m_iCullMode = xCImDrawOpt::eCullBack;
        xApplyDrawOptions(oOpt);
        EXPECT_EQ(m_oStates.IsBlending(), rCase.m_bBlending) << rCase.m_szName;
        if (rCase.m_bBlending)
        {
            EXPECT_EQ(m_oStates.IsAdditive(), rCase.m_bAdditiveState) << rCase.m_szName;
        }
        EXPECT_EQ(m_oStates.GetZTest(), rCase.m_u32ZTest) << rCase.m_szName;
        EXPECT_EQ(m_oStates.GetFaceCulling(), xSFaceCulling::eBack) << rCase.m_szName;
        EXPECT_FALSE(m_oStates.IsTexture2d()) << rCase.m_szName << ": no texture";
    }
    // The record is cleared at the start of each row, so it now holds the calls of the last row
    // alone. That row must therefore stay the one without blending; a blending row added after it
    // would break this check.
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glDisable", GL_BLEND)));
}

namespace
{
// Records the textures and colours that icon draws reach the textured-quad path with.
class xCIconRecordingRenderer : public xCGlImRenderer
{
public:
    using xCGlImRenderer::DrawIcon;
    // This overload would hide the base's other DrawIcon overloads, hence the using-declaration
    // above. The test calls the meta-class overload, which arrives here through virtual dispatch,
    // and forwarding to the base keeps the request counter working.
    void DrawIcon(xCTResourcePtr<xCTexture> const& texture, xCVec3 const& position, float size,
                  xCColor const& color) const override
    {
        m_vTextures.push_back(texture.Get());
        m_vColors.push_back(color);
        xCGlImRenderer::DrawIcon(texture, position, size, color);
    }
    // Mutable because DrawIcon is const. The textures are kept as plain pointers, good for
    // comparing identity while the library holds them.
    mutable std::vector<xCTexture const*> m_vTextures;
    mutable std::vector<xCColor> m_vColors;
};

// A class chain whose base carries an icon entry naming a cooked 2 x 1 picture.
class xGlImRendererIconTest : public xCTestFolder
{
protected:
    // The order matters: the files must be on disk before the archives are scanned, and the
    // library manager is given the archive manager after the scan. The icon entry comes last
    // because it needs the user data interface switched on.
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        std::filesystem::create_directories(Path("Icons"));
        std::filesystem::create_directories(Path("_Cooking/Icons"));
        // The source file holds mere text. The picture itself is in the cooked file, named after
        // the source with .Texture.gen appended.
        MakeFile("Icons/lamp.png", "source");
        xCTexture oTexture;
        oTexture.SetDimensions(xCUInt2(2, 1));
        // Two pixels of four bytes each, which makes the 8 bytes requested and copied on the next
        // line.
        xUInt8 const au8Pixels[8] = {200, 150, 100, 255, 40, 80, 120, 255};
        std::memcpy(oTexture.GetOrAllocPixelsRawSize(8, 4), au8Pixels, sizeof(au8Pixels));
        ASSERT_TRUE(xISerializable::SaveContentToFile(oTexture, xCTStr<char>(Path("_Cooking/Icons/lamp.png.Texture.gen").c_str()), true));
        g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(g_oArchiveManager);
        _xSetIconMetaItemUserDataApi(true);
        m_pBase = xCTRegisterClass<xIResource>::MetaClass();
        m_pClass = xCTRegisterClass<xCTexture>::MetaClass();
        ASSERT_NE(m_pClass, nullptr);
        // The test depends on the base being the direct parent of the texture class, and on the
        // base having no icon yet, so that the entry added below is the one found.
        ASSERT_EQ(m_pClass->GetSuperClass(), m_pBase);
        ASSERT_EQ(m_pBase->GetIconData(), nullptr);
        g_pIconMetaItemUserDataApi->SetFileName(g_pIconMetaItemUserDataApi->AddData(*m_pBase), "Icons/lamp.png"_xs);
        m_oRenderer.m_oFrustum.ComputePlanesFromMatrix(xCMatrix4::Identity);
        g_uImrCount = 0;
    }
    void TearDown() override
    {
        // Metaclasses outlive the test, so the entry must be taken off again or the next SetUp
        // would fail its check for null. m_pBase is still null if SetUp stopped at a failed assert
        // before setting it; gtest runs TearDown even then.
        if (m_pBase)
            m_pBase->RemoveUserDataValue(c_uIconTextureMetaItemUserDataId);
        g_oTextureLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        g_oArchiveManager.ShutDown();
        xCTestFolder::TearDown();
    }

    // Borrowed from the class registry; nothing here deletes them.
    xIMetaClass* m_pBase = nullptr;
    xIMetaClass* m_pClass = nullptr;
    xCIconRecordingRenderer m_oRenderer;
};
} // namespace

TEST_F(xGlImRendererIconTest, AnItemsIconDrawsTheTextureOfItsIconTypeInWhite)
{
    for (xUInt32 uType = 0; uType < 4; ++uType)
    {
        xEMetaIconType::Type const eType = xEMetaIconType::Type(uType);
        // The expected pointer comes from the same lookup that the draw should use, so the
        // comparison below asks for the very same texture object and not one with equal pixels.
        xCTexture const* const pExpected = xGetMetaItemIconTexture(*m_pClass, eType);
        ASSERT_NE(pExpected, nullptr) << uType;
        // Emptied for each type, so that a size of 1 means this one call drew exactly one textured
        // quad.
        m_oRenderer.m_vTextures.clear();
        m_oRenderer.m_vColors.clear();
        // The class has no entry of its own: the base's is found up the chain.
        m_oRenderer.DrawIcon(*m_pClass, xCVec3(0.0f, 0.0f, 0.5f), 0.2f, eType);
        // An assert, not an expectation, because element 0 is read next.
        ASSERT_EQ(m_oRenderer.m_vTextures.size(), 1u) << uType;
        EXPECT_EQ(m_oRenderer.m_vTextures[0], pExpected) << uType;
        EXPECT_EQ(m_oRenderer.m_vColors[0], xColors::White) << uType;
    }
    // The variants are textures of their own, not the picture drawn again.
    EXPECT_NE(xGetMetaItemIconTexture(*m_pClass, xEMetaIconType::Type(1)),
              xGetMetaItemIconTexture(*m_pClass, xEMetaIconType::eNormal));
    // Four types, one request each: the lookups themselves add nothing to the counter.
    EXPECT_EQ(g_uImrCount, 4u);
}

TEST_F(xGlImRendererTest, TheGlModuleMakesThisRenderer)
{
    xCGlslRenderModule oModule;
    // The caller owns the returned renderer and deletes it through the base pointer, while the
    // module is still alive.
    xCImRenderer* const pRenderer = oModule.CreateNewRenderer();
    EXPECT_NE(dynamic_cast<xCGlImRenderer*>(pRenderer), nullptr);
    delete pRenderer;
}

namespace
{
// The renderer on the test program's Mesa context, 64 x 64, under the
// identity view-projection: x and y of -1..1 span the frame.
class xGlImRendererMesaTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pContext = xCGlTestContext::Get();
        // Skipping leaves SetUp at once and the test body does not run, but TearDown still does;
        // hence the null check there.
        if (!m_pContext)
            GTEST_SKIP() << "no EGL context on this machine";
        xStartReflectionForTests();
        g_pCurrentGlStates = &m_oStates;
        m_oStates.ResetInternalStates();
        m_oStates.Init();
        m_oRender.InitializeModule();
        m_oRender.SetWindowSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        g_oCGl2dRenderModule.LoadModuleResources();
        // Without this program the shapes would draw nothing, and each later pixel check would
        // fail without showing the cause.
        ASSERT_TRUE(g_oCGl2dRenderModule.GetColorShader().IsLoaded());
        m_oRenderer.m_oFrustum.ComputePlanesFromMatrix(xCMatrix4::Identity);
        // The frustum decides what is culled and this matrix decides where things land. They are
        // set separately, so a test that changes one must change the other.
        m_oRenderer.SetViewProjection(xCMatrix4::Identity);
        m_oRender.SetRenderTarget(nullptr);
        // Cleared to opaque black, the {0, 0, 0, 255} that the checks expect of untouched pixels.
        m_oRender.Clear(xCColor(0, 0, 0, 1), true, true, false);
        m_oOpt.m_bDepthTest = false;
    }
    void TearDown() override
    {
        if (!m_pContext)
            return;
        // The resources are freed while the fixture's state cache is still the current one; the
        // fallback takes over afterwards.
        g_oCGl2dRenderModule.FreeModuleResources();
        g_pCurrentGlStates = _GetFallbackGlStates();
    }

    xCGlTestContext* m_pContext = nullptr;
    xCGlStates m_oStates;
    xCGlslRenderModule m_oRender;
    xCGlImRenderer m_oRenderer;
    xCImDrawOpt m_oOpt;
};
} // namespace

TEST_F(xGlImRendererMesaTest, LinesBoxesAndTriangleMeshesReachTheFrame)
{
    // A wire box through the centres of pixels 16 and 47: its edges lit, its
    // inside not.
    float const h = 31.0f / 64.0f;
    // The centre of pixel i lies at (i + 0.5) / 32 - 1. Pixel 16 gives -15.5 / 32 and pixel 47
    // gives 15.5 / 32, which is the 31 / 64 of h with either sign.
    m_oOpt.m_oColor = xCColor(0, 1, 0, 1);
    m_oRenderer.DrawAABox(xCVec3(-h, -h, 0.25f), xCVec3(h, h, 0.75f), m_oOpt);
    // A solid box in the top-left corner.
    xCImDrawOpt oSolid(m_oOpt, xCColor(0, 0, 1, 1));
    oSolid.m_bWireframe = false;
    // In pixels this is x 0 to 8 and y 56 to 64, so the probe at (3, 60) falls well inside.
    m_oRenderer.DrawAABox(xCVec3(-1.0f, 0.75f, 0.25f), xCVec3(-0.75f, 1.0f, 0.75f), oSolid);
    // A red line, three pixels wide, along pixel row 8.
    float const y = -1.0f + 8.5f / 32.0f;
    // y is the centre of row 8, so a width of 3 covers rows 7 to 9 and the probe at row 12 stays
    // black.
    m_oRenderer.DrawLine(xCVec3(-1.0f, y, 0.5f), xCVec3(1.0f, y, 0.5f), 3.0f, xCColor(1, 0, 0, 1), m_oOpt);
    // A triangle mesh in the top-right corner: white vertices tinted yellow.
    xSTriangleMesh oMesh;
    xSVertex* const pVertices = oMesh.SetVertexCount(3);
    // The corners fall on pixels (56, 56), (64, 56) and (64, 64), so the area below the diagonal
    // is filled: (62, 60) lies in it and (57, 62) does not.
    pVertices[0].m_v3Position = xCVec3(0.75f, 0.75f, 0.5f);
    pVertices[1].m_v3Position = xCVec3(1.0f, 0.75f, 0.5f);
    pVertices[2].m_v3Position = xCVec3(1.0f, 1.0f, 0.5f);
    for (unsigned i = 0; i < 3; ++i)
        pVertices[i].m_oColor = xCColor(1, 1, 1, 1);
    oMesh.SetTriangleCount(1)->Set(0, 1, 2);
    xCImDrawOpt oMeshOpt(oSolid, xCColor(1, 1, 0, 1));
    m_oRenderer.DrawTriangleMesh(oMesh, xCMatrix4::Identity, oMeshOpt);
    xGl::Finish();

    // ReadPixel counts y from the bottom.
    EXPECT_TRUE(xRgbaNear(xReadRgba(16, 32), {0, 255, 0, 255})) << "left edge of the wire box";
    EXPECT_TRUE(xRgbaNear(xReadRgba(32, 47), {0, 255, 0, 255})) << "top edge of the wire box";
    EXPECT_TRUE(xRgbaNear(xReadRgba(32, 32), {0, 0, 0, 255})) << "inside the wire box";
    EXPECT_TRUE(xRgbaNear(xReadRgba(3, 60), {0, 0, 255, 255})) << "solid box";
    EXPECT_TRUE(xRgbaNear(xReadRgba(32, 8), {255, 0, 0, 255})) << "line";
    EXPECT_TRUE(xRgbaNear(xReadRgba(32, 12), {0, 0, 0, 255})) << "above the line";
    EXPECT_TRUE(xRgbaNear(xReadRgba(62, 60), {255, 255, 0, 255})) << "triangle";
    EXPECT_TRUE(xRgbaNear(xReadRgba(57, 62), {0, 0, 0, 255})) << "beside the triangle";

    // A renderer whose owner gave no view-projection draws nothing.
    xCGlImRenderer oUnplaced;
    // The frustum is set so that the line is not culled: the missing view-projection alone must
    // stop it. The line would cross pixel (32, 32), which is still black from the wire box check.
    oUnplaced.m_oFrustum.ComputePlanesFromMatrix(xCMatrix4::Identity);
    oUnplaced.DrawLine(xCVec3(-1.0f, 0.0f, 0.5f), xCVec3(1.0f, 0.0f, 0.5f), 3.0f, xCColor(1, 0, 0, 1), m_oOpt);
    xGl::Finish();
    EXPECT_TRUE(xRgbaNear(xReadRgba(32, 32), {0, 0, 0, 255})) << "no view-projection";
}

// A placed shape goes through its own matrix first, then the view-projection.
TEST_F(xGlImRendererMesaTest, PlacedShapesGoThroughTheirMatrixThenTheView)
{
    xCMatrix4 oHalf = xCMatrix4::Identity;
    oHalf.m_aafM[0][0] = oHalf.m_aafM[1][1] = 0.5f;
    m_oRenderer.SetViewProjection(oHalf);
    // Computed from the same halved matrix, so the frustum now spans -2 to 2 in x and y.
    m_oRenderer.m_oFrustum.ComputePlanesFromMatrix(oHalf);
    xCMatrix4 oPlace = xCMatrix4::Identity;
    oPlace.SetTranslation(xCVec3(1.0f, 0.0f, 0.0f));
    xCImDrawOpt oSolid(m_oOpt, xCColor(0, 0, 1, 1));
    oSolid.m_bWireframe = false;
    // x 0.75..1.25 in the world, 0.375..0.625 on the screen: pixels 44 to 52.
    m_oRenderer.DrawOBox(xCVec3(-0.25f, -0.25f, 0.25f), xCVec3(0.25f, 0.25f, 0.75f), oPlace, oSolid);
    xGl::Finish();
    EXPECT_TRUE(xRgbaNear(xReadRgba(48, 32), {0, 0, 255, 255})) << "the placed box";
    EXPECT_TRUE(xRgbaNear(xReadRgba(40, 32), {0, 0, 0, 255})) << "left of it";
    // Scaling first and moving afterwards would give x 0.875 to 1.125, which starts at pixel 60.
    EXPECT_TRUE(xRgbaNear(xReadRgba(60, 32), {0, 0, 0, 255})) << "where the other order would put it";
}
