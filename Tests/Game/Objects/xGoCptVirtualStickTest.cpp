// The virtual-stick component: its dead zone per component and its stored form.
#include "Common/Game/Objects/xGoCptVirtualStick.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

TEST(xGoCptVirtualStickTest, DeadZoneClearsEachSmallComponent)
{
    struct xSCase
    {
        xCVec2 m_v2Stick;
        xCVec2 m_v2Expected;
    };
    // Each component is judged alone, and what passes is not rescaled.
    xSCase const aCases[] = {{{0.3f, 0.3f}, {0.0f, 0.0f}}, {{0.5f, 0.1f}, {0.5f, 0.0f}}, {{0.0f, -1.0f}, {0.0f, -1.0f}},
                             {{0.4f, -0.41f}, {0.0f, -0.41f}}};
    xCGoCptVirtualStick oStick;
    oStick.m_oStick.m_bPositionSet = true;
    for (xSCase const& rCase : aCases)
    {
        oStick.m_oStick.m_vPosition = rCase.m_v2Stick;
        xCVec2 const v2Position = oStick.GetAbsolutePosition();
        EXPECT_FLOAT_EQ(v2Position.m_fX, rCase.m_v2Expected.m_fX) << rCase.m_v2Stick.m_fX;
        EXPECT_FLOAT_EQ(v2Position.m_fY, rCase.m_v2Expected.m_fY) << rCase.m_v2Stick.m_fY;
    }
}

TEST(xGoCptVirtualStickTest, StoredFormsKeepTheDeadZone)
{
    xStartReflectionForTests();
    xCGoCptVirtualStick oSource;
    oSource.m_fDeadZone = 0.25f;
    xSTestRoundTrip const oTrip = xTestRoundTrip(oSource);
    EXPECT_TRUE(oTrip.m_bText);
    EXPECT_TRUE(oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* const pLoaded = dynamic_cast<xCGoCptVirtualStick const*>(pCopy);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_FLOAT_EQ(pLoaded->m_fDeadZone, 0.25f);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}
