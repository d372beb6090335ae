// The calls the game makes to the Java side of the activity: the package's
// identity, display density and diagonal, web and store pages, ending the
// process, and yes-or-no questions about the device. All go through the game
// thread's JNI environment, so only the game thread may use them. A missing
// environment or method is logged and answers 0 or false; a Java exception is
// logged and cleared.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

namespace xAndroid
{
// "getPackageName": the answer becomes the package name (empty on failure).
xCTString<char> RequestPackageName();
// "GetIntentArguments": the game's command line the activity's intent
// carries (empty on failure).
xCTString<char> RequestIntentArguments();
// "GetVersionCode" for the package: the answer becomes the version code
// (-1 on failure) and is returned.
int RequestVersionCode(xCTStr<char> const& packageName);

// A member method of the activity taking nothing and answering nothing ("()V").
void CallJNIVoidMethod(char const* methodName);
// A member method of the activity answering a boolean ("()Z"); false when missing.
bool CallJNIBoolMethod(char const* methodName);

void CallFinish();
// The activity's "isFinishing": false while it is destroyed only to be made
// again (a configuration change); true when it cannot be asked.
bool IsActivityFinishing();
int GetDisplayMetricsXDpi();
int GetDisplayMetricsYDpi();
float GetScreenDiagInches();

// Static methods of the activity class.
void ExitZero();
// "OpenUrl" with the address as a new Java string.
void OpenBrowser(char const* address);
void CltForceCrash();
// The store's rating page, "RateThisApp".
void GpgShowRating();
} // namespace xAndroid
