// The stored forms of the level calls, the clock and the car: every class
// saves what it loads, and values away from the defaults survive the trip.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Game/Calls/xKmCarGo.h"
#include "Game/Calls/xKmClockGo.h"
#include "Game/Calls/xKmDisplayCalls.h"
#include "Game/Calls/xKmHeroCalls.h"
#include "Game/Calls/xKmProfileCalls.h"
#include "Game/Calls/xKmSceneCalls.h"
#include "Game/Calls/xKmWaitInputGameCall.h"
#include "Tests/KmGame/xKmDefaultRoundTrip.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

// Objects go through xKmDefaultRoundTrip's Save and Load and are then compared, by class here and
// by field value or edited text in the tests below. Reflection is started at the top of each test,
// before a metaclass or an object is used. This list is kept by hand: a new call class is covered
// only once its metaclass is added to it.
TEST(xKmCallsStoredFormTest, EveryClassSavesWhatItLoadsInBothForms)
{
    xStartReflectionForTests();
    xKmDefaultRoundTrip::ExpectEveryClass(
        {xCTRegisterClass<xCKmTeleportCall>::MetaClass(), xCTRegisterClass<xCKmDisableHeroCall>::MetaClass(),
         xCTRegisterClass<xCKmPlayMeshAnimCall>::MetaClass(),
         xCTRegisterClass<xCKmStartAmbientFModEventCall>::MetaClass(),
         xCTRegisterClass<xCKmStopAnyAmbientFModEventCall>::MetaClass(),
         xCTRegisterClass<xCKmSetMasterLevelCall>::MetaClass(), xCTRegisterClass<xCKmPopGameStateCall>::MetaClass(),
         xCTRegisterClass<xCKmForceSanityCall>::MetaClass(), xCTRegisterClass<xCKmDisplayTextCall>::MetaClass(),
         xCTRegisterClass<xCKmDisplayPictureCall>::MetaClass(), xCTRegisterClass<xCKmWaitInputGameCall>::MetaClass(),
         xCTRegisterClass<xCKmAchievementCompleteCall>::MetaClass(),
         xCTRegisterClass<xCKmAchievementStatCall>::MetaClass(),
         xCTRegisterClass<xCKmReviewOpportunityCall>::MetaClass(), xCTRegisterClass<xCKmClockGo>::MetaClass(),
         xCTRegisterClass<xCKmClockGoState>::MetaClass(), xCTRegisterClass<xCKmCarGo>::MetaClass()});
}

// Every value is loaded into a freshly made object. A field that is not stored would keep its
// default there, so the values set here must differ from the defaults for the loss to show.
TEST(xKmCallsStoredFormTest, ValuesAwayFromTheDefaultsComeBack)
{
    xStartReflectionForTests();
    // The same checks run for both stored forms, the text one second.
    for (bool bText : {false, true})
    {
        xCKmCarGo oCar;
        oCar.m_fCameraFar = 80.0f;
        oCar.m_fTurnAccelerationSoundTrigger = 0.75f;
        oCar.m_fSpeedToRpmFactor = 55.0f;
        oCar.m_fVibrationValueForMinSpeed = 0.05f;
        oCar.m_v3LightOffset = xCVec3(0.7f, 0.4f, 1.9f);
        oCar.m_bActiveOnStart = false;
        xCKmCarGo oCarBack;
        // A failed load ends the whole test here, so fields of a partly loaded object are not
        // compared.
        ASSERT_TRUE(xKmDefaultRoundTrip::Load(oCarBack, bText, xKmDefaultRoundTrip::Save(oCar, bText)));
        // EXPECT_EQ on floats is exact. A value such as 0.05f has no exact binary form, so the
        // text form must keep enough digits to give the same float back.
        EXPECT_EQ(oCarBack.m_fCameraFar, 80.0f);
        EXPECT_EQ(oCarBack.m_fTurnAccelerationSoundTrigger, 0.75f);
        EXPECT_EQ(oCarBack.m_fSpeedToRpmFactor, 55.0f);
        EXPECT_EQ(oCarBack.m_fVibrationValueForMinSpeed, 0.05f);
        // The three components differ (0.7, 0.4, 1.9), so a vector read back in the wrong order
        // would show in Z.
        EXPECT_EQ(oCarBack.m_v3LightOffset.m_fZ, 1.9f);
        EXPECT_FALSE(oCarBack.m_bActiveOnStart);

        xCKmWaitInputGameCall oWait;
        oWait.m_iInputType = 2;
        xCKmWaitInputGameCall oWaitBack;
        ASSERT_TRUE(xKmDefaultRoundTrip::Load(oWaitBack, bText, xKmDefaultRoundTrip::Save(oWait, bText)));
        EXPECT_EQ(oWaitBack.m_iInputType, 2);

        // A current file's "no end, 3 s" is not taken for an old level's reading time.
        xCKmDisplayTextCall oText;
        oText.m_bUseDuration = false;
        oText.m_fDuration = 3.0f;
        oText.m_bUseDisplayRadius = true;
        xCKmDisplayTextCall oTextBack;
        ASSERT_TRUE(xKmDefaultRoundTrip::Load(oTextBack, bText, xKmDefaultRoundTrip::Save(oText, bText)));
        EXPECT_FALSE(oTextBack.m_bUseDuration);
        EXPECT_EQ(oTextBack.m_fDuration, 3.0f);
        EXPECT_TRUE(oTextBack.m_bUseDisplayRadius);

        xCKmAchievementCompleteCall oAchievement;
        oAchievement.m_sAchievementId = "ACH_X"_xs;
        // Progress and maximum are given different values, 4 and 7, so that storing one in place
        // of the other is noticed.
        oAchievement.m_uProgress = 4;
        oAchievement.m_uMaximum = 7;
        oAchievement.m_bUseProgress = true;
        xCKmAchievementCompleteCall oAchievementBack;
        ASSERT_TRUE(xKmDefaultRoundTrip::Load(oAchievementBack, bText, xKmDefaultRoundTrip::Save(oAchievement, bText)));
        EXPECT_STREQ(oAchievementBack.m_sAchievementId.Sz(), "ACH_X");
        EXPECT_EQ(oAchievementBack.m_uProgress, 4u);
        EXPECT_EQ(oAchievementBack.m_uMaximum, 7u);
        EXPECT_TRUE(oAchievementBack.m_bUseProgress);
    }
}

// The old form is made by changing the class name in a freshly saved text. The rest keeps the
// current layout, so this tests the name lookup and not older field layouts.
TEST(xKmCallsStoredFormTest, TheAchievementCallsFormerNameLoadsAsItsClass)
{
    xStartReflectionForTests();
    xCKmAchievementCompleteCall oCall;
    oCall.m_sAchievementId = "ACH_OLD"_xs;
    // The text form is used because the class name can be found and replaced in it.
    std::string sText = xKmDefaultRoundTrip::Save(oCall, true);
    std::string const sName = "xCKmAchievementCompleteCall";
    std::size_t const uAt = sText.find(sName);
    // Without this check a missing name would make replace throw std::out_of_range, as npos lies
    // past the end of the text.
    ASSERT_NE(uAt, std::string::npos) << sText;
    // Only the first occurrence is replaced, and the former name may differ in length.
    sText.replace(uAt, sName.size(), xCKmAchievementCompleteCall::c_szFormerName);
    xCKmAchievementCompleteCall oLoaded;
    ASSERT_TRUE(xKmDefaultRoundTrip::Load(oLoaded, true, sText)) << sText;
    EXPECT_STREQ(oLoaded.m_sAchievementId.Sz(), "ACH_OLD");
}
