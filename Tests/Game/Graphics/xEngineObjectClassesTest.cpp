// The reflected identities of the animated mesh, the small engine objects
// and the 3-D texts: class ids, versions, labels and the member ids that
// level data and game calls use.
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Graphics/x3dTextGo.h"
#include "Common/Game/Graphics/xAnimatedMeshGo.h"
#include "Common/Game/Graphics/xDummyGo.h"
#include "Common/Game/Graphics/xEditionNoteGo.h"
#include "Common/Game/Graphics/xPosRotSolidGO.h"
#include "Common/Render/Geometry/xManualMesh.h"
#include "Common/Render/Geometry/xManualMeshSettings.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

// Pins the reflected identity of these classes by table: a row pairs a metaclass with the id,
// minor version, label and member ids it must report, and one loop compares the two. Reflection is
// started before the table is filled, because the rows ask for their metaclasses as they are
// initialised. A class that cannot be found ends the test, while a wrong value is reported and the
// loop goes on to the next row. After the loop come two item flag checks and one on memory
// alignment, which do not fit the table.
TEST(xEngineObjectClassesTest, IdentitiesVersionsAndMembers)
{
    xStartReflectionForTests();
    struct
    {
        xIMetaClass const* m_pClass;
        xUInt32 m_u32Id;
        xUInt16 m_uMinor;
        // Null means the label is not compared, not that the class must have none.
        char const* m_szLabel;
        // The array behind an initializer_list is not owned by it. Here the lists are initialised
        // in place by braces, so their arrays live as long as aClasses; a row built in a helper
        // function and copied in would point to a dead array.
        std::initializer_list<xUInt32> m_au32Members;
    } const aClasses[] = {
        {xCTRegisterClass<xCAnimatedMeshGo>::MetaClass(), 112459610u, 0, "Animated mesh", {64149927u, 64149928u}},
        {xCTRegisterClass<xCAnimatedMeshGoState>::MetaClass(), 47116u, 0, "KM mesh state",
         {137238908u, 137238909u, 137238910u}},
        {xCTRegisterClass<xCAnimGraphic3dObject>::MetaClass(), 0x1600u, 0, "Anim 3d object", {}},
        {xCTRegisterClass<xCAnimBlendNode>::MetaClass(), 0x001DA1CBu, 0, nullptr, {}},
        {xCTRegisterClass<xCSkeleton>::MetaClass(), 0x1617u, 1, "Skeleton", {}},
        {xCTRegisterClass<xCPosRotSolidGO>::MetaClass(), 11393117u, 0, "Engine pos+rot+mesh", {}},
        {xCTRegisterClass<xCDummyGo>::MetaClass(), 104859708u, 1, "Dummy", {}},
        {xCTRegisterClass<xCMatrix3dGraphNode>::MetaClass(), 5883u, 0, nullptr, {}},
        {xCTRegisterClass<xCGoCpt3dText>::MetaClass(), 105202886u, 3, nullptr, {}},
        {xCTRegisterClass<xC3dTextGo>::MetaClass(), 105202593u, 1, "3d text", {15157840u, 15157841u, 15157842u}},
        {xCTRegisterClass<xCEditionNoteGo>::MetaClass(), 105202594u, 0, "Edition note",
         {105202595u, 105202596u, 105202597u}},
        {xCTRegisterClass<xCManualMesh>::MetaClass(), 207734547u, 0, "Vh Manual Mesh", {}},
        {xCTRegisterClass<xCArcMeshWithBorderSettings>::MetaClass(), 207734536u, 0, "ArcMeshWithBorder Settings",
         {239194201u, 239194202u, 239194203u, 239194204u, 239194205u, 239194206u}},
        {xCTRegisterClass<xCFlatCircleMeshSettings>::MetaClass(), 207734539u, 0, "FlatCircleMesh Settings",
         {239194211u, 239194212u, 239194213u, 239194214u, 239194215u}},
        {xCTRegisterClass<xCWidthColorMeshSettings>::MetaClass(), 207734544u, 0, "WidthColorMesh Settings",
         {239194221u, 239194222u}},
    };
    for (auto const& rRow : aClasses)
    {
        // Fatal, since the lines below dereference the pointer. The expected id is added to the
        // message because a null pointer cannot tell which row failed.
        ASSERT_NE(rRow.m_pClass, nullptr) << rRow.m_u32Id;
        EXPECT_EQ(rRow.m_pClass->GetId(), rRow.m_u32Id);
        EXPECT_EQ(rRow.m_pClass->GetVersion().GetMinor(), rRow.m_uMinor) << rRow.m_u32Id;
        if (rRow.m_szLabel)
        {
            EXPECT_STREQ(rRow.m_pClass->GetLabel().Sz(), rRow.m_szLabel) << rRow.m_u32Id;
        }
        xCMetaClass const* const pClass = dynamic_cast<xCMetaClass const*>(rRow.m_pClass);
        ASSERT_NE(pClass, nullptr) << rRow.m_u32Id;
        // Presence is what counts: a class may have more members than its row lists and still
        // pass, and an empty list checks nothing.
        for (xUInt32 u32Member : rRow.m_au32Members)
            EXPECT_NE(pClass->FindMember(u32Member, false), nullptr) << rRow.m_u32Id << " member " << u32Member;
    }
    // Placeable objects.
    EXPECT_TRUE(xCTRegisterClass<xCAnimatedMeshGo>::MetaClass()->HasItemFlags(xSMetaItemFlag::eSecond));
    EXPECT_TRUE(xCTRegisterClass<xC3dTextGo>::MetaClass()->HasItemFlags(xSMetaItemFlag::eSecond));
    // Alignment is fixed at compile time, but checking it here turns a change of the component's
    // layout into a failed test instead of a build error.
    EXPECT_EQ(alignof(xCGoCpt3dText), 16u);
}
