// The screens of this folder by class id, for the menus that push them
// without knowing their classes: the collection (opened on one set when a
// name is given) and the licence viewer. Null for any other id.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xIGameState;

xIGameState* xKmNewPanelsState(xUInt32 classId, xCTStr<char> const& collectible = xCTStr<char>());
