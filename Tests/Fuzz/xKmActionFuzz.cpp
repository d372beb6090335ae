// libFuzzer target: any bytes as a ".xb" or ".xt" file (the class targets'
// input layout) loaded into an action zone, its settings or its saved state,
// a pick-up or its saved state, a save point or the save settings, the key
// picking among them. What loads is saved, and the saved bytes must load again and
// save the same.
#include "Game/Zones/xKmActionZoneGo.h"
#include "Game/Zones/xKmActionZoneSettingsGo.h"
#include "Game/Zones/xKmPickupGo.h"
#include "Game/Zones/xKmSaveGo.h"
#include "Tests/Fuzz/xFuzzClassRoundTrip.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xStartReflection.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
std::vector<xIMetaClass*> const& ActionClasses()
{
    static std::vector<xIMetaClass*> const s_vpClasses = [] {
        std::vector<xIMetaClass*> vp = {xCTRegisterClass<xCKmActionZoneGo>::MetaClass(),
                                        xCTRegisterClass<xCKmActionZoneSettingsGo>::MetaClass(),
                                        xCTRegisterClass<xCKmActionZoneGoState>::MetaClass(),
                                        xCTRegisterClass<xCKmPickupGo>::MetaClass(),
                                        xCTRegisterClass<xCKmPickupGoState>::MetaClass(),
                                        xCTRegisterClass<xCKmSaveGo>::MetaClass(),
                                        xCTRegisterClass<xCKmSaveSettingsGo>::MetaClass()};
        std::sort(vp.begin(), vp.end(), [](xIMetaClass const* a, xIMetaClass const* b) { return a->GetId() < b->GetId(); });
        return vp;
    }();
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
    return xFuzzClassRoundTrip::TestOneInput(ActionClasses(), data, size);
}
