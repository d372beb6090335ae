// libFuzzer target: any bytes as a ".xb" or ".xt" file (the class targets'
// input layout) loaded into one of the touch play's classes (spawn point,
// clickable zone, its camera and state, ground zone, effect zone, its
// settings and state, the water-level effector's settings). What loads is
// saved, and the saved bytes must load again and save the same.
#include "Tests/Fuzz/xFuzzClassRoundTrip.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Fuzz/xKmTouchFuzzClasses.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xStartReflectionForTests();
    xFuzzQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    return xFuzzClassRoundTrip::TestOneInput(xKmTouchFuzzClasses::GetClasses(), data, size);
}
