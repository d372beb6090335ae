// The Play Games stand-in: one player's state (name, achievements, whether
// the automatic sign-in may succeed) shared by the services objects; per
// services object its thread, which runs the authorisations and the
// callbacks, its activity and its sign-in; the screens the host shows over
// the activity; and the achievements file in the data folder. As the
// service, it keeps an explicit sign-out until the player signs in through
// the sign-in screen, and fails calls through an activity the system
// destroyed.
#include "gpg/gpg.h"
#include "xHost/xHostPlayGames.h"

#include <android/log.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

namespace
{
// Calls lock one shared state, check the services' sign-in and the destroyed activities, then read
// or change the achievements on the caller's thread. Whatever ends in a callback is posted as a
// task to the worker thread of the services it came from. Tasks run with the lock released,
// because the mutex is not recursive and a callback may call these methods again. A screen goes
// from its opening through TakePlayGamesScreen to OnActivityResult, which posts its ending.
// android_main must run before Create, which gives no services otherwise.
constexpr char c_szTag[] = "xHostPlayGames";
constexpr char c_szFileName[] = "PlayGamesAchievements.txt";
// The request codes of the service's screens, and the activity's results.
constexpr int c_iSignInRequest = 9001;
constexpr int c_iAchievementsRequest = 9002;
// The values of RESULT_OK and RESULT_CANCELED in Android's Activity; a sign-in counts as accepted
// for the first one alone.
constexpr int c_iResultOk = -1;
constexpr int c_iResultCanceled = 0;

// An id without a stored record is treated as this default, hidden with 0 steps. The file keeps
// the state as a number, so renumbering the enum would change the meaning of saved files.
struct xSAchievementRecord
{
    gpg::AchievementState m_eState = gpg::AchievementState::HIDDEN;
    uint32_t m_u32Steps = 0;
};

// A screen of the service over the activity, up until its result comes.
struct xSScreen
{
    // Tells whose screen it is: the destructor of those services takes the screen down, so no
    // result is posted to a worker that is gone.
    gpg::xSServicesWorker* m_pWorker;
    int m_iRequestCode;
    // The host has taken it (paused the activity) and owes the result.
    bool m_bTaken;
    // Stays empty for the sign-in screen, whose end is told through the worker's finished
    // callback.
    gpg::AchievementManager::ShowAllUICallback m_pfShown;
};

// m_oProtect guards all of this and also the queue and the flags of each worker, so one lock
// covers a check of the sign-in and the change that depends on it.
struct xSPlayGames
{
    std::mutex m_oProtect;
    std::condition_variable m_oChanged;
    std::string m_sFolder;
    // What the next sign-in will find. Changing it does not touch a sign-in that has already
    // succeeded.
    bool m_bAccepts = true;
    std::string m_sPlayerName = "Host Player";
    // While set, sign-outs and the sign-ins from PostSignIn wait on the worker, and
    // TakePlayGamesScreen hands out no screen.
    bool m_bHold = false;
    bool m_bInitialised = false;
    // A player who signed in through the screen is signed in again
    // automatically, until an explicit sign-out.
    bool m_bSignedInBefore = false;
    // Copied from m_sPlayerName when a sign-in succeeds, so a name set later shows only after the
    // next one.
    std::string m_sSignedInName;
    std::map<std::string, xSAchievementRecord> m_oAchievements;
    xHost::xSPlayGamesCounts m_oCounts{};
    std::thread::id m_oCallbackThread;
    // The services made last.
    gpg::xSServicesWorker* m_pWorker = nullptr;
    // The host shows the screens (pausing the activity) and hands their results back.
    bool m_bScreensShown = false;
    // At most one screen is up; a request that comes meanwhile is answered through the worker
    // without a screen.
    std::optional<xSScreen> m_oScreen;
    // Activities the system destroyed.
    std::set<jobject> m_oDestroyedActivities;
};

// Never destroyed: services held by the engine's globals end after it.
xSPlayGames& GrabPlayGames()
{
    static xSPlayGames& s_oPlayGames = *new xSPlayGames;
    return s_oPlayGames;
}

using xTLock = std::unique_lock<std::mutex>;

std::string FilePath(xSPlayGames const& oGames)
{
    return oGames.m_sFolder + "/" + c_szFileName;
}

// Under the lock. The whole file goes to a new file renamed over the old
// one, so a crash leaves either the old or the new list.
void SaveAchievements(xSPlayGames const& oGames)
{
    // With no folder set, the achievements live in memory alone.
    if (oGames.m_sFolder.empty())
        return;
    std::ostringstream oText;
    for (auto const& [sId, oRecord] : oGames.m_oAchievements)
        oText << sId << ' ' << int(oRecord.m_eState) << ' ' << oRecord.m_u32Steps << '\n';
    std::string const sText = oText.str();
    std::string const sPath = FilePath(oGames);
    std::string const sTemporary = sPath + ".tmp";
    int const iFile = open(sTemporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool bOk = iFile >= 0;
    // write may take fewer bytes than offered, so the loop goes on from there: with 60 of 100
    // bytes taken, the next call offers the last 40. Zero or an error ends it as a failure. An
    // empty list skips the loop and gives an empty file.
    for (std::size_t uDone = 0; bOk && uDone < sText.size();)
    {
        ssize_t const iWritten = write(iFile, sText.data() + uDone, sText.size() - uDone);
        bOk = iWritten > 0;
        uDone += bOk ? std::size_t(iWritten) : 0;
    }
    // The data has to reach the disk before the rename, or a crash could leave the final name on
    // an incomplete file.
    bOk = bOk && fsync(iFile) == 0;
    // Closed after a failed write too: close stands first in the expression, so a false bOk does
    // not skip it.
    if (iFile >= 0)
        bOk = close(iFile) == 0 && bOk;
    bOk = bOk && rename(sTemporary.c_str(), sPath.c_str()) == 0;
    if (!bOk)
    {
        // Only the file keeps its old content. The table in memory has the change already, and the
        // next save that succeeds writes it.
        unlink(sTemporary.c_str());
        __android_log_print(ANDROID_LOG_ERROR, c_szTag, "cannot write %s: the achievements stay as they were",
                            sPath.c_str());
        return;
    }
    // Syncing the folder makes the rename itself last through a crash. The new file is in place by
    // now, so a failure here does not count as a failed save.
    if (int const iFolder = open(oGames.m_sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); iFolder >= 0)
    {
        fsync(iFolder);
        close(iFolder);
    }
}

// Under the lock: lines "id state steps"; a damaged line is logged and skipped.
void LoadAchievements(xSPlayGames& oGames)
{
    // The table is replaced, not merged: with no folder or no file it ends up empty.
    oGames.m_oAchievements.clear();
    if (oGames.m_sFolder.empty())
        return;
    std::ifstream oFile(FilePath(oGames));
    std::string sLine;
    unsigned uLine = 0;
    while (std::getline(oFile, sLine))
    {
        ++uLine;
        std::istringstream oLine(sLine);
        std::string sId;
        int iState = 0;
        long long i64Steps = -1;
        std::string sRest;
        // Reading a further word must fail, or the line has too much on it. Steps are read as 64
        // bits so that a value beyond uint32_t is noticed and not wrapped: "a 2 7" loads, while "a
        // 2 7 x", "a 4 7" and "a 2 4294967296" are skipped.
        if (!(oLine >> sId >> iState >> i64Steps) || (oLine >> sRest) || iState < 1 || iState > 3 || i64Steps < 0 ||
            i64Steps > 0xFFFFFFFFll)
        {
            __android_log_print(ANDROID_LOG_ERROR, c_szTag, "%s line %u is damaged: skipped", c_szFileName, uLine);
            continue;
        }
        // An id that stands on two lines gets the values of the later one.
        oGames.m_oAchievements[sId] = {gpg::AchievementState(iState), uint32_t(i64Steps)};
    }
}

gpg::Achievement MakeAchievement(std::string const& id, xSAchievementRecord const& record)
{
    gpg::Achievement oAchievement;
    oAchievement.m_bValid = true;
    oAchievement.m_sId = id;
    oAchievement.m_eState = record.m_eState;
    oAchievement.m_u32Steps = record.m_u32Steps;
    return oAchievement;
}

// Each posted task calls this first, so the host can compare the thread its callbacks come on. It
// takes the lock itself and must be called without it.
void NoteCallbackThread()
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    oGames.m_oCallbackThread = std::this_thread::get_id();
}
} // namespace

namespace gpg
{
// One queue and one thread per services object: tasks run one at a time in the order posted, so
// the started callback of a sign-in is over before its finished one begins. Both callbacks are set
// before the thread starts and not changed later, which is why tasks read them without the lock.
struct xSServicesWorker
{
    GameServices::Builder::OnAuthActionStartedCallback m_pfStarted;
    GameServices::Builder::OnAuthActionFinishedCallback m_pfFinished;
    std::deque<std::function<void()>> m_voTasks;
    // True while a task has left the queue but still runs; by the queue alone WaitForPlayGamesIdle
    // would report idle too early.
    bool m_bBusy = false;
    bool m_bStopping = false;
    // The activity the services were made for, and their own sign-in.
    jobject m_pActivity = nullptr;
    bool m_bAuthorised = false;
    bool m_bToldDestroyed = false;
    std::thread m_oThread;

    void Run()
    {
        xSPlayGames& oGames = GrabPlayGames();
        xTLock oLock(oGames.m_oProtect);
        for (;;)
        {
            oGames.m_oChanged.wait(oLock, [this] { return m_bStopping || !m_voTasks.empty(); });
            // A stop does not drop work: the thread ends only once the queue is empty, so tasks
            // already posted still run with their callbacks.
            if (m_voTasks.empty())
                return;
            std::function<void()> const pfTask = std::move(m_voTasks.front());
            m_voTasks.pop_front();
            // Set under the same lock that took the task out, so nobody can see an empty queue and
            // an idle worker in between.
            m_bBusy = true;
            oLock.unlock();
            pfTask();
            oLock.lock();
            m_bBusy = false;
            oGames.m_oChanged.notify_all();
        }
    }
};
} // namespace gpg

namespace
{
using gpg::xSServicesWorker;

// Under the lock.
void Post(xSPlayGames& oGames, xSServicesWorker* worker, std::function<void()> task)
{
    // Without a worker there is no thread to run on: the task is lost and its callback is not
    // called.
    if (!worker)
    {
        __android_log_write(ANDROID_LOG_ERROR, c_szTag, "no services: call dropped");
        return;
    }
    worker->m_voTasks.push_back(std::move(task));
    // Workers, held tasks and idle waiters share this condition variable, so waking just one of
    // them could wake the wrong one.
    oGames.m_oChanged.notify_all();
}

// Under the lock: the services' activity is gone, and the call with it
// (logged each time, but for the sign-in query, once).
bool ThroughDestroyedActivity(xSPlayGames const& oGames, xSServicesWorker* worker, char const* call, bool once = false)
{
    // A null worker gives false, so callers test for it themselves afterwards or leave it to Post.
    if (!worker || !oGames.m_oDestroyedActivities.contains(worker->m_pActivity))
        return false;
    if (!once || !worker->m_bToldDestroyed)
        __android_log_print(ANDROID_LOG_ERROR, c_szTag,
                            "%s: the services' activity is destroyed: the call fails (make the services again "
                            "for the new activity)",
                            call);
    worker->m_bToldDestroyed = true;
    return true;
}

// On the worker, outside the lock: the sign-in's outcome and its callback.
void FinishSignIn(xSServicesWorker* pWorker, bool accepted, bool automatic)
{
    xSPlayGames& oState = GrabPlayGames();
    gpg::AuthStatus eStatus = gpg::AuthStatus::ERROR_NOT_AUTHORIZED;
    {
        xTLock const oLock(oState.m_oProtect);
        // A refusal changes nothing: services that are signed in stay so, and m_bSignedInBefore
        // keeps its value.
        if (accepted)
        {
            pWorker->m_bAuthorised = true;
            oState.m_bSignedInBefore = true;
            oState.m_sSignedInName = oState.m_sPlayerName;
            eStatus = gpg::AuthStatus::VALID;
        }
        __android_log_write(ANDROID_LOG_INFO, c_szTag,
                            eStatus == gpg::AuthStatus::VALID ? "signed in"
                            : automatic                        ? "the automatic sign-in needs the player"
                                                               : "the player cancelled the sign-in");
    }
    // The lock is released by now, as a callback that asks IsAuthorized or fetches the player
    // would otherwise block on it for good.
    if (pWorker->m_pfFinished)
        pWorker->m_pfFinished(gpg::AuthOperation::SIGN_IN, eStatus);
}

// A sign-in that runs on the worker alone: the automatic one of creation,
// which succeeds silently only for a player who signed in before and did not
// sign out, or the screen's when no host shows screens.
void PostSignIn(xSPlayGames& oGames, xSServicesWorker* pWorker, bool automatic)
{
    Post(oGames, pWorker, [pWorker, automatic] {
        NoteCallbackThread();
        if (pWorker->m_pfStarted)
            pWorker->m_pfStarted(gpg::AuthOperation::SIGN_IN);
        xSPlayGames& oState = GrabPlayGames();
        bool bAccepted;
        {
            xTLock oLock(oState.m_oProtect);
            // The wait gives the lock back, so the host can change the settings during a hold. A
            // stop must end it as well, because the destructor joins this thread.
            oState.m_oChanged.wait(oLock, [&] { return !oState.m_bHold || pWorker->m_bStopping; });
            // Read after the hold, so the settings at its end decide. With m_bAccepts true and no
            // earlier sign-in, the automatic one fails and the screen's succeeds.
            bAccepted = oState.m_bAccepts && (!automatic || oState.m_bSignedInBefore);
        }
        FinishSignIn(pWorker, bAccepted, automatic);
    });
}

// Runs an achievement change for a signed-in player and rewrites the file.
template <class F>
void ChangeAchievement(xSServicesWorker* worker, char const* what, std::string const& id, F change)
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    if (ThroughDestroyedActivity(oGames, worker, what))
        return;
    if (!worker || !worker->m_bAuthorised)
    {
        __android_log_print(ANDROID_LOG_WARN, c_szTag, "%s %s: not signed in, dropped", what, id.c_str());
        return;
    }
    // An unknown id gets its record here: an increment by 5 takes it from hidden with 0 steps to
    // revealed with 5.
    change(oGames.m_oAchievements[id]);
    __android_log_print(ANDROID_LOG_INFO, c_szTag, "%s %s", what, id.c_str());
    // Saved before the lock is released, so the files follow each other in the order of the
    // changes. The caller waits for the disk.
    SaveAchievements(oGames);
}
} // namespace

namespace gpg
{
// Needed once before Create; ResetPlayGames leaves the flag set.
void AndroidInitialization::android_main(xAndroid::android_app*)
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    oGames.m_bInitialised = true;
}

// The result of a screen the host took ends it: the sign-in finishes by it.
void AndroidSupport::OnActivityResult(JNIEnv*, jobject, jint requestCode, jint resultCode, jobject)
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    // Counts every result handed in, also one that belongs to no screen of the service.
    ++oGames.m_oCounts.m_uActivityResults;
    __android_log_print(ANDROID_LOG_INFO, c_szTag, "activity result %d %d", int(requestCode), int(resultCode));
    // Only a screen that was taken and has the same request code is ended; otherwise it stays up.
    if (!oGames.m_oScreen || !oGames.m_oScreen->m_bTaken || oGames.m_oScreen->m_iRequestCode != requestCode)
        return;
    // Copied first, because the reset destroys the screen together with its callback.
    xSScreen const oScreen = *oGames.m_oScreen;
    oGames.m_oScreen.reset();
    xSServicesWorker* const pWorker = oScreen.m_pWorker;
    if (requestCode == c_iSignInRequest)
    {
        bool const bAccepted = resultCode == c_iResultOk;
        Post(oGames, pWorker, [pWorker, bAccepted] {
            NoteCallbackThread();
            FinishSignIn(pWorker, bAccepted, false);
        });
        return;
    }
    // The result code plays no part here: the achievements screen reports VALID however it was
    // closed.
    Post(oGames, pWorker, [pfShown = oScreen.m_pfShown] {
        NoteCallbackThread();
        if (pfShown)
            pfShown(UIStatus::VALID);
    });
}

AndroidPlatformConfiguration& AndroidPlatformConfiguration::SetActivity(jobject activity)
{
    m_pActivity = activity;
    return *this;
}

PlayerManager::FetchSelfResponse PlayerManager::FetchSelfBlocking()
{
    return FetchSelfBlocking(Timeout(30000));
}

// The answer comes from memory at once, so the timeout has no effect. The worker is not involved,
// which lets a callback make this call.
PlayerManager::FetchSelfResponse PlayerManager::FetchSelfBlocking(Timeout)
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    FetchSelfResponse oResponse{ResponseStatus::ERROR_NOT_AUTHORIZED, {}};
    if (ThroughDestroyedActivity(oGames, m_pWorker, "fetch the player"))
        return oResponse;
    if (m_pWorker && m_pWorker->m_bAuthorised)
    {
        oResponse.status = ResponseStatus::VALID;
        oResponse.data.m_bValid = true;
        oResponse.data.m_sName = oGames.m_sSignedInName;
    }
    return oResponse;
}

void AchievementManager::Reveal(std::string const& id)
{
    // Works one way: a revealed or unlocked achievement keeps its state, though the file is still
    // rewritten.
    ChangeAchievement(m_pWorker, "reveal", id, [](xSAchievementRecord& record) {
        if (record.m_eState == AchievementState::HIDDEN)
            record.m_eState = AchievementState::REVEALED;
    });
}

void AchievementManager::Unlock(std::string const& id)
{
    ChangeAchievement(m_pWorker, "unlock", id, [](xSAchievementRecord& record) { record.m_eState = AchievementState::UNLOCKED; });
}

void AchievementManager::Increment(std::string const& id)
{
    Increment(id, 1);
}

void AchievementManager::Increment(std::string const& id, uint32_t steps)
{
    ChangeAchievement(m_pWorker, "increment", id, [steps](xSAchievementRecord& record) {
        // Comparing with the room that is left cannot overflow: at 4294967290 steps there is room
        // for 5, so adding 10 stops at 4294967295.
        record.m_u32Steps = steps > UINT32_MAX - record.m_u32Steps ? UINT32_MAX : record.m_u32Steps + steps;
        // Lifts a hidden achievement and leaves a higher state alone, which relies on the order of
        // the enum's values. No number of steps unlocks it.
        record.m_eState = std::max(record.m_eState, AchievementState::REVEALED);
    });
}

void AchievementManager::ShowAllUI(ShowAllUICallback callback)
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    UIStatus eStatus = UIStatus::ERROR_NOT_AUTHORIZED;
    // The empty branch keeps the error status, which the task at the end hands to the callback.
    if (ThroughDestroyedActivity(oGames, m_pWorker, "achievements screen"))
        ;
    else if (m_pWorker && m_pWorker->m_bAuthorised)
    {
        eStatus = UIStatus::VALID;
        ++oGames.m_oCounts.m_uAchievementScreens;
        __android_log_write(ANDROID_LOG_INFO, c_szTag, "the achievements screen opens");
        // Over the activity until the host hands its result back.
        if (oGames.m_bScreensShown && !oGames.m_oScreen)
        {
            // No task is posted in this case: the callback waits in the screen for
            // OnActivityResult. When no host shows screens, or one is up already, control falls
            // through and VALID is reported without a screen.
            oGames.m_oScreen = xSScreen{m_pWorker, c_iAchievementsRequest, false, callback};
            return;
        }
    }
    else
        __android_log_write(ANDROID_LOG_WARN, c_szTag, "achievements screen: not signed in");
    Post(oGames, m_pWorker, [callback, eStatus] {
        NoteCallbackThread();
        if (callback)
            callback(eStatus);
    });
}

void AchievementManager::FetchAll(DataSource, FetchAllCallback callback)
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    bool const bAuthorised =
        !ThroughDestroyedActivity(oGames, m_pWorker, "fetch the achievements") && m_pWorker && m_pWorker->m_bAuthorised;
    FetchAllResponse oResponse{bAuthorised ? ResponseStatus::VALID : ResponseStatus::ERROR_NOT_AUTHORIZED, {}};
    if (bAuthorised)
        for (auto const& [sId, oRecord] : oGames.m_oAchievements)
            oResponse.data.push_back(MakeAchievement(sId, oRecord));
    // The task carries the list as it was at the call; changes made before the callback runs are
    // not in it.
    Post(oGames, m_pWorker, [callback, oResponse] {
        NoteCallbackThread();
        if (callback)
            callback(oResponse);
    });
}

AchievementManager::FetchResponse AchievementManager::FetchBlocking(Timeout, std::string const& id)
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    FetchResponse oResponse{ResponseStatus::ERROR_NOT_AUTHORIZED, {}};
    if (ThroughDestroyedActivity(oGames, m_pWorker, "fetch an achievement"))
        return oResponse;
    if (m_pWorker && m_pWorker->m_bAuthorised)
    {
        oResponse.status = ResponseStatus::VALID;
        auto const it = oGames.m_oAchievements.find(id);
        // An unknown id is no error: it is answered as valid, hidden and with 0 steps.
        oResponse.data = MakeAchievement(id, it != oGames.m_oAchievements.end() ? it->second : xSAchievementRecord());
    }
    return oResponse;
}

GameServices::Builder& GameServices::Builder::SetDefaultOnLog(LogLevel level)
{
    m_eLogLevel = level;
    return *this;
}

GameServices::Builder& GameServices::Builder::SetOnAuthActionStarted(OnAuthActionStartedCallback callback)
{
    m_pfStarted = std::move(callback);
    return *this;
}

GameServices::Builder& GameServices::Builder::SetOnAuthActionFinished(OnAuthActionFinishedCallback callback)
{
    m_pfFinished = std::move(callback);
    return *this;
}

std::unique_ptr<GameServices> GameServices::Builder::Create(AndroidPlatformConfiguration const& configuration)
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    if (!oGames.m_bInitialised || !configuration.Valid())
    {
        __android_log_write(ANDROID_LOG_ERROR, c_szTag,
                            oGames.m_bInitialised ? "invalid platform configuration" : "not initialised");
        return nullptr;
    }
    if (oGames.m_oDestroyedActivities.contains(configuration.Activity()))
    {
        __android_log_write(ANDROID_LOG_ERROR, c_szTag, "the configuration's activity is destroyed: no services");
        return nullptr;
    }
    std::unique_ptr<GameServices> pServices(new GameServices);
    pServices->m_pWorker.reset(new xSWorker);
    xSWorker* const pWorker = pServices->m_pWorker.get();
    pWorker->m_pfStarted = m_pfStarted;
    pWorker->m_pfFinished = m_pfFinished;
    pWorker->m_pActivity = configuration.Activity();
    // Both managers borrow the worker that the services own, so they must not be used once the
    // services are gone.
    pServices->m_oAchievements.m_pWorker = pWorker;
    pServices->m_oPlayers.m_pWorker = pWorker;
    // The thread blocks on the lock held here until Create returns. From then on callbacks may
    // come, possibly before the caller has stored the pointer.
    pWorker->m_oThread = std::thread([pWorker] { pWorker->Run(); });
    oGames.m_pWorker = pWorker;
    LoadAchievements(oGames);
    __android_log_print(ANDROID_LOG_INFO, c_szTag, "services created, %u achievements known, log level %d",
                        unsigned(oGames.m_oAchievements.size()), int(m_eLogLevel));
    // As the SDK does, creation attempts the automatic sign-in.
    PostSignIn(oGames, pWorker, true);
    return pServices;
}

GameServices::~GameServices()
{
    xSPlayGames& oGames = GrabPlayGames();
    {
        xTLock const oLock(oGames.m_oProtect);
        m_pWorker->m_bStopping = true;
        if (oGames.m_pWorker == m_pWorker.get())
            oGames.m_pWorker = nullptr;
        // A screen of these services is answered by nobody now.
        if (oGames.m_oScreen && oGames.m_oScreen->m_pWorker == m_pWorker.get())
            oGames.m_oScreen.reset();
        // Wakes the worker whether it waits for tasks or for the end of a hold.
        oGames.m_oChanged.notify_all();
    }
    // Outside the lock, which the worker needs to finish its queue. A thread cannot join itself,
    // so the services must not be destroyed from one of their own callbacks.
    m_pWorker->m_oThread.join();
}

bool GameServices::IsAuthorized()
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    if (ThroughDestroyedActivity(oGames, m_pWorker.get(), "IsAuthorized", true))
        return false;
    return m_pWorker->m_bAuthorised;
}

// With a host that shows screens, the sign-in screen goes over the activity
// (the host pauses it) and the sign-in ends with its activity result.
void GameServices::StartAuthorizationUI()
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    xSWorker* const pWorker = m_pWorker.get();
    if (ThroughDestroyedActivity(oGames, pWorker, "sign-in screen"))
    {
        // The failure is told through the worker as well, as a finished callback with no started
        // one before it.
        Post(oGames, pWorker, [pWorker] {
            NoteCallbackThread();
            if (pWorker->m_pfFinished)
                pWorker->m_pfFinished(AuthOperation::SIGN_IN, AuthStatus::ERROR_NOT_AUTHORIZED);
        });
        return;
    }
    ++oGames.m_oCounts.m_uAuthorisationScreens;
    __android_log_write(ANDROID_LOG_INFO, c_szTag, "the sign-in screen opens");
    // With no host to show it, or another screen up, the worker settles the sign-in itself by
    // m_bAccepts.
    if (!oGames.m_bScreensShown || oGames.m_oScreen)
    {
        PostSignIn(oGames, pWorker, false);
        return;
    }
    Post(oGames, pWorker, [pWorker] {
        NoteCallbackThread();
        if (pWorker->m_pfStarted)
            pWorker->m_pfStarted(AuthOperation::SIGN_IN);
    });
    // Set under the same lock as the post above, so the result's finished callback always queues
    // behind the started one.
    oGames.m_oScreen = xSScreen{pWorker, c_iSignInRequest, false, {}};
}

// An explicit sign-out: the automatic sign-in fails from now on, until the
// player signs in through the screen.
void GameServices::SignOut()
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    xSWorker* const pWorker = m_pWorker.get();
    if (ThroughDestroyedActivity(oGames, pWorker, "sign-out"))
    {
        Post(oGames, pWorker, [pWorker] {
            NoteCallbackThread();
            if (pWorker->m_pfFinished)
                pWorker->m_pfFinished(AuthOperation::SIGN_OUT, AuthStatus::ERROR_NOT_AUTHORIZED);
        });
        return;
    }
    ++oGames.m_oCounts.m_uSignOuts;
    Post(oGames, pWorker, [pWorker] {
        NoteCallbackThread();
        if (pWorker->m_pfStarted)
            pWorker->m_pfStarted(AuthOperation::SIGN_OUT);
        {
            xSPlayGames& oState = GrabPlayGames();
            xTLock oLock(oState.m_oProtect);
            // A hold delays the sign-out too: until it ends, the services still count as
            // authorised.
            oState.m_oChanged.wait(oLock, [&] { return !oState.m_bHold || pWorker->m_bStopping; });
            pWorker->m_bAuthorised = false;
            oState.m_bSignedInBefore = false;
            oState.m_sSignedInName.clear();
            __android_log_write(ANDROID_LOG_INFO, c_szTag, "signed out");
        }
        // The status says that nobody is authorised now. A sign-out through a destroyed activity
        // reports the same value, so the callback cannot tell them apart by it.
        if (pWorker->m_pfFinished)
            pWorker->m_pfFinished(AuthOperation::SIGN_OUT, AuthStatus::ERROR_NOT_AUTHORIZED);
    });
}
} // namespace gpg

void xHost::SetPlayGamesFolder(char const* folder)
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    // Saves go to the new folder from now on, but its file is read only by the next Create.
    oGames.m_sFolder = folder ? folder : "";
}

void xHost::SetPlayGamesSignIn(bool accepts, char const* playerName)
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    oGames.m_bAccepts = accepts;
    oGames.m_sPlayerName = playerName ? playerName : "";
}

void xHost::HoldPlayGamesAuthorisation(bool hold)
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    oGames.m_bHold = hold;
    oGames.m_oChanged.notify_all();
}

bool xHost::WaitForPlayGamesIdle(unsigned timeoutMs)
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock oLock(oGames.m_oProtect);
    // Looks at the services made last; with none it is idle at once. A screen waiting for its
    // result is no task and does not count. False means the time ran out.
    return oGames.m_oChanged.wait_for(oLock, std::chrono::milliseconds(timeoutMs), [&] {
        return !oGames.m_pWorker || (oGames.m_pWorker->m_voTasks.empty() && !oGames.m_pWorker->m_bBusy);
    });
}

// The worker, its queue and the initialised flag stay, so a task posted earlier still runs, on the
// reset state. The achievements file is not touched.
void xHost::ResetPlayGames()
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    oGames.m_sFolder.clear();
    oGames.m_bAccepts = true;
    oGames.m_sPlayerName = "Host Player";
    oGames.m_bHold = false;
    if (oGames.m_pWorker)
        oGames.m_pWorker->m_bAuthorised = false;
    oGames.m_bSignedInBefore = false;
    oGames.m_bScreensShown = false;
    oGames.m_oScreen.reset();
    oGames.m_oDestroyedActivities.clear();
    oGames.m_sSignedInName.clear();
    oGames.m_oAchievements.clear();
    oGames.m_oCounts = {};
    oGames.m_oChanged.notify_all();
}

xHost::xSPlayGamesCounts xHost::GetPlayGamesCounts()
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    return oGames.m_oCounts;
}

// Gives the flag of the services made last without looking at destroyed activities, so it can be
// true where IsAuthorized answers false.
bool xHost::IsPlayGamesAuthorised()
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    return oGames.m_pWorker && oGames.m_pWorker->m_bAuthorised;
}

void xHost::SetPlayGamesScreensShown(bool shown)
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    oGames.m_bScreensShown = shown;
}

bool xHost::TakePlayGamesScreen(xSPlayGamesScreen& screen)
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    // A screen is handed out once. During a hold it stays back and can be asked for again later.
    if (!oGames.m_oScreen || oGames.m_oScreen->m_bTaken || oGames.m_bHold)
        return false;
    oGames.m_oScreen->m_bTaken = true;
    screen.m_iRequestCode = oGames.m_oScreen->m_iRequestCode;
    // The code the host is to pass to OnActivityResult: canceled for a sign-in the player does not
    // accept, OK for everything else.
    screen.m_iResultCode =
        screen.m_iRequestCode == c_iSignInRequest && !oGames.m_bAccepts ? c_iResultCanceled : c_iResultOk;
    return true;
}

// Activities are compared by handle value, so this must be the same jobject the configuration was
// given. ResetPlayGames is what forgets them.
void xHost::NotePlayGamesActivityDestroyed(jobject activity)
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    if (activity)
        oGames.m_oDestroyedActivities.insert(activity);
}

std::thread::id xHost::GetPlayGamesCallbackThread()
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    return oGames.m_oCallbackThread;
}

xHost::xSPlayGamesAchievement xHost::GetPlayGamesAchievement(std::string const& id)
{
    xSPlayGames& oGames = GrabPlayGames();
    xTLock const oLock(oGames.m_oProtect);
    auto const it = oGames.m_oAchievements.find(id);
    // State 0 lies outside the 1 to 3 that LoadAchievements accepts, so it marks an id without a
    // record.
    if (it == oGames.m_oAchievements.end())
        return {0, 0};
    return {int(it->second.m_eState), it->second.m_u32Steps};
}
