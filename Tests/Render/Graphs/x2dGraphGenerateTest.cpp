// Graph code generation: one table of small graphs and the exact text each
// writes, for the three formats; cycles and direct wires.
#include "Tests/Render/Graphs/x2dGraphFixture.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
struct xSCase
{
    char const* m_szName;
    std::function<void(xC2dGraph&)> m_fBuild;
    char const* m_szFormat; // null: no format
    bool m_bConnectedInputsOnly;
    char const* m_szExpected;
};

xCTString<char> Generated(xSCase const& c)
{
    xC2dGraph oGraph;
    // The name ends up in the graph's own function: after four nodes it is Node5G, with no nodes
    // Node1G.
    oGraph.m_sName = "G";
    c.m_fBuild(oGraph);
    xC2dGraphOutput oOutput;
    if (c.m_szFormat)
        oOutput.SetFormat(xCTStr<char>(c.m_szFormat));
    oOutput.m_bConnectedInputsOnly = c.m_bConnectedInputsOnly;
    oGraph.Generate(oOutput);
    // Generate must take its graph pointer out of the output again, since oGraph ends with this
    // function.
    EXPECT_EQ(oOutput.m_pGraph, nullptr);
    return oOutput.m_sText;
}

// A feeds B and C, which feed the two outputs; D is reached by nothing.
void BuildFanOut(xC2dGraph& graph)
{
    xI2dGraphPlug& rOut1 = xAddGraphOut<xC2dGraphPlugFloat>(graph, "out1");
    xI2dGraphPlug& rOut2 = xAddGraphOut<xC2dGraphPlugFloat>(graph, "out2");
    // Users are added first: B, C, A, D are numbered 1 to 4 in this order and their functions are
    // written in it, while the calls have to bring A ahead of B and C.
    xCTestShaderNode& rB = xAddTestNode(graph, "B");
    xCTestShaderNode& rC = xAddTestNode(graph, "C");
    xCTestShaderNode& rA = xAddTestNode(graph, "A");
    xCTestShaderNode& rD = xAddTestNode(graph, "D");
    xI2dGraphPlug& rAOut = rA.Out<xC2dGraphPlugFloat>("o");
    // One plug with two connectors; both users then read the single variable Node3A_o.
    graph.AddConnector(rAOut, rB.In<xC2dGraphPlugFloat>("i"));
    graph.AddConnector(rAOut, rC.In<xC2dGraphPlugFloat>("i"));
    graph.AddConnector(rB.Out<xC2dGraphPlugFloat>("o"), rOut1);
    graph.AddConnector(rC.Out<xC2dGraphPlugFloat>("o"), rOut2);
    // A result with no connector. D still gets a function, Node4D, but no call in the graph's
    // body.
    rD.Out<xC2dGraphPlugFloat>("o");
}

// A float3 result into a float4 input, an unconnected float and texture.
void BuildConversions(xC2dGraph& graph)
{
    xI2dGraphPlug& rOut = xAddGraphOut<xC2dGraphPlugColor>(graph, "outColor");
    xCTestShaderNode& rA = xAddTestNode(graph, "A");
    xCTestShaderNode& rB = xAddTestNode(graph, "B");
    xI2dGraphPlug& rAOut = rA.Out<xC2dGraphPlugFloat3>("v");
    // A three-part value into a four-part input; by format the table shows it as float4(Node1A_v),
    // as (float4)(Node1A_v) or left bare.
    graph.AddConnector(rAOut, rB.In<xC2dGraphPlugColor>("c"));
    // Plug order sets parameter order: c, f, t. The unwired f is passed as its default 0.000000
    // and the unwired texture as sampler2D().
    rB.In<xC2dGraphPlugFloat>("f");
    rB.In<xCShaderGraphPlugTexture>("t");
    graph.AddConnector(rB.Out<xC2dGraphPlugColor>("o"), rOut);
}

// Graph inputs: a texture wired to a node, one input that nothing uses.
void BuildGraphInputs(xC2dGraph& graph)
{
    xI2dGraphPlug& rTex = xAddGraphIn<xCShaderGraphPlugTexture>(graph, "u_tex");
    xAddGraphIn<xC2dGraphPlugFloat>(graph, "u_unused");
    xI2dGraphPlug& rOut = xAddGraphOut<xC2dGraphPlugColor>(graph, "outColor");
    xCTestShaderNode& rA = xAddTestNode(graph, "A");
    xI2dGraphPlug& rSampler = rA.In<xCShaderGraphPlugTexture>("s");
    // Unwired as well, but a node's input: it keeps its place and gets a default even with
    // connected inputs only, since the call must match the node's function.
    rA.In<xC2dGraphPlugFloat>("k");
    graph.AddConnector(rTex, rSampler);
    graph.AddConnector(rA.Out<xC2dGraphPlugColor>("o"), rOut);
}

// A graph input wired straight to an output.
void BuildDirectWire(xC2dGraph& graph)
{
    xI2dGraphPlug& rIn = xAddGraphIn<xC2dGraphPlugFloat3>(graph, "inNormal");
    xI2dGraphPlug& rOut = xAddGraphOut<xC2dGraphPlugColor>(graph, "outColor");
    // With no node in between, the output is assigned from the parameter's name and no variable is
    // declared.
    graph.AddConnector(rIn, rOut);
}
} // namespace

TEST(x2dGraphGenerateTest, GraphsWriteTheirNodesAndTheirOwnFunction)
{
    xStartReflectionForTests();
    // In these texts the node functions come first, in the order the nodes were added, and the
    // graph's function last. In its body a node's result is declared as a variable named from the
    // node's function and the plug, such as Node1A_v, then passed as the out argument of the call.
    // Format .gl.px writes constructor calls, .hlsl.px casts, and no format leaves the values
    // unconverted.
    xSCase const aCases[] = {
        {"no node: outputs take their defaults",
         [](xC2dGraph& rGraph) {
             xAddGraphOut<xC2dGraphPlugColor>(rGraph, "outColor");
             xAddGraphOut<xC2dGraphPlugFloat>(rGraph, "outAlpha");
         },
         ".gl.px", false,
         "void Node1G(out float4 outColor, out float outAlpha)\n{\n"
         "outColor = float4(1.000000, 1.000000, 1.000000, 1.000000);\noutAlpha = 0.000000;\n}\n"},
        {"a shared result is computed once, before both users; an unreached node is not called", BuildFanOut, nullptr,
         false,
         "void Node1B(in float i, out float o)\n{\n\t// body\n}\n\n"
         "void Node2C(in float i, out float o)\n{\n\t// body\n}\n\n"
         "void Node3A(out float o)\n{\n\t// body\n}\n\n"
         "void Node4D(out float o)\n{\n\t// body\n}\n\n"
         "void Node5G(out float out1, out float out2)\n{\n"
         "float Node3A_o;\nNode3A(Node3A_o);\n\n"
         "float Node1B_o;\nNode1B(Node3A_o, Node1B_o);\n\n"
         "float Node2C_o;\nNode2C(Node3A_o, Node2C_o);\n\n"
         "out1 = Node1B_o;\nout2 = Node2C_o;\n}\n"},
        {"constructor calls in format 2", BuildConversions, ".gl.px", false,
         "void Node1A(out float3 v)\n{\n\t// body\n}\n\n"
         "void Node2B(in float4 c, in float f, X_PARAM_TEX_DECLARE(t), out float4 o)\n{\n\t// body\n}\n\n"
         "void Node3G(out float4 outColor)\n{\n"
         "float3 Node1A_v;\nNode1A(Node1A_v);\n\n"
         "float4 Node2B_o;\nNode2B(float4(Node1A_v), float(0.000000), sampler2D(sampler2D()), Node2B_o);\n\n"
         "outColor = float4(Node2B_o);\n}\n"},
        {"casts in format 1", BuildConversions, ".hlsl.px", false,
         "void Node1A(out float3 v)\n{\n\t// body\n}\n\n"
         "void Node2B(in float4 c, in float f, X_PARAM_TEX_DECLARE(t), out float4 o)\n{\n\t// body\n}\n\n"
         "void Node3G(out float4 outColor)\n{\n"
         "float3 Node1A_v;\nNode1A(Node1A_v);\n\n"
         "float4 Node2B_o;\nNode2B((float4)(Node1A_v), (float)(0.000000), (sampler2D)(sampler2D()), Node2B_o);\n\n"
         "outColor = (float4)(Node2B_o);\n}\n"},
        {"values as they are without a format", BuildConversions, nullptr, false,
         "void Node1A(out float3 v)\n{\n\t// body\n}\n\n"
         "void Node2B(in float4 c, in float f, X_PARAM_TEX_DECLARE(t), out float4 o)\n{\n\t// body\n}\n\n"
         "void Node3G(out float4 outColor)\n{\n"
         "float3 Node1A_v;\nNode1A(Node1A_v);\n\n"
         "float4 Node2B_o;\nNode2B(Node1A_v, 0.000000, sampler2D(), Node2B_o);\n\n"
         "outColor = Node2B_o;\n}\n"},
        {"a graph texture input goes through X_PARAM_TEX; every input is listed", BuildGraphInputs, ".gl.px", false,
         "void Node1A(X_PARAM_TEX_DECLARE(s), in float k, out float4 o)\n{\n\t// body\n}\n\n"
         "void Node2G(X_PARAM_TEX_DECLARE(u_tex), in float u_unused, out float4 outColor)\n{\n"
         "float4 Node1A_o;\nNode1A(X_PARAM_TEX(u_tex), float(0.000000), Node1A_o);\n\n"
         "outColor = float4(Node1A_o);\n}\n"},
        {"connected inputs only: the graph's signature drops an unused input, nodes keep theirs", BuildGraphInputs,
         ".gl.px", true,
         "void Node1A(X_PARAM_TEX_DECLARE(s), in float k, out float4 o)\n{\n\t// body\n}\n\n"
         "void Node2G(X_PARAM_TEX_DECLARE(u_tex), out float4 outColor)\n{\n"
         "float4 Node1A_o;\nNode1A(X_PARAM_TEX(u_tex), float(0.000000), Node1A_o);\n\n"
         "outColor = float4(Node1A_o);\n}\n"},
        {"an input wired to an output is assigned by name, converted", BuildDirectWire, ".gl.px", false,
         "void Node1G(in float3 inNormal, out float4 outColor)\n{\noutColor = float4(inNormal);\n}\n"},
    };
    // An expectation, not an assertion, so that the remaining rows still run after a mismatch; the
    // row's name tells which one failed.
    for (xSCase const& c : aCases)
        EXPECT_STREQ(Generated(c).Sz(), c.m_szExpected) << c.m_szName;
}

TEST(x2dGraphGenerateTest, DeepChainsComeOutInDependencyOrder)
{
    xStartReflectionForTests();
    // Added last-first, so every pass has to move the sources ahead.
    xC2dGraph oGraph;
    xI2dGraphPlug& rOut = xAddGraphOut<xC2dGraphPlugFloat>(oGraph, "out");
    // Indexed by letter, A at 0 to F at 5, whatever the order of adding.
    xCTestShaderNode* apNodes[6] = {};
    for (int i = 5; i >= 0; --i)
    {
        char acName[2] = {char('A' + i), 0};
        apNodes[i] = &xAddTestNode(oGraph, acName);
        apNodes[i]->Out<xC2dGraphPlugFloat>("o");
        apNodes[i]->In<xC2dGraphPlugFloat>("x");
        apNodes[i]->In<xC2dGraphPlugFloat>("y");
    }
    // E uses A and D; D uses B and C; F uses E and A; C uses B.
    auto Wire = [&](int from, int to, int input) {
        // Takes letter indices, and 0 for x or 1 for y: Wire(3, 4, 1) leads D's result to E's y.
        oGraph.AddConnector(*apNodes[from]->m_vpOutPlugs[0], *apNodes[to]->m_vpInPlugs[unsigned(input)]);
    };
    Wire(0, 4, 0);
    Wire(3, 4, 1);
    Wire(1, 3, 0);
    Wire(2, 3, 1);
    Wire(4, 5, 0);
    Wire(0, 5, 1);
    Wire(1, 2, 0);
    // F depends on the other five directly or through others, so this one connector makes all six
    // nodes reachable; unreached nodes get no call.
    oGraph.AddConnector(*apNodes[5]->m_vpOutPlugs[0], rOut);
    xC2dGraphOutput oOutput;
    oGraph.Generate(oOutput);
    xCTStr<char> const sText = oOutput.m_sText;
    std::string const sAll(sText.Sz());
    // The graph's function is written last, so the last opening brace starts its body. Searching
    // from there skips the node definitions, which hold the same names.
    std::string const sBody = sAll.substr(sAll.rfind("{\n"));
    auto CallAt = [&](int node) {
        // The bracket tells the call from the result variable: Node6A( matches, Node6A_o does not.
        std::string sCall = std::string(oOutput.GetUid(*apNodes[node]).Sz()) + "(";
        return sBody.find(sCall);
    };
    // Comes before the comparisons: a missing call gives npos, the largest value, and would pass
    // as the right side of EXPECT_LT.
    for (int i = 0; i < 6; ++i)
        ASSERT_NE(CallAt(i), std::string::npos) << i;
    // One check for each wire between nodes, and no fixed text: A may stand anywhere before E,
    // while B, C, D, E, F have a single order.
    EXPECT_LT(CallAt(0), CallAt(4));
    EXPECT_LT(CallAt(3), CallAt(4));
    EXPECT_LT(CallAt(1), CallAt(3));
    EXPECT_LT(CallAt(2), CallAt(3));
    EXPECT_LT(CallAt(1), CallAt(2));
    EXPECT_LT(CallAt(4), CallAt(5));
    EXPECT_LT(CallAt(0), CallAt(5));
}

TEST(x2dGraphGenerateTest, ACycleWritesNothing)
{
    xStartReflectionForTests();
    xC2dGraph oGraph;
    xI2dGraphPlug& rOut = xAddGraphOut<xC2dGraphPlugFloat>(oGraph, "out");
    xCTestShaderNode& rA = xAddTestNode(oGraph, "A");
    xCTestShaderNode& rB = xAddTestNode(oGraph, "B");
    oGraph.AddConnector(rA.Out<xC2dGraphPlugFloat>("o"), rB.In<xC2dGraphPlugFloat>("i"));
    oGraph.AddConnector(rB.Out<xC2dGraphPlugFloat>("o"), rA.In<xC2dGraphPlugFloat>("i"));
    // Takes B's existing plug by index, since Out would add another. This wire makes the cycle
    // reachable from the graph's output.
    oGraph.AddConnector(*rB.m_vpOutPlugs[0], rOut);
    xC2dGraphOutput oOutput;
    oGraph.Generate(oOutput);
    // The node functions are held back too, not just the graph's own.
    EXPECT_TRUE(oOutput.m_sText.IsEmpty());
    // The body alone refuses as well.
    oGraph.GenerateInner(oOutput);
    EXPECT_TRUE(oOutput.m_sText.IsEmpty());
}

TEST(x2dGraphGenerateTest, UnconnectedTextureInputsAreListedOnTheOutput)
{
    xStartReflectionForTests();
    xC2dGraph oGraph;
    BuildConversions(oGraph);
    xC2dGraphOutput oOutput;
    oOutput.SetFormat(".gl.px"_xs);
    oGraph.Generate(oOutput);
    // BuildConversions adds A, then B, so index 1 is B.
    xI2dGraphNode const& rB = *oGraph.GetNodes()[1];
    // Of B's three inputs c is wired and f is a plain float, so t remains.
    ASSERT_EQ(oOutput.m_vpUnconnectedTextures.GetCount(), 1u);
    // The list holds pointers to the graph's own plugs, so oGraph has to live as long as the list
    // is used.
    EXPECT_EQ(oOutput.m_vpUnconnectedTextures[0], rB.FindInPlugByName("t"_xs));

    // Fed by a graph input, the texture is listed no more.
    xC2dGraph oFed;
    BuildGraphInputs(oFed);
    xC2dGraphOutput oFedOutput;
    oFed.Generate(oFedOutput);
    // Node input s is wired to u_tex, and the unwired k is no texture.
    EXPECT_TRUE(oFedOutput.m_vpUnconnectedTextures.IsEmpty());
}
