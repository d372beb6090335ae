// libFuzzer target: any bytes as a ".xb" or ".xt" file loaded into an object
// of any creatable engine class (xFuzzClasses.h: the input layout and the
// classes left out). What loads is saved, and the saved bytes must load
// again and save the same. A failed load must free all it made, a loaded
// object all it took: LeakSanitizer checks that.
#include "Tests/Fuzz/xFuzzClassRoundTrip.h"
#include "Tests/Fuzz/xFuzzClasses.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xStartReflectionForTests();
    xFuzzQuietLog();
    std::fprintf(stderr, "xClassesFuzz: %zu creatable classes:", xFuzzClasses::GetClasses().size());
    for (xIMetaClass const* pMeta : xFuzzClasses::GetClasses())
        std::fprintf(stderr, " %s", pMeta->GetName().Sz());
    std::fprintf(stderr, "\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    return xFuzzClassRoundTrip::TestOneInput(xFuzzClasses::GetClasses(), data, size);
}
