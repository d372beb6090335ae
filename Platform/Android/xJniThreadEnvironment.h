// The JNI access of one thread: the Java VM it is attached to and its JNIEnv,
// through which every JNI call of that thread is made.
#pragma once

#include "Common/Kernel/xString.h"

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

    // The VM is set once the thread is attached.
    bool IsInitialized() const { return m_pJavaVm != nullptr; }
    JavaVM* GetJavaVm() const { return m_pJavaVm; }
    JNIEnv* GetEnv() const { return m_pEnv; }

    // The string's characters (modified UTF-8) into text; an empty string
    // empties it. A null string, or no environment, gives the empty text too.
    void GetString(jstring string, xCTString<char>& text) const;

private:
    JavaVM* m_pJavaVm = nullptr;
    JNIEnv* m_pEnv = nullptr;
};

namespace xAndroid
{
// The game thread's environment, attached by the activity glue.
xCJniThreadEnvironment& GetGameThreadJniEnvironment();
} // namespace xAndroid
