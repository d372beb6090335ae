// The Java bridge: member methods are looked up on the activity class and
// called on the activity object, static ones are looked up and called on the
// class.
#include "Platform/Android/xAndroidJava.h"

#include "Platform/Android/xAndroid.h"
#include "Platform/Android/xAndroidApp.h"
#include "Common/Kernel/Application/xJniThreadEnvironment.h"

#include <android/log.h>
#include <android/native_activity.h>

namespace
{
// Runs the calls into Java along one path: GetCallEnv supplies the environment and the activity
// object, FindMethod resolves a name and signature, the call is made, and Cleared takes a pending
// exception away before more JNI work. CallMember and CallStatic wrap that path, and the small
// functions further down give them a name, a signature and the typed call. The package name,
// intent arguments and version code are requested without g_oJavaActivityClass, so they do not
// depend on the class being found. RequestPackageName and RequestVersionCode also store their
// answer through _SetPackage, replacing one half and passing the other back unchanged.
constexpr char c_szTag[] = "xAndroidLog";

// The game thread's environment and the activity, or null (logged). The
// calls on the activity class need the class JNI_OnLoad found.
JNIEnv* GetCallEnv(char const* methodName, jobject* activity, bool needsClass = true)
{
    JNIEnv* const pEnv = xAndroid::GetGameThreadJniEnvironment().GetEnv();
    ANativeActivity const* const pActivity = xAndroid::GetActivity();
    jobject const pObject = pActivity ? pActivity->clazz : nullptr;
    // A null activity pointer means the caller has no use for the object, so a static call still
    // goes ahead when there is no activity; only the environment and the class must exist then.
    if (!pEnv || (needsClass && !xAndroid::g_oJavaActivityClass) || (activity && !pObject))
    {
        __android_log_print(ANDROID_LOG_ERROR, c_szTag, "No Java environment: %s not called", methodName);
        return nullptr;
    }
    if (activity)
        *activity = pObject;
    return pEnv;
}

// True means that an exception was pending, so callers treat it as failure. It has to follow a JNI
// call directly, because most JNI functions must not be called while an exception is pending.
bool Cleared(char const* methodName)
{
    return xAndroid::GetGameThreadJniEnvironment().ClearException(methodName);
}

jmethodID FindMethod(JNIEnv* env, jclass javaClass, char const* methodName, char const* signature, bool isStatic)
{
    jmethodID const pMethod = isStatic ? env->GetStaticMethodID(javaClass, methodName, signature)
                                       : env->GetMethodID(javaClass, methodName, signature);
    // A failed lookup returns null and also leaves a NoSuchMethodError pending. Cleared stands
    // first in the condition so that the exception is removed in that case too.
    if (Cleared(methodName) || !pMethod)
    {
        __android_log_print(ANDROID_LOG_ERROR, c_szTag, "Java method %s%s not found", methodName, signature);
        return nullptr;
    }
    return pMethod;
}

// Calls a member method of the activity through call(env, activity, method);
// fallback when it cannot be called or throws.
template <class R, class F>
R CallMember(char const* methodName, char const* signature, R fallback, F call)
{
    jobject pActivity = nullptr;
    JNIEnv* const pEnv = GetCallEnv(methodName, &pActivity);
    if (!pEnv)
        return fallback;
    jmethodID const pMethod = FindMethod(pEnv, xAndroid::g_oJavaActivityClass, methodName, signature, false);
    if (!pMethod)
        return fallback;
    // The value is meaningless if the Java method threw, so it is held until Cleared has answered
    // and is then replaced by the fallback.
    R const result = call(pEnv, pActivity, pMethod);
    return Cleared(methodName) ? fallback : result;
}

// The static counterpart of CallMember. It has no result to fall back to, so a caller cannot tell
// a failed call from a successful one except by the log.
template <class F>
void CallStatic(char const* methodName, char const* signature, F call)
{
    JNIEnv* const pEnv = GetCallEnv(methodName, nullptr);
    if (!pEnv)
        return;
    if (jmethodID const pMethod = FindMethod(pEnv, xAndroid::g_oJavaActivityClass, methodName, signature, true))
    {
        call(pEnv, xAndroid::g_oJavaActivityClass, pMethod);
        Cleared(methodName);
    }
}

void CallStaticVoid(char const* methodName)
{
    CallStatic(methodName, "()V",
               [](JNIEnv* env, jclass javaClass, jmethodID method) { env->CallStaticVoidMethod(javaClass, method); });
}
} // namespace

xCTString<char> xAndroid::RequestPackageName()
{
    xCTString<char> sName;
    jobject pActivity = nullptr;
    if (JNIEnv* const pEnv = GetCallEnv("getPackageName", &pActivity, false))
    {
        jobject pString = nullptr;
        if (GetGameThreadJniEnvironment().InvokeMemberObjectMethod0(pActivity, "getPackageName", "java/lang/String",
                                                                    pString))
        {
            GetGameThreadJniEnvironment().GetString(static_cast<jstring>(pString), sName);
            // Native code that does not return to Java keeps its local references until the thread
            // detaches, so this one is released by hand once the text is copied.
            if (pString)
                pEnv->DeleteLocalRef(pString);
        }
    }
    // Runs on failure too: the stored name then becomes empty, while the version code already
    // known is kept.
    _SetPackage(sName, GetVersionCode());
    return sName;
}

xCTString<char> xAndroid::RequestIntentArguments()
{
    xCTString<char> sArguments;
    jobject pActivity = nullptr;
    if (JNIEnv* const pEnv = GetCallEnv("GetIntentArguments", &pActivity, false))
    {
        jobject pString = nullptr;
        if (GetGameThreadJniEnvironment().InvokeMemberObjectMethod0(pActivity, "GetIntentArguments",
                                                                    "java/lang/String", pString))
        {
            GetGameThreadJniEnvironment().GetString(static_cast<jstring>(pString), sArguments);
            if (pString)
                pEnv->DeleteLocalRef(pString);
        }
    }
    return sArguments;
}

int xAndroid::RequestVersionCode(xCTStr<char> const& packageName)
{
    // Stays -1 unless every step below succeeds; the nested conditions simply fall through to the
    // store at the end.
    int iCode = -1;
    jobject pActivity = nullptr;
    if (JNIEnv* const pEnv = GetCallEnv("GetVersionCode", &pActivity, false))
    {
        // The version code's method belongs to the object's own class.
        jclass const pClass = pEnv->GetObjectClass(pActivity);
        if (!Cleared("GetObjectClass") && pClass)
        {
            if (jmethodID const pMethod = FindMethod(pEnv, pClass, "GetVersionCode", "(Ljava/lang/String;)I", false))
            {
                // NewStringUTF needs zero-terminated text, which the copy's Sz() supplies.
                xCTString<char> const sPackage(packageName);
                jstring const pName = pEnv->NewStringUTF(sPackage.Sz());
                if (!Cleared("NewStringUTF") && pName)
                {
                    jint const iAnswer = pEnv->CallIntMethod(pActivity, pMethod, pName);
                    // The answer is taken over only after the exception check, so a throwing
                    // method leaves -1 and not an undefined number.
                    if (!Cleared("GetVersionCode"))
                        iCode = iAnswer;
                    pEnv->DeleteLocalRef(pName);
                }
            }
            pEnv->DeleteLocalRef(pClass);
        }
    }
    // Keeps the stored package name and replaces only the code; the packageName argument goes to
    // Java and is not stored.
    _SetPackage(GetPackageName(), iCode);
    return iCode;
}

void xAndroid::CallJNIVoidMethod(char const* methodName)
{
    // CallMember has to return a value, so the void call hands back a dummy 0 that is dropped
    // here.
    CallMember(methodName, "()V", 0, [](JNIEnv* env, jobject activity, jmethodID method) {
        env->CallVoidMethod(activity, method);
        return 0;
    });
}

bool xAndroid::CallJNIBoolMethod(char const* methodName)
{
    return CallMember(methodName, "()Z", false, [](JNIEnv* env, jobject activity, jmethodID method) {
        return env->CallBooleanMethod(activity, method) != JNI_FALSE;
    });
}

bool xAndroid::IsActivityFinishing()
{
    // Does not go through CallJNIBoolMethod because the fallback differs: if the question fails,
    // that one would answer false, which here means the activity is not finishing.
    return CallMember("isFinishing", "()Z", true, [](JNIEnv* env, jobject activity, jmethodID method) {
        return env->CallBooleanMethod(activity, method) != JNI_FALSE;
    });
}

void xAndroid::CallFinish()
{
    CallJNIVoidMethod("CallFinish");
}

int xAndroid::GetDisplayMetricsXDpi()
{
    // 0 stands for an unknown density, so a caller must check it before dividing by it. The
    // vertical density below behaves the same.
    return CallMember("GetDisplayMetricsXDpi", "()I", 0, [](JNIEnv* env, jobject activity, jmethodID method) {
        return int(env->CallIntMethod(activity, method));
    });
}

int xAndroid::GetDisplayMetricsYDpi()
{
    return CallMember("GetDisplayMetricsYDpi", "()I", 0, [](JNIEnv* env, jobject activity, jmethodID method) {
        return int(env->CallIntMethod(activity, method));
    });
}

float xAndroid::GetScreenDiagInches()
{
    // The signature's D requires CallDoubleMethod; the result is narrowed to float, the type
    // CallMember takes from the 0.0f fallback.
    return CallMember("GetScreenDiagInches", "()D", 0.0f, [](JNIEnv* env, jobject activity, jmethodID method) {
        return float(env->CallDoubleMethod(activity, method));
    });
}

void xAndroid::ExitZero()
{
    CallStaticVoid("ExitZero");
}

void xAndroid::OpenBrowser(char const* address)
{
    // The lambda keeps only the pointer, which is enough because CallStatic runs it before
    // returning. A null address is sent as an empty string.
    CallStatic("OpenUrl", "(Ljava/lang/String;)V", [address](JNIEnv* env, jclass javaClass, jmethodID method) {
        jstring const pAddress = env->NewStringUTF(address ? address : "");
        if (Cleared("NewStringUTF") || !pAddress)
            return;
        env->CallStaticVoidMethod(javaClass, method, pAddress);
        // Deleting a local reference is allowed while an exception is pending, so one thrown by
        // OpenUrl can wait for CallStatic to clear it.
        env->DeleteLocalRef(pAddress);
    });
}

void xAndroid::CltForceCrash()
{
    CallStaticVoid("ForceCrash");
}

void xAndroid::GpgShowRating()
{
    CallStaticVoid("RateThisApp");
}
