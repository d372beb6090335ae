// The light-map settings: defaults, the reflected fields at their member ids
// and offsets, and copies that carry the unregistered page size.
#include "Common/Render/Lightmap/xLmSettings.h"

#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <cstddef>

// The object is made without arguments, so every number here is what a user gets before choosing
// anything.
TEST(xLmSettingsTest, DefaultsLeaveBothPassesOffOnSquarePagesOf1024)
{
    xCLmSettings const oSettings;
    EXPECT_FALSE(oSettings.m_bAmbientOc);
    EXPECT_FALSE(oSettings.m_bGlobalIllum);
    EXPECT_EQ(oSettings.m_uPageWidth, 1024u);
    EXPECT_EQ(oSettings.m_uPageHeight, 1024u);
    EXPECT_EQ(oSettings.m_uGiPassCount, 30u);
    EXPECT_EQ(oSettings.m_uAoRaysCount, 1000u);
    // 0.1 has no exact binary form, so the float fields are compared with gtest's small rounding
    // tolerance.
    EXPECT_FLOAT_EQ(oSettings.m_fGiEmissiveFactor, 0.1f);
    EXPECT_FLOAT_EQ(oSettings.m_fGiDistanceMax, 15.0f);
    EXPECT_FLOAT_EQ(oSettings.m_fLumelRatio, 1.0f);
    EXPECT_FLOAT_EQ(oSettings.m_fAoDistanceMax, 3.0f);
    EXPECT_FLOAT_EQ(oSettings.m_fAoContrast, 10.0f);
}

TEST(xLmSettingsTest, NineFieldsAtTheirIdsAndOffsetsAndNoPageSize)
{
    xStartReflectionForTests();
    xCLmSettings const oSettings;
    EXPECT_EQ(oSettings.GetClassId(), 0x00D006B1u);
    xIMetaClass const* const pClass = oSettings.GetMetaClass();
    ASSERT_NE(pClass, nullptr);
    // Pointers are compared, not ids: the object and the static registration must lead to one and
    // the same meta class.
    EXPECT_EQ(pClass, xCTRegisterClass<xCLmSettings>::MetaClass());
    EXPECT_EQ(pClass->GetId(), 0x00D006B1u);

    // Offsets are taken from a live object in bytes, so the table holds no layout numbers and
    // follows the class when its members move.
    char const* const pBase = reinterpret_cast<char const*>(&oSettings);
    struct
    {
        xUInt32 m_u32Id;
        char const* m_szName;
        void const* m_pMember;
    } const aFields[] = {{51039507, "m_bAmbientOc", &oSettings.m_bAmbientOc},
                         {9373201, "m_bGlobalIllum", &oSettings.m_bGlobalIllum},
                         {9373202, "m_fGiEmissiveFactor", &oSettings.m_fGiEmissiveFactor},
                         {9373203, "m_fGiDistanceMax", &oSettings.m_fGiDistanceMax},
                         {9373204, "m_fLumelRatio", &oSettings.m_fLumelRatio},
                         {9373205, "m_uGiPassCount", &oSettings.m_uGiPassCount},
                         {51039486, "m_fAoDistanceMax", &oSettings.m_fAoDistanceMax},
                         {51042378, "m_fAoContrast", &oSettings.m_fAoContrast},
                         {51042379, "m_uAoRaysCount", &oSettings.m_uAoRaysCount}};
    // The exact count stops the indexing below from leaving the list, and it fails if a page size
    // field is ever registered.
    ASSERT_EQ(pClass->GetAttributes().GetCount(), 9u);
    for (unsigned i = 0; i < 9; ++i)
    {
        // Row i is compared with attribute i, so the order of registration counts too, and the ids
        // are not sorted.
        xIMetaAttribute const* const pField = pClass->GetAttributes()[i];
        EXPECT_EQ(pField->GetId(), aFields[i].m_u32Id) << i;
        EXPECT_EQ(pField->GetName(), xCTStr<char>(aFields[i].m_szName)) << i;
        EXPECT_EQ(pField->GetOffset(), xUInt32(static_cast<char const*>(aFields[i].m_pMember) - pBase)) << i;
    }
}

TEST(xLmSettingsTest, CopiesCarryEveryValueThePageSizeIncluded)
{
    // Each value differs from its default, and width differs from height, so a skipped or swapped
    // member shows.
    xCLmSettings oSettings;
    oSettings.m_bAmbientOc = true;
    oSettings.m_uPageWidth = 256;
    oSettings.m_uPageHeight = 128;
    oSettings.m_uAoRaysCount = 7;
    xCLmSettings const oCopy(oSettings);
    EXPECT_TRUE(oCopy.m_bAmbientOc);
    EXPECT_EQ(oCopy.m_uPageWidth, 256u);
    EXPECT_EQ(oCopy.m_uPageHeight, 128u);
    EXPECT_EQ(oCopy.m_uAoRaysCount, 7u);
    // Assignment is checked apart from copy construction: the height starts at 1024 and must end
    // at 128.
    xCLmSettings oAssigned;
    oAssigned = oSettings;
    EXPECT_EQ(oAssigned.m_uPageHeight, 128u);
}
