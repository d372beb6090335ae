// The JNI access of one thread: the Java VM it is attached to and its JNIEnv,
// through which every JNI call of that thread is made.
#pragma once

#include "Common/Kernel/Strings/xString.h"

#include <jni.h>

class xCJniThreadEnvironment
{
public:
    xCJniThreadEnvironment() = default;
    xCJniThreadEnvironment(xCJniThreadEnvironment const&) = delete;
    xCJniThreadEnvironment& operator=(xCJniThreadEnvironment const&) = delete;

    // Attaches the calling thread to the VM and keeps its environment; false,
    // and nothing kept, when the VM refuses.
    bool Attach(JavaVM* javaVm);
    // Detaches the calling thread; the environment is no longer initialised.
    void Detach();
    // Attach under its platform name.
    bool Initialize(JavaVM* javaVm) { return Attach(javaVm); }
    // Forgets the VM and the environment; the thread stays attached.
    void Terminate();

    // The VM is set once the thread is attached.
    bool IsInitialized() const { return m_pJavaVm != nullptr; }
    JavaVM* GetJavaVm() const { return m_pJavaVm; }
    JNIEnv* GetEnv() const { return m_pEnv; }

    // The string's characters (modified UTF-8) into text; an empty string
    // empties it. A null string, or no environment, gives the empty text too.
    void GetString(jstring string, xCTString<char>& text) const;

    // A pending Java exception would make every later call undefined: it is
    // logged with the call's name and cleared. True when there was one.
    bool ClearException(char const* call) const;

    // The class's static "()Z" method; answer is whether it returned non-zero.
    // False, answer untouched, without environment, class or method, or when
    // the call throws.
    bool InvokeStaticBooleanMethod0(char const* classPath, char const* methodName, bool& answer) const;
    // The object's method without arguments returning an object of the class
    // resultClass ("java/lang/String"); the caller deletes the answer's local
    // reference. False, answer null, when anything is missing or the call throws.
    bool InvokeMemberObjectMethod0(jobject object, char const* methodName, char const* resultClass,
                                   jobject& answer) const;
    // The class's static method without arguments returning an object of the
    // class resultClass; the caller deletes the answer's local reference.
    // False, answer null, without environment, class or method, or when the
    // call throws.
    bool InvokeStaticObjectMethod0(char const* classPath, char const* methodName, char const* resultClass,
                                   jobject& answer) const;
    // The object's "()Ljava/lang/String;" method into text. False, text
    // untouched, when anything is missing, the call throws or answers null.
    bool InvokeMemberStringMethod0(jobject object, char const* methodName, xCTString<char>& text) const;

private:
    JavaVM* m_pJavaVm = nullptr;
    JNIEnv* m_pEnv = nullptr;
};

namespace xAndroid
{
// The game thread's environment, attached by the activity glue.
extern xCJniThreadEnvironment g_oGameThreadJniEnv;
xCJniThreadEnvironment& GetGameThreadJniEnvironment();
} // namespace xAndroid
