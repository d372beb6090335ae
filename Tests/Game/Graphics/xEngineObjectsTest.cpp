// The small engine objects: the dummy's old files and stored colour, the
// solid's geometry following its placement, the controller list's order,
// the matrix node's world transform and the sample and test categories.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Graphics/xDummyGo.h"
#include "Common/Game/Graphics/xEngineGoStartUp.h"
#include "Common/Game/Graphics/xPosRotSolidGO.h"
#include "Common/Game/Objects/xControlPart.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xMatrix3dGraphNode.h"
#include "Tests/Game/Graphics/xGraphicsSceneTestSupport.h"
#include "Tests/Support/xTestMath.h"
#include "Tests/Support/xTestRoundTrip.h"

using xCEngineObjectsTest = xCGraphicsSceneTest;

// An old record is made from a new one: the dummy is saved in its current form, the tokens of its
// last two fields are cut off, and the rest is loaded with the class declared as minor 0. The
// loaded object then goes through a round trip in the current form and is asked for its box.
TEST_F(xCEngineObjectsTest, DummyOfAnOldFileIsLightBlueAndKeepsItsColour)
{
    xCDummyGo oSource;
    oSource.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSource.Serialize(oSaver));
    // Minor 0 stops after the placement.
    xCTestRecordSerializer oTail(true);
    // Texture and colour are written alone to learn how many tokens they take, so no count is
    // fixed here. The cut below is right as long as the dummy writes these two last; a field added
    // after them must be added to this tail too.
    xCColor cColor = oSource.m_cColor;
    oSource.m_rrTexture.Serialize(oTail, nullptr);
    xSTSerialize<xCColor>::Serialize(oTail, cColor, nullptr);
    std::vector<xCTestRecordSerializer::xSToken> const vAll = oSaver.GetValues();
    xCTestRecordSerializer oOld(false);
    ASSERT_TRUE(oOld.PushLoadInfo());
    // The bases as they are written now, the dummy at minor 0.
    for (xIMetaClass const* pClass = xCTRegisterClass<xCDummyGo>::MetaClass(); pClass; pClass = pClass->GetSuperClass())
        oOld.AddLoadedClassInfo(pClass->GetId(), pClass->GetName(),
                                xSClassInfo(pClass->GetVersion().GetMajor(), pClass->GetVersion().GetMinor()));
    // 0x0640083C is 104859708, the dummy's own id, which the loop above has already entered with
    // the current version. This later entry has to take precedence for the load to follow the
    // minor 0 path, so it must stay after the loop.
    oOld.AddLoadedClassInfo(0x0640083Cu, "xCDummyGo", xSClassInfo(1, 0));
    // The condition adds instead of subtracting, so it cannot wrap below zero in unsigned
    // arithmetic. With 10 tokens in all and 3 in the tail, tokens 0 to 6 are copied.
    for (size_t i = 0; i + oTail.GetValues().size() < vAll.size(); ++i)
        oOld.Add(vAll[i]);
    xCDummyGo oLoaded;
    oLoaded.m_rrTexture = xCResourceRef("Geo"_xs, "icon.tga"_xs, nullptr);
    ASSERT_TRUE(oLoaded.Serialize(oOld));
    // Reaching the end shows that the load took the placement and did not ask for the texture or
    // colour that the record lacks.
    EXPECT_TRUE(oOld.IsAtEnd());
    EXPECT_EQ(oLoaded.GetInitialPos(), xCVec3(1.0f, 2.0f, 3.0f));
    // The record holds no colour, so this value is the one the object has or takes when a file
    // brings none.
    EXPECT_EQ(oLoaded.m_cColor, xColors::LightBlue);

    oLoaded.m_rrTexture = xCResourceRef();
    xSTestRoundTrip const oTrip = xTestRoundTrip(oLoaded);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    // The trip yields two separate copies, one read from text and one from binary, and both must
    // pass the same checks. The test has to destroy them itself.
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* pCopied = dynamic_cast<xCDummyGo const*>(pCopy);
        ASSERT_NE(pCopied, nullptr);
        EXPECT_EQ(pCopied->m_cColor, xColors::LightBlue);
        EXPECT_TRUE(pCopied->m_rrTexture.IsEmpty());
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});

    xCOBox3 oBox;
    oLoaded.GetWorldOBox(oBox);
    EXPECT_EQ(oBox.m_m4Transform.GetTranslation(), xCVec3(1.0f, 2.0f, 3.0f));
    // The placement is in the transform and the box stays local: its maximum remains 0.2 on each
    // axis and does not become 1.2, 2.2, 3.2.
    EXPECT_EQ(oBox.m_b3Box.m_v3Max, xCVec3(0.2f, 0.2f, 0.2f));
}

// Position and rotation reach the node by different routes: a new position is passed on within the
// setter, a new rotation waits for the scene's update. Code that reads the node between the two
// sees the new place with the old turn.
TEST_F(xCEngineObjectsTest, SolidMovesAtOnceAndTurnsAtTheNextUpdate)
{
    xCPosRotSolidGO& rSolid = Add(new xCPosRotSolidGO());
    rSolid.GrabGeometry().SetGeometryRef(NewBoxes("solid.geo", 1));
    rSolid.SetInitialPos(xCVec3(1.0f, 0.0f, 0.0f));
    // Geometry and position are set before the start, as the node is fetched right after it and
    // must already stand at (1, 0, 0).
    Start();
    xCBasic3dGraphNode const* const pNode = rSolid.GetGeometry().GetNode();
    ASSERT_NE(pNode, nullptr);
    EXPECT_EQ(pNode->GetTranslation(), xCVec3(1.0f, 0.0f, 0.0f));

    xCQuaternion const qTurn(0.0f, 0.70710678f, 0.0f, 0.70710678f);
    rSolid.SetInitialPos(xCVec3(0.0f, 5.0f, 0.0f));
    rSolid.SetInitialRot(qTurn);
    EXPECT_EQ(pNode->GetTranslation(), xCVec3(0.0f, 5.0f, 0.0f));
    // The same node pointer is read before and after the frame, so the update has to change the
    // existing node and not replace it.
    EXPECT_EQ(pNode->GetRotation(), xCQuaternion::Identity);
    Frame(0.1f);
    EXPECT_EQ(pNode->GetRotation(), qTurn);
    EXPECT_EQ(pNode->GetTranslation(), xCVec3(0.0f, 5.0f, 0.0f));

    // The stored form carries the geometry.
    xSTestRoundTrip const oTrip = xTestRoundTrip(rSolid);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* pCopied = dynamic_cast<xCPosRotSolidGO const*>(pCopy);
        ASSERT_NE(pCopied, nullptr);
        EXPECT_STREQ(pCopied->GetGeometry().m_rrGeometry.GetPath().Sz(), "solid.geo");
        EXPECT_EQ(pCopied->GetInitialPos(), xCVec3(0.0f, 5.0f, 0.0f));
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

// The part keeps its entries sorted as they arrive: higher priority goes in front, and an equal
// priority goes behind those already there. The first entry is the top controller.
TEST(xControlPartTest, HighestPriorityFirstEqualsInArrivalOrder)
{
    xCDummyGo oP, oQ, oR, oStranger;
    xCControlPart oPart;
    // Asking an empty part has to answer false without reading a first entry.
    EXPECT_FALSE(oPart.IsTopController(oP)) << "empty";
    oPart.RegisterController(oP, 5);
    oPart.RegisterController(oQ, 5);
    xCControlPart::xCEntry const& rR = oPart.RegisterController(oR, 7);
    EXPECT_EQ(rR.m_u32Priority, 7u);
    // Captures by reference, so each call lists the entries as they are at that moment, and the
    // same lambda serves before and after a removal.
    auto const Order = [&] {
        std::vector<xISerializable*> vOrder;
        for (xCControlPart::xCEntry const& rEntry : oPart.GetEntries())
            vOrder.push_back(rEntry.m_pController);
        return vOrder;
    };
    // P and Q arrive with 5, then R with 7: R passes both, and P stays ahead of Q because it came
    // first.
    std::vector<xISerializable*> const vExpected = {&oR, &oP, &oQ};
    EXPECT_EQ(Order(), vExpected);
    EXPECT_TRUE(oPart.IsTopController(oR));
    EXPECT_FALSE(oPart.IsTopController(oP));
    // Removing a controller that was never registered must be harmless and leave the order as it
    // was.
    oPart.UnregisterController(oStranger);
    EXPECT_EQ(Order(), vExpected);
    EXPECT_EQ(oPart.FindController(oStranger), nullptr);
    ASSERT_NE(oPart.FindController(oQ), nullptr);
    EXPECT_EQ(oPart.FindController(oQ)->m_u32Priority, 5u);
    oPart.UnregisterController(oR);
    // With R gone, P and Q share priority 5, and the earlier arrival decides.
    EXPECT_TRUE(oPart.IsTopController(oP));
}

// A plain node with the same local translation serves as the yardstick for the matrix node, so the
// expected place need not be worked out by hand for the turned parent.
TEST(xMatrix3dGraphNodeTest, LocalMatrixUnderTheParentsWorld)
{
    xCBasic3dGraphNode oParent;
    oParent.SetTranslation(xCVec3(1.0f, 0.0f, 0.0f));
    oParent.SetRotation(xCQuaternion(0.0f, 0.0f, 0.70710678f, 0.70710678f));
    xCMatrix3dGraphNode* const pNode = new xCMatrix3dGraphNode();
    oParent.AttachChild(*pNode);
    xCMatrix4 oLocal = xCMatrix4::Identity;
    oLocal.SetTranslation(xCVec3(0.0f, 2.0f, 0.0f));
    pNode->SetLocalMatrix(oLocal);
    // Setting the matrix just marks the world transform as out of date; the world matrix is not to
    // be relied on until an update has run.
    EXPECT_TRUE(pNode->IsWorldTransformDirty());
    // Under a turned parent, the local translation turns with it, as a plain node's does.
    xCBasic3dGraphNode* const pPlain = new xCBasic3dGraphNode();
    oParent.AttachChild(*pPlain);
    pPlain->SetTranslation(xCVec3(0.0f, 2.0f, 0.0f));
    // The update starts at the child, yet its result must include the parent's transform, which no
    // line here updates separately.
    pNode->ForceUpdateWorldTransformRec();
    pPlain->ForceUpdateWorldTransformRec();
    ExpectVecNear(pNode->GetWorldMatrix().GetTranslation(), pPlain->GetWorldMatrix().GetTranslation());
    // Guards against both nodes ignoring the turn alike: merely adding the translations would give
    // (1, 2, 0), and the true place must lie more than 1 away from it.
    EXPECT_GT((pNode->GetWorldMatrix().GetTranslation() - xCVec3(1.0f, 2.0f, 0.0f)).GetNorm(), 1.0f);

    oParent.SetRotation(xCQuaternion::Identity);
    pNode->ForceUpdateWorldTransformRec();
    ExpectVecNear(pNode->GetWorldMatrix().GetTranslation(), xCVec3(1.0f, 2.0f, 0.0f));
    // The children were made with new while the parent is on the stack, so they are destroyed
    // through the parent before it goes out of scope.
    oParent.DestroyAllChildren();
}

// The category is chosen from the class name alone, so bare metaclasses with nothing but a name
// are enough here. A name holding both words counts as a sample, and one with neither stays in the
// default category.
TEST(xEngineGoStartUpTest, SampleAndTestClassesTakeTheirCategories)
{
    xStartReflectionForTests();
    xCMetaClass oSample, oTest, oBoth, oPlain, oFiled;
    oSample.SetName("xCSampleGhostGo"_xs);
    oTest.SetName("xCTestDoorGo"_xs);
    oBoth.SetName("xCSampleTestGo"_xs);
    oPlain.SetName("xCDoorGo"_xs);
    oFiled.SetName("xCTestLightGo"_xs);
    // The name contains "Test", so a result of Render can only come from this earlier setting
    // being respected.
    xIGameObject::SetMetaClassCategory(oFiled, xGameObjectMetaClassCategory::Render());
    struct
    {
        xCMetaClass* m_pClass;
        xCGameObjectMetaClassCategory const& m_rExpected;
    } const aCases[] = {
        {&oSample, xGameObjectMetaClassCategory::Sample()},
        {&oTest, xGameObjectMetaClassCategory::Test()},
        {&oBoth, xGameObjectMetaClassCategory::Sample()},
        {&oPlain, xGameObjectMetaClassCategory::Default()},
        {&oFiled, xGameObjectMetaClassCategory::Render()}, // a category set before is kept
    };
    for (auto const& rCase : aCases)
    {
        _xSetSampleTestGoClassIcons(*rCase.m_pClass);
        EXPECT_TRUE(xIGameObject::GetMetaClassCategory(*rCase.m_pClass) == rCase.m_rExpected)
            << rCase.m_pClass->GetName().Sz();
    }
}
