// The Java side of the host: one Java VM and a JNIEnv per attached thread,
// whose table holds the calls the engine makes so far (strings, class and
// method look-ups, object, void, int, boolean and double calls, static
// object, void and boolean calls, local frames and references, global
// references, the exception calls). Classes and their methods are defined by
// the host as C++ functions. Every other entry of the tables aborts naming
// itself ("JNI ERROR in NewObject: not provided ..."). The device's
// checked-JNI rules hold, and breaking one aborts with "JNI ERROR in <call>":
// an env used on another thread or from an unattached one, a local reference
// used after its frame or past its frame's capacity, a call other than the
// exception, release and delete ones while an exception is pending, a thread
// attached from native code that exits attached, more than the device's
// 51,200 global references, a call through a null or foreign jmethodID or
// on a null object. PushLocalFrame is allowed with an exception
// pending, as on the device.
#pragma once

#include <jni.h>

#include <cstdarg>

namespace xHost
{
JavaVM* GetJavaVm();
// The calling thread's environment, attaching it as the activity's main
// thread: the VM's own, which finds the app's classes (a thread attached
// through AttachCurrentThread finds only system classes: "java/", "javax/",
// "android/", "dalvik/") and ends with the process.
JNIEnv* GetJniEnv();

// A call from Java into native code on the calling thread (attached as by
// GetJniEnv), named for the report: its local references die with it, and
// an exception still pending when it ends is fatal, as Java throws it there.
class xCNativeFrame
{
public:
    explicit xCNativeFrame(char const* call = "a native method");
    ~xCNativeFrame();
    xCNativeFrame(xCNativeFrame const&) = delete;
    xCNativeFrame& operator=(xCNativeFrame const&) = delete;

private:
    char const* m_szCall;
};

// A method body: the object (or, for a static method, the class) and the
// call's arguments. Answers its result in the member of the JNI value that
// its signature's return type names (MakeJava...Result), an empty value for
// void. The call of another return type than the signature's is fatal, as
// under checked JNI, so only that member is ever read.
using xTJavaMethod = jvalue (*)(JNIEnv* env, jobject self, va_list arguments);
jvalue MakeJavaObjectResult(jobject value);
jvalue MakeJavaBooleanResult(bool value);
jvalue MakeJavaIntResult(jint value);
jvalue MakeJavaLongResult(jlong value);
jvalue MakeJavaDoubleResult(jdouble value);
jvalue MakeJavaVoidResult();

// A class that FindClass answers, by its slash-separated name. Defining a
// name twice gives the same class.
jclass DefineJavaClass(char const* name);
// A method that GetMethodID or GetStaticMethodID answers for the name and
// signature; false when the class is not a host class.
bool DefineJavaMethod(jclass javaClass, char const* name, char const* signature, bool isStatic, xTJavaMethod method);
// An instance of a host class carrying the host's data (not owned): a local
// reference of the calling thread, attached as by GetJniEnv if it was not.
jobject NewJavaObject(jclass javaClass, void* data);
// The same as a global reference, as Java hands the activity to native code
// (ANativeActivity::clazz); freed with DeleteGlobalRef.
jobject NewJavaGlobalObject(jclass javaClass, void* data);
void* GetJavaObjectData(jobject object);
// Leaves a Java exception of the class pending on the calling thread, as a
// throwing method body does; ExceptionCheck reports it until ExceptionClear.
// While one is pending every call but the exception, release and delete
// calls is a fatal error.
void RaiseJavaException(char const* exceptionClass);
// The number of live objects made by the host side (strings and instances),
// so tests can see what is never released.
unsigned GetJavaObjectCount();
} // namespace xHost
