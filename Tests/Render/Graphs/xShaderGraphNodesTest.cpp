// The built-in shader graph nodes: the function each writes from its
// constructed plugs, the colour product's macro, and nodes whose plugs were
// renamed or loaded.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Render/Graphs/xShaderGraphNodeInverse.h"
#include "Common/Render/Graphs/xShaderGraphNodes.h"
#include "Tests/Render/Graphs/x2dGraphFixture.h"
#include "Tests/Render/Graphs/xPixelShaderTemplateRoot.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Goes through the metaclass registry instead of naming a class, so a node comes back only when
// its id is registered. The result is null for an unknown id and also when the created object is
// not a shader graph node. The caller destroys the node.
xI2dShaderGraphNode* CreateNode(xUInt32 id)
{
    xIMetaClass const* const pClass = xCMetaClassLister::GrabInstance().TryFindMetaClass(id);
    return pClass ? dynamic_cast<xI2dShaderGraphNode*>(static_cast<xISerializable*>(pClass->CreateObject())) : nullptr;
}

// Generates one node on its own into a fresh output, which is why the expected texts start with
// Node1. Functions that share one output, as in the graph test below, are numbered 1, 2, 3. The
// node's name follows the number, so a node named "inverse" gives Node1inverse.
std::string Function(xI2dGraphNode const& node)
{
    xC2dGraphOutput oOutput;
    node.Generate(oOutput);
    return oOutput.m_sText.Sz();
}
} // namespace

TEST(xShaderGraphNodesTest, EachNodeWritesItsFunctionFromItsConstructedPlugs)
{
    xStartReflectionForTests();
    struct xSRow
    {
        xUInt32 m_u32Id;
        char const* m_szName;
        char const* m_szParameters;
        // Holds the line break that ends the body as well, because one node writes its body
        // without one.
        char const* m_szBody;
    };
    // The first row has no final newline, so its closing brace follows directly as "R = A;}". The
    // two depth rows share one formula: A = 1 gives -1000 / (4999.9 - 5000.1) = 5000, and A = -1
    // gives -1000 / -10000 = 0.1.
    xSRow const aRows[] = {
        {0x16C6, "xCShaderGraphNodeFloatConstant", "in float A, out float R", "R = A;"},
        {0x16C8, "xCShaderGraphNodeFloatClamp", "in float A, in float inMin, in float inMax, out float R",
         "R = clamp(A, inMin, inMax);\n"},
        {0x16C9, "xCShaderGraphNodeFloatZBuff", "in float A, out float R",
         "R = (-2.0*5000.0*0.1 / (A * (5000.0-0.1) - (5000.0+0.1)));\n"},
        {0x16E7, "xCShaderGraphNodeSinFloat", "in float A, in float inFreq, in float inMin, in float inMax, out float R",
         "R = inMin + (inMax-inMin) * sin(A * inFreq);\n"},
        {0x05137C82, "xCShaderGraphNodeIfFloatLower",
         "in float A, in float inTestVal, in float inIfLower, in float inIfUpper, out float R",
         "R = (A < inTestVal) ? inIfLower : inIfUpper;\n"},
        {0x16E8, "xCShaderGraphNodeMultiplyFloat", "in float A, in float B, out float R", "R = A * B;\n"},
        {0x16EE, "xCShaderGraphNodeAddFloat", "in float A, in float B, out float R", "R = A + B;\n"},
        {0x16F0, "xCShaderGraphNodeSubFloat", "in float A, in float B, out float R", "R = A - B;\n"},
        {0x16E9, "xCShaderGraphNodeMultiplyFloat2", "in float2 A, in float2 B, out float2 R", "R = A * B;\n"},
        {0x16ED, "xCShaderGraphNodeAddFloat2", "in float2 A, in float2 B, out float2 R", "R = A + B;\n"},
        {0x16EA, "xCShaderGraphNodeRotateFloat2", "in float2 A, in float angle, in float2 center, out float2 R",
         "R = float2(center.x + cos(angle) * (A.x-center.x) - sin(angle) * (A.y-center.y) , "
         "center.y + sin(angle) * (A.x-center.x) + cos(angle) * (A.y-center.y));\n"},
        {0x16EC, "xCShaderGraphNodeZoomFloat2", "in float2 A, in float factor, in float2 center, out float2 R",
         "R = float2(center.x + (A.x-center.x) * factor, center.y + (A.y-center.y) * factor);\n"},
        {0x16CB, "xCShaderGraphNodeContrast", "in float4 A, in float inPower, out float4 R",
         "R = pow(A, float4(inPower, inPower, inPower, inPower));\n"},
        {0x16CD, "xCShaderGraphNodeBlackWhite", "in float4 A, in float inBias, out float4 R",
         "R = length(A.xyz)>(inBias) ? float4(1,1,1,1) : float4(0,0,0,1);\n"},
        {0x16F4, "xCShaderGraphNodeAddColor", "in float4 A, in float4 B, in float amount, out float4 R",
         "R = A + B * amount;\n"},
        {0x16F2, "xCShaderGraphNodeMixColor", "in float4 A, in float4 B, in float amount, out float4 R",
         "R = lerp(A, B, amount);\n"},
        {0x16D2, "xCShaderGraphNodeTexPixel", "X_PARAM_TEX_DECLARE(inTexture), in float2 inUVs, out float4 outClr",
         "outClr = tex2D(inTexture, inUVs);\n"},
        {0x16D3, "xCShaderGraphNodeZTexPixel",
         "X_PARAM_TEX_DECLARE(inZBuff), in float2 inUVs, in float2 inUvOffset, out float outClr",
         "outClr = (-2.0*5000.0*0.1 / (tex2D(inZBuff, inUVs + inUvOffset).x * (5000.0-0.1) - (5000.0+0.1)));\n"},
        {0x051D1571, "xCShaderGraphNodeSphericalUv", "in float3 WorldPos, in float3 WorldNormal, out float2 R",
         "float3 u = normalize(viewPos - WorldPos.xyz);float3 n = normalize( WorldNormal );\n"
         "float3 r = reflect( u, n );float m = 2.0 * sqrt( r.x*r.x + r.y*r.y + (r.z+1.0)*(r.z+1.0) );\n"
         "R.x = r.x/m + 0.5;\nR.y = r.y/m + 0.5;\n"},
        {0x16E2, "xCShaderGraphNodeColor_RGBA", "in float4 Clr, out float R, out float G, out float B, out float A",
         "R = Clr.x;\nG = Clr.y;\nB = Clr.z;\nA = Clr.w;\n"},
        {0x16E3, "xCShaderGraphNodeRGBA_Color", "in float R, in float G, in float B, in float A, out float4 Clr",
         "Clr = float4(R, G, B, A);\n"},
        {0x16DF, "xCShaderGraphNodeFloat3_XYZ", "in float3 In, out float X, out float Y, out float Z",
         "X = In.x;\nY = In.y;\nZ = In.z;\n"},
        {0x16E4, "xCShaderGraphNodeXYZ_Float3", "in float X, in float Y, in float Z, out float3 Out",
         "Out = float3(X, Y, Z);\n"},
        {0x16E0, "xCShaderGraphNodeFloat2_XY", "in float2 In, out float X, out float Y", "X = In.x;\nY = In.y;\n"},
        {0x16E5, "xCShaderGraphNodeXY_Float2", "in float X, in float Y, out float2 Out", "Out = float2(X, Y);\n"},
    };
    for (xSRow const& rRow : aRows)
    {
        xI2dShaderGraphNode* const pNode = CreateNode(rRow.m_u32Id);
        // Stops the test here, since every check below dereferences the node. The row's name tells
        // which id failed.
        ASSERT_NE(pNode, nullptr) << rRow.m_szName;
        // Ties the id to the class, so two ids that were swapped show up even if both are
        // registered.
        EXPECT_STREQ(pNode->GetMetaClass()->GetName().Sz(), rRow.m_szName);
        // The empty name is the reason the expected function is plain "Node1(" with nothing
        // between the number and the bracket.
        EXPECT_TRUE(pNode->m_sName.IsEmpty());
        EXPECT_EQ(pNode->m_v2Size.m_fX, 160.0f);
        EXPECT_EQ(pNode->m_v2Size.m_fY, 100.0f);
        // Walks both lists with the same checks; the address of the list tells which direction its
        // plugs must report.
        for (xCTVector<xI2dGraphPlug*> const* pList : {&pNode->m_vpInPlugs, &pNode->m_vpOutPlugs})
            for (xI2dGraphPlug const* pPlug : *pList)
            {
                EXPECT_EQ(pPlug->GetNode(), pNode) << rRow.m_szName;
                // The right-hand side is true only while the input list is walked, so an output
                // plug must answer false.
                EXPECT_EQ(pPlug->IsInput(), pList == &pNode->m_vpInPlugs) << rRow.m_szName;
                EXPECT_TRUE(pPlug->m_sComment.IsEmpty()) << rRow.m_szName;
            }
        // For 0x16E8 this builds "void Node1(in float A, in float B, out float R)", then the body
        // "R = A * B;" between braces. The whole text is compared, so plug order, types and line
        // breaks all count.
        EXPECT_EQ(Function(*pNode), std::string("void Node1(") + rRow.m_szParameters + ")\n{\n" + rRow.m_szBody + "}\n")
            << rRow.m_szName;
        xTestDestroyObjects({pNode});
    }
}

TEST(xShaderGraphNodesTest, PlugsStartAtTheirTypesDefaults)
{
    xStartReflectionForTests();
    xCShaderGraphNodeMixColor oMix;
    // Input plugs follow the order of the parameters, A, B, amount: index 0 is a float4, which
    // starts at ones, and index 2 is a float, which starts at zero.
    EXPECT_STREQ(oMix.m_vpInPlugs[0]->GetDefaultValueAsString().Sz(), "float4(1.000000, 1.000000, 1.000000, 1.000000)");
    EXPECT_STREQ(oMix.m_vpInPlugs[2]->GetDefaultValueAsString().Sz(), "0.000000");
    xCShaderGraphNodeRotateFloat2 oRotate;
    // Index 2 is the centre, after A and the angle. Unlike the colour plug, the float2 and float3
    // plugs start at zeros.
    EXPECT_STREQ(oRotate.m_vpInPlugs[2]->GetDefaultValueAsString().Sz(), "float2(0.000000, 0.000000)");
    xCShaderGraphNodeSphericalUv oSphere;
    EXPECT_STREQ(oSphere.m_vpInPlugs[0]->GetDefaultValueAsString().Sz(), "float3(0.000000, 0.000000, 0.000000)");
    // The depth read has a float result under the colour read's name.
    xCShaderGraphNodeZTexPixel oDepth;
    EXPECT_STREQ(oDepth.m_vpOutPlugs[0]->m_sName.Sz(), "outClr");
    EXPECT_STREQ(oDepth.m_vpOutPlugs[0]->GetTypeName().Sz(), "float");
}

TEST(xShaderGraphNodesTest, InAGraphTheColourProductIsAMacroAndTheConstantEndsWithoutNewline)
{
    xStartReflectionForTests();
    xC2dGraph oGraph;
    oGraph.m_sName = "G";
    // The graph's own outputs are added first; they become the out parameters of the last
    // function, in this order.
    xI2dGraphPlug& rColor = xAddGraphOut<xC2dGraphPlugColor>(oGraph, "outColor");
    xI2dGraphPlug& rAlpha = xAddGraphOut<xC2dGraphPlugFloat>(oGraph, "outAlpha");
    xCShaderGraphNodeMultiplyColor* const pProduct = new xCShaderGraphNodeMultiplyColor();
    // The name given here goes into the generated identifiers: "Mul" as the first node written
    // becomes Node1Mul, and its result variable Node1Mul_R.
    oGraph.AddNode(*pProduct, "Mul"_xs);
    xCShaderGraphNodeFloatConstant* const pConstant = new xCShaderGraphNodeFloatConstant();
    oGraph.AddNode(*pConstant, "K"_xs);
    // The cast relies on the constant's only input being a float plug. The value is not written
    // into the node's function but passed at the call, as float(0.500000).
    static_cast<xC2dGraphPlugFloat*>(pConstant->m_vpInPlugs[0])->m_tDefaultValue = 0.5f;
    // The connection shows up at the end of the graph's function as "outColor =
    // float4(Node1Mul_R);". The product's inputs stay unconnected, so the call passes their
    // default, four ones.
    oGraph.AddConnector(*pProduct->m_vpOutPlugs[0], rColor);
    oGraph.AddConnector(*pConstant->m_vpOutPlugs[0], rAlpha);
    xC2dGraphOutput oOutput;
    oOutput.SetFormat(".gl.px"_xs);
    oGraph.Generate(oOutput);
    // The node definitions come first and the graph's function last, as Node3G, since it calls the
    // other two. Inside it each node gets a result variable and a call, and the outputs are
    // assigned once all calls are written.
    EXPECT_EQ(std::string(oOutput.m_sText.Sz()),
              "#define Node1Mul(c1, c2, r) r = c1 * c2;\n\n"
              "void Node2K(in float A, out float R)\n{\nR = A;}\n\n"
              "void Node3G(out float4 outColor, out float outAlpha)\n{\n"
              "float4 Node1Mul_R;\n"
              "Node1Mul(float4(float4(1.000000, 1.000000, 1.000000, 1.000000)), "
              "float4(float4(1.000000, 1.000000, 1.000000, 1.000000)), Node1Mul_R);\n\n"
              "float Node2K_R;\nNode2K(float(0.500000), Node2K_R);\n\n"
              "outColor = float4(Node1Mul_R);\noutAlpha = float(Node2K_R);\n}\n");
}

TEST(xShaderGraphNodesTest, RenamedAndLoadedPlugsWriteTheirOwnNames)
{
    xStartReflectionForTests();
    xCShaderGraphNodeSinFloat oSin;
    // Index 1 is the frequency. The new name must reach the body too, or the function would use a
    // parameter it does not declare.
    oSin.m_vpInPlugs[1]->m_sName = "u_speed";
    EXPECT_NE(Function(oSin).find("R = inMin + (inMax-inMin) * sin(A * u_speed);\n"), std::string::npos);

    // Stored plugs replace the constructed ones; a plug the node no longer
    // has is written under its constructed name.
    xCShaderGraphNodeAddFloat oStored;
    oStored.m_vpInPlugs[0]->m_sName = "u_left";
    // Kept in a local because the list no longer holds the plug after the removal. _RemovePlug
    // only detaches it, so the delete that follows is still needed.
    xI2dGraphPlug* const pDropped = oStored.m_vpInPlugs[1];
    oStored._RemovePlug(*pDropped);
    delete pDropped;
    xSTestRoundTrip const oCopies = xTestRoundTrip(oStored);
    // Both copies must exist before the loop casts and reads them.
    ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        xCShaderGraphNodeAddFloat const* const pNode = dynamic_cast<xCShaderGraphNodeAddFloat*>(pCopy);
        ASSERT_NE(pNode, nullptr);
        // The constructor makes two inputs, A and B. Loading has to replace them: keeping them
        // would leave two plugs, and appending the stored one would make three.
        ASSERT_EQ(pNode->m_vpInPlugs.GetCount(), 1u);
        // The signature lists only the plug that was stored, while the body falls back to the
        // constructed name B for the second operand.
        EXPECT_EQ(Function(*pNode), "void Node1(in float u_left, out float R)\n{\nR = u_left + B;\n}\n");
    }
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}

namespace
{
class xShaderGraphInverseTest : public xCTestFolder
{
protected:
    // The base class goes first because the template root is started in its folder, m_sRoot.
    // Reflection and the root must both be ready before a test constructs a node.
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        xStartPixelShaderTemplateRoot(m_sRoot);
    }
    // Undoes SetUp in reverse: the archive manager is shut down before the base class ends the
    // folder that was its root.
    void TearDown() override
    {
        g_oArchiveManager.ShutDown();
        xCTestFolder::TearDown();
    }
};
} // namespace

TEST_F(xShaderGraphInverseTest, TheInverseTakesItsPlugsAndBodyFromTheShippedNodeFile)
{
    // No load call follows, so the constructor alone has to fill in the name, the plugs and the
    // body.
    xCShaderGraphNodeInverse oNode;
    EXPECT_EQ(oNode.m_sName, "inverse"_xs);
    EXPECT_EQ(oNode.Ui_GetFileId(), "inverse"_xs);
    EXPECT_FALSE(oNode.IsGraphFile());
    // Only the colour is inverted and alpha passes through: (0.25, 1, 0, 0.5) becomes (0.75, 0, 1,
    // 0.5). The tab before R belongs to the expected body.
    std::string const sFunction = "void Node1inverse(in float4 A, out float4 R)\n{\n"
                                  "\tR = float4(1.0 - A.x, 1.0 - A.y, 1.0 - A.z, A.w);\n}\n";
    EXPECT_EQ(Function(oNode), sFunction);
    // Stored as a plain node: the copies are inverses with the same plugs.
    xSTestRoundTrip const oCopies = xTestRoundTrip(oNode);
    ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        // The cast checks that the stored class was kept; a copy of some other node class would
        // give null.
        xCShaderGraphNodeInverse const* const pNode = dynamic_cast<xCShaderGraphNodeInverse*>(pCopy);
        ASSERT_NE(pNode, nullptr);
        EXPECT_EQ(Function(*pNode), sFunction);
    }
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}
