// Graph plugs: the identity, texts and defaults of each plug class, renaming,
// and where plugs sit on their node.
#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Tests/Render/Graphs/x2dGraphFixture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

namespace
{
// Channels are compared with exact float equality and no tolerance. That suits the use below,
// where a plug's colour is expected to be the very constant named in its row.
bool SameColor(xCColor const& a, xCColor const& b)
{
    return a.m_fR == b.m_fR && a.m_fG == b.m_fG && a.m_fB == b.m_fB && a.m_fA == b.m_fA;
}
} // namespace

TEST(x2dGraphPlugTest, EachPlugClassHasItsTypeDefaultTextColourAndLabel)
{
    xStartReflectionForTests();
    struct xSCase
    {
        xUInt32 m_u32Id;
        char const* m_szName;
        char const* m_szType;
        char const* m_szDefault; // the default value's text: white, identity, false
        xCColor m_cColor;
        xUInt32 m_u32ValueId; // 0: no value
        char const* m_szLabel;
    };
    // Each row is one full set of expectations, read by a single loop. The two texture rows carry
    // 0 as value id, so the attribute checks are skipped for them, yet their default text is still
    // compared. A new plug class needs one row here and no new code.
    xSCase const aCases[] = {
        {0x000016A3, "xC2dGraphPlugFloat", "float", "0.000000", xColors::DarkBlue, 85234634, "Float plug"},
        {0x000016A4, "xC2dGraphPlugFloat2", "float2", "float2(0.000000, 0.000000)", xColors::DarkGreen, 85234651,
         "Float2 plug"},
        {0x000016A5, "xC2dGraphPlugFloat3", "float3", "float3(0.000000, 0.000000, 0.000000)", xColors::DarkGray,
         239194128, "Float3 plug"},
        {0x000016A0, "xC2dGraphPlugColor", "float4", "float4(1.000000, 1.000000, 1.000000, 1.000000)",
         xColors::DarkRed, 85234671, "Color plug"},
        {0x0C8ED7B8, "xC2dGraphPlugMatrix4", "float4x4",
         "float4x4(float4(1.000000, 0.000000, 0.000000, 0.000000), float4(0.000000, 1.000000, 0.000000, 0.000000), "
         "float4(0.000000, 0.000000, 1.000000, 0.000000), float4(0.000000, 0.000000, 0.000000, 1.000000))",
         xColors::Cyan, 239194129, "Matrix4 plug"},
        {0x0000169F, "xC2dGraphPlugBool", "bool", "false", xColors::Orange, 85234715, "Bool plug"},
        {0x000016A2, "xCShaderGraphPlugTexture", "sampler2D", "sampler2D()", xColors::Brown, 0, "Texture plug"},
        {0x0CB8FCD3, "xCShaderGraphPlugCubeMapTexture", "samplerCube", "samplerCube()", xColors::Orange, 0,
         "CubeMapTexture plug"},
    };
    // 0x0000179D is 6045 in decimal, the id written beside xI2dGraphPlug in the stored graph text
    // of x2dGraphTest.cpp. The lookup must succeed before the loop, because each row compares its
    // superclass with this pointer.
    xIMetaClass const* const pBase = xCMetaClassLister::GrabInstance().FindMetaClass(0x0000179D);
    ASSERT_NE(pBase, nullptr);
    EXPECT_EQ(pBase->GetVersion(), xCVersion(1, 1));
    for (xSCase const& c : aCases)
    {
        // The downcast is unchecked, so each id must belong to a class registered as an
        // xCMetaClass. A null result stays null through static_cast, so an unknown id is still
        // caught by the assertion that follows.
        xCMetaClass* const pClass = static_cast<xCMetaClass*>(xCMetaClassLister::GrabInstance().FindMetaClass(c.m_u32Id));
        ASSERT_NE(pClass, nullptr) << c.m_szName;
        EXPECT_STREQ(pClass->GetName().Sz(), c.m_szName);
        EXPECT_STREQ(pClass->GetLabel().Sz(), c.m_szLabel);
        // The template is not a reflection level of its own.
        EXPECT_EQ(pClass->GetSuperClass(), pBase) << c.m_szName;
        // For rows without a value id the pointer stays null, and the block below is entered only
        // for the others, so null means a failure only where an attribute was expected.
        xIMetaAttribute const* const pValue = c.m_u32ValueId ? pClass->FindAttribute(c.m_u32ValueId, false) : nullptr;
        if (c.m_u32ValueId)
        {
            ASSERT_NE(pValue, nullptr) << c.m_szName;
            EXPECT_STREQ(pValue->GetName().Sz(), "m_tDefaultValue");
            EXPECT_STREQ(pValue->GetLabel().Sz(), "Default value");
        }

        // The new object is converted to xISerializable first and from there down to the plug
        // base. Neither cast is checked at run time. The test owns the object and hands it to
        // xTestDestroyObjects at the end of the pass.
        xI2dGraphPlug* const pPlug = static_cast<xI2dGraphPlug*>(static_cast<xISerializable*>(pClass->CreateObject()));
        ASSERT_NE(pPlug, nullptr) << c.m_szName;
        // Reached through the base, reflection sees the concrete class.
        EXPECT_EQ(pPlug->GetMetaClass(), pClass) << c.m_szName;
        EXPECT_EQ(pPlug->GetClassId(), c.m_u32Id);
        EXPECT_STREQ(pPlug->GetTypeName().Sz(), c.m_szType);
        EXPECT_STREQ(pPlug->GetDefaultValueAsString().Sz(), c.m_szDefault);
        EXPECT_TRUE(SameColor(pPlug->GetColor(), c.m_cColor)) << c.m_szName;
        // From here on the checks cover the state of a plug that no node has taken yet: an input
        // with empty texts and a null node.
        EXPECT_TRUE(pPlug->IsInput());
        EXPECT_TRUE(pPlug->m_sName.IsEmpty() && pPlug->m_sComment.IsEmpty());
        EXPECT_EQ(pPlug->GetNode(), nullptr);
        EXPECT_TRUE(pPlug->m_bFlag);
        EXPECT_EQ(pPlug->GetSize().m_fX, 8.0f);

        // The round trip yields two further objects, one read from the text form and one from the
        // binary form. Both are checked in the same way and must be freed along with the original.
        xSTestRoundTrip const oCopies = xTestRoundTrip(*pPlug);
        EXPECT_TRUE(oCopies.m_bText && oCopies.m_bBinary) << c.m_szName;
        for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
        {
            xI2dGraphPlug const* const pCopyPlug = dynamic_cast<xI2dGraphPlug*>(pCopy);
            ASSERT_NE(pCopyPlug, nullptr) << c.m_szName;
            EXPECT_STREQ(pCopyPlug->GetDefaultValueAsString().Sz(), c.m_szDefault);
        }
        xTestDestroyObjects({pPlug, oCopies.m_pFromText, oCopies.m_pFromBinary});
    }
}

TEST(x2dGraphPlugTest, ValuesAndCommentSurviveBothStoredForms)
{
    xStartReflectionForTests();
    xC2dGraphPlugFloat3 oPlug;
    // These three numbers are exact both as binary floats and with six decimals, so comparing the
    // default's text after loading does not hinge on rounding.
    oPlug.m_tDefaultValue = xCVec3(1.5f, -2.0f, 0.25f);
    oPlug.m_sName = "u_dir";
    oPlug.m_sComment = "light direction";
    // A new plug is an input, so choosing the output direction shows that the direction is really
    // stored. With an input, a loader that skipped the field would pass unnoticed.
    oPlug.m_uDirection = xI2dGraphPlug::c_uDirectionOut;
    xSTestRoundTrip const oCopies = xTestRoundTrip(oPlug);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        xC2dGraphPlugFloat3 const* const pRead = dynamic_cast<xC2dGraphPlugFloat3*>(pCopy);
        ASSERT_NE(pRead, nullptr);
        EXPECT_STREQ(pRead->GetDefaultValueAsString().Sz(), "float3(1.500000, -2.000000, 0.250000)");
        EXPECT_EQ(pRead->m_sName, "u_dir"_xs);
        EXPECT_EQ(pRead->m_sComment, "light direction"_xs);
        EXPECT_FALSE(pRead->IsInput());
    }
    // Only the copies are handed over, because the original is a local object and ends with the
    // scope.
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}

TEST(x2dGraphPlugTest, RenamingKeepsNamesValidShaderIdentifiers)
{
    struct xSCase
    {
        char const* m_szName;
        bool m_bAccepted;
    };
    // The refused names hold a space, a hyphen, a dot or UTF-8 bytes beyond ASCII. Letters of
    // either case, digits and underscores pass.
    xSCase const aCases[] = {
        {"a b", false}, {"a-b", false}, {"a.b", false}, {"\xC3\xA9t\xC3\xA9", false}, {"u_Color_2", true}, {"inUV", true},
    };
    for (xSCase const& c : aCases)
    {
        xC2dGraphPlugFloat oPlug;
        // Starting from a known name makes a refusal visible: after trying "a b" the name is still
        // "old", while "u_Color_2" replaces it. A refused name is dropped whole, not repaired.
        oPlug.m_sName = "old";
        oPlug.UiSetName(xCTString<char>(c.m_szName));
        EXPECT_STREQ(oPlug.UiGetName().Sz(), c.m_bAccepted ? c.m_szName : "old") << c.m_szName;
    }
    // Only user parameters may be renamed in the editor.
    xC2dGraphPlugFloat oPlug;
    oPlug.m_sName = "u_gain";
    EXPECT_TRUE(oPlug.UiIsNameEnabled());
    oPlug.m_sName = "inUV";
    EXPECT_FALSE(oPlug.UiIsNameEnabled());
    // The bare letter is not enough: "u_gain" may be renamed, "u" and "inUV" may not.
    oPlug.m_sName = "u";
    EXPECT_FALSE(oPlug.UiIsNameEnabled());
}

TEST(x2dGraphPlugTest, PlugsSpreadAlongTheirSideAndGraphPlugsFaceInwards)
{
    xStartReflectionForTests();
    xC2dGraph oGraph;
    xCTestShaderNode& rNode = xAddTestNode(oGraph, "N");
    rNode.m_v2Pos = xCVec2(10.0f, 20.0f);
    // The height is chosen for round numbers. Taking the title's 16 from 116 leaves 100, and n
    // plugs on a side divide that into n + 1 equal gaps. Three inputs therefore sit at 25, 50 and
    // 75, and a single output sits at 50.
    rNode.m_v2Size = xCVec2(100.0f, 116.0f);
    xI2dGraphPlug& rIn0 = rNode.In<xC2dGraphPlugFloat>("a");
    xI2dGraphPlug& rIn1 = rNode.In<xC2dGraphPlugFloat>("b");
    xI2dGraphPlug& rIn2 = rNode.In<xC2dGraphPlugFloat>("c");
    xI2dGraphPlug& rOut = rNode.Out<xC2dGraphPlugFloat>("o");
    // Inputs one unit left of the node, outputs one right; below the title of 16.
    EXPECT_EQ(rIn0.GetPosition().m_fX, 9.0f);
    EXPECT_EQ(rIn0.GetPosition().m_fY, 20.0f + 16.0f + 25.0f);
    EXPECT_EQ(rIn1.GetPosition().m_fY, 20.0f + 16.0f + 50.0f);
    EXPECT_EQ(rIn2.GetPosition().m_fY, 20.0f + 16.0f + 75.0f);
    // The right edge is at 10 + 100 = 110, and one unit further gives 111.
    EXPECT_EQ(rOut.GetPosition().m_fX, 111.0f);
    EXPECT_EQ(rOut.GetPosition().m_fY, 20.0f + 16.0f + 50.0f);

    xCVec2 const v2Any(0.0f, 0.0f);
    EXPECT_EQ(rIn0.GetBestTangent(v2Any).m_fX, 200.0f);
    EXPECT_EQ(rOut.GetBestTangent(v2Any).m_fX, -200.0f);
    xI2dGraphPlug& rGraphIn = xAddGraphIn<xC2dGraphPlugFloat>(oGraph, "gi");
    xI2dGraphPlug& rGraphOut = xAddGraphOut<xC2dGraphPlugFloat>(oGraph, "go");
    // The signs swap for the graph's own plugs. Its input feeds the nodes inside, so it gets the
    // -200 of a node's output, and its output gets the +200 of a node's input.
    EXPECT_EQ(rGraphIn.GetBestTangent(v2Any).m_fX, -200.0f);
    EXPECT_EQ(rGraphOut.GetBestTangent(v2Any).m_fX, 200.0f);
    // A plug already lies on the border's outer side.
    xCVec2 const v2Border = rIn1.GetBestBorderPosition(xCVec2(500.0f, 500.0f));
    // The far target of (500, 500) has no influence, since the result is the plug's own position
    // in both axes.
    EXPECT_EQ(v2Border.m_fX, rIn1.GetPosition().m_fX);
    EXPECT_EQ(v2Border.m_fY, rIn1.GetPosition().m_fY);
    EXPECT_EQ(rGraphIn.GetBestBorderPosition(v2Any).m_fX, rGraphIn.GetPosition().m_fX);
}
