// Every stored class of light and darkness, sanity feedback and the
// inventory saves what it loads: a default object saved in either form,
// loaded into a fresh one and saved again gives the same bytes.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Game/World/xKmDarkZone.h"
#include "Game/World/xKmInventoryGo.h"
#include "Game/World/xKmInventoryItemGo.h"
#include "Game/World/xKmLightZoneGo.h"
#include "Game/World/xKmSanityFeedbackGo.h"
#include "Tests/KmGame/xKmDefaultRoundTrip.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

TEST(xKmWorldRoundTripTest, EveryClassSavesWhatItLoadsInBothForms)
{
    xStartReflectionForTests();
    xKmDefaultRoundTrip::ExpectEveryClass({xCTRegisterClass<xCKmLightZoneGo>::MetaClass(),
                                           xCTRegisterClass<xCKmLightZoneGoState>::MetaClass(),
                                           xCTRegisterClass<xCKmDarkZoneSettingsGo>::MetaClass(),
                                           xCTRegisterClass<xCKmDarkZoneGo>::MetaClass(),
                                           xCTRegisterClass<xCKmDarkZoneGoState>::MetaClass(),
                                           xCTRegisterClass<xCKmSanityFeedbackGo>::MetaClass(),
                                           xCTRegisterClass<xCKmInventoryItemGo>::MetaClass(),
                                           xCTRegisterClass<xCGoStateKmInventoryItem>::MetaClass(),
                                           xCTRegisterClass<xCKmInventoryGo>::MetaClass(),
                                           xCTRegisterClass<xCGoStateKmInventory>::MetaClass()});
}
