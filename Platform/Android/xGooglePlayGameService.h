// The Play Games service: one global object around the native SDK's game
// services, the authorisation callbacks (on the SDK's threads) that track a
// running sign-in or sign-out and fetch the player's name, and the functions
// the game's menus and the Android achievements manager call.
#pragma once

#include "Common/Kernel/Strings/xString.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace gpg
{
class GameServices;
enum class AuthOperation;
enum class AuthStatus;
} // namespace gpg

namespace xAndroid
{
struct android_app;

class CGooglePlayGameService
{
public:
    CGooglePlayGameService();
    ~CGooglePlayGameService();
    CGooglePlayGameService(CGooglePlayGameService const&) = delete;
    CGooglePlayGameService& operator=(CGooglePlayGameService const&) = delete;

    // Creates the SDK's services once.
    void Init(android_app* app);
    // Destroys the services (the game thread's end and tests).
    void Release();
    bool HasServices() const { return m_pGameServices != nullptr; }

    void OnAuthActionStarted(gpg::AuthOperation operation);
    void OnAuthActionFinished(gpg::AuthOperation operation, gpg::AuthStatus status);

    bool IsSignedIn() const;
    bool IsAuthorising() const { return m_bAuthorising; }
    // Starts the sign-in screen when none is running or requested and the
    // player is not signed in; true when started.
    bool ShowAuthUi();
    // The SDK's sign-out when signed in and nothing is running; true when asked.
    bool SignOut();
    // Signed in: the achievements screen; otherwise the sign-in, then the screen.
    void ShowAchievementsUi();
    xCTString<char> GetPlayerName() const;

    void RevealAchievement(char const* identifier);
    void UnlockAchievement(char const* identifier);
    void UnlockIncrementalAchievement(char const* identifier);
    void UnlockIncrementalAchievement(char const* identifier, unsigned steps);
    void FetchAllAchievements();
    void FetchAchievement(char const* identifier);

private:
    // Under no lock: the SDK's screen, its answer is ignored.
    void _OpenAchievementsUi();

    std::unique_ptr<gpg::GameServices> m_pGameServices;
    // Guards the services' pointer against the SDK's thread.
    std::mutex m_oServicesProtect;
    std::atomic<bool> m_bAuthorising{false};
    std::atomic<bool> m_bSignInShown{false};
    std::atomic<bool> m_bShowAchievementsAfterSignIn{false};
    mutable std::mutex m_oNameProtect;
    xCTString<char> m_sPlayerName;
};

extern CGooglePlayGameService g_oGooglePlayService;

// Fills the platform's Play Games hooks with this service (done at load).
void InstallGooglePlayGameService();

bool GpgIsSignedIn();
bool GpgIsAuthOperationProcessing();
bool GpgShowAuthUi();
bool GpgSigninAndShowAchiev();
bool GpgSignOut();
xCTString<char> GpgPlayerName();
void GpgRevealAchievement(char const* identifier);
void GpgUnlockAchievement(char const* identifier);
void GpgUnlockIncrementalAchievement(char const* identifier);
void GpgUnlockIncrementalAchievement(char const* identifier, unsigned steps);
void GpgShowAchievementsUI();
void GetAllAchievementsStats();
void GetAchievementStats(char const* identifier);
} // namespace xAndroid
