// The Play Games service over the SDK stand-in: sign-in and sign-out with
// their callbacks on the SDK's thread, the achievements screen after a
// sign-in, the player's name, and achievements kept in the data folder.
#include "Platform/Android/xGooglePlayGameService.h"

#include <gtest/gtest.h>

#include "Platform/Android/xAndroidApp.h"
#include "Platform/Android/xAndroidHooks.h"
#include "Tests/Support/xLogCapture.h"
#include "xHost/xHostJni.h"
#include "xHost/xHostPlayGames.h"

#include <android/native_activity.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace
{
constexpr unsigned c_uWaitMs = 5000;

std::string ReadFile(std::string const& path)
{
    std::ifstream oFile(path);
    std::ostringstream oText;
    oText << oFile.rdbuf();
    return oText.str();
}

class xGooglePlayGameServiceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        xHost::ResetPlayGames();
        char acFolder[] = "/tmp/xPlayGamesXXXXXX";
        ASSERT_NE(mkdtemp(acFolder), nullptr);
        m_sFolder = acFolder;
        xHost::SetPlayGamesFolder(m_sFolder.c_str());
        m_oActivity.clazz = xHost::NewJavaGlobalObject(xHost::DefineJavaClass("com/KestrelMoor/xTestPlayActivity"), nullptr);
        m_oApp.m_pActivity = &m_oActivity;
        xAndroid::g_oGooglePlayService.Init(&m_oApp);
        ASSERT_TRUE(xAndroid::g_oGooglePlayService.HasServices());
        // Creation attempts the automatic sign-in: a first-time player stays signed out.
        ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
    }
    void TearDown() override
    {
        xHost::HoldPlayGamesAuthorisation(false);
        xAndroid::g_oGooglePlayService.Release();
        xHost::ResetPlayGames();
        xHost::GetJniEnv()->DeleteGlobalRef(m_oActivity.clazz);
        std::remove((m_sFolder + "/PlayGamesAchievements.txt").c_str());
        rmdir(m_sFolder.c_str());
    }
    static void SignIn()
    {
        ASSERT_TRUE(xAndroid::GpgShowAuthUi());
        ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
        ASSERT_TRUE(xAndroid::GpgIsSignedIn());
    }
    std::string AchievementsFile() const { return ReadFile(m_sFolder + "/PlayGamesAchievements.txt"); }

    std::string m_sFolder;
    ANativeActivity m_oActivity{};
    xAndroid::android_app m_oApp{};
    xCLogCapture m_oLog;
};
} // namespace

TEST_F(xGooglePlayGameServiceTest, AchievementsWhileSignedOutSignInOnceThenShow)
{
    xHost::SetPlayGamesSignIn(true, "Ada");
    xHost::HoldPlayGamesAuthorisation(true);
    EXPECT_FALSE(xAndroid::GpgIsSignedIn());
    xAndroid::GpgShowAchievementsUI();
    // While the sign-in runs, neither a second screen request nor a sign-in starts anything.
    xAndroid::GpgShowAchievementsUI();
    EXPECT_FALSE(xAndroid::GpgShowAuthUi());
    EXPECT_FALSE(xAndroid::GpgSigninAndShowAchiev());
    EXPECT_EQ(xHost::GetPlayGamesCounts().m_uAuthorisationScreens, 1u);
    EXPECT_EQ(xHost::GetPlayGamesCounts().m_uAchievementScreens, 0u);
    EXPECT_EQ(xAndroid::GpgPlayerName(), "");

    xHost::HoldPlayGamesAuthorisation(false);
    ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
    EXPECT_TRUE(xAndroid::GpgIsSignedIn());
    EXPECT_FALSE(xAndroid::GpgIsAuthOperationProcessing());
    EXPECT_EQ(xAndroid::GpgPlayerName(), "Ada");
    EXPECT_EQ(xHost::GetPlayGamesCounts().m_uAuthorisationScreens, 1u);
    EXPECT_EQ(xHost::GetPlayGamesCounts().m_uAchievementScreens, 1u);
    EXPECT_NE(xHost::GetPlayGamesCallbackThread(), std::this_thread::get_id());

    // Signed in: the screen opens at once, without a sign-in.
    xAndroid::GpgShowAchievementsUI();
    ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
    EXPECT_EQ(xHost::GetPlayGamesCounts().m_uAchievementScreens, 2u);
    EXPECT_FALSE(xAndroid::GpgShowAuthUi());
    EXPECT_EQ(xHost::GetPlayGamesCounts().m_uAuthorisationScreens, 1u);
}

TEST_F(xGooglePlayGameServiceTest, AuthorisingIsSeenBetweenTheCallbacks)
{
    xHost::HoldPlayGamesAuthorisation(true);
    ASSERT_TRUE(xAndroid::GpgShowAuthUi());
    // The started callback comes on the SDK's thread.
    for (int i = 0; i < 5000 && !xAndroid::GpgIsAuthOperationProcessing(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(xAndroid::GpgIsAuthOperationProcessing());
    xHost::HoldPlayGamesAuthorisation(false);
    ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
    EXPECT_FALSE(xAndroid::GpgIsAuthOperationProcessing());
}

TEST_F(xGooglePlayGameServiceTest, ACancelledSignInKeepsTheNameAndDropsTheScreen)
{
    xHost::SetPlayGamesSignIn(true, "Ada");
    SignIn();
    ASSERT_TRUE(xAndroid::GpgSignOut());
    ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
    EXPECT_FALSE(xAndroid::GpgIsSignedIn());

    xHost::SetPlayGamesSignIn(false, "Bob");
    xAndroid::GpgShowAchievementsUI();
    ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
    EXPECT_FALSE(xAndroid::GpgIsSignedIn());
    EXPECT_EQ(xAndroid::GpgPlayerName(), "Ada");
    EXPECT_EQ(xHost::GetPlayGamesCounts().m_uAchievementScreens, 0u);

    // The request to show was dropped: a later successful sign-in shows nothing.
    xHost::SetPlayGamesSignIn(true, "Bob");
    SignIn();
    EXPECT_EQ(xAndroid::GpgPlayerName(), "Bob");
    EXPECT_EQ(xHost::GetPlayGamesCounts().m_uAchievementScreens, 0u);
    EXPECT_EQ(xHost::GetPlayGamesCounts().m_uAuthorisationScreens, 3u);
}

TEST_F(xGooglePlayGameServiceTest, SignOutOnlyWhenSignedIn)
{
    EXPECT_FALSE(xAndroid::GpgSignOut());
    EXPECT_EQ(xHost::GetPlayGamesCounts().m_uSignOuts, 0u);
    SignIn();
    EXPECT_TRUE(xAndroid::GpgSignOut());
    ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
    EXPECT_EQ(xHost::GetPlayGamesCounts().m_uSignOuts, 1u);
    EXPECT_FALSE(xAndroid::GpgIsSignedIn());
    EXPECT_FALSE(xAndroid::GpgIsAuthOperationProcessing());
}

TEST_F(xGooglePlayGameServiceTest, TheHooksStartSignOutAndPassActivityResults)
{
    xAndroid::InstallGooglePlayGameService();
    xAndroid::xSPlayGamesHooks const& oHooks = xAndroid::GetPlayGamesHooks();
    ASSERT_TRUE(oHooks.m_pfStart && oHooks.m_pfSignOut && oHooks.m_pfIsAuthOperationProcessing &&
                oHooks.m_pfOnActivityResult);
    // Starting again keeps the services made in SetUp.
    oHooks.m_pfStart(&m_oApp);
    EXPECT_TRUE(xAndroid::g_oGooglePlayService.HasServices());
    // The game thread's end signs out whatever the state, and waits for it.
    xHost::HoldPlayGamesAuthorisation(true);
    ASSERT_TRUE(oHooks.m_pfSignOut());
    EXPECT_TRUE(oHooks.m_pfIsAuthOperationProcessing());
    xHost::HoldPlayGamesAuthorisation(false);
    ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
    EXPECT_FALSE(oHooks.m_pfIsAuthOperationProcessing());
    EXPECT_EQ(xHost::GetPlayGamesCounts().m_uSignOuts, 1u);
    oHooks.m_pfOnActivityResult(nullptr, nullptr, 9001, -1, nullptr);
    EXPECT_EQ(xHost::GetPlayGamesCounts().m_uActivityResults, 1u);

    xAndroid::g_oGooglePlayService.Release();
    EXPECT_FALSE(oHooks.m_pfSignOut());
    xAndroid::GetPlayGamesHooks() = {};
}

TEST_F(xGooglePlayGameServiceTest, AchievementsAreKeptInTheDataFolder)
{
    // Signed out, the SDK drops them.
    xAndroid::GpgUnlockAchievement("CgkI_early");
    EXPECT_EQ(xHost::GetPlayGamesAchievement("CgkI_early").m_iState, 0);

    SignIn();
    xAndroid::GpgRevealAchievement("CgkI_reveal");
    xAndroid::GpgUnlockAchievement("CgkI_unlock");
    xAndroid::GpgUnlockIncrementalAchievement("CgkI_steps");
    xAndroid::GpgUnlockIncrementalAchievement("CgkI_steps", 4);
    xAndroid::GetAllAchievementsStats();
    xAndroid::GetAchievementStats("CgkI_steps");
    ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
    EXPECT_EQ(AchievementsFile(), "CgkI_reveal 2 0\nCgkI_steps 2 5\nCgkI_unlock 3 0\n");

    // New services read the file; a damaged line is logged and skipped.
    xAndroid::g_oGooglePlayService.Release();
    {
        std::ofstream oFile(m_sFolder + "/PlayGamesAchievements.txt", std::ios::app);
        oFile << "CgkI_bad 7 x\n";
    }
    xAndroid::g_oGooglePlayService.Init(&m_oApp);
    EXPECT_EQ(xHost::GetPlayGamesAchievement("CgkI_unlock").m_iState, 3);
    EXPECT_EQ(xHost::GetPlayGamesAchievement("CgkI_steps").m_u32Steps, 5u);
    EXPECT_EQ(xHost::GetPlayGamesAchievement("CgkI_bad").m_iState, 0);
    EXPECT_TRUE(m_oLog.Has("PlayGamesAchievements.txt line 4 is damaged: skipped"));
}

TEST(xGooglePlayGameServiceInitTest, NoActivityNoServices)
{
    xHost::ResetPlayGames();
    xAndroid::android_app oApp{};
    xAndroid::CGooglePlayGameService oService;
    oService.Init(&oApp);
    EXPECT_FALSE(oService.HasServices());
    EXPECT_FALSE(oService.ShowAuthUi());
    EXPECT_FALSE(oService.SignOut());
    oService.ShowAchievementsUi();
    oService.UnlockAchievement("CgkI_x");
    EXPECT_EQ(xHost::GetPlayGamesCounts().m_uAuthorisationScreens, 0u);
}

TEST_F(xGooglePlayGameServiceTest, CreationSignsAReturningPlayerInAutomatically)
{
    // Set up made the services: the first-time player was not signed in.
    EXPECT_FALSE(xAndroid::GpgIsSignedIn());
    EXPECT_TRUE(m_oLog.Has("the automatic sign-in needs the player"));
    SignIn();
    xAndroid::g_oGooglePlayService.Release();
    xAndroid::g_oGooglePlayService.Init(&m_oApp);
    ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
    EXPECT_TRUE(xAndroid::GpgIsSignedIn());
    EXPECT_EQ(xHost::GetPlayGamesCounts().m_uAuthorisationScreens, 1u);
}

// As the service: an explicit sign-out stops the automatic sign-in of later
// services until the player signs in through the screen again.
TEST_F(xGooglePlayGameServiceTest, ASignOutStaysUntilThePlayerSignsInThroughTheScreen)
{
    SignIn();
    ASSERT_TRUE(xAndroid::GpgSignOut());
    ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
    for (int i = 0; i < 2; ++i)
    {
        xAndroid::g_oGooglePlayService.Release();
        xAndroid::g_oGooglePlayService.Init(&m_oApp);
        ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
        EXPECT_FALSE(xAndroid::GpgIsSignedIn()) << i;
    }
    SignIn();
    // Services let go without a sign-out (a re-created activity) sign in again by themselves.
    xAndroid::g_oGooglePlayService.Release();
    xAndroid::g_oGooglePlayService.Init(&m_oApp);
    ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
    EXPECT_TRUE(xAndroid::GpgIsSignedIn());
    EXPECT_EQ(xHost::GetPlayGamesCounts().m_uAuthorisationScreens, 2u);
}

// Services made for an activity the system destroyed fail every call with
// an error line, and none are made for it again; services made for the new
// activity work.
TEST_F(xGooglePlayGameServiceTest, CallsThroughADestroyedActivityFailLoudly)
{
    SignIn();
    xHost::NotePlayGamesActivityDestroyed(m_oActivity.clazz);
    EXPECT_FALSE(xAndroid::GpgIsSignedIn());
    xAndroid::GpgUnlockAchievement("CgkI_late");
    xAndroid::GpgShowAchievementsUI();
    ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
    EXPECT_EQ(xHost::GetPlayGamesAchievement("CgkI_late").m_iState, 0);
    xSLogLine oLine;
    EXPECT_TRUE(m_oLog.Find("unlock: the services' activity is destroyed: the call fails", oLine));
    // A sign-in asked through it ends at once, failed, and frees the service.
    EXPECT_TRUE(xAndroid::GpgShowAuthUi());
    ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
    EXPECT_FALSE(xAndroid::GpgIsAuthOperationProcessing());
    EXPECT_TRUE(m_oLog.Find("sign-in screen: the services' activity is destroyed", oLine));
    EXPECT_EQ(xHost::GetPlayGamesCounts().m_uAuthorisationScreens, 1u);

    xAndroid::g_oGooglePlayService.Release();
    xAndroid::g_oGooglePlayService.Init(&m_oApp);
    EXPECT_FALSE(xAndroid::g_oGooglePlayService.HasServices());
    EXPECT_TRUE(m_oLog.Has("the configuration's activity is destroyed: no services"));

    JNIEnv* const pEnv = xHost::GetJniEnv();
    pEnv->DeleteGlobalRef(m_oActivity.clazz);
    m_oActivity.clazz = xHost::NewJavaGlobalObject(xHost::DefineJavaClass("com/KestrelMoor/xTestPlayActivity"), nullptr);
    xAndroid::g_oGooglePlayService.Init(&m_oApp);
    ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
    EXPECT_TRUE(xAndroid::GpgIsSignedIn());
    xAndroid::GpgUnlockAchievement("CgkI_late");
    EXPECT_EQ(xHost::GetPlayGamesAchievement("CgkI_late").m_iState, 3);
}

// With a host showing the screens, the sign-in stays running until the host
// takes the screen and hands its result to the game's activity-result
// export; a cancelled screen signs nobody in.
TEST_F(xGooglePlayGameServiceTest, WithTheHostsScreensTheSignInEndsWithTheActivityResult)
{
    xHost::SetPlayGamesScreensShown(true);
    struct xSCase
    {
        bool m_bAccepts;
        int m_iResult;
        bool m_bSignedIn;
    };
    for (xSCase const& c : {xSCase{false, 0, false}, xSCase{true, -1, true}})
    {
        SCOPED_TRACE(c.m_bAccepts);
        xHost::SetPlayGamesSignIn(c.m_bAccepts, "Ada");
        ASSERT_TRUE(xAndroid::GpgShowAuthUi());
        ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
        EXPECT_TRUE(xAndroid::GpgIsAuthOperationProcessing());
        EXPECT_FALSE(xAndroid::GpgIsSignedIn());
        xHost::xSPlayGamesScreen oScreen{};
        ASSERT_TRUE(xHost::TakePlayGamesScreen(oScreen));
        EXPECT_EQ(oScreen.m_iRequestCode, 9001);
        EXPECT_EQ(oScreen.m_iResultCode, c.m_iResult);
        EXPECT_FALSE(xHost::TakePlayGamesScreen(oScreen));
        xAndroid::InstallGooglePlayGameService();
        // A result for another request leaves the screen's sign-in running.
        Java_com_KestrelMoor_xKmNativeActivity_nativeOnActivityResult(nullptr, nullptr, m_oActivity.clazz, 77, -1,
                                                                      nullptr);
        ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
        EXPECT_TRUE(xAndroid::GpgIsAuthOperationProcessing());
        Java_com_KestrelMoor_xKmNativeActivity_nativeOnActivityResult(nullptr, nullptr, m_oActivity.clazz,
                                                                      oScreen.m_iRequestCode, oScreen.m_iResultCode,
                                                                      nullptr);
        ASSERT_TRUE(xHost::WaitForPlayGamesIdle(c_uWaitMs));
        EXPECT_FALSE(xAndroid::GpgIsAuthOperationProcessing());
        EXPECT_EQ(xAndroid::GpgIsSignedIn(), c.m_bSignedIn);
        xAndroid::GetPlayGamesHooks() = {};
    }
}
