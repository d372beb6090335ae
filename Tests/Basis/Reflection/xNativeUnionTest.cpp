// Typed native values.
#include "Common/Basis/Reflection/xNativeUnion.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"

#include <gtest/gtest.h>

// Checks that a native value remembers its exact type: reading it as another type gives zero, and
// equality needs type and value to agree. Type ids are available without starting reflection; the
// second test starts it before comparing GetType with the registered class.
TEST(xNativeUnionTest, HoldsOneValueOfItsTypeOnly)
{
    xCNativeUnion oFloat(2.5f);
    EXPECT_TRUE(oFloat.Is<float>());
    EXPECT_EQ(oFloat.GetTypeId(), 15u);
    EXPECT_EQ(oFloat.Get<float>(), 2.5f);
    // Asking for another type gives its zero, not the reinterpreted bits.
    EXPECT_EQ(oFloat.Get<int>(), 0);
    EXPECT_EQ(oFloat.Get<double>(), 0.0);

    char const* const szText = "text";
    xCNativeUnion const oText(szText);
    // Compares addresses, so the text pointer is held as it is.
    EXPECT_EQ(oText.Get<char const*>(), szText);
    EXPECT_EQ(xCNativeUnion(-3ll).Get<long long>(), -3ll);
    EXPECT_EQ(xCNativeUnion(true).GetTypeId(), 9u);

    EXPECT_EQ(xCNativeUnion(7), xCNativeUnion(7));
    // The same number as int and as unsigned is not equal.
    EXPECT_FALSE(xCNativeUnion(7) == xCNativeUnion(7u));
    xCNativeUnion oEmpty;
    EXPECT_TRUE(oEmpty.IsEmpty());
    EXPECT_EQ(oEmpty.GetType(), nullptr);
    oFloat.Clear();
    // Clearing drops the type too; a float holding zero would not be empty.
    EXPECT_EQ(oFloat, oEmpty);
}

TEST(xNativeUnionTest, TypeIsTheNativeMetaClass)
{
    xStartReflectionForTests();
    xIMetaClass const* const pDouble = xCTRegisterNativeClass<double, 16>::MetaClass();
    EXPECT_EQ(xCNativeUnion(1.0).GetType(), pDouble);
}
