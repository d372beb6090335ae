// libFuzzer target: any bytes as a ".xb" or ".xt" file (the class targets'
// input layout) loaded into a door (with its two conditions), its settings or
// its saved state (with the two condition states), the key picking among
// these three. What loads is saved, and the saved bytes must load again and
// save the same.
#include "Game/Doors/xKmDoorGo.h"
#include "Game/Doors/xKmDoorSettingsGo.h"
#include "Tests/Fuzz/xFuzzClassRoundTrip.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <vector>

namespace
{
std::vector<xIMetaClass*> const& DoorClasses()
{
    static std::vector<xIMetaClass*> const s_vpClasses = xFuzzClasses::SortedById({xCTRegisterClass<xCKmDoorGo>::MetaClass(),
                                        xCTRegisterClass<xCKmDoorSettingsGo>::MetaClass(),
                                        xCTRegisterClass<xCKmDoorGoState>::MetaClass()});
    return s_vpClasses;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xStartReflectionForTests();
    xFuzzQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    return xFuzzClassRoundTrip::TestOneInput(DoorClasses(), data, size);
}
