// Where the host's Java side must behave as a device's does: its limits, the
// calls allowed with an exception pending, the entries it does not provide,
// and an exception left pending when a native call returns to Java.
#include "xHost/xHostJni.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(xHostJniTest, PushLocalFrameIsAllowedWithAnExceptionPending)
{
    JNIEnv* const pEnv = xHost::GetJniEnv();
    xHost::RaiseJavaException("java/lang/IllegalStateException");
    // Clean-up code may open a frame before it clears the exception.
    ASSERT_EQ(pEnv->PushLocalFrame(4), JNI_OK);
    EXPECT_TRUE(pEnv->ExceptionCheck());
    pEnv->ExceptionClear();
    jstring const pString = pEnv->NewStringUTF("in the frame");
    EXPECT_EQ(pEnv->GetStringUTFLength(pString), 12);
    EXPECT_EQ(pEnv->PopLocalFrame(nullptr), nullptr);
}

TEST(xHostJniTest, TheGlobalTableHoldsTheDevicesCount)
{
    JNIEnv* const pEnv = xHost::GetJniEnv();
    unsigned const uObjects = xHost::GetJavaObjectCount();
    std::vector<jobject> vGlobals;
    {
        xHost::xCNativeFrame const oFrame;
        jstring const pString = pEnv->NewStringUTF("g");
        for (int i = 0; i < 51200; ++i)
            vGlobals.push_back(pEnv->NewGlobalRef(pString));
    }
    for (jobject pGlobal : vGlobals)
        pEnv->DeleteGlobalRef(pGlobal);
    EXPECT_EQ(xHost::GetJavaObjectCount(), uObjects);
}

TEST(xHostJniTest, ExceptionOccurredAnswersThePendingExceptionAsALocalReference)
{
    JNIEnv* const pEnv = xHost::GetJniEnv();
    xHost::xCNativeFrame const oFrame;
    EXPECT_EQ(pEnv->ExceptionOccurred(), nullptr);
    unsigned const uObjects = xHost::GetJavaObjectCount();
    xHost::RaiseJavaException("java/lang/IllegalStateException");
    jthrowable const pThrown = pEnv->ExceptionOccurred();
    ASSERT_NE(pThrown, nullptr);
    // Asking does not clear it.
    EXPECT_TRUE(pEnv->ExceptionCheck());
    pEnv->ExceptionClear();
    jclass const pClass = pEnv->GetObjectClass(pThrown);
    EXPECT_EQ(pClass, pEnv->FindClass("java/lang/IllegalStateException"));
    pEnv->DeleteLocalRef(pThrown);
    EXPECT_EQ(xHost::GetJavaObjectCount(), uObjects);
}

TEST(xHostJniDeathTest, DeviceLimitsAndMissingEntriesFailLoudly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    JNIEnv* const pEnv = xHost::GetJniEnv();
    // One past the device's global reference table.
    EXPECT_DEATH(
        {
            xHost::xCNativeFrame const oFrame;
            jstring const pString = pEnv->NewStringUTF("g");
            for (int i = 0; i <= 51200; ++i)
                pEnv->NewGlobalRef(pString);
        },
        "JNI ERROR in NewGlobalRef: global reference table overflow \\(max=51200\\)");
    // Past a frame's capacity: the message gives the device's table too.
    EXPECT_DEATH(
        {
            pEnv->PushLocalFrame(1);
            pEnv->NewStringUTF("x");
            pEnv->NewStringUTF("y");
        },
        "JNI ERROR in NewStringUTF: local reference table overflow \\(capacity 1\\) \\(the frame's; a device's whole "
        "table: max=512\\)");
    // Entries the host does not provide name themselves, whatever their kind:
    // plain, variadic, and the VM's.
    EXPECT_DEATH(pEnv->functions->NewObject(pEnv, nullptr, nullptr), "JNI ERROR in NewObject: not provided");
    EXPECT_DEATH(pEnv->functions->GetArrayLength(pEnv, nullptr), "JNI ERROR in GetArrayLength: not provided");
    EXPECT_DEATH(xHost::GetJavaVm()->DestroyJavaVM(), "JNI ERROR in DestroyJavaVM: not provided");
    // A native call that returns to Java with an exception pending: Java
    // throws it there, and nothing above a system callback catches it.
    EXPECT_DEATH(
        {
            xHost::xCNativeFrame const oFrame("onResume");
            xHost::RaiseJavaException("java/lang/RuntimeException");
        },
        "JNI ERROR in onResume: returned to Java with a pending java/lang/RuntimeException");
}

namespace
{
// Methods answering their argument, so each result's every bit comes from
// the test: a double or an int must not be cut to the object word's size.
jclass DefineEchoClass()
{
    jclass const pClass = xHost::DefineJavaClass("xtest/Echo");
    xHost::DefineJavaMethod(pClass, "echo", "(D)D", false, [](JNIEnv*, jobject, va_list arguments) {
        return xHost::MakeJavaDoubleResult(va_arg(arguments, jdouble));
    });
    xHost::DefineJavaMethod(pClass, "echo", "(I)I", false, [](JNIEnv*, jobject, va_list arguments) {
        return xHost::MakeJavaIntResult(va_arg(arguments, jint));
    });
    // A jboolean argument arrives promoted to int.
    xHost::DefineJavaMethod(pClass, "not", "(Z)Z", false, [](JNIEnv*, jobject, va_list arguments) {
        return xHost::MakeJavaBooleanResult(va_arg(arguments, int) == JNI_FALSE);
    });
    xHost::DefineJavaMethod(pClass, "name", "()Ljava/lang/String;", false, [](JNIEnv* env, jobject, va_list) {
        return xHost::MakeJavaObjectResult(env->NewStringUTF("echo"));
    });
    xHost::DefineJavaMethod(pClass, "nothing", "()[I", false,
                            [](JNIEnv*, jobject, va_list) { return xHost::MakeJavaObjectResult(nullptr); });
    return pClass;
}
} // namespace

TEST(xHostJniTest, ResultsOfEveryTypeKeepAllTheirBits)
{
    JNIEnv* const pEnv = xHost::GetJniEnv();
    xHost::xCNativeFrame const oFrame;
    jclass const pClass = DefineEchoClass();
    jobject const pEcho = xHost::NewJavaObject(pClass, nullptr);
    jmethodID const pDouble = pEnv->GetMethodID(pClass, "echo", "(D)D");
    jmethodID const pInt = pEnv->GetMethodID(pClass, "echo", "(I)I");
    ASSERT_NE(pDouble, nullptr);
    ASSERT_NE(pInt, nullptr);
    for (jdouble const dValue : {5.5, 0.1, -0.0, 1e300, 4.9e-324, -123456789.123456789})
    {
        jdouble const dAnswer = pEnv->CallDoubleMethod(pEcho, pDouble, dValue);
        EXPECT_EQ(std::memcmp(&dAnswer, &dValue, sizeof(dValue)), 0) << dValue;
    }
    for (jint const iValue : {0, 1, -1, 2147483647, -2147483647 - 1, 0x12345678})
        EXPECT_EQ(pEnv->CallIntMethod(pEcho, pInt, iValue), iValue);
    jmethodID const pNot = pEnv->GetMethodID(pClass, "not", "(Z)Z");
    EXPECT_EQ(pEnv->CallBooleanMethod(pEcho, pNot, JNI_FALSE), JNI_TRUE);
    EXPECT_EQ(pEnv->CallBooleanMethod(pEcho, pNot, JNI_TRUE), JNI_FALSE);
    jstring const pName =
        static_cast<jstring>(pEnv->CallObjectMethod(pEcho, pEnv->GetMethodID(pClass, "name", "()Ljava/lang/String;")));
    EXPECT_EQ(pEnv->GetStringUTFLength(pName), 4);
    // An array is an object result too.
    EXPECT_EQ(pEnv->CallObjectMethod(pEcho, pEnv->GetMethodID(pClass, "nothing", "()[I")), nullptr);
    EXPECT_FALSE(pEnv->ExceptionCheck());
}

TEST(xHostJniDeathTest, ACallOfAnotherReturnTypeThanTheMethodsIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    JNIEnv* const pEnv = xHost::GetJniEnv();
    jclass const pClass = DefineEchoClass();
    jmethodID const pDouble = pEnv->GetMethodID(pClass, "echo", "(D)D");
    jmethodID const pName = pEnv->GetMethodID(pClass, "name", "()Ljava/lang/String;");
    EXPECT_DEATH(
        {
            xHost::xCNativeFrame const oFrame;
            pEnv->CallIntMethod(xHost::NewJavaObject(pClass, nullptr), pDouble, 1.0);
        },
        "JNI ERROR in CallIntMethodV: the return type of echo\\(D\\)D does not match the call");
    EXPECT_DEATH(
        {
            xHost::xCNativeFrame const oFrame;
            pEnv->CallVoidMethod(xHost::NewJavaObject(pClass, nullptr), pName);
        },
        "JNI ERROR in CallVoidMethodV: the return type of name\\(\\)Ljava/lang/String; does not match the call");
}

// Checked JNI aborts on a call through no method, on no object, or through a
// method of the other kind, where a plain VM would crash or answer garbage.
TEST(xHostJniDeathTest, ACallWithoutAMethodOrAnObjectIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    JNIEnv* const pEnv = xHost::GetJniEnv();
    jclass const pClass = DefineEchoClass();
    jmethodID const pInt = pEnv->GetMethodID(pClass, "echo", "(I)I");
    EXPECT_DEATH(
        {
            xHost::xCNativeFrame const oFrame;
            pEnv->CallIntMethod(xHost::NewJavaObject(pClass, nullptr), nullptr, 1);
        },
        "JNI ERROR in CallIntMethodV: jmethodID was NULL");
    EXPECT_DEATH(pEnv->CallIntMethod(nullptr, pInt, 1), "JNI ERROR in CallIntMethodV: jobject was NULL");
    EXPECT_DEATH(pEnv->CallStaticVoidMethod(nullptr, pInt), "JNI ERROR in CallStaticVoidMethodV: jclass was NULL");
    EXPECT_DEATH(pEnv->CallStaticVoidMethod(pClass, pInt),
                 "JNI ERROR in CallStaticVoidMethodV: not a static method's jmethodID");
}
