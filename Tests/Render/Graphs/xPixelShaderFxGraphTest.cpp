// The pixel shader graph: its standard plugs and editor methods, the
// canonical output order, stored forms and files, and the filling of a
// template, on small templates of the test and on the shipped GLSL one.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Render/Graphs/xPixelShaderFxGraph.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderParamSet.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Tests/Render/Graphs/x2dGraphFixture.h"
#include "Tests/Render/Graphs/xPixelShaderTemplateRoot.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Gives the names in stored order, so one comparison covers both which outputs exist and how they
// are sorted.
std::vector<std::string> OutputNames(xC2dGraph const& graph)
{
    std::vector<std::string> vNames;
    for (xI2dGraphPlug const* pPlug : graph.m_vpOutPlugs)
        vNames.push_back(pPlug->m_sName.Sz());
    return vNames;
}

// Compares the whole text, so a message with other words around the name is not counted. Each
// match adds the comparison's true as 1.
unsigned CountExistingMessages(xCLogCapture const& log, std::string const& name)
{
    unsigned uCount = 0;
    for (std::string const& sText : log.GetTexts())
        uCount += sText == "Can't add input '" + name + "' because it already exists.";
    return uCount;
}
} // namespace

// The outputs are added almost backwards, the user's first and diffuse last, so the expected order
// can't come from the order of the calls.
TEST(xPixelShaderFxGraphTest, StandardOutputsComeInCanonicalOrderWithUserOutputsAfter)
{
    xStartReflectionForTests();
    xCPixelShaderFxGraph oGraph;
    oGraph._Ui_AddOutput<xC2dGraphPlugColor>("u_extra"_xs);
    oGraph.UiAddAlphaOutput();
    oGraph.UiAddNormalColorOutput();
    oGraph.UiAddDiffuseColorOutput();
    EXPECT_EQ(OutputNames(oGraph), (std::vector<std::string>{"outDiffuse", "outNormal", "outAlpha", "u_extra"}));
    // The defaults come from the add methods, since nothing here sets them: opaque red for diffuse
    // and one for alpha, both written with six decimals. Index 2 is alpha only because of the
    // sorting checked just before.
    EXPECT_STREQ(oGraph.m_vpOutPlugs[0]->GetDefaultValueAsString().Sz(), "float4(1.000000, 0.000000, 0.000000, 1.000000)");
    EXPECT_STREQ(oGraph.m_vpOutPlugs[2]->GetDefaultValueAsString().Sz(), "1.000000");
    EXPECT_EQ(oGraph.m_vpOutPlugs[2]->GetNode(), &oGraph);
    EXPECT_FALSE(oGraph.m_vpOutPlugs[2]->IsInput());

    // Moving a standard output is undone; the user's stays where it is put.
    EXPECT_TRUE(oGraph.MovePlugDown(*oGraph.m_vpOutPlugs[0]));
    // The move reports success, yet diffuse is at index 0 again, so a caller can't read true as a
    // changed order.
    EXPECT_EQ(OutputNames(oGraph), (std::vector<std::string>{"outDiffuse", "outNormal", "outAlpha", "u_extra"}));
    // Both go in ahead of u_extra although they are added after it. The exponent lands between
    // normal and alpha and outMrt4 after alpha, which pushes u_extra from index 3 to 5.
    oGraph.UiAddMrt4Output();
    oGraph.UiAddSpecExponentOutput();
    EXPECT_EQ(OutputNames(oGraph), (std::vector<std::string>{"outDiffuse", "outNormal", "specExponent", "outAlpha",
                                                             "outMrt4", "u_extra"}));
}

TEST(xPixelShaderFxGraphTest, APlugOfAnExistingNameIsRefusedOnceWithTheMessage)
{
    xStartReflectionForTests();
    xCPixelShaderFxGraph oGraph;
    // The capture has to exist before the first add, or the refusals below would not be in it.
    xCLogCapture oLog;
    oGraph.UiAddUvInput();
    oGraph.UiAddUvInput();
    oGraph.UiAddDiffuseColorOutput();
    oGraph.UiAddDiffuseColorOutput();
    EXPECT_EQ(oGraph.m_vpInPlugs.GetCount(), 1u);
    EXPECT_EQ(oGraph.m_vpOutPlugs.GetCount(), 1u);
    // Two adds of the same name leave one plug and one message: the first add logs no such message
    // and the second logs it once.
    EXPECT_EQ(CountExistingMessages(oLog, "inUVs"), 1u);
    EXPECT_EQ(CountExistingMessages(oLog, "outDiffuse"), 1u);
    // The typed add returns null for a taken name, so callers must check before using the result.
    // It stands after the counts because this refusal may log the inUVs message again.
    EXPECT_EQ(oGraph._Ui_AddInput<xC2dGraphPlugFloat2>("inUVs"_xs), nullptr);
    // An output and an input may share a name.
    EXPECT_NE(oGraph._Ui_AddInput<xC2dGraphPlugColor>("outDiffuse"_xs), nullptr);
}

// Methods are looked up by number and run through reflection, as the editor would reach them. A
// changed id, label, category, plug name or plug type fails here.
TEST(xPixelShaderFxGraphTest, EditorMethodsAddTheirPlugsByMemberId)
{
    xStartReflectionForTests();
    struct xSRow
    {
        // The lookup key. The label is compared separately, so renaming a label and renumbering a
        // method fail in different places.
        xUInt32 m_u32Id;
        char const* m_szCategory;
        char const* m_szLabel;
        char const* m_szPlug;
        // Picks the plug list that is searched, and is also the value IsInput must return.
        bool m_bInput;
        char const* m_szType;
    };
    xSRow const aRows[] = {
        {212627321, "Shader graph output parameters", "Add diffuse color Output", "outDiffuse", false, "float4"},
        {212627322, "Shader graph output parameters", "Add normal color Output", "outNormal", false, "float4"},
        {212627323, "Shader graph output parameters", "Add emissive color Output", "outEmissive", false, "float4"},
        {212627324, "Shader graph output parameters", "Add specular color Output", "outSpec", false, "float4"},
        {158421166, "Shader graph output parameters", "Add Spec Exponent Output", "specExponent", false, "float"},
        {125842167, "Shader graph output parameters", "Add Alpha Output", "outAlpha", false, "float"},
        {218036286, "Shader graph output parameters", "Add MRT2 Output", "outMrt2", false, "float4"},
        {218036287, "Shader graph output parameters", "Add MRT3 Output", "outMrt3", false, "float4"},
        {218036288, "Shader graph output parameters", "Add MRT4 Output", "outMrt4", false, "float4"},
        {158421168, "Shader graph input parameters", "Add local pos input [-1..1]", "inLocalPos", true, "float3"},
        {158421169, "Shader graph input parameters", "Add UV input", "inUVs", true, "float2"},
        {1584211709, "Shader graph input parameters", "Add UV2 input", "inUV2s", true, "float2"},
        {222528114, "Shader graph input parameters", "Add Blind0 input", "inBlind0", true, "float4"},
        {158421170, "Shader graph input parameters", "Add world pos input", "inWorldPos", true, "float3"},
        {158421171, "Shader graph input parameters", "Add normal input", "inNormal3", true, "float3"},
        {158421172, "Shader graph input parameters", "Add tangent input", "inTangent3", true, "float3"},
        {158421173, "Shader graph input parameters", "Add vertex color input", "inColor", true, "float4"},
        {158421174, "PostFX graph input parameters", "Add screen size", "ScreenSize", true, "float2"},
        {158421175, "PostFX graph input parameters", "Add inv view proj", "InvViewProj", true, "float4x4"},
        {158480175, "PostFX graph input parameters", "Add view proj", "ViewProj", true, "float4x4"},
    };
    xIMetaClass const* const pClass = xCTRegisterClass<xCPixelShaderFxGraph>::MetaClass();
    ASSERT_NE(pClass, nullptr);
    EXPECT_STREQ(pClass->GetLabel().Sz(), "Shader graph");
    for (xSRow const& rRow : aRows)
    {
        // A missing id has to end the test, because the pointer is used right after the check.
        xIMetaMethod const* const pMethod = pClass->FindMethod(rRow.m_u32Id, false);
        ASSERT_NE(pMethod, nullptr) << rRow.m_szLabel;
        EXPECT_STREQ(pMethod->GetLabel().Sz(), rRow.m_szLabel);
        EXPECT_STREQ(pMethod->GetCategory().Sz(), rRow.m_szCategory) << rRow.m_szLabel;
        // A new graph for each row lets the plug count below be exactly one, which shows that the
        // method added its plug and no other.
        xCPixelShaderFxGraph oGraph;
        ASSERT_TRUE(pMethod->Invoke(&oGraph, xCTBuffer<xCVariant>(), nullptr)) << rRow.m_szLabel;
        xI2dGraphPlug const* const pPlug = rRow.m_bInput ? oGraph.FindInPlugByName(xCTStr<char>(rRow.m_szPlug))
                                                         : oGraph.FindOutPlugByName(xCTStr<char>(rRow.m_szPlug));
        ASSERT_NE(pPlug, nullptr) << rRow.m_szLabel;
        EXPECT_EQ(oGraph.m_vpInPlugs.GetCount() + oGraph.m_vpOutPlugs.GetCount(), 1u);
        EXPECT_STREQ(pPlug->GetTypeName().Sz(), rRow.m_szType) << rRow.m_szLabel;
        EXPECT_EQ(pPlug->IsInput(), rRow.m_bInput);
    }
    // This method is checked by id and label only, as it adds a whole parameter set and not one
    // plug. What it adds is compared in the next test.
    xIMetaMethod const* const pGlobal = pClass->FindMethod(158221167, false);
    ASSERT_NE(pGlobal, nullptr);
    EXPECT_STREQ(pGlobal->GetLabel().Sz(), "Add global material inputs");
}

// Five parameters go in and four plugs come out: u_color meets an input of its name, three become
// new inputs, and the integer is skipped.
TEST(xPixelShaderFxGraphTest, ParameterSetsBecomeInputsOfTheirPlugClassesWithTheComment)
{
    xStartReflectionForTests();
    xCPixelShaderFxGraph oGraph;
    xC2dGraphPlugColor& rExisting = xAddGraphIn<xC2dGraphPlugColor>(oGraph, "u_color");
    // A default set by hand, to show later that taking over the parameter set does not overwrite
    // it.
    rExisting.m_tDefaultValue = xColors::Blue;
    xCShaderParamSet oParams;
    oParams.AddParamVec4(xCGfxId("u_color"));
    oParams.AddParamFloat(xCGfxId("u_gain"));
    oParams.AddParamTexture(xCGfxId("u_tex"));
    oParams.AddParamMatrix4(xCGfxId("u_frame"));
    oParams.AddParamInt(xCGfxId("u_count"));
    oGraph.AddInputPlugsFromParamSet(oParams, "from the set"_xs);
    char const* const aszNames[] = {"u_color", "u_gain", "u_tex", "u_frame"};
    char const* const aszTypes[] = {"float4", "float", "sampler2D", "float4x4"};
    // Integers have no plug class and are left out.
    ASSERT_EQ(oGraph.m_vpInPlugs.GetCount(), 4u);
    // The plugs follow the order of the set, with u_color first because it was there before. Index
    // 0 also has the new comment, so an existing input does get its comment replaced.
    for (unsigned i = 0; i < 4; ++i)
    {
        xI2dGraphPlug const& rPlug = *oGraph.m_vpInPlugs[i];
        EXPECT_STREQ(rPlug.m_sName.Sz(), aszNames[i]);
        EXPECT_STREQ(rPlug.GetTypeName().Sz(), aszTypes[i]);
        EXPECT_STREQ(rPlug.m_sComment.Sz(), "from the set");
        EXPECT_EQ(rPlug.GetNode(), &oGraph);
        EXPECT_TRUE(rPlug.IsInput());
    }
    // Comparing addresses shows that the old plug was kept and not replaced by an equal one.
    // Connectors refer to plugs by pointer, so a replacement would break them.
    EXPECT_EQ(oGraph.m_vpInPlugs[0], &rExisting);
    EXPECT_EQ(rExisting.m_tDefaultValue, xColors::Blue);

    // The global inputs take an empty comment.
    xCPixelShaderFxGraph oGlobal;
    oGlobal.UiAddGlobalMatInput();
    xCPixelShaderFxGraph oExpected;
    // The expected inputs are built from the same global set, so the test needs no list of names
    // and keeps working when the set changes.
    oExpected.AddInputPlugsFromParamSet(xCMaterial::ms_oGlobalParams, ""_xs);
    ASSERT_EQ(oGlobal.m_vpInPlugs.GetCount(), oExpected.m_vpInPlugs.GetCount());
    for (unsigned i = 0; i < oGlobal.m_vpInPlugs.GetCount(); ++i)
    {
        EXPECT_EQ(oGlobal.m_vpInPlugs[i]->m_sName, oExpected.m_vpInPlugs[i]->m_sName);
        EXPECT_TRUE(oGlobal.m_vpInPlugs[i]->m_sComment.IsEmpty());
    }
}

TEST(xPixelShaderFxGraphTest, ConnectedInputQueriesLookForTheirPlugAndAConnector)
{
    xStartReflectionForTests();
    xCPixelShaderFxGraph oGraph;
    // With no tangent plug in the graph the query answers false, so callers need not look for the
    // plug first.
    EXPECT_FALSE(oGraph.IsTangentInputConnected());
    oGraph.UiAddTangentInput();
    oGraph.UiAddVxColorInput();
    xAddGraphIn<xC2dGraphPlugFloat3>(oGraph, "inBinormal3");
    // The plug exists now but has no connector, and the answer is still false: presence alone is
    // not enough.
    EXPECT_FALSE(oGraph.IsTangentInputConnected());
    xCTestShaderNode& rNode = xAddTestNode(oGraph, "N");
    oGraph.AddConnector(*oGraph.FindInPlugByName("inTangent3"_xs), rNode.In<xC2dGraphPlugFloat3>("t"));
    oGraph.AddConnector(*oGraph.FindInPlugByName("inBinormal3"_xs), rNode.In<xC2dGraphPlugFloat3>("b"));
    EXPECT_TRUE(oGraph.IsTangentInputConnected());
    EXPECT_TRUE(oGraph.IsBinormalInputConnected());
    // The vertex color plug was added but never wired. Connectors on other inputs must not count
    // for it.
    EXPECT_FALSE(oGraph.IsVertexColorInputConnected());
}

// ---------------------------------------------------------------------------
// Stored forms.

namespace
{
// A graph with a node between a user input and the diffuse output.
void BuildTinted(xCPixelShaderFxGraph& graph)
{
    graph.m_sName = "Tinted";
    graph.UiAddDiffuseColorOutput();
    xC2dGraphPlugColor& rColor = xAddGraphIn<xC2dGraphPlugColor>(graph, "u_color");
    rColor.m_sComment = "tint";
    xCTestShaderNode& rNode = xAddTestNode(graph, "Tint");
    // The order of these two calls matters: ExpectTinted takes connector 0 as input to node and
    // connector 1 as node to output.
    graph.AddConnector(rColor, rNode.In<xC2dGraphPlugColor>("c"));
    graph.AddConnector(rNode.Out<xC2dGraphPlugColor>("r"), *graph.m_vpOutPlugs[0]);
}

// A failed ASSERT here leaves only this function and not the calling test, so callers go on with
// their own checks afterwards.
void ExpectTinted(xCPixelShaderFxGraph const& graph)
{
    EXPECT_EQ(graph.m_sName, "Tinted"_xs);
    ASSERT_EQ(graph.m_vpInPlugs.GetCount(), 1u);
    EXPECT_EQ(graph.m_vpInPlugs[0]->m_sComment, "tint"_xs);
    ASSERT_EQ(graph.GetNodes().GetCount(), 1u);
    ASSERT_EQ(graph.GetConnectors().GetCount(), 2u);
    // The ends are compared by address with the graph's own plugs. A loaded copy passes only if
    // its connectors were linked to its own plugs, not merely to plugs of equal names.
    EXPECT_EQ(graph.GetConnectors()[0].m_pSource, graph.m_vpInPlugs[0]);
    EXPECT_EQ(graph.GetConnectors()[1].m_pDestination, graph.m_vpOutPlugs[0]);
}

// The text form of the graph as an older minor would have written it: the
// class recorded at that minor and the fields it did not have removed.
std::string AtMinor(std::string text, char const* minor, bool keepVersion)
{
    // The header as the current class writes it. It must be changed together with the class's
    // minor version, or the search below finds nothing.
    std::string const sClass = "xCPixelShaderFxGraph[5829](1.4)";
    std::size_t const uClass = text.find(sClass);
    // The ASSERT macros need a function returning void, so a failed search is recorded with EXPECT
    // here.
    EXPECT_NE(uClass, std::string::npos);
    text.replace(uClass, sClass.size(), std::string("xCPixelShaderFxGraph[5829](1.") + minor + ")");
    std::size_t const uVersion = text.find("m_uGeneratorVersion=4\n");
    EXPECT_NE(uVersion, std::string::npos);
    // Steps back to the start of the line, so whatever stands before the field name is part of the
    // cut or can be kept.
    std::size_t const uLineStart = text.rfind('\n', uVersion) + 1;
    // The reserved list is the object's last field.
    std::size_t const uReservedEnd = text.find("\n}\n", uVersion) + 1;
    // The cut runs from the version line up to the object's closing brace and so takes the
    // reserved list too. With keepVersion the start of the line is put back with the value 2;
    // without it both fields are gone. Minor "1" with keepVersion, for example, gives a (1.1)
    // object that holds version 2 and no list.
    std::string sKept = keepVersion ? text.substr(uLineStart, uVersion - uLineStart) + "m_uGeneratorVersion=2\n" : "";
    text.replace(uLineStart, uReservedEnd - uLineStart, sKept);
    return text;
}
} // namespace

TEST(xPixelShaderFxGraphTest, GraphsRoundTripAndReportTheCurrentGeneratorVersion)
{
    xStartReflectionForTests();
    xCPixelShaderFxGraph oGraph;
    BuildTinted(oGraph);
    // Two different values, so that both the length and the order of the list are checked in the
    // copies.
    oGraph.m_vuReserved.AddCopy(7u);
    oGraph.m_vuReserved.AddCopy(9u);
    xSTestRoundTrip const oCopies = xTestRoundTrip(oGraph);
    // Both forms must have succeeded before the copies are used below.
    ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        xCPixelShaderFxGraph const* const pGraph = dynamic_cast<xCPixelShaderFxGraph*>(pCopy);
        ASSERT_NE(pGraph, nullptr);
        ExpectTinted(*pGraph);
        EXPECT_EQ(pGraph->m_uGeneratorVersion, 4u);
        EXPECT_EQ(pGraph->GetGeneratorVersion(), 4u);
        ASSERT_EQ(pGraph->m_vuReserved.GetCount(), 2u);
        EXPECT_EQ(pGraph->m_vuReserved[1], 9u);
    }
    // The copies belong to the test and have to be destroyed by it.
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}

TEST(xPixelShaderFxGraphTest, OlderMinorsReadWhatTheyHold)
{
    xStartReflectionForTests();
    xCPixelShaderFxGraph oGraph;
    BuildTinted(oGraph);
    // The current text holds one reserved value, so an empty list after reading shows that the
    // list was really cut from the older text.
    oGraph.m_vuReserved.AddCopy(7u);
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oGraph, sText));
    struct xSCase
    {
        char const* m_szMinor;
        bool m_bKeepVersion;
        // The value in the field after reading, as against m_uReported, which GetGeneratorVersion
        // returns.
        unsigned m_uRecorded;
        unsigned m_uReported;
    };
    // Minor 0 has no version field, so 0 is recorded, and GetGeneratorVersion reports that as the
    // current 4. Minors 1 and 3 hold a 2, which is reported unchanged.
    for (xSCase const& rCase : {xSCase{"0", false, 0, 4}, xSCase{"1", true, 2, 2}, xSCase{"3", true, 2, 2}})
    {
        std::string const sOld = AtMinor(sText.Sz(), rCase.m_szMinor, rCase.m_bKeepVersion);
        xISerializable* pObject = nullptr;
        ASSERT_TRUE(xISerializable::PasteFromString(xCTStr<char>(sOld.c_str()), pObject)) << sOld;
        xCPixelShaderFxGraph const* const pGraph = dynamic_cast<xCPixelShaderFxGraph*>(pObject);
        ASSERT_NE(pGraph, nullptr);
        ExpectTinted(*pGraph);
        EXPECT_EQ(pGraph->m_uGeneratorVersion, rCase.m_uRecorded) << "minor " << rCase.m_szMinor;
        EXPECT_EQ(pGraph->GetGeneratorVersion(), rCase.m_uReported) << "minor " << rCase.m_szMinor;
        EXPECT_TRUE(pGraph->m_vuReserved.IsEmpty());
        // Each pass gets a new object from the paste, so it is released before the next one.
        xTestDestroyObjects({pObject});
    }
}

// Adds nothing to the folder fixture; it gives the file tests their own suite name.
class xPixelShaderFxGraphFileTest : public xCTestFolder
{
};

TEST_F(xPixelShaderFxGraphFileTest, FilesLoadTheShaderGraphObjectAndFailuresLeaveNoNodes)
{
    xStartReflectionForTests();
    xCPixelShaderFxGraph oGraph;
    BuildTinted(oGraph);
    std::string const sPath = Path("tinted.px.xt");
    ASSERT_TRUE(oGraph.SaveToFile(xCTStr<char>(sPath.c_str())));
    EXPECT_NE(ReadFile("tinted.px.xt").find("ShaderGraph"), std::string::npos);
    xCPixelShaderFxGraph oLoaded;
    // A node from before the load. ExpectTinted wants exactly one node, so it fails if loading
    // adds to the old content and does not replace it.
    xAddTestNode(oLoaded, "stale");
    ASSERT_TRUE(oLoaded.LoadFromFile(xCTStr<char>(sPath.c_str())));
    ExpectTinted(oLoaded);
    EXPECT_EQ(oLoaded.GetGeneratorVersion(), 4u);

    // A missing file, and one cut short after its tables.
    std::string const sWhole = ReadFile("tinted.px.xt");
    // Keeps the text up to the first brace and one character after it, so the object is opened but
    // has neither fields nor an end.
    MakeFile("cut.px.xt", sWhole.substr(0, sWhole.find("{") + 2));
    for (char const* szName : {"none.px.xt", "cut.px.xt"})
    {
        xCPixelShaderFxGraph oTarget;
        // The old node makes the empty list below meaningful: a failed load clears the graph, even
        // when the file does not exist, and does not leave it as it was.
        xAddTestNode(oTarget, "stale");
        EXPECT_FALSE(oTarget.LoadFromFile(xCTStr<char>(Path(szName).c_str()))) << szName;
        EXPECT_TRUE(oTarget.GetNodes().IsEmpty()) << szName;
    }
}

// ---------------------------------------------------------------------------
// Templates.

namespace
{
// Templates in archive "shaders" of a resource root in the test folder.
class xPixelShaderFxTemplateTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        // The base goes first because the template root is started on its m_sRoot.
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        xStartPixelShaderTemplateRoot(m_sRoot);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the archives are shut down while the folder still exists.
        g_oArchiveManager.ShutDown();
        xCTestFolder::TearDown();
    }

    // The template of format ".t.px".
    void MakeTemplate(std::string const& text)
    {
        // The part after "_px_generate_template" is the format, so ".t.px" in Generate selects
        // this file. A second call in the same test writes the template anew.
        MakeFile("shaders/_px_generate_template.t.px", text);
        // The file is written after the root was started, so the archives are scanned again for it
        // to be found.
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
    }
    static std::string Generate(xCPixelShaderFxGraph const& graph, char const* format)
    {
        xC2dGraphOutput oOutput;
        oOutput.SetFormat(xCTStr<char>(format));
        graph.Generate(oOutput);
        // The text is copied into the returned string before oOutput goes away.
        return oOutput.m_sText.Sz();
    }
};

// The placeholders of every kind, one per line.
char const* const c_szAllPlaceholders = "D[[PREPROC_DEFINES]]\n"
                                        "//#BUILTIN_IN_PARAMS=inUVs,inNormal3\n"
                                        "F[[INIT_FAKE_SAMPLERS]]\n"
                                        "P[[UNIFORM_PARAMS_IN]]\n"
                                        "V[[UNIFORM_VARIABLES]]\n"
                                        "B[[CBUFFER_PARAMS_IN]]\n"
                                        "H[[TEXTURES_HLSL_IN]]\n"
                                        "T[[TEXTURES_IN]]\n"
                                        "C([[UNIFORM_PARAMS_CALL]])\n"
                                        "M[[MAIN_VX_SHADER_FX_NAME]]\n";
} // namespace

TEST_F(xPixelShaderFxTemplateTest, EveryPlaceholderIsFilledAndBuiltInInputsAreNotDeclared)
{
    MakeTemplate(c_szAllPlaceholders);
    xCPixelShaderFxGraph oGraph;
    oGraph.m_sName = "Px";
    oGraph.UiAddUvInput();
    // The marker lists inUVs, and inUV is only the start of that name. It must still be declared,
    // so names have to be compared whole.
    xAddGraphIn<xC2dGraphPlugFloat2>(oGraph, "inUV");
    oGraph.UiAddNormalInput();
    xAddGraphIn<xCShaderGraphPlugTexture>(oGraph, "u_tex");
    xAddGraphIn<xC2dGraphPlugFloat>(oGraph, "u_gain");
    oGraph.UiAddAlphaOutput();
    xCTestShaderNode& rNode = xAddTestNode(oGraph, "N");
    // Only u_gain and outAlpha are wired, so only these two get an IN_PARAM_CONNECTED or
    // OUT_PARAM_CONNECTED define below.
    oGraph.AddConnector(*oGraph.FindInPlugByName("u_gain"_xs), rNode.In<xC2dGraphPlugFloat>("g"));
    oGraph.AddConnector(rNode.Out<xC2dGraphPlugFloat>("r"), *oGraph.m_vpOutPlugs[0]);
    std::string const sText = Generate(oGraph, ".t.px");
    // The letter before each placeholder shows which text filled it. The built-in inUVs and
    // inNormal3 appear in the defines and the call but not under P, V or B. The texture is left
    // out of those three as well and gets its own lines under F, H and T. The blank lines arise
    // because a filled block ends its last line and the template's own line break follows. The
    // shader name is Node2Px with one node in the graph; a later test without nodes gets Node1S.
    std::string const sExpected =
        "D#define GENERATOR_VERSION 4\n"
        "#define IN_PARAM_inUVs\n#define IN_PARAM_inUVs_TYPE_float2\n"
        "#define IN_PARAM_inUV\n#define IN_PARAM_inUV_TYPE_float2\n"
        "#define IN_PARAM_inNormal3\n#define IN_PARAM_inNormal3_TYPE_float3\n"
        "#define IN_PARAM_u_tex\n#define IN_PARAM_u_tex_TYPE_sampler2D\n"
        "#define IN_PARAM_u_gain\n#define IN_PARAM_u_gain_TYPE_float\n#define IN_PARAM_CONNECTED_u_gain\n"
        "#define OUT_PARAM_outAlpha\n#define OUT_PARAM_outAlpha_TYPE_float\n#define OUT_PARAM_CONNECTED_outAlpha\n"
        "\n//#BUILTIN_IN_PARAMS=inUVs,inNormal3\n"
        "Ffloat u_tex_sampler;\n\n"
        "P\t, uniform float2 inUV\n\t, uniform float u_gain\n\n"
        "VCB_ENTRY float2 inUV;\nCB_ENTRY float u_gain;\n\n"
        "B#ifdef X_HLSL\ncbuffer ConstantBuffer_ParamsIn {\n#endif\n\tfloat2 inUV;\n\tfloat u_gain;\n"
        "#ifdef X_HLSL\n}\n#endif\n\n"
        "HTexture2D u_tex;\nSamplerState u_tex_sampler;\n\n"
        "TX_DECLARE_TEX( u_tex )\n\n"
        "C(inUVs, inUV, inNormal3, X_PARAM_TEX(u_tex), u_gain)\n"
        "MNode2Px\n";
    EXPECT_EQ(sText, sExpected);
}

TEST_F(xPixelShaderFxTemplateTest, TemplateCasesWriteTheirTexts)
{
    struct xSCase
    {
        char const* m_szName;
        char const* m_szTemplate;
        // Fills an empty graph for the case, so no case sees the plugs of another.
        std::function<void(xCPixelShaderFxGraph&)> m_fBuild;
        char const* m_szExpected;
    };
    // Apart from the texts themselves, the cases fix some edges. Without a defines placeholder the
    // defines go before the template. Without constants the V and B blocks are wholly empty, with
    // no empty cbuffer left behind. A marker line ending in a carriage return yields no names, and
    // its line break is kept as it was.
    xSCase const aCases[] = {
        {"defines before a template without their placeholder", "X[[UNIFORM_PARAMS_CALL]]\n",
         [](xCPixelShaderFxGraph& g) { g.UiAddUvInput(); },
         "#define GENERATOR_VERSION 4\n#define IN_PARAM_inUVs\n#define IN_PARAM_inUVs_TYPE_float2\nXinUVs\n"},
        {"a textures-only graph: no constant buffer, a fake sampler each",
         "F[[INIT_FAKE_SAMPLERS]]B[[CBUFFER_PARAMS_IN]]V[[UNIFORM_VARIABLES]]C[[UNIFORM_PARAMS_CALL]]",
         [](xCPixelShaderFxGraph& g) {
             xAddGraphIn<xCShaderGraphPlugTexture>(g, "u_a");
             xAddGraphIn<xCShaderGraphPlugTexture>(g, "u_b");
         },
         "#define GENERATOR_VERSION 4\n#define IN_PARAM_u_a\n#define IN_PARAM_u_a_TYPE_sampler2D\n"
         "#define IN_PARAM_u_b\n#define IN_PARAM_u_b_TYPE_sampler2D\n"
         "Ffloat u_a_sampler;\nfloat u_b_sampler;\nBVCX_PARAM_TEX(u_a), X_PARAM_TEX(u_b)"},
        {"without a marker nothing is built in", "[[PREPROC_DEFINES]]V[[UNIFORM_VARIABLES]]",
         [](xCPixelShaderFxGraph& g) { g.UiAddUvInput(); },
         "#define GENERATOR_VERSION 4\n#define IN_PARAM_inUVs\n#define IN_PARAM_inUVs_TYPE_float2\n"
         "VCB_ENTRY float2 inUVs;\n"},
        {"an empty marker line builds nothing in", "[[PREPROC_DEFINES]]//#BUILTIN_IN_PARAMS=\r\nV[[UNIFORM_VARIABLES]]",
         [](xCPixelShaderFxGraph& g) { g.UiAddUvInput(); },
         "#define GENERATOR_VERSION 4\n#define IN_PARAM_inUVs\n#define IN_PARAM_inUVs_TYPE_float2\n"
         "//#BUILTIN_IN_PARAMS=\r\nVCB_ENTRY float2 inUVs;\n"},
        {"the recorded generator version", "[[PREPROC_DEFINES]]",
         [](xCPixelShaderFxGraph& g) { g.m_uGeneratorVersion = 2; }, "#define GENERATOR_VERSION 2\n"},
    };
    for (xSCase const& rCase : aCases)
    {
        MakeTemplate(rCase.m_szTemplate);
        xCPixelShaderFxGraph oGraph;
        rCase.m_fBuild(oGraph);
        std::string const sText = Generate(oGraph, ".t.px");
        // EXPECT and not ASSERT, so one failing case does not hide the ones after it.
        EXPECT_EQ(sText, rCase.m_szExpected) << rCase.m_szName;
    }
}

TEST_F(xPixelShaderFxTemplateTest, TheGraphSourceGoesInAndAMissingTemplateEmptiesTheText)
{
    // There is no defines placeholder here, so the defines come before the function in the
    // expected text.
    MakeTemplate("[[GRAPH_SOURCE]]");
    xCPixelShaderFxGraph oGraph;
    oGraph.m_sName = "S";
    oGraph.UiAddAlphaOutput();
    // The alpha output has no connector, so its default 1.000000 is assigned and no
    // OUT_PARAM_CONNECTED define is written.
    EXPECT_EQ(Generate(oGraph, ".t.px"), "#define GENERATOR_VERSION 4\n#define OUT_PARAM_outAlpha\n"
                                         "#define OUT_PARAM_outAlpha_TYPE_float\n"
                                         "void Node1S(out float outAlpha)\n{\noutAlpha = 1.000000;\n}\n");
    // A format naming a path out of the archive counts as missing.
    MakeFile("_px_generate_template.t.px", "[[GRAPH_SOURCE]]");
    // With this folder in place the second format leads to a real file:
    // shaders/_px_generate_template, then two steps up to the test root, where the template was
    // just written. An empty text therefore means the path was refused, not that there was nothing
    // to open.
    std::filesystem::create_directories(Path("shaders/_px_generate_template"));
    for (char const* szFormat : {".none.px", "/../../_px_generate_template.t.px"})
    {
        xC2dGraphOutput oOutput;
        oOutput.SetFormat(xCTStr<char>(szFormat));
        // Text from before the call shows that Generate clears the output on failure; an output
        // that began empty would prove nothing.
        oOutput.m_sText = "earlier"_xs;
        oGraph.Generate(oOutput);
        EXPECT_TRUE(oOutput.m_sText.IsEmpty()) << szFormat;
    }
}

// The graph writes nothing when its nodes form a cycle: no template is filled.
TEST_F(xPixelShaderFxTemplateTest, ACycleWritesNoShader)
{
    // The defines alone would give some text even without a graph source, so an empty result means
    // the template was not filled at all.
    MakeTemplate("[[PREPROC_DEFINES]][[GRAPH_SOURCE]]");
    xCPixelShaderFxGraph oGraph;
    oGraph.UiAddAlphaOutput();
    xCTestShaderNode& rA = xAddTestNode(oGraph, "A");
    xCTestShaderNode& rB = xAddTestNode(oGraph, "B");
    oGraph.AddConnector(rA.Out<xC2dGraphPlugFloat>("o"), rB.In<xC2dGraphPlugFloat>("i"));
    oGraph.AddConnector(rB.Out<xC2dGraphPlugFloat>("o"), rA.In<xC2dGraphPlugFloat>("i"));
    // Hangs the graph's output on the cycle through B's existing output plug, so the shader would
    // need both nodes.
    oGraph.AddConnector(*rB.m_vpOutPlugs[0], *oGraph.m_vpOutPlugs[0]);
    xC2dGraphOutput oOutput;
    oOutput.SetFormat(".t.px"_xs);
    oOutput.m_sText = "earlier"_xs;
    oGraph.Generate(oOutput);
    EXPECT_TRUE(oOutput.m_sText.IsEmpty());
}

// Calls no MakeTemplate: the format ".gl.px" selects the shipped template through the root that
// SetUp started.
TEST_F(xPixelShaderFxTemplateTest, TheShippedTemplateLeavesNoPlaceholder)
{
    xCPixelShaderFxGraph oGraph;
    oGraph.UiAddUvInput();
    oGraph.UiAddDiffuseColorOutput();
    xAddGraphIn<xCShaderGraphPlugTexture>(oGraph, "u_tex");
    std::string const sText = Generate(oGraph, ".gl.px");
    // Has to come first, since an empty text would pass the search for leftover brackets.
    ASSERT_FALSE(sText.empty());
    EXPECT_EQ(sText.find("[["), std::string::npos) << sText;
    EXPECT_NE(sText.find("X_DECLARE_TEX( u_tex )"), std::string::npos);
    // A template without a marker declares this input, as the case table above shows. Its absence
    // here means the shipped template lists inUVs as built in.
    EXPECT_EQ(sText.find("CB_ENTRY float2 inUVs"), std::string::npos);
}
