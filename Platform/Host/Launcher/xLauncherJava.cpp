// The Java activity's methods on the host.
#include "Platform/Host/Launcher/xLauncherJava.h"

#include "xHost/xHostJni.h"

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace
{
constexpr char c_szActivityClass[] = "com/KestrelMoor/xKmNativeActivity";

std::atomic<bool> g_bExitZero{false};

jobject GetPackageName(JNIEnv* env, jobject, va_list)
{
    return env->NewStringUTF(xLauncher::c_szPackageName);
}

jobject GetVersionCode(JNIEnv*, jobject, va_list)
{
    return reinterpret_cast<jobject>(intptr_t(xLauncher::c_iVersionCode));
}

// The activity ends the process once the game thread is gone: the launcher
// sees the flag and shuts down.
jobject ExitZero(JNIEnv*, jobject, va_list)
{
    std::fprintf(stderr, "kestrelmoor: ExitZero: the game closes the activity\n");
    g_bExitZero = true;
    return nullptr;
}
} // namespace

namespace xLauncher
{
jobject CreateJavaActivity()
{
    jclass const pClass = xHost::DefineJavaClass(c_szActivityClass);
    if (!pClass || !xHost::DefineJavaMethod(pClass, "getPackageName", "()Ljava/lang/String;", false, &GetPackageName) ||
        !xHost::DefineJavaMethod(pClass, "GetVersionCode", "(Ljava/lang/String;)I", false, &GetVersionCode) ||
        !xHost::DefineJavaMethod(pClass, "ExitZero", "()V", true, &ExitZero))
        return nullptr;
    return xHost::NewJavaObject(pClass, nullptr);
}

bool WasExitZeroCalled()
{
    return g_bExitZero;
}
} // namespace xLauncher
