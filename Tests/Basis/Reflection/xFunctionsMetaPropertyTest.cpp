// Properties over plain functions: the call record they receive, and the
// write refused without a setter.
#include "Common/Basis/Reflection/xMetaProperty.h"

#include "Tests/Basis/Reflection/xFieldTestClasses.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"

#include <gtest/gtest.h>

namespace
{
// Checks properties built from a getter and a setter function. Both accessors copy the call record
// they receive into this one global, so a test reads there what the property passed on. A later
// accessor call overwrites the record, so it has to be checked before the next read or write.
// Properties with a null getter or a null setter then go through the same calls and must leave
// their target untouched.
xSMetaPropertyCall g_oLastCall;

float GetX(xSMetaPropertyCall const& call, xCTestPoint const& point)
{
    g_oLastCall = call;
    return point.m_fX;
}

void SetX(xSMetaPropertyCall const& call, xCTestPoint& point, float const& x)
{
    g_oLastCall = call;
    point.m_fX = x;
}

class xFunctionsMetaPropertyTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }
};
} // namespace

TEST_F(xFunctionsMetaPropertyTest, AccessorsReceiveTheCallRecordAndTheObject)
{
    xCTFunctionsMetaProperty<xCTestPoint, float> oProperty(&GetX, &SetX);
    // Set before the first access, because the record is expected to carry the property's id.
    oProperty.SetId(42);
    EXPECT_EQ(oProperty.GetValueType(), xTGetMetaClassOf<float>());
    EXPECT_TRUE(oProperty.HasGetter() && oProperty.HasSetter() && oProperty._CanSetValue());

    xCTestPoint oPoint;
    oPoint.m_fX = 2.5f;
    xCVariant oRead;
    // Index 3 and adapter index 1 differ, so swapped arguments would show in the record.
    oProperty._GetValue(&oPoint, oRead, 3, 1);
    ASSERT_TRUE(oRead.IsOwned());
    EXPECT_EQ(*oRead.GetPtr<float>(), 2.5f);
    EXPECT_EQ(g_oLastCall.m_u32MemberId, 42u);
    EXPECT_EQ(g_oLastCall.m_u32Index, 3u);
    EXPECT_EQ(g_oLastCall.m_u32AdapterIndex, 1u);

    float fX = 6.0f;
    xCVariant oValue;
    oValue.Construct(&fX, *xTGetMetaClassOf<float>(), false);
    EXPECT_TRUE(oProperty.SetValue(&oPoint, oValue, xCt::uMax, 2));
    EXPECT_EQ(oPoint.m_fX, 6.0f);
    EXPECT_EQ(g_oLastCall.m_u32AdapterIndex, 2u);
    int iWrong = 1;
    // An int does not match the float value type: the write must be refused, not converted.
    oValue.Construct(&iWrong, *xTGetMetaClassOf<int>(), false);
    EXPECT_FALSE(oProperty.SetValue(&oPoint, oValue, xCt::uMax, 0));
}

TEST_F(xFunctionsMetaPropertyTest, WithoutSetterNothingIsWritten)
{
    xCTFunctionsMetaProperty<xCTestPoint, float> oProperty(&GetX, nullptr);
    EXPECT_TRUE(oProperty.HasGetter());
    EXPECT_FALSE(oProperty.HasSetter() || oProperty._CanSetValue());
    xCTestPoint oPoint;
    float fX = 6.0f;
    xCVariant oValue;
    oValue.Construct(&fX, *xTGetMetaClassOf<float>(), false);
    // The value has the right type, so only the missing setter can cause the refusal.
    EXPECT_FALSE(oProperty.SetValue(&oPoint, oValue, xCt::uMax, 0));
    EXPECT_EQ(oPoint.m_fX, 0.0f);

    xCTFunctionsMetaProperty<xCTestPoint, float> oNoGetter(nullptr, &SetX);
    xCVariant oRead;
    oNoGetter._GetValue(&oPoint, oRead, xCt::uMax, 0);
    EXPECT_TRUE(oRead.IsEmpty());
}
