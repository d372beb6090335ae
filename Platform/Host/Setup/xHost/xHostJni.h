// The Java side of the host: one Java VM and one JNIEnv table holding the
// calls the engine makes so far (strings, class and method look-ups, object,
// void, int, boolean and double calls, static object, void and boolean
// calls). Classes and their methods are defined by the host as C++
// functions. Calls nobody makes stay null in the table.
#pragma once

#include <jni.h>

#include <cstdarg>

namespace xHost
{
JavaVM* GetJavaVm();
// The environment of every attached thread.
JNIEnv* GetJniEnv();

// A method body: the object (or, for a static method, the class) and the
// call's arguments. Returns the object result, null for none; an int
// method returns its value cast to the object word, a boolean method non-null
// for true, a double method MakeJavaDoubleResult(value).
using xTJavaMethod = jobject (*)(JNIEnv* env, jobject self, va_list arguments);
static_assert(sizeof(jobject) == sizeof(double), "a double travels in the object word");
jobject MakeJavaDoubleResult(double value);
double GetJavaDoubleResult(jobject word);

// A class that FindClass answers, by its slash-separated name. Defining a
// name twice gives the same class.
jclass DefineJavaClass(char const* name);
// A method that GetMethodID or GetStaticMethodID answers for the name and
// signature; false when the class is not a host class.
bool DefineJavaMethod(jclass javaClass, char const* name, char const* signature, bool isStatic, xTJavaMethod method);
// An instance of a host class carrying the host's data (not owned).
jobject NewJavaObject(jclass javaClass, void* data);
void* GetJavaObjectData(jobject object);
// Leaves a Java exception of the class pending on the calling thread, as a
// throwing method body does; ExceptionCheck reports it until ExceptionClear.
// While one is pending every call but the exception calls, DeleteLocalRef
// and ReleaseStringUTFChars is logged and refused.
void RaiseJavaException(char const* exceptionClass);
// The number of live objects made by the host side (strings and instances),
// so tests can see what is never released.
unsigned GetJavaObjectCount();
} // namespace xHost
