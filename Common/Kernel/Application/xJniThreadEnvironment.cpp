// The JNI access of one thread, and the game thread's.
#include "Common/Kernel/Application/xJniThreadEnvironment.h"

#include "Common/Kernel/Diagnostics/xLog.h"

constinit xCJniThreadEnvironment xAndroid::g_oGameThreadJniEnv;

namespace
{
// "()L<resultClass>;": no arguments, an object of that class.
xCTString<char> ObjectResultSignature(char const* resultClass)
{
    xCTString<char> sSignature(xCTStr<char>("()L"));
    sSignature.AddStr(xCTStr<char>(resultClass));
    sSignature.AddChar(';');
    return sSignature;
}

void DeleteLocalRef(JNIEnv* env, jobject object)
{
    if (object)
        env->DeleteLocalRef(object);
}
// Calls the method without arguments that answers an object of resultClass:
// the object's own, or the class's static one when object is null. Deletes
// the class's local reference.
bool CallObjectMethod0(xCJniThreadEnvironment const& environment, jclass javaClass, jobject object,
                       char const* methodName, char const* resultClass, jobject& answer)
{
    JNIEnv* const pEnv = environment.GetEnv();
    xCTString<char> const sSignature = ObjectResultSignature(resultClass);
    jmethodID const pMethod = object ? pEnv->GetMethodID(javaClass, methodName, sSignature.Sz())
                                     : pEnv->GetStaticMethodID(javaClass, methodName, sSignature.Sz());
    bool bOk = false;
    if (!environment.ClearException(methodName) && pMethod)
    {
        jobject const pResult =
            object ? pEnv->CallObjectMethod(object, pMethod) : pEnv->CallStaticObjectMethod(javaClass, pMethod);
        if (environment.ClearException(methodName))
            DeleteLocalRef(pEnv, pResult);
        else
        {
            answer = pResult;
            bOk = true;
        }
    }
    DeleteLocalRef(pEnv, javaClass);
    return bOk;
}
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
    Terminate();
}

void xCJniThreadEnvironment::Terminate()
{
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
    text = xCTStr<char>(pChars, unsigned(iLength));
    m_pEnv->ReleaseStringUTFChars(string, pChars);
}

bool xCJniThreadEnvironment::ClearException(char const* call) const
{
    if (!m_pEnv || !m_pEnv->ExceptionCheck())
        return false;
    m_pEnv->ExceptionClear();
    xLog(xSLogLevel::Error, "xJniThreadEnvironment", "Java exception in %s", call ? call : "(unnamed call)");
    return true;
}

bool xCJniThreadEnvironment::InvokeStaticBooleanMethod0(char const* classPath, char const* methodName,
                                                        bool& answer) const
{
    if (!m_pEnv || !classPath || !methodName)
        return false;
    jclass const pClass = m_pEnv->FindClass(classPath);
    if (ClearException(classPath) || !pClass)
        return false;
    bool bOk = false;
    jmethodID const pMethod = m_pEnv->GetStaticMethodID(pClass, methodName, "()Z");
    if (!ClearException(methodName) && pMethod)
    {
        jboolean const bResult = m_pEnv->CallStaticBooleanMethod(pClass, pMethod);
        if (!ClearException(methodName))
        {
            answer = bResult != JNI_FALSE;
            bOk = true;
        }
    }
    DeleteLocalRef(m_pEnv, pClass);
    return bOk;
}

bool xCJniThreadEnvironment::InvokeMemberObjectMethod0(jobject object, char const* methodName,
                                                       char const* resultClass, jobject& answer) const
{
    answer = nullptr;
    if (!m_pEnv || !object || !methodName || !resultClass)
        return false;
    jclass const pClass = m_pEnv->GetObjectClass(object);
    if (ClearException("GetObjectClass") || !pClass)
        return false;
    return CallObjectMethod0(*this, pClass, object, methodName, resultClass, answer);
}

bool xCJniThreadEnvironment::InvokeStaticObjectMethod0(char const* classPath, char const* methodName,
                                                       char const* resultClass, jobject& answer) const
{
    answer = nullptr;
    if (!m_pEnv || !classPath || !methodName || !resultClass)
        return false;
    jclass const pClass = m_pEnv->FindClass(classPath);
    if (ClearException(classPath) || !pClass)
        return false;
    return CallObjectMethod0(*this, pClass, nullptr, methodName, resultClass, answer);
}

bool xCJniThreadEnvironment::InvokeMemberStringMethod0(jobject object, char const* methodName,
                                                       xCTString<char>& text) const
{
    jobject pString = nullptr;
    if (!InvokeMemberObjectMethod0(object, methodName, "java/lang/String", pString) || !pString)
        return false;
    GetString(static_cast<jstring>(pString), text);
    DeleteLocalRef(m_pEnv, pString);
    return true;
}

xCJniThreadEnvironment& xAndroid::GetGameThreadJniEnvironment()
{
    return g_oGameThreadJniEnv;
}
