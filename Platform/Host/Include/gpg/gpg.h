// The host's stand-in of the Google Play Games native SDK: the services
// object with its builder and authorisation callbacks, sign-in and sign-out,
// the signed-in player, and achievements (reveal, unlock, increment, fetch,
// the achievements screen). Only what the engine calls is here. Callbacks
// come on the services' own thread; xHost/xHostPlayGames.h sets up and reads
// back the player's side.
#pragma once

#include <jni.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace xAndroid
{
struct android_app;
} // namespace xAndroid

namespace gpg
{
// The host's record of one services object (its thread, its activity, its
// sign-in), which the managers it hands out reach.
struct xSServicesWorker;

enum class AuthOperation
{
    SIGN_IN = 1,
    SIGN_OUT = 2
};

enum class AuthStatus
{
    VALID = 1,
    ERROR_NOT_AUTHORIZED = -3
};

enum class ResponseStatus
{
    VALID = 1,
    ERROR_NOT_AUTHORIZED = -3,
    ERROR_TIMEOUT = -5
};

enum class UIStatus
{
    VALID = 1,
    ERROR_NOT_AUTHORIZED = -3
};

enum class DataSource
{
    CACHE_OR_NETWORK = 1,
    NETWORK_ONLY = 2
};

enum class LogLevel
{
    VERBOSE = 1,
    INFO = 2,
    WARNING = 3,
    ERROR = 4
};

enum class AchievementState
{
    HIDDEN = 1,
    REVEALED = 2,
    UNLOCKED = 3
};

using Timeout = std::chrono::milliseconds;

inline bool IsSuccess(AuthStatus status)
{
    return status == AuthStatus::VALID;
}

inline bool IsSuccess(ResponseStatus status)
{
    return status == ResponseStatus::VALID;
}

struct AndroidInitialization
{
    // Must come before any services are created.
    static void android_main(xAndroid::android_app* app);
};

struct AndroidSupport
{
    // The SDK's own screens wait for their activity results.
    static void OnActivityResult(JNIEnv* env, jobject activity, jint requestCode, jint resultCode, jobject intent);
};

class AndroidPlatformConfiguration
{
public:
    AndroidPlatformConfiguration& SetActivity(jobject activity);
    bool Valid() const { return m_pActivity != nullptr; }
    jobject Activity() const { return m_pActivity; }

private:
    jobject m_pActivity = nullptr;
};

class Player
{
public:
    bool Valid() const { return m_bValid; }
    std::string const& Name() const { return m_sName; }

    bool m_bValid = false;
    std::string m_sName;
};

class Achievement
{
public:
    bool Valid() const { return m_bValid; }
    std::string const& Id() const { return m_sId; }
    AchievementState State() const { return m_eState; }
    uint32_t CurrentSteps() const { return m_u32Steps; }

    bool m_bValid = false;
    std::string m_sId;
    AchievementState m_eState = AchievementState::HIDDEN;
    uint32_t m_u32Steps = 0;
};

class PlayerManager
{
public:
    struct FetchSelfResponse
    {
        ResponseStatus status;
        Player data;
    };
    FetchSelfResponse FetchSelfBlocking();
    FetchSelfResponse FetchSelfBlocking(Timeout timeout);

private:
    friend class GameServices;
    xSServicesWorker* m_pWorker = nullptr;
};

class AchievementManager
{
public:
    struct FetchResponse
    {
        ResponseStatus status;
        Achievement data;
    };
    struct FetchAllResponse
    {
        ResponseStatus status;
        std::vector<Achievement> data;
    };
    using ShowAllUICallback = std::function<void(UIStatus const&)>;
    using FetchAllCallback = std::function<void(FetchAllResponse const&)>;

    void Reveal(std::string const& id);
    void Unlock(std::string const& id);
    void Increment(std::string const& id);
    void Increment(std::string const& id, uint32_t steps);
    void ShowAllUI(ShowAllUICallback callback);
    void FetchAll(DataSource source, FetchAllCallback callback);
    FetchResponse FetchBlocking(Timeout timeout, std::string const& id);

private:
    friend class GameServices;
    xSServicesWorker* m_pWorker = nullptr;
};

class GameServices
{
public:
    class Builder
    {
    public:
        using OnAuthActionStartedCallback = std::function<void(AuthOperation)>;
        using OnAuthActionFinishedCallback = std::function<void(AuthOperation, AuthStatus)>;

        Builder& SetDefaultOnLog(LogLevel level);
        Builder& SetOnAuthActionStarted(OnAuthActionStartedCallback callback);
        Builder& SetOnAuthActionFinished(OnAuthActionFinishedCallback callback);
        // Null without the SDK's Android initialisation or with an invalid configuration.
        std::unique_ptr<GameServices> Create(AndroidPlatformConfiguration const& configuration);

    private:
        LogLevel m_eLogLevel = LogLevel::INFO;
        OnAuthActionStartedCallback m_pfStarted;
        OnAuthActionFinishedCallback m_pfFinished;
    };

    // Waits for the callbacks still running on the services' thread.
    ~GameServices();
    GameServices(GameServices const&) = delete;
    GameServices& operator=(GameServices const&) = delete;

    bool IsAuthorized();
    void StartAuthorizationUI();
    void SignOut();
    AchievementManager& Achievements() { return m_oAchievements; }
    PlayerManager& Players() { return m_oPlayers; }

    using xSWorker = xSServicesWorker;

private:
    GameServices() = default;

    AchievementManager m_oAchievements;
    PlayerManager m_oPlayers;
    std::unique_ptr<xSWorker> m_pWorker;
};
} // namespace gpg
