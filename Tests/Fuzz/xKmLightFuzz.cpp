// libFuzzer target: any bytes as a ".xb" or ".xt" file (the class targets'
// input layout) loaded into one of the light-and-darkness classes of
// xKmLightFuzzClasses.h, the key picking the class. What loads is saved,
// and the saved bytes must load again and save the same.
#include "Tests/Fuzz/xFuzzClassRoundTrip.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Fuzz/xKmLightFuzzClasses.h"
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
    return xFuzzClassRoundTrip::TestOneInput(xKmLightFuzzClasses::GetClasses(), data, size);
}
