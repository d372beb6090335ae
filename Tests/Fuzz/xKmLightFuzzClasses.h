// The classes that xKmLightFuzz loads into (light zones, dark zones and
// their settings, sanity feedback, inventory items and the inventory, with
// their saved states), sorted by id, in the input layout of the class targets.
#pragma once

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Tests/Fuzz/xFuzzClasses.h"
#include "Game/World/xKmDarkZone.h"
#include "Game/World/xKmInventoryGo.h"
#include "Game/World/xKmInventoryItemGo.h"
#include "Game/World/xKmLightZoneGo.h"
#include "Game/World/xKmSanityFeedbackGo.h"

#include <vector>

namespace xKmLightFuzzClasses
{
inline std::vector<xIMetaClass*> const& GetClasses()
{
    static std::vector<xIMetaClass*> const s_vpClasses = xFuzzClasses::SortedById({xCTRegisterClass<xCKmLightZoneGo>::MetaClass(),
                                               xCTRegisterClass<xCKmLightZoneGoState>::MetaClass(),
                                               xCTRegisterClass<xCKmDarkZoneSettingsGo>::MetaClass(),
                                               xCTRegisterClass<xCKmDarkZoneGo>::MetaClass(),
                                               xCTRegisterClass<xCKmDarkZoneGoState>::MetaClass(),
                                               xCTRegisterClass<xCKmSanityFeedbackGo>::MetaClass(),
                                               xCTRegisterClass<xCKmInventoryItemGo>::MetaClass(),
                                               xCTRegisterClass<xCGoStateKmInventoryItem>::MetaClass(),
                                               xCTRegisterClass<xCKmInventoryGo>::MetaClass(),
                                               xCTRegisterClass<xCGoStateKmInventory>::MetaClass()});
    return s_vpClasses;
}
} // namespace xKmLightFuzzClasses
