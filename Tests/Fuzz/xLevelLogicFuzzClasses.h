// The placed level-logic classes that xLevelLogicFuzz loads into (the
// objects, their states, the sequence element and the spatialised event
// call), sorted by id, in the input layout of the class targets.
#pragma once

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Tests/Fuzz/xFuzzClasses.h"
#include "Common/Game/LevelLogic/xBasicSequenceGo.h"
#include "Common/Game/LevelLogic/xBasicSignalGo.h"
#include "Common/Game/LevelLogic/xConditionGo.h"
#include "Common/Game/LevelLogic/xDetectorGo.h"
#include "Common/Game/LevelLogic/xMultiToggleGo.h"
#include "Common/Game/LevelLogic/xSpatiatializedEventGameCall.h"
#include "Common/Game/LevelLogic/xSpatiatializedEventReceiverGo.h"
#include "Common/Game/LevelLogic/xToggleGo.h"

#include <vector>

namespace xLevelLogicFuzzClasses
{
inline std::vector<xIMetaClass*> const& GetClasses()
{
    static std::vector<xIMetaClass*> const s_vpClasses = xFuzzClasses::SortedById({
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
        });
    return s_vpClasses;
}
} // namespace xLevelLogicFuzzClasses
