// Every stored class of the apparition, the grabbing hands and the
// occluders saves what it loads: a default object saved in either form,
// loaded into a fresh one and saved again gives the same bytes.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Game/Apparition/xKmGirlCineBlocs.h"
#include "Game/Apparition/xKmGirlGo.h"
#include "Game/Apparition/xKmGirlSettingsGo.h"
#include "Game/Apparition/xKmHandsGo.h"
#include "Game/Apparition/xKmOccluderGo.h"
#include "Tests/KmGame/xKmDefaultRoundTrip.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

TEST(xKmApparitionRoundTripTest, EveryClassSavesWhatItLoadsInBothForms)
{
    xStartReflectionForTests();
    xKmDefaultRoundTrip::ExpectEveryClass({xCTRegisterClass<xCKmOccluderGo>::MetaClass(),
                                           xCTRegisterClass<xCKmGirlGo>::MetaClass(),
                                           xCTRegisterClass<xCKmGirlGoState>::MetaClass(),
                                           xCTRegisterClass<xCKmGirlSettingsGo>::MetaClass(),
                                           xCTRegisterClass<xCKmGirlAnimCineBloc>::MetaClass(),
                                           xCTRegisterClass<xCKmGirlFacialCineBloc>::MetaClass(),
                                           xCTRegisterClass<xCKmHandsGo>::MetaClass(),
                                           xCTRegisterClass<xCKmHandsGoState>::MetaClass(),
                                           xCTRegisterClass<xCKmHandsSettingsGo>::MetaClass()});
}
