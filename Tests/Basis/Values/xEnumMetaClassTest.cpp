// Enumerations: storage widths, value lookups and the registration template.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xEnumMetaClass.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Values/xRegisterEnumClass.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// The underlying type is one signed byte, so eBroken is stored as 0xFF and must be sign-extended
// to read back as -1.
enum class xETestLight : xInt8
{
    eOff = 0,
    eDim = 1,
    eBright = 2,
    eBroken = -1,
};
} // namespace

// Each record gives the value and name, then optionally a label and an id: eDim is labelled
// "Dimmed", and eBroken also carries id 70401. The records keep this order, so index 1 below is
// eDim.
xREGISTER_ENUM_CLASS(xETestLight, 70400, {xETestLight::eOff, "Off"}, {xETestLight::eDim, "Dim", "Dimmed"},
                     {xETestLight::eBright, "Bright"}, {xETestLight::eBroken, "Broken", "Out of order", 70401});

TEST(xEnumMetaClassTest, WidthsFollowTheStorageSize)
{
    struct xSCase
    {
        xUInt32 m_u32Size;
        xUInt8 m_au8Stored[4];
        int m_iRead;
    };
    // The stored bytes are in little-endian order: 0x78 0x56 0x34 0x12 reads as 0x12345678. The
    // last row uses a size of 3, which is handled as a single signed byte, so 0x80 reads as -128
    // and the other bytes are ignored.
    xSCase const aCases[] = {
        {1, {0xFF, 0x12, 0x34, 0x56}, -1},
        {2, {0xFE, 0xFF, 0x34, 0x56}, -2},
        {4, {0x78, 0x56, 0x34, 0x12}, 0x12345678},
        {3, {0x80, 0x01, 0x02, 0x03}, -128},
    };
    for (xSCase const& rCase : aCases)
    {
        xCEnumMetaClass oEnum(70499);
        oEnum.SetObjectSizeAndAlign(rCase.m_u32Size, rCase.m_u32Size);
        // The buffer is four bytes for every width, so bytes beyond a narrow value can be compared
        // with what was stored there.
        xUInt8 au8Object[4];
        std::memcpy(au8Object, rCase.m_au8Stored, 4);
        EXPECT_EQ(oEnum.GetInt(au8Object), rCase.m_iRead) << rCase.m_u32Size;

        // Writing truncates to the width and leaves the bytes beyond it.
        oEnum.SetInt(au8Object, 0x7FFF0105);
        // Only 2 and 4 are widths of their own; 1 and 3 both count as one byte.
        xUInt32 const uWidth = rCase.m_u32Size == 2 || rCase.m_u32Size == 4 ? rCase.m_u32Size : 1;
        // Of 0x7FFF0105, one byte keeps 0x05, two keep 0x0105 and four keep the whole value.
        EXPECT_EQ(oEnum.GetInt(au8Object), uWidth == 1 ? 5 : uWidth == 2 ? 0x0105 : 0x7FFF0105);
        for (unsigned i = uWidth; i < 4; ++i)
            EXPECT_EQ(au8Object[i], rCase.m_au8Stored[i]);

        oEnum.DefaultConstructObject(au8Object);
        EXPECT_EQ(oEnum.GetInt(au8Object), 0);
    }
}

TEST(xEnumMetaClassTest, FindEnumValueAnswersTheFirstRecord)
{
    xCEnumMetaClass oEnum(70498);
    // The reference is held while more records are added and is compared by address below, so
    // adding a record must not move earlier ones.
    xCMetaEnumValue& rFirst = oEnum.AddEnumValue(1, 4, "Four"_xs);
    oEnum.AddEnumValue(2, 4, "AlsoFour"_xs, "Also four"_xs);
    oEnum.AddEnumValue(3, 5, "Five"_xs);
    ASSERT_EQ(oEnum.GetEnumValuesCount(), 3u);
    // Two records share the value 4; the address shows that the one added first is returned, not
    // merely one with an equal value.
    EXPECT_EQ(oEnum.FindEnumValue(4), &rFirst);
    EXPECT_EQ(oEnum.FindEnumValue(6), nullptr);
    EXPECT_STREQ(oEnum.GetEnumValue(1).GetLabel().Sz(), "Also four");
    EXPECT_EQ(oEnum.GetEnumValue(2).GetItemType(), xSMetaItemType::eEnumValue);

    // A value the enumeration does not own survives Clear.
    xCMetaEnumValue& rShared = oEnum.AddEnumValue(4, 6, "Six"_xs);
    rShared.SetItemFlags(xSMetaItemFlag::eNotOwned, true);
    oEnum.Clear();
    EXPECT_EQ(oEnum.GetEnumValuesCount(), 0u);
    // Clear has only dropped this record, so the test must delete it. Without the flag set before
    // Clear, this would be a second delete.
    delete &rShared;
}

TEST(xEnumMetaClassTest, RegisteredEnumerationHasItsValuesAndSuperType)
{
    xStartReflectionForTests();
    xCEnumMetaClass* const pEnum = xCTRegisterEnumClass<xETestLight, 70400>::MetaClass();
    ASSERT_NE(pEnum, nullptr);
    EXPECT_EQ(xTGetMetaClassOf<xETestLight>(), pEnum);
    EXPECT_EQ(xCMetaClassLister::GrabInstance().FindMetaClass(70400), pEnum);
    EXPECT_STREQ(pEnum->GetName().Sz(), "xETestLight");
    EXPECT_EQ(pEnum->GetObjectSizeAndAlign().m_uSize, 1u);
    ASSERT_EQ(pEnum->GetEnumValuesCount(), 4u);
    EXPECT_STREQ(pEnum->GetEnumValue(1).GetLabel().Sz(), "Dimmed");
    xCMetaEnumValue const* const pBroken = pEnum->FindEnumValue(-1);
    ASSERT_NE(pBroken, nullptr);
    EXPECT_STREQ(pBroken->GetName().Sz(), "Broken");
    EXPECT_EQ(pBroken->GetId(), 70401u);

    xETestLight eStored = xETestLight::eBroken;
    EXPECT_EQ(pEnum->GetInt(&eStored), -1);
    // The target starts with a different value, so the comparison can only succeed if the copy was
    // written.
    xETestLight eCopy = xETestLight::eOff;
    pEnum->CopyConstructObject(&eCopy, &eStored);
    EXPECT_EQ(eCopy, xETestLight::eBroken);

    xIMetaClass const* const pSuper = xCTRegisterClass<xIEnumSuperType>::MetaClass();
    ASSERT_NE(pSuper, nullptr);
    EXPECT_EQ(pSuper->GetId(), 1754u);
    EXPECT_STREQ(pSuper->GetLabel().Sz(), "Enum super type");
    EXPECT_TRUE(pSuper->IsAbstract());
    EXPECT_FALSE(pSuper->IsNative());
    EXPECT_EQ(pEnum->GetSuperClass(), pSuper);
    EXPECT_NE(pEnum->GetDefaultAspect(), nullptr);
    EXPECT_EQ(pEnum->GetDefaultAspect(), pSuper->GetDefaultAspect());
    EXPECT_TRUE(pEnum->IsKindOf(*pEnum));
    // The super type is returned by GetSuperClass and lends its default aspect, yet it does not
    // count in IsKindOf.
    EXPECT_FALSE(pEnum->IsKindOf(*pSuper));

    // A second run finds the class again.
    xCTRegisterEnumClass<xETestLight, 70400>::InitializeMetaClass();
    // The extra parentheses keep the comma between the template arguments from splitting the macro
    // argument.
    EXPECT_EQ((xCTRegisterEnumClass<xETestLight, 70400>::MetaClass()), pEnum);
}
