// The window manager's desktops: made per render window, removed only when
// they are its own, let go of by their render windows when it goes.
#include "Common/UI/xUIWindow.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <gtest/gtest.h>

TEST(xUIWindowMgrTest, DesktopsComeAndGoInOrder)
{
    xCTestRenderWindow oFirst, oSecond;
    xCUIWindowMgr oOther;
    xCUIDesktop* const pForeign = oOther._AddDesktop(oFirst);
    {
        xCUIWindowMgr oMgr;
        EXPECT_TRUE(oMgr.IsActive());
        xCUIDesktop* const pA = oMgr._AddDesktop(oFirst);
        xCUIDesktop* const pB = oMgr._AddDesktop(oSecond);
        oSecond.m_pDesktop = pB;
        EXPECT_EQ(pA->GetMgr(), &oMgr);
        EXPECT_EQ(pA->GetRenderWindow(), &oFirst);
        EXPECT_EQ(oMgr.GetDesktop(0), pA);
        EXPECT_EQ(oMgr.GetDesktop(1), pB);
        EXPECT_EQ(oMgr.GetDesktop(2), nullptr);

        oMgr._RemoveDesktop(pForeign);
        EXPECT_EQ(oOther.GetDesktopCount(), 1u) << "another manager's desktop stays";
        EXPECT_EQ(oMgr.GetDesktopCount(), 2u);
        oMgr._RemoveDesktop(pA);
        EXPECT_EQ(oMgr.GetDesktop(0), pB);
    }
    // The manager went: the window no longer points at its desktop.
    EXPECT_EQ(oSecond.m_pDesktop, nullptr);
}
