// The classes that xKmCameraJournalFuzz loads into (the two cameras, their
// settings, the camera-noise bloc, the details camera, the journal, the
// collectible set and entry, the take call, the hint, the face trigger and
// their saved states), sorted by id, in the input layout of the class targets.
#pragma once

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Game/Camera/xKmCamNoiseCineBloc.h"
#include "Game/Camera/xKmCameraGo.h"
#include "Game/Camera/xKmCameraSettingsGo.h"
#include "Game/Camera/xKmDetailsCameraGo.h"
#include "Game/Journal/xKmCollectibleGo.h"
#include "Game/Journal/xKmCollectibleTakeCall.h"
#include "Game/Journal/xKmFaceTriggerGo.h"
#include "Game/Journal/xKmHintGo.h"
#include "Game/Journal/xKmJournalGo.h"

#include <algorithm>
#include <vector>

namespace xKmCameraJournalFuzzClasses
{
inline std::vector<xIMetaClass*> const& GetClasses()
{
    static std::vector<xIMetaClass*> const s_vpClasses = [] {
        std::vector<xIMetaClass*> vpClasses = {
            xCTRegisterClass<xCKmCameraGo>::MetaClass(),
            xCTRegisterClass<xCKmCameraSettingsGo>::MetaClass(),
            xCTRegisterClass<xCKmCamNoiseCineBloc>::MetaClass(),
            xCTRegisterClass<xCKmDetailsCameraGo>::MetaClass(),
            xCTRegisterClass<xCKmDetailsCameraGoState>::MetaClass(),
            xCTRegisterClass<xCKmJournalGo>::MetaClass(),
            xCTRegisterClass<xCKmJournalGoState>::MetaClass(),
            xCTRegisterClass<xCKmCollectibleGo>::MetaClass(),
            xCTRegisterClass<xCKmCollectibleEntry>::MetaClass(),
            xCTRegisterClass<xCKmCollectibleGoState>::MetaClass(),
            xCTRegisterClass<xCKmCollectibleTakeCall>::MetaClass(),
            xCTRegisterClass<xCKmHintGo>::MetaClass(),
            xCTRegisterClass<xCKmHintGoState>::MetaClass(),
            xCTRegisterClass<xCKmFaceTriggerGo>::MetaClass(),
            xCTRegisterClass<xCKmFaceTriggerGoState>::MetaClass(),
        };
        std::sort(vpClasses.begin(), vpClasses.end(),
                  [](xIMetaClass const* a, xIMetaClass const* b) { return a->GetId() < b->GetId(); });
        return vpClasses;
    }();
    return s_vpClasses;
}
} // namespace xKmCameraJournalFuzzClasses
