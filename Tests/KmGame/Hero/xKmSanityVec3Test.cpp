// The sanity-driven vector: the default ramp over the sanity ratio, the
// touch and "Switch" editions' second weighting, and both stored forms.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Values/xVariant.h"
#include "Game/Settings/xKmSku.h"
#include "Game/World/xKmInventoryGo.h"
#include "Game/World/xKmSanityVec3.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class xCKmSanityVec3Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        m_sOldSku = g_sKmSku;
    }
    void TearDown() override { g_sKmSku = m_sOldSku; }

    xCTString<char> m_sOldSku;
};
} // namespace

TEST_F(xCKmSanityVec3Test, TheEffectGrowsAsSanityFallsAndTouchEditionsWeighItTwice)
{
    struct xSCase
    {
        char const* m_szSku;
        float m_fRatio;
        // Of the base times the magnitude.
        float m_fFactor;
    } const aCases[] = {
        {"Steam", 1.0f, 0.0f},   {"Steam", 0.0f, 1.0f},      {"Steam", 0.5f, 0.5f},
        {"Android", 0.5f, 0.25f}, {"IosChina", 0.5f, 0.25f}, {"Switch", 0.5f, 0.25f},
        {"Android", 0.0f, 1.0f},  {"XOne", 0.5f, 0.5f},
        // Above 1 the second weight is 0 whatever the ramp gives there.
        {"Android", 1.5f, 0.0f},
    };
    xCKmSanityVec3 oVec(xCVec3(2.0f, -4.0f, 0.5f), 3.0f);
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(std::string(c.m_szSku) + " " + std::to_string(c.m_fRatio));
        g_sKmSku = xCTStr<char>(c.m_szSku);
        xCVec3 const v3 = oVec.Compute(c.m_fRatio);
        EXPECT_NEAR(v3.m_fX, 6.0f * c.m_fFactor, 1e-5f);
        EXPECT_NEAR(v3.m_fY, -12.0f * c.m_fFactor, 1e-5f);
        EXPECT_NEAR(v3.m_fZ, 1.5f * c.m_fFactor, 1e-5f);
    }
}

TEST_F(xCKmSanityVec3Test, AFlatRampAboveOneStillGivesNothingOnTouchEditions)
{
    g_sKmSku = "Android"_xs;
    xCKmSanityVec3 oVec;
    oVec.m_oInfluence.Clear();
    oVec.m_oInfluence.SetOrInsertAt(0.0f, 1.0f);
    oVec.m_oInfluence.SetOrInsertAt(2.0f, 1.0f);
    xCVec3 const v3 = oVec.Compute(1.25f);
    EXPECT_EQ(v3.m_fX, 0.0f);
    EXPECT_EQ(v3.m_fY, 0.0f);
    EXPECT_EQ(v3.m_fZ, 0.0f);
}

TEST_F(xCKmSanityVec3Test, TheStoredFormIsBaseMagnitudeThenRampAndAFailedPartFails)
{
    g_sKmSku = "Steam"_xs;
    xCKmSanityVec3 oSaved(xCVec3(1.0f, 2.0f, 3.0f), 0.25f);
    oSaved.m_oInfluence.SetOrInsertAt(0.5f, 0.75f);
    xCTestRecordSerializer oRecord(true);
    ASSERT_TRUE(oSaved.Serialize(oRecord, "v"));
    std::vector<xCTestRecordSerializer::xSToken> const vValues = oRecord.GetValues();
    ASSERT_GE(vValues.size(), 4u);
    EXPECT_EQ(vValues[3].m_eKind, xCTestRecordSerializer::eFloat);
    EXPECT_EQ(vValues[3].m_dValue, 0.25);

    oRecord.StartLoading();
    xCKmSanityVec3 oLoaded(xCVec3::Null, 0.0f);
    oLoaded.m_oInfluence.Clear();
    ASSERT_TRUE(oLoaded.Serialize(oRecord, "v"));
    EXPECT_TRUE(oRecord.IsAtEnd());
    EXPECT_EQ(oLoaded.m_v3Base, oSaved.m_v3Base);
    EXPECT_EQ(oLoaded.m_fInfluenceMagnitude, 0.25f);
    EXPECT_NEAR(oLoaded.Compute(0.5f).m_fX, 0.75f * 0.25f, 1e-6f);

    // A failed base, magnitude or ramp count fails the read.
    for (unsigned uFail = 0; uFail < 5; ++uFail)
    {
        SCOPED_TRACE(uFail);
        oRecord.StartLoading();
        oRecord.FailAt(uFail);
        xCKmSanityVec3 oPartial;
        EXPECT_FALSE(oPartial.Serialize(oRecord, "v"));
    }
}

// Level data set an embedded sanity vector through its reflected attribute:
// the base, the magnitude and the whole ramp (range and keys) are taken; a
// value of another type is refused and leaves the member as it was.
TEST_F(xCKmSanityVec3Test, ItsAttributeCopiesBaseMagnitudeAndRampAndRefusesOtherTypes)
{
    xIMetaField const* const pField = xTGetMetaClassOf<xCKmInventoryGo>()->FindField(107878523, false);
    ASSERT_NE(pField, nullptr);
    ASSERT_EQ(pField->GetValueType(), xTGetMetaClassOf<xCKmSanityVec3>());

    xCKmSanityVec3 oWritten(xCVec3(2.0f, 3.0f, 4.0f), 0.25f);
    oWritten.m_oInfluence.Clear();
    oWritten.m_oInfluence.SetOrInsertAt(0.0f, 0.5f);
    oWritten.m_oInfluence.SetOrInsertAt(0.5f, 2.0f);
    oWritten.m_oInfluence.SetOrInsertAt(1.0f, 0.0f);
    oWritten.m_oInfluence.SetValidRange(0.0f, 1.0f);
    xCVariant oValue;
    oValue.ConstructCopy(oWritten);

    auto pInventory = std::make_unique<xCKmInventoryGo>();
    xCKmSanityVec3 const& rMember = pInventory->m_oHudSanityMoveFrequency;
    ASSERT_TRUE(pField->SetValue(pInventory.get(), oValue, xCt::uMax, 0));
    EXPECT_EQ(rMember.m_v3Base.m_fX, 2.0f);
    EXPECT_EQ(rMember.m_v3Base.m_fY, 3.0f);
    EXPECT_EQ(rMember.m_v3Base.m_fZ, 4.0f);
    EXPECT_EQ(rMember.m_fInfluenceMagnitude, 0.25f);
    ASSERT_EQ(rMember.m_oInfluence.GetKeysCount(), 3u);
    EXPECT_EQ(rMember.m_oInfluence.GetValidRangeMin(), 0.0f);
    EXPECT_EQ(rMember.m_oInfluence.GetValidRangeMax(), 1.0f);
    for (float fRatio : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
        EXPECT_FLOAT_EQ(rMember.m_oInfluence.EvalAt(fRatio), oWritten.m_oInfluence.EvalAt(fRatio)) << fRatio;
    // The copy is the member's own: changing the written value leaves it.
    oWritten.m_oInfluence.SetOrInsertAt(0.5f, 9.0f);
    EXPECT_FLOAT_EQ(rMember.m_oInfluence.EvalAt(0.5f), 2.0f);

    xCVariant oFloat;
    oFloat.ConstructCopy(1.0f);
    EXPECT_FALSE(pField->SetValue(pInventory.get(), oFloat, xCt::uMax, 0));
    EXPECT_EQ(rMember.m_fInfluenceMagnitude, 0.25f);
}
