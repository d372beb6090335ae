// libFuzzer target: any bytes as a ".xb" or ".xt" file (the class targets'
// input layout) loaded into the ghost, its settings, its waypoint record,
// the waypoint and path markers or its saved state, the key picking among
// these six. What loads is saved, and the saved bytes must load again and
// save the same.
#include "Game/Ghosts/xKmGhostGo.h"
#include "Game/Ghosts/xKmGhostSettingsGo.h"
#include "Game/Ghosts/xKmGhostWaypoint.h"
#include "Game/Ghosts/xKmGhostWaypointGo.h"
#include "Tests/Fuzz/xFuzzClassRoundTrip.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xStartReflection.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
std::vector<xIMetaClass*> const& GhostClasses()
{
    static std::vector<xIMetaClass*> const s_vpClasses = [] {
        std::vector<xIMetaClass*> vp = {
            xCTRegisterClass<xCKmGhostGo>::MetaClass(),         xCTRegisterClass<xCKmGhostSettingsGo>::MetaClass(),
            xCTRegisterClass<xCKmGhostWaypoint>::MetaClass(),   xCTRegisterClass<xCKmGhostWaypointGo>::MetaClass(),
            xCTRegisterClass<xCKmGhostPathGo>::MetaClass(),     xCTRegisterClass<xCKmGhostGoState>::MetaClass()};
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
    return xFuzzClassRoundTrip::TestOneInput(GhostClasses(), data, size);
}
