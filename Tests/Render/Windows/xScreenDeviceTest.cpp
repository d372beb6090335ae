// Screen devices: containment is strict on every side; resolutions sort largest first.
#include "Common/Render/Windows/xScreenDevice.h"

#include <gtest/gtest.h>

// Checks which pixels and rectangles count as inside a screen device, and how a list of
// resolutions is ordered. The devices get their rectangles by hand, so the results do not depend
// on the monitors of the machine. The static Any methods ask the same question of a whole list of
// devices.
TEST(xScreenDeviceTest, ContainmentIsStrictOnEverySide)
{
    xCScreenDevice oDevice("Main"_xs);
    // Position (10, 20) and size 100x50 put the edges at x 10 and 110, y 20 and 70, so 11 to 109
    // and 21 to 69 are inside.
    oDevice.SetPixelRect(10, 20, 100, 50);
    struct xSCase
    {
        int m_iX, m_iY;
        bool m_bInside;
    };
    xSCase const aoCases[] = {
        {11, 21, true}, {10, 30, false}, {50, 20, false}, {109, 69, true}, {110, 40, false}, {50, 70, false},
    };
    for (xSCase const& rCase : aoCases)
        EXPECT_EQ(oDevice.ContainsPixelPosition(xCInt2(rCase.m_iX, rCase.m_iY)), rCase.m_bInside)
            << rCase.m_iX << "," << rCase.m_iY;
    // The far corner counts too: 11 + 98 = 109 is inside, while a width of 99 reaches the edge at
    // 110.
    EXPECT_TRUE(oDevice.ContainsPixelRect(xCIntRect(11, 21, 98, 48)));
    EXPECT_FALSE(oDevice.ContainsPixelRect(xCIntRect(11, 21, 99, 48)));

    xCTVector<xCScreenDevice> voDevices;
    xCScreenDevice::Enum(voDevices, true);
    EXPECT_EQ(voDevices.GetCount(), 0u);
    voDevices.AddCopy(oDevice);
    EXPECT_TRUE(xCScreenDevice::AnyContainsPixelPosition(voDevices, xCInt2(60, 40)));
    EXPECT_FALSE(xCScreenDevice::AnyContainsPixelRect(voDevices, xCIntRect(0, 0, 5, 5)));
    EXPECT_EQ(voDevices[0].GetName(), "Main"_xs);
}

TEST(xScreenDeviceTest, AFullHdDeviceLeavesItsLeftAndRightEdgesOut)
{
    xCScreenDevice oDevice;
    oDevice.SetPixelRect(0, 0, 1920, 1080);
    EXPECT_FALSE(oDevice.ContainsPixelPosition(xCInt2(0, 10)));
    EXPECT_TRUE(oDevice.ContainsPixelPosition(xCInt2(1, 10)));
    EXPECT_FALSE(oDevice.ContainsPixelPosition(xCInt2(1920, 10)));
    // With no devices in the list the answer is false.
    EXPECT_FALSE(xCScreenDevice::AnyContainsPixelPosition(xCTVector<xCScreenDevice>(), xCInt2(1, 10)));
}

TEST(xScreenDeviceTest, ResolutionsSortByHeightThenWidthLargestFirst)
{
    xCTVector<xCScreenResolution> voResolutions;
    for (xCUInt2 const& rSize : {xCUInt2(1280, 720), xCUInt2(1920, 1080), xCUInt2(1024, 768), xCUInt2(1366, 768)})
        voResolutions.AddCopy(xCScreenResolution(rSize));
    xCScreenDevice().EnumAvailableResolutions(voResolutions, true, 32, xCUInt2(1920, 1080));
    // Height decides first, so 1024x768 precedes the wider 1280x720; at equal height 1366 precedes
    // 1024.
    xCUInt2 const aoExpected[] = {xCUInt2(1920, 1080), xCUInt2(1366, 768), xCUInt2(1024, 768), xCUInt2(1280, 720)};
    // Stops the test on a wrong count, before the loop indexes four entries.
    ASSERT_EQ(voResolutions.GetCount(), 4u);
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(voResolutions[i].m_oSize, aoExpected[i]) << i;
}
