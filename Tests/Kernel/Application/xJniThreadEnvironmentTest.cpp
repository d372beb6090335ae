// The JNI access of a thread over the host's Java side: attaching, strings,
// and the object and static object calls the locale look-up makes, on a class
// of its own (the Java side's classes outlive the test).
#include "Common/Kernel/Application/xJniThreadEnvironment.h"

#include <gtest/gtest.h>

#include "xHost/xHostJni.h"

#include <thread>

namespace
{
// A stand-in of a locale: a class with a static factory and a getter.
struct xSLocale
{
    char const* m_szLanguage;
};
xSLocale g_oLocale{"zh"};

jvalue GetDefault(JNIEnv*, jobject self, va_list)
{
    return xHost::MakeJavaObjectResult(xHost::NewJavaObject(static_cast<jclass>(self), &g_oLocale));
}

jvalue GetLanguage(JNIEnv* env, jobject self, va_list)
{
    xSLocale const* const pLocale = static_cast<xSLocale const*>(xHost::GetJavaObjectData(self));
    return xHost::MakeJavaObjectResult(pLocale ? env->NewStringUTF(pLocale->m_szLanguage) : nullptr);
}

jvalue Concat(JNIEnv* env, jobject, va_list arguments)
{
    char const* const szA = va_arg(arguments, char const*);
    int const iB = va_arg(arguments, int);
    std::string const sJoined = std::string(szA) + std::to_string(iB);
    return xHost::MakeJavaObjectResult(env->NewStringUTF(sJoined.c_str()));
}
} // namespace

TEST(xJniThreadEnvironmentTest, IsInitialisedOnceAttached)
{
    xCJniThreadEnvironment oEnvironment;
    EXPECT_FALSE(oEnvironment.IsInitialized());
    EXPECT_FALSE(oEnvironment.Attach(nullptr));
    ASSERT_TRUE(oEnvironment.Attach(xHost::GetJavaVm()));
    EXPECT_TRUE(oEnvironment.IsInitialized());
    EXPECT_EQ(oEnvironment.GetEnv(), xHost::GetJniEnv());
    void* pEnv = nullptr;
    EXPECT_EQ(xHost::GetJavaVm()->GetEnv(&pEnv, JNI_VERSION_1_6), JNI_OK);
    oEnvironment.Detach();
    EXPECT_FALSE(oEnvironment.IsInitialized());
    EXPECT_EQ(xHost::GetJavaVm()->GetEnv(&pEnv, JNI_VERSION_1_6), JNI_EDETACHED);

    // The game thread's is a global (the glue attaches it).
    EXPECT_EQ(&xAndroid::GetGameThreadJniEnvironment(), &xAndroid::GetGameThreadJniEnvironment());
}

TEST(xJniThreadEnvironmentTest, GetStringCopiesAndReleasesTheCharacters)
{
    xCJniThreadEnvironment oEnvironment;
    xCTString<char> sText(xCTStr<char>("old"));
    oEnvironment.GetString(nullptr, sText);
    EXPECT_TRUE(sText.IsEmpty());

    ASSERT_TRUE(oEnvironment.Attach(xHost::GetJavaVm()));
    JNIEnv* const pEnv = oEnvironment.GetEnv();
    struct
    {
        char const* m_szJava;
        char const* m_szText;
    } const aCases[] = {{"en", "en"}, {"", ""}, {"caf\xC3\xA9", "caf\xC3\xA9"}};
    for (auto const& c : aCases)
    {
        jstring const pString = pEnv->NewStringUTF(c.m_szJava);
        sText = xCTStr<char>("old");
        oEnvironment.GetString(pString, sText);
        EXPECT_EQ(sText, c.m_szText);
        pEnv->DeleteLocalRef(pString);
    }
    // Not a string: logged, and the text emptied.
    jobject const pInstance = xHost::NewJavaObject(xHost::DefineJavaClass("xtest/NotAString"), nullptr);
    sText = xCTStr<char>("old");
    oEnvironment.GetString(static_cast<jstring>(pInstance), sText);
    EXPECT_TRUE(sText.IsEmpty());
    pEnv->DeleteLocalRef(pInstance);
    oEnvironment.Detach();
}

TEST(xJniThreadEnvironmentTest, ObjectAndStaticCallsReachTheHostClasses)
{
    jclass const pDefined = xHost::DefineJavaClass("xtest/Locale");
    ASSERT_TRUE(xHost::DefineJavaMethod(pDefined, "getDefault", "()Lxtest/Locale;", true, &GetDefault));
    ASSERT_TRUE(xHost::DefineJavaMethod(pDefined, "getLanguage", "()Ljava/lang/String;", false, &GetLanguage));
    ASSERT_TRUE(xHost::DefineJavaMethod(pDefined, "concat", "(Ljava/lang/String;I)Ljava/lang/String;", true, &Concat));
    EXPECT_EQ(xHost::DefineJavaClass("xtest/Locale"), pDefined);

    xCJniThreadEnvironment oEnvironment;
    ASSERT_TRUE(oEnvironment.Attach(xHost::GetJavaVm()));
    JNIEnv* const pEnv = oEnvironment.GetEnv();
    unsigned const uObjects = xHost::GetJavaObjectCount();

    jclass const pClass = pEnv->FindClass("xtest/Locale");
    ASSERT_EQ(pClass, pDefined);
    jmethodID const pGetDefault = pEnv->GetStaticMethodID(pClass, "getDefault", "()Lxtest/Locale;");
    jmethodID const pGetLanguage = pEnv->GetMethodID(pClass, "getLanguage", "()Ljava/lang/String;");
    ASSERT_NE(pGetDefault, nullptr);
    ASSERT_NE(pGetLanguage, nullptr);
    jobject const pLocale = pEnv->CallStaticObjectMethod(pClass, pGetDefault);
    ASSERT_NE(pLocale, nullptr);
    xCTString<char> sLanguage;
    oEnvironment.GetString(static_cast<jstring>(pEnv->CallObjectMethod(pLocale, pGetLanguage)), sLanguage);
    EXPECT_EQ(sLanguage, "zh");

    // Arguments travel through the va_list forms.
    jmethodID const pConcat = pEnv->GetStaticMethodID(pClass, "concat", "(Ljava/lang/String;I)Ljava/lang/String;");
    xCTString<char> sJoined;
    oEnvironment.GetString(static_cast<jstring>(pEnv->CallStaticObjectMethod(pClass, pConcat, "ab", 12)), sJoined);
    EXPECT_EQ(sJoined, "ab12");
    // The callers delete no local references: the host still holds them.
    EXPECT_EQ(xHost::GetJavaObjectCount(), uObjects + 3);

    // What the host does not have fails, with a logged message.
    // Each failed look-up leaves an exception pending, cleared before the next call.
    EXPECT_EQ(pEnv->FindClass("java/lang/Missing"), nullptr);
    EXPECT_TRUE(pEnv->ExceptionCheck());
    pEnv->ExceptionClear();
    EXPECT_EQ(pEnv->GetMethodID(pClass, "getDefault", "()Lxtest/Locale;"), nullptr);
    pEnv->ExceptionClear();
    EXPECT_EQ(pEnv->GetStaticMethodID(pClass, "getLanguage", "()Ljava/lang/String;"), nullptr);
    pEnv->ExceptionClear();
    // A call through a static method's id on an object aborts, as checked
    // JNI does (Tests/Android/xHostJniTest.cpp).
    // A call the host does not provide is still an entry: one that fails
    // naming itself (Tests/Android/xHostJniTest.cpp).
    EXPECT_NE(pEnv->functions->GetArrayLength, nullptr);
    oEnvironment.Detach();
}

TEST(xJniThreadEnvironmentTest, NamedCallHelpersAnswerFalseOnWhatIsMissing)
{
    jclass const pDefined = xHost::DefineJavaClass("xtest/Locale");
    ASSERT_TRUE(xHost::DefineJavaMethod(pDefined, "getDefault", "()Lxtest/Locale;", true, &GetDefault));
    ASSERT_TRUE(xHost::DefineJavaMethod(pDefined, "getLanguage", "()Ljava/lang/String;", false, &GetLanguage));
    ASSERT_TRUE(xHost::DefineJavaMethod(pDefined, "getNothing", "()Ljava/lang/String;", false,
                                        [](JNIEnv*, jobject, va_list) { return xHost::MakeJavaObjectResult(nullptr); }));

    jobject pObject = reinterpret_cast<jobject>(&pObject);
    xCJniThreadEnvironment oDetached;
    EXPECT_FALSE(oDetached.InvokeStaticObjectMethod0("xtest/Locale", "getDefault", "xtest/Locale", pObject));
    EXPECT_EQ(pObject, nullptr);

    xCJniThreadEnvironment& oEnvironment = xAndroid::g_oGameThreadJniEnv;
    EXPECT_EQ(&oEnvironment, &xAndroid::GetGameThreadJniEnvironment());
    ASSERT_TRUE(oEnvironment.Attach(xHost::GetJavaVm()));
    struct
    {
        char const* m_szClass;
        char const* m_szMethod;
        char const* m_szResult;
        bool m_bFound;
    } const aStatic[] = {{"xtest/Locale", "getDefault", "xtest/Locale", true},
                         {"xtest/Missing", "getDefault", "xtest/Locale", false},
                         {"xtest/Locale", "getMissing", "xtest/Locale", false},
                         {"xtest/Locale", "getDefault", "java/lang/String", false},
                         {"xtest/Locale", "getLanguage", "java/lang/String", false}};
    jobject pLocale = nullptr;
    for (auto const& c : aStatic)
    {
        SCOPED_TRACE(std::string(c.m_szClass) + "." + c.m_szMethod);
        jobject pAnswer = nullptr;
        EXPECT_EQ(oEnvironment.InvokeStaticObjectMethod0(c.m_szClass, c.m_szMethod, c.m_szResult, pAnswer), c.m_bFound);
        EXPECT_EQ(pAnswer != nullptr, c.m_bFound);
        if (pAnswer)
            pLocale = pAnswer;
    }
    ASSERT_NE(pLocale, nullptr);

    struct
    {
        char const* m_szMethod;
        bool m_bFound;
        char const* m_szText;
    } const aMember[] = {{"getLanguage", true, "zh"}, {"getNothing", false, "old"}, {"getMissing", false, "old"},
                         {"getDefault", false, "old"}};
    for (auto const& c : aMember)
    {
        SCOPED_TRACE(c.m_szMethod);
        xCTString<char> sText(xCTStr<char>("old"));
        EXPECT_EQ(oEnvironment.InvokeMemberStringMethod0(pLocale, c.m_szMethod, sText), c.m_bFound);
        EXPECT_EQ(sText, c.m_szText);
    }
    xCTString<char> sText(xCTStr<char>("old"));
    EXPECT_FALSE(oEnvironment.InvokeMemberStringMethod0(nullptr, "getLanguage", sText));
    oEnvironment.GetEnv()->DeleteLocalRef(pLocale);
    oEnvironment.Detach();
}

// The device's checked-JNI rules: each break is fatal.
TEST(xJniThreadEnvironmentDeathTest, BreakingTheJniRulesIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    JNIEnv* const pMainEnv = xHost::GetJniEnv();
    // From a thread never attached, through the main thread's env.
    EXPECT_DEATH(std::thread([pMainEnv] { pMainEnv->NewStringUTF("x"); }).join(), "JNI ERROR in NewStringUTF: called from a thread that is not attached");
    // Through another thread's env.
    EXPECT_DEATH(
        {
            std::thread([pMainEnv] {
                void* pEnv = nullptr;
                xHost::GetJavaVm()->AttachCurrentThread(&pEnv, nullptr);
                xHost::GetJniEnv();
                pMainEnv->NewStringUTF("x");
            }).join();
        },
        "JNI ERROR in NewStringUTF: JNIEnv used on a thread other than");
    // A local reference used after its frame.
    EXPECT_DEATH(
        {
            ASSERT_EQ(pMainEnv->PushLocalFrame(4), JNI_OK);
            jstring const pString = pMainEnv->NewStringUTF("gone");
            pMainEnv->PopLocalFrame(nullptr);
            pMainEnv->GetStringUTFLength(pString);
        },
        "JNI ERROR in GetStringUTFLength: use of a deleted or invalid reference");
    // Past a frame's capacity.
    EXPECT_DEATH(
        {
            pMainEnv->PushLocalFrame(2);
            for (int i = 0; i < 3; ++i)
                pMainEnv->NewStringUTF("x");
        },
        "JNI ERROR in NewStringUTF: local reference table overflow \\(capacity 2\\)");
    // A call with a pending exception, NewGlobalRef included.
    EXPECT_DEATH(
        {
            xHost::RaiseJavaException("java/lang/IllegalStateException");
            pMainEnv->NewGlobalRef(nullptr);
        },
        "JNI ERROR in NewGlobalRef: called with a pending java/lang/IllegalStateException");
    // A natively attached thread ending attached.
    EXPECT_DEATH(std::thread([] {
                     void* pEnv = nullptr;
                     xHost::GetJavaVm()->AttachCurrentThread(&pEnv, nullptr);
                 }).join(),
                 "JNI ERROR in thread exit: a thread attached to the VM exits without DetachCurrentThread");
}

TEST(xJniThreadEnvironmentTest, LocalFramesCapacityAndClassLoadersFollowTheDevice)
{
    JNIEnv* const pEnv = xHost::GetJniEnv();
    unsigned const uObjects = xHost::GetJavaObjectCount();
    // EnsureLocalCapacity raises the frame's room; popping a frame frees its
    // references and hands the result to the frame below.
    ASSERT_EQ(pEnv->PushLocalFrame(1), JNI_OK);
    ASSERT_EQ(pEnv->EnsureLocalCapacity(20), JNI_OK);
    jstring pKept = nullptr;
    for (int i = 0; i < 20; ++i)
        pKept = pEnv->NewStringUTF("x");
    EXPECT_EQ(xHost::GetJavaObjectCount(), uObjects + 20);
    jobject const pResult = pEnv->PopLocalFrame(pKept);
    EXPECT_EQ(xHost::GetJavaObjectCount(), uObjects + 1);
    EXPECT_EQ(pEnv->GetStringUTFLength(static_cast<jstring>(pResult)), 1);
    pEnv->DeleteLocalRef(pResult);
    EXPECT_EQ(xHost::GetJavaObjectCount(), uObjects);

    // A global reference outlives the frame and serves every thread.
    jobject pGlobal = nullptr;
    {
        xHost::xCNativeFrame const oFrame;
        pGlobal = pEnv->NewGlobalRef(pEnv->NewStringUTF("shared"));
    }
    jclass const pAppClass = xHost::DefineJavaClass("com/KestrelMoor/xTestLoaded");
    std::thread([pGlobal] {
        void* pRaw = nullptr;
        ASSERT_EQ(xHost::GetJavaVm()->AttachCurrentThread(&pRaw, nullptr), JNI_OK);
        JNIEnv* const pNative = static_cast<JNIEnv*>(pRaw);
        EXPECT_EQ(pNative->GetStringUTFLength(static_cast<jstring>(pGlobal)), 6);
        // Only the system loader is reached from a natively attached thread.
        EXPECT_EQ(pNative->FindClass("com/KestrelMoor/xTestLoaded"), nullptr);
        EXPECT_TRUE(pNative->ExceptionCheck());
        pNative->ExceptionClear();
        xHost::DefineJavaClass("java/util/xTestSystem");
        EXPECT_NE(pNative->FindClass("java/util/xTestSystem"), nullptr);
        xHost::GetJavaVm()->DetachCurrentThread();
    }).join();
    EXPECT_EQ(pEnv->FindClass("com/KestrelMoor/xTestLoaded"), pAppClass);
    pEnv->DeleteGlobalRef(pGlobal);
    EXPECT_EQ(xHost::GetJavaObjectCount(), uObjects);
}
