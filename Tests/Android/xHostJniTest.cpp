// Where the host's Java side must behave as a device's does: its limits, the
// calls allowed with an exception pending, the entries it does not provide,
// and an exception left pending when a native call returns to Java.
#include "xHost/xHostJni.h"

#include <gtest/gtest.h>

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
    // Entries the host does not provide name themselves, whatever their kind:
    // plain, variadic, and the VM's.
    EXPECT_DEATH(pEnv->ExceptionOccurred(), "JNI ERROR in ExceptionOccurred: not provided by the host's Java side");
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
