// libFuzzer target: any bytes as a ".xb" or ".xt" file (the class targets'
// input layout) loaded into one of the cameras, the camera settings, the
// camera-noise bloc, the journal, the collectibles, the take call, the hint,
// the face trigger or a saved state of theirs, the key picking the class.
// What loads is saved, and the saved bytes must load again and save the same.
#include "Tests/Fuzz/xFuzzClassRoundTrip.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Fuzz/xKmCameraJournalFuzzClasses.h"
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
    return xFuzzClassRoundTrip::TestOneInput(xKmCameraJournalFuzzClasses::GetClasses(), data, size);
}
