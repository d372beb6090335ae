// java/util/Locale on the host: one default locale held as its text form.
#include "xHost/xHostLocale.h"

#include "xHost/xHostJni.h"

#include <mutex>
#include <string>

namespace
{
// State shared by the Java methods and the two setters; m_oProtect guards the other members.
struct xSLocale
{
    std::mutex m_oProtect;
    std::string m_sText = "en_US";
    std::string m_sFailingMethod;
    bool m_bThrows = false;
};

xSLocale& GrabLocale()
{
    // Built on first use, so a call during another file's static initialization still finds it
    // ready.
    static xSLocale s_oLocale;
    return s_oLocale;
}

// False when the method is set to fail; the failure is then in place.
bool Answers(char const* method)
{
    xSLocale& oLocale = GrabLocale();
    std::lock_guard<std::mutex> const oLock(oLocale.m_oProtect);
    if (oLocale.m_sFailingMethod != method)
        return true;
    // Without the throw, the caller answers null with no exception raised here.
    if (oLocale.m_bThrows)
        xHost::RaiseJavaException("java/lang/RuntimeException");
    return false;
}

std::string GetText()
{
    xSLocale& oLocale = GrabLocale();
    std::lock_guard<std::mutex> const oLock(oLocale.m_oProtect);
    // The copy is made under the lock, so a later setter cannot change the text in the caller's
    // hands.
    return oLocale.m_sText;
}

jvalue GetDefault(JNIEnv*, jobject self, va_list)
{
    // For this static method self is the class. The new object is given no text: a Locale obtained
    // earlier also reports whatever default is set later.
    return xHost::MakeJavaObjectResult(Answers("getDefault") ? xHost::NewJavaObject(static_cast<jclass>(self), nullptr)
                                                             : nullptr);
}

jvalue GetLanguage(JNIEnv* env, jobject, va_list)
{
    // Answers has released the mutex when it returns; GetText locks it again, and std::mutex is
    // not recursive.
    if (!Answers("getLanguage"))
        return xHost::MakeJavaObjectResult(nullptr);
    std::string const sText = GetText();
    // "en_US" has its underscore at 2 and gives "en"; without an underscore, find returns npos and
    // the whole text is kept.
    return xHost::MakeJavaObjectResult(env->NewStringUTF(sText.substr(0, sText.find('_')).c_str()));
}

jvalue ToString(JNIEnv* env, jobject, va_list)
{
    return xHost::MakeJavaObjectResult(Answers("toString") ? env->NewStringUTF(GetText().c_str()) : nullptr);
}

// The class exists from load on, as in any Java VM.
struct xSLocaleClass
{
    xSLocaleClass()
    {
        jclass const pClass = xHost::DefineJavaClass("java/util/Locale");
        xHost::DefineJavaMethod(pClass, "getDefault", "()Ljava/util/Locale;", true, &GetDefault);
        xHost::DefineJavaMethod(pClass, "getLanguage", "()Ljava/lang/String;", false, &GetLanguage);
        xHost::DefineJavaMethod(pClass, "toString", "()Ljava/lang/String;", false, &ToString);
    }
} const g_oLocaleClass;
} // namespace

void xHost::SetJavaDefaultLocale(char const* text)
{
    xSLocale& oLocale = GrabLocale();
    std::lock_guard<std::mutex> const oLock(oLocale.m_oProtect);
    oLocale.m_sText = text ? text : "en_US";
}

// One method fails at a time, as each call replaces the last. The name must equal one passed to
// Answers, such as "getLanguage"; null lets all of them succeed.
void xHost::SetJavaLocaleFailure(char const* method, bool throws)
{
    xSLocale& oLocale = GrabLocale();
    std::lock_guard<std::mutex> const oLock(oLocale.m_oProtect);
    oLocale.m_sFailingMethod = method ? method : "";
    oLocale.m_bThrows = throws;
}
