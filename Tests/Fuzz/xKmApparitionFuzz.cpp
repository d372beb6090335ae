// libFuzzer target: any bytes as a ".xb" or ".xt" file (the class targets'
// input layout) loaded into an occluder, the apparition, her settings, her
// two blocs, the grabbing hands, their settings or one of the two saved
// states, the key picking among them. What loads is saved, and the saved
// bytes must load again and save the same.
#include "Game/Apparition/xKmGirlCineBlocs.h"
#include "Game/Apparition/xKmGirlGo.h"
#include "Game/Apparition/xKmGirlSettingsGo.h"
#include "Game/Apparition/xKmHandsGo.h"
#include "Game/Apparition/xKmOccluderGo.h"
#include "Tests/Fuzz/xFuzzClassRoundTrip.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xStartReflection.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
std::vector<xIMetaClass*> const& ApparitionClasses()
{
    static std::vector<xIMetaClass*> const s_vpClasses = [] {
        std::vector<xIMetaClass*> vp = {
            xCTRegisterClass<xCKmOccluderGo>::MetaClass(),         xCTRegisterClass<xCKmGirlGo>::MetaClass(),
            xCTRegisterClass<xCKmGirlSettingsGo>::MetaClass(),     xCTRegisterClass<xCKmGirlAnimCineBloc>::MetaClass(),
            xCTRegisterClass<xCKmGirlFacialCineBloc>::MetaClass(), xCTRegisterClass<xCKmHandsGo>::MetaClass(),
            xCTRegisterClass<xCKmHandsSettingsGo>::MetaClass(),    xCTRegisterClass<xCKmGirlGoState>::MetaClass(),
            xCTRegisterClass<xCKmHandsGoState>::MetaClass()};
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
    return xFuzzClassRoundTrip::TestOneInput(ApparitionClasses(), data, size);
}
