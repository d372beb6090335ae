// kestrelmoor: plays Android and the game's Java activity on Linux. It loads
// the game library, creates the activity, delivers its life cycle, an X11
// window, input and the Java side's answers, and shuts down as Android does.
#include "Platform/Host/Launcher/xLauncherEglSeam.h"
#include "Platform/Host/Launcher/xLauncherInput.h"
#include "Platform/Host/Launcher/xLauncherJava.h"
#include "Platform/Host/Launcher/xLauncherLibraries.h"
#include "Platform/Host/Launcher/xLauncherOptions.h"
#include "Platform/Host/Launcher/xLauncherScript.h"
#include "Platform/Host/Launcher/xLauncherWindow.h"
#include "Platform/Host/Launcher/xPngWriter.h"

#include <android/native_activity.h>

#include "xHost/xHostAndroid.h"
#include "xHost/xHostFMod.h"
#include "xHost/xHostJni.h"
#include "xHost/xHostPlayGames.h"
#include "xHost/xHostStorage.h"
#include "xHost/xHostLocale.h"

#include <dirent.h>
#include <dlfcn.h>
#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace
{
using xTClock = std::chrono::steady_clock;
using xTJavaReport = void (*)(JNIEnv*, jobject);
using xTJniOnLoad = jint (*)(JavaVM*, void*);
using xTActivityResult = void (*)(JNIEnv*, jobject, jobject, jint, jint, jobject);

// How long one life-cycle call may wait for the game thread.
constexpr int c_iCallTimeoutS = 10;
// ExitZero comes just before the game thread ends.
constexpr int c_iGameEndTimeoutMs = 5000;
// A game that shows no frame this long after its window came still gets its
// script and input (it may be one that never draws).
constexpr int c_iScriptStartLimitS = 20;

// SIGINT or SIGTERM, once caught: the run ends as a finished activity.
std::atomic<int> g_iStopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler stores without a lock");

extern "C" void OnStopSignal(int signal)
{
    g_iStopSignal = signal;
}

// The first SIGINT or SIGTERM finishes the activity cleanly; the handler
// goes with it, so a second one ends the launcher at once. A signal that
// whoever started us ignores (a shell's background job) stays ignored.
void CatchStopSignals()
{
    for (int const iSignal : {SIGINT, SIGTERM})
    {
        struct sigaction oOld{};
        if (sigaction(iSignal, nullptr, &oOld) == 0 && oOld.sa_handler == SIG_IGN)
            continue;
        struct sigaction oAction{};
        oAction.sa_handler = &OnStopSignal;
        sigemptyset(&oAction.sa_mask);
        oAction.sa_flags = SA_RESTART | SA_RESETHAND;
        sigaction(iSignal, &oAction, nullptr);
    }
}

// The engine's fatal stop logs its place and aborts: the launcher's closing
// lines never come, so one line says why the run ended. Only write(2) and
// sigaction here, both safe in a signal handler; the handler goes with the
// first abort, so raising it again ends the process as SIGABRT does.
extern "C" void OnAbortSignal(int signal)
{
    static char const c_szLine[] = "kestrelmoor: the game stopped on a fatal error; see the log above\n";
    ssize_t const iWritten = write(STDERR_FILENO, c_szLine, sizeof(c_szLine) - 1);
    static_cast<void>(iWritten);
    struct sigaction oDefault{};
    oDefault.sa_handler = SIG_DFL;
    sigemptyset(&oDefault.sa_mask);
    sigaction(signal, &oDefault, nullptr);
    // Blocked while this handler runs: delivered, with the default action,
    // as it returns.
    raise(signal);
}

void CatchAbortSignal()
{
    struct sigaction oAction{};
    oAction.sa_handler = &OnAbortSignal;
    sigemptyset(&oAction.sa_mask);
    oAction.sa_flags = SA_RESETHAND;
    sigaction(SIGABRT, &oAction, nullptr);
}

// A write past the file-size limit fails with EFBIG instead of ending the
// game: the writers keep the old file and log it, as for a full disk.
void IgnoreFileSizeSignal()
{
    struct sigaction oAction{};
    oAction.sa_handler = SIG_IGN;
    sigemptyset(&oAction.sa_mask);
    sigaction(SIGXFSZ, &oAction, nullptr);
}

int Fail(int code, std::string const& message)
{
    std::fprintf(stderr, "kestrelmoor: %s\n", message.c_str());
    return code;
}

// Makes the folder and those above it; on failure errno says why and
// failedPart (when given) is the part of the path that could not be made.
bool MakeFolders(std::string const& path, std::string* failedPart = nullptr)
{
    for (std::string::size_type i = 1; i <= path.size(); ++i)
    {
        if (i < path.size() && path[i] != '/')
            continue;
        std::string const sPart = path.substr(0, i);
        struct stat oStat;
        if (stat(sPart.c_str(), &oStat) == 0)
        {
            if (!S_ISDIR(oStat.st_mode))
            {
                if (failedPart)
                    *failedPart = sPart;
                errno = ENOTDIR;
                return false;
            }
            continue;
        }
        if (mkdir(sPart.c_str(), 0755) != 0 && errno != EEXIST)
        {
            if (failedPart)
                *failedPart = sPart;
            return false;
        }
    }
    return true;
}

// The process's open file descriptors: a run that leaks them across life
// cycles shows it at the end.
unsigned CountOpenFiles()
{
    unsigned uCount = 0;
    if (DIR* const pFolder = opendir("/proc/self/fd"))
    {
        while (dirent const* const pEntry = readdir(pFolder))
            uCount += pEntry->d_name[0] != '.';
        closedir(pFolder);
        // The folder's own descriptor.
        uCount -= uCount > 0;
    }
    return uCount;
}

// What each open descriptor names ("socket:[…]", a path…), by number.
std::map<int, std::string> ListOpenFiles()
{
    std::map<int, std::string> oFiles;
    if (DIR* const pFolder = opendir("/proc/self/fd"))
    {
        int const iOwn = dirfd(pFolder);
        while (dirent const* const pEntry = readdir(pFolder))
        {
            if (pEntry->d_name[0] == '.' || std::atoi(pEntry->d_name) == iOwn)
                continue;
            char acTarget[4096];
            std::string const sLink = std::string("/proc/self/fd/") + pEntry->d_name;
            ssize_t const iLength = readlink(sLink.c_str(), acTarget, sizeof(acTarget) - 1);
            oFiles[std::atoi(pEntry->d_name)] = iLength > 0 ? std::string(acTarget, std::size_t(iLength)) : "?";
        }
        closedir(pFolder);
    }
    return oFiles;
}

std::string GetLauncherFolder()
{
    char acPath[4096];
    ssize_t const iLength = readlink("/proc/self/exe", acPath, sizeof(acPath) - 1);
    if (iLength <= 0)
        return ".";
    std::string const sPath(acPath, std::size_t(iLength));
    std::string::size_type const uSlash = sPath.rfind('/');
    return uSlash == std::string::npos ? "." : sPath.substr(0, uSlash);
}

// Ends the process when a life-cycle call never comes back: the game thread
// no longer answers the activity's hand-shakes.
class xCWatchdog
{
public:
    xCWatchdog() : m_oThread([this] { Watch(); }) {}
    ~xCWatchdog()
    {
        {
            std::lock_guard<std::mutex> const oLock(m_oProtect);
            m_bStop = true;
        }
        m_oChanged.notify_all();
        m_oThread.join();
    }
    void Arm(char const* call)
    {
        std::lock_guard<std::mutex> const oLock(m_oProtect);
        m_szCall = call;
        m_oDeadline = xTClock::now() + std::chrono::seconds(c_iCallTimeoutS);
        m_bArmed = true;
        m_oChanged.notify_all();
    }
    void Disarm()
    {
        std::lock_guard<std::mutex> const oLock(m_oProtect);
        m_bArmed = false;
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> oLock(m_oProtect);
        while (!m_bStop)
        {
            if (!m_bArmed)
            {
                m_oChanged.wait(oLock);
                continue;
            }
            if (xTClock::now() >= m_oDeadline)
            {
                std::fprintf(stderr, "kestrelmoor: the game did not answer %s within %d s\n", m_szCall, c_iCallTimeoutS);
                std::_Exit(3);
            }
            m_oChanged.wait_until(oLock, m_oDeadline);
        }
    }

    std::mutex m_oProtect;
    std::condition_variable m_oChanged;
    bool m_bStop = false;
    bool m_bArmed = false;
    char const* m_szCall = "";
    xTClock::time_point m_oDeadline;
    std::thread m_oThread;
};

// The activity's side of the life cycle: what was delivered, so that the
// shut-down undoes exactly that, in Android's order. An event the device
// would never send in the activity's state is refused with a message.
class xCHostActivity
{
public:
    // Makes the activity again in the same process (onCreate with the state).
    using xTCreate = std::function<void(ANativeActivity*, void const*, std::size_t)>;

    // Called as the focus or the window goes: the input held is let go of.
    using xTLetGo = std::function<void()>;
    // Makes a fresh window and input queue for an activity made again.
    using xTRenew = std::function<void(ANativeWindow*&, AInputQueue*&)>;

    xCHostActivity(ANativeActivity& activity, xTCreate create) : m_pActivity(&activity), m_pfCreate(std::move(create)) {}

    ANativeActivityCallbacks const& Cb() const { return *m_pActivity->callbacks; }
    // The activity now (a recreation makes a new one).
    ANativeActivity* GetActivity() const { return m_pActivity; }
    void SetLetGo(xTLetGo letGo) { m_pfLetGo = std::move(letGo); }
    // The game's Java export of the activity's onLowMemory; none when null.
    void SetJavaLowMemory(xTJavaReport report) { m_pfJavaLowMemory = report; }
    // The game's Java export of the activity's onActivityResult; none when null.
    void SetJavaActivityResult(xTActivityResult result) { m_pfActivityResult = result; }
    bool IsStarted() const { return m_bStarted; }
    bool IsResumed() const { return m_bResumed; }
    bool HasWindow() const { return m_pWindow != nullptr; }
    // The game thread has ended (its looper is gone).
    static bool IsGameGone() { return xHost::GetLiveLooperCount() == 0; }
    bool IsFocused() const { return m_bFocused; }

    template <typename F>
    void Call(char const* name, F call)
    {
        if (IsGameGone())
            return;
        std::fprintf(stderr, "kestrelmoor: activity %s\n", name);
        m_oWatchdog.Arm(name);
        // The game may have to show frames before it answers.
        xLauncher::OpenFrameGate(true);
        {
            // A call from Java into the library: its local references end with it.
            xHost::xCNativeFrame const oFrame(name);
            call();
        }
        xLauncher::OpenFrameGate(false);
        m_oWatchdog.Disarm();
    }

    // False, with the reason on standard error, for an event the device would
    // not send now.
    static bool Refuse(char const* event, char const* why)
    {
        std::fprintf(stderr, "kestrelmoor: %s refused: %s\n", event, why);
        return false;
    }

    bool Start()
    {
        if (m_bStarted)
            return Refuse("start", "the activity is started (a second start needs a stop)");
        Call("onStart", [this] { Cb().onStart(m_pActivity); });
        m_bStarted = true;
        return true;
    }
    // A resumed activity with its window gains the focus, as on the device.
    bool Resume()
    {
        if (m_bResumed)
            return Refuse("resume", "the activity is not paused");
        if (!m_bStarted)
            return Refuse("resume", "the activity is stopped");
        Call("onResume", [this] { Cb().onResume(m_pActivity); });
        m_bResumed = true;
        FocusIfShown();
        return true;
    }
    // A paused activity loses the focus after the pause, as on the device.
    bool Pause()
    {
        if (!m_bResumed)
            return Refuse("pause", "the activity is not resumed");
        Call("onPause", [this] { Cb().onPause(m_pActivity); });
        m_bResumed = false;
        if (m_bFocused)
            Focus(false);
        return true;
    }
    bool Stop()
    {
        if (!m_bStarted)
            return Refuse("stop", "the activity is stopped");
        if (m_bResumed)
            return Refuse("stop", "the activity is resumed (a stop needs a pause)");
        Call("onStop", [this] { Cb().onStop(m_pActivity); });
        m_bStarted = false;
        return true;
    }
    bool Focus(bool focus)
    {
        if (focus == m_bFocused)
            return Refuse(focus ? "focus-gained" : "focus-lost", focus ? "the window has the focus" : "the window has no focus");
        if (focus && !m_bResumed)
            return Refuse("focus-gained", "the activity is not resumed");
        if (focus && !m_pWindow)
            return Refuse("focus-gained", "there is no window");
        if (!focus && m_pfLetGo)
            m_pfLetGo();
        Call("onWindowFocusChanged", [this, focus] { Cb().onWindowFocusChanged(m_pActivity, focus ? 1 : 0); });
        m_bFocused = focus;
        return true;
    }
    // A window offered is sized, laid out and drawn, as the device's surface
    // callbacks follow its creation.
    bool Window(ANativeWindow* window, int width, int height)
    {
        if (window && m_pWindow)
            return Refuse("window-new", "the window is there");
        // A device gives a surface only to a started activity.
        if (window && !m_bStarted)
            return Refuse("window-new", "the activity is stopped");
        if (!window && !m_pWindow)
            return Refuse("window-lost", "there is no window");
        if (window)
        {
            Call("onNativeWindowCreated", [this, window] { Cb().onNativeWindowCreated(m_pActivity, window); });
            m_pWindow = window;
            Resized(width, height);
            FocusIfShown();
        }
        else
        {
            // The focus goes before the window does.
            if (m_bFocused)
                Focus(false);
            Call("onNativeWindowDestroyed", [this] { Cb().onNativeWindowDestroyed(m_pActivity, m_pWindow); });
            m_pWindow = nullptr;
        }
        return true;
    }
    void Resized(int width, int height)
    {
        // The content's left, top, right and bottom, as the device's rectangle.
        int32_t const ai32Rect[4] = {0, 0, width, height};
        Call("onNativeWindowResized", [this] { Cb().onNativeWindowResized(m_pActivity, m_pWindow); });
        Call("onContentRectChanged", [this, &ai32Rect] { Cb().onContentRectChanged(m_pActivity, ai32Rect); });
        Call("onNativeWindowRedrawNeeded", [this] { Cb().onNativeWindowRedrawNeeded(m_pActivity, m_pWindow); });
    }
    void Input(AInputQueue* queue)
    {
        if (queue)
            Call("onInputQueueCreated", [this, queue] { Cb().onInputQueueCreated(m_pActivity, queue); });
        else
            Call("onInputQueueDestroyed", [this] { Cb().onInputQueueDestroyed(m_pActivity, m_pQueue); });
        m_pQueue = queue;
    }
    // The state is kept for an activity made again.
    void SaveState()
    {
        Call("onSaveInstanceState", [this] {
            std::size_t uSize = 0;
            void* const pState = Cb().onSaveInstanceState(m_pActivity, &uSize);
            m_vSavedState.assign(static_cast<unsigned char const*>(pState),
                                 static_cast<unsigned char const*>(pState) + (pState ? uSize : 0));
            std::free(pState);
        });
    }
    // A Play Games screen up over the resumed activity: the activity pauses
    // under it, gets the screen's result, and resumes as the screen goes.
    void CoverWithPlayGamesScreen()
    {
        xHost::xSPlayGamesScreen oScreen;
        if (!m_bResumed || IsGameGone() || !xHost::TakePlayGamesScreen(oScreen))
            return;
        std::fprintf(stderr, "kestrelmoor: a Play Games screen (request %d) covers the activity\n", oScreen.m_iRequestCode);
        Pause();
        if (m_pfActivityResult)
            Call("onActivityResult", [this, &oScreen] {
                m_pfActivityResult(m_pActivity->env, m_pActivity->clazz, m_pActivity->clazz, oScreen.m_iRequestCode,
                                   oScreen.m_iResultCode, nullptr);
            });
        Resume();
    }
    // The system ends a process in the background without a word to it, as
    // it reclaims memory: no callback, no destructor, no flush of the C
    // library. A paused activity may go so too, under pressure.
    bool Kill()
    {
        if (m_bResumed)
            return Refuse("kill", "the activity is resumed (the system kills a paused or stopped process)");
        std::fprintf(stderr, "kestrelmoor: the system kills the process (SIGKILL)\n");
        std::fflush(stderr);
        kill(getpid(), SIGKILL);
        return false;
    }
    // The Java activity's onLowMemory: the game's own Java export first, then
    // the native activity's callback, whose command wakes the game thread.
    void LowMemory()
    {
        Call("onLowMemory", [this] {
            if (m_pfJavaLowMemory)
                m_pfJavaLowMemory(m_pActivity->env, m_pActivity->clazz);
            Cb().onLowMemory(m_pActivity);
        });
    }
    void ConfigChanged()
    {
        Call("onConfigurationChanged", [this] { Cb().onConfigurationChanged(m_pActivity); });
    }
    // The home button: paused, unfocused, stopped, state saved (after the
    // stop, as for current target levels), window destroyed.
    bool Home()
    {
        if (!m_bResumed)
            return Refuse("home", "the activity is not resumed");
        Pause();
        Stop();
        SaveState();
        if (m_pWindow)
            Window(nullptr, 0, 0);
        return true;
    }
    // Back to the activity: started, resumed, window made, focus gained.
    bool Return(ANativeWindow* window, int width, int height)
    {
        if (m_bStarted)
            return Refuse("return", "the activity is started");
        Start();
        Resume();
        if (!m_pWindow)
            Window(window, width, height);
        return true;
    }
    // Made again in this process, with the state saved before: the device's
    // answer to a rotation the activity does not handle itself.
    // The new activity, window and input queue are fresh objects, so a
    // pointer the game kept from before is seen as stale.
    void Recreate(xTRenew const& renew, int width, int height)
    {
        if (m_bResumed)
            Pause();
        if (m_bStarted)
            Stop();
        SaveState();
        // Destroyed to be made again: the Java activity is not finishing.
        xLauncher::SetJavaActivityFinishing(false);
        Finish();
        xLauncher::SetJavaActivityFinishing(true);
        std::unique_ptr<ANativeActivity> pFresh(new ANativeActivity(*m_pActivity));
        pFresh->callbacks = nullptr;
        pFresh->instance = nullptr;
        // The Java activity is a new object too.
        pFresh->clazz = xLauncher::CreateJavaActivity();
        m_pActivity->env->DeleteGlobalRef(m_pActivity->clazz);
        xHost::ForgetActivity(m_pActivity);
        m_pOwned = std::move(pFresh);
        m_pActivity = m_pOwned.get();
        ANativeWindow* window = nullptr;
        AInputQueue* queue = nullptr;
        renew(window, queue);
        std::fprintf(stderr, "kestrelmoor: activity onCreate with %zu bytes of saved state\n", m_vSavedState.size());
        {
            xHost::xCNativeFrame const oFrame("onCreate");
            m_pfCreate(m_pActivity, m_vSavedState.empty() ? nullptr : m_vSavedState.data(), m_vSavedState.size());
        }
        if (!m_pActivity->callbacks)
            return;
        Start();
        Resume();
        Input(queue);
        Window(window, width, height);
    }
    // Finishing: pause, focus, window, stop, input queue, destroy. A game
    // thread that is gone only takes the destroy, which it already answered.
    void Finish()
    {
        if (m_bResumed)
            Pause();
        if (m_pWindow)
            Window(nullptr, 0, 0);
        if (m_bStarted)
            Stop();
        if (m_pQueue)
            Input(nullptr);
        std::fprintf(stderr, "kestrelmoor: activity onDestroy\n");
        m_oWatchdog.Arm("onDestroy");
        {
            xHost::xCNativeFrame const oFrame("onDestroy");
            Cb().onDestroy(m_pActivity);
        }
        m_oWatchdog.Disarm();
        xHost::NotePlayGamesActivityDestroyed(m_pActivity->clazz);
    }

private:
    void FocusIfShown()
    {
        if (m_bResumed && m_pWindow && !m_bFocused)
            Focus(true);
    }

    ANativeActivity* m_pActivity;
    // The activities made again; the first is the launcher's.
    std::unique_ptr<ANativeActivity> m_pOwned;
    xTCreate m_pfCreate;
    xTLetGo m_pfLetGo;
    xTJavaReport m_pfJavaLowMemory = nullptr;
    xTActivityResult m_pfActivityResult = nullptr;
    xCWatchdog m_oWatchdog;
    bool m_bStarted = false;
    bool m_bResumed = false;
    bool m_bFocused = false;
    ANativeWindow* m_pWindow = nullptr;
    AInputQueue* m_pQueue = nullptr;
    std::vector<unsigned char> m_vSavedState;
};

// With a fixed step, once the script runs, the time its clock reads (the
// frames shown, on the monotonic clock's scale); -1 otherwise.
int64_t g_i64ScriptClockNs = -1;

// Input event times are on the monotonic clock, as Android's are; with a
// fixed step they follow the script's clock, so a tap's hold and the spacing
// of two taps are the same frames however fast the machine draws.
int64_t NowNs()
{
    if (g_i64ScriptClockNs >= 0)
        return g_i64ScriptClockNs;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(xTClock::now().time_since_epoch()).count();
}

void PushEvents(std::vector<xLauncher::xSLauncherInputEvent> const& events, AInputQueue* queue);

// Hands the translated input that is due to the game's queue.
void PushInput(xLauncher::xCLauncherInput& input, AInputQueue* queue)
{
    std::vector<xLauncher::xSLauncherInputEvent> vEvents;
    input.TakeReady(NowNs(), xLauncher::GetFrameCount(), xHost::GetWaitingInputEventCount(queue) == 0, vEvents);
    PushEvents(vEvents, queue);
}

void PushEvents(std::vector<xLauncher::xSLauncherInputEvent> const& events, AInputQueue* queue)
{
    for (xLauncher::xSLauncherInputEvent const& rEvent : events)
    {
        if (!rEvent.m_bMotion)
        {
            xHost::PushInputEvent(queue, xHost::CreateKeyEvent(rEvent.m_i32Action, rEvent.m_i32KeyCode,
                                                               rEvent.m_i32RepeatCount));
            continue;
        }
        xHost::xSHostPointer const oPointer{rEvent.m_i32PointerId, rEvent.m_fX, rEvent.m_fY};
        xHost::PushInputEvent(queue, xHost::CreateMotionEvent(rEvent.m_i32Action, &oPointer, 1,
                                                              rEvent.m_i64EventTimeNs, rEvent.m_i64DownTimeNs));
    }
}

// Two fingers down, at (x0, y0) then (x1, y1), lifted in the other order a
// hold later: pointer events carry every finger and the acting one's index.
struct xSTwoFingerTouch
{
    xHost::xSHostPointer m_aPointers[2];
    int64_t m_i64DownNs;
    int64_t m_i64UpNs;
};

// The screen the game is shown on: a rotation swaps its sides. The native
// window and the input queue are the current ones (an activity made again
// gets new ones).
struct xSScreen
{
    xLauncher::xCLauncherWindow& m_rWindow;
    unsigned long m_uXWindow;
    ANativeWindow* m_pNativeWindow;
    AInputQueue* m_pQueue;
    int m_iWidth;
    int m_iHeight;
    // The activity declares it handles orientation and size changes itself.
    bool m_bHandlesConfigChanges;
    // Two-finger touches still down.
    std::vector<xSTwoFingerTouch> m_vTouches;
    // The keyboard, mouse and scripted input; it outlives the run, whose end
    // lets go of what it holds.
    xLauncher::xCLauncherInput m_oInput;
};

constexpr int32_t c_i32SecondPointer = int32_t(1) << AMOTION_EVENT_ACTION_POINTER_INDEX_SHIFT;

void PushTwoFingerDown(float const* args, AInputQueue* queue, std::vector<xSTwoFingerTouch>& touches)
{
    int64_t const iNow = NowNs();
    xSTwoFingerTouch const oTouch{{{0, args[0], args[1]}, {1, args[2], args[3]}}, iNow,
                                  iNow + xLauncher::xCLauncherInput::c_i64HoldNs};
    xHost::PushInputEvent(queue, xHost::CreateMotionEvent(AMOTION_EVENT_ACTION_DOWN, oTouch.m_aPointers, 1, iNow, iNow));
    xHost::PushInputEvent(queue, xHost::CreateMotionEvent(AMOTION_EVENT_ACTION_POINTER_DOWN | c_i32SecondPointer,
                                                          oTouch.m_aPointers, 2, iNow, iNow));
    touches.push_back(oTouch);
}

// The fingers of the touches whose hold is over are lifted.
void PushTwoFingerUps(AInputQueue* queue, std::vector<xSTwoFingerTouch>& touches)
{
    int64_t const iNow = NowNs();
    for (auto it = touches.begin(); it != touches.end();)
    {
        if (iNow < it->m_i64UpNs)
        {
            ++it;
            continue;
        }
        xHost::PushInputEvent(queue, xHost::CreateMotionEvent(AMOTION_EVENT_ACTION_POINTER_UP | c_i32SecondPointer,
                                                              it->m_aPointers, 2, iNow, it->m_i64DownNs));
        xHost::PushInputEvent(queue,
                              xHost::CreateMotionEvent(AMOTION_EVENT_ACTION_UP, it->m_aPointers, 1, iNow, it->m_i64DownNs));
        it = touches.erase(it);
    }
}

// The focus or the window goes: every finger still down is cancelled.
void CancelTwoFingerTouches(AInputQueue* queue, std::vector<xSTwoFingerTouch>& touches)
{
    int64_t const iNow = NowNs();
    for (xSTwoFingerTouch const& rTouch : touches)
        xHost::PushInputEvent(queue, xHost::CreateMotionEvent(AMOTION_EVENT_ACTION_CANCEL, rTouch.m_aPointers, 2, iNow,
                                                              rTouch.m_i64DownNs));
    touches.clear();
}

// What the game holds is let go of, as the device does when the focus goes.
void LetGo(xSScreen& screen)
{
    std::vector<xLauncher::xSLauncherInputEvent> vEvents;
    screen.m_oInput.Cancel(NowNs(), vEvents);
    PushEvents(vEvents, screen.m_pQueue);
    CancelTwoFingerTouches(screen.m_pQueue, screen.m_vTouches);
}

// A fresh native window over the same X window, and a fresh input queue;
// the old ones go once the game has let go of them.
void Renew(xSScreen& screen, ANativeWindow*& window, AInputQueue*& queue)
{
    window = xHost::CreateNativeWindow(reinterpret_cast<void*>(screen.m_uXWindow), screen.m_iWidth, screen.m_iHeight);
    queue = xHost::CreateInputQueue();
    xLauncher::SetSeamWindow(window, screen.m_uXWindow);
    xHost::DestroyNativeWindow(screen.m_pNativeWindow);
    xHost::DestroyInputQueue(screen.m_pQueue);
    screen.m_pNativeWindow = window;
    screen.m_pQueue = queue;
}

// The device turned a quarter: the window swaps its sides and the
// configuration follows; an activity that does not handle the change
// itself is made again.
bool Rotate(xCHostActivity& activity, xSScreen& screen, xLauncher::xCLauncherInput& input)
{
    // A device turns the activity it shows.
    if (!activity.IsResumed())
        return xCHostActivity::Refuse("rotate", "the activity is not resumed");
    std::swap(screen.m_iWidth, screen.m_iHeight);
    screen.m_rWindow.Resize(screen.m_iWidth, screen.m_iHeight);
    xHost::SetNativeWindowSize(screen.m_pNativeWindow, screen.m_iWidth, screen.m_iHeight);
    input.SetSize(screen.m_iWidth, screen.m_iHeight);
    xHost::SetConfigurationOrientation(screen.m_iWidth, screen.m_iHeight);
    xLauncher::SetJavaDisplaySize(screen.m_iWidth, screen.m_iHeight);
    if (screen.m_bHandlesConfigChanges)
    {
        activity.ConfigChanged();
        activity.Resized(screen.m_iWidth, screen.m_iHeight);
    }
    else
        activity.Recreate([&screen](ANativeWindow*& window, AInputQueue*& queue) { Renew(screen, window, queue); },
                          screen.m_iWidth, screen.m_iHeight);
    return true;
}

// False for "quit". Taps, keys and pad buttons go through the input
// translator: down now, up once the game has read the down and shown a frame.
// Input comes only while the window has the focus.
bool Play(xLauncher::xSScriptEvent const& event, xCHostActivity& activity, xSScreen& screen,
          xLauncher::xCLauncherInput& input)
{
    using xLauncher::xSScriptEvent;
    float const* const afArg = event.m_afArguments;
    bool const bInput = event.m_eKind == xSScriptEvent::Tap || event.m_eKind == xSScriptEvent::Key ||
                        event.m_eKind == xSScriptEvent::Pad || event.m_eKind == xSScriptEvent::TwoFingerTouch ||
                        event.m_eKind == xSScriptEvent::KeyDown || event.m_eKind == xSScriptEvent::KeyUp ||
                        event.m_eKind == xSScriptEvent::TouchDown || event.m_eKind == xSScriptEvent::TouchMove ||
                        event.m_eKind == xSScriptEvent::TouchUp;
    if (bInput && !activity.IsFocused())
    {
        std::fprintf(stderr, "kestrelmoor: line %u: %s dropped: the window has no focus\n", event.m_uLine,
                     xLauncher::GetScriptEventName(event.m_eKind));
        return true;
    }
    switch (event.m_eKind)
    {
    case xSScriptEvent::Tap:
        input.Tap(afArg[0], afArg[1], NowNs());
        break;
    case xSScriptEvent::Key:
    case xSScriptEvent::Pad:
        input.PressAndRelease(int32_t(afArg[0]), NowNs());
        break;
    case xSScriptEvent::KeyDown:
        input.KeyDown(int32_t(afArg[0]));
        break;
    case xSScriptEvent::KeyUp:
        input.KeyUp(int32_t(afArg[0]));
        break;
    case xSScriptEvent::TouchDown:
        input.TouchDown(afArg[0], afArg[1], NowNs());
        break;
    case xSScriptEvent::TouchMove:
        input.TouchMove(afArg[0], afArg[1], NowNs());
        break;
    case xSScriptEvent::TouchUp:
        input.TouchUp(NowNs());
        break;
    case xSScriptEvent::TwoFingerTouch:
        PushTwoFingerDown(afArg, screen.m_pQueue, screen.m_vTouches);
        break;
    case xSScriptEvent::Accelerometer:
        // A device's sensors reach only the app in front.
        if (!activity.IsResumed())
            std::fprintf(stderr, "kestrelmoor: line %u: accel dropped: the activity is not resumed\n", event.m_uLine);
        else
            xHost::PushDeviceAccelerometerEvent(afArg[0], afArg[1], afArg[2]);
        break;
    case xSScriptEvent::Pause:
        activity.Pause();
        break;
    case xSScriptEvent::Resume:
        activity.Resume();
        break;
    case xSScriptEvent::Stop:
        activity.Stop();
        break;
    case xSScriptEvent::Start:
        activity.Start();
        break;
    case xSScriptEvent::FocusLost:
        activity.Focus(false);
        break;
    case xSScriptEvent::FocusGained:
        activity.Focus(true);
        break;
    case xSScriptEvent::WindowLost:
        activity.Window(nullptr, 0, 0);
        break;
    case xSScriptEvent::WindowNew:
        activity.Window(screen.m_pNativeWindow, screen.m_iWidth, screen.m_iHeight);
        break;
    case xSScriptEvent::Home:
        activity.Home();
        break;
    case xSScriptEvent::Return:
        activity.Return(screen.m_pNativeWindow, screen.m_iWidth, screen.m_iHeight);
        break;
    case xSScriptEvent::Rotate:
        Rotate(activity, screen, input);
        break;
    case xSScriptEvent::LowMemory:
        activity.LowMemory();
        break;
    case xSScriptEvent::ConfigChanged:
        activity.ConfigChanged();
        break;
    case xSScriptEvent::SaveState:
        activity.SaveState();
        break;
    case xSScriptEvent::Quit:
        return false;
    case xSScriptEvent::Kill:
        activity.Kill();
        break;
    }
    return true;
}

// Window input that came before the game could read it, and when.
struct xSHeldInput
{
    xLauncher::xCLauncherWindow::EInput m_eInput;
    xLauncher::xCLauncherWindow::xSInput m_oInput;
    xTClock::time_point m_oAt;
};

void TakeWindowInput(xLauncher::xCLauncherWindow::EInput kind, xLauncher::xCLauncherWindow::xSInput const& windowInput,
                     xLauncher::xCLauncherInput& input)
{
    if (kind == xLauncher::xCLauncherWindow::InputKey)
        input.X11Key(windowInput.m_uKeySym, windowInput.m_bPressed, NowNs());
    else if (windowInput.m_bMotion)
        input.MouseMotion(windowInput.m_iX, windowInput.m_iY, NowNs());
    else
        input.MouseButton(windowInput.m_uButton, windowInput.m_bPressed, windowInput.m_iX, windowInput.m_iY, NowNs());
}

struct xSRun
{
    xLauncher::xSLauncherOptions m_oOptions;
    std::vector<xLauncher::xSScriptEvent> m_vScript;
    // Empty for a package without assets (no --assets and no bundled data).
    std::string m_sAssets;
    std::string m_sExternal;
    std::string m_sInternal;
    std::string m_sObb;
};

enum EEnd
{
    EndFinished,
    EndExitZero,
    EndGameGone
};

// The screen took a new size: the device tells the window's resize.
void TakeNewSize(int width, int height, xCHostActivity& activity, xSScreen& screen, xLauncher::xCLauncherInput& input)
{
    screen.m_iWidth = width;
    screen.m_iHeight = height;
    xHost::SetNativeWindowSize(screen.m_pNativeWindow, width, height);
    xHost::SetConfigurationOrientation(width, height);
    xLauncher::SetJavaDisplaySize(width, height);
    input.SetSize(width, height);
    if (activity.HasWindow())
        activity.Resized(width, height);
}

// The desktop's own changes of the window, as the device delivers them:
// focus as focus, minimising as the home button, showing again as the
// return, a resize as the window's resize. False for other input.
bool TakeDesktopChange(xLauncher::xCLauncherWindow::EInput kind, xLauncher::xCLauncherWindow::xSInput const& windowInput,
                       xCHostActivity& activity, xSScreen& screen, xLauncher::xCLauncherInput& input)
{
    using xLauncher::xCLauncherWindow;
    switch (kind)
    {
    case xCLauncherWindow::InputFocusIn:
        if (activity.IsResumed() && activity.HasWindow() && !activity.IsFocused())
            activity.Focus(true);
        return true;
    case xCLauncherWindow::InputFocusOut:
        if (activity.IsFocused())
            activity.Focus(false);
        return true;
    case xCLauncherWindow::InputHidden:
        if (activity.IsResumed())
            activity.Home();
        return true;
    case xCLauncherWindow::InputShown:
        if (!activity.IsStarted())
            activity.Return(screen.m_pNativeWindow, screen.m_iWidth, screen.m_iHeight);
        return true;
    case xCLauncherWindow::InputResized:
        TakeNewSize(windowInput.m_iX, windowInput.m_iY, activity, screen, input);
        return true;
    default:
        return false;
    }
}

// The listed frames read back so far, each to its own picture; false when
// one could not be written (said on standard error).
bool WriteListedFrames(xLauncher::xSLauncherOptions const& options)
{
    bool bWritten = true;
    unsigned uNumber = 0;
    xLauncher::xSFrame oFrame;
    while (xLauncher::TakeListedFrame(uNumber, oFrame))
    {
        std::string sError;
        std::string const sPath = xLauncher::GetListedScreenshotPath(options.m_sScreenshot, uNumber);
        if (!xLauncher::WritePngRgba(sPath, oFrame.m_u32Width, oFrame.m_u32Height, oFrame.m_vPixels.data(), sError))
        {
            std::fprintf(stderr, "kestrelmoor: %s\n", sError.c_str());
            bWritten = false;
        }
        else
            std::fprintf(stderr, "kestrelmoor: frame %u written to %s\n", uNumber, sPath.c_str());
    }
    return bWritten;
}

EEnd RunActivity(xSRun const& run, xCHostActivity& activity, xSScreen& oScreen)
{
    xLauncher::xCLauncherWindow& window = oScreen.m_rWindow;
    xLauncher::xCLauncherInput& oInput = oScreen.m_oInput;
    activity.SetLetGo([&oScreen] { LetGo(oScreen); });
    activity.Start();
    activity.Resume();
    activity.Input(oScreen.m_pQueue);
    activity.Window(oScreen.m_pNativeWindow, oScreen.m_iWidth, oScreen.m_iHeight);

    xTClock::time_point const oShown = xTClock::now();
    // The script's clock and the input start with the game's first frame:
    // input the game reads before its input module is up is lost. Window
    // input that comes before is held, and given with its spacing kept.
    bool bStarted = false;
    xTClock::time_point oStart;
    std::deque<xSHeldInput> dHeld;
    xTClock::duration oHeldShift{};
    std::size_t uNext = 0;
    // With a fixed step, the last frame let go of.
    unsigned uLetGo = 0;
    unsigned const uFrames = run.m_oOptions.m_uFrames;
    // With a fixed step the script's clock counts frames; while the activity
    // cannot show any (paused, stopped, without window or focus) it runs on
    // the wall clock, or a script that pauses would never reach its resume.
    long long iHeldMs = 0;
    bool bHeld = false;
    xTClock::time_point oHeldSince;
    for (;;)
    {
        if (int const iSignal = g_iStopSignal.load())
        {
            std::fprintf(stderr, "kestrelmoor: %s: finishing the activity\n", iSignal == SIGINT ? "SIGINT" : "SIGTERM");
            return EndFinished;
        }
        unsigned const uShown = xLauncher::GetFrameCount();
        if (!bStarted)
        {
            xTClock::time_point const oNow = xTClock::now();
            double const dWaited = std::chrono::duration<double>(oNow - oShown).count();
            if (uShown > 0)
                std::fprintf(stderr, "kestrelmoor: the game's first frame is shown (after %.2f s)\n", dWaited);
            else if (dWaited >= c_iScriptStartLimitS)
                std::fprintf(stderr, "kestrelmoor: the game has shown no frame in %d s: the script and input start now\n",
                             c_iScriptStartLimitS);
            bStarted = uShown > 0 || dWaited >= c_iScriptStartLimitS;
            oStart = oNow;
            if (bStarted && !dHeld.empty())
                oHeldShift = oStart - dHeld.front().m_oAt;
        }
        if (uFrames && uShown >= uFrames)
            return EndFinished;
        if (xLauncher::WasExitZeroCalled())
            return EndExitZero;
        // finish() takes the activity through its ordinary end.
        if (xLauncher::WasFinishCalled())
            return EndFinished;
        // So does a back key the game leaves to the system's default.
        if (xHost::TakeUnhandledBackKey(oScreen.m_pQueue))
        {
            std::fprintf(stderr, "kestrelmoor: the game left the back key unhandled: the activity finishes\n");
            return EndFinished;
        }
        if (xCHostActivity::IsGameGone())
            return EndGameGone;

        unsigned const uFixedFps = run.m_oOptions.m_uFixedFps;
        // The game waits on the launcher after each frame with a fixed step;
        // the first frame is told as soon as it is shown.
        int iWaitMs = uFixedFps || !bStarted ? 1 : 10;
        // A frame shown and not let go of holds the game: only input already
        // there is taken before it goes.
        if (uFixedFps && bStarted && uShown > uLetGo)
            iWaitMs = 0;
        if (bStarted)
        {
            // With a fixed step the script's clock is the game's: the frames
            // shown since the first.
            xTClock::time_point const oNow = xTClock::now();
            bool const bCanShow = activity.IsResumed() && activity.HasWindow() && activity.IsFocused();
            auto const MsSince = [&oNow](xTClock::time_point since) {
                return (long long)std::chrono::duration_cast<std::chrono::milliseconds>(oNow - since).count();
            };
            if (uFixedFps && bHeld == bCanShow)
            {
                if (bHeld)
                    iHeldMs += MsSince(oHeldSince);
                bHeld = !bCanShow;
                oHeldSince = oNow;
            }
            long long const uElapsed =
                uFixedFps ? (uShown > 0 ? (long long)(uShown - 1) * 1000 / uFixedFps : 0) + iHeldMs +
                                (bHeld ? MsSince(oHeldSince) : 0)
                          : MsSince(oStart);
            if (uFixedFps)
                g_i64ScriptClockNs =
                    std::chrono::duration_cast<std::chrono::nanoseconds>(oStart.time_since_epoch()).count() +
                    uElapsed * 1000000;
            while (uNext < run.m_vScript.size() && run.m_vScript[uNext].m_u32TimeMs <= uElapsed)
                if (!Play(run.m_vScript[uNext++], activity, oScreen, oInput))
                    return EndFinished;
            if (uNext < run.m_vScript.size())
                iWaitMs = int(std::min<long long>(iWaitMs, run.m_vScript[uNext].m_u32TimeMs - uElapsed));
            while (!dHeld.empty() && dHeld.front().m_oAt + oHeldShift <= xTClock::now())
            {
                TakeWindowInput(dHeld.front().m_eInput, dHeld.front().m_oInput, oInput);
                dHeld.pop_front();
            }
            if (!dHeld.empty())
                iWaitMs = int(std::min<long long>(
                    iWaitMs, std::chrono::duration_cast<std::chrono::milliseconds>(dHeld.front().m_oAt + oHeldShift -
                                                                                   xTClock::now())
                                 .count()));
        }
        xLauncher::xCLauncherWindow::xSInput oWindowInput;
        xLauncher::xCLauncherWindow::EInput const eInput =
            window.WaitForInput(std::max(iWaitMs, 0), oWindowInput, xLauncher::GetFrameShownFd());
        if (eInput == xLauncher::xCLauncherWindow::InputClose)
            return EndFinished;
        if (TakeDesktopChange(eInput, oWindowInput, activity, oScreen, oInput))
            continue;
        if (eInput != xLauncher::xCLauncherWindow::InputNone)
        {
            // Input after held input waits its turn.
            if (!bStarted || !dHeld.empty())
                dHeld.push_back({eInput, oWindowInput, xTClock::now()});
            else
                TakeWindowInput(eInput, oWindowInput, oInput);
        }
        activity.CoverWithPlayGamesScreen();
        // Without the focus the window's input reaches nobody.
        if (bStarted && activity.IsFocused())
        {
            PushInput(oInput, oScreen.m_pQueue);
            PushTwoFingerUps(oScreen.m_pQueue, oScreen.m_vTouches);
        }
        else if (bStarted)
            oInput.Drop();
        // What was due before the next frame is in the game's queue.
        if (uFixedFps && bStarted)
        {
            xLauncher::ReleaseFrames(uShown);
            uLetGo = uShown;
        }
        WriteListedFrames(run.m_oOptions);
    }
}

bool WaitForGameEnd(int timeoutMs)
{
    xTClock::time_point const oEnd = xTClock::now() + std::chrono::milliseconds(timeoutMs);
    while (!xCHostActivity::IsGameGone())
    {
        if (xTClock::now() >= oEnd)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool IsEmptyFolder(std::string const& path)
{
    DIR* const pFolder = opendir(path.c_str());
    if (!pFolder)
        return true;
    bool bEmpty = true;
    while (dirent const* const pEntry = readdir(pFolder))
        bEmpty = bEmpty && (std::strcmp(pEntry->d_name, ".") == 0 || std::strcmp(pEntry->d_name, "..") == 0);
    closedir(pFolder);
    return bEmpty;
}

// The game finds its resource root in its main expansion file or in the
// package's assets. An expansion folder given without the main file is
// refused; so is a run of the game (the default library) with neither, as it
// would show nothing. Another library (a test game) may run without: it is
// told. The message names the paths looked in and the options that set them.
bool CheckResourceRoot(xSRun const& run)
{
    std::string const sMain =
        run.m_sObb + "/main." + std::to_string(xLauncher::c_iVersionCode) + "." + xLauncher::c_szPackageName + ".obb";
    struct stat oStat;
    bool const bMain = stat(sMain.c_str(), &oStat) == 0;
    if (!run.m_oOptions.m_sObb.empty() && !bMain)
    {
        bool const bFolder = stat(run.m_sObb.c_str(), &oStat) == 0 && S_ISDIR(oStat.st_mode);
        Fail(2, bFolder ? "no main expansion file \"" + sMain + "\" in the folder given with --obb"
                        : "the expansion files' folder \"" + run.m_sObb + "\" given with --obb does not exist");
        return false;
    }
    // A missing assets folder is refused as the run starts.
    bool const bAssets = !run.m_sAssets.empty();
    if (bMain || (bAssets && (stat(run.m_sAssets.c_str(), &oStat) != 0 || !IsEmptyFolder(run.m_sAssets))))
        return true;
    std::string const sAssets = bAssets ? "the assets folder \"" + run.m_sAssets + "\" (--assets) is empty"
                                        : "no --assets given and no bundled data in \"" X_BUNDLED_DATA_DIR "\"";
    std::string const sWhy = "no resource root: " + sAssets + " and there is no main expansion file \"" + sMain +
                             "\" (--obb sets its folder)";
    if (run.m_oOptions.m_sLibrary.empty())
    {
        Fail(2, sWhy + "; build the bundled data (scripts/build.sh release xDemoDataTree) or give the game's own with --assets and --obb");
        return false;
    }
    std::fprintf(stderr, "kestrelmoor: %s: the game library runs without its data\n", sWhy.c_str());
    return true;
}

int Launch(xSRun& run)
{
    xLauncher::xSLauncherOptions const& oOptions = run.m_oOptions;
    xHost::SetJavaDefaultLocale(oOptions.m_sLocale.c_str());
    xHost::SetObbOwnerPackage(xLauncher::c_szPackageName);
    xHost::SetConfiguration(oOptions.m_sLocale.substr(0, 2).c_str(), oOptions.m_sLocale.substr(3, 2).c_str(), 160);
    xHost::SetConfigurationOrientation(oOptions.m_iWidth, oOptions.m_iHeight);
    xHost::SetFModPlayback(oOptions.m_bAudio);
    xHost::SetFModCapture(oOptions.m_sAudioCapture);
    // A script that gives no readings leaves a phone lying still: gravity.
    xHost::SetAccelerometerGravity(std::none_of(run.m_vScript.begin(), run.m_vScript.end(), [](auto const& event) {
        return event.m_eKind == xLauncher::xSScriptEvent::Accelerometer;
    }));

    AAssetManager* const pAssets = run.m_sAssets.empty() ? xHost::CreateEmptyAssetManager()
                                                         : xHost::CreateAssetManager(run.m_sAssets.c_str());
    if (!pAssets)
        return Fail(2, "the assets folder \"" + run.m_sAssets + "\" does not exist");

    xLauncher::xCLauncherWindow oWindow;
    std::string sError;
    if (!oWindow.Open(oOptions.m_iWidth, oOptions.m_iHeight, sError))
    {
        xHost::DestroyAssetManager(pAssets);
        return Fail(1, sError);
    }
    // The launcher wakes as each frame is shown, not at its next poll.
    static_cast<void>(xLauncher::GetFrameShownFd());
    // What is open before the game and the system objects it gets (the input
    // queue's pipe, which a re-creation renews).
    unsigned const uFilesBefore = CountOpenFiles();
    std::map<int, std::string> const oFilesBefore = ListOpenFiles();
    // The window EGL sees is the X window behind it.
    xSScreen oScreen{oWindow,
                     oWindow.GetXWindow(),
                     xHost::CreateNativeWindow(reinterpret_cast<void*>(oWindow.GetXWindow()), oOptions.m_iWidth,
                                               oOptions.m_iHeight),
                     xHost::CreateInputQueue(),
                     oOptions.m_iWidth,
                     oOptions.m_iHeight,
                     oOptions.m_bHandlesConfigChanges,
                     {},
                     xLauncher::xCLauncherInput(oOptions.m_iWidth, oOptions.m_iHeight)};
    AInputQueue* const pQueue = oScreen.m_pQueue;
    xLauncher::SetSeamWindow(oScreen.m_pNativeWindow, oWindow.GetXWindow());
    xLauncher::SetFrameCapture(!oOptions.m_sScreenshot.empty(), oOptions.m_uFrames);
    xLauncher::SetListedFrameCapture(oOptions.m_vScreenshotFrames);
    // The game reads these as a device's debug settings.
    if (oOptions.m_bFacts)
        xHost::SetSystemProperty("log.tag.KmFacts", "V");
    if (oOptions.m_uFixedFps)
    {
        xHost::SetSystemProperty("debug.kestrelmoor.fixedstep", std::to_string(1000000u / oOptions.m_uFixedFps).c_str());
        xLauncher::SetFrameGate(true);
        // The sound then keeps the game's time, not the machine's: each update
        // mixes one frame's step, however long the frame took, so a capture
        // holds the game's time and sounds end (and call their game calls) at
        // the same frames on every run. Only sound heard on the speakers
        // keeps to the machine's clock.
        if (!oOptions.m_sAudioCapture.empty() || !oOptions.m_bAudio)
            xHost::SetFModClockStep(1.0 / oOptions.m_uFixedFps);
    }

    auto const Release = [&] {
        xHost::DestroyInputQueue(oScreen.m_pQueue);
        xLauncher::SetSeamWindow(nullptr, 0);
        xHost::DestroyNativeWindow(oScreen.m_pNativeWindow);
        xHost::DestroyAssetManager(pAssets);
    };

    // The Java side: the main thread is the activity's thread.
    JavaVM* const pVm = xHost::GetJavaVm();
    JNIEnv* const pEnv = xHost::GetJniEnv();
    xLauncher::SetJavaDisplaySize(oOptions.m_iWidth, oOptions.m_iHeight);
    xLauncher::SetJavaIntentArguments(oOptions.m_sArgs);
    // A global reference, as the device hands the activity to native code.
    jobject pActivityObject = xLauncher::CreateJavaActivity();
    if (!pActivityObject || !pQueue)
    {
        Release();
        return Fail(1, "the host activity could not be made");
    }

    std::string const sLibrary =
        oOptions.m_sLibrary.empty() ? GetLauncherFolder() + "/libKestrelMoor.so" : oOptions.m_sLibrary;
    // The library stays loaded to the end: its game thread may still be
    // leaving when the activity is gone, and a leak report at exit must
    // name it.
    void* const pLibrary = dlopen(sLibrary.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!pLibrary)
    {
        Release();
        return Fail(1, std::string("cannot load the game library: ") + dlerror());
    }
    // Only functions the library defines are called: a data symbol named by
    // --entry would be jumped into.
    auto const FindFunction = [&](char const* name, xLauncher::ELibraryFunction& found) {
        void* pFunction = nullptr;
        found = xLauncher::FindLibraryFunction(pLibrary, name, pFunction);
        return pFunction;
    };
    xLauncher::ELibraryFunction eEntry, eOnLoad, eSuccess, eFailure, eLowMemory;
    auto const pfEntry = reinterpret_cast<ANativeActivity_createFunc*>(FindFunction(oOptions.m_sEntry.c_str(), eEntry));
    auto const pfOnLoad = reinterpret_cast<xTJniOnLoad>(FindFunction("JNI_OnLoad", eOnLoad));
    auto const pfSuccess = reinterpret_cast<xTJavaReport>(
        FindFunction("Java_com_KestrelMoor_xKmNativeActivityBase_JavInitSuccess", eSuccess));
    auto const pfFailure = reinterpret_cast<xTJavaReport>(
        FindFunction("Java_com_KestrelMoor_xKmNativeActivityBase_JavInitFailure", eFailure));
    auto const pfLowMemory = reinterpret_cast<xTJavaReport>(
        FindFunction("Java_com_KestrelMoor_xKmNativeActivityBase_OnLowMemory", eLowMemory));
    xLauncher::ELibraryFunction eResult;
    auto const pfActivityResult = reinterpret_cast<xTActivityResult>(
        FindFunction("Java_com_KestrelMoor_xKmNativeActivity_nativeOnActivityResult", eResult));
    if (eEntry == xLauncher::LibraryFunctionNotOne)
    {
        Release();
        return Fail(1, "the entry " + oOptions.m_sEntry + " (--entry) is not a function of the game library " + sLibrary);
    }
    if (!pfEntry || !pfSuccess || !pfFailure || eOnLoad == xLauncher::LibraryFunctionNotOne)
    {
        Release();
        return Fail(1, "the game library " + sLibrary + " lacks " + oOptions.m_sEntry + " or the Java reports");
    }
    // As System.loadLibrary does.
    jint iOnLoad = 0;
    if (pfOnLoad)
    {
        xHost::xCNativeFrame const oFrame("JNI_OnLoad");
        iOnLoad = pfOnLoad(pVm, nullptr);
    }
    if (iOnLoad < 0)
    {
        Release();
        return Fail(1, "the game library refused the Java VM (JNI_OnLoad)");
    }

    // The player's Play Games achievements are kept in the data folder; its
    // screens go over the activity.
    xHost::SetPlayGamesFolder(run.m_sInternal.c_str());
    xHost::SetPlayGamesScreensShown(true);
    ANativeActivity oActivity{};
    oActivity.vm = pVm;
    oActivity.env = pEnv;
    oActivity.clazz = pActivityObject;
    oActivity.internalDataPath = run.m_sInternal.c_str();
    oActivity.externalDataPath = run.m_sExternal.c_str();
    oActivity.obbPath = run.m_sObb.c_str();
    oActivity.assetManager = pAssets;
    {
        xHost::xCNativeFrame const oFrame("onCreate");
        pfEntry(&oActivity, nullptr, 0);
    }
    if (!oActivity.callbacks || xCHostActivity::IsGameGone())
    {
        Release();
        return Fail(1, "the game library did not start its activity");
    }
    // The Java activity reports once the native creation has returned.
    {
        xHost::xCNativeFrame const oFrame(oOptions.m_bJavaInitFails ? "JavInitFailure" : "JavInitSuccess");
        if (oOptions.m_bJavaInitFails)
            pfFailure(oActivity.env, pActivityObject);
        else
            pfSuccess(oActivity.env, pActivityObject);
    }

    int iResult = 0;
    {
        // The activity made again: the native creation, then the Java side's report.
        xCHostActivity oHost(oActivity, [&](ANativeActivity* activity, void const* state, std::size_t size) {
            pfEntry(activity, const_cast<void*>(state), size);
            (oOptions.m_bJavaInitFails ? pfFailure : pfSuccess)(activity->env, activity->clazz);
        });
        oHost.SetJavaLowMemory(pfLowMemory);
        oHost.SetJavaActivityResult(pfActivityResult);
        EEnd const eEnd = RunActivity(run, oHost, oScreen);
        xLauncher::EndFrames();
        if (eEnd == EndExitZero && !WaitForGameEnd(c_iGameEndTimeoutMs))
            iResult = Fail(1, "the game thread did not end after ExitZero");
        else if (eEnd == EndGameGone && xLauncher::GetFrameCount() == 0)
            iResult = Fail(1, "the game ended before its first frame");
        else if (eEnd == EndGameGone)
            std::fprintf(stderr, "kestrelmoor: the game ended by itself after %u frames\n", xLauncher::GetFrameCount());
        oHost.Finish();
        xHost::ForgetActivity(oHost.GetActivity());
        pActivityObject = oHost.GetActivity()->clazz;
    }
    std::fprintf(stderr, "kestrelmoor: frames shown: %u\n", xLauncher::GetFrameCount());
    // The system's input queue goes with the activity.
    xHost::DestroyInputQueue(oScreen.m_pQueue);
    oScreen.m_pQueue = nullptr;
    // Threads of the drivers and the stand-ins may still be closing theirs:
    // give them half a second before a descriptor counts as left open.
    unsigned uFilesAfter = CountOpenFiles();
    for (int i = 0; i < 50 && uFilesAfter > uFilesBefore; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        uFilesAfter = CountOpenFiles();
    }
    std::fprintf(stderr, "kestrelmoor: open files: %u (%u before the game was loaded)\n", uFilesAfter, uFilesBefore);
    // Those the game left open, named: a leak shows what it is.
    for (auto const& rFile : ListOpenFiles())
        if (oFilesBefore.find(rFile.first) == oFilesBefore.end() || oFilesBefore.at(rFile.first) != rFile.second)
            std::fprintf(stderr, "kestrelmoor: left open: %d %s\n", rFile.first, rFile.second.c_str());
    struct rusage oUsage{};
    if (getrusage(RUSAGE_SELF, &oUsage) == 0)
        std::fprintf(stderr, "kestrelmoor: peak memory: %ld KiB\n", long(oUsage.ru_maxrss));

    if (!WriteListedFrames(oOptions) && iResult == 0)
        iResult = 1;
    if (iResult == 0 && !oOptions.m_sScreenshot.empty())
    {
        xLauncher::xSFrame oFrame;
        if (!xLauncher::TakeCapturedFrame(oFrame))
            iResult = Fail(1, "no frame was captured: no screenshot written");
        else if (!xLauncher::WritePngRgba(oOptions.m_sScreenshot, oFrame.m_u32Width, oFrame.m_u32Height,
                                          oFrame.m_vPixels.data(), sError))
            iResult = Fail(1, sError);
    }
    pEnv->DeleteGlobalRef(pActivityObject);
    Release();
    return iResult;
}
} // namespace

int main(int argc, char** argv)
{
    // One malloc arena: each re-created game thread would otherwise often get
    // an arena of its own, and resident memory would climb in steps at
    // re-creations, up to glibc's cap of eight arenas a core.
    mallopt(M_ARENA_MAX, 1);
    CatchStopSignals();
    CatchAbortSignal();
    IgnoreFileSizeSignal();
    xSRun oRun;
    std::string sError;
    if (!xLauncher::ParseLauncherOptions(argc - 1, argv + 1, oRun.m_oOptions, sError))
    {
        std::fprintf(stderr, "kestrelmoor: %s\n%s", sError.c_str(), xLauncher::GetLauncherUsage());
        return 2;
    }
    if (oRun.m_oOptions.m_bHelp)
    {
        std::fputs(xLauncher::GetLauncherUsage(), stdout);
        std::fputs("\n", stdout);
        std::fputs(xLauncher::GetLauncherScriptUsage(), stdout);
        return 0;
    }
    if (!xLauncher::CheckLauncherScreenshotPath(oRun.m_oOptions, sError))
        return Fail(2, sError);
    if (!oRun.m_oOptions.m_sScript.empty() && !xLauncher::LoadLauncherScript(oRun.m_oOptions.m_sScript, oRun.m_vScript, sError))
        return Fail(2, sError);

    oRun.m_sAssets = oRun.m_oOptions.m_sAssets;
    oRun.m_sObb = oRun.m_oOptions.m_sObb;
    if (oRun.m_sAssets.empty())
    {
        struct stat oStat;
        // The bundled data: its package's assets and its expansion image,
        // which holds the resource root (cooked files sit in "_" folders,
        // which no package's assets keep).
        oRun.m_sAssets = X_BUNDLED_DATA_DIR "/assets";
        if (oRun.m_sObb.empty() && stat(oRun.m_sAssets.c_str(), &oStat) == 0)
            oRun.m_sObb = X_BUNDLED_DATA_DIR "/obb";
        // No game data: the package then has no assets.
        if (stat(oRun.m_sAssets.c_str(), &oStat) != 0)
        {
            oRun.m_sAssets.clear();
            std::fprintf(stderr, "kestrelmoor: no bundled game data in %s: the package has no assets\n",
                         X_BUNDLED_DATA_DIR);
        }
    }
    oRun.m_sExternal = oRun.m_oOptions.m_sData;
    if (oRun.m_sExternal.empty())
    {
        char const* const szHome = std::getenv("HOME");
        if (!szHome || !*szHome)
            return Fail(2, "no --data folder given and no HOME to put one under");
        oRun.m_sExternal = std::string(szHome) + "/.local/share/kestrelmoor";
    }
    oRun.m_sInternal = oRun.m_sExternal + "/internal";
    if (oRun.m_sObb.empty())
        oRun.m_sObb = oRun.m_sExternal + "/obb";
    if (!CheckResourceRoot(oRun))
        return 2;
    std::string sFailedPart;
    if (!MakeFolders(oRun.m_sExternal, &sFailedPart) || !MakeFolders(oRun.m_sInternal, &sFailedPart))
    {
        char const* const szReason = std::strerror(errno);
        std::string sMessage = "cannot make the data folder \"" + oRun.m_sExternal + "\": ";
        if (sFailedPart != oRun.m_sExternal)
            sMessage += "\"" + sFailedPart + "\": ";
        return Fail(2, sMessage + szReason);
    }
    return Launch(oRun);
}
