// The registered instance: the newest object takes over, and only the
// registered one clears the pointer when it goes.
#include "Common/Kernel/Memory/xSingleton.h"

#include <gtest/gtest.h>

namespace
{
class xCPlainOne : public xCTSingleton<xCPlainOne>
{
};

// A second base in front puts the singleton part at an offset, and the
// virtual table checks the address computed during construction.
struct xSFront
{
    virtual ~xSFront() = default;
    int m_iFront = 1;
};
class xCVirtualOne : public xSFront, public xCTSingleton<xCVirtualOne>
{
public:
    virtual int Kind() const { return 7; }
};
} // namespace

TEST(xSingletonTest, NewestRegistersAndOnlyTheRegisteredOneClears)
{
    EXPECT_EQ(*xCTSingleton<xCPlainOne>::_GrabPointer(), nullptr);
    {
        xCPlainOne oFirst;
        EXPECT_EQ(xCTSingleton<xCPlainOne>::GetInstance(), &oFirst);
        {
            xCPlainOne oSecond;
            EXPECT_EQ(*xCTSingleton<xCPlainOne>::_GrabPointer(), &oSecond);
        }
        // The second cleared its own registration; the first is not restored.
        EXPECT_EQ(xCTSingleton<xCPlainOne>::GetInstance(), nullptr);
    }
    {
        xCPlainOne* const pFirst = new xCPlainOne;
        xCPlainOne oSecond;
        delete pFirst;
        EXPECT_EQ(xCTSingleton<xCPlainOne>::GetInstance(), &oSecond);
    }
    EXPECT_EQ(xCTSingleton<xCPlainOne>::GetInstance(), nullptr);
}

TEST(xSingletonTest, PointsAtTheWholeObjectOfAPolymorphicClass)
{
    xCVirtualOne oOne;
    xCVirtualOne* const pOne = xCTSingleton<xCVirtualOne>::GetInstance();
    ASSERT_EQ(pOne, &oOne);
    EXPECT_EQ(pOne->Kind(), 7);
    EXPECT_EQ(pOne->m_iFront, 1);
}
