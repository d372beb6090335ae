// The JNI access of one thread, and the game thread's.
#include "Platform/Android/xJniThreadEnvironment.h"

namespace
{
// Attaches a thread to the Java VM, keeps its JNIEnv and copies Java strings out through it.
// Attach and Detach act on the calling thread, and a JNIEnv is valid only on the thread it was
// obtained for. The game thread's object is constant-initialised, so it is usable before any
// dynamic initialiser runs.
constinit xCJniThreadEnvironment g_oGameThreadJniEnvironment;
} // namespace

bool xCJniThreadEnvironment::Attach(JavaVM* javaVm)
{
    void* pEnv = nullptr;
    if (!javaVm || javaVm->AttachCurrentThread(&pEnv, nullptr) != JNI_OK || !pEnv)
        return false;
    m_pJavaVm = javaVm;
    m_pEnv = static_cast<JNIEnv*>(pEnv);
    return true;
}

void xCJniThreadEnvironment::Detach()
{
    if (m_pJavaVm)
        m_pJavaVm->DetachCurrentThread();
    m_pJavaVm = nullptr;
    m_pEnv = nullptr;
}

void xCJniThreadEnvironment::GetString(jstring string, xCTString<char>& text) const
{
    jsize const iLength = (m_pEnv && string) ? m_pEnv->GetStringUTFLength(string) : 0;
    char const* const pChars = iLength > 0 ? m_pEnv->GetStringUTFChars(string, nullptr) : nullptr;
    if (!pChars)
    {
        text = xCTStr<char>();
        return;
    }
    // Copied before the release below, after which the characters are no longer valid. The length
    // is in bytes, not in characters.
    text = xCTStr<char>(pChars, unsigned(iLength));
    m_pEnv->ReleaseStringUTFChars(string, pChars);
}

xCJniThreadEnvironment& xAndroid::GetGameThreadJniEnvironment()
{
    return g_oGameThreadJniEnvironment;
}
