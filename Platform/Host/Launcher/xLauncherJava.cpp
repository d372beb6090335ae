// The Java activity's methods on the host. Pages the game would open (web
// addresses, the store's rating page) are logged, never opened.
#include "Platform/Host/Launcher/xLauncherJava.h"

#include "xHost/xHostJni.h"

#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace
{
// The class name in JNI's slash-separated form, under which CreateJavaActivity defines the
// activity.
constexpr char c_szActivityClass[] = "com/KestrelMoor/xKmNativeActivity";

// Both request flags are set by the library's calls and polled by the launcher's run loop. Nothing
// here clears them, so a request made between two polls is still seen, and it outlasts an activity
// made again.
std::atomic<bool> g_bExitZero{false};
std::atomic<bool> g_bFinish{false};
// True at rest; the launcher sets it to false only around the destroy of an activity it makes
// again, then back to true.
std::atomic<bool> g_bFinishing{true};
std::atomic<int> g_iWidth{1280};
std::atomic<int> g_iHeight{720};

jvalue GetPackageName(JNIEnv* env, jobject, va_list)
{
    return xHost::MakeJavaObjectResult(env->NewStringUTF(xLauncher::c_szPackageName));
}

// Set before the activity starts; read on the game thread.
std::string g_sIntentArguments;

jvalue GetIntentArguments(JNIEnv* env, jobject, va_list)
{
    return xHost::MakeJavaObjectResult(env->NewStringUTF(g_sIntentArguments.c_str()));
}

jvalue GetVersionCode(JNIEnv*, jobject, va_list)
{
    // The package name in the signature is left unread, so the answer is the same for whichever
    // package is asked about.
    return xHost::MakeJavaIntResult(xLauncher::c_iVersionCode);
}

// The activity ends the process once the game thread is gone: the launcher
// sees the flag and shuts down.
jvalue ExitZero(JNIEnv*, jobject, va_list)
{
    std::fprintf(stderr, "kestrelmoor: ExitZero: the game closes the activity\n");
    g_bExitZero = true;
    return xHost::MakeJavaVoidResult();
}

jvalue CallFinish(JNIEnv*, jobject, va_list)
{
    std::fprintf(stderr, "kestrelmoor: CallFinish: the game finishes the activity\n");
    // Only the request is noted here. The run loop then ends as a finished activity, and the
    // pause, stop and destroy calls follow from the launcher's thread, not from inside this call.
    g_bFinish = true;
    return xHost::MakeJavaVoidResult();
}

jvalue GetDpi(JNIEnv*, jobject, va_list)
{
    return xHost::MakeJavaIntResult(xLauncher::c_iDisplayDpi);
}

jvalue GetScreenDiagInches(JNIEnv*, jobject, va_list)
{
    // The diagonal in pixels over the density: 1280 x 720 gives about 1468.6 pixels, and at 160
    // dpi about 9.18 inches. A rotation swaps the sides and leaves the result unchanged.
    double const dPixels = std::hypot(double(g_iWidth.load()), double(g_iHeight.load()));
    return xHost::MakeJavaDoubleResult(dPixels / xLauncher::c_iDisplayDpi);
}

jvalue OpenUrl(JNIEnv* env, jobject, va_list arguments)
{
    jstring const pAddress = va_arg(arguments, jstring);
    std::string sAddress;
    // A null address counts as length 0 and is logged as an empty string. The length is in bytes
    // of modified UTF-8, which is what the copy below needs; the characters are released once
    // copied.
    if (jsize const iLength = pAddress ? env->GetStringUTFLength(pAddress) : 0; iLength > 0)
        if (char const* const pChars = env->GetStringUTFChars(pAddress, nullptr))
        {
            sAddress.assign(pChars, std::size_t(iLength));
            env->ReleaseStringUTFChars(pAddress, pChars);
        }
    std::fprintf(stderr, "kestrelmoor: OpenUrl: would open \"%s\" (not opened on the host)\n", sAddress.c_str());
    return xHost::MakeJavaVoidResult();
}

jvalue RateThisApp(JNIEnv*, jobject, va_list)
{
    std::fprintf(stderr, "kestrelmoor: RateThisApp: would open the store's rating page for %s (not opened)\n",
                 xLauncher::c_szPackageName);
    return xHost::MakeJavaVoidResult();
}

// A crash-report test on the device; the host keeps running and says so.
jvalue ForceCrash(JNIEnv*, jobject, va_list)
{
    std::fprintf(stderr, "kestrelmoor: ForceCrash: asked for a crash; not crashing on the host\n");
    return xHost::MakeJavaVoidResult();
}

// Asked once the activity is being destroyed: false when it is made again.
jvalue IsFinishing(JNIEnv*, jobject, va_list)
{
    return xHost::MakeJavaBooleanResult(g_bFinishing);
}

jvalue IsSonyHardware(JNIEnv*, jobject, va_list)
{
    return xHost::MakeJavaBooleanResult(false);
}
} // namespace

namespace xLauncher
{
void SetJavaIntentArguments(std::string const& arguments) { g_sIntentArguments = arguments; }

void SetJavaActivityFinishing(bool finishing) { g_bFinishing = finishing; }

void SetJavaDisplaySize(int width, int height)
{
    g_iWidth = width;
    g_iHeight = height;
}

// Runs at launch and again for each activity made again, each time returning a new global
// reference. The caller owns it and must delete it.
jobject CreateJavaActivity()
{
    struct xSMethod
    {
        char const* m_szName;
        // Has to agree with what the body reads from its va_list: OpenUrl takes one jstring
        // because its signature names one String.
        char const* m_szSignature;
        bool m_bStatic;
        xHost::xTJavaMethod m_pfBody;
    } const aMethods[] = {
        {"getPackageName", "()Ljava/lang/String;", false, &GetPackageName},
        {"GetIntentArguments", "()Ljava/lang/String;", false, &GetIntentArguments},
        {"GetVersionCode", "(Ljava/lang/String;)I", false, &GetVersionCode},
        {"CallFinish", "()V", false, &CallFinish},
        {"GetDisplayMetricsXDpi", "()I", false, &GetDpi},
        {"GetDisplayMetricsYDpi", "()I", false, &GetDpi},
        {"GetScreenDiagInches", "()D", false, &GetScreenDiagInches},
        {"IsSonyHardware", "()Z", false, &IsSonyHardware},
        {"isFinishing", "()Z", false, &IsFinishing},
        {"ExitZero", "()V", true, &ExitZero},
        {"OpenUrl", "(Ljava/lang/String;)V", true, &OpenUrl},
        {"ForceCrash", "()V", true, &ForceCrash},
        {"RateThisApp", "()V", true, &RateThisApp},
    };
    jclass const pClass = xHost::DefineJavaClass(c_szActivityClass);
    if (!pClass)
        return nullptr;
    // One method that cannot be defined fails the whole activity, so the launcher stops with an
    // error before it loads the game library.
    for (xSMethod const& oMethod : aMethods)
        if (!xHost::DefineJavaMethod(pClass, oMethod.m_szName, oMethod.m_szSignature, oMethod.m_bStatic,
                                     oMethod.m_pfBody))
            return nullptr;
    return xHost::NewJavaGlobalObject(pClass, nullptr);
}

// The run loop asks this before WasFinishCalled, so with both flags set the run ends as an
// ExitZero, which waits for the game thread to end before the activity is destroyed.
bool WasExitZeroCalled()
{
    return g_bExitZero;
}

bool WasFinishCalled()
{
    return g_bFinish;
}
} // namespace xLauncher
