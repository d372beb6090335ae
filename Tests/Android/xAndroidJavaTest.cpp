// The Java bridge over the host's Java side: every method of the activity's
// table with its name and signature, and what a missing environment, method
// or a throwing call gives.
#include "Platform/Android/xAndroidJava.h"

#include <gtest/gtest.h>

#include "Platform/Android/xAndroid.h"
#include "Platform/Android/xAndroidApp.h"
#include "Common/Kernel/Application/xJniThreadEnvironment.h"
#include "Tests/Support/xLogCapture.h"
#include "xHost/xHostJni.h"

#include <android/native_activity.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Defines a Java class on the host whose methods record their names, then calls the bridge
// functions and compares the record. Each C++ call should find its method by name and signature,
// run it on the activity object or class, and turn the result into a C++ value. The failure tests
// remove one thing at a time (the method, a normal return, the environment, the class) and expect
// a zero, empty or -1 answer, a log line and no Java exception left pending. The call list and the
// throw switch are shared by all method bodies and reset before each test.
std::vector<std::string> g_vCalls;
bool g_bThrow = false;

// The common end of the method bodies. When told to throw it still returns the real value, so a
// bridge that ignored the exception would be caught: GetDisplayMetricsYDpi would give 320 instead
// of 0.
jvalue Answer(char const* name, jvalue value)
{
    g_vCalls.push_back(name);
    if (g_bThrow)
        xHost::RaiseJavaException("java/lang/IllegalStateException");
    return value;
}

// Puts a test activity in place of the real one and attaches the game thread's environment to the
// host's Java machine.
class xAndroidJavaTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_vCalls.clear();
        g_bThrow = false;
        // The activity class is global, so it is kept here and put back in TearDown.
        m_pSavedClass = xAndroid::g_oJavaActivityClass;
        m_pClass = xHost::DefineJavaClass("com/KestrelMoor/xTestBridgeActivity");
        struct
        {
            char const* m_szName;
            char const* m_szSignature;
            // Static methods are called on the class, the others on the activity object, so both
            // have to be set up by UseClass.
            bool m_bStatic;
            xHost::xTJavaMethod m_pfBody;
        } const aMethods[] = {
            {"getPackageName", "()Ljava/lang/String;", false,
             [](JNIEnv* env, jobject, va_list) { return Answer("getPackageName", xHost::MakeJavaObjectResult(env->NewStringUTF("com.test.bridge"))); }},
            {"GetVersionCode", "(Ljava/lang/String;)I", false,
             [](JNIEnv* env, jobject, va_list arguments) {
                 // The argument has to be read with the type the signature promises, here one
                 // string.
                 jstring const pName = va_arg(arguments, jstring);
                 return Answer("GetVersionCode", xHost::MakeJavaIntResult(env->GetStringUTFLength(pName)));
             }},
            {"CallFinish", "()V", false, [](JNIEnv*, jobject, va_list) { return Answer("CallFinish", xHost::MakeJavaVoidResult()); }},
            {"GetDisplayMetricsXDpi", "()I", false,
             [](JNIEnv*, jobject, va_list) { return Answer("GetDisplayMetricsXDpi", xHost::MakeJavaIntResult(240)); }},
            {"GetDisplayMetricsYDpi", "()I", false,
             [](JNIEnv*, jobject, va_list) { return Answer("GetDisplayMetricsYDpi", xHost::MakeJavaIntResult(320)); }},
            {"GetScreenDiagInches", "()D", false,
             [](JNIEnv*, jobject, va_list) { return Answer("GetScreenDiagInches", xHost::MakeJavaDoubleResult(5.5)); }},
            {"IsSonyHardware", "()Z", false,
             [](JNIEnv*, jobject, va_list) { return Answer("IsSonyHardware", xHost::MakeJavaBooleanResult(true)); }},
            {"ExitZero", "()V", true, [](JNIEnv*, jobject, va_list) { return Answer("ExitZero", xHost::MakeJavaVoidResult()); }},
            {"OpenUrl", "(Ljava/lang/String;)V", true,
             [](JNIEnv* env, jobject, va_list arguments) {
                 jstring const pAddress = va_arg(arguments, jstring);
                 char const* const pChars = env->GetStringUTFChars(pAddress, nullptr);
                 std::string const sCall = std::string("OpenUrl ") + pChars;
                 env->ReleaseStringUTFChars(pAddress, pChars);
                 // Records the address as well. Answer then adds the plain name, so one call
                 // leaves two entries in the list.
                 g_vCalls.push_back(sCall);
                 return Answer("OpenUrl", xHost::MakeJavaVoidResult());
             }},
            {"ForceCrash", "()V", true, [](JNIEnv*, jobject, va_list) { return Answer("ForceCrash", xHost::MakeJavaVoidResult()); }},
            {"RateThisApp", "()V", true, [](JNIEnv*, jobject, va_list) { return Answer("RateThisApp", xHost::MakeJavaVoidResult()); }},
        };
        for (auto const& oMethod : aMethods)
            ASSERT_TRUE(xHost::DefineJavaMethod(m_pClass, oMethod.m_szName, oMethod.m_szSignature, oMethod.m_bStatic,
                                                oMethod.m_pfBody));
        // Sets the activity object and its class together, since the table holds both instance and
        // static methods.
        UseClass(m_pClass);
        ASSERT_TRUE(xAndroid::GetGameThreadJniEnvironment().Attach(xHost::GetJavaVm()));
    }
    void TearDown() override
    {
        xAndroid::GetGameThreadJniEnvironment().Detach();
        xAndroid::g_oJavaActivityClass = m_pSavedClass;
        xAndroid::_SetActivity(nullptr);
        xAndroid::_SetPackage(xCTStr<char>(), -1);
        xHost::GetJniEnv()->DeleteGlobalRef(m_oActivity.clazz);
    }
    void UseClass(jclass javaClass)
    {
        // The previous object is released before it is replaced, so a test that switches classes
        // does not leak it. On the first call the field is still null.
        xHost::GetJniEnv()->DeleteGlobalRef(m_oActivity.clazz);
        // Despite its name, clazz in ANativeActivity holds the activity object, not its class, so
        // an instance is made here. The class itself goes into the global on the next line.
        m_oActivity.clazz = xHost::NewJavaGlobalObject(javaClass, nullptr);
        xAndroid::g_oJavaActivityClass = javaClass;
        xAndroid::_SetActivity(&m_oActivity);
    }
    static bool IsExceptionPending() { return xHost::GetJniEnv()->ExceptionCheck() != JNI_FALSE; }

    jclass m_pSavedClass = nullptr;
    jclass m_pClass = nullptr;
    ANativeActivity m_oActivity{};
    // Lives as long as the fixture, so it also captures what SetUp logs.
    xCLogCapture m_oLog;
};
} // namespace

TEST_F(xAndroidJavaTest, EveryMethodOfTheTableIsReachedWithItsSignature)
{
    // Counted before the calls and compared at the end, which shows any reference the bridge
    // forgot to release.
    unsigned const uObjects = xHost::GetJavaObjectCount();
    EXPECT_EQ(xAndroid::RequestPackageName(), "com.test.bridge");
    // Answers from the value the request stored: the call list below has getPackageName only once.
    EXPECT_EQ(xAndroid::GetPackageName(), "com.test.bridge");
    // The host body answers the package name's length.
    EXPECT_EQ(xAndroid::RequestVersionCode("com.test.bridge"_xs), 15);
    // Again the stored value, 15 for the fifteen characters of com.test.bridge, with no second
    // call to Java.
    EXPECT_EQ(xAndroid::GetVersionCode(), 15);
    xAndroid::CallFinish();
    EXPECT_EQ(xAndroid::GetDisplayMetricsXDpi(), 240);
    EXPECT_EQ(xAndroid::GetDisplayMetricsYDpi(), 320);
    EXPECT_FLOAT_EQ(xAndroid::GetScreenDiagInches(), 5.5f);
    EXPECT_TRUE(xAndroid::CallJNIBoolMethod("IsSonyHardware"));
    xAndroid::CallJNIVoidMethod("CallFinish");
    xAndroid::ExitZero();
    xAndroid::OpenBrowser("https://example.org/kestrel");
    xAndroid::CltForceCrash();
    xAndroid::GpgShowRating();
    // The exact order matters. The second CallFinish comes from the call by name, and OpenBrowser
    // accounts for both OpenUrl entries.
    EXPECT_EQ(g_vCalls, (std::vector<std::string>{"getPackageName", "GetVersionCode", "CallFinish",
                                                  "GetDisplayMetricsXDpi", "GetDisplayMetricsYDpi",
                                                  "GetScreenDiagInches", "IsSonyHardware", "CallFinish", "ExitZero",
                                                  "OpenUrl https://example.org/kestrel", "OpenUrl", "ForceCrash",
                                                  "RateThisApp"}));
    // Every string made on the way was released again.
    EXPECT_EQ(xHost::GetJavaObjectCount(), uObjects);
    EXPECT_FALSE(IsExceptionPending());
}

TEST_F(xAndroidJavaTest, AMissingMethodAnswersZeroAndLogs)
{
    EXPECT_FALSE(xAndroid::CallJNIBoolMethod("IsMissingHardware"));
    EXPECT_TRUE(m_oLog.Has("Java method IsMissingHardware()Z not found"));
    // A failed method lookup raises a Java exception. It has to be cleared, because most JNI calls
    // are not allowed while one is pending.
    EXPECT_FALSE(IsExceptionPending());

    // An activity class without any of the methods.
    UseClass(xHost::DefineJavaClass("com/KestrelMoor/xTestEmptyActivity"));
    EXPECT_EQ(xAndroid::RequestPackageName(), "");
    // The version answers -1 rather than 0 when it cannot be had, unlike the other numbers.
    EXPECT_EQ(xAndroid::RequestVersionCode("com.test"_xs), -1);
    EXPECT_EQ(xAndroid::GetDisplayMetricsXDpi(), 0);
    EXPECT_EQ(xAndroid::GetDisplayMetricsYDpi(), 0);
    EXPECT_EQ(xAndroid::GetScreenDiagInches(), 0.0f);
    EXPECT_FALSE(xAndroid::CallJNIBoolMethod("IsSonyHardware"));
    xAndroid::CallFinish();
    xAndroid::ExitZero();
    xAndroid::OpenBrowser("https://example.org");
    xAndroid::CltForceCrash();
    xAndroid::GpgShowRating();
    // The bodies belong to the first class, so an entry here would mean that a call still went to
    // the old activity.
    EXPECT_TRUE(g_vCalls.empty());
    EXPECT_TRUE(m_oLog.Has("Java method GetScreenDiagInches()D not found"));
    EXPECT_TRUE(m_oLog.Has("Java method RateThisApp()V not found"));
    EXPECT_FALSE(IsExceptionPending());
}

TEST_F(xAndroidJavaTest, AThrowingCallIsLoggedClearedAndAnswersZero)
{
    g_bThrow = true;
    unsigned const uObjects = xHost::GetJavaObjectCount();
    // The body returned 320, but with an exception raised the value must be dropped.
    EXPECT_EQ(xAndroid::GetDisplayMetricsYDpi(), 0);
    EXPECT_FALSE(IsExceptionPending());
    EXPECT_FALSE(xAndroid::CallJNIBoolMethod("IsSonyHardware"));
    EXPECT_EQ(xAndroid::GetScreenDiagInches(), 0.0f);
    xAndroid::OpenBrowser("https://example.org");
    // The body made a string before it threw; the count two lines below shows that this string was
    // released as well.
    EXPECT_EQ(xAndroid::RequestPackageName(), "");
    EXPECT_FALSE(IsExceptionPending());
    EXPECT_EQ(xHost::GetJavaObjectCount(), uObjects);
    EXPECT_TRUE(m_oLog.Has("Java exception in GetDisplayMetricsYDpi"));
    EXPECT_TRUE(m_oLog.Has("Java exception in OpenUrl"));
    // The next call works again.
    g_bThrow = false;
    // The right answer shows that the earlier exceptions left nothing behind in the environment.
    EXPECT_EQ(xAndroid::GetDisplayMetricsXDpi(), 240);
}

TEST_F(xAndroidJavaTest, WithoutAnEnvironmentNothingIsCalled)
{
    // Takes away the environment while the activity and its class stay set, so the missing
    // environment alone is tested.
    xAndroid::GetGameThreadJniEnvironment().Terminate();
    EXPECT_EQ(xAndroid::GetDisplayMetricsYDpi(), 0);
    EXPECT_FALSE(xAndroid::CallJNIBoolMethod("IsSonyHardware"));
    xAndroid::OpenBrowser("https://example.org");
    EXPECT_EQ(xAndroid::RequestVersionCode("com.test"_xs), -1);
    EXPECT_TRUE(g_vCalls.empty());
    EXPECT_TRUE(m_oLog.Has("No Java environment: GetDisplayMetricsYDpi not called"));
    // No activity class either (the library was never loaded by Java).
    ASSERT_TRUE(xAndroid::GetGameThreadJniEnvironment().Attach(xHost::GetJavaVm()));
    // The environment is attached again at this point, so only the class is missing. The log
    // wording is the same for both cases.
    xAndroid::g_oJavaActivityClass = nullptr;
    xAndroid::ExitZero();
    EXPECT_TRUE(g_vCalls.empty());
    EXPECT_TRUE(m_oLog.Has("No Java environment: ExitZero not called"));
}

// Tests the environment class by itself, without the activity or the game thread's instance.
TEST(xJniThreadEnvironmentCallsTest, StaticBooleanAndMemberObjectCalls)
{
    jclass const pClass = xHost::DefineJavaClass("com/KestrelMoor/xTestDevice");
    ASSERT_TRUE(xHost::DefineJavaMethod(pClass, "HasKeyboard", "()Z", true,
                                        [](JNIEnv*, jobject, va_list) { return xHost::MakeJavaBooleanResult(true); }));
    ASSERT_TRUE(xHost::DefineJavaMethod(pClass, "GetModel", "()Ljava/lang/String;", false,
                                        [](JNIEnv* env, jobject, va_list) { return xHost::MakeJavaObjectResult(env->NewStringUTF("X1")); }));
    xCJniThreadEnvironment oEnvironment;
    bool bAnswer = false;
    // Before Initialize there is no environment to call through, so the call reports failure
    // although the method exists.
    EXPECT_FALSE(oEnvironment.InvokeStaticBooleanMethod0("com/KestrelMoor/xTestDevice", "HasKeyboard", bAnswer));
    ASSERT_TRUE(oEnvironment.Initialize(xHost::GetJavaVm()));
    EXPECT_TRUE(oEnvironment.InvokeStaticBooleanMethod0("com/KestrelMoor/xTestDevice", "HasKeyboard", bAnswer));
    EXPECT_TRUE(bAnswer);
    // Cleared so that the check after the next two calls shows that a failed call does not set the
    // answer.
    bAnswer = false;
    EXPECT_FALSE(oEnvironment.InvokeStaticBooleanMethod0("com/KestrelMoor/xTestDevice", "HasMouse", bAnswer));
    // Here the class is unknown; in the call before, the class exists and only the method is
    // missing.
    EXPECT_FALSE(oEnvironment.InvokeStaticBooleanMethod0("com/KestrelMoor/xTestMissing", "HasKeyboard", bAnswer));
    EXPECT_FALSE(bAnswer);

    jobject const pDevice = xHost::NewJavaObject(pClass, nullptr);
    jobject pModel = nullptr;
    // The third argument names the return class and becomes part of the method's signature, so it
    // has to match the definition exactly.
    ASSERT_TRUE(oEnvironment.InvokeMemberObjectMethod0(pDevice, "GetModel", "java/lang/String", pModel));
    xCTString<char> sModel;
    oEnvironment.GetString(static_cast<jstring>(pModel), sModel);
    EXPECT_EQ(sModel, "X1");
    // The reference is owned by the caller and must be released before the next call overwrites
    // the pointer.
    oEnvironment.GetEnv()->DeleteLocalRef(pModel);
    // GetModel is defined as returning a String. Asking for an Object gives a different signature,
    // so the lookup fails even though a String is an Object.
    EXPECT_FALSE(oEnvironment.InvokeMemberObjectMethod0(pDevice, "GetModel", "java/lang/Object", pModel));
    // The variable still held the released reference, so a failed call has to reset it to null.
    EXPECT_EQ(pModel, nullptr);
    EXPECT_FALSE(oEnvironment.GetEnv()->ExceptionCheck());
    oEnvironment.GetEnv()->DeleteLocalRef(pDevice);

    // Terminate forgets the environment without detaching the thread.
    oEnvironment.Terminate();
    EXPECT_FALSE(oEnvironment.IsInitialized());
    void* pEnv = nullptr;
    // GetEnv answers JNI_OK only for a thread that is attached, which proves that Terminate did
    // not detach it.
    EXPECT_EQ(xHost::GetJavaVm()->GetEnv(&pEnv, JNI_VERSION_1_6), JNI_OK);
    // Terminate left the thread attached, so the test detaches it itself.
    xHost::GetJavaVm()->DetachCurrentThread();
}
