// The classes that xHeroFuzz loads into (the follow and spherical cameras,
// the basic hero with its components, its AI move call), sorted by id, in
// the input layout of the class targets.
#pragma once

#include "Common/Animation/Game/xGoCptGeometryAnim.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Objects/xGoCptVirtualStick.h"
#include "Common/Physics/Game/xBasicCamGo.h"
#include "Common/Physics/Game/xBasicHeroAiMoveCall.h"
#include "Common/Physics/Game/xBasicHeroGo.h"
#include "Common/Physics/Game/xSphericalCameraGo.h"

#include <algorithm>
#include <vector>

namespace xHeroFuzzClasses
{
inline std::vector<xIMetaClass*> const& GetClasses()
{
    static std::vector<xIMetaClass*> const s_vpClasses = [] {
        std::vector<xIMetaClass*> vpClasses = {
            xCTRegisterClass<xCGoCptGeometryAnim>::MetaClass(),   xCTRegisterClass<xCGoCptVirtualStick>::MetaClass(),
            xCTRegisterClass<xCBasicCamGo>::MetaClass(),          xCTRegisterClass<xCBasicHeroGo>::MetaClass(),
            xCTRegisterClass<xCSphericalCameraGo>::MetaClass(),   xCTRegisterClass<xCBasicHeroAiMoveCall>::MetaClass(),
        };
        std::sort(vpClasses.begin(), vpClasses.end(),
                  [](xIMetaClass const* a, xIMetaClass const* b) { return a->GetId() < b->GetId(); });
        return vpClasses;
    }();
    return s_vpClasses;
}
} // namespace xHeroFuzzClasses
