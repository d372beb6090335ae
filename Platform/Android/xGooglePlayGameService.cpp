// The Play Games service over the native SDK, and the platform hooks through
// which the game thread starts it, signs out and hands it activity results.
#include "Platform/Android/xGooglePlayGameService.h"

#include "Platform/Android/xAndroidApp.h"
#include "Platform/Android/xAndroidHooks.h"

#include <android/log.h>
#include <android/native_activity.h>
#include <gpg/gpg.h>

namespace
{
// Starts the SDK's game services from a platform hook and then serves the game's requests through
// one global object. A sign-in or sign-out is requested on the caller's thread and ends in an
// authorisation callback on the SDK's thread, which may fetch the player's name and then clears
// the running flags. The flags are atomics that callers can poll, while one mutex covers the
// services' pointer and another the name. Requests made without services do nothing or answer
// false.
constexpr char c_szTag[] = "xAndroidLog";
// The most an achievement's blocking fetch waits.
constexpr gpg::Timeout c_oFetchTimeout(10000);

void SowAllUiCallback(gpg::UIStatus const&)
{
}

void Start(xAndroid::android_app* app)
{
    xAndroid::g_oGooglePlayService.Init(app);
}

// The game thread's last call: whatever the state, the SDK signs out. The
// running flag is set at once so the wait cannot end before the SDK's
// started callback arrives.
bool SignOutAtEnd()
{
    return xAndroid::g_oGooglePlayService.HasServices() && xAndroid::g_oGooglePlayService.SignOut();
}

bool IsAuthorising()
{
    return xAndroid::g_oGooglePlayService.IsAuthorising();
}

void OnActivityResult(JNIEnv* env, jobject activity, jint requestCode, jint resultCode, jobject intent)
{
    // The SDK's own screens report back through the activity's result, so every result is passed
    // on unchanged.
    gpg::AndroidSupport::OnActivityResult(env, activity, requestCode, resultCode, intent);
}

void ReleaseServices()
{
    xAndroid::g_oGooglePlayService.Release();
}

// The hooks are in place before any activity starts.
struct xSInstall
{
    // Only function addresses are stored here, so this can run before g_oGooglePlayService,
    // defined further down, is constructed.
    xSInstall() { xAndroid::InstallGooglePlayGameService(); }
} const g_oInstall;
} // namespace

namespace xAndroid
{
CGooglePlayGameService g_oGooglePlayService;

CGooglePlayGameService::CGooglePlayGameService() = default;

CGooglePlayGameService::~CGooglePlayGameService()
{
    Release();
}

void CGooglePlayGameService::Init(android_app* app)
{
    if (m_pGameServices)
        return;
    // The SDK needs the app before any of its services are built, so this precedes the
    // configuration and the builder.
    gpg::AndroidInitialization::android_main(app);
    gpg::AndroidPlatformConfiguration oConfiguration;
    ANativeActivity const* const pActivity = app ? app->m_pActivity : nullptr;
    oConfiguration.SetActivity(pActivity ? pActivity->clazz : nullptr);
    // Held while the services are made: the SDK's automatic sign-in may
    // finish on its thread before Create returns, and its callback waits here.
    std::lock_guard<std::mutex> const oLock(m_oServicesProtect);
    std::unique_ptr<gpg::GameServices> pServices =
        gpg::GameServices::Builder()
            .SetDefaultOnLog(gpg::LogLevel::VERBOSE)
            .SetOnAuthActionStarted([this](gpg::AuthOperation operation) { OnAuthActionStarted(operation); })
            .SetOnAuthActionFinished(
                [this](gpg::AuthOperation operation, gpg::AuthStatus status) { OnAuthActionFinished(operation, status); })
            .Create(oConfiguration);
    // After a failure the pointer stays null: HasServices answers false, the requests do nothing,
    // and a later Init may try again.
    if (!pServices)
        __android_log_write(ANDROID_LOG_ERROR, c_szTag, "Play Games: the services could not be created");
    m_pGameServices = std::move(pServices);
}

void CGooglePlayGameService::Release()
{
    {
        std::lock_guard<std::mutex> const oLock(m_oNameProtect);
        m_sPlayerName = xCTStr<char>();
    }
    // Waits for the SDK's callbacks still running on its thread, which see
    // no services any more.
    std::unique_ptr<gpg::GameServices> pServices;
    {
        std::lock_guard<std::mutex> const oLock(m_oServicesProtect);
        // The pointer is only moved out under the lock and destroyed after it. Destroying it while
        // locked would deadlock with a callback that is waiting for the same mutex in
        // OnAuthActionFinished.
        pServices = std::move(m_pGameServices);
    }
    pServices.reset();
    // The flags are cleared after the services are gone, since a last callback could otherwise set
    // them again.
    m_bAuthorising = false;
    m_bSignInShown = false;
    m_bShowAchievementsAfterSignIn = false;
}

void CGooglePlayGameService::OnAuthActionStarted(gpg::AuthOperation)
{
    m_bAuthorising = true;
}

// Runs for sign-in and sign-out alike. Only a valid sign-in fetches the name; a failed fetch or a
// sign-out leaves the previous name in place until Release or the next successful fetch.
void CGooglePlayGameService::OnAuthActionFinished(gpg::AuthOperation operation, gpg::AuthStatus status)
{
    bool const bValid = status == gpg::AuthStatus::VALID;
    gpg::GameServices* pServices;
    {
        // The lock is given up before the blocking fetch below, so it is held just long enough to
        // read the pointer.
        std::lock_guard<std::mutex> const oLock(m_oServicesProtect);
        pServices = m_pGameServices.get();
    }
    if (operation == gpg::AuthOperation::SIGN_IN && bValid && pServices)
    {
        gpg::PlayerManager::FetchSelfResponse const oPlayer = pServices->Players().FetchSelfBlocking();
        if (gpg::IsSuccess(oPlayer.status) && oPlayer.data.Valid())
        {
            std::lock_guard<std::mutex> const oLock(m_oNameProtect);
            m_sPlayerName = xCTStr<char>(oPlayer.data.Name().c_str());
        }
    }
    if (bValid && m_bShowAchievementsAfterSignIn)
        _OpenAchievementsUi();
    // Dropped after a failure too, so that a later, unrelated sign-in does not open the
    // achievements screen. The running flags go last: until then ShowAuthUi and SignOut refuse to
    // start anything new.
    m_bShowAchievementsAfterSignIn = false;
    m_bAuthorising = false;
    m_bSignInShown = false;
}

bool CGooglePlayGameService::IsSignedIn() const
{
    return m_pGameServices && m_pGameServices->IsAuthorized();
}

bool CGooglePlayGameService::ShowAuthUi()
{
    // m_bSignInShown covers the gap between the request and the SDK's started callback, when
    // m_bAuthorising is still false. Without it a second call in that gap would ask for the screen
    // twice.
    if (!m_pGameServices || m_bAuthorising || m_bSignInShown || IsSignedIn())
        return false;
    m_bSignInShown = true;
    m_pGameServices->StartAuthorizationUI();
    return true;
}

bool CGooglePlayGameService::SignOut()
{
    if (!m_pGameServices || m_bAuthorising)
        return false;
    m_bAuthorising = true;
    m_pGameServices->SignOut();
    return true;
}

void CGooglePlayGameService::ShowAchievementsUi()
{
    if (!m_pGameServices)
        return;
    if (IsSignedIn())
    {
        _OpenAchievementsUi();
        return;
    }
    // Set before the sign-in is requested, because the finished callback reads it on another
    // thread. It stays set when ShowAuthUi refuses, so a sign-in that is already running opens the
    // screen when it ends.
    m_bShowAchievementsAfterSignIn = true;
    ShowAuthUi();
}

xCTString<char> CGooglePlayGameService::GetPlayerName() const
{
    std::lock_guard<std::mutex> const oLock(m_oNameProtect);
    return m_sPlayerName;
}

void CGooglePlayGameService::RevealAchievement(char const* identifier)
{
    if (m_pGameServices && identifier)
        m_pGameServices->Achievements().Reveal(identifier);
}

void CGooglePlayGameService::UnlockAchievement(char const* identifier)
{
    if (m_pGameServices && identifier)
        m_pGameServices->Achievements().Unlock(identifier);
}

void CGooglePlayGameService::UnlockIncrementalAchievement(char const* identifier)
{
    UnlockIncrementalAchievement(identifier, 1);
}

void CGooglePlayGameService::UnlockIncrementalAchievement(char const* identifier, unsigned steps)
{
    if (m_pGameServices && identifier)
        m_pGameServices->Achievements().Increment(identifier, steps);
}

void CGooglePlayGameService::FetchAllAchievements()
{
    // The answer is dropped by the empty callback.
    if (m_pGameServices)
        m_pGameServices->Achievements().FetchAll(gpg::DataSource::CACHE_OR_NETWORK,
                                                 [](gpg::AchievementManager::FetchAllResponse const&) {});
}

void CGooglePlayGameService::FetchAchievement(char const* identifier)
{
    // Blocks the calling thread until the SDK answers or the timeout of 10000 milliseconds passes;
    // the response is not used.
    if (m_pGameServices && identifier)
        m_pGameServices->Achievements().FetchBlocking(c_oFetchTimeout, identifier);
}

void CGooglePlayGameService::_OpenAchievementsUi()
{
    m_pGameServices->Achievements().ShowAllUI(&SowAllUiCallback);
}

void InstallGooglePlayGameService()
{
    // The functions are matched to the hooks by position, so their order here must follow the
    // order of the hook fields.
    GetPlayGamesHooks() = {&Start, &SignOutAtEnd, &IsAuthorising, &OnActivityResult, &ReleaseServices};
}

bool GpgIsSignedIn()
{
    return g_oGooglePlayService.IsSignedIn();
}

bool GpgIsAuthOperationProcessing()
{
    return g_oGooglePlayService.IsAuthorising();
}

bool GpgShowAuthUi()
{
    return g_oGooglePlayService.ShowAuthUi();
}

bool GpgSigninAndShowAchiev()
{
    return g_oGooglePlayService.ShowAuthUi();
}

bool GpgSignOut()
{
    // The signed-in test is made here because SignOut itself asks only for services and no running
    // operation, which is what SignOutAtEnd relies on.
    return g_oGooglePlayService.IsSignedIn() && g_oGooglePlayService.SignOut();
}

xCTString<char> GpgPlayerName()
{
    return g_oGooglePlayService.GetPlayerName();
}

void GpgRevealAchievement(char const* identifier)
{
    g_oGooglePlayService.RevealAchievement(identifier);
}

void GpgUnlockAchievement(char const* identifier)
{
    g_oGooglePlayService.UnlockAchievement(identifier);
}

void GpgUnlockIncrementalAchievement(char const* identifier)
{
    g_oGooglePlayService.UnlockIncrementalAchievement(identifier);
}

void GpgUnlockIncrementalAchievement(char const* identifier, unsigned steps)
{
    g_oGooglePlayService.UnlockIncrementalAchievement(identifier, steps);
}

void GpgShowAchievementsUI()
{
    g_oGooglePlayService.ShowAchievementsUi();
}

void GetAllAchievementsStats()
{
    g_oGooglePlayService.FetchAllAchievements();
}

void GetAchievementStats(char const* identifier)
{
    g_oGooglePlayService.FetchAchievement(identifier);
}
} // namespace xAndroid
