// The math unit's load-time work: the classes it registers (by id and by
// composite identity), their reflected descriptions, and its constant tables.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Editing/xTextSerializationAccess.h"
#include "Common/Math/Values/xCylindrical.h"
#include "Common/Math/Curves/xEventTrack.h"
#include "Common/Math/Values/xFloatRect.h"
#include "Common/Math/HeightMaps/xHeightMap.h"
#include "Common/Math/Values/xMathUnit.h"
#include "Common/Math/PolyLines/xThickLine3d.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace
{
// Starts reflection once for the suite and gives the tests short lookups by id. The tests only
// read what is registered, so they do not depend on each other's order.
class xMathUnitTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        xStartReflectionForTests();
    }

    // May return null for an id that is not registered, so the tests check the result before they
    // rely on a new id.
    static xIMetaClass* Find(xUInt32 id) { return xCMetaClassLister::GrabInstance().TryFindMetaClass(id); }
    // Needed where fields are looked up, which the tests do through xCMetaClass. The result is
    // null both for an unknown id and for a meta class of another kind, since dynamic_cast passes
    // null through.
    static xCMetaClass const* FindFull(xUInt32 id) { return dynamic_cast<xCMetaClass const*>(Find(id)); }
};
} // namespace

// Every class of the unit's list whose code exists, and the classes whose
// identities the unit answers for.
TEST_F(xMathUnitTest, RegisteredClassesAreKnownByTheirIds)
{
    std::pair<xUInt32, char const*> const aClasses[] = {
        {0x001CBAE3, "xCCylindrical"},
        {0x001CBADD, "xCSpherical"},
        {0x001C5257, "xITextSerializationAccess"},
        {0x001C5258, "xIBinarySerializationAccess"},
        {0x001CBADB, "xCVec3f"},
        {0x0CB975C5, "xCFloatRect"},
        {0x0002E1AE, "xCUIntRect"},
        {0x001CBAD5, "xCIntRect"},
        {0x002F48B4, "xIDuplicateAccess"},
        {0x002F4FAF, "xIDeleteAccess"},
        {0x002054ED, "xIDraw3dAccess"},
        {0x01D2AF75, "xITransform3dAccess"},
        {0x001C5256, "xIMove3dAccess"},
        {0x001C5254, "xIRotate3dAccess"},
        {0x001C5255, "xIScale3dAccess"},
        {0x003BFE61, "xCFuncMove3dAccess"},
        {0x029A9AA0, "xCFieldMove3dAccess"},
        {0x001F70A2, "xIPick3dAccess"},
        {0x001F70A3, "xCFuncPick3dAccess"},
        {0x06BC0A2E, "xITrackEditionAccess"},
        {0x000020EE, "xCOExtentUnion"},
        {0x06819E60, "xIEventTrackKey"},
        {0x0681AB4D, "xCEventTrackKeyString"},
        {0x06819E71, "xCEventTrack"},
        // Value types registered by their own units.
        {0x0066E2BA, "xCMatrix4"},
        {0x0150FB20, "xCQuaternion"},
        {0x04DE8660, "xCFloatInterval"},
        {0x05B17385, "xCTriBool"},
        {0x002442C8, "xCHeightMap"},
        {0x002442C7, "xCLine3d"},
        {0x01CCE393, "xCThickLine3d"},
    };
    for (auto const& [u32Id, szName] : aClasses)
    {
        xIMetaClass const* pClass = Find(u32Id);
        // Stops at the first id that is not found and prints the expected name, because pClass is
        // used on the next line.
        ASSERT_NE(pClass, nullptr) << szName;
        EXPECT_STREQ(pClass->GetName().Sz(), szName);
    }
    // The labels of the event classes.
    EXPECT_STREQ(Find(0x06819E60)->GetLabel().Sz(), "Event track key");
    EXPECT_STREQ(Find(0x0681AB4D)->GetLabel().Sz(), "String key");
    EXPECT_STREQ(Find(0x06819E71)->GetLabel().Sz(), "Event track");
    EXPECT_STREQ(Find(0x001CBAE3)->GetLabel().Sz(), "Cylindrical");
    EXPECT_STREQ(Find(0x001C5256)->GetLabel().Sz(), "Move");
    EXPECT_STREQ(Find(0x001C5254)->GetLabel().Sz(), "Rotate");
    EXPECT_STREQ(Find(0x001C5255)->GetLabel().Sz(), "Scale");
    // A second registration of a class finds the same meta class.
    EXPECT_EQ(xCTRegisterClass<xCEventTrack>::MetaClass(), Find(0x06819E71));
    EXPECT_EQ(xCTRegisterClass<xCCylindrical>::MetaClass(), Find(0x001CBAE3));
    EXPECT_STREQ(Find(0x002442C7)->GetLabel().Sz(), "Line 3D");
    // A label is independent of the class name: the same id reports "xCThickLine3d" as its name in
    // the table above.
    EXPECT_STREQ(Find(0x01CCE393)->GetLabel().Sz(), "Soldiers path");
    // Meta classes are compared by address, which works because the lister hands out the same
    // object for an id each time.
    EXPECT_EQ(Find(0x01CCE393)->GetSuperClass(), Find(0x002442C7));
    EXPECT_EQ(xCTRegisterClass<xCHeightMap>::MetaClass(), Find(0x002442C8));
}

// The vector and buffer classes of key pointers: registered, the buffer as
// the vector's super class, the track's field typed with the vector.
TEST_F(xMathUnitTest, KeyContainersAreRegistered)
{
    // Follows the links from the track class to its key field, to the type of that field and to
    // that type's super class. Each step is checked for null before the next one uses it.
    xCMetaClass const* pTrack = FindFull(0x06819E71);
    ASSERT_NE(pTrack, nullptr);
    xIMetaField const* pKeys = pTrack->FindField(0x0681A060, false);
    ASSERT_NE(pKeys, nullptr);
    EXPECT_STREQ(pKeys->GetLabel().Sz(), "Keys");
    // The value type of a field need not be a class; the cast gives null if it is not.
    xIMetaClass const* pVector = dynamic_cast<xIMetaClass const*>(pKeys->GetValueType());
    ASSERT_NE(pVector, nullptr);

    xCMetaTypeFullId oVector;
    pVector->AppendId(oVector);
    // The count is asserted before the entries are read, since index 3 exists only in an identity
    // of four parts.
    ASSERT_EQ(oVector.GetCount(), 4u);
    EXPECT_EQ(oVector.GetId(0), 0x010CCA8Cu);
    EXPECT_EQ(oVector.GetId(1), 0x00002108u);
    // Entry 2 is the registry's pointer mark.
    EXPECT_EQ(oVector.GetId(3), 0x06819E60u);
    xCMetaClassLister& rLister = xCMetaClassLister::GrabInstance();
    // The lookup by composite identity must lead back to the very object reached through the
    // field, not to a second one with equal ids.
    EXPECT_EQ(rLister.TryFindMetaClassByFullId(oVector), pVector);

    xIMetaClass const* pBuffer = pVector->GetSuperClass();
    ASSERT_NE(pBuffer, nullptr);
    xCMetaTypeFullId oBuffer;
    pBuffer->AppendId(oBuffer);
    // The buffer's identity is one part shorter than the vector's, so the id of the key class,
    // still the last part, moves from index 3 to index 2.
    ASSERT_EQ(oBuffer.GetCount(), 3u);
    EXPECT_EQ(oBuffer.GetId(0), 0x010CCA87u);
    EXPECT_EQ(oBuffer.GetId(2), 0x06819E60u);
    EXPECT_EQ(rLister.TryFindMetaClassByFullId(oBuffer), pBuffer);

    // A second member of the track, found by its own id, carries the label "Add new".
    xIMetaField const* pAdd = pTrack->FindField(0x00002013, false);
    ASSERT_NE(pAdd, nullptr);
    EXPECT_STREQ(pAdd->GetLabel().Sz(), "Add new");
}

TEST_F(xMathUnitTest, ReflectedFieldsOfCoordinatesAndRectangles)
{
    struct xSField
    {
        xUInt32 m_u32Class;
        xUInt32 m_u32Member;
        char const* m_szName;
        char const* m_szLabel;
    };
    // Each row gives a class id, a member id, and the name and label expected. A name with a slash
    // joins a getter and a setter in place of a data member. The texts are compared letter by
    // letter, so each spelling must match the registered one exactly.
    xSField const aFields[] = {
        {0x001CBAE3, 0x001CBAE4, "m_fLongitude", "Longitude"},
        {0x001CBAE3, 0x001CBAE6, "m_fRadius", "Radius"},
        {0x001CBADD, 0x001CBADF, "m_fLatitude", "Latitude"},
        {0x001CBAD5, 0x001CBAD6, "m_i2TopLeft", "Top left"},
        {0x0002E1AE, 0x0002E1B0, "m_u2Size", "Size"},
        {0x0CB975C5, 0x0E41CF5B, "m_v2TopLeft", "Left / Top"},
        {0x0CB975C5, 0x0E41CF5D, "GetBottomRight/Ui_SetBootomRight", "Right / Bottom"},
        {0x0681AB4D, 0x0681A028, "m_sEventName", "Event name"},
        {0x0150FB20, 0x0150FC03, "Ui_ComputeEuler/SetFromEuler", "Angles"},
        {0x05B17385, 0x05B175ED, "UiGetIsTrue/UiSetIsTrue", "True"},
    };
    for (xSField const& r : aFields)
    {
        xCMetaClass const* pClass = FindFull(r.m_u32Class);
        // A missing class ends the test here, before FindField is called on a null pointer.
        ASSERT_NE(pClass, nullptr);
        xIMetaField const* pField = pClass->FindField(r.m_u32Member, true);
        ASSERT_NE(pField, nullptr) << r.m_szName;
        EXPECT_STREQ(pField->GetName().Sz(), r.m_szName);
        EXPECT_STREQ(pField->GetLabel().Sz(), r.m_szLabel);
    }
    // The unsigned rectangle describes its pairs as signed pairs.
    xIMetaField const* pUSize = FindFull(0x0002E1AE)->FindField(0x0002E1B0, false);
    EXPECT_EQ(pUSize->GetValueType(), Find(0x001CBAD4));
}

TEST_F(xMathUnitTest, HexagonIsClosedAndOfUnitRadius)
{
    // The table has seven points for six corners: the last repeats the first, so each pair of
    // neighbouring entries is an edge and a loop over them needs no wrap-around.
    EXPECT_EQ(_c_av3HexGridPoint[0], _c_av3HexGridPoint[6]);
    EXPECT_EQ(_c_av3HexGridPoint[0], xCVec3(-1, 0, 0));
    // 0.8660254 is the square root of 3 divided by 2, which puts the corner on the unit circle:
    // 0.25 + 0.75 = 1.
    EXPECT_EQ(_c_av3HexGridPoint[1], xCVec3(-0.5f, 0, 0.8660254f));
    // Three corners on from index 1 is half a turn, so both coordinates change sign.
    EXPECT_EQ(_c_av3HexGridPoint[4], xCVec3(0.5f, 0, -0.8660254f));
    for (xCVec3 const& v : _c_av3HexGridPoint)
    {
        // The length needs a tolerance because that root is rounded to a float; the zero height
        // below is exact, as the hexagon lies flat in the X-Z plane.
        EXPECT_NEAR(v.GetNorm(), 1.0f, 1e-6f);
        EXPECT_EQ(v.m_fY, 0.0f);
    }
}

TEST_F(xMathUnitTest, Vec3CarriesTheFieldsTextAccess)
{
    xIMetaClass const* pVec3 = Find(0x001CBAD1);
    ASSERT_NE(pVec3, nullptr);
    // The access is looked up from the meta class, not from a vector object, so no value has to
    // exist.
    xITextSerializationAccess const* pAccess = xFindTextSerializationAccess(*pVec3);
    ASSERT_NE(pAccess, nullptr);
    // Finding some access is not enough: the cast checks that it is the kind that works with the
    // fields, or a kind derived from it.
    EXPECT_NE(dynamic_cast<xCMetaFieldsTextSerializationAccess const*>(pAccess), nullptr);
    // Only xCVec3 attaches one among the vectors.
    EXPECT_EQ(xFindTextSerializationAccess(*Find(0x001CBAD2)), nullptr);
}
