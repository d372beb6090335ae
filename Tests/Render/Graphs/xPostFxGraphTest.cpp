// The post-effect and vertex shader graphs: their plugs and the text they write.
#include "Common/Render/Graphs/xPostFxGraph.h"
#include "Common/Render/Graphs/xVertexShaderFxGraph.h"
#include "Tests/Render/Graphs/x2dGraphFixture.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The entry point's signature up to the place where a user's own uniforms go. It ends there so
// that a test can put such a line between this string and c_szEntryLocals.
char const* const c_szEntryStart = "\n\nvoid main(\n\t\tfloat4 inTexCoord:TEXCOORD0\n\t\t, out float4 outColor:COLOR\n"
                                   "\t\t, uniform sampler2D xBackBuffer\n\t\t, uniform sampler2D xGlowBuffer\n"
                                   "\t\t, uniform sampler2D xZBuffer\n\t\t, uniform float2 xPixelSize\n";
// Closes the signature and gives the uniforms the names of the graph's built-in inputs, which the
// call after it passes on: xPixelSize, for instance, becomes inPixSize.
char const* const c_szEntryLocals = "\t)\n{\nfloat2 inUVs = inTexCoord.xy;\nfloat2 inPixSize = xPixelSize;\n"
                                    "sampler2D inTexture = xBackBuffer;\nsampler2D inBlurTexture = xGlowBuffer;\n"
                                    "sampler2D inZBuff = xZBuffer;\n";
} // namespace

TEST(xPostFxGraphTest, ANewEffectHasItsBuiltInPlugsAndAnEntryPointWithTheFourUniforms)
{
    // The tests in this file begin with this call, so they can run alone or in another order.
    xStartReflectionForTests();
    xCPostFxGraph oGraph;
    EXPECT_EQ(oGraph.m_sName, "PostFx"_xs);
    // In step with c_aszBuiltInNames: three textures, then the UVs and the pixel size. The
    // generated function takes its arguments in this same order.
    char const* const aszTypes[] = {"sampler2D", "sampler2D", "sampler2D", "float2", "float2"};
    ASSERT_EQ(oGraph.m_vpInPlugs.GetCount(), 5u);
    for (unsigned i = 0; i < 5; ++i)
    {
        EXPECT_STREQ(oGraph.m_vpInPlugs[i]->m_sName.Sz(), xCPostFxGraph::c_aszBuiltInNames[i]);
        EXPECT_STREQ(oGraph.m_vpInPlugs[i]->GetTypeName().Sz(), aszTypes[i]);
    }
    EXPECT_STREQ(oGraph.m_vpInPlugs[4]->GetDefaultValueAsString().Sz(), "float2(1.000000, 1.000000)");
    ASSERT_EQ(oGraph.m_vpOutPlugs.GetCount(), 1u);
    EXPECT_STREQ(oGraph.m_vpOutPlugs[0]->m_sName.Sz(), "outClr");

    xC2dGraphOutput oOutput;
    oGraph.Generate(oOutput);
    // The whole text is compared, white space included. The output has no wire, so the body
    // assigns its default, opaque white. The function's parameter is outClr, while the entry point
    // passes its own outColor.
    std::string const sExpected =
        std::string("void Node1PostFx(X_PARAM_TEX_DECLARE(inTexture), X_PARAM_TEX_DECLARE(inZBuff), "
                    "X_PARAM_TEX_DECLARE(inBlurTexture), in float2 inUVs, in float2 inPixSize, out float4 outClr)\n{\n"
                    "outClr = float4(1.000000, 1.000000, 1.000000, 1.000000);\n}\n") +
        c_szEntryStart + c_szEntryLocals +
        "Node1PostFx(inTexture, inZBuff, inBlurTexture, inUVs, inPixSize, outColor);\n}\n";
    EXPECT_EQ(std::string(oOutput.m_sText.Sz()), sExpected);
}

TEST(xPostFxGraphTest, UserInputsBecomeUniformsAndFollowTheBuiltInArguments)
{
    xStartReflectionForTests();
    xCPostFxGraph oGraph;
    xAddGraphIn<xC2dGraphPlugFloat>(oGraph, "u_gain");
    xC2dGraphOutput oOutput;
    oGraph.Generate(oOutput);
    std::string const sText(oOutput.m_sText.Sz());
    // The new uniform must stand after the built-in ones and before the closing bracket.
    EXPECT_NE(sText.find(std::string(c_szEntryStart) + "\t, uniform float u_gain\n" + c_szEntryLocals), std::string::npos);
    // In the call, u_gain follows the five built-in arguments and precedes the output.
    EXPECT_NE(sText.find("(inTexture, inZBuff, inBlurTexture, inUVs, inPixSize, u_gain, outColor);\n}\n"), std::string::npos);
}

TEST(xPostFxGraphTest, AnEffectWhoseBuiltInInputsMovedWritesNothing)
{
    xStartReflectionForTests();
    xCPostFxGraph oMoved;
    // Moving plug 3 down swaps inUVs and inPixSize. Both are float2 and there are still five
    // plugs, so neither a count nor a comparison of types would notice; the names have to be
    // checked in order.
    ASSERT_TRUE(oMoved.MovePlugDown(*oMoved.m_vpInPlugs[3]));
    xCPostFxGraph oShort;
    xI2dGraphPlug* const pRemoved = oShort.m_vpInPlugs[4];
    // Takes the plug out of the graph without freeing it, so the test deletes it. Four built-in
    // inputs remain.
    oShort._RemovePlug(*pRemoved);
    delete pRemoved;
    for (xCPostFxGraph const* pGraph : {&oMoved, &oShort})
    {
        xC2dGraphOutput oOutput;
        pGraph->Generate(oOutput);
        EXPECT_TRUE(oOutput.m_sText.IsEmpty());
    }
}

TEST(xPostFxGraphTest, AVertexShaderGraphIsNamedAndWritesNothing)
{
    xStartReflectionForTests();
    xCVertexShaderFxGraph oGraph;
    EXPECT_EQ(oGraph.m_sName, "MaterialVertexShader"_xs);
    EXPECT_TRUE(oGraph.m_vpInPlugs.IsEmpty() && oGraph.m_vpOutPlugs.IsEmpty());
    // With a node in the graph, the empty text below cannot be put down to an empty graph.
    xAddTestNode(oGraph, "A");
    xC2dGraphOutput oOutput;
    oGraph.Generate(oOutput);
    EXPECT_TRUE(oOutput.m_sText.IsEmpty());
}

TEST(xPostFxGraphTest, BothGraphsAreRegisteredUnderTheGraphAndStoredWithTheirPlugs)
{
    xStartReflectionForTests();
    struct xSRow
    {
        xUInt32 m_u32Id;
        char const* m_szName;
        unsigned m_uInPlugs;
    };
    // The counts are those of newly made objects: five built-in inputs for the effect, none for
    // the vertex shader graph.
    xSRow const aoRows[] = {{0x000016C4, "xCPostFxGraph", 5}, {0x0523152E, "xCVertexShaderFxGraph", 0}};
    for (xSRow const& rRow : aoRows)
    {
        xIMetaClass* const pClass = xCMetaClassLister::GrabInstance().FindMetaClass(rRow.m_u32Id);
        ASSERT_NE(pClass, nullptr) << rRow.m_szName;
        EXPECT_STREQ(pClass->GetName().Sz(), rRow.m_szName);
        EXPECT_EQ(pClass->GetSuperClass()->GetId(), 0x000016A8u);
        xISerializable* const pObject = static_cast<xISerializable*>(pClass->CreateObject());
        ASSERT_NE(pObject, nullptr) << rRow.m_szName;
        // Reading replaces the plugs the constructor made.
        xSTestRoundTrip const oCopies = xTestRoundTrip(*pObject);
        for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
        {
            // A dynamic_cast of a null pointer gives null, so the assertion below catches a copy
            // that could not be read as well as one of another class.
            xC2dGraph const* const pGraph = dynamic_cast<xC2dGraph*>(pCopy);
            ASSERT_NE(pGraph, nullptr) << rRow.m_szName;
            EXPECT_EQ(pGraph->GetClassId(), rRow.m_u32Id);
            // Had reading added to the constructor's plugs instead of replacing them, the effect
            // would come back with ten.
            EXPECT_EQ(pGraph->m_vpInPlugs.GetCount(), rRow.m_uInPlugs) << rRow.m_szName;
        }
        // The round trip leaves both copies to the caller, who destroys them together with the
        // original.
        xTestDestroyObjects({pObject, oCopies.m_pFromText, oCopies.m_pFromBinary});
    }
}
