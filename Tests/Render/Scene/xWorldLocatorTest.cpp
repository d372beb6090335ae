// World locators on graph nodes, and the scene graph's debug boxes.
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Scene/xLocator.h"
#include "Common/Render/Scene/xWorldLocator.h"
#include "Render/Scene/xSceneGraphTestSupport.h"
#include "Support/xRecordingImRenderer.h"

#include <gtest/gtest.h>

// Three transforms are chained here. The numbers are chosen so that another order would give
// another translation.
TEST(xWorldLocatorTest, MatricesApplyTheOffsetThenTheLocatorThenTheNode)
{
    xCSceneGraph oGraph;
    xCBasic3dGraphNode* const pNode = new xCBasic3dGraphNode();
    oGraph.GrabRootNode().AttachChild(*pNode);
    pNode->SetTranslation(xCVec3(0.0f, 0.0f, 10.0f));
    xCLocator oLocator;
    // Rows hold the axes and the last row the translation: a scale of 2 and a move by 1 along x.
    oLocator.m_m4Matrix = xCMatrix4(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 0, 0, 1);
    xCMatrix4 m4Offset;
    m4Offset.SetTranslation(xCVec3(0.0f, 3.0f, 0.0f));

    xCWorldLocator oWorld;
    EXPECT_TRUE(oWorld._InitWithLocator(*pNode, &oLocator));
    oWorld.SetOffset(m4Offset);
    xCMatrix4 m4Out;
    oWorld.ComputeLocalMatrix(m4Out);
    // The offset moves the origin to (0, 3, 0), the locator doubles that to (0, 6, 0) and then
    // adds 1 to x. Applied the other way round, y would stay 3.
    EXPECT_EQ(m4Out.GetTranslation(), xCVec3(1.0f, 6.0f, 0.0f));
    // The node, still dirty, is brought up to date first.
    oWorld.ComputeWorldMatrix(m4Out);
    EXPECT_EQ(m4Out.GetTranslation(), xCVec3(1.0f, 6.0f, 10.0f));

    EXPECT_TRUE(oWorld.InitEmpty(*pNode));
    EXPECT_EQ(oWorld.GetLocator(), nullptr);
    EXPECT_EQ(oWorld.GetBoneIndex(), -1);
    oWorld.ComputeWorldMatrix(m4Out);
    // Without a locator only the offset and the node remain. The offset of 3 survives InitEmpty;
    // Destroy is what resets it to identity.
    EXPECT_EQ(m4Out.GetTranslation(), xCVec3(0.0f, 3.0f, 10.0f));
    // A null locator is reported by the return value, while InitEmpty is the way to ask for none.
    EXPECT_FALSE(oWorld._InitWithLocator(*pNode, nullptr));
    oWorld.Destroy();
    EXPECT_EQ(oWorld.GetNode(), nullptr);
    EXPECT_EQ(oWorld.GetOffset(), xCMatrix4::Identity);
}

TEST(xSceneGraphDrawTest, BoxesAreGreyOnHiddenNodesAndTurnTheirHuePerLevel)
{
    xCSceneGraph oGraph;
    xCBasic3dGraphNode* const pNode = new xCBasic3dGraphNode();
    xCBasic3dGraphNode* const pHiddenChild = new xCBasic3dGraphNode();
    oGraph.GrabRootNode().AttachChild(*pNode);
    pNode->AttachChild(*pHiddenChild);
    pHiddenChild->SetVisible(false);
    pNode->AttachObject(*new xCTestObject());
    // Invalid bounds draw nothing, which is why this object adds no calls to the counts below.
    pNode->AttachObject(*new xCTestObject(0x16ABu, xCBox3::Inverted));
    pHiddenChild->AttachObject(*new xCTestObject());
    // The world boxes that get drawn are computed by the step.
    oGraph.StepRun(xSTime{});

    xRenderTest::xCRecordingImRenderer oRenderer;
    oGraph.ImrDrawBoxes(oRenderer, *pNode, xColors::Red);
    // Two calls for the valid object on the visible node, its local box and its world box, and one
    // for the object on the hidden child.
    ASSERT_EQ(oRenderer.m_aCalls.size(), 3u);
    EXPECT_EQ(oRenderer.m_aCalls[0].m_sName, "DrawOBox");
    EXPECT_EQ(oRenderer.m_aCalls[0].m_oColor, xColors::Red);
    EXPECT_EQ(oRenderer.m_aCalls[1].m_sName, "DrawAABox");
    EXPECT_EQ(oRenderer.m_aCalls[1].m_oColor, xColors::LightRed);
    // The hidden child: grey, and no world box.
    EXPECT_EQ(oRenderer.m_aCalls[2].m_sName, "DrawOBox");
    EXPECT_EQ(oRenderer.m_aCalls[2].m_oColor, xColors::Gray);

    // A visible child gets the hue turned by a tenth: red becomes orange-yellow.
    pHiddenChild->SetVisible(true);
    oRenderer.m_aCalls.clear();
    oGraph.ImrDrawBoxes(oRenderer, *pNode, xColors::Red);
    // Now that the child is visible its object draws two boxes as well, and index 2 is the first
    // of them.
    ASSERT_EQ(oRenderer.m_aCalls.size(), 4u);
    xCColor const& rChild = oRenderer.m_aCalls[2].m_oColor;
    EXPECT_FLOAT_EQ(rChild.m_fR, 1.0f);
    // Red has hue 0. A tenth of a turn is 36 degrees, and 36 / 60 gives a green of 0.6 while red
    // stays full and blue stays 0.
    EXPECT_NEAR(rChild.m_fG, 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(rChild.m_fB, 0.0f);
}
