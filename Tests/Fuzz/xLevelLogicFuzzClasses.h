// The placed level-logic classes that xLevelLogicFuzz loads into (the
// objects, their states, the sequence element and the spatialised event
// call), sorted by id, in the input layout of the class targets.
#pragma once

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/LevelLogic/xBasicSequenceGo.h"
#include "Common/Game/LevelLogic/xBasicSignalGo.h"
#include "Common/Game/LevelLogic/xConditionGo.h"
#include "Common/Game/LevelLogic/xDetectorGo.h"
#include "Common/Game/LevelLogic/xMultiToggleGo.h"
#include "Common/Game/LevelLogic/xSpatiatializedEventGameCall.h"
#include "Common/Game/LevelLogic/xSpatiatializedEventReceiverGo.h"
#include "Common/Game/LevelLogic/xToggleGo.h"

#include <algorithm>
#include <vector>

namespace xLevelLogicFuzzClasses
{
inline std::vector<xIMetaClass*> const& GetClasses()
{
    static std::vector<xIMetaClass*> const s_vpClasses = [] {
        std::vector<xIMetaClass*> vpClasses = {
            xCTRegisterClass<xCDetectorGo>::MetaClass(),
            xCTRegisterClass<xCGoStateDetectorGo>::MetaClass(),
            xCTRegisterClass<xCBasicSignalGo>::MetaClass(),
            xCTRegisterClass<xCGoStateBasicSignalGo>::MetaClass(),
            xCTRegisterClass<xCBasicSequenceGo>::MetaClass(),
            xCTRegisterClass<xCBasicSequenceElement>::MetaClass(),
            xCTRegisterClass<xCToggleGo>::MetaClass(),
            xCTRegisterClass<xCToggleGoState>::MetaClass(),
            xCTRegisterClass<xCMultiToggleGo>::MetaClass(),
            xCTRegisterClass<xCMultiToggleGoState>::MetaClass(),
            xCTRegisterClass<xCConditionGo>::MetaClass(),
            xCTRegisterClass<xCSpatiatializedEventReceiverGo>::MetaClass(),
            xCTRegisterClass<xCSpatiatializedEventGameCall>::MetaClass(),
        };
        std::sort(vpClasses.begin(), vpClasses.end(),
                  [](xIMetaClass const* a, xIMetaClass const* b) { return a->GetId() < b->GetId(); });
        return vpClasses;
    }();
    return s_vpClasses;
}
} // namespace xLevelLogicFuzzClasses
