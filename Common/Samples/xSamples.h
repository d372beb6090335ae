// What the engine's sample and test objects share: their editor category,
// the minor version they read, and the log tag of their warnings.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xIMetaClass;
class xISerializer;

inline constexpr char const* c_szSamplesTag = "Samples";
// The most nodes a test object spawns: a damaged level could ask for billions.
inline constexpr xUInt32 c_uSamplesMaxSpawnCount = 100000;

void xSamplesSetTestCategory(xIMetaClass& metaClass);
// The minor version of the class that the serializer writes or read.
xUInt16 xSamplesMinor(xISerializer const& serializer, xUInt32 classId, xUInt16 current);
// The spawn count a level asks for, 0 with a warning above the cap.
xUInt32 xSamplesCheckSpawnCount(xUInt32 count, char const* className);

// Anchors of the sample and test objects' unit; they return 0.
int _xForceLoadGameSamples();
int _xForceLoadGameTests();
