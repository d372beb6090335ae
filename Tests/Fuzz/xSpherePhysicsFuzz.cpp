// libFuzzer target: bytes loaded as a ".xb" or ".xt" file into one of the
// sphere-physics classes or the merge-mesh tool. The first byte picks the
// class, the second the format (bit 0: text). What loads is saved, and the
// saved bytes must load again and write back the same. A failed load must
// free all it made.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Graphics/xMergeMeshCookConfigGo.h"
#include "Common/Physics/xGraphicDynamicSphere.h"
#include "Common/Physics/xGrindBar.h"
#include "Common/Physics/xObjectEmitter.h"
#include "Common/Physics/xPhysicEngine.h"
#include "Common/Physics/xStaticOBox.h"
#include "Common/Physics/xStaticOCylinder.h"
#include "Common/Physics/xStaticSphere.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Fuzz/xFuzzRoundTrip.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
std::unique_ptr<xISerializable> Create(unsigned kind)
{
    switch (kind % 11)
    {
    case 0: return std::make_unique<xCDynamicSphere>();
    case 1: return std::make_unique<xCPooledSphere>();
    case 2: return std::make_unique<xCGraphicDynamicSphere>();
    case 3: return std::make_unique<xCStaticSphere>();
    case 4: return std::make_unique<xCStaticOBox>();
    case 5: return std::make_unique<xCStaticOCylinder>();
    case 6: return std::make_unique<xCGrindBar>();
    case 7: return std::make_unique<xCPhysicEmitter>();
    case 8: return std::make_unique<xCObjectEmitter>();
    case 9: return std::make_unique<xCPhysicEngine>();
    default: return std::make_unique<xCMergeMeshCookConfigGo>();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xFuzzQuietLog();
    xStartReflectionForTests();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size < 2)
        return 0;
    bool const bText = (data[1] & 1) != 0;
    std::unique_ptr<xISerializable> pObject = Create(data[0]);
    if (!xFuzzLoad(*pObject, data + 2, size - 2, bText))
        return 0;
    std::unique_ptr<xISerializable> pAgain = Create(data[0]);
    xFuzzExpectRewrite(*pObject, *pAgain, bText);
    return 0;
}
