// The Java side on the host: a Java VM and a JNIEnv whose table holds the
// calls the engine makes so far. Objects are host records; a wrong handle is
// logged and answered with an error result. As in Java, a failed look-up
// leaves an exception pending, and a call made while one is pending is
// logged and refused.
#include "xHost/xHostJni.h"

#include <android/log.h>

#include <bit>
#include <cstdint>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

struct _jmethodID
{
    std::string m_sName;
    std::string m_sSignature;
    bool m_bStatic;
    xHost::xTJavaMethod m_pfMethod;
};

namespace
{
// A string or an instance of a host class.
struct xSObject : _jstring
{
    bool m_bString;
    std::string m_sUtf;
    jclass m_pClass;
    void* m_pData;
};

struct xSClass : _jclass
{
    std::string m_sName;
    std::vector<std::unique_ptr<_jmethodID>> m_vpMethods;
};

struct xSJava
{
    std::mutex m_oProtect;
    std::vector<std::unique_ptr<xSClass>> m_vpClasses;
    std::map<jobject, std::unique_ptr<xSObject>> m_oObjects;
    std::set<char const*> m_oLentChars;
};

xSJava& GrabJava()
{
    static xSJava s_oJava;
    return s_oJava;
}

thread_local bool t_bAttached = false;
// The class name of the thread's pending Java exception; empty when none.
thread_local std::string t_sPendingException;

void LogError(char const* call, char const* what)
{
    char acLine[256];
    std::snprintf(acLine, sizeof(acLine), "%s: %s", call, what);
    __android_log_write(ANDROID_LOG_ERROR, "xHostJni", acLine);
}

void Raise(char const* exceptionClass)
{
    if (t_sPendingException.empty())
        t_sPendingException = exceptionClass;
}

// True, and logged, when an exception is pending: the call must not be made.
bool RefusePending(char const* call)
{
    if (t_sPendingException.empty())
        return false;
    LogError(call, ("called with a pending " + t_sPendingException).c_str());
    return true;
}

// Under the lock.
xSClass* FindHostClass(xSJava& oJava, jclass javaClass)
{
    for (std::unique_ptr<xSClass> const& pClass : oJava.m_vpClasses)
        if (pClass.get() == javaClass)
            return pClass.get();
    return nullptr;
}

xSObject* FindObject(xSJava& oJava, jobject object)
{
    auto const it = oJava.m_oObjects.find(object);
    return it != oJava.m_oObjects.end() ? it->second.get() : nullptr;
}

jobject AddObject(xSJava& oJava, std::unique_ptr<xSObject> pObject)
{
    jobject const pHandle = pObject.get();
    oJava.m_oObjects[pHandle] = std::move(pObject);
    return pHandle;
}

// Under the lock: the method when it belongs to a host class and is of the
// asked kind.
_jmethodID const* FindMethod(xSJava& oJava, jmethodID method, bool isStatic)
{
    for (std::unique_ptr<xSClass> const& pClass : oJava.m_vpClasses)
        for (std::unique_ptr<_jmethodID> const& pMethod : pClass->m_vpMethods)
            if (pMethod.get() == method)
                return pMethod->m_bStatic == isStatic ? pMethod.get() : nullptr;
    return nullptr;
}

jclass JNICALL FindClass(JNIEnv*, const char* name)
{
    if (RefusePending("FindClass"))
        return nullptr;
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    for (std::unique_ptr<xSClass> const& pClass : oJava.m_vpClasses)
        if (name && pClass->m_sName == name)
            return pClass.get();
    LogError("FindClass", name ? name : "(null)");
    Raise("java/lang/NoClassDefFoundError");
    return nullptr;
}

jmethodID LookUpMethod(char const* call, jclass javaClass, const char* name, const char* signature, bool isStatic)
{
    if (RefusePending(call))
        return nullptr;
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    if (xSClass* pClass = FindHostClass(oJava, javaClass); pClass && name && signature)
        for (std::unique_ptr<_jmethodID> const& pMethod : pClass->m_vpMethods)
            if (pMethod->m_bStatic == isStatic && pMethod->m_sName == name && pMethod->m_sSignature == signature)
                return pMethod.get();
    LogError(call, name ? name : "(null)");
    Raise("java/lang/NoSuchMethodError");
    return nullptr;
}

jmethodID JNICALL GetMethodID(JNIEnv*, jclass javaClass, const char* name, const char* signature)
{
    return LookUpMethod("GetMethodID", javaClass, name, signature, false);
}

jmethodID JNICALL GetStaticMethodID(JNIEnv*, jclass javaClass, const char* name, const char* signature)
{
    return LookUpMethod("GetStaticMethodID", javaClass, name, signature, true);
}

jobject CallMethod(char const* call, JNIEnv* env, jobject self, jmethodID method, bool isStatic, va_list arguments)
{
    if (RefusePending(call))
        return nullptr;
    xHost::xTJavaMethod pfMethod = nullptr;
    {
        xSJava& oJava = GrabJava();
        std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
        if (_jmethodID const* pMethod = FindMethod(oJava, method, isStatic); pMethod && self)
            pfMethod = pMethod->m_pfMethod;
    }
    if (!pfMethod)
    {
        LogError(call, "no such method or object");
        return nullptr;
    }
    // Outside the lock: the body may call back into the environment.
    return pfMethod(env, self, arguments);
}

jobject JNICALL CallObjectMethodV(JNIEnv* env, jobject object, jmethodID method, va_list arguments)
{
    return CallMethod("CallObjectMethodV", env, object, method, false, arguments);
}

jobject JNICALL CallStaticObjectMethodV(JNIEnv* env, jclass javaClass, jmethodID method, va_list arguments)
{
    return CallMethod("CallStaticObjectMethodV", env, javaClass, method, true, arguments);
}

jclass JNICALL GetObjectClass(JNIEnv*, jobject object)
{
    if (RefusePending("GetObjectClass"))
        return nullptr;
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    xSObject const* const pObject = FindObject(oJava, object);
    if (!pObject || pObject->m_bString)
    {
        LogError("GetObjectClass", "not an instance of a host class");
        return nullptr;
    }
    return pObject->m_pClass;
}

jboolean JNICALL ExceptionCheck(JNIEnv*)
{
    return t_sPendingException.empty() ? JNI_FALSE : JNI_TRUE;
}

void JNICALL ExceptionClear(JNIEnv*)
{
    t_sPendingException.clear();
}

void JNICALL DeleteLocalRef(JNIEnv*, jobject object)
{
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    // Classes stay; deleting null is allowed.
    oJava.m_oObjects.erase(object);
}

jstring JNICALL NewStringUTF(JNIEnv*, const char* utf)
{
    if (!utf || RefusePending("NewStringUTF"))
        return nullptr;
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    xSObject* const pString = new xSObject{{}, true, utf, nullptr, nullptr};
    AddObject(oJava, std::unique_ptr<xSObject>(pString));
    return pString;
}

// Under the lock.
xSObject* FindString(xSJava& oJava, jstring string, char const* call)
{
    xSObject* const pObject = FindObject(oJava, string);
    if (!pObject || !pObject->m_bString)
    {
        LogError(call, "not a string");
        return nullptr;
    }
    return pObject;
}

jsize JNICALL GetStringUTFLength(JNIEnv*, jstring string)
{
    if (RefusePending("GetStringUTFLength"))
        return 0;
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    xSObject const* const pString = FindString(oJava, string, "GetStringUTFLength");
    return pString ? jsize(pString->m_sUtf.size()) : 0;
}

const char* JNICALL GetStringUTFChars(JNIEnv*, jstring string, jboolean* isCopy)
{
    if (RefusePending("GetStringUTFChars"))
        return nullptr;
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    xSObject const* const pString = FindString(oJava, string, "GetStringUTFChars");
    if (!pString)
        return nullptr;
    char* const pChars = new char[pString->m_sUtf.size() + 1];
    std::memcpy(pChars, pString->m_sUtf.c_str(), pString->m_sUtf.size() + 1);
    oJava.m_oLentChars.insert(pChars);
    if (isCopy)
        *isCopy = JNI_TRUE;
    return pChars;
}

void JNICALL ReleaseStringUTFChars(JNIEnv*, jstring, const char* chars)
{
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    if (oJava.m_oLentChars.erase(chars) == 0)
    {
        LogError("ReleaseStringUTFChars", "characters not lent");
        return;
    }
    delete[] chars;
}

// An int method's body answers its value in the object word.
jint JNICALL CallIntMethodV(JNIEnv* env, jobject object, jmethodID method, va_list arguments)
{
    return jint(reinterpret_cast<intptr_t>(CallMethod("CallIntMethodV", env, object, method, false, arguments)));
}

void JNICALL CallStaticVoidMethodV(JNIEnv* env, jclass javaClass, jmethodID method, va_list arguments)
{
    CallMethod("CallStaticVoidMethodV", env, javaClass, method, true, arguments);
}

void JNICALL CallVoidMethodV(JNIEnv* env, jobject object, jmethodID method, va_list arguments)
{
    CallMethod("CallVoidMethodV", env, object, method, false, arguments);
}

// A boolean method's body answers non-null for true.
jboolean JNICALL CallBooleanMethodV(JNIEnv* env, jobject object, jmethodID method, va_list arguments)
{
    return CallMethod("CallBooleanMethodV", env, object, method, false, arguments) ? JNI_TRUE : JNI_FALSE;
}

jboolean JNICALL CallStaticBooleanMethodV(JNIEnv* env, jclass javaClass, jmethodID method, va_list arguments)
{
    return CallMethod("CallStaticBooleanMethodV", env, javaClass, method, true, arguments) ? JNI_TRUE : JNI_FALSE;
}

jdouble JNICALL CallDoubleMethodV(JNIEnv* env, jobject object, jmethodID method, va_list arguments)
{
    return xHost::GetJavaDoubleResult(CallMethod("CallDoubleMethodV", env, object, method, false, arguments));
}

// Classes live as long as the host: a global reference to one is the class.
jobject JNICALL NewGlobalRef(JNIEnv*, jobject object)
{
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    if (object && !FindHostClass(oJava, static_cast<jclass>(object)))
    {
        LogError("NewGlobalRef", "only classes are supported");
        return nullptr;
    }
    return object;
}

void JNICALL DeleteGlobalRef(JNIEnv*, jobject)
{
}

constexpr JNINativeInterface_ MakeEnvTable()
{
    JNINativeInterface_ oTable{};
    oTable.FindClass = &FindClass;
    oTable.DeleteLocalRef = &DeleteLocalRef;
    oTable.GetObjectClass = &GetObjectClass;
    oTable.ExceptionCheck = &ExceptionCheck;
    oTable.ExceptionClear = &ExceptionClear;
    oTable.GetMethodID = &GetMethodID;
    oTable.CallObjectMethodV = &CallObjectMethodV;
    oTable.GetStaticMethodID = &GetStaticMethodID;
    oTable.CallStaticObjectMethodV = &CallStaticObjectMethodV;
    oTable.NewStringUTF = &NewStringUTF;
    oTable.GetStringUTFLength = &GetStringUTFLength;
    oTable.GetStringUTFChars = &GetStringUTFChars;
    oTable.ReleaseStringUTFChars = &ReleaseStringUTFChars;
    oTable.CallIntMethodV = &CallIntMethodV;
    oTable.CallStaticVoidMethodV = &CallStaticVoidMethodV;
    oTable.CallVoidMethodV = &CallVoidMethodV;
    oTable.CallBooleanMethodV = &CallBooleanMethodV;
    oTable.CallStaticBooleanMethodV = &CallStaticBooleanMethodV;
    oTable.CallDoubleMethodV = &CallDoubleMethodV;
    oTable.NewGlobalRef = &NewGlobalRef;
    oTable.DeleteGlobalRef = &DeleteGlobalRef;
    return oTable;
}

// Constant-initialised: usable from any static constructor.
constinit JNINativeInterface_ const g_oEnvTable = MakeEnvTable();
constinit JNIEnv g_oEnv{&g_oEnvTable};

jint JNICALL AttachCurrentThread(JavaVM*, void** env, void*)
{
    if (!env)
        return JNI_ERR;
    t_bAttached = true;
    t_sPendingException.clear();
    *env = &g_oEnv;
    return JNI_OK;
}

jint JNICALL DetachCurrentThread(JavaVM*)
{
    t_bAttached = false;
    t_sPendingException.clear();
    return JNI_OK;
}

jint JNICALL GetEnv(JavaVM*, void** env, jint)
{
    if (!env)
        return JNI_ERR;
    *env = t_bAttached ? &g_oEnv : nullptr;
    return t_bAttached ? JNI_OK : JNI_EDETACHED;
}

constexpr JNIInvokeInterface_ MakeVmTable()
{
    JNIInvokeInterface_ oTable{};
    oTable.AttachCurrentThread = &AttachCurrentThread;
    oTable.DetachCurrentThread = &DetachCurrentThread;
    oTable.GetEnv = &GetEnv;
    return oTable;
}

constinit JNIInvokeInterface_ const g_oVmTable = MakeVmTable();
constinit JavaVM g_oVm{&g_oVmTable};
} // namespace

JavaVM* xHost::GetJavaVm()
{
    return &g_oVm;
}

JNIEnv* xHost::GetJniEnv()
{
    return &g_oEnv;
}

jclass xHost::DefineJavaClass(char const* name)
{
    if (!name)
        return nullptr;
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    for (std::unique_ptr<xSClass> const& pClass : oJava.m_vpClasses)
        if (pClass->m_sName == name)
            return pClass.get();
    oJava.m_vpClasses.emplace_back(new xSClass);
    oJava.m_vpClasses.back()->m_sName = name;
    return oJava.m_vpClasses.back().get();
}

bool xHost::DefineJavaMethod(jclass javaClass, char const* name, char const* signature, bool isStatic,
                             xTJavaMethod method)
{
    if (!name || !signature || !method)
        return false;
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    xSClass* const pClass = FindHostClass(oJava, javaClass);
    if (!pClass)
        return false;
    for (std::unique_ptr<_jmethodID> const& pMethod : pClass->m_vpMethods)
        if (pMethod->m_bStatic == isStatic && pMethod->m_sName == name && pMethod->m_sSignature == signature)
        {
            pMethod->m_pfMethod = method;
            return true;
        }
    pClass->m_vpMethods.emplace_back(new _jmethodID{name, signature, isStatic, method});
    return true;
}

jobject xHost::NewJavaObject(jclass javaClass, void* data)
{
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    if (!FindHostClass(oJava, javaClass))
        return nullptr;
    return AddObject(oJava, std::unique_ptr<xSObject>(new xSObject{{}, false, {}, javaClass, data}));
}

void* xHost::GetJavaObjectData(jobject object)
{
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    xSObject const* const pObject = FindObject(oJava, object);
    return pObject ? pObject->m_pData : nullptr;
}

unsigned xHost::GetJavaObjectCount()
{
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    return unsigned(oJava.m_oObjects.size());
}

void xHost::RaiseJavaException(char const* exceptionClass)
{
    Raise(exceptionClass && exceptionClass[0] ? exceptionClass : "java/lang/Throwable");
}

jobject xHost::MakeJavaDoubleResult(double value)
{
    return reinterpret_cast<jobject>(std::bit_cast<std::uintptr_t>(value));
}

double xHost::GetJavaDoubleResult(jobject word)
{
    return std::bit_cast<double>(reinterpret_cast<std::uintptr_t>(word));
}
