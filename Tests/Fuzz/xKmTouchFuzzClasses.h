// The classes that xKmTouchFuzz loads into (the spawn point, the clickable
// zone with its camera entry and saved state, the ground zone, the effect
// zone with its settings and saved state, the water-level effector's
// settings), sorted by id, in the input layout of the class targets.
#pragma once

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Game/Touch/xKmClickableZoneGo.h"
#include "Game/Touch/xKmFxZoneGo.h"
#include "Game/Touch/xKmGroundZoneGo.h"
#include "Game/Touch/xKmSpawnPointGo.h"
#include "Game/Touch/xKmWaterLevelEffector.h"

#include <algorithm>
#include <vector>

namespace xKmTouchFuzzClasses
{
inline std::vector<xIMetaClass*> const& GetClasses()
{
    static std::vector<xIMetaClass*> const s_vpClasses = [] {
        std::vector<xIMetaClass*> vpClasses = {
            xCTRegisterClass<xCKmSpawnPointGo>::MetaClass(),
            xCTRegisterClass<xCKmClickableZoneGo>::MetaClass(),
            xCTRegisterClass<xCKmClickableZoneCamera>::MetaClass(),
            xCTRegisterClass<xCKmClickableZoneGoState>::MetaClass(),
            xCTRegisterClass<xCKmGroundZoneGo>::MetaClass(),
            xCTRegisterClass<xCKmFxZoneGo>::MetaClass(),
            xCTRegisterClass<xCKmFxZoneSettingsGo>::MetaClass(),
            xCTRegisterClass<xCKmFxZoneGoState>::MetaClass(),
            xCTRegisterClass<xCKm3dParticleEffectorWaterLevelSettings>::MetaClass(),
        };
        std::sort(vpClasses.begin(), vpClasses.end(),
                  [](xIMetaClass const* a, xIMetaClass const* b) { return a->GetId() < b->GetId(); });
        return vpClasses;
    }();
    return s_vpClasses;
}
} // namespace xKmTouchFuzzClasses
