// Field-by-field serialisation through reflection, and the text
// serialisation accesses of the native types.
#include "Common/Basis/Editing/xMetaAdapterImpl.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xPointerMetaType.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xReflectionSerialization.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Basis/Editing/xTextSerializationAccess.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Values/xColor.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The first three ids name members that StaticConstructor registers, and the load tests write the
// same ids into hand-made records, so a record finds its member by matching id.
enum : xUInt32
{
    c_u32FieldScale = 0x5E7A0201,
    c_u32FieldSlots = 0x5E7A0202,
    c_u32FieldDoubled = 0x5E7A0203,
    // Not passed to the builder in StaticConstructor, so a record with this id finds no member in
    // the gauge and the loader has to skip it or give up.
    c_u32FieldUnknown = 0x5E7A02FF,
};

// Two attributes (one an array) and a property; carries the field-by-field access.
class xCSerTestGauge
{
    xMETA_CLASS(xCSerTestGauge, xCNullClass, 0x5E7A0200);

public:
    // The order of registration shows in the saved data: SaveWritesTheDataAttributesOnly checks
    // tokens by position and expects the scale record before the slots record. Swapping the two
    // attributes breaks its indices.
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        xMETA_ATTRIBUTE(oClass, c_u32FieldScale, m_fScale);
        xMETA_ATTRIBUTE(oClass, c_u32FieldSlots, m_aiSlots);
        // Registered as a property, so it takes no part in saving: the saved field count is 2, not
        // 3. LoadSkipsWhatTheObjectNoLongerHolds stores a value under this id to show that loading
        // ignores it too.
        xMETA_PROPERTY(oClass, c_u32FieldDoubled, GetDoubled, SetDoubled);
        // Attaches the text access that handles the class field by field. The tests below call
        // xReflectionSerialization directly instead of looking this access up.
        meta.AddMetaAdapter(*new xCTMetaAdapterImpl<xITextSerializationAccess, xCMetaFieldsTextSerializationAccess>(),
                            nullptr, 0, xCTStr<char>());
    }
    float GetDoubled() const { return m_fScale * 2.0f; }
    // Writes back into m_fScale, so an unwanted call is visible there: a loaded value of 100 would
    // turn the default scale of 1.5 into 50.
    void SetDoubled(float value) { m_fScale = value / 2.0f; }

    float m_fScale = 1.5f;
    // Three different non-zero defaults let a test tell a slot that was loaded from one that kept
    // its value, as LoadFailures does with slot 1 and its 2.
    int m_aiSlots[3] = {1, 2, 3};
};
} // namespace

xREGISTER_CLASS(xCSerTestGauge);

namespace
{
using xCRecorder = xCTestRecordSerializer;

// The tests pair a recorder, which keeps each written value as a token, with a subject that points
// at a live object. A recorder built with true saves and one built with false loads tokens added
// by hand; StartLoading turns a finished recording into input.
class xReflectionSerializationTest : public ::testing::Test
{
protected:
    // Runs before each test of the fixture, so xStartReflectionForTests must accept being called
    // repeatedly in one process.
    void SetUp() override { xStartReflectionForTests(); }

    // The variant is built on the address of the gauge, so loading through the subject changes the
    // caller's object. The tests rely on this when they read the gauge after LoadFields; the gauge
    // must outlive the subject.
    static xCSubject Subject(xCSerTestGauge& gauge)
    {
        xCVariant oValue;
        oValue.Construct(&gauge, *xCTRegisterClass<xCSerTestGauge>::MetaClass(), false);
        return xCSubject(oValue, nullptr, 0);
    }
    // A field record header: id, type identity of T, indexed flag (and count).
    template <class T>
    static void AddRecord(xCRecorder& recorder, xUInt32 id, bool indexed, unsigned count)
    {
        recorder.AddUInt(id);
        xCMetaTypeFullId oFullId;
        xTGetMetaClassOf<T>()->AppendId(oFullId);
        // The identity is a count followed by an id and a const flag for each entry. For float and
        // int that is one entry, three tokens in all, which are the three "<null>" names in the
        // save test.
        recorder.AddUInt(oFullId.GetCount());
        for (unsigned i = 0; i < oFullId.GetCount(); ++i)
        {
            recorder.AddUInt(oFullId.GetId(i));
            recorder.AddBool(oFullId.IsConst(i));
        }
        recorder.AddBool(indexed);
        // A record that is not indexed has no count token, so the count argument is ignored there.
        // The values themselves are left to the caller, who must add them right after this call.
        if (indexed)
            recorder.AddUInt(count);
    }
};

TEST_F(xReflectionSerializationTest, NativeTypesCarryTheirAccess)
{
    // The casts give the list a single element type, which a braced list in a range-based for
    // needs in order to be deduced.
    for (xIMetaClass const* pClass :
         {static_cast<xIMetaClass const*>(xTGetMetaClassOf<bool>()), static_cast<xIMetaClass const*>(xTGetMetaClassOf<int>()),
          static_cast<xIMetaClass const*>(xTGetMetaClassOf<unsigned int>()),
          static_cast<xIMetaClass const*>(xTGetMetaClassOf<long long>()),
          static_cast<xIMetaClass const*>(xTGetMetaClassOf<unsigned long long>()),
          static_cast<xIMetaClass const*>(xTGetMetaClassOf<float>())})
    {
        ASSERT_NE(pClass, nullptr);
        EXPECT_NE(xFindTextSerializationAccess(*pClass), nullptr) << pClass->GetName().Sz();
    }
    // The meta class of double exists but has no text access, which makes double the type for the
    // LoadDummyValues checks in LoadFailures.
    EXPECT_EQ(xFindTextSerializationAccess(*xTGetMetaClassOf<double>()), nullptr);
    // The colour and the two string types are registered elsewhere; when they
    // are, they carry an access too.
    for (xUInt32 u32Id : {17615398u, 17615498u, 17615499u})
        if (xIMetaClass const* pClass = xCMetaClassLister::GrabInstance().FindMetaClass(u32Id))
            EXPECT_NE(xFindTextSerializationAccess(*pClass), nullptr) << u32Id;
        else
            ADD_FAILURE() << "class " << u32Id << " is not registered";

    xITextSerializationAccess const* pAccess = xFindTextSerializationAccess(*xTGetMetaClassOf<float>());
    ASSERT_NE(pAccess, nullptr);
    EXPECT_EQ(pAccess->GetClassId(), 0x001C5257u);
    float fValue = 2.5f;
    xCVariant oValue;
    oValue.Construct(&fValue, *xTGetMetaClassOf<float>(), false);
    xCRecorder oRecorder(true);
    // The name passed here must reach the recorder unchanged; it is compared with the name of the
    // first token below.
    ASSERT_TRUE(pAccess->Serialize(oRecorder, xCSubject(oValue, nullptr, 0), "Value"));
    EXPECT_EQ(oRecorder.GetValues()[0].m_eKind, xCRecorder::eFloat);
    EXPECT_EQ(oRecorder.GetValues()[0].m_sName, "Value");
}

TEST_F(xReflectionSerializationTest, SaveWritesTheDataAttributesOnly)
{
    xCSerTestGauge oGauge;
    xCRecorder oRecorder(true);
    // SerializeFields takes its direction from the recorder: this call saves, and the same call
    // further down loads, after StartLoading.
    ASSERT_TRUE(xReflectionSerialization::SerializeFields(oRecorder, Subject(oGauge)));
    // auto drops any reference, so this is a copy that stays as it is when the recorder is
    // switched to loading.
    auto const vValues = oRecorder.GetValues();
    ASSERT_FALSE(vValues.empty());
    EXPECT_EQ(vValues[0].m_sName, "Fields count");
    EXPECT_EQ(vValues[0].m_u64Value, 2u);
    std::vector<std::string> vNames;
    for (auto const& rToken : vValues)
        vNames.push_back(rToken.m_sName);
    // Count; scale: id, identity (count, id, const), indexed, value; slots: id,
    // identity, indexed, count, three values.
    EXPECT_EQ(vNames, (std::vector<std::string>{"Fields count", "Field id", "<null>", "<null>", "<null>",
                                                "Field indexed", "Field value", "Field id", "<null>", "<null>",
                                                "<null>", "Field indexed", "Field index max", "Field value",
                                                "Field value", "Field value"}));
    // Positions follow the name list above: 0 is the field count, 1 the scale id, 2 to 4 its
    // identity, 5 the indexed flag, 6 the value 1.5, 7 the slots id, 8 to 10 its identity, 11 the
    // flag, 12 the slot count and 13 to 15 the slots.
    EXPECT_EQ(vValues[1].m_u64Value, c_u32FieldScale);
    EXPECT_EQ(vValues[6].m_dValue, 1.5);
    EXPECT_EQ(vValues[12].m_u64Value, 3u);
    // The 3 at position 12 is the number of slots, while this 3 is the content of the last slot;
    // they are equal by coincidence of the defaults.
    EXPECT_EQ(vValues[15].m_u64Value, 3u);

    // Round trip into another object.
    xCSerTestGauge oLoaded;
    // A new gauge already holds 1.5 and 3, so both fields are changed first; otherwise the
    // comparisons would pass even if nothing had been loaded.
    oLoaded.m_fScale = 0.0f;
    oLoaded.m_aiSlots[2] = 0;
    oRecorder.StartLoading();
    ASSERT_TRUE(xReflectionSerialization::SerializeFields(oRecorder, Subject(oLoaded)));
    EXPECT_EQ(oLoaded.m_fScale, 1.5f);
    EXPECT_EQ(oLoaded.m_aiSlots[2], 3);
    // Fails if loading consumes fewer tokens than saving produced, which equal field values alone
    // would not reveal.
    EXPECT_TRUE(oRecorder.IsAtEnd());
}

TEST_F(xReflectionSerializationTest, ColourVariantRoundTripsFieldByField)
{
    xIMetaClass const* pColor = xCMetaClassLister::GrabInstance().FindMetaClass(17615398);
    if (!pColor)
        GTEST_SKIP() << "xCColor is not registered";
    xCColor oColor(0.25f, 0.5f, 0.75f, 1.0f);
    xCVariant oValue;
    oValue.Construct(&oColor, *pColor, false);
    xCRecorder oRecorder(true);
    ASSERT_TRUE(xSTSerialize<xCVariant>::Serialize(oRecorder, oValue, nullptr));
    oRecorder.StartLoading();
    // Starts out empty, so both the type and the value have to come from the recording. The type
    // is then compared by pointer with the registered meta class.
    xCVariant oLoaded;
    ASSERT_TRUE(xSTSerialize<xCVariant>::Serialize(oRecorder, oLoaded, nullptr));
    ASSERT_EQ(oLoaded.GetType(), pColor);
    EXPECT_EQ(*oLoaded.GetPtr<xCColor>(), oColor);
    EXPECT_TRUE(oRecorder.IsAtEnd());
}

TEST_F(xReflectionSerializationTest, NonClassSubjectsAreRefused)
{
    int iValue = 3;
    int* pValue = &iValue;
    xCPointerMetaType const oPointer(*xTGetMetaClassOf<int>(), false);
    xCVariant oValue;
    // The described object is the pointer itself, so its own address is passed. The subject's type
    // is then a pointer type, which has no fields to walk.
    oValue.Construct(&pValue, oPointer, false);
    xCRecorder oRecorder(true);
    EXPECT_FALSE(xReflectionSerialization::SaveFields(oRecorder, xCSubject(oValue, nullptr, 0)));
    // The refusal comes before anything is written, not even a field count.
    EXPECT_TRUE(oRecorder.GetTokens().empty());
    oRecorder.StartLoading();
    EXPECT_FALSE(xReflectionSerialization::LoadFields(oRecorder, xCSubject(oValue, nullptr, 0)));
}

TEST_F(xReflectionSerializationTest, LoadSkipsWhatTheObjectNoLongerHolds)
{
    xCSerTestGauge oGauge;
    xCRecorder oRecorder(false);
    oRecorder.AddUInt(4);
    // Five values into three slots: two dropped.
    AddRecord<int>(oRecorder, c_u32FieldSlots, true, 5);
    // Stores 10 to 14. Slots 0 to 2 take 10, 11 and 12, while 13 and 14 must still be read so that
    // the next record starts at the right token.
    for (int i = 0; i < 5; ++i)
        oRecorder.AddInt(10 + i);
    // An unknown member of a known type: read and dropped.
    AddRecord<float>(oRecorder, c_u32FieldUnknown, true, 2);
    oRecorder.AddFloat(8.0f);
    oRecorder.AddFloat(9.0f);
    // A property: its value is read and dropped as well.
    AddRecord<float>(oRecorder, c_u32FieldDoubled, false, 1);
    // If the property setter ran, m_fScale would become 50; the check below expects the default
    // 1.5.
    oRecorder.AddFloat(100.0f);
    // A count of 0 for a field that is not indexed reads nothing.
    AddRecord<float>(oRecorder, c_u32FieldScale, true, 0);
    ASSERT_TRUE(xReflectionSerialization::LoadFields(oRecorder, Subject(oGauge)));
    // The dropped values count as well: one of them left unread would shift each later record.
    EXPECT_TRUE(oRecorder.IsAtEnd());
    EXPECT_EQ(oGauge.m_aiSlots[0], 10);
    EXPECT_EQ(oGauge.m_aiSlots[2], 12);
    EXPECT_EQ(oGauge.m_fScale, 1.5f);

    // Two stored into a scale that holds one.
    xCRecorder oMore(false);
    oMore.AddUInt(1);
    // The record says indexed although m_fScale is a single float. The first value, 4, is stored,
    // and the second, 5, is read and dropped.
    AddRecord<float>(oMore, c_u32FieldScale, true, 2);
    oMore.AddFloat(4.0f);
    oMore.AddFloat(5.0f);
    ASSERT_TRUE(xReflectionSerialization::LoadFields(oMore, Subject(oGauge)));
    EXPECT_EQ(oGauge.m_fScale, 4.0f);
    EXPECT_TRUE(oMore.IsAtEnd());
}

TEST_F(xReflectionSerializationTest, LoadFailures)
{
    xCSerTestGauge oGauge;
    // An unknown member of an unknown type.
    xCRecorder oUnknown(false);
    oUnknown.AddUInt(1);
    // Written out by hand because AddRecord needs a C++ type with a meta class. The tokens are the
    // member id, an identity of one entry with id 0x0DEADBEE and no const, and a cleared indexed
    // flag. With no known type there is no way to read past the value, so the load fails.
    oUnknown.AddUInt(c_u32FieldUnknown);
    oUnknown.AddUInt(1);
    oUnknown.AddUInt(0x0DEADBEE);
    oUnknown.AddBool(false);
    oUnknown.AddBool(false);
    EXPECT_FALSE(xReflectionSerialization::LoadFields(oUnknown, Subject(oGauge)));

    // A missing value: values already read stay.
    xCRecorder oShort(false);
    oShort.AddUInt(1);
    AddRecord<int>(oShort, c_u32FieldSlots, true, 3);
    // One value where the record announces three. Slot 0 takes 40 and slot 1 keeps its 2: a failed
    // load is not rolled back, so the caller is left with a partly changed object.
    oShort.AddInt(40);
    EXPECT_FALSE(xReflectionSerialization::LoadFields(oShort, Subject(oGauge)));
    EXPECT_EQ(oGauge.m_aiSlots[0], 40);
    EXPECT_EQ(oGauge.m_aiSlots[1], 2);

    // Saving stops at the first failed write.
    xCRecorder oSaver(true);
    // Operations count from 0, so 0, 1 and 2 succeed and leave three values: the field count, the
    // scale id and the length of its identity.
    oSaver.FailAt(3);
    EXPECT_FALSE(xReflectionSerialization::SaveFields(oSaver, Subject(oGauge)));
    EXPECT_EQ(oSaver.GetValues().size(), 3u);

    // Zero values need no reading, so even a type without a text access succeeds; a single value
    // of that type does not.
    EXPECT_TRUE(xReflectionSerialization::LoadDummyValues(oSaver, *xTGetMetaClassOf<double>(), 0));
    EXPECT_FALSE(xReflectionSerialization::LoadDummyValues(oSaver, *xTGetMetaClassOf<double>(), 1));
}
} // namespace
