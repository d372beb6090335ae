// File nodes: the plugs a node-file header declares, the body it writes,
// where an identifier resolves (and which identifiers are refused), the
// stored form and the plugs brought in step with a changed file.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Render/Graphs/x2dGraph.h"
#include "Common/Render/Graphs/x2dGraphOutput.h"
#include "Common/Render/Graphs/x2dGraphPlugTypes.h"
#include "Common/Render/Graphs/xFile2dGraphNode.h"
#include "Common/Render/Graphs/xPixelShaderFxGraph.h"
#include "Common/Render/Graphs/xShaderGraph.h"
#include "Common/Render/Graphs/xShaderNodeFile.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace
{
// "in:float2:uv out:float4:c" for the node's plugs, by class type name.
std::string Plugs(xI2dGraphNode const& node)
{
    std::string s;
    // Inputs come first and outputs second, each in list order, so the expected strings also fix
    // the order of the plugs. The back pointer of each plug is checked on the way, which covers it
    // in each test that calls this function.
    for (bool bIn : {true, false})
        for (xI2dGraphPlug const* pPlug : bIn ? node.m_vpInPlugs : node.m_vpOutPlugs)
        {
            s += s.empty() ? "" : " ";
            s += std::string(bIn ? "in:" : "out:") + pPlug->GetTypeName().Sz() + ":" + pPlug->m_sName.Sz();
            EXPECT_EQ(pPlug->m_pNode, &node);
        }
    return s;
}

// A resource root "Res/" with the common resources beside it.
class xFile2dGraphNodeTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        // The base class prepares the test folder first, because the paths below lie inside it.
        // The directories are made before the archive manager is given "Res/" as its root.
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        for (char const* szFolder : {"Res/ShaderNodes", "Res/ShaderBlocks", "CommonResources/ShaderNodes",
                                     "CommonResources/ShaderBlocks"})
            std::filesystem::create_directories(Path(szFolder));
        g_oArchiveManager.Init(xCTStr<char>(Path("Res/").c_str()));
    }
    void TearDown() override
    {
        // The archive manager is a global object, so it is shut down after each test and before
        // the base class's own teardown. The next test starts it again with its own folder.
        g_oArchiveManager.ShutDown();
        xCTestFolder::TearDown();
    }
    // Calling this again with the same identifier replaces the file's text. Tests use that to
    // change a file behind a node that already exists.
    void Node(std::string const& id, std::string const& text) { MakeFile("Res/ShaderNodes/" + id + ".shnode", text); }
    // A shader block of the graph, in the text form.
    void Block(std::string const& id, xCPixelShaderFxGraph& graph)
    {
        ASSERT_TRUE(xISerializable::SaveContentToFile(graph, xCTStr<char>(Path("Res/ShaderBlocks/" + id + ".sb.xt").c_str()),
                                                      false));
    }
    // A block whose only node is the file node of the identifier.
    void BlockUsing(std::string const& id, std::string const& used)
    {
        // The block has one input and no output. Its node keeps the identifier even if no file
        // answers to it yet, so blocks can name each other in any order, including in a circle.
        xCPixelShaderFxGraph oGraph;
        oGraph._AddInPlug(*new xC2dGraphPlugFloat(), "a"_xs);
        oGraph.AddNode(*new xCFile2dGraphNode(xCTStr<char>(used.c_str())), xCTStr<char>());
        Block(id, oGraph);
    }
};
} // namespace

TEST_F(xFile2dGraphNodeTest, HeaderLinesDeclareThePlugs)
{
    std::string const sLong(2000, 'n');
    // A header line is two slashes followed by direction, type and name. A line with three words
    // but an unknown type or direction is skipped, and reading goes on. A line with fewer words,
    // an empty line or code ends the header. So "// IN vec9 a" only loses itself, while "// two
    // words" also hides the input declared after it.
    struct
    {
        char const* m_szWhat;
        std::string m_sText;
        std::string m_sPlugs;
    } const aCases[] = {
        {"code first: no header", "x = 1;\n// IN float a\n", ""},
        {"words without regard to case", "// in Float2 uv\n", "in:float2:uv"},
        {"every type", "// IN texture t\n// IN cubeMapTexture c\n// IN float f\n// IN float2 f2\n"
                       "// OUT float3 f3\n// OUT float4 f4\n// OUT bool b\n// OUT matrix4 m\n",
         "in:sampler2D:t in:samplerCube:c in:float:f in:float2:f2 out:float3:f3 out:float4:f4 out:bool:b "
         "out:float4x4:m"},
        {"an unknown type is skipped, the header goes on", "// IN vec9 a\n// OUT float b\n", "out:float:b"},
        {"an unknown direction is skipped too", "// UP float a\n// IN float b\n", "in:float:b"},
        {"two words end the header", "// IN float a\n// two words\n// IN float b\n", "in:float:a"},
        {"an empty line ends it", "// IN float a\n\n// IN float b\n", "in:float:a"},
        {"no space after the slashes, extra words ignored", "//IN float a more\n", "in:float:a"},
        {"a carriage return cuts its line", "// IN float a\r b\n// OUT float c", "in:float:a out:float:c"},
        // Lines have no length limit: a long name stays whole.
        {"a line of 2,000 characters", "// IN float " + sLong + "\n", "in:float:" + sLong},
    };
    for (auto const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        Node("n", c.m_sText);
        // The constructor reads the file at once, so the text has to be written before this line.
        // The node also takes the identifier as its name.
        xCFile2dGraphNode oNode("n"_xs);
        EXPECT_EQ(Plugs(oNode), c.m_sPlugs);
        EXPECT_EQ(oNode.m_sName, "n"_xs);
        EXPECT_FALSE(oNode.IsGraphFile());
    }
}

TEST_F(xFile2dGraphNodeTest, BodyLinesAreWrittenWithBareNamesInTheNodeFunction)
{
    std::string const sLong(1500, 'x');
    // The text mixes what the body has to keep and what it has to drop: a name in braces, a bare
    // name, an empty line, a comment, a line of 1,500 characters and a carriage return with text
    // behind it.
    Node("mul", "// IN float a\n// IN float b\n// OUT float r\n{r} = {a} * b;\n\n// note\n" + sLong + "\r tail\n");
    xC2dGraph oGraph;
    xCFile2dGraphNode* const pNode = new xCFile2dGraphNode("mul"_xs);
    // An empty name leaves the node the one it took from its file, which is why the function below
    // is called Node1mul.
    oGraph.AddNode(*pNode, xCTStr<char>());
    xC2dGraphOutput oOutput;
    pNode->Generate(oOutput);
    // The header has become the parameter list, and "{r} = {a} * b;" is written as "r = a * b;".
    // The empty line, the comment and the text after the carriage return are gone, and the long
    // line arrives uncut.
    EXPECT_EQ(std::string(oOutput.m_sText.Sz()),
              "void Node1mul(in float a, in float b, out float r)\n{\n\tr = a * b;\n\t" + sLong + "\n}\n");
}

TEST_F(xFile2dGraphNodeTest, IdentifiersResolveInOrderAndPlainNamesOnly)
{
    std::string const sRes = Path("Res/");
    // Each step adds a file that wins over those before it.
    struct
    {
        char const* m_szFile;
        std::string m_sExpected;
    } const aSteps[] = {
        {nullptr, sRes + "ShaderNodes/a.shnode"},
        {"CommonResources/ShaderNodes/a.shnode", Path("CommonResources/ShaderNodes/a.shnode")},
        {"Res/ShaderBlocks/a.px.xt", sRes + "ShaderBlocks/a.px.xt"},
        {"CommonResources/ShaderBlocks/a.px.xt", Path("CommonResources/ShaderBlocks/a.px.xt")},
        {"CommonResources/ShaderBlocks/a.sb.xt", Path("CommonResources/ShaderBlocks/a.sb.xt")},
        {"Res/ShaderBlocks/a.sb.xt", sRes + "ShaderBlocks/a.sb.xt"},
    };
    // Files pile up from step to step, so each result shows the newest one winning over those
    // already there. Read from the bottom, the table gives the search order: ".sb.xt" before
    // ".px.xt" before ".shnode". Res/ comes before the common folder for ".sb.xt", and after it
    // for ".px.xt", so the rows must not be sorted by folder.
    for (auto const& s : aSteps)
    {
        // The first step creates nothing. With no file found, the answer is still the path in
        // Res/ShaderNodes, so a path that comes back is no proof that the file exists.
        if (s.m_szFile)
            MakeFile(s.m_szFile, "x");
        EXPECT_EQ(std::string(xCShaderGraph::GetResolvedFilePath("a"_xs).Sz()), s.m_sExpected);
    }
    EXPECT_TRUE(xCShaderGraph::GetResolvedFilePath(xCTStr<char>()).IsEmpty());

    // Identifiers from data must not reach outside the folders.
    MakeFile("secret.shnode", "// IN float leaked\n");
    xCLogCapture oLog;
    // The secret file lies two levels above Res/ShaderNodes, exactly where "../../secret" would
    // lead if it were joined to the folder. The other entries try dots alone, both kinds of slash,
    // an absolute path and a colon.
    for (char const* szId : {"../../secret", "..", ".", "a/b", "a\\b", "/etc/passwd", "C:x"})
    {
        SCOPED_TRACE(szId);
        EXPECT_TRUE(xCShaderGraph::GetResolvedFilePath(xCTStr<char>(szId)).IsEmpty());
        xCFile2dGraphNode oNode{xCTStr<char>(szId)};
        // A node made with a refused identifier simply has no plugs. The name "leaked" would show
        // up here if the file had been read.
        EXPECT_EQ(Plugs(oNode), "");
    }
    EXPECT_FALSE(oLog.GetLines().empty());
}

TEST_F(xFile2dGraphNodeTest, SettingTheIdentifierReloadsOnlyOnChange)
{
    Node("one", "// IN float a\n");
    Node("two", "// OUT float4 c\n");
    xCFile2dGraphNode oNode;
    EXPECT_EQ(Plugs(oNode), "");
    oNode.SetNodeFileId("one"_xs);
    EXPECT_EQ(Plugs(oNode), "in:float:a");
    // Keeping the address shows whether the plugs are rebuilt. Setting the same identifier must
    // leave the very same object in place, because connectors refer to plugs by pointer.
    xI2dGraphPlug* const pKept = oNode.m_vpInPlugs[0];
    oNode.SetNodeFileId("one"_xs);
    EXPECT_EQ(oNode.m_vpInPlugs[0], pKept);
    // A new identifier replaces the whole set. The old input disappears and is not marked as
    // obsolete, unlike when a stored node is loaded.
    oNode.SetNodeFileId("two"_xs);
    EXPECT_EQ(Plugs(oNode), "out:float4:c");
    EXPECT_EQ(std::string(oNode.Ui_GetFileId().Sz()), "two");
    xCColor const cWhite = oNode.GetDrawColor();
    // A node on a plain node file keeps the white of the base class. Blocks get a colour of their
    // own, as the test with "blk" shows.
    EXPECT_EQ(cWhite.m_fB + cWhite.m_fR, 2.0f);
}

TEST_F(xFile2dGraphNodeTest, LoadedNodesFollowTheFileAndMarkDroppedPlugsOnce)
{
    Node("f", "// IN float a\n// OUT float r\n// OUT float gone\n");
    xC2dGraph oGraph;
    xCFile2dGraphNode* const pNode = new xCFile2dGraphNode("f"_xs);
    oGraph.AddNode(*pNode, xCTStr<char>());
    xI2dGraphPlug& rOut = oGraph._AddPlugOut(*new xC2dGraphPlugFloat(), "result"_xs);
    // Index 1 is the output "gone", so this connector depends on a plug that the file is about to
    // lose.
    oGraph.AddConnector(*pNode->m_vpOutPlugs[1], rOut);

    // The file drops "gone" and gains an input "b" of another class.
    Node("f", "// IN float a\n// IN float3 b\n// OUT float r\n");
    std::string sStored;
    {
        // The file has already changed, but the node still holds its old plugs, and those are what
        // gets stored. Loading the text therefore has to reconcile it with a newer file.
        xCMemoryTextStream oFirst;
        ASSERT_TRUE(xISerializable::SaveContentToTextStream(oGraph, oFirst));
        sStored = oFirst.GetContent().Sz();
    }
    // The first pass loads the graph saved with the old plugs, the second loads what the first one
    // saved. The expectations are the same for both, so bringing the plugs in step must change
    // nothing the second time.
    for (int iLoad = 0; iLoad < 2; ++iLoad)
    {
        SCOPED_TRACE(iLoad);
        xC2dGraph oLoaded;
        xCMemoryTextStream oIn;
        // The text is passed as an argument and not as the format, so a percent sign in it is
        // copied as it stands.
        oIn.PrintF("%s", sStored.c_str());
        ASSERT_TRUE(xISerializable::LoadContentFromTextStream(oLoaded, oIn));
        ASSERT_EQ(oLoaded.GetNodes().GetCount(), 1u);
        xCFile2dGraphNode const* const pLoaded = dynamic_cast<xCFile2dGraphNode const*>(oLoaded.GetNodes()[0]);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(std::string(pLoaded->GetFileName().Sz()), Path("Res/ShaderNodes/f.shnode"));
        // The new input takes its place in the file's order. The dropped output stays behind the
        // declared ones with a suffix, and the connector still starts at it. A second load must
        // not turn the name into "gone_OBSOLETE__OBSOLETE_".
        EXPECT_EQ(Plugs(*pLoaded), "in:float:a in:float3:b out:float:r out:float:gone_OBSOLETE_");
        ASSERT_EQ(oLoaded.GetConnectors().GetCount(), 1u);
        // "gone" was stored at index 1 and is found there again, and the connector's pointer leads
        // to the loaded plug.
        EXPECT_EQ(oLoaded.GetConnectors()[0].m_pSource, pLoaded->m_vpOutPlugs[1]);
        // Saved as it is now: the next load keeps the suffix single.
        xCMemoryTextStream oAgain;
        ASSERT_TRUE(xISerializable::SaveContentToTextStream(oLoaded, oAgain));
        sStored = oAgain.GetContent().Sz();
    }
}

TEST_F(xFile2dGraphNodeTest, TextsReadWithoutAFile)
{
    xCFile2dGraphNode oNode;
    // The last line has no line end and still counts as a declaration.
    xShaderNodeFile::ReadPlugs("// IN float a\n// OUT float b"_xs, oNode);
    EXPECT_EQ(Plugs(oNode), "in:float:a out:float:b");
    // Braces are removed only around names of plugs the node has. It has "a" and "b" from the line
    // above, so "{b}={a}+{c};" becomes "b=a+{c};" and the unknown "{c}" stays as written.
    EXPECT_EQ(std::string(xShaderNodeFile::BuildBody("// IN float a\n{b}={a}+{c};"_xs, oNode).Sz()), "\tb=a+{c};\n");
    // A missing file gives no plugs and an empty body.
    EXPECT_FALSE(oNode.LoadPlugsFromFile(xCTStr<char>(Path("Res/ShaderNodes/none.shnode").c_str())));
    // The failed load has also removed the two plugs read earlier, so a node whose file is missing
    // does not keep stale ones.
    EXPECT_EQ(Plugs(oNode), "");
    xC2dGraphOutput oOutput;
    oNode.GenerateFromFile(xCTStr<char>(Path("none").c_str()), oOutput);
    EXPECT_TRUE(oOutput.m_sText.IsEmpty());
}

TEST_F(xFile2dGraphNodeTest, ABlockUsedAsANodeWritesItsInnerFunctionsFirst)
{
    // The node file has to exist before the block is built, because the connectors below index the
    // plugs that the constructor reads from it.
    Node("inc", "// IN float x\n// OUT float y\n{y} = {x} + 1.0;\n");
    {
        xCPixelShaderFxGraph oBlock;
        xI2dGraphPlug& rIn = oBlock._AddInPlug(*new xC2dGraphPlugFloat(), "a"_xs);
        xI2dGraphPlug& rOut = oBlock._AddPlugOut(*new xC2dGraphPlugFloat(), "r"_xs);
        xCFile2dGraphNode* const pInc = new xCFile2dGraphNode("inc"_xs);
        oBlock.AddNode(*pInc, xCTStr<char>());
        oBlock.AddConnector(rIn, *pInc->m_vpInPlugs[0]);
        oBlock.AddConnector(*pInc->m_vpOutPlugs[0], rOut);
        // Only the saved file lives on. The block itself ends with this scope, so what the outer
        // node knows of it comes from disk.
        Block("blk", oBlock);
    }
    xC2dGraph oGraph;
    xCFile2dGraphNode* const pNode = new xCFile2dGraphNode("blk"_xs);
    oGraph.AddNode(*pNode, xCTStr<char>());
    // The identifier now resolves to a ".sb.xt" file, so the node is a graph file and takes its
    // plugs from that graph's own inputs and outputs.
    EXPECT_TRUE(pNode->IsGraphFile());
    EXPECT_EQ(Plugs(*pNode), "in:float:a out:float:r");
    xCColor const cColor = pNode->GetDrawColor();
    EXPECT_FLOAT_EQ(cColor.m_fR, 0.9f);

    xC2dGraphOutput oOutput;
    oOutput.SetFormat(".gl.px"_xs);
    oGraph.Generate(oOutput);
    std::string const sText = oOutput.m_sText.Sz();
    std::size_t const uInner = sText.find("void Node1inc(in float x, out float y)\n{\n\ty = x + 1.0;\n}\n");
    std::size_t const uOuter = sText.find("void Node2blk(in float a, out float r)\n{\n");
    ASSERT_NE(uInner, std::string::npos) << sText;
    ASSERT_NE(uOuter, std::string::npos) << sText;
    // The inner function has to stand above the one that calls it, as GLSL requires a function to
    // be declared before its use. The numbers follow the same order: the inner node gets 1 and the
    // block 2.
    EXPECT_LT(uInner, uOuter);
    // The block's body calls the inner node on the node's own parameters.
    EXPECT_NE(sText.find("Node1inc(a, Node1inc_y);", uOuter), std::string::npos) << sText;
    // The search starts at the outer function, so a match in the inner one cannot satisfy it. The
    // inner result lands in Node1inc_y and is then converted to the type of the output "r".
    EXPECT_NE(sText.find("r = float(Node1inc_y);", uOuter), std::string::npos) << sText;

    // The block's file and the node file it uses, each once.
    xCTVector<xCResourceRef> voReferences;
    pNode->BuildResourceDependencies(voReferences);
    // The second call repeats the first on the same list. Entries already present must not be
    // added again, so the count stays at 2 and does not grow to 4.
    pNode->BuildResourceDependencies(voReferences);
    EXPECT_EQ(voReferences.GetCount(), 2u);
}

TEST_F(xFile2dGraphNodeTest, BlocksThatUseThemselvesAreOpenedOnce)
{
    // Made before the files exist: each node resolves its block on loading.
    BlockUsing("self", "self");
    // This pair forms a circle over two files, ping to pong and back, while "self" closes on
    // itself directly. A check against the immediate parent alone would miss the longer one.
    BlockUsing("ping", "pong");
    BlockUsing("pong", "ping");
    xCLogCapture oLog;
    for (char const* szId : {"self", "ping"})
    {
        SCOPED_TRACE(szId);
        xC2dGraph oGraph;
        xCFile2dGraphNode* const pNode = new xCFile2dGraphNode(xCTStr<char>(szId));
        oGraph.AddNode(*pNode, xCTStr<char>());
        // The outer block is still opened once and gives its input. Only the repeated opening
        // further in is refused.
        EXPECT_EQ(Plugs(*pNode), "in:float:a");
        xC2dGraphOutput oOutput;
        // Generating and collecting references both walk through the nested blocks, so each has to
        // come to an end on a circle. Some text must still be written for the outer node.
        oGraph.Generate(oOutput);
        xCTVector<xCResourceRef> voReferences;
        pNode->BuildResourceDependencies(voReferences);
        EXPECT_FALSE(oOutput.m_sText.IsEmpty());
    }
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find("uses itself", oLine));

    // A chain deeper than the limit stops at it.
    unsigned const uDepth = xCShaderGraph::c_uMaxOpenDepth + 4;
    for (unsigned i = 0; i < uDepth; ++i)
        BlockUsing("d" + std::to_string(i), "d" + std::to_string(i + 1));
    // Building the blocks may log messages of its own, as may the circles above. Clearing here
    // makes the search below see only what opening the chain reports.
    oLog.Clear();
    xC2dGraph oDeep;
    oDeep.AddNode(*new xCFile2dGraphNode("d0"_xs), xCTStr<char>());
    xC2dGraphOutput oOutput;
    oDeep.Generate(oOutput);
    EXPECT_TRUE(oLog.Find("graph files deep", oLine));
}

TEST_F(xFile2dGraphNodeTest, ADamagedGraphDropsConnectorsToPlugsNoNodeHolds)
{
    xCPixelShaderFxGraph oGraph;
    xI2dGraphPlug& rIn = oGraph._AddInPlug(*new xC2dGraphPlugFloat(), "u_a"_xs);
    xI2dGraphPlug& rOut = oGraph._AddPlugOut(*new xC2dGraphPlugFloat(), "outAlpha"_xs);
    // This node has no file, so its plugs are added by hand, and loading keeps them without
    // comparing them with a header.
    xCFile2dGraphNode* const pNode = new xCFile2dGraphNode();
    oGraph.AddNode(*pNode, "half"_xs);
    oGraph.AddConnector(rIn, pNode->_AddInPlug(*new xC2dGraphPlugFloat(), "x"_xs));
    oGraph.AddConnector(pNode->_AddPlugOut(*new xC2dGraphPlugFloat(), "y"_xs), rOut);
    xCMemoryTextStream oSaved;
    ASSERT_TRUE(xISerializable::SaveContentToTextStream(oGraph, oSaved));
    std::string sText = oSaved.GetContent().Sz();
    // The node's output list loses "y", which a connector still names: the
    // plug is read, held by no node, and must be neither kept nor used.
    std::size_t const uNodeOut = sText.rfind("u|Vector.Length=1", sText.find("m_sName=half"));
    ASSERT_NE(uNodeOut, std::string::npos) << sText;
    // Only the length of the quoted old text matters, because replace counts characters and does
    // not compare them. The reference number must have one digit. If the saved objects are
    // numbered differently and it grows to two, part of it is left behind.
    sText.replace(uNodeOut, std::strlen("u|Vector.Length=1\nVector[0]=&4"), "u|Vector.Length=0");

    xCLogCapture oLog;
    xCPixelShaderFxGraph oLoaded;
    xCMemoryTextStream oIn;
    oIn.PrintF("%s", sText.c_str());
    ASSERT_TRUE(xISerializable::LoadContentFromTextStream(oLoaded, oIn)) << sText;
    ASSERT_EQ(oLoaded.GetNodes().GetCount(), 1u);
    EXPECT_EQ(Plugs(*oLoaded.GetNodes()[0]), "in:float:x");
    // Two connectors were saved. The one from "u_a" to "x" survives, and the one from "y" to
    // "outAlpha" is dropped, since its source is on no node.
    ASSERT_EQ(oLoaded.GetConnectors().GetCount(), 1u);
    EXPECT_EQ(oLoaded.GetConnectors()[0].m_pDestination, oLoaded.GetNodes()[0]->m_vpInPlugs[0]);
    xSLogLine oLine;
    // The load as a whole succeeds, so the log line is what tells a user that a connector was
    // lost.
    EXPECT_TRUE(oLog.Find("no node of the graph has", oLine));
}
