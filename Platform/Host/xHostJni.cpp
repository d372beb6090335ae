// The Java side on the host: a Java VM and a JNIEnv per attached thread whose
// table holds the calls the engine makes so far. It keeps the device's
// checked-JNI rules, and breaking one is a fatal error ("JNI ERROR ..."):
// an env serves only the thread it was attached to; local references live in
// frames (16 guaranteed, more through EnsureLocalCapacity or PushLocalFrame)
// and die with them; while an exception is pending only the exception,
// release, delete and PushLocalFrame calls are allowed; a thread attached
// from native code finds only system classes; a native thread exits
// detached; global references stop at the device's 51,200. Every entry the
// host does not provide fails naming itself. Objects are host records
// behind handles that are never reused.
#include "xHost/xHostJni.h"

#include "xHostJniEntries.h"

#include <android/log.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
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
struct xSObject
{
    bool m_bString;
    std::string m_sUtf;
    jclass m_pClass;
    void* m_pData;
    // Local references of every thread, global references, and the host's hold.
    unsigned m_uRefs;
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
    std::multiset<jobject> m_oGlobals;
    std::set<char const*> m_oLentChars;
    std::uintptr_t m_uNextHandle = 0x7a000010;
};

xSJava& GrabJava()
{
    static xSJava s_oJava;
    return s_oJava;
}

// The references guaranteed to a native frame (a device gives more: 16 keeps
// code honest about EnsureLocalCapacity and PushLocalFrame).
constexpr std::size_t c_uFrameCapacity = 16;
// The device's global reference table.
constexpr std::size_t c_uGlobalLimit = 51200;
// The device's local reference table, all frames of a thread together.
constexpr std::size_t c_uDeviceLocalLimit = 512;

struct xSEnv : JNIEnv
{
    std::thread::id m_oThread;
};

struct xSFrame
{
    std::vector<jobject> m_vRefs;
    std::size_t m_uCapacity;
};

[[noreturn]] void Fatal(char const* call, char const* what);

// The calling thread's side of the VM.
struct xSThread
{
    std::unique_ptr<xSEnv> m_pEnv;
    // The activity's main thread: the VM's own, which finds the app's classes
    // and ends with the process.
    bool m_bJavaThread = false;
    std::vector<xSFrame> m_vFrames;
    // The class name of the pending Java exception; empty when none.
    std::string m_sPendingException;

    ~xSThread()
    {
        if (m_pEnv && !m_bJavaThread)
            Fatal("thread exit", "a thread attached to the VM exits without DetachCurrentThread");
    }
};

xSThread& GrabThread()
{
    thread_local xSThread t_oThread;
    return t_oThread;
}

void Fatal(char const* call, char const* what)
{
    char acLine[512];
    std::snprintf(acLine, sizeof(acLine), "JNI ERROR in %s: %s", call, what);
    __android_log_write(ANDROID_LOG_FATAL, "xHostJni", acLine);
    std::fprintf(stderr, "%s\n", acLine);
    std::abort();
}

void LogError(char const* call, char const* what)
{
    char acLine[256];
    std::snprintf(acLine, sizeof(acLine), "%s: %s", call, what);
    __android_log_write(ANDROID_LOG_ERROR, "xHostJni", acLine);
}

void Raise(char const* exceptionClass)
{
    xSThread& oThread = GrabThread();
    if (oThread.m_sPendingException.empty())
        oThread.m_sPendingException = exceptionClass;
}

// Every call: the env is the calling thread's own.
void CheckEnv(JNIEnv* env, char const* call)
{
    xSThread const& oThread = GrabThread();
    if (!oThread.m_pEnv)
        Fatal(call, "called from a thread that is not attached to the VM");
    if (env != oThread.m_pEnv.get())
        Fatal(call, "JNIEnv used on a thread other than the one it was attached to");
}

// Every call but the exception, release and delete ones.
void CheckCall(JNIEnv* env, char const* call)
{
    CheckEnv(env, call);
    xSThread const& oThread = GrabThread();
    if (!oThread.m_sPendingException.empty())
        Fatal(call, ("called with a pending " + oThread.m_sPendingException).c_str());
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

// Under the lock: one reference fewer, the record gone with the last.
void Unref(xSJava& oJava, jobject handle)
{
    auto const it = oJava.m_oObjects.find(handle);
    if (it != oJava.m_oObjects.end() && --it->second->m_uRefs == 0)
        oJava.m_oObjects.erase(it);
}

bool HeldByThread(xSThread const& oThread, jobject handle)
{
    for (xSFrame const& oFrame : oThread.m_vFrames)
        if (std::find(oFrame.m_vRefs.begin(), oFrame.m_vRefs.end(), handle) != oFrame.m_vRefs.end())
            return true;
    return false;
}

// Under the lock: a handle passed to a call must be a live reference of this
// thread or a global one. Classes live as long as the host.
void CheckRef(xSJava& oJava, jobject handle, char const* call)
{
    if (!handle || FindHostClass(oJava, static_cast<jclass>(handle)))
        return;
    if (!FindObject(oJava, handle))
        Fatal(call, "use of a deleted or invalid reference");
    if (!HeldByThread(GrabThread(), handle) && !oJava.m_oGlobals.contains(handle))
        Fatal(call, "use of a local reference whose frame has ended or of another thread");
}

// Under the lock: a new local reference in the thread's top frame.
jobject AddLocal(xSJava& oJava, jobject handle, char const* call)
{
    if (!handle || FindHostClass(oJava, static_cast<jclass>(handle)))
        return handle;
    xSThread& oThread = GrabThread();
    xSFrame& oFrame = oThread.m_vFrames.back();
    if (oFrame.m_vRefs.size() >= oFrame.m_uCapacity)
    {
        char acWhat[160];
        std::snprintf(acWhat, sizeof(acWhat),
                      "local reference table overflow (capacity %zu) (the frame's; a device's whole table: max=%zu)",
                      oFrame.m_uCapacity, c_uDeviceLocalLimit);
        Fatal(call, acWhat);
    }
    oFrame.m_vRefs.push_back(handle);
    ++FindObject(oJava, handle)->m_uRefs;
    return handle;
}

// Under the lock: a record under a fresh handle, with no reference yet.
jobject AddObject(xSJava& oJava, std::unique_ptr<xSObject> pObject)
{
    jobject const pHandle = reinterpret_cast<jobject>(oJava.m_uNextHandle);
    oJava.m_uNextHandle += 16;
    pObject->m_uRefs = 0;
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

// What the system class loader finds from a thread attached in native code.
bool IsSystemClass(std::string const& name)
{
    for (char const* szPrefix : {"java/", "javax/", "android/", "dalvik/"})
        if (name.starts_with(szPrefix))
            return true;
    return false;
}

jclass JNICALL FindClass(JNIEnv* env, const char* name)
{
    CheckCall(env, "FindClass");
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    for (std::unique_ptr<xSClass> const& pClass : oJava.m_vpClasses)
        if (name && pClass->m_sName == name)
        {
            if (GrabThread().m_bJavaThread || IsSystemClass(pClass->m_sName))
                return pClass.get();
            // Only the system loader is reached from a native thread.
            LogError("FindClass", (pClass->m_sName + ": not found by the system class loader").c_str());
            Raise("java/lang/ClassNotFoundException");
            return nullptr;
        }
    LogError("FindClass", name ? name : "(null)");
    Raise("java/lang/NoClassDefFoundError");
    return nullptr;
}

jmethodID LookUpMethod(JNIEnv* env, char const* call, jclass javaClass, const char* name, const char* signature,
                       bool isStatic)
{
    CheckCall(env, call);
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

jmethodID JNICALL GetMethodID(JNIEnv* env, jclass javaClass, const char* name, const char* signature)
{
    return LookUpMethod(env, "GetMethodID", javaClass, name, signature, false);
}

jmethodID JNICALL GetStaticMethodID(JNIEnv* env, jclass javaClass, const char* name, const char* signature)
{
    return LookUpMethod(env, "GetStaticMethodID", javaClass, name, signature, true);
}

// The return type a signature names: its letter after the arguments, an
// array's '[' counted as an object.
char ReturnKind(std::string const& signature)
{
    std::size_t const uClose = signature.find(')');
    if (uClose == std::string::npos || uClose + 1 >= signature.size())
        return '?';
    char const cKind = signature[uClose + 1];
    return cKind == '[' ? 'L' : cKind;
}

// The body's result for a call that reads the member of kind (as a
// signature names it); an empty value when there is no such method.
jvalue CallMethod(char const* call, char kind, JNIEnv* env, jobject self, jmethodID method, bool isStatic,
                  va_list arguments)
{
    CheckCall(env, call);
    // Checked JNI aborts on these rather than answer 0.
    if (!method)
        Fatal(call, "jmethodID was NULL");
    if (!self)
        Fatal(call, isStatic ? "jclass was NULL" : "jobject was NULL");
    xHost::xTJavaMethod pfMethod = nullptr;
    {
        xSJava& oJava = GrabJava();
        std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
        CheckRef(oJava, self, call);
        _jmethodID const* const pMethod = FindMethod(oJava, method, isStatic);
        if (!pMethod)
            Fatal(call, isStatic ? "not a static method's jmethodID" : "not an instance method's jmethodID");
        if (ReturnKind(pMethod->m_sSignature) != kind)
        {
            std::string const sWhat =
                "the return type of " + pMethod->m_sName + pMethod->m_sSignature + " does not match the call";
            Fatal(call, sWhat.c_str());
        }
        pfMethod = pMethod->m_pfMethod;
    }
    // Outside the lock: the body may call back into the environment. Its
    // object result is a local reference of the caller's frame already.
    return pfMethod(env, self, arguments);
}

jobject JNICALL CallObjectMethodV(JNIEnv* env, jobject object, jmethodID method, va_list arguments)
{
    return CallMethod("CallObjectMethodV", 'L', env, object, method, false, arguments).l;
}

jobject JNICALL CallStaticObjectMethodV(JNIEnv* env, jclass javaClass, jmethodID method, va_list arguments)
{
    return CallMethod("CallStaticObjectMethodV", 'L', env, javaClass, method, true, arguments).l;
}

jclass JNICALL GetObjectClass(JNIEnv* env, jobject object)
{
    CheckCall(env, "GetObjectClass");
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    CheckRef(oJava, object, "GetObjectClass");
    xSObject const* const pObject = FindObject(oJava, object);
    if (!pObject || pObject->m_bString)
    {
        LogError("GetObjectClass", "not an instance of a host class");
        return nullptr;
    }
    return pObject->m_pClass;
}

jboolean JNICALL ExceptionCheck(JNIEnv* env)
{
    CheckEnv(env, "ExceptionCheck");
    return GrabThread().m_sPendingException.empty() ? JNI_FALSE : JNI_TRUE;
}

// A local reference to an object of the pending exception's class; null when none.
jthrowable JNICALL ExceptionOccurred(JNIEnv* env)
{
    CheckEnv(env, "ExceptionOccurred");
    xSThread const& oThread = GrabThread();
    if (oThread.m_sPendingException.empty())
        return nullptr;
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    xSClass* pClass = nullptr;
    for (std::unique_ptr<xSClass> const& pKnown : oJava.m_vpClasses)
        if (pKnown->m_sName == oThread.m_sPendingException)
            pClass = pKnown.get();
    if (!pClass)
    {
        oJava.m_vpClasses.emplace_back(new xSClass);
        pClass = oJava.m_vpClasses.back().get();
        pClass->m_sName = oThread.m_sPendingException;
    }
    jobject const pThrowable =
        AddObject(oJava, std::unique_ptr<xSObject>(new xSObject{false, {}, pClass, nullptr, 0}));
    return static_cast<jthrowable>(AddLocal(oJava, pThrowable, "ExceptionOccurred"));
}

void JNICALL ExceptionClear(JNIEnv* env)
{
    CheckEnv(env, "ExceptionClear");
    GrabThread().m_sPendingException.clear();
}

void JNICALL ExceptionDescribe(JNIEnv* env)
{
    CheckEnv(env, "ExceptionDescribe");
    xSThread& oThread = GrabThread();
    if (!oThread.m_sPendingException.empty())
        LogError("ExceptionDescribe", oThread.m_sPendingException.c_str());
    oThread.m_sPendingException.clear();
}

void JNICALL DeleteLocalRef(JNIEnv* env, jobject object)
{
    CheckEnv(env, "DeleteLocalRef");
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    // Classes stay; deleting null is allowed.
    if (!object || FindHostClass(oJava, static_cast<jclass>(object)))
        return;
    xSThread& oThread = GrabThread();
    for (auto itFrame = oThread.m_vFrames.rbegin(); itFrame != oThread.m_vFrames.rend(); ++itFrame)
    {
        auto const it = std::find(itFrame->m_vRefs.begin(), itFrame->m_vRefs.end(), object);
        if (it != itFrame->m_vRefs.end())
        {
            itFrame->m_vRefs.erase(it);
            Unref(oJava, object);
            return;
        }
    }
    Fatal("DeleteLocalRef", "not a live local reference of this thread");
}

jint JNICALL EnsureLocalCapacity(JNIEnv* env, jint capacity)
{
    CheckCall(env, "EnsureLocalCapacity");
    if (capacity < 0)
        return JNI_ERR;
    xSFrame& oFrame = GrabThread().m_vFrames.back();
    oFrame.m_uCapacity = std::max(oFrame.m_uCapacity, oFrame.m_vRefs.size() + std::size_t(capacity));
    return JNI_OK;
}

jint JNICALL PushLocalFrame(JNIEnv* env, jint capacity)
{
    // Allowed with an exception pending, as on the device: code cleaning up
    // after a failed call may still open a frame.
    CheckEnv(env, "PushLocalFrame");
    if (capacity < 0)
        return JNI_ERR;
    GrabThread().m_vFrames.push_back({{}, std::size_t(capacity)});
    return JNI_OK;
}

// Under the lock: every reference of the top frame released, the frame gone.
void PopFrame(xSJava& oJava, xSThread& oThread)
{
    for (jobject pHandle : oThread.m_vFrames.back().m_vRefs)
        Unref(oJava, pHandle);
    oThread.m_vFrames.pop_back();
}

jobject JNICALL PopLocalFrame(JNIEnv* env, jobject result)
{
    CheckEnv(env, "PopLocalFrame");
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    xSThread& oThread = GrabThread();
    if (oThread.m_vFrames.size() < 2)
        Fatal("PopLocalFrame", "no frame pushed by PushLocalFrame");
    CheckRef(oJava, result, "PopLocalFrame");
    // Held across the pop, then handed to the frame below.
    if (xSObject* const pObject = result ? FindObject(oJava, result) : nullptr)
        ++pObject->m_uRefs;
    PopFrame(oJava, oThread);
    if (!result || !FindObject(oJava, result))
        return result;
    AddLocal(oJava, result, "PopLocalFrame");
    Unref(oJava, result);
    return result;
}

jobject JNICALL NewLocalRef(JNIEnv* env, jobject object)
{
    CheckCall(env, "NewLocalRef");
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    CheckRef(oJava, object, "NewLocalRef");
    return AddLocal(oJava, object, "NewLocalRef");
}

jstring JNICALL NewStringUTF(JNIEnv* env, const char* utf)
{
    CheckCall(env, "NewStringUTF");
    if (!utf)
        return nullptr;
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    jobject const pString = AddObject(oJava, std::unique_ptr<xSObject>(new xSObject{true, utf, nullptr, nullptr, 0}));
    return static_cast<jstring>(AddLocal(oJava, pString, "NewStringUTF"));
}

// Under the lock.
xSObject* FindString(xSJava& oJava, jstring string, char const* call)
{
    CheckRef(oJava, string, call);
    xSObject* const pObject = FindObject(oJava, string);
    if (!pObject || !pObject->m_bString)
    {
        LogError(call, "not a string");
        return nullptr;
    }
    return pObject;
}

jsize JNICALL GetStringUTFLength(JNIEnv* env, jstring string)
{
    CheckCall(env, "GetStringUTFLength");
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    xSObject const* const pString = FindString(oJava, string, "GetStringUTFLength");
    return pString ? jsize(pString->m_sUtf.size()) : 0;
}

const char* JNICALL GetStringUTFChars(JNIEnv* env, jstring string, jboolean* isCopy)
{
    CheckCall(env, "GetStringUTFChars");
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

void JNICALL ReleaseStringUTFChars(JNIEnv* env, jstring, const char* chars)
{
    CheckEnv(env, "ReleaseStringUTFChars");
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    if (oJava.m_oLentChars.erase(chars) == 0)
    {
        LogError("ReleaseStringUTFChars", "characters not lent");
        return;
    }
    delete[] chars;
}

jint JNICALL CallIntMethodV(JNIEnv* env, jobject object, jmethodID method, va_list arguments)
{
    return CallMethod("CallIntMethodV", 'I', env, object, method, false, arguments).i;
}

void JNICALL CallStaticVoidMethodV(JNIEnv* env, jclass javaClass, jmethodID method, va_list arguments)
{
    CallMethod("CallStaticVoidMethodV", 'V', env, javaClass, method, true, arguments);
}

void JNICALL CallVoidMethodV(JNIEnv* env, jobject object, jmethodID method, va_list arguments)
{
    CallMethod("CallVoidMethodV", 'V', env, object, method, false, arguments);
}

// Any non-zero byte is true, as the VM reads a jboolean.
jboolean JNICALL CallBooleanMethodV(JNIEnv* env, jobject object, jmethodID method, va_list arguments)
{
    return CallMethod("CallBooleanMethodV", 'Z', env, object, method, false, arguments).z ? JNI_TRUE : JNI_FALSE;
}

jboolean JNICALL CallStaticBooleanMethodV(JNIEnv* env, jclass javaClass, jmethodID method, va_list arguments)
{
    return CallMethod("CallStaticBooleanMethodV", 'Z', env, javaClass, method, true, arguments).z ? JNI_TRUE
                                                                                                   : JNI_FALSE;
}

jdouble JNICALL CallDoubleMethodV(JNIEnv* env, jobject object, jmethodID method, va_list arguments)
{
    return CallMethod("CallDoubleMethodV", 'D', env, object, method, false, arguments).d;
}

// A global reference to a class is the class; to an object, its handle.
jobject JNICALL NewGlobalRef(JNIEnv* env, jobject object)
{
    CheckCall(env, "NewGlobalRef");
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    if (!object || FindHostClass(oJava, static_cast<jclass>(object)))
        return object;
    CheckRef(oJava, object, "NewGlobalRef");
    if (oJava.m_oGlobals.size() >= c_uGlobalLimit)
    {
        char acWhat[96];
        std::snprintf(acWhat, sizeof(acWhat), "global reference table overflow (max=%zu)", c_uGlobalLimit);
        Fatal("NewGlobalRef", acWhat);
    }
    oJava.m_oGlobals.insert(object);
    ++FindObject(oJava, object)->m_uRefs;
    return object;
}

void JNICALL DeleteGlobalRef(JNIEnv* env, jobject object)
{
    CheckEnv(env, "DeleteGlobalRef");
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    if (!object || FindHostClass(oJava, static_cast<jclass>(object)))
        return;
    auto const it = oJava.m_oGlobals.find(object);
    if (it == oJava.m_oGlobals.end())
        Fatal("DeleteGlobalRef", "not a global reference");
    oJava.m_oGlobals.erase(it);
    Unref(oJava, object);
}

// The entries' names, by their place in the tables.
enum EEnvEntry
{
#define X_ENTRY(name) EnvEntry_##name,
    X_HOST_JNI_ENV_ENTRIES(X_ENTRY)
#undef X_ENTRY
};
constexpr char const* c_aszEnvEntries[] = {
#define X_ENTRY(name) #name,
    X_HOST_JNI_ENV_ENTRIES(X_ENTRY)
#undef X_ENTRY
};
enum EVmEntry
{
#define X_ENTRY(name) VmEntry_##name,
    X_HOST_JNI_VM_ENTRIES(X_ENTRY)
#undef X_ENTRY
};
constexpr char const* c_aszVmEntries[] = {
#define X_ENTRY(name) #name,
    X_HOST_JNI_VM_ENTRIES(X_ENTRY)
#undef X_ENTRY
};

// A stub of the entry's own type for a call the host does not provide: a
// table entry left null would crash with no word of what was called.
template <typename TFunction>
struct xSMissing;
template <typename TResult, typename... TArgs>
struct xSMissing<TResult(JNICALL*)(TArgs...)>
{
    template <char const* const* Names, int Entry>
    static TResult JNICALL Call(TArgs...)
    {
        Fatal(Names[Entry], "not provided by the host's Java side");
    }
};
template <typename TResult, typename... TArgs>
struct xSMissing<TResult(JNICALL*)(TArgs..., ...)>
{
    template <char const* const* Names, int Entry>
    static TResult JNICALL Call(TArgs..., ...)
    {
        Fatal(Names[Entry], "not provided by the host's Java side");
    }
};

constexpr JNINativeInterface_ MakeEnvTable()
{
    JNINativeInterface_ oTable{};
    oTable.FindClass = &FindClass;
    oTable.DeleteLocalRef = &DeleteLocalRef;
    oTable.GetObjectClass = &GetObjectClass;
    oTable.ExceptionCheck = &ExceptionCheck;
    oTable.ExceptionOccurred = &ExceptionOccurred;
    oTable.ExceptionClear = &ExceptionClear;
    oTable.ExceptionDescribe = &ExceptionDescribe;
    oTable.EnsureLocalCapacity = &EnsureLocalCapacity;
    oTable.PushLocalFrame = &PushLocalFrame;
    oTable.PopLocalFrame = &PopLocalFrame;
    oTable.NewLocalRef = &NewLocalRef;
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
#define X_ENTRY(name)                                                                                              \
    if (!oTable.name)                                                                                              \
        oTable.name = &xSMissing<decltype(oTable.name)>::template Call<c_aszEnvEntries, EnvEntry_##name>;
    X_HOST_JNI_ENV_ENTRIES(X_ENTRY)
#undef X_ENTRY
    return oTable;
}

// Constant-initialised: usable from any static constructor.
constinit JNINativeInterface_ const g_oEnvTable = MakeEnvTable();

// The calling thread's env, made on attaching, with its base frame.
JNIEnv* Attach(bool javaThread)
{
    xSThread& oThread = GrabThread();
    if (!oThread.m_pEnv)
    {
        oThread.m_pEnv.reset(new xSEnv{{&g_oEnvTable}, std::this_thread::get_id()});
        oThread.m_vFrames.push_back({{}, c_uFrameCapacity});
        oThread.m_sPendingException.clear();
    }
    // The process's main thread is the VM's own, as on the device.
    oThread.m_bJavaThread |= javaThread || gettid() == getpid();
    return oThread.m_pEnv.get();
}

jint JNICALL AttachCurrentThread(JavaVM*, void** env, void*)
{
    if (!env)
        return JNI_ERR;
    *env = Attach(false);
    return JNI_OK;
}

jint JNICALL DetachCurrentThread(JavaVM*)
{
    xSThread& oThread = GrabThread();
    if (!oThread.m_pEnv)
        return JNI_ERR;
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    while (!oThread.m_vFrames.empty())
        PopFrame(oJava, oThread);
    oThread.m_pEnv.reset();
    oThread.m_bJavaThread = false;
    oThread.m_sPendingException.clear();
    return JNI_OK;
}

jint JNICALL GetEnv(JavaVM*, void** env, jint)
{
    if (!env)
        return JNI_ERR;
    xSThread const& oThread = GrabThread();
    *env = oThread.m_pEnv.get();
    return oThread.m_pEnv ? JNI_OK : JNI_EDETACHED;
}

constexpr JNIInvokeInterface_ MakeVmTable()
{
    JNIInvokeInterface_ oTable{};
    oTable.AttachCurrentThread = &AttachCurrentThread;
    oTable.DetachCurrentThread = &DetachCurrentThread;
    oTable.GetEnv = &GetEnv;
#define X_ENTRY(name)                                                                                              \
    if (!oTable.name)                                                                                              \
        oTable.name = &xSMissing<decltype(oTable.name)>::template Call<c_aszVmEntries, VmEntry_##name>;
    X_HOST_JNI_VM_ENTRIES(X_ENTRY)
#undef X_ENTRY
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
    return Attach(true);
}

xHost::xCNativeFrame::xCNativeFrame(char const* call) : m_szCall(call)
{
    JNIEnv* const pEnv = GetJniEnv();
    (void)pEnv;
    GrabThread().m_vFrames.push_back({{}, c_uFrameCapacity});
}

xHost::xCNativeFrame::~xCNativeFrame()
{
    xSThread& oThread = GrabThread();
    {
        xSJava& oJava = GrabJava();
        std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
        if (oThread.m_vFrames.size() > 1)
            PopFrame(oJava, oThread);
    }
    // Java throws a pending exception as the native call returns; nothing
    // above a callback of the system catches it, so the app ends there.
    if (!oThread.m_sPendingException.empty())
        Fatal(m_szCall, ("returned to Java with a pending " + oThread.m_sPendingException +
                         ", which Java throws there, uncaught")
                            .c_str());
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
    // Made by the Java side: on a thread not attached yet, the main one.
    if (!GrabThread().m_pEnv)
        Attach(true);
    xSJava& oJava = GrabJava();
    std::lock_guard<std::mutex> const oLock(oJava.m_oProtect);
    if (!FindHostClass(oJava, javaClass))
        return nullptr;
    jobject const pObject =
        AddObject(oJava, std::unique_ptr<xSObject>(new xSObject{false, {}, javaClass, data, 0}));
    return AddLocal(oJava, pObject, "NewObject");
}

jobject xHost::NewJavaGlobalObject(jclass javaClass, void* data)
{
    JNIEnv* const pEnv = GetJniEnv();
    jobject const pLocal = NewJavaObject(javaClass, data);
    jobject const pGlobal = pLocal ? pEnv->NewGlobalRef(pLocal) : nullptr;
    pEnv->DeleteLocalRef(pLocal);
    return pGlobal;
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

// Every member zeroed first, so a value of a narrower type leaves no stray
// bytes in the wider ones.
jvalue xHost::MakeJavaVoidResult()
{
    jvalue oValue;
    std::memset(&oValue, 0, sizeof(oValue));
    return oValue;
}

jvalue xHost::MakeJavaObjectResult(jobject value)
{
    jvalue oValue = MakeJavaVoidResult();
    oValue.l = value;
    return oValue;
}

jvalue xHost::MakeJavaBooleanResult(bool value)
{
    jvalue oValue = MakeJavaVoidResult();
    oValue.z = value ? JNI_TRUE : JNI_FALSE;
    return oValue;
}

jvalue xHost::MakeJavaIntResult(jint value)
{
    jvalue oValue = MakeJavaVoidResult();
    oValue.i = value;
    return oValue;
}

jvalue xHost::MakeJavaLongResult(jlong value)
{
    jvalue oValue = MakeJavaVoidResult();
    oValue.j = value;
    return oValue;
}

jvalue xHost::MakeJavaDoubleResult(jdouble value)
{
    jvalue oValue = MakeJavaVoidResult();
    oValue.d = value;
    return oValue;
}
