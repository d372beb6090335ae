// The per-type serialisation functions, through the recording serializer:
// kernel value types, enumerations, bit vectors, shared strings, type
// identities, variants, vectors of pointers and of values, fixed arrays.
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Basis/Reflection/xVersion.h"
#include "Common/Kernel/Containers/xBitsVector.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Time/xDate.h"
#include "Common/Kernel/Strings/xSharedString.h"
#include "Common/Kernel/Values/xUniqueId.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using xCRecorder = xCTestRecordSerializer;

// Together with xCSerTestOther this gives two unrelated classes under one base, so a pointer to
// one can be offered to a vector of the other.
class xCSerTestItem : public xISerializable
{
    xMETA_CLASS(xCSerTestItem, xISerializable, 0x5E7A0101);
};

class xCSerTestOther : public xISerializable
{
    xMETA_CLASS(xCSerTestOther, xISerializable, 0x5E7A0102);
};

// A value element with its own Serialize(serializer, name).
struct xSSerTestPair
{
    bool Serialize(xISerializer& serializer, char const* name)
    {
        // Only the first part carries the caller's name, and a failure there keeps the second from
        // being touched.
        return serializer.Serialize(m_iA, name) && serializer.Serialize(m_iB, nullptr);
    }
    int m_iA = 0;
    int m_iB = 0;
};

// Most tests here call xSTSerialize directly with a recorder. RoundTrip covers the good cases,
// while damaged or older data is put together token by token in the order the function reads it.
class xSerializeTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    // Saves with the function, then loads the recording into target.
    template <class T>
    static bool RoundTrip(T& source, T& target, xCRecorder& recorder)
    {
        if (!xSTSerialize<T>::Serialize(recorder, source, "Field"))
            return false;
        recorder.StartLoading();
        // Requires the load to use up the recording, so a reader that stops short fails even if
        // the target looks right.
        return xSTSerialize<T>::Serialize(recorder, target, "Field") && recorder.IsAtEnd();
    }
    static std::vector<std::string> Names(xCRecorder const& recorder)
    {
        std::vector<std::string> vNames;
        // GetValues leaves out tokens that are not values: for a bit vector GetTokens starts with
        // the type text, while the first value is "BitsCount".
        for (auto const& rToken : recorder.GetValues())
            vNames.push_back(rToken.m_sName);
        return vNames;
    }
};
} // namespace

xREGISTER_CLASS(xCSerTestItem);
xREGISTER_CLASS(xCSerTestOther);

namespace
{
TEST_F(xSerializeTest, KernelValuesRoundTripWithTheirPartNames)
{
    {
        xCRecorder oRecorder(true);
        xCColor oColor(0.1f, 0.2f, 0.3f, 0.4f), oLoaded;
        ASSERT_TRUE(RoundTrip(oColor, oLoaded, oRecorder));
        EXPECT_EQ(oLoaded, oColor);
        // The four parts are saved without names; the recorder shows a null name as "<null>".
        EXPECT_EQ(Names(oRecorder), (std::vector<std::string>(4, "<null>")));
    }
    {
        xCRecorder oRecorder(true);
        xCDate oDate(2026, 12, 19, 6, 7, 8, 999), oLoaded;
        // Not among the constructor's arguments, so it is set separately. It makes the eighth
        // value next to year, month, day, hour, minute, second and millisecond.
        oDate.m_uDayOfWeek = 7;
        ASSERT_TRUE(RoundTrip(oDate, oLoaded, oRecorder));
        EXPECT_EQ(oLoaded.m_uYear, 2026);
        EXPECT_EQ(oLoaded.m_uMillisecond, 999);
        EXPECT_EQ(oLoaded.m_uSecond, 8);
        EXPECT_EQ(oLoaded.m_uDayOfWeek, 7);
        EXPECT_EQ(oRecorder.GetValues().size(), 8u);
        EXPECT_EQ(oRecorder.GetValues()[0].m_eKind, xCRecorder::eUInt);
    }
    {
        xCRecorder oRecorder(true);
        xCUniqueId oId, oLoaded;
        oId.m_u32Data1 = 0x11223344;
        oId.m_u16Data2 = 0x5566;
        oId.m_u16Data3 = 0x7788;
        for (int i = 0; i < 8; ++i)
            oId.m_au8Data4[i] = xUInt8(0xA0 + i);
        ASSERT_TRUE(RoundTrip(oId, oLoaded, oRecorder));
        EXPECT_EQ(oLoaded, oId);
        EXPECT_EQ(Names(oRecorder), (std::vector<std::string>{"m_u32Val1", "m_u32Val2", "m_u32Val3", "m_u32Val4"}));
        // Two 16-bit parts share one 32-bit value, with m_u16Data2 in the low half: 0x7788 above
        // 0x5566 gives 0x77885566.
        EXPECT_EQ(oRecorder.GetValues()[1].m_u64Value, 0x77885566u);
        // The first four bytes, A0 to A3, are packed with the first one lowest, giving 0xA3A2A1A0.
        // This layout is part of the stored form.
        EXPECT_EQ(oRecorder.GetValues()[2].m_u64Value, 0xA3A2A1A0u);
    }
    {
        xCRecorder oRecorder(true);
        xCVersion oVersion(3, 12), oLoaded;
        ASSERT_TRUE(RoundTrip(oVersion, oLoaded, oRecorder));
        EXPECT_EQ(oLoaded, oVersion);
        EXPECT_EQ(Names(oRecorder), (std::vector<std::string>{"m_u16Major", "m_u16Minor"}));
    }
    {
        xCRecorder oRecorder(true);
        // The largest 16-bit value, which would come back changed if it passed through a signed
        // 16-bit type.
        unsigned short uValue = 65535, uLoaded = 0;
        ASSERT_TRUE(RoundTrip(uValue, uLoaded, oRecorder));
        EXPECT_EQ(uLoaded, 65535);
        EXPECT_EQ(Names(oRecorder), (std::vector<std::string>{"Field"}));
    }
}

TEST_F(xSerializeTest, FailuresStopAtTheFirstOperation)
{
    xCColor oColor(1, 2, 3, 4);
    // A colour takes four writes. Failing write number uFail must leave exactly uFail values,
    // which shows that nothing is attempted after the failure.
    for (unsigned uFail = 0; uFail < 4; ++uFail)
    {
        xCRecorder oRecorder(true);
        oRecorder.FailAt(uFail);
        EXPECT_FALSE(xSTSerialize<xCColor>::Serialize(oRecorder, oColor, nullptr)) << uFail;
        EXPECT_EQ(oRecorder.GetValues().size(), uFail);
    }
}

TEST_F(xSerializeTest, EnumValuesMustLieInTheRange)
{
    struct xSCase
    {
        int m_iStored;
        bool m_bAccepted;
    };
    // The upper bound is exclusive: with the range 0 to 3, a stored 2 is accepted and 3 is not.
    for (xSCase const& rCase : {xSCase{0, true}, xSCase{2, true}, xSCase{3, false}, xSCase{-1, false}})
    {
        xCRecorder oRecorder(false);
        oRecorder.AddInt(rCase.m_iStored);
        int iValue = 7;
        EXPECT_EQ(_xLoadEnumValue(oRecorder, iValue, "Mode", 0, 3), rCase.m_bAccepted) << rCase.m_iStored;
        // The variable receives the stored number even when it is refused, so a caller must look
        // at the result before using the value.
        EXPECT_EQ(iValue, rCase.m_iStored);
    }
    xCRecorder oSaver(true);
    int iValue = 9;
    // The range is not applied when saving: 9 is written although loading it with the same bounds
    // would fail.
    EXPECT_TRUE(_xSaveEnumValue(oSaver, iValue, "Mode", 0, 3));
    EXPECT_EQ(oSaver.GetValues()[0].m_u64Value, 9u);
}

TEST_F(xSerializeTest, BitVectors)
{
    xCBitsVector oNone;
    xCRecorder oEmpty(true);
    ASSERT_TRUE(_xSerializeBitsVector(oEmpty, oNone, nullptr));
    // With no bits the count stands alone and no "Bytes" entry follows.
    EXPECT_EQ(Names(oEmpty), (std::vector<std::string>{"BitsCount"}));
    EXPECT_EQ(oEmpty.GetTokens()[0].m_sText, "xCBitsVector");
    // Zero bits leave a loaded vector untouched.
    xCBitsVector oHeld;
    // Binary 101, so bit 2 is set; finding it set afterwards shows that the old bits survived the
    // load.
    xUInt8 const u8Bits = 0x5;
    oHeld.Add(&u8Bits, 3);
    oEmpty.StartLoading();
    ASSERT_TRUE(_xSerializeBitsVector(oEmpty, oHeld, nullptr));
    EXPECT_EQ(oHeld.GetLength(), 3u);
    EXPECT_TRUE(oHeld.GetBit(2));

    xCBitsVector oNine;
    xUInt8 const au8Bits[2] = {0xA5, 0x01};
    oNine.Add(au8Bits, 9);
    xCRecorder oRecorder(true);
    ASSERT_TRUE(_xSerializeBitsVector(oRecorder, oNine, nullptr));
    ASSERT_EQ(Names(oRecorder), (std::vector<std::string>{"BitsCount", "Bytes"}));
    // Nine bits take two bytes: 0xA5 holds bits 0 to 7, and the lowest bit of 0x01 is bit 8.
    EXPECT_EQ(oRecorder.GetValues()[1].m_sText.size(), 2u);
    oRecorder.StartLoading();
    xCBitsVector oLoaded;
    ASSERT_TRUE(_xSerializeBitsVector(oRecorder, oLoaded, nullptr));
    ASSERT_EQ(oLoaded.GetLength(), 9u);
    for (unsigned i = 0; i < 9; ++i)
        EXPECT_EQ(oLoaded.GetBit(i), oNine.GetBit(i)) << i;
}

TEST_F(xSerializeTest, SharedStrings)
{
    xCTSharedString<char> oEmpty;
    xCRecorder oRecorder(true);
    ASSERT_TRUE(xSTSerialize<xCTSharedString<char>>::Serialize(oRecorder, oEmpty, nullptr));
    ASSERT_EQ(oRecorder.GetValues().size(), 2u);
    // The second value is the length. An empty string ends there, while a filled one goes on with
    // its checksum and its buffer at positions 2 and 3.
    EXPECT_EQ(oRecorder.GetValues()[1].m_u64Value, 0u);
    xCTSharedString<char> oHeld("held"_xs);
    oRecorder.StartLoading();
    ASSERT_TRUE(xSTSerialize<xCTSharedString<char>>::Serialize(oRecorder, oHeld, nullptr));
    // Unlike the bit vector, a string that was saved empty replaces what the target held.
    EXPECT_TRUE(oHeld.IsEmpty());
    EXPECT_EQ(oHeld._GetData(), nullptr);

    xCTSharedString<wchar_t> oWide(xCTStr<wchar_t>(L"door"));
    xCRecorder oWideRecorder(true);
    xCTSharedString<wchar_t> oLoaded;
    ASSERT_TRUE(RoundTrip(oWide, oLoaded, oWideRecorder));
    EXPECT_TRUE(oLoaded == oWide);
    EXPECT_EQ(oLoaded.GetCrc(), oWide.GetCrc());
    EXPECT_EQ(oWideRecorder.GetValues()[2].m_u64Value, oWide.GetCrc());
    EXPECT_EQ(oWideRecorder.GetValues()[3].m_sName, "Buffer");
}

TEST_F(xSerializeTest, DamagedLengthsAreRefusedBeforeAllocating)
{
    // A bit count or a shared-string length from a damaged file.
    xCRecorder oBits(false);
    // No bytes follow this count. The vector must stay at length 0 and not grow to the size the
    // file claims.
    oBits.AddUInt(0xFFFFFFFFu);
    xCBitsVector oVector;
    EXPECT_FALSE(_xSerializeBitsVector(oBits, oVector, nullptr));
    EXPECT_EQ(oVector.GetLength(), 0u);

    // The largest 32-bit number and the first length past the limit. The latter would notice a
    // check that is off by one.
    for (unsigned uLength : {0xFFFFFFFFu, c_u32MaxSerializedLength + 1})
    {
        xCRecorder oString(false);
        // Values in stored order: one that precedes the length, then the length, then the
        // checksum. No buffer follows.
        oString.AddUInt(0);
        oString.AddUInt(uLength);
        oString.AddUInt(0);
        xCTSharedString<char> oShared;
        EXPECT_FALSE(xSTSerialize<xCTSharedString<char>>::Serialize(oString, oShared, nullptr)) << uLength;
    }
}

TEST_F(xSerializeTest, TypeIdentities)
{
    xCMetaTypeFullId oId;
    oId.Append(17, false).Append(9, true);
    xCMetaTypeFullId oLoaded;
    xCRecorder oRecorder(true);
    ASSERT_TRUE(RoundTrip(oId, oLoaded, oRecorder));
    EXPECT_EQ(oLoaded, oId);
    // One count plus an id and a const flag for each of two entries makes five.
    EXPECT_EQ(oRecorder.GetValues().size(), 5u);

    // Nine entries are refused before any is read.
    xCRecorder oNine(false);
    oNine.AddUInt(9);
    for (int i = 0; i < 9; ++i)
    {
        oNine.AddUInt(i + 1);
        oNine.AddBool(false);
    }
    xCMetaTypeFullId oRefused;
    // Given an entry beforehand to show that a refused load still empties the identity, so the old
    // content cannot be relied on after a failure.
    oRefused.Append(4, false);
    EXPECT_FALSE(xSTSerialize<xCMetaTypeFullId>::Serialize(oNine, oRefused, nullptr));
    EXPECT_EQ(oRefused.GetCount(), 0u);
    // The count was read and nothing else, so the limit is checked before the entries.
    EXPECT_EQ(oNine.GetReadCount(), 1u);
}

TEST_F(xSerializeTest, Variants)
{
    xCVariant oEmpty;
    xCRecorder oRecorder(true);
    ASSERT_TRUE(xSTSerialize<xCVariant>::Serialize(oRecorder, oEmpty, nullptr));
    ASSERT_EQ(oRecorder.GetValues().size(), 2u);
    EXPECT_EQ(oRecorder.GetValues()[0].m_u64Value, 0u);
    EXPECT_EQ(oRecorder.GetValues()[1].m_u64Value, 0u);
    xCVariant oHeld;
    oHeld.ConstructCopy(5);
    oRecorder.StartLoading();
    ASSERT_TRUE(xSTSerialize<xCVariant>::Serialize(oRecorder, oHeld, nullptr));
    // Loading a variant that was saved empty does not clear the target; the 5 stays.
    ASSERT_FALSE(oHeld.IsEmpty());
    EXPECT_EQ(*oHeld.GetPtr<int>(), 5);

    xCVariant oValue;
    oValue.ConstructCopy(-42);
    xCVariant oLoaded;
    xCRecorder oValueRecorder(true);
    ASSERT_TRUE(RoundTrip(oValue, oLoaded, oValueRecorder));
    ASSERT_FALSE(oLoaded.IsEmpty());
    // The loaded variant has its own storage, so it does not depend on the source or the recorder.
    EXPECT_TRUE(oLoaded.IsOwned());
    EXPECT_EQ(oLoaded.GetType(), oValue.GetType());
    EXPECT_EQ(*oLoaded.GetPtr<int>(), -42);
    EXPECT_EQ(oValueRecorder.GetValues().back().m_sName, "Value");

    // An unknown identity, and a failed value read, leave the variant as it was.
    xCRecorder oUnknown(false);
    oUnknown.AddUInt(0);
    oUnknown.AddBool(true);
    // An identity of one entry whose id is not registered. The load stops there, before any value
    // would be read.
    oUnknown.AddUInt(1);
    oUnknown.AddUInt(0x0DEADBEE);
    oUnknown.AddBool(false);
    EXPECT_FALSE(xSTSerialize<xCVariant>::Serialize(oUnknown, oHeld, nullptr));
    EXPECT_EQ(*oHeld.GetPtr<int>(), 5);
    xCRecorder oTruncated(true);
    ASSERT_TRUE(xSTSerialize<xCVariant>::Serialize(oTruncated, oValue, nullptr));
    oTruncated.StartLoading();
    // The last value is the content itself, so the identity is still read correctly and just the
    // final step fails. The variant keeps its 5, so the new value is not moved in until it has
    // been read completely.
    oTruncated.FailAt(unsigned(oTruncated.GetValues().size()) - 1);
    EXPECT_FALSE(xSTSerialize<xCVariant>::Serialize(oTruncated, oHeld, nullptr));
    EXPECT_EQ(*oHeld.GetPtr<int>(), 5);
}

TEST_F(xSerializeTest, PointerVectorsSaveCountAndReferences)
{
    xCSerTestItem oA, oB;
    xCTVector<xCSerTestItem*> vpItems;
    vpItems.AddCopy(&oA);
    vpItems.AddCopy(nullptr);
    vpItems.AddCopy(&oB);
    xCRecorder oRecorder(true);
    xCTVector<xCSerTestItem*> vpLoaded;
    // Holds an entry already, to show that loading replaces the content instead of adding to it:
    // the result has three entries, not four.
    vpLoaded.AddCopy(&oB);
    ASSERT_TRUE(RoundTrip(vpItems, vpLoaded, oRecorder));
    ASSERT_EQ(vpLoaded.GetCount(), 3u);
    EXPECT_EQ(vpLoaded[0], &oA);
    EXPECT_EQ(vpLoaded[1], nullptr);
    EXPECT_EQ(vpLoaded[2], &oB);
    // The storage fits the stored count exactly.
    EXPECT_EQ(vpLoaded.GetCapacity(), 3u);
    EXPECT_EQ(oRecorder.GetTokens()[0].m_sText, "typeof(_xCVector)");
    EXPECT_EQ(Names(oRecorder), (std::vector<std::string>{"Vector.Length", "Vector[0]", "Vector[1]", "Vector[2]"}));

    // Saved empty: loads empty with its storage freed.
    xCTVector<xCSerTestItem*> vpEmpty;
    xCRecorder oEmpty(true);
    // vpLoaded still has the three entries from above, so this covers the release of storage that
    // was in use.
    ASSERT_TRUE(RoundTrip(vpEmpty, vpLoaded, oEmpty));
    EXPECT_TRUE(vpLoaded.IsEmpty());
    EXPECT_EQ(vpLoaded.GetCapacity(), 0u);

    // A reference to an object of another class is refused.
    xCSerTestOther oOther;
    xCRecorder oWrong(false);
    oWrong.AddUInt(1);
    oWrong.AddPointer(&oOther);
    EXPECT_FALSE(xSTSerialize<xCTVector<xCSerTestItem*>>::Serialize(oWrong, vpLoaded, nullptr));
    xCTVector<xISerializable*> vpAny;
    // Rewinds the same recording. It now loads, because the element type is the common base; the
    // refusal above was about the class and not about the data.
    oWrong.StartLoading();
    EXPECT_TRUE(xSTSerialize<xCTVector<xISerializable*>>::Serialize(oWrong, vpAny, nullptr));
    EXPECT_EQ(vpAny[0], &oOther);
}

TEST_F(xSerializeTest, PointerVectorCountLimit)
{
    xCTVector<xISerializable*> vpLoaded;
    xCRecorder oTooMany(false);
    // One above the limit of 1000000. The capacity of 0 shows that the count is checked before
    // storage is reserved.
    oTooMany.AddUInt(1000001);
    EXPECT_FALSE(xSTSerialize<xCTVector<xISerializable*>>::Serialize(oTooMany, vpLoaded, nullptr));
    EXPECT_EQ(vpLoaded.GetCapacity(), 0u);

    xCRecorder oLimit(false);
    // Exactly at the limit, which is still accepted. Null pointers are valid entries, so no
    // objects are needed.
    oLimit.AddUInt(1000000);
    for (int i = 0; i < 1000000; ++i)
        oLimit.AddPointer(nullptr);
    EXPECT_TRUE(xSTSerialize<xCTVector<xISerializable*>>::Serialize(oLimit, vpLoaded, nullptr));
    EXPECT_EQ(vpLoaded.GetCount(), 1000000u);
    EXPECT_EQ(vpLoaded.GetCapacity(), 1000000u);
}

TEST_F(xSerializeTest, PointerVectorOldBlockForm)
{
    xCSerTestItem oA, oB;
    struct xSCase
    {
        char const* m_szClass;
        bool m_bSecondClass;
    };
    // The older form wraps the list in a block with one or two class headers, each a name and two
    // numbers, and both variants must load.
    for (xSCase const& rCase : {xSCase{"xISerializable", false}, xSCase{"xCTVector", true}})
    {
        xCRecorder oRecorder(false);
        // The block mark stands where the newer form has its count, so this first number is what
        // tells the two apart.
        oRecorder.AddUInt(xISerializer::ms_uBeginBlock);
        oRecorder.AddString(rCase.m_szClass);
        oRecorder.AddUInt(1);
        oRecorder.AddUInt(0);
        if (rCase.m_bSecondClass)
        {
            oRecorder.AddString("xISerializable");
            oRecorder.AddUInt(1);
            oRecorder.AddUInt(0);
        }
        oRecorder.AddUInt(2);
        oRecorder.AddPointer(&oA);
        oRecorder.AddPointer(&oB);
        // The closing mark has to be consumed as well, or the IsAtEnd check below fails.
        oRecorder.AddUInt(xISerializer::ms_uEndBlock);
        xCTVector<xCSerTestItem*> vpLoaded;
        ASSERT_TRUE(xSTSerialize<xCTVector<xCSerTestItem*>>::Serialize(oRecorder, vpLoaded, nullptr)) << rCase.m_szClass;
        ASSERT_EQ(vpLoaded.GetCount(), 2u);
        EXPECT_EQ(vpLoaded[1], &oB);
        EXPECT_TRUE(oRecorder.IsAtEnd());
    }
    // A first count read that fails is tried once more.
    xCRecorder oRetry(false);
    oRetry.AddUInt(1);
    oRetry.AddPointer(&oA);
    // The first operation fails without using up its token, so the second attempt reads the same
    // count of 1 and the load goes on.
    oRetry.FailAt(0);
    xCTVector<xCSerTestItem*> vpLoaded;
    EXPECT_TRUE(xSTSerialize<xCTVector<xCSerTestItem*>>::Serialize(oRetry, vpLoaded, nullptr));
    EXPECT_EQ(vpLoaded.GetCount(), 1u);
}

TEST_F(xSerializeTest, ValueVectors)
{
    xCTVector<xCTString<char>> vsNames;
    vsNames.AddCopy("door"_xs);
    // An empty string is a full element: the count stays 2 and the entry has its own token.
    vsNames.AddCopy(""_xs);
    xCTVector<xCTString<char>> vsLoaded;
    vsLoaded.AddCopy("old"_xs);
    xCRecorder oRecorder(true);
    ASSERT_TRUE(RoundTrip(vsNames, vsLoaded, oRecorder));
    ASSERT_EQ(vsLoaded.GetCount(), 2u);
    EXPECT_STREQ(vsLoaded[0].Sz(), "door");
    EXPECT_TRUE(vsLoaded[1].IsEmpty());
    EXPECT_EQ(Names(oRecorder), (std::vector<std::string>{"Vector.Length", "Vector[0]", "Vector[1]"}));

    xCTVector<xSSerTestPair> voPairs;
    voPairs.Add().m_iA = 3;
    voPairs[0].m_iB = 4;
    xCTVector<xSSerTestPair> voLoaded;
    xCRecorder oPairs(true);
    // The element type supplies its own Serialize, which stores both numbers; checking m_iB shows
    // that the part after the first is loaded too.
    ASSERT_TRUE(RoundTrip(voPairs, voLoaded, oPairs));
    ASSERT_EQ(voLoaded.GetCount(), 1u);
    EXPECT_EQ(voLoaded[0].m_iB, 4);

    xCRecorder oTooMany(false);
    oTooMany.AddUInt(1000001);
    EXPECT_FALSE(xSTSerialize<xCTVector<xCTString<char>>>::Serialize(oTooMany, vsLoaded, nullptr));
    // The two strings loaded before are gone although the count was refused, so a failed load does
    // not preserve a value vector.
    EXPECT_TRUE(vsLoaded.IsEmpty());
    // A failing element fails the vector.
    xCRecorder oShort(false);
    oShort.AddUInt(2);
    oShort.AddString("only");
    EXPECT_FALSE(xSTSerialize<xCTVector<xCTString<char>>>::Serialize(oShort, vsLoaded, nullptr));
}

TEST_F(xSerializeTest, FixedArrays)
{
    int aiValues[3] = {1, 2, 3};
    xCRecorder oRecorder(true);
    ASSERT_TRUE(xSTSerialize<int[3]>::Serialize(oRecorder, aiValues, "m_aiValues"));
    EXPECT_EQ(Names(oRecorder),
              (std::vector<std::string>{"Array.Length", "m_aiValues[0]", "m_aiValues[1]", "m_aiValues[2]"}));
    xCRecorder oUnnamed(true);
    ASSERT_TRUE(xSTSerialize<int[3]>::Serialize(oUnnamed, aiValues, nullptr));
    // Without a name the elements are labelled "<array>" plus their index.
    EXPECT_EQ(Names(oUnnamed)[1], "<array>[0]");

    // More stored than held: the surplus is read and dropped.
    xCRecorder oMore(false);
    // Stores 10 to 13 for an array of two. Elements 0 and 1 take 10 and 11; 12 and 13 are still
    // read, so whatever follows in a file stays aligned.
    oMore.AddUInt(4);
    for (int i = 0; i < 4; ++i)
        oMore.AddInt(10 + i);
    int aiTwo[2] = {0, 0};
    ASSERT_TRUE(xSTSerialize<int[2]>::Serialize(oMore, aiTwo, nullptr));
    EXPECT_EQ(aiTwo[1], 11);
    EXPECT_TRUE(oMore.IsAtEnd());
    // Fewer stored: the rest keeps its values.
    xCRecorder oFewer(false);
    // One value for an array of three: 1, 2, 3 becomes 7, 2, 3.
    oFewer.AddUInt(1);
    oFewer.AddInt(7);
    ASSERT_TRUE(xSTSerialize<int[3]>::Serialize(oFewer, aiValues, nullptr));
    EXPECT_EQ(aiValues[0], 7);
    EXPECT_EQ(aiValues[2], 3);
}
} // namespace
