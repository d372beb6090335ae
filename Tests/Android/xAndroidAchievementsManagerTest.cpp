// The Android achievements manager: current from load on, it unlocks on Play
// Games when signed in and the achievement has a platform id, and never knows
// whether one is completed.
#include "Common/Input/Achievements/xAndroidAchievementsManager.h"

#include <gtest/gtest.h>

#include "Common/Input/Achievements/xAchievedValue.h"
#include "Platform/Android/xAndroidApp.h"
#include "Platform/Android/xGooglePlayGameService.h"
#include "Tests/Support/xLogCapture.h"
#include "xHost/xHostJni.h"
#include "xHost/xHostPlayGames.h"

#include <android/native_activity.h>

namespace
{
constexpr unsigned c_uWaitMs = 5000;

class xAndroidAchievementsManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        xHost::ResetPlayGames();
        m_oActivity.clazz = xHost::NewJavaGlobalObject(xHost::DefineJavaClass("com/KestrelMoor/xTestPlayActivity"), nullptr);
        m_oApp.m_pActivity = &m_oActivity;
        xAndroid::g_oGooglePlayService.Init(&m_oApp);
        // Creation attempts the automatic sign-in: a first-time player stays signed out.
        EXPECT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
        xIAchievementsManager::SetCurrent(&g_oAndroidAchMgr);
    }
    void TearDown() override
    {
        xAndroid::g_oGooglePlayService.Release();
        xHost::ResetPlayGames();
        xHost::GetJniEnv()->DeleteGlobalRef(m_oActivity.clazz);
    }
    // A failed ASSERT returns from this helper only; the calling test runs on.
    static void SignIn()
    {
        ASSERT_TRUE(xAndroid::GpgShowAuthUi());
        ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
        ASSERT_TRUE(xAndroid::GpgIsSignedIn());
    }

    ANativeActivity m_oActivity{};
    xAndroid::android_app m_oApp{};
    xCLogCapture m_oLog;
};
} // namespace

TEST(xAndroidAchievementsManagerLoadTest, IsTheCurrentManagerFromLoadOn)
{
    EXPECT_EQ(xIAchievementsManager::GetCurrent(), &g_oAndroidAchMgr);
    EXPECT_FALSE(g_oAndroidAchMgr.CanResetProfile());
}

TEST_F(xAndroidAchievementsManagerTest, SignedOutTheRequestIsLoggedAndRefused)
{
    xCAchievement oAchievement("Lantern"_xs, 1, 0xFFFFFFFFu, "CgkI_lantern"_xs);
    oAchievement.Register();
    ASSERT_EQ(oAchievement.GetManager(), &g_oAndroidAchMgr);
    EXPECT_FALSE(oAchievement.TryComplete());
    EXPECT_TRUE(m_oLog.Has("Achievement Lantern"));
    xSLogLine oLine;
    // No DeclString line means the refusal came before a Java string was made for the id. The
    // completion is still kept locally, and the platform's view stays undecided.
    EXPECT_FALSE(m_oLog.Find("DeclString", oLine));
    EXPECT_TRUE(oAchievement.IsCompletedLocally());
    EXPECT_EQ(oAchievement.GetCompletion().GetValue(), xCTriBool::Default);
    oAchievement.Unregister();
}

TEST_F(xAndroidAchievementsManagerTest, SignedInAchievedValuesUnlockOnPlayGames)
{
    SignIn();
    xCAchievement oDoors("FiveDoors"_xs, 2, 0xFFFFFFFFu, "CgkI_doors"_xs);
    xCAchievement oNoId("NoId"_xs, 3, 0xFFFFFFFFu, xCTStr<char>());
    oDoors.Register();
    oNoId.Register();
    // The target is 2: the first increment gives 1 and leaves the state at 0, the second reaches 2
    // and unlocks.
    xCAchievedUInt oValue(oDoors, 2);
    oValue.Increment(1);
    EXPECT_EQ(xHost::GetPlayGamesAchievement("CgkI_doors").m_iState, 0);
    oValue.Increment(1);
    EXPECT_EQ(xHost::GetPlayGamesAchievement("CgkI_doors").m_iState, 3);
    EXPECT_TRUE(m_oLog.Has("Achievement CgkI_doors : request unlock.\n"));
    EXPECT_TRUE(m_oLog.Has("DeclString CgkI_doors"));
    // Known as completed for the rest of the run: no second request.
    m_oLog.Clear();
    oValue.Dbg_ForceAchieved();
    EXPECT_FALSE(m_oLog.Has("Achievement FiveDoors"));

    // Without a platform id nothing can be unlocked.
    xCAchievedBool oFlag(oNoId);
    oFlag.SetCurrent(true);
    // The log was cleared above, so this line stems from the request without an id.
    EXPECT_TRUE(m_oLog.Has("DeclString "));
    EXPECT_EQ(oFlag.GetAchievement().GetCompletion().GetValue(), xCTriBool::Default);

    // By name, the registered achievement is unlocked too.
    xCAchievement oGhost("Ghost"_xs, 4, 0xFFFFFFFFu, "CgkI_ghost"_xs);
    oGhost.Register();
    EXPECT_TRUE(g_oAndroidAchMgr.CompleteAchievementByName("Ghost"_xs));
    EXPECT_EQ(xHost::GetPlayGamesAchievement("CgkI_ghost").m_iState, 3);
    bool bCompleted = false;
    // False means the answer is unknown, so bCompleted carries no information.
    EXPECT_FALSE(g_oAndroidAchMgr.IsAchievementCompleted(oGhost, bCompleted));
    oGhost.Unregister();
    oNoId.Unregister();
    oDoors.Unregister();
    // The manager is global while the achievements live on this stack, so each is unregistered
    // before the test ends.
    EXPECT_TRUE(g_oAndroidAchMgr.GetAchievements().IsEmpty());
}
