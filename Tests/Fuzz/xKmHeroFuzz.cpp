// libFuzzer target: any bytes as a ".xb" or ".xt" file (the class targets'
// input layout) loaded into the hero, his saved state, his animation logic
// the animation-probability object or a holder of the sanity-driven vector
// (a value the hero's settings embed), the key picking among these five. What
// loads is saved, and the saved bytes must load again and save the same.
#include "Game/Hero/xGoStateKmHero.h"
#include "Game/Hero/xKmHeroAnimLogic.h"
#include "Game/Hero/xKmHeroAnimProba.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Tests/Fuzz/xFuzzClassRoundTrip.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Fuzz/xKmSanityVecFuzzHolder.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <vector>

namespace
{
std::vector<xIMetaClass*> const& HeroClasses()
{
    static std::vector<xIMetaClass*> const s_vpClasses = xFuzzClasses::SortedById({
            xCTRegisterClass<xCKmHeroGo>::MetaClass(), xCTRegisterClass<xCGoStateKmHero>::MetaClass(),
            xCTRegisterClass<xCKmHeroAnimLogic>::MetaClass(), xCTRegisterClass<xCKmHeroAnimProbaGo>::MetaClass(),
            xCTRegisterClass<xCKmSanityVecFuzzHolder>::MetaClass()});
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
    return xFuzzClassRoundTrip::TestOneInput(HeroClasses(), data, size);
}
