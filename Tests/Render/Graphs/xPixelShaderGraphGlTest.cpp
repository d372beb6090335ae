// Generated pixel shaders on Mesa, in the test program's own GL context: a
// graph using every built-in node compiles with the shipped template, and
// drawn graphs give the pixels their nodes compute.
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xRenderStates.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Graphs/xPixelShaderFxGraph.h"
#include "Common/Render/Graphs/xShaderGraphNodeInverse.h"
#include "Common/Render/Graphs/xShaderGraphNodes.h"
#include "Common/Render/Module/xRenderEffectApplyHint.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderCompileParam.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Tests/Render/Graphs/x2dGraphFixture.h"
#include "Tests/Render/Graphs/xPixelShaderTemplateRoot.h"
#include "Tests/Support/xGlPixelProbe.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace
{
// Writes the varying of the UV input the template reads.
constexpr char c_szVertex[] = "attribute vec3 position;\n"
                              "attribute vec2 inUVs;\n"
                              "varying vec2 v_inUVs;\n"
                              "void main()\n"
                              "{\n"
                              "    v_inUVs = inUVs;\n"
                              "    gl_Position = vec4(position, 1.0);\n"
                              "}\n";

// The node is allocated on the heap, and no test deletes the one it gets back: from AddNode on it
// belongs to the graph. The reference is there so that a test can wire the node's plugs and set
// their default values.
template <class TNode>
TNode& Add(xC2dGraph& graph)
{
    TNode* const pNode = new TNode();
    graph.AddNode(*pNode, xCTStr<char>());
    return *pNode;
}

// The source comes first. Inside a graph, its own in plugs act as sources and its out plugs as
// destinations, so a wire may run from the graph's UV input to a node, or from a node's out plug
// to m_vpOutPlugs[0].
void Wire(xC2dGraph& graph, xI2dGraphPlug const& source, xI2dGraphPlug const& destination)
{
    graph.AddConnector(source, destination);
}

// The index counts from 0 in the order in which the node lists its plugs, and the tests depend on
// that order: in plug 0 of the texel node takes the texture, in plug 1 the coordinates. A const
// node still gives a plug that can be changed, since the node holds pointers to its plugs.
xI2dGraphPlug& In(xI2dGraphNode const& node, unsigned index) { return *node.m_vpInPlugs[index]; }
xI2dGraphPlug& Out(xI2dGraphNode const& node, unsigned index) { return *node.m_vpOutPlugs[index]; }

// Sets the value that stands in the generated text when no wire reaches the plug. The cast is
// unchecked, so the plug must really be a float plug.
void SetFloat(xI2dGraphPlug& plug, float value) { static_cast<xC2dGraphPlugFloat&>(plug).m_tDefaultValue = value; }

// The shipped template in archive "shaders" of a resource root in the test
// folder, the module on the program's context, and a quad over the middle
// half of the frame.
class xPixelShaderGraphGlTest : public xCPixelShaderTemplateTest
{
protected:
    // The context is looked up before anything else is made. GTEST_SKIP returns from here, so
    // without a context neither the base's SetUp nor the module has run, and TearDown has to allow
    // for that.
    void SetUp() override
    {
        m_pContext = xCGlTestContext::Get();
        if (!m_pContext)
            GTEST_SKIP() << "no EGL context on this machine";
        xCPixelShaderTemplateTest::SetUp();
        // A global now points into this fixture. TearDown must turn it back to the fallback
        // states, or it would dangle once the fixture is destroyed.
        g_pCurrentGlStates = &m_oStates;
        m_oModule.InitializeModule();
        m_oModule.SetWindowSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        MakeFile("quad.gl.vx", c_szVertex);

        // The triangles go into the buffer's mesh first, because Install works on what the mesh
        // holds at that moment.
        xBuildCentredQuad(m_oQuad.GrabTriMesh());
        ASSERT_TRUE(m_oQuad.Install());
    }
    // gtest calls this after a skipped SetUp too, where a null context means there is nothing to
    // undo. Otherwise the order runs from users to what they use: parameters before the texture,
    // the shader's pointer before the entry, and the base's TearDown last.
    void TearDown() override
    {
        if (!m_pContext)
            return;
        // The parameter u_tex may hold a resource pointer to m_oTexture, so it is dropped before
        // that texture is uninstalled.
        m_oParams.Clear();
        // The flag is false when a test installs no graph, or when the install failed; the variant
        // is then left alone.
        if (m_bVariant)
            m_oModule.UninstallShaderVariant(m_oVariant);
        m_oModule.UninstallMeshBuffer(m_oQuad);
        if (m_bTexture)
            m_oModule.UninstallTexture(m_oTexture);
        // The shader lets go of the entry before it is deleted. In tests without InstallGraph
        // m_pEntry is still null, and deleting null does nothing.
        m_oShader.SetArchiveEntry(nullptr);
        delete m_pEntry;
        g_pCurrentGlStates = _GetFallbackGlStates();
        xCPixelShaderTemplateTest::TearDown();
    }

    // The graph's GLSL text, with no texture left at its default.
    std::string Generate(xCPixelShaderFxGraph const& graph)
    {
        // A failed check on the texture list marks the test as failed but does not stop it, so the
        // caller still gets the text and can show or compile it.
        xC2dGraphOutput oOutput;
        oOutput.SetFormat(".gl.px"_xs);
        graph.Generate(oOutput);
        EXPECT_TRUE(oOutput.m_vpUnconnectedTextures.IsEmpty());
        // Sz() points into oOutput, which ends with this method; the returned std::string takes
        // its copy before that.
        return oOutput.m_sText.Sz();
    }

    // The graph's text as the raw pixel source beside the shader's file, and
    // its variant installed.
    bool InstallGraph(xCPixelShaderFxGraph const& graph)
    {
        // The fixture has room for one shader: m_pEntry and m_oVariant keep a single entry and
        // variant for TearDown. A test therefore calls this once and changes uniforms, not graphs,
        // between its draws.
        std::string const sText = Generate(graph);
        // The source has to be on disk before the variant is installed. It shares the stem "quad"
        // with the vertex source from SetUp and with the entry named below; quad.px.xt itself is
        // not written here.
        MakeFile("quad.gl.px", sText);
        m_pEntry = new xCArchiveEntry(nullptr, xCTStr<char>(Path("quad.px.xt").c_str()), "quad.px.xt"_xs);
        m_oShader.SetArchiveEntry(m_pEntry);
        m_oVariant.SetShader(&m_oShader);
        // The result is kept as well as returned, so that TearDown uninstalls the variant after a
        // success and skips it after a failure.
        m_bVariant = m_oModule.InstallShaderVariant(m_oVariant);
        return m_bVariant;
    }

    // Draws the quad once with the installed variant and the present m_oParams. Since the
    // parameters are applied anew at each call, a test can change them and draw again without a
    // new install.
    void DrawFrame()
    {
        m_oModule.SetRenderTarget(nullptr);
        // The opaque blue is the background the tests count on: a pixel outside the quad reads {0,
        // 0, 255, 255}.
        m_oModule.Clear(xCColor(0.0f, 0.0f, 1.0f, 1.0f), true, true, false);
        m_oModule.ApplyRenderStates(xCRenderStates());
        // The variant is bound before its parameters are applied, because plain GL uniform calls
        // act on the program in use.
        m_oModule.BindShaderVariant(m_oVariant);
        m_oModule.ApplyParamsToShaderVariant(m_oVariant, m_oParams, m_oHint);
        xCDrawPrimitiveEx oPrimitive;
        oPrimitive.m_pMeshBuffer = &m_oQuad;
        oPrimitive.m_pMaterial = &m_oMaterial;
        m_oModule.DrawPrimitive(oPrimitive, nullptr, nullptr);
        m_oModule.UnBindShaderVariant(m_oVariant);
        // Waits until GL has carried out the frame's commands, before a test reads pixels back.
        xGl::Finish();
    }

    // Null on a machine without a context. The fixture does not delete it.
    xCGlTestContext* m_pContext = nullptr;
    xCGlStates m_oStates;
    // Declared before the shader, variant, texture and quad, so it is destroyed after them.
    xCGlslRenderModule m_oModule;
    xCShader m_oShader;
    xCShaderVariant m_oVariant;
    bool m_bVariant = false;
    // Owned by the fixture; m_oShader merely points to it.
    xCArchiveEntry* m_pEntry = nullptr;
    xCTexture m_oTexture;
    // Set once m_oTexture has been installed, which tells TearDown to uninstall it.
    bool m_bTexture = false;
    xCMeshBuffer m_oQuad;
    xCMaterial m_oMaterial;
    xCShaderParamSet m_oParams;
    xCRenderEffectApplyHint m_oHint;
};
} // namespace

TEST_F(xPixelShaderGraphGlTest, AGraphOfEveryBuiltInNodeCompiles)
{
    // The space matters: a name that is no valid GLSL identifier must not keep the generated
    // source from compiling.
    xCPixelShaderFxGraph oGraph;
    oGraph.m_sName = "Every node";
    oGraph.UiAddUvInput();
    oGraph.UiAddWorldPosInput();
    oGraph.UiAddNormalInput();
    xI2dGraphPlug& rTex = xAddGraphIn<xCShaderGraphPlugTexture>(oGraph, "u_tex");
    xI2dGraphPlug& rTint = xAddGraphIn<xC2dGraphPlugColor>(oGraph, "u_tint");
    // The order of these two calls fixes the indices used at the end of the test: m_vpOutPlugs[0]
    // is the diffuse colour, m_vpOutPlugs[1] the alpha.
    oGraph.UiAddDiffuseColorOutput();
    oGraph.UiAddAlphaOutput();
    // The result is dereferenced unchecked, so the input must have been added above and the name
    // must match the one UiAddUvInput gives it. The same holds for inWorldPos and inNormal3 below.
    xI2dGraphPlug& rUVs = *oGraph.FindInPlugByName("inUVs"_xs);

    // Coordinates: turned, zoomed about a centre from the sphere map, scaled, moved.
    auto& rXyz = Add<xCShaderGraphNodeFloat3_XYZ>(oGraph);
    auto& rFloat3 = Add<xCShaderGraphNodeXYZ_Float3>(oGraph);
    auto& rSphere = Add<xCShaderGraphNodeSphericalUv>(oGraph);
    auto& rXy = Add<xCShaderGraphNodeFloat2_XY>(oGraph);
    auto& rFloat2 = Add<xCShaderGraphNodeXY_Float2>(oGraph);
    auto& rRotate = Add<xCShaderGraphNodeRotateFloat2>(oGraph);
    auto& rZoom = Add<xCShaderGraphNodeZoomFloat2>(oGraph);
    auto& rScale = Add<xCShaderGraphNodeMultiplyFloat2>(oGraph);
    auto& rMove = Add<xCShaderGraphNodeAddFloat2>(oGraph);
    Wire(oGraph, *oGraph.FindInPlugByName("inWorldPos"_xs), In(rXyz, 0));
    // Takes the position apart and puts it together again, x to x, y to y and z to z, so that both
    // conversion nodes lie on the path to the sphere map.
    for (unsigned i = 0; i < 3; ++i)
        Wire(oGraph, Out(rXyz, i), In(rFloat3, i));
    Wire(oGraph, Out(rFloat3, 0), In(rSphere, 0));
    Wire(oGraph, *oGraph.FindInPlugByName("inNormal3"_xs), In(rSphere, 1));
    Wire(oGraph, Out(rSphere, 0), In(rXy, 0));
    Wire(oGraph, Out(rXy, 0), In(rFloat2, 0));
    Wire(oGraph, Out(rXy, 1), In(rFloat2, 1));
    Wire(oGraph, rUVs, In(rRotate, 0));
    Wire(oGraph, Out(rRotate, 0), In(rZoom, 0));
    // In plug 2 is the zoom's centre. In plug 1 has no wire and keeps its default, as do the
    // second inputs of the turn, the scale and the move, so constants and wired values are
    // compiled side by side.
    Wire(oGraph, Out(rFloat2, 0), In(rZoom, 2));
    Wire(oGraph, Out(rZoom, 0), In(rScale, 0));
    Wire(oGraph, Out(rScale, 0), In(rMove, 0));

    // Colours: read, contrasted, inverted, thresholded, mixed, added, multiplied.
    auto& rTexel = Add<xCShaderGraphNodeTexPixel>(oGraph);
    auto& rDepth = Add<xCShaderGraphNodeZTexPixel>(oGraph);
    auto& rContrast = Add<xCShaderGraphNodeContrast>(oGraph);
    auto& rInverse = Add<xCShaderGraphNodeInverse>(oGraph);
    auto& rBlackWhite = Add<xCShaderGraphNodeBlackWhite>(oGraph);
    auto& rMix = Add<xCShaderGraphNodeMixColor>(oGraph);
    auto& rAddColor = Add<xCShaderGraphNodeAddColor>(oGraph);
    auto& rProduct = Add<xCShaderGraphNodeMultiplyColor>(oGraph);
    auto& rRgba = Add<xCShaderGraphNodeColor_RGBA>(oGraph);
    Wire(oGraph, rTex, In(rTexel, 0));
    Wire(oGraph, Out(rMove, 0), In(rTexel, 1));
    // One texture input feeds two nodes. Both texture plugs have to be wired, or the check for
    // unconnected textures below would fail.
    Wire(oGraph, rTex, In(rDepth, 0));
    Wire(oGraph, rUVs, In(rDepth, 1));
    Wire(oGraph, Out(rTexel, 0), In(rContrast, 0));
    // The inverse node is described by the inverse.shnode file in the resource root. Should its
    // plug be absent, the test stops here instead of reaching for In(rInverse, 0) in the next
    // line.
    ASSERT_EQ(rInverse.m_vpInPlugs.GetCount(), 1u);
    Wire(oGraph, Out(rContrast, 0), In(rInverse, 0));
    Wire(oGraph, Out(rInverse, 0), In(rBlackWhite, 0));
    Wire(oGraph, Out(rBlackWhite, 0), In(rMix, 0));
    Wire(oGraph, rTint, In(rMix, 1));
    Wire(oGraph, Out(rMix, 0), In(rAddColor, 0));
    Wire(oGraph, Out(rAddColor, 0), In(rProduct, 0));
    Wire(oGraph, rTint, In(rProduct, 1));
    Wire(oGraph, Out(rProduct, 0), In(rRgba, 0));

    // Floats: clamped, waved, switched, multiplied, added, less the depth, linearised.
    auto& rConstant = Add<xCShaderGraphNodeFloatConstant>(oGraph);
    auto& rClamp = Add<xCShaderGraphNodeFloatClamp>(oGraph);
    auto& rSin = Add<xCShaderGraphNodeSinFloat>(oGraph);
    auto& rIf = Add<xCShaderGraphNodeIfFloatLower>(oGraph);
    auto& rMultiply = Add<xCShaderGraphNodeMultiplyFloat>(oGraph);
    auto& rAdd = Add<xCShaderGraphNodeAddFloat>(oGraph);
    auto& rSub = Add<xCShaderGraphNodeSubFloat>(oGraph);
    auto& rZBuff = Add<xCShaderGraphNodeFloatZBuff>(oGraph);
    auto& rColor = Add<xCShaderGraphNodeRGBA_Color>(oGraph);
    // The red channel of the finished colour starts the float chain, which ties the colour nodes
    // to the output as well.
    Wire(oGraph, Out(rRgba, 0), In(rClamp, 0));
    Wire(oGraph, Out(rClamp, 0), In(rSin, 0));
    Wire(oGraph, Out(rSin, 0), In(rIf, 0));
    Wire(oGraph, Out(rIf, 0), In(rMultiply, 0));
    Wire(oGraph, Out(rConstant, 0), In(rMultiply, 1));
    Wire(oGraph, Out(rMultiply, 0), In(rAdd, 0));
    Wire(oGraph, Out(rXy, 0), In(rAdd, 1));
    Wire(oGraph, Out(rAdd, 0), In(rSub, 0));
    Wire(oGraph, Out(rDepth, 0), In(rSub, 1));
    Wire(oGraph, Out(rSub, 0), In(rZBuff, 0));
    Wire(oGraph, Out(rZBuff, 0), In(rColor, 0));
    // Red comes from the float chain and green straight from the colour; blue and alpha keep the
    // node's defaults.
    Wire(oGraph, Out(rRgba, 1), In(rColor, 1));
    Wire(oGraph, Out(rColor, 0), *oGraph.m_vpOutPlugs[0]);
    Wire(oGraph, Out(rRgba, 3), *oGraph.m_vpOutPlugs[1]);

    // The fixture's Generate() is not used here, because the search below asks this same oOutput
    // for the identifiers it gave the nodes.
    xC2dGraphOutput oOutput;
    oOutput.SetFormat(".gl.px"_xs);
    oGraph.Generate(oOutput);
    std::string const sText = oOutput.m_sText.Sz();
    ASSERT_FALSE(sText.empty());
    EXPECT_TRUE(oOutput.m_vpUnconnectedTextures.IsEmpty());
    // Every node's result is used in the graph's function.
    for (xI2dGraphNode const* pNode : oGraph.GetNodes())
        EXPECT_NE(sText.find(std::string(oOutput.GetUid(*pNode).Sz()) + "_"), std::string::npos)
            << pNode->GetMetaClass()->GetName().Sz();
    // The compile call takes a path, so the text goes through a file. Nothing is drawn in this
    // test.
    MakeFile("every.gl.px", sText);
    EXPECT_TRUE(m_oModule.EdTryCompileShader(xCTStr<char>(Path("every.gl.px").c_str()), xCShaderCompileParamOut(),
                                             xCTBuffer<xCTStr<char> const>(), false))
        << sText;
}

// Every standard input and output through each branch of the template.
TEST_F(xPixelShaderGraphGlTest, AGraphOfEveryStandardPlugCompiles)
{
    xCPixelShaderFxGraph oGraph;
    // The listed methods share one signature, which lets a single loop call them through member
    // pointers: first the nine outputs, then the eleven inputs. No node is added, so the outputs
    // are written from their defaults.
    for (void (xCPixelShaderFxGraph::*pfAdd)() :
         {&xCPixelShaderFxGraph::UiAddDiffuseColorOutput, &xCPixelShaderFxGraph::UiAddNormalColorOutput,
          &xCPixelShaderFxGraph::UiAddEmissiveColorOutput, &xCPixelShaderFxGraph::UiAddSpecColorOutput,
          &xCPixelShaderFxGraph::UiAddSpecExponentOutput, &xCPixelShaderFxGraph::UiAddAlphaOutput,
          &xCPixelShaderFxGraph::UiAddMrt2Output, &xCPixelShaderFxGraph::UiAddMrt3Output,
          &xCPixelShaderFxGraph::UiAddMrt4Output, &xCPixelShaderFxGraph::UiAddLocalPosInput,
          &xCPixelShaderFxGraph::UiAddUvInput, &xCPixelShaderFxGraph::UiAddUv2Input, &xCPixelShaderFxGraph::UiBlind0Input,
          &xCPixelShaderFxGraph::UiAddWorldPosInput, &xCPixelShaderFxGraph::UiAddNormalInput,
          &xCPixelShaderFxGraph::UiAddTangentInput, &xCPixelShaderFxGraph::UiAddVxColorInput,
          &xCPixelShaderFxGraph::UiAddScreenSizeInput, &xCPixelShaderFxGraph::UiAddInvViewProjInput,
          &xCPixelShaderFxGraph::UiAddViewProjInput})
        (oGraph.*pfAdd)();
    // These four are added by name and type instead of through a method of the graph. The last two
    // bring in plug types the graph of built-in nodes does not have, a cube map and a bool.
    xAddGraphIn<xC2dGraphPlugFloat3>(oGraph, "inBinormal3");
    xAddGraphIn<xC2dGraphPlugFloat3>(oGraph, "viewPos");
    xAddGraphIn<xCShaderGraphPlugCubeMapTexture>(oGraph, "u_sky");
    xAddGraphIn<xC2dGraphPlugBool>(oGraph, "u_flag");
    // u_sky is an input of the graph itself and not a node's texture plug without a wire, so
    // Generate() still expects an empty list.
    std::string const sText = Generate(oGraph);
    MakeFile("standard.gl.px", sText);
    EXPECT_TRUE(m_oModule.EdTryCompileShader(xCTStr<char>(Path("standard.gl.px").c_str()), xCShaderCompileParamOut(),
                                             xCTBuffer<xCTStr<char> const>(), false))
        << sText;
}

// A texture input left at its default is listed, and its text compiles nowhere.
TEST_F(xPixelShaderGraphGlTest, AnUnconnectedTextureIsListedAndDoesNotCompile)
{
    xCPixelShaderFxGraph oGraph;
    oGraph.UiAddUvInput();
    oGraph.UiAddDiffuseColorOutput();
    auto& rTexel = Add<xCShaderGraphNodeTexPixel>(oGraph);
    Wire(oGraph, *oGraph.FindInPlugByName("inUVs"_xs), In(rTexel, 1));
    // The texel has to reach an output, so that the shader's result depends on the read with the
    // absent texture.
    Wire(oGraph, Out(rTexel, 0), *oGraph.m_vpOutPlugs[0]);
    xC2dGraphOutput oOutput;
    oOutput.SetFormat(".gl.px"_xs);
    oGraph.Generate(oOutput);
    // An assertion, since the next line reads element 0. That line compares addresses: the list
    // must name the very plug of this node.
    ASSERT_EQ(oOutput.m_vpUnconnectedTextures.GetCount(), 1u);
    EXPECT_EQ(oOutput.m_vpUnconnectedTextures[0], &In(rTexel, 0));
    MakeFile("unconnected.gl.px", oOutput.m_sText.Sz());
    EXPECT_FALSE(m_oModule.EdTryCompileShader(xCTStr<char>(Path("unconnected.gl.px").c_str()), xCShaderCompileParamOut(),
                                              xCTBuffer<xCTStr<char> const>(), false));
}

// u_color times the texel of a 2 x 2 texture, each quarter of the quad a texel.
TEST_F(xPixelShaderGraphGlTest, AMaterialOfATintedTextureDrawsItsTexels)
{
    m_oTexture.SetResourceState(xIResource::ELoadState::eLoaded);
    m_oTexture.SetInstalled(true);
    m_oTexture.Lock();
    // Size and format come before AllocatePixels, as they decide the amount of memory: 2 x 2
    // texels of 4 bytes make 16 bytes.
    m_oTexture.SetDimensions(xCUInt2(2, 2));
    m_oTexture.SetPixelFormat(xSTexturePixelFormat::eRGBA8);
    m_oTexture.AllocatePixels();
    // Bottom row first: red, green; then blue, white.
    char const* const aszTexels[4] = {"\xFF\x00\x00\xFF", "\x00\xFF\x00\xFF", "\x00\x00\xFF\xFF", "\xFF\xFF\xFF\xFF"};
    // The texels contain zero bytes, so a copy that stops at a terminator would cut them short.
    // Texel i starts at byte 4 * i; blue, the first of the upper row, starts at byte 8.
    for (unsigned i = 0; i < 4; ++i)
        std::memcpy(m_oTexture.GetPixels() + i * 4, aszTexels[i], 4);
    ASSERT_TRUE(m_oModule.InstallTexture(m_oTexture));
    // Reached after a successful install alone, so TearDown does not uninstall a texture that was
    // refused.
    m_bTexture = true;

    xCPixelShaderFxGraph oGraph;
    oGraph.UiAddUvInput();
    xI2dGraphPlug& rTex = xAddGraphIn<xCShaderGraphPlugTexture>(oGraph, "u_tex");
    xI2dGraphPlug& rColor = xAddGraphIn<xC2dGraphPlugColor>(oGraph, "u_color");
    oGraph.UiAddDiffuseColorOutput();
    auto& rTexel = Add<xCShaderGraphNodeTexPixel>(oGraph);
    auto& rProduct = Add<xCShaderGraphNodeMultiplyColor>(oGraph);
    Wire(oGraph, rTex, In(rTexel, 0));
    Wire(oGraph, *oGraph.FindInPlugByName("inUVs"_xs), In(rTexel, 1));
    Wire(oGraph, Out(rTexel, 0), In(rProduct, 0));
    Wire(oGraph, rColor, In(rProduct, 1));
    Wire(oGraph, Out(rProduct, 0), *oGraph.m_vpOutPlugs[0]);
    ASSERT_TRUE(InstallGraph(oGraph)) << ReadFile("quad.gl.px");

    // The parameter names must equal the names of the graph's inputs, which become the uniforms.
    // The pointer refers to a member of the fixture.
    m_oParams.AddParamTexture(xCGfxId("u_tex"))->SetValue(xCTResourcePtr<xCTexture>(&m_oTexture));
    m_oParams.AddParamVec4(xCGfxId("u_color"))->SetValue(xCVec4(1.0f, 0.5f, 1.0f, 1.0f));
    DrawFrame();
    // The quad spans pixels 16 to 47; each texel's centre is a quarter in.
    EXPECT_TRUE(xRgbaNear(xReadRgba(24, 24), {255, 0, 0, 255}, 20));
    // Green is halved by u_color: 255 * 0.5 is about 128. The tolerance of 20 leaves room for
    // filtering: the centre of pixel 39 is half a pixel off the texel's centre, and with linear
    // filtering each neighbour would weigh about 3 %, some 8 steps of 255.
    EXPECT_TRUE(xRgbaNear(xReadRgba(39, 24), {0, 128, 0, 255}, 20));
    // GL counts rows from the bottom, so y = 39 lies in the upper row of texels.
    EXPECT_TRUE(xRgbaNear(xReadRgba(24, 39), {0, 0, 255, 255}, 20));
    EXPECT_TRUE(xRgbaNear(xReadRgba(39, 39), {255, 128, 255, 255}, 20));
    EXPECT_TRUE(xRgbaNear(xReadRgba(4, 4), {0, 0, 255, 255}));
}

// The sine in red, the lower-than switch in green, black or white in blue,
// from uniforms fed to the nodes.
TEST_F(xPixelShaderGraphGlTest, OnePixelDrawsReadBackTheNodesValues)
{
    xCPixelShaderFxGraph oGraph;
    oGraph.UiAddUvInput();
    xI2dGraphPlug& rValue = xAddGraphIn<xC2dGraphPlugFloat>(oGraph, "u_value");
    xI2dGraphPlug& rGrey = xAddGraphIn<xC2dGraphPlugColor>(oGraph, "u_grey");
    oGraph.UiAddDiffuseColorOutput();
    auto& rSin = Add<xCShaderGraphNodeSinFloat>(oGraph);
    auto& rIf = Add<xCShaderGraphNodeIfFloatLower>(oGraph);
    auto& rBlackWhite = Add<xCShaderGraphNodeBlackWhite>(oGraph);
    auto& rChannels = Add<xCShaderGraphNodeColor_RGBA>(oGraph);
    auto& rColor = Add<xCShaderGraphNodeRGBA_Color>(oGraph);
    // 0.2 + (0.6 - 0.2) * sin(u_value * pi).
    Wire(oGraph, rValue, In(rSin, 0));
    // In plug 0 comes from the uniform; plugs 1 to 3 keep these values as constants in the shader:
    // the factor on the input, then the result at sine 0, then the one at sine 1.
    SetFloat(In(rSin, 1), 3.14159265f);
    SetFloat(In(rSin, 2), 0.2f);
    SetFloat(In(rSin, 3), 0.6f);
    // u_value < 0.5 ? 0.1 : 0.9.
    Wire(oGraph, rValue, In(rIf, 0));
    // Plug 1 is the limit, plug 2 the result below it and plug 3 the result at or above it.
    SetFloat(In(rIf, 1), 0.5f);
    SetFloat(In(rIf, 2), 0.1f);
    SetFloat(In(rIf, 3), 0.9f);
    // |u_grey.xyz| > 0.9.
    Wire(oGraph, rGrey, In(rBlackWhite, 0));
    // The length of the three channels is compared, not their mean: a grey of 0.5 gives sqrt(3) *
    // 0.5 = 0.866 and turns black, although 0.6 gives 1.039 and turns white.
    SetFloat(In(rBlackWhite, 1), 0.9f);
    Wire(oGraph, Out(rBlackWhite, 0), In(rChannels, 0));
    Wire(oGraph, Out(rSin, 0), In(rColor, 0));
    Wire(oGraph, Out(rIf, 0), In(rColor, 1));
    Wire(oGraph, Out(rChannels, 0), In(rColor, 2));
    Wire(oGraph, Out(rChannels, 3), In(rColor, 3));
    Wire(oGraph, Out(rColor, 0), *oGraph.m_vpOutPlugs[0]);
    ASSERT_TRUE(InstallGraph(oGraph)) << ReadFile("quad.gl.px");

    struct xSCase
    {
        float m_fValue;
        float m_fGrey;
        // Each channel is the node's value times 255. For u_value 0.25 and grey 0.5: 0.2 + 0.4 *
        // sin(pi / 4) = 0.483 gives 123, 0.25 < 0.5 picks 0.1 and gives 26, and black gives 0.
        xSRgba m_oPixel;
    };
    // sin(pi/2) = 1; equal values take the upper branch; sqrt(3) * 0.6 > 0.9.
    for (xSCase const& rCase : {xSCase{0.5f, 0.6f, {153, 230, 255, 255}}, xSCase{0.25f, 0.5f, {123, 26, 0, 255}},
                                xSCase{1.0f, 0.0f, {51, 230, 0, 255}}})
    {
        // The shader stays installed through the cases; just the parameters are replaced. Clearing
        // first keeps the values of the previous case from lingering beside the new ones.
        m_oParams.Clear();
        m_oParams.AddParamFloat(xCGfxId("u_value"))->SetValue(rCase.m_fValue);
        m_oParams.AddParamVec4(xCGfxId("u_grey"))->SetValue(xCVec4(rCase.m_fGrey, rCase.m_fGrey, rCase.m_fGrey, 1.0f));
        DrawFrame();
        // The nodes read no coordinates, so the quad has one colour throughout and a single pixel
        // inside it, here near its middle, is enough.
        EXPECT_TRUE(xRgbaNear(xReadRgba(32, 32), rCase.m_oPixel)) << "u_value " << rCase.m_fValue;
    }
}
