// libFuzzer target: any bytes as a ".xb" or ".xt" file loaded into one of
// the camera and hero classes (xHeroFuzzClasses.h), which level data
// reaches; what loads must save, load again and save the same.
#include "Tests/Fuzz/xFuzzClassRoundTrip.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Fuzz/xHeroFuzzClasses.h"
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
    return xFuzzClassRoundTrip::TestOneInput(xHeroFuzzClasses::GetClasses(), data, size);
}
