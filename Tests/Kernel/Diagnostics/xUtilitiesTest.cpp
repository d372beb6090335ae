// Small kernel utilities: special addresses, null reference, forced use,
// float invalidation and the forced crash.
#include "Common/Kernel/Diagnostics/xUtilities.h"

#include <gtest/gtest.h>

#include <limits>

TEST(xUtilitiesTest, SpecialAddresses)
{
    struct xSCase
    {
        xUIntPtr m_uAddress;
        bool m_bSpecial;
    };
    // The rows sit on both sides of each border: 0x7F is still special and 0x80 is not, while
    // 0xFEEEFEEE and the all-ones address are single values whose neighbours are ordinary.
    xSCase const aCases[] = {
        {0, true},
        {0x7F, true},
        {0x80, false},
        {0xFEEEFEEE, true},
        {0xFEEEFEEF, false},
        {~xUIntPtr(0), true},
        {~xUIntPtr(0) - 1, false},
    };
    for (xSCase const& oCase : aCases)
        EXPECT_EQ(__xIsSpecialAddress(reinterpret_cast<void const*>(oCase.m_uAddress)), oCase.m_bSpecial)
            << std::hex << oCase.m_uAddress;
    int iObject = 0;
    EXPECT_FALSE(__xIsSpecialAddress(&iObject));
}

TEST(xUtilitiesTest, NullReferenceIsAddress255)
{
    // The null reference has its own address, 255, so a plain nullptr does not count as one.
    EXPECT_EQ(reinterpret_cast<xUIntPtr>(_xGetNullRefPtr<double const>()), 255u);
    EXPECT_TRUE(_xIsNullRef(_xGetNullRefPtr<char>()));
    EXPECT_FALSE(_xIsNullRef(nullptr));
    int iObject = 0;
    EXPECT_EQ(__xCheckPtrTarget(&iObject), &iObject);
    EXPECT_EQ(__xCheckPtrAddress(&iObject), &iObject);
}

TEST(xUtilitiesTest, ForceUsePassesThePointerToTheHook)
{
    int iObject = 0;
    EXPECT_EQ(_xForceUse(&iObject), 0);

    static void const* s_pSeen = nullptr;
    // A lambda converts to a plain function pointer only without captures, so the seen address
    // goes through a static variable.
    g_pfForceUseHook = [](void const* p) { s_pSeen = p; };
    EXPECT_EQ(_xForceUse(&iObject), 0);
    // The hook is global and would otherwise stay set for later tests in this process.
    g_pfForceUseHook = nullptr;
    EXPECT_EQ(s_pSeen, &iObject);
}

TEST(xUtilitiesTest, InvalidatedFloatIsNaN)
{
    xFloat f = 1.0f;
    xInvalidateFloat(f);
    // The bits are compared because a NaN is unequal even to itself. With all exponent bits set,
    // 0x7F800000 would be infinity; the extra 2 in the mantissa makes it a NaN.
    EXPECT_EQ(std::bit_cast<xUInt32>(f), 0x7F800002u);
    EXPECT_TRUE(xIsFloatNaN(f));

    EXPECT_TRUE(xIsFloatNaN(std::numeric_limits<xFloat>::quiet_NaN()));
    EXPECT_TRUE(xIsFloatNaN(std::bit_cast<xFloat>(0xFFFFFFFFu)));
    EXPECT_FALSE(xIsFloatNaN(std::numeric_limits<xFloat>::infinity()));
    EXPECT_FALSE(xIsFloatNaN(-std::numeric_limits<xFloat>::infinity()));
    EXPECT_FALSE(xIsFloatNaN(std::numeric_limits<xFloat>::max()));
    EXPECT_FALSE(xIsFloatNaN(0.0f));
}

TEST(xUtilitiesDeathTest, CrashNowEndsTheProcessAbnormally)
{
    // The empty pattern matches any error output, so just the abnormal end of the child process is
    // checked.
    EXPECT_DEATH(xCrashNow(), "");
}
