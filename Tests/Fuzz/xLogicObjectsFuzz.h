// The classes of the logic-objects fuzz target, shared with its seeds: the
// first byte of an input picks one (its upper bits) and the format (bit 0,
// set for text).
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Logic/xCommandLineArgGo.h"
#include "Common/Game/Logic/xConfigFileEntryGo.h"
#include "Common/Game/Logic/xCounterGo.h"
#include "Common/Game/Logic/xScriptValueGO.h"
#include "Common/Game/Logic/xTimerGo.h"
#include "Common/Game/Saves/xLocalGameInfo.h"
#include "Common/Game/Scripts/xGlobalScriptGo.h"
#include "Common/Game/Scripts/xScriptParameter.h"

#include <vector>

// Builds, by value on each call, the ordered table that turns an input's first byte into a class
// to create. The fuzz target keeps one copy in a static, takes the byte shifted right by one,
// modulo the table size, and aborts on a null entry. It casts the created object from void*
// straight to xISerializable, so an added class must allow that.
inline std::vector<xIMetaClass const*> xLogicObjectsFuzzClasses()
{
    // Position is the selector: byte 7 gives index 3, xCCounterGo, as text. With 20 entries, byte
    // 41 wraps to index 0. Reordering or inserting changes what existing inputs load; appending
    // keeps first bytes 0 to 39 unchanged.
    return {xCTRegisterClass<xCBoolScriptValueGO>::MetaClass(),   xCTRegisterClass<xCIntScriptValueGO>::MetaClass(),
            xCTRegisterClass<xCFloatScriptValueGO>::MetaClass(),  xCTRegisterClass<xCCounterGo>::MetaClass(),
            xCTRegisterClass<xCBoolScriptValueGOState>::MetaClass(), xCTRegisterClass<xCIntScriptValueGOState>::MetaClass(),
            xCTRegisterClass<xCFloatScriptValueGOState>::MetaClass(), xCTRegisterClass<xCCounterGoState>::MetaClass(),
            xCTRegisterClass<xCTimerGo>::MetaClass(),             xCTRegisterClass<xCTimerGoState>::MetaClass(),
            xCTRegisterClass<xCCommandLineArgGo>::MetaClass(),    xCTRegisterClass<xCConfigFileEntryGo>::MetaClass(),
            xCTRegisterClass<xCScriptParameterInt>::MetaClass(),  xCTRegisterClass<xCScriptParameterFloat>::MetaClass(),
            xCTRegisterClass<xCScriptParameterString>::MetaClass(), xCTRegisterClass<xCScriptParameterGoPtr>::MetaClass(),
            xCTRegisterClass<xCScriptGoCpt>::MetaClass(),         xCTRegisterClass<xCGlobalScriptGo>::MetaClass(),
            xCTRegisterClass<xCGlobalScriptCall>::MetaClass(),    xCTRegisterClass<xCLocalGameInfo>::MetaClass()};
}
