// Run-time type names.
#include "Common/Kernel/Diagnostics/xRtti.h"

#include <gtest/gtest.h>

namespace
{
struct xSRttiSample
{
    virtual ~xSRttiSample() = default;
};
} // namespace

TEST(xRttiTest, IdentifierAndDecodedName)
{
    EXPECT_STREQ(xRtti::GetTypeIdentifier(typeid(int)), "i");
    EXPECT_STREQ(xRtti::GetTypeName(typeid(int)).Sz(), "int");
    EXPECT_STREQ(xRtti::GetTypeName(typeid(xCTString<char>)).Sz(), "xCTString<char>");
    EXPECT_STREQ(xRtti::GetTypeName(typeid(xSRttiSample)).Sz(), "(anonymous namespace)::xSRttiSample");
    // Types with internal linkage may carry a leading "*" in their identifier.
    EXPECT_NE(xRtti::GetTypeIdentifier(typeid(xSRttiSample))[0], '*');
}
