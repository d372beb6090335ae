// The classes that xHeroFuzz loads into (the follow and spherical cameras,
// the basic hero with its components, its AI move call), sorted by id, in
// the input layout of the class targets.
#pragma once

#include "Common/Animation/Game/xGoCptGeometryAnim.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Tests/Fuzz/xFuzzClasses.h"
#include "Common/Game/Objects/xGoCptVirtualStick.h"
#include "Common/Physics/Game/xBasicCamGo.h"
#include "Common/Physics/Game/xBasicHeroAiMoveCall.h"
#include "Common/Physics/Game/xBasicHeroGo.h"
#include "Common/Physics/Game/xSphericalCameraGo.h"

#include <vector>

namespace xHeroFuzzClasses
{
inline std::vector<xIMetaClass*> const& GetClasses()
{
    static std::vector<xIMetaClass*> const s_vpClasses = xFuzzClasses::SortedById({
            xCTRegisterClass<xCGoCptGeometryAnim>::MetaClass(),   xCTRegisterClass<xCGoCptVirtualStick>::MetaClass(),
            xCTRegisterClass<xCBasicCamGo>::MetaClass(),          xCTRegisterClass<xCBasicHeroGo>::MetaClass(),
            xCTRegisterClass<xCSphericalCameraGo>::MetaClass(),   xCTRegisterClass<xCBasicHeroAiMoveCall>::MetaClass(),
        });
    return s_vpClasses;
}
} // namespace xHeroFuzzClasses
